#!/usr/bin/python3
"""The catalogues against the sources: the template is what the sources say, every catalogue compiles
(msgfmt --check) and is complete (no text untranslated or fuzzy, none missing against the template),
and every translation uses the values its English has: a text's translation all of them, a plural
form only those of the English plural, the last form all of them."""
import re
import subprocess
import sys
from pathlib import Path

source = Path(sys.argv[1])
po = source / "po"
failures = []


def run(*command):
    done = subprocess.run(command, cwd=source, capture_output=True)
    if done.returncode != 0:
        failures.append(f"{' '.join(command)}: {done.stderr.decode(errors='replace').strip()}")
    return done


def entries(path):
    """Each entry as a dict of msgctxt / msgid / msgid_plural / msgstr[N] to its text."""
    result, current, key = [], {}, None
    for line in path.read_text(encoding="utf-8").splitlines() + [""]:
        if not line.strip():
            if current:
                result.append(current)
            current, key = {}, None
            continue
        if line.startswith("#"):
            if line.startswith("#, ") and "fuzzy" in line:
                current["fuzzy"] = True
            continue
        match = re.match(r'^(msgctxt|msgid_plural|msgid|msgstr(?:\[\d+\])?)\s+"(.*)"$', line)
        if match:
            key = match.group(1)
            current[key] = match.group(2)
        elif line.startswith('"') and key:
            current[key] += line[1:-1]
    return [entry for entry in result if entry.get("msgid")]


def placeholders(text):
    """The indices of the values a text shows, or None when it is malformed."""
    text = text.replace("{{", "").replace("}}", "")
    used, next_value = set(), 0
    for match in re.finditer(r"\{([^{}]*)\}|[{}]", text):
        inside = match.group(1)
        if inside is None or (inside and not inside.isdigit()):
            return None
        if inside:
            used.add(int(inside))
        else:
            used.add(next_value)
            next_value += 1
    return used


run("scripts/update-translations", "--check")
template = {(e.get("msgctxt"), e["msgid"]) for e in entries(po / "sparefold.pot")}
for language in (po / "LINGUAS").read_text().split():
    catalogue = po / f"{language}.po"
    run("msgfmt", "--check", "--output-file=/dev/stdout", str(catalogue))
    found = {(e.get("msgctxt"), e["msgid"]): e for e in entries(catalogue)}
    for key in sorted(template - found.keys(), key=str):
        failures.append(f"{language}: missing {key}")
    for key in sorted(found.keys() - template, key=str):
        failures.append(f"{language}: no longer in the sources {key}")
    for key, entry in found.items():
        forms = [value for name, value in sorted(entry.items()) if name.startswith("msgstr")]
        if entry.get("fuzzy") or not all(forms):
            failures.append(f"{language}: untranslated or fuzzy {key}")
            continue
        english = placeholders(entry.get("msgid_plural", entry["msgid"]))
        for index, form in enumerate(forms):
            shown = placeholders(form)
            last = index == len(forms) - 1
            if shown is None or not shown <= english or (last and shown != english):
                failures.append(f"{language}: {key} -> {form!r} does not show the values of the English")

for failure in failures:
    print(failure)
sys.exit(1 if failures else 0)
