"""Attacks the checked build with random scripts: fuzz.py BUILD_FOLDER [SECONDS [SEED] | SCRIPT...]

The scripts are those of tests/fuzz/script.h. The first to show each kind of fault is cut down to what it
takes and saved; once the fault is mended, it belongs in tests/fuzz/faults. Scripts that are named are
replayed instead.
"""

import itertools
import os
import random
import re
import subprocess
import sys
import textwrap
import threading
import time
from collections import Counter
from concurrent.futures import ThreadPoolExecutor, wait
from dataclasses import dataclass
from pathlib import Path

import wine_desktop
from wine_desktop import Desktop, windows_path

SECONDS_FOR_A_SCRIPT = 300  # the program itself notices a step that hangs, and much sooner
SECONDS_FOR_SHRINKING = 40
SECONDS_BETWEEN_REPORTS = 30
SCRIPTS_IN_A_PROCESS = 250  # then the printer comes or goes
DOUBLE_BYTE, NO_PRINTER = "# double-byte", "# no printer"  # a script's first lines name its surroundings
PLAYED = re.compile(r"played (\d+) (\d+) (\d+) (\d+) (.*)")
BYTE = re.compile(r"\\x..|\\\\|.")


@dataclass
class Outcome:
    counts: Counter
    fault: str
    reached: int = None  # how many steps were played

    def kind(self):
        """What two faults of the same cause are likely to share."""
        what, _, stack = self.fault.partition("; stack:")
        return re.sub(r"^line \d+: |^hang at \w+", "", what), *stack.split()[:0 if "hang" in what else 1]


class Player:
    """The Windows program that plays scripts. It is started again whenever it has died."""

    def __init__(self, program, desktop):
        self.program, self.desktop, self.printer, self.process = program, desktop, True, None
        self.script = desktop.empty_scratch() / "script.txt"

    def invent(self, seed):
        return self._ask(f"invent {seed}")

    def replay(self, lines):
        self.script.write_text("\n".join(lines) + "\n")
        return self._ask("replay")

    def set_printer(self, printer):
        if printer != self.printer:
            self.stop()
        self.printer = printer

    def stop(self):
        if self.process:
            self.process.kill()
            self.process.wait()
        self.process = None

    def _start(self):
        variables = {"QVRTC_SCRATCH": str(self.script.parent)}
        if self.printer:
            variables["QVRTC_PRINTER"] = windows_path(wine_desktop.PRINTER_DESCRIPTION)
        self.process = self.desktop.start(
            self.program, "--gtest_also_run_disabled_tests", "--gtest_filter=*PlaysOnRequest",
            variables=variables, cwd=self.script.parent, stdin=subprocess.PIPE, stdout=subprocess.PIPE,
            stderr=subprocess.STDOUT, text=True, errors="replace")

    def _ask(self, request):
        if not self.process:
            self._start()
        watchdog = threading.Timer(SECONDS_FOR_A_SCRIPT, self.process.kill)
        watchdog.start()
        print(request, file=self.process.stdin, flush=True)
        last, played = "", None
        for line in self.process.stdout:
            if played := PLAYED.match(line):
                break
            last = last if "stack:" in last else line.strip()
        watchdog.cancel()
        if played:
            inputs, accepted, others, editing = map(int, played.groups()[:4])
            return Outcome(Counter(inputs=inputs, accepted=accepted, steps=editing), played[5], inputs + others)
        self.stop()
        return Outcome(Counter(), last if "stack:" in last else f"the program ended, after: {last}")


def fewest(items, still_fails):
    """Leaves out ever smaller stretches of the items."""
    size = len(items)
    while size > 1:
        size = (size + 1) // 2
        for end in range(len(items), 0, -size):
            if still_fails(fewer := items[:max(end - size, 0)] + items[end:]):
                items = fewer
    return items


def shrink(player, outcome):
    """Cuts down the script that the player has just failed with: first its steps, then their bytes."""
    window, *steps = player.script.read_text().splitlines()
    steps = steps[:outcome.reached]
    start = [window, steps.pop(0)] if steps[0].startswith("Hide") else [window]
    deadline = time.monotonic() + SECONDS_FOR_SHRINKING

    def fails(candidate):
        return time.monotonic() < deadline and player.replay(start + candidate).kind() == outcome.kind()

    if "hang" not in outcome.fault:
        steps = next((steps[-last:] for last in (2, 6, 16, 40, 100) if fails(steps[-last:])), steps)
        steps = fewest(fewest(steps, fails), fails)
        for index, (head, quote, data) in enumerate(step.partition('"') for step in list(steps)):
            def with_bytes(kept):
                return [*steps[:index], f'{head}"{"".join(kept)}"', *steps[index + 1:]]
            if quote:
                steps = with_bytes(fewest(BYTE.findall(data[:-1]), lambda kept: fails(with_bytes(kept))))
    return start + steps


