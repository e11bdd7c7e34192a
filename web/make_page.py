#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Writes the web page's HTML and its layout from the window layouts.

    make_page.py --ui resources/KOd.ui --formulas-ui resources/wzor.ui \
                 --translations resources/translations/nity_en.ts --out DIR

Every caption, name and place comes from the .ui files, so the page says what
the window says: index.html in Polish, en.html in English, whose texts are the
window's catalogue's (the .ts file); each links to the other. index.html holds the controls grouped as the window groups
them, in reading order; layout.css places them, on a wide screen, where the
window has them (pixels at 96 per inch); page.css lets them flow on a narrow one.
"""
import argparse
import html
import json
import os
import xml.etree.ElementTree as ET

# The three framed groups: frame, heading label, and (caption, control) pairs
# in reading order. Which control stands in which frame is the window's
# geometry; checked below against the .ui. The Tab key follows the window's
# tab order (app.js), not this order.
GROUPS = [
    ("Bevel3", "Label23", [("Label1", "ComboBox1"), ("Label9", "Edit3"), ("Label2", "Edit1"),
                           ("Label3", "ComboBox2"), ("Label10", "Edit5"), ("Label4", "Edit2"),
                           ("Label24", "Edit4")]),
    ("Bevel1", "Label12", [("Label7", "Label8"), ("Label6", "Label5"), ("Label11", "Label22")]),
    ("Bevel2", "Label21", [("Label13", "Label17"), ("Label14", "Label18"), ("Label15", "Label19"),
                           ("Label16", "Label20"), ("Label25", "Label26")]),
]
# A field's longest text: the window's (a line edit's limit).
FIELD_LONGEST = 32767
RESULTS = {"Label5", "Label8", "Label17", "Label18", "Label19", "Label20", "Label22", "Label26"}
# The drawings' picture controls; the layout names each one's picture, and the
# binding says which of them a joint kind shows (jointKindImage).
PICTURES = ("Image1", "Image2")
# The pages, by language; the first is the page's own.
PAGES = (("pl", "index.html", "Polski"), ("en", "en.html", "English"))
# The texts only the page has (here and in its scripts), and their English;
# "{}" stands for a part the script fills in.
PAGE_TEXTS = {
    "Rozwiń listę: ": "Open the list: ",
    "Zamknij": "Close",
    "Wzory: na ścinanie, na naciski powierzchniowe, podziałka, odległość rzędów nitów, "
    "odległość skrajnych nitów od krawędzi":
        "Formulas: in shear, in bearing, pitch, rivet row spacing, distance of the outer rivets from the edge",
    "Język": "Language",
    "Ta strona liczy w przeglądarce: włącz JavaScript, aby z niej korzystać.":
        "This page calculates in the browser: turn JavaScript on to use it.",
    "Raport do wydruku lub zapisu jako PDF": "The report, to print or to save as PDF",
    "Raport": "Report",
    "Ładowanie…": "Loading…",
    # app.js
    "zapis odnośnika jest uszkodzony": "the link is damaged",
    "odnośnik zawiera nieznany parametr": "the link holds an unknown parameter",
    "parametr „{}” występuje dwa razy": "the parameter “{}” occurs twice",
    "„kind” musi mieć wartość „lap” albo „cover”": "“kind” must be “lap” or “cover”",
    "podano jednocześnie „{}” i „{}-typed”": "both “{}” and “{}-typed” are given",
    "„{}” nie jest pozycją listy": "“{}” is not an entry of the list",
    "„{}” zawiera znaki sterujące albo ma więcej niż {} znaków":
        "“{}” holds control characters or has more than {} characters",
    "Nie użyto odnośnika: {}. Dane pozostały bez zmian.": "The link was not used: {}. The inputs are as they were.",
    "Wyniki skopiowano do schowka.": "The results have been copied to the clipboard.",
    "Przeglądarka nie otworzyła raportu: zezwól tej stronie na otwieranie okien.":
        "The browser did not open the report: allow this page to open windows.",
    "Nie wczytano modułu obliczeń.": "The calculation module was not loaded.",
    "Ta strona otwarta z pliku nie może wczytać modułu obliczeń. Otwórz plik nity.html z tego samego "
    "folderu: działa bez serwera i bez sieci.":
        "This page, opened from a file, cannot load the calculation module. Open the file nity.html from the "
        "same folder: it works without a server and without a network.",
    "Nie udało się wczytać modułu obliczeń. Sprawdź połączenie z siecią i odśwież stronę.":
        "The calculation module could not be loaded. Check the network connection and reload the page.",
}


class Catalogue:
    """The window's texts in another language, from its Qt Linguist file."""

    def __init__(self, path):
        self.texts = {}
        for context in ET.parse(path).getroot().iter("context"):
            name = context.find("name").text
            for message in context.iter("message"):
                translation = message.find("translation")
                if translation is not None and translation.get("type") is None and translation.text:
                    self.texts[(name, message.find("source").text)] = translation.text

    def window(self, context):
        return lambda text: self.texts.get((context, text), text)

    def context(self, context):
        """Every text of one context and its translation."""
        return {source: text for (name, source), text in self.texts.items() if name == context}


