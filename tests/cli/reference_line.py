#!/usr/bin/env python3
"""Checks `fsi-study --line` and the aggregate ranges of `--ranges` of studies
with further interferers against a second implementation of the power sum
written here on the model of reference_study.py: every value of the line
within 0.01 dB and its "Dominant" column; the interference-limited, usable
and separation values by brute force (reference_ranges.py) within 0.1 km,
the special texts exactly; the verdict from this line. Studies in P.1546-6
("Edition" 1) take each station's field from the second implementation of
that model (tests/model/p1546v6_second.py) when its tabulation is given.

usage: reference_line.py FSI_STUDY DATA_DIR [DATA6_DIR]
  DATA_DIR   data/p1546-1, DATA6_DIR  data/p1546-6 of the project.
"""
import functools
import math
import os
import random
import subprocess
import sys

import reference_ranges
import reference_study

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "model"))
import p1546v6_second as second  # noqa: E402

TOLERANCE_DB = 0.01
AREAS = ["Rural", "Suburban", "Urban", "Dense Urban"]
DASH = "\u2014"
MINUS = "\u2212"


def power_sum(levels):
    top = max(levels)
    return top + 10 * math.log10(sum(10 ** ((v - top) / 10) for v in levels))


class Study:
    """The wanted station and every interferer of a parameter set, on the
    Python model: interferer k's path to x runs on [p_k, x] (or [x, p_k]),
    no shorter than 1 km. A site is (name, position, e.r.p. dBW, Hant, PR,
    Heff); in P.1546-6 the wanted station's field is for "Locations wanted",
    every interferer's for "Locations interferer"."""

    def __init__(self, model, p, curves6=None):
        f, pw, pi, hw, hi, corr, pr = reference_study.station_numbers(p)
        self.v6 = p.get("Edition", "0") == "1"
        if self.v6:
            corr = 0.0  # the receiver is its height, area and locations
            self.curves6 = curves6
            self.h2 = float(p.get("Rx height", "10"))
            self.area = AREAS[int(p.get("Rx area", "0"))]
            self.r2 = float(p["R2"]) if p.get("R2", "").strip() else None
            self.q_wanted = float(p.get("Locations wanted", "50"))
            self.q_interferers = float(p.get("Locations interferer", "50"))
        heff = lambda key: float(p[key]) if self.v6 and p.get(key, "").strip() else None
        self.heff_wanted = heff("Heff wanted")
        self.model, self.f, self.corr, self.pw, self.hw = model, f, corr, pw, hw
        self.t = float(p.get("Tropo time", "1"))
        sea_from, sea_to = p.get("Sea from", ""), p.get("Sea to", "")
        self.sea = (float(sea_from), float(sea_to)) if sea_from else (0.0, 0.0)
        self.warm = p.get("Sea type", "0") == "1"
        self.d = float(p["Distance"])
        name1 = p.get("Interferer name", "INTERFERER").strip() or "INTERFERER 1"
        self.sites = [(name1, self.d, pi, hi, pr, heff("Heff interferer"))]
        for k in range(2, 11):
            pos = p.get(f"Interferer {k} position", "").strip()
            if not pos:
                continue
            name = p.get(f"Interferer {k} name", "").strip() or f"INTERFERER {k}"
            self.sites.append((name, float(pos), 10 * math.log10(float(p[f"Interferer {k} power"])),
                               float(p[f"Interferer {k} Hant"]), float(p[f"Interferer {k} PR"]),
                               heff(f"Interferer {k} Heff")))

    def field(self, erp, h, t, lo, hi, heff=None, q=None):
        """A station's field over the path [lo, hi] of the line."""
        d = hi - lo
        if self.v6:
            a, b = self.sea
            # A path that lies within the stretch is all sea: d km of it.
            d_sea = 0.0 if a == b else d if a <= lo and hi <= b else max(0.0, min(hi, b) - max(lo, a))
            station = self.station6(h, h if heff is None else heff, t, q)
            return erp - 30 + station.field_land_sea(d, min(d_sea, d), "Warm" if self.warm else "Cold")
        d_sea = min(reference_study.overlap(lo, hi, *self.sea), d)
        return erp - 30 + reference_study.on_path(self.model, t, self.warm, self.f, h, d, d_sea) + self.corr

    @functools.lru_cache(maxsize=None)
    def station6(self, ha, heff, t, q):
        return second.Station(self.curves6, self.f, t, ha, heff, self.h2, self.area, q=q, r2=self.r2)

    def interferer_field(self, site, t, lo, hi):
        _, _, erp, h, _, heff = site
        return self.field(erp, h, t, lo, hi, heff, self.q_interferers if self.v6 else None)

    @functools.lru_cache(maxsize=None)
    def wanted(self, x, t):
        return self.field(self.pw, self.hw, t, 0.0, x, self.heff_wanted, self.q_wanted if self.v6 else None)

    @functools.lru_cache(maxsize=None)
    def terms(self, x, t):
        """E_k + PR_k of every site at x; None where a path passes 1000 km in
        P.1546-6, which the second implementation does not model (fsi-study
        reads the last segment of the curves on there)."""
        try:
            return self.terms_of(x, t)
        except second.NoValue:
            if not self.v6:
                raise
            return None

    def terms_of(self, x, t):
        out = []
        for site in self.sites:
            pos, pr = site[1], site[4]
            d = max(abs(x - pos), 1.0)
            lo, hi = (pos, pos + d) if x >= pos else (pos - d, pos)
            out.append(self.interferer_field(site, t, lo, hi) + pr)
        return out

    def interference(self, x, t, first=0):
        return power_sum(self.terms(x, t)[first:])

    def line(self):
        rows = []
        for x in range(1, 1001):
            x = float(x)
            if self.terms(x, 50.0) is None or self.terms(x, self.t) is None:
                rows.append(None)
                continue
            ws, wt = self.wanted(x, 50.0), self.wanted(x, self.t)
            i_s, i_t = self.interference(x, 50.0), self.interference(x, self.t)
            tropo_terms = self.terms(x, self.t)
            dominant = max(range(len(tropo_terms)), key=lambda k: (tropo_terms[k], -k))
            rows.append((x, ws, wt, i_s, i_t, ws - i_s, ws - i_t, dominant, sorted(tropo_terms)))
        return rows


