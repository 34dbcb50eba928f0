#!/usr/bin/env python3
"""The layering check on small trees: a tree whose includes go down passes; an include up or sideways,
an include cycle, an engine header that reaches into the game, an include not rooted at src/, a folder
with no place in the layers and a stale README table each fail, naming file and line where there is
one."""

import os
import subprocess
import sys
import tempfile
import types
import unittest

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts", "check-layers.py")
# The script's file name has a hyphen, so it is run into a module of its own rather than imported.
check_layers = types.ModuleType("check_layers")
sys.modules["check_layers"] = check_layers
with open(SCRIPT, encoding="utf-8") as source:
    exec(compile(source.read(), SCRIPT, "exec"), check_layers.__dict__)


class CheckLayersTest(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory(prefix="dfr-layers-")
        self.root = self.dir.name
        # A tree that keeps the rules: a car that reads the run, a level that drives the car.
        self.write("src/engine/core/Ref.h", "#pragma once\n#include <memory>\n")
        self.write("src/run/RunLink.h", '#pragma once\n#include "engine/core/Ref.h"\n')
        self.write("src/vehicle/Car.cpp", '#include "vehicle/Car.h"\n#include "run/RunLink.h"\n')
        self.write("src/vehicle/Car.h", "#pragma once\n")
        self.write("src/level/Level.cpp", '#include "vehicle/Car.h"\n#include "menu/Coins.h"\n')
        self.write("src/menu/Coins.h", "#pragma once\n")
        self.write("src/README.md", "# layers\n\n" + check_layers.table_markdown() + "\n")
        self.write("tools/levelgen/main.cpp",
                   '#include "levelgen/Gen.h"\n#include "Gen.h"\n#include "run/RunLink.h"\n')

    def tearDown(self):
        self.dir.cleanup()

    def write(self, relative, text):
        path = os.path.join(self.root, relative)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)

    def run_check(self):
        result = subprocess.run([sys.executable, SCRIPT, "--root", self.root], capture_output=True, text=True)
        return result.returncode, result.stderr

    def test_a_tree_whose_includes_go_down_passes(self):
        self.assertEqual(self.run_check(), (0, ""))

    def test_each_broken_rule_fails_naming_its_place(self):
        cases = [
            ("src/hazards/Zombie.cpp", '#include "run/RunLink.h"\n#include "level/LevelController.h"\n',
             'src/hazards/Zombie.cpp:2: hazards/ may not include level/ ("level/LevelController.h")'),
            ("src/engine/core/Log.cpp", '#include "state/GameData.h"\n',
             'src/engine/core/Log.cpp:1: engine/ may not include state/ ("state/GameData.h"); '
             "engine/ may include nothing of the game"),
            ("src/menu/Coins.cpp", '#include "level/Level.h"\n',
             'src/menu/Coins.cpp:1: menu/ may not include level/ ("level/Level.h")'),
            ("src/state/Save.cpp", '#include "Save.h"\n',
             'src/state/Save.cpp:1: "Save.h": includes are rooted at src/ ("state/Save.h")'),
            ("src/state/Save.cpp", '#include "garage/Shop.h"\n',
             'src/state/Save.cpp:1: "garage/Shop.h": garage/ is no folder of src/'),
            ("src/garage/Shop.cpp", "\n", "src/garage/Shop.cpp: src/garage/ has no place in the layers"),
            ("tools/levelgen/Gen.cpp", '#include "artview/Sheet.h"\n',
             'tools/levelgen/Gen.cpp:1: tools/levelgen/ may not include "artview/Sheet.h"'),
            ("src/README.md", "# layers\n", "src/README.md: its layer table differs"),
        ]
        for path, text, expected in cases:
            with self.subTest(path=path, expected=expected):
                self.tearDown()
                self.setUp()  # each case on a tree of its own
                self.write(path, text)
                code, errors = self.run_check()
                self.assertEqual(code, 1)
                self.assertIn(expected, errors)

    def test_a_cycle_is_named_with_the_includes_that_make_it(self):
        self.write("src/run/LevelFile.cpp", '#include "vehicle/Car.h"\n')
        code, errors = self.run_check()
        self.assertEqual(code, 1)
        self.assertIn("src/run/LevelFile.cpp:1: run/ may not include vehicle/", errors)
        self.assertIn("include cycle between run/, vehicle/: run/ -> vehicle/ (src/run/LevelFile.cpp:1); "
                      "vehicle/ -> run/ (src/vehicle/Car.cpp:2)", errors)

    def test_the_peers_of_a_rank_include_one_way(self):
        table = check_layers.allowed_table()
        self.assertIn("menu", table["level"])
        self.assertNotIn("level", table["menu"])
        self.assertIn("level", table["tutorial"])
        self.assertNotIn("tutorial", table["level"])
        self.assertEqual(table["engine"], [])
        self.assertEqual(table["run"], ["engine", "state"])


if __name__ == "__main__":
    unittest.main()
