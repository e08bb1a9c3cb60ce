// Writes an Office Open XML word-processing document that flows: sections
// of one page size and orientation each (a new section starts a new page),
// holding headings by level, paragraphs, tables with their column widths
// and fills, and PNG pictures at their size; one header and one footer
// whose runs may be the page number and page count fields. Plain C++;
// knows nothing of reports.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct TvbkDocxRun {
    enum TField { fNone, fPage, fPages };
    std::string Text;
    TField Field = fNone;
};

struct TvbkDocxParagraph {
    std::vector<TvbkDocxRun> Runs;
    std::string Align = "left";  // "left", "center", "right"
    int HeadingLevel = 0;        // 0: body text
    bool Bold = false;
    int SizeHalfPoints = 0;      // the runs' font size; 0: the style's
};

struct TvbkDocxCell {
    std::string Text;
    std::string Fill;  // "RRGGBB", empty without
    std::string Align = "left";
    bool Bold = false;
};

struct TvbkDocxBlock {
    enum TKind { bkParagraph, bkTable, bkPicture };
    TKind Kind = bkParagraph;
    TvbkDocxParagraph Paragraph;
    std::vector<int> ColumnWidths;                 // twips
    std::vector<std::vector<TvbkDocxCell>> Rows;   // a table's rows
    std::string Png;                               // a picture's file bytes
    std::int64_t WidthEmu = 0;
    std::int64_t HeightEmu = 0;
    // The block starts a new page (a page of its own in the source that
    // does not start a section).
    bool PageBreakBefore = false;
};

struct TvbkDocxSection {
    bool Landscape = false;
    int WidthTwips = 11906;  // A4
    int HeightTwips = 16838;
    int MarginTwips = 567;   // 10 mm on every side
    std::vector<TvbkDocxBlock> Blocks;
};

struct TvbkDocxDocument {
    std::vector<TvbkDocxParagraph> Header;
    std::vector<TvbkDocxParagraph> Footer;
    // The first page shows neither header nor footer (a title page).
    bool TitlePage = false;
    std::vector<TvbkDocxSection> Sections;
};

// EPackageError when the file cannot be written.
void vbkWriteDocx(const std::string& FileName, const TvbkDocxDocument& Document);
