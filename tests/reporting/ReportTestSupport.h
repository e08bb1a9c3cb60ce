// Helpers of the report tests: the memos and pictures of a page, fonts of
// the report styles and a report laid out with a footer reserve.
#pragma once

#include "UvbkPlatformReport.h"
#include "vbkReporting.CReportPageHandler.h"

#include <string>
#include <vector>

namespace reporttest {

inline TFont StyleFont(int Index)
{
    TFont font;
    ApplyReportFontStyle(font, Index);
    return font;
}

inline std::vector<const TvbkMemoView*> Memos(const TvbkReportPage& Page)
{
    std::vector<const TvbkMemoView*> memos;
    for (int i = 0; i < Page.Count(); ++i) {
        if (const auto* memo = dynamic_cast<const TvbkMemoView*>(&Page.Objects(i))) {
            memos.push_back(memo);
        }
    }
    return memos;
}

inline std::vector<const TvbkPictureView*> Pictures(const TvbkReportPage& Page)
{
    std::vector<const TvbkPictureView*> pictures;
    for (int i = 0; i < Page.Count(); ++i) {
        if (const auto* picture = dynamic_cast<const TvbkPictureView*>(&Page.Objects(i))) {
            pictures.push_back(picture);
        }
    }
    return pictures;
}

// The lines of a memo's text (its line breaks).
inline std::vector<std::string> MemoLines(const TvbkMemoView& Memo)
{
    TvbkStringList lines;
    lines.SetText(Memo.Text);
    return lines.Lines();
}

// A footer reserve on every page, as the report document makes one: the
// bottom moves up by a line and 10 mm.
inline void ReserveFooter(TReportPageHandler& Handler)
{
    Handler.OnNewPage = [](TReportPageHandler&, bool, double&, double& YBottom) {
        YBottom -= LineHeight() + MmToUnits(10);
    };
}

}  // namespace reporttest
