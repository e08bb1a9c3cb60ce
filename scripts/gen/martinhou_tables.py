#!/usr/bin/env python3
"""Transcribes the constant tables of the fluids on the Martin-Hou equations
into refrigerants/fluids/classic/CMartinHouFluidData.h.

Run by hand:  scripts/gen/martinhou_tables.py <fluid description file>
The build never runs it; the generated header is committed.

Values the description does not give are written as NotDefValue; the family
and the fluids treat such a coefficient as "not given" and answer
NotDefValue for every property that needs it.
"""
import re
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
OUT = ROOT / "refrigerants/fluids/classic/CMartinHouFluidData.h"

UK_FLUIDS = ["R11", "R12", "R13", "R14", "R21", "R22", "R23", "R113", "R114", "R500", "RC318"]
SI_FLUIDS = ["R123", "R406A", "R508A", "R508B", "R410A"]
NG = "NotDefValue"


FITTED = ROOT / "scripts/gen/martinhou_fitted"


def fitted(name):
    """Constants fitted to reference tables (scripts/gen/martinhou_fitted/NAME.json), or None."""
    path = FITTED / (name + ".json")
    if not path.exists():
        return None
    import json
    return json.loads(path.read_text(encoding="utf-8"))


def num(text):
    t = text.strip().replace("\u2212", "-").replace(" ", "")
    t = re.sub(r"\(.*\)$", "", t)  # "203.15 (-70 °C)" -> "203.15"
    if t in ("–", "-", ""):
        return None
    if "/" in t:  # "1/488.9"
        a, b = t.split("/")
        return float(a) / float(b)
    return float(t)


def section(text, title):
    """The text from the heading that ends in TITLE to the next heading."""
    m = re.search(r"^# .*" + re.escape(title) + r"$", text, re.M)
    start = m.start()
    nxt = re.compile(r"^# ", re.M).search(text, m.end())
    return text[start: nxt.start() if nxt else len(text)]


def tables(sec):
    """Markdown tables of a section as lists of rows (lists of cells)."""
    out, cur = [], []
    for line in sec.splitlines():
        if line.startswith("|"):
            cells = [c.strip() for c in line.strip().strip("|").split("|")]
            if all(re.fullmatch(r"-+", c) for c in cells):
                continue
            cur.append(cells)
        elif cur:
            out.append(cur)
            cur = []
    if cur:
        out.append(cur)
    return out


def find_table(tabs, first_header):
    for t in tabs:
        if t[0][0].strip("`").startswith(first_header):
            return t
    raise KeyError(first_header)


def cstr(s):
    return '"' + s.replace("\\", "\\\\").replace('"', '\\"') + '"'


def fmt(v):
    if v is None:
        return NG
    r = repr(float(v))
    return r


def arr(vals):
    return "{" + ", ".join(fmt(v) for v in vals) + "}"


CATEGORIES = ["Pure", "Synthetic", "Mixture", "Natural", "Azeotropic", "Zeotropic", "CalcAsAzeotropic", "CalcAsFit"]
COMPOSITION = ["CFC", "CFO", "HCFC", "HCFO", "HFC", "HFO", "HCC", "HCO", "HC", "HO", "PFC", "PFO", "PCC", "PCO", "H"]
SAFETY = ["A1", "A2L", "A2", "A3", "B1", "B2L", "B2", "B3"]


def category_bits(cell):
    names = re.findall(r"`(\w+)`", cell)
    bits = 0
    for n in names:
        bits |= 1 << CATEGORIES.index(n)
    stated = re.search(r"\((\d+)\)", cell)
    assert stated and int(stated.group(1)) == bits, (cell, bits)
    return bits


def composition_bits(cell):
    bits = 0
    for n in re.findall(r"`(\w+)`", cell):
        bits |= 1 << COMPOSITION.index(n)
    stated = re.search(r"\((\d+)\)", cell)
    if stated:
        assert int(stated.group(1)) == bits, (cell, bits)
    return bits


def unquote(cell):
    m = re.fullmatch(r'"(.*)"', cell.strip())
    assert m, cell
    return m.group(1)


