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
  const $ = (id) => document.getElementById(id);
  // A field's limit, the window's, as the page's own fields have it (make_page.py).
  const LONGEST = $("Edit1").maxLength;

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
    // An element with its properties and children.
    function element(tag, properties, ...children) {
      const made = Object.assign(document.createElement(tag), properties);
      made.append(...children);
      return made;
    }
    function build() {
      const close = element("button", { type: "button", className: "close", tabIndex: -1, textContent: "×" });
      close.setAttribute("aria-label", tr("Zamknij"));
      const grid = element("div", { className: "grid" });
      core("projectLabels").forEach((label, i) => {
        const id = `reportField-${NAMES[i]}`;
        grid.append(element("label", { htmlFor: id, textContent: `${label}:` }),
                    element("input", { type: "text", id, name: NAMES[i], maxLength: LONGEST, autocomplete: "off" }));
      });
      const cancel = element("button", { type: "button", id: "reportFieldsCancel", textContent: tr("Anuluj") });
      const form = element("form", {},
        element("div", { className: "caption" },
                element("span", { id: "reportFieldsCaption", textContent: tr("Dane raportu") }), close),
        element("div", { className: "body" },
                element("p", { id: "reportFieldsIntro", textContent: tr("Dane w nagłówku raportu (PDF i wydruk):") }),
                grid),
        element("div", { className: "buttons" },
                element("button", { type: "submit", id: "reportFieldsOk", textContent: "OK" }), cancel));
      dialog = element("dialog", { id: "reportFields", className: "box fields" }, form);
      dialog.setAttribute("aria-labelledby", "reportFieldsCaption");
      dialog.setAttribute("aria-describedby", "reportFieldsIntro");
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
    async function ask() {
      if (dialog === null) {
        if (!(await page.whole())) return false;  // the labels are the whole core's
        if (dialog === null) build();
      }
      if (dialog.open) return false;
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

    const button = element("button", { type: "button", id: "noteFields", textContent: tr("Dane raportu…") });
    button.addEventListener("click", () => ask());
    $("openReport").after(button);
  }

  if (window.nityPage) start(window.nityPage);
  else document.addEventListener("nity-page", (e) => start(e.detail), { once: true });
})();
