/*
 * Builds the options page as one HTML string and holds the style sheet and the script that it
 * links to. PageHtml takes a query already read, puts it through LimitRequest and writes the form,
 * the preview, the drawing of the page and the downloads, which share one query text and so show
 * the same logo. The script redoes part of this in the browser, so the two must agree on element
 * ids, the margin round the logo and the wording of notices.
 */
#include "serve/page.h"

#include <cstdio>

#include "base/markup_text.h"
#include "logo/render.h"
#include "serve/logo_files.h"

namespace zek {

namespace {

// The value typed into a field, or the option's own when the field was not sent.
std::string FieldValue(const PageContent& content, std::string_view name, const std::string& option) {
  // The first match wins, which matters when a repeated parameter was refused and both values are
  // in Typed. A field sent empty stays empty.
  for (const auto& [given, value] : content.Typed)
    if (given == name) return value;
  return option;
}

std::string Wording(LogoLanguage language) {
  LogoRequest request;
  request.Language = language;
  const LogoOptions options = LimitRequest(request).Options;
  // A line spaced out letter by letter is named with its letters together.
  std::string name;
  for (const std::string& line : {options.UpperWording, options.LowerWording}) {
    bool spaced = line.size() > 1;
    // Spaced means that each second byte is a blank: "Z E K" passes and is read in steps of two as
    // "ZEK", while "ZEK" fails at index 1 and is copied whole. A single byte has nothing to test,
    // so the size check leaves it unspaced.
    for (size_t i = 1; i < line.size(); i += 2) spaced = spaced && line[i] == ' ';
    if (!name.empty()) name += ' ';
    for (size_t i = 0; i < line.size(); i += spaced ? 2 : 1) name += line[i];
  }
  return name;
}

// The id joins name and value, as in "language-1", so that each label finds its own button. Only
// the label is escaped; name and value go in as they are and must be plain words.
std::string Radio(std::string_view name, std::string_view value, bool checked, const std::string& label) {
  const std::string id = std::string(name) + "-" + std::string(value);
  return "<div class=\"choice\"><input type=\"radio\" id=\"" + id + "\" name=\"" + std::string(name) + "\" value=\"" +
         std::string(value) + "\"" + (checked ? " checked" : "") + "><label for=\"" + id + "\">" +
         MarkupEscaped(label) + "</label></div>\n";
}

// The value may be whatever a visitor typed, so it is escaped. The label and the range are written
// as markup, because the ranges of x and y carry spans whose numbers the script rewrites; pass no
// visitor's text there. The name is also the id by which the script finds the field.
std::string TextField(std::string_view name, const std::string& label, const std::string& value,
                      const std::string& range, bool decimal) {
  const std::string n(name);
  return "<div class=\"field\"><label for=\"" + n + "\">" + label + "</label>\n<input id=\"" + n + "\" name=\"" + n +
         "\" type=\"text\" inputmode=\"" + (decimal ? "decimal" : "numeric") +
         "\" autocomplete=\"off\" spellcheck=\"false\" value=\"" + MarkupEscaped(value) + "\" aria-describedby=\"" + n +
         "-range\">\n<span class=\"range\" id=\"" + n + "-range\">" + range + "</span></div>\n";
}

}  // namespace

std::string PageHtml(const PageContent& content) {
  const LogoQuery& query = content.Query;
  const LimitedOptions limited = LimitRequest(query.Logo);
  const LogoOptions& options = limited.Options;
  // These are the options as asked, before limiting; the server limits them again for each file.
  // After a fault they are the defaults, so the links work while the fields still show what was
  // typed.
  const std::string links = MarkupEscaped(QueryOf(query));
  // The ranges depend on the radius after limiting, so they fit the logo that is drawn.
  const AnswerRange xRange = CentreXRange(options.Radius);
  const AnswerRange yRange = CentreYRange(options.Radius, PageHeight);
  // Half the side of the square in which the logo is placed on the page: the radius and a margin
  // of 0.1 cm, which the script's place() adds too. A radius of 5 with the centre at 10.5 gives x
  // = 5.4 and a width of 10.2.
  const float box = options.Radius + 0.1f;
  const bool english = query.Logo.Language != LogoLanguage::Local;
  const bool bw = query.Logo.Colours == LogoColours::BlackWhite;

  // A field that was sent shows its typed text, so a refused value can be corrected in place. The
  // dpi default in brackets is the smaller of DefaultDpi and the server's maximum, as in
  // ReadLogoQuery.
  std::string html =
      "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
      "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
      "<meta name=\"color-scheme\" content=\"light dark\">\n<title>ZEK logo maker</title>\n"
      "<link rel=\"icon\" type=\"image/svg+xml\" href=\"/logo.svg?inline=1&amp;radius=1.17\">\n"
      "<link rel=\"stylesheet\" href=\"" +
      std::string(PageStyleSheetPath) + "\">\n<script src=\"" + std::string(PageScriptPath) +
      "\" defer></script>\n</head>\n<body>\n<header>\n<h1>ZEK logo maker</h1>\n"
      "<p>Choose the wording, the colours, the size and the place on the page, then download the logo.</p>\n"
      "</header>\n<main>\n<form id=\"options\" method=\"get\" action=\"/\">\n"
      "<fieldset><legend>Wording</legend>\n" +
      Radio("language", "1", english, Wording(LogoLanguage::English)) +
      Radio("language", "2", !english, Wording(LogoLanguage::Local)) +
      "</fieldset>\n<fieldset><legend>Colours</legend>\n" +
      Radio("colours", "bw", bw, "Black and white (grey levels, for a laser printer)") +
      Radio("colours", "colour", !bw, "Colours") + "</fieldset>\n" +
      TextField("radius", "Radius", FieldValue(content, "radius", QueryNumber(query.Logo.Radius)), "cm, 0.1 to 10 (5)",
                true) +
      TextField("x", "Centre from the left edge", FieldValue(content, "x", QueryNumber(query.Logo.X)),
                "cm, <span id=\"x-low\">" + QueryNumber(xRange.low) + "</span> to <span id=\"x-high\">" +
                    QueryNumber(xRange.high) + "</span> (10.5)",
                true) +
      TextField("y", "Centre from the top edge", FieldValue(content, "y", QueryNumber(query.Logo.YFromTop)),
                "cm, <span id=\"y-low\">" + QueryNumber(yRange.low) + "</span> to <span id=\"y-high\">" +
                    QueryNumber(yRange.high) + "</span> (14.5)",
                true) +
      TextField("dpi", "PNG resolution", FieldValue(content, "dpi", std::to_string(query.Dpi)),
                "dots per inch, " + std::to_string(MinimumDpi) + " to " + std::to_string(content.MaxDpi) + " (" +
                    std::to_string(DefaultDpi < content.MaxDpi ? DefaultDpi : content.MaxDpi) + ")",
                false) +
      "<button type=\"submit\">Show the logo</button>\n</form>\n"
      "<section class=\"result\" aria-labelledby=\"preview-heading\">\n"
      "<h2 id=\"preview-heading\">Preview</h2>\n<div id=\"notices\" role=\"status\" aria-live=\"polite\">";
  // The fault can quote the visitor's own text, as for an unknown parameter, so it must be
  // escaped. The script later replaces the contents of this same div.
  if (!content.Fault.empty()) html += "<p class=\"fault\">" + MarkupEscaped(content.Fault) + "</p>";
  for (const std::string& notice : limited.Notices) html += "<p class=\"notice\">" + MarkupEscaped(notice) + "</p>";
  // QueryOf leaves out inline, so it can be put in front here; ReadLogoQuery would refuse it given
  // twice. The viewBox is in centimetres, with half a centimetre free on each side. CentreY counts
  // up from the bottom edge but SVG counts down from the top, hence the subtraction from
  // PageHeight.
  html += "</div>\n<div class=\"paper\"><img id=\"preview\" src=\"/logo.svg?inline=1&amp;" + links +
          "\" alt=\"The logo with the options chosen\"></div>\n"
          "<h2 id=\"page-heading\">On the 21 &#215; 29 cm page</h2>\n"
          "<svg id=\"page\" viewBox=\"-0.5 -0.5 " +
          QueryNumber(PageWidth + 1) + " " + QueryNumber(PageHeight + 1) +
          "\" role=\"img\" aria-labelledby=\"page-heading\"><rect class=\"sheet\" x=\"0\" y=\"0\" width=\"" +
          QueryNumber(PageWidth) + "\" height=\"" + QueryNumber(PageHeight) +
          "\"/>"
          "<image id=\"placed\" href=\"/logo.svg?inline=1&amp;" +
          links + "\" x=\"" + QueryNumber(options.CentreX - box) + "\" y=\"" +
          QueryNumber(PageHeight - options.CentreY - box) +
          "\" width=\"" + QueryNumber(2 * box) + "\" height=\"" + QueryNumber(2 * box) +
          "\"/></svg>\n<h2>Download</h2>\n<ul class=\"downloads\">\n";
  // Matched to ServedFormats by position alone, so both must keep the same order, and a format
  // added there needs a text here or the loop reads past the end.
  const char* const about[] = {"PostScript, for a printer",
                               "Encapsulated PostScript, for documents",
                               "PDF",
                               "SVG, for web pages",
                               "PNG, for slides",
                               "all five as a ZIP archive"};
  for (size_t i = 0; i < ServedFormats.size(); ++i) {
    const ServedFormatInfo& info = ServedFormats[i];
    html += "<li><a data-path=\"" + std::string(info.Path) + "\" href=\"" + std::string(info.Path) + "?" + links +
            "\">" + std::string(info.FileName) + "</a> " + about[i] + "</li>\n";
  }
  html += "</ul>\n</section>\n</main>\n</body>\n</html>\n";
  return html;
}

// The view is onto a string literal, so it stays valid for the whole run. The dark scheme only
// redefines the colour variables; .paper and .sheet name their white outright and keep it in both
// schemes.
std::string_view PageStyleSheet() {
  return R"css(:root {
  color-scheme: light dark;
  --text: #1a1a1a;
  --back: #fafafa;
  --panel: #ffffff;
  --line: #767676;
  --accent: #0a4fa8;
  --fault: #a80a0a;
  --notice: #6b4a00;
  font-family: system-ui, sans-serif;
  line-height: 1.4;
}
@media (prefers-color-scheme: dark) {
  :root {
    --text: #ececec;
    --back: #161616;
    --panel: #242424;
    --line: #9a9a9a;
    --accent: #8ab8ff;
    --fault: #ff9a9a;
    --notice: #ffd27a;
  }
}
* { box-sizing: border-box; }
body { margin: 0; color: var(--text); background: var(--back); }
header, main { max-width: 72rem; margin: 0 auto; padding: 0 1rem; }
h1 { font-size: 1.6rem; margin: 1rem 0 0.25rem; }
h2 { font-size: 1.15rem; margin: 1.25rem 0 0.5rem; }
main { display: flex; flex-wrap: wrap; gap: 1.5rem; align-items: flex-start; padding-bottom: 2rem; }
form { flex: 1 1 18rem; max-width: 26rem; min-width: 0; }
.result { flex: 3 1 20rem; min-width: 0; }
fieldset { border: 1px solid var(--line); border-radius: 0.4rem; margin: 0 0 1rem; padding: 0.5rem 0.75rem; }
legend { font-weight: bold; padding: 0 0.25rem; }
.choice { display: flex; gap: 0.5rem; align-items: baseline; margin: 0.3rem 0; }
.field { margin: 0 0 0.9rem; }
.field label { display: block; font-weight: bold; }
.range { display: block; font-size: 0.9rem; }
input[type=text] { font: inherit; width: 8rem; max-width: 100%; padding: 0.3rem 0.4rem; color: var(--text);
  background: var(--panel); border: 1px solid var(--line); border-radius: 0.25rem; }
input[aria-invalid=true] { border-color: var(--fault); border-width: 2px; }
button { font: inherit; padding: 0.4rem 0.9rem; color: var(--panel); background: var(--accent);
  border: 0; border-radius: 0.25rem; cursor: pointer; }
a { color: var(--accent); }
:focus-visible { outline: 3px solid var(--accent); outline-offset: 2px; }
.paper { background: #ffffff; border: 1px solid var(--line); padding: 0.5rem; overflow: hidden;
  display: inline-block; max-width: 100%; }
#preview { display: block; max-width: 100%; height: auto; }
#page { display: block; width: 10rem; max-width: 100%; height: auto; }
#page .sheet { fill: #ffffff; stroke: var(--line); stroke-width: 0.1; }
#notices p { margin: 0.25rem 0; }
.fault { color: var(--fault); font-weight: bold; }
.notice { color: var(--notice); }
.downloads { padding-left: 1.25rem; }
.downloads li { margin: 0.25rem 0; }
)css";
}

