// SPDX-License-Identifier: MIT
// The WebAssembly build over batch lines, written as `nity-calc --batch` writes them:
//   node wasm_batch.js nity-node.js SEPARATOR < cases.tsv > out.txt
// Each case starts from the start-up state, as the calculator's do.
"use strict";
const fs = require("fs");
const path = require("path");
const flatEvents = require("../../web/flat_events.js");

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

const input = fs.readFileSync(0, "utf8");
const lines = input.split("\n");
if (lines[lines.length - 1] === "") lines.pop();
const out = [];
for (const line of lines) {
  const [force, thickness, perRow, plate, rivet, kind] = line.replace(/\r$/, "").split("\t");
  const bytes = nity.calculate(force, thickness, perRow, position(plate, plates),
    position(rivet, rivets), kinds[kind], separator);
  for (const event of flatEvents(bytes, outputs)) {
    out.push(event.kind === "show" ? `${event.control}\t${event.caption}\t${event.text}\n`
                                   : `${event.kind}\t\t${event.text}\n`);
  }
  out.push("\n");
}
process.stdout.write(out.join(""));
