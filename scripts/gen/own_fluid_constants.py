#!/usr/bin/env python3
"""Transcribes the equation constants of the fluids on their own equations
(ammonia, water, R134a, R152a, R410B) from the fluid description text into
the generated blocks of their headers in refrigerants/fluids/classic/.

Usage: own_fluid_constants.py DESCRIPTION.md

Each constant group is found by a template: the text of the description with
every number replaced by {}. The template must match the text exactly, so a
changed or mistyped formula stops the script instead of producing a wrong
table. Numbers are copied as written (U+2212 becomes '-'). The build never
runs this script; its output is committed.
"""
import re
import sys
from pathlib import Path

NUM = r"(−?-?\d+(?:\.\d+)?(?:e[−-]?\d+)?)"
ROOT = Path(__file__).resolve().parents[2]
OUT_DIR = ROOT / "refrigerants" / "fluids" / "classic"
BEGIN = "    // ---- generated constants (scripts/gen/own_fluid_constants.py) ----"
END = "    // ---- end of generated constants ----"


def part_text(doc, number):
    m = re.search(r"^# Part " + re.escape(number) + r":.*?(?=^# Part )", doc, re.S | re.M)
    if not m:
        sys.exit(f"part {number} not found")
    return m.group(0)


def line_of(text, prefix):
    for line in text.splitlines():
        if line.startswith(prefix):
            return line
    sys.exit(f"no line starting with {prefix!r}")


def grab(line, template):
    parts = re.split(r"(\{\})", template)
    pattern = "".join(NUM if p == "{}" else re.escape(p) for p in parts)
    m = re.search(pattern, line)
    if not m:
        sys.exit(f"template not found:\n  {template}\nin\n  {line[:200]}...")
    return [g.replace("−", "-") for g in m.groups()]


def water_table(text):
    rows = []
    for line in text.splitlines():
        m = re.match(r"^\| ([1-7]) \| (.*) \|$", line)
        if m:
            cells = [c.strip().replace("−", "-") for c in m.group(2).split("|")]
            if len(cells) != 10:
                sys.exit(f"row {m.group(1)} has {len(cells)} cells")
            rows.append(cells)
    if len(rows) != 7:
        sys.exit(f"water table has {len(rows)} rows")
    return rows


def lit(s):
    return s if re.search(r"[.e]", s) else s + ".0"


def emit(groups):
    out = [BEGIN, "    // clang-format off"]
    for name, values, comment in groups:
        if comment:
            out.append(f"    // {comment}")
        if isinstance(values[0], list):
            out.append(f"    static constexpr double {name}[{len(values)}][{len(values[0])}] = {{")
            for row in values:
                out.append("        {" + ", ".join(lit(v) for v in row) + "},")
            out.append("    };")
        else:
            out.append(f"    static constexpr double {name}[{len(values)}] = {{" + ", ".join(lit(v) for v in values) + "};")
    out.append("    // clang-format on")
    out.append(END)
    return "\n".join(out)


def patch(header, block):
    path = OUT_DIR / header
    text = path.read_text(encoding="utf-8")
    start, end = text.find(BEGIN), text.find(END)
    if start < 0 or end < 0:
        sys.exit(f"{header}: markers missing")
    text = text[:start] + block + text[end + len(END):]
    path.write_text(text, encoding="utf-8")
    print(f"{header}: {block.count('static constexpr')} groups")


