#!/usr/bin/env python3
"""Wires the 22 fitted members to the shared member layer (CFittedMember.h).

Usage: fitted_layer.py <fluid text> <repository folder>

Run by hand; the build never runs it. For every member source that still
answers NotDefValue from every operation it writes the member's data record
(the energy, enthalpy and entropy constants, the forms of its operations as
comments, the coefficient lists that are known) and the one-line overrides,
and declares Fitted() in the member's header. A member already wired is left
alone, so the coefficient lists filled in later are never overwritten.
Minus signs written as U+2212 are read as '-'.
"""
import re
import sys
from pathlib import Path

from text_tables import table_with_header

STUB = "// The equations of this fluid are not built yet"

LAYOUT = {
    "PolyExp20": "TPolyExp20Coeffs{{n_1, ..., n_19}, gamma}",
    "Bwrs": "TBwrsCoeffs{B0, A0, C0, D0, E0, b, a, d, alpha, c, gamma}",
    "MartinHouFit": "TMartinHouFitCoeffs{b, k, {A2..A6}, {B2..B6}, {C2..C6}, alpha, C'}",
    "Cv0LogQuartic": "TCv0LogQuartic{A, {q0..q4}}",
    "Cv0Symmetric2": "TCv0Symmetric<2>{{d(-2), d(-1), d0, d1, d2}}",
    "Cv0Symmetric3": "TCv0Symmetric<3>{{d(-3) .. d3}}",
    "Cv0Symmetric4": "TCv0Symmetric<4>{{d(-4) .. d4}}",
    "Cv0Einstein": "TCv0Einstein{{a(-3) .. a3}, aE, theta}",
    "Cv0Quintic": "TCv0Quintic{{a0..a5}}",
    "Cv0CubicInvSquare": "TCv0CubicInvSquare{{a0, a1, a2, a3, a(-2)}}",
    "VpTriple": "TFittedVpTriple{{a0, a1, a2, a3, e}}",
    "VpCritRatio": "TFittedVpCritRatio{{c0..c7}, T0}",
    "VpCritScaled": "TFittedVpCritScaled{{c0..c7}, T0, s}",
    "ExpPoly6": "TFittedExpPoly6{{c0..c5}}",
    "ExpPoly4": "TFittedExpPoly4{{c0..c3}}",
    "ExpLogGap": "TFittedExpLogGap{{c0..c4}, Tg}",
    "RecipDensity": "TFittedRecipDensity{{A, beta, B0..B5}}",
    "CritRatioRoot": "TFittedCritRatioRoot{{c0..c7}}",
    "RecipRootSqrt": "TFittedRecipRootSqrt{{c0..c6}}",
    "RecipRoot": "TFittedRecipRoot{{c0..c5}}",
    "RecipPower": "TFittedRecipPower{{c0, c1, c2, b, beta}}",
    "TanPoly8": "TFittedTanPoly8{{c0..c8}}",
    "TanPoly6": "TFittedTanPoly6{{c0..c6}}",
}

CORR_FIELDS = ["PDewT", "PBubT", "VBubT", "HBubT", "SBubT", "MuBubT", "MuDewT", "MuGasT", "CondBubT",
               "CondDewT", "CondGasT"]

