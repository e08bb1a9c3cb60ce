// The page printer: pages of text with up to five header and five footer
// lines, a header and a footer box, a page-number line and a detail area in
// which body lines are written one after the other, with page breaks where
// a line would pass the bottom of the detail area. It prints on the current
// printer (Start .. Quit) or draws the same page on a caller's canvas
// (Preview).
//
// Positions are inches from the paper's top-left edge; every operation with
// a position or a length has a millimetre form (_mm) that converts and
// calls the inch form (_inch). A position becomes a printer pixel by
// truncation and is drawn at that pixel less the left and top gutters (the
// canvas origin is the corner of the printable area). Y arguments of the
// text writers take two line marks: -1 is the next line (with a page break
// under AutoPaging), -2 the current line.
#pragma once

#include "CvbkMathText.h"
#include "UvbkPlatformGraphics.h"
#include "UvbkPlatformPrinter.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class QImage;
class TvbkPrintObject;

// The header box: its corners, a frame with an optional grey fill and an
// optional rule along its bottom edge.
struct THeaderCoordinates {
    float XTop = 0;
    float YTop = 0;
    float XBottom = 0;
    float YBottom = 0;
    bool Boxed = false;
    std::uint16_t Shading = 0;    // grey level of the fill (low byte); 0: white
    std::uint16_t LineWidth = 0;  // pixels
    bool LineUnder = false;
    TPenStyle LineStyle = psSolid;
};

// The footer box, with a rule along its top edge.
struct TFooterCoordinates {
    float XTop = 0;
    float YTop = 0;
    float XBottom = 0;
    float YBottom = 0;
    bool Boxed = false;
    std::uint16_t Shading = 0;
    std::uint16_t LineWidth = 0;
    bool LineOver = false;
    TPenStyle LineStyle = psSolid;
};

// The page-number line. Text holds one "%d", which the number replaces;
// the rest is printed as it stands. Alignment 0 left, 1 centred, 2 right,
// anything else draws nothing.
struct TPageNumberRecord {
    float YPosition = 0;
    std::string Text;  // at most 240 characters
    std::uint16_t Alignment = 0;
    std::string FontName;  // at most 80 characters
    std::uint16_t FontSize = 0;
    TFontStyles FontStyle = 0;
    TColor FontColor = 0;
};

// One header or footer line; an empty text leaves it out.
struct THeaderFooterLine {
    std::string Text;  // at most 240 characters
    float YPosition = 0;
    std::int32_t Alignment = 0;
    std::string FontName;  // at most 80 characters
    std::int32_t FontSize = 0;
    TFontStyles FontStyle = 0;
    TColor FontColor = 0;
};

enum TLogoPos : std::uint8_t { lpUpLeft, lpUpCenter, lpUpRight, lpDownLeft, lpDownCenter, lpDownRight };

// One column of the table: its left edge from the paper edge and its
// length, inches.
struct TColumnInfo {
    float XPosition = 0;
    float Length = 0;
};

inline constexpr int MaxPrintColumns = 40;
inline constexpr int MaxHeaderFooterLines = 5;

// Events of the page printer, with the printer as Sender.
using TPrintNotifyEvent = std::function<void(TvbkPrintObject* Sender)>;
using TRegularNotifyEvent = std::function<void(TvbkPrintObject* Sender)>;

// The page-number text for page Number: the first "%d" replaced by the
// number, every other character kept as it stands (a "%" included).
std::string vbkPageNumberText(const std::string& Format, std::int32_t Number);
// The first Count characters (code points) of a UTF-8 text.
std::string vbkCutText(const std::string& Text, std::size_t Count);

class TvbkPrintObject {
public:
    TvbkPrintObject();
    ~TvbkPrintObject();
    TvbkPrintObject(const TvbkPrintObject&) = delete;
    TvbkPrintObject& operator=(const TvbkPrintObject&) = delete;

