#include "serve/page.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>

#include "base/markup_text.h"
#include "base/number_format.h"
#include "logo/eps_box.h"
#include "logo/render.h"
#include "serve/logo_files.h"

namespace zek {

namespace {

// The page's number fields: the query's name, the label and what the value counts.
struct NumberField {
  std::string_view Name;
  std::string_view Label;
  std::string_view Unit;  // "cm", or empty for the resolution's dots per inch
};
constexpr NumberField kNumberFields[] = {
    {"radius", PageText("Radius"), "cm"},
    {"x", PageText("Centre from the left edge"), "cm"},
    {"y", PageText("Centre from the top edge"), "cm"},
    {"dpi", PageText("PNG resolution"), ""},
};

std::string_view LabelOf(std::string_view field) {
  for (const NumberField& f : kNumberFields)
    if (f.Name == field) return f.Label;
  if (field == "language") return PageText("Wording");
  if (field == "colours") return PageText("Colours");
  return {};
}

std::string Quoted(const PageWords& words, std::string_view text) {
  return words("\u201c{1}\u201d", {std::string(text)});
}

// The value typed into a field, when it was sent.
const std::string* TypedValue(const PageState& state, std::string_view name) {
  const std::string_view other = name == "colours" ? "colors" : name;
  for (const QueryParameter& parameter : state.Typed)
    if ((parameter.Name == name || parameter.Name == other) && parameter.Value) return &*parameter.Value;
  return nullptr;
}

// The defaults of a fresh request, to say them beside the fields.
const LogoRequest kDefaults{};

int DefaultDpiOf(int maxDpi) { return DefaultDpi < maxDpi ? DefaultDpi : maxDpi; }

// What the help beside a number field says: its unit, its range on this server and for
// this radius, and its default.
std::string RangeText(const PageWords& words, std::string_view field, const PageState& state) {
  const LogoOptions options = LimitRequest(state.Query.Logo).Options;
  if (field == "radius")
    return words("cm, {1} to {2}, default {3}",
                 {QueryNumber(MinimumRadius), QueryNumber(MaximumRadius), QueryNumber(kDefaults.Radius)});
  if (field == "x") {
    const AnswerRange range = CentreXRange(options.Radius);
    return words("cm, {1} to {2}, default {3}",
                 {QueryNumber(range.low), QueryNumber(range.high), QueryNumber(kDefaults.X)});
  }
  if (field == "y") {
    const AnswerRange range = CentreYRange(options.Radius, PageHeight);
    return words("cm, {1} to {2}, default {3}",
                 {QueryNumber(range.low), QueryNumber(range.high), QueryNumber(kDefaults.YFromTop)});
  }
  return words("dots per inch, {1} to {2}, default {3}",
               {std::to_string(MinimumDpi), std::to_string(state.MaxDpi), std::to_string(DefaultDpiOf(state.MaxDpi))});
}

std::string PngSizeText(const PageWords& words, const PageState& state) {
  const PictureSize png =
      PictureOf(LogoCanvas(LimitRequest(state.Query.Logo).Options), state.Query.Dpi, state.Query.Pixels);
  return words("{1} \u00d7 {2} pixels", {std::to_string(png.Width), std::to_string(png.Height)});
}

// What a screen reader says for the preview: the options it shows.
std::string Alternative(const PageWords& words, const PageState& state) {
  const LogoOptions options = LimitRequest(state.Query.Logo).Options;
  const std::string wording(options.Language == LogoLanguage::Local ? words("Norwegian wording")
                                                                    : words("English wording"));
  const std::string colours(options.ColourScheme == LogoColours::BlackWhite ? words("in black and white")
                                                                            : words("in colours"));
  return words("ZEK logo, {1}, {2}, radius {3} cm", {wording, colours, QueryNumber(options.Radius)});
}

// The note of one refused field, in its words.
std::string RefusalText(const PageWords& words, const QueryRefusal& refusal, const PageState& state) {
  const std::string label(words(LabelOf(refusal.Field)));
  const std::string* typed = TypedValue(state, refusal.Field);
  const std::string value = typed ? *typed : std::string();
  switch (refusal.Kind) {
    case RefusalKind::Missing:
      if (refusal.Field == "dpi") return words("{1}: give a whole number of dots per inch", {label});
      return words("{1}: give a number of cm", {label});
    case RefusalKind::Twice: return words("{1}: given twice in the address", {label});
    case RefusalKind::Ambiguous:
      return words("{1}: {2} could be {3} or {4}; write it without the comma, or with a point",
                   {label, Quoted(words, value), refusal.Readings.Whole, refusal.Readings.Decimal});
    case RefusalKind::AboveLimit:
      return words("{1}: {2} is more than this server's {3} dots per inch", {label, value, std::to_string(state.MaxDpi)});
    case RefusalKind::Malformed:
    case RefusalKind::Unknown: break;
  }
  if (refusal.Field == "dpi")
    return words("{1}: {2} is not a whole number from {3} to {4}",
                 {label, Quoted(words, value), std::to_string(MinimumDpi), std::to_string(state.MaxDpi)});
  if (refusal.Field == "language" || refusal.Field == "colours")
    return words("{1}: {2} is none of the choices", {label, Quoted(words, value)});
  return words("{1}: {2} is not a number of cm", {label, Quoted(words, value)});
}

// The notes of the values that the limits changed, in the order radius, x, y.
void AddLimitNotes(const PageWords& words, PageState& state) {
  const LogoRequest& asked = state.Query.Logo;
  const LogoOptions options = LimitRequest(asked).Options;
  const auto refused = [&state](std::string_view field) {
    for (const FieldNote& note : state.Notes)
      if (note.Field == field) return true;
    return false;
  };
  const auto note = [&](std::string_view field, std::string text) {
    if (!refused(field)) state.Notes.push_back({std::string(field), std::move(text), false});
  };
  if (options.Radius != asked.Radius) {
    const std::initializer_list<std::string> values = {std::string(words(LabelOf("radius"))), QueryNumber(asked.Radius),
                                                       QueryNumber(options.Radius)};
    note("radius", asked.Radius > options.Radius ? words("{1}: {2} cm is more than {3} cm; {3} cm is used", values)
                                                 : words("{1}: {2} cm is less than {3} cm; {3} cm is used", values));
  }
  const float fromTop = PageHeight - options.CentreY;
  const auto outside = [&](std::string_view field, float given, float used) {
    if (given != used)
      note(field, words("{1}: {2} cm is outside the page; {3} cm is used",
                        {std::string(words(LabelOf(field))), QueryNumber(given), QueryNumber(used)}));
  };
  outside("x", asked.X, options.CentreX);
  outside("y", asked.YFromTop, fromTop);
}

std::string JsonString(std::string_view text) {
  std::string out = "\"";
  for (const unsigned char c : text) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      default:
        if (c < 0x20 || c == '<' || c == '>' || c == '&') {
          char escape[8];
          std::snprintf(escape, sizeof escape, "\\u%04x", c);
          out += escape;
        } else {
          out += static_cast<char>(c);
        }
    }
  }
  return out + "\"";
}

