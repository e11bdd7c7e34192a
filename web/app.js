// SPDX-License-Identifier: MIT
// The calculator's page: the window's handlers over the core in WebAssembly.
"use strict";

(() => {
  // A compiled core started by its loader's factory. A browser that
  // instantiates only small modules at once gets it instantiated in the background.
  const instantiate = (create, module) => create({
    instantiateWasm(imports, receive) {
      try {
        const instance = new WebAssembly.Instance(module, imports);
        receive(instance, module);
        return instance.exports;
      } catch (e) {
        if (!(e instanceof RangeError)) throw e;
        WebAssembly.instantiate(module, imports).then((instance) => receive(instance, module), console.error);
        return {};
      }
    },
  });
  // The core first: its WebAssembly, compiling already (web/core_start.js),
  // starts once compiled: the start core where the page is served, the whole
  // core otherwise ({nity, whole}).
  const coreLoading = window.nityCore.first.then(
    ({ create, module, whole }) => instantiate(create, module).then((nity) => ({ nity, whole })));
  const $ = (id) => document.getElementById(id);
  // A text in the page's language: the English page carries its catalogue
  // (make_page.py), the Polish one none; "{}" places are filled in order.
  const catalogue = JSON.parse($("catalogue").textContent);
  function tr(text, ...parts) {
    let next = 0;
    return (catalogue[text] || text).replace(/\{\}/g, () => String(parts[next++]));
  }

  // The separator of the browser's language: a comma for Polish, a point for
  // English; "." when the language gives none. Read when first used, as the
  // browser's number data take tens of milliseconds to load, and again after
  // the language changes.
  function languageSeparator() {
    try {
      const part = new Intl.NumberFormat(navigator.language).formatToParts(1.5).find((p) => p.type === "decimal");
      if (part && part.value) return Array.from(part.value)[0];
    } catch (e) {
      // an unknown language: the point
    }
    return ".";
  }
  let knownSeparator = null;
  const separator = () => knownSeparator ?? (knownSeparator = languageSeparator());
  window.addEventListener("languagechange", () => { knownSeparator = null; });

  // A message text as the box shows it (the core's boxText has broken its lines
  // and made its control characters visible). A text from outside stands
  // isolated, so that no direction mark or override in it reorders the rest of
  // the message: given apart ({before, outside, after}: a file's name), or,
  // in the calculation's messages, what the user typed between the first and
  // the last apostrophe ("'1,5x' is not a valid ...").
  function fillMessage(paragraph, text) {
    if (typeof text !== "string") {
      const outside = document.createElement("bdi");
      outside.textContent = text.outside;
      paragraph.replaceChildren(text.before, outside, text.after);
      return;
    }
    const first = text.indexOf("'");
    const last = text.lastIndexOf("'");
    if (first < 0 || last <= first) {
      paragraph.textContent = text;
      return;
    }
    const typed = document.createElement("bdi");
    typed.textContent = text.slice(first + 1, last);
    paragraph.replaceChildren(text.slice(0, first + 1), typed, text.slice(last));
  }

  // A message box with one OK and a close box; resolves when the box is closed
  // in any way. The calculation's error texts are the platform's English ones.
  function showBox(id, text, kind, caption, english = kind === "error") {
    const box = $(id);
    box.classList.remove("error", "information");
    if (kind) box.classList.add(kind);
    if (caption !== undefined) $(id + "Caption").textContent = caption;
    const paragraph = $(id + "Text");
    fillMessage(paragraph, text);
    if (english) paragraph.lang = "en"; else paragraph.removeAttribute("lang");
    return new Promise((resolve) => {
      box.addEventListener("close", () => resolve(), { once: true });
      box.showModal();
      $(id + "Ok").focus();
    });
  }
  // Tab and Shift+Tab stay inside the window that has the focus when it is a
  // box (modal: also when the focus has slipped out of it) or the formulas
  // window, as they would in a window of its own; the main window's order is
  // its own (start, below).
  document.addEventListener("keydown", (e) => {
    if (e.key !== "Tab" || e.altKey || e.ctrlKey || e.metaKey) return;
    const active = document.activeElement;
    const dialog = (active && active.closest("dialog[open]")) || document.querySelector("dialog.box[open]");
    if (!dialog) return;
    e.preventDefault();
    const stops = Array.from(dialog.querySelectorAll("button, input, [tabindex]")).filter(
      (el) => el.tabIndex >= 0 && !el.disabled && el.getClientRects().length > 0);
    if (stops.length === 0) return;
    const at = stops.indexOf(active);
    const step = e.shiftKey ? stops.length - 1 : 1;
    stops[at < 0 ? (e.shiftKey ? stops.length - 1 : 0) : (at + step) % stops.length].focus();
  });
  for (const id of ["message", "about"]) {
    $(id + "Ok").addEventListener("click", () => $(id).close());
    $(id + "Close").addEventListener("click", () => $(id).close());
  }

  // The formulas window is kept whole inside the viewport (its size is capped
  // by the style sheet), whatever the user or a smaller browser window did.
  // The message boxes need nothing: the browser centres them, capped in size.
  function keepInView(box) {
    if (!box.open) return;
    const r = box.getBoundingClientRect();
    const width = document.documentElement.clientWidth;
    const height = document.documentElement.clientHeight;
    const left = Math.max(0, Math.min(r.left, width - r.width));
    const top = Math.max(0, Math.min(r.top, height - r.height));
    if (left !== r.left || top !== r.top) {
      box.style.left = `${left}px`;
      box.style.top = `${top}px`;
    }
  }

  // The rows an open list shows (page.css: its height), as the window's does.
  const LIST_ROWS = 8;
  // A drop-down list with an editable field. onChange runs once for every
  // choice, after the field shows the chosen entry, and after every edit typed
  // into the field, which leaves no entry chosen (itemIndex -1).
  class EditableList {
    constructor(name, onChange) {
      this.field = $(name);
      this.list = $(name + "List");
      this.button = this.field.parentElement.querySelector(".open");
      this.entries = [];
      this.itemIndex = -1;
      this.active = -1;
      this.onChange = onChange;
      this.field.addEventListener("input", () => {
        this.itemIndex = -1;
        this.close();
        this.onChange();
      });
      this.field.addEventListener("keydown", (e) => this.key(e));
      this.button.addEventListener("mousedown", (e) => e.preventDefault());  // the field keeps the focus
      this.button.addEventListener("click", () => {
        if (this.isOpen()) this.close(); else this.open();
        this.field.focus();
      });
      this.list.addEventListener("mousedown", (e) => e.preventDefault());
      this.list.addEventListener("click", (e) => {
        const option = e.target.closest("[role=option]");
        if (option) this.choose(Number(option.dataset.index));
      });
      this.field.addEventListener("blur", () => this.close());
    }
    append(text) {
      const option = document.createElement("li");
      option.setAttribute("role", "option");
      option.id = `${this.field.id}Item${this.entries.length}`;
      option.dataset.index = String(this.entries.length);
      option.setAttribute("aria-selected", "false");
      option.textContent = text;
      this.list.append(option);
      this.entries.push(text);
    }
    isOpen() { return !this.list.hidden; }
    open() {
      if (this.entries.length === 0) return;
      this.list.hidden = false;
      this.field.setAttribute("aria-expanded", "true");
      this.highlight(this.itemIndex >= 0 ? this.itemIndex : 0);
    }
    close() {
      this.list.hidden = true;
      this.field.setAttribute("aria-expanded", "false");
      this.field.removeAttribute("aria-activedescendant");
      this.highlight(-1);
    }
    highlight(index) {
      this.active = index;
      this.list.querySelectorAll("[role=option]").forEach((option, i) => {
        option.setAttribute("aria-selected", String(i === index));
        if (i === index) {
          this.field.setAttribute("aria-activedescendant", option.id);
          option.scrollIntoView({ block: "nearest" });
        }
      });
    }
    choose(index) {
      this.itemIndex = index;
      this.field.value = this.entries[index];
      this.close();
      return this.onChange();
    }
    // The window's keys: Up and Down, and PageUp and PageDown alike, choose the
    // neighbouring entry of a closed list (Down from no entry chooses the
    // first); Alt+Down, Alt+Up and F4 open and close it; in the open list the
    // arrows move the highlight by one, PageUp and PageDown by a page (the
    // rows it shows but one), Enter chooses, Escape and Tab close it without a
    // choice. Home and End stay with the field, open or closed.
    key(e) {
      const open = this.isOpen();
      const vertical = e.key === "ArrowDown" || e.key === "ArrowUp";
      const page = e.key === "PageDown" || e.key === "PageUp";
      if (e.key === "F4" || (vertical && e.altKey)) {
        e.preventDefault();
        if (open) this.close(); else this.open();
      } else if ((vertical || page) && !e.altKey && !e.ctrlKey && !e.metaKey) {
        e.preventDefault();
        const step = e.key === "ArrowDown" || e.key === "PageDown" ? 1 : -1;
        if (open) {
          const by = page ? LIST_ROWS - 1 : 1;
          this.highlight(Math.min(this.entries.length - 1, Math.max(0, this.active + step * by)));
        } else {
          const next = this.itemIndex + step;
          if (next >= 0 && next < this.entries.length) this.choose(next);
        }
      } else if (e.key === "Enter" && open) {
        e.preventDefault();
        if (this.active >= 0) this.choose(this.active); else this.close();
      } else if (e.key === "Escape" && open) {
        e.preventDefault();
        this.close();
      } else if (e.key === "Tab" && open) {
        this.close();
      }
    }
  }

  // Dragging a window by its caption, kept inside the viewport.
  function movable(box, handle) {
    handle.addEventListener("pointerdown", (down) => {
      if (down.target.closest("button")) return;
      const start = box.getBoundingClientRect();
      const move = (e) => {
        box.style.left = `${start.left + e.clientX - down.clientX}px`;
        box.style.top = `${start.top + e.clientY - down.clientY}px`;
        keepInView(box);
      };
      handle.setPointerCapture(down.pointerId);
      handle.addEventListener("pointermove", move);
      handle.addEventListener("pointerup", () => handle.removeEventListener("pointermove", move), { once: true });
    });
  }

  // Every call into the core, in one place. The handlers' events come as the
  // UTF-8 bytes of one string, a view of the core's memory read at once, and are
  // taken apart by web/flat_events.js into {kind, control, caption, text}.
  // On the start core, the calls that change the core's state (its language,
  // the stored quantities of the lookups and calculations, the last run and
  // its moment) are kept, and made again in the same order in the whole core
  // when it comes (wholeCore), which then takes every call: it is then in the
  // very state the start core is in. The note, the copy text, the checks and
  // the data files are the whole core's alone.
  let binding = null;
  let outputs = null;
  const HANDLERS = new Set(["calculate", "plateStress", "rivetStress"]);
  const STATEFUL = new Set(["setLanguage", ...HANDLERS]);
  let kept = [];  // null on the whole core
  function core(name, ...args) {
    if (name === "setLanguage") outputs = null;  // the captions are the language's
    if (kept !== null && STATEFUL.has(name)) {
      // The calculation's moment, in the note of its run, the same when made again.
      if (name === "calculate") args.push(Date.now());
      kept.push([name, args]);
    }
    if (!HANDLERS.has(name)) return binding[name](...args);
    if (outputs === null) outputs = binding.outputs();
    return nityFlatEvents(binding[name](...args), outputs);
  }
  // The body's data-whole says where the whole core is: "loading", "true"
  // once in place, "failed" (asked for again when next needed).
  let wholeLoading = null;
  function wholeCore() {
    if (kept === null) return Promise.resolve();
    if (wholeLoading === null) {
      document.body.dataset.whole = "loading";
      wholeLoading = window.nityCore.whole()
        .then(({ create, module }) => instantiate(create, module))
        .then((nity) => {
          for (const [name, args] of kept) nity[name](...args);
          kept = null;
          binding = nity;
          document.body.dataset.whole = "true";
        });
      wholeLoading.catch(() => {
        wholeLoading = null;
        document.body.dataset.whole = "failed";
      });
    }
    return wholeLoading;
  }
  // The message of a core that did not load, served or from a file.
  const notLoaded = () => (location.protocol === "file:"
    ? tr("Ta strona otwarta z pliku nie może wczytać modułu obliczeń. Otwórz plik nity.html z tego samego " +
      "folderu: działa bez serwera i bez sieci.")
    : tr("Nie udało się wczytać modułu obliczeń. Sprawdź połączenie z siecią i odśwież stronę."));

  // The window's tab order; the page's own buttons, once enabled, follow Edit4.
  const TAB_ORDER = ["ComboBox1", "Edit1", "RadioGroup1", "ComboBox2", "Edit2", "Button1", "Edit3", "Edit5",
    "Button2", "Button3", "Edit4"];

  // The inputs in the page's address: "#plate=St3S&rivet=St3N&thickness=8&force=100&per-row=2&kind=lap".
  // A list's text is "plate-typed" (or "rivet-typed") when no entry is chosen.
  const LINK_TEXTS = { thickness: "Edit1", force: "Edit2", "per-row": "Edit4" };
  const LINK_LISTS = { plate: "ComboBox1", rivet: "ComboBox2" };
  const LINK_KINDS = ["lap", "cover"];
  const LINK_LONGEST = 100;
  // Control characters and the marks that reorder text have no place in a typed number.
  const LINK_FORBIDDEN = /[\u0000-\u001f\u007f-\u009f\u061c\u200e\u200f\u202a-\u202e\u2066-\u2069]/;

  // The inputs a link holds, or the reason why it is refused. A list's entry 0
  // is taken by its name in either language ("Inny", "Other": entryZero), so a
  // link made on the other language's page holds.
  function readLink(fragment, entries, entryZero) {
    const values = new Map();
    for (const part of fragment.split("&")) {
      if (part === "") continue;
      const eq = part.indexOf("=");
      let key;
      let value;
      try {
        if (eq < 0) throw new URIError("no value");
        key = decodeURIComponent(part.slice(0, eq));
        value = decodeURIComponent(part.slice(eq + 1));
      } catch (e) {
        return { error: tr("zapis odnośnika jest uszkodzony") };
      }
      // Own names only: "toString" or "__proto__" is as foreign as any other.
      const known = Object.hasOwn(LINK_TEXTS, key) || Object.hasOwn(LINK_LISTS, key) || key === "kind" ||
        (key.endsWith("-typed") && Object.hasOwn(LINK_LISTS, key.slice(0, -6)));
      if (!known) return { error: tr("odnośnik zawiera nieznany parametr") };
      if (values.has(key)) return { error: tr("parametr „{}” występuje dwa razy", key) };
      values.set(key, value);
    }
    for (const [key, value] of values) {
      if (key === "kind") {
        if (!LINK_KINDS.includes(value)) return { error: tr("„kind” musi mieć wartość „lap” albo „cover”") };
      } else if (Object.hasOwn(LINK_LISTS, key)) {
        if (values.has(`${key}-typed`)) return { error: tr("podano jednocześnie „{}” i „{}-typed”", key, key) };
        if (entryZero.includes(value)) values.set(key, entries[key][0]);
        else if (!entries[key].includes(value)) return { error: tr("„{}” nie jest pozycją listy", key) };
      } else if (value.length > LINK_LONGEST || LINK_FORBIDDEN.test(value)) {
        return { error: tr("„{}” zawiera znaki sterujące albo ma więcej niż {} znaków", key, LINK_LONGEST) };
      }
    }
    return { values };
  }

  const page = { noteFields: null };
  async function start({ nity, whole }) {
    binding = nity;
    if (whole) kept = null;
    document.body.dataset.whole = whole ? "true" : "loading";
    // The core speaks the page's language: captions, warning, About text, entry 0.
    core("setLanguage", document.documentElement.lang);
    // Writes what a handler showed; waits at the warning and at the failure
    // until the user has closed the box, so later texts follow in order.
    // True when the handler ran to its end.
    async function apply(events) {
      let completed = true;
      for (const event of events) {
        if (event.kind === "show") {
          const control = $(event.control);
          if (control instanceof HTMLInputElement) control.value = event.text; else control.textContent = event.text;
        } else if (event.kind === "message") {
          await showBox("message", core("boxText", event.text), "", title);
        } else {
          completed = false;
          await showBox("message", core("boxText", event.text), "error", title);
        }
      }
      return completed;
    }
    const title = core("programName");
    const changed = (list, name) => () => {
      writeLink();
      return apply(core(name, list.itemIndex, separator()));
    };
    const plateList = new EditableList("ComboBox1", () => plateChanged());
    const rivetList = new EditableList("ComboBox2", () => rivetChanged());
    const plateChanged = changed(plateList, "plateStress");
    const rivetChanged = changed(rivetList, "rivetStress");
    const kinds = Array.from(document.querySelectorAll("input[name=RadioGroup1]"));
    const jointKind = () => kinds.findIndex((k) => k.checked);
    const inputs = ["ComboBox1", "ComboBox2", "Edit1", "Edit2", "Edit4"];
    // What the user typed while the core was loading stays, and a link does not overwrite it.
    const typedWhileLoading = new Set(inputs.filter((id) => $(id).value !== $(id).defaultValue));

    let listsFilled = false;
    function FormActivate() {
      if (!listsFilled) {
        listsFilled = true;
        const plates = core("plateEntries");
        const rivets = core("rivetEntries");
        // A field that still shows its first text shows entry 0 in the page's language.
        for (const [list, entries] of [[plateList, plates], [rivetList, rivets]]) {
          if (list.field.value === list.field.defaultValue) list.field.value = entries[0];
          list.field.defaultValue = entries[0];
        }
        plateList.append(plates[0]);
        rivetList.append(rivets[0]);
        plates.slice(1).forEach((name) => plateList.append(name));
        rivets.slice(1).forEach((name) => rivetList.append(name));
      }
      RadioGroup1Click();
    }
    function RadioGroup1Click() {
      const image = core("jointKindImage", jointKind());
      $("Image1").hidden = image !== "Image1";
      $("Image2").hidden = image !== "Image2";
    }
    kinds.forEach((k) => k.addEventListener("change", () => {
      RadioGroup1Click();
      writeLink();
    }));
    for (const id of ["Edit1", "Edit2", "Edit4"]) $(id).addEventListener("input", writeLink);

    function linkText() {
      const parts = [];
      const add = (key, value) => parts.push(`${encodeURIComponent(key)}=${encodeURIComponent(value)}`);
      for (const [key, list] of [["plate", plateList], ["rivet", rivetList]]) {
        if (list.itemIndex >= 0) add(key, list.entries[list.itemIndex]); else add(`${key}-typed`, list.field.value);
      }
      for (const [key, id] of Object.entries(LINK_TEXTS)) add(key, $(id).value);
      add("kind", LINK_KINDS[jointKind()] || "lap");
      return parts.join("&");
    }
    function writeLink() {
      history.replaceState(history.state, "", `#${linkText()}`);
    }
    // Puts a link's inputs into the window as the user would: the lists'
    // choices run their lookups; nothing is computed until OBLICZ.
    async function applyLink() {
      const fragment = location.hash.slice(1);
      if (fragment === "") return;
      const entryZero = core("entryZeroNames");
      const read = readLink(fragment, { plate: plateList.entries, rivet: rivetList.entries }, entryZero);
      if (read.error) {
        history.replaceState(history.state, "", location.pathname + location.search);
        // Not waited for: the box is modal, and the page is ready under it.
        showBox("message", tr("Nie użyto odnośnika: {}. Dane pozostały bez zmian.", read.error), "", title);
        return;
      }
      const { values } = read;
      for (const [key, list] of [["plate", plateList], ["rivet", rivetList]]) {
        if (typedWhileLoading.has(list.field.id)) continue;
        if (values.has(key)) {
          await list.choose(list.entries.indexOf(values.get(key)));
        } else if (values.has(`${key}-typed`)) {
          // Entry 0's name typed in either language shows as this page's.
          const typed = values.get(`${key}-typed`);
          list.field.value = entryZero.includes(typed) ? list.entries[0] : typed;
          list.itemIndex = -1;
          await list.onChange();
        }
      }
      for (const [key, id] of Object.entries(LINK_TEXTS))
        if (values.has(key) && !typedWhileLoading.has(id)) $(id).value = values.get(key);
      if (values.has("kind")) {
        kinds[LINK_KINDS.indexOf(values.get("kind"))].checked = true;
        RadioGroup1Click();
      }
      writeLink();
    }
    window.addEventListener("hashchange", applyLink);

    // The window's tab order for the Tab key; the page keeps its reading order.
    function tabStops() {
      const checked = kinds.find((k) => k.checked) || kinds[0];
      const stops = TAB_ORDER.map((id) => (id === "RadioGroup1" ? checked : $(id)));
      const more = document.querySelectorAll("#tools button, #dataActions button");
      return stops.concat(Array.from(more)).filter((el) => !el.disabled);
    }
    document.addEventListener("keydown", (e) => {
      if (e.key !== "Tab" || e.altKey || e.ctrlKey || e.metaKey || e.defaultPrevented) return;
      const active = document.activeElement;
      const stops = tabStops();
      const at = stops.findIndex((el) => el === active || (el.name === "RadioGroup1" && active.name === "RadioGroup1"));
      if (at < 0) return;
      e.preventDefault();
      stops[(at + (e.shiftKey ? stops.length - 1 : 1)) % stops.length].focus();
    });

    // The note of the last calculation that ran to its end.
    const tools = [$("copyResults"), $("openReport")];
    // The page's parts hear of it too ("nity-note": checks_panel.js).
    const setNote = (ready) => {
      tools.forEach((b) => { b.disabled = !ready; });
      document.dispatchEvent(new CustomEvent("nity-note", { detail: { ready } }));
    };
    async function copyResults() {
      if (!(await page.whole())) return;
      const text = core("copyText");
      if (!text) return;
      try {
        await navigator.clipboard.writeText(text);
      } catch (e) {
        // No clipboard access (an older browser, a page from a file): the selection's way.
        const area = document.createElement("textarea");
        area.value = text;
        area.setAttribute("readonly", "");
        area.className = "visually-hidden";
        document.body.append(area);
        area.select();
        document.execCommand("copy");
        area.remove();
        $("copyResults").focus();
      }
      announce(tr("Wyniki skopiowano do schowka."));
    }
    let noteUrl = null;
    // The note's fields are asked before the first note (note_fields.js).
    async function openReport(print) {
      if ($("openReport").disabled || !(await page.whole())) return;
      const fields = page.noteFields;
      if (fields && !(await fields.ready())) return;
      const note = core("reportHtml", fields ? fields.current() : {});
      if (!note) return;
      if (noteUrl) URL.revokeObjectURL(noteUrl);
      noteUrl = URL.createObjectURL(new Blob([note], { type: "text/html;charset=utf-8" }));
      const shown = window.open(noteUrl, "_blank");
      if (!shown) {
        showBox("message", tr("Przeglądarka nie otworzyła raportu: zezwól tej stronie na otwieranie okien."), "", title);
      } else if (print) {
        shown.addEventListener("load", () => shown.print(), { once: true });
      }
    }
    $("copyResults").addEventListener("click", copyResults);
    // A selection of the window copies as "caption<TAB>value" lines, one per
    // caption it touches, instead of captions and values run together.
    $("client").addEventListener("copy", (e) => {
      const selection = document.getSelection();
      if (e.target instanceof HTMLInputElement || !selection || selection.isCollapsed) return;
      const lines = [];
      for (const label of document.querySelectorAll("#client label[for]")) {
        const control = $(label.htmlFor);
        if (!control || !(selection.containsNode(label, true) || selection.containsNode(control, true))) continue;
        lines.push(`${label.textContent}\t${control instanceof HTMLInputElement ? control.value : control.textContent}`);
      }
      if (lines.length === 0) return;
      e.clipboardData.setData("text/plain", `${lines.join("\n")}\n`);
      e.preventDefault();
    });
    $("openReport").addEventListener("click", () => openReport(false));
    // The window's shortcuts, while a note exists and no box is open.
    document.addEventListener("keydown", (e) => {
      if (!e.ctrlKey || e.altKey || e.metaKey || $("openReport").disabled) return;
      if (document.querySelector("dialog.box[open]")) return;
      const key = e.key.toLowerCase();
      if (e.shiftKey && key === "c") {
        e.preventDefault();
        copyResults();
      } else if (!e.shiftKey && (key === "p" || key === "s")) {
        e.preventDefault();
        openReport(key === "p");
      }
    });

    function announce(text) {
      const region = $("announce");
      region.textContent = "";
      region.textContent = text;
    }
    // The results as one sentence per group.
    function resultsSentence() {
      return ["Bevel1", "Bevel2"].map((id) => {
        const group = $(id);
        const pairs = Array.from(group.querySelectorAll("output")).map(
          (output) => `${group.querySelector(`label[for=${output.id}]`).textContent} ${output.textContent}`);
        return `${group.querySelector("legend").textContent}: ${pairs.join("; ")}.`;
      }).join(" ");
    }

    const narrow = window.matchMedia("(max-width: 879.98px)");
    // Both result groups in view, scrolled as little as that takes; the first
    // at the top where both do not fit.
    function showResults() {
      const first = $("Bevel1").getBoundingClientRect();
      const last = $("Bevel2").getBoundingClientRect();
      const height = window.innerHeight;
      if (first.top >= 0 && last.bottom <= height) return;
      const by = first.top > 0 ? Math.min(first.top, last.bottom - height) : first.top;
      window.scrollBy({ top: by, behavior: "instant" });
    }
    let running = false;
    async function Button1Click() {
      if (running) return;
      running = true;
      setNote(false);
      try {
        const completed = await apply(core("calculate", $("Edit2").value, $("Edit1").value, $("Edit4").value,
          plateList.itemIndex, rivetList.itemIndex, jointKind(), separator()));
        setNote(completed);
        if (completed) announce(resultsSentence());
        // On a narrow screen the results stand below the button.
        if (narrow.matches) showResults();
      } finally {
        running = false;
      }
    }
    $("Button1").addEventListener("click", Button1Click);
    $("aboutVersion").textContent = `Wersja ${core("version")}`;
    $("Button2").addEventListener("click", () => showBox("about", core("boxText", core("aboutText")), "information"));
    // The formulas window floats above the page as a window of its own: "Wzory"
    // shows it and puts the focus into it (also when it is open already, as the
    // page has no other way to reach it by keyboard); Esc and its close box
    // close it and give the focus back to "Wzory"; Alt+F6 goes between it and
    // the main window. It keeps its place and size when closed and shown again.
    // Lying over the main window, it goes behind it when the main window takes
    // the focus, as a window does that loses the activation; on a narrow screen,
    // where the main window is the whole page, it moves clear of the focused
    // control instead.
    const formulas = $("Form2");
    const formulasScroll = formulas.querySelector(".scroll");
    function focusFormulas() {
      formulas.classList.remove("behind");
      if (!formulas.contains(document.activeElement)) formulasScroll.focus({ preventScroll: true });
    }
    $("Button3").addEventListener("click", () => {
      if (!formulas.open) formulas.show();
      keepInView(formulas);
      focusFormulas();
    });
    function closeFormulas() {
      const hadFocus = formulas.contains(document.activeElement);
      formulas.close();
      if (hadFocus) $("Button3").focus();
    }
    $("Form2Close").addEventListener("click", closeFormulas);
    formulas.addEventListener("keydown", (e) => {
      if (e.key === "Escape" && !e.altKey && !e.ctrlKey && !e.metaKey && !e.shiftKey) {
        e.preventDefault();
        closeFormulas();
      }
    });
    formulas.addEventListener("pointerdown", () => formulas.classList.remove("behind"));
    formulas.addEventListener("focusin", () => formulas.classList.remove("behind"));
    // The last control of the main window that had the focus, where Alt+F6 goes back to.
    let lastFocused = $("ComboBox1");
    document.addEventListener("keydown", (e) => {
      if (e.key !== "F6" || !e.altKey || e.ctrlKey || e.metaKey || !formulas.open) return;
      if (document.querySelector("dialog.box[open]")) return;
      e.preventDefault();
      if (formulas.contains(document.activeElement)) lastFocused.focus(); else focusFormulas();
    });
    // Narrow: the window takes the larger free band above or below the control.
    function clearOf(control) {
      if (!formulas.open || !narrow.matches) return;
      const view = window.visualViewport;
      const height = view ? view.height : document.documentElement.clientHeight;
      const r = control.getBoundingClientRect();
      const box = formulas.getBoundingClientRect();
      if (box.bottom <= r.top || box.top >= r.bottom) return;
      const margin = 8;
      const above = r.top - 2 * margin;
      const below = height - r.bottom - 2 * margin;
      formulas.style.top = `${above >= below ? margin : r.bottom + margin}px`;
      formulas.style.height = `${Math.max(0, Math.max(above, below))}px`;
    }
    movable(formulas, formulas.querySelector(".caption"));
    // Also when a phone's keyboard comes up, which narrows the visible part only.
    const resized = () => {
      keepInView(formulas);
      if ($("Form1").contains(document.activeElement)) clearOf(document.activeElement);
    };
    window.addEventListener("resize", resized);
    if (window.visualViewport) window.visualViewport.addEventListener("resize", resized);
    // Coming back from the formulas window runs the activation step again.
    $("Form1").addEventListener("focusin", (e) => {
      lastFocused = e.target;
      if (formulas.open && !narrow.matches) formulas.classList.add("behind");
      // After the browser has scrolled the control into view.
      requestAnimationFrame(() => { if (document.activeElement === e.target) clearOf(e.target); });
      if (!$("Form1").contains(e.relatedTarget)) FormActivate();
    });

    // What the page's parts (data.js, note_fields.js, checks_panel.js) need of
    // it: the core, its separator, its inputs read and set as the user would,
    // its boxes; a part adds what the others use of it (noteFields: the note's
    // fields; checks: the values adopted for the checks).
    Object.assign(page, {
      core,
      tr,
      title,
      movable,
      showBox,
      inputs: () => ({
        plate: { text: plateList.field.value, position: plateList.itemIndex },
        rivet: { text: rivetList.field.value, position: rivetList.itemIndex },
        thickness: $("Edit1").value, force: $("Edit2").value, perRow: $("Edit4").value, kind: jointKind(),
        separator: separator(),
      }),
      separator,
      // Before a call of the whole core's: true once it is in place (at once
      // but for a moment after the start), else the user is told why not.
      async whole() {
        try {
          await wholeCore();
          return true;
        } catch (error) {
          console.error(error);
          await showBox("message", notLoaded(), "error", title, false);
          return false;
        }
      },
      async fill(data) {
        for (const [list, state, stress] of [[plateList, data.plate, "plateStress"],
                                             [rivetList, data.rivet, "rivetStress"]]) {
          list.itemIndex = state.position;
          list.field.value = state.position >= 0 ? list.entries[state.position] : state.text;
          await apply(core(stress, list.itemIndex, separator()));
        }
        $("Edit1").value = data.thickness;
        $("Edit2").value = data.force;
        $("Edit4").value = data.perRow;
        kinds[data.kind].checked = true;
        RadioGroup1Click();
        writeLink();
      },
      // The reasons a data file is refused are Polish; given as the box shows
      // them, the name apart (web/binding_calls.js, openData).
      showError: (text) => showBox("message", text, "error", title, false),
    });
    window.nityPage = page;
    document.dispatchEvent(new CustomEvent("nity-page", { detail: page }));

    FormActivate();
    // A link's inputs are in place before anything can be pressed.
    await applyLink();
    for (const id of ["Button1", "Button2", "Button3"]) $(id).disabled = false;
    $("loading").hidden = true;
    // As in the window, the plate list has the focus at start (not on a phone,
    // where it would open the keyboard), unless the user is already typing. It
    // stands at the top, in view: no scrolling to it, which would lay the page
    // out at once, before its first frame.
    if (!narrow.matches && !$("Form1").contains(document.activeElement)) $("ComboBox1").focus({ preventScroll: true });
    document.body.dataset.ready = "true";
  }

  // The other language's page, with the inputs the link holds. The page in one
  // file has the pages beside it only where it is served.
  const languages = $("language");
  if (languages && languages.dataset.servedOnly !== undefined && !location.protocol.startsWith("http"))
    languages.hidden = true;
  for (const link of document.querySelectorAll("#language a")) {
    link.addEventListener("click", () => { link.hash = location.hash; });
  }

  // The served page keeps its own files for use without a network. Its worker
  // fetches every one of them when it is first installed, so it is registered
  // once the page has loaded and its start is over (ready with the whole core
  // in place, or a core not loaded): on a first visit those downloads do not
  // share the network with the cores'.
  function keepOffline() {
    if (!("serviceWorker" in navigator) || !location.protocol.startsWith("http")) return;
    const register = () => navigator.serviceWorker.register("sw.js", { updateViaCache: "none" }).catch(() => {});
    if (document.readyState === "complete") register();
    else window.addEventListener("load", register, { once: true });
  }

  // Once ready, the whole core is fetched while the user types; a call that
  // needs it before it is in place waits for it (page.whole).
  coreLoading.then(async (loaded) => {
    await start(loaded);
    await wholeCore().catch(console.error);
  }, (error) => {
    console.error(error);
    document.body.dataset.ready = "failed";
    $("loading").textContent = tr("Nie wczytano modułu obliczeń.");
    showBox("message", notLoaded(), "error", "nity", false);
  }).finally(keepOffline);
})();
