#!/usr/bin/env python3
"""Transcribes the identity and the constants of the 22 fluids on fitted
equations into refrigerants/fluids/fitted/CRefrig<member>.h/.cpp and the
expected-value table tests/refrigerants/fluids/fitted/FittedMemberTable.h.

Usage: fitted_members.py <fluid text> <repository folder> [--tests-only]

Run by hand; the build never runs it. Minus signs written as U+2212 are read
as '-'. The member sources are written once and then carry the property
equations as well: with --tests-only only the expected-value table is
rewritten.

Corrections applied to the text:
- R455A: components R32 and R1234yf are written swapped in its composition
  text; its molar mass fits 21.5 % R32 and 75.5 % R1234yf. The composition
  text and both GWPs follow the fitting composition (mass-weighted GWPs of
  the components, rounded as for R454C).
- R454B: the composition text sums to 101 %; its molar mass and GWP fit
  68.9 % R32 and 31.1 % R1234yf.
"""
import re
import sys
from pathlib import Path

from text_tables import table_with_header

TEXT_A = ("The Earth\u2019s Energy Budget, Climate Feedbacks, and Climate Sensitivity Supplementary "
          "Material. In Climate Change (2021) IPCC AR6. Full citation in manual.")
TEXT_B = "Mass-weighted. " + TEXT_A


def unquote(cell):
    cell = cell.strip()
    assert cell.startswith('"') and cell.endswith('"'), cell
    return cell[1:-1]


def cpp_str(s):
    return '"' + s.replace("\\", "\\\\").replace('"', '\\"') + '"'


def cpp_num(cell):
    cell = cell.strip()
    if cell == "NaN":
        return "std::numeric_limits<double>::quiet_NaN()"
    float(cell)
    if re.fullmatch(r"-?\d+", cell):
        return cell + ".0"
    return cell


def member_key(class_name):
    return class_name[len("TRefrig"):]


def main():
    lines = Path(sys.argv[1]).read_text(encoding="utf-8").splitlines()
    repo = Path(sys.argv[2])
    tests_only = "--tests-only" in sys.argv

    # The four tables of the members: identity, critical point and
    # constants, triple point and limits, environmental and safety data.
    t1 = table_with_header(lines, ["Class", "InternalNumber", "RNumber"])
    t2 = {r[0]: r for r in table_with_header(lines, ["Member", "TCK [K]"])}
    t3 = {r[0]: r for r in table_with_header(lines, ["Member", "TTriple [K]"])}
    t4 = {r[0]: r for r in table_with_header(lines, ["Member", "GWP100"])}
    assert len(t1) == 22 and len(t2) == 22 and len(t3) == 22 and len(t4) == 22

    members = []
    for row in t1:
        cls, num, rnum, aliases, formula, chem, cat = row
        rnum = unquote(rnum)
        m = {
            "class": cls.strip("`"),
            "number": int(num),
            "rnumber": rnum,
            "aliases": [] if aliases.strip() == "-" else [unquote(a) for a in aliases.split(",")],
            "formula": unquote(formula),
            "chemical": unquote(chem),
            "category": [c.strip() for c in cat.split(",")],
        }
        r2, r3, r4 = t2[rnum], t3[rnum], t4[rnum]
        m.update(TCK=r2[1], PCK=r2[2], VCK=r2[3], RMOL=r2[4], RGas=r2[5], HRef=r2[6], SRef=r2[7])
        m.update(TTriple=r3[1], PTriple=r3[2], VTriple=r3[3], TMIN=r3[4], TMax=r3[5], PMax=r3[6])
        gwpref = {"text A": TEXT_A, "text B": TEXT_B}.get(r4[7].strip())
        m.update(GWP100=r4[1], GWP20=r4[2], Life=r4[3],
                 ChemType=[c.strip() for c in r4[4].split(",")], Safety=r4[5].strip(),
                 RefTer=unquote(r4[6]), RefGwp=gwpref if gwpref is not None else unquote(r4[7]),
                 PInitMax=r4[8], TInitMax=r4[9])
        members.append(m)

    by = {m["rnumber"]: m for m in members}
    # Corrections (see the module comment).
    assert by["R455A"]["formula"] == "R32/1234yf/744 (75.5/21.5/3)"
    by["R455A"]["formula"] = "R32/1234yf/744 (21.5/75.5/3)"
    r32, yf = by["R32"], by["R1234yf"]
    gwp100 = 0.215 * float(r32["GWP100"]) + 0.755 * float(yf["GWP100"]) + 0.03 * 1.0
    gwp20 = 0.215 * float(r32["GWP20"]) + 0.755 * float(yf["GWP20"]) + 0.03 * 1.0
    by["R455A"]["GWP100"] = str(round(gwp100))
    by["R455A"]["GWP20"] = str(round(gwp20))
    c454 = 0.215 * float(r32["GWP100"]) + 0.785 * float(yf["GWP100"])
    assert round(c454) == int(by["R454C"]["GWP100"]), c454
    assert by["R454B"]["formula"] == "R32/1234yf (69.9/31.1)"
    by["R454B"]["formula"] = "R32/1234yf (68.9/31.1)"
    mm = 1.0 / (0.689 / float(r32["RMOL"]) + 0.311 / float(yf["RMOL"]))
    assert abs(mm - float(by["R454B"]["RMOL"])) < 1e-3, mm
    mm = 1.0 / (0.215 / float(r32["RMOL"]) + 0.755 / float(yf["RMOL"]) + 0.03 / 44.0098)
    assert abs(mm - float(by["R455A"]["RMOL"])) < 1e-2, mm

    if not tests_only:
        for m in members:
            write_member(repo, m)
    write_test_table(repo, members)