    // --- Job and page ---
    // Opens a print job on the current printer and binds its canvas. When
    // the printer has a job open already (a document of several parts),
    // the object joins it on its current page (Joined): Quit then leaves
    // the job open and Abort leaves it to its owner.
    void Start();
    // Binds a caller's canvas; no print job.
    void Preview(TvbkCanvas& ACanvas);
    void InitDraw();
    // Header, footer and page number on the current page.
    void DoneDraw();
    // Finishes the last page and ends the job.
    void Quit();
    // Drops the job without finishing the page.
    void Abort();
    void NewPage();
    void SetOrientation(TPrinterOrientation Orient);
    std::int32_t GetPageNumber();
    void SetAutoPaging(bool Value) { AutoPaging = Value; }

    // --- Units and page geometry ---
    static float mmInch(float mm) { return mm / 25.4f; }
    static float Inchmm(float Inch) { return Inch * 25.4f; }
    std::int32_t InchesToPixelsHorizontal(float Inches) const;
    std::int32_t InchesToPixelsVertical(float Inches) const;
    float PixelsToInchesHorizontal(std::int32_t Pixels) const;
    float PixelsToInchesVertical(std::int32_t Pixels) const;
    std::int32_t mmToPixelsHorizontal(float mm) const { return InchesToPixelsHorizontal(mmInch(mm)); }
    std::int32_t mmToPixelsVertical(float mm) const { return InchesToPixelsVertical(mmInch(mm)); }
    float PixelsTommHorizontal(std::int32_t Pixels) const { return Inchmm(PixelsToInchesHorizontal(Pixels)); }
    float PixelsTommVertical(std::int32_t Pixels) const { return Inchmm(PixelsToInchesVertical(Pixels)); }
    // Pixels per millimetre to four decimals.
    void GetPixelsPermm(float& X, float& Y) const;
    void GetPixelsPerInch(std::int32_t& X, std::int32_t& Y) const;
    // The printable area in pixels.
    void GetPixelsPerPage(std::int32_t& X, std::int32_t& Y) const;
    void GetPhysicalDimensions(std::int32_t& X, std::int32_t& Y) const;
    void GetGutter(std::int32_t& Top, std::int32_t& Bottom, std::int32_t& Left, std::int32_t& Right) const;
    // The width between the margins.
    float GetPageWidth_inch() const;
    float GetPageWidth_mm() const { return Inchmm(GetPageWidth_inch()); }
    // Left and right margin, detail top and bottom, in page pixels.
    TRect GetPageRect_pix() const;
    std::int32_t LeftPix() const;
    std::int32_t RightPix() const;
    std::int32_t TopPix() const;
    std::int32_t BottomPix() const;
    std::int32_t CenterXPix() const;

    // --- Margins, detail area, vertical position ---
    void SetMargins_inch(float Top, float Bottom, float Left, float Right);
    void SetMargins_mm(float Top, float Bottom, float Left, float Right);
    void SetDetailTopBottom_inch(float Top, float Bottom);
    void SetDetailTopBottom_mm(float Top, float Bottom);
    float GetDetailHeight_inch() const;
    float GetDetailHeight_mm() const { return Inchmm(GetDetailHeight_inch()); }
    void SetTab_inch(float Inches) { CurrentTab = Inches; }
    void SetTab_mm(float mm) { CurrentTab = mmInch(mm); }
    void SetYPosition_inch(float YPosition) { LastYPosition = YPosition; }
    void SetYPosition_mm(float YPosition) { LastYPosition = mmInch(YPosition); }
    float GetYPosition_inch() const { return LastYPosition; }
    float GetYPosition_mm() const { return Inchmm(LastYPosition); }
    void SetTopOfPage() { LastYPosition = DetailTop; }
    // LineCount lines below the detail top (through NextLine).
    void SetYPosition_lft(std::int32_t LineCount);
    // LineCount + 1 lines above the detail bottom.
    void SetYPosition_lfb(std::int32_t LineCount);
    // One line down, or a new page when the line would pass the detail
    // bottom, whatever AutoPaging says.
    void NextLine();
    void NewLines(std::int32_t Number);
    std::int32_t GetLinesLeft();
    std::int32_t GetPixelsLeftOnPage() const;
    std::int32_t GetLinesPerPage();
    std::int32_t GetLinesInDetailArea();

