#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""The web page in headless Chromium, used as a person uses it, against nity-calc.

    browser_test.py --page DIR --calc NITY_CALC --ui KOd.ui --translations nity_en.ts \
                    --copy-text WEB_COPY_TEXT --box-text WEB_BOX_TEXT --screenshots DIR

Serves the page from 127.0.0.1 itself, types and clicks every case into the
page (one of them by keyboard only) and compares every text the page shows, at
every moment the calculation stops for a message, with what nity-calc writes
for the same inputs. Polish browser language first (comma), then English
(point). Screenshots of case A at desktop size, phone size and 200 % zoom go to
the screenshot folder. Exits 77 (skipped) when Chromium, its driver or Selenium
is missing.
"""
import argparse
import base64
import functools
import json
import http.server
import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile
import threading
import time
import unittest
import xml.etree.ElementTree as ET

CHROMIUM = "/usr/lib/chromium/chromium"
CHROMEDRIVER = "/usr/bin/chromedriver"
SKIPPED = 77

try:
    from selenium import webdriver
    from selenium.webdriver.chrome.service import Service
    from selenium.webdriver.common.by import By
    from selenium.webdriver.common.keys import Keys
    from selenium.webdriver.common.action_chains import ActionChains
    from selenium.webdriver.support.ui import WebDriverWait
    from selenium.webdriver.common import utils as selenium_utils
    from selenium.common.exceptions import TimeoutException
except ImportError:
    webdriver = None

ARGS = None

TEXT_CONTROLS = ["ComboBox1", "ComboBox2", "Edit1", "Edit2", "Edit3", "Edit4", "Edit5"]
# The lists' entries in list order: "Inny" and the 17 grades.
GRADES = ["St5", "St6", "St7", "10", "15", "20", "25", "35", "45", "55", "15H", "20H", "20HG", "15HGM"]
ENTRIES = {"ComboBox1": ["Inny", "St0S", "St3S", "St4S"] + GRADES, "ComboBox2": ["Inny", "St0N", "St3N", "St4N"] + GRADES}
RESULTS = ["Label5", "Label8", "Label17", "Label18", "Label19", "Label20", "Label22", "Label26"]

# name, force, thickness, per-row, plate, rivet, kind. A grade is an entry to
# choose from the list; ("typed", TEXT) types TEXT into the list's field, which
# leaves no entry chosen.
POLISH_CASES = [
    ("A", "100", "8", "2", "St3S", "St3N", "lap"),
    ("B", "100", "8", "2", "St3S", "St3N", "cover"),
    ("C", "100", "8", "8", "St3S", "St3N", "lap"),
    ("D", "100", "8", "9", "St3S", "St3N", "lap"),
    ("E", "314", "20", "2", "35", "35", "lap"),
    ("F", "314", "20", "2", "35", "35", "cover"),
    ("G", "549,5", "25", "2", "20", "20", "lap"),
    ("H", "0", "8", "2", "St3S", "St3N", "lap"),
    ("I", "100", "8", "0", "St3S", "St3N", "lap"),
    ("J", "-100", "8", "2", "St3S", "St3N", "lap"),
    ("thickness 500: scientific form", "100", "500", "2", "St3S", "St3N", "lap"),
    ("rivet Inny: division by zero in step 7", "100", "8", "2", "St3S", "Inny", "lap"),
    ("plate Inny: division by zero in step 15, no warning", "100", "8", "9", "Inny", "St3N", "lap"),
    ("plate Inny and no force: invalid operation in step 15", "0", "8", "2", "Inny", "St3N", "lap"),
    ("count beyond 64 bits", "1E12", "0,00001", "2", "St3S", "St3N", "lap"),
    ("force beyond the double range", "1E400", "8", "2", "St3S", "St3N", "lap"),
    ("thickness beyond the double range", "100", "1E400", "2", "St3S", "St3N", "lap"),
    ("2 x g beyond the double range", "100", "1E308", "2", "St3S", "St3N", "cover"),
    ("n beyond the double range", "1E308", "1E-300", "2", "St3S", "St3N", "lap"),
    ("pitch beyond the double range: after Label5 and Label8", "100", "4E307", "2", "St3S", "St3N", "lap"),
    ("minimal width beyond the double range", "100", "5E298", "2147483647", "St3S", "St3N", "lap"),
    ("force with a point", "12.5", "8", "2", "St3S", "St3N", "lap"),
    ("empty thickness", "100", "", "2", "St3S", "St3N", "lap"),
    ("per row with a comma", "100", "8", "2,0", "St3S", "St3N", "lap"),
    ("per row with a blank after it", "100", "8", "2 ", "St3S", "St3N", "lap"),
    ("blanks around the force, hexadecimal count", "  100  ", "8", "$9", "St3S", "St3N", "cover"),
    ("typed plate name chooses no entry", "100", "8", "2", ("typed", "St3S"), "St3N", "lap"),
]
ENGLISH_CASES = [
    ("A", "100", "8", "2", "St3S", "St3N", "lap"),
    ("G", "549.5", "25", "2", "20", "20", "lap"),
    ("force with a comma", "549,5", "25", "2", "20", "20", "lap"),
]


def bmp_black_pixels(path):
    """A 1-bit Windows bitmap's size and one '1' per black pixel, top row first."""
    with open(path, "rb") as f:
        data = f.read()
    offset, = struct.unpack_from("<I", data, 10)
    header, width, height = struct.unpack_from("<Iii", data, 14)
    palette = [data[14 + header + 4 * i: 14 + header + 4 * i + 3] for i in range(2)]
    black = [sum(colour) < 384 for colour in palette]
    stride = (width + 31) // 32 * 4
    rows = []
    for r in range(height):
        row = data[offset + stride * r: offset + stride * (r + 1)]
        rows.append("".join("1" if black[(row[x // 8] >> (7 - x % 8)) & 1] else "0" for x in range(width)))
    return [width, height, "".join(reversed(rows))]


def start_model():
    """The start-up state, as the window's layout has it."""
    model = {name: "0" for name in ["Edit1", "Edit2", "Edit3", "Edit4", "Edit5"] + RESULTS}
    model.update(ComboBox1="Inny", ComboBox2="Inny")
    return model


def pdf_pages(pdf):
    return len(re.findall(rb"/Type\s*/Page(?![a-zA-Z])", pdf))


def calc(*args):
    run = subprocess.run([ARGS.calc, *args], capture_output=True, check=False)
    events = []
    for line in run.stdout.decode("utf-8").splitlines():
        control, _caption, text = line.split("\t", 2)
        events.append((control, text))
    return events


def expected_events(case, separator):
    _name, force, thickness, per_row, plate, rivet, kind = case
    grade = lambda g: "#-1" if isinstance(g, tuple) else g
    return calc("--force", force, "--thickness", thickness, "--per-row", per_row, "--plate", grade(plate),
                "--rivet", grade(rivet), "--kind", kind, "--decimal-separator", separator)


def stress_text(option, grade, separator):
    """What Edit3 (plate) or Edit5 (rivet) shows once the grade is chosen."""
    events = dict(calc(option, "#-1" if isinstance(grade, tuple) else grade, "--decimal-separator", separator))
    return events["Edit3" if option == "--plate" else "Edit5"]


class Server:
    """The page folder on 127.0.0.1, on a free port (or the one given); remembers every path asked for,
    and holds back the answers for a path from hold(path) to release(path)."""

    def __init__(self, folder, port=0):
        self.requests = []
        self.held = {}
        server = self

        class Handler(http.server.SimpleHTTPRequestHandler):
            extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, ".wasm": "application/wasm",
                              ".js": "text/javascript"}

            def do_GET(self):
                gate = server.held.get(self.path.split("?")[0])
                if gate is not None:
                    gate.wait(60)
                super().do_GET()

            def log_message(self, format, *args):
                server.requests.append((self.path, str(args[1]) if len(args) > 1 else ""))

        self.httpd = http.server.ThreadingHTTPServer(("127.0.0.1", port),
                                                     functools.partial(Handler, directory=folder))
        self.url = f"http://127.0.0.1:{self.httpd.server_address[1]}/"
        threading.Thread(target=self.httpd.serve_forever, daemon=True).start()

    def hold(self, path):
        self.held[path] = threading.Event()

    def release(self, path):
        gate = self.held.pop(path, None)
        if gate is not None:
            gate.set()

    def close(self):
        for path in list(self.held):
            self.release(path)
        self.httpd.shutdown()
        self.httpd.server_close()


class LoopbackService(Service):
    """ChromeDriver at 127.0.0.1 rather than at the name localhost, which a bare
    machine without /etc/hosts does not resolve."""

    @property
    def service_url(self):
        return f"http://127.0.0.1:{self.port}"

    def is_connectable(self):
        return selenium_utils.is_connectable(self.port, "127.0.0.1")


class Browser:
    """Headless Chromium started here with its DevTools on 127.0.0.1, and
    ChromeDriver attached to it there (a browser that ChromeDriver starts itself
    is reached by the name localhost)."""

    def __init__(self, language, profile, page_load_strategy="normal"):
        args = [CHROMIUM, "--headless=new", "--disable-background-networking", "--disable-component-update",
                "--disable-sync", "--no-first-run", "--disable-default-apps", "--disable-extensions",
                "--disable-gpu", "--hide-scrollbars", f"--user-data-dir={profile}", f"--lang={language}",
                f"--accept-lang={language}", "--window-size=1280,900",
                "--remote-debugging-address=127.0.0.1", "--remote-debugging-port=0"]
        if os.geteuid() == 0:
            args.append("--no-sandbox")
        self.process = subprocess.Popen(args + ["about:blank"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        port_file = os.path.join(profile, "DevToolsActivePort")
        deadline = time.monotonic() + 60
        while not os.path.exists(port_file) or not open(port_file).read().strip():
            if self.process.poll() is not None or time.monotonic() > deadline:
                self.process.kill()
                raise RuntimeError("Chromium did not open its DevTools port")
            time.sleep(0.05)
        port = open(port_file).read().split()[0]
        options = webdriver.ChromeOptions()
        options.add_experimental_option("debuggerAddress", f"127.0.0.1:{port}")
        options.page_load_strategy = page_load_strategy
        options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
        self.driver = webdriver.Chrome(service=LoopbackService(executable_path=CHROMEDRIVER), options=options)

    def quit(self):
        try:
            self.driver.quit()
        finally:
            self.process.terminate()
            self.process.wait(timeout=30)


class BrowserCase(unittest.TestCase):
    """A page served from a folder and opened, once it is ready, in a browser of its own."""
    language = "pl-PL"
    page = ""  # the file opened; the folder's index page when empty

    @classmethod
    def open_browser(cls, folder):
        cls.server = Server(folder)
        cls.profile = tempfile.mkdtemp(prefix="nity-chromium-")
        cls.browser = Browser(cls.language, cls.profile)
        cls.driver = cls.browser.driver

    @classmethod
    def setUpClass(cls):
        cls.open_browser(ARGS.page)
        cls.driver.get(cls.server.url + cls.page)
        WebDriverWait(cls.driver, 30).until(lambda d: d.find_element(By.TAG_NAME, "body").get_attribute("data-ready"))

    @classmethod
    def tearDownClass(cls):
        cls.browser.quit()
        cls.server.close()
        shutil.rmtree(cls.profile, ignore_errors=True)

    def el(self, element_id):
        return self.driver.find_element(By.ID, element_id)

    # --- by keyboard --------------------------------------------------------
    def press(self, *sequence):
        keys = ActionChains(self.driver)
        for key in sequence:
            keys.send_keys(key)
        keys.perform()

    def chord(self, modifier, key):
        ActionChains(self.driver).key_down(modifier).send_keys(key).key_up(modifier).perform()

    def focused(self):
        return self.driver.execute_script("return document.activeElement.id || document.activeElement.name")

    def focus_in(self, element_id):
        return self.driver.execute_script(
            "return document.getElementById(arguments[0]).contains(document.activeElement)", element_id)

    def tab_to(self, element_id):
        for _ in range(30):
            if self.focused() == element_id:
                return
            self.press(Keys.TAB)
        self.fail(f"Tab never reaches {element_id}")

    def shot(self, name):
        if ARGS.screenshots:
            os.makedirs(ARGS.screenshots, exist_ok=True)
            self.driver.save_screenshot(os.path.join(ARGS.screenshots, name))

    def phone(self):
        self.driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                                    dict(width=360, height=640, deviceScaleFactor=1, mobile=True))
        WebDriverWait(self.driver, 5).until(lambda d: d.execute_script("return window.innerWidth") == 360)

    def desktop(self):
        self.driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                                    dict(width=1366, height=768, deviceScaleFactor=1, mobile=False))
        WebDriverWait(self.driver, 5).until(lambda d: d.execute_script("return window.innerWidth") == 1366)


class PageTest(BrowserCase):
    separator = ","

    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        cls.model = start_model()

    # --- what the page shows -------------------------------------------------

    def shown(self):
        return self.driver.execute_script(
            "const out = {};"
            "for (const id of arguments[0]) out[id] = document.getElementById(id).value;"
            "for (const id of arguments[1]) out[id] = document.getElementById(id).textContent;"
            "return out;", TEXT_CONTROLS, RESULTS)

    def message_open(self):
        return self.driver.execute_script("return document.getElementById('message').open")

    def assert_page(self, what):
        self.assertEqual(self.shown(), self.model, what)

    # --- as a user ----------------------------------------------------------
    def type_into(self, element_id, text):
        field = self.el(element_id)
        field.click()
        field.send_keys(Keys.CONTROL, "a")
        field.send_keys(text if text else Keys.BACKSPACE)
        self.assertEqual(field.get_attribute("value"), text)

    def choose(self, control, entry):
        if isinstance(entry, tuple):  # typed, not chosen
            self.type_into(control, entry[1])
            return
        self.driver.find_element(By.CSS_SELECTOR, f"#{control}Box .open").click()
        listbox = self.el(f"{control}List")
        WebDriverWait(self.driver, 5).until(lambda d: listbox.is_displayed())
        options = listbox.find_elements(By.XPATH, f"./li[@role='option' and .='{entry}']")
        self.assertEqual(len(options), 1, entry)
        options[0].click()
        self.assertFalse(listbox.is_displayed())

    def kind(self, kind):
        self.el("RadioGroup1Item0" if kind == "lap" else "RadioGroup1Item1").click()

    def close_message(self):
        self.el("messageOk").click()
        WebDriverWait(self.driver, 5).until(lambda d: not self.message_open())

    # --- one case -----------------------------------------------------------
    def enter(self, case):
        _name, force, thickness, per_row, plate, rivet, kind = case
        self.choose("ComboBox1", plate)
        self.model["ComboBox1"] = plate[1] if isinstance(plate, tuple) else plate
        self.model["Edit3"] = stress_text("--plate", plate, self.separator)
        self.assert_page("after the plate list")
        self.choose("ComboBox2", rivet)
        self.model["ComboBox2"] = rivet[1] if isinstance(rivet, tuple) else rivet
        self.model["Edit5"] = stress_text("--rivet", rivet, self.separator)
        self.assert_page("after the rivet list")
        for field, text in (("Edit2", force), ("Edit1", thickness), ("Edit4", per_row)):
            self.type_into(field, text)
            self.model[field] = text
        self.kind(kind)

    def follow(self, case, press):
        """Presses OBLICZ and checks the page at each stop and at the end."""
        events = expected_events(case, self.separator)
        self.assertTrue(events, case)
        press()
        for control, text in events:
            if control in ("message", "error"):
                WebDriverWait(self.driver, 5).until(lambda d: self.message_open())
                self.assert_page(f"while the {control} is shown")
                self.assertEqual(self.el("messageText").text, text)
                self.assertEqual(self.el("messageCaption").text, "nity")
                self.assertEqual("error" in self.el("message").get_attribute("class").split(), control == "error")
                # The platform's error texts are English, the warning Polish.
                self.assertEqual(self.driver.execute_script(
                    "return document.getElementById('messageText').closest('[lang]').lang"),
                    "en" if control == "error" else "pl")
                yield control
            else:
                self.model[control] = text
        self.assertFalse(self.message_open(), "no box is left open")
        # The rest of the results follow the box's close event, a moment after it shuts.
        try:
            WebDriverWait(self.driver, 5).until(lambda d: self.shown() == self.model)
        except TimeoutException:
            pass
        self.assert_page("at the end")

    def run_case(self, case):
        self.enter(case)
        for stop in self.follow(case, lambda: self.el("Button1").click()):
            if ARGS.screenshots and case[0] in ("D", "rivet Inny: division by zero in step 7"):
                os.makedirs(ARGS.screenshots, exist_ok=True)
                self.driver.save_screenshot(os.path.join(ARGS.screenshots, f"{stop}-{self.language}.png"))
            self.close_message()

    def test_cases(self):
        for case in self.cases:
            with self.subTest(case=case[0]):
                self.run_case(case)
                if case[0] == "A" and ARGS.screenshots:
                    self.screenshots()

    def screenshots(self):
        os.makedirs(ARGS.screenshots, exist_ok=True)
        prefix = os.path.join(ARGS.screenshots, f"case-a-{self.language}")
        self.driver.save_screenshot(prefix + ".png")
        for name, metrics in (("1366x768", dict(width=1366, height=768, deviceScaleFactor=1, mobile=False)),
                              ("phone", dict(width=390, height=844, deviceScaleFactor=3, mobile=True)),
                              ("zoom-200", dict(width=640, height=450, deviceScaleFactor=2, mobile=False))):
            self.driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", metrics)
            try:
                wide = self.driver.execute_script(
                    "return document.documentElement.scrollWidth > window.innerWidth")
                self.assertFalse(wide, f"{name}: the page scrolls sideways")
                shot = self.driver.execute_cdp_cmd("Page.captureScreenshot",
                                                   {"format": "png", "captureBeyondViewport": True})
                with open(f"{prefix}-{name}.png", "wb") as f:
                    f.write(base64.b64decode(shot["data"]))
            finally:
                self.driver.execute_cdp_cmd("Emulation.clearDeviceMetricsOverride", {})

    def note_window_text(self, open_note):
        """The text of the note a click opens in a window of its own, which is closed again."""
        page = self.driver.current_window_handle
        before = set(self.driver.window_handles)
        open_note()
        WebDriverWait(self.driver, 10).until(lambda d: len(d.window_handles) > len(before))
        self.driver.switch_to.window((set(self.driver.window_handles) - before).pop())
        try:
            WebDriverWait(self.driver, 10).until(lambda d: d.execute_script("return document.body.innerText"))
            return self.driver.execute_script("return document.body.innerText")
        finally:
            self.driver.close()
            self.driver.switch_to.window(page)


class Polish(PageTest):
    cases = POLISH_CASES

    def test_a_start_up_state(self):
        """First: every field "0", no entry chosen; 0 / 0 in step 7, no result label changes."""
        self.assertEqual(self.driver.switch_to.active_element.get_attribute("id"), "ComboBox1")
        self.assertEqual(self.el("Image2").is_displayed(), True)
        self.assertEqual(self.el("Image1").is_displayed(), False)
        for option in ("ComboBox1", "ComboBox2"):
            self.assertEqual(self.driver.execute_script(
                f"return [...document.querySelectorAll('#{option}List [role=option]')].map(o => o.textContent)"),
                ENTRIES[option])
        case = ("start-up", "0", "0", "0", ("typed", "Inny"), ("typed", "Inny"), "lap")
        for _stop in self.follow(case, lambda: self.el("Button1").click()):
            self.close_message()

    def test_b_keyboard_only(self):
        """Case D with the keyboard alone, as in the window: the lists' keys, the tab order, OBLICZ and OK."""
        case = ("D by keyboard", "100", "8", "9", "St3S", "St3N", "lap")
        self.el("Form1Caption").click()  # the Tab key goes on from here
        keys = ActionChains(self.driver)

        def press(*sequence):
            for key in sequence:
                keys.send_keys(key)
            keys.perform()
            keys.reset_actions()

        def chord(modifier, key):
            keys.key_down(modifier).send_keys(key).key_up(modifier).perform()
            keys.reset_actions()

        def focused():
            return self.driver.execute_script("return document.activeElement.id || document.activeElement.name")

        def list_open(control):
            return self.el(f"{control}List").is_displayed()

        def type_text(text):
            keys.key_down(Keys.CONTROL).send_keys("a").key_up(Keys.CONTROL).send_keys(Keys.BACKSPACE, text).perform()
            keys.reset_actions()

        press(Keys.TAB)
        self.assertEqual(focused(), "ComboBox1")
        # Down on the closed list chooses the next entry and runs the lookup: from
        # no entry to "Inny", then St0S and St3S; Up goes back; the list stays shut.
        for key, entry in ((Keys.ARROW_DOWN, "Inny"), (Keys.ARROW_DOWN, "St0S"), (Keys.ARROW_DOWN, "St3S"),
                           (Keys.ARROW_DOWN, "St4S"), (Keys.ARROW_UP, "St3S")):
            press(key)
            self.assertFalse(list_open("ComboBox1"), entry)
            self.assertEqual(self.el("ComboBox1").get_attribute("value"), entry)
            self.assertEqual(self.el("Edit3").get_attribute("value"), stress_text("--plate", entry, ","), entry)
        self.model.update(ComboBox1="St3S", Edit3=stress_text("--plate", "St3S", ","))
        # F4 and Alt+Down open and close it; Escape and Tab close it without a choice,
        # and Tab goes on to the next control, never to the page.
        press(Keys.F4)
        self.assertTrue(list_open("ComboBox1"))
        press(Keys.ARROW_DOWN, Keys.ESCAPE)
        self.assertFalse(list_open("ComboBox1"))
        chord(Keys.ALT, Keys.ARROW_DOWN)
        self.assertTrue(list_open("ComboBox1"))
        chord(Keys.ALT, Keys.ARROW_DOWN)
        self.assertFalse(list_open("ComboBox1"))
        press(Keys.F4, Keys.ARROW_DOWN, Keys.TAB)
        self.assertFalse(list_open("ComboBox1"))
        self.assertEqual(self.el("ComboBox1").get_attribute("value"), "St3S")
        self.assertEqual(focused(), "Edit1")
        self.assert_page("after the list keys")

        # The window's tab order, round and back.
        order = ["ComboBox1", "Edit1", "RadioGroup1", "ComboBox2", "Edit2", "Button1", "Edit3", "Edit5",
                 "Button2", "Button3", "Edit4"]
        order += [b.get_attribute("id") for b in self.driver.find_elements(By.CSS_SELECTOR, "#tools button")
                  if b.is_enabled()]
        for name in order[2:] + order[:2]:
            press(Keys.TAB)
            self.assertEqual(focused(), name)
        for step in range(1, len(order) + 2):  # from Edit1 back round to ComboBox1
            chord(Keys.SHIFT, Keys.TAB)
            self.assertEqual(focused(), order[(1 - step) % len(order)])
        self.assertEqual(focused(), "ComboBox1")

        press(Keys.TAB)
        type_text("8")
        press(Keys.TAB)
        self.assertEqual(focused(), "RadioGroup1")
        press(Keys.ARROW_DOWN)  # Nakładkowe: the cover-plate drawing
        self.assertTrue(self.el("Image1").is_displayed())
        press(Keys.ARROW_UP)  # back to Zakładkowe
        self.assertTrue(self.el("Image2").is_displayed())
        press(Keys.TAB)
        self.assertEqual(focused(), "ComboBox2")
        # In the open list the arrows move the highlight and Enter chooses.
        chord(Keys.ALT, Keys.ARROW_DOWN)
        entries = ENTRIES["ComboBox2"]
        current = self.driver.execute_script(
            "return document.querySelector('#ComboBox2List [aria-selected=true]').textContent")
        steps = entries.index("St3N") - entries.index(current)
        press(*([Keys.ARROW_DOWN] * steps if steps >= 0 else [Keys.ARROW_UP] * -steps), Keys.ENTER)
        self.assertFalse(list_open("ComboBox2"))
        self.model.update(ComboBox2="St3N", Edit5=stress_text("--rivet", "St3N", ","))
        press(Keys.TAB)
        self.assertEqual(focused(), "Edit2")
        type_text("100")
        for _ in range(6):
            press(Keys.TAB)
        self.assertEqual(focused(), "Edit4")
        type_text("9")
        self.model.update(Edit1="8", Edit2="100", Edit4="9")
        for _ in range(5):
            chord(Keys.SHIFT, Keys.TAB)
        self.assertEqual(focused(), "Button1")
        stops = []
        for stop in self.follow(case, lambda: press(Keys.ENTER)):
            self.assertEqual(focused(), "messageOk")
            press(Keys.ENTER)
            WebDriverWait(self.driver, 5).until(lambda d: not self.message_open())
            stops.append(stop)
        self.assertEqual(stops, ["message"])
        self.assertEqual(focused(), "Button1")

    def test_c_help(self):
        """Wzory opens one formulas window, not modal; O Programie the About box."""
        self.el("Button3").click()
        self.assertTrue(self.el("Form2").is_displayed())
        if ARGS.screenshots:
            os.makedirs(ARGS.screenshots, exist_ok=True)
            self.driver.save_screenshot(os.path.join(ARGS.screenshots, "formulas.png"))
        # Moved away by its caption, it frees the buttons; a second "Wzory" changes nothing.
        caption = self.driver.find_element(By.CSS_SELECTOR, "#Form2 .caption")
        ActionChains(self.driver).drag_and_drop_by_offset(caption, 300, 400).perform()
        place = self.el("Form2").rect
        self.el("Button3").click()
        self.assertEqual(len(self.driver.find_elements(By.CSS_SELECTOR, "dialog#Form2[open]")), 1)
        self.assertEqual(self.el("Form2").rect, place)
        # A smaller browser window keeps the whole panel in sight, narrow layout or wide.
        inside = "const r = document.getElementById('Form2').getBoundingClientRect();" \
                 "return [r.left >= 0, r.top >= 0, r.right <= document.documentElement.clientWidth," \
                 " r.bottom <= document.documentElement.clientHeight];"
        for width, height in ((900, 520), (700, 420)):
            self.driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                                        dict(width=width, height=height, deviceScaleFactor=1, mobile=False))
            try:
                WebDriverWait(self.driver, 5).until(lambda d: d.execute_script("return window.innerWidth") == width)
                WebDriverWait(self.driver, 5).until(lambda d: all(d.execute_script(inside)))
                # "Wzory" on the open panel (which may now lie over the button): still there, nothing else.
                self.driver.execute_script("document.getElementById('Button3').click()")
                self.assertTrue(all(self.driver.execute_script(inside)), (width, height))
                self.assertEqual(len(self.driver.find_elements(By.CSS_SELECTOR, "dialog#Form2[open]")), 1)
            finally:
                self.driver.execute_cdp_cmd("Emulation.clearDeviceMetricsOverride", {})
        # Dragged far to the bottom right, it stops at the corner and frees the buttons.
        width, height = self.driver.execute_script("return [window.innerWidth, window.innerHeight]")
        r = caption.rect
        ActionChains(self.driver).drag_and_drop_by_offset(caption, int(width - 3 - r["x"] - r["width"] / 2),
                                                          int(height - 3 - r["y"] - r["height"] / 2)).perform()
        self.assertTrue(all(self.driver.execute_script(inside)))
        picture = self.driver.find_element(By.CSS_SELECTOR, "#Form2 img")
        WebDriverWait(self.driver, 5).until(
            lambda d: d.execute_script("return arguments[0].naturalWidth", picture) == 628)
        self.el("Button1").click()  # the main window still takes input
        while self.message_open():
            self.close_message()
        self.el("Form2Close").click()
        self.assertFalse(self.el("Form2").is_displayed())
        self.assertTrue(self.driver.execute_script(
            "return document.getElementById('Form1').contains(document.activeElement)"), "the focus back on the window")
        # The About box: an alert dialog named by its caption, described by its
        # text, with a close box; the caption is the platform's English one.
        self.el("Button2").click()
        self.assertTrue(self.el("about").is_displayed())
        about = self.el("about")
        self.assertEqual(about.get_attribute("role"), "alertdialog")
        self.assertEqual(about.get_attribute("aria-labelledby"), "aboutCaption")
        self.assertEqual(about.get_attribute("aria-describedby"), "aboutText")
        self.assertEqual(self.el("aboutCaption").get_attribute("lang"), "en")
        self.el("aboutClose").click()
        WebDriverWait(self.driver, 5).until(lambda d: not self.el("about").is_displayed())
        self.el("Button2").click()
        self.assertEqual(self.el("aboutCaption").text, "Information")
        self.driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                                    dict(width=320, height=240, deviceScaleFactor=1, mobile=False))
        try:
            WebDriverWait(self.driver, 5).until(lambda d: d.execute_script("return window.innerWidth") == 320)
            self.assertTrue(all(self.driver.execute_script(inside.replace("'Form2'", "'about'"))), "the box in sight")
        finally:
            self.driver.execute_cdp_cmd("Emulation.clearDeviceMetricsOverride", {})
        version = subprocess.run([ARGS.calc, "--version"], capture_output=True, text=True, check=True).stdout
        self.assertEqual(self.el("aboutVersion").text, "Wersja " + version.split()[-1])
        lines = self.el("aboutText").text.split("\n")
        self.assertEqual(len(lines), 2)
        self.assertEqual(lines[0], "Program wspomaga obliczenia połączeń nitowych.")
        if ARGS.screenshots:
            self.driver.save_screenshot(os.path.join(ARGS.screenshots, "about.png"))
        self.assertEqual(self.driver.switch_to.active_element.get_attribute("id"), "aboutOk")
        ActionChains(self.driver).send_keys(Keys.ESCAPE).perform()  # Esc closes it
        WebDriverWait(self.driver, 5).until(lambda d: not self.el("about").is_displayed())
        # The model no longer knows what the extra OBLICZ left: take the page as it is.
        self.__class__.model = self.shown()

    def black_pixels(self, img):
        """The picture as the browser decoded it: its size and one '1' per black pixel."""
        return self.driver.execute_script(
            "const img = arguments[0], c = document.createElement('canvas');"
            "c.width = img.naturalWidth; c.height = img.naturalHeight;"
            "const g = c.getContext('2d'); g.drawImage(img, 0, 0);"
            "const d = g.getImageData(0, 0, c.width, c.height).data; let bits = '';"
            "for (let i = 0; i < d.length; i += 4) bits += d[i] < 128 ? '1' : '0';"
            "return [c.width, c.height, bits];", img)

    def test_d_texts_and_pictures(self):
        """Every caption is the window's; the pictures are crisp and whole; nothing came from elsewhere."""
        layout = ET.parse(ARGS.ui).getroot()
        for widget in layout.iter("widget"):
            name = widget.get("name")
            text = widget.find("property[@name='text']/string")
            if widget.get("class") in ("QLabel", "QPushButton", "QRadioButton") and text is not None \
                    and name not in RESULTS:
                self.assertEqual(self.el(name).text, text.text, name)
        title = layout.find(".//widget[@name='RadioGroup1']/property[@name='title']/string").text
        self.assertEqual(self.driver.find_element(By.CSS_SELECTOR, "#RadioGroup1 > legend").text, title)
        self.assertEqual(self.driver.title, layout.find("widget/property[@name='windowTitle']/string").text)
        resources = os.path.join(os.path.dirname(ARGS.ui))
        # The formulas' picture is fetched when the window is first shown.
        self.driver.execute_script("document.getElementById('Button3').click()")
        for selector, bitmap in (("#Image1", "drawings/cover.bmp"), ("#Image2", "drawings/lap.bmp"),
                                 ("#Form2 img", "formulas/wzory.bmp")):
            img = self.driver.find_element(By.CSS_SELECTOR, selector)
            WebDriverWait(self.driver, 5).until(lambda d: d.execute_script(
                "return arguments[0].complete && arguments[0].naturalWidth > 0", img))
            self.assertEqual(img.value_of_css_property("image-rendering"), "pixelated")
            self.assertEqual(self.black_pixels(img), bmp_black_pixels(os.path.join(resources, bitmap)), selector)
        self.el("Form2Close").click()
        for label in ("Label1", "Label2", "Label3", "Label4", "Label24"):
            target = self.el(label).get_attribute("for")
            self.assertTrue(self.driver.find_elements(By.ID, target), label)
        for path, status in self.server.requests:
            self.assertIn(status, ("200", "304"), path)
        errors = [e for e in self.driver.get_log("browser") if e["level"] == "SEVERE"]
        self.assertEqual(errors, [])


    def test_f_control_characters_shown_as_pictures(self):
        """A pasted NUL stays in the error text, shown as its control picture; a pasted tab shows as spacing."""
        picture = lambda text: "".join(chr(0x2400 + ord(c)) if ord(c) < 0x20 and c not in "\n\t" else c
                                       for c in text).replace("\t", " ")  # as the page's text reads
        # The calculator's JSON carries the text as it is (its TSV lines escape control characters).
        run = subprocess.run([ARGS.calc, "--force", "1\t5", "--thickness", "8", "--per-row", "2", "--plate", "St3S",
                              "--rivet", "St3N", "--decimal-separator", ",", "--format", "json"],
                             capture_output=True, check=False)
        tab = json.loads(run.stdout)["error"]
        for pasted, expected in (("1\t5", picture(tab)), ("1\x005", "'1\u24005' is not a valid floating point value.")):
            self.driver.execute_script("document.getElementById('Edit2').value = arguments[0]", pasted)
            self.el("Button1").click()
            WebDriverWait(self.driver, 5).until(lambda d: self.message_open())
            self.assertEqual(self.el("messageText").text, expected)
            self.close_message()
        self.__class__.model = self.shown()

    def test_g_data_files(self):
        """Zapisz dane… downloads what nity-calc --save writes; Otwórz dane… and a drop fill the inputs."""
        folder = tempfile.mkdtemp(prefix="nity-data-")
        try:
            # No note's fields yet: a saved file has none.
            self.driver.execute_script("localStorage.clear()")
            self.reload("")
            self.driver.execute_cdp_cmd("Browser.setDownloadBehavior", {"behavior": "allow", "downloadPath": folder})
            self.choose("ComboBox1", "St3S")
            self.choose("ComboBox2", "St3N")
            for field, text in (("Edit2", "100"), ("Edit1", "8"), ("Edit4", "2")):
                self.type_into(field, text)
            self.kind("lap")
            self.el("saveData").click()
            saved = os.path.join(folder, "St3S-St3N-100kN.nity")
            WebDriverWait(self.driver, 10).until(lambda d: os.path.exists(saved))
            reference = os.path.join(folder, "reference.nity")
            calc("--plate", "St3S", "--rivet", "St3N", "--force", "100", "--thickness", "8", "--per-row", "2",
                 "--decimal-separator", self.separator, "--save", reference)
            with open(saved, "rb") as a, open(reference, "rb") as b:
                self.assertEqual(a.read(), b.read())

            # Typed with the other separator: opened, its numbers read with the page's.
            other_separator = "." if self.separator == "," else ","
            typed = os.path.join(folder, "typed.nity")
            calc("--plate", "St3S", "--rivet", "St3N", "--force", "100" + other_separator + "5", "--thickness", "8",
                 "--per-row", "2", "--decimal-separator", other_separator, "--save", typed)
            self.el("dataFile").send_keys(typed)
            WebDriverWait(self.driver, 5).until(
                lambda d: self.el("Edit2").get_attribute("value") == "100" + self.separator + "5")

            # A case of the calculator's opened through the chooser: the inputs as
            # if chosen and typed, the stresses shown, the results only after OBLICZ.
            # The note's fields it carries are the window's and calculator's, left aside here.
            case = ["--plate", "15HGM", "--rivet", "20H", "--force", "250", "--thickness", "10", "--per-row", "3",
                    "--kind", "cover"]
            other = os.path.join(folder, "other.nity")
            calc(*case, "--project", "Hala H2", "--author", "inż. Jan Kowalski", "--save", other)
            with open(other, encoding="utf-8") as f:
                self.assertIn('"project": "Hala H2"', f.read())
            before = self.shown()
            self.el("dataFile").send_keys(other)
            WebDriverWait(self.driver, 5).until(lambda d: self.el("Edit2").get_attribute("value") == "250")
            expected = dict(calc(*case, "--decimal-separator", self.separator))
            now = self.shown()
            self.assertEqual((now["ComboBox1"], now["ComboBox2"], now["Edit1"], now["Edit4"]), ("15HGM", "20H", "10", "3"))
            self.assertEqual((now["Edit3"], now["Edit5"]), (expected["Edit3"], expected["Edit5"]))
            self.assertEqual(now["Label22"], before["Label22"])
            self.assertTrue(self.el("RadioGroup1Item1").find_element(By.TAG_NAME, "input").is_selected())
            self.el("Button1").click()
            self.assertEqual({k: v for k, v in self.shown().items() if k in expected}, expected)

            # A refused file: the reason in the error box, the page as it was.
            bad = os.path.join(folder, "bad.nity")
            with open(bad, "w", encoding="utf-8") as f:
                f.write('{"format": "nity", "version": 2}')
            before = self.shown()
            self.el("dataFile").send_keys(bad)
            WebDriverWait(self.driver, 5).until(lambda d: self.message_open())
            self.assertEqual(self.el("messageText").text,
                             "Nie można otworzyć danych z pliku „bad.nity”:\n"
                             "plik jest w wersji 2, a program czyta tylko wersję 1.")
            self.close_message()
            self.assertEqual(self.shown(), before)

            # Case A dropped on a result.
            with open(saved, encoding="utf-8") as f:
                text = f.read()
            self.drop_file("A.nity", text)
            WebDriverWait(self.driver, 5).until(lambda d: self.el("Edit2").get_attribute("value") == "100")
            now = self.shown()
            self.assertEqual((now["ComboBox1"], now["ComboBox2"], now["Edit1"], now["Edit3"], now["Edit5"]),
                             ("St3S", "St3N", "8", "120", "75"))
            self.assertTrue(self.el("RadioGroup1Item0").find_element(By.TAG_NAME, "input").is_selected())
            self.__class__.model = self.shown()
        finally:
            shutil.rmtree(folder, ignore_errors=True)


    def test_g_typed_text_isolated(self):
        """A typed right-to-left override reorders only the typed text, not the English message around it."""
        typed = "1\u202e5x"
        expected = dict(calc("--force", typed, "--thickness", "8", "--per-row", "2", "--plate", "St3S",
                             "--rivet", "St3N", "--decimal-separator", ","))["error"]
        self.type_into("Edit2", typed)
        self.el("Button1").click()
        WebDriverWait(self.driver, 5).until(lambda d: self.message_open())
        box = self.el("message")
        self.assertEqual(box.get_attribute("role"), "alertdialog")
        self.assertEqual(box.get_attribute("aria-labelledby"), "messageCaption")
        self.assertEqual(box.get_attribute("aria-describedby"), "messageText")
        # The box shows a direction mark as the replacement mark, as the window's box does.
        shown = typed.replace("\u202e", "\ufffd")
        self.assert_isolated_box(expected.replace(typed, shown), shown)
        self.assertEqual(self.driver.execute_script("return document.getElementById('messageText').lang"), "en")
        self.el("messageClose").click()  # the close box in the caption
        WebDriverWait(self.driver, 5).until(lambda d: not self.message_open())
        self.__class__.model = self.shown()

    def test_h_one_announcement_per_calculation(self):
        """Two status regions, not nested; a calculation says its results once, a failed one not at all."""
        regions = self.driver.execute_script(
            "const all = [...document.querySelectorAll('[aria-live],[role=status],[role=alert],[role=log]')];"
            "return all.map(r => [r.id, all.some(o => o !== r && o.contains(r))]);")
        self.assertEqual(sorted(regions), [["announce", False], ["loading", False]])
        self.driver.execute_script(
            "window.announced = [];"
            "new MutationObserver(() => { const t = document.getElementById('announce').textContent;"
            " if (t) window.announced.push(t); }).observe(document.getElementById('announce'),"
            " {childList: true, characterData: true, subtree: true});")
        for case, count in ((POLISH_CASES[0], 1), (POLISH_CASES[3], 1), (POLISH_CASES[11], 0)):
            self.driver.execute_script("window.announced = []")
            self.run_case(case)
            announced = self.driver.execute_script("return window.announced")
            self.assertEqual(len(announced), count, (case[0], announced))
            if count:
                self.assertIn(f"Liczba nitów {self.model['Label5']};", announced[0])

    def test_i_contrast(self):
        """Every text the page shows stands at 4.5:1 or more against what lies under it."""
        self.el("Button3").click()
        low = self.driver.execute_script("""
            const parse = (c) => c.match(/[\\d.]+/g).map(Number);
            const lum = (c) => { const [r, g, b] = c.slice(0, 3).map((v) => { v /= 255;
                return v <= 0.03928 ? v / 12.92 : Math.pow((v + 0.055) / 1.055, 2.4); });
                return 0.2126 * r + 0.7152 * g + 0.0722 * b; };
            const ratio = (a, b) => { const [x, y] = [lum(a), lum(b)].sort((p, q) => q - p); return (x + 0.05) / (y + 0.05); };
            function under(el) {
              for (let e = el; e; e = e.parentElement) {
                const st = getComputedStyle(e);
                const colours = (st.backgroundImage.match(/rgba?\([^)]+\)/g) || []).map(parse);
                const own = parse(st.backgroundColor);
                if (own.length < 4 || own[3] > 0) colours.push(own);
                if (colours.length) return colours;
              }
              return [[255, 255, 255]];
            }
            const low = [];
            for (const el of document.querySelectorAll('body *')) {
              if (!el.getClientRects().length || el.closest('[hidden], .visually-hidden') || el.disabled) continue;
              const text = el instanceof HTMLInputElement ? el.value :
                [...el.childNodes].filter((n) => n.nodeType === 3).map((n) => n.textContent).join('').trim();
              if (!text || getComputedStyle(el).visibility === 'hidden') continue;
              const colour = parse(getComputedStyle(el).color);
              for (const background of under(el)) {
                const r = ratio(colour, background);
                if (r < 4.5) low.push([el.id || el.tagName, text.slice(0, 20), Math.round(r * 100) / 100]);
              }
            }
            return low;""")
        self.el("Form2Close").click()
        self.assertEqual(low, [])

    def test_j_copy_and_note(self):
        """Kopiuj wyniki gives the window's copy text; Raport the note nity-calc --report writes."""
        case = POLISH_CASES[4]  # E
        self.run_case(case)
        _name, force, thickness, per_row, plate, rivet, kind = case
        reference = subprocess.run(
            [ARGS.copy_text, force, thickness, per_row, str(ENTRIES["ComboBox1"].index(plate)),
             str(ENTRIES["ComboBox2"].index(rivet)), "0" if kind == "lap" else "1", self.separator],
            capture_output=True, check=True).stdout.decode("utf-8")
        self.driver.execute_cdp_cmd("Browser.grantPermissions", {
            "origin": self.server.url.rstrip("/"), "permissions": ["clipboardReadWrite", "clipboardSanitizedWrite"]})
        read_clipboard = ("const done = arguments[arguments.length - 1];"
                          "navigator.clipboard.readText().then(done, (e) => done('failed: ' + e));")
        for copy in (lambda: self.el("copyResults").click(),
                     lambda: ActionChains(self.driver).key_down(Keys.CONTROL).key_down(Keys.SHIFT).send_keys("c")
                     .key_up(Keys.SHIFT).key_up(Keys.CONTROL).perform()):
            self.driver.execute_script("return navigator.clipboard.writeText('')")
            copy()
            WebDriverWait(self.driver, 5).until(lambda d: d.execute_async_script(read_clipboard) != "")
            self.assertEqual(self.driver.execute_async_script(read_clipboard), reference)

        # A selection of the results copies as caption and value, a TAB between.
        self.driver.execute_script("navigator.clipboard.writeText('')")
        self.driver.execute_script(
            "const range = document.createRange(); range.selectNodeContents(document.getElementById('Bevel1'));"
            "getSelection().removeAllRanges(); getSelection().addRange(range); document.execCommand('copy');")
        WebDriverWait(self.driver, 5).until(lambda d: d.execute_async_script(read_clipboard) != "")
        self.assertEqual(self.driver.execute_async_script(read_clipboard), "".join(
            f"{self.el(label).text}\t{self.model[result]}\n"
            for label, result in (("Label7", "Label8"), ("Label6", "Label5"), ("Label11", "Label22"))))
        self.driver.execute_script("getSelection().removeAllRanges()")

        folder = tempfile.mkdtemp(prefix="nity-note-")
        try:
            # The note's fields as the page has them (a data file may have brought some),
            # confirmed as they are where the first note asks for them.
            page = self.driver.current_window_handle
            before = set(self.driver.window_handles)
            self.el("openReport").click()
            WebDriverWait(self.driver, 10).until(lambda d: len(d.window_handles) > len(before) or
                                                 d.execute_script("return !!document.querySelector('#reportFields[open]')"))
            if len(self.driver.window_handles) == len(before):
                self.el("reportFieldsOk").click()
            fields = self.driver.execute_script("return nityPage.noteFields.current()")
            note = os.path.join(folder, "note.html")
            subprocess.run([ARGS.calc, "--force", force, "--thickness", thickness, "--per-row", per_row, "--plate",
                            plate, "--rivet", rivet, "--kind", kind, "--decimal-separator", self.separator,
                            *[arg for name, value in fields.items() if value for arg in (f"--{name}", value)],
                            "--report", note], capture_output=True, check=True)
            WebDriverWait(self.driver, 10).until(lambda d: len(d.window_handles) > len(before))
            self.driver.switch_to.window((set(self.driver.window_handles) - before).pop())
            try:
                WebDriverWait(self.driver, 10).until(
                    lambda d: d.execute_script("return document.readyState") == "complete")
                shown = self.driver.execute_script("return document.body.innerText")
                pictures, drawings = self.driver.execute_script(
                    "return [[...document.images].map(i => i.naturalWidth), document.querySelectorAll('svg').length]")
                self.assertTrue((pictures or drawings) and all(pictures), "the note's drawing is shown")
                # Printed by the browser: A4 pages.
                pdf = base64.b64decode(self.driver.execute_cdp_cmd("Page.printToPDF", {
                    "paperWidth": 8.27, "paperHeight": 11.69, "printBackground": True, "preferCSSPageSize": True})["data"])
                if ARGS.screenshots:
                    os.makedirs(ARGS.screenshots, exist_ok=True)
                    with open(os.path.join(ARGS.screenshots, f"note-{self.language}.pdf"), "wb") as f:
                        f.write(pdf)
                # The results and the drawing on the first page; the checks and the places to sign follow.
                self.assertGreaterEqual(pdf_pages(pdf), 2, "the note on A4 pages")
                # The same note, but for the file name that only a written file has.
                self.driver.get("file://" + note)
                written = self.driver.execute_script("return document.body.innerText")
                self.assertIn(" · plik: note.html", written)
                self.assertEqual(shown, written.replace(" · plik: note.html", ""))
            finally:
                self.driver.close()
                self.driver.switch_to.window(page)
            # Ctrl+S, the window's shortcut for saving the note, opens it too.
            ActionChains(self.driver).key_down(Keys.CONTROL).send_keys("s").key_up(Keys.CONTROL).perform()
            WebDriverWait(self.driver, 10).until(lambda d: len(d.window_handles) > len(before))
            self.driver.switch_to.window((set(self.driver.window_handles) - before).pop())
            try:
                WebDriverWait(self.driver, 10).until(lambda d: d.execute_script("return document.body.innerText"))
                self.assertEqual(shown, self.driver.execute_script("return document.body.innerText"))
            finally:
                self.driver.close()
                self.driver.switch_to.window(page)
        finally:
            shutil.rmtree(folder, ignore_errors=True)

    def test_k_link_keeps_the_inputs(self):
        """The inputs go into the address; reloaded, they are back and nothing is computed until OBLICZ."""
        case = ("E from the link", "314", "20", "2", "35", "35", "cover")
        self.enter(case)
        fragment = self.driver.execute_script("return location.hash")
        self.assertEqual(fragment, "#plate=35&rivet=35&thickness=20&force=314&per-row=2&kind=cover")
        start = start_model()
        links = [(case, fragment),
                 (("typed plate from the link", "1E2", "8", "2", ("typed", "St3S"), "St3N", "lap"),
                  "#plate-typed=St3S&rivet=St3N&thickness=8&force=1E2&per-row=2&kind=lap"),
                 (("partial link", "0", "0", "0", ("typed", "Inny"), "St4N", "lap"), "#rivet=St4N")]
        for link_case, link in links:
            with self.subTest(link=link):
                self.reload(link)
                _name, force, thickness, per_row, plate, rivet, kind = link_case
                self.__class__.model = dict(start)
                self.model.update(Edit1=thickness, Edit2=force, Edit4=per_row,
                                  ComboBox1=plate[1] if isinstance(plate, tuple) else plate,
                                  ComboBox2=rivet[1] if isinstance(rivet, tuple) else rivet)
                if not isinstance(plate, tuple):
                    self.model["Edit3"] = stress_text("--plate", plate, ",")
                if not isinstance(rivet, tuple):
                    self.model["Edit5"] = stress_text("--rivet", rivet, ",")
                self.assert_page("restored from the link, nothing computed")
                self.assertFalse(self.message_open())
                self.assertEqual(self.el("Image1").is_displayed(), kind == "cover")
                for stop in self.follow(link_case, lambda: self.el("Button1").click()):
                    self.close_message()
        # Refused: foreign names, values no list holds, control characters, broken escapes.
        for link in ("#plate=St9X", "#kind=butt", "#colour=red", "#force=1&force=2", "#force=1%0A5",
                     "#force=%E2%80%AE5", "#force=%E0%A4%A", "#plate=St3S&plate-typed=x", "#force=" + "1" * 101,
                     "#force", "#toString=1", "#__proto__=1", "#constructor-typed=1"):
            with self.subTest(link=link):
                self.reload(link)
                WebDriverWait(self.driver, 5).until(lambda d: self.message_open())
                self.assertTrue(self.el("messageText").text.startswith("Nie użyto odnośnika: "),
                                self.el("messageText").text)
                self.assertEqual(self.driver.execute_script(
                    "return document.getElementById('messageText').closest('[lang]').lang"), "pl")
                self.__class__.model = dict(start)
                self.assert_page("the defaults kept")
                self.close_message()
                self.assertEqual(self.driver.execute_script("return location.hash"), "")
        self.__class__.model = self.shown()

    def reload(self, fragment):
        self.driver.get("about:blank")
        self.driver.get(self.server.url + fragment)
        WebDriverWait(self.driver, 30).until(lambda d: d.execute_script("return document.body.dataset.ready"))

    def test_l_print_style(self):
        """Printed, the page is one page of inputs, results and drawing, without buttons and with a dark title."""
        self.driver.execute_cdp_cmd("Emulation.setEmulatedMedia", {"media": "print"})
        try:
            for button in ("Button1", "Button2", "Button3", "copyResults"):
                self.assertFalse(self.el(button).is_displayed(), button)
            self.assertEqual(self.el("Form1Caption").value_of_css_property("color"), "rgba(0, 0, 0, 1)")
        finally:
            self.driver.execute_cdp_cmd("Emulation.setEmulatedMedia", {"media": ""})
        pdf = base64.b64decode(self.driver.execute_cdp_cmd("Page.printToPDF", {"printBackground": True, "preferCSSPageSize": True})["data"])
        if ARGS.screenshots:
            os.makedirs(ARGS.screenshots, exist_ok=True)
            with open(os.path.join(ARGS.screenshots, "page-printed.pdf"), "wb") as f:
                f.write(pdf)
        self.assertEqual(pdf_pages(pdf), 1, "one printed page")


    def test_m_formulas_by_keyboard(self):
        """Keys alone: Wzory puts the focus into the formulas window, Tab stays there, Esc and × give it back."""
        self.driver.execute_script("document.getElementById('ComboBox1').focus()")
        for size in (self.desktop, self.phone):
            size()
            try:
                with self.subTest(size=size.__name__):
                    self.tab_to("Button3")
                    self.press(Keys.ENTER)
                    WebDriverWait(self.driver, 5).until(lambda d: self.el("Form2").is_displayed())
                    self.assertTrue(self.focus_in("Form2"), "the focus goes into the window")
                    self.shot(f"formulas-focused-{'1366x768' if size == self.desktop else '360x640'}.png")
                    seen = set()
                    for key in [Keys.TAB] * 40 + [(Keys.SHIFT, Keys.TAB)] * 40:
                        if isinstance(key, tuple):
                            self.chord(*key)
                        else:
                            self.press(key)
                        self.assertTrue(self.focus_in("Form2"), "Tab stays in the window")
                        seen.add(self.driver.execute_script("return document.activeElement.id || document.activeElement.className"))
                    self.assertEqual(seen, {"Form2Close", "scroll"})
                    # Alt+F6 back to the main window, which it leaves open; Wzory focuses it again.
                    self.chord(Keys.ALT, Keys.F6)
                    self.assertEqual(self.focused(), "Button3")
                    self.assertTrue(self.el("Form2").is_displayed())
                    self.press(Keys.ENTER)
                    self.assertTrue(self.focus_in("Form2"))
                    self.assertEqual(len(self.driver.find_elements(By.CSS_SELECTOR, "dialog#Form2[open]")), 1)
                    # Esc closes it, the focus back on Wzory.
                    self.press(Keys.ESCAPE)
                    self.assertFalse(self.el("Form2").is_displayed())
                    self.assertEqual(self.focused(), "Button3")
                    # So does its × from the keyboard.
                    self.press(Keys.ENTER)
                    self.assertTrue(self.focus_in("Form2"))
                    while self.focused() != "Form2Close":
                        self.press(Keys.TAB)
                    self.press(Keys.ENTER)
                    self.assertFalse(self.el("Form2").is_displayed())
                    self.assertEqual(self.focused(), "Button3")
            finally:
                self.driver.execute_cdp_cmd("Emulation.clearDeviceMetricsOverride", {})

    def test_n_formulas_clear_of_the_focus_on_a_phone(self):
        """On a phone the open formulas window never covers the control that has the focus."""
        self.driver.execute_script("document.getElementById('ComboBox1').focus()")
        self.phone()
        try:
            self.tab_to("Button3")
            self.press(Keys.ENTER)
            self.assertTrue(self.focus_in("Form2"))
            self.chord(Keys.ALT, Keys.F6)
            overlap = ("const a = document.activeElement.getBoundingClientRect();"
                       "const b = document.getElementById('Form2').getBoundingClientRect();"
                       "return a.top < b.bottom && b.top < a.bottom && a.left < b.right && b.left < a.right;")
            visited = []
            for _ in range(12):
                self.press(Keys.TAB)
                visited.append(self.focused())
                WebDriverWait(self.driver, 5).until(lambda d: not d.execute_script(overlap), visited[-1])
                self.assertTrue(self.el("Form2").is_displayed())
            self.assertLessEqual({"ComboBox1", "Edit1", "Edit2", "Edit4", "Button1"}, set(visited))
            self.press(Keys.TAB) if self.focus_in("Form2") else self.chord(Keys.ALT, Keys.F6)
            self.press(Keys.ESCAPE)
            self.assertFalse(self.el("Form2").is_displayed())
        finally:
            self.driver.execute_cdp_cmd("Emulation.clearDeviceMetricsOverride", {})

    def test_o_tab_stays_in_a_box(self):
        """In an open box Tab and Shift+Tab keep the focus on its button."""
        self.driver.execute_script("document.getElementById('ComboBox1').focus()")
        self.tab_to("Button2")
        self.press(Keys.ENTER)
        WebDriverWait(self.driver, 5).until(lambda d: self.el("about").is_displayed())
        for _ in range(3):
            self.press(Keys.TAB)
            self.assertEqual(self.focused(), "aboutOk")
            self.chord(Keys.SHIFT, Keys.TAB)
            self.assertEqual(self.focused(), "aboutOk")
        self.press(Keys.ESCAPE)
        WebDriverWait(self.driver, 5).until(lambda d: not self.el("about").is_displayed())
        self.assertEqual(self.focused(), "Button2")

    def test_p_ready_after_the_link(self):
        """OBLICZ pressed the moment it is enabled computes the link's inputs, not the start state."""
        press_at_once = """
            new MutationObserver((changes, observer) => {
              const button = document.getElementById('Button1');
              if (button && !button.disabled) { observer.disconnect(); window.pressedReady = document.body.dataset.ready;
                                                button.click(); }
            }).observe(document, { subtree: true, attributes: true, attributeFilter: ['disabled'] });"""
        script = self.driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": press_at_once})
        try:
            case = ("A from a link", "100", "8", "2", "St3S", "St3N", "cover")
            self.driver.get("about:blank")
            self.driver.get(self.server.url + "#plate=St3S&rivet=St3N&thickness=8&force=100&per-row=2&kind=cover")
            WebDriverWait(self.driver, 30).until(lambda d: d.execute_script("return document.body.dataset.ready"))
            self.assertFalse(self.message_open(), "no box: the start state was not computed")
            expected = dict(expected_events(case, ","))
            shown = self.shown()
            self.assertEqual({k: shown[k] for k in RESULTS}, {k: expected[k] for k in RESULTS})
        finally:
            self.driver.execute_cdp_cmd("Page.removeScriptToEvaluateOnNewDocument", {"identifier": script["identifier"]})
        self.__class__.model = self.shown()


    def test_q_note_fields(self):
        """Dane raportu: asked before the first note, in every note, kept once confirmed, carried by data files."""
        fields = {"project": "Hala H2", "element": "Rama R1", "author": "inż. Jan Kowalski",
                  "checker": "mgr Anna Nowak", "note": "wersja 2"}
        options = [arg for name, value in fields.items() for arg in (f"--{name}", value)]
        case = ["--plate", "15HGM", "--rivet", "20H", "--force", "250", "--thickness", "10", "--per-row", "3",
                "--kind", "cover"]
        folder = tempfile.mkdtemp(prefix="nity-fields-")
        try:
            link = "#plate=15HGM&rivet=20H&thickness=10&force=250&per-row=3&kind=cover"
            self.driver.execute_script("localStorage.clear()")
            self.reload(link)
            self.driver.execute_cdp_cmd("Browser.setDownloadBehavior", {"behavior": "allow", "downloadPath": folder})
            # Asked before the first note; cancelled, no note.
            self.el("Button1").click()
            WebDriverWait(self.driver, 5).until(lambda d: self.el("openReport").is_enabled())
            windows = len(self.driver.window_handles)
            self.el("openReport").click()
            WebDriverWait(self.driver, 5).until(lambda d: self.el("reportFields").is_displayed())
            self.assertEqual(self.focused(), "reportField-project")
            self.assertEqual([self.driver.find_element(By.CSS_SELECTOR, f"label[for=reportField-{n}]").text
                              for n in fields], ["Projekt:", "Element:", "Opracował:", "Sprawdził:", "Uwagi:"])
            self.press(Keys.ESCAPE)
            self.assertFalse(self.el("reportFields").is_displayed())
            self.assertEqual(len(self.driver.window_handles), windows)
            self.assertIsNone(self.driver.execute_script("return localStorage.getItem('nity-note-fields')"))

            # A file of the calculator's with two of the fields, opened and saved again: the same bytes.
            given = os.path.join(folder, "given.nity")
            calc(*case, "--decimal-separator", self.separator, "--project", "Hala H2", "--author", "inż. Jan Kowalski",
                 "--save", given)
            self.el("dataFile").send_keys(given)
            WebDriverWait(self.driver, 5).until(lambda d: self.el("Edit2").get_attribute("value") == "250")
            self.el("saveData").click()
            saved = os.path.join(folder, "15HGM-20H-250kN.nity")
            WebDriverWait(self.driver, 10).until(lambda d: os.path.exists(saved) and os.path.getsize(saved) > 0)
            with open(saved, "rb") as a, open(given, "rb") as b:
                self.assertEqual(a.read(), b.read())
            os.remove(saved)

            # "Dane raportu…" shows the file's fields; all five given, every note has them.
            self.el("noteFields").click()
            WebDriverWait(self.driver, 5).until(lambda d: self.el("reportFields").is_displayed())
            self.assertEqual([self.el(f"reportField-{n}").get_attribute("value") for n in fields],
                             ["Hala H2", "", "inż. Jan Kowalski", "", ""])
            for name, value in fields.items():
                self.type_into(f"reportField-{name}", value)
            self.desktop()
            self.shot("note-fields-1366x768.png")
            self.phone()
            try:
                self.assertFalse(self.driver.execute_script(
                    "return document.documentElement.scrollWidth > window.innerWidth"))
                self.shot("note-fields-360x640.png")
            finally:
                self.driver.execute_cdp_cmd("Emulation.clearDeviceMetricsOverride", {})
            self.press(Keys.ENTER)  # OK, the default button
            self.assertFalse(self.el("reportFields").is_displayed())
            self.el("Button1").click()
            note = os.path.join(folder, "note.html")
            subprocess.run([ARGS.calc, *case, "--decimal-separator", ",", *options, "--report", note],
                           capture_output=True, check=True)
            shown = self.note_window_text(lambda: self.el("openReport").click())
            self.driver.get("file://" + note)
            written = self.driver.execute_script("return document.body.innerText")
            self.reload(link)
            self.assertEqual(shown, written.replace(" · plik: note.html", ""))
            self.assertIn("Rama R1", shown)

            # Remembered: after a reload the note opens at once; Anuluj changes nothing.
            self.el("Button1").click()
            self.el("noteFields").click()
            WebDriverWait(self.driver, 5).until(lambda d: self.el("reportFields").is_displayed())
            self.type_into("reportField-project", "Inny projekt")
            self.el("reportFieldsCancel").click()
            self.assertFalse(self.el("reportFields").is_displayed())
            self.assertEqual(self.note_window_text(lambda: self.el("openReport").click()), shown)
            # Saved with them: what nity-calc --save writes with the same fields.
            self.el("saveData").click()
            WebDriverWait(self.driver, 10).until(lambda d: os.path.exists(saved) and os.path.getsize(saved) > 0)
            reference = os.path.join(folder, "reference.nity")
            calc(*case, "--decimal-separator", self.separator, *options, "--save", reference)
            with open(saved, "rb") as a, open(reference, "rb") as b:
                self.assertEqual(a.read(), b.read())
        finally:
            shutil.rmtree(folder, ignore_errors=True)
        self.__class__.model = self.shown()


    def test_r_list_page_keys(self):
        """PageUp and PageDown as the window's lists take them: a step when shut, a page of 7 when open; Home and End stay with the field."""
        self.reload("")
        field = self.el("ComboBox1")
        self.driver.execute_script("arguments[0].focus()", field)
        entries = ENTRIES["ComboBox1"]
        for key, entry in ((Keys.PAGE_DOWN, "Inny"), (Keys.PAGE_DOWN, "St0S"), (Keys.PAGE_DOWN, "St3S"),
                           (Keys.PAGE_UP, "St0S")):
            self.press(key)
            self.assertFalse(self.el("ComboBox1List").is_displayed(), entry)
            self.assertEqual(field.get_attribute("value"), entry)
            self.assertEqual(self.el("Edit3").get_attribute("value"), stress_text("--plate", entry, ","), entry)
        highlighted = lambda: self.driver.execute_script(
            "return [...document.querySelectorAll('#ComboBox1List [role=option]')]"
            ".findIndex(o => o.getAttribute('aria-selected') === 'true')")
        caret = lambda: self.driver.execute_script("return arguments[0].selectionStart", field)
        self.press(Keys.F4)
        self.assertEqual(highlighted(), 1)
        for key, row in ((Keys.PAGE_DOWN, 8), (Keys.PAGE_DOWN, 15), (Keys.PAGE_DOWN, 17), (Keys.PAGE_UP, 10),
                         (Keys.PAGE_UP, 3), (Keys.PAGE_DOWN, 10)):
            self.press(key)
            self.assertEqual(highlighted(), row, key)
        self.press(Keys.HOME)
        self.assertEqual((highlighted(), caret()), (10, 0))
        self.press(Keys.END)
        self.assertEqual((highlighted(), caret()), (10, len("St0S")))
        self.press(Keys.ENTER)
        self.assertEqual(field.get_attribute("value"), entries[10])
        self.assertEqual(self.el("Edit3").get_attribute("value"), stress_text("--plate", entries[10], ","))
        self.__class__.model = self.shown()

    def test_s_field_limit(self):
        """A field takes at most the window's 32,767 characters, also from a paste."""
        self.assertEqual(self.driver.execute_script(
            "return [...document.querySelectorAll('#client input[type=text]')].map(f => f.maxLength)"),
            [32767] * 7)
        self.driver.execute_cdp_cmd("Browser.grantPermissions", {
            "origin": self.server.url.rstrip("/"), "permissions": ["clipboardReadWrite", "clipboardSanitizedWrite"]})
        self.driver.execute_async_script(
            "navigator.clipboard.writeText('1'.repeat(1000000)).then(arguments[arguments.length - 1])")
        self.driver.execute_script("document.getElementById('Edit2').select()")
        self.chord(Keys.CONTROL, "v")
        WebDriverWait(self.driver, 10).until(lambda d: len(self.el("Edit2").get_attribute("value")) > 1)
        self.assertEqual(len(self.el("Edit2").get_attribute("value")), 32767)
        self.__class__.model = self.shown()

    def test_t_results_in_view_on_a_phone(self):
        """After OBLICZ on a phone both result groups are on the screen."""
        self.reload("#plate=St3S&rivet=St3N&thickness=8&force=100&per-row=2&kind=lap")
        self.phone()
        try:
            self.driver.execute_script("window.scrollTo(0, 0); document.getElementById('Button1').focus()")
            self.press(Keys.ENTER)
            WebDriverWait(self.driver, 5).until(lambda d: self.el("Label5").text != "0")
            inside = self.driver.execute_script(
                "return ['Bevel1', 'Bevel2'].map((id) => { const r = document.getElementById(id).getBoundingClientRect();"
                " return r.top >= 0 && r.bottom <= window.innerHeight; })")
            self.assertEqual(inside, [True, True])
            self.shot("result-360x640.png")
        finally:
            self.driver.execute_cdp_cmd("Emulation.clearDeviceMetricsOverride", {})
        self.__class__.model = self.shown()


    def drop_file(self, name, text):
        """A file of that name and text dropped on a result, as from a file manager."""
        self.driver.execute_script(
            "const dt = new DataTransfer();"
            "dt.items.add(new File([arguments[1]], arguments[0], {type: 'application/x-nity+json'}));"
            "document.getElementById('Label22').dispatchEvent("
            "  new DragEvent('drop', {dataTransfer: dt, bubbles: true, cancelable: true}));", name, text)

    def box_text(self, text):
        """text as the window's boxes show it."""
        return subprocess.run([ARGS.box_text], input=text.encode("utf-8"), capture_output=True,
                              check=True).stdout.decode("utf-8")

    def assert_isolated_box(self, expected, outside):
        """The open box shows expected, outside isolated within it and the rest after it in place."""
        WebDriverWait(self.driver, 5).until(lambda d: self.message_open())
        shown = self.el("messageText").get_attribute("textContent")
        self.assertEqual(shown, expected)
        for raw in "\u202e\u200e\u2066\u061c\x07":
            self.assertNotIn(raw, shown)
        isolated, after_left, outside_right = self.driver.execute_script(
            "const p = document.getElementById('messageText'), bdi = p.querySelector('bdi');"
            "const tail = document.createRange(); tail.selectNodeContents(p.lastChild);"
            "const rects = [...bdi.getClientRects()];"
            "return [bdi.textContent, tail.getClientRects()[0].left, rects[rects.length - 1].right];")
        self.assertEqual(isolated, outside)
        self.assertGreaterEqual(after_left, outside_right - 1, "the message after the outside text stands after it")

    def test_u_outside_texts_by_the_box_rule(self):
        """Direction marks, BEL and a long text, typed or a file's name: the calculator's line, the box rule, isolated."""
        marks = "\u202e\u200e\u2066\u061c\x07"
        typed = "1" + marks + "5" * 300
        run = subprocess.run([ARGS.calc, "--force", typed, "--thickness", "8", "--per-row", "2", "--plate", "St3S",
                              "--rivet", "St3N", "--decimal-separator", ",", "--format", "json"],
                             capture_output=True, check=False)
        error = json.loads(run.stdout)["error"]
        line = dict(calc("--force", typed, "--thickness", "8", "--per-row", "2", "--plate", "St3S", "--rivet", "St3N",
                         "--decimal-separator", ","))["error"]
        self.driver.execute_script("document.getElementById('Edit2').value = arguments[0]", typed)
        self.el("Button1").click()
        # The calculator's lines are the box's text (nothing in it for the TSV line to escape), which
        # the box's rule leaves as it is; the long text by its start and its length.
        box = self.box_text(error)
        self.assertEqual((error, line), (box, box))
        self.assertIn("5" * 250 + "(… 306 znaków)'", box)
        boxed_typed = box[box.index("'") + 1:box.rindex("'")]
        self.assert_isolated_box(box, boxed_typed)
        self.close_message()

        # A refused file whose name turns the text around.
        name = "raport" + marks + "ytin.exe"
        self.drop_file(name, '{"format": "nity", "version": 2}')
        self.assert_isolated_box("Nie można otworzyć danych z pliku „" + self.box_text(name) + "”:\n"
                                 "plik jest w wersji 2, a program czyta tylko wersję 1.", self.box_text(name))
        self.close_message()
        # A file's content quoted in the reason: by the same rule.
        content = json.dumps({"format": "nity", "version": 1, "plate": {"text": "St3S", "position": 2, "grade": "St3S"},
                              "rivet": {"text": "St3N", "position": 2, "grade": "St3N"}, "thickness": "8",
                              "force": "100", "per_row": "2", "kind": "x" + marks + "y"})
        self.drop_file("k.nity", content)
        WebDriverWait(self.driver, 5).until(lambda d: self.message_open())
        shown = self.el("messageText").get_attribute("textContent")
        self.assertIn("„x" + self.box_text(marks) + "y”", shown)
        self.assertEqual(self.box_text(shown), shown, "nothing left for the rule to change")
        self.close_message()
        self.__class__.model = self.shown()

    def test_v_whole_core_after_the_start(self):
        """Ready on the start core: a note asked for before the whole core comes waits for it, and is
        the note nity-calc --report writes of the last calculation made on the start core."""
        d = self.driver
        fields = {"project": "Hala H2", "element": "", "author": "inż. Jan Kowalski", "checker": "", "note": ""}
        d.execute_script("localStorage.setItem('nity-note-fields', JSON.stringify(arguments[0]))", fields)
        d.execute_cdp_cmd("Network.enable", {})
        d.execute_cdp_cmd("Network.setCacheDisabled", {"cacheDisabled": True})
        d.execute_cdp_cmd("Network.setBypassServiceWorker", {"bypass": True})
        whole = "/nity.wasm.gz"

        def open_note():
            before = set(d.window_handles)
            self.el("openReport").click()
            self.assertEqual(set(d.window_handles), before, "the note waits for the whole core")
            self.assertEqual(d.execute_script("return document.body.dataset.whole"), "loading")
            self.server.release(whole)

        folder = tempfile.mkdtemp(prefix="nity-note-")
        try:
            # The row-count warning, then case E: lookups and calculations on the start core.
            self.server.hold(whole)
            self.reload("")
            self.assertEqual(d.execute_script("return document.body.dataset.whole"), "loading")
            self.__class__.model = start_model()
            self.run_case(POLISH_CASES[3])
            case = POLISH_CASES[4]
            self.run_case(case)
            shown = self.note_window_text(open_note)
            self.assertEqual(d.execute_script("return document.body.dataset.whole"), "true")
            _name, force, thickness, per_row, plate, rivet, kind = case
            note = os.path.join(folder, "note.html")
            subprocess.run([ARGS.calc, "--force", force, "--thickness", thickness, "--per-row", per_row, "--plate",
                            plate, "--rivet", rivet, "--kind", kind, "--decimal-separator", self.separator,
                            *[arg for name, value in fields.items() if value for arg in (f"--{name}", value)],
                            "--report", note], capture_output=True, check=True)
            page = d.current_window_handle
            d.switch_to.new_window("tab")
            try:
                d.get("file://" + note)
                written = d.execute_script("return document.body.innerText")
                self.assertEqual(shown, written.replace(" · plik: note.html", ""))
            finally:
                d.close()
                d.switch_to.window(page)
        finally:
            self.server.release(whole)
            d.execute_cdp_cmd("Network.setBypassServiceWorker", {"bypass": False})
            d.execute_cdp_cmd("Network.setCacheDisabled", {"cacheDisabled": False})
            d.execute_cdp_cmd("Network.disable", {})
            d.execute_script("localStorage.clear()")
            shutil.rmtree(folder, ignore_errors=True)
        self.__class__.model = self.shown()


class Offline(PageTest):
    """The page without a network: its loading state on a slow link, served once and
    then with the server gone, a new version replacing the old, and from a file."""
    cases = []

    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.mkdtemp(prefix="nity-page-")
        shutil.copytree(ARGS.page, cls.folder, dirs_exist_ok=True)
        cls.open_browser(cls.folder)
        cls.model = start_model()

    @classmethod
    def tearDownClass(cls):
        super().tearDownClass()
        shutil.rmtree(cls.folder, ignore_errors=True)

    def ready(self):
        return self.driver.execute_script("return document.body && document.body.dataset.ready")

    def test_a_loading_state(self):
        """On a 400 kbit/s link with 400 ms latency: "Ładowanie…", a press does nothing, typed text stays."""
        # The page's script, which holds the core, comes before the load event: a
        # browser of its own that does not wait for the load sees the page before.
        profile = tempfile.mkdtemp(prefix="nity-chromium-")
        browser = Browser(self.language, profile, page_load_strategy="none")
        self.driver = browser.driver
        try:
            self.loading_state()
        finally:
            browser.quit()
            del self.driver
            shutil.rmtree(profile, ignore_errors=True)

    def loading_state(self):
        d = self.driver
        d.execute_cdp_cmd("Network.enable", {})
        d.execute_cdp_cmd("Network.setCacheDisabled", {"cacheDisabled": True})
        d.execute_cdp_cmd("Network.emulateNetworkConditions", {
            "offline": False, "latency": 400, "downloadThroughput": 400 * 1000 / 8, "uploadThroughput": 400 * 1000 / 8})
        try:
            d.get(self.server.url)  # back at once: the page is still coming
            # Parsed, its script still coming.
            WebDriverWait(d, 30).until(lambda _: d.execute_script("return document.readyState") == "interactive")
            self.assertIsNone(self.ready())
            self.assertTrue(self.el("loading").is_displayed())
            self.assertEqual(self.el("loading").text, "Ładowanie…")
            self.assertFalse(self.el("Button1").is_enabled())
            ActionChains(d).click(self.el("Button1")).perform()
            self.assertFalse(self.message_open())
            self.type_into("Edit2", "100")
            WebDriverWait(d, 60).until(lambda _: self.ready() == "true")
        finally:
            d.execute_cdp_cmd("Network.emulateNetworkConditions", {
                "offline": False, "latency": 0, "downloadThroughput": -1, "uploadThroughput": -1})
            d.execute_cdp_cmd("Network.setCacheDisabled", {"cacheDisabled": False})
            d.execute_cdp_cmd("Network.disable", {})
        self.assertFalse(self.el("loading").is_displayed())
        self.assertTrue(self.el("Button1").is_enabled())
        self.assertEqual(d.switch_to.active_element.get_attribute("id"), "Edit2", "the typing goes on")
        self.model["Edit2"] = "100"
        self.assert_page("the typed force kept, nothing computed")
        self.run_case(("A after loading", "100", "8", "2", "St3S", "St3N", "lap"))

    def test_b_offline_after_a_visit(self):
        """Installable; served once, then reloaded with the server stopped, it works; a new version replaces it."""
        d = self.driver
        d.get(self.server.url)
        WebDriverWait(d, 30).until(lambda _: self.ready() == "true")
        WebDriverWait(d, 30).until(lambda _: d.execute_script("return !!navigator.serviceWorker.controller"))
        manifest = d.execute_cdp_cmd("Page.getAppManifest", {})
        self.assertEqual(manifest.get("errors"), [])
        sizes = {icon["sizes"] for icon in json.loads(manifest["data"])["icons"]}
        self.assertLessEqual({"192x192", "512x512"}, sizes)
        self.assertEqual(d.execute_cdp_cmd("Page.getInstallabilityErrors", {})["installabilityErrors"], [])
        port = int(self.server.url.rsplit(":", 1)[1].strip("/"))
        self.server.close()
        try:
            d.refresh()
            WebDriverWait(d, 30).until(lambda _: self.ready() == "true")
            self.__class__.model = start_model()
            self.run_case(("A offline", "100", "8", "2", "St3S", "St3N", "lap"))
            # A new version: its worker takes over and leaves only its own files.
            # (The browser may look for it as soon as it is served, before the
            # reload: the old version's files are checked while none is served.)
            def cache_named():
                with open(os.path.join(self.folder, "sw.js"), encoding="utf-8") as f:
                    return re.search(r'const CACHE = "([^"]+)"', f.read()).group(1)
            caches = "const done = arguments[arguments.length - 1]; caches.keys().then(done);"
            self.assertEqual(d.execute_async_script(caches), [cache_named()])
            root = os.path.dirname(os.path.dirname(os.path.abspath(ARGS.ui)))
            subprocess.run([sys.executable, os.path.join(root, "web", "offline.py"), "--page", self.folder,
                            "--version", "99.0.0"], check=True)
            cache = cache_named()
            self.__class__.server = Server(self.folder, port)
            d.refresh()
            WebDriverWait(d, 30).until(lambda _: d.execute_async_script(caches) == [cache])
            WebDriverWait(d, 30).until(lambda _: self.ready() == "true")
        finally:
            self.server.close()

    def test_c_from_a_file(self):
        """nity.html works from file:// with nothing beside it, index.html with the files beside it."""
        d = self.driver
        alone = tempfile.mkdtemp(prefix="nity-file-")
        try:
            shutil.copy(os.path.join(ARGS.page, "nity.html"), alone)
            d.get("file://" + os.path.join(alone, "nity.html"))
            WebDriverWait(d, 30).until(lambda _: self.ready() == "true")
            self.assertFalse(self.el("language").is_displayed(), "no pages beside it to switch to")
            self.__class__.model = start_model()
            self.assert_page("from a file, at start")
            for case in (POLISH_CASES[0], POLISH_CASES[3]):
                self.run_case(case)
            errors = [e for e in d.get_log("browser") if e["level"] == "SEVERE" and "nity.html" in e["message"]]
            self.assertEqual(errors, [])
        finally:
            shutil.rmtree(alone, ignore_errors=True)
        # index.html from a file works as well: its script holds the core.
        d.get("file://" + os.path.abspath(os.path.join(ARGS.page, "index.html")))
        WebDriverWait(d, 30).until(lambda _: self.ready() == "true")
        self.__class__.model = start_model()
        self.assert_page("index.html from a file, at start")
        self.run_case(POLISH_CASES[0])


    def test_d_single_file_served_offline(self):
        """nity.html served has the language switch and, after one visit, works with the server gone."""
        d = self.driver
        server = Server(self.folder)
        try:
            d.get(server.url + "nity.html")
            WebDriverWait(d, 30).until(lambda _: self.ready() == "true")
            links = d.find_elements(By.CSS_SELECTOR, "#language a")
            self.assertEqual([(a.text, a.get_attribute("href")) for a in links],
                             [("Polski", server.url + "nity.html"), ("English", server.url + "en.html")])
            self.assertTrue(links[0].is_displayed())
            WebDriverWait(d, 30).until(lambda _: d.execute_script("return !!navigator.serviceWorker.controller"))
        finally:
            server.close()
        d.refresh()
        WebDriverWait(d, 30).until(lambda _: self.ready() == "true")
        self.__class__.model = start_model()
        self.run_case(POLISH_CASES[0])


class English(PageTest):
    language = "en-US"
    separator = "."
    cases = ENGLISH_CASES


class EnglishPage(BrowserCase):
    """en.html: the window's English catalogue on the page, the core in English, the switch keeping the link."""
    page = "en.html"

    def test_a_texts_are_the_catalogues(self):
        """Every caption is the English of the window's; entry 0 is the core's; the formulas are the English picture."""
        catalogue = {}
        for context in ET.parse(ARGS.translations).getroot().iter("context"):
            if context.find("name").text == "TForm1":
                for message in context.iter("message"):
                    catalogue[message.find("source").text] = message.find("translation").text
        layout = ET.parse(ARGS.ui).getroot()
        checked = 0
        for widget in layout.iter("widget"):
            name = widget.get("name")
            text = widget.find("property[@name='text']/string")
            if widget.get("class") in ("QLabel", "QPushButton", "QRadioButton") and text is not None \
                    and name not in RESULTS:
                self.assertEqual(self.el(name).text, catalogue[text.text], name)
                checked += 1
        self.assertGreater(checked, 20)
        self.assertEqual(self.driver.title, "Riveted joints")
        self.assertEqual(self.driver.find_element(By.TAG_NAME, "html").get_attribute("lang"), "en")
        self.assertEqual(self.el("ComboBox1").get_attribute("value"), "Other")
        self.assertEqual(self.el("openData").text, "Open data…")
        self.assertEqual(self.el("saveData").text, "Save data…")
        self.assertEqual(self.el("noteFields").text, "Report details…")
        self.assertTrue(self.driver.find_element(By.CSS_SELECTOR, "#Form2 img").get_attribute("src")
                        .endswith("/wzory_en.png"))

    def test_b_core_speaks_english(self):
        """The results' events, the row-count warning and the About box are the calculator's --lang en."""
        for element_id, text in (("Edit2", "100"), ("Edit1", "8"), ("Edit4", "15")):
            field = self.el(element_id)
            field.click()
            field.send_keys(Keys.CONTROL, "a")
            field.send_keys(text)
        for control in ("ComboBox1", "ComboBox2"):
            self.driver.find_element(By.CSS_SELECTOR, f"#{control}Box .open").click()
            self.el(control + "List").find_element(By.XPATH, "./li[.='St3S' or .='St3N']").click()
        self.el("Button1").click()
        WebDriverWait(self.driver, 5).until(lambda d: d.execute_script("return document.getElementById('message').open"))
        warning = dict(calc("--lang", "en", "--force", "100", "--thickness", "8", "--per-row", "15",
                            "--plate", "St3S", "--rivet", "St3N"))["message"]
        self.assertEqual(self.el("messageText").text, warning)
        self.el("messageOk").click()
        self.el("Button2").click()
        WebDriverWait(self.driver, 5).until(lambda d: d.execute_script("return document.getElementById('about').open"))
        self.assertTrue(self.el("aboutText").text.startswith("The program assists in calculating riveted joints."))
        self.el("aboutOk").click()

    def test_c_switch_keeps_the_link(self):
        """Polski leads to index.html with the same fragment; English is the current page."""
        self.driver.execute_script("history.replaceState(null, '', '#force=100')")
        links = self.driver.find_elements(By.CSS_SELECTOR, "#language a")
        self.assertEqual([a.text for a in links], ["Polski", "English"])
        self.assertEqual(links[1].get_attribute("aria-current"), "page")
        links[0].click()
        WebDriverWait(self.driver, 30).until(lambda d: d.find_element(By.TAG_NAME, "body").get_attribute("data-ready"))
        self.assertIn("/index.html#", self.driver.current_url)
        self.assertEqual(self.el("Edit2").get_attribute("value"), "100")
        # A link that names entry 0 in English holds on the Polish page.
        self.driver.execute_script("location.hash = '#plate=Other&rivet=St3N&force=7'")
        WebDriverWait(self.driver, 5).until(lambda d: self.el("Edit2").get_attribute("value") == "7")
        self.assertEqual(self.el("ComboBox1").get_attribute("value"), "Inny")
        self.assertFalse(self.driver.execute_script("return document.getElementById('message').open"))
        self.assertEqual(self.el("Button1").text, "OBLICZ")

    def test_d_typed_entry_zero_changes_language(self):
        """A list's text equal to entry 0 goes to the other language's page as that page's entry 0."""
        self.driver.get(self.server.url + "en.html")
        WebDriverWait(self.driver, 30).until(lambda d: d.find_element(By.TAG_NAME, "body").get_attribute("data-ready"))
        self.driver.execute_script("document.getElementById('Edit2').focus()")
        self.press(Keys.END, "5")  # an edit writes the inputs into the address
        self.assertIn("plate-typed=Other", self.driver.execute_script("return location.hash"))
        self.el("language").find_element(By.LINK_TEXT, "Polski").click()
        WebDriverWait(self.driver, 30).until(lambda d: "/index.html" in d.current_url and
                                             d.find_element(By.TAG_NAME, "body").get_attribute("data-ready"))
        self.assertEqual([self.el(c).get_attribute("value") for c in ("ComboBox1", "ComboBox2")], ["Inny", "Inny"])
        self.assertIn("plate-typed=Inny", self.driver.execute_script("return location.hash"))
        self.el("language").find_element(By.LINK_TEXT, "English").click()
        WebDriverWait(self.driver, 30).until(lambda d: "/en.html" in d.current_url and
                                             d.find_element(By.TAG_NAME, "body").get_attribute("data-ready"))
        self.assertEqual([self.el(c).get_attribute("value") for c in ("ComboBox1", "ComboBox2")], ["Other", "Other"])
        self.assertEqual(self.el("Edit2").get_attribute("value"), "05")


def main(cases=None, module=None):
    """Runs the cases given (classes of another test file: module), or this file's."""
    global ARGS
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--page", required=True)
    parser.add_argument("--calc", required=True)
    parser.add_argument("--ui", required=True)
    parser.add_argument("--translations", required=True)
    parser.add_argument("--copy-text", required=True)
    parser.add_argument("--box-text", required=True)
    parser.add_argument("--screenshots")
    ARGS, rest = parser.parse_known_args()
    missing = [p for p in (CHROMIUM, CHROMEDRIVER) if not os.path.exists(p)]
    if webdriver is None:
        missing.append("python3-selenium")
    if missing:
        print("Skipped: the browser test needs " + ", ".join(missing) +
              " (apt-get install chromium chromium-driver python3-selenium)")
        return SKIPPED
    if not os.path.exists(os.path.join(ARGS.page, "index.html")):
        print(f"Skipped: no page in {ARGS.page} (emscripten missing?)")
        return SKIPPED
    suite = unittest.TestSuite()
    loader = unittest.TestLoader()
    if rest:  # some tests only, by name: Polish.test_c_help
        suite.addTests(loader.loadTestsFromNames(rest, module or sys.modules[__name__]))
        return 0 if unittest.TextTestRunner(verbosity=2).run(suite).wasSuccessful() else 1
    for case in cases or (Polish, English, EnglishPage, Offline):
        suite.addTests(loader.loadTestsFromTestCase(case))
    result = unittest.TextTestRunner(verbosity=2).run(suite)
    return 0 if result.wasSuccessful() else 1


if __name__ == "__main__":
    sys.exit(main())
