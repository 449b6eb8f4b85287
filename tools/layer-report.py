#!/usr/bin/env python3
"""How the game's code hangs together, for a change of structure to be measured by.

  tools/layer-report.py [SRC_DIR]     (default: src/ of this repository)

Prints: the include edges between the folders of src/ and the pairs that include each other;
the match's actor groups that name each other; who includes the in-match controller's header;
the longest function bodies and the actors' own state-change functions beside the state-machine
helper's (with their case labels); the front-end controller's fields and functions. Reads the
sources only (comments and strings left out), so it runs on any checkout, before or after.
The seeded tournaments' checksums are tools/match-checksums.sh's.
"""
import collections
import pathlib
import re
import sys

SRC = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).resolve().parent.parent / "src")

# The match's actors and managers, each with its files (by stem, in any folder) and the names
# by which other code reaches it.
GROUPS = {
    "ball": (["BallScript", "BallRules", "BallContacts"], ["BallScript", "ballrules"]),
    "striker": (["BatsmanScript", "BatsmanStates", "BatsmanRunning"], ["BatsmanScript"]),
    "non-striker": (["Runner"], ["Runner"]),
    "computer batting": (["ComputerBatting"], ["aibatting"]),
    "batting input": (["BattingControls", "SwipeControl", "TapControl"], ["SwipeControl", "TapControl", "SwipeTrail"]),
    "stumps": (["Stumps"], ["Stumps"]),
    "bowler": (["BowlerScript", "BowlerStates"], ["BowlerScript"]),
    "delivery set-up": (["BallIndicatorScript", "BallCursor", "DeliveryRules"],
                        ["BallIndicatorScript", "BallCursor", "deliveryrules"]),
    "fielders": (["Fielder", "FielderRules", "FielderStates", "NearPointScript"], ["Fielder", "ThrowBall", "NearPointScript"]),
    "keeper": (["WicketKeeper", "WicketKeeperStates"], ["WicketKeeper"]),
    "controller": (["InGamecontroller", "InGameEntries", "PlayedMatch", "GameFrontEnd", "SceneLineUpMatch"],
                   ["InGamecontroller", "GameFrontEnd"]),
    "hud": (["Hud"], ["hud"]),
    "umpire": (["Umpire"], ["Umpire"]),
    "banner": (["Banners"], ["Banners"]),
    "camera": (["CameraManager"], ["CameraManager"]),
    "effects": (["EffectHandler", "Effects"], ["EffectHandler", "Effects"]),
}
FOLDERS_OF_ACTORS = {"match", "batting", "bowling", "presentation"}


def strip(text):
    """The code without comments and string literals (their lines kept)."""
    out, i, n = [], 0, len(text)
    while i < n:
        c = text[i]
        if text.startswith("//", i):
            j = text.find("\n", i)
            i = n if j < 0 else j
        elif text.startswith("/*", i):
            j = text.find("*/", i + 2)
            j = n if j < 0 else j + 2
            out.append("\n" * text.count("\n", i, j))
            i = j
        elif c == '"' and not (text.startswith('#include', text.rfind("\n", 0, i) + 1)):
            j = i + 1
            while j < n and text[j] != '"':
                j += 2 if text[j] == "\\" else 1
            out.append('""')
            i = j + 1
        elif c == "'" and i + 2 < n and (text[i + 1] != "\\" and text[i + 2] == "'"):
            out.append("' '")
            i += 3
        else:
            out.append(c)
            i += 1
    return "".join(out)


def sources():
    for p in sorted(SRC.rglob("*")):
        if p.suffix in (".h", ".cpp") and p.is_file():
            yield p


def folder(p):
    rel = p.relative_to(SRC).parts
    return rel[0] if len(rel) > 1 else "(src)"