const FieldNote* NoteOf(const PageState& state, std::string_view field) {
  for (const FieldNote& note : state.Notes)
    if (note.Field == field) return &note;
  return nullptr;
}

// The value shown in a field: as typed when it was sent, else the option's.
std::string FieldValue(const PageState& state, std::string_view name) {
  if (const std::string* typed = TypedValue(state, name)) return *typed;
  const LogoQuery& q = state.Query;
  if (name == "radius") return QueryNumber(q.Logo.Radius);
  if (name == "x") return QueryNumber(q.Logo.X);
  if (name == "y") return QueryNumber(q.Logo.YFromTop);
  return std::to_string(q.Dpi);
}

std::string NoteElement(const PageState& state, std::string_view field) {
  const FieldNote* note = NoteOf(state, field);
  const std::string id = std::string(field) + "-note";
  return "<p class=\"note" + std::string(note && note->Refused ? " fault" : "") + "\" id=\"" + id + "\">" +
         (note ? MarkupEscaped(note->Text) : std::string()) + "</p>";
}

std::string Radio(std::string_view name, std::string_view value, bool checked, std::string_view label) {
  const std::string id = std::string(name) + "-" + std::string(value);
  return "<div class=\"choice\"><input type=\"radio\" id=\"" + id + "\" name=\"" + std::string(name) + "\" value=\"" +
         std::string(value) + "\"" + (checked ? " checked" : "") + "><label for=\"" + id + "\">" +
         MarkupEscaped(label) + "</label></div>\n";
}

