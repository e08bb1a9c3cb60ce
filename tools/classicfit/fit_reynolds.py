#!/usr/bin/env python3
"""Fits the constants of a P-2 (Benedict-Webb-Rubin, Starling form) or P-3
(nineteen-coefficient) fluid to property tables and prints them as C++ data.

usage: fit_reynolds.py p2|p3|p4 TABLE_DIR TC PC VC R TP GAMMA [energy] [vapour] [tlow=K] [nbp=K]

(alphaenergy: the search for Alfa includes the energy rows;
eweight: factor on the weights of the energy rows;
tmaxfit: the states up to this multiple of TC are fitted (default 1.5);
eoscheck: the vapour and supercritical densities of the fitted states are checked;
liqweight: factor on the weights of the liquid rows and latent-heat rows;
dewweight: the saturated vapour rows weighted as relative density errors times this factor;
supmax: the supercritical states above this multiple of the critical density are left out;
tcut: the top of the saturated states fitted, "ref" for 2 K below the lower of the fluid's and the
table's critical temperature;
energy: the residual internal energies of the vapour states enter as rows too;
vapour: the liquid states and the latent-heat rows are left out of the equation of state;
tlow: the fit is checked against the whole tables from that temperature (fitcheck.py), with the
normal boiling point nbp;
lawson=N (P-2): the plain fit is refitted toward the smallest largest error of the tested quantities,
each divided by its tolerance (fit_lawson.py, whose heading lists its own options: passes, alfasteps,
alfaspan, ptol, slopetol, lattop, dltol, dlshare, suptol, toptol, dewshare, liqtol, liqhtol, liqpmax,
liqtmin, liqtmax, liqwide, htolfac, stolfac, plainsat); its check covers the subcooled liquid too;
subcheck: the check of a plain fit covers the subcooled liquid too)

(for p4, TP is the exponent alpha of the (TC - T) term of the vapour pressure)

TABLE_DIR holds saturation.csv, single_phase.csv and ideal_gas.csv (SI units).
TC, PC, VC, R, TP and GAMMA are the fluid's own critical temperature (K),
pressure (Pa), volume (m3/kg), gas constant (J/(kg K)), the reference
temperature of the vapour-pressure series (K) and the exponential constant
gamma (m6/kg2), which stay fixed.

Equation of state: weighted least squares on the single-phase p(T, v) points
below 1.5 TC, with the saturated vapour and liquid of saturation.csv as extra
rows; each row is divided by rho (dp/drho)_T so that its residual is the
relative density error. The pressure is linear in the constants for a fixed
alpha; alpha is found by a one-dimensional search.
The latent heats of saturation.csv enter as rows u_v - u_l = L - p (v_v - v_l), the residual internal
energy being linear in the constants too.
Vapour pressure (relative pressure error minimised): ln(p/PC)/(TC/T - 1) = sum F_i (T/TP - 1)^(i-1), i = 1..8.
Liquid density: rho = sum D_i (1 - T/TC)^((i-1)/3), D_1 = 1/VC fixed.
Ideal gas: cv0 = cp0 - R = G1/T + G2 + G3 T + ... + G6 T^4 (P-2) or
G1 + G2 T + ... + G5 T^4 (P-3; G6 ... G8 stay 0).
P-3 and P-4 pressure: linear in A1 ... A19 (A1 ... A32) for the fixed gamma, no search.
P-4 vapour pressure: ln p = F1/T + F2 + F3 T + F4 (TC - T)^alpha + F5 T^3 + ... + F8 T^6 + F9 ln T;
its ideal gas is not fitted (the fluids store their own).
"""
import csv
import math
import sys


def read(path):
    with open(path, newline="") as f:
        rows = list(csv.DictReader(f))
    return rows


def lstsq(A, y):
    """Least squares by Householder QR with column scaling (plain Python)."""
    m, n = len(A), len(A[0])
    scale = [math.sqrt(sum(A[i][j] ** 2 for i in range(m))) or 1.0 for j in range(n)]
    R = [[A[i][j] / scale[j] for j in range(n)] for i in range(m)]
    b = list(y)
    for k in range(n):
        norm = math.sqrt(sum(R[i][k] ** 2 for i in range(k, m)))
        if norm == 0.0:
            continue
        alpha = -norm if R[k][k] > 0 else norm
        v = [0.0] * m
        for i in range(k, m):
            v[i] = R[i][k]
        v[k] -= alpha
        vv = sum(v[i] ** 2 for i in range(k, m))
        if vv == 0.0:
            continue
        for j in range(k, n):
            s = sum(v[i] * R[i][j] for i in range(k, m)) * 2.0 / vv
            for i in range(k, m):
                R[i][j] -= s * v[i]
        s = sum(v[i] * b[i] for i in range(k, m)) * 2.0 / vv
        for i in range(k, m):
            b[i] -= s * v[i]
    x = [0.0] * n
    for k in range(n - 1, -1, -1):
        x[k] = (b[k] - sum(R[k][j] * x[j] for j in range(k + 1, n))) / R[k][k]
    return [x[j] / scale[j] for j in range(n)]


