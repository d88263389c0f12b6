// The static site's drawing core, run under Node.js, against the program itself: every
// file that the core makes must be byte for byte what `zek-logo make` writes for the same
// options and SOURCE_DATE_EPOCH, and a refused or limited value must be told with make's
// reason.
//   node core_bytes.mjs ZEK-LOGO-BINARY SITE-FOLDER
// Exit status 77 (skipped) when the site was not built, with the reason.
import { execFileSync, spawnSync } from "node:child_process";
import { mkdtempSync, readFileSync, readdirSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";

import { environment, epoch, fail, finish, siteCore, zipMembers } from "./site_test.mjs";

const [binary, site] = process.argv.slice(2);
const core = await siteCore(site, "zek-core.wasm");

// make's options for a query: its names without "--", its flags as "=1".
const makeOptions = (query) =>
  query ? query.split("&").map((p) => `--${decodeURIComponent(p).replace(/^(mark|spot)=1$/, "$1")}`) : [];

// What make writes for `query` (the query's names are make's options without "--").
function made(format, query) {
  const folder = mkdtempSync(join(tmpdir(), "zek-site-"));
  try {
    const options = makeOptions(query);
    execFileSync(binary, ["make", `--format=${format}`, `--output-dir=${folder}`, ...options],
                 { env: environment, stdio: ["ignore", "ignore", "pipe"] });
    const [file] = readdirSync(folder);
    return readFileSync(join(folder, file));
  } finally {
    rmSync(folder, { recursive: true, force: true });
  }
}

function firstDifference(a, b) {
  const n = Math.min(a.length, b.length);
  for (let i = 0; i < n; i++) if (a[i] !== b[i]) return i;
  return n;
}

// The option sets: each version and language, the mark, the paper, the centre moved, a
// ground, limited values, a comma decimal, the PNG's size and density, the print file's
// bleed and spot colours.
const queries = [
  "",
  "language=2&colours=bw&radius=3.5&bleed=3",
  "language=1&colours=reversed&radius=7&x=8&y=12&spot=1",
  "colours=black&mark=1&paper=letter&dpi=96",
  "colours=white&radius=0.4&background=%23102030&pixels=300x120",
  "language=2&radius=20&x=1&bleed=25&spot=1",
  "radius=2,5&paper=a4&y=3&pixels=64",
];
const formats = ["ps", "eps", "pdf", "svg", "png", "pdfx", "ico"];
for (const query of queries) {
  for (const format of formats) {
    const expected = made(format, query);
    const answer = core.file(`/logo.${format}`, query, epoch);
    if (answer.status !== 200) {
      fail(`${format} ?${query}: status ${answer.status}: ${answer.reason}`);
    } else if (Buffer.compare(Buffer.from(answer.bytes), expected) !== 0) {
      fail(`${format} ?${query}: ${answer.bytes.length} bytes, make's ${expected.length}, ` +
           `first difference at byte ${firstDifference(answer.bytes, expected)}`);
    }
  }
}

// The sticker, as the kit's print/ZEK-LOGO-STICKER.PDF of the same wording and radius.
for (const query of ["", "language=2&radius=3"]) {
  const folder = mkdtempSync(join(tmpdir(), "zek-site-"));
  try {
    execFileSync(binary, ["kit", `--output-dir=${folder}`, ...makeOptions(query)],
                 { env: environment, stdio: ["ignore", "ignore", "pipe"] });
    const expected = readFileSync(join(folder, "ZEK-LOGO-KIT", "print", "ZEK-LOGO-STICKER.PDF"));
    const answer = core.file("/sticker.pdf", query, epoch);
    if (answer.status !== 200) fail(`sticker ?${query}: status ${answer.status}: ${answer.reason}`);
    else if (Buffer.compare(Buffer.from(answer.bytes), expected) !== 0)
      fail(`sticker ?${query}: first difference at byte ${firstDifference(answer.bytes, expected)}`);
  } finally {
    rmSync(folder, { recursive: true, force: true });
  }
}

// The page's archive of the five files: make's files under make's names.
for (const query of ["", "language=2&colours=bw&radius=3.5"]) {
  const answer = core.file("/logo.zip", query, epoch);
  const members = answer.status === 200 ? zipMembers(answer.bytes) : new Map();
  for (const format of ["ps", "eps", "pdf", "svg", "png"]) {
    const name = `ZEK-LOGO.${format.toUpperCase()}`;
    if (!members.has(name) || Buffer.compare(members.get(name), made(format, query)) !== 0)
      fail(`zip ?${query}: ${name} is not make's (${answer.status} ${answer.reason})`);
  }
}

// The core alone has no brand kit: it says so until the kit's module is loaded.
const kit = core.file("/kit.zip", "", epoch);
if (kit.status !== 500 || !kit.reason.includes("zek-logo kit")) fail(`kit: ${kit.status} ${kit.reason}`);

// Refused and limited values: the core's reason is one of make's lines on standard error.
const told = [
  ["radius=x", 400],
  ["language=3", 400],
  ["dpi=5000", 400],
  ["radius=20", 200],
  ["colours=blue", 400],
  ["radius=4&radius=5", 400],
];
for (const [query, status] of told) {
  const answer = core.file("/logo.eps", query, epoch);
  const run = spawnSync(binary, ["make", "--no-files", ...makeOptions(query)], { env: environment, encoding: "utf8" });
  const said = status === 400 ? answer.reason : answer.notices;
  if (answer.status !== status) fail(`?${query}: status ${answer.status}, not ${status}`);
  else if (!said || !said.split(", ").every((line) => run.stderr.includes(line)))
    fail(`?${query}: the core says "${said}", make "${run.stderr.trim()}"`);
}

// The page's state: a refused value has its note, in the page's language.
for (const lang of ["en", "nb"]) {
  const state = JSON.parse(core.pageState(`radius=x&lang=${lang}`));
  if (!state.refused || !state.notes.radius) fail(`pageState(radius=x&lang=${lang}): ${JSON.stringify(state).slice(0, 200)}`);
}

finish("all the core's files are make's");