    // --- Fonts and text measures ---
    // Name only when not empty, size only when not 0, the style always,
    // the colour unless clDefault.
    void SetFontInformation(const std::string& AName, std::int32_t Size, TFontStyles Style, TColor Color);
    void SetFontInformation(const TvbkFontData& AFont);
    void GetFontInformation(std::string& AName, std::int32_t& Size, TFontStyles& Style, TColor& Color);
    void GetFontInformation(TvbkFontData& AFont);
    std::string GetFontName();
    std::int32_t GetFontSize();
    void SaveCurrentFont();
    void RestoreSavedFont();
    std::int32_t GetTextWidth(const std::string& Text);
    float GetTextWidth_mm(const std::string& Text);
    std::int32_t GetLineHeightPixels() const;
    float GetLineHeightInches() const;
    float GetLineHeightmm() const { return Inchmm(GetLineHeightInches()); }
    std::int32_t GetColumnsPerLine();

    // --- Text ---
    // At X (negative: the left margin) plus the tab; wraps when Wrap is on.
    void WriteLine_inch(float X, float Y, const std::string& Text);
    void WriteLine_mm(float X, float Y, const std::string& Text);
    // Ending at the right margin.
    void WriteLineRight_inch(float Y, const std::string& Text);
    void WriteLineRight_mm(float Y, const std::string& Text);
    // Centred on the printable area.
    void WriteLineCenter_inch(float Y, const std::string& Text);
    void WriteLineCenter_mm(float Y, const std::string& Text);
    // Text at X, the script after it, smaller and lowered (raised); X
    // returns past both, in mm. The line position and the font stay.
    void WriteSubScript_mm(float& X, float Y, const std::string& Text, const std::string& SubScript);
    void WriteSuperScript_mm(float& X, float Y, const std::string& Text, const std::string& SuperScript);

    // --- Header, footer, page number ---
    void SetHeaderInformation_inch(std::int32_t Line, float YPosition, const std::string& Text,
                                   std::uint16_t Alignment, const std::string& FontName, std::uint16_t FontSize,
                                   TFontStyles FontStyle, TColor FontColor);
    void SetHeaderInformation_mm(std::int32_t Line, float YPosition, const std::string& Text,
                                 std::uint16_t Alignment, const std::string& FontName, std::uint16_t FontSize,
                                 TFontStyles FontStyle, TColor FontColor);
    void SetHeaderInformation_mm(std::int32_t Line, float YPosition, const std::string& Text,
                                 std::uint16_t Alignment, const TvbkFontData& AFont);
    void SetFooterInformation_inch(std::int32_t Line, float YPosition, const std::string& Text,
                                   std::uint16_t Alignment, const std::string& FontName, std::uint16_t FontSize,
                                   TFontStyles FontStyle, TColor FontColor);
    void SetFooterInformation_mm(std::int32_t Line, float YPosition, const std::string& Text,
                                 std::uint16_t Alignment, const std::string& FontName, std::uint16_t FontSize,
                                 TFontStyles FontStyle, TColor FontColor);
    void SetFooterInformation_mm(std::int32_t Line, float YPosition, const std::string& Text,
                                 std::uint16_t Alignment, const TvbkFontData& AFont);
    void SetPageNumberInformation_inch(float YPosition, const std::string& Text, std::uint16_t Alignment,
                                       const std::string& FontName, std::uint16_t FontSize, TFontStyles FontStyle,
                                       TColor FontColor);
    void SetPageNumberInformation_mm(float YPosition, const std::string& Text, std::uint16_t Alignment,
                                     const std::string& FontName, std::uint16_t FontSize, TFontStyles FontStyle,
                                     TColor FontColor);
    void SetPageNumberInformation_mm(float YPosition, const std::string& Text, std::uint16_t Alignment,
                                     const TvbkFontData& AFont);
    void SetHeaderDimensions_inch(float XTop, float YTop, float XBottom, float YBottom, bool Boxed,
                                  std::uint16_t LineWidth, std::uint16_t Shading, bool LineUnder, TPenStyle LineStyle);
    void SetHeaderDimensions_mm(float XTop, float YTop, float XBottom, float YBottom, bool Boxed,
                                std::uint16_t LineWidth, std::uint16_t Shading, bool LineUnder, TPenStyle LineStyle);
    void SetFooterDimensions_inch(float XTop, float YTop, float XBottom, float YBottom, bool Boxed,
                                  std::uint16_t LineWidth, std::uint16_t Shading, bool LineOver, TPenStyle LineStyle);
    void SetFooterDimensions_mm(float XTop, float YTop, float XBottom, float YBottom, bool Boxed,
                                std::uint16_t LineWidth, std::uint16_t Shading, bool LineOver, TPenStyle LineStyle);
    void WriteHeader();
    void WriteFooter();
    void WritePageNumber();

