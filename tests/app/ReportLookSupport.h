// A look at a report: its pages side by side, a few to a screenshot
// ("<Name>-pages-<first>-<last>.png"), drawn from the laid-out report or
// taken from pictures of its pages.
#pragma once

#include "QtTestSupport.h"
#include "UvbkPlatformReport.h"
#include "UvbkPlatformReportRenderer.h"

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace reportlook {

// Returns the screenshots' paths.
inline std::vector<std::filesystem::path> SavePages(const std::vector<QImage>& Pages, const std::string& Name,
                                                    int PerShot = 4)
{
    std::vector<std::filesystem::path> shots;
    const int count = static_cast<int>(Pages.size());
    // PerShot has to be at least 1, because the loop advances by it.
    for (int first = 0; first < count; first += PerShot) {
        // The index of the shot's last page, counted in. With 10 pages and 4 to a shot the shots
        // hold pages 0-3, 4-7 and 8-9.
        const int last = std::min(count, first + PerShot) - 1;
        int width = 0, height = 0;
        for (int p = first; p <= last; ++p) {
            // Each page claims 8 pixels beyond its width. With x starting at 4 that leaves 4
            // pixels at both outer edges and 8 between neighbours.
            width += Pages[static_cast<std::size_t>(p)].width() + 8;
            height = std::max(height, Pages[static_cast<std::size_t>(p)].height());
        }
        QImage shot(width, height + 8, QImage::Format_ARGB32);
        shot.fill(Qt::darkGray);
        QPainter painter(&shot);
        int x = 4;
        for (int p = first; p <= last; ++p) {
            painter.drawImage(x, 4, Pages[static_cast<std::size_t>(p)]);
            x += Pages[static_cast<std::size_t>(p)].width() + 8;
        }
        // Painting has to be finished before the image is handed on for saving.
        painter.end();
        // File names count pages from one, so indices 8 and 9 give "-pages-9-10".
        shots.push_back(testsupport::SaveScreenshot(
            shot, Name + "-pages-" + std::to_string(first + 1) + "-" + std::to_string(last + 1)));
    }
    return shots;
}

inline void SaveReportPages(const TvbkReport& Report, const std::string& Name, double Dpi = 50,
                            int PerShot = 4)
{
    std::vector<QImage> pages;
    for (int p = 0; p < Report.PageCount(); ++p)
        pages.push_back(vbkRenderReportPage(Report, p, Dpi));
    SavePages(pages, Name, PerShot);
}

}  // namespace reportlook
