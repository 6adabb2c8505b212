#!/usr/bin/env python3
"""Plays the whole game over and over, to show that it never sticks and loses nothing. Run it through ./soak.sh."""

import argparse
import concurrent.futures
import json
import os
import pathlib
import random
import re
import shutil
import signal
import sqlite3
import subprocess
import sys
import tempfile

STORE_FILES = ["preferences.db", "preferences.last-good.db"]
# The first level and its visit home hold every tutorial step and cut scene; the next two add the hints and hordes.
FIRST_LEVEL_SECONDS = 250
EARLY_GAME_SECONDS = 1000
RICH = {"wood": 60, "metal": 30, "rope": 30, "coins": 100, "helpers": 3, "ownsEveryBlueprint": True}
# The largest of each saved count, and starts one level short of them or at them.
MOST = {"coins": 2**31 - 1, "stock": 2**31 - 1, "survivors": 10_000_000, "stage": 1_000_000}
AT_BOUNDS = [
    {"coins": MOST["coins"] - 47, "wood": MOST["stock"] - 1, "metal": MOST["stock"], "rope": MOST["stock"]},
    {"stage": MOST["stage"], "coins": MOST["coins"], "rescued": MOST["survivors"] - 1},
    {"atHome": True, "survivorsAtHome": MOST["survivors"] - 1, "coins": MOST["coins"] - 47, "wood": MOST["stock"]},
]


class Failure(Exception):
    pass


class Run:
    """One run of the automatic player."""

    def __init__(self, program, *arguments):
        self.command = [str(each) for each in (program, *arguments)]
        process = subprocess.run(self.command, capture_output=True, text=True, errors="replace")
        self.code = process.returncode
        self.output = process.stdout + process.stderr
        self.lines = [json.loads(line) for line in process.stdout.splitlines() if line.startswith("{")]

    def expect(self, condition, what):
        if not condition:
            notable = [line[:300] for line in self.output.splitlines() if not line.startswith("{")]
            raise Failure("\n    ".join([what, " ".join(self.command), *notable[:6]]))
        return self

    def expect_clean(self):
        return self.expect(self.code == 0, "stuck, crashed or logged an error")

    def expect_playable(self):
        return self.expect(self.code in (0, 1) and self.lines and self.lines[-1]["result"] == "ok", "not playable")

    def holdings(self, moment):
        return [line[moment] for line in self.lines if moment in line]


def play_through(programs, case, _folder):
    fidelity = ["--low-fidelity"] if case // 4 % 2 else []
    run = Run(programs.player, "--seed", case + 1, "--levels", 10, "--fps", [60, 20, 30, 144][case % 4], *fidelity)
    details, report = run.expect_clean().lines[-2:]
    run.expect((report["tutorial_stage"], report["home_tutorial_stage"]) == (9, 6), "a tutorial is unfinished")
    for kind, count in [("land", 4), ("raft", 6)]:
        run.expect(sum(each.startswith(kind) for each in details["seen"]) == count, f"a {kind} was not played")


def losses(before, after):
    counts = ["place", "tutorial", "home_tutorial", "coins", "survivors", "WOOD", "METAL", "ROPE"]
    lost = [key for key in counts if after[key] < before[key]]
    # The tutorial's first step starts over, with new wood to pay for its wheel.
    if before["place"] == after["place"] and before["tutorial"] > 1:
        lost += [key for key in before["built"] if key not in after["built"]]
        lost += [key for key, owed in before["owed"].items() if after["owed"].get(key, 0) > owed]
    return lost


def interrupt(programs, case, folder):
    dice = random.Random(case)
    moment = dice.uniform(0.1, FIRST_LEVEL_SECONDS if case % 3 else EARLY_GAME_SECONDS)
    common = ["--data", folder, "--holdings", "--seed", case]
    if case % 2:
        first = Run(programs.player, *common, "--kill-at", f"{moment:.2f}")
        first.expect(first.code == -signal.SIGKILL, "ended before it was killed")
    else:
        first = Run(programs.player, *common, "--quit-at", f"{moment:.2f}").expect_clean()

    second = Run(programs.player, *common, "--levels", 1)
    second.command = first.command + ["&&"] + second.command
    second.expect_clean()
    for before in first.holdings("saved")[-1:]:
        after = second.holdings("loaded")[0]
        second.expect(not losses(before, after), f"lost {losses(before, after)}: {before} became {after}")


def monkey(programs, case, folder):
    starts = [None, RICH | {"raft": case % 5 + 1}, RICH | {"atHome": True, "survivorsAtHome": 20}, {"stage": 1}]
    start = ["--save", json.dumps(starts[case % 4])] if starts[case % 4] else []
    minutes = 1 if programs.quick else 10
    Run(programs.sanitized, "--data", folder, "--seed", case, "--monkey", "--minutes", minutes, *start).expect_clean()
    Run(programs.player, "--data", folder, "--levels", 1).expect_clean()


def damage_bytes(file, dice):
    data = bytearray(file.read_bytes())
    if dice.random() < 0.5:
        del data[dice.randrange(len(data)):]
    else:
        written = [i for i, byte in enumerate(data) if byte]
        for i in dice.sample(written, dice.randint(1, 8)):
            data[i] ^= 1 << dice.randrange(8)
    file.write_bytes(data)


