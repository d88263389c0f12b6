"use strict";
// Follows the form: after each change, asks what the options give (the notes beside the
// fields, the ranges, the preview's text alternative, the PNG's size), shows the SVG for
// them in the previews and on the drawing of the page, and points the download links at
// the same query. While a value is refused the downloads wait. A finished change is a new
// entry of the history, so that Back undoes it.
//
// The answers come one of two ways, the same addresses either way. On the server's page
// they are the server's routes. On the static site the <body> names the drawing core
// (data-core), compiled to WebAssembly, which answers the same addresses in the browser
// with no round trip: the preview follows each keystroke, and a download is made when it
// is clicked. A service worker holds the site for use offline.
(function () {
  const form = document.getElementById("options");
  let preview = document.getElementById("preview");
  const mini = document.getElementById("mini");
  const placed = document.getElementById("placed");
  const status = document.getElementById("status");
  const faults = document.getElementById("faults");
  const wait = document.getElementById("downloads-wait");
  const downloads = document.getElementById("downloads");
  const lang = document.body.dataset.lang;
  const coreName = document.body.dataset.core;
  // The fields, as the page has them (the server makes them from the option table): the
  // text fields by their names, the choices by their notes.
  const texts = Array.from(form.querySelectorAll("input[data-name]"), (input) => input.dataset.name);
  const choices = Array.from(form.querySelectorAll(".note"), (note) => note.id.slice(0, -"-note".length))
    .filter((name) => !texts.includes(name));
  const dpi = document.getElementById("dpi");
  const pixels = document.getElementById("pixels");
  const ground = document.getElementById("preview-ground");
  const miniGround = document.getElementById("mini-ground");
  const sheet = document.getElementById("sheet");
  const page = document.getElementById("page");
  const switchLink = document.querySelector(".switch a");
  const word = (name) => document.getElementById("words").content.querySelector(`[data-word="${name}"]`).textContent;
  const decoder = new TextDecoder();
  let core = null;  // the drawing core, once it runs (the static site only)
  let asked = 0;
  let shown = null;  // the address of the logo's picture shown
  let pending = null;  // the site's logo whose picture is still to follow
  let timer = 0;
  let query = "";  // the files' query of the last good state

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

  // The page's address for the form: this page with the form's query.
  function address() {
    nameSizes();
    const parameters = new URLSearchParams(new FormData(form));
    return location.pathname + "?" + parameters.toString();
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

  // The options of an address, as the fields hold them: the static site's page is written
  // with the defaults, and takes a shared link's options into its form.
  function fieldsOfAddress(search) {
    const values = {};
    for (const [name, value] of new URLSearchParams(search)) {
      const field = name === "colors" ? "colours" : name;
      if (field === "mark" || field === "spot") values[field] = value === "1" ? "1" : "";
      else if (field !== "lang") values[field] = value;
    }
    return values;
  }

  // One answer to an address of the server's routes: { status, type, bytes }.
  async function ask(target, epoch) {
    if (core) return core.answer(target, { languages: navigator.languages.join(","), epoch });
    const answer = await fetch(target);
    return { status: answer.status, type: answer.headers.get("Content-Type"),
             bytes: new Uint8Array(await answer.arrayBuffer()) };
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
      query = state.query;
      ground.classList.toggle("dark", state.dark);
      miniGround.classList.toggle("dark", state.dark);
      if (preview.tagName === "IMG") preview.alt = state.alternative;
      else preview.setAttribute("aria-label", state.alternative);
      for (const size of document.querySelectorAll(".png-size")) size.textContent = state.png;
    }
    if (member && !state.refused) member.action = "/member.zip?" + state.query + "&lang=" + lang;
    for (const link of document.querySelectorAll("a[data-path]")) {
      if (state.refused) {
        link.removeAttribute("href");
        link.setAttribute("aria-disabled", "true");
      } else {
        // The site's addresses are relative to its folder.
        link.href = (core ? link.dataset.path.slice(1) : link.dataset.path) + "?" + state.query;
        link.removeAttribute("aria-disabled");
        // The kit's files keep their names in the kit.
        if (state.names[link.dataset.path]) link.setAttribute("download", state.names[link.dataset.path]);
      }
    }
  }

  // On the static site the preview is the core's SVG itself, in the page, drawn in the frame
  // after the change (a picture's address is loaded and decoded first, a frame or two
  // later). It is named as the picture is, and its ids are made its own, unique in the page.
  function inline(text, alternative) {
    const template = document.createElement("template");
    template.innerHTML = text.slice(text.indexOf("<svg")).replace(/\bid="/g, 'id="preview-')
      .replace(/url\(#/g, "url(#preview-").replace(/href="#/g, 'href="#preview-');
    const drawing = template.content.querySelector("svg");
    drawing.id = "preview";
    drawing.setAttribute("role", "img");
    drawing.setAttribute("aria-label", alternative);
    preview.replaceWith(drawing);
    preview = drawing;
  }

  // The member's lines are posted by the script and their items handed to the browser;
  // a refusal is told beside the form. The form's address follows the options.
  const member = document.getElementById("member");
  if (member) {
    const memberFault = document.getElementById("member-fault");
    member.addEventListener("submit", async (event) => {
      event.preventDefault();
      memberFault.textContent = "";
      let answer;
      try {
        answer = await fetch(member.action, { method: "POST", body: new URLSearchParams(new FormData(member)) });
      } catch (e) {
        memberFault.textContent = word("unreachable");
        return;
      }
      if (!answer.ok) {
        memberFault.textContent = (await answer.text()).trim();
        return;
      }
      const url = URL.createObjectURL(await answer.blob());
      const save = document.createElement("a");
      save.href = url;
      save.download = (answer.headers.get("Content-Disposition") || "").split("\"")[1] || "ZEK-LOGO-MEMBER.ZIP";
      save.hidden = true;
      document.body.append(save);
      save.click();
      save.remove();
      setTimeout(() => URL.revokeObjectURL(url), 60000);
    });
  }

  async function update(q = fileQuery()) {
    const mine = ++asked;
    let state;
    let svg;
    let text;
    try {
      state = JSON.parse(decoder.decode((await ask("/page.json?" + q + "&lang=" + lang)).bytes));
      if (mine !== asked) return;
      show(state);
      if (state.refused) return;
      const answer = await ask("/logo.svg?inline=1&" + state.query);
      if (answer.status !== 200) return;
      svg = new Blob([answer.bytes], { type: "image/svg+xml" });
      if (core) text = decoder.decode(answer.bytes);
    } catch (e) {
      if (mine === asked) status.textContent = word("unreachable");
      return;
    }
    if (mine !== asked) return;
    if (!core) {
      picture(svg, state);
      return;
    }
    // The small picture and the drawing of the page follow once the preview is painted,
    // unless a newer logo is shown by then.
    inline(text, state.alternative);
    const mark = pending = {};
    requestAnimationFrame(() => setTimeout(() => { if (pending === mark) picture(svg, state); }, 0));
  }

  // The logo as a picture's address: the previews of the server's page, the small
  // picture and the drawing of the page.
  function picture(svg, state) {
    const url = URL.createObjectURL(svg);
    if (!core) preview.src = url;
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

  // A keystroke: the core answers at once; the server is asked when the typing pauses.
  function soon() {
    clearTimeout(timer);
    if (core) update();
    else timer = setTimeout(update, 80);
  }

  // The link to the page in the other language keeps the options of the form.
  function pointSwitch() {
    const target = new URL(switchLink.href);
    const parameters = new URLSearchParams(fileQuery());
    parameters.set("lang", new URLSearchParams(target.search).get("lang"));
    target.search = parameters.toString();
    switchLink.href = target.href;
  }

  // A finished change: a new entry of the history, unless the address is already that.
  function finished() {
    const target = address();
    if (target !== location.pathname + location.search) history.pushState({ fields: fields() }, "", target);
    clearTimeout(timer);
    pointSwitch();
    update();
  }

  document.getElementById("pixels-field").hidden = false;
  form.addEventListener("input", soon);
  form.addEventListener("change", finished);
  form.addEventListener("submit", (event) => {
    event.preventDefault();
    finished();
  });
  window.addEventListener("popstate", (event) => {
    if (event.state && event.state.fields) restore(event.state.fields);
    clearTimeout(timer);
    pointSwitch();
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

  if (!coreName) {
    history.replaceState({ fields: fields() }, "", location.href);
    return;
  }

  // The static site. Its English page is the one a link names without a language; a
  // browser that asks for Bokmål first (nb, or no and nn, which read it) is sent to the
  // Bokmål page, as the server chooses by Accept-Language.
  const given = new URLSearchParams(location.search);
  if (!given.has("lang") && lang === "en") {
    for (const tag of navigator.languages) {
      const primary = tag.toLowerCase().split("-")[0];
      if (primary === "en") break;
      if (primary === "nb" || primary === "no" || primary === "nn") {
        location.replace(new URL(switchLink.getAttribute("href").split("?")[0], location.href).pathname + location.search);
        return;
      }
    }
  }
  restore(fieldsOfAddress(location.search));
  history.replaceState({ fields: fields() }, "", location.href);
  pointSwitch();

  // A download is made when it is clicked, by the core, and handed to the browser under
  // the name the server gives it. The brand kit is made by a module of its own, loaded the
  // first time the kit is asked for.
  downloads.addEventListener("click", async (event) => {
    const link = event.target.closest("a[data-path]");
    if (!core || !link) return;
    event.preventDefault();
    if (link.getAttribute("aria-disabled") === "true") return;
    const epoch = globalThis.zekSourceDateEpoch;
    const asked = link.dataset.path + "?" + query;
    if (link.dataset.path === "/kit.zip" && core.loadKit) {
      try {
        await core.loadKit();
      } catch (e) {
        // The core says why it cannot make the kit without its module.
      }
    }
    const answer = core.answer(asked, { epoch });
    if (answer.status !== 200) {
      status.textContent = decoder.decode(answer.bytes);
      return;
    }
    const url = URL.createObjectURL(new Blob([answer.bytes], { type: answer.type }));
    const save = document.createElement("a");
    save.href = url;
    save.download = link.getAttribute("download");
    save.hidden = true;
    document.body.append(save);
    save.click();
    save.remove();
    setTimeout(() => URL.revokeObjectURL(url), 60000);
  });

  const missing = document.getElementById("no-core");
  function loadCore() {
    import(new URL(coreName, document.baseURI).href)
      .then((module) => module.loadCore())
      .then((loaded) => {
        core = loaded;
        document.body.classList.add("core-ready");
        // The address as it came, so that a value that no field can hold (a version that
        // is none of the choices, both sizes of the PNG) is told as the server's page tells it.
        const first = new URLSearchParams(location.search);
        first.delete("lang");
        return update(first.toString() || fileQuery());
      })
      .catch(() => { missing.hidden = false; });
  }

  // The service worker. A version fetched while a page of the site was open waits for the
  // next visit, which takes it over before it loads anything more, and loads again from it
  // whole.
  if (!("serviceWorker" in navigator)) {
    loadCore();
    return;
  }
  navigator.serviceWorker.getRegistration().then((registration) => {
    if (registration && registration.waiting && navigator.serviceWorker.controller) {
      navigator.serviceWorker.addEventListener("controllerchange", () => location.reload(), { once: true });
      registration.waiting.postMessage("take-over");
      // The browser may keep the old version while another page of it is open (or held
      // for Back): this page then works on with the version it came with.
      setTimeout(loadCore, 3000);
      return;
    }
    loadCore();
    navigator.serviceWorker.register("sw.js").catch(() => {});
  }, loadCore);
})();
