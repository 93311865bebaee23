#!/usr/bin/env python3
"""Fails when a module includes a header of a module it does not declare.

A module is a library declared with velm_library(<target> DIR <folder> DEPS <targets...>) in
the CMakeLists.txt files below the roots given (default: platform, framework, game, app).
A module may include its own headers and those of every module its DEPS reach, directly or
through other modules (CMake passes public dependencies on). Aggregates declared with
add_library(<target> INTERFACE) and target_link_libraries(<target> INTERFACE ...) count as the
modules they list. Includes of third-party headers are not checked here.

Doors: a module's internal folder (`bullet/` of the physics module) may be included only by
its own module, and an engine access class (`platform/<module>/*Access.h`) only by modules
under `platform/`.

Usage: check_module_includes.py [--root DIR] [FOLDER...]
Prints one line per undeclared include and exits 1 if there is any.
"""

import argparse
import os
import re
import sys

CALL = re.compile(r"\b(velm_library|add_library|target_link_libraries)\s*\(([^)]*)\)", re.S)
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')
SOURCE_SUFFIXES = (".h", ".hpp", ".cpp", ".cc")
INTERNAL_FOLDERS = ("bullet",)
ENGINE_ACCESS = re.compile(r"^platform/[^/]+/[A-Za-z0-9]+Access\.h$")


class Module:
    def __init__(self, name, folder, deps):
        self.name = name
        self.folder = folder  # relative to the root, '/'-separated; None for an aggregate
        self.deps = deps


def read_modules(root, folders):
    modules = {}
    for top in folders:
        for current, _, files in os.walk(os.path.join(root, top)):
            if "CMakeLists.txt" not in files:
                continue
            with open(os.path.join(current, "CMakeLists.txt"), encoding="utf-8") as f:
                text = re.sub(r"#[^\n]*", "", f.read())
            here = os.path.relpath(current, root).replace(os.sep, "/")
            for call, args in CALL.findall(text):
                words = args.split()
                if not words:
                    continue
                name = words[0]
                if call == "velm_library":
                    folder = words[words.index("DIR") + 1] if "DIR" in words else "."
                    folder = here if folder == "${CMAKE_CURRENT_SOURCE_DIR}" else f"{here}/{folder}"
                    deps = words[words.index("DEPS") + 1:] if "DEPS" in words else []
                    modules[name] = Module(name, os.path.normpath(folder).replace(os.sep, "/"), deps)
                elif call == "add_library" and words[1:2] == ["INTERFACE"]:
                    modules.setdefault(name, Module(name, None, []))
                elif call == "target_link_libraries" and name in modules and modules[name].folder is None:
                    modules[name].deps += [w for w in words[1:] if w not in ("INTERFACE", "PUBLIC", "PRIVATE")]
    return modules


def reachable(modules, name):
    seen, todo = set(), [name]
    while todo:
        current = todo.pop()
        if current in seen or current not in modules:
            continue
        seen.add(current)
        todo += modules[current].deps
    return seen


def owner(modules, path):
    """The module whose folder holds `path` (the deepest folder wins)."""
    best = None
    for module in modules.values():
        if module.folder is None:
            continue
        if path == module.folder or path.startswith(module.folder + "/") or module.folder == ".":
            if best is None or len(module.folder) > len(best.folder):
                best = module
    return best


def internal(module, header):
    inside = header[len(module.folder) + 1:].split("/")
    return len(inside) > 1 and inside[0] in INTERNAL_FOLDERS


def check(root, folders):
    modules = read_modules(root, folders)
    problems = []
    for module in sorted((m for m in modules.values() if m.folder is not None), key=lambda m: m.name):
        allowed = reachable(modules, module.name)
        base = os.path.join(root, module.folder)
        for current, _, files in os.walk(base):
            for file in sorted(files):
                if not file.endswith(SOURCE_SUFFIXES):
                    continue
                path = os.path.join(current, file)
                relative = os.path.relpath(path, root).replace(os.sep, "/")
                if owner(modules, relative) is not module:
                    continue  # a nested module's file
                with open(path, encoding="utf-8") as f:
                    for number, line in enumerate(f, 1):
                        match = INCLUDE.match(line)
                        if not match:
                            continue
                        header = match.group(1)
                        target = owner(modules, header)
                        if target is None or target.folder == ".":
                            continue
                        where = f"{relative}:{number}: {module.name} includes {header}"
                        if target.name not in allowed:
                            problems.append(f"{where} of {target.name}, which it does not declare")
                        elif target is not module and internal(target, header):
                            problems.append(f"{where}, internal to {target.name}")
                        elif ENGINE_ACCESS.match(header) and not module.folder.startswith("platform/"):
                            problems.append(f"{where}, which only engine modules may use")
    return problems


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--root", default=os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."),
                        help="the source tree (default: the one holding this script)")
    parser.add_argument("folders", nargs="*", default=["platform", "framework", "game", "app"],
                        help="top folders whose CMakeLists.txt declare modules")
    args = parser.parse_args()
    problems = check(os.path.abspath(args.root), args.folders)
    for problem in problems:
        print(problem)
    if problems:
        print(f"check_module_includes: {len(problems)} undeclared include(s)", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
