#!/usr/bin/env python3
"""ConsoleUnderWine.py KELVANE_CLI_EXE TRIAL WORK: kelvane-cli.exe at a console.

Wine gives a program started on a terminal a console; here the terminal is a
pseudo-terminal. `gcd` over a trial whose GCD files exist must ask before it
replaces them, take the answer typed ("Yes to All": every file replaced, exit
status 0) and show its progress line; with its input from a file it asks
nothing and cancels (exit status 4).
"""
import os
import pty
import re
import select
import shutil
import subprocess
import sys
import tty

cli, trial, work = sys.argv[1:4]
os.makedirs(work, exist_ok=True)
walk = os.path.join(work, "walk.c3d")
shutil.copy(trial, walk)
wine = ["wine", cli]


def fail(message, output=b""):
    sys.exit(message + "\n" + output.decode("latin-1"))


def plain(output):
    """The console's text without its cursor and colour commands and blanks (Wine draws some blanks as moves)."""
    return re.sub(rb"\x1b\[[0-9;?]*[A-Za-z]|\s", b"", output).decode("latin-1")


def at_console(arguments, answer):
    """Runs the program on a pseudo-terminal; types the answer once the question waits for it. Returns the
    exit status and everything the console showed."""
    pid, terminal = pty.fork()
    if pid == 0:
        tty.setraw(0)  # the keys reach the console as typed, Enter as CR
        os.execvp(wine[0], wine + arguments)
    shown = b""
    answered = False
    while True:
        ready, _, _ = select.select([terminal], [], [], 60)
        if not ready:
            os.kill(pid, 9)
            fail("the console showed nothing more for 60 s", shown)
        try:
            piece = os.read(terminal, 4096)
        except OSError:  # the program ended and closed the terminal
            break
        if not piece:
            break
        shown += piece
        if not answered and plain(shown).endswith("3)Cancel?"):
            os.write(terminal, answer + b"\r")
            answered = True
    _, status = os.waitpid(pid, 0)
    return os.waitstatus_to_exitcode(status), shown


subprocess.run(wine + ["gcd", "--yes-to-all", "--quiet", walk], check=True, stdout=subprocess.DEVNULL)
written = sorted(f for f in os.listdir(work) if f.endswith(".gcd"))
if not written:
    fail("gcd wrote no GCD file")

piped = subprocess.run(wine + ["gcd", walk], stdin=subprocess.DEVNULL, capture_output=True)
if piped.returncode != 4 or b"Cancelled." not in piped.stdout + piped.stderr:
    fail("without a console gcd did not cancel: status %d" % piped.returncode, piped.stdout + piped.stderr)

for f in written:  # so that a replaced file shows by its time
    os.utime(os.path.join(work, f), ns=(0, 0))
status, shown = at_console(["gcd", walk], b"2")
text = plain(shown)
if status != 0:
    fail("at a console gcd ended with status %d" % status, shown)
if "Yestoall" not in text.replace("All", "all") or "3)Cancel?" not in text:
    fail("at a console gcd did not ask", shown)
progress = re.search(r"Done:1/1files,(\d+)GCDfileswritten", text)
if not progress or int(progress.group(1)) != len(written):
    fail("no progress line telling %d GCD files written" % len(written), shown)
replaced = [f for f in written if os.stat(os.path.join(work, f)).st_mtime_ns != 0]
if replaced != written:
    fail("not every GCD file was replaced: %s of %s" % (replaced, written))
print("asked once, %d GCD files replaced; without a console: Cancelled." % len(written))
