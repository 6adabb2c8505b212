#!/usr/bin/env python3
"""Starts the installed game in a real window as launchers, service managers and impatient players do, and finds that
no start can hang: started with its standard streams closed it plays, prints into nothing and quits when asked, as the
automatic player does; asked to quit part way through a large file it ends long before the file would be read;
refused as a second copy and then asked to quit, it leaves no process and no box behind; and on a system without
drawing drivers it says so in a box and on the terminal.

usage: tests/support/x_server.py tests/app/start.py BUILD_FOLDER [CHECK...]
"""

import os
import pathlib
import signal
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent.parent / "soak"))
from damaged_install import answer_the_box, shown_windows  # noqa: E402

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
from install import Watch  # noqa: E402

PATIENCE_SECONDS = 60
# How soon a quit must end the start as it reads, on a loaded machine too: well short of the reading itself.
QUIT_SECONDS = 3
# Keys in one map of the game scene: many seconds of reading.
MANY_KEYS = 1_000_000
DRAWS_NOT = "This display cannot draw the game"


# As in a bare chroot, no /dev, and so no /dev/null: an empty folder over it, seen by the program alone.
BARE = ["unshare", "--mount", "--propagation", "private"]
HIDE_DEV = "mount -t tmpfs -o size=64k none /dev"
# What a descriptor that only names a file has among its flags.
O_PATH = 0o10000000


def bare_denial():
    """Why /dev cannot be hidden from a program, or None when it can."""
    try:
        subprocess.run(BARE + ["sh", "-c", f"{HIDE_DEV} && ! test -e /dev/null"], check=True, capture_output=True,
                       text=True)
    except FileNotFoundError as error:
        return str(error)
    except subprocess.CalledProcessError as error:
        return error.stderr.strip() or f"ended with {error.returncode}"
    return None


class Start:
    """One start of a program on a data folder of its own in the scratch folder, in a real window, with the standard
    streams that `redirections`, written as for a shell, leave it."""

    # Killed once each check is over, whatever its outcome.
    started = []

    def __init__(self, scratch, name, program, arguments=(), redirections="", environment=None, is_bare=False):
        self.data = scratch / name
        (self.data / "Driftdeck").mkdir(parents=True, exist_ok=True)
        self.terminal = scratch / f"{name}.terminal.txt"
        environment = os.environ | {"XDG_DATA_HOME": str(self.data), "SDL_VIDEODRIVER": "x11"} | (environment or {})
        command = ["sh", "-c", f'exec "$0" "$@" {redirections}']
        if is_bare:
            command = BARE + ["sh", "-c", f'{HIDE_DEV} && exec "$0" "$@" {redirections}']
        with self.terminal.open("a") as said:
            self.process = subprocess.Popen([*command, program, *arguments], env=environment, stdout=said,
                                            stderr=said, cwd="/")
        Start.started.append(self.process)
        self.deadline = time.monotonic() + PATIENCE_SECONDS

    def said(self):
        return self.terminal.read_text(errors="replace")

    def wait_until(self, condition, what):
        while not condition():
            assert self.process.poll() is None, f"ended with {self.process.returncode} before {what}:\n{self.said()}"
            assert time.monotonic() < self.deadline, f"never {what}:\n{self.said()}"
            time.sleep(0.1)

    def end(self, signal_number=signal.SIGTERM):
        """Sends the signal, and gives the exit status and how many seconds the program took to go."""
        began = time.monotonic()
        self.process.send_signal(signal_number)
        try:
            code = self.process.wait(PATIENCE_SECONDS)
        finally:
            self.process.kill()
        return code, time.monotonic() - began

    def children(self):
        return [int(pid) for pid in pathlib.Path(f"/proc/{self.process.pid}/task/{self.process.pid}/children")
                .read_text().split()]


