/*
 * Turns the query of an address into the state of the logo's web page, and that state into HTML or
 * JSON. ReadPageState comes first: it settles the language, keeps the parameters as typed, reads
 * them in the query's terms and gathers faults and notes. PageHtml and PageStateJson then draw on
 * the same state and the same helpers for ranges, file names, the preview's words and its place,
 * so the two agree. The query as asked fills the fields, while the options that LimitRequest makes
 * of it describe and place the preview.
 */
#include "serve/page.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>

#include "base/ignoring_case.h"
#include "base/markup_text.h"
#include "base/number_format.h"
#include "logo/eps_box.h"
#include "logo/option_table.h"
#include "logo/render.h"
#include "serve/logo_files.h"
#include "serve/web_files.h"

namespace zek {

namespace {

// The page's text fields: the option, whose query name and label the option table gives,
// and the kind of value the field's keyboard is for.
struct TextFieldInfo {
  OptionId Option;
  std::string_view InputMode;  // "decimal", "numeric" or "text"
  // The name comes from the option table at each call, so the field's id, its query parameter and
  // its note's key are one word from one place.
  std::string_view Name() const { return QueryName(Option); }
  std::string_view Label() const { return OptionOf(Option).Label; }
};
// PageStateJson gives a range for each row here, while PageHtml places the fields one by one by
// name. A new field needs both this row and its place in PageHtml.
constexpr TextFieldInfo kTextFields[] = {
    {OptionId::Radius, "decimal"}, {OptionId::X, "decimal"},        {OptionId::Y, "decimal"},
    {OptionId::Dpi, "numeric"},    {OptionId::Pixels, "text"},      {OptionId::Background, "text"},
    {OptionId::Bleed, "decimal"},
};

// A field's label, as the option table gives it; a fault of no field's is the address's.
std::string_view LabelOf(std::string_view field) {
  const std::optional<OptionId> option = QueryOption(field);
  // An option that the query knows but that has no label is treated like an unknown name, so a
  // message never begins with an empty label.
  if (option && !OptionOf(*option).Label.empty()) return OptionOf(*option).Label;
  return PageText("The address");
}

// The versions as the page offers them, with the words that say when to take each.
struct VersionChoice {
  LogoColours Colours;
  std::string_view Label;
};
// The labels stay in English here and are translated when PageHtml writes them, so one table
// serves each language.
constexpr VersionChoice kVersions[] = {
    {LogoColours::Colours, PageText("Colours")},
    {LogoColours::BlackWhite, PageText("Black and white (grey levels, for a laser printer)")},
    {LogoColours::Black, PageText("One black ink (a stamp, an engraving, a fax)")},
    {LogoColours::White, PageText("White, for dark backgrounds")},
    {LogoColours::Reversed, PageText("Colours for dark backgrounds (white letters)")},
};

std::string Quoted(const PageWords& words, std::string_view text) {
  // The quotation marks are part of the translated text, so a language can use its own.
  return words("\u201c{1}\u201d", {std::string(text)});
}

// A number as the page's language writes it: "10.5" on the English page, "10,5" on the
// Bokmål page. The query and the files' names keep the point.
std::string PageNumber(const PageWords& words, float value) {
  std::string text = QueryNumber(value);
  if (words.Language() != PageLanguage::English) std::replace(text.begin(), text.end(), '.', ',');
  return text;
}

// The fields of numbers that may have a fraction, which the Bokmål page reads with a decimal
// comma.
bool DecimalField(std::string_view name) { return name == "radius" || name == "x" || name == "y" || name == "bleed"; }

// The ground's words, which the page writes and reads in its own language.
// TRANSLATORS: the background's words, which the page writes in its field and reads when
// typed there.
constexpr std::string_view kGroundWords[] = {PageText("transparent"), PageText("white")};

std::string GroundWordOn(const PageWords& words, const LogoGround& ground) {
  const std::string word = GroundWordOf(ground);
  // A colour such as #00AA44 is not among these words and is returned unchanged.
  for (const std::string_view english : kGroundWords)
    if (word == english) return std::string(words(english));
  return word;
}

// A field's value as the query reads it: the page's decimal comma and ground words in the
// query's terms.
std::string QueryValue(const PageWords& words, std::string_view name, std::string value) {
  if (words.Language() == PageLanguage::English) return value;
  // On the Bokmål page "10,5" becomes "10.5" before the query's reader sees it. The English page
  // returned above with its comma kept, and there the reader may call the number ambiguous.
  if (DecimalField(name)) std::replace(value.begin(), value.end(), ',', '.');
  // The word typed is compared with the translated one and answered with the English one, which
  // the query reads. A colour or a misspelt word matches neither and goes on unchanged to the
  // reader, which judges it.
  if (name == "background")
    for (const std::string_view english : kGroundWords)
      if (EqualIgnoringCase(value, words(english))) return std::string(english);
  return value;
}

// The value typed into a field, when it was sent.
const std::string* TypedValue(const PageState& state, std::string_view name) {
  // The query takes both spellings, and the rest of the page asks for "colours" alone.
  const std::string_view other = name == "colours" ? "colors" : name;
  // The first match with a value wins, and a name sent without a value counts as not typed. The
  // pointer is into state.Typed, so it holds only while that list is unchanged.
  for (const QueryParameter& parameter : state.Typed)
    if ((parameter.Name == name || parameter.Name == other) && parameter.Value) return &*parameter.Value;
  return nullptr;
}

// The defaults of a fresh request, to say them beside the fields.
const LogoRequest kDefaults{};

// A server whose limit is below the usual default offers its limit as the default, so the help
// never names a value that it would refuse.
int DefaultDpiOf(int maxDpi) { return DefaultDpi < maxDpi ? DefaultDpi : maxDpi; }

// What the help beside a text field says: its unit, its range on this server, for this
// radius and paper, and its default.
std::string RangeText(const PageWords& words, std::string_view field, const PageState& state) {
  // The limited options are used, so the ranges of x and y are for the radius that will be drawn
  // and not for one asked beyond its limits.
  const LogoOptions options = LimitRequest(state.Query.Logo).Options;
  const PaperDimensions paper = DimensionsOf(options.Paper);
  if (field == "radius")
    return words("cm, {1} to {2}, default {3}",
                 {PageNumber(words, MinimumRadius), PageNumber(words, MaximumRadius), PageNumber(words, kDefaults.Radius)});
  if (field == "x") {
    // The range depends on both the radius and the sheet's width: the same x may be allowed on one
    // paper and outside it on another.
    const AnswerRange range = CentreXRange(options.Radius, paper.WidthCm);
    return words("cm, {1} to {2}, default {3}",
                 {PageNumber(words, range.low), PageNumber(words, range.high), PageNumber(words, kDefaults.X)});
  }
  if (field == "y") {
    const AnswerRange range = CentreYRange(options.Radius, paper.HeightCm);
    return words("cm, {1} to {2}, default {3}",
                 {PageNumber(words, range.low), PageNumber(words, range.high), PageNumber(words, kDefaults.YFromTop)});
  }
  if (field == "pixels")
    return words("N for N \u00d7 N, or W\u00d7H, each {1} to {2}, in place of the resolution",
                 {std::to_string(MinimumPixels), std::to_string(MaximumPixels)});
  if (field == "background")
    return std::string(words("transparent, white or #RRGGBB, for the PDF, the SVG and the PNG, default transparent"));
  if (field == "bleed") return std::string(words("mm around the print file, 0 to 25, default 0"));
  // What is left is the resolution, whose upper end is this server's own limit and not a fixed
  // one.
  return words("dots per inch, {1} to {2}, default {3}",
               {std::to_string(MinimumDpi), std::to_string(state.MaxDpi), std::to_string(DefaultDpiOf(state.MaxDpi))});
}

std::string PngSizeText(const PageWords& words, const PageState& state) {
  // Given both, the canvas and the choices lead to the picture's real size, so the page can state
  // it without drawing the PNG.
  const PictureSize png =
      PictureOf(LogoCanvas(LimitRequest(state.Query.Logo).Options), state.Query.Dpi, state.Query.Pixels);
  return words("{1} \u00d7 {2} pixels", {std::to_string(png.Width), std::to_string(png.Height)});
}

// What a screen reader says for the preview: the options it shows.
std::string Alternative(const PageWords& words, const PageState& state) {
  const LogoOptions options = LimitRequest(state.Query.Logo).Options;
  std::string colours;
  switch (options.ColourScheme) {
    case LogoColours::BlackWhite: colours = words("in black and white"); break;
    case LogoColours::Black: colours = words("in one black ink"); break;
    case LogoColours::White: colours = words("in white, for dark backgrounds"); break;
    case LogoColours::Reversed: colours = words("in colours for dark backgrounds"); break;
    default: colours = words("in colours");
  }
  // The mark's sentence leaves out the wording, which the logo's sentence below names.
  if (options.Mark) return words("ZEK mark (the monogram and the emblem), {1}, radius {2} cm", {colours, PageNumber(words, options.Radius)});
  const std::string wording(options.Language == LogoLanguage::Local ? words("Norwegian wording")
                                                                    : words("English wording"));
  return words("ZEK logo, {1}, {2}, radius {3} cm", {wording, colours, PageNumber(words, options.Radius)});
}

// The note of one refused field, in its words.
std::string RefusalText(const PageWords& words, const QueryRefusal& refusal, const PageState& state) {
  // Works in two steps: the switch answers the kinds of refusal that have a sentence of their own,
  // and what breaks out of it gets the sentence of its field for a value that cannot be read. Each
  // sentence begins with the field's label in the page's language.
  const std::string label(words(LabelOf(refusal.Field)));
  // The value is quoted as the visitor wrote it, comma and all, and not as QueryValue changed it
  // for the reader. It is empty when the parameter came without a value.
  const std::string* typed = TypedValue(state, refusal.Field);
  const std::string value = typed ? *typed : std::string();
  const std::string_view field = refusal.Field;
  // The fields that are chosen and not typed; the text fields each have a sentence saying what to
  // write.
  const bool choice = field == "language" || field == "colours" || field == "mark" || field == "paper" ||
                      field == "spot";
  switch (refusal.Kind) {
    case FaultKind::Missing:
      if (field == "dpi") return words("{1}: give a whole number of dots per inch", {label});
      if (field == "pixels") return words("{1}: give N, or W\u00d7H", {label});
      if (field == "background") return words("{1}: give transparent, white or #RRGGBB", {label});
      if (field == "bleed") return words("{1}: give a number of mm", {label});
      if (choice) return words("{1}: choose one", {label});
      // Radius, x and y are what remains, all in cm.
      return words("{1}: give a number of cm", {label});
    case FaultKind::Twice: return words("{1}: given twice in the address", {label});
    case FaultKind::Ambiguous:
      // The reader hands over both meanings of the comma, as a whole number and as a decimal one,
      // and the note shows the two so that the visitor can pick.
      return words("{1}: {2} could be {3} or {4}; write it without the comma, or with a point",
                   {label, Quoted(words, value), refusal.Readings.Whole, refusal.Readings.Decimal});
    case FaultKind::AboveLimit:
      return words("{1}: {2} is more than this server's {3} dots per inch", {label, value, std::to_string(state.MaxDpi)});
    // A conflict lies between two fields that are each right alone: the size in pixels against the
    // resolution, or the version against the background.
    case FaultKind::Conflict:
      if (field == "pixels") return words("{1}: give the size in pixels or the resolution, not both", {label});
      return words("{1}: the {2} version does not show on that background", {label, std::string(ColoursWordOf(state.Query.Logo.Colours))});
    // Named one by one and without a default, so a compiler that checks enum switches can point
    // here when a kind is added.
    case FaultKind::Refused:
    case FaultKind::Unknown:
    case FaultKind::Failure:
    case FaultKind::ForeignModule: break;
  }
  if (field == "dpi")
    return words("{1}: {2} is not a whole number from {3} to {4}",
                 {label, Quoted(words, value), std::to_string(MinimumDpi), std::to_string(state.MaxDpi)});
  if (field == "pixels")
    return words("{1}: {2} is not N or W\u00d7H from {3} to {4}",
                 {label, Quoted(words, value), std::to_string(MinimumPixels), std::to_string(MaximumPixels)});
  if (field == "background") return words("{1}: {2} is not transparent, white or #RRGGBB", {label, Quoted(words, value)});
  if (field == "bleed") return words("{1}: {2} is not a number of mm from 0 to 25", {label, Quoted(words, value)});
  if (choice) return words("{1}: {2} is none of the choices", {label, Quoted(words, value)});
  return words("{1}: {2} is not a number of cm", {label, Quoted(words, value)});
}

// The notes of the values that the limits changed, in the order radius, x, y.
void AddLimitNotes(const PageWords& words, PageState& state) {
  // Compares what was asked with what LimitRequest made of it and tells the visitor of each
  // difference. The notes are added with Refused false, so the page still offers its files, made
  // with the value used.
  const LogoRequest& asked = state.Query.Logo;
  const LogoOptions options = LimitRequest(asked).Options;
  // Any note on the field counts, so a field that was refused keeps that note and gets no second
  // one. The lambda is asked at each addition and so also sees the notes added here.
  const auto refused = [&state](std::string_view field) {
    for (const FieldNote& note : state.Notes)
      if (note.Field == field) return true;
    return false;
  };
  const auto note = [&](std::string_view field, std::string text) {
    if (!refused(field)) state.Notes.push_back({std::string(field), std::move(text), false});
  };
  if (options.Radius != asked.Radius) {
    const std::initializer_list<std::string> values = {std::string(words(LabelOf("radius"))), PageNumber(words, asked.Radius),
                                                       PageNumber(words, options.Radius)};
    // Asked 12 where the limit is 10, the note says that 12 is more than 10 and that 10 is used;
    // {3} stands twice in the sentence for that reason.
    note("radius", asked.Radius > options.Radius ? words("{1}: {2} cm is more than {3} cm; {3} cm is used", values)
                                                 : words("{1}: {2} cm is less than {3} cm; {3} cm is used", values));
  }
  // The form measures y from the top of the sheet and the options from the bottom. On a sheet 29
  // cm high a centre at 20 is 9 from the top, and that is the figure to compare and to show.
  const float fromTop = DimensionsOf(options.Paper).HeightCm - options.CentreY;
  const auto outside = [&](std::string_view field, float given, float used) {
    if (given != used)
      note(field, words("{1}: {2} cm is outside the page; {3} cm is used",
                        {std::string(words(LabelOf(field))), PageNumber(words, given), PageNumber(words, used)}));
  };
  outside("x", asked.X, options.CentreX);
  outside("y", asked.YFromTop, fromTop);
}

std::string JsonString(std::string_view text) {
  std::string out = "\"";
  // Read as unsigned, since a signed char would make the bytes of UTF-8 letters negative and send
  // them into the branch for control characters. As it is, they pass through unchanged.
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

// Gives the field's first note, or null for none. The pointer is into state.Notes, and adding a
// note may move them, so it is not to be kept across an addition.
const FieldNote* NoteOf(const PageState& state, std::string_view field) {
  for (const FieldNote& note : state.Notes)
    if (note.Field == field) return &note;
  return nullptr;
}

// The value shown in a field: as typed when it was sent, else the option's.
std::string FieldValue(const PageState& state, std::string_view name) {
  // Even a refused value is shown as typed, so the visitor can mend it and need not write it
  // again.
  if (const std::string* typed = TypedValue(state, name)) return *typed;
  const LogoQuery& q = state.Query;
  const PageWords& words = PageWords::Of(state.Language);
  if (name == "radius") return PageNumber(words, q.Logo.Radius);
  if (name == "x") return PageNumber(words, q.Logo.X);
  if (name == "y") return PageNumber(words, q.Logo.YFromTop);
  // There is no default size in pixels: an empty field means that the resolution decides.
  if (name == "pixels") return "";
  if (name == "background") return GroundWordOn(words, q.Logo.Ground);
  if (name == "bleed") return PageNumber(words, static_cast<float>(q.BleedMm));
  // What is left is the resolution; a name that is not in the form would get it too.
  return std::to_string(q.Dpi);
}

// Whether the PNG's size is given in pixels (the pixels field then takes the place of the
// resolution's in the form).
bool PixelsChosen(const PageState& state) { return TypedValue(state, "pixels") != nullptr; }

// The paragraph is written even when there is no note, so that the id named by a field's
// aria-describedby is there, "radius-note" for one.
std::string NoteElement(const PageState& state, std::string_view field) {
  const FieldNote* note = NoteOf(state, field);
  const std::string id = std::string(field) + "-note";
  return "<p class=\"note" + std::string(note && note->Refused ? " fault" : "") + "\" id=\"" + id + "\">" +
         (note ? MarkupEscaped(note->Text) : std::string()) + "</p>";
}

std::string Radio(std::string_view name, std::string_view value, bool checked, std::string_view label) {
  // The name and the value together make the id, such as "paper-a4", so each choice of a group has
  // its own label. Both go into the markup unescaped and must be plain words, as the callers' are;
  // the label is escaped.
  const std::string id = std::string(name) + "-" + std::string(value);
  return "<div class=\"choice\"><input type=\"radio\" id=\"" + id + "\" name=\"" + std::string(name) + "\" value=\"" +
         std::string(value) + "\"" + (checked ? " checked" : "") + "><label for=\"" + id + "\">" +
         MarkupEscaped(label) + "</label></div>\n";
}

// A browser sends nothing for an empty box, so the query carries "mark=1" or no mark at all. The
// note that aria-describedby names is not written here: the caller puts a NoteElement beside the
// box.
std::string Checkbox(std::string_view name, bool checked, std::string_view label) {
  const std::string n(name);
  return "<div class=\"choice\"><input type=\"checkbox\" id=\"" + n + "\" name=\"" + n + "\" value=\"1\"" +
         (checked ? " checked" : "") + " aria-describedby=\"" + n + "-note\"><label for=\"" + n + "\">" +
         MarkupEscaped(label) + "</label></div>\n";
}

std::string TextField(const PageWords& words, const PageState& state, const TextFieldInfo& field) {
  const std::string n(field.Name());
  const FieldNote* note = NoteOf(state, field.Name());
  // The pixels field is sent only when it holds a size, in place of the resolution: its
  // name is the script's to give, or the address's when it came with one.
  const bool pixels = PixelsChosen(state);
  // An input without a name is not sent by the browser. So the form sends either the pixels or the
  // resolution and not both, which the query would refuse as a conflict; data-name keeps the name
  // at hand for whichever goes without.
  const bool named = field.Name() == "pixels" ? pixels : !(field.Name() == "dpi" && pixels);
  // The field for pixels is written in any case and only hidden while unused, so that it is there
  // to be shown without loading the page again. aria-invalid marks refused values alone, not those
  // that a limit changed.
  return "<div class=\"field\"" + std::string(field.Name() == "pixels" && !pixels ? " hidden" : "") +
         " id=\"" + n + "-field\"><label for=\"" + n + "\">" + MarkupEscaped(words(field.Label())) + "</label>\n<input id=\"" +
         n + "\"" + (named ? " name=\"" + n + "\"" : "") + " data-name=\"" + n + "\" type=\"text\" inputmode=\"" +
         std::string(field.InputMode) + "\" autocomplete=\"off\" spellcheck=\"false\" value=\"" +
         MarkupEscaped(FieldValue(state, field.Name())) + "\" aria-describedby=\"" + n + "-range " + n + "-note\"" +
         (note && note->Refused ? " aria-invalid=\"true\"" : "") + ">\n<span class=\"range\" id=\"" + n + "-range\">" +
         MarkupEscaped(RangeText(words, field.Name(), state)) + "</span>\n" + NoteElement(state, field.Name()) +
         "</div>\n";
}

// For a name that is not in the table the first row, the radius, is returned, so a misspelt name
// shows up as a second radius field and not as an error.
const TextFieldInfo& FieldInfo(std::string_view name) {
  for (const TextFieldInfo& field : kTextFields)
    if (field.Name() == name) return field;
  return kTextFields[0];
}

// The wording of a language as its line names it, the spaced letters together.
std::string Wording(LogoLanguage language) { return std::string(WordingName(language)); }

// One link of the page. A format may stand in more than one group with other words, as the SVG
// does, so the format alone does not identify a link.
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
  // Built once, at the first call, and shared by later ones. "{png}" in a description is not one
  // of the numbered places of a translation: PageHtml puts the picture's size there after
  // translating, so a translation must keep it as it is.
  static const std::vector<DownloadGroup> groups = {
      {PageText("Slides and documents"),
       {{ServedFormat::Png, PageText("PNG picture for slides and documents"), PageText("{png}, on the background chosen")},
        {ServedFormat::Svg, PageText("SVG drawing for slides and documents"),
         PageText("sharp at any size, in today's office suites")}}},
      {PageText("Web pages and icons"),
       {{ServedFormat::Svg, PageText("SVG drawing for a web page"), PageText("sharp at any size and small")},
        {ServedFormat::Ico, PageText("ICO icon for a web site's tab"), PageText("the mark at 16, 32, 48 and 256 pixels")}}},
      {PageText("A print shop or a printer"),
       {{ServedFormat::Pdfx, PageText("CMYK PDF for a print shop"),
         PageText("PDF/X-1a in the press's inks, with the paper, bleed and spot colours chosen")},
        {ServedFormat::Sticker, PageText("Sticker PDF for a sticker printer"),
         PageText("a round sticker in colours, its cut line and 2 mm of bleed")},
        {ServedFormat::Pdf, PageText("PDF document for printing at home or in an office"),
         PageText("for your own printer")},
        {ServedFormat::Ps, PageText("PostScript page for a PostScript printer"),
         PageText("the logo on the page, where you placed it")},
        {ServedFormat::Eps, PageText("EPS drawing for older publishing programs"),
         PageText("today's office suites no longer take EPS")}}},
      {PageText("Everything"),
       {{ServedFormat::Kit, PageText("Brand kit: every file in one ZIP archive"),
         PageText("every version, the print files, icons, letterheads, letter and slide templates, pictures for "
                  "posts and video meetings and a guide, for the wording and radius chosen")},
        {ServedFormat::Zip, PageText("ZIP archive of the PostScript, EPS, PDF, SVG and PNG files"),
         PageText("the five files of these options in one download")}}},
  };
  return groups;
}

// The kit's files offered on their own beside the others, at /kit/<path in the kit>; the
// static site, whose browser does not make the kit, leaves them out.
struct KitDownload {
  // Must be the kit's own path letter for letter, since MakeKitFile compares it exactly and fails
  // for a path that the kit does not have.
  std::string_view Path;  // in the kit
  std::string_view Name;
};
constexpr KitDownload kKitDownloads[] = {
    {"slides/ZEK-SLIDES-LIGHT.PPTX", PageText("Slide template for PowerPoint, light")},
    {"slides/ZEK-SLIDES-DARK.PPTX", PageText("Slide template for PowerPoint, dark")},
    {"slides/ZEK-SLIDES-LIGHT.ODP", PageText("Slide template for LibreOffice Impress, light")},
    {"slides/ZEK-SLIDES-DARK.ODP", PageText("Slide template for LibreOffice Impress, dark")},
    {"office/ZEK-LETTER-TEMPLATE-A4.DOTX", PageText("Letter template for Word, A4")},
    {"office/ZEK-LETTER-TEMPLATE-LETTER.DOTX", PageText("Letter template for Word, Letter")},
    {"office/ZEK-LETTER-TEMPLATE-A4.OTT", PageText("Letter template for LibreOffice Writer, A4")},
    {"office/ZEK-LETTER-TEMPLATE-LETTER.OTT", PageText("Letter template for LibreOffice Writer, Letter")},
    {"video/ZEK-BACKGROUND-LIGHT-1920X1080.PNG", PageText("Background for video meetings, light")},
    {"video/ZEK-BACKGROUND-DARK-1920X1080.PNG", PageText("Background for video meetings, dark")},
    {"social/ZEK-LOGO-POST-1080X1080.PNG", PageText("Square post for social media")},
    {"social/ZEK-MARK-PROFILE-400X400.PNG", PageText("Profile picture: the mark inside the circle that profiles show")},
    {"web/head.html", PageText("The lines for a web page's head: its icons and manifest")},
};

// Where the SVG's canvas stands on the page's drawing, in cm from the paper's top left.
struct Placement {
  double X, Y, Width, Height;
};
Placement PlacementOf(const LogoOptions& options) {
  const CanvasBox canvas = LogoCanvas(options);
  // A point is 1/72 inch and an inch is 2.54 cm.
  constexpr double kCmPerPoint = 2.54 / 72;
  // The canvas measures upwards from the sheet's foot and the page's drawing downwards from its
  // top, so the upper edge is taken from the height. An upper edge at 720 points is 25.4 cm, which
  // on a sheet 29 cm high puts Y at 3.6.
  return {canvas.llx * kCmPerPoint, DimensionsOf(options.Paper).HeightCm - canvas.ury * kCmPerPoint,
          canvas.Width() * kCmPerPoint, canvas.Height() * kCmPerPoint};
}

// A version for dark grounds is previewed on a dark one, unless it has a ground of its own.
bool OnDark(const LogoOptions& options) {
  // White letters would vanish on the page's light ground. With an opaque ground of its own the
  // picture brings its contrast with it.
  return (options.ColourScheme == LogoColours::White || options.ColourScheme == LogoColours::Reversed) &&
         !options.Ground.Opaque;
}

const ServedFormatInfo& InfoOf(ServedFormat format) {
  // ServedFormats has a row for each format, so the search finds one; the first row after the loop
  // only gives the function something to return.
  for (const ServedFormatInfo& info : ServedFormats)
    if (info.Format == format) return info;
  return ServedFormats.front();
}

// The page's HTML from its template (web/page.html): "{{_ English text}}" stands for the
// text in the page's language, escaped; "{{name}}" for what `slot` gives, as it is.
template <typename Slot>
std::string FilledTemplate(std::string_view html, const PageWords& words, const Slot& slot) {
  // Copies the template piece by piece: the text before a slot, then what the slot stands for,
  // then on after its closing braces. What a slot gives goes to `out` and is not searched again,
  // so braces that a visitor typed are not taken for slots.
  std::string out;
  out.reserve(html.size() * 3 / 2);
  while (!html.empty()) {
    const size_t open = html.find("{{");
    const size_t close = open == std::string_view::npos ? open : html.find("}}", open);
    // Reached when no slot is left, or when one opens and never closes; either way the rest is
    // copied unchanged after the loop.
    if (close == std::string_view::npos) break;
    out += html.substr(0, open);
    const std::string_view name = html.substr(open + 2, close - open - 2);
    // "{{_ Name}}" is translated and escaped here. The value of a named slot goes in as markup, so
    // the callback must have escaped whatever in it is text.
    out += name.starts_with("_ ") ? MarkupEscaped(words(name.substr(2))) : slot(name);
    html.remove_prefix(close + 2);
  }
  return out += html;
}

}  // namespace

bool PageState::Refused() const {
  // A fault of the address refuses the page, and so does a refused field. Notes about limits do
  // not, for their values were replaced by ones that can be drawn.
  if (!Faults.empty()) return true;
  for (const FieldNote& note : Notes)
    if (note.Refused) return true;
  return false;
}

PageState ReadPageState(std::string_view query, std::string_view acceptLanguage, int maxDpi) {
  PageState state;
  state.MaxDpi = maxDpi;
  // The browser's languages give the first choice, and a lang= in the address is read after it and
  // so has the last word.
  state.Language = ChoosePageLanguage(acceptLanguage);
  Result<QueryParameters> split = SplitQuery(query);
  std::optional<std::string> langFault;
  if (split) {
    // lang= is the page's own, not the logo's.
    for (const QueryParameter& parameter : *split) {
      // lang= is kept out of Typed, so it is not read as one of the logo's options nor repeated in
      // the link to the other language. Without a value, or with a language that the page does not
      // have, it leaves a fault, and the last such value is the one named.
      if (parameter.Name != "lang")
        state.Typed.push_back(parameter);
      else if (parameter.Value && ReadPageLanguage(*parameter.Value, state.Language))
        state.LanguageGiven = true;
      else
        langFault = parameter.Value.value_or("");
    }
  }
  // Taken only after the loop: a lang= anywhere in the query may still change the language, and
  // the faults below are to be written in the final one.
  const PageWords& words = PageWords::Of(state.Language);
  // A query that cannot be split leaves Typed empty, so the form shows its defaults beneath this
  // fault.
  if (!split) state.Faults.push_back(words("The address is refused: {1}", {split.Message()}));
  if (langFault) state.Faults.push_back(words("The page's language is en or nb, not {1}", {Quoted(words, *langFault)}));
  // A copy is changed into the query's terms and Typed stays as it came, because the fields, the
  // notes and the language switch need the visitor's own writing.
  QueryParameters asRead = state.Typed;
  for (QueryParameter& parameter : asRead)
    if (parameter.Value) parameter.Value = QueryValue(words, parameter.Name, *parameter.Value);
  QueryReading reading = ReadQueryFields(asRead, maxDpi);
  // Set before the notes are written, since RefusalText names the version from state.Query when it
  // conflicts with the background.
  state.Query = reading.Query;
  for (const QueryRefusal& refusal : reading.Refusals) {
    // A refusal without a field belongs to the address as a whole and goes to the faults, with the
    // reader's own reason in it. Of several refusals of one field the first is kept, so each field
    // has one note at most.
    if (refusal.Field.empty()) {
      state.Faults.push_back(words("The address is refused: {1}", {refusal.Reason}));
    } else if (!NoteOf(state, refusal.Field)) {
      state.Notes.push_back({refusal.Field, RefusalText(words, refusal, state), true});
    }
  }
  // Comes after the refusals, so that a refused field is recognised and gets no note about limits
  // on top.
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
    // Raises the letters a to z alone and does not depend on the locale.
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
  // The original sheet adds nothing to the name; A4 and Letter each add their own word.
  if ((format == ServedFormat::Ps || format == ServedFormat::Eps || format == ServedFormat::Zip) &&
      options.Paper != PaperSize::Original)
    name += options.Paper == PaperSize::A4 ? "-A4" : "-LETTER";
  // The size in pixels takes the place of the resolution here too: "-800X600" or "-300DPI".
  if (format == ServedFormat::Png || format == ServedFormat::Zip)
    name += query.Pixels.Given()
                ? "-" + std::to_string(query.Pixels.Width) + "X" + std::to_string(query.Pixels.Height)
                : "-" + std::to_string(query.Dpi) + "DPI";
  if (options.Ground.Opaque && (format == ServedFormat::Pdf || format == ServedFormat::Svg ||
                                format == ServedFormat::Png || format == ServedFormat::Zip)) {
    // The sign # is dropped, so a ground of #00AA44 gives "-ON-00AA44" and a named one gives its
    // word.
    const std::string ground = upper(GroundWordOf(options.Ground));
    name += "-ON-" + (ground.front() == '#' ? ground.substr(1) : ground);
  }
  if (format == ServedFormat::Pdfx) {
    // No bleed is the usual case and is left out, so the name grows only by what was chosen.
    if (query.BleedMm != 0) name += "-BLEED" + QueryNumber(static_cast<float>(query.BleedMm));
    if (query.Spot) name += "-SPOT";
  }
  // The extension goes back on with its dot. For a name without a dot the whole name was taken
  // above, and nothing is left to add.
  return name + std::string(fileName.substr(dot == std::string_view::npos ? fileName.size() : dot));
}

std::string PageHtml(const PageState& state) {
  const PageWords& words = PageWords::Of(state.Language);
  const LogoQuery& query = state.Query;
  const LogoOptions options = LimitRequest(query.Logo).Options;
  // Escaped once here, because it goes into attributes again and again, where & must be written
  // &amp;. It must not be escaped a second time further down.
  const std::string links = MarkupEscaped(QueryOf(query));
  const bool english = query.Logo.Language != LogoLanguage::Local;
  const bool refused = state.Refused();
  const PageWords& other = PageWords::Of(state.Language == PageLanguage::Bokmal ? PageLanguage::English
                                                                                : PageLanguage::Bokmal);
  // The switch keeps the options as typed.
  std::string switchQuery;
  for (const QueryParameter& parameter : state.Typed) {
    // A parameter without a value has nothing to carry over.
    if (!parameter.Value) continue;
    std::string encoded;
    for (const unsigned char c : *parameter.Value) {
      // These characters may stand in a query as they are, and any other byte is written as % and
      // two hex digits: "#00AA44" becomes "%2300AA44". Letters beyond ASCII are encoded byte by
      // byte, which needs the unsigned char.
      if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '.' || c == '-' ||
          c == '_') {
        encoded += static_cast<char>(c);
      } else {
        char escape[4];
        std::snprintf(escape, sizeof escape, "%%%02X", c);
        encoded += escape;
      }
    }
    // The other spelling is brought to the page's own, as TypedValue does.
    switchQuery += parameter.Name == "colors" ? "colours" : parameter.Name;
    switchQuery += "=" + encoded + "&";
  }
  // Values are encoded above but names are not, so a name of anything but small letters makes the
  // link give up the typed options and carry the language alone.
  bool knownNames = true;
  for (const QueryParameter& parameter : state.Typed)
    knownNames = knownNames && parameter.Name.find_first_not_of("abcdefghijklmnopqrstuvwxyz") == std::string::npos;
  if (!knownNames) switchQuery.clear();
  switchQuery += "lang=" + std::string(other.Code());