def polish(text):
    return text


class Layout:
    def __init__(self, path):
        self.root = ET.parse(path).getroot()
        self.widgets = {w.get("name"): w for w in self.root.iter("widget")}

    def rect(self, name):
        r = self.widgets[name].find("property[@name='geometry']/rect")
        return tuple(int(r.find(k).text) for k in ("x", "y", "width", "height"))

    def text(self, name, prop="text"):
        node = self.widgets[name].find(f"property[@name='{prop}']/string")
        return node.text if node is not None and node.text is not None else ""

    def translated(self, tr):
        """The layout whose texts pass through tr (a text marked notr stays)."""
        copy = Layout.__new__(Layout)
        copy.root, copy.widgets = self.root, self.widgets
        base = self.text
        def text(name, prop="text"):
            node = self.widgets[name].find(f"property[@name='{prop}']/string")
            value = base(name, prop)
            return value if node is not None and node.get("notr") == "true" else tr(value)
        copy.text = text
        copy.title = lambda: tr(self.title())
        return copy

    def title(self):
        return self.root.find("widget/property[@name='windowTitle']/string").text


def inside(inner, outer):
    x, y, w, h = inner
    ox, oy, ow, oh = outer
    return ox <= x and oy <= y and x + w <= ox + ow and y + h <= oy + oh


def esc(text):
    return html.escape(text, quote=True)