def is_gone(pid):
    """Ended, whether or not whoever adopted it has reaped it yet."""
    try:
        return pathlib.Path(f"/proc/{pid}/stat").read_text().rsplit(")", 1)[1].split()[0] in "ZX"
    except FileNotFoundError:
        return True


def closed_streams(usr, build, scratch):
    """Started without fd 2, or without all three, and a pipe where its log goes, so that it prints a warning as it
    starts: that used to go into the display's connection, which had taken the number, and the game hung in poll for
    good. The automatic player, which prints its log, used to die as it did. Without /dev/null, as in a bare chroot,
    both used to end with 1 and no word: there a descriptor that only names the root folder holds each number, and a
    write on it fails as on the closed stream."""
    denial = bare_denial()
    if denial:
        print(f"skipped the starts without /dev/null, which cannot be hidden here: {denial}")
    for is_bare in (False, True)[:1 if denial else 2]:
        held_by = "/" if is_bare else "/dev/null"
        for redirections in "2>&-", "<&- >&- 2>&-":
            name = "closed" + redirections.count("&-") * "-" + is_bare * "-bare"
            (scratch / name / "Driftdeck").mkdir(parents=True)
            os.mkfifo(scratch / name / "Driftdeck/EngineLog.txt")
            game = Start(scratch, name, usr / "bin/driftdeck", redirections=redirections, is_bare=is_bare)
            store = game.data / "Driftdeck/preferences.db"
            game.wait_until(lambda: shown_windows()[True] and store.exists(), "saved in its window")
            closed = [stream for stream, how in enumerate(("<&-", ">&-", "2>&-")) if how in redirections.split()]
            for stream in closed:
                opened = os.readlink(f"/proc/{game.process.pid}/fd/{stream}")
                assert opened == held_by, f"{redirections}: fd {stream} is {opened}"
                flags = int(pathlib.Path(f"/proc/{game.process.pid}/fdinfo/{stream}").read_text().split()[3], 8)
                assert bool(flags & O_PATH) == is_bare, f"{redirections}: fd {stream} has the flags {flags:o}"
            store.unlink()
            code, seconds = game.end()
            assert code == 0, f"{redirections}: ended with {code}:\n{game.said()}"
            assert store.exists(), f"{redirections}: not saved at the quit"
            print(f"started with {redirections}: printed into {held_by}, quit and saved in {seconds:.1f} s")

        report = scratch / f"closed-player{is_bare * '-bare'}.json"
        player = Start(scratch, report.stem, build / "driftdeck-autoplay", redirections=f"> '{report}' 2>&-",
                       arguments=["--minutes", "1", "--verbose", "--data", str(scratch / report.stem / "Driftdeck")],
                       is_bare=is_bare)
        code = player.process.wait(PATIENCE_SECONDS)
        assert code == 0, f"the automatic player with 2>&- ended with {code}:\n{report.read_text()[-2000:]}"
        assert '"result":"ok"' in report.read_text().splitlines()[-1], report.read_text()[-2000:]
        print(f"the automatic player with 2>&- played to its end{' without /dev/null' * is_bare}")
        if is_bare:
            answers_without_dev_null(usr, build, scratch)


def answers_without_dev_null(usr, build, scratch):
    """Both programs answer a question where they can print, and say why they cannot where the answer's stream is
    closed, as a program that left the stream closed would."""
    for program in usr / "bin/driftdeck", build / "driftdeck-autoplay":
        for question in "--version", "--help":
            for redirections, expected, said in ("<&- 2>&-", 0, "Driftdeck" if question == "--version" else "usage:"), \
                                                 (">&-", 1, f"{program.name}: write error: Bad file descriptor"):
                name = f"{program.name}{question}{redirections.replace(' ', '')}"
                answer = Start(scratch, name, program, arguments=[question], redirections=redirections, is_bare=True)
                code = answer.process.wait(PATIENCE_SECONDS)
                assert code == expected, f"{name} ended with {code}:\n{answer.said()}"
                assert said in answer.said(), f"{name} said:\n{answer.said()}"
        print(f"{program.name} answered --version and --help without /dev/null, and said where it could not")


