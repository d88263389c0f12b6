// The static site's drawing core, run under Node.js, against the program itself: every
// file that the core makes must be byte for byte what `zek-logo make` writes for the same
// options and SOURCE_DATE_EPOCH, and a refused or limited value must be told with make's
// reason.
//   node core_bytes.mjs ZEK-LOGO-BINARY SITE-FOLDER
// Exit status 77 (skipped) when the site was not built, with the reason.
import { execFileSync, spawnSync } from "node:child_process";
import { existsSync, mkdtempSync, readFileSync, readdirSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";

const [binary, site] = process.argv.slice(2);
if (!existsSync(join(site, "zek-core.wasm"))) {
  const why = join(site + "-unavailable.txt");
  console.log(`skipped: ${existsSync(why) ? readFileSync(why, "utf8").trim() : "the site has not been built (make site)"}`);
  process.exit(77);
}
const { loadCore, ZekCore } = await import(join(site, "zek-core.js"));
const core = await loadCore(readFileSync(join(site, "zek-core.wasm")));

const epoch = 1700000000;
const environment = { ...process.env, SOURCE_DATE_EPOCH: String(epoch), TZ: "UTC" };
let failures = 0;
const fail = (what) => {
  failures++;
  console.log(`FAIL ${what}`);
};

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
// ground, limited values, a comma decimal.
const queries = [
  "",
  "language=2&colours=bw&radius=3.5",
  "language=1&colours=reversed&radius=7&x=8&y=12",
  "colours=black&mark=1&paper=letter",
  "colours=white&radius=0.4&background=%23102030",
  "language=2&radius=20&x=1",
  "radius=2,5&paper=a4&y=3",
];
const formats = ["ps", "eps", "pdf", "svg"];
for (const query of queries) {
  for (const format of formats) {
    const expected = made(format, query);
    const answer = core.answer(`/logo.${format}?${query}`, { epoch });
    if (answer.status !== 200) {
      fail(`${format} ?${query}: status ${answer.status}: ${ZekCore.text(answer).trim()}`);
    } else if (Buffer.compare(Buffer.from(answer.bytes), expected) !== 0) {
      fail(`${format} ?${query}: ${answer.bytes.length} bytes, make's ${expected.length}, ` +
           `first difference at byte ${firstDifference(answer.bytes, expected)}`);
    }
  }
}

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
  const answer = core.answer(`/logo.eps?${query}`, { epoch });
  const run = spawnSync(binary, ["make", "--no-files", ...makeOptions(query)], { env: environment, encoding: "utf8" });
  const said = status === 400 ? ZekCore.text(answer).trim() : answer.notices;
  if (answer.status !== status) fail(`?${query}: status ${answer.status}, not ${status}`);
  else if (!said || !said.split(", ").every((line) => run.stderr.includes(line)))
    fail(`?${query}: the core says "${said}", make "${run.stderr.trim()}"`);
}

console.log(failures ? `${failures} failed` : "all the core's files are make's");
process.exit(failures ? 1 : 0);
