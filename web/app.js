// The calculator's page: the window's handlers over the core in WebAssembly.
"use strict";

(() => {
  const $ = (id) => document.getElementById(id);

  // The separator of the browser's language: a comma for Polish, a point for
  // English; "." when the language gives none. Read again when it changes.
  function languageSeparator() {
    try {
      const part = new Intl.NumberFormat(navigator.language).formatToParts(1.5).find((p) => p.type === "decimal");
      if (part && part.value) return Array.from(part.value)[0];
    } catch (e) {
      // an unknown language: the point
    }
    return ".";
  }
  let separator = languageSeparator();
  window.addEventListener("languagechange", () => { separator = languageSeparator(); });

  // A message box: the text as it stands (the core's boxText has broken its
  // lines and made its control characters visible), one OK; resolves when the
  // box is closed in any way.
  function showBox(id, text, kind, caption) {
    const box = $(id);
    box.classList.remove("error", "information");
    if (kind) box.classList.add(kind);
    if (caption !== undefined) $(id + "Caption").textContent = caption;
    $(id + "Text").textContent = text;
    return new Promise((resolve) => {
      box.addEventListener("close", () => resolve(), { once: true });
      box.showModal();
      $(id + "Ok").focus();
    });
  }
  for (const id of ["message", "about"]) $(id + "Ok").addEventListener("click", () => $(id).close());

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
      this.onChange();
    }
    key(e) {
      const open = this.isOpen();
      if (e.key === "ArrowDown" || e.key === "ArrowUp") {
        e.preventDefault();
        if (!open) return this.open();
        const step = e.key === "ArrowDown" ? 1 : -1;
        this.highlight(Math.min(this.entries.length - 1, Math.max(0, this.active + step)));
      } else if ((e.key === "Home" || e.key === "End") && open) {
        e.preventDefault();
        this.highlight(e.key === "Home" ? 0 : this.entries.length - 1);
      } else if (e.key === "Enter" && open && this.active >= 0) {
        e.preventDefault();
        this.choose(this.active);
      } else if (e.key === "Escape" && open) {
        e.preventDefault();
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
        const left = Math.min(Math.max(0, start.left + e.clientX - down.clientX), window.innerWidth - 40);
        const top = Math.min(Math.max(0, start.top + e.clientY - down.clientY), window.innerHeight - 20);
        box.style.left = `${left}px`;
        box.style.top = `${top}px`;
      };
      handle.setPointerCapture(down.pointerId);
      handle.addEventListener("pointermove", move);
      handle.addEventListener("pointerup", () => handle.removeEventListener("pointermove", move), { once: true });
    });
  }

  function start(nity) {
    // The core speaks the page's language: captions, warning, About text, entry 0.
    nity.setLanguage(document.documentElement.lang);
    // Writes what a handler showed; waits at the warning and at the failure
    // until the user has closed the box, so later texts follow in order.
    async function apply(events) {
      for (const event of events) {
        if (event.kind === "show") {
          const control = $(event.control);
          if (control instanceof HTMLInputElement) control.value = event.text; else control.textContent = event.text;
        } else if (event.kind === "message") {
          await showBox("message", nity.boxText(event.text), "", title);
        } else {
          await showBox("message", nity.boxText(event.text), "error", title);
        }
      }
    }
    const title = nity.programName();
    const plateList = new EditableList("ComboBox1", () => apply(nity.plateStress(plateList.itemIndex, separator)));
    const rivetList = new EditableList("ComboBox2", () => apply(nity.rivetStress(rivetList.itemIndex, separator)));
    const kinds = Array.from(document.querySelectorAll("input[name=RadioGroup1]"));
    const jointKind = () => kinds.findIndex((k) => k.checked);

    let listsFilled = false;
    function FormActivate() {
      if (!listsFilled) {
        listsFilled = true;
        const plates = nity.plateEntries();
        const rivets = nity.rivetEntries();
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
      const image = nity.jointKindImage(jointKind());
      $("Image1").hidden = image !== "Image1";
      $("Image2").hidden = image !== "Image2";
    }
    kinds.forEach((k) => k.addEventListener("change", RadioGroup1Click));

    const narrow = window.matchMedia("(max-width: 879.98px)");
    let running = false;
    async function Button1Click() {
      if (running) return;
      running = true;
      try {
        await apply(nity.calculate($("Edit2").value, $("Edit1").value, $("Edit4").value, plateList.itemIndex,
          rivetList.itemIndex, jointKind(), separator));
        // On a narrow screen the results stand below the button.
        if (narrow.matches) $("Bevel1").scrollIntoView({ block: "nearest" });
      } finally {
        running = false;
      }
    }
    $("Button1").addEventListener("click", Button1Click);
    $("Button2").addEventListener("click", () => showBox("about", nity.boxText(nity.aboutText()), "information"));
    // The formulas window floats above the page; a second "Wzory" changes
    // nothing; it keeps its place and size when closed and shown again.
    const formulas = $("Form2");
    $("Button3").addEventListener("click", () => { if (!formulas.open) formulas.show(); });
    $("Form2Close").addEventListener("click", () => formulas.close());
    movable(formulas, formulas.querySelector(".caption"));
    // Coming back from the formulas window runs the activation step again.
    $("Form1").addEventListener("focusin", (e) => {
      if (!$("Form1").contains(e.relatedTarget)) FormActivate();
    });

    // What the data files (data.js) need of the page: its inputs read and set
    // as the user would, and its error box.
    const page = {
      nity,
      inputs: () => ({
        plate: { text: plateList.field.value, position: plateList.itemIndex },
        rivet: { text: rivetList.field.value, position: rivetList.itemIndex },
        thickness: $("Edit1").value, force: $("Edit2").value, perRow: $("Edit4").value, kind: jointKind(),
      }),
      async fill(data) {
        for (const [list, state, stress] of [[plateList, data.plate, nity.plateStress],
                                             [rivetList, data.rivet, nity.rivetStress]]) {
          list.itemIndex = state.position;
          list.field.value = state.position >= 0 ? list.entries[state.position] : state.text;
          await apply(stress(list.itemIndex, separator));
        }
        $("Edit1").value = data.thickness;
        $("Edit2").value = data.force;
        $("Edit4").value = data.perRow;
        kinds[data.kind].checked = true;
        RadioGroup1Click();
      },
      showError: (text) => showBox("message", text, "error", title),
    };
    window.nityPage = page;
    document.dispatchEvent(new CustomEvent("nity-page", { detail: page }));

    FormActivate();
    // As in the window, the plate list has the focus at start (not on a phone,
    // where it would open the keyboard).
    if (!narrow.matches) $("ComboBox1").focus();
    document.body.dataset.ready = "true";
  }

  // The other language's page, with the inputs the link holds.
  for (const link of document.querySelectorAll("#language a")) {
    link.addEventListener("click", () => { link.hash = location.hash; });
  }

  createNity().then(start, (error) => {
    document.body.dataset.ready = "failed";
    showBox("message", String(error), "error", "nity");
  });
})();
