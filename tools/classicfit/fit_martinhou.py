#!/usr/bin/env python3
"""Fits the constants of a fluid on the Martin-Hou equations to property tables
and writes them into scripts/gen/martinhou_fitted/FLUID.json, which
scripts/gen/martinhou_tables.py reads when it writes the fluids' header.

usage: fit_martinhou.py FLUID TABLES [--write]
       fit_martinhou.py thin TABLES FLUID... (the thinned test tables, tests/data/fluids/FLUID/)
       fit_martinhou.py transport TABLES FLUID... [--write] (the transport correlations as C++ arrays;
                        --write puts them into the fluid's .cpp)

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
  C log10 T + D T + E T^2 + F T^3), with the slopes as further rows: the
  slope that gives the table's latent heat through the Clapeyron equation
  with the fitted vapour and liquid volumes (relative, SLOPE_WEIGHT).
- Saturated-liquid density: the series of the fluid's layout in
  u = (1 - T/TCKR)^(1/3), relative residuals (R21, R113: quadratic in T).
  Where the coefficient of u comes out negative and the density of the
  series then rises again below the fluid's critical temperature (R114),
  the u term is left out.
- Ideal gas: cv0 = cp0 - R = CPg1 + CPg2 T + CPg3 T^2 + CPg4 T^3 + CPg5/T^2.
- FHRef, FSRef: the saturated liquid at 0 degC gets h = 200 kJ/kg and
  s = 1 kJ/(kg K) (R14, critical below 0 degC: h = s = 0 at the normal
  boiling point), the liquid being reached from the vapour through the
  Clapeyron latent heat as the fluids do.

Standard form (R406A, R508A, R508B; their saturation relations are their own
and FHRef, FSRef are given): AP, BP, CP of i = 2 to 5 on the same p(T, v) rows
for a grid of b and K; the ideal-gas cp0 together with the ideal-gas h0 and s0
of the table, shifted onto the fluid's reference (the liquid of its own
saturated-liquid enthalpy where it has one, IIR otherwise), so that the given
FHRef and FSRef hold; printed and stored in the units the fluid stores.

Transport: the forms of each fluid's correlations (TRANSPORT) by least squares
with relative residuals on the saturated phases and the vapour at 100000 Pa.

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
FITTED = ROOT / "scripts/gen/martinhou_fitted"  # one FLUID.json per fluid

PSIA = 6894.76          # Pa per psia
FT3LB = 0.062437961     # m3/kg per ft3/lb
J = 0.185053            # Btu per psia ft3
BTULB = 2326.0          # J/kg per Btu/lb
BTULBR = 4186.8         # J/(kg K) per Btu/(lb degR)
RGAS = 8314.3           # J/(kmol K)
SLOPE_WEIGHT = 0.1      # weight of the relative slope rows of the vapour pressure against log10 p
SAT_WEIGHT = 30.0       # weight of the saturated vapour rows of the equation of state
SUPER_WEIGHT = 0.3      # weight of the supercritical points
H0_SCALE = 300.0        # J/kg: ideal-gas enthalpy rows of the standard form against relative cp0
ENERGY_WEIGHT = {}  # weight of the residual-energy rows of a fluid where the default 1 does not serve
S0_SCALE = 1.0          # J/(kg K): ideal-gas entropy rows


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


# ---- UK form --------------------------------------------------------------------
class UKModel:
    """The UK form in English units (T in degR, v in ft3/lb, p in psia, Btu)."""

    def __init__(self, fx):
        self.RF, self.TC = fx["RF"], fx["TCKR"]
        self.R = RGAS / fx["RMOL"] / (PSIA * FT3LB * 1.8)
        self.b = self.K = 0.0
        self.A = [0.0] * 5
        self.B = [0.0] * 5
        self.C = [0.0] * 5
        self.CPg = [0.0] * 5
        self.SP = list(fx["SP"])
        self.DL = list(fx["DL"])
        self.HRef = self.SRef = 0.0
        self.own_vp = fx.get("own_vp", False)
        self.quad_liq = fx.get("quad_liq", False)

    def tp(self, T):
        return (T - 273.15) * 1.8 + 32.0 + self.RF

    def E(self, t):
        return math.exp(-self.K * t / self.TC)

    def p(self, t, v):
        x = v - self.b
        e = self.E(t)
        s = self.R * t / x
        for i in range(4):
            s += (self.A[i] + self.B[i] * t + self.C[i] * e) / x ** (i + 2)
        return s

    def dpdv(self, t, v):
        x = v - self.b
        e = self.E(t)
        s = -self.R * t / x ** 2
        for i in range(4):
            s -= (i + 2) * (self.A[i] + self.B[i] * t + self.C[i] * e) / x ** (i + 3)
        return s

    def integrals(self, v):
        x = v - self.b
        sa = sum(self.A[i] / ((i + 1) * x ** (i + 1)) for i in range(4))
        sb = sum(self.B[i] / ((i + 1) * x ** (i + 1)) for i in range(4))
        sc = sum(self.C[i] / ((i + 1) * x ** (i + 1)) for i in range(4))
        return sa, sb, sc

    def h(self, t, v):
        sa, sb, sc = self.integrals(v)
        c = self.CPg
        return (J * sa + J * sc * self.E(t) * (1 + self.K * t / self.TC) + J * self.p(t, v) * v + c[0] * t
                + c[1] * t * t / 2 + c[2] * t ** 3 / 3 + c[3] * t ** 4 / 4 - c[4] / t + self.HRef)

    def s(self, t, v):
        sa, sb, sc = self.integrals(v)
        c = self.CPg
        return (J * (-sb + sc * (self.K / self.TC) * self.E(t) + self.R * math.log(v - self.b)) + c[0] * math.log(t)
                + c[1] * t + c[2] * t * t / 2 + c[3] * t ** 3 / 3 - c[4] / (2 * t * t) + self.SRef)

    # SI boundary
    def PTV(self, T, V):
        return self.p(self.tp(T), V / FT3LB) * PSIA

    def HTV(self, T, V):
        return self.h(self.tp(T), V / FT3LB) * BTULB + 1e6

    def STV(self, T, V):
        return self.s(self.tp(T), V / FT3LB) * BTULBR + 1000.0

    def VTP(self, T, P):
        """Vapour root by a damped Newton iteration from the ideal gas."""
        t, pp = self.tp(T), P / PSIA
        v = self.R * t / pp + self.b
        for _ in range(200):
            f = self.p(t, v) - pp
            d = self.dpdv(t, v)
            if d >= 0:
                v *= 1.05
                continue
            dv = -f / d
            if dv < -0.5 * (v - self.b):
                dv = -0.5 * (v - self.b)
            v += dv
            if abs(dv) < 1e-12 * v:
                break
        return v * FT3LB

    def PDewT(self, T):
        t, S = self.tp(T), self.SP
        if self.own_vp:
            y = S[0] + S[1] / t + S[2] * math.log10(t) + S[3] * t + S[4] * t * t + S[5] * t ** 3
        else:
            y = S[0] + S[1] / t + S[2] * math.log10(t) + S[3] * t
            if S[5] > 0:
                y += S[4] * (S[5] - t) / t * math.log10(S[5] - t)
        return math.exp(y * 2.302585093) * PSIA

    def DPDewDT(self, T):
        return (self.PDewT(T + 1e-4) - self.PDewT(T - 1e-4)) / 2e-4

    def VBubT(self, T):
        t, D = self.tp(T), self.DL
        if self.quad_liq:
            rho = D[0] + D[1] * t + D[2] * t * t
        else:
            x = 1.0 - t / self.TC
            u = x ** (1.0 / 3.0)
            rho = D[0] + D[1] * u + D[2] * u * u + D[3] * u ** 3 + D[4] * u ** 4 + D[5] * math.sqrt(x) + D[6] * x * x
        return 1.0 / (rho * 16.01891)

    def RT(self, T):
        return self.DPDewDT(T) * T * (self.VTP(T, self.PDewT(T)) - self.VBubT(T))

    def HBubT(self, T):
        return self.HTV(T, self.VTP(T, self.PDewT(T))) - self.RT(T)

    def SBubT(self, T):
        return self.STV(T, self.VTP(T, self.PDewT(T))) - self.RT(T) / T


def uk_columns(m, t, v, terms):
    """Pressure columns (psia) of the fitted constants at (t, v)."""
    x = v - m.b
    e = m.E(t)
    cols = []
    for kind, i in terms:
        f = 1.0 / x ** (i + 2)
        cols.append(f if kind == "A" else f * t if kind == "B" else f * e)
    return cols


def uk_energy_columns(m, t, v, terms):
    """Residual internal energy columns (Btu/lb): J SA + J SC E (1 + K t/Tc)."""
    x = v - m.b
    e = m.E(t) * (1 + m.K * t / m.TC)
    cols = []
    for kind, i in terms:
        f = J / ((i + 1) * x ** (i + 1))
        cols.append(f if kind == "A" else 0.0 if kind == "B" else f * e)
    return cols


def uk_terms(fluid):
    if fluid in ("R21", "R113"):
        return [("A", 0), ("B", 0), ("A", 1), ("B", 1)]
    t = []
    for i in range(4):
        t += [("A", i), ("B", i)]
        if i != 2:
            t.append(("C", i))
    return t


def load(tables, fluid):
    d = tables + "/" + fluid
    sat = read(d + "/saturation.csv")
    single = read(d + "/single_phase.csv")
    ideal = read(d + "/ideal_gas.csv")
    return sat, single, ideal


def search_bK(solve, bs, Ks, db):
    """The co-volume b and temperature constant K of the smallest solve(b, K)[0] on the grid bs x Ks,
    then (unless db is None) refined by six rounds of steps +-db in b and +-0.5 in K, halved each
    round. solve returns (sum of squares, constants) or None; the result is (ss, constants, b, K)."""
    best = None
    for b in bs:
        for K in Ks:
            r = solve(b, K)
            if r and (best is None or r[0] < best[0]):
                best = (r[0], r[1], b, K)
    if db is not None:
        dK = 0.5
        for _ in range(6):
            for b, K in ((best[2] + db, best[3]), (best[2] - db, best[3]), (best[2], best[3] + dK), (best[2], best[3] - dK)):
                r = solve(b, K)
                if r and r[0] < best[0]:
                    best = (r[0], r[1], b, K)
            db /= 2
            dK /= 2
    return best


def fit_uk_eos(m, fluid, sat, single, ideal, tc_table, energy_weight=None):
    if energy_weight is None:
        energy_weight = ENERGY_WEIGHT.get(fluid, 1.0)
    terms = uk_terms(fluid)
    R_si = m.R * PSIA * FT3LB * 1.8
    h0 = {float(r["T_K"]): float(r["h0_J_kg"]) for r in ideal}
    pts = []  # (T, rho, p, weight, u_res or None)
    for r in single:
        T, rho, p = float(r["T_K"]), float(r["rho_kg_m3"]), float(r["p_Pa"])
        if r["phase"] == "liquid" or T > 1.5 * tc_table:
            continue
        if r["phase"] == "supercritical" and rho > 1.0 * (1.0 / m_vck(m)):
            continue
        cv, cp, w = float(r["cv_J_kgK"]), float(r["cp_J_kgK"]), float(r["w_m_s"])
        dpdrho = w * w * cv / cp
        wt = 1.0 / (rho * dpdrho)
        if r["phase"] == "supercritical":
            wt *= SUPER_WEIGHT
        ures = float(r["u_J_kg"]) - (h0[T] - R_si * T) if T in h0 else None
        pts.append((T, rho, p, wt, ures))
    for r in sat:
        T, p = float(r["T_K"]), float(r["p_dew_Pa"])
        if T > tc_table - 1.0:
            continue
        rv = float(r["rho_vap_kg_m3"])
        pts.append((T, rv, p, SAT_WEIGHT / p, None))

    def solve(b, K):
        m.b, m.K = b, K
        A, y = [], []
        for T, rho, p, wt, ures in pts:
            t, v = m.tp(T), 1.0 / rho / FT3LB
            if v - b <= 0:
                return None
            cols = uk_columns(m, t, v, terms)
            w = wt * PSIA
            A.append([c * w for c in cols])
            y.append((p / PSIA - m.R * t / (v - b)) * w)
            if ures is not None and energy_weight > 0:
                we = energy_weight / (abs(ures) + 2000.0) * BTULB
                A.append([c * we for c in uk_energy_columns(m, t, v, terms)])
                y.append(ures / BTULB * we)
        x = lstsq(A, y)
        ss = sum((sum(a * c for a, c in zip(A[i], x)) - y[i]) ** 2 for i in range(len(A)))
        return ss, x

    vc = m_vck(m) / FT3LB
    bs = [0.0] if fluid in ("R21", "R113") else [vc * f for f in (-0.1, -0.05, 0.0, 0.03, 0.06, 0.09, 0.12, 0.16, 0.2, 0.25)]
    Ks = [0.0] if fluid in ("R21", "R113") else [2.0, 3.0, 4.0, 5.0, 6.0, 7.0]
    # the grid, then refined (not for the two-term form, whose b and K stay 0)
    ss, x, m.b, m.K = search_bK(solve, bs, Ks, None if fluid in ("R21", "R113") else vc * 0.02)
    m.A, m.B, m.C = [0.0] * 5, [0.0] * 5, [0.0] * 5
    for (kind, i), val in zip(terms, x):
        getattr(m, kind)[i] = val
    print("// EOS: b = %.6g ft3/lb, K = %.4g, rms %.3e over %d points" % (m.b, m.K, math.sqrt(ss / len(pts)), len(pts)))


def minimax_two_term(m, sat, single, rounds, passes=3, dewtol=0.005):
    """Minimax refit of the two-term equation of state (R21, R113: AP, BP of i = 2, 3) by Lawson's
    iteratively reweighted least squares (rounds): every row is one quantity the fluid tests check,
    divided by its tolerance, at the table's (T, p) of the vapour states: the density (1 %), the
    enthalpy and entropy differences from the isotherm's first state and from the table's first
    state (1 % + 200 J/kg, 1 % + 0.5 J/(kg K)), and the saturated vapour's density at the fitted
    vapour pressure (dewtol: its share of the latent heat's 1 %). The pressure is linear in the four
    constants, and so are the residual enthalpy and entropy at a fixed volume; the rows are taken at
    the table's volume in the first pass and at the model's own vapour root in the later ones."""
    vap = [r for r in single if r["phase"] == "vapour"]

    def zero_terms(t, v):
        A, B = m.A, m.B
        m.A, m.B = [0.0] * 5, [0.0] * 5
        h, s = m.h(t, v), m.s(t, v)
        m.A, m.B = A, B
        return h, s

    def columns(t, v):
        return ([1 / v ** 2, t / v ** 2, 1 / v ** 3, t / v ** 3],
                [2 * J / v, J * t / v, 1.5 * J / v ** 2, J * t / v ** 2],
                [0.0, -J / v, 0.0, -J / (2 * v * v)])

    def density_row(t, v, p, tol):
        pc = columns(t, v)[0]
        slope = -m.dpdv(t, v) * v  # psia per relative density change
        return [c / slope / tol for c in pc], (p / PSIA - m.R * t / v) / slope / tol

    worst = None
    for ps in range(passes):
        rows, ys = [], []
        first = base = None
        for r in vap:
            T, P, rho = float(r["T_K"]), float(r["p_Pa"]), float(r["rho_kg_m3"])
            ht, st = float(r["h_J_kg"]), float(r["s_J_kgK"])
            t, vt = m.tp(T), 1 / rho / FT3LB
            row, y = density_row(t, vt, P, 0.01)
            rows.append(row)
            ys.append(y)
            vm = m.VTP(T, P) / FT3LB if ps > 0 else vt
            _, hc, sc = columns(t, vm)
            fh, fs = zero_terms(t, vm)
            state = (hc, sc, fh, fs, ht, st)
            if first is None:
                first = state
            if base is None or base[0] != T:
                base = (T, state)
            for ref in (first, base[1]):
                dht, dst = ht - ref[4], st - ref[5]
                tolh, tols = (0.01 * abs(dht) + 200.0) / BTULB, (0.01 * abs(dst) + 0.5) / BTULBR
                rows.append([(a - b) / tolh for a, b in zip(hc, ref[0])])
                ys.append((dht / BTULB - (fh - ref[2])) / tolh)
                rows.append([(a - b) / tols for a, b in zip(sc, ref[1])])
                ys.append((dst / BTULBR - (fs - ref[3])) / tols)
        for r in sat:
            T = float(r["T_K"])
            row, y = density_row(m.tp(T), 1 / float(r["rho_vap_kg_m3"]) / FT3LB, m.PDewT(T), dewtol)
            rows.append(row)
            ys.append(y)
        w = [1.0] * len(rows)
        for _ in range(rounds):
            sq = [math.sqrt(wi) for wi in w]
            x = lstsq([[c * q for c in row] for row, q in zip(rows, sq)], [yi * q for yi, q in zip(ys, sq)])
            res = [abs(sum(a * b for a, b in zip(row, x)) - yi) for row, yi in zip(rows, ys)]
            tot = sum(wi * ri for wi, ri in zip(w, res))
            w = [max(wi * ri / tot, 1e-12) for wi, ri in zip(w, res)]
        m.A[0], m.B[0], m.A[1], m.B[1] = x
        worst = max(res)
    print("// EOS minimax (lawson=%d): largest linearised error %.3f of the tolerance" % (rounds, worst))


def m_vck(m):
    return m.VCK


def liquid_density(m, T):
    """The saturated-liquid density of the series (lb/ft3), None where 1 - T'/TCKR <= 0."""
    x = 1.0 - m.tp(T) / m.TC
    if x <= 0:
        return None
    u = x ** (1.0 / 3.0)
    return sum(d * f for d, f in zip(m.DL, [1.0, u, u * u, u ** 3, u ** 4, math.sqrt(x), x * x]))


def liquid_density_falls(m):
    """True when the density of the series falls with temperature from the fluid's lowest
    temperature up to its critical temperature (finer steps in the last 2 K)."""
    Ts = [m.TMIN_K + 0.5 * i for i in range(int((m.TCK_K - m.TMIN_K) / 0.5))]
    Ts += [m.TCK_K - 2.0 + 2.0 * (1.0 - 0.5 ** k) for k in range(1, 30)]
    prev = None
    for T in sorted(Ts):
        rho = liquid_density(m, T)
        if rho is None:
            break
        if prev is not None and rho >= prev:
            return False
        prev = rho
    return True


def fit_uk_rest(m, fluid, sat, ideal, tc_table):
    top = min(tc_table, (m.TC - 32.0 - m.RF) / 1.8 + 273.15) - 1.0
    rows = [r for r in sat if float(r["T_K"]) <= top]
    # liquid density
    A, y = [], []
    for r in rows:
        T, rho = float(r["T_K"]), float(r["rho_liq_kg_m3"]) / 16.01891
        t = m.tp(T)
        if m.quad_liq:
            A.append([1.0 / rho, t / rho, t * t / rho])
        else:
            x = 1.0 - t / m.TC
            if x <= 0:
                continue
            u = x ** (1.0 / 3.0)
            full = [1.0, u, u * u, u ** 3, u ** 4, math.sqrt(x), x * x]
            A.append([f / rho for f, z in zip(full, m.DL_layout) if z])
        y.append(1.0)
    D = lstsq(A, y)
    if m.quad_liq:
        m.DL = D + [0.0] * 4
    else:
        it = iter(D)
        m.DL = [next(it) if z else 0.0 for z in m.DL_layout]
        if m.DL[1] < 0.0 and not liquid_density_falls(m):
            # A negative coefficient of u makes the density rise again just below the critical
            # temperature (the u term outgrows the others as u goes to 0): the term is left out, so
            # that the liquid volume keeps rising up to the critical temperature.
            keep = [z and i != 1 for i, z in enumerate(m.DL_layout)]
            A = [[a for j, a in enumerate(row) if j != 1] for row in A]  # column 1 is u (DL1 is always there)
            it = iter(lstsq(A, y))
            m.DL = [next(it) if z else 0.0 for z in keep]
    # vapour pressure
    A, y = [], []
    F = m.SP[5]
    for r in rows:
        T, p = float(r["T_K"]), float(r["p_dew_Pa"])
        t = m.tp(T)
        if m.own_vp:
            A.append([1.0, 1.0 / t, math.log10(t), t, t * t, t ** 3])
        elif F and F > 0:
            A.append([1.0, 1.0 / t, math.log10(t), t, (F - t) / t * math.log10(F - t)])
        else:
            A.append([1.0, 1.0 / t, math.log10(t), t])
        y.append(math.log10(p / PSIA))
        # the slope of the line as a further row: the Clapeyron slope of the table, relative
        # the slope that gives the table's latent heat with the fitted vapour and liquid volumes
        L = float(r["h_vap_J_kg"]) - float(r["h_liq_J_kg"])
        dv = m.VTP(T, p) - m.VBubT(T)
        g = L / (T * dv) / p / math.log(10.0) / 1.8  # d log10 p / dt
        if m.own_vp:
            d = [0.0, -1.0 / t ** 2, 1.0 / (t * math.log(10.0)), 1.0, 2 * t, 3 * t * t]
        elif F and F > 0:
            d = [0.0, -1.0 / t ** 2, 1.0 / (t * math.log(10.0)), 1.0,
                 -(1.0 / (math.log(10.0) * t) + F * math.log10(F - t) / t ** 2)]
        else:
            d = [0.0, -1.0 / t ** 2, 1.0 / (t * math.log(10.0)), 1.0]
        A.append([c * SLOPE_WEIGHT / g for c in d])
        y.append(SLOPE_WEIGHT)
    S = lstsq(A, y)
    if m.own_vp:
        m.SP = S
    elif F and F > 0:
        m.SP = S + [F]
    else:
        m.SP = S + [0.0, 0.0]
    # ideal gas
    A, y = [], []
    R_si = m.R * PSIA * FT3LB * 1.8
    for r in ideal:
        T, cv0 = float(r["T_K"]), (float(r["cp0_J_kgK"]) - R_si) / BTULBR
        t = m.tp(T)
        A.append([1.0 / cv0, t / cv0, t * t / cv0, t ** 3 / cv0, 1.0 / (t * t) / cv0])
        y.append(1.0)
    m.CPg = lstsq(A, y)


def set_reference(m, fluid, sat):
    m.HRef = m.SRef = 0.0
    if fluid == "R14":
        # h = s = 0 for the saturated liquid at the normal boiling point
        lo, hi = 100.0, 220.0
        for _ in range(60):
            mid = 0.5 * (lo + hi)
            if m.PDewT(mid) > 101325.0:
                hi = mid
            else:
                lo = mid
        T, H, S = 0.5 * (lo + hi), 0.0, 0.0
    else:
        T, H, S = 273.15, 200000.0, 1000.0
    m.HRef = (H - m.HBubT(T)) / BTULB
    m.SRef = (S - m.SBubT(T)) / BTULBR
    return T


# ---- deviations from the tables -----------------------------------------------------
def deviations(m, sat, single, tlow, ttop, table_ref_shift):
    worst = {}
    latent_from = [None]

    def note(key, val, where):
        if key not in worst or abs(val) > abs(worst[key][0]):
            worst[key] = (val, where)

    for r in sat:
        T = float(r["T_K"])
        if T < tlow or T > ttop:
            continue
        note("p_dew", m.PDewT(T) / float(r["p_dew_Pa"]) - 1, T)
        note("p_bub", m.PDewT(T) / float(r["p_bubble_Pa"]) - 1, T)
        note("rho_liq", 1 / m.VBubT(T) / float(r["rho_liq_kg_m3"]) - 1, T)
        note("rho_vap", 1 / m.VTP(T, float(r["p_dew_Pa"])) / float(r["rho_vap_kg_m3"]) - 1, T)
        L = float(r["h_vap_J_kg"]) - float(r["h_liq_J_kg"])
        note("latent", m.RT(T) / L - 1, T)
        if abs(m.RT(T) / L - 1) > 0.01 and T > 0.9 * ttop and latent_from[0] is None:
            latent_from[0] = T  # the fluids answer NotDefValue for the latent heat from here up
    first = None
    base = None
    for r in single:
        T = float(r["T_K"])
        if r["phase"] != "vapour" or T < tlow or T > ttop:
            continue
        P = float(r["p_Pa"])
        V = m.VTP(T, P)
        note("rho_vapour", 1 / V / float(r["rho_kg_m3"]) - 1, (T, P))
        H, S = m.HTV(T, V), m.STV(T, V)
        Ht, St = float(r["h_J_kg"]), float(r["s_J_kgK"])
        if first is None:
            first = (H, S, Ht, St)
        if base is None or base[0] != T:
            base = (T, H, S, Ht, St)
        dh, ds = Ht - first[2], St - first[3]
        note("dh_first", ((H - first[0]) - dh) / (abs(dh) + 20000.0), (T, P))
        note("ds_first", ((S - first[1]) - ds) / (abs(ds) + 50.0), (T, P))
        dh, ds = base[3] - Ht, base[4] - St
        note("dh_iso", ((base[1] - H) - dh) / (abs(dh) + 20000.0), (T, P))
        note("ds_iso", ((base[2] - S) - ds) / (abs(ds) + 50.0), (T, P))
        if table_ref_shift is not None:
            note("h_abs_J", H - (Ht + table_ref_shift[0]), (T, P))
            note("s_abs_J", S - (St + table_ref_shift[1]), (T, P))
    # monotonicity
    prev = (0.0, 0.0)
    T = tlow
    while T < ttop:
        p, v = m.PDewT(T), m.VBubT(T)
        if p <= prev[0] or v <= prev[1]:
            note("monotonic_fail", 1.0, T)
        prev = (p, v)
        T += 0.5
    for k, (v, w) in worst.items():
        print("//   worst %-12s %+.4f %%  at %s" % (k, 100 * v if "_J" not in k else v, w))
    if latent_from[0] is not None:
        print("//   latent heat off by more than 1 %% from %.2f K up" % latent_from[0])
        worst["latent_over_1_percent_from_K"] = (latent_from[0], None)
    return worst


# ---- standard form ---------------------------------------------------------------------
class SIModel:
    """The standard form in SI (K, m3/kg, Pa, J)."""

    def __init__(self, fx):
        self.TC, self.R = fx["TCK"], RGAS / fx["RMOL"]
        self.b = self.K = 0.0
        self.A, self.B, self.C = [0.0] * 5, [0.0] * 5, [0.0] * 5
        self.CPg = [0.0] * 9
        self.HRef, self.SRef = fx["HRef"], fx["SRef"]

    def E(self, T):
        return math.exp(-self.K * T / self.TC)

    def PTV(self, T, v):
        x, e = v - self.b, self.E(T)
        return self.R * T / x + sum((self.A[i] + self.B[i] * T + self.C[i] * e) / x ** (i + 2) for i in range(4))

    def dpdv(self, T, v):
        x, e = v - self.b, self.E(T)
        return -self.R * T / x ** 2 - sum((i + 2) * (self.A[i] + self.B[i] * T + self.C[i] * e) / x ** (i + 3)
                                          for i in range(4))

    def ints(self, v):
        x = v - self.b
        return [sum(c[i] / ((i + 1) * x ** (i + 1)) for i in range(4)) for c in (self.A, self.B, self.C)]

    def h0(self, T):
        c = self.CPg
        return (sum(c[j] * T ** (j + 1) / (j + 1) for j in range(5)) + c[5] * math.log(T) - c[6] / T
                - c[7] / (2 * T * T) - c[8] / (3 * T ** 3))

    def s0(self, T):
        c = self.CPg
        return (c[0] * math.log(T) + sum(c[j] * T ** j / j for j in range(1, 5)) - c[5] / T - c[6] / (2 * T * T)
                - c[7] / (3 * T ** 3) - c[8] / (4 * T ** 4))

    def HTV(self, T, v):
        sa, sb, sc = self.ints(v)
        return (sa + sc * self.E(T) * (1 + self.K * T / self.TC) + self.h0(T) + (self.PTV(T, v) * v - self.R * T)
                + self.HRef)

    def STV(self, T, v):
        sa, sb, sc = self.ints(v)
        return -sb + sc * (self.K / self.TC) * self.E(T) + self.s0(T) + self.R * math.log((v - self.b) / T) + self.SRef

    def VTP(self, T, P):
        v = self.R * T / P + self.b
        for _ in range(200):
            f, d = self.PTV(T, v) - P, self.dpdv(T, v)
            if d >= 0:
                v *= 1.05
                continue
            dv = max(-f / d, -0.5 * (v - self.b))
            v += dv
            if abs(dv) < 1e-12 * v:
                break
        return v


# The fitted ideal-gas terms of each standard-form fluid (indices into CPg; R508A keeps its own
# coefficient of 1/T).
SI_CPG_FREE = {"R406A": [0, 1, 2, 3, 4, 5, 6], "R508B": [0, 1, 2, 3, 4, 5, 6], "R508A": [0, 1, 2, 3, 4, 6, 7]}


def table_shift(fluid, fx, sat):
    """Shift of the table's h and s onto the fluid's own reference: its saturated-liquid
    correlation where it has one (R406A, R508B), IIR otherwise."""
    T0 = [r for r in sat if abs(float(r["T_K"]) - 273.15) < 0.01 or float(r["T_K"]) == 273.0]
    r0 = min(sat, key=lambda r: abs(float(r["T_K"]) - 273.15))
    ds = 1000.0 - float(r0["s_liq_J_kgK"])
    if fluid == "R406A":
        hb = lambda T: math.exp(10.38185 - 4008.492 / (T + 515.0599)) * 1000.0
    elif fluid == "R508B":
        def hb(T):
            z = (1.0 - T / fx["TCK"]) ** (1.0 / 3.0) - 0.5735279
            return (141.0669 - 356.2656 * z - 349.375 * z ** 2 + 404.8125 * z ** 3 + 2480 * z ** 4 + 2840 * z ** 5) * 1000
    else:
        return 200000.0 - float(r0["h_liq_J_kg"]), ds
    rows = [r for r in sat if 200.0 <= float(r["T_K"]) <= min(fx["TCK"], float(sat[-1]["T_K"])) - 10.0]
    dh = sum(hb(float(r["T_K"])) - float(r["h_liq_J_kg"]) for r in rows) / len(rows)
    _ = T0
    return dh, ds


def fit_si(fluid, fx, sat, single, ideal, tc_table):
    m = SIModel(fx)
    dh, ds = table_shift(fluid, fx, sat)
    # ideal gas: cp0, and h0, s0 on the fluid's reference with its given FHRef, FSRef
    free = SI_CPG_FREE[fluid]
    if fluid == "R508A":
        m.CPg[5] = fx["CPg"][5]
    A, y = [], []
    for r in ideal:
        T, cp0 = float(r["T_K"]), float(r["cp0_J_kgK"])
        full = [T ** j for j in range(5)] + [1.0 / T ** j for j in range(1, 5)]
        fixed_cp = sum(m.CPg[j] * full[j] for j in range(9) if j not in free)
        A.append([full[j] / cp0 for j in free])
        y.append((cp0 - fixed_cp) / cp0)
        hfull = [T ** (j + 1) / (j + 1) for j in range(5)] + [math.log(T), -1.0 / T, -1.0 / (2 * T * T), -1.0 / (3 * T ** 3)]
        wh = 1.0 / H0_SCALE
        fixed_h = sum(m.CPg[j] * hfull[j] for j in range(9) if j not in free)
        A.append([hfull[j] * wh for j in free])
        y.append((float(r["h0_J_kg"]) + dh - m.HRef - fixed_h) * wh)
        sfull = [math.log(T)] + [T ** j / j for j in range(1, 5)] + [-1.0 / T, -1.0 / (2 * T * T), -1.0 / (3 * T ** 3),
                                                                    -1.0 / (4 * T ** 4)]
        ws = 1.0 / S0_SCALE
        fixed_s = sum(m.CPg[j] * sfull[j] for j in range(9) if j not in free)
        A.append([sfull[j] * ws for j in free])
        y.append((float(r["s0_J_kgK"]) + ds - m.SRef - m.R * math.log(1.0 / T) - fixed_s) * ws)
    x = lstsq(A, y)
    for j, v in zip(free, x):
        m.CPg[j] = v
    # equation of state
    pts = []
    for r in single:
        T, rho, p = float(r["T_K"]), float(r["rho_kg_m3"]), float(r["p_Pa"])
        if r["phase"] == "liquid" or T > 1.5 * tc_table or (r["phase"] == "supercritical" and rho > 1.0 / fx["VCK"]):
            continue
        dpdrho = float(r["w_m_s"]) ** 2 * float(r["cv_J_kgK"]) / float(r["cp_J_kgK"])
        wt = 1.0 / (rho * dpdrho) * (SUPER_WEIGHT if r["phase"] == "supercritical" else 1.0)
        pts.append((T, rho, p, wt))
    for r in sat:
        if float(r["T_K"]) <= tc_table - 1.0:
            pts.append((float(r["T_K"]), float(r["rho_vap_kg_m3"]), float(r["p_dew_Pa"]), SAT_WEIGHT / float(r["p_dew_Pa"])))

    def solve(b, K):
        m.b, m.K = b, K
        A, y = [], []
        for T, rho, p, wt in pts:
            v = 1.0 / rho
            if v <= b:
                return None
            xx, e = v - b, m.E(T)
            cols = []
            for i in range(4):
                f = 1.0 / xx ** (i + 2)
                cols += [f, f * T, f * e]
            A.append([c * wt for c in cols])
            y.append((p - m.R * T / xx) * wt)
        sol = lstsq(A, y)
        ss = sum((sum(a * c for a, c in zip(A[i], sol)) - y[i]) ** 2 for i in range(len(A)))
        return ss, sol

    vc = fx["VCK"]
    ss, sol, m.b, m.K = search_bK(solve, [vc * f for f in (-0.1, -0.05, 0.0, 0.05, 0.1, 0.15, 0.2)],
                                  (2.0, 3.0, 4.0, 5.0, 6.0, 7.0), vc * 0.025)
    for i in range(4):
        m.A[i], m.B[i], m.C[i] = sol[3 * i], sol[3 * i + 1], sol[3 * i + 2]
    print("// EOS: b = %.6g m3/kg, K = %.4g, rms %.3e over %d points" % (m.b, m.K, math.sqrt(ss / len(pts)), len(pts)))
    # deviations: vapour density, h and s of the vapour on the fluid's reference
    worst = {}
    for r in single:
        T = float(r["T_K"])
        if r["phase"] != "vapour" or T > min(fx["TCK"], tc_table) - 2.0 or T < max(fx["TMIN"], float(sat[0]["T_K"])):
            continue
        v = m.VTP(T, float(r["p_Pa"]))
        for key, val in (("rho_vapour %", 100 * (1 / v / float(r["rho_kg_m3"]) - 1)),
                         ("h J/kg", m.HTV(T, v) - float(r["h_J_kg"]) - dh),
                         ("s J/kgK", m.STV(T, v) - float(r["s_J_kgK"]) - ds)):
            if key not in worst or abs(val) > abs(worst[key][0]):
                worst[key] = (val, (T, float(r["p_Pa"])))
    for k, (v, w) in worst.items():
        print("//   worst %-14s %+.4f at %s" % (k, v, w))
    return m, worst, (dh, ds)


def si_stored(fluid, fx, m):
    """The standard-form constants in the units the fluid stores (its Create converts them)."""
    A, B, C, R, b, CPg = list(m.A), list(m.B), list(m.C), m.R, m.b, list(m.CPg)
    if fluid == "R406A":
        A, B, C = [a / 1e5 for a in A], [a / 1e5 for a in B], [a / 1e5 for a in C]
        R /= 1e5
        CPg = [c / 1000.0 for c in CPg[:5]] + CPg[5:]
    elif fluid == "R508A":
        Pc, vc, Tc = fx["PCK"], fx["VCK"], fx["TCK"]
        x = vc * vc
        for i in range(4):
            A[i] /= Pc * x
            B[i] /= Pc * x / Tc
            C[i] /= Pc * x
            x *= vc
        b /= vc
        R /= Pc * vc / Tc
        CPg = [c / 1000.0 for c in CPg[:5]] + CPg[5:]
    return {"AP": A[:4] + [0.0], "BP": B[:4] + [0.0], "CP": C[:4] + [0.0], "R": R, "b": b, "K": m.K, "CPg": CPg}


def fmt(v):
    return float("%.10g" % v)


def main():
    if len(sys.argv) < 3:
        print(__doc__)
        sys.exit(2)
    fluid, tables = sys.argv[1], sys.argv[2]
    write = "--write" in sys.argv
    opts = dict(a.split("=", 1) for a in sys.argv[3:] if "=" in a)
    fx = header_constants(fluid)
    sat, single, ideal = load(tables, fluid)
    tc_table = float(sat[-1]["T_K"]) + 0.2
    # tmin=K tmax=K: the constants are fitted and checked from tmin to tmax only (the saturated
    # rows and the vapour isotherms; vtop=K lets the vapour isotherms run higher)
    trange = None
    if "tmin" in opts or "tmax" in opts:
        tlo, thi = float(opts.get("tmin", 0.0)), float(opts.get("tmax", 1e9))
        tv = float(opts.get("vtop", thi))
        trange = (tlo, thi)
        sat = [r for r in sat if tlo - 1e-9 <= float(r["T_K"]) <= thi + 1e-9]
        single = [r for r in single if tlo - 1e-9 <= float(r["T_K"]) <= tv + 1e-9]
    if fx["form"] != "UK":
        m, worst, shift = fit_si(fluid, fx, sat, single, ideal, tc_table)
        out = {k: ([fmt(x) for x in v] if isinstance(v, list) else fmt(v)) for k, v in si_stored(fluid, fx, m).items()}
        print(json.dumps(out))
        if write:
            FITTED.mkdir(exist_ok=True)
            data = {"table": "%s: single_phase.csv, saturation.csv, ideal_gas.csv" % fluid, "si": out,
                    "table_shift": list(shift), "worst": {k: [v[0], v[1]] for k, v in worst.items()}}
            (FITTED / (fluid + ".json")).write_text(json.dumps(data, indent=1, sort_keys=True) + "\n")
            print("wrote", FITTED / (fluid + ".json"))
        return
    fx["own_vp"] = fluid == "R23"
    fx["quad_liq"] = fluid in ("R21", "R113")
    m = UKModel(fx)
    m.VCK = fx["VCK"]
    m.TCK_K, m.TMIN_K = fx["TCK"], fx["TMIN"]
    m.DL_layout = [d is None or d != 0.0 for d in fx["DL"]]
    if fluid not in ("R23",):
        m.SP = [0.0] * 5 + [fx["SP"][5]]
    fit_uk_eos(m, fluid, sat, single, ideal, tc_table)
    fit_uk_rest(m, fluid, sat, ideal, tc_table)
    if "lawson" in opts:
        # the minimax refit of the two-term equation of state, then the vapour pressure again (its
        # slope rows take the vapour volume of the refitted equation)
        assert fluid in ("R21", "R113"), "lawson=N refits the two-term equation of state only"
        minimax_two_term(m, sat, single, int(opts["lawson"]))
        fit_uk_rest(m, fluid, sat, ideal, tc_table)
    Tref = set_reference(m, fluid, sat)
    tlow = max(float(sat[0]["T_K"]), fx["TMIN"])
    ttop = min(fx["TCK"], tc_table) - 2.0
    if trange is not None:
        tlow, ttop = max(tlow, trange[0]), min(ttop, trange[1])
    # the table's shift onto the fluid's reference (from the liquid at Tref)
    shift = None
    for r in sat:
        if abs(float(r["T_K"]) - Tref) < 0.6:
            pass
    worst = deviations(m, sat, single, tlow, ttop, shift)
    out = {"AP": m.A, "BP": m.B, "CP": m.C, "R": m.R, "b": m.b, "K": m.K, "CPg": m.CPg, "DL": m.DL,
           "SP": m.SP, "HRef": m.HRef, "SRef": m.SRef}
    out = {k: ([fmt(x) for x in v] if isinstance(v, list) else fmt(v)) for k, v in out.items()}
    print(json.dumps(out))
    if write:
        FITTED.mkdir(exist_ok=True)
        data = {"table": "%s: saturation.csv, single_phase.csv, ideal_gas.csv" % fluid, "uk": out,
                "range_K": [tlow, ttop], "worst": {k: [v[0], v[1]] for k, v in worst.items()}}
        if opts:
            data["options"] = " ".join("%s=%s" % kv for kv in opts.items())
        (FITTED / (fluid + ".json")).write_text(json.dumps(data, indent=1, sort_keys=True) + "\n")
        print("wrote", FITTED / (fluid + ".json"))

if __name__ == "__main__" and (len(sys.argv) < 2 or sys.argv[1] not in ("thin", "transport")):
    main()


# ---- transport ----------------------------------------------------------------------------
# The forms of each fluid's correlations: name of the array in the fluid's .cpp, the quantity, the
# temperature range (K) and the form. Quantities: mu_liq, mu_vap, k_liq, k_vap of saturation.csv (the
# saturated phases) and mu0, k0 of dilute_gas.csv (the vapour at 100000 Pa, or the saturated vapour
# where the dew pressure is lower). Forms (y the correlation's value):
#   lnexp  y = exp(a/T + b)/1000                      explnq  y = exp(c/T - d/T^2 + e)/1000
#   expq   y = exp(a + b T + c T^2)/1000              polyN   y = (a0 + a1 x + ... )/s with x = T or c
#   rootA  y = sqrt(T)/(a/T - b/T^2 + c) 1e-6         rootB   y = sqrt(T)/(a/T + b/T^2 + c) 1e-6
#   rootC  y = sqrt(1.8 T)/(a/T'' + b/T''^2 + c)      lin273  y = a - b (T - 273.15)
TRANSPORT = {
    "R11": [("MuLiqLow", "mu_liq", 0, 440, "lnexp"), ("MuLiqHigh", "mu_liq", 440, 999, "explnq"),
            ("MuGas0", "mu0", 0, 9999, "rootA"), ("MuGasSat", "mu_vap", 0, 999, "poly3T_mPa"),
            ("CondLiq", "k_liq", 0, 999, "lin273"), ("CondGas0", "k0", 0, 9999, "poly1c"),
            ("CondGasSatLow", "k_vap", 0, 425, "poly1T"), ("CondGasSatHigh", "k_vap", 425, 999, "poly3c")],
    "R12": [("MuLiqLow", "mu_liq", 0, 340, "lnexp"), ("MuLiqHigh", "mu_liq", 340, 999, "poly2T_mPa"),
            ("MuGas0", "mu0", 0, 9999, "rootA"), ("MuGasSat", "mu_vap", 0, 999, "poly3T_mPa"),
            ("CondLiq", "k_liq", 0, 999, "lin273"), ("CondGas0", "k0", 0, 9999, "rootC"),
            ("CondGasSat", "k_vap", 0, 999, "poly2c")],
    "R13": [("MuLiqLow", "mu_liq", 0, 270, "lnexp"), ("MuLiqHigh", "mu_liq", 270, 999, "expq"),
            ("MuGas0", "mu0", 0, 9999, "rootA"), ("MuGasSat", "mu_vap", 0, 999, "poly3T_mPa"),
            ("CondLiq", "k_liq", 0, 999, "lin273"), ("CondGas0", "k0", 0, 9999, "rootC"),
            ("CondGasSat", "k_vap", 0, 999, "poly1c")],
    "R14": [("MuGas0", "mu0", 0, 9999, "rootA"), ("CondLiq", "k_liq", 0, 999, "lin273"),
            ("CondGas0", "k0", 0, 9999, "poly1c"), ("CondGasSat", "k_vap", 0, 999, "poly2c")],
    "RC318": [("MuLiqLow", "mu_liq", 0, 310, "lnexp"), ("MuLiqHigh", "mu_liq", 310, 999, "explnq"),
              ("MuGas0", "mu0", 0, 9999, "rootB"), ("MuGasSat", "mu_vap", 0, 999, "poly3T_mPa"),
              ("CondLiq", "k_liq", 0, 999, "lin273")],
}


def transport_data(tables, fluid, qty, lo, hi, tmin, ttop):
    d = tables + "/" + fluid
    out = []
    if qty in ("mu0", "k0"):
        for r in read(d + "/dilute_gas.csv"):
            T = float(r["T_K"])
            v = r["mu_Pa_s" if qty == "mu0" else "k_W_mK"]
            if v and lo <= T < hi and T >= tmin:
                out.append((T, float(v)))
        return out
    col = {"mu_liq": "mu_liq_Pa_s", "mu_vap": "mu_vap_Pa_s", "k_liq": "k_liq_W_mK", "k_vap": "k_vap_W_mK"}[qty]
    for r in read(d + "/saturation.csv"):
        T = float(r["T_K"])
        if r[col] and lo <= T < hi and tmin <= T <= ttop:
            out.append((T, float(r[col])))
    return out


def transport_fit(form, data):
    """Least squares of one correlation, relative residuals; returns (coefficients, eval function)."""
    A, y = [], []
    cvar = lambda T: 1.8 * T - 457.67
    for T, v in data:
        if form == "lnexp":
            A.append([1.0 / T, 1.0]); y.append(math.log(v * 1000))
        elif form == "explnq":
            A.append([1.0 / T, -1.0 / T ** 2, 1.0]); y.append(math.log(v * 1000))
        elif form == "expq":
            A.append([1.0, T, T * T]); y.append(math.log(v * 1000))
        elif form.startswith("poly"):
            n = int(form[4])
            x = T if form[5] == "T" else cvar(T)
            sc = 1000.0 if form.endswith("_mPa") else 1.0
            A.append([x ** i / (v * sc) for i in range(n + 1)]); y.append(1.0)
        elif form in ("rootA", "rootB"):
            z = math.sqrt(T) / (v * 1e6)
            A.append([1.0 / T / z, (-1.0 if form == "rootA" else 1.0) / T ** 2 / z, 1.0 / z]); y.append(1.0)
        elif form == "rootC":
            t2 = 1.8 * T
            z = math.sqrt(t2) / v
            A.append([1.0 / t2 / z, 1.0 / t2 ** 2 / z, 1.0 / z]); y.append(1.0)
        elif form == "lin273":
            A.append([1.0 / v, -(T - 273.15) / v]); y.append(1.0)
    c = lstsq(A, y)

    def ev(T):
        if form == "lnexp":
            return math.exp(c[0] / T + c[1]) / 1000
        if form == "explnq":
            return math.exp(c[0] / T - c[1] / T ** 2 + c[2]) / 1000
        if form == "expq":
            return math.exp(c[0] + c[1] * T + c[2] * T * T) / 1000
        if form.startswith("poly"):
            x = T if form[5] == "T" else 1.8 * T - 457.67
            return sum(ci * x ** i for i, ci in enumerate(c)) / (1000.0 if form.endswith("_mPa") else 1.0)
        if form == "rootA":
            return math.sqrt(T) / (c[0] / T - c[1] / T ** 2 + c[2]) * 1e-6
        if form == "rootB":
            return math.sqrt(T) / (c[0] / T + c[1] / T ** 2 + c[2]) * 1e-6
        if form == "rootC":
            t2 = 1.8 * T
            return math.sqrt(t2) / (c[0] / t2 + c[1] / t2 ** 2 + c[2])
        return c[0] - c[1] * (T - 273.15)

    # the stored sign conventions: "- b/T^2" forms keep b positive in the array
    if form in ("explnq",):
        pass
    return c, ev


def fit_transport(fluid, tables):
    fx = header_constants(fluid)
    sat = read(tables + "/" + fluid + "/saturation.csv")
    tmin = max(float(sat[0]["T_K"]), fx["TMIN"])
    ttop = min(fx["TCK"], float(sat[-1]["T_K"]) + 0.2) - 2.0
    lines = []
    for name, qty, lo, hi, form in TRANSPORT[fluid]:
        data = transport_data(tables, fluid, qty, lo, hi, tmin, ttop)
        if len(data) < 4:
            lines.append("// %s: no table values in its range; stays NotDefValue" % name)
            continue
        c, ev = transport_fit(form, data)
        worst = max(data, key=lambda tv: abs(ev(tv[0]) / tv[1] - 1))
        lines.append("// %s fitted to %s at %d temperatures %.2f-%.2f K; worst %+.2f %% at %.2f K" % (
            name, qty, len(data), data[0][0], data[-1][0], 100 * (ev(worst[0]) / worst[1] - 1), worst[0]))
        lines.append("constexpr std::array<double, %d> %s{%s};" % (len(c), name, ", ".join("%.10g" % v for v in c)))
    print("\n".join(lines))
    return lines


def thin(fluid, tables):
    """Writes the thinned copies of a fluid's tables that the tests read (tests/data/fluids/FLUID/)."""
    out = ROOT / "tests/data/fluids" / fluid
    out.mkdir(parents=True, exist_ok=True)
    d = tables + "/" + fluid
    cols = ["T_K", "p_bubble_Pa", "p_dew_Pa", "rho_liq_kg_m3", "rho_vap_kg_m3", "h_liq_J_kg", "h_vap_J_kg",
            "s_liq_J_kgK", "s_vap_J_kgK"]
    with open(d + "/saturation.csv") as f:
        lines = f.read().splitlines()
    hdr = lines[0].split(",")
    idx = [hdr.index(c) for c in cols]
    keep = [",".join(cols)]
    for k, ln in enumerate(lines[1:]):
        c = ln.split(",")
        T = float(c[0])
        if k == 0 or abs(T / 5.0 - round(T / 5.0)) < 1e-6 or abs(T - float(lines[-1].split(",")[0]) + 1.8) < 0.01:
            keep.append(",".join(c[i] for i in idx))
    (out / "saturation.csv").write_text("\n".join(keep) + "\n")
    cols = ["T_K", "rho_kg_m3", "p_Pa", "u_J_kg", "h_J_kg", "s_J_kgK"]
    with open(d + "/single_phase.csv") as f:
        lines = f.read().splitlines()
    hdr = lines[0].split(",")
    idx = [hdr.index(c) for c in cols]
    first = lines[1].split(",")[0]
    keep = [",".join(cols)]
    for ln in lines[1:]:
        c = ln.split(",")
        T = float(c[0])
        if c[-1] == "vapour" and (c[0] == first or abs(T / 20.0 - round(T / 20.0)) < 1e-6):
            keep.append(",".join(c[i] for i in idx))
    (out / "single_phase_vapour.csv").write_text("\n".join(keep) + "\n")
    # transport: the saturated phases every 5 K and the dilute gas every 20 K, for the fluids whose
    # correlations are fitted (TRANSPORT) where the tables have them
    tcols = ["mu_liq_Pa_s", "mu_vap_Pa_s", "k_liq_W_mK", "k_vap_W_mK"]
    sat = read(d + "/saturation.csv")
    if fluid in TRANSPORT and any(r[c] for r in sat for c in tcols):
        keep = [",".join(["T_K"] + tcols)]
        for r in sat:
            T = float(r["T_K"])
            if abs(T / 5.0 - round(T / 5.0)) < 1e-6:
                keep.append(",".join([r["T_K"]] + [r[c] for c in tcols]))
        (out / "transport_saturation.csv").write_text("\n".join(keep) + "\n")
        keep = ["T_K,p_Pa,mu_Pa_s,k_W_mK"]
        for r in read(d + "/dilute_gas.csv"):
            T = float(r["T_K"])
            if abs(T / 20.0 - round(T / 20.0)) < 1e-6:
                keep.append(",".join(r[c] for c in ("T_K", "p_Pa", "mu_Pa_s", "k_W_mK")))
        (out / "transport_dilute_gas.csv").write_text("\n".join(keep) + "\n")
    print("wrote", out)


if __name__ == "__main__" and len(sys.argv) > 1 and sys.argv[1] == "thin":
    for name in sys.argv[3:]:
        thin(name, sys.argv[2])

def write_transport(fluid, lines):
    """Replaces the transport arrays of the fluid's .cpp by the fitted ones."""
    path = ROOT / "refrigerants/fluids/classic" / ("CRefrig%s.cpp" % fluid)
    text = path.read_text(encoding="utf-8")
    for ln in lines:
        m = re.match(r"constexpr std::array<double, \d+> (\w+)\{", ln)
        if not m:
            continue
        text, n = re.subn(r"constexpr std::array<double, \d+> " + m.group(1) + r"\{[^}]*\};", ln, text)
        assert n == 1, (fluid, m.group(1))
    note = ("// The transport constants are fitted to the reference tables %s: saturation.csv, dilute_gas.csv\n"
            "// (tools/classicfit/fit_martinhou.py transport; the vapour at 100000 Pa, or saturated where the\n"
            "// dew pressure is lower, is the dilute gas).\n" % fluid)
    text = re.sub(r"// The coefficients of the transport correlations below.*?until they are given\.\n", note, text,
                  flags=re.S)
    path.write_text(text, encoding="utf-8")
    print("wrote", path)


if __name__ == "__main__" and len(sys.argv) > 1 and sys.argv[1] == "transport":
    for name in [a for a in sys.argv[3:] if a != "--write"]:
        print("=== " + name)
        fitted_lines = fit_transport(name, sys.argv[2])
        if "--write" in sys.argv:
            write_transport(name, fitted_lines)
