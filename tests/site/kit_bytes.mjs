// The static site's brand kit, its own module (zek-kit.wasm) run under Node.js, against the
// program: the kit's archive that the page downloads must hold the files of `zek-logo kit
// --zip` with the same options and SOURCE_DATE_EPOCH, member by member, byte for byte, and
// be that archive, and each file alone at /kit/<path> is the kit's; a limited radius is told
// as kit tells it.
//   node kit_bytes.mjs ZEK-LOGO-BINARY SITE-FOLDER
// Exit status 77 (skipped) when the site was not built, with the reason.
import { execFileSync } from "node:child_process";
import { mkdtempSync, readFileSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";

import { environment, epoch, fail, finish, siteCore, zipMembers } from "./site_test.mjs";

const [binary, site] = process.argv.slice(2);
const core = await siteCore(site, "zek-kit.wasm");
// Without its module the core says where the kit is made.
for (const path of ["/kit.zip", "/kit/svg/ZEK-LOGO-COLOUR.SVG"]) {
  const answer = core.file(path, "", epoch);
  if (answer.status !== 500 || !answer.reason.includes("kit module")) fail(`${path} without the kit's module: ${answer.status} ${answer.reason}`);
}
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
  // Each file on its own at /kit/<its path in the kit>, as the page offers the templates and
  // pictures, in the first two cases.
  if (cases.indexOf(cases.find((c) => c[0] === query)) > 1) continue;
  for (const [member, bytes] of made) {
    const path = member.slice(member.indexOf("/") + 1);
    const one = core.file(`/kit/${path}`, query, epoch);
    if (one.status !== 200 || Buffer.compare(Buffer.from(one.bytes), bytes) !== 0)
      fail(`/kit/${path} ?${query}: ${one.status} ${one.reason || "not the kit's file"}`);
    else if (one.name !== path.slice(path.lastIndexOf("/") + 1)) fail(`/kit/${path}: named ${one.name}`);
  }
}
const unknown = core.file("/kit/svg/NOTHING.SVG", "", epoch);
if (unknown.status !== 404) fail(`/kit/svg/NOTHING.SVG: status ${unknown.status}`);

finish("the site's kits are kit's");
