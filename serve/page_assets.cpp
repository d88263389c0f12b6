/*
 * Keeps the page's style sheet and its browser script as two raw string literals in the program
 * and hands each out as a view, so that giving them out reads no file. The functions share no
 * state and may be called in any order. The two texts depend on each other through ids and class
 * names: the script sets "fault", "dark" and "waiting" and empties or hides elements, and the
 * style sheet turns that into colours, struck-out links and vanished boxes. A class or id renamed
 * in one text has to be renamed in the other and in the HTML that carries it.
 */
#include "serve/page.h"

namespace zek {

// The view points into a literal, which lives as long as the program: callers may keep it and free
// nothing. Its length is found by counting up to the first zero byte, so the text must hold none.
// The text starts right after the opening bracket, with ":root", and ends with a line break;
// nothing in it is escaped, so a backslash or quote goes to the browser as written. The delimiter
// "css" lets the rules use brackets, as in "var(--text)"; only a closing bracket followed by css
// and a quote would end the literal early.
std::string_view PageStyleSheet() {
  // Colours are named once as variables in :root and the dark scheme replaces all eight, so a rule
  // that uses var() needs no second version; a new colour needs a value in both blocks. .paper
  // keeps a white ground in either scheme until the script adds "dark". [hidden] needs !important
  // because rules such as .choice set display and would otherwise win over the attribute. The
  // :empty rules hide a note or the faults box only while it holds nothing, not even a blank.
  // .mini has height 0 and overflows, so it stays in view without pushing the fields down.
  return R"css(:root {
  color-scheme: light dark;
  --text: #1a1a1a;
  --back: #fafafa;
  --panel: #ffffff;
  --line: #767676;
  --accent: #0a4fa8;
  --fault: #a80a0a;
  --notice: #6b4a00;
  --muted: #595959;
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
    --muted: #b8b8b8;
  }
}
* { box-sizing: border-box; }
[hidden] { display: none !important; }
body { margin: 0; color: var(--text); background: var(--back); }
header, main { max-width: 76rem; margin: 0 auto; padding: 0 1rem; }
header { display: flex; flex-wrap: wrap; align-items: baseline; column-gap: 1.5rem; }
header p { margin: 0.25rem 0; }
h1 { font-size: 1.5rem; margin: 0.75rem 0 0.25rem; }
h2 { font-size: 1.15rem; margin: 0.75rem 0 0.4rem; }
h3 { font-size: 1rem; margin: 0.6rem 0 0.2rem; }
main { display: flex; flex-wrap: wrap; gap: 0 2rem; align-items: flex-start; padding-bottom: 2rem; }
#faults { flex: 1 1 100%; }
#faults:empty { display: none; }
form { flex: 1 1 18rem; max-width: 26rem; min-width: 0; position: relative; }
.result { flex: 3 1 20rem; min-width: 0; }
fieldset { border: 1px solid var(--line); border-radius: 0.4rem; margin: 0 0 0.75rem; padding: 0.4rem 0.75rem; }
legend { font-weight: bold; padding: 0 0.25rem; }
.choice { display: flex; gap: 0.5rem; align-items: baseline; margin: 0.2rem 0; }
.field { margin: 0 0 0.6rem; }
.field label { display: block; font-weight: bold; }
.range { display: block; font-size: 0.9rem; }
.note { margin: 0.15rem 0 0; color: var(--notice); font-size: 0.95rem; }
.note:empty { display: none; }
.note.fault, .fault { color: var(--fault); font-weight: bold; }
input[type=text] { font: inherit; width: 8rem; max-width: 100%; padding: 0.3rem 0.4rem; color: var(--text);
  background: var(--panel); border: 1px solid var(--line); border-radius: 0.25rem; }
#link-text { width: 100%; }
input[aria-invalid=true] { border-color: var(--fault); border-width: 2px; }
button { font: inherit; padding: 0.4rem 0.9rem; color: var(--panel); background: var(--accent);
  border: 0; border-radius: 0.25rem; cursor: pointer; }
a { color: var(--accent); }
:focus-visible { outline: 3px solid var(--accent); outline-offset: 2px; }
.paper { background: #ffffff; border: 1px solid var(--line); padding: 0.5rem; overflow: hidden;
  display: inline-block; max-width: 100%; }
