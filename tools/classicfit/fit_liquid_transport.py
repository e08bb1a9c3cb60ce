#!/usr/bin/env python3
"""Fits the saturated-liquid transport branches near the critical point that the classic
correlations of methane and air do not cover, and prints them as C++ data.

usage: fit_liquid_transport.py TABLES [thin OUT_DIR]

TABLES is the folder holding one sub-folder per fluid of the reference tables (saturation.csv).

Methane, liquid viscosity from 140 K to the critical point (190.555 K): ln mu = sum c_i w^i,
w = (1 - T/Tc)^(1/3), i = 0..3, fitted to R50/saturation.csv (mu_liq_Pa_s) from 140 K up. The
correlation below 140 K is 5 % above the table at 140 K; the fluid multiplies the fit by
1 + delta ((150 - T)/10)^2 below 150 K, delta chosen so that both branches meet at 140 K.

Air, liquid thermal conductivity from 120 K to the critical point (132.5 K): the tables hold no air,
so the shape comes from its components at the same reduced temperature (corresponding states):
k_cs(T) = sum x_j k_j(T Tc_j / Tc) over nitrogen, oxygen and argon (mole fractions 0.7809, 0.2095,
0.0096; R728, R732, R740 saturation.csv, k_liq_W_mK, interpolated linearly). The estimate is 55 %
above air's own correlation below 120 K, which is kept: k = sum e_i w^i, i = 0..3, fitted to k_cs
from 120 K to 0.998 Tc and scaled so that it meets the correlation at 120 K.

thin OUT_DIR: writes OUT_DIR/R50/liquid_viscosity.csv (T_K, mu_liq_Pa_s from 140 K, every 5 K and the
last row below Tc), the rows the methane test compares with.
"""
import csv
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from fit_reynolds import lstsq  # noqa: E402

METHANE_TC = 190.555
AIR_TC = 132.5
AIR_COMPONENTS = [("R728", 0.7809), ("R732", 0.2095), ("R740", 0.0096)]


def read_sat(tables, fluid):
    with open(os.path.join(tables, fluid, "saturation.csv"), newline="") as f:
        return list(csv.DictReader(f))


def table_tc(tables, fluid):
    with open(os.path.join(tables, "fluids.csv"), newline="") as f:
        for r in csv.DictReader(f):
            if r["folder"] == fluid:
                return float(r["T_crit_K"])
    raise KeyError(fluid)


def w_of(T, Tc):
    return (1.0 - T / Tc) ** (1.0 / 3.0)


def series(c, w):
    return sum(ci * w ** i for i, ci in enumerate(c))


def methane_first_branch(T):
    return math.exp(266.385 / T - 4.54005) / 1000.0


def fit_methane(tables):
    sat = read_sat(tables, "R50")
    pts = [(float(r["T_K"]), float(r["mu_liq_Pa_s"])) for r in sat if 140.0 <= float(r["T_K"]) < METHANE_TC]
    c = lstsq([[w_of(T, METHANE_TC) ** i for i in range(4)] for T, _ in pts], [math.log(m) for _, m in pts])
    delta = methane_first_branch(140.0) / math.exp(series(c, w_of(140.0, METHANE_TC))) - 1.0

    def mu(T):
        f = 1.0 + delta * ((150.0 - T) / 10.0) ** 2 if T < 150.0 else 1.0
        return math.exp(series(c, w_of(T, METHANE_TC))) * f

    worst = max(abs(mu(T) / m - 1.0) for T, m in pts if T >= 150.0)
    return c, delta, worst, pts


def air_first_branch(T):
    return T * (-0.001736 - 1.998e-06 * T) + 0.28425


def fit_air(tables):
    comps = []
    for fluid, x in AIR_COMPONENTS:
        sat = read_sat(tables, fluid)
        comps.append(([(float(r["T_K"]), float(r["k_liq_W_mK"])) for r in sat], table_tc(tables, fluid), x))

    def interp(tab, T):
        for (a, ka), (b, kb) in zip(tab, tab[1:]):
            if a <= T <= b:
                return ka + (kb - ka) * (T - a) / (b - a)
        raise ValueError(T)

    def k_cs(T):
        return sum(x * interp(tab, T / AIR_TC * tc) for tab, tc, x in comps)

    Ts = [120.0 + 0.1 * i for i in range(int((0.998 * AIR_TC - 120.0) / 0.1) + 1)]
    e = lstsq([[w_of(T, AIR_TC) ** i for i in range(4)] for T in Ts], [k_cs(T) for T in Ts])
    scale = air_first_branch(120.0) / series(e, w_of(120.0, AIR_TC))
    worst = max(abs(series(e, w_of(T, AIR_TC)) / k_cs(T) - 1.0) for T in Ts)
    return [v * scale for v in e], scale, worst


def main():
    tables = sys.argv[1]
    c, delta, worst, pts = fit_methane(tables)
    print("// methane liquid viscosity, ln(mu / Pa s) = sum c_i w^i; worst deviation from 150 K: %.2f %%"
          % (100.0 * worst))
    print("constexpr double MuLiqHigh[4] = {%s};" % ", ".join("%.10e" % v for v in c))
    print("constexpr double MuLiqBlend = %.10e;" % delta)
    e, scale, worst_air = fit_air(tables)
    print("// air liquid conductivity, k = sum e_i w^i (W/(m K)); the corresponding-states estimate"
          " times %.4f, fitted within %.2f %%" % (scale, 100.0 * worst_air))
    print("constexpr double CondLiqHigh[4] = {%s};" % ", ".join("%.10e" % v for v in e))
    if len(sys.argv) > 3 and sys.argv[2] == "thin":
        out = os.path.join(sys.argv[3], "R50")
        os.makedirs(out, exist_ok=True)
        keep = [p for p in pts if abs(p[0] / 5.0 - round(p[0] / 5.0)) < 1e-9] + [pts[-1]]
        with open(os.path.join(out, "liquid_viscosity.csv"), "w", newline="") as f:
            w = csv.writer(f, lineterminator="\n")
            w.writerow(["T_K", "mu_liq_Pa_s"])
            sat = {float(r["T_K"]): r for r in read_sat(tables, "R50")}
            for T, _ in keep:
                w.writerow([sat[T]["T_K"], sat[T]["mu_liq_Pa_s"]])


if __name__ == "__main__":
    main()
