#!/usr/bin/env python3
"""Checks every cell of a P.1546-6 study's `fsi-study --table` against the
second implementation of the model (tests/model/p1546v6_second.py), over
many parameter sets: frequencies 30-4000 MHz, antenna heights below 10 m and
negative effective heights, receiving heights, areas and clutter heights,
percentages of locations and of time, stretches of cold or warm sea anywhere
on the line.

Each station's field at d km is the model's field for 1 kW on its own path
of d km (the wanted station's towards the interferer, the interferer's
towards the wanted station), with the share of sea that path crosses, plus
the e.r.p. in dBkW; the steady columns at 50 % of the time, the tropo
columns at "Tropo time". A cell agrees when it is the value rounded to two
decimals, or within 0.0051 dB of it (the second implementation follows the
reference to far below that, but not bit for bit).

usage: reference_study_v6.py FSI_STUDY DATA_DIR
  DATA_DIR  data/p1546-6 of the project.
"""
import math
import os
import random
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "model"))
import p1546v6_second as second  # noqa: E402

AREAS = ["Rural", "Suburban", "Urban", "Dense Urban"]
TOLERANCE_DB = 0.0051


def sea_on_path(start, d, lo, hi):
    """km of the path [start, start + d] on the stretch [lo, hi]. A path that
    lies within is all sea: d km of it, not the rounded difference of its
    ends."""
    end = start + d
    if lo <= start and end <= hi:
        return d
    return max(0.0, min(end, hi) - max(start, lo))


def parameter_sets(count):
    rng = random.Random(15466)
    sets = [
        # The first-start study in P.1546-6.
        {},
        # Low antennas, negative heff, urban receiver below its clutter.
        {"Frequency": "450", "Hant wanted": "5", "Heff wanted": "-20", "Hant interferer": "8",
         "Rx height": "1.5", "Rx area": "2", "Locations wanted": "90", "Tropo time": "10"},
        # All sea between the stations, warm, above 2000 MHz.
        {"Frequency": "3500", "Distance": "150", "Sea from": "0", "Sea to": "150", "Sea type": "1",
         "Hant wanted": "30", "Hant interferer": "300", "Tropo time": "1"},
        # Below 100 MHz over the sea, dense urban with its own R2.
        {"Frequency": "35", "Distance": "400", "Sea from": "-50", "Sea to": "120", "Hant wanted": "12",
         "Heff interferer": "600", "Rx area": "3", "R2": "25", "Locations interferer": "5"},
    ]
    while len(sets) < count:
        d = rng.randint(2, 1200)
        s = {
            "Frequency": "%.3f" % math.exp(rng.uniform(math.log(30), math.log(4000))),
            "Power wanted": rng.choice(["1", "30", "1000", "0.5"]),
            "Power interferer": rng.choice(["47", "10", "5000"]),
            "Hant wanted": rng.choice(["1", "4", "9.5", "10", "37.5", "120", "900", "3000"]),
            "Hant interferer": rng.choice(["3", "7", "20", "75", "400", "2000"]),
            "Heff wanted": rng.choice(["", "", "-60", "-3", "5", "25", "700"]),
            "Heff interferer": rng.choice(["", "", "-10", "8", "150", "3300"]),
            "Rx height": rng.choice(["1", "2.5", "10", "20", "45"]),
            "Rx area": str(rng.randint(0, 3)),
            "R2": rng.choice(["", "", "0", "4", "12", "30"]),
            "Locations wanted": rng.choice(["50", "1", "25", "95", "99"]),
            "Locations interferer": rng.choice(["50", "10", "70"]),
            "Tropo time": rng.choice(["1", "3", "10", "17.5", "50"]),
            "Distance": str(d),
        }
        if rng.random() < 0.6:
            start = rng.uniform(-300, d + 200)
            s["Sea from"] = "%.2f" % start
            s["Sea to"] = "%.2f" % (start + rng.uniform(0.5, 700))
            s["Sea type"] = str(rng.randint(0, 1))
        sets.append(s)
    return sets


