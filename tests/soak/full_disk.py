#!/usr/bin/env python3
"""Plays the game in a real window with its data folder on a small disk of its own, and fills that disk in play. The
window must say that progress is not being saved, closing it must end with a failure that says what was lost since
when, and the store must still hold what was saved before. With room made again, the next start goes on from there,
with nothing to tell.

The disk is mounted in a mount namespace of the test's own, which the system takes down with its last process: a run
that is killed, as by a time limit, leaves nothing mounted on the machine. Where no such namespace can be made, or no
disk mounted in it, the test is skipped with the reason.

usage: tests/support/x_server.py tests/soak/full_disk.py BUILD_FOLDER
"""

import contextlib
import errno
import os
import pathlib
import sqlite3
import subprocess
import sys
import tempfile
import time

import first_steps as play

SKIPPED = 77
DISK_SIZE = "8m"
DISK_BYTES = 8 << 20
# How long the window is watched for a notice that must not come.
NOTICE_SECONDS = 5
# What the log says as the game loses its focus and saves.
PAUSED = "Application was paused!"
# Where the notice stands, in layout units from the top centre of the window: a band inside its frame, which on this
# 9:16 window lies under the offers at the sides.
NOTICE_BAND = (-240, 401, 240, 487)
# The colours of its face over whatever the game shows behind it, from the lowest to the highest of each channel.
NOTICE_FACE = ((40, 46, 78), (67, 72, 104))
# Shares of the band in those colours with the notice, where its words and sign take the rest, and without it.
SHOWN_SHARE = 0.35
HIDDEN_SHARE = 0.05
FIRST_TILE = '"_saveKey":"T--70","_isUnlocked":true'


def mount_small_disk(folder, runner):
    """Mounts the disk in this process's own mount namespace, unseen by the runner's."""
    folder.mkdir()
    mounting = subprocess.run(["mount", "-t", "tmpfs", "-o", f"size={DISK_SIZE}", "tmpfs", folder],
                              capture_output=True, text=True)
    if mounting.returncode != 0:
        print(f"Skipped: a small disk cannot be mounted for the data folder: {mounting.stderr.strip()}")
        sys.exit(SKIPPED)
    seen = pathlib.Path(f"/proc/{runner}/mountinfo").read_text()
    assert f" {folder} " not in seen, f"{folder} is mounted where the test runner sees it"


def fill(disk):
    """Writes a file on the disk until no room is left, and gives the file. Only the small disk of the test's own is
    filled: never more than its size is written."""
    facts = os.statvfs(disk)
    assert facts.f_blocks * facts.f_frsize <= DISK_BYTES, f"{disk} is not on the small disk of the test's own"
    filler = disk / "filler"
    written = 0
    with filler.open("wb", buffering=0) as output:
        try:
            while written < DISK_BYTES:
                written += output.write(bytes(64 * 1024))
        except OSError as error:
            assert error.errno == errno.ENOSPC, error
            return filler
    filler.unlink()
    raise AssertionError(f"{disk} did not fill up")


def take_focus_away(game, saving=None):
    """Gives the keyboard to the root window, as switching to another window would, until the game has paused and
    saves: by its log, or by `saving`, which tells where the log cannot be written. Then gives it back."""
    tree = subprocess.run(["xwininfo", "-root"], check=True, capture_output=True, text=True).stdout
    root = next(line.split()[3] for line in tree.splitlines() if "Window id:" in line)
    paused = game.count(PAUSED)
    play.xdotool("windowfocus", root)
    game.wait_until(saving or (lambda: game.logged().count(PAUSED) > paused), "the pause")
    play.xdotool("windowfocus", game.window())


def notice_share(game, picture):
    """How much of the notice's place in the window shows its colours, from a capture of the window kept there."""
    subprocess.run(["import", "-window", str(game.window()), picture], check=True, capture_output=True)
    ppm = subprocess.run(["convert", picture, "ppm:-"], check=True, capture_output=True).stdout
    _, width, height, _, pixels = ppm.split(maxsplit=4)
    width, height = int(width), int(height)
    scale = min(width / play.LAYOUT[0], height / play.LAYOUT[1])
    left, top, right, bottom = (round(width / 2 + x * scale) if i % 2 == 0 else round(x * scale)
                                for i, x in enumerate(NOTICE_BAND))
    lowest, highest = NOTICE_FACE
    hits = 0
    for y in range(top, bottom):
        row = pixels[(y * width + left) * 3:(y * width + right) * 3]
        for i in range(0, len(row), 3):
            hits += all(low <= channel <= high for channel, low, high in zip(row[i:i + 3], lowest, highest))
    return hits / ((right - left) * (bottom - top))