def page(ui, formulas, language, catalogue):
    """The page in `language` ("pl" or "en") and its wide-screen places."""
    english = language == "en"
    ui = ui.translated(catalogue.window("TForm1") if english else polish)
    formulas = formulas.translated(catalogue.window("TForm2") if english else polish)
    own = (lambda text: PAGE_TEXTS[text]) if english else polish
    window_action = catalogue.window("ReportActions") if english else polish
    title = ui.title()
    css = []  # wide-screen places

    def place(name, origin=(0, 0), size=True):
        x, y, w, h = ui.rect(name)
        rule = f"#{name} {{ left: {x - origin[0]}px; top: {y - origin[1]}px;"
        if size:
            rule += f" width: {w}px; height: {h}px;"
        css.append(rule + " }")

    out = []
    w = out.append
    w("<!DOCTYPE html>")
    w(f'<html lang="{language}">')
    w("<head>")
    w('<meta charset="utf-8">')
    w('<meta name="viewport" content="width=device-width, initial-scale=1">')
    # The calculation note opens as a page of its own, which keeps this policy:
    # its inline style and its drawing as a data URI are allowed, scripts are not.
    w("<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; script-src 'self' "
      "'wasm-unsafe-eval'; style-src 'self' 'unsafe-inline'; img-src 'self' data:; connect-src 'self'; "
      "manifest-src 'self'; worker-src 'self'\">")
    w(f"<title>{esc(title)}</title>")
    # One deferred script: the core with its loader, app.js and data.js joined
    # (offline.py); named first, so that it is fetched while the rest is parsed.
    w('<script src="page.js" defer></script>')
    w('<link rel="icon" href="hammer.png">')
    w('<link rel="manifest" href="manifest.webmanifest">')
    w('<link rel="stylesheet" href="page.css">')
    w('<link rel="stylesheet" href="checks_panel.css">')
    w('<link rel="stylesheet" href="layout.css">')
    w("</head>")
    w("<body>")
    w(f'<noscript><p class="noscript">{esc(own("Ta strona liczy w przeglądarce: włącz JavaScript, aby z niej korzystać."))}</p></noscript>')
    # The language switch: the other page, which keeps the link's inputs (app.js).
    w(f'<nav id="language" aria-label="{esc(own("Język"))}">')
    for code, file, name in PAGES:
        current = ' aria-current="page"' if code == language else ""
        w(f'<a href="{file}" lang="{code}" hreflang="{code}"{current}>{esc(name)}</a>')
    w("</nav>")
    w('<main id="Form1" aria-labelledby="Form1Caption">')
    w(f'<h1 id="Form1Caption" class="caption"><img src="hammer.png" alt="" width="16" height="16">{esc(title)}</h1>')
    w('<div id="client">')

    def group(bevel, heading, pairs):
        frame = ui.rect(bevel)
        for caption, control in pairs:
            for name in (caption, control):
                if not inside(ui.rect(name), frame):
                    raise SystemExit(f"{name} does not stand inside {bevel}")
            buddy = ui.widgets[caption].find("property[@name='buddy']/cstring")
            if buddy is not None and buddy.text != control:
                raise SystemExit(f"{caption} is the caption of {buddy.text}, not of {control}")
        results = pairs[0][1] in RESULTS
        w(f'<fieldset id="{bevel}" class="group{" results" if results else ""}">')
        w(f'<legend id="{heading}">{esc(ui.text(heading))}</legend>')
        place(bevel)
        place(heading, frame[:2], size=False)
        for caption, control in pairs:
            place(caption, frame[:2], size=False)
            if control.startswith("ComboBox"):
                x, y, cw, ch = ui.rect(control)
                css.append(f"#{control}Box {{ left: {x - frame[0]}px; top: {y - frame[1]}px; "
                           f"width: {cw}px; height: {ch}px; }}")
                w(f'<label id="{caption}" for="{control}">{esc(ui.text(caption))}</label>')
                text = ui.text(control, "currentText")
                w(f'<div class="combo" id="{control}Box">'
                  f'<input id="{control}" type="text" maxlength="{FIELD_LONGEST}" role="combobox" aria-autocomplete="none" '
                  f'aria-expanded="false" aria-controls="{control}List" autocomplete="off" spellcheck="false" '
                  f'value="{esc(text)}">'
                  f'<button type="button" class="open" tabindex="-1" aria-label="{esc(own("Rozwiń listę: ") + ui.text(caption))}" '
                  f'aria-controls="{control}List"></button>'
                  f'<ul id="{control}List" role="listbox" aria-labelledby="{caption}" tabindex="-1" hidden></ul></div>')
            elif control.startswith("Edit"):
                place(control, frame[:2])
                w(f'<label id="{caption}" for="{control}">{esc(ui.text(caption))}</label>')
                w(f'<input id="{control}" type="text" maxlength="{FIELD_LONGEST}" inputmode="decimal" autocomplete="off" spellcheck="false" '
                  f'value="{esc(ui.text(control))}">')
            else:
                place(control, frame[:2], size=False)
                w(f'<label id="{caption}" for="{control}">{esc(ui.text(caption))}</label>')
                w(f'<output id="{control}">{esc(ui.text(control))}</output>')
        w("</fieldset>")

    def actions():
        """The joint kind, the calculation and the two help buttons."""
        place("RadioGroup1")
        w('<div id="actions">')
        w('<fieldset id="RadioGroup1" class="radio">')
        w(f'<legend>{esc(ui.text("RadioGroup1", "title"))}</legend>')
        for index in (0, 1):
            item = f"RadioGroup1Item{index}"
            place(item)  # the items' places are the group's own
            checked = ui.widgets[item].find("property[@name='checked']/bool")
            checked = " checked" if checked is not None and checked.text == "true" else ""
            w(f'<label id="{item}"><input type="radio" name="RadioGroup1" value="{index}"{checked}>'
              f'{esc(ui.text(item))}</label>')
        w("</fieldset>")
        # Disabled until the core has loaded: a press would have nothing to run.
        for button in ("Button1", "Button2", "Button3"):
            place(button)
            w(f'<button type="button" id="{button}" disabled>{esc(ui.text(button))}</button>')
        w("</div>")

    # Reading order: the inputs, what to compute and how, then the results.
    group(*GROUPS[0])
    actions()
    for g in GROUPS[1:]:
        group(*g)

    w('<div id="drawing">')
    for image in PICTURES:
        place(image, size=False)
        source = os.path.splitext(os.path.basename(ui.text(image, "picture")))[0] + ".png"
        w(f'<img id="{image}" src="{source}" width="400" height="400" alt="{esc(ui.text(image, "accessibleName"))}">')
    w("</div>")
    w("</div>")
    # The window's context-menu actions on the note of the last calculation.
    w('<div id="tools">')
    copy = window_action("Kopiuj wyniki")
    w('<button type="button" id="copyResults" aria-keyshortcuts="Control+Shift+C" '
      f'title="{esc(copy)} (Ctrl+Shift+C)" disabled>{esc(copy)}</button>')
    w('<button type="button" id="openReport" aria-keyshortcuts="Control+P Control+S" '
      f'title="{esc(own("Raport do wydruku lub zapisu jako PDF"))} (Ctrl+P, Ctrl+S)" disabled>{esc(own("Raport"))}</button>')
    w(f'<p id="loading" role="status">{esc(own("Ładowanie…"))}</p>')
    w("</div>")
    # One announcement per calculation, read once by a screen reader.
    w('<div id="announce" class="visually-hidden" role="status"></div>')
    w("</main>")

    # The formulas window: not modal, closed by its close box or Esc.
    fw, fh = formulas.rect("Image1")[2:]
    w(f'<dialog id="Form2" aria-labelledby="Form2Caption">')
    w(f'<div class="caption"><span id="Form2Caption">{esc(formulas.title())}</span>'
      f'<button type="button" id="Form2Close" class="close" aria-label="{esc(own("Zamknij"))}">×</button></div>')
    source = os.path.splitext(os.path.basename(formulas.text("Image1", "picture")))[0] + ".png"
    alt = own("Wzory: na ścinanie, na naciski powierzchniowe, podziałka, odległość rzędów nitów, "
              "odległość skrajnych nitów od krawędzi")
    # The picture's scroll area takes the focus, so that the arrows scroll it.
    # Fetched when first shown, not while the page starts.
    w(f'<div class="scroll" tabindex="0"><img src="{source}" width="{fw}" height="{fh}" loading="lazy" alt="{esc(alt)}"></div>')
    w("</dialog>")

    # The plain message box and error box; the About box, with the version.
    for box, caption, lang in (("message", "", ""), ("about", "Information", ' lang="en"')):
        w(f'<dialog id="{box}" class="box" role="alertdialog" aria-labelledby="{box}Caption" '
          f'aria-describedby="{box}Text">')
        w(f'<div class="caption"><span id="{box}Caption"{lang}>{esc(caption)}</span>'
          f'<button type="button" id="{box}Close" class="close" tabindex="-1" aria-label="{esc(own("Zamknij"))}">×</button></div>')
        version = '<p id="aboutVersion" class="version"></p>' if box == "about" else ""
        w(f'<div class="body"><span class="icon" aria-hidden="true"></span>'
          f'<div class="texts"><p id="{box}Text"></p>{version}</div></div>')
        w(f'<div class="buttons"><button type="button" id="{box}Ok" autofocus>OK</button></div>')
        w("</dialog>")
    # The texts that the page's scripts show (app.js, data.js, note_fields.js) in the page's
    # language, the window's and the page's own: read from here, so the scripts
    # hold no translation of their own.
    scripts = {**catalogue.context("DataActions"), **catalogue.context("ReportFields"),
               **catalogue.context("ChecksWindow"), "Sprawdzenie…": catalogue.window("TForm1")("Sprawdzenie…"),
               "Dane raportu…": window_action("Dane raportu…"), **PAGE_TEXTS} if english else {}
    data = json.dumps(scripts, ensure_ascii=False, sort_keys=True).replace("<", "\\u003c")
    w(f'<script type="application/json" id="catalogue">{data}</script>')
    w("</body>")
    w("</html>")
    return "\n".join(out) + "\n", "@media (min-width: 880px), print {\n" + "\n".join("  " + r for r in css) + "\n}\n"


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--ui", required=True)
    parser.add_argument("--formulas-ui", required=True)
    parser.add_argument("--translations", required=True)
    parser.add_argument("--out", required=True)
    args = parser.parse_args()
    catalogue = Catalogue(args.translations)
    os.makedirs(args.out, exist_ok=True)
    for language, file, _ in PAGES:
        document, layout = page(Layout(args.ui), Layout(args.formulas_ui), language, catalogue)
        with open(os.path.join(args.out, file), "w", encoding="utf-8") as f:
            f.write(document)
    with open(os.path.join(args.out, "layout.css"), "w", encoding="utf-8") as f:
        f.write(layout)


if __name__ == "__main__":
    main()
