# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes the page's window from the window's own layout: the form's markup, in the tab order
of tform1.ui, and its style sheet, with every control where the layout puts it, its texts, its
accessible names and descriptions, its keys and keyboards; the colours and the field that
announces from CONTROLS (window/controls.json), which the window reads too; and the two faces
of Liberation Sans, cut down to the characters the window shows and packed as WOFF2.

    make_page.py UI CONTROLS PROGRAM_FILE FONT_DIR LOOK WASM OUT

PROGRAM_FILE is the desktop program's file name, the error dialog's title.

OUT receives form.html (the markup that index.html.in takes in) and title.txt (the window's
title), page.css (the places and sizes, then LOOK, the page's own style), fonts/, and
run-wasm.js, the run's module WASM as a script for pages opened from file://, where the browser
fetches nothing. The style sheet names the fonts by the hashes of their contents, as the rest
of the site does."""

import base64
import hashlib
import html
import json
import logging
import os
import sys
import xml.etree.ElementTree as ElementTree

from fontTools import subset


def hashed(out, name):
    with open(os.path.join(out, name), "rb") as contents:
        return "%s?h=%s" % (name, hashlib.sha256(contents.read()).hexdigest()[:16])


def prop(widget, name):
    node = widget.find("property[@name='%s']" % name)
    if node is None:
        return None
    value = node[0]
    if value.tag in ("string", "cstring", "enum", "set"):
        return value.text or ""
    if value.tag == "number":
        return int(value.text)
    if value.tag == "bool":
        return value.text == "true"
    if value.tag == "rect":
        return tuple(int(value.find(k).text) for k in ("x", "y", "width", "height"))
    if value.tag == "font":
        bold = value.find("bold")
        return {"bold": bold is not None and bold.text == "true"}
    return value


def read_layout(path):
    root = ElementTree.parse(path).getroot()
    form = root.find("widget")
    controls = {}
    for widget in form.findall("widget"):
        name = widget.get("name")
        controls[name] = {
            "name": name,
            "class": widget.get("class"),
            "geometry": prop(widget, "geometry"),
            "text": prop(widget, "text") or "",
            "bold": (prop(widget, "font") or {}).get("bold", False),
            "enabled": prop(widget, "enabled") is not False,
            "readOnly": prop(widget, "readOnly") is True,
            "accessibleName": prop(widget, "accessibleName"),
            "accessibleDescription": prop(widget, "accessibleDescription"),
            "buddy": prop(widget, "buddy"),
            "shortcut": prop(widget, "shortcut"),
            "maxLength": prop(widget, "maxLength"),
            "inputMethodHints": (prop(widget, "inputMethodHints") or "").split("|"),
            # Qt's own default for these kinds is a tab stop.
            "tabStop": prop(widget, "focusPolicy") not in ("Qt::ClickFocus", "Qt::NoFocus"),
        }
    tab_order = [t.text for t in root.findall("tabstops/tabstop")]
    window = {"geometry": prop(form, "geometry"), "title": prop(form, "windowTitle")}
    return window, controls, tab_order


def attributes(**values):
    parts = []
    for key, value in values.items():
        if value is None or value is False:
            continue
        key = key.rstrip("_").replace("_", "-")
        parts.append(key if value is True else '%s="%s"' % (key, html.escape(str(value))))
    return (" " + " ".join(parts)) if parts else ""


def description(control):
    """A hidden element that describes the control, and its id."""
    if not control["accessibleDescription"]:
        return "", None
    ident = control["name"] + "Description"
    text = html.escape(control["accessibleDescription"])
    return '<span id="%s" hidden>%s</span>' % (ident, text), ident


def markup(controls, tab_order, live):
    """The form's markup. The controls that Tab can reach come in the layout's tab order; the
    labels and the read-only fields, which it never reaches, where they stand in the window's
    reading order (by rows, then from the left), so that a screen reader reads the window as it
    looks; a label just before the control it names. The options, and the value between them
    as Tab visits it, are one radio group, which the label just above them names. A screen
    reader announces each new text of the field live, which every answer and the evaluation
    write; the others are read where they stand."""
    def place(control):
        x, y, _, _ = control["geometry"]
        return (y, x)

    def reachable(control):
        return control["class"] != "QLabel" and not control["readOnly"]

    sequence = [n for n in tab_order if n in controls and reachable(controls[n])]
    sequence += [n for n in controls if n not in sequence and reachable(controls[n])]
    buddies = {c["buddy"]: c["name"] for c in controls.values() if c["buddy"]}
    options = [n for n in sequence if controls[n]["class"] == "QRadioButton"]
    above = [c for c in controls.values() if c["class"] == "QLabel" and not c["buddy"] and
             options and place(c) < place(controls[options[0]])]
    group_label = max(above, key=place)["name"] if above else None
    for other in sorted((c for c in controls.values() if not reachable(c)), key=place):
        name = other["name"]
        if name in buddies.values():
            at = sequence.index(other["buddy"])
        elif name == group_label:
            at = sequence.index(options[0])
        else:
            later = [i for i, n in enumerate(sequence) if place(controls[n]) > place(other)]
            at = later[0] if later else len(sequence)
        sequence.insert(at, name)

    # The focus at start is the first tab stop's, and the default button the first enabled
    # one, as the desktop has them and view.js keeps them: in the markup, the first frame
    # shows them before any script has run.
    focused = next((n for n in tab_order if n in controls and controls[n]["tabStop"] and
                    controls[n]["class"] == "QLineEdit" and not controls[n]["readOnly"]), None)
    default = next((n for n in tab_order if n in controls and controls[n]["enabled"] and
                    controls[n]["class"] == "QPushButton"), None)
    lines = []
    first = sequence.index(options[0]) if options else -1
    last = sequence.index(options[-1]) if options else -1
    for index, name in enumerate(sequence):
        control = controls[name]
        kind = control["class"]
        if index == first:
            lines.append('<div id="SolutionGroup" role="radiogroup"%s>'
                         % attributes(aria_labelledby=group_label))
        text, described_by = description(control)
        if kind == "QLabel":
            tag = "label" if control["buddy"] else "p"
            lines.append("<%s%s>%s</%s>" % (tag, attributes(
                id=name, class_="label bold" if control["bold"] else "label",
                for_=control["buddy"]), html.escape(control["text"]), tag))
        elif kind == "QRadioButton":
            # A caption that goes on to label the value beside it, "One solution:  x =", names
            # its option by what comes before the colon.
            caption = control["text"]
            named = caption.split(":")[0].strip() if ":" in caption else None
            lines.append('<label class="option"%s><input type="radio" name="solution"%s>%s'
                         '</label>' % (attributes(id=name + "Label"),
                                       attributes(id=name, tabindex="-1", value=name,
                                                  aria_label=named,
                                                  aria_keyshortcuts=control["shortcut"]),
                                       html.escape(caption)))
        elif kind == "QLineEdit" and control["readOnly"]:
            lines.append("<output%s>%s</output>%s" % (attributes(
                id=name, class_="field readonly", tabindex="-1",
                aria_live="polite" if name == live else "off",
                aria_atomic="true" if name == live else None,
                aria_label=control["accessibleName"], aria_describedby=described_by),
                html.escape(control["text"]), text))
        elif kind == "QLineEdit":
            # A field that takes digits alone (the count) has the digits' on-screen keyboard, and
            # view.js refuses anything else in it; any other (the value) needs the minus sign
            # too, which every text keyboard has and not every digits' one.
            digits = "Qt::ImhDigitsOnly" in control["inputMethodHints"]
            lines.append("<input%s>%s" % (attributes(
                id=name, class_="field", type="text", value=control["text"],
                inputmode="numeric" if digits else "text", data_digits_only=digits,
                maxlength=control["maxLength"],
                tabindex=None if control["tabStop"] else "-1", autofocus=name == focused,
                autocomplete="off", autocapitalize="off", spellcheck="false",
                aria_label=control["accessibleName"], aria_describedby=described_by),
                text))
        elif kind == "QPushButton":
            lines.append("<button%s>%s</button>" % (attributes(
                id=name, type="button", class_="default" if name == default else None,
                disabled=not control["enabled"]),
                html.escape(control["text"])))
        else:
            raise SystemExit("no page control for %s, a %s" % (name, kind))
        if index == last:
            lines.append("</div>")
    return "\n".join(lines) + "\n"


def style(window, controls, facts, fonts):
    _, _, width, height = window["geometry"]
    fusion = facts["fusion"]
    rules = [
        "/* Written by page/make_page.py from window/tform1.ui: do not edit. */",
        # The page's verdict in its own green and red, where the desktop has lime and red.
        ":root { --window: %s; --base: %s; --text: %s; --pass: %s; --fail: %s; --page: %s; }"
        % (fusion["window"], fusion["base"], fusion["text"], facts["pageVerdict"]["pass"],
           facts["pageVerdict"]["fail"], facts["page"]),
        "#TForm1 { width: %dpx; height: %dpx; }" % (width, height),
    ]
    # Until the page's faces are in, the texts show at once in the system's own Liberation Sans,
    # or Arial, which has the same metrics: the swap then moves nothing.
    for url, weight in fonts.values():
        rules.append('@font-face { font-family: "Liberation Sans"; font-weight: %s; '
                     'font-display: swap; src: url("%s") format("woff2"); }' % (weight, url))
        local = ["Liberation Sans", "LiberationSans", "Arial", "ArialMT"] if weight == 400 else \
            ["Liberation Sans Bold", "LiberationSans-Bold", "Arial Bold", "Arial-BoldMT"]
        rules.append('@font-face { font-family: "Liberation Sans Local"; font-weight: %s; '
                     'src: %s; }' % (weight, ", ".join('local("%s")' % n for n in local)))
    for control in controls.values():
        cx, cy, cw, ch = control["geometry"]
        name = control["name"]
        kind = control["class"]
        if kind == "QRadioButton":
            name += "Label"
        box = ["left: %dpx" % cx, "top: %dpx" % cy]
        # Labels and options fit their text and fields their font's height, as on the
        # desktop; buttons keep their size.
        if kind == "QLineEdit":
            box.append("width: %dpx" % cw)
        elif kind == "QPushButton":
            box += ["width: %dpx" % cw, "height: %dpx" % ch]
        elif kind == "QRadioButton":
            box.append("min-height: %dpx" % ch)
        rules.append("#%s { %s; }" % (name, "; ".join(box)))
    return "\n".join(rules) + "\n"


def characters(controls, extra, bold):
    texts = [c["text"] for c in controls.values() if c["bold"] == bold] + extra
    if not bold:
        # Whatever a run shows or a learner types on a plain keyboard.
        texts.append("".join(chr(c) for c in range(0x20, 0x7F)))
    return sorted(set("".join(texts)))


def cut_font(source, target, chars):
    options = subset.Options()
    options.flavor = "woff2"
    options.layout_features = ["kern"]
    options.name_IDs = [0, 1, 2, 3, 4, 5, 6]  # keeps the copyright and the licence's names
    options.notdef_outline = True
    # Without the TrueType instructions: browsers hint lightly on their own, as the desktop's
    # slight hinting does.
    options.hinting = False
    font = subset.load_font(source, options)
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=[ord(c) for c in chars])
    subsetter.subset(font)
    subset.save_font(font, target, options)


def main():
    ui, controls_json, program_file, font_dir, look, wasm, out = sys.argv[1:8]
    # The subsetter names every table it drops, such as FontForge's time stamps.
    logging.getLogger("fontTools").setLevel(logging.ERROR)
    window, controls, tab_order = read_layout(ui)
    with open(controls_json) as source:
        facts = json.load(source)
    # The bold texts that the page adds to the window's: the titles of the window and the
    # dialog. Every other text of the page is in the regular face, which holds all of ASCII.
    page_bold_texts = [window["title"], program_file]
    os.makedirs(os.path.join(out, "fonts"), exist_ok=True)
    fonts = {}
    for face, weight, bold in (("Regular", 400, False), ("Bold", 700, True)):
        name = "fonts/LiberationSans-%s.woff2" % face
        extra = page_bold_texts if bold else []
        cut_font(os.path.join(font_dir, "LiberationSans-%s.ttf" % face), os.path.join(out, name),
                 characters(controls, extra, bold))
        fonts[face] = (hashed(out, name), weight)
    with open(os.path.join(out, "title.txt"), "w") as title:
        title.write(html.escape(window["title"]))
    with open(os.path.join(out, "form.html"), "w") as form:
        form.write(markup(controls, tab_order, facts["announces"]))
    with open(os.path.join(out, "page.css"), "w") as css:
        css.write(style(window, controls, facts, fonts))
        with open(look) as rest:
            css.write(rest.read())
    with open(wasm, "rb") as module, open(os.path.join(out, "run-wasm.js"), "w") as script:
        script.write("// The run's WebAssembly module, for pages opened from file://.\n"
                     'self.SolvendoRunWasm = "%s";\n' % base64.b64encode(module.read()).decode())


if __name__ == "__main__":
    main()
