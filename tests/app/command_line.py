#!/usr/bin/env python3
"""Asks the game and the automatic player for their help and version, and gives them what they do not take, as a
stranger at a terminal would: with no display, and a home and data folder that must stay empty.

usage: command_line.py BUILD_FOLDER VERSION
"""

import os
import pathlib
import subprocess
import sys
import tempfile

PATIENCE_SECONDS = 20
EXIT_USAGE = 2

# The program, its arguments, and the status, standard output and standard error expected: a text that must begin
# the output, or must be in it, or be all of it.
CASES = [
    ("driftdeck", ["--help"], 0, {"starts": "usage: driftdeck ", "holds": ["--version", "XDG_DATA_HOME"]}, ""),
    ("driftdeck", ["--version"], 0, {"is": "Driftdeck {version}\n"}, ""),
    ("driftdeck", ["--no-such-option"], EXIT_USAGE, {"is": ""},
     {"starts": "driftdeck: unknown option '--no-such-option'", "holds": ["usage: driftdeck "]}),
    ("driftdeck", ["--help", "--no-such-option"], 0, {"starts": "usage: driftdeck "}, ""),
    ("driftdeck", ["saves"], EXIT_USAGE, {"is": ""}, {"starts": "driftdeck: unexpected argument 'saves'"}),
    # A question is answered wherever it stands among the options; "--" ends them, as on every such system.
    ("driftdeck", ["-h"], 0, {"starts": "usage: driftdeck ", "holds": ["--version"]}, ""),
    ("driftdeck", ["saves", "--help"], 0, {"starts": "usage: driftdeck "}, ""),
    ("driftdeck", ["--no-such-option", "--version"], 0, {"is": "Driftdeck {version}\n"}, ""),
    ("driftdeck", ["--", "--help"], EXIT_USAGE, {"is": ""}, {"starts": "driftdeck: unexpected argument '--help'"}),
    ("driftdeck", ["--", "-h", "saves"], EXIT_USAGE, {"is": ""},
     {"starts": "driftdeck: unexpected argument '-h'"}),
    ("driftdeck-autoplay", ["--help"], 0, {"starts": "usage: driftdeck-autoplay ", "holds": ["--levels"]}, ""),
    ("driftdeck-autoplay", ["--seed", "3", "--version"], 0, {"is": "driftdeck-autoplay (Driftdeck) {version}\n"}, ""),
    ("driftdeck-autoplay", ["--no-such-option"], EXIT_USAGE, {"is": ""},
     {"holds": ["--no-such-option", "usage: driftdeck-autoplay "]}),
    ("driftdeck-autoplay", ["-h"], 0, {"starts": "usage: driftdeck-autoplay "}, ""),
    ("driftdeck-autoplay", ["extra", "--seed", "-1", "--help"], 0, {"starts": "usage: driftdeck-autoplay "}, ""),
    ("driftdeck-autoplay", ["--seed", "3", "--", "--version"], EXIT_USAGE, {"is": ""},
     {"starts": "Unexpected argument: --version"}),
]


def check(what, text, expected, version):
    if isinstance(expected, str):
        expected = {"is": expected}
    expected = {kind: [t.format(version=version) for t in (v if isinstance(v, list) else [v])]
                for kind, v in expected.items()}
    for whole in expected.get("is", []):
        assert text == whole, f"{what} is {text!r}, not {whole!r}"
    for start in expected.get("starts", []):
        assert text.startswith(start), f"{what} does not begin with {start!r}:\n{text}"
    for part in expected.get("holds", []):
        assert part in text, f"{what} does not hold {part!r}:\n{text}"


def made_in(folder):
    return sorted(str(path.relative_to(folder)) for path in folder.rglob("*"))


def main():
    build, version = pathlib.Path(sys.argv[1]).resolve(), sys.argv[2]
    with tempfile.TemporaryDirectory() as scratch:
        scratch = pathlib.Path(scratch)
        home, data, temporary = scratch / "home", scratch / "data", scratch / "tmp"
        for folder in home, data, temporary:
            folder.mkdir()
        # No display of any kind: what answers the command line must not need one.
        environment = {name: value for name, value in os.environ.items()
                       if name not in ("DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER")}
        environment |= {"HOME": str(home), "XDG_DATA_HOME": str(data), "TMPDIR": str(temporary)}
        for program, arguments, status, output, errors in CASES:
            what = " ".join([program, *arguments])
            run = subprocess.run([build / program, *arguments], env=environment, cwd=scratch, capture_output=True,
                                 text=True, timeout=PATIENCE_SECONDS)
            assert run.returncode == status, f"{what}: exit status {run.returncode}, not {status}\n{run.stderr}"
            check(f"{what}: standard output", run.stdout, output, version)
            check(f"{what}: standard error", run.stderr, errors, version)
            assert made_in(scratch) == ["data", "home", "tmp"], f"{what} made {made_in(scratch)}"

            # An answer that cannot be written is a failure, not a success, and is told.
            if status == 0:
                with open("/dev/full", "w") as full:
                    failed = subprocess.run([build / program, *arguments], env=environment, cwd=scratch,
                                            stdout=full, stderr=subprocess.PIPE, text=True,
                                            timeout=PATIENCE_SECONDS)
                assert failed.returncode != 0, f"{what} > /dev/full: exit status 0"
                check(f"{what} > /dev/full: standard error", failed.stderr,
                      {"is": f"{program}: write error: No space left on device\n"}, version)
            print(f"{what}: {run.returncode}")


if __name__ == "__main__":
    main()
