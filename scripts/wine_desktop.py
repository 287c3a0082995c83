"""Private Windows desktops: a Wine prefix with a display of its own.

A prefix has one focus and one clipboard, so programs that run side by side each need one.
"""

import os
import shutil
import subprocess
from pathlib import Path

RUN = Path(__file__).resolve().parent / "wine" / "run"
PRINTER_DESCRIPTION = RUN.parent / "printer.ppd"
WINESERVER = "/usr/lib/wine/wineserver64"
HOME = Path(os.environ.get("WINE32_HOME") or
            Path(os.environ.get("XDG_CACHE_HOME") or Path.home() / ".cache") / "wine32")


def windows_path(path):
    return "Z:" + str(Path(path).resolve()).replace("/", "\\")


def prepare():
    """Makes, once for each user, the prefix that the others are copied from and a Japanese locale."""
    if not (HOME / "prefix" / ".ready").exists():
        print("Setting up Wine", flush=True)
        outside = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WINEPREFIX")}
        subprocess.run([RUN, r"C:\windows\syswow64\cmd.exe", "/c", "exit"], env=outside, check=True)
    locale = HOME / "locales" / "ja_JP.UTF-8"
    if not locale.exists():
        locale.parent.mkdir(exist_ok=True)
        subprocess.run(["localedef", "-i", "ja_JP", "-f", "UTF-8", locale], check=True)


class Desktop:
    """A desktop for the length of a `with` block. Its prefix stays in `folder` for the next time."""

    def __init__(self, folder, double_byte=False, display=None):
        self.folder = Path(folder).resolve()
        self.screen = None
        self.environment = dict(os.environ, WINEPREFIX=str(self.folder / "prefix"), LC_ALL="C.UTF-8",
                                WINEDEBUG=os.environ.get("WINEDEBUG", "-all"), DISPLAY=display or "")
        if double_byte:
            self.environment.update(LOCPATH=str(HOME / "locales"), LC_ALL="ja_JP.UTF-8")

    def __enter__(self):
        self._copy_prefix()
        if not self.environment["DISPLAY"]:
            self._start_screen()
        self._use_window_manager(self.screen is None)
        # Without -p the server would stop between programs, and each would wait for it again.
        self._wineserver("-p30")
        return self

    def __exit__(self, *_):
        self._wineserver("-k")
        self._wineserver("-w")
        if self.screen:
            self.screen.terminate()
            self.screen.wait()

    def start(self, program, *arguments, variables=None, **options):
        return subprocess.Popen([RUN, program, *arguments], env=self.environment | (variables or {}), **options)

    def empty_scratch(self):
        scratch = self.folder / "scratch"
        shutil.rmtree(scratch, ignore_errors=True)
        scratch.mkdir()
        return scratch

    def _wineserver(self, option):
        subprocess.run([WINESERVER, option], env=self.environment, check=False,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    def _copy_prefix(self):
        source, prefix = HOME / "prefix", self.folder / "prefix"
        if (prefix / ".ready").exists():
            return
        shutil.rmtree(prefix, ignore_errors=True)
        prefix.mkdir(parents=True)
        same_disk = source.stat().st_dev == prefix.stat().st_dev
        subprocess.run(["cp", "-al" if same_disk else "-a", source / "drive_c", source / "dosdevices", prefix],
                       check=True)
        for file in [*source.glob("*.reg"), source / ".update-timestamp", source / ".ready"]:
            shutil.copy2(file, prefix)

    def _use_window_manager(self, present):
        """A private screen has none, and Wine would wait two seconds for it whenever a window closes."""
        with open(self.folder / "prefix" / "user.reg", "a", encoding="ascii") as registry:
            registry.write(f'\n[Software\\\\Wine\\\\X11 Driver]\n"Managed"="{"Y" if present else "N"}"\n')

    def _start_screen(self):
        self.screen = subprocess.Popen(
            ["Xvfb", "-displayfd", "1", "-screen", "0", "1280x1024x24", "-dpi", "96", "-nolisten", "tcp", "-noreset"],
            stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        self.environment["DISPLAY"] = ":" + self.screen.stdout.readline().strip()
