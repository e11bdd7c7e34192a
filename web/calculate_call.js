// SPDX-License-Identifier: MIT
// calculate(force, thickness, perRow, plate, rivet, kind, separator[, moment]):
// one calculation, its events' UTF-8 bytes (web/flat_events.h) as a view of the
// core's memory, valid until the next call; moment (milliseconds since 1970, now
// when not given) dates the note of a run that ends. Part of the core's loader (linked
// after it): the texts go straight into the core's memory as embind would
// write them, with no allocation or conversion object per text, and the events
// come back as a place and a length (web/binding.cpp, calculateInput).

// The bytes a call's {data, size} at `view` points to: a view of the core's
// memory, valid until the next call (binding_calls.js reads its results so too).
function coreBytes(view) {
  view >>= 2;
  return HEAPU8.subarray(HEAPU32[view], HEAPU32[view] + HEAPU32[view + 1]);
}

(function () {
  // text's UTF-8 bytes from at; gives where they end. ASCII, what the fields
  // hold, byte by byte; anything else as embind writes it.
  function put(text, at) {
    const length = text.length;
    for (let i = 0; i < length; ++i) {
      const unit = text.charCodeAt(i);
      if (unit >= 0x80) return at + stringToUTF8Array(text.slice(i), HEAPU8, at, 3 * (length - i) + 1);
      HEAPU8[at++] = unit;
    }
    return at;
  }
  // The core's room for the texts (web/binding.cpp, calculationInput), asked for again only when larger is needed.
  let room = 0;
  let start = 0;
  Module["calculate"] = function (force, thickness, perRow, plate, rivet, kind, separator, moment = Date.now()) {
    if (typeof force !== "string" || typeof thickness !== "string" || typeof perRow !== "string" ||
        typeof separator !== "string")
      throw new TypeError("calculate takes its texts as strings");
    // At most three bytes for each UTF-16 unit, one more for the zero stringToUTF8Array ends with.
    const needed = 3 * (force.length + thickness.length + perRow.length + separator.length) + 1;
    if (needed > room) {
      start = Module["_calculationInput"](needed);
      room = needed;
    }
    const forceEnd = put(force, start);
    const thicknessEnd = put(thickness, forceEnd);
    const perRowEnd = put(perRow, thicknessEnd);
    const separatorEnd = put(separator, perRowEnd);
    // The moment in whole seconds, as time() gives it: no call out of the core for it.
    return coreBytes(Module["_calculateInput"](forceEnd - start, thicknessEnd - forceEnd, perRowEnd - thicknessEnd,
                                               plate, rivet, kind, separatorEnd - perRowEnd,
                                               Math.floor(moment / 1000)));
  };
})();
