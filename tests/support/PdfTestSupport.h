// Reading back PDF files of tests with poppler-utils: the text of each page
// (pdftotext) and each page as a picture (pdftoppm).
#pragma once

#include <gtest/gtest.h>

#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace testsupport {

// The path of a program on the PATH (empty when it is not installed).
inline QString ToolPath(const char* Name)
{
    return QStandardPaths::findExecutable(QString::fromLatin1(Name));
}

// The text of each page of a PDF, laid out as on the page.
inline std::vector<std::string> PdfPageTexts(const std::filesystem::path& Pdf)
{
    QProcess p;
    p.start(ToolPath("pdftotext"),
            {QStringLiteral("-layout"), QString::fromStdString(Pdf.string()), QStringLiteral("-")});
    p.waitForFinished(60000);
    std::vector<std::string> pages;
    for (const QString& page : QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\f'))) {
        pages.push_back(page.toStdString());
    }
    if (!pages.empty() && pages.back().find_first_not_of(" \n") == std::string::npos) {
        pages.pop_back();
    }
    return pages;
}

// Every page of a PDF rendered at Dpi, in 32-bit RGB; the pictures are
// written beside the PDF as <name>-page-<n>.png.
inline std::vector<QImage> RenderPdfPages(const std::filesystem::path& Pdf, int Dpi)
{
    const std::string prefix = (Pdf.parent_path() / (Pdf.stem().string() + "-page")).string();
    EXPECT_EQ(QProcess::execute(ToolPath("pdftoppm"),
                                {QStringLiteral("-r"), QString::number(Dpi), QStringLiteral("-png"),
                                 QString::fromStdString(Pdf.string()), QString::fromStdString(prefix)}),
              0);
    std::vector<QImage> pages;
    // pdftoppm pads the page numbers to the width of the last one.
    for (const char* format : {"%s-%d.png", "%s-%02d.png", "%s-%03d.png"}) {
        for (int n = 1;; ++n) {
            char name[1024];
            std::snprintf(name, sizeof name, format, prefix.c_str(), n);
            const QImage page(QString::fromLocal8Bit(name));
            if (page.isNull()) {
                break;
            }
            pages.push_back(page.convertToFormat(QImage::Format_RGB32));
        }
        if (!pages.empty()) {
            break;
        }
    }
    return pages;
}

}  // namespace testsupport