def describe(program, fault):
    what, _, stack = fault.partition("; stack:")
    addresses = re.findall(r" at (\w{8})", what) + stack.split()
    places = subprocess.run(["i686-w64-mingw32-addr2line", "-is", "-e", program, *addresses], text=True,
                            stdin=subprocess.DEVNULL, capture_output=True, check=False).stdout
    return what + textwrap.fill(" ".join(re.findall(r"\w+\.cpp:\d+", places)), 100, initial_indent="\n    ",
                                subsequent_indent="    ")


class Campaign:
    def __init__(self, build, seconds, seed):
        self.build, self.program = build, build / "bin" / "fuzz_tests.exe"
        self.deadline = time.monotonic() + seconds
        self.seeds = itertools.count(seed)
        self.counts, self.faults, self.lock = Counter(), Counter(), threading.Lock()

    def work(self, number):
        double_byte = number % 2 == 1
        with Desktop(self.build / "desktops" / f"fuzz{number}", double_byte) as desktop:
            player = Player(self.program, desktop)
            for played in itertools.count():
                if time.monotonic() > self.deadline:
                    return player.stop()
                player.set_printer((number // 2 + played // SCRIPTS_IN_A_PROCESS) % 2 == 0)
                seed = next(self.seeds) % 2**32
                outcome = player.invent(seed)
                with self.lock:
                    self.counts += outcome.counts
                    self.faults.update([outcome.kind()] if outcome.fault else [])
                    is_new = outcome.fault and self.faults[outcome.kind()] == 1
                if is_new:
                    surroundings = [DOUBLE_BYTE] * double_byte + [NO_PRINTER] * (not player.printer)
                    self.save(seed, outcome, surroundings + shrink(player, outcome))

    def save(self, seed, outcome, lines):
        path = self.build.parent / "fuzz" / f"{seed}.txt"
        path.parent.mkdir(exist_ok=True)
        path.write_text("\n".join(lines) + "\n")
        print(f"FAULT {describe(self.program, outcome.fault)}\n"
              f"  replay it: ./dev fuzz {os.path.relpath(path)}", flush=True)

    def report(self):
        with self.lock:
            print(f"{self.counts['inputs']} inputs ({self.counts['accepted']} accepted), "
                  f"{self.counts['steps']} editing steps, {self.faults.total()} faults", flush=True)


def fuzz(build, seconds=60, seed=None):
    seed = random.randrange(10**9) if seed is None else seed
    jobs = int(os.environ.get("QVRTC_JOBS") or max(2, os.cpu_count() * 3 // 4))
    print(f"Fuzzing for {seconds} seconds from seed {seed}, {jobs} at a time", flush=True)
    campaign = Campaign(build, seconds, seed)
    with ThreadPoolExecutor(jobs) as pool:
        workers = [pool.submit(campaign.work, number) for number in range(jobs)]
        while wait(workers, SECONDS_BETWEEN_REPORTS).not_done:
            campaign.report()
    for worker in workers:
        worker.result()
    campaign.report()
    return not campaign.faults


def replay(build, paths):
    program, sound = build / "bin" / "fuzz_tests.exe", True
    scripts = {path: Path(path).read_text().splitlines() for path in paths}
    for double_byte in {DOUBLE_BYTE in lines for lines in scripts.values()}:
        with Desktop(build / "desktops" / f"replay{int(double_byte)}", double_byte) as desktop:
            player = Player(program, desktop)
            for path, lines in scripts.items():
                if (DOUBLE_BYTE in lines) == double_byte:
                    player.set_printer(NO_PRINTER not in lines)
                    fault = player.replay(lines).fault
                    print(f"{path}: {describe(program, fault) if fault else 'no fault'}", flush=True)
                    sound = sound and not fault
            player.stop()
    return sound


def main(build, *arguments):
    wine_desktop.prepare()
    if all(map(str.isdigit, arguments)):
        return 0 if fuzz(Path(build), *map(int, arguments)) else 1
    return 0 if replay(Path(build), arguments) else 1


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:]))
