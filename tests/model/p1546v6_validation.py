#!/usr/bin/env python3
"""Runs the 52 published validation points of the ITU-R reference
implementation of P.1546-6 through `fsi-study point --terrain` and checks the
field strength against the one each log reports, within 0.001 dB.

usage: p1546v6_validation.py FSI_STUDY VALIDATION_DIR
VALIDATION_DIR holds the path profiles (*.csv) and results/*_log.csv
(data/p1546-6/validation of the project); a missing or empty folder is a
failure.

The inputs are the ones the logs record; the terminal terrain heights are the
first and last heights of the profile, theta_eff2 is the terrain clearance
angle and wa is 500 m, as the reference's own validation run sets them. The
zones are the log's land and sea lengths (land first), sea of no stated
temperature. hb is given where the log has it (paths below 15 km), and h1 is
given as heff: the log's h1 is heff from 15 km on and hb below.
"""
import glob
import os
import re
import subprocess
import sys

TOLERANCE_DB = 0.001


def log_values(path):
    values = {}
    with open(path, encoding="utf-8") as f:
        for line in f:
            parts = line.rstrip("\n").split(",")
            if len(parts) >= 4:
                values[parts[0].strip()] = parts[3].strip()
    return values


def terminal_heights(profile):
    with open(profile, encoding="utf-8") as f:
        lines = f.read().splitlines()
    start = lines.index("{Begin of Profile}")
    count = int(lines[start + 1].split(",")[1])
    points = [line.split(",") for line in lines[start + 2:start + 2 + count]]
    return points[0][1], points[-1][1]


def arguments(log, profile):
    v = log_values(log)
    htter, hrter = terminal_heights(profile)
    zones = []
    for kind, key in (("Land", "Land path (km)"), ("Sea", "See path (km)")):
        if float(v[key]) > 0:
            zones.append(f"{kind}:{v[key]}")
    args = ["point", "--frequency", v["Frequency f (MHz)"], "--time", v["Percentage time t (%)"],
            "--locations", v["Percentage location q (%)"], "--zones", ",".join(zones),
            "--ha", v["Tx antenna height a. g. ha (m)"], "--heff", v["Tx antenna height h1 (m)"],
            "--h2", v["Rx antenna height a. g. h2 (m)"], "--R2", v["Rx clutter height R2 (m)"],
            "--area", v["Rx clutter type"], "--R1", v["Tx clutter height R1 (m)"],
            "--terrain", "--tca", v["Terrain clearance angle tca (deg)"],
            "--eff1", v["Tx effective TCA  theta_eff1 (deg)"], "--eff2", v["Terrain clearance angle tca (deg)"],
            "--htter", htter, "--hrter", hrter, "--wa", "500", "--erp", v["Tx Power (kW)"]]
    if v.get("Tx antenna height hb (m)", ""):
        args += ["--hb", v["Tx antenna height hb (m)"]]
    return args, float(v["Resulting field strength for given PTx (dBuV/m)"])


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    fsi_study, folder = sys.argv[1], sys.argv[2]
    logs = sorted(glob.glob(os.path.join(folder, "results", "*_log.csv")))
    if len(logs) != 52:
        sys.exit(f"expected the 52 validation logs in {folder}/results, found {len(logs)}")
    failures = []
    worst = 0.0
    for log in logs:
        profile = os.path.join(folder, re.sub(r"_\d+_log\.csv$", ".csv", os.path.basename(log)))
        args, expected = arguments(log, profile)
        run = subprocess.run([fsi_study] + args, capture_output=True, text=True)
        lines = run.stdout.splitlines()
        if run.returncode != 0 or len(lines) != 2 or lines[0] != "E (dBuV/m),Lb (dB)":
            failures.append(f"{os.path.basename(log)}: exit {run.returncode}, {run.stdout!r} {run.stderr!r}")
            continue
        field = float(lines[1].split(",")[0])
        worst = max(worst, abs(field - expected))
        if abs(field - expected) > TOLERANCE_DB:
            failures.append(f"{os.path.basename(log)}: {field} against {expected} dB(uV/m)")
    for failure in failures:
        print(failure)
    print(f"{len(logs) - len(failures)} of {len(logs)} validation points within {TOLERANCE_DB} dB "
          f"(largest difference {worst:.6f} dB)")
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
