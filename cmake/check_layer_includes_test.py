#!/usr/bin/env python3
"""The include check on a small tree under a folder with a blank in its name:
each bad include fails with its file, its line and its rule; the good ones pass."""
import os
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import check_layer_includes  # noqa: E402

TABLE = """\
# canopex_layer(NAME [DEPENDS LAYER...]) is the form of the lines below.
canopex_layer(runtime)
canopex_layer(numbers DEPENDS runtime)
canopex_layer(console DEPENDS numbers)
canopex_layer(system DEPENDS console EXCLUDE posix.cpp)
canopex_layer(web DEPENDS console)
canopex_layer(native DEPENDS system web)
canopex_folder(fuzz SEES native)
canopex_folder(bench SEES native)
"""

BASE = {
    "src/runtime/error.h": "#pragma once\n",
    "src/numbers/typed.h": '#pragma once\n#include "runtime/error.h"\n',
    "src/numbers/detail/digits.h": '#pragma once\n#include "numbers/typed.h"\n',
    "src/numbers/typed.cpp": '#include "numbers/typed.h"\n#include "numbers/detail/digits.h"\n',
    "src/console/console.h": '#pragma once\n#include "numbers/typed.h"\n',
    "src/system/files.h": '#pragma once\n#include "console/console.h"\n',
    "src/web/page.h": '#pragma once\n#include "console/console.h"\n',
    "src/native/main.cpp": '#include "system/files.h"\n#include "web/page.h"\n',
    "tests/support/keys.h": '#pragma once\n// layer: console\n#include "console/console.h"\n',
    "tests/support/scratch.h": "#pragma once\n// layer: runtime\n#include <string>\n",
    "tests/numbers/typed_test.cpp": '#include "numbers/typed.h"\n#include "tests/support/scratch.h"\n',
    "fuzz/run_fuzz.cpp": '#include "system/files.h"\n',
    "bench/run_bench.cpp": '#include "web/page.h"\n',
}

# (file, its text, the problem expected: none, or the start of the one line).
CASES = [
    # A layer and the layers it sees, directly or through those it names.
    ("src/native/other.cpp", '#include "numbers/typed.h"\n', None),
    ("src/numbers/parse.cpp", '#include <vector>\n#include "console/console.h"\n',
     'src/numbers/parse.cpp:2: includes "console/console.h", but numbers/ sees only runtime/, numbers/'),
    ("src/numbers/typed.h", '#pragma once\n#include "console/console.h"\n',
     'src/numbers/typed.h:2: includes "console/console.h", but numbers/'),
    ("src/system/page_use.cpp", '#include "web/page.h"\n',
     'src/system/page_use.cpp:1: includes "web/page.h", but system/ sees only runtime/, numbers/, console/, system/'),
    ("src/numbers/sp ace.cpp", '#include "console/console.h"\n',
     'src/numbers/sp ace.cpp:1: includes "console/console.h", but numbers/'),
    ("src/numbers/far.cpp", '#  include   "console/console.h"\n', 'src/numbers/far.cpp:1:'),
    ("src/numbers/angled.cpp", "#include <console/console.h>\n", 'src/numbers/angled.cpp:1:'),
    ("src/numbers/up.cpp", '#include "../console/console.h"\n', 'src/numbers/up.cpp:1:'),
    ("src/numbers/round.cpp", '#include "numbers/../console/console.h"\n', 'src/numbers/round.cpp:1:'),
    ("src/numbers/either.cpp", '#if WEB\n#include "console/console.h"\n#endif\n',
     'src/numbers/either.cpp:2:'),
    ("src/numbers/gone.cpp", '#include "console/not_written_yet.h"\n', 'src/numbers/gone.cpp:1:'),
    ("src/numbers/quoted.cpp", '#include "gtest/gtest.h"\n', None),
    ("src/tools/tool.cpp", "int x;\n", "src/tools/tool.cpp:1: lies in no layer"),
    ("src/numbers/helper.cpp", '#include "tests/support/scratch.h"\n',
     'src/numbers/helper.cpp:1: includes "tests/support/scratch.h", but a layer includes nothing of tests/'),
    # detail/ is for its own layer and that layer's tests.
    ("src/numbers/format.cpp", '#include "numbers/detail/digits.h"\n', None),
    ("tests/numbers/digits_test.cpp", '#include "numbers/detail/digits.h"\n', None),
    ("src/console/show.cpp", '#include "numbers/detail/digits.h"\n',
     'src/console/show.cpp:1: includes "numbers/detail/digits.h", but numbers/.../detail/ is internal'),
    ("tests/console/show_test.cpp", '#include "numbers/detail/digits.h"\n',
     'tests/console/show_test.cpp:1: includes "numbers/detail/digits.h", but numbers/.../detail/'),
    ("bench/digits_bench.cpp", '#include "numbers/detail/digits.h"\n',
     'bench/digits_bench.cpp:1: includes "numbers/detail/digits.h", but numbers/.../detail/'),
    ("tests/support/digits.h", '#pragma once\n// layer: numbers\n#include "numbers/detail/digits.h"\n',
     'tests/support/digits.h:3: includes "numbers/detail/digits.h", but numbers/.../detail/'),
    # Tests, fuzz targets and benchmarks see what their layer sees.
    ("tests/numbers/shown_test.cpp", '#include "console/console.h"\n',
     'tests/numbers/shown_test.cpp:1: includes "console/console.h", but tests/numbers/ sees only runtime/, numbers/'),
    ("tests/web/files_test.cpp", '#include "system/files.h"\n', 'tests/web/files_test.cpp:1:'),
    ("tests/console/keys_test.cpp", '#include "tests/support/keys.h"\n#include "numbers/typed.h"\n', None),
    ("fuzz/keys_fuzz.cpp", '#include "tests/support/keys.h"\n#include "web/page.h"\n', None),
    ("tests/tools/tool_test.cpp", "int x;\n", "tests/tools/tool_test.cpp:1: lies in no layer"),
    ("tests/console/other_test.cpp", '#include "tests/numbers/typed_test.cpp"\n',
     'tests/console/other_test.cpp:1: includes "tests/numbers/typed_test.cpp", but only tests/numbers/ includes its own files'),
    ("bench/other_bench.cpp", '#include "fuzz/run_fuzz.cpp"\n',
     'bench/other_bench.cpp:1: includes "fuzz/run_fuzz.cpp", but only fuzz/ includes its own files'),
    # Support headers: each of a layer, seen by what sees that layer.
    ("tests/numbers/keys_test.cpp", '#include "tests/support/keys.h"\n',
     'tests/numbers/keys_test.cpp:1: includes "tests/support/keys.h", a header of the layer console/, but tests/numbers/'),
    ("tests/support/low.h", '#pragma once\n// layer: numbers\n#include "console/console.h"\n',
     'tests/support/low.h:3: includes "console/console.h", but tests/support/low.h (layer numbers/) sees only'),
    ("tests/support/lower.h", '#pragma once\n// layer: runtime\n#include "tests/support/keys.h"\n',
     'tests/support/lower.h:3: includes "tests/support/keys.h", a header of the layer console/'),
    ("tests/support/silent.h", '#pragma once\n#include "console/console.h"\n// layer: console\n',
     "tests/support/silent.h:1: declares no layer"),
    ("tests/support/odd.h", "#pragma once\n// layer: screens\n", "tests/support/odd.h:1: declares no layer"),
]


