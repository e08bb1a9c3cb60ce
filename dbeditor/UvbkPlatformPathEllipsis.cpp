#include "UvbkPlatformPathEllipsis.h"

#include <vector>

namespace {

constexpr double Eps = 1e-9;
const std::string Dots = "...";

// The byte offsets where the UTF-8 characters of Text start, and its size.
std::vector<std::size_t> CharStarts(const std::string& Text, std::size_t From, std::size_t To)
{
    std::vector<std::size_t> starts;
    for (std::size_t i = From; i < To; ++i) {
        if ((static_cast<unsigned char>(Text[i]) & 0xC0) != 0x80) {
            starts.push_back(i);
        }
    }
    starts.push_back(To);
    return starts;
}

}  // namespace

std::string vbkCompactPath(const std::string& Path, double Width,
                           const std::function<double(const std::string&)>& Measure)
{
    const auto fits = [&](const std::string& S) { return Measure(S) <= Width + Eps; };
    if (fits(Path)) {
        return Path;
    }
    const std::size_t sep = Path.find_last_of("\\/");
    if (sep != std::string::npos && sep > 0) {
        const std::string name = Path.substr(sep);
        const std::vector<std::size_t> starts = CharStarts(Path, 0, sep);
        for (std::size_t k = starts.size(); k-- > 0;) {
            const std::string s = Path.substr(0, starts[k]) + Dots + name;
            if (fits(s)) {
                return s;
            }
        }
    }
    const std::vector<std::size_t> starts = CharStarts(Path, 0, Path.size());
    for (std::size_t k = starts.size(); k-- > 0;) {
        const std::string s = Path.substr(0, starts[k]) + Dots;
        if (fits(s)) {
            return s;
        }
    }
    return {};
}