T = "FittedConstTelling::"
R = "FittedConstR32::"
KNOWN = {
    "R32": {
        "Pressure": f"TPolyExp20Coeffs{{{R}PolyExp20N, {R}PolyExp20Gamma}}",
        "IdealGas": f"TCv0LogQuartic{{{R}Cv0A, {R}Cv0Q}}",
        "PDewT": f"TFittedVpTriple{{{R}PDewTVpTriple}}",
        "VBubT": f"TFittedRecipDensity{{{R}VBubTRecipDensity}}",
        "HBubT": f"TFittedTanPoly8{{{R}HBubTTanPoly8}}",
        "SBubT": f"TFittedTanPoly8{{{R}SBubTTanPoly8}}",
        "MuBubT": f"TFittedRecipRootSqrt{{{R}MuBubTRecipRootSqrt}}",
        "MuDewT": f"TFittedRecipDensity{{{R}MuDewTRecipDensity}}",
        "MuGasT": f"TFittedTanPoly8{{{R}MuGasTTanPoly8}}",
        "CondBubT": f"TFittedRecipRoot{{{R}CondBubTRecipRoot}}",
        "CondDewT": f"TFittedRecipRootSqrt{{{R}CondDewTRecipRootSqrt}}",
        "CondGasT": f"TFittedTanPoly6{{{R}CondGasTTanPoly6}}",
    },
    "R290": {
        "Pressure": "TBwrsCoeffs{" + ", ".join(f"{T}R290Bwrs[{i}]" for i in range(11)) + "}",
        "PDewT": f"TFittedVpCritScaled{{{T}R290PDewTVpCritScaled, {T}R290PDewTT0, {T}R290PDewTS}}",
        "VBubT": f"TFittedCritRatioRoot{{{T}R290VBubTCritRatioRoot}}",
    },
    "R404A": {"IdealGas": f"TCv0Symmetric<2>{{{T}R404ACv0Symmetric}}"},
    "R513A": {"PDewT": f"TFittedVpCritRatio{{{T}R513APDewTVpCritRatio, {T}R513APDewTT0}}"},
    "R452B": {"PBubT": f"TFittedExpPoly6{{{T}R452BPBubTExpPoly6}}"},
    "R450A": {"MuGasT": f"TFittedExpPoly4{{{T}R450AMuGasTExpPoly4}}"},
    "R455A": {"CondDewT": f"TFittedExpLogGap{{{T}R455ACondDewTExpLogGap, {T}R455ACondDewTTg}}"},
    "R1234yf": {"MuBubT": f"TFittedRecipPower{{{T}R1234yfMuBubTRecipPower}}"},
}

# The tangent forms of R32 take these literals.
TAN_LITERALS = {"R32": ("136.34", "214.915")}

OVERRIDES = [
    ("double", "PDewT", "double T", "PDewT(T)"),
    ("double", "DPDewDT", "double T", "DPDewDT(T)"),
    ("double", "PTV", "double T, double V, std::uint8_t", "PTV(T, V)"),
    ("double", "HTV", "double T, double V, std::uint8_t", "HTV(T, V)"),
    ("double", "STV", "double T, double V, std::uint8_t", "STV(T, V)"),
    ("double", "MuGasT", "double T", "MuGasT(T)"),
    ("double", "MuGasTP", "double T, double P", "MuGasTP(T, P)"),
    ("double", "CondGasT", "double T", "CondGasT(T)"),
    ("double", "CondGasTP", "double T, double P", "CondGasTP(T, P)"),
    ("double", "c0IntT_T", "double T, std::uint8_t", "c0IntT_T(T)"),
    ("double", "c0IntDivT_T", "double T, std::uint8_t", "c0IntDivT_T(T)"),
    ("double", "Energy_Antiderivative", "double T, double V, std::uint8_t", "Energy_Antiderivative(T, V)"),
    ("double", "Entropy_Antiderivative", "double T, double V, std::uint8_t", "Entropy_Antiderivative(T, V)"),
    ("double", "PBubT", "double T", "PBubT(T)"),
    ("double", "VBubT", "double T", "VBubT(T)"),
    ("double", "MuBubT", "double T", "MuBubT(T)"),
    ("double", "CondBubT", "double T", "CondBubT(T)"),
    ("double", "MuDewT", "double T", "MuDewT(T)"),
    ("double", "CondDewT", "double T", "CondDewT(T)"),
    ("double", "HBubT", "double T, double", "HBubT(T)"),
    ("double", "SBubT", "double T, double", "SBubT(T)"),
    ("double", "UTV", "double T, double V, std::uint8_t", "UTV(T, V)"),
    ("double", "Extract_ideal_gas_h", "double T, double V, double H, std::uint8_t",
     "Extract_ideal_gas_h(T, V, H)"),
]


def form_name(cell):
    m = re.findall(r"`([A-Za-z0-9]+)`", cell)
    assert m, cell
    name = m[-1]
    n = re.search(r"N = (\d)", cell)
    return name + (n.group(1) if n else "")


