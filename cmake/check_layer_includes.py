#!/usr/bin/env python3
"""Holds every file's direct includes to the layer table of cmake/layers.cmake.

    check_layer_includes.py ROOT

Reads the table (canopex_layer and canopex_folder lines) from
ROOT/cmake/layers.cmake and every C++ file under ROOT/src, ROOT/tests,
ROOT/fuzz and ROOT/bench, and fails, naming the file, the line and the rule,
where a file includes:
  - a header of a layer that its own layer does not see (src/NAME/ and
    tests/NAME/ are of the layer NAME; fuzz/ and bench/ of the layer the table
    gives them);
  - a header under a detail/ folder of another layer (src/NAME/.../detail/ is
    for src/NAME/ and the layer's own tests, tests/NAME/);
  - a support header (tests/support/) of a layer it does not see: each declares
    its layer by a line "// layer: NAME" before its includes; the layers include
    none;
  - another test folder's file, or a file of a folder in no layer.
Each file's own includes are checked, headers too, so what a header brings in
is checked where it is written.
"""
import os
import posixpath
import re
import sys

SOURCE_SUFFIXES = (".h", ".hpp", ".cpp", ".cc", ".inc")
SCANNED = ("src", "tests", "fuzz", "bench")
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^">]+)[">]')
DECLARED_LAYER = re.compile(r"^//\s*layer:\s*(\S+)\s*$")
TABLE = "cmake/layers.cmake"


def parse_table(text):
    """The layers in table order with what each depends on, and the layer of
    each folder outside src/ (besides tests/)."""
    layers, folders = {}, {}
    for call in re.finditer(r"^canopex_(layer|folder)\(([^)]*)\)", text, re.MULTILINE):
        words = call.group(2).split()
        if not words:
            continue
        if call.group(1) == "layer":
            depends, listing = [], False
            for word in words[1:]:
                if word in ("DEPENDS", "EXCLUDE"):
                    listing = word == "DEPENDS"
                elif listing:
                    depends.append(word)
            layers[words[0]] = depends
        elif len(words) == 3 and words[1] == "SEES":
            folders[words[0]] = words[2]
    return layers, folders


def visible_layers(layers):
    """For each layer, the layers it sees: itself and, through what it names,
    every layer below, in table order."""
    seen = {}
    for name, depends in layers.items():
        reach = {name}
        for below in depends:
            reach.update(seen[below])
        seen[name] = [layer for layer in layers if layer in reach]
    return seen


def source_files(root):
    for top in SCANNED:
        for folder, subfolders, files in os.walk(os.path.join(root, top)):
            subfolders.sort()
            for file in sorted(files):
                if file.endswith(SOURCE_SUFFIXES):
                    path = os.path.join(folder, file)
                    yield os.path.relpath(path, root).replace(os.sep, "/")


def read_lines(root, relative):
    with open(os.path.join(root, relative), encoding="utf-8", errors="replace") as file:
        return file.read().splitlines()


def resolve(root, including, kind, written):
    """The root-relative path that an include names, as the compiler finds it
    (the including file's folder for a quoted include, then src/ and the root),
    or the path it names in the tree when it does not exist; None outside the
    tree."""
    candidates = []
    if kind == '"':
        candidates.append(posixpath.join(posixpath.dirname(including), written))
    candidates += [posixpath.join("src", written), written]
    for candidate in candidates:
        candidate = posixpath.normpath(candidate)
        if not candidate.startswith("../") and os.path.isfile(os.path.join(root, candidate)):
            return candidate
    if kind != '"':
        return None
    named = posixpath.normpath(written)
    first = named.split("/")[0]
    if first in LAYERS:
        return posixpath.join("src", named)
    if first in SCANNED[1:]:
        return named
    return None


def owner(path):
    """(kind, name) for a root-relative path: ("layer", NAME) for src/NAME/,
    ("support", None) for tests/support/, ("tests", NAME) for tests/NAME/,
    ("folder", NAME) for fuzz/ and bench/, ("none", None) otherwise."""
    parts = path.split("/")
    if parts[0] == "src" and len(parts) > 2 and parts[1] in LAYERS:
        return "layer", parts[1]
    if parts[0] == "tests" and len(parts) > 2:
        if parts[1] == "support" and len(parts) == 3:
            return "support", None
        if parts[1] in LAYERS:
            return "tests", parts[1]
    if parts[0] in FOLDERS and len(parts) > 1:
        return "folder", parts[0]
    return "none", None


