#include "kit/kit_files.h"

#include <sys/resource.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <new>
#include <system_error>
#include <thread>

#include "base/module.h"
#include "kit/business_card.h"
#include "kit/guide.h"
#include "kit/kit_words.h"
#include "kit/letter_template.h"
#include "kit/letterhead.h"
#include "kit/placed_logo.h"
#include "kit/slides.h"
#include "kit/web_head.h"
#include "kit/web_icons.h"
#include "logo/eps_box.h"
#include "logo/fills.h"
#include "logo/option_rules.h"
#include "logo/print_size.h"
#include "png/png_encoder.h"
#include "zip/zip_module.h"

namespace zek {

namespace {

// A version of the logo in the kit: its colours and the word its files are named by.
struct KitVersion {
  LogoColours Colours;
  const char* Word;  // "COLOUR"
  const char* Name;  // "colour", as the guide names it
  bool ForDarkGrounds;
};
constexpr KitVersion kVersions[] = {
    {LogoColours::Colours, "COLOUR", KitText("colour"), false},
    {LogoColours::BlackWhite, "BW", KitText("greys"), false},
    {LogoColours::Black, "BLACK", KitText("black, one ink"), false},
    {LogoColours::White, "WHITE", KitText("white"), true},
    {LogoColours::Reversed, "REVERSED", KitText("reversed"), true},
};

constexpr LogoGround kWhite{true, 255, 255, 255};

// A screen's pixels an inch, at which a picture of N pixels is shown N CSS pixels wide.
constexpr double kScreenDpi = 96;

// The member's items under member/: the signature and the cards. The signature's picture
// of the logo is twice the 96 CSS pixels that the signature shows it at.
constexpr const char* kSignaturePicture = "ZEK-SIGNATURE-LOGO-192PX.PNG";
constexpr const char* kSignatureHtml = "member/SIGNATURE.HTML";
constexpr const char* kSignatureText = "member/SIGNATURE.TXT";
std::string CardPath(const CardSize& size) { return std::string("member/ZEK-CARD-") + size.Word + ".PDF"; }

// One file of the kit and what makes it.
struct Job {
  std::string Path;
  std::function<Result<std::string>()> Make;
};

LogoOptions WithColours(LogoOptions options, LogoColours colours) {
  options.ColourScheme = colours;
  return options;
}

// Whether the process's address space is limited (ulimit -v): the files are then made one
// after another, as make makes its files, since the drawing libraries do not survive every
// failed allocation.
bool AddressSpaceLimited() {
  struct rlimit limit {};
  return getrlimit(RLIMIT_AS, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY;
}

// Runs every job, on as many threads as there are processors, and gives their files in the
// jobs' order, or the first failure in that order, naming its file.
Result<std::vector<KitFile>> Run(const std::vector<Job>& jobs) {
  std::vector<std::optional<Result<std::string>>> made(jobs.size());
  std::atomic<size_t> next{0};
  const auto work = [&] {
    for (size_t i = next++; i < jobs.size(); i = next++) {
      try {
        made[i] = jobs[i].Make();
      } catch (const std::bad_alloc&) {
        made[i] = Result<std::string>(Fault{"out of memory"});
      }
    }
  };
  unsigned threads = AddressSpaceLimited() ? 1 : std::max(1u, std::thread::hardware_concurrency());
  threads = std::min<unsigned>(threads, static_cast<unsigned>(jobs.size()));
  std::vector<std::thread> pool;
  try {
    for (unsigned t = 1; t < threads; ++t) pool.emplace_back(work);
  } catch (const std::system_error&) {
    // No more threads can be started: those there are, and this one, do the work.
  }
  work();
  for (std::thread& thread : pool) thread.join();
  std::vector<KitFile> files;
  files.reserve(jobs.size());
  for (size_t i = 0; i < jobs.size(); ++i) {
    if (!*made[i]) return Fault{"Cannot make " + jobs[i].Path + ": " + made[i]->Message()};
    files.push_back({jobs[i].Path, std::move(*made[i]).Value()});
  }
  return files;
}

// The ZIP module, loaded by the first run that packs.
Result<const ZipFiles*> Zip() { return LoadModuleEntries<ZipFiles>(Module::Zip); }

Result<std::string> Packed(const std::vector<PackagePart>& parts, std::int64_t modified) {
  const Result<const ZipFiles*> zip = Zip();
  if (!zip) return zip.Failure();
  std::vector<ZipMember> members;
  for (const PackagePart& part : parts) members.push_back({part.Path, part.Bytes, part.Stored});
  return (*zip)->Archive(members, modified);
}

// A picture of the logo in `colours`, its circle `radius` cm, as an office package holds it:
// the SVG and the PNG of `png`'s resolution or size, and where the circle lies in them.
Result<LetterheadLogo> OfficeLogoOf(const LogoOptions& options, LogoColours colours, float radius,
                                    const RenderSettings& png) {
  LogoOptions logo = WithColours(options, colours);
  logo.Radius = radius;
  Result<std::string> svg = RenderLogo(logo, FileFormat::Svg, png);
  if (!svg) return svg.Failure();
  Result<std::string> pixels = RenderLogo(logo, FileFormat::Png, png);
  if (!pixels) return pixels.Failure();
  const CanvasBox box = LogoCanvas(logo);
  const auto cm = [](double points) { return points / PointsPerCm; };
  LetterheadLogo picture;
  picture.Svg = std::move(svg).Value();
  picture.Png = std::move(pixels).Value();
  picture.WidthCm = cm(box.urx - box.llx);
  picture.HeightCm = cm(box.ury - box.lly);
  picture.InkLeftCm = logo.CentreX - logo.Radius - cm(box.llx);
  picture.InkTopCm = cm(box.ury) - (logo.CentreY + logo.Radius);
  picture.InkWidthCm = 2 * logo.Radius;
  const KitWords words(options.Language);
  picture.Description = words("The ZEK logo");
  return picture;
}

// The letterhead's logo: the colour logo of radius LetterheadLogoWidthCm / 2, so that its
// picture is made for the size it is shown at, with its PNG at 600 dpi.
Result<LetterheadLogo> LetterheadLogoOf(const LogoOptions& options, const RenderSettings& settings) {
  RenderSettings fine = settings;
  fine.Dpi = 600;
  return OfficeLogoOf(options, LogoColours::Colours, static_cast<float>(LetterheadLogoWidthCm / 2), fine);
}

// A picture of the logo that several jobs share, made once by the first that needs it.
struct SharedLogo {
  std::once_flag Once;
  Result<LetterheadLogo> Made = Fault{};
};

// The smallest radius, in tenths of a cm, at which the logo gives no size warning.
float SmallestRadius(LogoOptions options) {
  for (int tenths = 1; tenths <= 100; ++tenths) {
    options.Radius = static_cast<float>(tenths) / 10;
    if (PrintSizeWarnings(options).empty()) return options.Radius;
  }
  return MaximumRadius;
}

Result<GuideFacts> FactsOf(const LogoOptions& options, const RenderSettings& settings,
                           std::vector<std::pair<std::string, std::string>> uses) {
  GuideFacts facts;
  facts.Logo = options;
  for (const KitVersion& version : kVersions)
    facts.Versions.push_back({version.Colours, version.Name, version.ForDarkGrounds});
  struct Named {
    const char* name;
    float rgb[3];
    const char* spot;
  };
  const Named colours[] = {
      {KitText("Dark green"), {EmblemGreen[0], EmblemGreen[1], EmblemGreen[2]}, "ZEK Dark Green"},
      {KitText("Dark red"), {EmblemRed[0], EmblemRed[1], EmblemRed[2]}, "ZEK Dark Red"},
      {KitText("Black"), {0, 0, 0}, ""},
  };
  for (const Named& colour : colours) {
    GuideColour shown{colour.name, colour.rgb[0], colour.rgb[1], colour.rgb[2], 0, 0, 0, 1, colour.spot};
    // Black is black ink alone in the print files, as it is here.
    if (shown.Red != 0 || shown.Green != 0 || shown.Blue != 0) {
      const Result<PrintInks> inks =
          PrintInksOf(settings.OutputProfile, shown.Red / 63.0, shown.Green / 63.0, shown.Blue / 63.0);
      if (!inks) return inks.Failure();
      shown.Cyan = inks->Cyan, shown.Magenta = inks->Magenta, shown.Yellow = inks->Yellow, shown.Black = inks->Black;
      facts.Profile = inks->Profile;
    }
    facts.Colours.push_back(shown);
  }
  facts.SmallestRadius = SmallestRadius(options);
  facts.Uses = std::move(uses);
  return facts;
}


// What makes each of the kit's files, in the order of the README's listing. Nothing is drawn
// here: the pictures that several files share are made by the first job that needs them.
Result<std::vector<Job>> KitJobs(const LogoOptions& given, const RenderSettings& settings, std::int64_t modified,
                                 const MemberLines& member) {
  // The kit's logo keeps only the wording and the radius; the cropped files do not
  // depend on where the page would put it.
  LogoOptions options = given;
  options.CentreX = 10.5f;
  options.CentreY = PageHeight - 14.5f;
  options.Paper = PaperSize::Original;
  RenderSettings plain = settings;
  plain.WholePage = false;
  plain.Sticker = false;
  plain.BleedMm = 0;
  plain.SpotColours = false;
  plain.Dpi = DefaultDpi;
  plain.Pixels = {};

  // The texts in the wording's language, the letterheads' language too.
  const KitWords words(options.Language);
  std::vector<Job> jobs;
  const auto render = [&jobs](std::string path, LogoOptions logo, FileFormat format, RenderSettings with) {
    jobs.push_back({std::move(path), [logo, format, with] { return RenderLogo(logo, format, with); }});
  };
  const auto written = [&jobs](std::string path, std::string bytes) {
    jobs.push_back({std::move(path), [bytes = std::move(bytes)]() -> Result<std::string> { return bytes; }});
  };
  const auto sized = [&plain](int width, int height) {
    RenderSettings with = plain;
    with.Pixels = {width, height};
    return with;
  };
  // The pictures of a size in pixels are drawn for that size, the same whatever the radius:
  // of the logo at the default radius, whose drawing the page's dots do not coarsen.
  const auto forPixels = [](LogoOptions logo) {
    logo.Radius = LogoRequest{}.Radius;
    return logo;
  };
  for (const KitVersion& version : kVersions) {
    const LogoOptions logo = WithColours(options, version.Colours);
    const std::string name = std::string("ZEK-LOGO-") + version.Word;
    render("svg/" + name + ".SVG", logo, FileFormat::Svg, plain);
    render("pdf/" + name + ".PDF", logo, FileFormat::Pdf, plain);
    render("eps/" + name + ".EPS", logo, FileFormat::Eps, plain);
    render("png/" + name + "-512PX.PNG", forPixels(logo), FileFormat::Png, sized(512, 512));
    render("png/" + name + "-1024PX.PNG", forPixels(logo), FileFormat::Png, sized(1024, 1024));
    render("png/" + name + "-300DPI.PNG", logo, FileFormat::Png, plain);
  }
  const LogoOptions colour = WithColours(options, LogoColours::Colours);
  LogoOptions onWhite = forPixels(colour);
  onWhite.Ground = kWhite;
  const auto placed = [&jobs](std::string path, LogoOptions logo, LogoPlacement placement, LogoGround ground) {
    jobs.push_back({std::move(path), [logo, placement, ground] {
                      return PlacedLogoPng(logo, placement, ground, "The ZEK logo");
                    }});
  };
  placed("social/ZEK-LOGO-CARD-1200X630.PNG", colour, SocialCard(), kWhite);
  // The e-mail pictures say the resolution that places them at their size on a screen
  // (96 pixels an inch, a CSS pixel each; twice that for a twin for sharp screens), so that
  // office suites and mail programs show them at the size they are meant for.
  const auto forScreens = [&jobs, &onWhite, &sized](std::string path, int pixels, int cssPixels) {
    jobs.push_back({std::move(path), [onWhite, with = sized(pixels, pixels), pixels, cssPixels]() -> Result<std::string> {
                      const Result<std::string> png = RenderLogo(onWhite, FileFormat::Png, with);
                      if (!png) return png.Failure();
                      return WithDotsPerInch(*png, kScreenDpi * pixels / cssPixels);
                    }});
  };
  forScreens("email/ZEK-LOGO-SIGNATURE-240PX.PNG", 240, 240);
  forScreens("email/ZEK-LOGO-SIGNATURE-480PX.PNG", 480, 240);
  placed("social/ZEK-LOGO-POST-1080X1080.PNG", colour, SquarePost(), kWhite);
  placed("video/ZEK-BACKGROUND-LIGHT-1920X1080.PNG", colour, MeetingBackground(), kWhite);
  placed("video/ZEK-BACKGROUND-DARK-1920X1080.PNG", WithColours(options, LogoColours::White), MeetingBackground(),
         DarkGreenGround());

  // The site's icons, of the mark.
  LogoOptions mark = forPixels(colour);
  mark.Mark = true;
  LogoOptions markOnWhite = mark;
  markOnWhite.Ground = kWhite;
  jobs.push_back({"web/favicon.ico", [mark] { return FaviconIco(mark); }});
  jobs.push_back({"web/favicon.svg", [mark, plain]() -> Result<std::string> {
                    const Result<std::string> svg = RenderLogo(mark, FileFormat::Svg, plain);
                    if (!svg) return svg.Failure();
                    return FaviconSvg(mark, *svg);
                  }});
  render("web/apple-touch-icon.png", markOnWhite, FileFormat::Png, sized(180, 180));
  for (const int size : {192, 512})
    jobs.push_back({"web/icon-" + std::to_string(size) + ".png", [mark, size] { return DiscIcon(mark, size); }});
  jobs.push_back({"web/icon-maskable-512.png", [mark] { return MaskableIcon(mark, 512); }});
  jobs.push_back({"social/ZEK-MARK-PROFILE-400X400.PNG", [mark] { return MaskableIcon(mark, 400); }});
  GuideColour green;
  green.Red = EmblemGreen[0], green.Green = EmblemGreen[1], green.Blue = EmblemGreen[2];
  written("web/site.webmanifest", WebManifest(std::string(WordingName(options.Language)), HexColour(green)));
  written("web/head.html", HeadHtml(HexColour(green)));

  render("print/ZEK-LOGO-CMYK.PDF", colour, FileFormat::Pdfx, plain);
  render("print/ZEK-LOGO-BLACK-INK.PDF", WithColours(options, LogoColours::Black), FileFormat::Pdfx, plain);
  RenderSettings spot = plain;
  spot.SpotColours = true;
  render("print/ZEK-LOGO-SPOT-COLOURS.PDF", colour, FileFormat::Pdfx, spot);
  RenderSettings sticker = plain;
  sticker.Sticker = true;
  render("print/ZEK-LOGO-STICKER.PDF", colour, FileFormat::Pdfx, sticker);

  // The letterheads share one picture of the logo, made before them.
  const auto letterLogo = std::make_shared<SharedLogo>();
  const auto letterheadLogo = [letterLogo, options, plain]() -> const Result<LetterheadLogo>& {
    std::call_once(letterLogo->Once, [&] { letterLogo->Made = LetterheadLogoOf(options, plain); });
    return letterLogo->Made;
  };
  const std::string organisation(WordingName(options.Language));
  const std::string title = words("{1} letterhead", {organisation});
  const std::string tag = LanguageTagOf(options.Language);
  for (const bool odt : {true, false})
    for (const LetterPaper paper : {LetterPaper::A4, LetterPaper::Letter}) {
      const std::string path = std::string("office/ZEK-LETTERHEAD-") + (paper == LetterPaper::A4 ? "A4" : "LETTER") +
                               (odt ? ".ODT" : ".DOCX");
      jobs.push_back({path, [letterheadLogo, organisation, title, tag, paper, odt, modified]() -> Result<std::string> {
                        const Result<LetterheadLogo>& picture = letterheadLogo();
                        if (!picture) return picture.Failure();
                        const Letterhead head{paper, organisation, *picture, title, tag};
                        return Packed(odt ? OdtLetterhead(head) : DocxLetterhead(head), modified);
                      }});
      const std::string templatePath = std::string("office/ZEK-LETTER-TEMPLATE-") +
                                       (paper == LetterPaper::A4 ? "A4" : "LETTER") + (odt ? ".OTT" : ".DOTX");
      const LetterWords letterWords = LetterWordsOf(options.Language);
      const std::string letterTitle = words("{1} letter", {organisation});
      jobs.push_back({templatePath, [letterheadLogo, organisation, letterTitle, tag, letterWords, paper, odt,
                                     modified]() -> Result<std::string> {
                        const Result<LetterheadLogo>& picture = letterheadLogo();
                        if (!picture) return picture.Failure();
                        const LetterTemplate letter{{paper, organisation, *picture, letterTitle, tag}, letterWords};
                        return Packed(odt ? OttLetterTemplate(letter) : DotxLetterTemplate(letter), modified);
                      }});
    }

  if (member.Given()) {
    if (Result<void> checked = CheckMemberLines(member, options.Language); !checked) return checked.Failure();
    const SignatureSettings signature{organisation, tag, kSignaturePicture, 96};
    written(kSignatureHtml, SignatureHtml(member, signature));
    written(kSignatureText, SignatureText(member, organisation));
    forScreens(std::string("member/") + kSignaturePicture, 192, signature.CssPixels);
    for (const CardSize& size : CardSizes)
      jobs.push_back({CardPath(size), [colour, member, organisation, size, plain] {
                        return BusinessCard(colour, member, organisation, size, plain);
                      }});
  }

  // Each ground's slides share one picture of the logo, made by the first of their jobs
  // that needs it: its circle as large as the title slide's, SlideLogoPixels across.
  for (const SlideGround ground : {SlideGround::Light, SlideGround::Dark}) {
    const bool light = ground == SlideGround::Light;
    const double diameter = SlideLogoPlaces().front().Diameter;
    RenderSettings png = plain;
    png.Dpi = static_cast<int>(std::lround(SlideLogoPixels * 2.54 / diameter));
    const auto shared = std::make_shared<SharedLogo>();
    const auto make = [shared, options, light, diameter, png] {
      std::call_once(shared->Once, [&] {
        shared->Made = OfficeLogoOf(options, light ? LogoColours::Colours : LogoColours::White,
                                    static_cast<float>(diameter / 2), png);
      });
      return shared->Made;
    };
    const SlideDeck deck{ground, words("{1} slides", {organisation}), tag, {}, SlideWordsOf(options.Language)};
    for (const bool odp : {true, false})
      jobs.push_back({std::string("slides/ZEK-SLIDES-") + (light ? "LIGHT" : "DARK") + (odp ? ".ODP" : ".PPTX"),
                      [make, deck, odp, modified]() -> Result<std::string> {
                        const Result<LetterheadLogo>& logo = make();
                        if (!logo) return logo.Failure();
                        SlideDeck with = deck;
                        with.Logo = *logo;
                        return Packed(odp ? OdpSlides(with) : PptxSlides(with), modified);
                      }});
  }

  std::vector<std::pair<std::string, std::string>> uses = {
      {"svg/*.SVG", words("web pages, slides and any program that scales pictures: sharp at every size")},
      {"pdf/*.PDF", words("documents and layouts made on a computer (vector, with its font)")},
      {"eps/*.EPS", words("older layout and graphics programs, and PostScript printers")},
      {"png/*-512PX.PNG, *-1024PX.PNG", words("screens and slides; 1024 pixels for sharp (@2x) screens")},
      {"png/*-300DPI.PNG", words("office documents printed at the radius of the kit")},
      {"*-BLACK.*", words("one solid ink: stamps, engraving, embroidery, fax")},
      {"*-WHITE.*, *-REVERSED.*", words("dark grounds only: white alone, or white with the emblem in colour")},
      {"web/", words("a web site's root: the icons, site.webmanifest, and head.html, the lines for each page's <head>")},
      {"social/ZEK-LOGO-CARD-1200X630.PNG", words("the picture shown with a link on social media")},
      {"social/*-POST-*, *-PROFILE-*; video/", words("a square post and a profile picture (the mark inside the circle that "
                                              "profiles show); backgrounds for video meetings, light and dark")},
      {"email/ZEK-LOGO-SIGNATURE-*.PNG", words("email signatures: 240 pixels wide, and its twin for sharp screens")},
      {"print/ZEK-LOGO-CMYK.PDF", words("print shops: PDF/X-1a in the press's CMYK, black overprinting")},
      {"print/ZEK-LOGO-BLACK-INK.PDF", words("print shops printing black ink alone")},
      {"print/ZEK-LOGO-SPOT-COLOURS.PDF", words("print shops printing the two spot colours")},
      {"print/ZEK-LOGO-STICKER.PDF", words("sticker and label printers: white disc, CutContour cut line {1} mm or more outside "
             "the wording (the safe zone), {2} mm bleed beyond the cut",
             {words.Number(StickerSafeZoneMm, 0), words.Number(StickerBleedMm, 0)})},
      {"office/ZEK-LETTERHEAD-*.ODT", words("letters in LibreOffice and other OpenDocument suites (A4, Letter)")},
      {"office/ZEK-LETTERHEAD-*.DOCX", words("letters in Word and other Office Open XML suites (A4, Letter)")},
      {"slides/ZEK-SLIDES-*.ODP, *.PPTX", words("slide templates, 16:9, light and dark: title, content and section "
                                                "layouts with the logo; LibreOffice Impress (ODP), PowerPoint (PPTX)")},
      {"office/ZEK-LETTER-TEMPLATE-*.OTT, *.DOTX", words("letter templates that open as a new letter, with places for "
                                                         "sender, date, recipient, subject and closing: put them in "
                                                         "the suite's templates (LibreOffice, Word)")},
  };
  if (member.Given())
    uses.insert(uses.end(),
                {{kSignatureHtml, words("your e-mail signature: open it in a browser, copy it whole and paste it "
                                        "into your mail program's signature; its picture lies beside it")},
                 {kSignatureText, words("the same signature for plain-text mail")},
                 {"member/ZEK-CARD-*.PDF",
                  words("your business cards for print shops, 85 x 55 mm and 3.5 x 2 in: front and back, PDF/X-1a "
                        "with 3 mm bleed; nothing lies closer than 5 mm to the cut")}});
  // The guide and the README share their facts, found by the first of them.
  struct SharedFacts {
    std::once_flag Once;
    Result<GuideFacts> Made = Fault{};
  };
  const auto shared = std::make_shared<SharedFacts>();
  const auto facts = [shared, options, plain, uses = std::move(uses)]() -> const Result<GuideFacts>& {
    std::call_once(shared->Once, [&] { shared->Made = FactsOf(options, plain, uses); });
    return shared->Made;
  };
  jobs.push_back({"ZEK-LOGO-GUIDE.PDF", [facts, plain]() -> Result<std::string> {
                    const Result<GuideFacts>& guide = facts();
                    if (!guide) return guide.Failure();
                    return RenderPagePdf(GuidePageBox, [&guide](DrawingDestination& d) { DrawGuide(*guide, d); },
                                         KitWords(guide->Logo.Language)("The ZEK logo: how to use it"), plain);
                  }});
  jobs.push_back({"README.TXT", [facts]() -> Result<std::string> {
                    const Result<GuideFacts>& guide = facts();
                    if (!guide) return guide.Failure();
                    return ReadmeText(*guide);
                  }});
  return jobs;
}

}  // namespace

Result<std::vector<KitFile>> MakeKitFiles(const LogoOptions& options, const RenderSettings& settings,
                                          std::int64_t modified, const MemberLines& member) {
  return MakeKitFilesOf(options, settings, modified, member, {});
}

Result<std::vector<KitFile>> MakeKitFilesOf(const LogoOptions& options, const RenderSettings& settings,
                                            std::int64_t modified, const MemberLines& member,
                                            const std::function<bool(const std::string& path)>& wanted) {
  Result<std::vector<Job>> jobs = KitJobs(options, settings, modified, member);
  if (!jobs) return jobs.Failure();
  if (wanted) std::erase_if(*jobs, [&wanted](const Job& job) { return !wanted(job.Path); });
  return Run(*jobs);
}

std::vector<std::string> KitPaths() {
  std::vector<std::string> paths;
  const Result<std::vector<Job>> jobs = KitJobs(LimitRequest(LogoRequest{}).Options, SettingsOfDate(nullptr), 0, {});
  if (jobs)
    for (const Job& job : *jobs) paths.push_back(job.Path);
  return paths;
}

std::vector<std::string> KitMemberPaths() {
  std::vector<std::string> paths = {kSignatureHtml, kSignatureText, std::string("member/") + kSignaturePicture};
  for (const CardSize& size : CardSizes) paths.push_back(CardPath(size));
  return paths;
}

Result<void> KitAvailable() {
  if (const Result<void> print = FormatAvailable(FileFormat::Pdfx); !print) return print;
  if (const Result<const ZipFiles*> zip = Zip(); !zip) return zip.Failure();
  return {};
}

Result<std::string> KitArchive(const std::vector<KitFile>& files, std::int64_t modified) {
  const Result<const ZipFiles*> zip = Zip();
  if (!zip) return zip.Failure();
  // Files that are compressed already (pictures, PDFs, packages) are stored as they are:
  // deflating them again costs time and saves next to nothing.
  const auto compressed = [](const std::string& path) {
    const std::string extension = path.substr(path.find_last_of('.') + 1);
    for (const char* known : {"PNG", "png", "PDF", "ODT", "DOCX", "OTT", "DOTX", "ODP", "PPTX", "ico"})
      if (extension == known) return true;
    return false;
  };
  std::vector<ZipMember> members;
  members.reserve(files.size());
  for (const KitFile& file : files)
    members.push_back({std::string(KitFolderName) + "/" + file.Path, file.Bytes, compressed(file.Path)});
  return (*zip)->Archive(members, modified);
}

}  // namespace zek