def expected_ranges(study, p, got_noise):
    """Interference-limited, usable and separations by brute force; the noise
    values as fsi-study gives them (checked elsewhere). The crossings are
    bisected to 1e-9 km as fsi-study solves them: at the usable range the
    others may leave interferer 1 a level that moves fast with the radius."""
    reference_ranges.TOLERANCE_KM = 1e-9
    Value, first_failure = reference_ranges.Value, reference_ranges.first_failure
    w50 = lambda x: study.wanted(x, 50.0)
    v = {}
    d = study.d
    if d >= 2:
        end = min(d - 1, 1000.0)
        v["steady"] = first_failure(lambda x: w50(x) < study.interference(x, 50.0), end)
        v["tropo"] = first_failure(lambda x: w50(x) < study.interference(x, study.t), end)
        noise, tropo = got_noise, v["tropo"]
        if noise.text == "<1.0" or tropo.text == "<1.0":
            v["usable"] = Value(text="<1.0")
        else:
            a = noise.km if noise.km is not None else 1000.0
            b = tropo.km if tropo.km is not None else end
            v["usable"] = noise if a < b or (a == b and noise.km is not None) else tropo
    else:
        v["steady"] = v["tropo"] = v["usable"] = Value(text=DASH)
    radius_text = p.get("Service radius", "").strip()
    r = float(radius_text) if radius_text else v["usable"].km
    pos, pr = study.sites[0][1], study.sites[0][4]
    # At a usable range set by the tropo crossing the wanted field is the tropo
    # sum: the others leave interferer 1 its tropo term, and their steady
    # level that and what their tropo level exceeds it by.
    at_crossing = not radius_text and r is not None and v["usable"] is v["tropo"]
    for name, t in (("sep steady", 50.0), ("sep tropo", study.t)):
        if r is None or not r > 0:
            v[name] = Value(text=DASH)
            continue
        level, others = w50(r), study.interference(r, t, first=1)
        if at_crossing:
            term, others_tropo = study.terms(r, study.t)[0], study.interference(r, study.t, first=1)
            top = max(term, others_tropo, others)
            rest = (10 ** ((others_tropo - top) / 10) - 10 ** ((others - top) / 10)) + 10 ** ((term - top) / 10)
            if not rest > 0:
                v[name] = Value(text=DASH)
                continue
            left = top + 10 * math.log10(rest)
        elif others >= level:
            v[name] = Value(text=DASH)
            continue
        else:
            left = level + 10 * math.log10(1 - 10 ** ((others - level) / 10))
        i1 = lambda y: study.interferer_field(study.sites[0], t, pos - y, pos) + pr
        y0 = reference_ranges.smallest_clear_distance(lambda y: i1(y) > left)
        v[name] = Value(text=">%.1f" % (r + 1000)) if y0 is None else Value(km=r + y0)
    return v, r


