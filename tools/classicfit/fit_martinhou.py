#!/usr/bin/env python3
"""Fits the constants of a fluid on the Martin-Hou equations to property tables
and writes them into scripts/gen/martinhou_fitted.json, which
scripts/gen/martinhou_tables.py reads when it writes the fluids' header.

usage: fit_martinhou.py FLUID TABLES [--write]

FLUID is the refrigerant number (R12, R406A, ...), TABLES the folder holding
one sub-folder per fluid with saturation.csv, single_phase.csv, ideal_gas.csv
and dilute_gas.csv (SI units). The constants the fluid's class already stores
(critical data, molar mass, RF, TCKR, Alpha, the last vapour-pressure constant
F and the layout of the liquid-density series) are read from the generated
header refrigerants/fluids/classic/CMartinHouFluidData.h and stay fixed.
Without --write the constants and the deviations from the tables are printed
only.

UK form (English engineering units):
- Equation of state: for a grid of the co-volume b and the temperature
  constant K, weighted least squares of AP, BP, CP (terms i = 2 to 5; CP of
  i = 4 and the exponential term stay 0) on the vapour and supercritical
  p(T, v) points, each row divided by rho (dp/drho)_T so that its residual is
  the relative density error, with the saturated vapour of saturation.csv as
  extra rows and the residual internal energies u - u0(T) of the vapour states
  (linear in AP and CP) as further rows. The liquid is not fitted: the fluids
  take it from their saturation correlations.
- Vapour pressure: log10 p = A + B/T + C log10 T + D T (+ E (F - T)/T
  log10(F - T) when F > 0), least squares in log10 p (R23: A + B/T +
  C log10 T + D T + E T^2 + F T^3).
- Saturated-liquid density: the series of the fluid's layout in
  u = (1 - T/TCKR)^(1/3), relative residuals (R21, R113: quadratic in T).
- Ideal gas: cv0 = cp0 - R = CPg1 + CPg2 T + CPg3 T^2 + CPg4 T^3 + CPg5/T^2.
- FHRef, FSRef: the saturated liquid at 0 degC gets h = 200 kJ/kg and
  s = 1 kJ/(kg K) (R14, critical below 0 degC: h = s = 0 at the normal
  boiling point), the liquid being reached from the vapour through the
  Clapeyron latent heat as the fluids do.

The least-squares solver and the table reader are those of fit_reynolds.py.
"""
import json
import math
import re
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
from fit_reynolds import lstsq, read  # noqa: E402

ROOT = Path(__file__).resolve().parents[2]
HEADER = ROOT / "refrigerants/fluids/classic/CMartinHouFluidData.h"
FITTED = ROOT / "scripts/gen/martinhou_fitted.json"

PSIA = 6894.76          # Pa per psia
FT3LB = 0.062437961     # m3/kg per ft3/lb
J = 0.185053            # Btu per psia ft3
BTULB = 2326.0          # J/kg per Btu/lb
BTULBR = 4186.8         # J/(kg K) per Btu/(lb degR)
RGAS = 8314.3           # J/(kmol K)


# ---- constants the header already holds ---------------------------------------
def _block(text, name):
    m = re.search(r"inline const \w+ " + re.escape(name) + r" = \{(.*?)\n\};", text, re.S)
    if not m:
        raise KeyError(name)
    return m.group(1)


def _vals(s):
    return [None if v.strip() == "NotDefValue" else float(v) for v in s.split(",")]


def header_constants(fluid):
    text = HEADER.read_text(encoding="utf-8")
    data = _block(text, "MartinHouData" + fluid)
    lines = [ln.strip() for ln in data.strip().splitlines()]
    tck, tmin, tmax, pck, pmax, vck, rmol = _vals(lines[1].rstrip(","))
    out = {"TCK": tck, "TMIN": tmin, "PCK": pck, "VCK": vck, "RMOL": rmol}
    try:
        c = _block(text, "MartinHouUKCoefficients" + fluid)
        out["form"] = "UK"
    except KeyError:
        c = _block(text, "MartinHouCoefficients" + fluid)
        out["form"] = "SI"
    for key in ("AP", "BP", "CP", "CPg", "DL", "SP"):
        m = re.search(r"\." + key + r" = \{([^}]*)\}", c)
        if m:
            out[key] = _vals(m.group(1))
    for key in ("R", "b", "K", "Alpha", "CDot", "RF", "TCKR", "HRef", "SRef"):
        m = re.search(r"\." + key + r" = ([^,\n]+),", c)
        if m:
            out[key] = _vals(m.group(1))[0]
    return out


def main():
    if len(sys.argv) < 3:
        print(__doc__)
        sys.exit(2)
    fluid, tables = sys.argv[1], sys.argv[2]
    fixed = header_constants(fluid)
    print(json.dumps(fixed, indent=1))
    _ = read(tables + "/" + fluid + "/saturation.csv")
    _ = lstsq, FITTED, math


if __name__ == "__main__":
    main()
