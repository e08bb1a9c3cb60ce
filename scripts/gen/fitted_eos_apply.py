#!/usr/bin/env python3
"""Puts the equation-of-state and ideal-gas coefficients printed by
tools/fitfluids/fit_eos into the members' data records.

    fit_eos TABLES > eos.txt
    python3 scripts/gen/fitted_eos_apply.py eos.txt
    clang-format -i refrigerants/fluids/fitted/CRefrig*.cpp

Each block of the program's output between "// @@ MEMBER" and "// @@ end"
holds the comment naming the tables and the .Pressure and .IdealGas fields of
the member's TFittedMemberData record; they replace the fields of the same
names in refrigerants/fluids/fitted/CRefrig<member>.cpp (a field the block
does not hold, a given coefficient set, is left as it is). Reads and writes
files of the repository only.
"""
import pathlib
import re
import sys

ROOT = pathlib.Path(__file__).resolve().parents[2]
FITTED = ROOT / "refrigerants" / "fluids" / "fitted"

# Class unit of a refrigerant number: "R1234ze(E)" -> CRefrigR1234zee.cpp.
UNIT = {"R1234ze(E)": "R1234zee", "R1233zd(E)": "R1233zde"}


def blocks(text):
    member, lines = None, []
    for line in text.splitlines():
        m = re.match(r"^// @@ (\S+)$", line)
        if m and m.group(1) != "end":
            member, lines = m.group(1), []
        elif line == "// @@ end" and member:
            yield member, lines
            member = None
        elif member:
            lines.append(line)


def depth(line):
    code = line.split("//", 1)[0]
    return code.count("{") - code.count("}")


def split_fields(lines):
    """The fields of a block: name -> its lines (a field may span lines)."""
    fields, name = {}, None
    for l in lines:
        m = re.match(r"^    \.(\w+) =", l)
        if m:
            name = m.group(1)
            fields[name] = [l]
        elif name and not l.lstrip().startswith("//"):
            fields[name].append(l)
    return fields


def apply(member, lines):
    path = FITTED / f"CRefrig{UNIT.get(member, member)}.cpp"
    src = path.read_text(encoding="utf-8").splitlines()
    comment = [l for l in lines if re.match(r"^    //", l)]
    fields = split_fields(lines)
    out, placed, i = [], False, 0
    while i < len(src):
        line = src[i]
        if comment and line in comment:
            i += 1  # the comment of an earlier run
            continue
        m = re.match(r"^    \.(Pressure|IdealGas) =(\s|$)", line)
        if m and m.group(1) in fields:
            # skip the field as it stands, up to the line where its braces
            # close and its initialiser ends with a comma
            d = depth(line)
            while not (d == 0 and src[i].split("//", 1)[0].rstrip().endswith(",")):
                i += 1
                d += depth(src[i])
            i += 1
            if not placed:
                out.extend(comment)
                placed = True
            out.extend(fields.pop(m.group(1)))
            continue
        out.append(line)
        i += 1
    if fields:
        sys.exit(f"{path.name}: no field {', '.join(fields)} in the data record")
    path.write_text("\n".join(out) + "\n", encoding="utf-8")
    print(f"{path.name}: {member}")


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    for member, lines in blocks(pathlib.Path(sys.argv[1]).read_text(encoding="utf-8")):
        apply(member, lines)


if __name__ == "__main__":
    main()
