"""Minimax refit of a P-2 fluid (fit_reynolds.py option lawson=N), plain Python 3.

Every row is one quantity the fluid tests check, linearised in the constants and divided by its
tolerance; Lawson's iteratively reweighted least squares (N rounds) then moves the fit toward the
smallest largest normalised error instead of the smallest sum of squares. The rows of the equation of
state are linearised at the model's own roots (the vapour root at the table's (T, p), the liquid root
found as the base's liquid iteration finds it), starting from the plain fit: `passes` rounds of
Gauss-Newton (default 2), each searching Alfa on a grid of 2 alfasteps + 1 points (default 6) over
log Alfa +- alfaspan (default 1, halved each round); the round whose model has the smallest largest
error is kept.

Rows of the vapour pressure (F1 ... F8): the relative pressure error (tolerance ptol, default 0.002)
and the relative error of the Clapeyron slope dp/dT taken from the tables' latent heat (slopetol,
default 0.003; ten times that above lattop, where the latent heat is not given); plainsat keeps the
plain fit's vapour pressure and liquid density instead (ethane).
Rows of the liquid density (D2 ... D6): the relative density error, tolerance the smaller of dltol
(default 0.004) and 0.01 dlshare (rho_l - rho_v) / rho_v (default 0.3: the share of the latent heat's
1 % that the liquid volume may take near the critical point, where v_v - v_l is small).
Rows of the equation of state, errors at the table's pressure:
  vapour density (1 %), enthalpy (1 % of the difference from the isotherm's first state + 200 J/kg,
  times htolfac) and entropy (1 % + 0.5 J/(kg K), times stolfac) of the vapour states up to tcut;
  the supercritical states (density only, up to supmax times the critical density and tmaxfit
  times TC, tolerance suptol, default 0.02);
  the saturated vapour at the fitted vapour pressure (tolerance 0.01 dewshare (1 - rho_v / rho_l),
  default dewshare 0.5: its share of the latent heat's 1 %, capped at 1 %; 1 % above lattop);
  the liquid states (up to liqpmax times the vapour pressure if given) and the saturated liquid at
  the fitted vapour pressure: density (liqtol, default 0.03; 0 leaves the liquid out) and residual
  enthalpy (liqhtol times the latent heat, default 0.02; 0 leaves it out), liqwide (default
  3) times those outside liqtmin .. liqtmax;
  the states below tlow take twice their tolerance, those above ttop toptol (default 4) times it.
"""
import math

from fit_reynolds import GAUSS, lstsq, read


def ext_cols(T, rho, gamma, R):
    """The pressure columns with the Alfa terms apart: B0, A0, C0, D0, E0, b, a(r3), a(r6), d(r3),
    d(r6), c."""
    r2, r3 = rho * rho, rho ** 3
    r6 = r3 * r3
    e = math.exp(-gamma * r2)
    return [R * T * r2, -r2, -r2 / T ** 2, r2 / T ** 3, -r2 / T ** 4, R * T * r3,
            -r3, r6, -r3 / T, r6 / T, r3 / T ** 2 * (1.0 + gamma * r2) * e]


def combine(ext, alfa):
    return ext[:6] + [ext[6] + alfa * ext[7], ext[8] + alfa * ext[9], ext[10]]


def us_cols(T, rho, gamma, R):
    """Residual internal energy and entropy columns at (T, rho) by Gauss quadrature."""
    h = 1e-4 * T
    u = [0.0] * 11
    s = [0.0] * 11
    for x, w in zip(*GAUSS):
        r = x * rho
        c0 = ext_cols(T, r, gamma, R)
        cp = ext_cols(T + h, r, gamma, R)
        cm = ext_cols(T - h, r, gamma, R)
        f = w * rho / (r * r)
        for j in range(11):
            dT = (cp[j] - cm[j]) / (2 * h)
            u[j] += (c0[j] - T * dT) * f
            s[j] -= dT * f
    return u, s


def lawson(A, y, iters, floor=1e-6):
    """Minimax of A x - y (rows already normalised) by Lawson's reweighting; returns x, max |r|."""
    m = len(A)
    w = [1.0 / m] * m
    best = None
    for _ in range(max(1, iters)):
        sq = [math.sqrt(v) for v in w]
        x = lstsq([[a * s for a in row] for row, s in zip(A, sq)], [b * s for b, s in zip(y, sq)])
        r = [sum(a * b for a, b in zip(row, x)) - yy for row, yy in zip(A, y)]
        worst = max(abs(v) for v in r)
        if best is None or worst < best[1]:
            best = (x, worst, r)
        tot = sum(wi * abs(ri) for wi, ri in zip(w, r)) or 1.0
        w = [max(wi * abs(ri) / tot, floor / m) for wi, ri in zip(w, r)]
        s = sum(w)
        w = [v / s for v in w]
    return best


