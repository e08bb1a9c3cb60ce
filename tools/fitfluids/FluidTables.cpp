/*
 * Loads a fluid's comma-separated property tables into memory and derives values from them. Each
 * table keeps its cells both as text and as numbers, and an empty or unreadable number becomes
 * NaN, which the interpolation later skips. Columns are found by header name, so their order in
 * the files is free. The index row and the library version come from separate files in the root
 * folder, while the reference shift builds on interpolated ideal-gas values.
 */
#include "FluidTables.h"

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <sstream>
#include <stdexcept>
#include <utility>

namespace {

std::vector<std::string> FluidTablesSplitLine(const std::string& Line)
{
    std::vector<std::string> cells;
    std::string cell;
    std::istringstream in(Line);
    while (std::getline(in, cell, ','))
        cells.push_back(cell);
    // getline yields no final cell after a trailing comma, so it is added here: "a,b," gives three
    // cells, the last one empty. Without it such a row would fail the cell count against the
    // header.
    if (!Line.empty() && Line.back() == ',')
        cells.emplace_back();
    return cells;
}

double FluidTablesNumber(const std::string& Cell)
{
    if (Cell.empty())
        return std::numeric_limits<double>::quiet_NaN();
    char* end = nullptr;
    const double v = std::strtod(Cell.c_str(), &end);
    // The whole cell must be a number: "1.5x" gives NaN rather than 1.5, and so do infinities.
    // Text columns therefore read as NaN in the numeric rows.
    if (end == Cell.c_str() || *end != '\0' || !std::isfinite(v))
        return std::numeric_limits<double>::quiet_NaN();
    return v;
}

bool FluidTablesFileExists(const std::string& Path)
{
    std::ifstream f(Path);
    return f.good();
}

}  // namespace

bool TFluidTable::HasColumn(const std::string& Name) const
{
    for (const auto& h : Header)
        if (h == Name)
            return true;
    return false;
}

// Throws for an unknown name; HasColumn tests for a column that may be absent.
std::size_t TFluidTable::Col(const std::string& Name) const
{
    for (std::size_t i = 0; i < Header.size(); ++i)
        if (Header[i] == Name)
            return i;
    throw std::runtime_error("no column " + Name);
}

std::vector<double> TFluidTable::Column(const std::string& Name) const
{
    const std::size_t c = Col(Name);
    std::vector<double> v;
    v.reserve(Rows.size());
    for (const auto& r : Rows)
        v.push_back(r[c]);
    return v;
}

TFluidTable ReadFluidTable(const std::string& Path)
{
    std::ifstream in(Path);
    if (!in)
        throw std::runtime_error("cannot open " + Path);
    TFluidTable t;
    std::string line;
    bool first = true;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty())
            continue;
        auto cells = FluidTablesSplitLine(line);
        if (first) {
            t.Header = cells;
            first = false;
            continue;
        }
        if (cells.size() != t.Header.size())
            throw std::runtime_error(Path + ": row with " + std::to_string(cells.size()) + " cells, header has " +
                                     std::to_string(t.Header.size()));
        std::vector<double> row;
        row.reserve(cells.size());
        for (const auto& c : cells)
            row.push_back(FluidTablesNumber(c));
        // Rows and Cells grow together, so one index gives the numbers and the text of the same
        // line. The cells are moved only after the numbers have been read from them.
        t.Rows.push_back(std::move(row));
        t.Cells.push_back(std::move(cells));
    }
    return t;
}

TFluidTables ReadFluidTables(const std::string& Folder)
{
    TFluidTables t;
    t.Folder = Folder;
    t.Saturation = ReadFluidTable(Folder + "/saturation.csv");
    t.SinglePhase = ReadFluidTable(Folder + "/single_phase.csv");
    t.IdealGas = ReadFluidTable(Folder + "/ideal_gas.csv");
    t.DiluteGas = ReadFluidTable(Folder + "/dilute_gas.csv");
    // The two approximate transport tables are optional and stay default-constructed when their
    // file is absent; the four tables above are required, and a missing one throws.
    if (FluidTablesFileExists(Folder + "/transport_approx.csv"))
        t.TransportApprox = ReadFluidTable(Folder + "/transport_approx.csv");
    if (FluidTablesFileExists(Folder + "/transport_approx_vapour.csv"))
        t.TransportApproxVapour = ReadFluidTable(Folder + "/transport_approx_vapour.csv");
    return t;
}

