// SPDX-License-Identifier: MIT
// Starts compiling the core's WebAssembly as soon as the page's script runs.
// Gives window.nityCore: first, a promise of the core the page starts on,
// {create, module, whole} (its loader's factory and the compiled module; whole
// when it is the whole core), and whole(), a promise of the whole core
// {create, module}, asked for once the page is ready (app.js instantiates
// both). Where they come from:
// - the page in one file (nity.html) holds the whole core as base64 in
//   window.nityCoreWasm, with its loader (createNity): it starts on it;
// - served, the page starts on the start core (nity-start.wasm.gz, whose
//   request began with the page's head, which preloads it; its loader
//   createNityStart is in page.js); the whole core (nity.wasm.gz) and its
//   loader (nity.js) are fetched when asked for. Each is compiled while it
//   streams in, gzipped (a third of the size) where the browser can unpack a
//   stream, else as it is (.wasm); a server that sent it encoded already has
//   had it unpacked by the browser;
// - opened from a disk (index.html from file://, where nothing is fetched), the
//   whole core and its loader come in core.js, a script beside the page.
// The names are offline.py's.
"use strict";

(() => {
  const decode = (base64) => {
    if (typeof Uint8Array.fromBase64 === "function") return Uint8Array.fromBase64(base64);
    const text = atob(base64);
    const bytes = new Uint8Array(text.length);
    for (let i = 0; i < text.length; ++i) bytes[i] = text.charCodeAt(i);
    return bytes;
  };
  const fromBase64 = async () => {
    const base64 = window.nityCoreWasm;
    delete window.nityCoreWasm;
    if (typeof base64 !== "string") throw new Error("the core is missing");
    return { create: createNity, module: await WebAssembly.compile(decode(base64)), whole: true };
  };
  const packed = typeof DecompressionStream === "function";
  async function streamed(name) {
    const response = await fetch(packed ? `${name}.wasm.gz` : `${name}.wasm`);
    if (!response.ok) throw new Error(`the core was not loaded (${response.status})`);
    const encoded = /gzip/i.test(response.headers.get("Content-Encoding") || "");
    const body = packed && !encoded ? response.body.pipeThrough(new DecompressionStream("gzip")) : response.body;
    const wasm = new Response(body, { headers: { "Content-Type": "application/wasm" } });
    return typeof WebAssembly.compileStreaming === "function"
      ? WebAssembly.compileStreaming(wasm)
      : WebAssembly.compile(await wasm.arrayBuffer());
  }
  function script(name) {
    return new Promise((resolve, reject) => {
      const element = document.createElement("script");
      element.src = name;
      element.onload = () => resolve();
      element.onerror = () => reject(new Error(`${name} was not loaded`));
      document.head.append(element);
    });
  }
  let first;
  let whole;
  if (typeof window.nityCoreWasm === "string") {
    first = fromBase64();
  } else if (location.protocol.startsWith("http")) {
    first = streamed("nity-start").then((module) => ({ create: createNityStart, module, whole: false }));
    whole = null;
  } else {
    first = script("core.js").then(fromBase64);
  }
  window.nityCore = {
    first,
    whole() {
      if (whole === undefined) return first;
      if (whole === null) {
        whole = Promise.all([script("nity.js"), streamed("nity")])
          .then(([, module]) => ({ create: createNity, module }));
        // Asked for again after a failure (a network lost for a moment).
        whole.catch(() => { whole = null; });
      }
      return whole;
    },
  };
})();
