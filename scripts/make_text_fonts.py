#!/usr/bin/python3
"""Rebuilds data/fonts/, the ten faces of the text item, from the npm registry's @fontsource packages.

Needs npm, python3-fonttools and python3-brotli (Debian packages), only to run this script: the
result is checked in, so neither the build nor the application needs them.

Each package ships every script subset as its own file. Qt takes one file per family and style,
so the latin and latin-ext subsets are merged into one TrueType file; faces whose licence reserves
their name (Acme, Kaushan Script) are shipped as the package's latin subset, only decompressed, so
the reserved name stays on an unmodified font.
"""

import json
import pathlib
import shutil
import subprocess
import tarfile
import tempfile

from fontTools.merge import Merger, Options
from fontTools.ttLib import TTFont

OUT = pathlib.Path(__file__).resolve().parent.parent / "data" / "fonts"

# The packages data/fonts/SOURCES.md lists; a new version is a deliberate change of that file too.
VERSION = "5.3.0"

# package, file stem, variants (weight, style), merge latin-ext, family name to write (None: keep).
FACES = [
    ("rubik", "Rubik", [(400, "normal"), (700, "normal"), (400, "italic"), (700, "italic")], True, "Rubik"),
    ("open-sans", "OpenSans", [(400, "normal"), (700, "normal"), (400, "italic"), (700, "italic")], True, None),
    ("shadows-into-light", "ShadowsIntoLight", [(400, "normal")], True, None),
    ("baloo-bhaijaan-2", "BalooBhaijaan2", [(400, "normal"), (700, "normal")], True, None),
    ("bangers", "Bangers", [(400, "normal")], True, None),
    ("permanent-marker", "PermanentMarker", [(400, "normal")], False, None),
    ("acme", "Acme", [(400, "normal")], False, None),
    ("caveat-brush", "CaveatBrush", [(400, "normal")], True, None),
    ("sigmar-one", "SigmarOne", [(400, "normal")], True, None),
    ("kaushan-script", "KaushanScript", [(400, "normal")], False, None),
]

STYLE_NAMES = {(400, "normal"): "Regular", (700, "normal"): "Bold",
               (400, "italic"): "Italic", (700, "italic"): "BoldItalic"}


def fetch(package, work):
    tgz = subprocess.run(["npm", "pack", "--silent", f"@fontsource/{package}@{VERSION}"], cwd=work,
                         check=True, capture_output=True, text=True).stdout.strip().splitlines()[-1]
    target = work / package
    with tarfile.open(work / tgz) as archive:
        # The registry's archive names stay inside the temporary folder.
        for member in archive.getmembers():
            if not (target / member.name).resolve().is_relative_to(target.resolve()) or not (
                    member.isfile() or member.isdir()):
                raise SystemExit(f"{tgz}: unexpected entry {member.name}")
        archive.extractall(target)
    root = target / "package"
    return root, json.loads((root / "package.json").read_text())


def rename_family(font, family, style):
    # The package's static instances of a variable font keep the default instance's name
    # ("Rubik Light") on every weight; the family is the face's own name.
    pretty = {"Regular": "Regular", "Bold": "Bold", "Italic": "Italic", "BoldItalic": "Bold Italic"}[style]
    names = font["name"]
    names.setName(family, 1, 3, 1, 0x409)
    names.setName(pretty, 2, 3, 1, 0x409)
    names.setName(f"{family} {pretty}", 4, 3, 1, 0x409)
    names.setName(f"{family}-{style}", 6, 3, 1, 0x409)
    names.removeNames(nameID=16)
    names.removeNames(nameID=17)


def build(root, package, stem, variants, merge_ext, renamed):
    folder = OUT / package
    folder.mkdir(parents=True, exist_ok=True)
    written = []
    for weight, style in variants:
        files = root / "files"
        latin = files / f"{package}-latin-{weight}-{style}.woff2"
        ext = files / f"{package}-latin-ext-{weight}-{style}.woff2"
        if merge_ext and ext.exists():
            font = Merger(options=Options()).merge([str(latin), str(ext)])
            source = TTFont(str(latin))["head"]
            font["head"].created, font["head"].modified = source.created, source.modified
        else:
            font = TTFont(str(latin))
        name = STYLE_NAMES[(weight, style)]
        if renamed:
            rename_family(font, renamed, name)
        font.flavor = None
        font.recalcTimestamp = False  # a rerun on the same packages writes the same bytes
        path = folder / f"{stem}-{name}.ttf"
        font.save(str(path))
        written.append(path.name)
    licence = "OFL.txt" if "Open Font License" in (root / "LICENSE").read_text() else "LICENSE.txt"
    shutil.copy(root / "LICENSE", folder / licence)
    return written, licence


def main():
    OUT.mkdir(parents=True, exist_ok=True)
    rows = []
    with tempfile.TemporaryDirectory() as tmp:
        work = pathlib.Path(tmp)
        for package, stem, variants, merge_ext, renamed in FACES:
            root, meta = fetch(package, work)
            written, licence = build(root, package, stem, variants, merge_ext, renamed)
            rows.append((package, meta["version"], meta.get("license", "?"), written, licence, merge_ext, renamed))
    for package, version, licence_id, written, licence, merge_ext, renamed in rows:
        subsets = "latin + latin-ext merged" if merge_ext else "latin subset as shipped"
        extra = f", family renamed to \"{renamed}\"" if renamed else ""
        print(f"- @fontsource/{package} {version} ({licence_id}, {package}/{licence}): "
              f"{', '.join(written)}; {subsets}{extra}")


if __name__ == "__main__":
    main()