def eos_row(T, rho, alfa, gamma, R):
    """Columns for B0, A0, C0, D0, E0, b, a, d, c and the fixed part."""
    r2, r3, r6 = rho * rho, rho ** 3, rho ** 6
    e = math.exp(-gamma * r2)
    return [R * T * r2, -r2, -r2 / T ** 2, r2 / T ** 3, -r2 / T ** 4,
            R * T * r3, -r3 + alfa * r6, (-r3 + alfa * r6) / T,
            r3 / T ** 2 * (1.0 + gamma * r2) * e], rho * R * T


def eos_row_p3(T, rho, gamma, R):
    r = [rho ** n for n in range(7)]
    e = math.exp(-gamma * r[2])
    return [r[2] * T, r[2], r[2] / T, r[2] / T ** 2, r[2] / T ** 3,
            r[3] * T, r[3], r[3] / T, r[4] * T, r[4], r[5] * T, r[5], r[6],
            r[3] / T ** 2 * e, r[3] / T ** 3 * e, r[3] / T ** 4 * e,
            r[5] / T ** 2 * e, r[5] / T ** 3 * e, r[5] / T ** 4 * e], rho * R * T


def eos_row_p4(T, rho, gamma, R):
    r = [rho ** n for n in range(14)]
    e = math.exp(-gamma * r[2])
    return [r[2] * T, r[2] * math.sqrt(T), r[2], r[2] / T, r[2] / T ** 2,
            r[3] * T, r[3], r[3] / T, r[3] / T ** 2, r[4] * T, r[4], r[4] / T,
            r[5], r[6] / T, r[6] / T ** 2, r[7] / T, r[8] / T, r[8] / T ** 2, r[9] / T ** 2,
            r[3] / T ** 2 * e, r[3] / T ** 3 * e, r[5] / T ** 2 * e, r[5] / T ** 4 * e,
            r[7] / T ** 2 * e, r[7] / T ** 3 * e, r[9] / T ** 2 * e, r[9] / T ** 4 * e,
            r[11] / T ** 2 * e, r[11] / T ** 3 * e,
            r[13] / T ** 2 * e, r[13] / T ** 3 * e, r[13] / T ** 4 * e], rho * R * T


# Gauss-Legendre nodes and weights on [0, 1] (24 points).
def _gauss(n=24):
    xs, ws = [], []
    for i in range(1, n + 1):
        x = math.cos(math.pi * (i - 0.25) / (n + 0.5))
        for _ in range(100):
            p0, p1 = 1.0, x
            for k in range(2, n + 1):
                p0, p1 = p1, ((2 * k - 1) * x * p1 - (k - 1) * p0) / k
            dp = n * (x * p1 - p0) / (x * x - 1.0)
            dx = p1 / dp
            x -= dx
            if abs(dx) < 1e-15:
                break
        xs.append(0.5 * (x + 1.0))
        ws.append(1.0 / ((1.0 - x * x) * dp * dp))
    return xs, ws


GAUSS = _gauss()


def residual_u(colfn, T, rho):
    """Residual internal energy of every pressure column at (T, rho):
    integral from 0 to rho of (p - T dp/dT) / r^2 dr."""
    h = 1e-4 * T
    out = None
    for x, w in zip(*GAUSS):
        r = x * rho
        c0 = colfn(T, r)
        cp = colfn(T + h, r)
        cm = colfn(T - h, r)
        vals = [(c0[j] - T * (cp[j] - cm[j]) / (2 * h)) / (r * r) * w * rho for j in range(len(c0))]
        out = vals if out is None else [a + b for a, b in zip(out, vals)]
    return out


def latent_rows(colfn, sat, weight):
    """Rows u_v - u_l = L - p (v_v - v_l) of the saturated states (every 4th), scaled by weight/L."""
    rows, ys = [], []
    for k, r in enumerate(sat):
        if k % 4:
            continue
        T, p = float(r["T_K"]), float(r["p_dew_Pa"])
        rv, rl = float(r["rho_vap_kg_m3"]), float(r["rho_liq_kg_m3"])
        L = float(r["h_vap_J_kg"]) - float(r["h_liq_J_kg"])
        uv, ul = residual_u(colfn, T, rv), residual_u(colfn, T, rl)
        wt = weight / L
        rows.append([(a - b) * wt for a, b in zip(uv, ul)])
        ys.append((L - p * (1.0 / rv - 1.0 / rl)) * wt)
    return rows, ys