def wait_for_notice(game, picture):
    game.wait_until(lambda: notice_share(game, picture) >= SHOWN_SHARE, "a notice in the window")


def expect_no_notice(game, picture):
    """Looks a few times, since the start's loading screen may still be fading."""
    deadline = time.monotonic() + NOTICE_SECONDS
    while time.monotonic() < deadline:
        share = notice_share(game, picture)
        assert share < HIDDEN_SHARE, f"a notice in the window, {share:.0%} of its place"
        time.sleep(0.5)


def close(game):
    """Closes the window as a window manager would, and gives the exit status."""
    play.request_close(game.window())
    try:
        return game.process.wait(timeout=play.PATIENCE_SECONDS)
    finally:
        game.process.kill()


def saved_record(store):
    with contextlib.closing(sqlite3.connect(store)) as database:
        assert database.execute("PRAGMA integrity_check").fetchone() == ("ok",), "the store is damaged"
        return dict(database.execute("SELECT * FROM preferences")).get("tevrim_sd", "")


def expect_whole_with_the_first_tile(store):
    record = saved_record(store)
    assert FIRST_TILE in record, f"the first tile is not in the store: {record}"


def wait_for_the_first_tile_saved(game):
    """The save that the pause starts may come a moment after the pause is logged."""
    game.wait_until(lambda: game.store.exists() and FIRST_TILE in saved_record(game.store), "the first tile saved")


def said_since(terminal, start):
    return terminal.read_text(errors="replace")[start:]


def play_on_a_small_disk(scratch, runner):
    disk, terminal = scratch / "data", scratch / "terminal.txt"
    mount_small_disk(disk, runner)
    game = None
    try:
        game = play.Game(scratch)
        play.buy_the_first_tile(game)
        take_focus_away(game)
        wait_for_the_first_tile_saved(game)
        expect_no_notice(game, scratch / "saved.png")

        filler = fill(disk)
        take_focus_away(game, saving=lambda: "Cannot save" in terminal.read_text(errors="replace"))
        wait_for_notice(game, scratch / "full.png")
        code = close(game)
        said = terminal.read_text(errors="replace")
        assert code != 0, f"a close that saved nothing ended with 0:\n{said}"
        assert "without saving" in said and str(disk / "Driftdeck") in said, f"the terminal was not told:\n{said}"
        assert "since its last save, at " in said and "Free some room" in said, said
        # A failing save is said once, however many save groups and tries there were.
        assert said.count("Cannot save") == 1, said
        expect_whole_with_the_first_tile(game.store)

        filler.unlink()
        start = len(terminal.read_text(errors="replace"))
        game = play.Game(scratch)
        play.expect_resumed(game)
        take_focus_away(game)
        expect_no_notice(game, scratch / "roomy.png")
        assert "[SaveNotice] Shown" not in game.logged(), game.logged()[-2000:]
        assert close(game) == 0, said_since(terminal, start)
        assert "\nerror: " not in "\n" + said_since(terminal, start), said_since(terminal, start)
        expect_whole_with_the_first_tile(game.store)
    finally:
        # The disk goes with the namespace; the game must not outlive the test.
        if game and game.process.poll() is None:
            game.process.kill()
            game.process.wait()


def main():
    if len(sys.argv) > 2:
        play_on_a_small_disk(pathlib.Path(sys.argv[2]), int(sys.argv[3]))
        return
    with tempfile.TemporaryDirectory() as scratch:
        scratch = pathlib.Path(scratch)
        subprocess.run(["cmake", "--install", sys.argv[1], "--prefix", scratch / "usr"], check=True, capture_output=True)
        namespace = ["unshare", "--mount", "--propagation", "private"]
        if os.geteuid() != 0:
            namespace[1:1] = ["--user", "--map-root-user"]
        if (tried := subprocess.run([*namespace, "true"], capture_output=True, text=True)).returncode != 0:
            print(f"Skipped: no mount namespace can be made here for the small disk: {tried.stderr.strip()}")
            sys.exit(SKIPPED)
        played = subprocess.run([*namespace, sys.executable, __file__, sys.argv[1], scratch, str(os.getpid())])
        sys.exit(played.returncode)


if __name__ == "__main__":
    main()
