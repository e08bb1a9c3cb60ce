// Fuzzes the reading of manufacturer data and metadata rows: any text, split
// into lines and fields as the compressor database splits its delimited
// files, is read by a new record's row import and metadata update. Neither
// may crash or break the record's invariants, and a row that was read gives
// back its identity through the metadata row.
#include "Zav.Base.StringList.h"
#include "Zav.Compressor.Polynomial.h"
#include "Zav.Compressor.StandardDimValues.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

TvbkStringList FuzzFields(const std::string& Line, char Delimiter, char Quote)
{
    TvbkStringList list;
    for (std::string& field : SplitDelimitedLine(Line, Delimiter, Quote))
        list.Add(std::move(field));
    return list;
}

void FuzzCheckRecord(const TvbkCompressorPolynomial& P)
{
    if (P.Capacities().size() != static_cast<std::size_t>(P.CapacitySteps()) + 1)
        std::abort();
    if (P.QeElement().CapacitySteps() != P.CapacitySteps() ||
        P.IElement().CapacitySteps() != P.CapacitySteps())
        std::abort();
    if (P.Envelope().NumPoints() > 10)
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    static const bool initialised = [] {
        InitStandardDimValues();
        return true;
    }();
    (void)initialised;
    if (size > 1 << 16)
        return 0;
    const std::string input(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> lines;
    std::string line;
    for (char c : input) {
        if (c == '\n') {
            lines.push_back(line);
            line.clear();
        } else if (c != '\r') {
            line += c;
        }
    }
    lines.push_back(line);
    char delimiter = DetectDelimiter(lines[0]);
    if (delimiter == '\0')
        delimiter = ';';
    const char quote = DetectQuoteChar(lines[0]);
    const std::string manufacturer = (size > 0 && (data[0] & 1) != 0) ? "Bitzer" : "Copeland";

    for (const std::string& text : lines) {
        const TvbkStringList fields = FuzzFields(text, delimiter, quote);

        TvbkCompressorPolynomial p;
        const bool read = p.ImportPoly(fields, manufacturer, 3600);
        FuzzCheckRecord(p);
        if (read && p.CapacitySteps() < 1)
            std::abort();
        if (read && !p.Name().empty()) {
            const auto meta = p.ExportMetadata();
            if (!meta)
                std::abort();
            TvbkCompressorPolynomial back;
            if (!back.UpdatePolyMetadata(*meta))
                std::abort();
            if (back.Name() != p.Name() || back.Manufacturer() != p.Manufacturer() ||
                back.RNumber() != p.RNumber() || back.Discontinued() != p.Discontinued())
                std::abort();
        }

        TvbkCompressorPolynomial m;
        m.UpdatePolyMetadata(fields);
        FuzzCheckRecord(m);
        if (m.NameAliases().Count() > 10)
            std::abort();
    }
    return 0;
}