def write(root, files):
    for path, text in files.items():
        full = os.path.join(root, *path.split("/"))
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "w", encoding="utf-8") as file:
            file.write(text)


class IncludeCheck(unittest.TestCase):
    def setUp(self):
        self.scratch = tempfile.TemporaryDirectory()
        self.root = os.path.join(self.scratch.name, "sp ace", "tree")
        write(self.root, {"cmake/layers.cmake": TABLE, **BASE})

    def tearDown(self):
        self.scratch.cleanup()

    def test_the_fixture_follows_its_table(self):
        self.assertEqual(check_layer_includes.check(self.root), ([], len(BASE)))

    def test_each_include_is_refused_or_passed_by_its_rule(self):
        for path, text, expected in CASES:
            with self.subTest(path=path):
                previous = BASE.get(path)
                write(self.root, {path: text})
                try:
                    problems, _ = check_layer_includes.check(self.root)
                finally:
                    os.remove(os.path.join(self.root, *path.split("/")))
                    if previous is not None:
                        write(self.root, {path: previous})
                if expected is None:
                    self.assertEqual(problems, [])
                else:
                    self.assertEqual(len(problems), 1, problems)
                    self.assertTrue(problems[0].startswith(expected), problems[0])

    def test_a_table_naming_a_layer_above_or_unknown_is_refused(self):
        for line, expected in [
                ("canopex_layer(runtime DEPENDS numbers)\n", "runtime/ depends on numbers"),
                ("canopex_layer(extra DEPENDS screens)\n", "extra/ depends on screens"),
                ("canopex_folder(tools SEES screens)\n", "tools/ sees screens")]:
            with self.subTest(line=line):
                write(self.root, {"cmake/layers.cmake": TABLE + line})
                problems, _ = check_layer_includes.check(self.root)
                self.assertEqual(len(problems), 1, problems)
                self.assertIn(expected, problems[0])

    def test_the_command_fails_on_a_bad_include_and_on_nothing_to_check(self):
        script = os.path.join(HERE, "check_layer_includes.py")
        run = lambda: subprocess.run([sys.executable, script, self.root],
                                     capture_output=True, text=True)
        passed = run()
        self.assertEqual(passed.returncode, 0, passed.stderr)
        write(self.root, {"src/runtime/error.h": '#include "native/main.cpp"\n'})
        failed = run()
        self.assertEqual(failed.returncode, 1)
        self.assertIn('src/runtime/error.h:1: includes "native/main.cpp"', failed.stderr)
        empty = os.path.join(self.scratch.name, "empty")
        write(empty, {"cmake/layers.cmake": TABLE})
        nothing = subprocess.run([sys.executable, script, empty], capture_output=True, text=True)
        self.assertEqual(nothing.returncode, 1)
        self.assertIn("no C++ file", nothing.stderr)


if __name__ == "__main__":
    unittest.main()