def quit_while_loading(usr, build, scratch):
    """A million keys in one map of the game scene, which used to take hours to read, and which no quit stopped."""
    scene = usr / "share/driftdeck/content/scenes/Game.yaml"
    original = scene.read_text()
    try:
        scene.write_text(original + "\nmany:\n" + "".join(f"  key{i}: {i}\n" for i in range(MANY_KEYS)))
        watch = Watch(scene.parent)
        game = Start(scratch, "loading", usr / "bin/driftdeck")
        game.wait_until(lambda: str(scene) in watch.opened(), "opened the game scene")
        time.sleep(0.5)
        assert game.process.poll() is None, f"read {MANY_KEYS} keys in half a second:\n{game.said()}"
        code, seconds = game.end()
        assert code == 0, f"ended with {code}:\n{game.said()}"
        assert seconds < QUIT_SECONDS, f"took {seconds:.2f} s to quit"
        print(f"asked to quit while it read {MANY_KEYS} keys: ended in {seconds:.2f} s")
    finally:
        scene.write_text(original)


def refused_copy(usr, build, scratch):
    """A second copy on the same data folder shows its box, from a child process of its own: once the copy had died
    of a quit signal, the child kept its box and its window on the screen for good."""
    first = Start(scratch, "shared", usr / "bin/driftdeck")
    first.wait_until(lambda: shown_windows()[True], "showed its window")
    second = Start(scratch, "shared", usr / "bin/driftdeck")
    second.wait_until(lambda: shown_windows()[False] and second.children(), "showed the box")
    assert "Another copy of the game is already running" in second.said(), second.said()
    box = second.children()
    code, seconds = second.end()
    assert code == -signal.SIGTERM, f"the refused copy ended with {code}"
    deadline = time.monotonic() + PATIENCE_SECONDS
    while not (gone := all(map(is_gone, box)) and not shown_windows()[False]) and time.monotonic() < deadline:
        time.sleep(0.1)
    if not gone:
        for pid in box:
            os.kill(pid, signal.SIGKILL)
    assert gone, f"the box outlived the refused copy: processes {box}, windows {shown_windows()}"
    code, _ = first.end()
    assert code == 0, f"the first copy ended with {code}"
    print("the refused copy's box ended with it")


def no_drawing_drivers(usr, build, scratch):
    """Mesa's drivers hidden, so that the display has no OpenGL to give: Xlib used to end the game with its own words
    at the first refusal, before any box."""
    (scratch / "no-drivers").mkdir()
    game = Start(scratch, "undrawn", usr / "bin/driftdeck",
                 environment={"LIBGL_DRIVERS_PATH": str(scratch / "no-drivers")})
    game.wait_until(lambda: shown_windows()[False], "showed a box")
    assert not shown_windows()[True], "the game's own window is left beside the box"
    game.wait_until(lambda: DRAWS_NOT in game.said(), "said why on the terminal")
    code = answer_the_box(game.process, shown_windows()[False][0], game.deadline)
    assert code == 1, f"ended with {code}"
    print(f"without drawing drivers: told in a box and on the terminal, and ended with {code}")


def main():
    build = pathlib.Path(sys.argv[1]).resolve()
    with tempfile.TemporaryDirectory() as scratch:
        scratch = pathlib.Path(scratch)
        usr = scratch / "usr"
        subprocess.run(["cmake", "--install", build, "--prefix", usr], check=True, capture_output=True)
        for check in closed_streams, quit_while_loading, refused_copy, no_drawing_drivers:
            if len(sys.argv) > 2 and check.__name__ not in sys.argv[2:]:
                continue
            try:
                check(usr, build, scratch)
            finally:
                for process in Start.started:
                    process.kill()
                    process.wait()


if __name__ == "__main__":
    main()
