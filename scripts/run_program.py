"""Runs a Windows program on a private desktop: run_program.py PROGRAM [ARGUMENT...]

Its current directory is an empty scratch folder, and QVRTC_PRINTER names a printer description.
"""

import sys
from pathlib import Path

import wine_desktop
from wine_desktop import Desktop


def main(program, *arguments):
    program = Path(program).resolve()
    wine_desktop.prepare()
    with Desktop(program.parent.parent / "desktops" / program.stem) as desktop:
        scratch = desktop.empty_scratch()
        variables = {"QVRTC_SCRATCH": str(scratch),
                     "QVRTC_PRINTER": wine_desktop.windows_path(wine_desktop.PRINTER_DESCRIPTION)}
        return desktop.start(program, *arguments, variables=variables, cwd=scratch).wait()


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:]))
