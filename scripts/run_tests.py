"""Runs the test programs under Wine, side by side: run_tests.py BUILD_FOLDER TARGET FILTER

A suite's name chooses its surroundings. Every test has a PostScript printer and code page 1252,
except that a name containing "NoPrinter" takes the printer away and "Dbcs" gives code page 932.
"""

import os
import queue
import re
import subprocess
import sys
import threading
from concurrent.futures import ThreadPoolExecutor
from dataclasses import dataclass, replace
from pathlib import Path

import wine_desktop
from wine_desktop import Desktop, windows_path

SECONDS_FOR_A_TEST = 240
TESTS_IN_A_BATCH = 25
HOST_COMMAND = "@host "  # a test asks for a shell command; see RunOnHost
VERDICT = re.compile(r"\[ +(OK|FAILED|SKIPPED) +\] ([\w/.]+)(?:, where .*)? \((\d+) ms\)")
STARTED = re.compile(r"\[ RUN +\] (\S+)")
# A suite's set-up and tear-down print their failures outside its tests, between these lines.
SUITE = re.compile(r"\[-+\] \d+ tests? from (\w+)( \(\d+ ms total\))?$")
SUITE_FAILED = re.compile(r"\[  FAILED  \] (\w+): SetUpTestSuite or TearDownTestSuite")
BANNER = re.compile(r"\[[ A-Z=-]+\]")


@dataclass
class Batch:
    """Tests that run in one process."""
    program: Path
    double_byte: bool
    printer: bool
    tests: list


class Tally:
    def __init__(self, total):
        self.total, self.passed, self.failed = total, 0, []
        self.lock = threading.Lock()

    def record(self, test, passed, output, seconds=0, verdict=None):
        with self.lock:
            if passed:
                self.passed += 1
            else:
                self.failed.append(test)
            count = self.passed + len(self.failed)
            self.total = max(self.total, count)  # a suite's set-up or tear-down counts as one more
            verdict = verdict or ("ok" if passed else "FAILED")
            print(f"[{count}/{self.total}] {verdict:6} {test}", f"({seconds} s)" * (seconds > 4))
            print("".join(output), end="", flush=True)


def list_batches(desktop, program, pattern):
    process = desktop.start(program, "--gtest_list_tests", f"--gtest_filter={pattern}",
                            stdout=subprocess.PIPE, text=True, errors="replace")
    listing = process.communicate(timeout=SECONDS_FOR_A_TEST)[0]
    if process.returncode:
        sys.exit(f"{program.name} does not start (status {process.returncode})\n{listing}")

    groups, suite = {}, ""
    for line in filter(str.strip, listing.splitlines()):
        name = line.split()[0]
        if not line.startswith(" "):
            suite = name
        elif "DISABLED_" not in suite + name:
            groups.setdefault(("Dbcs" in suite, "NoPrinter" not in suite), []).append(suite + name)
    return [Batch(program, *surroundings, tests[at:at + TESTS_IN_A_BATCH])
            for surroundings, tests in groups.items() for at in range(0, len(tests), TESTS_IN_A_BATCH)]


def run_batch(desktop, batch, tally, screenshots):
    """Runs the batch until it ends, crashes or hangs, and returns the tests that it did not reach."""
    scratch = desktop.empty_scratch()
    variables = {"QVRTC_SCRATCH": str(scratch), "QVRTC_SCREENSHOTS": str(screenshots)}
    if batch.printer:
        variables["QVRTC_PRINTER"] = windows_path(wine_desktop.PRINTER_DESCRIPTION)
    process = desktop.start(batch.program, "--gtest_filter=" + ":".join(batch.tests), variables=variables,
                            cwd=scratch, stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                            stderr=subprocess.STDOUT, text=True, errors="replace")
    # With these a test's shell command can start the program once more, on the same desktop.
    outside = os.environ | variables | {name: desktop.environment[name] for name in ("DISPLAY", "WINEPREFIX")}
    outside |= {"QVRTC_WINE": str(wine_desktop.RUN), "QVRTC_PROGRAM": str(batch.program.resolve())}
    lines = queue.Queue()
    threading.Thread(target=lambda: [*map(lines.put, process.stdout), lines.put(None)], daemon=True).start()

    waiting, output, ending = list(batch.tests), [], None
    current = waiting[0]
    suite, outside_tests, failed_suites = None, {}, []
    try:
        while line := lines.get(timeout=SECONDS_FOR_A_TEST):
            if line.startswith(HOST_COMMAND):
                done = subprocess.run(line[len(HOST_COMMAND):], shell=True, cwd=scratch, check=False,
                                      stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, env=outside)
                print(done.returncode, file=process.stdin, flush=True)
            elif started := STARTED.search(line):
                current, output = started[1], []
            elif (verdict := VERDICT.search(line)) and verdict[2] in waiting:
                waiting.remove(verdict[2])
                tally.record(verdict[2], verdict[1] != "FAILED", output, int(verdict[3]) // 1000,
                             "skipped" if verdict[1] == "SKIPPED" else None)
                current, output = None, []
            elif banner := SUITE.search(line):
                suite = None if banner[2] else banner[1]
            elif failed := SUITE_FAILED.search(line):
                failed_suites.append(failed[1])
            else:
                output.append(line)
                if not current and not BANNER.match(line) and line.strip():
                    outside_tests.setdefault(suite, []).append(line)
    except queue.Empty:
        process.kill()
        ending = f"no sign of life for {SECONDS_FOR_A_TEST} seconds"

    status = process.wait()
    for failed in failed_suites:
        tally.record(f"{failed} set-up or tear-down", False, outside_tests.get(failed, []))
    unexplained = status and not set(batch.tests) & set(tally.failed) and not failed_suites
    if waiting or ending or unexplained:
        culprit = current or (waiting[0] if waiting else f"{batch.program.stem} after its last test")
        if not current:
            output = [line for printed in outside_tests.values() for line in printed]
        tally.record(culprit, False, [*output, f"{batch.program.name}: {ending or f'ended with status {status}'}\n"])
        waiting = [test for test in waiting if test != culprit]
    return waiting


def work_through(batches, folder, double_byte, tally, screenshots):
    with Desktop(folder, double_byte) as desktop:
        while batches:
            try:
                batch = batches.pop()
            except IndexError:  # another worker took the last one
                return
            while batch.tests:
                batch = replace(batch, tests=run_batch(desktop, batch, tally, screenshots))


def main(build, target, pattern):
    build = Path(build)
    programs = sorted((build / "bin").glob("*_tests.exe" if target == "tests" else target + ".exe"))
    screenshots = build.parent / "screenshots"
    screenshots.mkdir(exist_ok=True)
    jobs = int(os.environ.get("QVRTC_JOBS") or max(1, os.cpu_count() * 3 // 4))

    wine_desktop.prepare()
    with Desktop(build / "desktops" / "western0") as desktop:
        batches = [batch for program in programs for batch in list_batches(desktop, program, pattern)]
    tally = Tally(sum(len(batch.tests) for batch in batches))

    with ThreadPoolExecutor(jobs + 1) as pool:
        workers = []
        for name, double_byte, most in ("japanese", True, 1), ("western", False, jobs):
            share = [batch for batch in batches if batch.double_byte == double_byte]
            workers += [pool.submit(work_through, share, build / "desktops" / f"{name}{number}", double_byte,
                                    tally, screenshots) for number in range(min(most, len(share)))]
        for worker in workers:
            worker.result()

    for test in tally.failed:
        print("FAILED", test)
    print(f"{tally.passed} passed, {len(tally.failed)} failed")
    return 0 if tally.passed and not tally.failed else 1


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:]))
