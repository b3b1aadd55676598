#!/usr/bin/env python3
"""Writes data/p1546-6/reference_pathinfo0.csv: predictions of the ITU-R WP 3K
reference implementation of P.1546-6 (its Python version, "Py1546") for a
fixed set of cases without terrain information (pathinfo = 0).

usage: tools/p1546v6_reference_table.py REFERENCE_DIR [OUTPUT]
  REFERENCE_DIR  a folder holding the reference as the package Py1546
                 (Py1546/__init__.py, Py1546/P1546.py, Py1546/P1546.npz),
                 kept outside the repository; the reference needs numpy
                 (Debian: python3-numpy), so run this with a Python that has it.
  OUTPUT         default data/p1546-6/reference_pathinfo0.csv.

Only the output is kept in the project; the reference's code never is. The
cases are drawn with a fixed seed, so a run gives the same table. A case the
reference gives no value for (it raises, or its value is not a number) is
written with E and Lb "none": fsi must refuse those.

Columns: f (MHz), t (%), q (%), zones (KIND:KM;... from the transmitter), ha,
heff, h2, R2 (m), area, R1 (m, empty: none), E (dBuV/m for 1 kW), Lb (dB).
"""
import csv
import importlib
import math
import os
import random
import sys
import warnings

FREQUENCIES = [30, 45, 80, 100, 150, 230, 450, 600, 900, 1500, 2000, 2600, 3500, 4000]
TIMES = [1, 2, 5, 10, 20, 35, 50]
LOCATIONS = [1, 5, 10, 30, 50, 50, 50, 70, 90, 99]
DISTANCES = [0.03, 0.2, 0.7, 1, 2, 3, 4.5, 8, 10, 14, 15, 20, 27, 50, 75, 100, 140, 200, 330, 500, 760, 1000]
HEIGHTS = [0, 1.5, 3, 5, 8, 10, 15, 25, 37.5, 60, 100, 150, 300, 700, 1200, 2000]
AREAS = ["Rural", "Suburban", "Urban", "Dense Urban", "Sea"]
USUAL_R2 = {"Rural": 10, "Suburban": 10, "Urban": 15, "Dense Urban": 20, "Sea": 10}
ZONE_SETS = [["Land"], ["Land"], ["Land"], ["Sea"], ["Cold"], ["Warm"], ["Land", "Sea"], ["Sea", "Land"],
             ["Land", "Warm"], ["Cold", "Land"], ["Land", "Cold", "Land"], ["Cold", "Warm"],
             ["Land", "Cold", "Warm"], ["Sea", "Warm"]]


def draw_case(rng):
    area = rng.choice(AREAS)
    ha = rng.choice(HEIGHTS)
    heff_kind = rng.random()
    if heff_kind < 0.35:
        heff = ha
    elif heff_kind < 0.55:
        heff = rng.choice([-300, -60, -23.125, -5, -1])
    elif heff_kind < 0.8:
        heff = rng.choice(HEIGHTS)
    else:
        heff = rng.choice([2500, 3200, 4.2, 12, 580, 1500])
    if area == "Sea":
        h2 = rng.choice([3, 4, 6, 9.5, 10, 15, 30])
    else:
        h2 = rng.choice([1, 1.5, 2, 5, 8, 10, 12, 20, 35])
    r2 = rng.choice([USUAL_R2[area], USUAL_R2[area], 0, 5, 8, 25])
    r1 = rng.choice([None, None, 0, 10, 20, 70])
    d = rng.choice(DISTANCES)
    kinds = rng.choice(ZONE_SETS)
    if len(kinds) == 1:
        zones = [(kinds[0], d)]
    else:
        cuts = sorted(rng.uniform(0.05, 0.95) for _ in range(len(kinds) - 1))
        edges = [0] + cuts + [1]
        # Rounded down, so that the zones never add up to more than d.
        zones = [(k, math.floor(d * (edges[i + 1] - edges[i]) * 1e4) / 1e4) for i, k in enumerate(kinds)]
        zones = [(k, km) for k, km in zones if km > 0]
    return {"f": rng.choice(FREQUENCIES + [rng.uniform(30, 4000)]), "t": rng.choice(TIMES + [rng.uniform(1, 50)]),
            "q": rng.choice(LOCATIONS), "zones": zones, "ha": ha, "heff": heff, "h2": h2, "R2": r2, "area": area,
            "R1": r1}