def first_start(overrides):
    s = {"Frequency": "160", "Power wanted": "30", "Power interferer": "47", "Hant wanted": "40",
         "Hant interferer": "100", "Distance": "200", "Tropo time": "1", "Sea from": "", "Sea to": "",
         "Sea type": "0", "Heff wanted": "", "Heff interferer": "", "Rx height": "10", "Rx area": "0", "R2": "",
         "Locations wanted": "50", "Locations interferer": "50"}
    s.update(overrides)
    return s


def expected_table(curves, s):
    """Rows 1..1000 of the five field columns, or the NoValue raised."""
    f = float(s["Frequency"])
    area = AREAS[int(s["Rx area"])]
    h2 = float(s["Rx height"])
    r2 = float(s["R2"]) if s["R2"] else None
    tropo = float(s["Tropo time"])
    d_line = float(s["Distance"])
    sea = (float(s["Sea from"]), float(s["Sea to"])) if s["Sea from"] else None
    kind = "Warm" if s["Sea type"] == "1" else "Cold"

    def station(prefix):
        ha = float(s["Hant " + prefix])
        heff = float(s["Heff " + prefix]) if s["Heff " + prefix] else ha
        q = float(s["Locations " + prefix])
        erp_dbkw = 10 * math.log10(float(s["Power " + prefix])) - 30
        return (erp_dbkw,
                second.Station(curves, f, 50, ha, heff, h2, area, q=q, r2=r2),
                second.Station(curves, f, tropo, ha, heff, h2, area, q=q, r2=r2))

    wanted, interferer = station("wanted"), station("interferer")
    rows = []
    for d in range(1, 1001):
        sea_w = sea_on_path(0, d, *sea) if sea else 0.0
        sea_i = sea_on_path(d_line - d, d, *sea) if sea else 0.0
        w = [wanted[0] + st.field_land_sea(d, min(sea_w, d), kind) for st in wanted[1:]]
        i = [interferer[0] + st.field_land_sea(d, min(sea_i, d), kind) for st in interferer[1:]]
        rows.append((w[0], w[1], i[0], i[1]))
    return rows


def run_table(fsi_study, s):
    args = [fsi_study, "--set", "Edition=1"]
    for key, value in s.items():
        args += ["--set", "%s=%s" % (key, value)]
    args += ["--set", "Protection Ratio=3", "--set", "Other PR=7.5", "--table", "-"]
    return subprocess.run(args, capture_output=True, text=True)


def agrees(cell, value):
    return cell == "%.2f" % value or abs(float(cell) - value) <= TOLERANCE_DB


def check(fsi_study, curves, s):
    """A list of failures for one parameter set."""
    run = run_table(fsi_study, s)
    try:
        rows = expected_table(curves, s)
    except second.NoValue as no_value:
        if run.returncode == 0:
            return ["fsi-study gave a table where the model has no value (%s)" % no_value]
        return []
    if run.returncode != 0:
        return ["fsi-study failed: " + run.stderr.strip()]
    lines = run.stdout.splitlines()
    failures = []
    for d, (line, (ws, wt, is_, it)) in enumerate(zip(lines[1:], rows), start=1):
        cells = line.split(",")
        expected = [ws, wt, is_, is_ + 7.5, it, it + 7.5]
        for col, (cell, value) in enumerate(zip(cells[1:], expected), start=1):
            if not agrees(cell, value):
                failures.append("row %d column %d: %s against %.5f" % (d, col, cell, value))
    if len(lines) != 1001:
        failures.append("%d lines instead of 1001" % len(lines))
    return failures


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    fsi_study, data_dir = sys.argv[1], sys.argv[2]
    curves = second.Curves(data_dir)
    sets = parameter_sets(int(os.environ.get("FSI_V6_STUDY_SETS", "36")))
    failed = 0
    for n, overrides in enumerate(sets):
        s = first_start(overrides)
        failures = check(fsi_study, curves, s)
        if failures:
            failed += 1
            print("set %d %s:" % (n, overrides))
            for failure in failures[:8]:
                print("  " + failure)
            if len(failures) > 8:
                print("  ... %d more" % (len(failures) - 8))
    print("%d of %d P.1546-6 study tables agree cell by cell" % (len(sets) - failed, len(sets)))
    sys.exit(1 if failed else 0)


if __name__ == "__main__":
    main()
