#!/usr/bin/env python3
"""Checks that the core's includes follow its layers.

The layer table in docs/ARCHITECTURE.md ("## Dependencies between the core
libraries") is the rule: one row per folder of src/core, bottom layer first,
with the core folders it may include. The check fails when
  - a folder of src/core is missing from the table, or the table names one that is not there;
  - a library's DEPS (its ordalis_core_library call) differ from its row;
  - a file includes a core folder its library does not declare (exact: what a
    folder includes from a lower layer's dependencies it declares itself);
  - a library declares a core folder none of its files includes;
  - a folder includes or declares one of its own layer or a higher one;
  - a core file includes Qt, or anything of the front ends (src/gui, src/cli).

Usage: check_core_layers.py [SOURCE_DIR]   (default: the folder above scripts/)
"""

import pathlib
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]', re.MULTILINE)
CORE_CALL = re.compile(r"ordalis_core_library\s*\((.*?)\)", re.DOTALL)
TABLE_ROW = re.compile(r"^\|\s*(\d+)\s*\|\s*`([a-z]+)/`\s*\|(.*?)\|(.*?)\|\s*$")
QT_HEADER = re.compile(r"^(Q[A-Z]\w*|Qt\w*/.*|Qt\w*|q[a-z]+\.h)$")


def read_table(architecture):
    """{folder: (layer, [allowed folders])} from the layer table."""
    text = architecture.read_text(encoding="utf-8")
    section = text.split("## Dependencies between the core libraries", 1)
    if len(section) < 2:
        sys.exit(f"{architecture}: no section 'Dependencies between the core libraries'")
    table = {}
    for line in section[1].split("\n## ", 1)[0].splitlines():
        match = TABLE_ROW.match(line.strip())
        if match:
            layer, folder, _, allowed = match.groups()
            table[folder] = (int(layer), re.findall(r"`([a-z]+)`", allowed))
    if not table:
        sys.exit(f"{architecture}: the layer table has no rows")
    return table


def declared_deps(cmake_file):
    """The core folders in DEPS of the folder's ordalis_core_library call."""
    call = CORE_CALL.search(cmake_file.read_text(encoding="utf-8"))
    if not call:
        return None
    words = call.group(1).split()
    deps, current = [], None
    for word in words:
        if word in ("NAME", "DEPS", "PRIVATE_DEPS"):
            current = word
        elif current == "DEPS":
            deps.append(word.removeprefix("ordalis_"))
    return deps


def main():
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).resolve().parent.parent)
    core = root / "src" / "core"
    table = read_table(root / "docs" / "ARCHITECTURE.md")
    problems = []

    folders = sorted(p.name for p in core.iterdir() if (p / "CMakeLists.txt").is_file())
    for folder in folders:
        if folder not in table:
            problems.append(f"src/core/{folder}: not in the layer table of docs/ARCHITECTURE.md")
    for folder in table:
        if folder not in folders:
            problems.append(f"docs/ARCHITECTURE.md: the layer table names {folder}/, which src/core does not have")

    for folder in folders:
        if folder not in table:
            continue
        layer, allowed = table[folder]
        deps = declared_deps(core / folder / "CMakeLists.txt")
        if deps is None:
            problems.append(f"src/core/{folder}/CMakeLists.txt: no ordalis_core_library call")
            continue
        if sorted(deps) != sorted(allowed):
            problems.append(
                f"src/core/{folder}/CMakeLists.txt: DEPS {', '.join(sorted(deps)) or 'none'} differ from the "
                f"layer table's {', '.join(sorted(allowed)) or 'none'}")
        for dep in deps:
            if dep in table and table[dep][0] >= layer:
                problems.append(f"src/core/{folder}: declares {dep}, which is not on a lower layer")

        used = set()
        for source in sorted((core / folder).iterdir()):
            if source.suffix not in (".h", ".cpp"):
                continue
            name = f"src/core/{folder}/{source.name}"
            for quote, header in INCLUDE.findall(source.read_text(encoding="utf-8")):
                if quote == "<" and QT_HEADER.match(header):
                    problems.append(f"{name}: includes Qt ({header}); the core is Qt-free")
                    continue
                parts = header.split("/")
                if quote == '"' and parts[0] in ("gui", "cli"):
                    problems.append(f"{name}: includes the front end's {header}")
                    continue
                if quote != '"' or parts[0] != "core" or len(parts) < 3:
                    continue
                target = parts[1]
                if target == folder:
                    continue
                used.add(target)
                if target not in deps:
                    problems.append(f"{name}: includes {header}, but {folder}'s DEPS do not name ordalis_{target}")
                if target in table and table[target][0] >= layer:
                    problems.append(f"{name}: includes {header} from a layer not below {folder}'s")
        for dep in deps:
            if dep not in used:
                problems.append(f"src/core/{folder}/CMakeLists.txt: declares ordalis_{dep}, which no file includes")

    for problem in problems:
        print(problem, file=sys.stderr)
    if problems:
        return 1
    print(f"core layers: {len(folders)} folders follow the layer table")
    return 0


if __name__ == "__main__":
    sys.exit(main())
