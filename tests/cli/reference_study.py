#!/usr/bin/env python3
"""Checks every cell of `fsi-study --table` and `--levels` against a second,
independent implementation of the study written here from the published
rules, over many parameter sets (nominal and in-between heights and
frequencies, heights below 10 m, frequencies outside 100..2000 MHz, any
percentage of time for the tropo columns, stretches of cold or warm sea
anywhere on the line).

usage: reference_study.py FSI_STUDY DATA_DIR
DATA_DIR holds the P.1546-1 tabulation as CSV files (data/p1546-1 of the
project); a missing folder is a failure.
"""
import csv
import math
import os
import random
import subprocess
import sys

GROUP_FILES = {("50", "L"): "land_50", ("10", "L"): "land_10", ("01", "L"): "land_1",
               ("50", "S"): "sea_50", ("10", "C"): "coldsea_10", ("01", "C"): "coldsea_1",
               ("10", "W"): "warmsea_10", ("01", "W"): "warmsea_1"}
BANDS = [100.0, 600.0, 2000.0]
HEIGHTS = [10.0, 20.0, 37.5, 75.0, 150.0, 300.0, 600.0, 1200.0]
COLUMNS = ["h10", "h20", "h37.5", "h75", "h150", "h300", "h600", "h1200"]


def load(data_dir):
    curves = {}  # (time, path, band MHz, height) -> (distances, values)
    for (time, path), suffix in GROUP_FILES.items():
        for band in BANDS:
            with open(os.path.join(data_dir, f"{int(band)}MHz_{suffix}.csv"), newline="") as f:
                rows = list(csv.DictReader(f))
            dists = [float(r["distance_km"]) for r in rows]
            for h, col in zip(HEIGHTS + ["max"], COLUMNS + ["max"]):
                curves[(time, path, band, h)] = (dists, [float(r[col]) for r in rows])
    return curves


class Model:
    def __init__(self, curves):
        self.curves = curves

    def at_distance(self, key, d):
        dists, vals = self.curves[key]
        i = 0
        while i + 1 < len(dists) and dists[i + 1] <= d:
            i += 1
        if d == 1000.0:
            return vals[-1]
        if i == len(dists) - 1:  # beyond 1000 km: the last segment goes on
            i -= 1
        d1, d2 = dists[i], dists[i + 1]
        return vals[i] + (vals[i + 1] - vals[i]) * math.log10(d / d1) / math.log10(d2 / d1)

    def basic(self, time, path, f, h, d):
        if f < 600:
            f1, f2 = 100.0, 600.0
        elif f == 600:
            f1 = f2 = 600.0
        elif f == 2000:
            f1 = f2 = 2000.0
        else:
            f1, f2 = 600.0, 2000.0
        if h in HEIGHTS:
            hlo = hhi = h
        else:
            hlo = max(x for x in HEIGHTS if x < h)
            hhi = min(x for x in HEIGHTS if x > h)

        def in_band(band):
            elo = self.at_distance((time, path, band, hlo), d)
            if hlo == hhi:
                return elo
            ehi = self.at_distance((time, path, band, hhi), d)
            return elo + (ehi - elo) * math.log10(h / hlo) / math.log10(hhi / hlo)

        e1 = in_band(f1)
        if f1 == f2:
            return e1
        e2 = in_band(f2)
        return e1 + (e2 - e1) * math.log10(f / f1) / math.log10(f2 / f1)

    def maximum(self, time, path, d):
        """The maximum field strength of a group at d (the same at every
        nominal frequency)."""
        return self.at_distance((time, path, 100.0, "max"), d)

    def uncapped(self, time, f, h, d, path):
        if h >= 10:
            return self.basic(time, path, f, h, d)
        dh10 = 4.1 * math.sqrt(10.0)
        dhh = 4.1 * math.sqrt(h)
        e10 = lambda x: self.basic(time, "L", f, 10.0, x)
        if d < dhh:
            return e10(dh10) + e10(d) - e10(dhh)
        return e10(dh10 + d - dhh)

    def field(self, time, f, h, d, path="L"):
        """No field exceeds the maximum of its group at its distance."""
        return min(self.uncapped(time, f, h, d, path), self.maximum(time, path, d))


def qi(x):
    """Inverse complementary normal distribution, the Recommendation's approximation."""
    if x > 0.5:
        return -qi(1 - x)
    t = math.sqrt(-2 * math.log(x))
    xi = ((0.010328 * t + 0.802853) * t + 2.515516698) / (((0.001308 * t + 0.189269) * t + 1.432788) * t + 1)
    return t - xi


