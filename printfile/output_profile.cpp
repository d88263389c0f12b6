#include "printfile/output_profile.h"

#include <lcms2.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <string_view>
#include <utility>

#include "base/failure.h"
#include "base/loaded_library.h"
#include "base/recent_values.h"
#include "base/regular_file.h"

namespace zek {

namespace {

// LittleCMS's functions that the profiles use. It is loaded the first time a profile is
// read: the default profile's values are made when the program is built
// (printfile/default_profile.cpp), so that its print file needs none of it.
#define ZEK_LCMS_FUNCTIONS(X)                                                                         \
  X(cmsOpenProfileFromMem) X(cmsCloseProfile) X(cmsGetEncodedICCversion) X(cmsIsIntentSupported)      \
  X(cmsGetProfileInfoASCII) X(cmsCreate_sRGBProfile) X(cmsCreateTransform) X(cmsDeleteTransform)      \
  X(cmsDoTransform)

struct Lcms {
  ZEK_LCMS_FUNCTIONS(ZEK_LIBRARY_POINTER)
};

// LittleCMS, or null when it cannot be loaded.
const Lcms* LoadedLcms() {
  return LoadedLibrary<Lcms>("liblcms2.so.2", [](void* library, Lcms& functions) {
    return true ZEK_LCMS_FUNCTIONS(ZEK_LIBRARY_FIND);
  });
}

// Only what LittleCMS made is ended, so it is loaded by then.
void CloseProfile(cmsHPROFILE profile) { LoadedLcms()->cmsCloseProfile(profile); }
void DeleteTransform(cmsHTRANSFORM transform) { LoadedLcms()->cmsDeleteTransform(transform); }

using ProfilePtr = std::unique_ptr<void, void (*)(cmsHPROFILE)>;

ProfilePtr OpenProfile(const Lcms& lcms, const std::string& bytes) {
  return ProfilePtr(lcms.cmsOpenProfileFromMem(bytes.data(), static_cast<cmsUInt32Number>(bytes.size())),
                    CloseProfile);
}

// LittleCMS profiles are at most a few MiB.
constexpr std::uint64_t kLargestProfile = kLargestUserFile;

// Turns a percentage into a fraction with four decimals: 37.456 becomes 3746 / 10000 = 0.3746.
double Rounded(double percent) { return std::round(percent * 100) / 10000; }

std::uint32_t BigEndian32(std::string_view bytes, size_t at) {
  return std::uint32_t(std::uint8_t(bytes[at])) << 24 | std::uint32_t(std::uint8_t(bytes[at + 1])) << 16 |
         std::uint32_t(std::uint8_t(bytes[at + 2])) << 8 | std::uint32_t(std::uint8_t(bytes[at + 3]));
}

// The profile's layout as the ICC format defines it, checked before LittleCMS reads it and
// a print shop's processor meets it in the file: the 128-byte header with its signature,
// the size it gives equal to the file's, the tag table and every tag's data within the
// file, and a printer's class with CMYK data. Gives the reason, or "" for a sound profile.
std::string LayoutFault(std::string_view bytes) {
  constexpr size_t kHeader = 128, kTagEntry = 12;
  if (bytes.size() < kHeader + 4 || bytes.substr(36, 4) != "acsp") return "is not an ICC colour profile";
  const std::uint64_t size = BigEndian32(bytes, 0);
  if (size != bytes.size())
    return "is not a sound ICC colour profile: its header gives its size as " + std::to_string(size) +
           " bytes, the file has " + std::to_string(bytes.size());
  const std::uint64_t tags = BigEndian32(bytes, kHeader);
  const std::uint64_t tableEnd = kHeader + 4 + tags * kTagEntry;
  if (tableEnd > size)
    return "is not a sound ICC colour profile: its table of " + std::to_string(tags) + " tags runs past the file's end";
  for (size_t entry = kHeader + 4; entry < tableEnd; entry += kTagEntry) {
    const std::uint64_t offset = BigEndian32(bytes, entry + 4), length = BigEndian32(bytes, entry + 8);
    if (offset < tableEnd || offset + length > size) {
      std::string name(bytes.substr(entry, 4));
      for (char& c : name)
        if (c < ' ' || c > '~') c = '?';
      return "is not a sound ICC colour profile: its tag '" + name + "' lies outside the file";
    }
  }
  if (bytes.substr(12, 4) != "prtr" || bytes.substr(16, 4) != "CMYK")
    return "is not the profile of a CMYK printer (an ICC output profile of CMYK)";
  return "";
}

}  // namespace

Result<OutputProfile> OutputProfile::Read(const std::string& path) {
  // Only a regular file of a profile's size is read: a device, a FIFO or a file of /proc
  // could take for ever, or fail as it is read.
  Result<std::string> bytes = ReadRegularFile(path, kLargestProfile);
  if (!bytes) {
    const std::string& reason = bytes.Message();
    return Fault{"the colour profile " + path + " is not a readable file" +
                 (reason == "it is not a regular file" ? "" : ": " + reason)};
  }
  if (bytes->empty()) return Fault{"the colour profile " + path + " is empty"};
  return FromBytes(std::move(bytes).Value(), path);
}

// Made without LittleCMS's cache of the last colour, so that threads may share it.
struct OutputProfile::Conversion {
  std::unique_ptr<void, void (*)(cmsHTRANSFORM)> transform{nullptr, DeleteTransform};
};

Result<OutputProfile> OutputProfile::FromBytes(std::string bytes, const std::string& name) {
  if (const std::string fault = LayoutFault(bytes); !fault.empty()) return Fault{name + " " + fault};
  const Lcms* loaded = LoadedLcms();
  if (!loaded) return Fault{"LittleCMS (liblcms2-2) cannot be loaded to read " + name};
  const Lcms& lcms = *loaded;
  const ProfilePtr profile = OpenProfile(lcms, bytes);
  if (!profile) return Fault{name + " is not an ICC colour profile"};
  // PDF 1.3 knows the ICC profiles of version 2 only.
  if (lcms.cmsGetEncodedICCversion(profile.get()) >> 24 != 2)
    return Fault{name + " is a profile of ICC version " + std::to_string(lcms.cmsGetEncodedICCversion(profile.get()) >> 24) +
                 "; a PDF/X-1a file takes version 2"};
  if (!lcms.cmsIsIntentSupported(profile.get(), INTENT_RELATIVE_COLORIMETRIC, LCMS_USED_AS_OUTPUT))
    return Fault{name + " cannot convert colours into its CMYK"};
  OutputProfile result;
  char description[256] = {};
  if (lcms.cmsGetProfileInfoASCII(profile.get(), cmsInfoDescription, "en", "US", description, sizeof description) > 0)
    result.description_ = description;
  result.bytes_ = std::move(bytes);
  // A tag that LittleCMS finds but cannot read shows only when the conversion is made;
  // made here, such a profile is refused with the others, before any file is touched.
  static RecentValues<std::string, Conversion, 4> conversions;
  result.conversion_ = conversions.Get(result.bytes_, [&profile, &lcms] {
    auto made = std::make_shared<Conversion>();
    const ProfilePtr srgb(lcms.cmsCreate_sRGBProfile(), CloseProfile);
    if (srgb)
      made->transform.reset(lcms.cmsCreateTransform(srgb.get(), TYPE_RGB_DBL, profile.get(), TYPE_CMYK_DBL,
                                               INTENT_RELATIVE_COLORIMETRIC,
                                               cmsFLAGS_BLACKPOINTCOMPENSATION | cmsFLAGS_NOCACHE));
    return std::shared_ptr<const Conversion>(std::move(made));
  });
  if (!result.conversion_->transform) return Fault{name + " cannot convert colours into its CMYK"};
  return result;
}

OutputProfile OutputProfile::Checked(std::string bytes, std::string description, std::vector<Known> known) {
  OutputProfile profile;
  profile.bytes_ = std::move(bytes);
  profile.description_ = std::move(description);
  profile.known_ = std::make_shared<const std::vector<Known>>(std::move(known));
  return profile;
}

Cmyk OutputProfile::FromRgb(double red, double green, double blue) const {
  if (known_)
    for (const Known& known : *known_)
      if (known.Red == red && known.Green == green && known.Blue == blue) return known.Inks;
  if (!conversion_) {
    // Another colour of a profile checked when the program was built: converted by the
    // same profile read now (kept among the conversions of the profiles last read).
    const Result<OutputProfile> read = FromBytes(bytes_, DefaultOutputProfilePath);
    if (!read) throw FatalError(read.Message());
    return read->FromRgb(red, green, blue);
  }
  const double rgb[3] = {red, green, blue};
  double cmyk[4] = {};  // LittleCMS gives percentages
  LoadedLcms()->cmsDoTransform(conversion_->transform.get(), rgb, cmyk, 1);
  return {Rounded(cmyk[0]), Rounded(cmyk[1]), Rounded(cmyk[2]), Rounded(cmyk[3])};
}

}  // namespace zek
