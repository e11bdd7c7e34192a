// SPDX-License-Identifier: MIT
// A page script without its comments, indentation and blank lines, for the
// bytes a first visit waits for: node strip_js.js IN OUT (acorn finds the
// comments and the template strings, whose lines stay as they are).
"use strict";
const acorn = require("acorn");
const fs = require("fs");

const [input, output] = process.argv.slice(2);
const source = fs.readFileSync(input, "utf8");
const comments = [];
const templates = [];
for (const token of acorn.tokenizer(source, { ecmaVersion: "latest", onComment: comments })) {
  if (token.type === acorn.tokTypes.template || token.type === acorn.tokTypes.invalidTemplate)
    templates.push([token.start, token.end]);
}
const inTemplate = (at) => templates.some(([start, end]) => start < at && at <= end);
// A block comment becomes a blank, which keeps the tokens around it apart.
let text = "";
let at = 0;
for (const comment of comments) {
  text += source.slice(at, comment.start) + (comment.type === "Block" ? " " : "");
  at = comment.end;
}
text += source.slice(at);
// Offsets moved with the comments: the templates are found again in the text left.
templates.length = 0;
for (const token of acorn.tokenizer(text, { ecmaVersion: "latest" })) {
  if (token.type === acorn.tokTypes.template || token.type === acorn.tokTypes.invalidTemplate)
    templates.push([token.start, token.end]);
}
const lines = [];
let start = 0;
for (const line of text.split("\n")) {
  const kept = inTemplate(start) ? line : line.trim();
  if (kept !== "" || inTemplate(start)) lines.push(kept);
  start += line.length + 1;
}
fs.writeFileSync(output, lines.join("\n") + "\n");