def timed(model, t, path_of, f, h, d):
    """Field at t % of the time, path_of(time code) the path code of the curves."""
    code = {1.0: "01", 10.0: "10", 50.0: "50"}
    if t in code:
        return model.field(code[t], f, h, d, path_of(code[t]))
    t_inf, t_sup = (1.0, 10.0) if t < 10 else (10.0, 50.0)
    e_inf = model.field(code[t_inf], f, h, d, path_of(code[t_inf]))
    e_sup = model.field(code[t_sup], f, h, d, path_of(code[t_sup]))
    q_inf, q_sup, q_t = qi(t_inf / 100), qi(t_sup / 100), qi(t / 100)
    return e_sup * (q_inf - q_t) / (q_inf - q_sup) + e_inf * (q_t - q_sup) / (q_inf - q_sup)


def on_path(model, t, warm, f, h, d, d_sea):
    """Time first, then the land-sea mix."""
    land = lambda: timed(model, t, lambda code: "L", f, h, d)
    sea = lambda: timed(model, t, lambda code: "S" if code == "50" else ("W" if warm else "C"), f, h, d)
    if d_sea <= 0:
        return land()
    if d_sea >= d:
        return sea()
    e_land, e_sea = land(), sea()
    f_sea = d_sea / d
    a0 = 1.0 - (1.0 - f_sea) ** (2.0 / 3.0)
    v = max(1.0, 1.0 + (e_sea - e_land) / 40.0)
    a = a0 ** v
    return (1 - a) * e_land + a * e_sea


def overlap(a, b, lo, hi):
    return max(0.0, min(b, hi) - max(a, lo))


def station_numbers(p):
    """Frequency, e.r.p.s in dBW, heights, reception-type correction and
    protection ratio of a parameter set."""
    f = float(p["Frequency"])
    pw, pi = 10 * math.log10(float(p["Power wanted"])), 10 * math.log10(float(p["Power interferer"]))
    hw, hi = float(p["Hant wanted"]), float(p["Hant interferer"])
    rx = int(p["RX type"])
    corr = {0: 0, 1: -11, 2: -21, 3: -30}[rx] if f <= 300 else {0: 0, 1: -16, 2: -26, 3: -34}[rx]
    pr = {0: 10.0, 1: -30.0, 2: -80.0}.get(int(p["Protection Ratio"]))
    if pr is None:
        pr = float(p["Other PR"])
    return f, pw, pi, hw, hi, corr, pr


def expected_table(model, p):
    f, pw, pi, hw, hi, corr, pr = station_numbers(p)
    t = float(p.get("Tropo time", "1"))
    sea_from, sea_to = p.get("Sea from", ""), p.get("Sea to", "")
    sea = (float(sea_from), float(sea_to)) if sea_from else (0.0, 0.0)
    warm = p.get("Sea type", "0") == "1"
    big_d = float(p.get("Distance", "200"))
    rows = []
    for n in range(1, 1001):
        d = float(n)
        w_sea = overlap(0.0, d, *sea)          # the wanted station's path [0, n]
        i_sea = overlap(big_d - d, big_d, *sea)  # the interferer's path [D - n, D]
        ws = pw - 30 + on_path(model, 50.0, warm, f, hw, d, w_sea) + corr
        wt = pw - 30 + on_path(model, t, warm, f, hw, d, w_sea) + corr
        is_ = pi - 30 + on_path(model, 50.0, warm, f, hi, d, i_sea) + corr
        it = pi - 30 + on_path(model, t, warm, f, hi, d, i_sea) + corr
        rows.append([str(n)] + ["%3.2f" % v for v in (ws, wt, is_, is_ + pr, it, it + pr)])
    return rows


def expected_levels(p):
    f = float(p["Frequency"])
    k = 20 * math.log10(f) - float(p["RX antenna gain"]) - 29.8
    minimum = float(p["Minimum FS"])
    rows, e = [], 100.0
    while e >= minimum:
        u = 10 ** ((e - k) / 20) * 1000
        if u < 1000:
            volt = "%10.1f nV" % u
        elif u < 1000000:
            volt = "%10.1f µV" % (u / 1000)
        else:
            volt = "%10.1f mV" % (u / 1000000)
        rows.append(["%4.1f" % e, "%4.1f" % (e - k - 107), "%4.1f" % (e - k), volt])
        e -= 10
    # No level written: the grid keeps the two empty rows it was created with.
    return rows or [["", "", "", ""]] * 2


def run_fsi(exe, p, what):
    args = [exe]
    for key, value in p.items():
        args += ["--set", f"{key}={value}"]
    args += [what, "-"]
    out = subprocess.run(args, capture_output=True, check=True).stdout.decode("utf-8")
    return [line.split(",") for line in out.splitlines()[1:]]