std::string TextField(const PageWords& words, const PageState& state, const NumberField& field) {
  const std::string n(field.Name);
  const FieldNote* note = NoteOf(state, field.Name);
  return "<div class=\"field\"><label for=\"" + n + "\">" + MarkupEscaped(words(field.Label)) + "</label>\n<input id=\"" +
         n + "\" name=\"" + n + "\" type=\"text\" inputmode=\"" + (field.Unit.empty() ? "numeric" : "decimal") +
         "\" autocomplete=\"off\" spellcheck=\"false\" value=\"" + MarkupEscaped(FieldValue(state, field.Name)) +
         "\" aria-describedby=\"" + n + "-range " + n + "-note\"" +
         (note && note->Refused ? " aria-invalid=\"true\"" : "") + ">\n<span class=\"range\" id=\"" + n + "-range\">" +
         MarkupEscaped(RangeText(words, field.Name, state)) + "</span>\n" + NoteElement(state, field.Name) +
         "</div>\n";
}

// The wording of a language as its line names it, the spaced letters together.
std::string Wording(LogoLanguage language) { return std::string(WordingName(language)); }

struct Download {
  ServedFormat Format;
  std::string_view Name;   // the link's name, which says what the file is for
  std::string_view About;  // when to take it
};
struct DownloadGroup {
  std::string_view Heading;
  std::vector<Download> Files;
};
const std::vector<DownloadGroup>& DownloadGroups() {
  static const std::vector<DownloadGroup> groups = {
      {PageText("Slides and documents"),
       {{ServedFormat::Png, PageText("PNG picture for slides and documents"), PageText("a transparent background; {png}")},
        {ServedFormat::Svg, PageText("SVG drawing for slides and documents"), PageText("sharp at any size, in today's office suites")}}},
      {PageText("Web pages"),
       {{ServedFormat::Svg, PageText("SVG drawing for a web page"), PageText("sharp at any size and small")}}},
      {PageText("A printer or a print shop"),
       {{ServedFormat::Pdf, PageText("PDF document for printing"), PageText("for a print shop or your own printer")},
        {ServedFormat::Ps, PageText("PostScript page for a PostScript printer"),
         PageText("the logo on the page, where you placed it")},
        {ServedFormat::Eps, PageText("EPS drawing for older publishing programs"),
         PageText("today's office suites no longer take EPS")}}},
      {PageText("Everything"), {{ServedFormat::Zip, PageText("ZIP archive of all five files"), PageText("the files above in one download")}}},
  };
  return groups;
}

const ServedFormatInfo& InfoOf(ServedFormat format) {
  for (const ServedFormatInfo& info : ServedFormats)
    if (info.Format == format) return info;
  return ServedFormats.front();
}

}  // namespace

bool PageState::Refused() const {
  if (!Faults.empty()) return true;
  for (const FieldNote& note : Notes)
    if (note.Refused) return true;
  return false;
}

PageState ReadPageState(std::string_view query, std::string_view acceptLanguage, int maxDpi) {
  PageState state;
  state.MaxDpi = maxDpi;
  state.Language = ChoosePageLanguage(acceptLanguage);
  Result<QueryParameters> split = SplitQuery(query);
  std::optional<std::string> langFault;
  if (split) {
    // lang= is the page's own, not the logo's.
    for (const QueryParameter& parameter : *split) {
      if (parameter.Name != "lang")
        state.Typed.push_back(parameter);
      else if (parameter.Value && ReadPageLanguage(*parameter.Value, state.Language))
        state.LanguageGiven = true;
      else
        langFault = parameter.Value.value_or("");
    }
  }
  const PageWords& words = PageWords::Of(state.Language);
  if (!split) state.Faults.push_back(words("The address is refused: {1}", {split.Message()}));
  if (langFault) state.Faults.push_back(words("The page's language is en or nb, not {1}", {Quoted(words, *langFault)}));
  QueryReading reading = ReadQueryFields(state.Typed, maxDpi);
  state.Query = reading.Query;
  for (const QueryRefusal& refusal : reading.Refusals) {
    if (refusal.Field.empty()) {
      state.Faults.push_back(words("The address is refused: {1}", {refusal.Reason}));
    } else if (!NoteOf(state, refusal.Field)) {
      state.Notes.push_back({refusal.Field, RefusalText(words, refusal, state), true});
    }
  }
  AddLimitNotes(words, state);
  return state;
}