  std::string faults;
  // A fault may quote the address, so it is escaped like any other text.
  for (const std::string& fault : state.Faults) faults += "<p class=\"fault\">" + MarkupEscaped(fault) + "</p>";

  // `inside` is finished markup and goes in as it is; only the legend is translated and escaped.
  const auto fieldset = [&](std::string_view id, std::string_view legend, const std::string& inside) {
    return "<fieldset id=\"" + std::string(id) + "\"><legend>" + MarkupEscaped(words(legend)) + "</legend>\n" + inside +
           "</fieldset>\n";
  };
  // Which choice is marked comes from the query as read. A refused version therefore shows what
  // the reader left in the query, and its note stands under the group.
  std::string versions;
  for (const VersionChoice& version : kVersions)
    versions += Radio("colours", ColoursWordOf(version.Colours), query.Logo.Colours == version.Colours,
                      words(version.Label));
  const PaperSize paper = query.Logo.Paper;
  // A text field brings its own note, but a group of radio buttons or a box does not, so a
  // NoteElement is added after each of those.
  std::string fields =
      fieldset("language", PageText("Wording"),
               Radio("language", "1", english, Wording(LogoLanguage::English)) +
                   Radio("language", "2", !english, Wording(LogoLanguage::Local)) + NoteElement(state, "language"));
  fields += fieldset("colours", PageText("Version"),
                     versions + NoteElement(state, "colours") +
                         Checkbox("mark", query.Logo.Mark,
                                  words("The mark alone: the monogram and the emblem, for icons and small places")) +
                         NoteElement(state, "mark"));
  fields += fieldset("size", PageText("Size and place"),
                     TextField(words, state, FieldInfo("radius")) + TextField(words, state, FieldInfo("x")) +
                         TextField(words, state, FieldInfo("y")));
  fields += fieldset("picture", PageText("The PNG picture"),
                     TextField(words, state, FieldInfo("dpi")) + TextField(words, state, FieldInfo("pixels")) +
                         TextField(words, state, FieldInfo("background")));
  fields += fieldset("print", PageText("Paper and print shop"),
                     Radio("paper", "original", paper == PaperSize::Original, words("The 21 \u00d7 29 cm page")) +
                         Radio("paper", "a4", paper == PaperSize::A4, words("A4")) +
                         Radio("paper", "letter", paper == PaperSize::Letter, words("Letter")) +
                         NoteElement(state, "paper") + TextField(words, state, FieldInfo("bleed")) +
                         Checkbox("spot", query.Spot,
                                  words("The emblem in the spot colours ZEK Dark Green and ZEK Dark Red")) +
                         NoteElement(state, "spot"));

