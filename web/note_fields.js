// SPDX-License-Identifier: MIT
// The note's fields on the page, as the window's "Dane raportu": project,
// element, author, checker and remarks for the header of every note. Asked
// before the first note, changed with "Dane raportu…" beside "Raport",
// remembered in the browser only once confirmed with OK; a data file that has
// them brings them as if confirmed (data.js), and a saved file carries them.
"use strict";

(() => {
  const STORE = "nity-note-fields";
  // The binding's order (web/binding_calls.js).
  const NAMES = ["project", "element", "author", "checker", "note"];
  // A field's limit, the window's (a line edit's).
  const LONGEST = 32767;
  const $ = (id) => document.getElementById(id);

  const empty = () => Object.fromEntries(NAMES.map((name) => [name, ""]));
  const cleaned = (given) => Object.fromEntries(NAMES.map(
    (name) => [name, given && typeof given[name] === "string" ? given[name].slice(0, LONGEST) : ""]));

  function start(page) {
    const { core, tr } = page;
    let fields = empty();
    let known = false;
    try {
      const kept = localStorage.getItem(STORE);
      if (kept !== null) {
        fields = cleaned(JSON.parse(kept));
        known = true;
      }
    } catch (e) {
      // no storage (or a damaged entry): asked again, kept for this visit only
    }
    function remember(next) {
      fields = cleaned(next);
      known = true;
      try {
        localStorage.setItem(STORE, JSON.stringify(fields));
      } catch (e) {
        // no storage: kept for this visit
      }
    }

    // The dialog, built the first time it is needed.
    let dialog = null;
    function build() {
      dialog = document.createElement("dialog");
      dialog.id = "reportFields";
      dialog.className = "box fields";
      dialog.setAttribute("aria-labelledby", "reportFieldsCaption");
      dialog.setAttribute("aria-describedby", "reportFieldsIntro");
      const form = document.createElement("form");
      const caption = document.createElement("div");
      caption.className = "caption";
      const title = document.createElement("span");
      title.id = "reportFieldsCaption";
      title.textContent = tr("Dane raportu");
      const close = document.createElement("button");
      close.type = "button";
      close.className = "close";
      close.tabIndex = -1;
      close.setAttribute("aria-label", tr("Zamknij"));
      close.textContent = "×";
      caption.append(title, close);
      const body = document.createElement("div");
      body.className = "body";
      const intro = document.createElement("p");
      intro.id = "reportFieldsIntro";
      intro.textContent = tr("Dane w nagłówku raportu (PDF i wydruk):");
      const grid = document.createElement("div");
      grid.className = "grid";
      core("projectLabels").forEach((label, i) => {
        const field = document.createElement("input");
        field.type = "text";
        field.id = `reportField-${NAMES[i]}`;
        field.name = NAMES[i];
        field.maxLength = LONGEST;
        field.autocomplete = "off";
        const caption = document.createElement("label");
        caption.htmlFor = field.id;
        caption.textContent = `${label}:`;
        grid.append(caption, field);
      });
      body.append(intro, grid);
      const buttons = document.createElement("div");
      buttons.className = "buttons";
      const ok = document.createElement("button");
      ok.type = "submit";
      ok.id = "reportFieldsOk";
      ok.textContent = "OK";
      const cancel = document.createElement("button");
      cancel.type = "button";
      cancel.id = "reportFieldsCancel";
      cancel.textContent = tr("Anuluj");
      buttons.append(ok, cancel);
      form.append(caption, body, buttons);
      dialog.append(form);
      document.body.append(dialog);
      // Enter in a field is OK, as the window's default button; Esc, × and Anuluj cancel.
      form.addEventListener("submit", (e) => {
        e.preventDefault();
        dialog.close("ok");
      });
      close.addEventListener("click", () => dialog.close(""));
      cancel.addEventListener("click", () => dialog.close(""));
    }

    // The dialog filled with the current fields; true when confirmed (they are then remembered).
    function ask() {
      if (dialog === null) build();
      if (dialog.open) return Promise.resolve(false);
      const back = document.activeElement;
      for (const name of NAMES) $(`reportField-${name}`).value = fields[name];
      dialog.returnValue = "";
      return new Promise((resolve) => {
        dialog.addEventListener("close", () => {
          const confirmed = dialog.returnValue === "ok";
          if (confirmed) remember(Object.fromEntries(NAMES.map((name) => [name, $(`reportField-${name}`).value])));
          if (back && back.isConnected) back.focus();
          resolve(confirmed);
        }, { once: true });
        dialog.showModal();
        $(`reportField-${NAMES[0]}`).focus();
      });
    }

    page.noteFields = {
      current: () => ({ ...fields }),
      // Before a note: true once the fields are known, asking the first time.
      ready: () => (known ? Promise.resolve(true) : ask()),
      ask,
      // A data file's fields; one without any leaves the current ones.
      take(given) {
        const next = cleaned(given);
        if (NAMES.some((name) => next[name] !== "")) remember(next);
      },
    };

    const button = document.createElement("button");
    button.type = "button";
    button.id = "noteFields";
    button.textContent = tr("Dane raportu…");
    button.addEventListener("click", () => ask());
    $("openReport").after(button);
  }

  if (window.nityPage) start(window.nityPage);
  else document.addEventListener("nity-page", (e) => start(e.detail), { once: true });
})();