.paper.dark { background: #2b2b2b; }
#preview { display: block; max-width: 100%; max-height: 36vh; width: auto; height: auto; }
#page { display: block; width: 8rem; max-width: 100%; height: auto; }
#page .sheet { fill: #ffffff; stroke: var(--line); stroke-width: 0.1; }
.downloads ul { margin: 0; padding-left: 1.25rem; }
.downloads li { margin: 0.15rem 0; }
.about { color: var(--muted); }
.waiting a { color: var(--muted); text-decoration: line-through; cursor: not-allowed; }
.visually-hidden { position: absolute; width: 1px; height: 1px; overflow: hidden; clip-path: inset(50%);
  white-space: nowrap; }
/* The small picture that stays in view on a phone, where the preview is below the fields. */
.mini { display: none; }
@media (max-width: 47.99rem) {
  .mini { display: flex; justify-content: flex-end; position: sticky; top: 0.25rem; height: 0; z-index: 1;
    overflow: visible; pointer-events: none; }
  .mini img { background: #ffffff; border: 1px solid var(--line); border-radius: 0.25rem; padding: 2px;
    width: 5.5rem; height: 5.5rem; }
  .field, fieldset { margin-right: 6rem; }
}
)css";
}

// Typing reaches soon(), which restarts an 80 ms timer: inputs at 0 and 50 ms give one update at
// 130 ms. A finished change skips the timer, records the address and updates at once. update()
// fetches the JSON first and the SVG second, because a refused value has no picture to ask for;
// the notes then change while the last good picture stays. Each run takes a number from `asked`
// and compares it before it shows anything: if run 4 is answered after run 5 has started, 4 is not
// 5 and the answer is dropped, so a slow reply can't overwrite a newer one.
std::string_view PageScript() {
  // nameSizes() has to run before FormData is read, since a form leaves out fields without a name;
  // that is how pixels or dpi drops out, and why fields() keys the text boxes by data-name, which
  // stays. The first replaceState stores the starting values, so that Back to the first entry has
  // something to restore. The old object URL is revoked only after the three pictures point at the
  // new one; without revoking, each change would keep its blob in memory. The viewBox leaves 0.5
  // round the sheet: 21 by 29.7 gives "-0.5 -0.5 22 30.7".
  return R"js("use strict";
// Follows the form: after each change, asks the server what the options give (the notes
// beside the fields, the ranges, the preview's text alternative, the PNG's size), shows
// the SVG for them in the previews and on the drawing of the page, and points the download
// links at the same query. While a value is refused the downloads wait. A finished change
// is a new entry of the history, so that Back undoes it.
(function () {
  const form = document.getElementById("options");
  const preview = document.getElementById("preview");
  const mini = document.getElementById("mini");
  const placed = document.getElementById("placed");
  const status = document.getElementById("status");
  const faults = document.getElementById("faults");
  const wait = document.getElementById("downloads-wait");
  const downloads = document.getElementById("downloads");
  const lang = document.body.dataset.lang;
  const texts = ["radius", "x", "y", "dpi", "pixels", "background", "bleed"];
  const choices = ["language", "colours", "mark", "paper", "spot"];
  const dpi = document.getElementById("dpi");
  const pixels = document.getElementById("pixels");
  const ground = document.getElementById("preview-ground");
  const sheet = document.getElementById("sheet");
  const page = document.getElementById("page");
  const word = (name) => document.getElementById("words").content.querySelector(`[data-word="${name}"]`).textContent;
  let asked = 0;
  let shown = null;
  let timer = 0;

  // A size in pixels takes the resolution's place in the query: only one of the two
  // fields is sent.
  function nameSizes() {
    const given = pixels.value.trim() !== "";
    if (given) { pixels.name = "pixels"; dpi.removeAttribute("name"); }
    else { pixels.removeAttribute("name"); dpi.name = "dpi"; }
  }

  // The form's query for the files: the logo's options without the page's language.
  function fileQuery() {
    nameSizes();
    const parameters = new URLSearchParams();
    for (const [name, value] of new FormData(form)) if (name !== "lang") parameters.append(name, value);
    return parameters.toString();
  }

  function address() {
    nameSizes();
    const parameters = new URLSearchParams(new FormData(form));
    return "/?" + parameters.toString();
  }

  function fields() {
    const values = {};
    for (const element of form.elements) {
      if (element.type === "radio") { if (element.checked) values[element.name] = element.value; }
      else if (element.type === "checkbox") values[element.id] = element.checked ? "1" : "";
      else if (element.type === "text" && element.dataset.name) values[element.dataset.name] = element.value;
    }
    return values;
  }

  function restore(values) {
    for (const element of form.elements) {
      if (element.type === "radio" && element.name in values) element.checked = element.value === values[element.name];
      else if (element.type === "checkbox" && element.id in values) element.checked = values[element.id] === "1";
      else if (element.type === "text" && element.dataset.name in values) element.value = values[element.dataset.name];
    }
  }

  function show(state) {
    for (const name of texts.concat(choices)) {
      const note = state.notes[name];
      const element = document.getElementById(name + "-note");
      element.textContent = note ? note.text : "";
      element.classList.toggle("fault", !!(note && note.refused));
      if (!texts.includes(name)) continue;
      const input = document.getElementById(name);
      if (note && note.refused) input.setAttribute("aria-invalid", "true");
      else input.removeAttribute("aria-invalid");
      document.getElementById(name + "-range").textContent = state.ranges[name];
    }
    ground.classList.toggle("dark", state.dark);
    faults.replaceChildren(...state.faults.map((text) => {
      const p = document.createElement("p");
      p.className = "fault";
      p.textContent = text;
      return p;
    }));
    status.textContent = Object.values(state.notes).map((note) => note.text).join(" ");
    preview.alt = state.alternative;
    for (const size of document.querySelectorAll(".png-size")) size.textContent = state.png;
    wait.hidden = !state.refused;
    downloads.classList.toggle("waiting", state.refused);
    const q = fileQuery();
    for (const link of document.querySelectorAll("a[data-path]")) {
      if (state.refused) {
        link.removeAttribute("href");
        link.setAttribute("aria-disabled", "true");
      } else {
        link.href = link.dataset.path + "?" + q;
        link.removeAttribute("aria-disabled");
        link.setAttribute("download", state.names[link.dataset.path]);
      }
    }
  }

  async function update() {
    const q = fileQuery();
    const mine = ++asked;
    let state;
    try {
      state = await (await fetch("/page.json?" + q + "&lang=" + lang)).json();
    } catch (e) {
      if (mine === asked) status.textContent = word("unreachable");
      return;
    }
    if (mine !== asked) return;
    show(state);
    if (state.refused) return;
    let svg;
    try {
      const answer = await fetch("/logo.svg?inline=1&" + q);
      if (!answer.ok) return;
      svg = await answer.blob();
    } catch (e) {
      if (mine === asked) status.textContent = word("unreachable");
      return;
    }
    if (mine !== asked) return;
    const url = URL.createObjectURL(svg);
    preview.src = url;
    mini.src = url;
    placed.setAttribute("href", url);
    placed.setAttribute("x", state.placed[0]);
    placed.setAttribute("y", state.placed[1]);
    placed.setAttribute("width", state.placed[2]);
    placed.setAttribute("height", state.placed[3]);
    sheet.setAttribute("width", state.sheet[0]);
    sheet.setAttribute("height", state.sheet[1]);
    page.setAttribute("viewBox", `-0.5 -0.5 ${state.sheet[0] + 1} ${state.sheet[1] + 1}`);
    if (shown) URL.revokeObjectURL(shown);
    shown = url;
  }

  function soon() {
    clearTimeout(timer);
    timer = setTimeout(update, 80);
  }

  // A finished change: a new entry of the history, unless the address is already that.
  function finished() {
    const target = address();
    if (target !== location.pathname + location.search) history.pushState({ fields: fields() }, "", target);
    clearTimeout(timer);
    update();
  }

  document.getElementById("pixels-field").hidden = false;
  history.replaceState({ fields: fields() }, "", location.href);
  form.addEventListener("input", soon);
  form.addEventListener("change", finished);
  form.addEventListener("submit", (event) => {
    event.preventDefault();
    finished();
  });
  window.addEventListener("popstate", (event) => {
    if (event.state && event.state.fields) restore(event.state.fields);
    clearTimeout(timer);
    update();
  });

  const copy = document.getElementById("copy-link");
  const fallback = document.getElementById("copy-fallback");
  const linkText = document.getElementById("link-text");
  copy.hidden = false;
  copy.addEventListener("click", async () => {
    try {
      if (!navigator.clipboard) throw new Error("no clipboard");
      await navigator.clipboard.writeText(location.href);
      fallback.hidden = true;
      status.textContent = word("copied");
    } catch (e) {
      // The clipboard is refused (an address that is not secure, a browser's setting):
      // the link stands selected in a field, to be copied by hand.
      linkText.value = location.href;
      fallback.hidden = false;
      linkText.focus();
      linkText.select();
    }
  });
})();
)js";
}

}  // namespace zek