  std::string downloads;
  // Counts on through both lists of downloads, so that each description's id is used once on the
  // page, even where a format is linked twice.
  size_t about = 0;
  for (const DownloadGroup& group : DownloadGroups()) {
    downloads += "<h3>" + MarkupEscaped(words(group.Heading)) + "</h3>\n<ul>\n";
    for (const Download& download : group.Files) {
      const ServedFormatInfo& info = InfoOf(download.Format);
      const std::string id = "about-" + std::to_string(about++);
      std::string aboutText(words(download.About));
      // The size goes in as an element with a class, so that it can be found and changed apart
      // from the words around it. A text with {png} is not escaped as a whole, as that would spoil
      // the element, so such a text must hold no markup signs.
      if (const size_t at = aboutText.find("{png}"); at != std::string::npos)
        aboutText.replace(at, 5, "<span class=\"png-size\">" + MarkupEscaped(PngSizeText(words, state)) + "</span>");
      else
        aboutText = MarkupEscaped(aboutText);
      // With something refused the link is written without href, so it leads nowhere, and
      // data-path still says which file it is for. On the static site the leading slash is cut,
      // "/logo.svg" to "logo.svg", which makes the address relative to the page.
      downloads += "<li><a data-path=\"" + std::string(info.Path) + "\"" +
                   (refused ? std::string(" aria-disabled=\"true\"")
                            : " href=\"" + std::string(info.Path.substr(state.Site ? 1 : 0)) + "?" + links + "\"") +
                   " download=\"" + MarkupEscaped(DownloadName(info, query)) + "\" aria-describedby=\"" + id + "\">" +
                   MarkupEscaped(words(download.Name)) + "</a> <span id=\"" + id + "\" class=\"about\">" + aboutText +
                   "</span></li>\n";
    }
    downloads += "</ul>\n";
  }
  if (!state.Site) {
    downloads += "<h3>" + MarkupEscaped(words("Templates and pictures")) + "</h3>\n<ul>\n";
    for (const KitDownload& download : kKitDownloads) {
      const std::string id = "about-" + std::to_string(about++);
      const std::string path = "/kit/" + std::string(download.Path);
      // The last part of the path serves both as the file's name and as its description:
      // "web/head.html" is saved as "head.html". The path and this name come from the table above
      // and are written unescaped.
      const std::string_view fileName = download.Path.substr(download.Path.rfind('/') + 1);
      downloads += "<li><a data-path=\"" + path + "\"" +
                   (refused ? std::string(" aria-disabled=\"true\"") : " href=\"" + path + "?" + links + "\"") +
                   " download=\"" + std::string(fileName) + "\" aria-describedby=\"" + id + "\">" +
                   MarkupEscaped(words(download.Name)) + "</a> <span id=\"" + id + "\" class=\"about\">" +
                   std::string(fileName) + "</span></li>\n";
    }
    downloads += "</ul>\n";
  }

