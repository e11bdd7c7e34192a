// SPDX-License-Identifier: MIT
// The checks panel's calls in their JavaScript form (web/checks_binding.cpp).
// Part of the core's loader, linked after web/calculate_call.js.
(() => {
  const utf8 = new TextDecoder();
  // Writes texts one after the other into the core's room; gives their lengths in bytes.
  function texts(...items) {
    const sizes = items.map((item) => lengthBytesUTF8(item));
    let at = Module["_checksInput"](sizes.reduce((sum, size) => sum + size, 0) + 1);
    items.forEach((item, i) => {
      stringToUTF8Array(item, HEAPU8, at, sizes[i] + 1);
      at += sizes[i];
    });
    return sizes;
  }
  // The checks of the last completed calculation with the values typed, and
  // every field with its default (checks_binding.cpp, checks).
  Module["checks"] = (separator) => JSON.parse(utf8.decode(coreBytes(Module["_checks"](...texts(separator)))));
  // The field of index `key` (the checks' order of fields) typed as `text`, or its default when text is null.
  Module["setAdopted"] = (key, text) => {
    if (text !== null && typeof text !== "string") throw new TypeError("a typed value is a string or null");
    const [size] = texts(text === null ? "" : text);
    return Module["_setAdopted"](key | 0, size, text === null ? 0 : 1) !== 0;
  };
  Module["clearAdopted"] = () => Module["_clearAdopted"]();
})();
