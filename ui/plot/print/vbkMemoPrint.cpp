/*
 * Prints text lines as one job through a TvbkPrintObject. The memo class hands its editor's text
 * to PrintLines, which starts the numbering at 1 and calls PrintLinesPaged. That function opens
 * the job, measures the fonts, sets the layout, writes the lines in order and closes with Quit.
 * The layout has to be set before the first line, because the page object draws header and footer
 * from it whenever a page is left.
 */
#include "vbkMemoPrint.h"

#include "UvbkPlatformColors.h"
#include "vbkPrnInfo.h"
#include "vbkPrnObj.h"

#include <QPlainTextEdit>
#include <QString>

#include <memory>

namespace {

bool SameWithoutCase(const std::string& A, const std::string& B)
{
    return QString::fromStdString(A).compare(QString::fromStdString(B), Qt::CaseInsensitive) == 0;
}

}  // namespace

void PrintLinesPaged(const TvbkStringList& Lines, const std::string& HeaderText, const std::string& FooterText,
                     bool PageNumbers, const std::string& PageWord, std::int32_t& PageNo,
                     const std::string& BreakMarker, const std::string& FontName, std::uint16_t Size,
                     std::uint16_t FooterSize)
{
    const auto obj = std::make_unique<TvbkPrintObject>();
    try {
        obj->Start();
        obj->Wrap = true;
        obj->SetMargins_mm(MemoMarginTop_mm, MemoMarginBottom_mm, MemoMarginLeft_mm, MemoMarginRight_mm);
        obj->SetFontInformation(FontName, Size, 0, clBlack);
        const float lh = obj->GetLineHeightmm();
        // Line heights come from the canvas font, so the footer font is set only to be measured.
        // The body font must be back before SetDetailTopBottom_mm, which uses its line height.
        obj->SetFontInformation(FontName, FooterSize, 0, clBlack);
        const float flh = obj->GetLineHeightmm();
        obj->SetFontInformation(FontName, Size, 0, clBlack);

        const TPageSize_mm page = GetPageSize_mm();
        const float wp = page.PhysicalWidth;
        const float hp = page.PhysicalHeight;
        // With lh 4, flh 3 and a page 297 mm high, the text runs from 22 to 274 mm, between the
        // header rule at 16 and the footer rule at 279.
        obj->SetDetailTopBottom_mm(lh * 1.75f + 15, hp - 15 - flh - 5);
        obj->SetHeaderDimensions_mm(25, 10, wp - 15, lh * 1.5f + 10, false, 0, 255, true, psSolid);
        obj->SetHeaderInformation_mm(1, 10, HeaderText, 0, FontName, Size, 0, clBlack);
        obj->SetFooterDimensions_mm(25, hp - 15 - flh, wp - 15, hp - 15, false, 0, 255, true, psSolid);
        obj->SetFooterInformation_mm(1, hp - 15 - flh + 1, FooterText, 0, FontName, FooterSize, 0, clBlack);
        if (PageNumbers) {
            // PageNumbers is 1 after Start, so a start at 5 gives offset 4. After three pages
            // PageNo comes back as 3 + 4 + 1 = 8.
            obj->PageOffset = PageNo - obj->PageNumbers;
            obj->SetPageNumberInformation_mm(hp - 15 - flh + 1, PageWord + " %d", 2, FontName, FooterSize, 0,
                                             clBlack);
        }

        obj->SetTopOfPage();
        for (const std::string& line : Lines.Lines()) {
            if (SameWithoutCase(line, BreakMarker)) {
                obj->NewPage();
                obj->SetTopOfPage();
            } else {
                // The negative X means the left margin, and Y -1 the next line, with a page break
                // when the detail area is full.
                obj->WriteLine_mm(-1, -1, line);
            }
        }
        PageNo = obj->PageNumbers + obj->PageOffset + 1;
        obj->Quit();
    } catch (...) {
        // The job does not stay open behind an error; the error goes on.
        try {
            // A second error, from Abort itself, is dropped so that the rethrow below still
            // carries the first one.
            obj->Abort();
        } catch (...) {
        }
        throw;
    }
}

void PrintLines(const TvbkStringList& Lines, const std::string& HeaderText, const std::string& FooterText,
                bool PageNumbers, const std::string& PageWord, const std::string& BreakMarker,
                const std::string& FontName, std::uint16_t Size, std::uint16_t FooterSize)
{
    std::int32_t pageNo = 1;
    PrintLinesPaged(Lines, HeaderText, FooterText, PageNumbers, PageWord, pageNo, BreakMarker, FontName, Size,
                    FooterSize);
}

TvbkStringList TvbkMemoHelper::Lines() const
{
    TvbkStringList lines;
    lines.SetText(FMemo.toPlainText().toStdString());
    return lines;
}

void TvbkMemoHelper::Print(bool PageNumbers, const std::string& HeaderText, const std::string& /*Unused*/)
{
    PrintWithOptions(HeaderText, std::string(), PageNumbers, "Page", "\\p", "Courier New", 10, 8);
}

void TvbkMemoHelper::PrintWithOptions(const std::string& HeaderText, const std::string& FooterText, bool PageNumbers,
                                      const std::string& PageWord, const std::string& BreakMarker,
                                      const std::string& FontName, std::uint16_t Size, std::uint16_t FooterSize)
{
    PrintLines(Lines(), HeaderText, FooterText, PageNumbers, PageWord, BreakMarker, FontName, Size, FooterSize);
}
