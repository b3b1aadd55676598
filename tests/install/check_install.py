#!/usr/bin/env python3
"""Checks what `cmake --install` and `cpack -G DEB` make of a build folder.

  check_install.py stage   BUILD VERSION GUI DRAWING   install into a DESTDIR staging folder
  check_install.py package BUILD VERSION GUI DRAWING   build the .deb and read it with dpkg-deb

GUI is 1 when the window was built; DRAWING is fsi-study's drawing program
relative to the prefix (lib/fsi/fsi-study-drawing). Prints what it found wrong and exits
with 1; 0 when everything holds.
"""

import os
import re
import struct
import subprocess
import sys
import tempfile

ICON_SIZES = [16, 22, 24, 32, 48, 64, 128, 256]
TABLE_HEADING = "Distance,Ew steady,Ew tropo,Ei steady,Ei+PR s,Ei tropo,Ei+PR t"

failures = []


def fail(message):
    failures.append(message)


def expected_files(gui, drawing):
    """Every file the installation holds, relative to the prefix."""
    files = {
        "bin/fsi-study",
        drawing,
        "share/man/man1/fsi-study.1.gz",
        "share/doc/fsi/README.md",
        "share/doc/fsi/COPYING",
        "share/doc/fsi/copyright",
    }
    if gui:
        files |= {
            "bin/fsi",
            "share/man/man1/fsi.1.gz",
            "share/applications/fsi.desktop",
            "share/icons/hicolor/scalable/apps/fsi.svg",
        }
        files |= {f"share/icons/hicolor/{s}x{s}/apps/fsi.png" for s in ICON_SIZES}
    return files


def files_under(root):
    found = set()
    for folder, _, names in os.walk(root):
        for name in names:
            found.add(os.path.relpath(os.path.join(folder, name), root))
    return found


def run(args, **kwargs):
    return subprocess.run(args, capture_output=True, text=True, **kwargs)


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    if head[:8] != b"\x89PNG\r\n\x1a\n":
        return None
    return struct.unpack(">II", head[16:24])


def check_program(prefix, program, version):
    binary = os.path.join(prefix, "bin", program)
    r = run([binary, "--version"])
    if r.returncode != 0 or r.stdout != f"{program} {version}\n":
        fail(f"{program} --version: status {r.returncode}, output {r.stdout!r}, expected {program} {version}")


def check_drawing(prefix, work):
    """The installed fsi-study draws: it finds its installed drawing program."""
    picture, report = os.path.join(work, "study.png"), os.path.join(work, "study.pdf")
    r = run([os.path.join(prefix, "bin", "fsi-study"), "--picture", picture, "--size", "300x200", "--report", report],
            cwd=work)
    if r.returncode != 0 or r.stdout or r.stderr:
        fail(f"installed fsi-study --picture --report: status {r.returncode}\n{r.stdout}{r.stderr}")
        return
    if png_size(picture) != (300, 200):
        fail(f"installed fsi-study --picture wrote a picture of {png_size(picture)}, not 300 x 200")
    text = run(["pdftotext", report, "-"])
    if text.returncode != 0 or "Verdict" not in text.stdout or "Distance" not in text.stdout:
        fail(f"installed fsi-study --report: pdftotext status {text.returncode}, text {text.stdout[:200]!r}")


def check_stage(build, version, gui, drawing):
    with tempfile.TemporaryDirectory(prefix="fsi-stage-") as stage:
        env = dict(os.environ, DESTDIR=stage)
        r = run(["cmake", "--install", build, "--prefix", "/usr"], env=env)
        if r.returncode != 0:
            fail(f"cmake --install failed:\n{r.stdout}{r.stderr}")
            return
        prefix = os.path.join(stage, "usr")
        found = files_under(stage)
        wanted = {os.path.join("usr", f) for f in expected_files(gui, drawing)}
        for missing in sorted(wanted - found):
            fail(f"not installed: /{missing}")
        for extra in sorted(found - wanted):
            fail(f"installed but not expected: /{extra}")
        if wanted - found:
            return

        # The installed fsi-study runs on its own and studies.
        check_program(prefix, "fsi-study", version)
        r = run([os.path.join(prefix, "bin", "fsi-study"), "--table", "-"], cwd=stage)
        lines = r.stdout.splitlines()
        if r.returncode != 0 or len(lines) != 1001 or lines[0] != TABLE_HEADING or not lines[1].startswith("1,"):
            fail(f"installed fsi-study --table -: status {r.returncode}, {len(lines)} lines, first {lines[:2]}")
        check_drawing(prefix, stage)

        # The manual pages render, with the options of --help in them.
        pages = {"fsi-study": ["--table", "--version", "--settings", "distance"]}
        if gui:
            pages["fsi"] = ["--version", "fsi-study"]
        for program, words in pages.items():
            page = os.path.join(prefix, "share/man/man1", program + ".1.gz")
            r = run(["man", "-l", page], env=dict(os.environ, MANPAGER="cat", MANWIDTH="100", LC_ALL="C.UTF-8"))
            text = re.sub(r".\x08", "", r.stdout)
            if r.returncode != 0 or "NAME" not in text:
                fail(f"man -l {program}.1.gz: status {r.returncode}\n{r.stderr}")
            for word in words:
                if word not in text:
                    fail(f"the manual page of {program} lacks {word!r}")

        if not gui:
            return
        check_program(prefix, "fsi", version)
        desktop = os.path.join(prefix, "share/applications/fsi.desktop")
        r = run(["desktop-file-validate", desktop])
        if r.returncode != 0 or r.stdout.strip() or r.stderr.strip():
            fail(f"desktop-file-validate: status {r.returncode}\n{r.stdout}{r.stderr}")
        with open(desktop, encoding="utf-8") as f:
            entry = dict(line.rstrip("\n").split("=", 1) for line in f if "=" in line)
        # The entry starts the installed program and finds the installed icon.
        if entry.get("Name") != "fsi" or entry.get("Icon") != "fsi" or entry.get("Exec", "").split()[0] != "fsi":
            fail(f"desktop entry: Name {entry.get('Name')!r}, Icon {entry.get('Icon')!r}, Exec {entry.get('Exec')!r}")
        if not entry.get("Comment") or "Science" not in entry.get("Categories", "").split(";"):
            fail(f"desktop entry: Comment {entry.get('Comment')!r}, Categories {entry.get('Categories')!r}")
        for s in ICON_SIZES:
            size = png_size(os.path.join(prefix, f"share/icons/hicolor/{s}x{s}/apps/fsi.png"))
            if size != (s, s):
                fail(f"icon {s}x{s} is {size}")


