#!/usr/bin/env python3
"""Installs the game and plays it in a real window as a stranger would, with the mouse alone: buys the first tile,
walks to the bow, hooks scrap off the ground, makes each throw that the hook's hint names and sees where it goes, and
sees the stock rise. Then it ends the game in many ways, finding each time on the next start what the last one held: a
window manager's close request, the window destroyed from outside after its terminal has gone, its display gone, a
close request to a game whose terminal was gone before it started, SIGTERM, and SIGHUP as when its terminal closes.

usage: tests/support/x_server.py tests/soak/first_steps.py BUILD_FOLDER
"""

import ctypes
import os
import pathlib
import re
import signal
import sqlite3
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent.parent / "support"))
import x_server  # noqa: E402

PATIENCE_SECONDS = 240
# How soon the game must be gone once its window or display is taken away: one that stays on would stay for good,
# and a loaded machine may take seconds over the save on the way out.
LOST_WINDOW_SECONDS = 10
# The screen that the interface is laid out on; places on it are counted from its bottom centre.
LAYOUT = (540, 960)
HOOK_BUTTON = (0, 144)
STOP_HOOK_BUTTON = (167, 74)
STICK_PLACE = (-60, 540)
AIMING_PLACE = (0, 200)
# A little more than the stick's radius: a full push.
STICK_REACH = 70
# Round the corners of the start tile, where the wood lies, and then into the wheel's tile on the left.
MOVES = [(-1, -1, 0.7), (0, 1, 0.9), (1, 0, 0.9), (0, -1, 0.9), (-1, 1, 0.35), (-1, 0, 2.5)]
# From the wheel's tile back onto the start tile, and up to its bow, facing the road.
TO_THE_BOW = [(1, 0, 1.2), (0, 1, 1.5)]
# Drags that aim the hook, in pushes of the stick: x to the right, y up and so further ahead.
AIMS = [(0, 1), (0, 0.5), (0.3, 1), (-0.3, 1), (0, 0.2)]
# The drags beside a tap that "move the line" of the hook's hint: up, and to either side by 40 to 80 pixels, in
# pushes of the stick to the right.
UP = (0, 1)
SIDEWAYS = [1, -1, 0.6, -0.6]
HOOKING = "OnBehaviourStart :: USE_HOOK"
WALKING = "OnBehaviourStart :: PLAYER_MOVE_ON_RAFT"
CATCH = re.compile(r"numItemscollected on Hook: (\d+)")
# Where a throw comes down, from the player: x to the right, z ahead.
THROWN = re.compile(r"Thrown at x ([-+][\d.]+), z ([-+][\d.]+) from the player")


class XClientMessageEvent(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                ("format", ctypes.c_int), ("data", ctypes.c_long * 5)]


class XEvent(ctypes.Union):
    _fields_ = [("xclient", XClientMessageEvent), ("size", ctypes.c_long * 24)]


def request_close(window):
    """Asks the window to close, as a window manager's close button does: WM_PROTOCOLS with WM_DELETE_WINDOW."""
    xlib = ctypes.cdll.LoadLibrary("libX11.so.6")
    xlib.XOpenDisplay.restype = ctypes.c_void_p
    xlib.XInternAtom.restype = ctypes.c_ulong
    xlib.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
    xlib.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long, ctypes.c_void_p]
    xlib.XCloseDisplay.argtypes = [ctypes.c_void_p]
    display = xlib.XOpenDisplay(None)
    assert display, "cannot reach the display"
    event = XEvent()
    event.xclient.type = 33  # ClientMessage
    event.xclient.window = window
    event.xclient.message_type = xlib.XInternAtom(display, b"WM_PROTOCOLS", False)
    event.xclient.format = 32
    event.xclient.data[0] = xlib.XInternAtom(display, b"WM_DELETE_WINDOW", False)
    assert xlib.XSendEvent(display, window, False, 0, ctypes.byref(event)), "the close request was not sent"
    xlib.XCloseDisplay(display)


def xdotool(*commands):
    return subprocess.run(["xdotool", *map(str, commands)], check=True, capture_output=True, text=True).stdout


