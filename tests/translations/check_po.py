#!/usr/bin/env python3
"""Checks every language's translation file against the template, one line per language and
check, as a table:
  - complete: every text of po/tavimor.pot translated, none fuzzy, every plural form filled;
  - placeholders: each translation holds the same %1 ... %9 as the English (a plural form may
    leave out %1, the count, as Arabic's "one record" does), and "%%" no more or less;
  - accelerators: a translation has one '&' key wherever the English has one, none where it
    has none, and no two items of one menu share a key.
Usage: check_po.py POT PO...      exit status 1 when any check fails
"""
import re
import sys

# The menus whose items carry keys: the log's menu of the Windows window
# (win32/window/LogMenu.cpp). Qt's menu takes its Copy and Select All from Qt.
MENUS = {
    "the log's menu": ["&Copy", "Select &All", "Save log as\u2026", "Copy as CSV",
                       "Open journal folder", "Always on top"],
}

PLACEHOLDER = re.compile(r"%(\d|%)")


def parse(path):
    """The entries of a .po file: dicts with id, plural, strs (list), fuzzy, context."""
    entries, entry, field = [], None, None

    def finish():
        nonlocal entry, field
        if entry is not None and "id" in entry:
            entries.append(entry)
        entry, field = None, None

    with open(path, encoding="utf-8") as po:
        for raw in po:
            line = raw.strip()
            if not line:
                finish()
                continue
            if line.startswith("#~"):
                continue
            if line.startswith("#"):
                if entry is not None and entry.get("strs"):
                    finish()
                entry = entry or {"fuzzy": False, "strs": []}
                if line.startswith("#,") and "fuzzy" in line:
                    entry["fuzzy"] = True
                continue
            match = re.match(r'^(msgctxt|msgid_plural|msgid|msgstr(?:\[(\d+)\])?)\s+(".*")$',
                             line)
            if match:
                keyword, index, text = match.group(1), match.group(2), match.group(3)
                if entry is not None and entry.get("strs") and keyword in ("msgid", "msgctxt"):
                    finish()
                entry = entry or {"fuzzy": False, "strs": []}
                value = unquote(text)
                if keyword == "msgctxt":
                    entry["context"], field = value, ("context", None)
                elif keyword == "msgid":
                    entry["id"], field = value, ("id", None)
                elif keyword == "msgid_plural":
                    entry["plural"], field = value, ("plural", None)
                else:
                    entry["strs"].append(value)
                    field = ("strs", len(entry["strs"]) - 1)
            elif line.startswith('"') and field is not None:
                name, index = field
                if name == "strs":
                    entry["strs"][index] += unquote(line)
                else:
                    entry[name] += unquote(line)
    finish()
    return [e for e in entries if e["id"] != ""]


def unquote(text):
    return bytes(text[1:-1], "utf-8").decode("unicode_escape").encode("latin-1").decode("utf-8")


def placeholders(text):
    return sorted(PLACEHOLDER.findall(text))


def accelerator(text):
    """The key after a lone '&' ('&&' is a literal '&'), or None; 'many' for more than one."""
    keys = re.findall(r"(?<!&)&([^&\s])", text.replace("&&", ""))
    return None if not keys else keys[0].lower() if len(keys) == 1 else "many"


def check(template, po):
    language = po.rsplit("/", 1)[-1][:-3]
    english = {(e.get("context"), e["id"]): e for e in parse(template)}
    translated = {(e.get("context"), e["id"]): e for e in parse(po)}
    problems = {"complete": [], "placeholders": [], "accelerators": []}
    for key, source in english.items():
        entry = translated.get(key)
        if entry is None or entry["fuzzy"] or not entry["strs"] or not all(entry["strs"]):
            problems["complete"].append(f"untranslated or fuzzy: {source['id']!r}")
            continue
        wanted = placeholders(source.get("plural", source["id"]))
        for form, text in enumerate(entry["strs"]):
            got = placeholders(text)
            if "plural" in source:
                # A form may leave out the count: Arabic's "one", Japanese has just one form.
                if got != wanted and got != [p for p in wanted if p != "1"]:
                    problems["placeholders"].append(
                        f"{source['id']!r} form {form}: {got} for {wanted}")
            elif got != wanted:
                problems["placeholders"].append(f"{source['id']!r}: {got} for {wanted}")
        key_english = accelerator(source["id"])
        for text in entry["strs"]:
            key_translated = accelerator(text)
            if key_english is None and key_translated is not None:
                problems["accelerators"].append(f"{text!r} has a key the English has not")
            elif key_english is not None and (key_translated is None or key_translated == "many"):
                problems["accelerators"].append(f"{text!r} needs one key, as {source['id']!r}")
    for menu, items in MENUS.items():
        seen = {}
        for item in items:
            entry = translated.get((None, item))
            text = entry["strs"][0] if entry and entry["strs"] and not entry["fuzzy"] else item
            key = accelerator(text)
            if key in (None, "many"):
                continue
            if key in seen:
                problems["accelerators"].append(
                    f"{menu}: {text!r} and {seen[key]!r} share the key {key!r}")
            seen[key] = text
    return language, problems


def main(argv):
    template, pos = argv[1], argv[2:]
    failed = False
    for po in pos:
        language, problems = check(template, po)
        for name, found in problems.items():
            print(f"{'FAIL' if found else 'ok  '} {language:6} {name}")
            for problem in found:
                print(f"       {problem}")
            failed = failed or bool(found)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
