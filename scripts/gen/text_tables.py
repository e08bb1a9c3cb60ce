"""Tables of a Markdown text, found by the cells of their header row.

Shared by the generator scripts of this folder. Minus signs written as
U+2212 are read as '-'.
"""


def clean(text):
    return text.replace("\u2212", "-")


def table_with_header(lines, first_cells):
    """Rows (lists of cell texts) of the first table whose header row starts
    with these cells; the separator row below the header is skipped."""
    for i, line in enumerate(lines):
        if not line.startswith("|"):
            continue
        cells = [c.strip() for c in line.strip().strip("|").split("|")]
        if cells[:len(first_cells)] == first_cells:
            rows = []
            for r in lines[i + 2:]:
                if not r.startswith("|"):
                    break
                rows.append([c.strip() for c in clean(r).strip().strip("|").split("|")])
            return rows
    raise SystemExit(f"table {first_cells} not found")