class Game:
    """One run of the installed game on the scratch folder's data, and the stranger's mouse on its window."""

    def __init__(self, scratch, display=None, terminal=None, runner=()):
        """`terminal`, the writing end of a pipe, takes what the game prints, in place of the scratch folder's
        terminal.txt. `runner` is the command that the game is started through, if any."""
        data = scratch / "data/Driftdeck"
        self.store = data / "preferences.db"
        self.log = data / "EngineLog.txt"
        # The last run's log would answer for this one until the game starts its own.
        self.log.unlink(missing_ok=True)
        environment = os.environ | {"XDG_DATA_HOME": str(scratch / "data"), "SDL_VIDEODRIVER": "x11"}
        if display:
            environment["DISPLAY"] = display
        if terminal is None:
            with (scratch / "terminal.txt").open("a") as said:
                self.process = subprocess.Popen([*runner, scratch / "usr/bin/driftdeck"], env=environment, stderr=said,
                                                cwd="/")
        else:
            self.process = subprocess.Popen([*runner, scratch / "usr/bin/driftdeck"], env=environment, stderr=terminal,
                                            cwd="/")
            os.close(terminal)
        self.deadline = time.monotonic() + PATIENCE_SECONDS

    def logged(self):
        """Every line this run logged so far, written through after every frame. The terminal gets only the warnings
        and errors."""
        return self.log.read_text(errors="replace") if self.log.exists() else ""

    def expect_playing(self, awaited):
        """Fails once the game has ended, or the test has waited too long for what it awaits."""
        assert self.process.poll() is None, f"the game ended by itself:\n{self.logged()[-2000:]}"
        assert time.monotonic() < self.deadline, f"never got to {awaited}:\n{self.logged()[-2000:]}"

    def count(self, text):
        self.expect_playing(f"'{text}'")
        return self.logged().count(text)

    def wait_until(self, condition, awaited):
        self.expect_playing(awaited)
        while not condition():
            time.sleep(0.25)
            self.expect_playing(awaited)

    def wait_for(self, text, times=1):
        self.wait_until(lambda: self.logged().count(text) >= times, f"'{text}'")

    def window(self):
        return int(xdotool("search", "--name", "Driftdeck").split()[0])

    def point(self, place):
        """Where a place of the layout is in the window as it stands, and how many pixels a unit is there."""
        geometry = re.search(r"Geometry: (\d+)x(\d+)", xdotool("getwindowgeometry", self.window()))
        width, height = map(int, geometry.groups())
        scale = min(width / LAYOUT[0], height / LAYOUT[1])
        return round(width / 2 + place[0] * scale), round(height - place[1] * scale), scale

    def click(self, place):
        x, y, _ = self.point(place)
        xdotool("mousemove", "--window", self.window(), x, y, "click", 1)

    def drag(self, place, right, up, seconds):
        """Presses there, drags by that many pushes of the stick, holds it so and lets go."""
        x, y, scale = self.point(place)
        window = self.window()
        dx, dy = right * STICK_REACH * scale, -up * STICK_REACH * scale
        xdotool("mousemove", "--window", window, x, y, "mousedown", 1, "sleep", 0.15,
                "mousemove", "--window", window, round(x + dx / 2), round(y + dy / 2), "sleep", 0.1,
                "mousemove", "--window", window, round(x + dx), round(y + dy), "sleep", seconds, "mouseup", 1)

    def walk(self, moves):
        for right, up, seconds in moves:
            self.drag(STICK_PLACE, right, up, seconds)

    def saved(self):
        return dict(sqlite3.connect(self.store).execute("SELECT * FROM preferences"))

    def end(self, how):
        """Ends the game so, and gives how many seconds it took to go."""
        began = time.monotonic()
        how()
        try:
            code = self.process.wait(timeout=PATIENCE_SECONDS)
        finally:
            if self.process.poll() is None:
                self.process.kill()
        assert code == 0, f"the game ended with {code}:\n{self.logged()[-2000:]}"
        return time.monotonic() - began


def closed_terminal():
    """The writing end of a pipe whose reader has gone, as a terminal that was closed."""
    reader, writer = os.pipe()
    os.close(reader)
    return writer


def close_terminal(reader, scratch):
    """Keeps what the game printed to a pipe so far, and closes the pipe's reading end."""
    os.set_blocking(reader, False)
    with (scratch / "terminal.txt").open("ab") as said:
        try:
            while chunk := os.read(reader, 65536):
                said.write(chunk)
        except BlockingIOError:
            pass
    os.close(reader)


def expect_resumed(game):
    game.wait_for("--> MOVE_RAFT")
    assert "NULL --> RESUME_LEVEL" in game.logged(), game.logged()[-2000:]


def end_by_taking_away(game, how):
    """Takes the window away so, and finds the game gone soon after, with the store written as it went."""
    taken_away = time.time_ns()
    seconds = game.end(how)
    assert seconds < LOST_WINDOW_SECONDS, f"the game took {seconds:.1f} s to end without its window"
    assert game.store.stat().st_mtime_ns >= taken_away, "the store was not written as the window went"


def stock(saved):
    """Wood, metal and rope, as the store holds them."""
    return dict(map(int, each.split("-")) for each in saved["sk_res"].split("|"))


def expect_the_same(before, after):
    assert (stock(after), after["tevrim_sd"]) == (stock(before), before["tevrim_sd"]), (before, after)


