#include "png/ico_file.h"

#include <cstdint>

namespace zek {

namespace {

void Little16(std::string& out, unsigned value) {
  out += static_cast<char>(value & 0xFF);
  out += static_cast<char>((value >> 8) & 0xFF);
}

void Little32(std::string& out, std::uint32_t value) {
  Little16(out, value & 0xFFFF);
  Little16(out, value >> 16);
}

}  // namespace

std::optional<std::string> IcoFile(const std::vector<IconPicture>& pictures) {
  if (pictures.empty() || pictures.size() > 0xFFFF) return std::nullopt;
  constexpr std::uint32_t kHeader = 6, kEntry = 16;
  std::string file;
  // The directory: reserved, type 1 (an icon), the number of pictures.
  Little16(file, 0);
  Little16(file, 1);
  Little16(file, static_cast<unsigned>(pictures.size()));
  std::uint64_t offset = kHeader + kEntry * pictures.size();
  for (const IconPicture& picture : pictures) {
    if (picture.Size < 1 || picture.Size > 256 || offset + picture.Png.size() > 0xFFFFFFFFu) return std::nullopt;
    // A width and height of 256 are written as 0.
    const auto side = static_cast<char>(picture.Size == 256 ? 0 : picture.Size);
    file += side;
    file += side;
    file += '\0';     // no palette
    file += '\0';     // reserved
    Little16(file, 1);   // colour planes
    Little16(file, 32);  // bits a pixel
    Little32(file, static_cast<std::uint32_t>(picture.Png.size()));
    Little32(file, static_cast<std::uint32_t>(offset));
    offset += picture.Png.size();
  }
  for (const IconPicture& picture : pictures) file += picture.Png;
  return file;
}

}  // namespace zek