def cat_set(names, enum):
    return "{" + ", ".join(f"{enum}::{n}" for n in names) + "}"


def write_member(repo, m):
    cls = m["class"]
    unit = "C" + cls[1:]
    key = member_key(cls)
    folder = repo / "refrigerants/fluids/fitted"
    folder.mkdir(parents=True, exist_ok=True)
    aliases = ""
    if m["aliases"]:
        aliases = ("    static TRefrigNameAliases ClassRNumberAliases() { return {"
                   + ", ".join(cpp_str(a) for a in m["aliases"]) + "}; }\n")
    h = f"""// {cls}: {m['rnumber']} ({m['chemical']}) on fitted explicit equations.
// Internal number {m['number']}.
#pragma once

#include "CRefrigerant.h"

#include <cstdint>
#include <string>

class {cls} : public TRefrigerantClassIdentity<{cls}> {{
public:
    {cls}();

    static std::string ClassRNumber() {{ return {cpp_str(m['rnumber'])}; }}
{aliases}    static std::string ClassFormula() {{ return {cpp_str(m['formula'])}; }}
    static std::string ClassChemicalName() {{ return {cpp_str(m['chemical'])}; }}
    static TCategorySet ClassCategory() {{ return {cat_set(m['category'], 'TCategories')}; }}

    double PDewT(double T) override;
    double DPDewDT(double T) override;
    double PTV(double T, double V, std::uint8_t xLiqGas) override;
    double HTV(double T, double V, std::uint8_t xLiqGas) override;
    double STV(double T, double V, std::uint8_t xLiqGas) override;
    double MuGasT(double T) override;
    double MuGasTP(double T, double P) override;
    double CondGasT(double T) override;
    double CondGasTP(double T, double P) override;
    double c0IntT_T(double T, std::uint8_t xLiqGas) override;
    double c0IntDivT_T(double T, std::uint8_t xLiqGas) override;
    double Energy_Antiderivative(double T, double V, std::uint8_t xLiqGas) override;
    double Entropy_Antiderivative(double T, double V, std::uint8_t xLiqGas) override;
    double PBubT(double T) override;
    double VBubT(double T) override;
    double MuBubT(double T) override;
    double CondBubT(double T) override;
    double MuDewT(double T) override;
    double CondDewT(double T) override;
    double HBubT(double T, double VGuess) override;
    double SBubT(double T, double VGuess) override;

    // Specific internal energy, J/kg.
    double UTV(double T, double V, std::uint8_t xLiqGas);
    // Ideal-gas part of the enthalpy H at (T, V), J/kg.
    double Extract_ideal_gas_h(double T, double V, double H, std::uint8_t xLiqGas);

    double RGas;     // specific gas constant, J/(kg K)
    double TTriple;  // triple-point temperature, K
    double PTriple;  // triple-point pressure, Pa
    double VTriple;  // liquid specific volume at the triple point, m3/kg (NaN: not given)
}};
"""
    d = m
    c = f"""#include "{unit}.h"

#include <limits>

{cls}::{cls}()
{{
    FInternalNumber = {d['number']};
    FHRef = {cpp_num(d['HRef'])};
    FSRef = {cpp_num(d['SRef'])};
    FTCK = {cpp_num(d['TCK'])};
    TTriple = {cpp_num(d['TTriple'])};
    FTMIN = {cpp_num(d['TMIN'])};
    FTMax = {cpp_num(d['TMax'])};
    FPCK = {cpp_num(d['PCK'])};
    PTriple = {cpp_num(d['PTriple'])};
    FPMax = {cpp_num(d['PMax'])};
    FVCK = {cpp_num(d['VCK'])};
    VTriple = {cpp_num(d['VTriple'])};
    FRMOL = {cpp_num(d['RMOL'])};
    RGas = {cpp_num(d['RGas'])};

    FRefTer = {cpp_str(d['RefTer'])};
    FRefFys = {cpp_str(d['RefTer'])};
    FRefGwp = {cpp_str(d['RefGwp'])};

    FAtmLifetimeYr = {cpp_num(d['Life'])};
    FGWP_20 = {cpp_num(d['GWP20'])};
    FGWP = {cpp_num(d['GWP100'])};

    FSupportLiq = false;
    FChemicalType = {cat_set(d['ChemType'], 'TRefComposition')};
    FSafetyLevel = TRefSafety::{d['Safety']};

    FInitDiagramVals.PInitMin = 0.5;
    FInitDiagramVals.PInitMax = {cpp_num(d['PInitMax'])};
    FInitDiagramVals.TInitMax = {cpp_num(d['TInitMax'])};
    FInitDiagramVals.TInitStep = 10.0;
    FInitDiagramVals.TInitNumInt = 20.0;
    FInitDiagramVals.SInitStep = 50.0;
    FInitDiagramVals.HInitStep = 20.0;
    FInitDiagramVals.HInitNumInt = 20.0;
    FInitDiagramVals.HInitNul = 0.0;
    FInitDiagramVals.NumIsochorInit = 12;
    FInitDiagramVals.XDistInit = 0.1;
    FInitDiagramVals.OnlySupHeatInit = false;
}}
"""
    ops = [
        ("PDewT(double)", "double"), ("DPDewDT(double)", "double"),
        ("PTV(double, double, std::uint8_t)", "double"), ("HTV(double, double, std::uint8_t)", "double"),
        ("STV(double, double, std::uint8_t)", "double"), ("MuGasT(double)", "double"),
        ("MuGasTP(double, double)", "double"), ("CondGasT(double)", "double"),
        ("CondGasTP(double, double)", "double"), ("c0IntT_T(double, std::uint8_t)", "double"),
        ("c0IntDivT_T(double, std::uint8_t)", "double"),
        ("Energy_Antiderivative(double, double, std::uint8_t)", "double"),
        ("Entropy_Antiderivative(double, double, std::uint8_t)", "double"),
        ("PBubT(double)", "double"), ("VBubT(double)", "double"), ("MuBubT(double)", "double"),
        ("CondBubT(double)", "double"), ("MuDewT(double)", "double"), ("CondDewT(double)", "double"),
        ("HBubT(double, double)", "double"), ("SBubT(double, double)", "double"),
        ("UTV(double, double, std::uint8_t)", "double"),
        ("Extract_ideal_gas_h(double, double, double, std::uint8_t)", "double"),
    ]
    c += "\n// The equations of this fluid are not built yet: every operation answers\n// NotDefValue.\n"
    for sig, ret in ops:
        c += f"{ret} {cls}::{sig} {{ return NotDefValue; }}\n"
    (folder / f"{unit}.h").write_text(h, encoding="utf-8")
    (folder / f"{unit}.cpp").write_text(c, encoding="utf-8")