def energy_rows(colfn, single, ideal, R):
    """Residual internal energy of the vapour states, u - (h0 - R T), as rows."""
    h0 = {float(r["T_K"]): float(r["h0_J_kg"]) for r in ideal}
    A, y = [], []
    for r in single:
        T, rho = float(r["T_K"]), float(r["rho_kg_m3"])
        if r["phase"] != "vapour" or T not in h0:
            continue
        ures = float(r["u_J_kg"]) - (h0[T] - R * T)
        wt = 1.0 / (abs(ures) + 2000.0)
        A.append([v * wt for v in residual_u(colfn, T, rho)])
        y.append(ures * wt)
    return A, y


def options(words):
    """energy, vapour, tlow=K, nbp=K."""
    opts = {"energy": False, "vapour": False, "tlow": None, "nbp": None, "dewweight": 0.0,
            "supmax": None, "ttop": None, "slope": 0.0, "tcut": None,
            "liqweight": 1.0, "tmaxfit": 1.5, "eoscheck": False,
            "eweight": 1.0, "alphaenergy": False}
    for w in words:
        if "=" in w:
            k, v = w.split("=", 1)
            opts[k] = v if v == "ref" else float(v)
        else:
            opts[w] = True
    return opts


def main():
    family = sys.argv[1]
    opts = options(sys.argv[9:])
    energy = opts["energy"]
    d, TC, PC, VC, R, TP, gamma = sys.argv[2], *map(float, sys.argv[3:9])
    sat = read(d + "/saturation.csv")
    # tcut: the top of the saturated states fitted (default 2 K below the fluid's own critical point;
    # "ref" for 2 K below the lower of it and the table's, its last row lying 0.2 K below).
    if opts["tcut"] == "ref":
        opts["tcut"] = min(TC, float(sat[-1]["T_K"]) + 0.2) - 2.0
    tcut = TC - 2.0 if opts["tcut"] is None else opts["tcut"]
    sat = [r for r in sat if float(r["T_K"]) <= tcut]
    if opts["ttop"] is None:
        opts["ttop"] = tcut
    single = read(d + "/single_phase.csv")
    ideal = read(d + "/ideal_gas.csv")
    if opts["vapour"]:
        # Only the vapour and supercritical states: the liquid of these fluids comes from their own
        # saturated-liquid density equation, and the latent heat from the vapour pressure's slope.
        single = [r for r in single if r["phase"] != "liquid"]

    pts = []  # (T, rho, p, weight)
    for r in single:
        T, rho, p = float(r["T_K"]), float(r["rho_kg_m3"]), float(r["p_Pa"])
        if T > opts["tmaxfit"] * TC:
            continue
        if r["phase"] == "supercritical" and opts["supmax"] is not None and rho * VC > opts["supmax"]:
            continue
        cv, cp, w = float(r["cv_J_kgK"]), float(r["cp_J_kgK"]), float(r["w_m_s"])
        dpdrho = w * w * cv / cp
        lw = opts["liqweight"] if r["phase"] == "liquid" else 1.0
        pts.append((T, rho, p, lw / (rho * dpdrho)))
    # Saturation rows: the vapour weighted as an ideal gas, the liquid by the
    # stiffness of the nearest liquid isotherm.
    liq = {}
    for r in single:
        if r["phase"] == "liquid":
            T = float(r["T_K"])
            if T not in liq:
                liq[T] = float(r["w_m_s"]) ** 2 * float(r["cv_J_kgK"]) / float(r["cp_J_kgK"])
    # The stiffness of the vapour next to the dew line: the densest vapour row of each isotherm.
    vap = {}
    for r in single:
        if r["phase"] == "vapour":
            T, rho = float(r["T_K"]), float(r["rho_kg_m3"])
            if T not in vap or rho > vap[T][0]:
                vap[T] = (rho, float(r["w_m_s"]) ** 2 * float(r["cv_J_kgK"]) / float(r["cp_J_kgK"]))
    for r in sat:
        T, p = float(r["T_K"]), float(r["p_dew_Pa"])
        rv, rl = float(r["rho_vap_kg_m3"]), float(r["rho_liq_kg_m3"])
        if opts["dewweight"]:
            # Relative dew-density error, the stiffness taken from the nearest isotherm.
            Tn = min(vap, key=lambda t: abs(t - T))
            pts.append((T, rv, p, opts["dewweight"] / (rv * vap[Tn][1])))
        else:
            pts.append((T, rv, p, 3.0 / p))
        if liq:
            Tn = min(liq, key=lambda t: abs(t - T))
            pts.append((T, rl, p, 3.0 * opts["liqweight"] / (rl * liq[Tn])))

    def rows(fn, energy):
        A, y = [], []
        for T, rho, p, wt in pts:
            row, fixed = fn(T, rho)
            A.append([x * wt for x in row])
            y.append((p - fixed) * wt)
        colfn = lambda T, r: fn(T, r)[0]
        if not opts["vapour"]:
            LA, Ly = latent_rows(colfn, sat, 3.0 * opts["liqweight"])
            A += LA
            y += Ly
        if energy:
            A2, y2 = energy_rows(colfn, single, ideal, R)
            A += [[v * opts["eweight"] for v in row] for row in A2]
            y += [v * opts["eweight"] for v in y2]
        return A, y

    def fit(alfa, energy=False):
        A, y = rows(lambda T, r: eos_row(T, r, alfa, gamma, R), energy)
        x = lstsq(A, y)
        ss = sum((sum(a * b for a, b in zip(A[i], x)) - y[i]) ** 2 for i in range(len(A)))
        return ss, x

    if family in ("p3", "p4"):
        fn = eos_row_p3 if family == "p3" else eos_row_p4
        A, y = rows(lambda T, r: fn(T, r, gamma, R), energy)
        x = lstsq(A, y)
        ss = sum((sum(a * b for a, b in zip(A[i], x)) - y[i]) ** 2 for i in range(len(A)))
        print("// rms relative density residual %.3e over %d rows" % (math.sqrt(ss / len(pts)), len(pts)))
        print("A = {" + ", ".join("%.10e" % v for v in x) + "};")
        cols = lambda T, r: fn(T, r, gamma, R)[0]
    else:
        x, alfa = fit_p2((lambda a, e=False: fit(a, True)) if opts["alphaenergy"] else fit, pts, energy)
        cols = lambda T, r: eos_row(T, r, alfa, gamma, R)[0]
    if opts["eoscheck"]:
        import fitcheck
        m = {"R": R, "cols": cols, "x": x}
        worst, fails = (0.0, None), {}
        for r in single:
            T, p = float(r["T_K"]), float(r["p_Pa"])
            if r["phase"] == "liquid" or T > opts["tmaxfit"] * TC:
                continue
            e = fitcheck.vapour_root(m, T, p) / float(r["rho_kg_m3"]) - 1.0
            if abs(e) > abs(worst[0]):
                worst = (e, (T, p))
            if abs(e) > 0.01:
                fails[T] = fails.get(T, 0) + 1
        print("// worst vapour/supercritical density error %s; states beyond 1 %% by T: %s" % (worst, fails))
    F, D, G = fit_rest(family, sat, ideal, TC, PC, VC, R, TP, opts["slope"])
    if family == "p2" and opts.get("lawson"):
        import fit_lawson
        x, alfa, F, D = fit_lawson.fit(d, TC, PC, VC, R, TP, gamma, opts, tcut, x, alfa, F, D)
        cols = lambda T, r: eos_row(T, r, alfa, gamma, R)[0]
        B0, A0, C0, D0, E0, b, a, dd, c = x
        print("// minimax fit (lawson):")
        print("A0 = %.10e; B0 = %.10e; C0 = %.10e; D0 = %.10e; E0 = %.10e;" % (A0, B0, C0, D0, E0))
        print("a = %.10e; b = %.10e; c = %.10e; d = %.10e; Alfa = %.10e;" % (a, b, c, dd, alfa))
        print("FS = {" + ", ".join("%.10e" % v for v in F) + "};")
        print("DL = {" + ", ".join("%.10e" % v for v in D) + "};")
    if opts["tlow"] is not None and family != "p4":
        import fitcheck

        def psat(T):
            if T / TC > 0.999999:
                return PC
            X = T / TP - 1.0
            return PC * math.exp((TC / T - 1.0) * sum(f * X ** i for i, f in enumerate(F)))

        def rholiq(T):
            W = (1.0 - T / TC) ** (1.0 / 3.0)
            return sum(dd * W ** i for i, dd in enumerate(D))

        if family == "p2":
            cv0 = lambda T: G[0] / T + sum(g * T ** i for i, g in enumerate(G[1:]))
        else:
            cv0 = lambda T: sum(g * T ** i for i, g in enumerate(G))
        model = {"R": R, "cols": cols, "x": x, "cv0": cv0, "psat": psat, "rholiq": rholiq,
                 "dpsat": lambda T: (psat(T + 1e-3) - psat(T - 1e-3)) / 2e-3, "subcooled": bool(opts.get("lawson") or opts.get("subcheck"))}
        print("// check against the whole tables from %g K:" % opts["tlow"])
        fitcheck.check(model, d, TC, opts["tlow"], opts["nbp"], opts["ttop"])