    // --- Lines and boxes ---
    void DrawLine_inch(float TopX, float TopY, float BottomX, float BottomY, std::uint16_t LineWidth,
                       TPenStyle LineStyle, TColor LineColor);
    void DrawLine_mm(float TopX, float TopY, float BottomX, float BottomY, std::uint16_t LineWidth,
                     TPenStyle LineStyle);
    // From the left to the right margin; Y = -2: the current line.
    void DrawLineLeftRight_mm(float Y, std::uint16_t LineWidth, TPenStyle LineStyle);
    void DrawBox_inch(float XTop, float YTop, float XBottom, float YBottom, std::uint16_t LineWidth);
    void DrawBox_mm(float XTop, float YTop, float XBottom, float YBottom, std::uint16_t LineWidth);
    void DrawBoxShaded_inch(float XTop, float YTop, float XBottom, float YBottom, std::uint16_t LineWidth,
                            std::uint16_t Shading);
    void DrawBoxShaded_mm(float XTop, float YTop, float XBottom, float YBottom, std::uint16_t LineWidth,
                          std::uint16_t Shading);
    void SetLineWidth(std::uint16_t Width);
    std::int32_t GetLineWidth();

    // --- Table columns (numbers 1 to 40; the readers and writers take a
    // number below 1 as 1 and one above 40 as 40) ---
    void InitCols() { FNumCols = 0; }
    // A number outside 1 to 40 changes nothing.
    void CreateColumn_inch(std::uint16_t Number, float XPosition, float Length);
    void CreateColumn_mm(std::uint16_t Number, float XPosition, float Length);
    float GetColumnWidth_inch(std::int32_t Col) const;
    float GetColumnWidth_mm(std::int32_t Col) const { return Inchmm(GetColumnWidth_inch(Col)); }
    // All 40 entries; the number of columns is not part of the copy.
    void SaveCurrentColumns() { OldColInfo = ColumnInformation; }
    void RestoreSavedColumns() { ColumnInformation = OldColInfo; }
    // At the column's left edge (with the tab), one cell space inside it,
    // ending one cell space before its right edge, centred in it, centred
    // across columns Col1 to Col2.
    void WriteLineColumn_inch(std::uint16_t ColumnNumber, float Y, const std::string& Text);
    void WriteLineColumn_mm(std::uint16_t ColumnNumber, float Y, const std::string& Text);
    void WriteLineColumnLeft_inch(std::uint16_t ColumnNumber, float Y, const std::string& Text);
    void WriteLineColumnLeft_mm(std::uint16_t ColumnNumber, float Y, const std::string& Text);
    void WriteLineColumnRight_inch(std::uint16_t ColumnNumber, float Y, const std::string& Text);
    void WriteLineColumnRight_mm(std::uint16_t ColumnNumber, float Y, const std::string& Text);
    void WriteLineColumnCenter_inch(std::uint16_t ColumnNumber, float Y, const std::string& Text);
    void WriteLineColumnCenter_mm(std::uint16_t ColumnNumber, float Y, const std::string& Text);
    void WriteLineColumnCenterRange_inch(std::uint16_t Col1, std::uint16_t Col2, float Y, const std::string& Text);
    void WriteLineColumnCenterRange_mm(std::uint16_t Col1, std::uint16_t Col2, float Y, const std::string& Text);
    // The cell of a column (or of columns Col1 to Col2) on the current line,
    // outlined with a one-pixel pen and filled; the canvas's pen and brush
    // are set back afterwards. The frame forms leave the inside as it is.
    void FillCell(std::int32_t Col, TPenStyle LineStyle, TColor LineColor, TBrushStyle FillStyle, TColor FillColor);
    void FillCellRange(std::int32_t Col1, std::int32_t Col2, TPenStyle LineStyle, TColor LineColor,
                       TBrushStyle FillStyle, TColor FillColor);
    void FrameCell(std::int32_t Col, TPenStyle LineStyle, TColor LineColor);
    void FrameCellRange(std::int32_t Col1, std::int32_t Col2, TPenStyle LineStyle, TColor LineColor);
    // A rule at the current line across all columns; the line moves below
    // it by LineWidth + 1 pixels (2 for width 0).
    void DrawRowLine(std::uint16_t LineWidth, TPenStyle LineStyle, TColor LineColor);

