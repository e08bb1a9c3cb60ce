// Fuzzes the reader of building-simulation load files: only the reader's
// own errors come out (file, list-index, conversion and date errors), and
// loaded or refused, every column holds one value per stored row, no more
// rows than data lines are stored, and every time stamp lies in 2007, the
// calendar year of the simulation, at the start of an hour.
#include "CvbkBSimFile.h"
#include "FuzzScratch.h"
#include "Zav.Base.PlatformExceptions.h"
#include "Zav.Platform.DateUtils.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

void Check(const TvbkBSimFile& F)
{
    const std::size_t rows = F.BSimTime.size();
    if (rows > static_cast<std::size_t>(F.NMeas()))
        std::abort();
    for (int j = 0; j < F.Count(); ++j)
        if (static_cast<std::size_t>(F.GetItem(j)->NumValues()) != rows)
            std::abort();
    for (const TDateTime t : F.BSimTime) {
        int y = 0, m = 0, d = 0, h = 0, mi = 0, s = 0, ms = 0;
        DecodeDateTime(t, y, m, d, h, mi, s, ms);
        if (y != 2007 || mi != 0 || s != 0 || ms != 0)
            std::abort();
    }
    for (std::size_t i = 0; i < rows && i < 4; ++i)
        for (int j = 0; j < F.Count(); ++j)
            (void)F.GetItem(j)->GetValues(static_cast<int>(i));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    const auto file = fuzzscratch::Write("BSimFileLoad", "load.txt",
                                         std::string(reinterpret_cast<const char*>(data), size));
    TvbkBSimFile bsim;
    try {
        bsim.Load(file.string());
    } catch (const EInOutError&) {  // also the file-open error
    } catch (const EListError&) {
    } catch (const EConvertError&) {  // also the date error
    }
    Check(bsim);
    return 0;
}