def parameter_sets():
    base = {"Frequency": "160", "Power wanted": "30", "Power interferer": "47", "Hant wanted": "40",
            "Hant interferer": "100", "RX type": "0", "Protection Ratio": "0", "Other PR": "0",
            "RX antenna gain": "2.15", "Minimum FS": "30"}
    sets = []
    for f in ["30", "50", "99.9", "100", "160", "300", "300.1", "450", "600", "1000", "2000", "2500", "3500"]:
        sets.append(dict(base, Frequency=f))
    for h in ["0", "0.5", "3", "9.99", "10", "15", "20", "37.4", "37.5", "40", "75", "149.99", "600", "1199", "1200"]:
        sets.append(dict(base, **{"Hant wanted": h, "Hant interferer": h}))
    for rx in "0123":
        for pr in "0123":
            sets.append(dict(base, **{"RX type": rx, "Protection Ratio": pr, "Other PR": "-12.5"}))
    # Bounds the level scale takes; those above its top are refused as the
    # window refuses them.
    for m in ["-30", "-25", "60", "75", "-1000"]:
        sets.append(dict(base, **{"Minimum FS": m, "RX antenna gain": "0"}))
    rng = random.Random(1546)
    for _ in range(25):
        sets.append(dict(base, **{
            "Frequency": "%.3f" % rng.uniform(20, 4000),
            "Power wanted": "%.2f" % rng.uniform(0.01, 5000),
            "Power interferer": "%.2f" % rng.uniform(0.01, 5000),
            "Hant wanted": "%.2f" % rng.uniform(0, 1200),
            "Hant interferer": "%.1f" % rng.choice([rng.uniform(0, 10), rng.uniform(10, 1200)]),
            "RX type": str(rng.randrange(4)),
            "Protection Ratio": str(rng.randrange(4)),
            "Other PR": "%.1f" % rng.uniform(-90, 30),
            "RX antenna gain": "%.2f" % rng.uniform(-5, 15),
            "Minimum FS": str(rng.randrange(-60, 60)),
        }))
    # Any time percentage and sea anywhere on the line: behind the wanted
    # station, from its foot, between the stations, past the interferer,
    # covering both, both sea types, heights 10 to 1200 m.
    for t in ["1", "2", "5", "9.99", "10", "10.01", "25", "50"]:
        sets.append(dict(base, **{"Tropo time": t}))
    stretches = [("0", "30"), ("40", "80"), ("150", "260"), ("250", "400"), ("0", "1000"), ("199.5", "200.5"),
                 ("0", "0.5"), ("300", "300"), ("-120", "-20"), ("-50", "250"), ("-800", "900")]
    for (lo, hi), sea_type, t in zip(stretches, "01010101010", ["1", "10", "50", "5", "33", "1", "10", "7.5", "3",
                                                                "20", "1"]):
        sets.append(dict(base, **{"Sea from": lo, "Sea to": hi, "Sea type": sea_type, "Tropo time": t}))
    for _ in range(12):
        lo = rng.uniform(-300, 600)
        sets.append(dict(base, **{
            "Frequency": "%.2f" % rng.uniform(30, 3000),
            "Hant wanted": "%.1f" % rng.choice([10, 20, 37.5, 1200, rng.uniform(10, 1200)]),
            "Hant interferer": "%.2f" % rng.uniform(10, 1200),
            "Distance": str(rng.randrange(1, 700)),
            "Sea from": "%.1f" % lo,
            "Sea to": "%.1f" % (lo + rng.choice([0.7, rng.uniform(0, 100), rng.uniform(0, 900)])),
            "Sea type": str(rng.randrange(2)),
            "Tropo time": "%.2f" % rng.choice([1, 10, 50, rng.uniform(1, 50), rng.uniform(1, 10)]),
            "RX type": str(rng.randrange(4)),
        }))
    # Low antennas stay with the land rule when their paths never meet the sea.
    sets.append(dict(base, **{"Hant interferer": "4", "Distance": "100", "Sea from": "120", "Sea to": "180",
                              "Tropo time": "20"}))
    return sets


def main():
    exe, data_dir = sys.argv[1], sys.argv[2]
    if not os.path.isdir(data_dir):
        print(f"no tabulation at {data_dir}")
        return 1
    model = Model(load(data_dir))
    failures = 0
    sets = parameter_sets()
    for p in sets:
        got_table, want_table = run_fsi(exe, p, "--table"), expected_table(model, p)
        got_levels, want_levels = run_fsi(exe, p, "--levels"), expected_levels(p)
        for name, got, want in (("table", got_table, want_table), ("levels", got_levels, want_levels)):
            if len(got) != len(want):
                print(f"FAIL {p}: {name} has {len(got)} rows, expected {len(want)}")
                failures += 1
                continue
            for r, (g, w) in enumerate(zip(got, want), start=1):
                if g != w:
                    print(f"FAIL {p}: {name} row {r}: got {g}, expected {w}")
                    failures += 1
                    break
    print(f"{len(sets) - failures} passed, {failures} failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