def main():
    fluid_text, repo = Path(sys.argv[1]), Path(sys.argv[2])
    lines = fluid_text.read_text(encoding="utf-8").splitlines()

    members = {}
    for row in table_with_header(lines, ["Member", "Class", "Pressure form"]):
        name, cls = row[0], row[1].strip("`")
        members[cls] = {"name": name, "Pressure": form_name(row[2]), "IdealGas": form_name(row[3]),
                        "Cu": row[4]}
    by_name = {m["name"]: cls for cls, m in members.items()}
    for row in table_with_header(lines, ["member (class)"]):
        cls = re.search(r"`(\w+)`", row[0]).group(1)
        m = members[cls]
        m["PDewT"] = form_name(row[2])
        m["PBubT"] = None if row[3] == "PDewT" else form_name(row[3])
        m["VBubT"] = form_name(row[4])
        m["HBubT"] = m["SBubT"] = "TanPoly8"
    for row in table_with_header(lines, ["member", "`MuBubT`"]):
        m = members[by_name[row[0]]]
        for f, cell in zip(["MuBubT", "MuDewT", "MuGasT", "CondBubT", "CondDewT", "CondGasT"], row[1:]):
            m[f] = form_name(cell)
    assert len(members) == 22, len(members)

    folder = repo / "refrigerants" / "fluids" / "fitted"
    for cls, m in members.items():
        key = cls[len("TRefrig"):]
        cpp, hdr = folder / f"CRefrig{key}.cpp", folder / f"CRefrig{key}.h"
        src = cpp.read_text(encoding="utf-8")
        if STUB not in src:
            print(f"{cls}: already wired, left alone")
            continue
        hs = hdr.read_text(encoding="utf-8")
        hs = hs.replace('#include "CRefrigerant.h"\n', '#include "CFittedMember.h"\n#include "CRefrigerant.h"\n')
        tail = "    double VTriple;"
        i = hs.index(tail)
        j = hs.index("\n", i)
        hs = (hs[:j + 1] + "\nprivate:\n    // The evaluator of this member's forms and coefficient lists.\n"
              "    TFittedMember Fitted();\n" + hs[j + 1:])
        hdr.write_text(hs, encoding="utf-8")

        ch = re.search(r"FHRef = ([^;]+);", src).group(1)
        cs = re.search(r"FSRef = ([^;]+);", src).group(1)
        tck = re.search(r"FTCK = ([^;]+);", src).group(1)
        ttr = re.search(r"\bTTriple = ([^;]+);", src).group(1)
        tan_t, tan_span = TAN_LITERALS.get(m["name"], (ttr, f"{tck} - {ttr}"))
        known = KNOWN.get(key, {})
        rec = [f"constexpr TFittedMemberData {key}Data{{",
               f"    .Cu = {m['Cu']},", f"    .Ch = {ch},", f"    .Cs = {cs},"]

        def field(f, form):
            if f in known:
                rec.append(f"    .{f} = {known[f]},")
            elif form is None:
                rec.append(f"    .{f} = {{}},  // none: PBubT is PDewT")
            else:
                rec.append(f"    .{f} = {{}},  // {LAYOUT[form]}")

        field("Pressure", m["Pressure"])
        field("IdealGas", m["IdealGas"])
        rec.append(f"    .TanTTriple = {tan_t},")
        rec.append(f"    .TanSpan = {tan_span},")
        for f in CORR_FIELDS:
            field(f, m[f])
        rec.append("};")

        body = ["namespace {", "", "// The forms of this member and their coefficient lists; an empty field",
                "// answers NotDefValue.", *rec, "", "}  // namespace", "",
                f"TFittedMember {cls}::Fitted()", "{",
                f"    return {{{key}Data, {{RGas, FTCK, FPCK, FVCK, TTriple, PTriple}}, *this}};", "}", ""]
        for ret, name, args, call in OVERRIDES:
            body += [f"{ret} {cls}::{name}({args})", "{", f"    return Fitted().{call};", "}"]
        head = src[:src.index(STUB)]
        if known:
            head = head.replace(f'#include "CRefrig{key}.h"\n',
                                f'#include "CRefrig{key}.h"\n\n#include "CFittedFormConstants.h"\n', 1)
        cpp.write_text(head + "\n".join(body) + "\n", encoding="utf-8")
        print(f"{cls}: wired")


if __name__ == "__main__":
    main()
