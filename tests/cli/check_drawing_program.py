#!/usr/bin/env python3
"""fsi-study maps Qt only when it draws, and says clearly when it cannot.

  check_drawing_program.py FSI_STUDY DRAWING_FOLDER

FSI_STUDY is the built program, with fsi-study-drawing beside it;
DRAWING_FOLDER is where the installed program looks for the drawing program,
relative to its own folder (../lib/fsi). The libraries a run loads are read
from the dynamic loader's own account (LD_DEBUG=files), which names every
object it maps, in fsi-study and in the drawing program it hands a run to; a
statically linked fsi-study has no loader, so nothing can map a library
into it. Prints what it found wrong and exits with 1; 0 when everything holds.
"""

import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile

failures = []
LOADED = re.compile(r"^\s*\d+:\s+file=(\S+) \[\d+\];\s+generating link map", re.M)


def fail(message):
    failures.append(message)


def run(program, args, cwd, debug=False):
    env = dict(os.environ)
    env.pop("LD_DEBUG", None)
    if debug:
        env["LD_DEBUG"] = "files"
    return subprocess.run([program] + args, capture_output=True, text=True, cwd=cwd, env=env)


def loaded_libraries(stderr):
    return {os.path.basename(name) for name in LOADED.findall(stderr)}


def without_loader_lines(stderr):
    return "".join(line for line in stderr.splitlines(True) if not re.match(r"^\s*\d+:", line))


def has_loader(program):
    """True when the ELF file names a dynamic loader (a PT_INTERP header)."""
    with open(program, "rb") as f:
        head = f.read(64)
        if head[:4] != b"\x7fELF" or head[4] != 2:
            return True
        phoff, = struct.unpack_from("<Q", head, 32)
        phentsize, phnum = struct.unpack_from("<HH", head, 54)
        f.seek(phoff)
        table = f.read(phentsize * phnum)
    return any(struct.unpack_from("<I", table, i * phentsize)[0] == 3 for i in range(phnum))


def png_size(path):
    if not os.path.exists(path):
        return None
    with open(path, "rb") as f:
        head = f.read(24)
    return struct.unpack(">II", head[16:24]) if head[:8] == b"\x89PNG\r\n\x1a\n" else None


def check_loading(study, work):
    """Which runs map Qt: none but those that draw."""
    with open(os.path.join(work, "in.csv"), "w", encoding="utf-8") as f:
        f.write("Frequency,Distance\n160,40\n900,12\n")
    point = ["point", "--frequency", "900", "--time", "10", "--zones", "Land:20", "--ha", "30", "--h2", "1.5",
             "--area", "Urban"]
    # (arguments, what stdout begins with, draws)
    cases = [
        (["--table", "-"], "Distance,Ew steady", False),
        (["--ranges", "-"], "Range,", False),
        (["--levels", "-", "--set", "Distance=80"], "", False),
        (point, "", False),
        (["batch", "in.csv", "--out", "-"], "", False),
        (["--version"], "fsi-study ", False),
        (["--picture", "p.png", "--size", "200x150"], "", True),
        (["--report", "r.pdf", "--table", "t.csv"], "", True),
    ]
    dynamic = has_loader(study)
    for args, begins, draws in cases:
        r = run(study, args, work, debug=True)
        libraries = loaded_libraries(r.stderr)
        qt = sorted(name for name in libraries if name.startswith("libQt"))
        shown = " ".join(args)
        if r.returncode != 0 or without_loader_lines(r.stderr):
            fail(f"fsi-study {shown}: status {r.returncode}\n{without_loader_lines(r.stderr)}")
        if not r.stdout.startswith(begins) or (not draws and not r.stdout):
            fail(f"fsi-study {shown}: output {r.stdout[:80]!r}")
        if (dynamic or draws) and not libraries:
            fail(f"fsi-study {shown}: the loader named no library at all; LD_DEBUG not honoured?")
        if draws and "libQt6Gui.so.6" not in libraries:
            fail(f"fsi-study {shown} draws without Qt Gui: {sorted(libraries)}")
        if not draws and qt:
            fail(f"fsi-study {shown} maps {qt}")
    if png_size(os.path.join(work, "p.png")) != (200, 150):
        fail(f"fsi-study --picture p.png --size 200x150 wrote {png_size(os.path.join(work, 'p.png'))}")
    with open(os.path.join(work, "r.pdf"), "rb") as f:
        if not f.read(5) == b"%PDF-":
            fail("fsi-study --report r.pdf wrote no PDF")


