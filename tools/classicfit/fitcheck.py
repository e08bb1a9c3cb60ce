"""Checks a fitted fluid against its reference tables the way the project's tests do, over the whole
table instead of the thinned copy, and prints the worst error of each criterion.

A model is a dict with
  R        gas constant, J/(kg K)
  cols     cols(T, rho) -> pressure columns (the pressure is rho R T + sum x_j cols_j)
  x        the fitted constants
  cv0      cv0(T) -> ideal-gas isochoric heat capacity, J/(kg K)
  psat     psat(T) -> dew pressure, Pa (pbub(T) for the bubble line, defaults to psat)
  dpsat    dpsat(T) -> its slope, Pa/K
  rholiq   rholiq(T) -> saturated-liquid density, kg/m3
  vdew     optional vdew(T, p) -> dew volume of a blend (defaults to the vapour root at p)
  subcooled optional: when true, the liquid root and its enthalpy are checked at the table's liquid
           states too (sub_rho, sub_h: the latter relative to the latent heat)
Used by fit_reynolds.py and fit_martinhou.py (plain Python 3).
"""
import math

from fit_reynolds import GAUSS, read


def pressure(m, T, rho):
    return rho * m["R"] * T + sum(a * b for a, b in zip(m["cols"](T, rho), m["x"]))


def dpdrho(m, T, rho):
    h = 1e-6 * rho
    return (pressure(m, T, rho + h) - pressure(m, T, rho - h)) / (2 * h)


def vapour_root(m, T, p):
    """Density of the vapour root at (T, p): Newton from the ideal gas, kept on the vapour branch."""
    rho = p / (m["R"] * T)
    for _ in range(200):
        f = pressure(m, T, rho) - p
        d = dpdrho(m, T, rho)
        if d <= 0.0:
            rho *= 0.9
            continue
        step = f / d
        if step < -0.5 * rho:
            step = -0.5 * rho
        if step > 0.3 * rho:
            step = 0.3 * rho
        rho -= step
        if abs(step) < 1e-11 * rho:
            break
    return rho


def liquid_root(m, T, p, v_start):
    """Volume of the liquid root at (T, p) found as the base's liquid iteration finds it (damped
    Newton from the saturated-liquid volume), or None; a wrong branch shows as a far-off volume."""
    eps, v = 0.001 * v_start, v_start
    for i in range(101):
        c = 1.0 if i > 10 else 0.2
        f = pressure(m, T, 1.0 / v) - p
        d = (pressure(m, T, 1.0 / (v * (1.0 + eps))) - p - f) / (eps * v)
        if abs(d) < 1e-6:
            if abs(f / p) < 1e-4:
                return v
            v *= 1.0 + 0.0001 * v_start * (1.0 if d > 0 else -1.0)
        else:
            vn = v - c * f / d
            if abs((vn - v) / v_start) < 1e-4 and abs(f / p) < 1e-4:
                return v
            v = vn
        if v < 0.1 * v_start:
            v = 0.2 * v_start
    return None


def residual(m, T, rho):
    """Residual internal energy and entropy at (T, rho), by Gauss quadrature over the density."""
    hT = 1e-4 * T
    u = s = 0.0
    for xg, w in zip(*GAUSS):
        r = xg * rho
        c0 = sum(a * b for a, b in zip(m["cols"](T, r), m["x"]))
        cp = sum(a * b for a, b in zip(m["cols"](T + hT, r), m["x"]))
        cm = sum(a * b for a, b in zip(m["cols"](T - hT, r), m["x"]))
        dT = (cp - cm) / (2 * hT)
        u += (c0 - T * dT) / (r * r) * w * rho
        s += -dT / (r * r) * w * rho
    return u, s


def ideal(m, T0, T):
    """Integrals of cv0 dT and cv0/T dT from T0 to T."""
    a = b = 0.0
    for xg, w in zip(*GAUSS):
        t = T0 + xg * (T - T0)
        c = m["cv0"](t)
        a += c * w * (T - T0)
        b += c / t * w * (T - T0)
    return a, b


def hs(m, T, rho, T0):
    u, s = residual(m, T, rho)
    i1, i2 = ideal(m, T0, T)
    return i1 + u + pressure(m, T, rho) / rho, i2 - m["R"] * math.log(rho) + s