# ---- diagram records ------------------------------------------------------
VALS = ["PInitMin", "PInitMax", "TInitMax", "TInitStep", "TInitNumInt", "SInitStep", "HInitStep", "HInitNumInt",
        "HInitNul", "NumIsochorInit", "XDistInit", "OnlySupHeatInit"]
VALS_TS = ["PInitMax", "TInitMin", "TInitMax", "TInitNumInt", "VInitMinFac", "HInitStep", "SInitStep", "SInitNumInt",
           "SInitNul", "NumIsochorInit", "NumIsobarInit", "XDistInit"]
VALS_HS = ["HInitStep", "HInitNumInt", "PInitMax", "PInitMin", "TInitMax", "TInitNumInt", "VInitMinFac", "SInitStep",
           "SInitNumInt", "SInitNul", "NumIsochorInit", "NumIsobarInit", "XDistInit", "XMaxInit", "InitFocusSupHeat"]


def pairs(text):
    """`Field` value pairs of a prose list."""
    out = {}
    for m in re.finditer(r"`(\w+)` (−?\d+(?:\.\d+)?|True|False)", text):
        v = m.group(2)
        out[m.group(1)] = v if v in ("True", "False") else num(v)
    return out


def common_diagram_values(sec):
    para = sec[sec.index("Diagram defaults"):]
    para = para[: para.index("\n\n", para.index("Values common") if "Values common" in para else para.index("Common to"))]
    recs = {}
    # split the paragraph at the record names
    parts = re.split(r"`(FInitDiagramVals(?:Ts|Hs)?)`", para)
    for i in range(1, len(parts), 2):
        recs[parts[i]] = pairs(parts[i + 1])
    return recs


def diagram_rows(table, fluids):
    hdr = table[0]
    cols = {f: hdr.index(f) for f in fluids}
    rows = {}
    for r in table[1:]:
        m = re.fullmatch(r"(Vals|Ts|Hs) `(\w+)`", r[0])
        assert m, r[0]
        rec = {"Vals": "FInitDiagramVals", "Ts": "FInitDiagramValsTs", "Hs": "FInitDiagramValsHs"}[m.group(1)]
        for f in fluids:
            rows.setdefault(f, {}).setdefault(rec, {})[m.group(2)] = num(r[cols[f]])
    return rows


def diagram_init(fields, values, set_at_all):
    if not set_at_all:
        return "{}"
    items = []
    for f in fields:
        v = values.get(f)
        assert v is not None, f
        if v in ("True", "False"):
            items.append(f".{f} = {v.lower()}")
        elif f.startswith("Num"):
            items.append(f".{f} = {int(v)}")
        else:
            items.append(f".{f} = {fmt(v)}")
    items.append(".InitHSReference = {}")
    return "{" + ", ".join(items) + "}"


