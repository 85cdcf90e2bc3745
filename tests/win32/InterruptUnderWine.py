#!/usr/bin/env python3
"""InterruptUnderWine.py KELVANE_CLI_EXE TRIAL WORK: Ctrl+C while gcd replaces files.

`gcd -j 8` replaces the GCD files of a folder of trials and is interrupted
while it writes, at several moments: Wine passes the SIGINT on as the
console's Ctrl+C. Every round must leave no temporary file (NAME.tmp-PID-N) behind and end
with the status of an interrupted program (STATUS_CONTROL_C_EXIT, whose low
byte Wine's exit status carries). Wine 8 can hang while it ends a process
whose threads are busy (the handler suspends them first, which prevents
that; Wine's own Ctrl+C hangs so too): a process still there after 20 s is
killed and counted, and the files it deleted go when its handles close.
"""
import os
import re
import shutil
import signal
import subprocess
import sys
import time

cli, trial, work = sys.argv[1:4]
shutil.rmtree(work, ignore_errors=True)
trials = os.path.join(work, "trials")
os.makedirs(trials)
for i in range(60):
    shutil.copy(trial, os.path.join(trials, "walk%02d.c3d" % i))
command = ["wine", cli, "gcd", "--yes-to-all", "--quiet", "-j", "8", trials]
subprocess.run(command, check=True, stdout=subprocess.DEVNULL)
written = [os.path.join(trials, f) for f in os.listdir(trials) if f.endswith(".gcd")]
temporary = re.compile(r"\.tmp-\d+-\d+$")
interrupted_status = 0xC000013A & 0xFF


def fail(message):
    sys.exit(message)


interrupted_midway = 0
hung = 0
for delay in (0.0, 0.01, 0.02, 0.05, 0.1, 0.2):
    for f in written:  # so that a replaced file shows by its time
        os.utime(f, ns=(0, 0))
    run = subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, start_new_session=True)
    # Once the first file is replaced the workers are writing.
    deadline = time.monotonic() + 60
    while not any(os.stat(f).st_mtime_ns != 0 for f in written):
        if run.poll() is not None or time.monotonic() > deadline:
            fail("gcd replaced no file before it ended (status %s)" % run.poll())
        time.sleep(0.002)
    time.sleep(delay)
    run.send_signal(signal.SIGINT)
    try:
        status = run.wait(20)
    except subprocess.TimeoutExpired:
        # The program only: the prefix's own processes may stand in its group.
        os.kill(run.pid, signal.SIGKILL)
        run.wait()
        status = None
        hung += 1
    # Wine's server closes an ended program's handles, and with them removes a file
    # deleted while still open, a moment after the program's end (seen after a
    # status too, not only after a kill).
    for _ in range(50):
        left = sorted(f for f in os.listdir(trials) if temporary.search(f))
        if not left:
            break
        time.sleep(0.1)
    if left:
        fail("interrupted %.2f s into the writing, gcd left %s" % (delay, left))
    replaced = sum(os.stat(f).st_mtime_ns != 0 for f in written)
    if replaced < len(written) and status is not None:
        interrupted_midway += 1
        if status != interrupted_status:
            fail("interrupted, gcd ended with status %d, not %d" % (status, interrupted_status))
if interrupted_midway == 0:
    fail("no round was interrupted before every file was replaced and ended: the test needs more trials")
print("%d of 6 rounds interrupted midway and ended as interrupted, %d hung in Wine; no temporary file left"
      % (interrupted_midway, hung))
