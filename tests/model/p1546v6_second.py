#!/usr/bin/env python3
"""A second, independent implementation of the P.1546-6 prediction without
terrain information, written from the Recommendation's equations and the
list of the ITU-R reference implementation's departures from them (README,
section on P.1546-6). Python standard library only.

As a program it checks itself against the stored predictions of the
reference implementation (data/p1546-6/reference_pathinfo0.csv): E and Lb
within 0.01 dB, and no value wherever the reference has none.

usage: p1546v6_second.py DATA_DIR
  DATA_DIR  data/p1546-6 of the project (the tabulation and the stored table).

As a module it gives the field of a station at any distance, for checking
P.1546-6 study tables cell by cell:

    curves = Curves(DATA_DIR)
    station = Station(curves, f=900, t=50, ha=30, heff=30, h2=1.5, area="Urban")
    station.field([("Land", 12.0), ("Warm", 8.0)])   # dBuV/m for 1 kW
    station.field_land_sea(20.0, 8.0, "Warm")        # the same path
    basic_loss(e, 900)

A prediction the reference gives no value for raises NoValue.
"""
import csv
import math
import os
import sys

DISTANCES = [float(d) for d in list(range(1, 21)) + list(range(25, 101, 5)) + list(range(110, 201, 10))
             + list(range(225, 1001, 25))]
HEIGHTS = [10.0, 20.0, 37.5, 75.0, 150.0, 300.0, 600.0, 1200.0]
COLUMNS = ["h10", "h20", "h37.5", "h75", "h150", "h300", "h600", "h1200"]
BANDS = [100.0, 600.0, 2000.0]
NU_FACTOR = {100.0: 1.35, 600.0: 3.31, 2000.0: 6.0}  # K_nu of eq. (12b)
USUAL_R2 = {"Rural": 10.0, "Suburban": 10.0, "Urban": 15.0, "Dense Urban": 20.0, "Sea": 10.0}
SIGMA_NO_TERRAIN = {"Rural": 12.0, "Suburban": 10.0, "Urban": 8.0, "Dense Urban": 8.0, "Sea": 0.0}


class NoValue(Exception):
    pass


class Curves:
    """The 24 tables: (band, time %, 'land' | 'sea' | 'cold' | 'warm') -> {height: values}."""

    FILES = {(50, "land"): "land_50", (10, "land"): "land_10", (1, "land"): "land_1", (50, "sea"): "sea_50",
             (10, "cold"): "coldsea_10", (1, "cold"): "coldsea_1", (10, "warm"): "warmsea_10",
             (1, "warm"): "warmsea_1"}

    def __init__(self, data_dir):
        self.tables = {}
        for (time, kind), suffix in self.FILES.items():
            for band in BANDS:
                with open(os.path.join(data_dir, f"{int(band)}MHz_{suffix}.csv"), newline="") as f:
                    rows = list(csv.DictReader(f))
                if [float(r["distance_km"]) for r in rows] != DISTANCES:
                    raise ValueError(f"{suffix}: unexpected distances")
                self.tables[(band, time, kind)] = {h: [float(r[c]) for r in rows] for h, c in zip(HEIGHTS, COLUMNS)}

    def curve(self, band, time, kind, height):
        if time == 50 and kind != "land":
            kind = "sea"
        return self.tables[(band, time, kind)][height]


def bracket(values, x):
    """(lo, hi) nominal values around x; (x, x) when x is one of them; the two
    first or last ones outside."""
    if x in values:
        return x, x
    if x < values[0]:
        return values[0], values[1]
    if x > values[-1]:
        return values[-2], values[-1]
    hi = next(v for v in values if v > x)
    return values[values.index(hi) - 1], hi


def log_interpolate(x, lo, hi, e_lo, e_hi):
    if lo == hi:
        return e_lo
    return e_lo + (e_hi - e_lo) * math.log10(x / lo) / math.log10(hi / lo)


def curve_at(curve, d):
    """Eq. (13): a curve read at any distance, log-interpolated."""
    lo, hi = bracket(DISTANCES, d)
    return log_interpolate(d, lo, hi, curve[DISTANCES.index(lo)], curve[DISTANCES.index(hi)])