def declared_layer(root, path):
    """The layer a support header declares before its first include, or None."""
    for line in read_lines(root, path):
        if INCLUDE.match(line):
            break
        found = DECLARED_LAYER.match(line.strip())
        if found:
            return found.group(1)
    return None


def listing(layers):
    return ", ".join(layer + "/" for layer in layers)


def check(root):
    """The broken rules, one line each, and the number of files checked."""
    global LAYERS, FOLDERS
    table_path = os.path.join(root, TABLE)
    try:
        with open(table_path, encoding="utf-8") as table:
            layers, FOLDERS = parse_table(table.read())
    except OSError as error:
        return [f"{TABLE}: cannot be read ({error.strerror})"], 0
    LAYERS = layers
    if not layers:
        return [f"{TABLE}: names no layer"], 0
    problems = [f"{TABLE}: {name}/ depends on {below}, which is not a layer above it"
                for name, depends in layers.items() for below in depends
                if below not in layers or list(layers).index(below) >= list(layers).index(name)]
    problems += [f"{TABLE}: {folder}/ sees {layer}, which is not a layer"
                 for folder, layer in FOLDERS.items() if layer not in layers]
    if problems:
        return problems, 0
    sees = visible_layers(layers)

    support_layers = {}
    files = list(source_files(root))
    for path in files:
        kind, _ = owner(path)
        if kind == "support":
            support_layers[path] = declared_layer(root, path)

    for path in files:
        kind, name = owner(path)
        if kind == "none":
            problems.append(f"{path}:1: lies in no layer of {TABLE}")
            continue
        if kind == "support":
            layer = support_layers[path]
            if layer not in layers:
                problems.append(f"{path}:1: declares no layer of {TABLE} "
                                f'(a line "// layer: NAME" before its includes)')
                continue
            viewer = f"{path} (layer {layer}/)"
        else:
            layer = name if kind in ("layer", "tests") else FOLDERS[name]
            viewer = {"layer": f"{name}/", "tests": f"tests/{name}/",
                      "folder": f"{name}/ (layer {layer}/)"}[kind]
        visible = sees[layer]
        for number, line in enumerate(read_lines(root, path), start=1):
            found = INCLUDE.match(line)
            if not found:
                continue
            written = found.group(2)
            target = resolve(root, path, found.group(1), written)
            if target is None:
                continue
            where = f'{path}:{number}: includes "{written}"'
            target_kind, target_name = owner(target)
            parts = target.split("/")
            if target_kind == "layer":
                if target_name not in visible:
                    problems.append(f"{where}, but {viewer} sees only {listing(visible)} "
                                    f"({TABLE})")
                elif "detail" in parts[2:-1] and not (
                        kind in ("layer", "tests") and name == target_name):
                    problems.append(f"{where}, but {target_name}/.../detail/ is internal to "
                                    f"its layer: only src/{target_name}/ and "
                                    f"tests/{target_name}/ include it")
            elif target_kind == "support":
                support = support_layers.get(target)
                if kind == "layer":
                    problems.append(f"{where}, but a layer includes nothing of tests/")
                elif support in layers and support not in visible:
                    problems.append(f"{where}, a header of the layer {support}/, but "
                                    f"{viewer} sees only {listing(visible)} ({TABLE})")
            elif target_kind in ("tests", "folder"):
                folder = "/".join(target.split("/")[:2 if target_kind == "tests" else 1])
                if (target_kind, target_name) != (kind, name):
                    problems.append(f"{where}, but only {folder}/ includes its own files")
            else:
                problems.append(f"{where}, a file in no layer of {TABLE}")
    return problems, len(files)


def main(arguments):
    if len(arguments) != 2:
        print("usage: check_layer_includes.py ROOT", file=sys.stderr)
        return 2
    problems, checked = check(arguments[1])
    for problem in problems:
        print(problem, file=sys.stderr)
    if problems:
        return 1
    if checked == 0:
        print(f"no C++ file under {', '.join(SCANNED)} of {arguments[1]}", file=sys.stderr)
        return 1
    print(f"{checked} files follow the layer table of {TABLE}")
    return 0


LAYERS, FOLDERS = {}, {}

if __name__ == "__main__":
    sys.exit(main(sys.argv))
