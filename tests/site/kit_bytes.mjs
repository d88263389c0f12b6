// The static site's brand kit, its own module (zek-kit.wasm) run under Node.js, against the
// program: the kit's archive that the page downloads must hold the files of `zek-logo kit
// --zip` with the same options and SOURCE_DATE_EPOCH, member by member, byte for byte, and
// be that archive; a limited radius is told as kit tells it.
//   node kit_bytes.mjs ZEK-LOGO-BINARY SITE-FOLDER
// Exit status 77 (skipped) when the site was not built, with the reason.
import { execFileSync } from "node:child_process";
import { mkdtempSync, readFileSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";

import { environment, epoch, fail, finish, siteCore, zipMembers } from "./site_test.mjs";

const [binary, site] = process.argv.slice(2);
const core = await siteCore(site, "zek-kit.wasm");
await core.loadKit(readFileSync(join(site, "zek-kit.wasm")));

// The archive that kit writes with `options`.
function kitZip(options) {
  const folder = mkdtempSync(join(tmpdir(), "zek-site-kit-"));
  try {
    execFileSync(binary, ["kit", "--zip", `--output-dir=${folder}`, ...options],
                 { env: environment, stdio: ["ignore", "ignore", "pipe"] });
    return readFileSync(join(folder, "ZEK-LOGO-KIT.ZIP"));
  } finally {
    rmSync(folder, { recursive: true, force: true });
  }
}

// The page's query and kit's options for it: both wordings, a comma decimal, a small radius
// (whose guide says from which radius it prints well), a limited radius, and the page's
// other values, which the kit leaves aside.
const cases = [
  ["", [], ""],
  ["language=2&radius=3,5", ["--language=2", "--radius=3,5"], ""],
  ["language=1&radius=0.4", ["--language=1", "--radius=0.4"], ""],
  ["language=2&radius=20&colours=black&mark=1&pixels=64", ["--language=2", "--radius=10"], "radius 20 limited to 10"],
];
for (const [query, options, notices] of cases) {
  const expected = kitZip(options);
  const answer = core.file("/kit.zip", query, epoch);
  if (answer.status !== 200) {
    fail(`kit ?${query}: status ${answer.status}: ${answer.reason}`);
    continue;
  }
  if (answer.notices !== notices) fail(`kit ?${query}: notices "${answer.notices}", not "${notices}"`);
  const got = zipMembers(answer.bytes), made = zipMembers(expected);
  for (const [name, bytes] of made)
    if (!got.has(name)) fail(`kit ?${query}: no ${name}`);
    else if (Buffer.compare(got.get(name), bytes) !== 0) fail(`kit ?${query}: ${name} is not kit's`);
  for (const name of got.keys()) if (!made.has(name)) fail(`kit ?${query}: ${name} is not in kit's`);
  if (Buffer.compare(Buffer.from(answer.bytes), expected) !== 0) fail(`kit ?${query}: the archive is not kit's`);
}

finish("the site's kits are kit's");
