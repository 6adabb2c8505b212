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


def read_log(data):
    """The game's log so far: every line it logged, written through after every frame. The terminal gets only the
    warnings and errors. Each start empties the file once its first scene loads."""
    try:
        return (data / "Driftdeck/EngineLog.txt").read_text(errors="replace")
    except FileNotFoundError:
        return ""


def play(game, data):
    deadline = time.monotonic() + PATIENCE_SECONDS

    def has_logged(text):
        assert game.poll() is None and time.monotonic() < deadline, f"never got to '{text}':\n{read_log(data)[-2000:]}"
        return text in read_log(data)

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
        terminal = scratch / "terminal.txt"
        environment = os.environ | {"XDG_DATA_HOME": str(scratch / "data"), "SDL_VIDEODRIVER": "x11"}
        with terminal.open("w") as output:
            game = subprocess.Popen([scratch / "usr/bin/driftdeck"], env=environment, stderr=output, cwd="/")
            try:
                play(game, scratch / "data")
            finally:
                game.terminate()
            assert game.wait() == 0, "SIGTERM did not end the game cleanly"

        said = terminal.read_text()
        assert "\nerror: " not in "\n" + said, said
        # The sound and display libraries may speak on the terminal too, but of the game's log only warnings may.
        logged = set(read_log(scratch / "data").splitlines()) - {""}
        echoed = [line for line in said.splitlines() if line in logged]
        assert logged and not echoed, f"the terminal was told messages:\n{echoed[:20]}"
        saved = dict(sqlite3.connect(scratch / "data/Driftdeck/preferences.db").execute("SELECT * FROM preferences"))
        assert saved["fc_stage"] >= 2, saved
        assert '"_saveKey":"T--70","_isUnlocked":true' in saved["tevrim_sd"], saved


if __name__ == "__main__":
    main()
