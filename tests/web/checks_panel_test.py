#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""The page's checks panel in headless Chromium, against nity-calc --check.

    checks_panel_test.py (the arguments of browser_test.py)

"Sprawdzenie…" after a completed calculation: the values adopted and every
check as nity-calc --check writes them for the same inputs and --adopt-*
options, recomputed as a value is typed; opened, walked and closed by keys
alone; a data file saved with typed values equal to nity-calc --save with the
same options and opened again; the note ("Raport") nity-calc --report's with
the same options. Screenshots of the panel at 1366×768 and
360×640. Exits 77 (skipped) as browser_test.py does.
"""
import os
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import browser_test as page_test  # noqa: E402
from browser_test import By, Keys, WebDriverWait  # noqa: E402

CASE_A = ["--plate", "St3S", "--rivet", "St3N", "--force", "100", "--thickness", "8", "--per-row", "2"]
CASE_B = CASE_A + ["--kind", "cover"]


def checks(*args, separator=","):
    """nity-calc --check's lines for a case: {"adopted": {key: text}, "check": {name: (value, allowable,
    utilisation, verdict)}, "summary": text, "length": text}."""
    run = subprocess.run([page_test.ARGS.calc, *args, "--decimal-separator", separator, "--check"],
                         capture_output=True, check=True)
    out = {"adopted": {}, "check": {}, "remark": []}
    for line in run.stdout.decode("utf-8").splitlines():
        kind, name, *rest = line.split("\t")
        if kind == "adopted":
            out["adopted"][name] = rest[0]
        elif kind == "check":
            out["check"][name] = tuple(rest)
        elif kind in ("summary", "length"):
            out[kind] = rest[0]
        elif kind == "remark":
            out["remark"].append(rest[0])
    return out


class ChecksPanel(page_test.PageTest):
    separator = ","
    test_cases = None  # the page's cases are browser_test.py's

    def reload(self):
        self.driver.get("about:blank")
        self.driver.get(self.server.url + self.page)
        WebDriverWait(self.driver, 30).until(lambda d: d.execute_script("return document.body.dataset.ready"))

    def calculate(self, kind="lap"):
        """Case A (or B: kind "cover") entered and computed as a user does."""
        self.__class__.model = self.shown()
        self.enter(("A", "100", "8", "2", "St3S", "St3N", kind))
        self.el("Button1").click()
        WebDriverWait(self.driver, 5).until(lambda d: self.el("openChecks").is_enabled())

    def type_under_the_panel(self, element_id, text):
        """Typed into a field of the main window that the open panel may lie over."""
        field = self.el(element_id)
        self.driver.execute_script("arguments[0].focus()", field)
        field.send_keys(Keys.CONTROL, "a")
        field.send_keys(text)
        self.driver.execute_script("document.getElementById('Button1').click()")

    def panel_open(self):
        return self.driver.execute_script("return document.getElementById('checksPanel').open")

    def open_panel(self):
        self.el("openChecks").click()
        WebDriverWait(self.driver, 5).until(lambda d: self.panel_open())

    def shown_checks(self):
        """What the panel shows: the same shape as checks()."""
        return self.driver.execute_script("""
            const panel = document.getElementById('checksPanel');
            const part = (row, name) => { const p = row.querySelector(`[data-part=${name}]`); return p ? p.textContent : ""; };
            const out = {adopted: {}, check: {}, remark: [],
                         summary: document.getElementById('checksSummary').textContent,
                         length: document.getElementById('checksLength').textContent};
            // The marked form of nity-calc: a subscript after "_", in braces when a letter follows.
            const alnum = /^[A-Za-z0-9]+$/;
            const marked = (el) => Array.from(el.childNodes).map((node) => {
                if (node.nodeName !== 'SUB') return node.textContent;
                const next = node.nextSibling ? node.nextSibling.textContent : '';
                const run = alnum.test(node.textContent) && !/^[A-Za-z0-9]/.test(next);
                return run ? '_' + node.textContent : '_{' + node.textContent + '}';
            }).join('');
            out.length = marked(document.getElementById('checksLength'));
            // A field emptied shows its default as its placeholder.
            for (const input of panel.querySelectorAll('.fields input, .fields select'))
                if (!input.hidden) out.adopted[input.id.slice('adopted-'.length)] = input.value || input.placeholder;
            for (const row of panel.querySelectorAll('tbody tr'))
                out.check[row.dataset.check] = [part(row, 'value'), part(row, 'allowable'), part(row, 'utilisation'),
                                                part(row, 'verdict')];
            const remarks = document.querySelector('#checksNotes ul');
            if (remarks && document.querySelector('#checksNotes h3').textContent === arguments[0])
                for (const li of remarks.children) out.remark.push(marked(li));
            return out;""", "Uwagi" if self.language.startswith("pl") else "Remarks")

    def assert_checks(self, *options, what=""):
        """The panel shows what nity-calc --check writes for the inputs with options."""
        expected = checks(*options, separator=self.separator)
        shown = self.shown_checks()
        self.assertEqual({k: tuple(v) for k, v in shown["check"].items()}, expected["check"], what)
        self.assertEqual(shown["summary"], expected["summary"], what)
        self.assertTrue(shown["length"].endswith(": " + expected["length"]), (shown["length"], what))
        self.assertEqual(shown["remark"], expected["remark"], what)
        # The fields show the values adopted; the cover plates' choice its count.
        self.assertEqual({k: v for k, v in shown["adopted"].items() if k in expected["adopted"]},
                         expected["adopted"], what)

    def type_adopted(self, key, text):
        field = self.el(f"adopted-{key}")
        field.send_keys(Keys.CONTROL, "a")
        field.send_keys(text if text else Keys.BACKSPACE)

    def test_a_case_a_equals_the_calculator(self):
        """Case A's panel: every value, allowable, utilisation and verdict as nity-calc --check writes them."""
        self.reload()
        self.assertFalse(self.el("openChecks").is_enabled(), "no calculation yet")
        self.calculate()
        self.open_panel()
        self.assertTrue(self.focus_in("checksPanel"), "the focus goes into the panel")
        self.assert_checks(*CASE_A)
        self.assertIn("governing", self.el("checksTable").find_element(
            By.CSS_SELECTOR, "[data-check=plate-net]").get_attribute("class"))
        self.assertFalse(self.el("adopted-covers").is_displayed(), "a lap joint has no cover plates")
        for size, name in ((self.desktop, "1366x768"), (self.phone, "360x640")):
            size()
            try:
                self.assertFalse(self.driver.execute_script(
                    "return document.documentElement.scrollWidth > window.innerWidth"), f"{name}: sideways")
                box = self.driver.execute_script(
                    "const r = document.getElementById('checksPanel').getBoundingClientRect();"
                    "return [r.left, r.right, window.innerWidth];")
                self.assertGreaterEqual(box[0], 0, name)
                self.assertLessEqual(box[1], box[2], name)
                self.shot(f"checks-{self.language}-{name}.png")
                if name == "360x640":
                    self.driver.execute_script("document.querySelector('#checksPanel .scroll').scrollTop = 10000")
                    self.shot(f"checks-{self.language}-{name}-end.png")
            finally:
                self.driver.execute_cdp_cmd("Emulation.clearDeviceMetricsOverride", {})
        # A failed calculation leaves no checks; the action is disabled until the next.
        self.type_under_the_panel("Edit2", "x")
        WebDriverWait(self.driver, 5).until(lambda d: self.message_open())
        self.close_message()
        self.assertFalse(self.el("openChecks").is_enabled())
        self.assertEqual(self.el("checksTable").find_elements(By.CSS_SELECTOR, "tbody tr"), [])
        self.el("checksClose").click()

    def test_b_typing_updates_the_table(self):
        """A typed value, or the second cover plate chosen, computes the checks again."""
        self.reload()
        self.calculate()
        self.open_panel()
        self.type_adopted("b", "150")
        self.assert_checks(*CASE_A, "--adopt-b", "150", what="b_p typed")
        self.type_adopted("hole", "17")
        self.assert_checks(*CASE_A, "--adopt-b", "150", "--hole", "17", what="d_o typed too")
        # A text that is not a number: the reading's error, no table.
        self.type_adopted("hole", "17x")
        self.assertEqual(self.el("checksTable").find_elements(By.CSS_SELECTOR, "tbody tr"), [])
        self.assertIn("17x", self.el("checksSummary").text)
        # Emptied, a field takes its default again, shown once the focus leaves it.
        self.type_adopted("hole", "")
        self.assert_checks(*CASE_A, "--adopt-b", "150", what="d_o emptied")
        self.type_adopted("b", "")
        self.el("adopted-d").click()
        self.assertEqual(self.el("adopted-b").get_attribute("value"), "137")
        self.assert_checks(*CASE_A, what="nothing typed")
        self.el("checksClose").click()
        # Case B, two cover plates chosen from the list.
        self.calculate("cover")
        self.open_panel()
        self.assert_checks(*CASE_B, what="case B")
        self.el("adopted-covers").send_keys(Keys.DOWN)
        WebDriverWait(self.driver, 5).until(lambda d: self.el("adopted-covers").get_attribute("value") == "2")
        self.assert_checks(*CASE_B, "--covers", "2", what="two cover plates")
        # A new calculation keeps what is typed, and an untyped field follows it.
        self.type_under_the_panel("Edit2", "120")
        WebDriverWait(self.driver, 5).until(lambda d: self.el("openChecks").is_enabled())
        self.assert_checks(*[("120" if a == "100" else a) for a in CASE_B], "--covers", "2", what="120 kN")
        self.el("checksClose").click()

    def test_c_keyboard_only(self):
        """F7 or "Sprawdzenie…" puts the focus into the panel, Tab stays there, Esc gives it back."""
        self.reload()
        self.calculate()
        for size in (self.desktop, self.phone):
            size()
            try:
                with self.subTest(size=size.__name__):
                    self.el("Button1").send_keys(Keys.F7)
                    WebDriverWait(self.driver, 5).until(lambda d: self.panel_open())
                    self.assertEqual(self.focused(), "adopted-d")
                    seen = set()
                    for key in [Keys.TAB] * 15 + [(Keys.SHIFT, Keys.TAB)] * 15:
                        if isinstance(key, tuple):
                            self.chord(*key)
                        else:
                            self.press(key)
                        self.assertTrue(self.focus_in("checksPanel"), "Tab stays in the panel")
                        seen.add(self.focused())
                    self.assertIn("checksClose", seen)
                    self.assertIn("adopted-b", seen)
                    # Typing from the keyboard updates the table.
                    while self.focused() != "adopted-b":
                        self.press(Keys.TAB)
                    self.press(Keys.END, Keys.BACKSPACE, Keys.BACKSPACE, Keys.BACKSPACE, "150")
                    self.assert_checks(*CASE_A, "--adopt-b", "150", what="typed by keys")
                    self.press(Keys.CONTROL + "a", Keys.BACKSPACE)
                    self.press(Keys.ESCAPE)
                    self.assertFalse(self.panel_open())
                    self.assertEqual(self.focused(), "openChecks")
                    # Enter on the action opens it again; its × from the keyboard closes it.
                    self.press(Keys.ENTER)
                    WebDriverWait(self.driver, 5).until(lambda d: self.panel_open())
                    self.assertTrue(self.focus_in("checksPanel"))
                    while self.focused() != "checksClose":
                        self.press(Keys.TAB)
                    self.press(Keys.ENTER)
                    self.assertFalse(self.panel_open())
                    self.assertEqual(self.focused(), "openChecks")
            finally:
                self.driver.execute_cdp_cmd("Emulation.clearDeviceMetricsOverride", {})

    def test_d_data_file(self):
        """A file saved with typed values is nity-calc --save's with the same options, and opens again."""
        folder = tempfile.mkdtemp(prefix="nity-checks-")
        try:
            self.driver.execute_script("localStorage.clear()")
            self.reload()
            self.driver.execute_cdp_cmd("Browser.setDownloadBehavior", {"behavior": "allow", "downloadPath": folder})
            self.calculate("cover")
            self.open_panel()
            self.el("adopted-covers").send_keys(Keys.DOWN)
            self.type_adopted("b", "150")
            self.type_adopted("e1", "30,5")
            self.el("checksClose").click()
            self.el("saveData").click()
            saved = os.path.join(folder, "St3S-St3N-100kN.nity")
            WebDriverWait(self.driver, 10).until(lambda d: os.path.exists(saved))
            options = ["--covers", "2", "--adopt-b", "150", "--adopt-e1", "30,5"]
            reference = os.path.join(folder, "reference.nity")
            subprocess.run([page_test.ARGS.calc, *CASE_B, *options, "--decimal-separator", self.separator,
                            "--save", reference], check=True, capture_output=True)
            with open(saved, "rb") as a, open(reference, "rb") as b:
                self.assertEqual(a.read(), b.read())

            # Opened on a fresh page: the fields show what it typed, the checks are the calculator's.
            self.reload()
            self.el("dataFile").send_keys(saved)
            WebDriverWait(self.driver, 5).until(lambda d: self.el("Edit2").get_attribute("value") == "100")
            self.el("Button1").click()
            WebDriverWait(self.driver, 5).until(lambda d: self.el("openChecks").is_enabled())
            self.open_panel()
            self.assertEqual(self.el("adopted-b").get_attribute("value"), "150")
            self.assertEqual(self.el("adopted-e1").get_attribute("value"), "30,5")
            self.assert_checks("--input", saved, what="opened")
            # A file without them puts every field back to its default.
            plain = os.path.join(folder, "plain.nity")
            subprocess.run([page_test.ARGS.calc, *CASE_B, "--save", plain], check=True, capture_output=True)
            self.el("dataFile").send_keys(plain)
            WebDriverWait(self.driver, 5).until(lambda d: self.el("adopted-b").get_attribute("value") == "137")
            self.assert_checks(*CASE_B, what="a file without adopted values")
            self.el("checksClose").click()
        finally:
            shutil.rmtree(folder, ignore_errors=True)

    def written_note(self, folder, *options):
        """The text of the note nity-calc --report writes for the options, as the browser shows it."""
        note = os.path.join(folder, "note.html")
        subprocess.run([page_test.ARGS.calc, *options, "--decimal-separator", self.separator, "--report", note],
                       check=True, capture_output=True)
        self.driver.get("file://" + note)
        return self.driver.execute_script("return document.body.innerText").replace(" · plik: note.html", "")

    def test_e_note_with_the_values_adopted(self):
        """Raport gives the note of nity-calc --report with the same --adopt-* options, made again as one is typed."""
        folder = tempfile.mkdtemp(prefix="nity-checks-note-")
        try:
            # The note's fields known (all empty), so that Raport asks for none.
            self.driver.execute_script("localStorage.setItem('nity-note-fields', JSON.stringify("
                                       "{project: '', element: '', author: '', checker: '', note: ''}))")
            self.reload()
            self.calculate("cover")
            plain = self.note_window_text(lambda: self.el("openReport").click())
            self.open_panel()
            self.el("adopted-covers").send_keys(Keys.DOWN)
            self.type_adopted("b", "150")
            self.el("checksClose").click()
            shown = self.note_window_text(lambda: self.el("openReport").click())
            written = self.written_note(folder, *CASE_B, "--covers", "2", "--adopt-b", "150")
            default = self.written_note(folder, *CASE_B)
            self.reload()
            self.assertEqual(plain, default)
            self.assertEqual(shown, written)
            self.assertNotEqual(shown, plain, "the values typed are in the note")
        finally:
            shutil.rmtree(folder, ignore_errors=True)


class ChecksPanelEnglish(ChecksPanel):
    page = "en.html"
    language = "en-US"
    separator = "."

    def test_b_typing_updates_the_table(self):
        """In English: the case computed, then typed (the point as the separator)."""
        self.reload()
        self.calculate()
        self.open_panel()
        self.assertEqual(self.el("checksCaption").text, "Checks")
        self.type_adopted("b", "150.5")
        self.assert_checks(*CASE_A, "--lang", "en", "--adopt-b", "150.5", what="b_p typed")
        self.el("checksClose").click()

    def assert_checks(self, *options, what=""):
        if "--lang" not in options:
            options = (*options, "--lang", "en")
        super().assert_checks(*options, what=what)

    test_c_keyboard_only = None
    test_d_data_file = None
    test_e_note_with_the_values_adopted = None


def main():
    return page_test.main([ChecksPanel, ChecksPanelEnglish], sys.modules[__name__])


if __name__ == "__main__":
    sys.exit(main())
