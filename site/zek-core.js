// The drawing core of the static site: the web server's answers made in the browser (or
// under Node.js) by the program's own code compiled to WebAssembly. See site/README.md.
import ZekCoreGlue from "./zek-core-glue.js";

const decoder = new TextDecoder();

// Loads the core (the page's `(await import("./zek-core.js")).default()`). `wasm` is where
// zek-core.wasm is (a URL, by default beside this file), or its bytes (an ArrayBuffer or a
// typed array, as Node.js reads them).
export default function makeCore(wasm) {
  return loadCore(wasm);
}

export async function loadCore(wasm = new URL("zek-core.wasm", import.meta.url)) {
  return new ZekCore(await instantiate(ZekCoreGlue, wasm));
}

// A module of the site from its Emscripten loader (the core's, the kit's).
export async function instantiate(Glue, wasm) {
  const options = {};
  if (wasm instanceof ArrayBuffer || ArrayBuffer.isView(wasm)) {
    options.wasmBinary = wasm;
  } else {
    options.instantiateWasm = (imports, done) => {
      const response = fetch(wasm, { credentials: "same-origin" });
      const made = WebAssembly.instantiateStreaming
        ? WebAssembly.instantiateStreaming(response, imports).catch(async () =>
            WebAssembly.instantiate(await (await fetch(wasm)).arrayBuffer(), imports))
        : response.then((r) => r.arrayBuffer()).then((bytes) => WebAssembly.instantiate(bytes, imports));
      made.then((result) => done(result.instance, result.module));
      return {};
    };
  }
  return Glue(options);
}

export class ZekCore {
  constructor(glue) {
    this.glue = glue;
    this.kit = null;
  }

  // The brand kit's module, loaded once (site/README.md): answer() then gives /kit.zip and
  // /kit/<path> from it.
  loadKit(wasm) {
    this.kitLoading ??= import("./zek-kit.js").then((module) => module.default(wasm)).then((kit) => {
      this.kit = kit;
      return kit;
    });
    return this.kitLoading;
  }

  // The server's answer to `address`, a path of its routes with the query ("/logo.svg?radius=4",
  // "/page.json?lang=nb&radius=x"): { status, type, name, notices, bytes }, where `bytes` is a
  // Uint8Array of the body (a copy, the caller's to keep), `name` the download's file name and
  // `notices` the values limited (the server's Zek-Limited field), both "" where there are none.
  // A refused query is status 400 with make's one-line reason as the body's text.
  // `languages` is what an Accept-Language header would say ("nb, en;q=0.5"); `epoch`, when
  // given, is SOURCE_DATE_EPOCH's seconds, else the files are dated today.
  answer(address, { languages = "", epoch } = {}) {
    if (this.kit && /^\/kit(\.zip|\/)/.test(address)) return this.kit.answer(address, { languages, epoch });
    const g = this.glue;
    const text = (s) => {
      const size = g.lengthBytesUTF8(s) + 1;
      const at = g._malloc(size);
      g.stringToUTF8(s, at, size);
      return at;
    };
    const a = text(address), l = text(languages);
    let status;
    try {
      status = g._zek_answer(a, l, epoch === undefined ? 0 : Number(epoch), epoch === undefined ? 0 : 1);
    } finally {
      g._free(a);
      g._free(l);
    }
    const at = g._zek_answer_body(), size = g._zek_answer_size();
    return {
      status,
      type: g.UTF8ToString(g._zek_answer_type()),
      name: g.UTF8ToString(g._zek_answer_name()),
      notices: g.UTF8ToString(g._zek_answer_notices()),
      bytes: g.HEAPU8.slice(at, at + size),
    };
  }

  // The same JSON as the server's GET /page.json?QUERY (with lang=en or lang=nb for the
  // page's language), as a string.
  pageState(query) {
    return ZekCore.text(this.answer(`/page.json?${query}`));
  }

  // One file, as the server's route `path` ("/logo.svg") answers `query`, dated `epoch`
  // (SOURCE_DATE_EPOCH's seconds) when given, else today: answer()'s fields and `reason`,
  // the body's text when the status is not 200 (make's reason), else "".
  file(path, query, epoch) {
    const answer = this.answer(`${path}?${query}`, { epoch: epoch ?? undefined });
    answer.reason = answer.status === 200 ? "" : ZekCore.text(answer).trim();
    return answer;
  }

  // The answer's body as text (the page's state, an SVG, a refusal's reason).
  static text(answer) {
    return decoder.decode(answer.bytes);
  }
}
