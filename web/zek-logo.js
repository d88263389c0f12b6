"use strict";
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
  const miniGround = document.getElementById("mini-ground");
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

    faults.replaceChildren(...state.faults.map((text) => {
      const p = document.createElement("p");
      p.className = "fault";
      p.textContent = text;
      return p;
    }));
    status.textContent = Object.values(state.notes).map((note) => note.text).join(" ");
    wait.hidden = !state.refused;
    downloads.classList.toggle("waiting", state.refused);
    // While a value is refused the preview keeps the last good logo, and so do its ground,
    // its text alternative and the PNG's size beside the struck-out link.
    if (!state.refused) {
      ground.classList.toggle("dark", state.dark);
      miniGround.classList.toggle("dark", state.dark);
      preview.alt = state.alternative;
      for (const size of document.querySelectorAll(".png-size")) size.textContent = state.png;
    }
    for (const link of document.querySelectorAll("a[data-path]")) {
      if (state.refused) {
        link.removeAttribute("href");
        link.setAttribute("aria-disabled", "true");
      } else {
        link.href = link.dataset.path + "?" + state.query;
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
      const answer = await fetch("/logo.svg?inline=1&" + state.query);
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
