// SPDX-License-Identifier: MIT
// The checks panel, as the window's "Sprawdzenie…": the joint of the last
// completed calculation as it is to be built, checked by the core
// (web/checks_binding.cpp). The values adopted stand as fields filled with
// their defaults (the cover plates as a choice of one or two), the checks as
// a table with value, allowable, utilisation and verdict, then the verdict on
// the whole joint with the governing check, the joint's length, the remarks
// and the assumptions. Every change of a field computes the checks again; a
// field emptied takes its default again, and a field not typed follows the
// next calculation. The values typed go into a data file saved from the page
// and come from one opened (data.js).
// "Sprawdzenie…" (F7), enabled after a calculation that ran to its end, shows
// the panel and puts the focus into it; Tab stays inside it (app.js), Esc or
// its × close it and give the focus back to "Sprawdzenie…". On a narrow screen
// it covers the page.
"use strict";

(() => {
  const $ = (id) => document.getElementById(id);
  // A text of the window's, in the page's language (make_page.py writes the catalogue).
  const catalogue = JSON.parse($("catalogue").textContent);
  const tr = (text) => catalogue[text] || text;
  // With the window's numbered places: "%1 (%2): %3".
  const filled = (text, ...parts) => tr(text).replace(/%([1-9])/g, (place, n) => String(parts[Number(n) - 1]));

  // An element with its properties, attributes ({attrs}) and children.
  function element(tag, properties, ...children) {
    const { attrs, ...own } = properties || {};
    const made = Object.assign(document.createElement(tag), own);
    for (const [name, value] of Object.entries(attrs || {})) made.setAttribute(name, value);
    made.append(...children);
    return made;
  }
  // A rich text from the core, [[text, subscript], ...], as nodes.
  const rich = (pieces) => pieces.map(([text, subscript]) => (subscript ? element("sub", { textContent: text }) : text));
  const flat = (pieces) => pieces.map(([text]) => text).join("");

  // The table's columns, as the window's.
  const COLUMNS = ["Warunek", "Wzór", "Z liczbami", "Wartość", "Dopuszczalne", "Wykorzystanie", "Wynik"];

  // The panel itself, made the first time it is opened (or a data file
  // gives it values), so that the page's start does no work for it.
  function build(page, button) {
    const { core } = page;
    const narrow = window.matchMedia("(max-width: 879.98px)");

    const close = element("button", { type: "button", id: "checksClose", className: "close", textContent: "×",
      attrs: { "aria-label": tr("Zamknij") } });
    const fieldsBox = element("div", { className: "fields", attrs: { role: "group", "aria-labelledby": "checksAdopted" } });
    const head = element("tr", { attrs: { role: "row" } },
      ...COLUMNS.map((name) => element("th", { scope: "col", textContent: tr(name), attrs: { role: "columnheader" } })));
    const rows = element("tbody", { attrs: { role: "rowgroup" } });
    const table = element("table", { id: "checksTable", attrs: { role: "table", "aria-labelledby": "checksConditions" } },
      element("thead", { attrs: { role: "rowgroup" } }, head), rows);
    // Not a live region: the page says one thing per calculation (app.js); a
    // field's description carries the verdict instead.
    const summary = element("p", { id: "checksSummary" });
    const length = element("p", { id: "checksLength" });
    const notes = element("div", { id: "checksNotes" });
    const caption = element("div", { className: "caption" },
      element("span", { id: "checksCaption", textContent: tr("Sprawdzenie") }), close);
    const panel = element("dialog", { id: "checksPanel", attrs: { "aria-labelledby": "checksCaption" } }, caption,
      element("div", { className: "scroll" },
        element("h2", { id: "checksAdopted", textContent: tr("Wartości przyjęte") }), fieldsBox,
        element("h2", { id: "checksConditions", textContent: tr("Warunki") }),
        element("div", { className: "table" }, table),
        summary, length, notes));
    document.body.append(panel);
    // Dragged by its caption, as the formulas window is.
    page.movable(panel, caption);

    // One row of the fields for each adopted value, in the core's order; the
    // cover plates are a choice of one or two.
    let fields = core("checks", page.separator()).fields;
    const controls = fields.map((field, index) => {
      const id = `adopted-${field.key}`;
      let input;
      if (field.key === "covers") {
        input = element("select", { id },
          element("option", { value: "1", textContent: tr("1 – jedna nakładka") }),
          element("option", { value: "2", textContent: tr("2 – dwie nakładki") }));
        // A stop of the panel's Tab order (app.js takes the stops with a tabindex).
        input.tabIndex = 0;
        input.addEventListener("change", () => typed(index, input.value));
      } else {
        input = element("input", { type: "text", id, autocomplete: "off", spellcheck: false,
          inputMode: field.whole ? "numeric" : "decimal", maxLength: 32767 });
        input.addEventListener("input", () => typed(index, input.value));
        // Left empty, it shows its default again.
        input.addEventListener("blur", () => {
          if (input.value === "" && fields[index].value) input.value = fields[index].value.text;
        });
      }
      input.setAttribute("aria-label", field.name);
      const row = {
        symbol: element("label", { htmlFor: id, className: "symbol" }),
        input,
        unit: element("span", { className: "unit" }),
        rule: element("span", { className: "rule", id: `${id}-rule` }),
      };
      input.setAttribute("aria-describedby", `${row.rule.id} checksSummary`);
      fieldsBox.append(row.symbol, input, row.unit, row.rule);
      return row;
    });

    function typed(index, text) {
      core("setAdopted", index, text.trim() === "" ? null : text);
      refresh();
    }

    function showFields(result) {
      fields = result.fields;
      fields.forEach((field, index) => {
        const row = controls[index];
        for (const part of Object.values(row)) part.hidden = !field.shown;
        row.symbol.replaceChildren(...rich(field.symbol));
        row.symbol.title = field.name;
        row.unit.textContent = field.unit;
        row.rule.replaceChildren(...(field.value ? rich(field.value.rule) : []));
        row.input.disabled = !result.calculation;
        const shownDefault = field.value ? field.value.text : "";
        if (row.input instanceof HTMLSelectElement) {
          row.input.value = field.value ? (field.value.number >= 2 ? "2" : "1") : (field.typed === "2" ? "2" : "1");
          return;
        }
        row.input.placeholder = shownDefault;
        // A field not typed shows the default, unless the user has just emptied it.
        if (field.typed === null && row.input.value !== shownDefault &&
            (row.input.value !== "" || document.activeElement !== row.input)) row.input.value = shownDefault;
      });
    }

    function cell(column, ...children) {
      return element("td", { attrs: { role: "cell", "data-label": tr(COLUMNS[column]) } }, ...children);
    }
    const part = (name, text) => element("span", { textContent: text, attrs: { "data-part": name } });
    function showChecks(result) {
      rows.replaceChildren(...(result.checks || []).map((check) => {
        const unit = check.unit ? ` ${check.unit}` : "";
        const allowable = [`${check.relation} `];
        if (check.allowableSymbol.length > 0) allowable.push(...rich(check.allowableSymbol), " = ");
        allowable.push(part("allowable", check.allowable), unit);
        const row = element("tr", { attrs: { role: "row", "data-check": check.key } },
          cell(0, check.name),
          cell(1, ...rich(check.symbol), " = ", ...rich(check.formula)),
          cell(2, check.numbers),
          cell(3, part("value", check.value), unit),
          cell(4, ...allowable),
          cell(5, ...(check.utilisation ? [part("utilisation", check.utilisation), " %"] : [])),
          cell(6, part("verdict", check.verdict)));
        row.classList.toggle("governing", check.governing);
        row.classList.toggle("unmet", !check.met);
        return row;
      }));
      table.hidden = !result.checks;
    }

    function showNotes(result) {
      length.replaceChildren(...(result.lengthName ? [`${result.lengthName}: `, ...rich(result.length)] : []));
      const lists = [];
      for (const [heading, lines] of [["Uwagi", result.remarks], ["Założenia", result.assumptions]]) {
        if (!lines || lines.length === 0) continue;
        lists.push(element("h3", { textContent: tr(heading) }),
          element("ul", {}, ...lines.map((line) => element("li", {}, ...rich(line)))));
      }
      notes.replaceChildren(...lists);
    }

    // The checks computed again, with the values as they are typed now.
    function refresh() {
      const result = core("checks", page.separator());
      showFields(result);
      showChecks(result);
      if (!result.calculation) summary.textContent = tr("Brak ukończonego obliczenia: naciśnij „OBLICZ”.");
      else if (result.error) summary.textContent = filled("%1 (%2): %3", result.error.name, result.error.symbol,
        result.error.message);
      else summary.textContent = result.summary;
      showNotes(result);
    }

    // Shown, it puts the focus on its first field (show() would give it to
    // the close box); shown already, it takes the focus where it has none.
    function open() {
      if (button.disabled) return;
      const shown = panel.open;
      if (!shown) {
        refresh();
        panel.show();
      }
      panel.classList.remove("behind");
      if (shown && panel.contains(document.activeElement)) return;
      const first = controls.map((row) => row.input).find((input) => !input.hidden && !input.disabled);
      (first || close).focus();
    }
    function shut() {
      const hadFocus = panel.contains(document.activeElement);
      panel.close();
      if (hadFocus) (button.disabled ? $("Button1") : button).focus();
    }
    close.addEventListener("click", shut);
    panel.addEventListener("keydown", (e) => {
      if (e.key === "Escape" && !e.altKey && !e.ctrlKey && !e.metaKey && !e.shiftKey) {
        e.preventDefault();
        shut();
      }
    });
    // Over the main window, it goes behind it when the main window takes the
    // focus, as the formulas window does; on a narrow screen it is the page.
    panel.addEventListener("pointerdown", () => panel.classList.remove("behind"));
    panel.addEventListener("focusin", () => panel.classList.remove("behind"));
    $("Form1").addEventListener("focusin", () => {
      if (panel.open && !narrow.matches) panel.classList.add("behind");
    });

    refresh();
    return {
      open,
      // An open panel shows the checks of the calculation just made (or that there are none).
      calculated() {
        if (panel.open) refresh();
      },
      // A data file's values, in the checks' order (a text, or null for the
      // default): they replace every field's.
      take(adopted) {
        controls.forEach((row, index) => {
          const text = adopted && typeof adopted[index] === "string" ? adopted[index] : null;
          core("setAdopted", index, text);
          if (row.input instanceof HTMLInputElement) row.input.value = text ?? "";
        });
        refresh();
      },
    };
  }

  function start(page) {
    const button = element("button", { type: "button", id: "openChecks", textContent: tr("Sprawdzenie…"),
      title: `${tr("Sprawdzenie…")} (F7)`, disabled: true, attrs: { "aria-keyshortcuts": "F7" } });
    ($("noteFields") || $("openReport")).after(button);
    let panel = null;
    const made = () => panel || (panel = build(page, button));
    // The panel is the whole core's.
    const open = async () => {
      if (!button.disabled && (await page.whole()) && !button.disabled) made().open();
    };
    button.addEventListener("click", open);
    document.addEventListener("keydown", (e) => {
      if (e.key !== "F7" || e.altKey || e.ctrlKey || e.metaKey || e.shiftKey) return;
      if (document.querySelector("dialog.box[open]")) return;
      e.preventDefault();
      open();
    });
    // Each calculation: the action follows whether one ran to its end.
    document.addEventListener("nity-note", (e) => {
      button.disabled = !e.detail.ready;
      if (panel) panel.calculated();
    });
    page.checks = {
      take: async (adopted) => {
        if (await page.whole()) made().take(adopted);
      },
    };
  }

  if (window.nityPage) start(window.nityPage);
  else document.addEventListener("nity-page", (e) => start(e.detail), { once: true });
})();
