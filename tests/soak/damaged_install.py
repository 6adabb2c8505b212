#!/usr/bin/env python3
"""Installs the game, damages the install or the data folder, and starts it in a real window as a stranger would: it
must say why where its window was, and end with a failure once that is read.

usage: xvfb-run damaged_install.py BUILD_FOLDER
"""

import os
import pathlib
import re
import subprocess
import sys
import tempfile
import time

PATIENCE_SECONDS = 10
WINDOW = re.compile(r'^\s*(0x[0-9a-f]+) "Driftdeck": (\(.*?\))', re.MULTILINE)


def cut_the_game_scene(usr, data):
    """Cuts the game scene inside a map written on one line, as a copy that stopped part way would."""
    scene = usr / "share/driftdeck/content/scenes/Game.yaml"
    text = scene.read_text()
    scene.write_text(text[:text.index("{", len(text) // 2) + 1])
    return r"scenes/Game\.yaml:\d+: "


def put_a_file_where_the_data_folder_goes(usr, data):
    (data / "Driftdeck").parent.mkdir(parents=True)
    (data / "Driftdeck").write_text("not a folder")
    return "Driftdeck cannot be read: it is not a folder"


def shown_windows():
    """The windows of the game's name that can be seen, by whether each is the game's own."""
    shown = {True: [], False: []}
    tree = subprocess.run(["xwininfo", "-root", "-tree"], check=True, capture_output=True, text=True).stdout
    for window, kind in WINDOW.findall(tree):
        state = subprocess.run(["xwininfo", "-id", window], check=True, capture_output=True, text=True).stdout
        if "IsViewable" in state:
            shown["driftdeck" in kind].append(window)
    return shown


def run(damage):
    with tempfile.TemporaryDirectory() as scratch:
        scratch = pathlib.Path(scratch)
        usr, data, log = scratch / "usr", scratch / "data", scratch / "log.txt"
        subprocess.run(["cmake", "--install", sys.argv[1], "--prefix", usr], check=True, capture_output=True)
        reason = damage(usr, data)
        environment = os.environ | {"XDG_DATA_HOME": str(data), "SDL_VIDEODRIVER": "x11"}
        with log.open("w") as output:
            start = time.monotonic()
            game = subprocess.Popen([usr / "bin/driftdeck"], env=environment, stderr=output, cwd="/")
            try:
                while not (shown := shown_windows())[False]:
                    assert game.poll() is None, f"{damage.__name__}: ended with no word:\n{log.read_text()}"
                    assert time.monotonic() < start + PATIENCE_SECONDS, f"{damage.__name__}: nothing was shown"
                    time.sleep(0.2)
                assert not shown[True], f"{damage.__name__}: the game's own window is left beside the message"
                assert re.search(reason, log.read_text()), f"{damage.__name__}: {log.read_text()}"
                time.sleep(0.5)  # For the box to be drawn, before it is read and closed.
                subprocess.run(["xdotool", "windowfocus", shown[False][0], "key", "Return"], check=True)
                code = game.wait(PATIENCE_SECONDS)
            finally:
                game.kill()
            took = time.monotonic() - start
            assert code != 0, f"{damage.__name__}: a failed start exits with 0"
            assert took < PATIENCE_SECONDS, f"{damage.__name__}: took {took:.1f} s"
            print(f"{damage.__name__}: told and ended with {code} in {took:.1f} s")


def main():
    for damage in cut_the_game_scene, put_a_file_where_the_data_folder_goes:
        run(damage)


if __name__ == "__main__":
    main()
