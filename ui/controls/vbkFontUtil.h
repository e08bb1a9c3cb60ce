// The installed font families with their styles, sizes and character sets,
// the filters of the font boxes by kind of font, a program-wide cache of all
// families, the two font tests of the rotated label and the drawing of one
// font-box entry. Families come from the font database: an outline font
// counts as TrueType; there are no printer, OEM or vector fonts, so the
// printer lists nothing.
#pragma once

#include "UvbkPlatformCanvas.h"
#include "Zav.Base.FontData.h"

#include <QImage>
#include <QRect>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <vector>

enum TDisplayFontOption : std::uint8_t {
    dfAnsiOnly,
    dfTrueTypeOnly,
    dfFixedPitchOnly,
    dfNoOEMFonts,
    dfNoVectorFonts,
    dfWysiwyg,
    dfScalableOnly,
    dfNoSimulations,
    dfLimitSize
};

class TDisplayFontOptions {
public:
    TDisplayFontOptions() = default;
    TDisplayFontOptions(std::initializer_list<TDisplayFontOption> Options)
    {
        for (const TDisplayFontOption option : Options) {
            FBits |= 1u << option;
        }
    }
    bool Contains(TDisplayFontOption Option) const { return (FBits & (1u << Option)) != 0; }
    bool operator==(const TDisplayFontOptions&) const = default;

private:
    unsigned FBits = 0;
};

enum TFontDialogDevice : std::uint8_t { fdScreen, fdPrinter, fdBoth };

struct TvbkStyleInfo {
    TFontStyles Style = 0;  // bold and italic bits
    bool Added = false;     // simulated, no face of its own
};

struct TvbkStyleEntry {
    QString Name;
    TvbkStyleInfo Info;
};

struct TvbkCharsetEntry {
    QString Name;
    std::uint8_t Charset = 0;
};

// One family.
struct TvbkFontFamilyInfo {
    std::vector<TvbkStyleEntry> Styles;
    QStringList Sizes;  // point sizes as decimal texts
    std::vector<TvbkCharsetEntry> CharSets;
    const QImage* Bitmap = nullptr;  // the TrueType glyph or none (not owned)
    bool Ansi = false;
    bool TrueType = false;
    bool FixedPitch = false;
    bool OEMFont = false;
    bool VectorFont = false;
    bool Scalable = false;
    bool Processed = false;
    bool ScreenFont = false;
    bool PrinterFont = false;
};

// A family name with its record; the records of the cache are shared by the
// lists copied from it and never changed through them.
struct TvbkFontListEntry {
    QString Name;
    std::shared_ptr<const TvbkFontFamilyInfo> Info;
};
using TvbkFontList = std::vector<TvbkFontListEntry>;

// The name of a character-set code ("Western" for 0, "Unknown" for a code
// of none of the 19 known sets).
QString CharsetName(std::uint8_t Code);
bool IsKnownCharset(std::uint8_t Code);

// The 16 standard sizes 8 .. 72 as texts.
const QStringList& StandardFontSizes();
// "Regular", "Italic", "Bold" or "Bold Italic" (translated) for a style.
QString StyleName(TFontStyles Style);

// The routines that complete a family's faces.
void AddStyle(TvbkFontFamilyInfo& Family, const QString& Name, TFontStyles Style, bool Simulated);
void AddSimulatedStyles(TvbkFontFamilyInfo& Family);
void FixSizes(TvbkFontFamilyInfo& Family);
void SortStyles(TvbkFontFamilyInfo& Family);

void GetFontList(TFontDialogDevice Device, TDisplayFontOptions Options, int MinSize, int MaxSize,
                 TvbkFontList& List);
void GetCachedFontList(TFontDialogDevice Device, TDisplayFontOptions Options, int MinSize, int MaxSize,
                       TvbkFontList& List);
// Removes the families and entries that the options and the device exclude;
// a family whose styles or sizes it strips gets a copy of its own record.
void FilterFonts(TFontDialogDevice Device, TDisplayFontOptions Options, int MinSize, int MaxSize,
                 TvbkFontList& List);
// Drops the all-fonts cache (tests; the next use builds it again).
void ClearFontCache();

// Whether the first face the font database has for the family is an outline
// font (or fixed-pitch); false for a family that is not installed.
bool IsTrueTypeFont(const QString& FontName);
bool IsFixedPitchFont(const QString& FontName);

// The 18 x 12 glyphs before the names of the font box: a double T for
// outline families, a printer for printer fonts; the blue background is
// drawn transparent.
const QImage& TrueTypeFontGlyph();
const QImage& PrinterFontGlyph();

// One entry of a font box: the rectangle filled with the brush, the glyph
// (when shown and the family has one) at left + 2, the name after the room
// of a glyph (when glyphs are shown) at the top.
void DrawFontItem(TCanvas& Canvas, const QString& Text, bool ShowGlyph, const TvbkFontFamilyInfo* Family,
                  const QRect& Rect);