def fit_p2(fit, pts, energy):
    lo, hi = math.log(1e-10), math.log(1e-6)
    best = None
    for k in range(13):
        la = lo + (hi - lo) * k / 12
        ss, x = fit(math.exp(la))
        if best is None or ss < best[0]:
            best = (ss, x, la)
    step = (hi - lo) / 12
    la = best[2]
    for _ in range(25):
        for cand in (la - step, la + step):
            ss, x = fit(math.exp(cand))
            if ss < best[0]:
                best = (ss, x, cand)
        la = best[2]
        step /= 2
    if energy:
        # alpha from the search without them, the constants with the energy rows.
        best = (*fit(math.exp(best[2]), True), best[2])
    ss, (B0, A0, C0, D0, E0, b, a, dd, c), la = best
    alfa = math.exp(la)
    print("// rms relative density residual %.3e over %d rows" % (math.sqrt(ss / len(pts)), len(pts)))
    print("A0 = %.10e; B0 = %.10e; C0 = %.10e; D0 = %.10e; E0 = %.10e;" % (A0, B0, C0, D0, E0))
    print("a = %.10e; b = %.10e; c = %.10e; d = %.10e; Alfa = %.10e;" % (a, b, c, dd, alfa))
    return best[1], alfa


def fit_rest(family, sat, ideal, TC, PC, VC, R, TP, slope=0.0):

    A, y = [], []
    if family == "p4":
        for r in sat:
            T, p = float(r["T_K"]), float(r["p_dew_Pa"])
            A.append([1.0 / T, 1.0, T, (TC - T) ** TP, T ** 3, T ** 4, T ** 5, T ** 6, math.log(T)])
            y.append(math.log(p))
        F = lstsq(A, y)
        print("FS = {" + ", ".join("%.10e" % v for v in F) + "};")
    F4 = F if family == "p4" else None
    for r in sat if family != "p4" else []:
        T, p = float(r["T_K"]), float(r["p_dew_Pa"])
        X = T / TP - 1.0
        # Weighted by (TC/T - 1): the residual is the relative pressure error.
        A.append([X ** i * (TC / T - 1.0) for i in range(8)])
        y.append(math.log(p / PC))
        # The slope from the latent heat (Clapeyron), as the relative slope error: it makes the
        # latent heat of the fluid, which is computed from the slope.
        rv, rl = float(r["rho_vap_kg_m3"]), float(r["rho_liq_kg_m3"])
        L = float(r["h_vap_J_kg"]) - float(r["h_liq_J_kg"])
        g = L / (T * (1.0 / rv - 1.0 / rl)) / p  # d ln p / dT
        if slope:
            A.append([slope * (-TC / T ** 2 * X ** i + (TC / T - 1.0) * i * X ** max(i - 1, 0) / TP) / g
                      for i in range(8)])
            y.append(slope)
    if family != "p4":
        F = lstsq(A, y)
        print("FS = {" + ", ".join("%.10e" % v for v in F) + "};")

    A, y = [], []
    for r in sat:
        T, rho = float(r["T_K"]), float(r["rho_liq_kg_m3"])
        W = (1.0 - T / TC) ** (1.0 / 3.0)
        A.append([W ** i / rho for i in range(1, 6)])
        y.append((rho - 1.0 / VC) / rho)
    D = lstsq(A, y)
    print("DL = {" + ", ".join("%.10e" % v for v in [1.0 / VC] + D) + "};")

    if family == "p4":
        return F4, [1.0 / VC] + D, None
    A, y = [], []
    for r in ideal:
        T, cp0 = float(r["T_K"]), float(r["cp0_J_kgK"])
        cv0 = cp0 - R
        if family == "p3":
            A.append([T ** i / cv0 for i in range(5)])
        else:
            A.append([1.0 / T / cv0] + [T ** i / cv0 for i in range(5)])
        y.append(1.0)
    G = lstsq(A, y)
    print("G = {" + ", ".join("%.10e" % v for v in G) + "};")
    return F, [1.0 / VC] + D, G


if __name__ == "__main__":
    main()
