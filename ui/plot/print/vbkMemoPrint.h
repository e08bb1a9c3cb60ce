// Memo printing: the lines of a text as numbered pages with a one-line
// header and a one-line footer, ruled from the left to the right margin,
// the lines wrapped at the right margin and a marker line ("\p") starting a
// new page. One print job on the current printer per call; the page
// numbers can continue from one job to the next.
#pragma once

#include "Zav.Base.StringList.h"

#include <cstdint>
#include <string>

class QPlainTextEdit;

// The page margins of memo printing, millimetres.
inline constexpr float MemoMarginLeft_mm = 25;
inline constexpr float MemoMarginRight_mm = 15;
inline constexpr float MemoMarginTop_mm = 15;
inline constexpr float MemoMarginBottom_mm = 15;

// Prints Lines as one job. PageNo is the number of the first page and comes
// back as the number the next page would carry: the start + the pages
// printed with page numbers, the pages printed + 1 without. An error of the
// printer aborts the job and reaches the caller.
void PrintLinesPaged(const TvbkStringList& Lines, const std::string& HeaderText, const std::string& FooterText,
                     bool PageNumbers, const std::string& PageWord, std::int32_t& PageNo,
                     const std::string& BreakMarker, const std::string& FontName, std::uint16_t Size,
                     std::uint16_t FooterSize);
// The same with pages numbered from 1.
void PrintLines(const TvbkStringList& Lines, const std::string& HeaderText, const std::string& FooterText,
                bool PageNumbers, const std::string& PageWord, const std::string& BreakMarker,
                const std::string& FontName, std::uint16_t Size, std::uint16_t FooterSize);

// The printing methods of a memo.
class TvbkMemoHelper {
public:
    explicit TvbkMemoHelper(QPlainTextEdit& Memo) : FMemo(Memo) {}

    // "Courier New" 10 with an 8-point footer, "Page" numbers, "\p" breaks;
    // the second text is not used.
    void Print(bool PageNumbers, const std::string& HeaderText, const std::string& Unused = {});
    void PrintWithOptions(const std::string& HeaderText, const std::string& FooterText, bool PageNumbers,
                          const std::string& PageWord, const std::string& BreakMarker, const std::string& FontName,
                          std::uint16_t Size, std::uint16_t FooterSize);
    // The memo's lines.
    TvbkStringList Lines() const;

private:
    QPlainTextEdit& FMemo;
};
