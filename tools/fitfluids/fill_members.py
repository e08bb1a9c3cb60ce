#!/usr/bin/env python3
"""Fills the saturation and transport coefficient lists printed by
fit_saturation_transport into the members' data records.

Usage: fill_members.py <output of fit_saturation_transport> <repository folder>

For every member block of the output, each field line `.Field = {},  // ...`
of the member's TFittedMemberData record (refrigerants/fluids/fitted/
CRefrig<member>.cpp) is replaced by the printed list; fields that already
hold a list are left as they are (the lists a member carries as given), and
so are fields the output does not print (no data: the operation answers
NotDefValue). A comment naming the tables' library version goes before the
first saturation field. Run by hand; the build never runs it."""
import re
import sys
from pathlib import Path

FIELDS = ["PDewT", "PBubT", "VBubT", "HBubT", "SBubT", "MuBubT", "MuDewT", "MuGasT", "CondBubT", "CondDewT",
          "CondGasT"]
CLASS = {"R1233zd(E)": "R1233zde", "R1234ze(E)": "R1234zee"}

out = Path(sys.argv[1]).read_text(encoding="utf-8")
repo = Path(sys.argv[2])
blocks = re.split(r"^// (R\S+): saturation and transport fitted", out, flags=re.M)
for name, body in zip(blocks[1::2], blocks[2::2]):
    version = re.search(r"reference tables \(([^)]*)\)", body).group(1)
    approx = "approximate mixing rule" in body and "MuDewT = " in body
    lists = {}
    for m in re.finditer(r"^    \.(\w+) = (TFitted.*),$", body, flags=re.M):
        lists[m.group(1)] = m.group(2)
    path = repo / "refrigerants/fluids/fitted" / f"CRefrig{CLASS.get(name, name)}.cpp"
    src = path.read_text(encoding="utf-8")
    start = src.index("constexpr TFittedMemberData")
    end = src.index("};", start)
    rec = src[start:end]
    for f in FIELDS:
        if f not in lists:
            continue
        rec, n = re.subn(r"^(    \." + f + r" = )\{\},[^\n]*$", lambda m: m.group(1) + lists[f] + ",", rec,
                         flags=re.M)
    note = (f"    // Saturation and transport: fitted to the fluid reference tables of {version}\n"
            f"    // (tools/fitfluids/fit_saturation_transport)")
    if approx:
        note += ";\n    // the transport source is the tables' approximate mixing rule"
    note += ".\n"
    if "// Saturation and transport: fitted" not in rec:
        rec = re.sub(r"^(    \.PDewT = )", lambda m: note + m.group(1), rec, count=1, flags=re.M)
    path.write_text(src[:start] + rec + src[end:], encoding="utf-8")
    print(name, "filled", sorted(set(lists)))