  // The member's own items, made from their lines, which go in the body of a POST (never in
  // an address); the static site, whose browser does not make them, leaves the form out.
  std::string member;
  if (!state.Site) {
    // The input is finished markup, and its id must equal the one given here, or the label would
    // belong to nothing.
    const auto field = [&](std::string_view id, std::string_view label, std::string input) {
      return "<p><label for=\"" + std::string(id) + "\">" + MarkupEscaped(words(label)) + "</label> " + input + "</p>\n";
    };
    // The logo's options and the language go in the form's address and the three text fields in
    // its body. `links` is escaped already, which is why the next parameter is joined with &amp;.
    member = "<h2 id=\"member-heading\">" + MarkupEscaped(words("Your own e-mail signature and business cards")) +
             "</h2>\n<form id=\"member\" method=\"post\" action=\"" + std::string(MemberPath) + "?" + links +
             "&amp;lang=" + std::string(words.Code()) + "\" aria-labelledby=\"member-heading\" " +
             "aria-describedby=\"member-about\">\n<p id=\"member-about\">" +
             MarkupEscaped(words("Your name, role and contact lines make your signature and your cards, in one ZIP "
                                 "archive; the server keeps none of them.")) +
             "</p>\n" +
             field("member-name", PageText("Name"),
                   "<input id=\"member-name\" name=\"name\" type=\"text\" required maxlength=\"200\" "
                   "autocomplete=\"name\">") +
             field("member-role", PageText("Role"),
                   "<input id=\"member-role\" name=\"role\" type=\"text\" maxlength=\"200\" "
                   "autocomplete=\"organization-title\">") +
             field("member-contact", PageText("Contact lines, up to four: telephone, e-mail, room"),
                   "<textarea id=\"member-contact\" name=\"contact\" rows=\"4\" cols=\"40\"></textarea>") +
             "<p id=\"member-fault\" class=\"fault\" role=\"alert\"></p>\n<button type=\"submit\">" +
             MarkupEscaped(words("Make my signature and cards")) + "</button>\n</form>\n";
  }