# ---- main -------------------------------------------------------------------
def main():
    text = Path(sys.argv[1]).read_text(encoding="utf-8")
    uk = section(text, "Fluids on the Martin-Hou equations (UK form)")
    si = section(text, "Fluids on the Martin-Hou equations (standard and DuPont forms)")
    ukt, sit = tables(uk), tables(si)

    fluids = {}
    # identity
    for t, fam in ((find_table(ukt, "class (unit)"), "UK"), (find_table(sit, "class (unit)"), None)):
        hdr = t[0]
        for r in t[1:]:
            row = dict(zip(hdr, r))
            name = unquote(row["`RNumber`"])
            fluids[name] = {
                "class": re.match(r"`(\w+)`", row["class (unit)"]).group(1),
                "internal": int(row["internal number"]),
                "family": fam or row["family"].strip("`"),
                "RNumber": name,
                "Formula": unquote(row["`Formula`"]),
                "ChemicalName": unquote(row["`ChemicalName`"]),
                "Category": category_bits(row["`Category`"]),
            }
    assert list(fluids) == UK_FLUIDS + SI_FLUIDS, list(fluids)

    # scalar constants
    for t in ukt + sit:
        hdr = t[0]
        if hdr[0] != "fluid" or "`FTCK` K" not in hdr:
            continue
        for r in t[1:]:
            row = dict(zip(hdr, r))
            f = fluids[row["fluid"]]
            f["TCK"] = num(row["`FTCK` K"])
            f["TMIN"] = num(row["`FTMIN` K"])
            f["PCK"] = num(row["`FPCK` Pa"])
            f["PMax"] = num(row["`FPMax` Pa"])
            f["VCK"] = num(row["`FVCK` m³/kg"])
            f["RMOL"] = num(row["`FRMOL`"])
            f["GWP"] = num(row["`FGWP`"])
            f["GWP_20"] = num(row["`FGWP_20`"])
            f["AtmLifetimeYr"] = num(row["`FAtmLifetimeYr`"]) or 0.0
            f["ChemicalType"] = composition_bits(row["`FChemicalType`"])
            f["SafetyLevel"] = row["`FSafetyLevel`"].strip("`")
    for name in UK_FLUIDS + SI_FLUIDS:
        assert "TCK" in fluids[name], name
        fluids[name]["TMax"] = 1273.15
    assert "`FTMax` is 1273.15 K for all eleven" in uk and "`FTMax` is 1273.15 K for all five" in si

    # citations
    g_uk = re.search(r'for nine fluids; R11 stores', uk) and re.search(r'`FRefGwp` is "([^"]+)" for nine fluids', uk).group(1)
    g_acute = re.search(r'R11 stores the same text with an acute accent in place of the apostrophe \("([^"]+)"\)', uk).group(1)
    assert g_acute == g_uk.replace("\u2019", "\u00b4")
    fys = re.search(r'`FRefFys` is "([^"]+)" for all but R23, whose `FRefFys` is "([^"]+)"', uk)
    assert 'R500 prefixes it with "Mass-weighted. "' in uk
    ref_ter_uk = ("Martin-Hou equation of state coefficients of the halocarbon refrigerants. "
                  "ASHRAE Transactions 1974, Paper No. 2313.")
    for name in UK_FLUIDS:
        f = fluids[name]
        f["RefTer"] = ref_ter_uk
        f["RefFys"] = fys.group(2) if name == "R23" else fys.group(1)
        f["RefGwp"] = g_acute if name == "R11" else ("Mass-weighted. " + g_uk if name == "R500" else g_uk)
    g_si = re.search(r'^G is "([^"]+)"', si, re.M).group(1)
    assert g_si == g_uk
    for t in sit:
        if t[0][:2] == ["fluid", "`FRefTer`"]:
            for r in t[1:]:
                f = fluids[r[0]]
                vals = []
                for c in r[1:]:
                    c = c.strip()
                    if c == "G":
                        vals.append(g_si)
                    elif c == '"Mass-weighted. " + G':
                        vals.append("Mass-weighted. " + g_si)
                    else:
                        vals.append(unquote(c))
                f["RefTer"], f["RefFys"], f["RefGwp"] = vals
    for name in SI_FLUIDS:
        assert "RefTer" in fluids[name], name

    # reference constants of the standard and DuPont forms
    m = re.search(r"R123 `FHRef` ([\d.]+) J/kg, `FSRef` ([\d.]+) J/\(kg·K\); R406A ([\d.]+), ([\d.]+); "
                  r"R508A ([\d.]+), (−?[\d.]+); R508B ([\d.]+), ([\d.]+); R410A ([\d.]+) kJ/kg, ([\d.]+) kJ", si)
    refs = [num(x) for x in m.groups()]
    for i, name in enumerate(["R123", "R406A", "R508A", "R508B", "R410A"]):
        fluids[name]["HRef"], fluids[name]["SRef"] = refs[2 * i], refs[2 * i + 1]

    # UK family constants
    fam = None
    for t in ukt:
        if t[0][0] == "fluid" and "`RF`" in t[0]:
            fam = t
    coeffs = {}
    for r in fam[1:]:
        name = r[0]
        c = {k: [None] * n for k, n in (("AP", 5), ("BP", 5), ("CP", 5), ("CPg", 5), ("DL", 7), ("SP", 6))}
        c.update({"R": None, "b": None, "K": None, "HRef": None, "SRef": None})
        c["RF"] = num(r[1])
        c["TCKR"] = num(r[2])
        c["Alpha"] = 0.0 if r[3].startswith("0 (off)") else num(r[3])
        c["CDot"] = 0.0
        if r[4].startswith("0 (off)"):
            c["SP"][5] = 0.0
        elif r[4] != "own `PDewT`":
            c["SP"][5] = num(r[4])
        dl = r[5]
        if dl == "DL[1] to DL[5]":
            c["DL"][5] = c["DL"][6] = 0.0
        elif dl == "DL[1], DL[2], DL[4], DL[6], DL[7]":
            c["DL"][2] = c["DL"][4] = 0.0
        else:
            assert dl.startswith("own `VBubT`"), dl
        coeffs[name] = c
    assert "`CDot` is 0 for all eleven" in uk
    two = re.search(r"R21 and R113 use only the first two terms of the equation \(AP\[1\.\.2\], BP\[1\.\.2\]\) "
                    r"with `CP` all 0 and b = K = 0", uk)
    assert two
    for name in ("R21", "R113"):
        c = coeffs[name]
        c["AP"][2:] = [0.0] * 3
        c["BP"][2:] = [0.0] * 3
        c["CP"] = [0.0] * 5
        c["b"] = c["K"] = 0.0
    # R22 in full
    r22 = None
    for t in ukt:
        if t[0] == ["field", "values"]:
            r22 = t
    c = coeffs["R22"]
    for r in r22[1:]:
        key, vals = r[0], [num(v) for v in r[1].split(",")]
        m = re.fullmatch(r"`(\w+)`\[1\.\.(\d)\]", key)
        if m:
            assert len(vals) == int(m.group(2)), key
            assert c[m.group(1)][5] in (None, vals[5]) if m.group(1) == "SP" else True
            c[m.group(1)] = vals
        elif key.startswith("`R`"):
            c["R"], c["b"], c["K"], alpha, cdot = vals
            assert alpha == c["Alpha"] and cdot == 0
        elif key.startswith("`RF`"):
            assert vals == [c["RF"], c["TCKR"]]
        elif key.startswith("`FHRef`"):
            c["HRef"], c["SRef"] = vals
        else:
            raise KeyError(key)

    # fitted constants (tools/classicfit/fit_martinhou.py) where the description leaves them open
    fitted_uk = {}
    for name in UK_FLUIDS:
        fit = fitted(name)
        if not fit or "uk" not in fit:
            continue
        c = coeffs[name]
        for key, val in fit["uk"].items():
            if isinstance(c[key], list):
                c[key] = [v if v is not None else val[i] for i, v in enumerate(c[key])]
            elif c[key] is None:
                c[key] = val
        fitted_uk[name] = fit["table"]

    # standard form
    si_coeffs = {}
    for name in ("R123", "R406A", "R508A", "R508B"):
        s = {k: [None] * n for k, n in (("AP", 5), ("BP", 5), ("CP", 5), ("CPg", 9))}
        s.update({"R": None, "b": None, "K": None, "Alpha": 0.0, "CDot": 0.0})
        s["AP"][4] = s["BP"][4] = s["CP"][4] = 0.0
        s["HRef"], s["SRef"] = fluids[name]["HRef"], fluids[name]["SRef"]
        si_coeffs[name] = s
    assert "element 5, `Alpha` and `CDot` are 0 for all four" in si
    m = re.search(r"`CPg`\[6\], the coefficient of 1/T, stored as (−?[\d.]+), is not multiplied", si)
    si_coeffs["R508A"]["CPg"][5] = num(m.group(1))
    for t in sit:
        if t[0] == ["field", "values as stored"]:
            s = si_coeffs["R123"]
            for r in t[1:]:
                vals = [num(v) for v in r[1].split(",")]
                m = re.fullmatch(r"`(\w+)`\[1\.\.(\d)\]", r[0])
                if m:
                    assert len(vals) == int(m.group(2))
                    s[m.group(1)][: len(vals)] = vals
                else:
                    assert r[0] == "`R`, `b`, `K`"
                    s["R"], s["b"], s["K"] = vals

    fitted_si = {}
    for name in ("R406A", "R508A", "R508B"):
        fit = fitted(name)
        if not fit or "si" not in fit:
            continue
        c = si_coeffs[name]
        for key, val in fit["si"].items():
            if isinstance(c[key], list):
                c[key] = [v if v is not None else val[i] for i, v in enumerate(c[key])]
            elif c[key] is None:
                c[key] = val
        fitted_si[name] = fit["table"]
        fitted_uk[name] = fit["table"]

    # DuPont form
    dp = {"HRef": fluids["R410A"]["HRef"], "SRef": fluids["R410A"]["SRef"]}
    for t in sit:
        if t[0] == ["field", "values"]:
            for r in t[1:]:
                key = r[0]
                if key == "`R`, `BV`, `K`":
                    dp["R"], dp["BV"], dp["K"] = [num(v) for v in r[1].split(",")]
                    continue
                m = re.fullmatch(r"`(\w+)`\[1\.\.(\d)\](?:, `(\w+)`)?", key)
                assert m, key
                if m.group(3):
                    main_part, shift = r[1].split(";")
                    vals = [num(v) for v in main_part.split(",")]
                    dp[m.group(3)] = num(shift)
                else:
                    vals = [num(v) for v in r[1].split(",")]
                assert len(vals) == int(m.group(2)), key
                dp[m.group(1)] = vals

    # diagram defaults
    uk_common = common_diagram_values(uk)
    si_common = common_diagram_values(si)
    uk_rows = diagram_rows([t for t in ukt if t[0][0] == "field" and "R11" in t[0]][0], UK_FLUIDS)
    si_rows = diagram_rows([t for t in sit if t[0][0] == "field" and "R123" in t[0]][0], SI_FLUIDS)
    assert "R21 and RC318 do not set `FInitDiagramValsHs` at all" in uk
    hs_508b = pairs(re.search(r"Only R508B sets `FInitDiagramValsHs`: (.*?)\. No class", si).group(1))
    diagrams = {}
    for name in UK_FLUIDS:
        rec = {}
        for key, fields in (("FInitDiagramVals", VALS), ("FInitDiagramValsTs", VALS_TS), ("FInitDiagramValsHs", VALS_HS)):
            vals = dict(uk_common.get(key, {}))
            vals.update(uk_rows[name].get(key, {}))
            set_at_all = not (key == "FInitDiagramValsHs" and name in ("R21", "RC318"))
            if not set_at_all:
                assert all(v is None for v in uk_rows[name][key].values())
            rec[key] = diagram_init(fields, vals, set_at_all)
        diagrams[name] = rec
    for name in SI_FLUIDS:
        rec = {}
        for key, fields in (("FInitDiagramVals", VALS), ("FInitDiagramValsTs", VALS_TS)):
            vals = dict(si_common.get(key, {}))
            vals.update(si_rows[name].get(key, {}))
            rec[key] = diagram_init(fields, vals, True)
        rec["FInitDiagramValsHs"] = diagram_init(VALS_HS, hs_508b, name == "R508B")
        diagrams[name] = rec

    write(fluids, coeffs, si_coeffs, dp, diagrams, fitted_uk)


