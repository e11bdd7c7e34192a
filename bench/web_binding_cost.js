// SPDX-License-Identifier: MIT
// One calculation through the page's WebAssembly binding beside the same
// calculation natively (web-binding-native, the same loop in C++), measured in
// one run as interleaved pairs:
//   node bench/web_binding_cost.js NITY_NODE_JS WEB_BINDING_NATIVE [PAIRS]
// Prints per pair the native and binding nanoseconds per case, then the
// ratios' median with their range: the binding's call with its one string
// per case read (UTF-8 bytes decoded), and the call with the page taking the string apart into events; each
// against the same loop natively and against the bare calculation natively.
"use strict";
const childProcess = require("child_process");
const fs = require("fs");
const os = require("os");
const path = require("path");
const flatEvents = require("../web/flat_events.js");

const [modulePath, nativePath, pairsText] = process.argv.slice(2);
if (!modulePath || !nativePath) {
  console.error("usage: node web_binding_cost.js NITY_NODE_JS WEB_BINDING_NATIVE [PAIRS]");
  process.exit(2);
}
const pairs = Number(pairsText || 11);
const nity = require(path.resolve(modulePath))();

// Cases of the shape the batch benchmark uses, from a fixed seed: forces and
// thicknesses with decimals, every plate and rivet row, both joint kinds.
const COUNT = 2000;
let seed = 20261222n;
function next(range) {
  seed = (seed * 6364136223846793005n + 1442695040888963407n) & 0xffffffffffffffffn;
  return Number((seed >> 33n) % BigInt(range));
}
const cases = [];
for (let i = 0; i < COUNT; ++i) {
  cases.push([`${1 + next(2000)},${next(1000)}`, `${1 + next(60)},${next(100)}`, String(1 + next(11)),
    next(17) + 1, next(17) + 1, next(2), ","]);
}
const file = path.join(fs.mkdtempSync(path.join(os.tmpdir(), "web-binding-")), "cases.tsv");
fs.writeFileSync(file, cases.map((c) => c.join("\t")).join("\n") + "\n");

// The page's taking apart (web/app.js, core()).
const outputs = nity.outputs();
const utf8 = new TextDecoder();
const events = (bytes) => flatEvents(bytes, outputs);

const PASSES = 5;
let sink = 0;
function binding(apart) {
  const perPass = [];
  for (let pass = 0; pass < PASSES; ++pass) {
    const start = process.hrtime.bigint();
    for (const c of cases) {
      const bytes = nity.calculate(...c);
      sink += apart ? events(bytes).length : utf8.decode(bytes).length;
    }
    perPass.push(Number(process.hrtime.bigint() - start) / COUNT);
  }
  return Math.min(...perPass);
}
// The binding's loop natively, and the bare calculation natively.
function native() {
  const out = childProcess.execFileSync(nativePath, [file, String(PASSES)], { encoding: "utf8" });
  const passes = out.trim().split("\n").map((line) => line.split("\t").map(Number));
  return { loop: Math.min(...passes.map((p) => p[0])), bare: Math.min(...passes.map((p) => p[1])) };
}

binding(true);  // warm-up: the engine's optimising tiers
const rows = [];
for (let i = 0; i < pairs; ++i) {
  const { loop: n, bare } = native();
  const call = binding(false);
  const apart = binding(true);
  rows.push({ n, bare, call, apart });
  console.log(`pair ${i + 1}: native ${n.toFixed(0)} ns (bare calculation ${bare.toFixed(0)} ns), ` +
    `binding ${call.toFixed(0)} ns, with events taken apart ${apart.toFixed(0)} ns per case`);
}
function summary(values) {
  const sorted = [...values].sort((a, b) => a - b);
  const median = sorted[Math.floor(sorted.length / 2)];
  return `${median.toFixed(2)}x (range ${sorted[0].toFixed(2)}-${sorted[sorted.length - 1].toFixed(2)}x, ` +
    `${sorted.length} pairs)`;
}
console.log(`binding / native per case: ${summary(rows.map((r) => r.call / r.n))}`);
console.log(`binding with events taken apart / native: ${summary(rows.map((r) => r.apart / r.n))}`);
console.log(`binding / native bare calculation: ${summary(rows.map((r) => r.call / r.bare))}`);
console.log(`binding with events taken apart / native bare calculation: ${summary(rows.map((r) => r.apart / r.bare))}`);
fs.rmSync(path.dirname(file), { recursive: true });
if (sink === 0) console.log("(no events)");
