// SPDX-License-Identifier: MIT
// Data files on the page: "Otwórz dane…" (a file chooser, Ctrl+O, or a file
// dropped on the page) and "Zapisz dane…" (a download, Ctrl+Shift+S), in the
// same format as the window's, read and written by the core.
"use strict";

(() => {
  // A text of the window's, in the page's language (make_page.py writes the catalogue).
  const catalogue = JSON.parse(document.getElementById("catalogue").textContent);
  const tr = (text) => catalogue[text] || text;

  function start(page) {
    const { core } = page;
    const bar = document.createElement("div");
    bar.id = "dataActions";
    Object.assign(bar.style, { display: "flex", gap: "6px", padding: "4px 8px" });
    const button = (id, text, keys) => {
      const b = document.createElement("button");
      b.type = "button";
      b.id = id;
      b.textContent = text;
      b.setAttribute("aria-keyshortcuts", keys);
      bar.append(b);
      return b;
    };
    const openButton = button("openData", tr("Otwórz dane…"), "Control+O");
    const saveButton = button("saveData", tr("Zapisz dane…"), "Control+Shift+S");
    const chooser = document.createElement("input");
    chooser.type = "file";
    chooser.id = "dataFile";
    chooser.accept = ".nity,application/x-nity+json";
    chooser.hidden = true;
    bar.append(chooser);
    // Beside the note's buttons under the window, where the page has them.
    (document.getElementById("tools") || document.body).append(bar);

    // Only as much of a file as decides it: one byte past the limit refuses it.
    async function open(file) {
      if (!(await page.whole())) return;
      const bytes = new Uint8Array(await file.slice(0, core("dataFileLimit") + 1).arrayBuffer());
      const data = core("openData", bytes, file.name, page.separator());
      if (data.reason !== undefined) {
        await page.showError(data.reason);
      } else {
        await page.fill(data);
        if (page.noteFields) page.noteFields.take(data.project);
        if (page.checks) page.checks.take(data.adopted);
      }
    }
    async function save() {
      if (!(await page.whole())) return;
      const inputs = { ...page.inputs(), project: page.noteFields ? page.noteFields.current() : {} };
      const url = URL.createObjectURL(new Blob([core("saveData", inputs)], { type: "application/x-nity+json" }));
      const link = document.createElement("a");
      link.href = url;
      link.download = core("suggestedFileName", inputs);
      document.body.append(link);
      link.click();
      link.remove();
      setTimeout(() => URL.revokeObjectURL(url), 60000);
    }

    openButton.addEventListener("click", () => chooser.click());
    chooser.addEventListener("change", () => {
      const file = chooser.files[0];
      chooser.value = "";
      if (file) open(file);
    });
    saveButton.addEventListener("click", save);
    document.addEventListener("keydown", (e) => {
      if (!e.ctrlKey || e.altKey || e.metaKey) return;
      if (e.key.toLowerCase() === "o" && !e.shiftKey) {
        e.preventDefault();
        chooser.click();
      } else if (e.key.toLowerCase() === "s" && e.shiftKey) {
        e.preventDefault();
        save();
      }
    });
    // One dropped file opens; anything else dropped is left to the page.
    const droppedFile = (e) => {
      const files = e.dataTransfer && e.dataTransfer.files;
      return files && files.length === 1 ? files[0] : null;
    };
    document.addEventListener("dragover", (e) => {
      if (e.dataTransfer && Array.from(e.dataTransfer.types).includes("Files")) e.preventDefault();
    });
    document.addEventListener("drop", (e) => {
      const file = droppedFile(e);
      if (!file) return;
      e.preventDefault();
      open(file);
    });
  }

  if (window.nityPage) start(window.nityPage);
  else document.addEventListener("nity-page", (e) => start(e.detail), { once: true });
})();