def fixed_cases():
    """The corners worth a case each, whatever the draw."""
    cases = []
    base = {"f": 600, "t": 50, "q": 50, "ha": 37.5, "heff": 37.5, "h2": 10, "R2": 10, "area": "Rural", "R1": None}
    for d in [1, 2.999, 3, 3.001, 9, 14.999, 15, 15.001]:  # the h1 rule's ends
        cases.append(dict(base, ha=20, heff=300, zones=[("Land", d)]))
    for heff in [-100, -10, 0, 4, 9.99, 10, 1200, 3000, 3500]:  # low, negative, high and capped h1
        cases.append(dict(base, ha=heff if heff >= 0 else 10, heff=heff, zones=[("Land", 40)]))
    for heff in [2.9, 3, 5]:  # all-sea h1 below 3 m has no value
        cases.append(dict(base, t=10, ha=heff, heff=heff, zones=[("Sea", 20)]))
    for f in [30, 60, 99.9]:  # the 0.6 Fresnel rule of sea paths below 100 MHz
        for d in [1, 5, 20, 60]:
            cases.append(dict(base, f=f, t=1, ha=50, heff=50, zones=[("Warm", d)]))
    for area in AREAS:  # each area, a receiver below and above its clutter
        for h2 in [3, 12]:
            cases.append(dict(base, area=area, R2=USUAL_R2[area], h2=h2, q=10, zones=[("Land", 5)]))
    for f in [2000, 2500, 4000]:  # the maximum above 2000 MHz
        cases.append(dict(base, f=f, t=1, ha=1200, heff=1200, zones=[("Warm", 2)]))
    cases.append(dict(base, t=1, zones=[("Cold", 10), ("Warm", 10)]))  # cold and warm: all warm
    cases.append(dict(base, t=1, zones=[("Sea", 10), ("Warm", 10)]))  # "Sea" stays cold
    return cases


def zones_text(zones):
    return ";".join(f"{kind}:{km!r}" for kind, km in zones)


def run(reference, case):
    d_v = [km for _, km in case["zones"]]
    path_c = [kind for kind, _ in case["zones"]]
    r1 = [] if case["R1"] is None else case["R1"]
    try:
        with warnings.catch_warnings():
            warnings.simplefilter("ignore")
            result = reference.bt_loss(case["f"], case["t"], case["heff"], case["h2"], case["R2"], case["area"], d_v,
                                       path_c, 0, case["q"], [], 1, case["ha"], [], r1, [], [], [], [], [], 0, [])
        e, lb = float(result[0]), float(result[1])
    except Exception:  # the reference's own refusals, and its failures
        return None
    if not (math.isfinite(e) and math.isfinite(lb)):
        return None
    return e, lb


def main():
    if len(sys.argv) not in (2, 3):
        sys.exit(__doc__)
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    output = sys.argv[2] if len(sys.argv) == 3 else os.path.join(root, "data", "p1546-6", "reference_pathinfo0.csv")
    sys.path.insert(0, os.path.abspath(sys.argv[1]))
    reference = importlib.import_module("Py1546.P1546")
    rng = random.Random(1546)
    cases = fixed_cases() + [draw_case(rng) for _ in range(2000)]
    with open(output, "w", newline="") as f:
        out = csv.writer(f, lineterminator="\n")
        out.writerow(["f", "t", "q", "zones", "ha", "heff", "h2", "R2", "area", "R1", "E", "Lb"])
        for case in cases:
            result = run(reference, case)
            values = ["none", "none"] if result is None else [f"{result[0]:.6f}", f"{result[1]:.6f}"]
            out.writerow([f"{case['f']:.10g}", f"{case['t']:.10g}", f"{case['q']:g}", zones_text(case["zones"]),
                          f"{case['ha']:g}", f"{case['heff']:g}", f"{case['h2']:g}", f"{case['R2']:g}", case["area"],
                          "" if case["R1"] is None else f"{case['R1']:g}"] + values)


if __name__ == "__main__":
    main()