def main():
    doc = Path(sys.argv[1]).read_text(encoding="utf-8")
    own1 = part_text(doc, "3.101")
    own2 = part_text(doc, "3.102")
    nh3 = own1[own1.index("Ammonia (`TRefrigR717`)."):own1.index("Water (`TRefrigR718`).")]
    nh3_join = own1[own1.index("**Left to the implementer**"):]
    h2o = own1[own1.index("Water (`TRefrigR718`)."):own1.index("**Failure handling**")]
    r134 = own2[own2.index("R134a. The equation"):own2.index("R152a. The equation")]
    r152 = own2[own2.index("R152a. The equation"):own2.index("R410B. Martin-Hou")]
    r410 = own2[own2.index("R410B. Martin-Hou"):own2.index("**Failure handling**")]

    L = line_of
    g = []
    ln = L(nh3, "- `PDewT`")
    g.append(("PsatC", grab(ln, "exp({} − {} · τ − {} / τ + {} · τ² − {} · τ³ + {} · (1 − τ)^1.5 / τ)"),
              "ln(P / Pc) = c0 - c1 tau - c2 / tau + c3 tau^2 - c4 tau^3 + c5 (1 - tau)^1.5 / tau"))
    ln = L(nh3, "- `DPDewDT`")
    g.append(("DPsatC", grab(ln, "[−{} + {} / τ² + {} · τ − {} · τ² + {} · (−1.5 · sqrt(1 − τ) · τ − (1 − τ)^1.5) / τ²]"),
              "its derivative: -c0 + c1 / tau^2 + c2 tau - c3 tau^2 + c4 (...) / tau^2"))
    ln = L(nh3, "- `VBubT`")
    g.append(("VLiqC", grab(ln, "c = {}, {}, {}, {}, {} and"), "saturated liquid: Vc / (1 + sum c_i (1 - tau)^(i/3))"))
    g.append(("VLiqBand", grab(ln, "if Tc − T ≥ {} K") + grab(ln, "(Tc − T < {})"),
              "below Tc - band[0] the correlation; up to Tc - band[1] a straight line; then Vc"))
    g.append(("VLiqLine", grab(ln, "((Vc · 1000 − {}) / {} · (T − {}) + {}) / 1000"),
              "straight line in l/kg: ((Vc 1000 - l0) / l1 (T - l2) + l3) / 1000"))
    ln = L(nh3, "- `PTV`")
    g.append(("EosZcInv", grab(ln, "Pc · [{} · τ · δ"), "1 / Zc"))
    g.append(("EosGamma", grab(ln, "(1 + {} · δ²) · exp(−{} · δ²)"), "exponent of the density term"))
    g.append(("EosB", grab(ln, "B0 = {}, B1 = {}, B2 = {}, B3 = {}"), "B0 .. B3"))
    g.append(("EosC", grab(ln, "C0 = {}, C1 = {}, C2 = {}"), "C0 .. C2"))
    g.append(("EosD", grab(ln, "D2 = {}, D4 = {}"), "D2, D4"))
    g.append(("EosE", grab(ln, "E = {} ("), "E"))
    ln = L(nh3, "- Ideal-gas heat capacity")
    g.append(("Cp0", grab(ln, "a = {}, b = {}, c = {}."), "cp0 = a + b T + c T^2, kJ/(kg K)"))
    ln = L(nh3, "- `MuBubT`")
    g.append(("MuLiqC", grab(ln, "exp({} / T − {} / T² − {}) / 1000"), "exp(c0 / T - c1 / T^2 - c2) / 1000"))
    ln = L(nh3, "- `CondBubT`")
    g.append(("CondLiqC", grab(ln, "= {} − {} · T (W"), "c0 - c1 T"))
    ln = L(nh3, "- `MuGasTP`")
    g.append(("MuGasLow", grab(ln, "X = {} / T − {} / T² + {} / T³ + {} for T ≤ {} K"),
              "dilute gas up to x[4] K: X = x0 / T - x1 / T^2 + x2 / T^3 + x3"))
    g.append(("MuGasHigh", grab(ln, "X = {} / T − {} / T² + {} above"), "above: X = x0 / T - x1 / T^2 + x2"))
    g.append(("MuSatLow", grab(ln, "0.001 · ({} · T − {} · T² + {} · T³ − {}) for T ≤ {} K"),
              "saturated vapour up to m[4] K: 0.001 (m0 T - m1 T^2 + m2 T^3 - m3)"))
    g.append(("MuSatHigh", grab(ln, "else 0.001 · ({} · T − {} · T² + {} · T³ − {})"), "above"))
    ln = L(nh3, "- `CondGasTP`")
    g.append(("CondGasLow", grab(ln, "sqrt(T) / ({} / T + {} / T² − {} / T³ + {}) for T < {} K"),
              "dilute gas below l[4] K: sqrt(T) / (l0 / T + l1 / T^2 - l2 / T^3 + l3)"))
    g.append(("CondGasHigh", grab(ln, "sqrt(T) / ({} − {} / T + {} / T² − {} / T³) from"),
              "from there on: sqrt(T) / (l0 - l1 / T + l2 / T^2 - l3 / T^3)"))
    g.append(("CondSatT", grab(ln, "t = {} · T − {} ("), "t = f0 T - f1"))
    g.append(("CondSatLow", grab(ln, "λs = {} · ({} + {} · t + {} · t²) for t ≤ {},"),
              "saturated vapour up to t = s[4]: s0 (s1 + s2 t + s3 t^2)"))
    g.append(("CondSatMid", grab(ln, "λs = {} · ({} − {} · t + {} · t²) for 120 < t ≤ {}"),
              "up to t = s[4]: s0 (s1 - s2 t + s3 t^2)"))
    g.append(("CondSatTop", grab(nh3_join, "1.72958 · ({} − {} · t + k · t²)"),
              "above: 1.72958 (s0 - s1 t + k t^2), k from the join with the middle branch"))
    patch("CRefrigR717.h", emit(g))

    g = []
    intro = L(h2o, "Water (`TRefrigR718`).")
    g.append(("ThetaA", grab(intro, "θa = {},"), "theta_a"))
    g.append(("ExpE", grab(intro, "E = {} (per"), "E, per kg/m3"))
    ln = L(h2o, "- Q(T, ρ)")
    g.append(("RhoA", grab(ln, "ρa_1 = {} and ρa_j = {} for"), "rho_a of column 1 and of the others, kg/m3"))
    g.append(("A", water_table(h2o), "A[j - 1][i - 1], j = 1..7, i = 1..10"))
    ln = L(h2o, "- Ideal-gas heat capacity")
    g.append(("G", grab(ln, "G = {}, {}, {}, {}, {}, {};"), "cv0 = G1 / T + G2 + G3 T + G4 T^2 + G5 T^3 + G6 T^4, J/(kg K)"))
    ln = L(h2o, "- `PDewT`")
    g.append(("PsatIce", grab(ln, "exp(−{} / T + {} − {} · T + {} · T² + {} · T³ − {} · T⁴ + {} · ln T)"),
              "over ice: exp(-i0 / T + i1 - i2 T + i3 T^2 + i4 T^3 - i5 T^4 + i6 ln T)"))
    g.append(("PsatX", grab(ln, "x = {} · ({} − T)"), "x = x0 (x1 - T)"))
    g.append(("PsatF", grab(ln, "F = {}, {}, {}, {}, {}, {}, {}, {}."), "F1 .. F8"))
    ln = L(h2o, "- `DPDewDT`")
    g.append(("DPsatIce", grab(ln, "`PDewT`(T) · ({} / T² − {} + {} · T + {} · T² − {} · T³ + {} / T)"),
              "derivative over ice"))
    ln = L(h2o, "- `VBubT`")
    g.append(("DLiq", grab(ln, "D = {}, {}, {}, {}, {}, {}, {}, {}; "), "D1 .. D8"))
    ln = L(h2o, "- `MuBubT`")
    g.append(("MuLiq", [grab(ln, "(a, b, c) = ({}, {}, {}) below {} K"),
                        grab(ln, ", ({}, {}, {}) from 350 to below {} K"),
                        grab(ln, ", ({}, {}, {}) from 500 to below {} K")],
              "exp(a + (b + c / T) / T) / 1000 below the temperature in column 4"))
    g.append(("MuLiqTop", grab(ln, "on ({} − {} · T + {} · T² − {} · T³) / 1000"), "from 620 K on"))
    ln = L(h2o, "- `CondBubT`")
    g.append(("CondLiq", [grab(ln, "= ({}, {}, {}, {}) below {} K"),
                          grab(ln, "({}, {}, {}, {}) from 400 to below {} K"),
                          grab(ln, "({}, {}, {}, {}) from 600 K on") + ["1e300"]],
              "k0 + k1 T + k2 T^2 + k3 T^3 below the temperature in column 5"))
    ln = L(h2o, "- `MuGasTP`")
    g.append(("MuGasLowNum", grab(ln, "p = P / 100000: ({} + {} · t + {} · t² + {} · t³ − {} · p)"),
              "175 .. 280 K: numerator n0 + n1 t + n2 t^2 + n3 t^3 - n4 p"))
    g.append(("MuGasLowDen", grab(ln, "/ (1 + {} · t + {} · t² + {} · t³ − {} · p)"),
              "denominator 1 + d0 t + d1 t^2 + d2 t^3 - d3 p"))
    g.append(("MuGas0", [grab(ln, "(a, b, c) = ({}, {}, {}) below {} K"),
                         grab(ln, ", ({}, {}, {}) from 500 to below {} K"),
                         grab(ln, ", ({}, {}, {}) from 750 K on") + ["1e300"]],
              "dilute gas 1e-6 sqrt(T) / (a + (b + c / T) / T) below column 4"))
    g.append(("MuGasSat", [grab(ln, "(d0, d1, d2, d3) = ({}, {}, {}, {}) below {} K"),
                           grab(ln, ", ({}, {}, {}, {}) from 500 to below {} K"),
                           grab(ln, ", ({}, {}, {}, {}) from 600 K on") + ["1e300"]],
              "saturated vapour 1e-6 (d0 + d1 T + d2 T^2 + d3 T^3) below column 5"))
    ln = L(h2o, "- `CondGasTP`")
    g.append(("CondGasLowNum", grab(ln, "p = P / 100000: ({} + {} · t + {} · t² + {} · t³ + {} · p)"),
              "173 .. 273 K: numerator n0 + n1 t + n2 t^2 + n3 t^3 + n4 p"))
    g.append(("CondGasLowDen", grab(ln, "/ (1 + {} · t + {} · t² + {} · p + {} · p²)"),
              "denominator 1 + d0 t + d1 t^2 + d2 p + d3 p^2"))
    g.append(("CondGas0", [grab(ln, "(a, b, c) = ({}, {}, {}) below {} K"),
                           grab(ln, ", ({}, {}, {}) from 500 to below {} K"),
                           grab(ln, ", ({}, {}, {}) from 750 K on") + ["1e300"]],
              "dilute gas sqrt(T) / (a + (b + c / T) / T) below column 4"))
    g.append(("CondGasSat", [grab(ln, "(e0, e1, e2, e3) = ({}, {}, {}, {}) below {} K"),
                             grab(ln, ", ({}, {}, {}, {}) from 500 to below {} K"),
                             grab(ln, ", ({}, {}, {}, {}) from 600 K on") + ["1e300"]],
              "saturated vapour e0 + e1 T + e2 T^2 + e3 T^3 below column 5"))
    patch("CRefrigR718.h", emit(g))

    def martin_hou(text, intro_prefix, intro_template):
        out = []
        out.append(("EosRbk", grab(L(text, intro_prefix), intro_template), "R in kJ/(kg K), co-volume b in m3/kg, exponent k"))
        ln = L(text, "- `PTV`")
        out.append(("EosA", grab(ln, "A_2..A_5 = {}, {}, {}, {};"), "A_2 .. A_5"))
        out.append(("EosB", grab(ln, "B_2..B_5 = {}, {}, {}, {};"), "B_2 .. B_5"))
        out.append(("EosC", grab(ln, "C_2..C_5 = {}, {}, {}, {}"), "C_2 .. C_5"))
        return out

    g = martin_hou(r134, "R134a. The equation",
                   "R = {} kJ/(kg·K), the co-volume b = {} m³/kg and the exponent k = {};")
    g.append(("Cp0", grab(L(r134, "- Ideal-gas heat capacity"), "a1..a5 = {}, {}, {}, {}, {}."),
              "cp0 = a1 + a2 T + a3 T^2 + a4 T^3 + a5 / T, kJ/(kg K)"))
    g.append(("SIdeal", grab(L(r134, "- `STV`"), "R · ln(w · {} / ({} · T))"), "ln(w p0 / (1000 R T))"))
    ln = L(r134, "- `PDewT`")
    g.append(("Psat", grab(ln, "1000 · exp({} − {} / T − {} · T + {} · T² + {} · ({} − T) / T · ln({} − T))"),
              "P / kPa = exp(p0 - p1 / T - p2 T + p3 T^2 + p4 (p5 - T) / T ln(p6 - T))"))
    g.append(("DPsat", grab(L(r134, "- `DPDewDT`"), "({} / T² + {} · T − {} − ({} / T) · (({} / T) · ln({} − T) + 1))"),
              "derivative: d0 / T^2 + d1 T - d2 - (d3 / T) ((d4 / T) ln(d5 - T) + 1)"))
    ln = L(r134, "- `VBubT`")
    g.append(("VLiqTr", grab(ln, "if Tr > {}, Vc"), "reduced temperature above which the liquid volume is Vc"))
    g.append(("RhoLiq", grab(ln, "ρ = {} + {} · x + {} · x² − {} · x³ + {} · x⁴ in"),
              "rho = r0 + r1 x + r2 x^2 - r3 x^3 + r4 x^4, kg/m3"))
    g.append(("MuLiq", grab(L(r134, "- `MuBubT`"), "exp(−{} + {} / T − {} / T²)"), "exp(-m0 + m1 / T - m2 / T^2) / 1000"))
    ln = L(r134, "- `MuGasTP`")
    g.append(("MuGas0", grab(ln, "μ0 = ({} + {} · T) / 1000"), "(m0 + m1 T) / 1000"))
    g.append(("MuGasSat", grab(ln, "μs = (−{} + {} · T − {} · T² + {} · T³) / 1000"), "(-s0 + s1 T - s2 T^2 + s3 T^3) / 1000"))
    g.append(("CondLiq", grab(L(r134, "- `CondBubT`"), "= {} − {} · x + {} · x² with"), "k0 - k1 x + k2 x^2"))
    ln = L(r134, "- `CondGasTP`")
    g.append(("CondGas0", grab(ln, "λ0 = {} · T − {}."), "l0 T - l1"))
    g.append(("CondGasSat", grab(ln, "λs = −{} + {} · T − {} · T² + {} · T³,"), "-s0 + s1 T - s2 T^2 + s3 T^3"))
    patch("CRefrigR134a.h", emit(g))

    g = []
    intro = L(r152, "R152a. The equation")
    g.append(("EosR", grab(intro, "R = {} MPa·m³/(kmol·K) ({} kJ/(kmol·K))"), "R in MPa m3/(kmol K) and in kJ/(kmol K)"))
    ln = L(r152, "- `PTV`")
    g.append(("EosA", grab(ln, "A_2, A_3 = {}, {};"), "A_2, A_3"))
    g.append(("EosB", grab(ln, "B_2, B_3 = {}, {};"), "B_2, B_3"))
    g.append(("EosC", grab(ln, "C_2 = C_3 = {}.") * 2, "C_2, C_3"))
    g.append(("Cv0", grab(L(r152, "- Ideal-gas heat capacity"), "c2 = {}, c3 = {}, c4 = {}, c6 = {} ("),
              "cv0 = c2 T + c3 T^2 + c4 T^3 + c6 T^4, kJ/(kmol K)"))
    g.append(("Psat", grab(L(r152, "- `PDewT`"), "1e6 · 10^({} − {} / T)"), "P / MPa = 10^(p0 - p1 / T)"))
    ln = L(r152, "- `VBubT`")
    g.append(("VLiqTMax", grab(ln, "`NotDefValue` above {} K"), "no liquid volume above this temperature, K"))
    g.append(("RhoLiq", grab(ln, "ρr = {} · x1 − {} · x1⁶ + {} · x1⁸ − {} · x1⁹ + {} · x1¹⁰ + {} · x2 + {} · x2¹² − {} · x2¹³"),
              "rho_r = r0 x1 - r1 x1^6 + r2 x1^8 - r3 x1^9 + r4 x1^10 + r5 x2 + r6 x2^12 - r7 x2^13"))
    g.append(("VcMolar", grab(ln, "= ({} / `RMOL`)"), "critical molar volume, m3/kmol"))
    ln = L(r152, "- `MuBubT`")
    g.append(("MuLiq", grab(ln, "exp({} / T − {}) / 1000"), "exp(m0 / T - m1) / 1000"))
    g.append(("CondLiq", grab(ln, "= {} − {} · (T − 273.15)"), "k0 - k1 (T - 273.15)"))
    patch("CRefrigR152a.h", emit(g))

    g = martin_hou(r410, "R410B. Martin-Hou", "R = {} kJ/(kg·K), b = {} m³/kg, k = {},")
    ln = L(r410, "- Ideal-gas heat capacity")
    g.append(("Cp0", grab(ln, "g0..g3 = {}, {}, {}, {};"), "cp0 = g0 + g1 T + g2 T^2 + g3 T^3, kJ/(kg K)"))
    g.append(("RIdeal", grab(ln, "gas constant as {} ("), "gas constant of the energy and entropy equations"))
    ln = L(r410, "- `PBubT`")
    g.append(("PsatX", grab(ln, "x = 1 − (Tr + {})"), "x = 1 - (Tr + x0)"))
    g.append(("PBub", grab(ln, "bubble: a_0..a_5 = {}, {}, {}, {}, {}, {};"), "bubble line: ln(P / Pc) = sum a_i x^i / Tr"))
    g.append(("PDew", grab(ln, "dew: a_0..a_5 = {}, {}, {}, {}, {}, {}."), "dew line"))
    ln = L(r410, "- `HBubT`")
    g.append(("HLiqX", grab(ln, "(x − {})^i"), "h = 1000 sum h_i (x - x0)^i"))
    g.append(("HLiq", grab(ln, "h_0..h_5 = {}, {}, {}, {}, {}, {} (kJ/kg"), "h_0 .. h_5, kJ/kg"))
    g.append(("VLiq", grab(L(r410, "- `VBubT`"), "Vc / (1 + {} · x + {} · x² − {} · x³ + {} · x⁴)"),
              "Vc / (1 + v0 x + v1 x^2 - v2 x^3 + v3 x^4)"))
    patch("CRefrigR410B.h", emit(g))


if __name__ == "__main__":
    main()
