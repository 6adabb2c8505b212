#!/usr/bin/env python3
"""Plays the game in a real window where only the store's last good copy cannot be written, and again where it cannot
be read, as the game must when it keeps the copy aside and whenever it saves it. Each time every notice must say that
progress is saved but its spare copy is not, and why, closing it must end with 0 and a warning that says so, and the
store must hold what was played. The log must hold the end's outcome, for a player with no terminal.

A folder where the copy's journal goes keeps the copy from being written, for root too. A copy that cannot be read
takes a player who is not root: run as root, the game is started as the unprivileged user nobody.

usage: tests/support/x_server.py tests/soak/spare_copy.py BUILD_FOLDER [PICTURE_FOLDER]
"""

import contextlib
import os
import pathlib
import shutil
import sqlite3
import subprocess
import sys
import tempfile

import first_steps as play
from full_disk import close, expect_whole_with_the_first_tile, take_focus_away

NOTICE = "[SaveNotice] Shown: Progress is saved, but not its spare copy: "
NOBODY = 65534
# A stock that the game cannot read, as a hand may leave it: the files are kept aside before the first save.
UNREADABLE_STOCK = ("sk_res", "hello")


def install(scratch):
    subprocess.run(["cmake", "--install", sys.argv[1], "--prefix", scratch / "usr"], check=True, capture_output=True)
    data = scratch / "data/Driftdeck"
    data.mkdir(parents=True)
    return data


def play_and_close(game, scratch, cause, picture):
    """Buys the first tile, has the game save, and closes it once the notice has said `cause`, as each notice must."""
    try:
        play.buy_the_first_tile(game)
        take_focus_away(game)
        game.wait_for(NOTICE)
        shown = [line for line in game.logged().splitlines() if NOTICE in line]
        assert all(cause in line for line in shown), shown
        if picture:
            subprocess.run(["import", "-window", str(game.window()), picture], check=True, capture_output=True)
        expect_whole_with_the_first_tile(game.store)
        code = close(game)
        said = (scratch / "terminal.txt").read_text(errors="replace")
        assert code == 0, f"a close that saved the progress ended with {code}:\n{said}"
        assert "warning: Your progress is saved, but its spare copy" in said, f"the terminal was not told:\n{said}"
        assert cause in said, said
        assert "The game ends with its progress saved" in game.logged(), game.logged()[-2000:]
        told = [line for line in game.logged().splitlines() if "Cannot save the last good copy" in line]
        assert told and len(told) == len(set(told)), f"a failure said more than once: {told}"
        expect_whole_with_the_first_tile(game.store)
    finally:
        if game.process.poll() is None:
            game.process.kill()
            game.process.wait()


def unwritable_copy(pictures):
    with tempfile.TemporaryDirectory() as scratch:
        scratch = pathlib.Path(scratch)
        data = install(scratch)
        (data / "preferences.last-good.db-journal").mkdir()
        picture = pictures and str(pictures / "spare-copy-unwritable.png")
        play_and_close(play.Game(scratch), scratch, "preferences.last-good.db-journal in ", picture)


def as_a_player(scratch, data):
    """The command that starts the game as a player whom permission bits stop: as nobody when this is root, whose
    display it is given the key of."""
    if os.geteuid() != 0:
        return ()
    scratch.chmod(0o755)
    for entry in [data.parent, data, *data.iterdir()]:
        os.chown(entry, NOBODY, NOBODY)
    key = scratch / "display-key"
    if "XAUTHORITY" in os.environ:
        shutil.copy(os.environ["XAUTHORITY"], key)
        os.chown(key, NOBODY, NOBODY)
    return ("setpriv", f"--reuid={NOBODY}", f"--regid={NOBODY}", "--clear-groups", "env", f"HOME={scratch}",
            f"XAUTHORITY={key}")


def unreadable_copy(pictures):
    with tempfile.TemporaryDirectory() as scratch:
        scratch = pathlib.Path(scratch)
        data = install(scratch)
        store = data / "preferences.db"
        with contextlib.closing(sqlite3.connect(store)) as database:
            database.execute("CREATE TABLE preferences (key TEXT PRIMARY KEY, value) WITHOUT ROWID")
            database.execute("INSERT INTO preferences VALUES (?, ?)", UNREADABLE_STOCK)
            database.commit()
        copy = data / "preferences.last-good.db"
        shutil.copy(store, copy)
        copy.chmod(0o200)
        held = copy.read_bytes()
        picture = pictures and str(pictures / "spare-copy-unreadable.png")
        game = play.Game(scratch, runner=as_a_player(scratch, data))
        play_and_close(game, scratch, f"preferences.last-good.db in {data} cannot be read (Permission denied)", picture)
        said = (scratch / "terminal.txt").read_text(errors="replace")
        told = [line for line in game.logged().splitlines() if NOTICE in line or "[Preferences]" in line]
        assert not [line for line in told if "cannot be written" in line], f"a failed read told as a write: {told}"
        assert "cannot be written" not in said, f"a failed read told as a write:\n{said}"
        assert all("Make sure that you may read and write there" in line for line in told if NOTICE in line), told
        assert copy.read_bytes() == held, "the copy was written over before it was kept aside"
        with contextlib.closing(sqlite3.connect(data / "preferences.db.damaged-1")) as kept:
            saved = dict(kept.execute("SELECT * FROM preferences"))
        assert saved.get(UNREADABLE_STOCK[0]) == UNREADABLE_STOCK[1], f"the stock was not kept aside: {saved}"


def main():
    pictures = pathlib.Path(sys.argv[2]) if len(sys.argv) > 2 else None
    unwritable_copy(pictures)
    unreadable_copy(pictures)


if __name__ == "__main__":
    main()
