// SPDX-License-Identifier: MIT
// calculate(force, thickness, perRow, plate, rivet, kind, separator): one
// calculation, its events' UTF-8 bytes (web/flat_events.h) as a view of the
// core's memory, valid until the next call. Part of the core's loader (linked
// after it): the texts go straight into the core's memory as embind would
// write them, with no allocation or conversion object per text, and the events
// come back as a place and a length (web/binding.cpp, calculateInput).
Module["calculate"] = function (force, thickness, perRow, plate, rivet, kind, separator) {
  const texts = [force, thickness, perRow, separator];
  const sizes = texts.map((text) => {
    if (typeof text !== "string") throw new TypeError("calculate takes its texts as strings");
    return lengthBytesUTF8(text);
  });
  // One byte more for the terminating zero stringToUTF8Array writes after the last text.
  let at = Module["_calculationInput"](sizes[0] + sizes[1] + sizes[2] + sizes[3] + 1);
  texts.forEach((text, i) => {
    stringToUTF8Array(text, HEAPU8, at, sizes[i] + 1);
    at += sizes[i];
  });
  const view = Module["_calculateInput"](sizes[0], sizes[1], sizes[2], plate, rivet, kind, sizes[3]) >> 2;
  return HEAPU8.subarray(HEAPU32[view], HEAPU32[view] + HEAPU32[view + 1]);
};
