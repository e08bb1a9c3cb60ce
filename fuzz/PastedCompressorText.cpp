// Fuzzes the pasted texts of the compressor data frame: the input as a
// clipboard text or export file, read as polynomial lines at every line
// index with and without the degree Fahrenheit and BTU/h conversions, and
// as a tab-separated table. A line gives ten finite coefficients or none; a
// table has no more rows or columns than the text, and no empty row or
// column left inside it.
#include "UPastedCompressorText.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

bool Blank(const std::string& Text)
{
    for (char c : Text)
        if (static_cast<unsigned char>(c) > ' ')
            return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> lines = TextLines(text);
    DeleteBlankLines(lines);
    for (std::size_t index = 0; index <= lines.size(); ++index)
        for (int conversion = 0; conversion < 4; ++conversion) {
            TPolyCoefficients c{};
            c.fill(-7.0);
            const TPolyLineResult result = ParsePolyLine(lines, index, conversion & 1, conversion & 2, c);
            if (result == TPolyLineResult::plrRead) {
                for (double v : c)
                    if (!std::isfinite(v))
                        std::abort();
            } else {
                for (double v : c)
                    if (v != -7.0)
                        std::abort();
                if (result == TPolyLineResult::plrNoLine && index < lines.size())
                    std::abort();
            }
        }

    TPastedTable table;
    if (!SplitPastedTable(text, table))
        return 0;
    const std::vector<std::string> all = TextLines(text);
    if (table.RowCount() < 1 || table.RowCount() > std::max<std::size_t>(1, all.size()))
        std::abort();
    std::size_t fields = 1;
    for (const std::string& line : all)
        fields = std::max<std::size_t>(fields, 1 + static_cast<std::size_t>(std::count(line.begin(), line.end(), '\t')));
    if (table.ColCount() < 1 || table.ColCount() > std::max<std::size_t>(2, fields))
        std::abort();
    for (const auto& row : table.Cells)
        if (row.size() != table.ColCount())
            std::abort();
    for (std::size_t r = 1; r < table.RowCount(); ++r) {
        bool empty = true;
        for (std::size_t c = 1; c < table.ColCount() && empty; ++c)
            empty = Blank(table.Cells[r][c]);
        if (empty && table.ColCount() > 1)
            std::abort();
    }
    for (std::size_t c = 1; c < table.ColCount(); ++c) {
        bool empty = true;
        for (std::size_t r = 1; r < table.RowCount() && empty; ++r)
            empty = Blank(table.Cells[r][c]);
        if (empty)
            std::abort();
    }
    return 0;
}