def damage_values(file, dice, only_the_record):
    with sqlite3.connect(file) as store:
        values = dict(store.execute("SELECT key, value FROM preferences"))
        if only_the_record:
            text = values["tevrim_sd"]
            token = dice.choice(list(re.finditer(r"-?\d+|true|false|[\[\]{}]", text)))
            wrong = dice.choice(["", "-7", "99", "null", '"x"', "1e99", "[]"])
            changes = {"tevrim_sd": text[:token.start()] + wrong + ("" if dice.random() < 0.2 else text[token.end():])}
        else:
            wrongs = [-1, 0, 7, 1000, 2**31 - 1, -2**31, 0.5, 1e30, "", "junk", "9-9|x", "-1|-1"]
            changes = {key: dice.choice(wrongs) for key in dice.sample(sorted(values), dice.randint(1, 6))}
        store.executemany("UPDATE preferences SET value = ? WHERE key = ?", [item[::-1] for item in changes.items()])
    store.close()
    return changes


def damage(programs, case, folder):
    dice = random.Random(case)
    Run(programs.player, "--data", folder, "--quit-at", f"{dice.uniform(20, EARLY_GAME_SECONDS):.0f}", "--seed", case)
    changes = "bytes"
    if case % 3 == 0:
        for name in STORE_FILES[:dice.randint(1, 2)]:
            damage_bytes(folder / name, dice)
    else:
        changes = damage_values(folder / STORE_FILES[0], dice, only_the_record=case % 3 == 1)
    run = Run(programs.player, "--data", folder, "--levels", 1)
    run.command.append(f"# after damage to {changes}"[:400])
    run.expect_playable()


def at_bounds(programs, case, folder):
    run = Run(programs.player, "--data", folder, "--save", json.dumps(AT_BOUNDS[case % len(AT_BOUNDS)]), "--levels", 1)
    run.expect_clean()
    with sqlite3.connect(folder / STORE_FILES[0]) as store:
        saved = dict(store.execute("SELECT key, value FROM preferences"))
    store.close()
    counts = {"coins": saved["sk_c"], "stage": saved["sk_cstg"], "survivors": saved["sk_chrhc"]}
    counts |= {f"stock {entry}": int(entry.split("-")[1]) for entry in saved["sk_res"].split("|")}
    wrapped = {key: count for key, count in counts.items() if not 0 <= count <= MOST[key.split()[0]]}
    run.expect(not wrapped, f"saved past their bounds: {wrapped}")


def endure(programs, _case, _folder):
    run = Run(programs.player, "--levels", 20).expect_clean()
    for figure in ["objects_after_level", "rss_mb_after_level"]:
        early, late = run.lines[-2][figure][7], run.lines[-2][figure][19]
        print(f"  {figure}: {early} after level 8, {late} after level 20")
        run.expect(late <= early * 1.05, f"{figure} keeps growing")


def repeat(programs, _case, _folder):
    first, second, other = (Run(programs.player, "--seed", seed, "--levels", 2).expect_clean() for seed in (5, 5, 6))
    first.expect(first.lines[-1]["state_hash"] == second.lines[-1]["state_hash"], "one seed gave two games")
    first.expect(first.lines[-1]["state_hash"] != other.lines[-1]["state_hash"], "two seeds gave one game")


# Each trial, with its number of cases in full and with --quick.
TRIALS = {
    "playthroughs": (play_through, 30, 1),
    "interruptions": (interrupt, 200, 8),
    "monkey": (monkey, 12, 4),
    "damage": (damage, 200, 6),
    "bounds": (at_bounds, 3, 3),
    "endurance": (endure, 1, 0),
    "determinism": (repeat, 1, 1),
}


def run_case(trial, programs, case):
    folder = pathlib.Path(tempfile.mkdtemp(prefix="driftdeck-soak-"))
    try:
        trial(programs, case, folder)
        return True
    except Failure as failure:
        print(f"  case {case}: {failure}", flush=True)
        return False
    finally:
        shutil.rmtree(folder)


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("trials", nargs="*", metavar="TRIAL", help=f"any of {', '.join(TRIALS)}; all by default")
    parser.add_argument("--player", required=True, help="driftdeck-autoplay")
    parser.add_argument("--sanitized", required=True, help="the same, built with the sanitizers")
    parser.add_argument("--quick", action="store_true", help="only a few cases of each")
    parser.add_argument("--jobs", type=int, default=os.cpu_count())
    parser.add_argument("--cases", type=lambda text: [int(each) for each in text.split(",")],
                        help="only these cases of each trial, such as 3,17, to replay a failure")
    options = parser.parse_args()

    passed = failed = 0
    with concurrent.futures.ThreadPoolExecutor(options.jobs) as pool:
        running = {}
        for name in options.trials or TRIALS:
            trial, full, quick = TRIALS[name]
            cases = options.cases or range(quick if options.quick else full)
            running[name] = [pool.submit(run_case, trial, options, case) for case in cases]
        for name, cases in running.items():
            good = sum(case.result() for case in cases)
            print(f"{name}: {good} of {len(cases)}", flush=True)
            passed, failed = passed + good, failed + len(cases) - good
    print(f"{passed} passed, {failed} failed")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