def dpkg_fields(info):
    fields = {}
    for line in info.splitlines():
        m = re.match(r"^ ([A-Z][A-Za-z-]*): ?(.*)$", line)
        if m:
            fields[m.group(1)] = m.group(2)
    return fields


def check_package(build, version, gui, drawing):
    arch = run(["dpkg", "--print-architecture"]).stdout.strip()
    with tempfile.TemporaryDirectory(prefix="fsi-deb-") as out:
        r = run(["cpack", "-G", "DEB", "--config", os.path.join(build, "CPackConfig.cmake"), "-B", out])
        deb = os.path.join(out, f"fsi_{version}_{arch}.deb")
        if r.returncode != 0 or not os.path.exists(deb):
            fail(f"cpack -G DEB gave no {os.path.basename(deb)}: status {r.returncode}\n{r.stdout}{r.stderr}")
            return

        info = run(["dpkg-deb", "--info", deb]).stdout
        fields = dpkg_fields(info)
        for key, value in [("Package", "fsi"), ("Version", version), ("Architecture", arch), ("Section", "science")]:
            if fields.get(key) != value:
                fail(f"package {key}: {fields.get(key)!r}, expected {value!r}")
        if "@" not in fields.get("Maintainer", ""):
            fail(f"package Maintainer: {fields.get('Maintainer')!r}")
        if not fields.get("Description"):
            fail("package has no Description")
        # Worked out from the binaries (shlibdeps), plus the picture's font.
        depends = {re.split(r"[ (]", d.strip())[0] for d in fields.get("Depends", "").split(",")}
        needed = {"libc6", "libstdc++6", "libqt6core6", "libqt6gui6", "libjpeg62-turbo", "fonts-liberation2"}
        if gui:
            needed.add("libqt6widgets6")
        for name in sorted(needed - depends):
            fail(f"package Depends lacks {name}: {fields.get('Depends')!r}")
        if not re.search(r"libc6 \(>= [0-9.]+\)", fields.get("Depends", "")):
            fail(f"package Depends has no versioned libc6, so shlibdeps did not run: {fields.get('Depends')!r}")

        contents = run(["dpkg-deb", "--contents", deb]).stdout
        files = {line.split()[-1].lstrip(".") for line in contents.splitlines() if not line.startswith("d")}
        wanted = {"/usr/" + f for f in expected_files(gui, drawing)}
        for missing in sorted(wanted - files):
            fail(f"not in the package: {missing}")
        for extra in sorted(files - wanted):
            fail(f"in the package but not expected: {extra}")

        # The programs are stripped: no debugging sections in the package.
        extracted = os.path.join(out, "root")
        run(["dpkg-deb", "-x", deb, extracted])
        for program in ["bin/fsi-study", drawing] + (["bin/fsi"] if gui else []):
            sections = run(["readelf", "-S", os.path.join(extracted, "usr", program)]).stdout
            if ".debug_info" in sections:
                fail(f"/usr/{program} in the package is not stripped")
        # The packaged programs run from where the package puts them.
        check_drawing(os.path.join(extracted, "usr"), out)


def main():
    if len(sys.argv) != 6 or sys.argv[1] not in ("stage", "package"):
        sys.exit(__doc__)
    mode, build, version, gui, drawing = sys.argv[1], sys.argv[2], sys.argv[3], sys.argv[4] == "1", sys.argv[5]
    (check_stage if mode == "stage" else check_package)(build, version, gui, drawing)
    for message in failures:
        print(message)
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
