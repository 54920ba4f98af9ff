"""The include rules on a small house of our own making, then on the real tree."""
import os
import shutil
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import includes  # noqa: E402

REPOSITORY = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))

# A whole house in a few files, every arrow of it allowed.
HOUSE = {
    "engine/include/eng/Node.h": "#include <string>\n",
    "engine/src/Files.h": "",
    "engine/src/Node.cpp": '#include "eng/Node.h"\n#include "Files.h"\n',
    "engine/backends/sdl/include/eng_sdl/Window.h": '#include "eng/Node.h"\n',
    "engine/backends/sdl/src/Window.cpp": '#include <SDL.h>\n#include "eng_sdl/Window.h"\n',
    "game/menus/MainMenuScene.h": '#include "eng/Node.h"\n',
    "game/state/GamePrefs.h": "",
    "hosts/GameHost.h": '#include "eng/Node.h"\n',
    "hosts/GameHost.cpp": '#include "GameHost.h"\n#include "menus/MainMenuScene.h"\n#include "eng_sdl/Window.h"\n',
    "hosts/GameProbe.h": '#include "eng/Node.h"\n',
    "hosts/GameProbe.cpp": '#include "GameProbe.h"\n#include "state/GamePrefs.h"\n',
    "hosts/session/Session.h": '#include "GameHost.h"\n',
    "hosts/desktop/Program.h": '#include "Session.h"\n',
    "hosts/desktop/main.cpp": '#include "Program.h"\n#include "eng_sdl/Window.h"\n',
    "hosts/web/WebGame.cpp": '#include "GameHost.h"\n#include <emscripten/emscripten.h>\n',
    "tools/bot/Bot.h": '#include "Session.h"\n#include "GameProbe.h"\n',
    "bench/frame_bench.cpp": '#include <SDL.h>\n#include "Session.h"\n#include "Bot.h"\n',
}

# (file, its include line, the problem it must raise or None, more files of the house)
CASES = [
    ("game/fx/Sparks.cpp", '"eng/Node.h"', None, {}),
    ("game/fx/Sparks.cpp", '"../menus/MainMenuScene.h"', None, {}),
    ("hosts/session/Options.cpp", '"GameHost.h"', None, {}),
    ("hosts/desktop/Window.cpp", '"eng_sdl/Window.h"', None, {}),
    ("tools/fuzz/fuzz_script.cpp", '"Session.h"', None, {}),
    ("engine/backends/sdl/src/Mixer.cpp", "<SDL_mixer.h>", None, {}),
    ("engine/include/eng/Scene.h", '"menus/MainMenuScene.h"', "engine may not include game", {}),
    ("engine/include/eng/Scene.h", '"eng_sdl/Window.h"', "engine may not include backend", {}),
    ("engine/src/Scene.cpp", '"GameHost.h"', "engine may not include gamehost", {}),
    ("engine/backends/sdl/src/Mixer.cpp", '"state/GamePrefs.h"', "backend may not include game", {}),
    ("game/menus/Dialog.cpp", '"GameHost.h"', "game may not include gamehost", {}),
    ("game/menus/Dialog.cpp", '"Session.h"', "game may not include session", {}),
    ("game/menus/Dialog.cpp", '"eng_sdl/Window.h"', "game may not include backend", {}),
    ("hosts/GameProbe.cpp", '"eng_sdl/Window.h"', "probe may not include backend", {}),
    ("hosts/session/Options.cpp", '"menus/MainMenuScene.h"', "session may not include game", {}),
    ("hosts/session/Options.cpp", '"GameProbe.h"', "session may not include probe", {}),
    ("hosts/session/Options.cpp", '"Program.h"', "session may not include desktop", {}),
    ("hosts/desktop/Window.cpp", '"state/GamePrefs.h"', "desktop may not include game", {}),
    ("hosts/web/WebHost.cpp", '"menus/MainMenuScene.h"', "web may not include game", {}),
    ("hosts/web/WebHost.cpp", '"Session.h"', "web may not include session", {}),
    ("tools/bot/Screen.cpp", '"state/GamePrefs.h"', "tools may not include game", {}),
    ("tools/bot/Screen.cpp", '"GameHost.h"', "tools may not include gamehost", {}),
    ("tools/bot/Screen.cpp", '"Program.h"', "tools may not include desktop", {}),
    ("bench/moments.cpp", '"menus/MainMenuScene.h"', "bench may not include game", {}),
    ("game/menus/Dialog.cpp", '"../../engine/src/Files.h"', "reaches into engine/src/", {}),
    ("engine/backends/sdl/src/Mixer.cpp", '"../../../src/Files.h"', "reaches into engine/src/", {}),
    ("game/menus/Dialog.cpp", "<SDL.h>", "SDL outside the backend", {}),
    ("hosts/desktop/Window.cpp", "<SDL2/SDL_video.h>", "SDL outside the backend", {}),
    ("tools/bot/Screen.cpp", '"SDL_events.h"', "SDL outside the backend", {}),
    ("game/menus/Dialog.cpp", '"menus/Nowhere.h"', "matches no file", {}),
    ("hosts/desktop/Window.cpp", '"Twice.h"', "matches more than one file", {"hosts/session/Twice.h": "", "game/Twice.h": ""}),
    ("game/menus/Dialog.cpp", '"../../tests/Helper.h"', "belongs to no part", {"tests/Helper.h": ""}),
]


def build_house(root, files):
    for path, text in files.items():
        os.makedirs(os.path.join(root, os.path.dirname(path)), exist_ok=True)
        with open(os.path.join(root, path), "w", encoding="utf-8") as f:
            f.write(text)


class IncludeRules(unittest.TestCase):
    def setUp(self):
        self.root = tempfile.mkdtemp(prefix="loorush-house-")
        self.addCleanup(shutil.rmtree, self.root)

    def test_the_small_house_keeps_every_rule(self):
        build_house(self.root, HOUSE)
        problems, arrows = includes.examine(self.root)
        self.assertEqual(problems, [])
        self.assertIn(("gamehost", "game"), arrows)
        self.assertIn(("tools", "probe"), arrows)

    def test_each_rule(self):
        for path, include, problem, more in CASES:
            with self.subTest(path=path, include=include):
                root = tempfile.mkdtemp(dir=self.root)
                build_house(root, {**HOUSE, **more, path: f"#include {include}\n"})
                problems, _ = includes.examine(root)
                if problem is None:
                    self.assertEqual(problems, [])
                else:
                    self.assertEqual(len(problems), 1, problems)
                    self.assertIn(path, problems[0])
                    self.assertIn(problem, problems[0])


class RealTree(unittest.TestCase):
    def test_the_tree_keeps_every_rule_and_shows_the_drawing(self):
        problems, arrows = includes.examine(REPOSITORY)
        self.assertEqual(problems, [], "\n".join(problems))
        # hosts -> shared set-up -> game -> engine, and tools -> the session library
        for arrow in [("session", "gamehost"), ("web", "gamehost"), ("desktop", "session"), ("gamehost", "game"),
                      ("game", "engine"), ("backend", "engine"), ("tools", "session"), ("tools", "probe"),
                      ("bench", "probe")]:
            self.assertIn(arrow, arrows)


if __name__ == "__main__":
    unittest.main()
