// The brand kit's module of the static site: the drawing core with the kit's code, fonts and
// font subsetter (site/kit/kit.cmake), which answers the same addresses as the core and
// /kit.zip too. The core loads it when the kit is first asked for (ZekCore.loadKit).
import ZekKitGlue from "./zek-kit-glue.js";
import { ZekCore, instantiate } from "./zek-core.js";

export default async function loadKit(wasm = new URL("zek-kit.wasm", import.meta.url)) {
  return new ZekCore(await instantiate(ZekKitGlue, wasm));
}