  // Where the site's page cannot make files: its script does not run, or the browser runs
  // no WebAssembly.
  const std::string needs = MarkupEscaped(
      words("This page makes every file in your browser, which needs JavaScript and WebAssembly. Without them, "
            "the command line makes the same files: zek-logo kit for the brand kit with every file, zek-logo make "
            "for one."));
  // Says the same in two cases: noscript shows it where scripts are off, and the hidden paragraph
  // waits for the case where scripts run but the core cannot.
  const std::string siteNotice = "<noscript><p class=\"fault\">" + needs + "</p></noscript><p id=\"no-core\" "
                                 "class=\"fault\" hidden>" + needs + "</p>\n";

  const PaperDimensions sheet = DimensionsOf(options.Paper);
  const Placement placed = PlacementOf(options);
  // The callback answers with markup, so each piece of plain text is escaped either where its
  // string was built or in its line here.
  return FilledTemplate(WebFile("page.html"), words, [&](std::string_view slot) -> std::string {
    if (slot == "root") return state.Site ? "" : "/";
    if (slot == "core") return state.Site ? " data-core=\"" + std::string(SiteCoreName) + "\"" : "";
    if (slot == "site-notice") return state.Site ? siteNotice : "";
    if (slot == "switch-page") return state.Site ? std::string(SitePageName(other.Language())) : "/";
    // The site's page has no picture of the logo until its core draws the preview, at once.
    if (slot == "preview-src") return state.Site ? "" : " src=\"/logo.svg?inline=1&amp;" + links + "\"";
    if (slot == "preview-href") return state.Site ? "" : " href=\"/logo.svg?inline=1&amp;" + links + "\"";
    if (slot == "lang") return std::string(words.Code());
    if (slot == "other-lang") return std::string(other.Code());
    // Other sites fetch this picture and need its full address, so without a known origin the
    // element is left out.
    if (slot == "social-image")
      return state.Origin.empty() ? std::string()
                                  : "<meta property=\"og:image\" content=\"" +
                                        MarkupEscaped(state.Origin + "/social-card.png") + "\">\n";
    // Built above with a plain & between the parameters and escaped here, at its one place of use.
    if (slot == "switch-query") return MarkupEscaped(switchQuery);
    // TRANSLATORS: the link to the page in your language, shown on the pages of the others.
    if (slot == "switch") return MarkupEscaped(other("This page in English"));
    if (slot == "faults") return faults;
    // Carries the language on when the form is sent. If it came from the browser's own languages
    // the field is left out on the server's page, and the next address stays free of lang=.
    if (slot == "page-language")
      return state.LanguageGiven || state.Site ? "<input type=\"hidden\" name=\"lang\" value=\"" + std::string(words.Code()) + "\">\n"
                                 : std::string();
    if (slot == "query") return links;
    if (slot == "fields") return fields;
    if (slot == "dark") return OnDark(options) ? " dark" : "";
    if (slot == "alternative") return MarkupEscaped(Alternative(words, state));
    // This slot and the next work as a pair: a refused page shows the waiting notice and marks the
    // preview as waiting, and any other page hides the one and leaves out the other.
    if (slot == "wait-hidden") return refused ? "" : " hidden";
    if (slot == "waiting") return refused ? " waiting" : "";
    if (slot == "downloads") return downloads;
    if (slot == "member") return member;
    // One cm more than the sheet each way: a sheet of 21 by 29 gives "22 30".
    if (slot == "sheet-view") return QueryNumber(sheet.WidthCm + 1) + " " + QueryNumber(sheet.HeightCm + 1);
    if (slot == "sheet-width") return QueryNumber(sheet.WidthCm);
    if (slot == "sheet-height") return QueryNumber(sheet.HeightCm);
    if (slot == "placed-x") return QueryNumber(placed.X);
    if (slot == "placed-y") return QueryNumber(placed.Y);
    if (slot == "placed-width") return QueryNumber(placed.Width);
    if (slot == "placed-height") return QueryNumber(placed.Height);
    return "{{" + std::string(slot) + "}}";  // a slot the page does not know stays in sight
  });
}

