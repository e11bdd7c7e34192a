// SPDX-License-Identifier: MIT
// The WebAssembly build over batch lines, written as `nity-calc --batch` writes them:
//   node wasm_batch.js nity-node.js SEPARATOR < cases.tsv > out.txt
// Each case starts from the start-up state, as the calculator's do.
"use strict";
const fs = require("fs");
const path = require("path");

const [modulePath, separator] = process.argv.slice(2);
const nity = require(path.resolve(modulePath))();

const kinds = { lap: 0, cover: 1 };
function position(text, entries) {
  if (/^#-?\d+$/.test(text)) return Number(text.slice(1));
  return entries.indexOf(text);
}
const plates = nity.plateEntries();
const rivets = nity.rivetEntries();
const outputs = nity.outputs();
const utf8 = new TextDecoder();

const input = fs.readFileSync(0, "utf8");
const lines = input.split("\n");
if (lines[lines.length - 1] === "") lines.pop();
const out = [];
for (const line of lines) {
  const [force, thickness, perRow, plate, rivet, kind] = line.replace(/\r$/, "").split("\t");
  const flat = utf8.decode(nity.calculate(force, thickness, perRow, position(plate, plates),
    position(rivet, rivets), kinds[kind], separator));
  // The events' string: "s" + output index, or "m" / "e", then "length:text" (UTF-16 length).
  for (let at = 0; at < flat.length;) {
    const show = flat[at] === "s";
    const colon = flat.indexOf(":", at);
    const end = colon + 1 + Number(flat.slice(at + (show ? 2 : 1), colon));
    const text = flat.slice(colon + 1, end);
    if (show) {
      const o = outputs[Number(flat[at + 1])];
      out.push(`${o.control}\t${o.caption}\t${text}\n`);
    } else {
      out.push(`${flat[at] === "m" ? "message" : "error"}\t\t${text}\n`);
    }
    at = end;
  }
  out.push("\n");
}
process.stdout.write(out.join(""));
