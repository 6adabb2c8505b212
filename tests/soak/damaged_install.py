#!/usr/bin/env python3
"""Installs the game, damages the install or the data folder, and starts it in a real window as a stranger would: it
must say why where its window was, and end with a failure once that is read.

usage: tests/support/x_server.py tests/soak/damaged_install.py BUILD_FOLDER
"""

import contextlib
import ctypes
import errno
import fcntl
import os
import pathlib
import platform
import re
import sqlite3
import subprocess
import sys
import tempfile
import time
import typing

PATIENCE_SECONDS = 60
# How long a key in the box is given to end the game before another is pressed.
ANSWER_SECONDS = 1
WINDOW = re.compile(r'^\s*(0x[0-9a-f]+) "Driftdeck": (\(.*?\))', re.MULTILINE)
# What the display's tools say of a window that has gone.
GONE = re.compile(r"No such window|Bad Window|Bad Drawable|Can.t get translated coordinates")


class Start(typing.NamedTuple):
    """How a damage has the game started: in another data folder, or with a call in its process first; and what it
    must not say."""
    data: pathlib.Path = None
    before: typing.Callable = None
    nowhere_said: tuple = ()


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


def name_the_data_folder_in_bytes_that_are_not_utf8(usr, data):
    """A data folder whose name is not UTF-8, which the box must show all the same, with a file in its place."""
    folder = data / os.fsdecode(b"h\xff\xfe")
    folder.mkdir(parents=True)
    (folder / "Driftdeck").write_text("not a folder")
    return r"h\\xFF\\xFE/Driftdeck cannot be read: it is not a folder", Start(data=folder)


# From seccomp.h, filter.h and audit.h, for a filter that answers flock, or fcntl's byte-range locks, with ENOLCK, as a
# disk without locks does.
PR_SET_NO_NEW_PRIVS, PR_SET_SECCOMP, SECCOMP_MODE_FILTER = 38, 22, 2
LOAD_WORD, JUMP_IF_EQUAL, RETURN = 0x20, 0x15, 0x06
SECCOMP_RET_ERRNO, SECCOMP_RET_ALLOW = 0x00050000, 0x7FFF0000
AUDIT_ARCH_X86_64, SYS_FLOCK_X86_64, SYS_FCNTL_X86_64 = 0xC000003E, 73, 72
# Where a call's number and its second argument lie in what the filter reads.
CALL_NUMBER, SECOND_ARGUMENT = 0, 24
LOCK_COMMANDS = [fcntl.F_GETLK, fcntl.F_SETLK, fcntl.F_SETLKW, fcntl.F_OFD_GETLK, fcntl.F_OFD_SETLK, fcntl.F_OFD_SETLKW]


class SockFilter(ctypes.Structure):
    _fields_ = [("code", ctypes.c_uint16), ("jt", ctypes.c_uint8), ("jf", ctypes.c_uint8), ("k", ctypes.c_uint32)]


class SockProgram(ctypes.Structure):
    _fields_ = [("len", ctypes.c_ushort), ("filter", ctypes.POINTER(SockFilter))]


def filter_calls(steps):
    """Run in the game's process before it starts: from then on the system answers its calls as `steps` say."""
    filters = (SockFilter * len(steps))(*[SockFilter(*step) for step in steps])
    program = SockProgram(len(steps), filters)
    libc = ctypes.CDLL(None, use_errno=True)
    if libc.prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0 or libc.prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER,
                                                                      ctypes.byref(program)) != 0:
        raise OSError(ctypes.get_errno(), "cannot filter the system's calls")


def refuse_file_locks():
    """From then on the game's disks keep no file locks."""
    filter_calls([(LOAD_WORD, 0, 0, 4), (JUMP_IF_EQUAL, 0, 3, AUDIT_ARCH_X86_64), (LOAD_WORD, 0, 0, CALL_NUMBER),
                  (JUMP_IF_EQUAL, 0, 1, SYS_FLOCK_X86_64), (RETURN, 0, 0, SECCOMP_RET_ERRNO | errno.ENOLCK),
                  (RETURN, 0, 0, SECCOMP_RET_ALLOW)])


def refuse_byte_range_locks():
    """From then on the game's disks take flock but refuse every lock of fcntl, which SQLite reports as a file that
    another program holds locked."""
    tests = [(JUMP_IF_EQUAL, len(LOCK_COMMANDS) - number, 0, command) for number, command in enumerate(LOCK_COMMANDS)]
    allow = len(tests) + 2
    filter_calls([(LOAD_WORD, 0, 0, 4), (JUMP_IF_EQUAL, 0, allow + 1, AUDIT_ARCH_X86_64),
                  (LOAD_WORD, 0, 0, CALL_NUMBER), (JUMP_IF_EQUAL, 0, allow - 1, SYS_FCNTL_X86_64),
                  (LOAD_WORD, 0, 0, SECOND_ARGUMENT), *tests, (RETURN, 0, 0, SECCOMP_RET_ALLOW),
                  (RETURN, 0, 0, SECCOMP_RET_ERRNO | errno.ENOLCK)])