def run(exe, p, what):
    args = [exe]
    for key, value in p.items():
        args += ["--set", f"{key}={value}"]
    args += [what, "-"]
    out = subprocess.run(args, capture_output=True, check=True).stdout.decode("utf-8")
    return out.splitlines()


def parse_csv_line(line):
    """Splits a line whose last field may be quoted."""
    if line.endswith('"'):
        head, _, last = line[:-1].partition(',"')
        return head.split(",") + [last.replace('""', '"')]
    return line.split(",")


def check_line(study, got, problems):
    if got[0] != "x (km),Ew steady,Ew tropo,I steady,I tropo,Margin steady (dB),Margin tropo (dB),Dominant":
        problems.append(f"heading {got[0]}")
    want = study.line()
    if len(got) != 1001:
        problems.append(f"{len(got) - 1} rows")
        return want
    for line, row in zip(got[1:], want):
        if row is None:
            continue
        cells = parse_csv_line(line)
        x = row[0]
        if cells[0] != "%d" % x:
            problems.append(f"x {cells[0]} where {x:.0f} was expected")
            break
        bad = [(i, c, w) for i, (c, w) in enumerate(zip(cells[1:7], row[1:7]), start=1)
               if abs(float(c) - w) > TOLERANCE_DB]
        name = study.sites[row[7]][0]
        terms = row[8]
        tie = len(terms) > 1 and terms[-1] - terms[-2] < 1e-6
        if bad or (cells[7] != name and not tie):
            problems.append(f"x = {x:.0f}: got {cells}, expected {['%.3f' % w for w in row[1:7]]} {name}")
            break
    return want


def check_verdict(study, line, r, text, problems, r_shown):
    if r is None or not r >= 1:
        if text != DASH:
            problems.append(f"verdict {text}, expected {DASH}")
        return
    points = line[:int(math.floor(min(r, 1000.0)))]
    if any(row is None for row in points):
        return  # a path past the second implementation's 1000 km
    worst = min(row[6] for row in points)
    holds = worst >= 0
    head = "Protected to %.1f km: %s" % (r_shown, "yes \u2014 worst margin " if holds else "no \u2014 margin ")
    if not text.startswith(head):
        # A worst margin within the rounding of zero may fall either way.
        if abs(worst) > 1e-6:
            problems.append(f"verdict {text!r}, expected it to start {head!r}")
        return
    margin_text, _, rest = text[len(head):].partition(" dB at ")
    km_text, _, name = rest.partition(" km, ")
    margin = float(margin_text.replace(MINUS, "-"))
    if not 1 <= int(km_text) <= len(points):
        problems.append(f"verdict {text!r}: a place outside 1 .. {len(points)} km")
        return
    row = points[int(km_text) - 1]
    if abs(margin - worst) > 0.05 + TOLERANCE_DB or abs(row[6] - worst) > TOLERANCE_DB:
        problems.append(f"verdict {text!r}: the worst margin is {worst:.3f}")
    if name != study.sites[row[7]][0] and not (len(row[8]) > 1 and row[8][-1] - row[8][-2] < 1e-6):
        problems.append(f"verdict {text!r}: dominant there is {study.sites[row[7]][0]}")


