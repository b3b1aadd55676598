#!/usr/bin/env python3
"""Checks the seven values of `fsi-study --ranges` against the planner's
definitions applied by brute force: the model of reference_study.py is
scanned in small steps along each span, and the first step where the
condition changes is bisected. Plain values must agree to within 0.1 km,
the special texts ("<1.0", ">...", the dash) exactly.

usage: reference_ranges.py FSI_STUDY DATA_DIR
"""
import os
import random
import subprocess
import sys

import reference_study

STEP_KM = 0.25
TOLERANCE_KM = 0.001
DASH = "\u2014"
NAMES = ["Noise-limited (E min)", "Noise-limited (E comfort)", "Interference-limited (steady)",
         "Interference-limited (tropo)", "Usable", "Separation (steady)", "Separation (tropo)"]


class Value:
    """A range: a number of km, or one of the special texts."""

    def __init__(self, km=None, text=None):
        self.km, self.text = km, text

    def shown(self):
        return self.text if self.text is not None else "%.1f" % self.km


def bisect(fails, holds_at, fails_at):
    while abs(fails_at - holds_at) > TOLERANCE_KM:
        mid = 0.5 * (holds_at + fails_at)
        if fails(mid):
            fails_at = mid
        else:
            holds_at = mid
    return 0.5 * (holds_at + fails_at)


def first_failure(fails, end):
    """The first x of [1, end] where fails(x), scanned in steps."""
    if fails(1.0):
        return Value(text="<1.0")
    previous, i = 1.0, 1
    while True:
        x = min(1.0 + i * STEP_KM, end)
        if x <= previous:
            return Value(text=">%.1f" % end)
        if fails(x):
            return Value(km=bisect(fails, previous, x))
        previous, i = x, i + 1


def smallest_clear_distance(fails):
    """The smallest y of [1, 1000] from which on nothing fails up to 1000 km,
    scanned down from 1000 km; None when 1000 km itself fails."""
    if fails(1000.0):
        return None
    previous, i = 1000.0, 1
    while True:
        y = max(1000.0 - i * STEP_KM, 1.0)
        if y >= previous:
            return 1.0
        if fails(y):
            return bisect(fails, previous, y)
        previous, i = y, i + 1


def expected_ranges(model, p):
    f, pw, pi, hw, hi, corr, pr = reference_study.station_numbers(p)
    d = float(p["Distance"])
    e_min, e_comfort = float(p["E minimum"]), float(p["E median"])

    # The tropo time and the sea stretch as the table's columns take them:
    # the wanted station's path to x is [0, x], the interferer's to y is
    # [D - y, D].
    t = float(p.get("Tropo time", "1"))
    sea_from, sea_to = p.get("Sea from", ""), p.get("Sea to", "")
    sea = (float(sea_from), float(sea_to)) if sea_from else (0.0, 0.0)
    warm = p.get("Sea type", "0") == "1"
    on_path, overlap = reference_study.on_path, reference_study.overlap

    w50 = lambda x: pw - 30 + on_path(model, 50.0, warm, f, hw, x, overlap(0.0, x, *sea)) + corr
    i50 = lambda y: pi - 30 + on_path(model, 50.0, warm, f, hi, y, overlap(d - y, d, *sea)) + corr
    i01 = lambda y: pi - 30 + on_path(model, t, warm, f, hi, y, overlap(d - y, d, *sea)) + corr

    v = [first_failure(lambda x: w50(x) < e_min, 1000.0),
         first_failure(lambda x: w50(x) < e_comfort, 1000.0)]
    if d >= 2:
        end = min(d - 1, 1000.0)
        v.append(first_failure(lambda x: w50(x) < i50(d - x) + pr, end))
        v.append(first_failure(lambda x: w50(x) < i01(d - x) + pr, end))
        noise, tropo = v[0], v[3]
        if noise.text == "<1.0" or tropo.text == "<1.0":
            v.append(Value(text="<1.0"))
        else:
            # ">S" counts as "at least S": the plain value wins a tie.
            a = noise.km if noise.km is not None else 1000.0
            b = tropo.km if tropo.km is not None else end
            v.append(noise if a < b or (a == b and noise.km is not None) else tropo)
    else:
        v += [Value(text=DASH)] * 3

    radius_text = p.get("Service radius", "").strip()
    r = float(radius_text) if radius_text else v[4].km
    for field in (i50, i01):
        if r is None or not r > 0:
            v.append(Value(text=DASH))
            continue
        level = w50(r)
        y0 = smallest_clear_distance(lambda y: field(y) + pr > level)
        v.append(Value(text=">%.1f" % (r + 1000)) if y0 is None else Value(km=r + y0))
    return v