def free_space(d):
    return 106.9 - 20 * math.log10(d)  # eq. (2)


def sea_enhancement(d, t):
    return 2.38 * (1 - math.exp(-d / 8.94)) * math.log10(50 / t)  # eq. (3)


def d06(f, h1, h2):
    """Eq. (41): the path with just 0.6 Fresnel clearance, km."""
    h1 = max(h1, 0.0)
    df = 0.0000389 * f * h1 * h2
    dh = 4.1 * (math.sqrt(h1) + math.sqrt(h2))
    return max(df * dh / (df + dh), 0.001)


def j_of(nu):
    return 6.9 + 20 * math.log10(math.sqrt((nu - 0.1) ** 2 + 1) + nu - 0.1)  # eq. (12a)


def qi(x):
    """Annex 5, section 16, with the Recommendation's constants."""
    if x > 0.5:
        return -qi(1 - x)
    t = math.sqrt(-2 * math.log(x))
    return t - ((0.010328 * t + 0.802853) * t + 2.515516698) / (((0.001308 * t + 0.189269) * t + 1.432788) * t + 1)


def basic_loss(e_1kw, f):
    return 139.3 - e_1kw + 20 * math.log10(f)  # eq. (40)


class Station:
    def __init__(self, curves, f, t, ha, heff, h2, area, q=50.0, r2=None, r1=None):
        if not 30 <= f <= 4000 or not 1 <= t <= 50 or not 1 <= q <= 99:
            raise NoValue("f, t or q outside the model")
        if h2 < (3 if area == "Sea" else 1):
            raise NoValue("h2 too low")
        self.curves, self.f, self.t, self.q = curves, f, t, q
        self.ha, self.heff, self.h2, self.area = ha, heff, h2, area
        self.r2 = USUAL_R2[area] if r2 is None else r2
        self.r1 = r1
        self.k_h2 = 3.2 + 6.2 * math.log10(f)

    # --- h1, section 3 -------------------------------------------------
    def h1(self, d, one_sea_zone):
        if one_sea_zone:
            if self.heff < 3:  # the reference has no value there
                raise NoValue("all-sea path with heff below 3 m")
            h = self.heff
        elif d <= 3:
            h = self.ha  # eq. (4)
        elif d < 15:
            h = self.ha + (self.heff - self.ha) * (d - 3) / 12  # eq. (5)
        else:
            h = self.heff  # eq. (7)
        return min(h, 3000.0)

    # --- steps 7 to 9 at one nominal time ---------------------------------
    def band_field(self, band, time, kind, h1, d, e_max):
        curve = lambda h: self.curves.curve(band, time, kind, h)
        if h1 >= 10:
            lo, hi = bracket(HEIGHTS, h1)  # eq. (8), 600/1200 m above 1200 m
            e = log_interpolate(h1, lo, hi, curve_at(curve(lo), d), curve_at(curve(hi), d))
            return min(e, e_max)
        e10, e20 = curve_at(curve(10.0), d), curve_at(curve(20.0), d)
        c_neg10 = 6.03 - self.j_or_zero(NU_FACTOR[band] * math.degrees(math.atan(10 / 9000)))
        e_zero = e10 + 0.5 * (e10 - e20 + c_neg10)  # eq. (9a), (9b)
        below_ten = e_zero + 0.1 * h1 * (e10 - e_zero)  # eq. (9)
        if kind == "land":
            if h1 >= 0:
                return below_ten
            return e_zero + 6.03 - self.j_or_zero(NU_FACTOR[band] * math.degrees(math.atan(-h1 / 9000)))  # eq. (12)
        # Sea, eq. (10) and (11); the reference takes the actual frequency
        # for D06 and divides by ln 2 in (11c).
        dh1, d20 = d06(self.f, h1, 10), d06(self.f, 20, 10)
        if d <= dh1:
            return e_max
        if d < d20:
            e_d20 = curve_at(curve(10.0), d20) + (curve_at(curve(20.0), d20) - curve_at(curve(10.0), d20)) * \
                math.log10(h1 / 10) / math.log10(2)
            e_dh1 = free_space(dh1) + sea_enhancement(dh1, self.t)
            return e_dh1 + (e_d20 - e_dh1) * math.log10(d / dh1) / math.log10(d20 / dh1)
        e_prime = e10 + (e20 - e10) * math.log10(h1 / 10) / math.log(2)
        fs = (d - d20) / d
        return e_prime * (1 - fs) + below_ten * fs

    @staticmethod
    def j_or_zero(nu):
        return j_of(nu) if nu > -0.7806 else 0.0

    def nominal_field(self, time, kind, h1, d, e_max):
        lo, hi = bracket(BANDS, self.f)
        e = log_interpolate(self.f, lo, hi, self.band_field(lo, time, kind, h1, d, e_max),
                            self.band_field(hi, time, kind, h1, d, e_max))
        return min(e, e_max) if lo != hi and self.f > 2000 else e

    def zone_field(self, kind, h1, d, e_max):
        def at(time):
            d600 = d06(600, h1, 10)
            if kind != "land" and self.f < 100 and d < d600:  # eq. (15)
                df = d06(self.f, h1, 10)
                if d <= df:
                    return e_max
                e_df = free_space(df) + sea_enhancement(df, self.t)
                e600 = self.nominal_field(time, kind, h1, d600, e_max)
                return e_df + (e600 - e_df) * math.log10(d / df) / math.log10(d600 / df)
            return self.nominal_field(time, kind, h1, d, e_max)

        lo, hi = bracket([1.0, 10.0, 50.0], self.t)
        if lo == hi:
            return at(int(lo))
        q_inf, q_sup, q_t = qi(lo / 100), qi(hi / 100), qi(self.t / 100)
        return at(int(hi)) * (q_inf - q_t) / (q_inf - q_sup) + at(int(lo)) * (q_t - q_sup) / (q_inf - q_sup)  # (16)

    # --- the corrections ---------------------------------------------------
    def slope_distance(self, d):
        return math.sqrt(d * d + 1e-6 * (self.ha - self.h2) ** 2)  # eq. (37a)

    def receiver_correction(self, h1, d):
        if self.area == "Rural":
            return self.k_h2 * math.log10(self.h2 / 10)
        if self.area == "Sea":
            c10 = self.k_h2 * math.log10(self.h2 / 10)
            if self.h2 >= 10 or d >= d06(self.f, h1, 10):
                return c10
            dh2 = d06(self.f, h1, self.h2)
            if d <= dh2:
                return 0.0
            return c10 * math.log10(d / dh2) / math.log10(d06(self.f, h1, 10) / dh2)  # eq. (29)
        # Suburban as urban, as the reference does; eq. (27), (28a), (28b).
        r = max((1000 * d * self.r2 - 15 * h1) / (1000 * d - 15), 1.0)
        if self.h2 < r:
            h_dif = r - self.h2
            nu = 0.0108 * math.sqrt(self.f) * math.sqrt(h_dif * math.degrees(math.atan(h_dif / 27)))
            c = 6.03 - j_of(nu)
        else:
            c = self.k_h2 * math.log10(self.h2 / r)
        if r < 10:
            c -= self.k_h2 * math.log10(10 / r)
        return c

    def transmitter_clutter(self):
        if self.r1 is None:
            return 0.0
        h_dif = self.ha - self.r1
        nu = 0.0108 * math.sqrt(self.f) * math.sqrt(h_dif * math.degrees(math.atan(h_dif / 27)))
        nu = nu if self.r1 >= self.ha else -nu  # eq. (30)
        return -j_of(nu) if nu > -0.7806 else 0.0

    # --- the whole prediction ----------------------------------------------
    def field(self, zones):
        """dBuV/m for 1 kW over `zones`, [(kind, km), ...] from the transmitter,
        kind 'Land', 'Sea', 'Cold' or 'Warm'."""
        kinds = [k for k, _ in zones]
        to_warm = len(zones) > 1 and "Warm" in kinds
        land = sum(km for k, km in zones if k == "Land")
        cold = sum(km for k, km in zones if k == "Sea" or (k == "Cold" and not to_warm))
        warm = sum(km for k, km in zones if k == "Warm" or (k == "Cold" and to_warm))
        d = land + cold + warm
        if not 0 < d <= 1000:
            raise NoValue("distance outside the model")
        h1 = self.h1(d, len(zones) == 1 and kinds[0] != "Land")
        e_max = free_space(d) + (cold + warm) * sea_enhancement(d, self.t) / d + \
            20 * math.log10(d / self.slope_distance(d))  # eq. (42) and the slope term on it
        location = 0.0 if self.q == 50 else qi(self.q / 100) * SIGMA_NO_TERRAIN[self.area]
        if d <= 0.04:  # eq. (38): free space at the slope distance
            return min(free_space(self.slope_distance(d)) + location, e_max)
        if cold + warm > 0 and h1 <= 0:
            raise NoValue("sea curves below h1 = 0 m")
        dd = max(d, 1.0)
        fields = {kind: self.zone_field(kind, h1, dd, e_max) for kind, km in
                  (("land", land), ("cold", cold), ("warm", warm)) if km > 0}
        sea_km = cold + warm
        if sea_km == 0:
            e = fields["land"]
        else:
            e_sea = (fields.get("cold", 0.0) * cold + fields.get("warm", 0.0) * warm) / sea_km
            if land == 0:
                e = e_sea
            else:  # eq. (23) to (26)
                a0 = 1 - (1 - sea_km / d) ** (2 / 3)
                a = a0 ** max(1.0, 1 + (e_sea - fields["land"]) / 40)
                e = (1 - a) * fields["land"] + a * e_sea
        e += self.receiver_correction(h1, d)  # at the real length, as the reference does
        e += self.transmitter_clutter()
        e += 20 * math.log10(dd / self.slope_distance(dd))  # eq. (37)
        if d < 1:  # eq. (38)
            s, s_inf, s_sup = self.slope_distance(d), self.slope_distance(0.04), self.slope_distance(1)
            e_inf = free_space(s_inf)
            e = e_inf + (e - e_inf) * math.log10(s / s_inf) / math.log10(s_sup / s_inf)
        return min(e + location, e_max)

    def field_land_sea(self, d, sea_km, sea_kind):
        """A study path: `sea_km` of sea of one kind on a path of d km."""
        if sea_km <= 0:
            return self.field([("Land", d)])
        if sea_km >= d:
            return self.field([(sea_kind, d)])
        return self.field([("Land", d - sea_km), (sea_kind, sea_km)])