std::string_view SitePageName(PageLanguage language) {
  // The English page is the site's index, and any language other than Bokmål gets it too.
  return language == PageLanguage::Bokmal ? "nb.html" : "index.html";
}

// Gives the parts of the page that change with the options, made by the same helpers as the HTML,
// so that a page can be brought up to date without being built anew.
std::string PageStateJson(const PageState& state) {
  const PageWords& words = PageWords::Of(state.Language);
  const LogoOptions options = LimitRequest(state.Query.Logo).Options;
  std::string json = "{\"refused\":" + std::string(state.Refused() ? "true" : "false") + ",\"faults\":[";
  // The comma goes before each item but the first, so an empty list is still well-formed. The
  // other lists below do the same.
  for (size_t i = 0; i < state.Faults.size(); ++i) json += (i ? "," : "") + JsonString(state.Faults[i]);
  json += "],\"notes\":{";
  // The notes are keyed by field, which works because ReadPageState and AddLimitNotes leave at
  // most one for each.
  for (size_t i = 0; i < state.Notes.size(); ++i)
    json += (i ? "," : "") + JsonString(state.Notes[i].Field) + ":{\"text\":" + JsonString(state.Notes[i].Text) +
            ",\"refused\":" + (state.Notes[i].Refused ? "true" : "false") + "}";
  json += "},\"ranges\":{";
  for (size_t i = 0; i < std::size(kTextFields); ++i)
    json += (i ? "," : "") + JsonString(kTextFields[i].Name()) + ":" +
            JsonString(RangeText(words, kTextFields[i].Name(), state));
  json += "},\"alternative\":" + JsonString(Alternative(words, state)) +
          ",\"png\":" + JsonString(PngSizeText(words, state)) + ",\"query\":" + JsonString(QueryOf(state.Query)) +
          ",\"names\":{";
  // Keyed by the path, the same text that each of these links carries in data-path, so a name can
  // be matched to its link.
  for (size_t i = 0; i < ServedFormats.size(); ++i)
    json += (i ? "," : "") + JsonString(ServedFormats[i].Path) + ":" +
            JsonString(DownloadName(ServedFormats[i], state.Query));
  const Placement placed = PlacementOf(options);
  const PaperDimensions sheet = DimensionsOf(options.Paper);
  // These numbers are written with QueryNumber and not PageNumber: a decimal comma would split one
  // number of the array into two.
  json += "},\"placed\":[" + QueryNumber(placed.X) + "," + QueryNumber(placed.Y) + "," + QueryNumber(placed.Width) +
          "," + QueryNumber(placed.Height) + "],\"sheet\":[" + QueryNumber(sheet.WidthCm) + "," +
          QueryNumber(sheet.HeightCm) + "],\"dark\":" + (OnDark(options) ? "true" : "false") + "}\n";
  return json;
}

std::string_view PageStyleSheet() { return WebFile("zek-logo.css"); }
std::string_view PageScript() { return WebFile("zek-logo.js"); }

}  // namespace zek