class Problem:
    def __init__(self, d, TC, PC, VC, R, TP, gamma, opts, tcut):
        self.TC, self.PC, self.VC, self.R, self.TP, self.gamma = TC, PC, VC, R, TP, gamma
        self.o = opts
        self.sat = [r for r in read(d + "/saturation.csv") if float(r["T_K"]) <= tcut]
        self.single = read(d + "/single_phase.csv")
        self.h0 = {float(r["T_K"]): (float(r["h0_J_kg"]), float(r["s0_J_kgK"]))
                   for r in read(d + "/ideal_gas.csv")}
        self.tcut = tcut

    def opt(self, key, default):
        v = self.o.get(key)
        return default if v is None else v

    # ---- vapour pressure and liquid density -------------------------------------------------
    def fit_saturation(self):
        TC, PC, TP, iters = self.TC, self.PC, self.TP, int(self.o["lawson"])
        ptol, slopetol = self.opt("ptol", 0.002), self.opt("slopetol", 0.003)
        slopetop = self.opt("lattop", self.tcut)
        A, y = [], []
        for r in self.sat:
            T, p = float(r["T_K"]), float(r["p_dew_Pa"])
            X = T / TP - 1.0
            A.append([X ** i * (TC / T - 1.0) / ptol for i in range(8)])
            y.append(math.log(p / PC) / ptol)
            rv, rl = float(r["rho_vap_kg_m3"]), float(r["rho_liq_kg_m3"])
            L = float(r["h_vap_J_kg"]) - float(r["h_liq_J_kg"])
            g = L / (T * (1.0 / rv - 1.0 / rl)) / p
            st = slopetol * (10.0 if T > slopetop else 1.0)
            A.append([((-TC / T ** 2 * X ** i + (TC / T - 1.0) * i * X ** max(i - 1, 0) / TP) / g
                       + X ** i * (TC / T - 1.0)) / st for i in range(8)])
            y.append((1.0 + math.log(p / PC)) / st)
        F, worst, _ = lawson(A, y, iters)
        print("// vapour pressure: largest normalised error %.3f" % worst)
        dltol, dlshare = self.opt("dltol", 0.004), self.opt("dlshare", 0.3)
        A, y = [], []
        for r in self.sat:
            T, rl, rv = float(r["T_K"]), float(r["rho_liq_kg_m3"]), float(r["rho_vap_kg_m3"])
            tol = min(dltol, 0.01 * dlshare * (rl - rv) / rv)
            W = (1.0 - T / self.TC) ** (1.0 / 3.0)
            A.append([W ** i / rl / tol for i in range(1, 6)])
            y.append((rl - 1.0 / self.VC) / rl / tol)
        D, worst, _ = lawson(A, y, iters)
        print("// liquid density: largest normalised error %.3f" % worst)
        self.F, self.D = F, [1.0 / self.VC] + D
        return self.F, self.D

    def psat(self, T):
        X = T / self.TP - 1.0
        return self.PC * math.exp((self.TC / T - 1.0) * sum(f * X ** i for i, f in enumerate(self.F)))

    # ---- equation-of-state rows ----------------------------------------------------------------
    def linpoint(self, model, T, p, rho_t, liquid, s_t=None, dpdT_t=None):
        """Density, d p / d rho and d p / d T at which a row is linearised: the model's own root at
        (T, p) where it finds one near the table's density (Gauss-Newton), else the table's state."""
        import fitcheck
        if model is not None:
            if liquid:
                v = fitcheck.liquid_root(model, T, p, 1.0 / self.rholiq(T))
                rm = 1.0 / v if v else None
            else:
                rm = fitcheck.vapour_root(model, T, p)
            if rm and 0.6 < rm / rho_t < 1.6:
                st = fitcheck.dpdrho(model, T, rm)
                if st > 0.0:
                    h = 1e-4 * T
                    dT = (fitcheck.pressure(model, T + h, rm) - fitcheck.pressure(model, T - h, rm)) / (2 * h)
                    return rm, st, dT
        if s_t is None:
            s_t = fitcheck.dpdrho(model, T, rho_t) if model is not None else self.R * T
            h = 1e-4 * T
            dpdT_t = ((fitcheck.pressure(model, T + h, rho_t) - fitcheck.pressure(model, T - h, rho_t)) / (2 * h)
                      if model is not None else rho_t * self.R)
            s_t = max(s_t, 1e-3 * self.R * T)
        return rho_t, s_t, dpdT_t

    def rholiq(self, T):
        W = (1.0 - T / self.TC) ** (1.0 / 3.0)
        return sum(dd * W ** i for i, dd in enumerate(self.D))

    def rho_row(self, T, p, rho_t, rl, st):
        """The relative density error at (T, p) after a Newton step from rl."""
        c = ext_cols(T, rl, self.gamma, self.R)
        return [-v / (rho_t * st) for v in c], -(rl - rho_t) / rho_t + (rl * self.R * T - p) / (rho_t * st)

    def build(self, model):
        """Rows (ext, y, tol, kind, T), linearised at the model's roots (model: a fitcheck model or
        None)."""
        o, R, TC, VC, gamma = self.o, self.R, self.TC, self.VC, self.gamma
        tlow = self.opt("tlow", 0.0)
        ttop = self.opt("ttop", self.tcut)
        suptol, liqtol = self.opt("suptol", 0.02), self.opt("liqtol", 0.03)
        liqhtol, dewshare = self.opt("liqhtol", 0.02), self.opt("dewshare", 0.5)
        hfac, sfac = self.opt("htolfac", 1.0), self.opt("stolfac", 1.0)
        toptol = self.opt("toptol", 4.0)
        lattop = self.opt("lattop", self.tcut)
        tmax = self.opt("tmaxfit", 1.5) * TC
        latent = {float(r["T_K"]): float(r["h_vap_J_kg"]) - float(r["h_liq_J_kg"]) for r in self.sat}
        rows = []
        first = {}
        for r in self.single:
            T = float(r["T_K"])
            if r["phase"] == "vapour" and T not in first:
                first[T] = (float(r["h_J_kg"]), float(r["s_J_kgK"]))
        for r in self.single:
            T, rho, p = float(r["T_K"]), float(r["rho_kg_m3"]), float(r["p_Pa"])
            ph = r["phase"]
            if T > tmax or T not in self.h0:
                continue
            if ph == "vapour" and T > self.tcut:
                continue
            if ph == "supercritical" and o.get("supmax") is not None and rho * VC > o["supmax"]:
                continue
            if ph == "liquid" and (not liqtol or T > self.tcut):
                continue
            if ph == "liquid" and o.get("liqpmax") and p > o["liqpmax"] * self.psat(T):
                continue
            low = 2.0 if T < tlow else (toptol if T > ttop else 1.0)
            if ph == "liquid" and not self.opt("liqtmin", 0.0) <= T <= self.opt("liqtmax", 1e9):
                low *= self.opt("liqwide", 3.0)
            cv, cp, w = float(r["cv_J_kgK"]), float(r["cp_J_kgK"]), float(r["w_m_s"])
            s_t = w * w * cv / cp
            dpdT_t = math.sqrt(max(cp - cv, 0.0) * rho * rho * s_t / T)
            rl, st, dpdT = self.linpoint(model, T, p, rho, ph == "liquid", s_t, dpdT_t)
            tol = {"vapour": 0.01, "supercritical": suptol, "liquid": liqtol}[ph] * low
            a, yy = self.rho_row(T, p, rho, rl, st)
            rows.append((a, yy, tol, ph + "_rho", T))
            if ph == "supercritical":
                continue
            pext = ext_cols(T, rl, gamma, R)
            u, s = us_cols(T, rl, gamma, R)
            h0, s0 = self.h0[T]
            k = 1.0 / rl - T * dpdT / (rl * rl * st)
            q = dpdT / (rl * rl * st)
            hrow = [uu + pp / rl - k * pp for uu, pp in zip(u, pext)]
            hy = float(r["h_J_kg"]) - h0 + k * (rl * R * T - p)
            if ph == "vapour":
                hf, sf = first[T]
                htol = (0.01 * abs(float(r["h_J_kg"]) - hf) + 200.0) * hfac * low
                stol = (0.01 * abs(float(r["s_J_kgK"]) - sf) + 0.5) * sfac * low
                rows.append((hrow, hy, htol, "vapour_h", T))
                srow = [ss + q * pp for ss, pp in zip(s, pext)]
                sy = float(r["s_J_kgK"]) - s0 + R * math.log(rl) - q * (rl * R * T - p)
                rows.append((srow, sy, stol, "vapour_s", T))
            elif liqhtol:
                Tn = min(latent, key=lambda t: abs(t - T))
                rows.append((hrow, hy, liqhtol * latent[Tn], "liquid_h", T))
        for r in self.sat:
            T = float(r["T_K"])
            low = 2.0 if T < tlow else (toptol if T > ttop else 1.0)
            p = self.psat(T)
            rv, rliq = float(r["rho_vap_kg_m3"]), float(r["rho_liq_kg_m3"])
            tol = (0.01 if T > lattop else min(0.01, 0.01 * dewshare * (1.0 - rv / rliq))) * low
            rl, st, _ = self.linpoint(model, T, p, rv, False)
            a, yy = self.rho_row(T, p, rv, rl, st)
            rows.append((a, yy, tol, "dew_rho", T))
            if liqtol:
                if not self.opt("liqtmin", 0.0) <= T <= self.opt("liqtmax", 1e9):
                    low *= self.opt("liqwide", 3.0)
                rl, st, _ = self.linpoint(model, T, p, rliq, True)
                a, yy = self.rho_row(T, p, rliq, rl, st)
                rows.append((a, yy, liqtol * low, "bub_rho", T))
        return rows

    def solve(self, rows, alfa, iters):
        A = [[v / tol for v in combine(ext, alfa)] for ext, _, tol, _, _ in rows]
        y = [yy / tol for _, yy, tol, _, _ in rows]
        return lawson(A, y, iters)


