// SPDX-License-Identifier: MIT
// Starts compiling the core's WebAssembly as soon as the page's script runs,
// and gives it as window.nityCoreModule (a promise of the compiled module,
// app.js instantiates it). Where it comes from:
// - the page in one file (nity.html) holds it as base64 in window.nityCoreWasm;
// - served, it is fetched as a file of its own (the request began with the
//   page's head, which preloads it) and compiled while it streams in; gzipped
//   (nity.wasm.gz, a third of the size) where the browser can unpack a stream,
//   else as it is (nity.wasm); a server that sent it encoded already has had
//   it unpacked by the browser;
// - opened from a disk (index.html from file://, where nothing is fetched), it
//   comes as base64 in core.js, a script beside the page.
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
  const fromBase64 = () => {
    const base64 = window.nityCoreWasm;
    delete window.nityCoreWasm;
    if (typeof base64 !== "string") throw new Error("the core is missing");
    return WebAssembly.compile(decode(base64));
  };
  const packed = typeof DecompressionStream === "function";
  async function streamed() {
    const response = await fetch(packed ? "nity.wasm.gz" : "nity.wasm");
    if (!response.ok) throw new Error(`the core was not loaded (${response.status})`);
    const encoded = /gzip/i.test(response.headers.get("Content-Encoding") || "");
    const body = packed && !encoded ? response.body.pipeThrough(new DecompressionStream("gzip")) : response.body;
    const wasm = new Response(body, { headers: { "Content-Type": "application/wasm" } });
    return typeof WebAssembly.compileStreaming === "function"
      ? WebAssembly.compileStreaming(wasm)
      : WebAssembly.compile(await wasm.arrayBuffer());
  }
  function besideOnDisk() {
    return new Promise((resolve, reject) => {
      const script = document.createElement("script");
      script.src = "core.js";
      script.onload = () => resolve();
      script.onerror = () => reject(new Error("core.js was not loaded"));
      document.head.append(script);
    }).then(fromBase64);
  }
  let module;
  if (typeof window.nityCoreWasm === "string") module = fromBase64();
  else if (location.protocol.startsWith("http")) module = streamed();
  else module = besideOnDisk();
  window.nityCoreModule = module;
})();