def check_ranges(study, p, got, line, problems):
    names = reference_ranges.NAMES + ["Verdict"]
    if [n for n, _ in got] != names:
        problems.append(f"range names {[n for n, _ in got]}")
        return
    texts = {n: t for n, t in got}
    noise_text = texts[names[0]]
    noise = reference_ranges.Value(text=noise_text) if noise_text.startswith(("<", ">")) else \
        reference_ranges.Value(km=float(noise_text))
    want, r = expected_ranges(study, p, noise)

    for name, key in ((names[2], "steady"), (names[3], "tropo"), (names[4], "usable"),
                      (names[5], "sep steady"), (names[6], "sep tropo")):
        text, value = texts[name], want[key]
        if value.text is not None or text in ("<1.0", DASH) or text.startswith(">"):
            if text != value.shown():
                problems.append(f"{name}: got {text}, expected {value.shown()}")
        elif abs(float(text) - value.km) > 0.1 + 1e-9:
            problems.append(f"{name}: got {text}, expected {value.km:.3f}")
    radius_text = p.get("Service radius", "").strip()
    usable = texts[names[4]]
    r_fsi = float(radius_text) if radius_text else (float(usable) if usable[0].isdigit() else None)
    if r_fsi is not None and r is not None and abs(r_fsi - r) > 0.1 + 1e-9:
        return  # the usable ranges already differ (reported above)
    # The radius behind a shown usable range lies within 0.05 km of it.
    spread = 0.05 if not radius_text and r_fsi is not None else 0.0
    tries = []
    for r_try in sorted({r_fsi, None if r_fsi is None else r_fsi - spread, None if r_fsi is None else r_fsi + spread},
                        key=lambda v: -1 if v is None else v):
        found = []
        check_verdict(study, line, r_try, texts["Verdict"], found, r_fsi)
        if not found:
            return
        tries.append(found)
    problems += tries[0]


BASE = {"Frequency": "160", "Power wanted": "30", "Power interferer": "47", "Hant wanted": "40",
        "Hant interferer": "100", "RX type": "0", "Protection Ratio": "0", "Other PR": "0",
        "PR mode": "2", "Distance": "200", "E minimum": "-2", "E median": "18", "Service radius": ""}
STRETCHES = [("", ""), ("", ""), ("0", "30"), ("40", "80"), ("-120", "-20"), ("150", "400"), ("-50", "250")]


def further(k, pos, power="47", hant="100", pr="10", name=""):
    return {f"Interferer {k} position": pos, f"Interferer {k} power": power, f"Interferer {k} Hant": hant,
            f"Interferer {k} PR": pr, f"Interferer {k} name": name}


