// SPDX-License-Identifier: MIT
// The binding's calls but the calculation in their JavaScript form: plain
// exports of the core (web/binding.cpp), so the loader brings no binding
// library of its own to load and register. Part of the core's loader (linked
// after it). Texts go in as their UTF-8 bytes, one after the other, into the
// room _textInput gives, with their lengths as the arguments; a call gives
// back the place and length of one text, or of a list of "length:text" records.
(() => {
  const utf8 = new TextDecoder();
  // Writes texts (strings, or the bytes of a file) into the core; gives their lengths in bytes.
  function texts(...items) {
    const sizes = items.map((item) => {
      if (typeof item === "string") return lengthBytesUTF8(item);
      if (item instanceof Uint8Array) return item.length;
      throw new TypeError("the binding takes texts as strings or bytes");
    });
    let at = Module["_textInput"](sizes.reduce((sum, size) => sum + size, 0) + 1);
    items.forEach((item, i) => {
      if (typeof item === "string") stringToUTF8Array(item, HEAPU8, at, sizes[i] + 1);
      else HEAPU8.set(item, at);
      at += sizes[i];
    });
    return sizes;
  }
  const bytes = coreBytes;  // web/calculate_call.js
  const text = (view) => utf8.decode(bytes(view));
  function list(view) {
    const all = bytes(view);
    const items = [];
    for (let at = 0; at < all.length;) {
      const colon = all.indexOf(58, at);
      let size = 0;
      for (let i = at; i < colon; ++i) size = size * 10 + all[i] - 48;
      items.push(utf8.decode(all.subarray(colon + 1, colon + 1 + size)));
      at = colon + 1 + size;
    }
    return items;
  }
  const int = (value) => value | 0;

  Module["plateStress"] = (position, separator) => bytes(Module["_plateStress"](int(position), ...texts(separator)));
  Module["rivetStress"] = (position, separator) => bytes(Module["_rivetStress"](int(position), ...texts(separator)));
  // [{control, caption}] by the Output's index.
  Module["outputs"] = () => {
    const items = list(Module["_outputs"]());
    const outputs = [];
    for (let i = 0; i < items.length; i += 2) outputs.push({ control: items[i], caption: items[i + 1] });
    return outputs;
  };
  Module["plateEntries"] = () => list(Module["_plateEntries"]());
  Module["rivetEntries"] = () => list(Module["_rivetEntries"]());
  Module["entryZeroNames"] = () => list(Module["_entryZeroNames"]());
  Module["jointKindImage"] = (kind) => text(Module["_jointKindImage"](int(kind)));
  Module["aboutText"] = () => text(Module["_aboutText"]());
  Module["boxText"] = (message) => text(Module["_boxText"](...texts(message)));
  Module["setLanguage"] = (code) => Module["_setLanguage"](...texts(code)) !== 0;
  Module["programName"] = () => text(Module["_programName"]());
  Module["version"] = () => text(Module["_version"]());
  Module["copyText"] = () => text(Module["_copyText"]());
  // The note's fields {project, element, author, checker, note}, in the binding's order.
  const PROJECT = ["project", "element", "author", "checker", "note"];
  // Writes texts and then the note's fields; their lengths go to the room
  // _projectSizes gives, the others' are given back.
  function textsAndProject(project, ...items) {
    const sizes = texts(...items, ...PROJECT.map((name) => String((project && project[name]) || "")));
    const room = Module["_projectSizes"]() >> 2;
    for (let i = 0; i < PROJECT.length; ++i) HEAPU32[room + i] = sizes[items.length + i];
    return sizes.slice(0, items.length);
  }
  Module["projectLabels"] = () => list(Module["_projectLabels"]());
  Module["reportHtml"] = (project) => {
    textsAndProject(project);
    return text(Module["_reportHtml"]());
  };
  // inputs: {plate: {text, position}, rivet: {text, position}, thickness, force, perRow, kind, separator, project}.
  function caseData(call, inputs) {
    const sizes = textsAndProject(inputs.project, inputs.plate.text, inputs.rivet.text, inputs.thickness,
      inputs.force, inputs.perRow, inputs.separator);
    return text(call(sizes[0], int(inputs.plate.position), sizes[1], int(inputs.rivet.position), sizes[2], sizes[3],
      sizes[4], int(inputs.kind), sizes[5]));
  }
  Module["saveData"] = (inputs) => caseData(Module["_saveData"], inputs);
  Module["suggestedFileName"] = (inputs) => caseData(Module["_suggestedFileName"], inputs);
  // A file's first bytes, its name and the page's separator: the inputs (their
  // numbers as read with it) with the values adopted, or {reason} with the
  // error box's text as the box shows it: {before, outside: the name, after}.
  Module["openData"] = (fileBytes, fileName, separator) => {
    const items = list(Module["_openData"](...texts(fileBytes, fileName, separator)));
    if (items[0] === "refused") return { reason: { before: items[1], outside: items[2], after: items[3] } };
    // (Indexed: the loader's minifier drops a destructuring with a hole.)
    return {
      plate: { text: items[1], position: Number(items[2]) },
      rivet: { text: items[3], position: Number(items[4]) },
      thickness: items[5], force: items[6], perRow: items[7], kind: Number(items[8]),
      project: Object.fromEntries(PROJECT.map((name, i) => [name, items[9 + i]])),
      // The values adopted, in the checks' order: a text where typed, else null.
      adopted: items.slice(9 + PROJECT.length).map((record) => (record === "" ? null : record.slice(1))),
    };
  };
  Module["dataFileLimit"] = () => Module["_dataFileLimit"]() >>> 0;
})();
