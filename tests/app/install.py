#!/usr/bin/env python3
"""Installs the game as a packager would and runs the install, headless: with its content folder gone it must stop
with the message of a damaged install rather than read the source tree's; from a read-only copy, with the source and
build trees hidden, it must play and save. Hiding them takes a mount namespace of its own: where none can be made, the
rest is run and the test is skipped with the reason.

usage: install.py BUILD_FOLDER SOURCE_FOLDER
"""

import ctypes
import os
import pathlib
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time

PATIENCE_SECONDS = 60
EXIT_SKIPPED = 77
DAMAGED = "The game's content is missing or damaged, so it cannot go on:"
# What the log says once the game scene has loaded and play has begun.
PLAYING = "SwitchGameState: NULL --> OPENING_CUTSCENE"
IN_ACCESS, IN_OPEN, IN_NONBLOCK = 0x1, 0x20, os.O_NONBLOCK


def run_game(program, data, until=None):
    """Runs the installed game on an empty data folder, to its end or until its log holds `until`, then quits it as a
    terminal's Ctrl+C would. Its exit status and standard error."""
    data.mkdir()
    log = data / "Driftdeck/EngineLog.txt"
    environment = {name: value for name, value in os.environ.items() if name not in ("DISPLAY", "WAYLAND_DISPLAY")}
    environment |= {"HOME": str(data), "XDG_DATA_HOME": str(data), "SDL_VIDEODRIVER": "offscreen"}
    with (data.parent / f"{data.name}.stderr").open("w+") as errors:
        game = subprocess.Popen([program], env=environment, stderr=errors, cwd="/")
        start = time.monotonic()
        try:
            while until and game.poll() is None and until not in (log.read_text() if log.exists() else ""):
                assert time.monotonic() < start + PATIENCE_SECONDS, f"{program}: no '{until}' in the log"
                time.sleep(0.2)
            if game.poll() is None and until:
                game.send_signal(signal.SIGINT)
            code = game.wait(PATIENCE_SECONDS)
        finally:
            game.kill()
        errors.seek(0)
        return code, errors.read()


def check_damaged(usr, data):
    """The install with its content folder gone."""
    shutil.rmtree(usr / "share/driftdeck/content")
    code, errors = run_game(usr / "bin/driftdeck", data)
    assert code != 0, "a damaged install exits with 0"
    assert DAMAGED in errors, f"a damaged install is not told so:\n{errors}"
    print(f"with its content gone: told and ended with {code}")


def check_plays(usr, data):
    code, errors = run_game(usr / "bin/driftdeck", data, until=PLAYING)
    assert code == 0, f"the install ended with {code}:\n{errors}"
    assert not re.search("^error: ", errors, re.MULTILINE), f"the install logged errors:\n{errors}"
    assert (data / "Driftdeck/preferences.db").stat().st_size > 0, "nothing was saved"
    print("the read-only install played and saved")


class Watch:
    """Every file or folder opened under a folder, told by inotify."""

    def __init__(self, root):
        self._libc = ctypes.CDLL(None, use_errno=True)
        self._fd = self._libc.inotify_init1(IN_NONBLOCK)
        assert self._fd >= 0, os.strerror(ctypes.get_errno())
        self._folders = {}
        for folder, _, _ in os.walk(root):
            watch = self._libc.inotify_add_watch(self._fd, os.fsencode(folder), IN_OPEN | IN_ACCESS)
            assert watch >= 0, f"{folder}: {os.strerror(ctypes.get_errno())}"
            self._folders[watch] = folder
        self.opened()  # The walk's own.

    def opened(self):
        try:
            events = os.read(self._fd, 1 << 20)
        except BlockingIOError:
            return []
        names, at = [], 0
        while at < len(events):
            watch = int.from_bytes(events[at:at + 4], sys.byteorder)
            length = int.from_bytes(events[at + 12:at + 16], sys.byteorder)
            name = events[at + 16:at + 16 + length].rstrip(b"\0").decode()
            names.append(os.path.join(self._folders[watch], name))
            at += 16 + length
        return names


def hidden(build, source, scratch):
    """In a mount namespace of this process's own: the source tree and the build tree are each hidden under an empty
    folder, the source's holding a whole content folder as a lure, and the install is made read-only."""
    usr, copy = scratch / "usr", scratch / "read-only"
    shutil.copytree(usr, copy, symlinks=True)
    # The build tree first, which may lie in the source tree.
    for tree in build, source:
        subprocess.run(["mount", "-t", "tmpfs", "-o", "mode=755", "hidden", tree], check=True)
    shutil.copytree(usr / "share/driftdeck/content", source / "content")
    subprocess.run(["mount", "--bind", copy, copy], check=True)
    subprocess.run(["mount", "-o", "remount,bind,ro", copy], check=True)
    assert subprocess.run(["touch", copy / "bin/new"], capture_output=True).returncode != 0, "the copy can be written"

    watch = Watch(source)
    check_plays(copy, scratch / "read-only-data")
    # A second install, whose content goes: the lure would start it, were it read.
    subprocess.run(["cp", "-a", usr, scratch / "usr-damaged"], check=True)
    check_damaged(scratch / "usr-damaged", scratch / "damaged-hidden-data")
    opened = watch.opened()
    assert not opened, "the install opened in the source tree: " + ", ".join(sorted(set(opened))[:10])
    print("nothing in the source tree was opened")


def main():
    build, source = pathlib.Path(sys.argv[1]).resolve(), pathlib.Path(sys.argv[2]).resolve()
    if len(sys.argv) > 3:
        hidden(build, source, pathlib.Path(sys.argv[3]))
        return
    with tempfile.TemporaryDirectory() as scratch:
        scratch = pathlib.Path(scratch)
        subprocess.run(["cmake", "--install", build, "--prefix", scratch / "usr"], check=True, capture_output=True)
        # The source tree in plain sight, as a packager's machine has it.
        subprocess.run(["cp", "-a", scratch / "usr", scratch / "usr-damaged"], check=True)
        check_damaged(scratch / "usr-damaged", scratch / "damaged-data")
        shutil.rmtree(scratch / "usr-damaged")

        namespace = ["unshare", "--mount", "--propagation", "private"]
        if os.geteuid() != 0:
            namespace[1:1] = ["--user", "--map-root-user"]
        if (tried := subprocess.run([*namespace, "true"], capture_output=True, text=True)).returncode != 0:
            print(f"skipped: no mount namespace can be made here to hide the source tree: {tried.stderr.strip()}")
            sys.exit(EXIT_SKIPPED)
        subprocess.run([*namespace, sys.executable, __file__, build, source, scratch], check=True)


if __name__ == "__main__":
    main()
