#!/usr/bin/env python3
"""Installs the game, starts it in a real window as a stranger would, and plays until the first tile is bought.

usage: xvfb-run first_steps.py BUILD_FOLDER
"""

import os
import pathlib
import sqlite3
import subprocess
import sys
import tempfile
import time

PATIENCE_SECONDS = 240
STICK_THROW = 70
# Round the corners of the start tile, where the wood lies, and then into the wheel's tile on the left.
MOVES = [(-1, -1, 0.7), (0, 1, 0.9), (1, 0, 0.9), (0, -1, 0.9), (-1, 1, 0.35), (-1, 0, 2.5)]


def xdotool(*commands):
    subprocess.run(["xdotool", "search", "--name", "Driftdeck", *map(str, commands)], check=True)


def push_stick(right, up, seconds):
    x, y = 200, 420
    xdotool("mousemove", "--window", "%1", x, y, "mousedown", 1, "sleep", 0.15,
            "mousemove", "--window", "%1", x + right * STICK_THROW, y - up * STICK_THROW, "sleep", seconds, "mouseup", 1)


def play(game, log):
    deadline = time.monotonic() + PATIENCE_SECONDS

    def has_logged(text):
        assert game.poll() is None and time.monotonic() < deadline, f"never got to '{text}':\n{log.read_text()[-2000:]}"
        return text in log.read_text()

    while not has_logged("--> MOVE_RAFT"):
        time.sleep(0.5)
    xdotool("windowfocus", "%1")
    while not has_logged("RaftGoal: BUILD TILES 1 /"):
        for move in MOVES:
            push_stick(*move)
    time.sleep(0.5)


def main():
    with tempfile.TemporaryDirectory() as scratch:
        scratch = pathlib.Path(scratch)
        subprocess.run(["cmake", "--install", sys.argv[1], "--prefix", scratch / "usr"], check=True, capture_output=True)
        log = scratch / "log.txt"
        environment = os.environ | {"XDG_DATA_HOME": str(scratch / "data"), "SDL_VIDEODRIVER": "x11"}
        with log.open("w") as output:
            game = subprocess.Popen([scratch / "usr/bin/driftdeck"], env=environment, stderr=output, cwd="/")
            try:
                play(game, log)
            finally:
                game.terminate()
            assert game.wait() == 0, "SIGTERM did not end the game cleanly"

        assert "\nerror: " not in log.read_text(), log.read_text()
        saved = dict(sqlite3.connect(scratch / "data/Driftdeck/preferences.db").execute("SELECT * FROM preferences"))
        assert saved["fc_stage"] >= 2, saved
        assert '"_saveKey":"T--70","_isUnlocked":true' in saved["tevrim_sd"], saved


if __name__ == "__main__":
    main()