def check(m, table_dir, TC, TLow, TNbp=None, TTop=None, liquid=True):
    """Prints the worst errors; returns a dict of them."""
    TTop = TTop if TTop is not None else TC - 2.0
    pbub = m.get("pbub", m["psat"])
    sat = [r for r in read(table_dir + "/saturation.csv") if TLow <= float(r["T_K"]) <= TTop]
    worst = {}
    fails = {}
    limit = {"liq_root": 0.02, "eos_liq_rho": 0.01, "eos_latent": 0.02, "p_dew": 0.005, "p_bub": 0.005, "rho_liq": 0.005, "latent": 0.01, "rho_dew": 0.01,
             "rho_vap": 0.01, "sub_rho": 0.02, "sub_h": 0.02}

    def note(key, err, where):
        if key not in worst or abs(err) > abs(worst[key][0]):
            worst[key] = (err, where)
        if abs(err) > limit.get(key, 1.0):
            T = where[0] if isinstance(where, tuple) else where
            lo, hi, n, ts = fails.get(key, (T, T, 0, set()))
            ts.add(T)
            fails[key] = (min(lo, T), max(hi, T), n + 1, ts)

    for r in sat:
        T = float(r["T_K"])
        pd, pb = float(r["p_dew_Pa"]), float(r["p_bubble_Pa"])
        note("p_dew", m["psat"](T) / pd - 1.0, T)
        note("p_bub", pbub(T) / pb - 1.0, T)
        note("rho_liq", m["rholiq"](T) / float(r["rho_liq_kg_m3"]) - 1.0, T)
        if "vdew" in m:
            vv = m["vdew"](T, m["psat"](T))
        else:
            vv = 1.0 / vapour_root(m, T, m["psat"](T))
        L = m["dpsat"](T) * T * (vv - 1.0 / m["rholiq"](T))
        note("latent", L / (float(r["h_vap_J_kg"]) - float(r["h_liq_J_kg"])) - 1.0, T)
        note("rho_dew", 1.0 / vv / float(r["rho_vap_kg_m3"]) - 1.0, T)
        if not liquid:
            continue
        # The liquid of the equation of state: its pressure at the table's saturated-liquid
        # density (as a relative density error) and the latent heat between the table's densities.
        rl, rv = float(r["rho_liq_kg_m3"]), float(r["rho_vap_kg_m3"])
        note("eos_liq_rho", (pressure(m, T, rl) - pb) / (rl * dpdrho(m, T, rl)), T)
        # The liquid root at 1.5 times the saturation pressure (the subcooled liquid).
        vl = liquid_root(m, T, 1.5 * pb, 1.0 / rl)
        note("liq_root", 1.0 if vl is None else 1.0 / vl / rl - 1.0, T)
        hv = hs(m, T, rv, TLow)[0]
        hl = hs(m, T, rl, TLow)[0]
        note("eos_latent", (hv - hl) / (float(r["h_vap_J_kg"]) - float(r["h_liq_J_kg"])) - 1.0, T)
    # The subcooled liquid of the equation of state at the table's liquid states: the density of the
    # liquid root at (T, p) and the enthalpy from the saturated vapour, relative to the latent heat.
    if liquid and m.get("subcooled"):
        sat_all = {float(r["T_K"]): r for r in sat}
        by_T = {}
        for r in read(table_dir + "/single_phase.csv"):
            T = float(r["T_K"])
            if r["phase"] != "liquid" or T not in sat_all:
                continue
            p, rs = float(r["p_Pa"]), sat_all[T]
            vl = liquid_root(m, T, p, 1.0 / m["rholiq"](T))
            if vl is None:
                note("sub_rho", 1.0, (T, p))
                continue
            note("sub_rho", 1.0 / vl / float(r["rho_kg_m3"]) - 1.0, (T, p))
            hdew = hs(m, T, vapour_root(m, T, m["psat"](T)), TLow)[0]
            L = float(rs["h_vap_J_kg"]) - float(rs["h_liq_J_kg"])
            dh = float(r["h_J_kg"]) - float(rs["h_vap_J_kg"])
            eh = (hs(m, T, 1.0 / vl, TLow)[0] - hdew - dh) / L
            note("sub_h", eh, (T, p))
            er = 1.0 / vl / float(r["rho_kg_m3"]) - 1.0
            lo = by_T.setdefault(T, [0.0, 0.0])
            lo[0], lo[1] = max(lo[0], abs(er)), max(lo[1], abs(eh))
        print("//   subcooled liquid, largest |density error| and |enthalpy error / latent heat| by T: " +
              ", ".join("%g K %.3f %.3f" % (T, a, b) for T, (a, b) in sorted(by_T.items()) if T % 25 == 0))
    # Monotonic lines.
    T, pp, vp, bad = TLow, 0.0, 0.0, []
    while T < TTop:
        p, v = m["psat"](T), 1.0 / m["rholiq"](T)
        if p <= pp or v <= vp or pbub(T) <= pp:
            bad.append(T)
        pp, vp = p, v
        T += 0.5
    worst["monotonic_failures"] = (len(bad), bad[:3])
    if TNbp is not None:
        lo, hi = TLow - 60.0, TTop
        for _ in range(80):
            mid = 0.5 * (lo + hi)
            if m["psat"](mid) < 101325.0:
                lo = mid
            else:
                hi = mid
        worst["nbp_K"] = (0.5 * (lo + hi) - TNbp, 0.5 * (lo + hi))
    # Superheated vapour.
    vap = [r for r in read(table_dir + "/single_phase.csv")
           if r["phase"] == "vapour" and TLow <= float(r["T_K"]) <= TTop]
    first = None
    base = {}
    for r in vap:
        T, p = float(r["T_K"]), float(r["p_Pa"])
        rho = vapour_root(m, T, p)
        note("rho_vap", rho / float(r["rho_kg_m3"]) - 1.0, (T, p))
        h, s = hs(m, T, rho, TLow)
        hr, sr = float(r["h_J_kg"]), float(r["s_J_kgK"])
        if first is None:
            first = (h, s, hr, sr)
        if T not in base:
            base[T] = (h, s, hr, sr)
        for key, (h0, s0, hr0, sr0) in (("iso", base[T]), ("first", first)):
            dh, ds = hr - hr0, sr - sr0
            note("h_" + key, ((h - h0) - dh) / (0.01 * abs(dh) + 200.0), (T, p))
            note("s_" + key, ((s - s0) - ds) / (0.01 * abs(ds) + 0.5), (T, p))
    for k, v in worst.items():
        print("//   %-18s %s" % (k, v))
    for k, (lo, hi, n, ts) in fails.items():
        print("//   FAILS %-12s %d states between %g and %g K%s" % (
            k, n, lo, hi, (" (at %s)" % sorted(ts)) if len(ts) <= 6 else ""))
    worst["fails"] = fails
    return worst