def check_missing_drawing(study, drawing_folder, work):
    """A copy of the program without its drawing program: drawing stops, clearly, and writes nothing."""
    folder = os.path.join(work, "bin")
    os.makedirs(folder)
    copy = os.path.join(folder, "fsi-study")
    shutil.copy2(study, copy)
    beside = os.path.join(folder, "fsi-study-drawing")
    installed = os.path.normpath(os.path.join(folder, drawing_folder, "fsi-study-drawing"))
    missing = (f"Unable to run the drawing program for --picture and --report: there is no {beside} nor "
               f"{installed}.\n")
    # (arguments, status, stderr, files that must not appear)
    cases = [
        (["--picture", "p.png"], 1, missing, ["p.png"]),
        (["--report", "r.pdf", "--table", "t.csv", "--save-settings", "s.ini"], 1, missing, ["r.pdf", "t.csv", "s.ini"]),
        (["--table", "t.csv", "--ranges", "r.csv"], 0, "", []),
        (["--set", "Distance=abc", "--table", "-"], 1, "Distance wanted-interferer (km): 'abc' is not a valid "
         "floating point value.\n", []),
    ]
    for args, status, message, absent in cases:
        r = run(copy, args, work)
        if r.returncode != status or r.stderr != message:
            fail(f"fsi-study {' '.join(args)} without its drawing program: status {r.returncode}, "
                 f"message {r.stderr!r}, expected {status} and {message!r}")
        for name in absent:
            if os.path.exists(os.path.join(work, name)):
                fail(f"fsi-study {' '.join(args)} without its drawing program wrote {name}")

    # Files under the drawing program's name that cannot run: the system's reason, with the file named.
    for content, mode, reason in [(b"not a program\n", 0o755, "Exec format error"),
                                  (b"#!/bin/sh\nexit 0\n", 0o644, "Permission denied")]:
        with open(beside, "wb") as f:
            f.write(content)
        os.chmod(beside, mode)
        r = run(copy, ["--picture", "p.png"], work)
        expected = f"Unable to run the drawing program {beside} for --picture and --report: {reason}.\n"
        if r.returncode != 1 or r.stderr != expected:
            fail(f"fsi-study --picture with a broken drawing program: status {r.returncode}, message {r.stderr!r}, "
                 f"expected {expected!r}")
        if os.path.exists(os.path.join(work, "p.png")):
            fail("fsi-study --picture with a broken drawing program wrote p.png")

    # The drawing program where the installed program looks for it: the program draws, and the drawing
    # program gets the run's arguments, standard streams and status.
    os.remove(beside)
    os.makedirs(os.path.dirname(installed))
    shutil.copy2(os.path.join(os.path.dirname(study), "fsi-study-drawing"), installed)
    r = run(copy, ["--picture", "p.png", "--size", "120x90"], work)
    if r.returncode != 0 or r.stderr or png_size(os.path.join(work, "p.png")) != (120, 90):
        fail(f"fsi-study --picture with the drawing program in {installed}: status {r.returncode}, "
             f"message {r.stderr!r}")
    r = run(copy, ["--picture", "q.png", "--ranges", "-", "--set", "Minimum FS=500"], work)
    if r.returncode != 1 or r.stdout or not r.stderr.startswith("minimum FS (dBµV/m): ") or os.path.exists(
            os.path.join(work, "q.png")):
        fail(f"fsi-study --picture of a refused study through the drawing program: status {r.returncode}, "
             f"output {r.stdout!r}, message {r.stderr!r}")
    r = run(copy, ["--picture", "q.png", "--ranges", "-"], work)
    if r.returncode != 0 or not r.stdout.startswith("Range,km\n") or png_size(os.path.join(work, "q.png")) is None:
        fail(f"fsi-study --picture --ranges - through the drawing program: status {r.returncode}, "
             f"output {r.stdout[:40]!r}, message {r.stderr!r}")


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    study, drawing_folder = os.path.abspath(sys.argv[1]), sys.argv[2]
    with tempfile.TemporaryDirectory(prefix="fsi-loading-") as work:
        check_loading(study, work)
    with tempfile.TemporaryDirectory(prefix="fsi-drawing-") as work:
        check_missing_drawing(study, drawing_folder, work)
    for message in failures:
        print(message)
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
