#!/usr/bin/env python3
"""Fills the translations of the catalogues after lupdate has refreshed their sources.

Run from the repository root:  /usr/lib/qt6/bin/lupdate -locations none -no-obsolete client -ts client/lang/<L>.ts
for English, Japanese and Korean, then  python3 client/lang/fill_catalogues.py.  Entries without a text here
stay unfinished, and the source text shows.

The texts live in texts.tsv beside this script (UTF-8, tab-separated, header line first):
source, English, Japanese, Korean.  An empty field keeps the source text in that language; \\n, \\t and \\\\
stand for a line break, a tab and a backslash.  A translation must keep its source's placeholders, tags,
accelerators, leading and trailing white space and a closing " :"; the script refuses to write otherwise, so
an editor that trims trailing blanks cannot slip a broken text into the program.
"""
import pathlib
import re
import sys
import xml.etree.ElementTree as ET

LANGUAGES = {"English": ("en", 0), "Japanese": ("ja", 1), "Korean": ("ko", 2)}
ESCAPES = {"n": "\n", "t": "\t", "\\": "\\"}


def unescape(field):
    return re.sub(r"\\(.)", lambda m: ESCAPES.get(m.group(1), m.group(0)), field)


def read_texts(path):
    """Source text -> (English, Japanese, Korean); None keeps the source text in that language."""
    texts = {}
    lines = path.read_text(encoding="utf-8").split("\n")
    for number, line in enumerate(lines[1:], 2):
        if not line:
            continue
        fields = [unescape(f) for f in line.split("\t")]
        if len(fields) != 4:
            sys.exit(f"{path.name}:{number}: {len(fields)} fields, expected 4")
        if fields[0] in texts:
            sys.exit(f"{path.name}:{number}: {fields[0]!r} is listed twice")
        texts[fields[0]] = tuple(f or None for f in fields[1:])
    return texts


def kept_parts(text):
    """What a translation must carry over from its source unchanged."""
    return (sorted(re.findall(r"%(?:\d+|n)", text)), sorted(re.findall(r"</?[A-Za-z][^>]*>", text)),
            text.count("&"), re.match(r"\s*", text).group(), re.search(r"\s*$", text).group(),
            text.rstrip().endswith(" :"))


def faults(texts):
    for source, row in texts.items():
        for name, (_, column) in LANGUAGES.items():
            if row[column] is not None and kept_parts(row[column]) != kept_parts(source):
                yield f"{name} text of {source!r} does not keep its placeholders, tags, '&', spacing or ' :'"


here = pathlib.Path(__file__).resolve().parent
TEXTS = read_texts(here / "texts.tsv")
problems = list(faults(TEXTS))
if problems:
    sys.exit("\n".join(problems))

used = set()
for name, (code, column) in LANGUAGES.items():
    path = here / f"{name}.ts"
    tree = ET.parse(path)
    root = tree.getroot()
    root.set("language", code)
    root.set("sourcelanguage", "en")
    unfinished = 0
    for message in root.iter("message"):
        source = message.findtext("source")
        translation = message.find("translation")
        used.add(source)
        text = TEXTS.get(source, (None, None, None))[column]
        if text is None:
            translation.attrib["type"] = "unfinished"
            translation.text = None
            unfinished += 1
        else:
            translation.attrib.pop("type", None)
            translation.text = text
    tree.write(path, encoding="utf-8", xml_declaration=True)
    print(f"{name}: {unfinished} unfinished")
for source in sorted(set(TEXTS) - used):
    print(f"not in the sources any more: {source!r}")