def drawn_study(rng, count, edition6=False):
    """A study with interferers 2 .. `count` drawn at random: stations,
    protection, time, sea and radius; each site behind the wanted station,
    between the stations or beyond interferer 1. In P.1546-6 also 30-4000
    MHz, the receiver, locations and effective heights."""
    lo, hi = rng.choice(STRETCHES)
    p = dict(BASE, **{
        "Frequency": "%.1f" % rng.uniform(30, 3000),
        "Power wanted": "%.2f" % rng.uniform(0.5, 2000),
        "Power interferer": "%.2f" % rng.uniform(0.5, 2000),
        "Hant wanted": "%.1f" % rng.uniform(10, 600),
        "Hant interferer": "%.1f" % rng.uniform(10, 600),
        "RX type": str(rng.randrange(4)),
        "Protection Ratio": str(rng.randrange(4)),
        "Other PR": "%.1f" % rng.uniform(-40, 20),
        "Distance": str(rng.randrange(20, 400)),
        "E minimum": "%.1f" % rng.uniform(-20, 20),
        "Tropo time": "%.2f" % rng.choice([1, 10, 50, rng.uniform(1, 50)]),
        "Sea from": lo, "Sea to": hi, "Sea type": str(rng.randrange(2)),
        "Service radius": rng.choice(["", "%.1f" % rng.uniform(1, 80)]),
    })
    if edition6:
        p.update({
            "Edition": "1",
            "Frequency": "%.1f" % math.exp(rng.uniform(math.log(30), math.log(4000))),
            "Heff wanted": rng.choice(["", "", "%.1f" % rng.uniform(20, 900)]),
            "Heff interferer": rng.choice(["", "%.1f" % rng.uniform(20, 900)]),
            "Rx height": rng.choice(["1.5", "10", "20"]),
            "Rx area": str(rng.randrange(4)),
            "R2": rng.choice(["", "", "12"]),
            "Locations wanted": rng.choice(["50", "90", "99"]),
            "Locations interferer": rng.choice(["50", "10"]),
        })
    for k in range(2, count + 1):
        where = rng.choice([rng.uniform(-400, -1), rng.uniform(0, float(p["Distance"])), rng.uniform(200, 900)])
        p.update(further(k, "%.1f" % where, "%.2f" % rng.uniform(0.5, 2000), "%.1f" % rng.uniform(10, 600),
                         "%.1f" % rng.choice([10, -30, rng.uniform(-60, 20)]), rng.choice(["", "SITE %d" % k])))
        if edition6:
            p[f"Interferer {k} Heff"] = rng.choice(["", "%.1f" % rng.uniform(20, 900)])
    return p


def parameter_sets():
    # Behind the wanted station, between the stations, beyond interferer 1.
    sets = [dict(BASE, **further(2, "-80", name="BEHIND")),
            dict(BASE, **further(2, "60", "10", "150", "10", "BETWEEN")),
            dict(BASE, **further(2, "350", "500", "300", "-30", "BEYOND")),
            dict(BASE, **further(2, "12.5", "5", "40"), **{"Service radius": "20"}),
            dict(BASE, **further(2, "0.4", "1", "20", "-80"), **{"Service radius": "5"}),
            dict(BASE, **further(2, "200", "47", "100", "10", "TWIN"))]  # the same as interferer 1
    # A near, strong one that sets the usable range with the tropo crossing:
    # what it leaves interferer 1 there is far below the wanted field.
    for time in ("1", "50"):
        sets.append(dict(BASE, **further(2, "-20", "1000", "150", "10", "NEAR"),
                         **{"Distance": "372", "Power interferer": "1", "Tropo time": time}))
    rng = random.Random(22)
    sets += [drawn_study(rng, 2 + n % 9) for n in range(24)]
    return sets


def parameter_sets_v6():
    """P.1546-6 studies: receivers of every area, heights, R2 and locations,
    effective heights of the stations and of further interferers, sea
    stretches; the sites behind, between and beyond."""
    rng = random.Random(2261546)
    return [drawn_study(rng, 2 + (n * 4) % 9, edition6=True) for n in range(10)]


def main():
    exe, data_dir = sys.argv[1], sys.argv[2]
    data6_dir = sys.argv[3] if len(sys.argv) > 3 else None
    for folder in filter(None, (data_dir, data6_dir)):
        if not os.path.isdir(folder):
            print(f"no tabulation at {folder}")
            return 1
    model = reference_study.Model(reference_study.load(data_dir))
    curves6 = second.Curves(data6_dir) if data6_dir else None
    failures = 0
    sets = parameter_sets() + (parameter_sets_v6() if data6_dir else [])
    for p in sets:
        study = Study(model, p, curves6)
        problems = []
        line = check_line(study, run(exe, p, "--line"), problems)
        got_ranges = [parse_csv_line(row) for row in run(exe, p, "--ranges")[1:]]
        check_ranges(study, p, [(row[0], row[1]) for row in got_ranges], line, problems)
        if problems:
            failures += 1
            print(f"FAIL {p}:\n  " + "\n  ".join(problems))
    print(f"{len(sets) - failures} passed, {failures} failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