// Each update() takes a number from `asked` and gives up after an await if a later call has begun,
// so a slow old answer can't replace a newer one. Typing waits until 80 ms after the last event,
// while a submit goes at once. The links and the address change only after a good answer, so after
// a refusal they still match the preview. Both images get the new blob URL before the old one is
// revoked.
std::string_view PageScript() {
  // The form of the server's texts matters here. A refusal must start with the parameter's name,
  // as in "dpi 900 is above this server's 600", for its field to be marked. Notices come joined by
  // ", " in Zek-Limited and must read like "radius 20 limited to 10": place() then takes 10
  // instead of the typed 20 and shows an x range of 10 to 11. The page size, 21 by 29, is written
  // out in place() and must follow PageWidth and PageHeight.
  return R"js("use strict";
// Follows the form: after each change, fetches the SVG for the options, shows it in the
// preview and on the drawing of the page, tells the notices of limited values or the
// reason of a refusal, and points the download links and the address at the same query.
(function () {
  const form = document.getElementById("options");
  const preview = document.getElementById("preview");
  const placed = document.getElementById("placed");
  const notices = document.getElementById("notices");
  const fields = ["radius", "x", "y", "dpi"].map((name) => document.getElementById(name));
  let asked = 0;
  let shown = null;
  let timer = 0;

  function query() {
    const parameters = new URLSearchParams();
    for (const [name, value] of new FormData(form)) parameters.append(name, value);
    return parameters.toString();
  }

  function say(lines, className) {
    notices.replaceChildren(...lines.map((line) => {
      const p = document.createElement("p");
      p.className = className;
      p.textContent = line;
      return p;
    }));
  }

  // The value of a field as the server reads it: blank is 0.
  function typed(name) {
    const text = document.getElementById(name).value.trim();
    return text === "" ? 0 : Number(text);
  }

  function place(limited) {
    const value = { radius: typed("radius"), x: typed("x"), y: typed("y") };
    for (const notice of limited) {
      const match = /^(radius|x|y) \S+ limited to (\S+)$/.exec(notice);
      if (match) value[match[1]] = Number(match[2]);
    }
    const box = value.radius + 0.1;
    placed.setAttribute("x", value.x - box);
    placed.setAttribute("y", value.y - box);
    placed.setAttribute("width", 2 * box);
    placed.setAttribute("height", 2 * box);
    const round = (n) => String(Math.round(n * 1000) / 1000);
    document.getElementById("x-low").textContent = round(value.radius);
    document.getElementById("x-high").textContent = round(21 - value.radius);
    document.getElementById("y-low").textContent = round(value.radius);
    document.getElementById("y-high").textContent = round(29 - value.radius);
  }

  async function update() {
    const q = query();
    const mine = ++asked;
    let answer;
    try {
      answer = await fetch("/logo.svg?inline=1&" + q);
    } catch (e) {
      if (mine === asked) say(["The server cannot be reached."], "fault");
      return;
    }
    if (mine !== asked) return;
    for (const field of fields) field.removeAttribute("aria-invalid");
    if (!answer.ok) {
      const reason = (await answer.text()).trim();
      if (mine !== asked) return;
      const name = /^(\w+)/.exec(reason);
      const field = name && document.getElementById(name[1]);
      if (field && fields.includes(field)) field.setAttribute("aria-invalid", "true");
      say([reason], "fault");
      return;
    }
    const limitedHeader = answer.headers.get("Zek-Limited");
    const svg = await answer.blob();
    if (mine !== asked) return;
    const url = URL.createObjectURL(svg);
    preview.src = url;
    placed.setAttribute("href", url);
    if (shown) URL.revokeObjectURL(shown);
    shown = url;
    const limited = limitedHeader ? limitedHeader.split(", ") : [];
    say(limited, "notice");
    place(limited);
    for (const link of document.querySelectorAll("a[data-path]")) link.href = link.dataset.path + "?" + q;
    history.replaceState(null, "", "/?" + q);
  }

  function soon() {
    clearTimeout(timer);
    timer = setTimeout(update, 80);
  }

  form.addEventListener("input", soon);
  form.addEventListener("change", soon);
  form.addEventListener("submit", (event) => {
    event.preventDefault();
    clearTimeout(timer);
    update();
  });
})();
)js";
}

}  // namespace zek