def write(fluids, coeffs, si_coeffs, dp, diagrams, fitted_uk):
    L = []
    w = L.append
    w("// Constants of the fluids on the Martin-Hou equations: identity, critical")
    w("// data, limits, environmental data, citations, diagram defaults and the")
    w("// coefficients of their equation-of-state family.")
    w("//")
    w("// Generated by scripts/gen/martinhou_tables.py; do not edit by hand.")
    w("// A coefficient written as NotDefValue is not known; every property that")
    w("// needs it answers NotDefValue.")
    w("#pragma once")
    w("")
    w('#include "CMartinHou.h"')
    w('#include "CMartinHouDuPont.h"')
    w('#include "CMartinHouUK.h"')
    w('#include "Refrig.CommonTypes.h"')
    w("")
    for name in UK_FLUIDS + SI_FLUIDS:
        f = fluids[name]
        d = diagrams[name]
        w(f"inline const TMartinHouFluidData MartinHouData{name} = {{")
        w(f"    {cstr(f['RNumber'])}, {cstr(f['Formula'])}, {cstr(f['ChemicalName'])}, {f['Category']}, {f['internal']},")
        w(f"    {fmt(f['TCK'])}, {fmt(f['TMIN'])}, {fmt(f['TMax'])}, {fmt(f['PCK'])}, {fmt(f['PMax'])}, {fmt(f['VCK'])}, {fmt(f['RMOL'])},")
        w(f"    {fmt(f['GWP'])}, {fmt(f['GWP_20'])}, {fmt(f['AtmLifetimeYr'])}, {f['ChemicalType']}, TRefSafety::{f['SafetyLevel']},")
        w(f"    {cstr(f['RefTer'])},")
        w(f"    {cstr(f['RefFys'])},")
        w(f"    {cstr(f['RefGwp'])},")
        w(f"    {d['FInitDiagramVals']},")
        w(f"    {d['FInitDiagramValsTs']},")
        w(f"    {d['FInitDiagramValsHs']},")
        w("};")
        w("")
    w("// Coefficients of the UK form (English engineering units).")
    for name in UK_FLUIDS:
        c = coeffs[name]
        if name in fitted_uk:
            w(f"// Constants not given by the source fitted to the reference tables {fitted_uk[name]}")
            w("// (tools/classicfit/fit_martinhou.py, tests/data/fluids/PROVENANCE.md).")
        w(f"inline const TMartinHouUKCoefficients MartinHouUKCoefficients{name} = {{")
        w(f"    .AP = {arr(c['AP'])},")
        w(f"    .BP = {arr(c['BP'])},")
        w(f"    .CP = {arr(c['CP'])},")
        w(f"    .R = {fmt(c['R'])}, .b = {fmt(c['b'])}, .K = {fmt(c['K'])}, .Alpha = {fmt(c['Alpha'])}, .CDot = {fmt(c['CDot'])},")
        w(f"    .CPg = {arr(c['CPg'])},")
        w(f"    .RF = {fmt(c['RF'])}, .TCKR = {fmt(c['TCKR'])},")
        w(f"    .DL = {arr(c['DL'])},")
        w(f"    .SP = {arr(c['SP'])},")
        w(f"    .HRef = {fmt(c['HRef'])}, .SRef = {fmt(c['SRef'])},")
        w("};")
        w("")
    w("// Coefficients of the standard form in the units of each fluid's source;")
    w("// the fluid's constructor converts them to SI.")
    for name in ("R123", "R406A", "R508A", "R508B"):
        s = si_coeffs[name]
        if name in fitted_uk:
            w(f"// Equation-of-state constants fitted to the reference tables {fitted_uk[name]}")
            w("// (tools/classicfit/fit_martinhou.py, tests/data/fluids/PROVENANCE.md).")
        w(f"inline const TMartinHouCoefficients MartinHouCoefficients{name} = {{")
        w(f"    .AP = {arr(s['AP'])},")
        w(f"    .BP = {arr(s['BP'])},")
        w(f"    .CP = {arr(s['CP'])},")
        w(f"    .R = {fmt(s['R'])}, .b = {fmt(s['b'])}, .K = {fmt(s['K'])}, .Alpha = {fmt(s['Alpha'])}, .CDot = {fmt(s['CDot'])},")
        w(f"    .CPg = {arr(s['CPg'])},")
        w(f"    .HRef = {fmt(s['HRef'])}, .SRef = {fmt(s['SRef'])},")
        w("};")
        w("")
    w("// Coefficients of the DuPont form (kPa, kJ).")
    w("inline const TMartinHouDuPontCoefficients MartinHouDuPontCoefficientsR410A = {")
    w(f"    .R = {fmt(dp['R'])}, .BV = {fmt(dp['BV'])}, .K = {fmt(dp['K'])},")
    for k in ("AP", "BP", "CP", "CPg", "DL", "PF"):
        w(f"    .{k} = {arr(dp[k])},")
    w(f"    .XPF = {fmt(dp['XPF'])},")
    w(f"    .PG = {arr(dp['PG'])},")
    w(f"    .XPG = {fmt(dp['XPG'])},")
    w(f"    .HL = {arr(dp['HL'])},")
    w(f"    .XHL = {fmt(dp['XHL'])},")
    w(f"    .HRef = {fmt(dp['HRef'])}, .SRef = {fmt(dp['SRef'])},")
    w("};")
    OUT.write_text("\n".join(L) + "\n", encoding="utf-8")
    print("wrote", OUT)


if __name__ == "__main__":
    main()
