// SPDX-License-Identifier: MIT
// The core's WebAssembly comes inside the page's one script, as base64 in
// window.nityCoreWasm (offline.py writes it there), and is compiled and started
// while that script runs: nothing to fetch, and no turn to wait for while the
// page is laid out and drawn. A browser that compiles only small modules at
// once gets the bytes to compile in the background; one that cannot compile
// them at all has the loader report it (app.js shows it).
"use strict";

(() => {
  const base64 = window.nityCoreWasm;
  delete window.nityCoreWasm;
  if (typeof base64 !== "string") return;
  let bytes;
  if (typeof Uint8Array.fromBase64 === "function") {
    bytes = Uint8Array.fromBase64(base64);
  } else {
    const text = atob(base64);
    bytes = new Uint8Array(text.length);
    for (let i = 0; i < text.length; ++i) bytes[i] = text.charCodeAt(i);
  }
  let module = null;
  try {
    module = new WebAssembly.Module(bytes);
  } catch (e) {
    window.nityCoreOptions = { wasmBinary: bytes };
    return;
  }
  window.nityCoreOptions = {
    instantiateWasm(imports, receive) {
      try {
        const instance = new WebAssembly.Instance(module, imports);
        receive(instance, module);
        return instance.exports;
      } catch (e) {
        if (!(e instanceof RangeError)) throw e;
        WebAssembly.instantiate(module, imports).then((instance) => receive(instance, module), console.error);
        return {};
      }
    },
  };
})();
