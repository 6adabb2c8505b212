#!/usr/bin/env python3
"""Plays the game in a real window where only the store's last good copy cannot be written. The window must say that
progress is saved but its spare copy is not, closing it must end with 0 and a warning that says so, and the store must
hold what was played. The log must hold the end's outcome, for a player with no terminal.

Nothing here takes root: a folder where the copy's journal goes keeps the copy from being written, for root too.

usage: xvfb-run spare_copy.py BUILD_FOLDER
"""

import pathlib
import subprocess
import sys
import tempfile
import time

import first_steps as play
from full_disk import close, expect_whole_with_the_first_tile, take_focus_away

NOTICE = "[SaveNotice] Shown: Progress is saved, but not its spare copy: "


def main():
    with tempfile.TemporaryDirectory() as scratch:
        scratch = pathlib.Path(scratch)
        subprocess.run(["cmake", "--install", sys.argv[1], "--prefix", scratch / "usr"], check=True, capture_output=True)
        data = scratch / "data/Driftdeck"
        data.mkdir(parents=True)
        (data / "preferences.last-good.db-journal").mkdir()
        game = play.Game(scratch)
        try:
            play.buy_the_first_tile(game)
            take_focus_away(game)
            game.wait_for(NOTICE)
            expect_whole_with_the_first_tile(game.store)
            code = close(game)
            said = (scratch / "terminal.txt").read_text(errors="replace")
            assert code == 0, f"a close that saved the progress ended with {code}:\n{said}"
            assert "warning: Your progress is saved, but its spare copy" in said, f"the terminal was not told:\n{said}"
            assert "\nerror: " not in "\n" + said, said
            assert "The game ends with its progress saved" in game.logged(), game.logged()[-2000:]
            assert game.logged().count("Cannot save the last good copy") == 1, "said more than once"
            expect_whole_with_the_first_tile(game.store)
        finally:
            if game.process.poll() is None:
                game.process.kill()
                game.process.wait()


if __name__ == "__main__":
    main()