def model_of(x, alfa, gamma, R):
    return {"R": R, "x": x, "cols": lambda T, r: combine(ext_cols(T, r, gamma, R), alfa)}


def fit(d, TC, PC, VC, R, TP, gamma, opts, tcut, x0, alfa0, F0, D0):
    """Returns x (B0, A0, C0, D0, E0, b, a, d, c), Alfa, F, D."""
    prob = Problem(d, TC, PC, VC, R, TP, gamma, opts, tcut)
    if opts.get("plainsat"):
        # The plain least-squares vapour pressure and liquid density are kept: where the fixed
        # critical point bends the vapour pressure near its top, the minimax of pressure and slope
        # trades the pressure over the whole range for the slope near the critical point.
        prob.F, prob.D = list(F0), list(D0)
        F, D = prob.F, prob.D
    else:
        F, D = prob.fit_saturation()
    iters = int(opts["lawson"])
    x, alfa = x0, alfa0
    span = prob.opt("alfaspan", 1.0)
    steps = int(prob.opt("alfasteps", 6))
    kept = None
    for stage in range(int(prob.opt("passes", 2)) + 1):
        rows = prob.build(model_of(x, alfa, gamma, R))
        # The rows are linearised at the model's own roots: at x they give its errors.
        now = [(sum(a * b for a, b in zip(combine(ext, alfa), x)) - yy) / tol for ext, yy, tol, _, _ in rows]
        cur = max(abs(v) for v in now)
        print("// model of pass %d: largest normalised error %.3f" % (stage, cur))
        if stage and (kept is None or cur < kept[0]):
            kept = (cur, x, alfa)
        if stage == int(prob.opt("passes", 2)):
            break
        best = None
        la0 = math.log(alfa)
        for k in range(-steps, steps + 1):
            la = la0 + span * k / steps
            xs, worst, r = prob.solve(rows, math.exp(la), iters)
            if best is None or worst < best[1]:
                best = (xs, worst, r, la)
        x, worst, r, la = best
        alfa = math.exp(la)
        span /= 2.0
        kinds = {}
        for (ext, yy, tol, kind, T), v in zip(rows, r):
            if abs(v) > abs(kinds.get(kind, (0.0, 0))[0]):
                kinds[kind] = (v, T)
        print("// pass %d: Alfa %.4e, largest normalised error %.3f; by kind: %s" % (
            stage + 1, alfa, worst, ", ".join("%s %.2f at %g" % (k, v, t) for k, (v, t) in sorted(kinds.items()))))
    _, x, alfa = kept
    return x, alfa, F, D