def buy_the_first_tile(game):
    game.wait_for("--> MOVE_RAFT")
    xdotool("windowfocus", game.window())
    while not game.count("RaftGoal: BUILD TILES 1 /"):
        game.walk(MOVES)


def throw(game, gesture):
    """Makes that gesture, and gives where the throw that it made comes down once the hook is back, ready again."""
    throws = len(CATCH.findall(game.logged()))
    gesture()
    game.wait_for("numItemscollected on Hook:", throws + 1)
    thrown = THROWN.findall(game.logged())
    assert len(thrown) > throws, "the game did not log where the hook was thrown"
    return tuple(map(float, thrown[-1]))


def throw_as_the_hint_says(game):
    """"Tap to throw at the ring. Drag to move the line, then let go to throw along it!": the ring rests ahead, a drag
    up moves it farther and a drag to the side swings the line back beside the raft, as the player turns that way."""
    tap = throw(game, lambda: game.click(AIMING_PLACE))
    assert tap[1] > 15 and abs(tap[0]) < 1, f"a tap threw at {tap}"
    up = throw(game, lambda: game.drag(AIMING_PLACE, *UP, 0.6))
    assert up[1] > tap[1] + 3 and abs(up[0]) < 1, f"a drag up threw at {up}, a tap at {tap}"
    # Briefly, since the stick walks the player too.
    for right in SIDEWAYS:
        landing = throw(game, lambda: game.drag(AIMING_PLACE, right, 0, 0.3))
        assert landing[0] * right > 10 and landing[1] < 0, f"a drag of {right} to the right threw at {landing}"


def hook_by_hand(game):
    """Walks to the bow until the hook is offered, takes it, and throws until a throw brings something back. Gives
    how many pieces that was."""
    while not game.count(HOOKING):
        game.walk(TO_THE_BOW)
        # The raft's edge is looked for a few times a second, and the offer pops in.
        time.sleep(1)
        game.click(HOOK_BUTTON)
        time.sleep(0.5)

    for aim in AIMS:
        throw(game, lambda: game.drag(AIMING_PLACE, *aim, 0.6))
        caught = int(CATCH.findall(game.logged())[-1])
        if caught:
            break
    assert caught, "no throw brought anything back"
    throw_as_the_hint_says(game)
    # Each piece flies to its slot before it counts.
    time.sleep(2)
    walks = game.count(WALKING)
    game.click(STOP_HOOK_BUTTON)
    game.wait_for(WALKING, walks + 1)
    return caught


def main():
    with tempfile.TemporaryDirectory() as scratch:
        scratch = pathlib.Path(scratch)
        subprocess.run(["cmake", "--install", sys.argv[1], "--prefix", scratch / "usr"], check=True, capture_output=True)

        game = Game(scratch)
        buy_the_first_tile(game)
        caught = hook_by_hand(game)
        game.end(lambda: request_close(game.window()))
        closed = game.saved()
        assert closed["fc_stage"] >= 2, closed
        assert '"_saveKey":"T--70","_isUnlocked":true' in closed["tevrim_sd"], closed
        assert sum(stock(closed).values()) >= caught, f"{caught} hooked, and the stock is {closed['sk_res']}"

        # Its terminal closes in play, and taking the window away has it print a warning there.
        reader, writer = os.pipe()
        game = Game(scratch, terminal=writer)
        expect_resumed(game)
        close_terminal(reader, scratch)
        end_by_taking_away(game, lambda: xdotool("windowclose", game.window()))
        assert "The window is gone" in game.logged(), "nothing was printed to the closed terminal"
        expect_the_same(closed, game.saved())

        server, display = x_server.start()  # Of this test's own, to take away.
        try:
            game = Game(scratch, display)
            expect_resumed(game)
            end_by_taking_away(game, server.kill)
        finally:
            server.kill()
            server.wait()
        expect_the_same(closed, game.saved())

        # What it prints at its start, before there is a window, goes nowhere.
        game = Game(scratch, terminal=closed_terminal())
        expect_resumed(game)
        asked = time.time_ns()
        game.end(lambda: request_close(game.window()))
        assert game.store.stat().st_mtime_ns >= asked, "the store was not written as the game closed"
        expect_the_same(closed, game.saved())

        for ending in (signal.SIGTERM, signal.SIGHUP):
            game = Game(scratch)
            expect_resumed(game)
            game.end(lambda: game.process.send_signal(ending))
            expect_the_same(closed, game.saved())

        said = (scratch / "terminal.txt").read_text(errors="replace")
        assert "\nerror: " not in "\n" + said, said
        # The sound and display libraries may speak on the terminal too, but of the game's log only warnings may.
        logged = set(game.logged().splitlines()) - {""}
        echoed = [line for line in said.splitlines() if line in logged]
        assert logged and not echoed, f"the terminal was told messages:\n{echoed[:20]}"


if __name__ == "__main__":
    main()