def check_stored_table(data_dir):
    curves = Curves(data_dir)
    with open(os.path.join(data_dir, "reference_pathinfo0.csv"), newline="") as f:
        rows = list(csv.DictReader(f))
    if len(rows) < 1000:
        sys.exit("the stored table is missing")
    failures, worst = [], 0.0
    for number, row in enumerate(rows, start=2):
        zones = [(z.split(":")[0], float(z.split(":")[1])) for z in row["zones"].split(";")]
        try:
            station = Station(curves, float(row["f"]), float(row["t"]), float(row["ha"]), float(row["heff"]),
                              float(row["h2"]), row["area"], q=float(row["q"]), r2=float(row["R2"]),
                              r1=float(row["R1"]) if row["R1"] else None)
            e = station.field(zones)
            lb = basic_loss(e, station.f)
        except NoValue:
            if row["E"] != "none":
                failures.append(f"line {number}: no value here, the reference has {row['E']}")
            continue
        if row["E"] == "none":
            failures.append(f"line {number}: {e:.4f} where the reference has no value")
            continue
        difference = max(abs(e - float(row["E"])), abs(lb - float(row["Lb"])))
        worst = max(worst, difference)
        if difference > 0.01:
            failures.append(f"line {number}: E {e:.6f} Lb {lb:.6f} against {row['E']} {row['Lb']}")
    for failure in failures:
        print(failure)
    print(f"{len(rows) - len(failures)} of {len(rows)} stored reference cases agree; "
          f"largest difference {worst:.6f} dB")
    return not failures


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    sys.exit(0 if check_stored_table(sys.argv[1]) else 1)
