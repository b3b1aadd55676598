#!/usr/bin/env python3
"""fsi-study maps Qt only when it draws, and says clearly when it cannot.

  check_drawing_module.py FSI_STUDY MODULE_FOLDER

FSI_STUDY is the built program, with fsi-drawing.so beside it; MODULE_FOLDER
is where the installed program looks for the module, relative to its own
folder (../lib/fsi). The libraries a run loads are read from the dynamic
loader's own account (LD_DEBUG=files), which names every object it maps,
those the program needs and those opened later with dlopen. Prints what it
found wrong and exits with 1; 0 when everything holds.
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
    for args, begins, draws in cases:
        r = run(study, args, work, debug=True)
        libraries = loaded_libraries(r.stderr)
        qt = sorted(name for name in libraries if name.startswith("libQt"))
        shown = " ".join(args)
        if r.returncode != 0 or without_loader_lines(r.stderr):
            fail(f"fsi-study {shown}: status {r.returncode}\n{without_loader_lines(r.stderr)}")
        if not r.stdout.startswith(begins) or (not draws and not r.stdout):
            fail(f"fsi-study {shown}: output {r.stdout[:80]!r}")
        if not libraries:
            fail(f"fsi-study {shown}: the loader named no library at all; LD_DEBUG not honoured?")
        if draws and ("libQt6Gui.so.6" not in libraries or "fsi-drawing.so" not in libraries):
            fail(f"fsi-study {shown} draws without the module and Qt Gui: {sorted(libraries)}")
        if not draws and (qt or "fsi-drawing.so" in libraries):
            fail(f"fsi-study {shown} maps {qt + sorted(libraries & {'fsi-drawing.so'})}")
    if png_size(os.path.join(work, "p.png")) != (200, 150):
        fail(f"fsi-study --picture p.png --size 200x150 wrote {png_size(os.path.join(work, 'p.png'))}")
    with open(os.path.join(work, "r.pdf"), "rb") as f:
        if not f.read(5) == b"%PDF-":
            fail("fsi-study --report r.pdf wrote no PDF")


def check_missing_module(study, module_folder, work):
    """A copy of the program without its module: drawing stops, clearly, and writes nothing."""
    folder = os.path.join(work, "bin")
    os.makedirs(folder)
    copy = os.path.join(folder, "fsi-study")
    shutil.copy2(study, copy)
    beside = os.path.join(folder, "fsi-drawing.so")
    installed = os.path.normpath(os.path.join(folder, module_folder, "fsi-drawing.so"))
    missing = f"Unable to load the drawing module for --picture and --report: there is no {beside} nor {installed}.\n"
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
            fail(f"fsi-study {' '.join(args)} without its module: status {r.returncode}, message {r.stderr!r}, "
                 f"expected {status} and {message!r}")
        for name in absent:
            if os.path.exists(os.path.join(work, name)):
                fail(f"fsi-study {' '.join(args)} without its module wrote {name}")

    # A file under the module's name that is no library: the loader's reason, with the file named.
    with open(beside, "wb") as f:
        f.write(b"not a library\n")
    r = run(copy, ["--picture", "p.png"], work)
    begins = f"Unable to load the drawing module {beside} for --picture and --report: "
    if r.returncode != 1 or not r.stderr.startswith(begins) or not r.stderr.endswith(".\n") or r.stderr.count("\n") != 1:
        fail(f"fsi-study --picture with a broken module: status {r.returncode}, message {r.stderr!r}")
    if os.path.exists(os.path.join(work, "p.png")):
        fail("fsi-study --picture with a broken module wrote p.png")

    # The module where the installed program looks for it: the program draws.
    os.remove(beside)
    os.makedirs(os.path.dirname(installed))
    shutil.copy2(os.path.join(os.path.dirname(study), "fsi-drawing.so"), installed)
    r = run(copy, ["--picture", "p.png", "--size", "120x90"], work)
    if r.returncode != 0 or r.stderr or png_size(os.path.join(work, "p.png")) != (120, 90):
        fail(f"fsi-study --picture with the module in {installed}: status {r.returncode}, message {r.stderr!r}")


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    study, module_folder = os.path.abspath(sys.argv[1]), sys.argv[2]
    with tempfile.TemporaryDirectory(prefix="fsi-loading-") as work:
        check_loading(study, work)
    with tempfile.TemporaryDirectory(prefix="fsi-module-") as work:
        check_missing_module(study, module_folder, work)
    for message in failures:
        print(message)
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