NO_LOCKS = r"Driftdeck: its disk does not support file locks.*\n.*data folder on a local disk, such as by setting " \
           r"XDG_DATA_HOME"


def keep_the_data_folder_on_a_disk_without_file_locks(usr, data):
    return NO_LOCKS, Start(before=refuse_file_locks)


def keep_saves_on_a_disk_whose_byte_range_locks_fail(usr, data):
    """A saved game, then a start where only fcntl's locks fail: no other program holds it, and none is named."""
    (data / "Driftdeck").mkdir(parents=True, mode=0o700)
    with contextlib.closing(sqlite3.connect(data / "Driftdeck/preferences.db")) as store, store:
        store.execute("CREATE TABLE preferences (key TEXT PRIMARY KEY, value) WITHOUT ROWID")
        store.execute("INSERT INTO preferences VALUES ('coins', 19)")
    return NO_LOCKS, Start(before=refuse_byte_range_locks, nowhere_said=("another program", "locked by", "Close"))


def window_tree():
    """Every window on the display. A walk that meets a window as it goes is walked again."""
    deadline = time.monotonic() + PATIENCE_SECONDS
    while (walk := subprocess.run(["xwininfo", "-root", "-tree"], capture_output=True, text=True)).returncode != 0:
        if not GONE.search(walk.stderr) or time.monotonic() > deadline:
            walk.check_returncode()
    return walk.stdout


def shown_windows():
    """The windows of the game's name that can be seen, by whether each is the game's own. One that goes between the
    walk of the tree and the look at it was not shown."""
    shown = {True: [], False: []}
    for window, kind in WINDOW.findall(window_tree()):
        state = subprocess.run(["xwininfo", "-id", window], capture_output=True, text=True)
        if state.returncode != 0 and GONE.search(state.stderr):
            continue
        state.check_returncode()
        if "IsViewable" in state.stdout:
            shown["driftdeck" in kind].append(window)
    return shown


def answer_the_box(game, box, deadline):
    """Presses Return in the box until the game ends, and gives its exit status: a key that comes before the box
    takes keys is lost, and the next one closes it."""
    while True:
        pressed = subprocess.run(["xdotool", "windowfocus", box, "key", "Return"], capture_output=True, text=True)
        try:
            # Once the box has gone, only the game's end is left to wait for.
            return game.wait(ANSWER_SECONDS if pressed.returncode == 0 else max(0, deadline - time.monotonic()))
        except subprocess.TimeoutExpired:
            assert pressed.returncode == 0, f"the box {box} took no key, and the game did not end: {pressed.stderr}"
            assert time.monotonic() < deadline, "the box was answered, and the game did not end"


def run(damage):
    with tempfile.TemporaryDirectory() as scratch:
        scratch = pathlib.Path(scratch)
        usr, data, log = scratch / "usr", scratch / "data", scratch / "log.txt"
        subprocess.run(["cmake", "--install", sys.argv[1], "--prefix", usr], check=True, capture_output=True)
        reason = damage(usr, data)
        reason, how = reason if isinstance(reason, tuple) else (reason, Start())
        environment = os.environ | {"XDG_DATA_HOME": str(how.data or data), "SDL_VIDEODRIVER": "x11"}
        with log.open("w") as output:
            start = time.monotonic()
            game = subprocess.Popen([usr / "bin/driftdeck"], env=environment, stderr=output, cwd="/",
                                    preexec_fn=how.before)
            try:
                while not (shown := shown_windows())[False]:
                    assert game.poll() is None, f"{damage.__name__}: ended with no word:\n{log.read_text()}"
                    assert time.monotonic() < start + PATIENCE_SECONDS, f"{damage.__name__}: nothing was shown"
                    time.sleep(0.2)
                assert not shown[True], f"{damage.__name__}: the game's own window is left beside the message"
                assert re.search(reason, log.read_text()), f"{damage.__name__}: {log.read_text()}"
                for words in how.nowhere_said:
                    assert words not in log.read_text(), f"{damage.__name__} says {words!r}: {log.read_text()}"
                code = answer_the_box(game, shown[False][0], start + PATIENCE_SECONDS)
            finally:
                game.kill()
            took = time.monotonic() - start
            assert code != 0, f"{damage.__name__}: a failed start exits with 0"
            assert took < PATIENCE_SECONDS, f"{damage.__name__}: took {took:.1f} s"
            print(f"{damage.__name__}: told and ended with {code} in {took:.1f} s")


def main():
    damages = [cut_the_game_scene, put_a_file_where_the_data_folder_goes, name_the_data_folder_in_bytes_that_are_not_utf8]
    if platform.machine() == "x86_64":  # The filter's numbers are this machine's.
        damages += [keep_the_data_folder_on_a_disk_without_file_locks, keep_saves_on_a_disk_whose_byte_range_locks_fail]
    for damage in damages:
        run(damage)


if __name__ == "__main__":
    main()