std::string DownloadName(const ServedFormatInfo& file, const LogoQuery& query) {
  const LogoOptions options = LimitRequest(query.Logo).Options;
  const std::string_view fileName = file.FileName;
  const ServedFormat format = file.Format;
  const size_t dot = fileName.rfind('.');
  std::string name(fileName.substr(0, dot));
  const auto upper = [](std::string text) {
    for (char& c : text)
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return text;
  };
  name += options.Language == LogoLanguage::Local ? "-NB" : "-EN";
  // The kit holds every version, and its sticker is in colours.
  const bool kit = format == ServedFormat::Kit || format == ServedFormat::Sticker;
  if (!kit) {
    name += "-" + upper(std::string(ColoursWordOf(options.ColourScheme)));
    if (options.Mark) name += "-MARK";
  }
  name += "-R" + QueryNumber(options.Radius);
  // Only the PostScript page shows the logo's place; the others are cropped to it.
  if (format == ServedFormat::Ps)
    name += "-X" + QueryNumber(options.CentreX) + "-Y" + QueryNumber(DimensionsOf(options.Paper).HeightCm - options.CentreY);
  if ((format == ServedFormat::Ps || format == ServedFormat::Eps || format == ServedFormat::Zip) &&
      options.Paper != PaperSize::Original)
    name += options.Paper == PaperSize::A4 ? "-A4" : "-LETTER";
  if (format == ServedFormat::Png || format == ServedFormat::Zip)
    name += query.Pixels.Given()
                ? "-" + std::to_string(query.Pixels.Width) + "X" + std::to_string(query.Pixels.Height)
                : "-" + std::to_string(query.Dpi) + "DPI";
  if (options.Ground.Opaque && (format == ServedFormat::Pdf || format == ServedFormat::Svg ||
                                format == ServedFormat::Png || format == ServedFormat::Zip)) {
    const std::string ground = upper(GroundWordOf(options.Ground));
    name += "-ON-" + (ground.front() == '#' ? ground.substr(1) : ground);
  }
  if (format == ServedFormat::Pdfx) {
    if (query.BleedMm != 0) name += "-BLEED" + QueryNumber(static_cast<float>(query.BleedMm));
    if (query.Spot) name += "-SPOT";
  }
  return name + std::string(fileName.substr(dot == std::string_view::npos ? fileName.size() : dot));
}

