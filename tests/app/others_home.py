#!/usr/bin/env python3
"""Starts the game as root with a HOME that is another user's, as a sudo that keeps HOME does: it used to make
~/.local, ~/.local/share and its data folder there as root's, private to root, which kept that user's own start of the
game out, and their other programs from ~/.local/share, and in that user's own game folder it wrote files of root's;
with a ~/.local of root's there, as `sudo pip install --user` leaves it, it still did. Now it stops before it makes or writes anything there and says whose folder it is and what to do, while root's own
home, and a data folder of root's chosen with XDG_DATA_HOME, still start and save.

usage: others_home.py BUILD_FOLDER
"""

import hashlib
import os
import pathlib
import pwd
import signal
import subprocess
import sys
import tempfile
import time

PATIENCE_SECONDS = 60
SKIPPED = 77
NOBODY = 65534


def unnamed_uid():
    """A user id that no account has, which the game can name only by its number."""
    uid = 4242
    while True:
        try:
            pwd.getpwuid(uid)
            uid += 1
        except KeyError:
            return uid


def name_of(uid):
    try:
        return pwd.getpwuid(uid).pw_name
    except KeyError:
        return f"user {uid}"


def snapshot(folder):
    """Every entry under the folder with its owner and mode, and what a file holds."""
    entries = {}
    for path in [folder, *folder.rglob("*")]:
        status = path.lstat()
        held = hashlib.sha256(path.read_bytes()).hexdigest()[:16] if path.is_file() and not path.is_symlink() else None
        entries[str(path.relative_to(folder))] = (status.st_uid, oct(status.st_mode), held)
    return entries


def give(folder, uid, within):
    """Makes the folder, and those it is made in below `within`, the user's own, as a home is."""
    folder.mkdir(parents=True)
    for step in [folder, *folder.parents]:
        if step == within:
            return
        os.chown(step, uid, uid)


def start(program, scratch, home, data_home=None):
    """Starts the game with no display, and gives its process and what it printed."""
    environment = {name: value for name, value in os.environ.items()
                   if name not in ("DISPLAY", "WAYLAND_DISPLAY", "XDG_DATA_HOME")}
    environment |= {"HOME": str(home), "SDL_VIDEODRIVER": "offscreen"}
    if data_home:
        environment["XDG_DATA_HOME"] = str(data_home)
    said = (scratch / f"{home.name}.terminal.txt").open("w+")
    game = subprocess.Popen([program], env=environment, stdout=said, stderr=said, cwd=scratch)
    return game, said


def refused(program, scratch, home, where, owner):
    """The start stops at once, says whose folder `where` is and what to do, and makes nothing in the home."""
    before = snapshot(home)
    game, said = start(program, scratch, home)
    deadline = time.monotonic() + PATIENCE_SECONDS
    try:
        while game.poll() is None and snapshot(home) == before and time.monotonic() < deadline:
            time.sleep(0.1)
    finally:
        game.kill()
    code = game.wait()
    said.seek(0)
    told = said.read()
    assert snapshot(home) == before, f"{home.name}: made {snapshot(home)}, where there was {before}:\n{told}"
    assert code == 1, f"{home.name}: ended with {code}:\n{told}"
    for words in (f"{where} belongs to {owner}", f"Start the game as {owner}, or set XDG_DATA_HOME"):
        assert words in told, f"{home.name}: does not say {words!r}:\n{told}"
    print(f"{home.name}: refused, naming {owner}, and made nothing there")


def started(program, scratch, home, data_home=None):
    """The game starts and saves in a folder of root's, private to root, and quits when asked."""
    folder = (data_home or home / ".local/share") / "Driftdeck"
    before = snapshot(home)
    game, said = start(program, scratch, home, data_home)
    deadline = time.monotonic() + PATIENCE_SECONDS
    try:
        while not (folder / "preferences.db").exists():
            said.seek(0)
            assert game.poll() is None, f"{home.name}: ended with {game.returncode}:\n{said.read()}"
            assert time.monotonic() < deadline, f"{home.name}: never saved in {folder}"
            time.sleep(0.1)
        game.send_signal(signal.SIGTERM)
        code = game.wait(PATIENCE_SECONDS)
    finally:
        game.kill()
    said.seek(0)
    assert code == 0, f"{home.name}: ended with {code}:\n{said.read()}"
    status = folder.stat()
    assert (status.st_uid, status.st_mode & 0o777) == (0, 0o700), f"{folder}: {status}"
    if data_home:
        assert snapshot(home) == before, f"{home.name}: made {snapshot(home)}, where there was {before}"
    print(f"{home.name}: started, and saved in {folder.relative_to(scratch)}")


def main():
    program = pathlib.Path(sys.argv[1]).resolve() / "driftdeck"
    if os.geteuid() != 0:
        print("skipped: only root can start the game in another user's home")
        sys.exit(SKIPPED)
    with tempfile.TemporaryDirectory() as scratch:
        scratch = pathlib.Path(scratch)
        os.chmod(scratch, 0o755)  # Passable, as /home is.
        homes = scratch / "homes"
        homes.mkdir()
        try:
            os.chown(homes, 0, 0)
            probe = homes / "probe"
            probe.mkdir()
            os.chown(probe, NOBODY, NOBODY)
            probe.rmdir()
        except PermissionError as denied:
            print(f"skipped: a folder cannot be given to another user here ({denied})")
            sys.exit(SKIPPED)

        # A home of the account nobody, and one of an id that no account has, whose ~/.local/share is there already.
        fresh = homes / "fresh"
        give(fresh, NOBODY, homes)
        other = unnamed_uid()
        used = homes / "used"
        give(used / ".local/share", other, homes)
        refused(program, scratch, fresh, fresh, name_of(NOBODY))
        refused(program, scratch, used, used / ".local/share", name_of(other))
        # A folder of root's on the way, as `sudo pip install --user` leaves ~/.local: the home is still that user's.
        piped = homes / "piped"
        give(piped, NOBODY, homes)
        (piped / ".local").mkdir()
        refused(program, scratch, piped, piped, name_of(NOBODY))

        roots = homes / "roots"
        roots.mkdir()
        started(program, scratch, roots)
        started(program, scratch, fresh, data_home=scratch / "roots-data")

        # The game's own folder there, with that user's save in it: what root wrote there, a journal left by a crash
        # or a copy kept aside, would be root's alone.
        played = homes / "played"
        saves = played / ".local/share/Driftdeck"
        give(saves, NOBODY, homes)
        for file in (roots / ".local/share/Driftdeck").glob("*.db"):
            (saves / file.name).write_bytes(file.read_bytes())
            os.chown(saves / file.name, NOBODY, NOBODY)
        assert (saves / "preferences.db").exists(), f"no save to copy: {list(saves.iterdir())}"
        refused(program, scratch, played, saves, name_of(NOBODY))


if __name__ == "__main__":
    main()