    // --- Pictures (placed at page pixels, without the gutters) ---
    // At XLeft, YTop (line marks allowed) in the wanted size (negative:
    // the picture's own), kept inside the margins and the detail height.
    void DrawGraphic_mm(float XLeft, float YTop, float WantedWidth_mm, float WantedHeight_mm, const QImage& Picture,
                        bool UpdateYPos);
    // Centred on the next line (a page break under AutoPaging).
    void DrawGraphicCenter(const QImage& Picture, bool UpdateYPos);
    // The same, at most as high as the room left on the page.
    void DrawGraphicCenterFit(const QImage& Picture, bool UpdateYPos);
    bool GraphicFitsOnPage(const QImage& Picture, std::int32_t DY);
    // In a corner or at the middle of the detail area's top or bottom, or
    // above the header box or below the top of the footer box.
    void DrawLogo(const QImage& Picture, TLogoPos LogoPos, bool AboveBelowHeadFoot);

    // --- Properties ---
    bool TransparentText() const { return FTransparentText; }
    void SetTransparentText(bool Value);
    float CellSpace_inch() const { return FCellSpace; }
    void SetCellSpace_inch(float Value) { FCellSpace = Value; }
    float GetCellSpace_mm() const { return Inchmm(FCellSpace); }
    void SetCellSpace_mm(float Value) { FCellSpace = mmInch(Value); }
    std::int32_t NumCols() const { return FNumCols; }
    const std::string& Title() const { return FTitle; }
    // Also the printer's job title (not while a job is open).
    void SetTitle(const std::string& Value);
    TPrintNotifyEvent OnNewPage;
    TRegularNotifyEvent OnNewPageRegular;