std::string PageHtml(const PageState& state) {
  const PageWords& words = PageWords::Of(state.Language);
  const LogoQuery& query = state.Query;
  const LogoOptions options = LimitRequest(query.Logo).Options;
  const std::string links = MarkupEscaped(QueryOf(query));
  const float box = options.Radius + 0.1f;
  const bool english = query.Logo.Language != LogoLanguage::Local;
  const bool bw = query.Logo.Colours == LogoColours::BlackWhite;
  const bool refused = state.Refused();
  const PageWords& other = PageWords::Of(state.Language == PageLanguage::Bokmal ? PageLanguage::English
                                                                                : PageLanguage::Bokmal);
  // The switch keeps the options as typed.
  std::string switchQuery;
  for (const QueryParameter& parameter : state.Typed) {
    if (!parameter.Value) continue;
    std::string encoded;
    for (const unsigned char c : *parameter.Value) {
      if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '.' || c == '-' ||
          c == '_') {
        encoded += static_cast<char>(c);
      } else {
        char escape[4];
        std::snprintf(escape, sizeof escape, "%%%02X", c);
        encoded += escape;
      }
    }
    switchQuery += parameter.Name == "colors" ? "colours" : parameter.Name;
    switchQuery += "=" + encoded + "&";
  }
  bool knownNames = true;
  for (const QueryParameter& parameter : state.Typed)
    knownNames = knownNames && parameter.Name.find_first_not_of("abcdefghijklmnopqrstuvwxyz") == std::string::npos;
  if (!knownNames) switchQuery.clear();
  switchQuery += "lang=" + std::string(other.Code());

  std::string html = "<!DOCTYPE html>\n<html lang=\"" + std::string(words.Code()) +
                     "\">\n<head>\n<meta charset=\"utf-8\">\n"
                     "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
                     "<meta name=\"color-scheme\" content=\"light dark\">\n<title>" +
                     MarkupEscaped(words("ZEK logo maker")) +
                     "</title>\n"
                     "<link rel=\"icon\" type=\"image/svg+xml\" href=\"/logo.svg?inline=1&amp;radius=1.17\">\n"
                     "<link rel=\"stylesheet\" href=\"" +
                     std::string(PageStyleSheetPath) + "\">\n<script src=\"" + std::string(PageScriptPath) +
                     "\" defer></script>\n</head>\n<body data-lang=\"" + std::string(words.Code()) +
                     "\">\n<header>\n<h1>" + MarkupEscaped(words("ZEK logo maker")) + "</h1>\n<p>" +
                     MarkupEscaped(words("Choose the wording, the colours, the size and the place on the page, then "
                                         "download the logo.")) +
                     "</p>\n<p class=\"switch\"><a href=\"/?" + MarkupEscaped(switchQuery) + "\" lang=\"" +
                     std::string(other.Code()) + "\" hreflang=\"" + std::string(other.Code()) + "\">" +
                     // TRANSLATORS: the link to the page in your language, shown on the pages of
                     // the others.
                     MarkupEscaped(other("This page in English")) + "</a></p>\n</header>\n<main>\n";
  html += "<div id=\"faults\" role=\"alert\">";
  for (const std::string& fault : state.Faults) html += "<p class=\"fault\">" + MarkupEscaped(fault) + "</p>";
  html += "</div>\n<form id=\"options\" method=\"get\" action=\"/\">\n";
  if (state.LanguageGiven)
    html += "<input type=\"hidden\" name=\"lang\" value=\"" + std::string(words.Code()) + "\">\n";
  // A small picture that stays in view on a phone while the fields are scrolled.
  html += "<div class=\"mini\" aria-hidden=\"true\"><img id=\"mini\" src=\"/logo.svg?inline=1&amp;" + links +
          "\" alt=\"\" width=\"96\" height=\"96\"></div>\n";
  const auto radioNote = [&](std::string_view field) {
    const FieldNote* note = NoteOf(state, field);
    return note ? "<p class=\"note fault\" id=\"" + std::string(field) + "-note\">" + MarkupEscaped(note->Text) + "</p>"
                : std::string();
  };
  html += "<fieldset id=\"language\"><legend>" + MarkupEscaped(words("Wording")) + "</legend>\n" +
          Radio("language", "1", english, Wording(LogoLanguage::English)) +
          Radio("language", "2", !english, Wording(LogoLanguage::Local)) + radioNote("language") +
          "</fieldset>\n<fieldset id=\"colours\"><legend>" + MarkupEscaped(words("Colours")) + "</legend>\n" +
          Radio("colours", "bw", bw, words("Black and white (grey levels, for a laser printer)")) +
          Radio("colours", "colour", !bw, words("Colours")) + radioNote("colours") + "</fieldset>\n";
  for (const NumberField& field : kNumberFields) html += TextField(words, state, field);
  html += "<button type=\"submit\">" + MarkupEscaped(words("Show the logo")) + "</button>\n</form>\n";

  html += "<section class=\"result\" aria-labelledby=\"preview-heading\">\n<h2 id=\"preview-heading\">" +
          MarkupEscaped(words("Preview")) +
          "</h2>\n<div id=\"status\" class=\"visually-hidden\" role=\"status\" aria-live=\"polite\"></div>\n"
          "<div class=\"paper\"><img id=\"preview\" src=\"/logo.svg?inline=1&amp;" +
          links + "\" alt=\"" + MarkupEscaped(Alternative(words, state)) + "\"></div>\n";

  html += "<h2 id=\"downloads-heading\">" + MarkupEscaped(words("Download")) + "</h2>\n<p id=\"downloads-wait\"" +
          (refused ? "" : " hidden") + " class=\"fault\">" +
          MarkupEscaped(words("The downloads wait until the value marked is mended.")) +
          "</p>\n<div id=\"downloads\" class=\"downloads" + (refused ? " waiting" : "") + "\">\n";
  size_t about = 0;
  for (const DownloadGroup& group : DownloadGroups()) {
    html += "<h3>" + MarkupEscaped(words(group.Heading)) + "</h3>\n<ul>\n";
    for (const Download& download : group.Files) {
      const ServedFormatInfo& info = InfoOf(download.Format);
      const std::string id = "about-" + std::to_string(about++);
      std::string aboutText(words(download.About));
      if (const size_t at = aboutText.find("{png}"); at != std::string::npos)
        aboutText.replace(at, 5, "<span class=\"png-size\">" + MarkupEscaped(PngSizeText(words, state)) + "</span>");
      else
        aboutText = MarkupEscaped(aboutText);
      html += "<li><a data-path=\"" + std::string(info.Path) + "\"" +
              (refused ? std::string(" aria-disabled=\"true\"")
                       : " href=\"" + std::string(info.Path) + "?" + links + "\"") +
              " download=\"" + MarkupEscaped(DownloadName(info, query)) +
              "\" aria-describedby=\"" + id + "\">" + MarkupEscaped(words(download.Name)) + "</a> <span id=\"" + id +
              "\" class=\"about\">" + aboutText + "</span></li>\n";
    }
    html += "</ul>\n";
  }
  html += "</div>\n<p class=\"share\"><button type=\"button\" id=\"copy-link\" hidden>" +
          MarkupEscaped(words("Copy link")) +
          "</button> <span id=\"copy-fallback\" hidden><label for=\"link-text\">" +
          MarkupEscaped(words("The link to these options")) +
          "</label> <input id=\"link-text\" type=\"text\" readonly></span></p>\n";

  html += "<h2 id=\"page-heading\">" + MarkupEscaped(words("On the 21 \u00d7 29 cm page")) +
          "</h2>\n<svg id=\"page\" viewBox=\"-0.5 -0.5 " + QueryNumber(PageWidth + 1) + " " +
          QueryNumber(PageHeight + 1) + "\" role=\"img\" aria-labelledby=\"page-heading\"><rect class=\"sheet\" x=\"0\" y=\"0\" width=\"" +
          QueryNumber(PageWidth) + "\" height=\"" + QueryNumber(PageHeight) + "\"/><image id=\"placed\" href=\"/logo.svg?inline=1&amp;" +
          links + "\" x=\"" + QueryNumber(options.CentreX - box) + "\" y=\"" +
          QueryNumber(PageHeight - options.CentreY - box) + "\" width=\"" + QueryNumber(2 * box) + "\" height=\"" +
          QueryNumber(2 * box) + "\"/></svg>\n</section>\n</main>\n";
  // The texts that the script says itself, in the page's language.
  html += "<template id=\"words\"><span data-word=\"copied\">" + MarkupEscaped(words("The link is copied.")) +
          "</span><span data-word=\"unreachable\">" + MarkupEscaped(words("The server cannot be reached.")) +
          "</span></template>\n</body>\n</html>\n";
  return html;
}

