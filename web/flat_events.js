// SPDX-License-Identifier: MIT
// Taking apart the events' string a handler of the binding returns (web/flat_events.h):
// "s" + output index, or "m" / "e", then "length:text" (UTF-16 length), one after the
// other. The page, the WebAssembly batch test and the binding's benchmark all read it here.
"use strict";
(function (scope) {
  const KINDS = { m: "message", e: "error" };
  const utf8 = new TextDecoder();
  // bytes: the string's UTF-8 bytes; outputs: the binding's outputs() ({control, caption} by index).
  // Gives [{kind: "show" | "message" | "error", control, caption, text}].
  function flatEvents(bytes, outputs) {
    const flat = utf8.decode(bytes);
    const list = [];
    for (let at = 0; at < flat.length;) {
      const show = flat[at] === "s";
      const colon = flat.indexOf(":", at);
      const start = colon + 1;
      const end = start + Number(flat.slice(at + (show ? 2 : 1), colon));
      const text = flat.slice(start, end);
      if (show) {
        const { control, caption } = outputs[flat.charCodeAt(at + 1) - 48];
        list.push({ kind: "show", control, caption, text });
      } else {
        list.push({ kind: KINDS[flat[at]], control: "", caption: "", text });
      }
      at = end;
    }
    return list;
  }
  if (typeof module !== "undefined" && module.exports) module.exports = flatEvents;
  else scope.nityFlatEvents = flatEvents;
})(typeof globalThis !== "undefined" ? globalThis : this);
