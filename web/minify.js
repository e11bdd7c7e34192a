// SPDX-License-Identifier: MIT
// A page script or style sheet at its smallest, for the bytes a first visit
// waits for: node minify.js IN OUT (IN may be OUT). Scripts through terser
// (names inside each script shortened, dead code dropped; the names the parts
// share are properties of window and stay), style sheets through clean-css
// (level 1: comments and blanks out, each rule as it was).
"use strict";
const fs = require("fs");

const [input, output] = process.argv.slice(2);
const source = fs.readFileSync(input, "utf8");

async function minified() {
  if (input.endsWith(".css")) {
    const CleanCSS = require("clean-css");
    const result = new CleanCSS({ level: 1 }).minify(source);
    if (result.errors.length > 0) throw new Error(result.errors.join("\n"));
    return result.styles;
  }
  const { minify } = require("terser");
  const result = await minify(source, { ecma: 2020, compress: true, mangle: true, format: { comments: false } });
  return result.code;
}

minified().then((text) => fs.writeFileSync(output, `${text}\n`), (error) => {
  console.error(`${input}: ${error.message}`);
  process.exit(1);
});
