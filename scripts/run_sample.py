"""Opens the sample application under Wine, with a PostScript printer that writes to a file."""

import argparse
import os
import subprocess
import sys
import time
from pathlib import Path

import wine_desktop
from wine_desktop import Desktop, windows_path

BUILD = Path(__file__).resolve().parent.parent / "build"
PRINTED = BUILD / "printed.ps"
SCREENSHOT = BUILD / "screenshot.png"


def parse_options():
    parser = argparse.ArgumentParser(prog="./dev run", description=__doc__)
    parser.add_argument("file", nargs="?", help="an .rtf or .txt file; without one, a form letter")
    parser.add_argument("--save", metavar="OUT", help="save it under this name, and end")
    parser.add_argument("--print", action="store_true", help="print it to build/printed.ps, and end")
    return parser.parse_args()


def sample_arguments(options):
    arguments = ["--printer", windows_path(wine_desktop.PRINTER_DESCRIPTION), PRINTED]
    if options.file:
        arguments.append(windows_path(options.file))
    if options.save:
        arguments += ["--save", windows_path(options.save)]
    if options.print:
        arguments.append("--print")
    return arguments


def take_screenshot(desktop):
    time.sleep(2)  # Wine puts what was painted on the screen a moment later
    subprocess.run(["import", "-silent", "-window", "root", "-trim", "+repage", SCREENSHOT],
                   env=desktop.environment, check=True)
    print(f"There is no display, so here is a picture of the window: {SCREENSHOT}")


def main():
    options = parse_options()
    display = None if options.save or options.print else os.environ.get("DISPLAY")
    wine_desktop.prepare()
    PRINTED.unlink(missing_ok=True)

    with Desktop(BUILD / "desktop", display=display) as desktop:
        sample = desktop.start(BUILD / "bin" / "sample.exe", *sample_arguments(options), stdout=subprocess.PIPE)
        if sample.stdout.readline() and not display:
            take_screenshot(desktop)
            return 0
        status = sample.wait()

    if status == 0 and options.save:
        print(f"Saved {options.save}")
    if status == 0 and PRINTED.exists():
        print(f"Printed to {PRINTED}")
    return status


if __name__ == "__main__":
    sys.exit(main())
