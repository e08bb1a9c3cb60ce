// The small text classes of page headers and footers: a piece of text with
// its alignment, one line of such pieces, and the page-number element.
#pragma once

#include "CvbkGrids.h"

#include <memory>
#include <string>
#include <vector>

// One piece of a header or footer line, drawn across the full content width
// with its own alignment.
class TTextPosition {
public:
    TTextPosition() = default;
    TTextPosition(std::string AText, TAlignment AAlignment) : Text(std::move(AText)), Alignment(AAlignment) {}

    std::string Text;
    TAlignment Alignment = taLeftJustify;
};

// One header or footer line: an owning list of its pieces.
class TTextPositionLine {
public:
    // Appends a new piece and returns its index.
    int Add(const std::string& Text, TAlignment Alignment);
    int Count() const { return static_cast<int>(FItems.size()); }
    // EListError for an index outside the line.
    const TTextPosition& Items(int Index) const;
    TTextPosition& Items(int Index);
    void Clear() { FItems.clear(); }

private:
    std::vector<std::unique_ptr<TTextPosition>> FItems;
};

// The page number of a header or footer. PageNumberString holds the report's
// two page variables, "[Page#]" and "[TotalPages#]", which are evaluated when
// the page is drawn: the third of twelve pages reads "Page 3/12".
class TPageNumber {
public:
    // The translation of "Page" followed by " [Page#]/[TotalPages#]",
    // right-aligned, disabled.
    TPageNumber();

    std::string PageNumberString;
    TAlignment Alignment = taRightJustify;
    bool Enabled = false;
};