def main():
    files = {p: p.read_text(errors="replace") for p in sources()}
    code = {p: strip(t) for p, t in files.items()}
    include_re = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)

    # ---- Folders
    edges = collections.Counter()
    for p, t in files.items():
        a = folder(p)
        for inc in include_re.findall(t):
            b = inc.split("/")[0] if "/" in inc else a
            if b != a and (SRC / b).is_dir():
                edges[(a, b)] += 1
    print("== Include edges between folders (from -> to: includes)")
    for (a, b), k in sorted(edges.items()):
        print(f"  {a:13s} -> {b:13s} {k}")
    mutual = sorted({tuple(sorted(e)) for e in edges if (e[1], e[0]) in edges})
    print(f"== Folder pairs that include each other: {len(mutual)}")
    for a, b in mutual:
        print(f"  {a} <-> {b}  ({edges[(a, b)]} / {edges[(b, a)]})")

    # ---- Actor groups
    owner = {}
    for p in files:
        for g, (stems, _) in GROUPS.items():
            if p.stem in stems and folder(p) in FOLDERS_OF_ACTORS:
                owner[p] = g
    refs = collections.Counter()
    for p, g in owner.items():
        for h, (_, names) in GROUPS.items():
            if h == g:
                continue
            k = sum(len(re.findall(r"\b%s\b" % re.escape(nm), code[p])) for nm in names)
            if k:
                refs[(g, h)] += k
    n = len(GROUPS)
    both = sorted({tuple(sorted(e)) for e in refs if (e[1], e[0]) in refs})
    print(f"== Actor groups: {n}; directed pairs that reach: {len(refs)} of {n * (n - 1)}; "
          f"both ways: {len(both)}; references: {sum(refs.values())}")
    for a, b in both:
        print(f"  {a} <-> {b}  ({refs[(a, b)]} / {refs[(b, a)]})")

    # ---- The in-match controller
    ctl = [p for p, t in files.items() if re.search(r'#include "match/InGamecontroller\.h"', t)]
    sites = collections.Counter()
    for p, c in code.items():
        if p.stem in ("InGamecontroller", "InGameEntries", "PlayedMatch"):
            continue
        k = len(re.findall(r"\bInGamecontroller\b", c))
        if k:
            sites[p] = k
    print(f"== Files including match/InGamecontroller.h: {len(ctl)}")
    by_folder = collections.Counter(folder(p) for p in ctl)
    print("  " + ", ".join(f"{f} {k}" for f, k in sorted(by_folder.items())))
    print(f"== Sites naming InGamecontroller outside its own files: {sum(sites.values())} in {len(sites)} files")

    # ---- Longest functions: a definition opens at column 0 and closes with "}" at column 0.
    lengths = []
    changes = []  # the actors' own state-change functions, beside the helper's
    for p, c in code.items():
        if p.suffix != ".cpp":
            continue
        lines = c.split("\n")
        i = 0
        while i < len(lines):
            line = lines[i]
            if (line and not line[0].isspace() and "(" in line
                    and not re.match(r"(namespace|class|struct|enum|union|#|}|using|template<>$)", line)):
                j = i
                while j < len(lines) and not lines[j].rstrip().endswith("{") and ";" not in lines[j]:
                    j += 1
                if j < len(lines) and lines[j].rstrip().endswith("{") and ";" not in "".join(lines[i:j + 1]).split("{")[0]:
                    k = j + 1
                    while k < len(lines) and lines[k].rstrip() != "}":
                        k += 1
                    name = re.sub(r"\s+", " ", " ".join(lines[i:j + 1]).split("(")[0]).split(" ")[-1]
                    lengths.append((k - i + 1, name, f"{p.relative_to(SRC)}:{i + 1}"))
                    if re.search(r"::(set\w*StateTo|enterState)$", name):
                        cases = sum(1 for ln in lines[j:k] if re.match(r"\s*case\b", ln))
                        changes.append((k - i + 1, cases, name, f"{p.relative_to(SRC)}:{i + 1}"))
                    i = k + 1
                    continue
            i += 1
    lengths.sort(reverse=True)
    print("== Longest functions (lines)")
    for ln, name, where in lengths[:12]:
        print(f"  {ln:4d}  {name:45s} {where}")
    changes.sort(reverse=True)
    print(f"== State changes beside the helper's (lines, case labels): {len(changes)}")
    for ln, cases, name, where in changes:
        print(f"  {ln:4d} {cases:3d}  {name:40s} {where}")

    # ---- The front-end controller
    gm = next((p for p in files if p.name == "GameManager.h"), None)
    if gm:
        fields, functions, constants = class_members(code[gm], "GameManager")
        defs = collections.Counter()
        for p, c in code.items():
            if p.suffix == ".cpp":
                k = len([m for m in re.findall(r"^[^\s#/].*\bGameManager::~?(\w+)\s*\(", c, re.M)
                         if m != "SharedInstance"])
                if k:
                    defs[p] = k
        print(f"== GameManager: {len(fields)} fields, {len(functions)} functions declared, "
              f"{len(constants)} constants; definitions in {len(defs)} files over "
              f"{len({folder(p) for p in defs})} folders")
        print("  fields: " + " ".join(fields))
        print("  files: " + ", ".join(f"{p.relative_to(SRC)} {k}" for p, k in sorted(defs.items())))


def class_members(c, cls):
    """The fields, functions and constants declared at the top of a class body."""
    m = re.search(r"\bclass %s\b[^;{]*{" % cls, c)
    if not m:
        return [], [], []
    i, depth, stmt, body = m.end(), 1, [], []
    while i < len(c) and depth:
        ch = c[i]
        if ch == "{":
            depth += 1
            if depth == 2:
                stmt.append("{...}")
        elif ch == "}":
            depth -= 1
            if depth == 1:
                # an inline body ends a function's statement; a nested type's ends with ";"
                s = "".join(stmt)
                if "(" in s.split("=")[0] and not re.match(r"\s*(struct|class|enum|union)\b", s):
                    body.append(s + ";")
                    stmt = []
        elif depth == 1:
            if ch == ";":
                body.append("".join(stmt) + ";")
                stmt = []
            else:
                stmt.append(ch)
        i += 1
    fields, functions, constants = [], [], []
    for s in body:
        s = re.sub(r"\s+", " ", s).strip()
        s = re.sub(r"^(public|private|protected) ?:", "", s).strip()
        if not s or s == ";" or re.match(r"(using|friend|struct|class|enum|union|typedef)\b", s):
            continue
        if "{...}" in s and re.match(r"(struct|class|enum)", s):
            continue
        head = s.split("=")[0]
        head_no_templates = re.sub(r"<[^<>]*>", "", re.sub(r"<[^<>]*>", "", head))
        if "(" in head_no_templates:
            functions.append(s.split("(")[0].split(" ")[-1])
        elif re.search(r"\b(constexpr|static const)\b", s):
            constants.append(s)
        else:
            decl = re.sub(r"\{[^{}]*\}", "", s.rstrip(";"))
            decl = re.sub(r"<[^<>]*>", "", re.sub(r"<[^<>]*>", "", decl))
            for part in decl.split(","):
                name = re.findall(r"(\w+)\s*(?:=.*|\[.*\])?$", part.strip())
                if name:
                    fields.append(name[0])
    return fields, functions, constants


if __name__ == "__main__":
    main()