    // --- State (read by callers and tests) ---
    bool Printing = false;
    bool Joined = false;
    std::int32_t TopMargin = 0;  // pixels; the right and bottom ones from the right and bottom edges
    std::int32_t BottomMargin = 0;
    std::int32_t LeftMargin = 0;
    std::int32_t RightMargin = 0;
    std::int32_t PixelsPerInchVertical = 0;
    std::int32_t PixelsPerInchHorizontal = 0;
    std::int32_t TotalPageWidthPixels = 0;
    std::int32_t TotalPageHeightPixels = 0;
    float TotalPageHeightInches = 0;
    float TotalPageWidthInches = 0;
    std::int32_t GutterLeft = 0;
    std::int32_t GutterRight = 0;
    std::int32_t GutterTop = 0;
    std::int32_t GutterBottom = 0;
    float DetailTop = 0;
    float DetailBottom = 0;
    float LastYPosition = 0;  // the top of the line last written
    bool AutoPaging = false;
    float CurrentTab = 0;
    std::string CurrentFontName;  // at most 30 characters
    std::int32_t CurrentFontSize = 0;
    TFontStyles CurrentFontStyle = 0;
    TColor CurrentFontColor = 0;
    TTextMetric TextMetrics;
    TPageNumberRecord PageNumber;
    THeaderCoordinates HeaderCoordinates;
    TFooterCoordinates FooterCoordinates;

    bool Wrap = false;
    std::int32_t UserPageNum = 0;  // the page number shown in preview
    TvbkCanvas* Canvas = nullptr;  // not owned
    std::int32_t PageOffset = 0;
    // Every text through the math-text writer (sub- and superscripts,
    // Greek letters, dots in its markup).
    bool MathText = false;
    std::int32_t PageNumbers = 0;  // 1 on the first page, +1 at each NewPage
    std::array<TColumnInfo, MaxPrintColumns> ColumnInformation{};  // column n at [n - 1]
    std::array<THeaderFooterLine, MaxHeaderFooterLines> Header{};  // line n at [n - 1]
    std::array<THeaderFooterLine, MaxHeaderFooterLines> Footer{};

    TvbkMathText& MathTextWriter() { return *FMathText; }

private:
    TvbkCanvas& Cnv();
    void RefreshPageMetrics();
    void ApplyFontRules(const std::string& AName, std::int32_t Size, TFontStyles Style, TColor Color);
    std::int32_t XPosToPixels(float X) const;
    std::int32_t YPosToPixels(float Y);
    // Writes at a page pixel x (negative: the left margin), wrapping when
    // Wrap is on.
    void WriteAtPixel(std::int32_t X, float Y, const std::string& Text);
    void DrawText(std::int32_t X, std::int32_t Y, const std::string& Text);
    void WriteAligned(std::int32_t Alignment, float Y, const std::string& Text);
    void WriteHeaderFooterLines(const std::array<THeaderFooterLine, MaxHeaderFooterLines>& Lines);
    void WriteScript_mm(float& X, float Y, const std::string& Text, const std::string& Script, bool Super);
    static float ToInchY(float Y_mm);
    std::int32_t RightEdgePix() const;
    // A line between page pixels, drawn less the gutters with its own pen.
    void PixelLine(std::int32_t X1, std::int32_t Y1, std::int32_t X2, std::int32_t Y2, std::uint16_t LineWidth,
                   TPenStyle LineStyle, TColor LineColor);
    const TColumnInfo& Column(std::int32_t Col) const;
    std::int32_t ColumnRightPix(std::int32_t Col) const;
    std::int32_t MarginWidthPix() const;
    std::int32_t DetailHeightPix() const;
    void NaturalSize(const QImage& Picture, std::int32_t& W, std::int32_t& H) const;
    void WidthFit(std::int32_t& W, std::int32_t& H) const;
    static void HeightFit(std::int32_t& W, std::int32_t& H, std::int32_t Limit);
    void StretchPicture(std::int32_t X, std::int32_t Y, std::int32_t W, std::int32_t H, const QImage& Picture);
    void DrawCentred(const QImage& Picture, bool UpdateYPos, bool FitRoom);

    std::int32_t FNumCols = 0;
    std::unique_ptr<TvbkMathText> FMathText;
    bool FTransparentText = false;
    float FCellSpace = 0;
    std::string FTitle;
    std::array<TColumnInfo, MaxPrintColumns> OldColInfo{};
};