def run_ranges(exe, p):
    args = [exe]
    for key, value in p.items():
        args += ["--set", f"{key}={value}"]
    args += ["--ranges", "-"]
    out = subprocess.run(args, capture_output=True, check=True).stdout.decode("utf-8")
    lines = out.splitlines()
    assert lines[0] == "Range,km", lines[0]
    return [line.split(",", 1) for line in lines[1:]]


def parameter_sets():
    base = {"Frequency": "160", "Power wanted": "30", "Power interferer": "47", "Hant wanted": "40",
            "Hant interferer": "100", "RX type": "0", "Protection Ratio": "0", "Other PR": "0",
            "PR mode": "2", "Distance": "200", "E minimum": "-2", "E median": "18", "Service radius": ""}
    sets = [dict(base)]
    for f in ["30", "100", "600", "2000", "3000"]:
        sets.append(dict(base, Frequency=f))
    for hw, hi in [("0", "0"), ("3", "1200"), ("9.99", "10"), ("1200", "0.5")]:
        sets.append(dict(base, **{"Hant wanted": hw, "Hant interferer": hi}))
    for rx in "0123":
        sets.append(dict(base, **{"RX type": rx, "Protection Ratio": str((int(rx) + 1) % 4), "Other PR": "-12.5",
                                  "PR mode": str(int(rx) % 3)}))
    # Whole km only: the picture, and so every run, refuses other distances.
    for d in ["1", "2", "3", "1000", "1200"]:
        sets.append(dict(base, Distance=d))
    for radius in ["25", "0.5", "999"]:
        sets.append(dict(base, **{"Service radius": radius}))
    # The special texts: no crossing anywhere, or failing at once.
    sets.append(dict(base, **{"E minimum": "-1000", "E median": "200", "Protection Ratio": "3",
                              "Other PR": "-200", "Service radius": "10"}))
    sets.append(dict(base, **{"Protection Ratio": "3", "Other PR": "200", "Service radius": "10"}))
    # Any tropo time, and sea anywhere on the line (behind the wanted
    # station, between the stations, past the interferer, over both).
    for t, lo, hi, warm in [("10", "", "", "0"), ("4.5", "", "", "0"), ("1", "0", "60", "0"), ("10", "50", "150", "1"),
                            ("25", "-40", "80", "1"), ("1", "150", "600", "0"), ("7", "-500", "900", "1")]:
        sets.append(dict(base, **{"Tropo time": t, "Sea from": lo, "Sea to": hi, "Sea type": warm,
                                  "Protection Ratio": "1", "PR mode": "0"}))
    rng = random.Random(9)
    for _ in range(12):
        sets.append(dict(base, **{
            "Frequency": "%.2f" % rng.uniform(30, 3000),
            "Power wanted": "%.2f" % rng.uniform(0.1, 5000),
            "Power interferer": "%.2f" % rng.uniform(0.1, 5000),
            "Hant wanted": "%.1f" % rng.choice([rng.uniform(0, 10), rng.uniform(10, 1200)]),
            "Hant interferer": "%.1f" % rng.choice([rng.uniform(0, 10), rng.uniform(10, 1200)]),
            "RX type": str(rng.randrange(4)),
            "Protection Ratio": str(rng.randrange(4)),
            "Other PR": "%.1f" % rng.uniform(-90, 30),
            "PR mode": str(rng.randrange(3)),
            "Distance": str(rng.choice([rng.randint(1, 2), rng.randint(2, 1000)])),
            "E minimum": "%.1f" % rng.uniform(-40, 40),
            "E median": "%.1f" % rng.uniform(-40, 60),
            "Service radius": rng.choice(["", "%.1f" % rng.uniform(1, 200)]),
        }))
    return sets


def main():
    exe, data_dir = sys.argv[1], sys.argv[2]
    if not os.path.isdir(data_dir):
        print(f"no tabulation at {data_dir}")
        return 1
    model = reference_study.Model(reference_study.load(data_dir))
    failures = 0
    sets = parameter_sets()
    for p in sets:
        got = run_ranges(exe, p)
        want = expected_ranges(model, p)
        problems = []
        if [name for name, _ in got] != NAMES:
            problems.append(f"names {[name for name, _ in got]}")
        for (name, text), value in zip(got, want):
            if value.text is not None or text in ("<1.0", DASH) or text.startswith(">"):
                if text != value.shown():
                    problems.append(f"{name}: got {text}, expected {value.shown()}")
            elif abs(float(text) - value.km) > 0.1 + 1e-9:
                problems.append(f"{name}: got {text}, expected {value.km:.3f}")
        if problems:
            failures += 1
            print(f"FAIL {p}:\n  " + "\n  ".join(problems))
    print(f"{len(sets) - failures} passed, {failures} failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
