#!/usr/bin/env python3
"""Writes the thinned copies of a fluid's reference tables that the fluid tests read.

usage: thin_tables.py TABLE_DIR OUT_DIR [SAT_STEP [VAP_STEP [PHASES [EXTRA]]]]

saturation.csv: the first row, the rows at multiples of SAT_STEP kelvin (default 5) and the two rows
beside the normal boiling point (101325 Pa); single_phase_vapour.csv: the vapour rows on the
isotherms at multiples of VAP_STEP kelvin (default 20); PHASES (default "vapour") is a comma-separated
list of the phases copied to it ("vapour,supercritical" for a fluid checked above its critical
point too). EXTRA (default none) is a comma-separated list of further rows: "top", the saturation row
2 K below the table's critical temperature (the top of the range the fluid tests check), "first",
the first row of single_phase.csv (the vapour at the lowest temperature and density), and
"liquid=STEP", single_phase_liquid.csv: the liquid rows on the isotherms at multiples of STEP kelvin
(the subcooled liquid), with the columns of single_phase_vapour.csv. Values are copied unchanged.
"""
import csv
import os
import sys

SAT_COLS = ["T_K", "p_bubble_Pa", "p_dew_Pa", "rho_liq_kg_m3", "rho_vap_kg_m3", "h_liq_J_kg", "h_vap_J_kg",
            "s_liq_J_kgK", "s_vap_J_kgK"]
VAP_COLS = ["T_K", "rho_kg_m3", "p_Pa", "u_J_kg", "h_J_kg", "s_J_kgK"]


def on_step(T, step):
    return abs(T / step - round(T / step)) < 1e-9


def main():
    src, out = sys.argv[1], sys.argv[2]
    sat_step = float(sys.argv[3]) if len(sys.argv) > 3 else 5.0
    vap_step = float(sys.argv[4]) if len(sys.argv) > 4 else 20.0
    phases = (sys.argv[5] if len(sys.argv) > 5 else "vapour").split(",")
    extra = sys.argv[6].split(",") if len(sys.argv) > 6 else []
    liq_step = next((float(e.split("=", 1)[1]) for e in extra if e.startswith("liquid=")), None)
    with open(os.path.join(src, "saturation.csv"), newline="") as f:
        sat = list(csv.DictReader(f))
    with open(os.path.join(src, "single_phase.csv"), newline="") as f:
        single = list(csv.DictReader(f))
    keep = set([0])
    for i, r in enumerate(sat):
        if on_step(float(r["T_K"]), sat_step):
            keep.add(i)
        if i and float(sat[i - 1]["p_dew_Pa"]) < 101325.0 <= float(r["p_dew_Pa"]):
            keep.update((i - 1, i))
        # the last row lies 0.2 K below the table's critical temperature
        if "top" in extra and abs(float(r["T_K"]) - float(sat[-1]["T_K"]) + 1.8) < 0.01:
            keep.add(i)
    os.makedirs(out, exist_ok=True)
    with open(os.path.join(out, "saturation.csv"), "w", newline="") as f:
        w = csv.writer(f, lineterminator="\n")
        w.writerow(SAT_COLS)
        for i in sorted(keep):
            w.writerow([sat[i][c] for c in SAT_COLS])
    with open(os.path.join(out, "single_phase_vapour.csv"), "w", newline="") as f:
        w = csv.writer(f, lineterminator="\n")
        w.writerow(VAP_COLS)
        for k, r in enumerate(single):
            if r["phase"] in phases and (on_step(float(r["T_K"]), vap_step) or (k == 0 and "first" in extra)):
                w.writerow([r[c] for c in VAP_COLS])
    if liq_step is not None:
        with open(os.path.join(out, "single_phase_liquid.csv"), "w", newline="") as f:
            w = csv.writer(f, lineterminator="\n")
            w.writerow(VAP_COLS)
            for r in single:
                if r["phase"] == "liquid" and on_step(float(r["T_K"]), liq_step):
                    w.writerow([r[c] for c in VAP_COLS])


if __name__ == "__main__":
    main()
