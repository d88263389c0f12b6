// What the site's tests under Node.js share: the core loaded from the built site (or the
// test skipped, saying why), the files' moment and make's environment for it, the count of
// failures, and the members of a ZIP archive.
import { copyFileSync, existsSync, mkdtempSync, readFileSync, readdirSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { inflateRawSync } from "node:zlib";

// The core of the site in `site`, once `needed` (a file of the site) is there; else the test
// is skipped (exit status 77) with the reason that make-site left.
export async function siteCore(site, needed) {
  if (!existsSync(join(site, needed))) {
    const why = join(site + "-unavailable.txt");
    console.log(`skipped: ${existsSync(why) ? readFileSync(why, "utf8").trim() : "the site has not been built (make site)"}`);
    process.exit(77);
  }
  // Debian 12's Node.js (18) takes a .js file for CommonJS unless a package.json above it
  // says "type": "module" (later ones tell by its syntax), and the site has none: its modules
  // are loaded from a copy beside one, removed when the test ends.
  const modules = mkdtempSync(join(tmpdir(), "zek-site-modules-"));
  process.on("exit", () => rmSync(modules, { recursive: true, force: true }));
  for (const name of readdirSync(site).filter((name) => name.endsWith(".js")))
    copyFileSync(join(site, name), join(modules, name));
  writeFileSync(join(modules, "package.json"), '{ "type": "module" }\n');
  const { default: makeCore } = await import(join(modules, "zek-core.js"));
  return makeCore(readFileSync(join(site, "zek-core.wasm")));
}

export const epoch = 1700000000;
export const environment = { ...process.env, SOURCE_DATE_EPOCH: String(epoch), TZ: "UTC" };

let failures = 0;
export function fail(what) {
  failures++;
  console.log(`FAIL ${what}`);
}

// Ends the test: status 1 when anything failed, else 0 with `passed` said.
export function finish(passed) {
  console.log(failures ? `${failures} failed` : passed);
  process.exit(failures ? 1 : 0);
}

// The members of a ZIP archive by name, read from its central directory, each inflated
// where it is deflated.
export function zipMembers(zip) {
  const bytes = Buffer.from(zip);
  const end = bytes.lastIndexOf(Buffer.from([0x50, 0x4b, 0x05, 0x06]));
  const members = new Map();
  for (let at = bytes.readUInt32LE(end + 16), n = bytes.readUInt16LE(end + 10); n > 0; n--) {
    const method = bytes.readUInt16LE(at + 10), size = bytes.readUInt32LE(at + 20);
    const nameLength = bytes.readUInt16LE(at + 28), extra = bytes.readUInt16LE(at + 30);
    const comment = bytes.readUInt16LE(at + 32), local = bytes.readUInt32LE(at + 42);
    const name = bytes.toString("latin1", at + 46, at + 46 + nameLength);
    const data = local + 30 + bytes.readUInt16LE(local + 26) + bytes.readUInt16LE(local + 28);
    const packed = bytes.subarray(data, data + size);
    members.set(name, method === 8 ? inflateRawSync(packed) : packed);
    at += 46 + nameLength + extra + comment;
  }
  return members;
}