std::map<std::string, std::string> ReadFluidIndexRow(const std::string& Root, const std::string& FolderName)
{
    std::ifstream in(Root + "/fluids.csv");
    if (!in)
        throw std::runtime_error("cannot open " + Root + "/fluids.csv");
    // The index quotes no cell but the composition lists use '/' inside
    // cells, never ','; a plain split holds.
    std::string line;
    std::vector<std::string> header;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        auto cells = FluidTablesSplitLine(line);
        if (header.empty()) {
            header = cells;
            continue;
        }
        if (cells.empty() || cells[0] != FolderName)
            continue;
        std::map<std::string, std::string> row;
        // A row shorter than the header leaves its last columns out of the map, so a lookup must
        // allow for missing keys.
        for (std::size_t i = 0; i < header.size() && i < cells.size(); ++i)
            row[header[i]] = cells[i];
        return row;
    }
    throw std::runtime_error("no fluid " + FolderName + " in " + Root + "/fluids.csv");
}

// Returns an empty string when the file cannot be read or the section has no bold text closed on
// its own line.
std::string ReadFluidTablesVersion(const std::string& Root)
{
    // The first bold text of the "## Source" section names the library and
    // its version.
    std::ifstream in(Root + "/README.md");
    std::string line;
    bool inSource = false;
    while (std::getline(in, line)) {
        if (line.rfind("## ", 0) == 0) {
            inSource = line == "## Source";
            continue;
        }
        if (!inSource)
            continue;
        const auto p = line.find("**");
        if (p == std::string::npos)
            continue;
        const auto e = line.find("**", p + 2);
        // In "see **abc** here" p is 4 and e is 9, so three characters from position 6 are taken:
        // "abc".
        if (e != std::string::npos)
            return line.substr(p + 2, e - p - 2);
    }
    return {};
}

// Cubic Lagrange interpolation through four neighbouring points. The rows must be in ascending
// order of temperature without duplicates, since the search stops at the first larger one and the
// weights divide by differences. A T outside the table is extrapolated from the four end points.
double FluidTableInterpolate(const TFluidTable& Table, const std::string& Name, double T)
{
    const std::size_t ct = Table.Col("T_K");
    const std::size_t cy = Table.Col(Name);
    std::vector<std::pair<double, double>> pts;
    for (const auto& r : Table.Rows)
        if (std::isfinite(r[ct]) && std::isfinite(r[cy]))
            pts.emplace_back(r[ct], r[cy]);
    if (pts.size() < 4)
        throw std::runtime_error("too few values of " + Name + " to interpolate");
    // First of the four rows: the two rows below T and the two above where
    // there are, otherwise the four at the end of the table.
    std::size_t i = 0;
    while (i < pts.size() && pts[i].first <= T)
        ++i;
    std::size_t first = i >= 2 ? i - 2 : 0;
    // With points at 10, 20, 30, 40, 50 and 60, T = 35 gives i = 3 and first = 1, so 20 to 50 are
    // used; T = 60 gives first = 4, pulled back to 2. The size check above keeps this unsigned
    // subtraction from wrapping.
    if (first + 4 > pts.size())
        first = pts.size() - 4;
    double y = 0.0;
    for (std::size_t a = first; a < first + 4; ++a) {
        double w = 1.0;
        // The weight is 1 at the point's own temperature and 0 at the other three, so a tabulated
        // T returns its tabulated value.
        for (std::size_t b = first; b < first + 4; ++b)
            if (b != a)
                w *= (T - pts[b].first) / (pts[a].first - pts[b].first);
        y += w * pts[a].second;
    }
    return y;
}

// Returns the enthalpy offset, then the entropy offset, that bring the table's ideal-gas values at
// 273.15 K to those given by the constants. RGas must be per kilogram, as the table's columns are.
TFluidReferenceShift FluidTablesReferenceShift(const TFluidTables& Tables, double Cu, double Ch, double Cs,
                                               double RGas)
{
    const double T0 = 273.15;
    const double h0 = FluidTableInterpolate(Tables.IdealGas, "h0_J_kg", T0);
    const double s0 = FluidTableInterpolate(Tables.IdealGas, "s0_J_kgK", T0);
    return {Cu + Ch + RGas * T0 - h0, Cs - s0};
}

// Drops only the parentheses, so "R1234ze(E)" becomes "R1234zeE".
std::string FluidTableFolderName(const std::string& RNumber)
{
    std::string s;
    for (char c : RNumber)
        if (c != '(' && c != ')')
            s += c;
    return s;
}