std::string PageStateJson(const PageState& state) {
  const PageWords& words = PageWords::Of(state.Language);
  const LogoOptions options = LimitRequest(state.Query.Logo).Options;
  const float box = options.Radius + 0.1f;
  std::string json = "{\"refused\":" + std::string(state.Refused() ? "true" : "false") + ",\"faults\":[";
  for (size_t i = 0; i < state.Faults.size(); ++i) json += (i ? "," : "") + JsonString(state.Faults[i]);
  json += "],\"notes\":{";
  for (size_t i = 0; i < state.Notes.size(); ++i)
    json += (i ? "," : "") + JsonString(state.Notes[i].Field) + ":{\"text\":" + JsonString(state.Notes[i].Text) +
            ",\"refused\":" + (state.Notes[i].Refused ? "true" : "false") + "}";
  json += "},\"ranges\":{";
  for (size_t i = 0; i < std::size(kNumberFields); ++i)
    json += (i ? "," : "") + JsonString(kNumberFields[i].Name) + ":" +
            JsonString(RangeText(words, kNumberFields[i].Name, state));
  json += "},\"alternative\":" + JsonString(Alternative(words, state)) +
          ",\"png\":" + JsonString(PngSizeText(words, state)) + ",\"query\":" + JsonString(QueryOf(state.Query)) +
          ",\"names\":{";
  for (size_t i = 0; i < ServedFormats.size(); ++i)
    json += (i ? "," : "") + JsonString(ServedFormats[i].Path) + ":" +
            JsonString(DownloadName(ServedFormats[i], state.Query));
  json += "},\"placed\":[" + QueryNumber(options.CentreX - box) + "," +
          QueryNumber(PageHeight - options.CentreY - box) + "," + QueryNumber(2 * box) + "]}\n";
  return json;
}

}  // namespace zek
