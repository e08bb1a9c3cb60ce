/*
 * Joins the lines into one CR LF text and splits a text back into lines at CR, LF or CR LF.
 */
#include "Zav.Base.StringList.h"

std::string TvbkStringList::Text() const
{
    std::string s;
    for (const auto& line : FLines) {
        s += line;
        s += "\r\n";
    }
    return s;
}

void TvbkStringList::SetText(std::string_view text)
{
    FLines.clear();
    size_t start = 0;
    size_t i = 0;
    while (i < text.size()) {
        char c = text[i];
        if (c == '\r' || c == '\n') {
            FLines.emplace_back(text.substr(start, i - start));
            // CR LF counts as one break: in "a\r\nb" i steps to 2 here, then start becomes 3.
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
            start = ++i;
        } else {
            ++i;
        }
    }
    if (start < text.size())
        FLines.emplace_back(text.substr(start));
}
