#!/usr/bin/env python3
"""The module include check, run on small trees made for each case."""

import os
import subprocess
import sys
import tempfile
import textwrap
import unittest

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "check_module_includes.py")

# Three modules: core, scene on core, and gui on scene; an aggregate `engine` over all three.
CMAKE = """\
velm_library(eng_core DIR core)
velm_library(eng_scene DIR scene DEPS eng_core SDL2::SDL2)
velm_library(eng_gui DIR gui
  DEPS eng_scene)  # spans lines, with a comment
add_library(engine INTERFACE)
target_link_libraries(engine INTERFACE eng_core eng_scene eng_gui)
"""


class ModuleIncludeCheck(unittest.TestCase):
    def run_on(self, files, cmake=CMAKE):
        with tempfile.TemporaryDirectory() as root:
            files = dict(files)
            files["eng/CMakeLists.txt"] = cmake
            for name, text in files.items():
                path = os.path.join(root, name)
                os.makedirs(os.path.dirname(path), exist_ok=True)
                with open(path, "w", encoding="utf-8") as f:
                    f.write(textwrap.dedent(text))
            result = subprocess.run([sys.executable, SCRIPT, "--root", root, "eng", "top"],
                                    capture_output=True, text=True, timeout=60)
            return result.returncode, result.stdout.splitlines()

    def test_declared_edges_pass(self):
        cases = {
            "own module": {"eng/core/A.cpp": '#include "eng/core/A.h"\n'},
            "direct dependency": {"eng/scene/S.h": '#include "eng/core/A.h"\n'},
            "dependency of a dependency": {"eng/gui/G.cpp": '#  include "eng/core/A.h"\n'},
            "third-party and std": {"eng/core/A.cpp": "#include <vector>\n#include \"SDL.h\"\n"},
            "through an aggregate": {
                "top/CMakeLists.txt": "velm_library(app_lib DIR lib DEPS engine)\n",
                "top/lib/L.cpp": '#include "eng/gui/G.h"\n#include "eng/core/A.h"\n',
            },
        }
        for name, files in cases.items():
            with self.subTest(name):
                code, lines = self.run_on(files)
                self.assertEqual((code, lines), (0, []))

    def test_undeclared_edges_fail_naming_file_line_and_modules(self):
        cases = {
            "upwards": ({"eng/core/A.cpp": '\n#include "eng/scene/S.h"\n'},
                        "eng/core/A.cpp:2: eng_core includes eng/scene/S.h of eng_scene"),
            "sideways, not declared": ({"eng/scene/S.h": '#include "eng/gui/G.h"\n'},
                                       "eng/scene/S.h:1: eng_scene includes eng/gui/G.h of eng_gui"),
            "from a nested folder": ({"eng/core/deep/B.h": '#include "eng/gui/G.h"\n'},
                                     "eng/core/deep/B.h:1: eng_core includes eng/gui/G.h of eng_gui"),
        }
        for name, (files, expected) in cases.items():
            with self.subTest(name):
                code, lines = self.run_on(files)
                self.assertEqual(code, 1)
                self.assertEqual(lines, [expected + ", which it does not declare"])

    def test_an_internal_folder_is_for_its_own_module_only(self):
        cmake = CMAKE + ("velm_library(eng_physics DIR physics DEPS eng_scene)\n"
                         "velm_library(eng_game DIR game DEPS eng_physics)\n")
        cases = {
            "own module": ({"eng/physics/Body.cpp": '#include "eng/physics/bullet/World.h"\n'}, []),
            "a dependent module": (
                {"eng/game/G.cpp": '#include "eng/physics/Body.h"\n#include "eng/physics/bullet/World.h"\n'},
                ["eng/game/G.cpp:2: eng_game includes eng/physics/bullet/World.h, internal to eng_physics"]),
        }
        for name, (files, expected) in cases.items():
            with self.subTest(name):
                code, lines = self.run_on(files, cmake)
                self.assertEqual((code, lines), (1 if expected else 0, expected))

    def test_engine_access_classes_are_for_engine_modules_only(self):
        cmake = ("velm_library(platform_scene DIR scene)\n"
                 "velm_library(platform_physics DIR physics DEPS platform_scene)\n"
                 "velm_library(game DIR ../game DEPS platform_scene)\n")
        files = {
            "platform/CMakeLists.txt": cmake,
            "platform/physics/P.cpp": '#include "platform/scene/SceneAccess.h"\n',
            "game/G.cpp": '#include "platform/scene/SceneAccess.h"\n#include "platform/scene/World.h"\n',
        }
        with tempfile.TemporaryDirectory() as root:
            for name, text in files.items():
                path = os.path.join(root, name)
                os.makedirs(os.path.dirname(path), exist_ok=True)
                with open(path, "w", encoding="utf-8") as f:
                    f.write(text)
            result = subprocess.run([sys.executable, SCRIPT, "--root", root, "platform"],
                                    capture_output=True, text=True, timeout=60)
        self.assertEqual(result.returncode, 1)
        self.assertEqual(result.stdout.splitlines(),
                         ["game/G.cpp:1: game includes platform/scene/SceneAccess.h, which only engine modules may use"])

    def test_a_nested_module_is_checked_against_its_own_dependencies(self):
        cmake = CMAKE + "velm_library(eng_core_extra DIR core/extra DEPS eng_gui)\n"
        code, lines = self.run_on({"eng/core/extra/X.cpp": '#include "eng/gui/G.h"\n'}, cmake)
        self.assertEqual((code, lines), (0, []))


if __name__ == "__main__":
    unittest.main()