def write_test_table(repo, members):
    folder = repo / "tests/refrigerants/fluids/fitted"
    folder.mkdir(parents=True, exist_ok=True)
    out = ["// Expected identity and constants of the 22 fitted members, transcribed by",
           "// scripts/gen/fitted_members.py. Do not edit by hand.",
           "#pragma once", "", '#include "CRefrigerant.h"', "", "#include <limits>", "#include <string>",
           "#include <vector>", "", "namespace fittedtable {", "",
           "struct TExpectedMember {",
           "    const TRefrigerantClass& (*Class)();",
           "    int InternalNumber;",
           "    const char* RNumber;",
           "    std::vector<std::string> Aliases;",
           "    const char* Formula;",
           "    const char* ChemicalName;",
           "    TCategorySet Category;",
           "    double TCK, PCK, VCK, RMOL, RGas, HRef, SRef;",
           "    double TTriple, PTriple, VTriple, TMIN, TMax, PMax;",
           "    double GWP100, GWP20, AtmLifetimeYears;",
           "    TRefCompositionSet ChemicalType;",
           "    TRefSafety SafetyLevel;",
           "    const char* RefTer;",
           "    const char* RefGwp;",
           "    double PInitMax, TInitMax;",
           "};", "",
           "inline std::vector<TExpectedMember> Members()", "{", "    return {"]
    for m in members:
        n = lambda k: cpp_num(m[k])
        out.append(
            f"        {{&RefrigerantClassOf<{m['class']}>, {m['number']}, {cpp_str(m['rnumber'])}, "
            f"{{{', '.join(cpp_str(a) for a in m['aliases'])}}}, {cpp_str(m['formula'])}, "
            f"{cpp_str(m['chemical'])}, {cat_set(m['category'], 'TCategories')}, "
            f"{n('TCK')}, {n('PCK')}, {n('VCK')}, {n('RMOL')}, {n('RGas')}, {n('HRef')}, {n('SRef')}, "
            f"{n('TTriple')}, {n('PTriple')}, {n('VTriple')}, {n('TMIN')}, {n('TMax')}, {n('PMax')}, "
            f"{n('GWP100')}, {n('GWP20')}, {n('Life')}, {cat_set(m['ChemType'], 'TRefComposition')}, "
            f"TRefSafety::{m['Safety']}, {cpp_str(m['RefTer'])}, {cpp_str(m['RefGwp'])}, "
            f"{n('PInitMax')}, {n('TInitMax')}}},")
    out += ["    };", "}", "", "}  // namespace fittedtable", ""]
    includes = "".join(f'#include "C{m["class"][1:]}.h"\n' for m in members)
    text = "\n".join(out).replace('#include "CRefrigerant.h"\n', '#include "CRefrigerant.h"\n' + includes)
    (folder / "FittedMemberTable.h").write_text(text, encoding="utf-8")


if __name__ == "__main__":
    main()
