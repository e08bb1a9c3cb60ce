/*
 * Builds a list of font families from the font database, narrows it by device and options, and
 * draws single entries. EnumerateScreen makes one record per family: it adds the faces, then
 * simulated styles, then settles sizes and order. GetCachedFontList does this once, keeps the
 * unfiltered result in a function-local static and filters a copy of it. Copied lists share their
 * records through shared pointers, so FilterFonts swaps in an altered copy and leaves the shared
 * record as it is. The cache has no lock of its own.
 */
#include "vbkFontUtil.h"

#include "UvbkFontStandIns.h"
#include "UvbkTranslate.h"

#include <QBitmap>
#include <QFontDatabase>
#include <QPainter>

#include <algorithm>
#include <array>

namespace {

struct TCharsetName {
    std::uint8_t Code;
    const char* Name;
};

// CharsetName gives these names as they stand, without passing them through vbkTranslate.
constexpr std::array<TCharsetName, 19> cCharsets{{
    {0, "Western"},
    {1, "Default"},
    {2, "Symbol"},
    {77, "Macintosh"},
    {128, "Japanese shift-jis"},
    {129, "Korean (Wansung)"},
    {130, "Korean (Johab)"},
    {134, "Simplified Chinese"},
    {136, "Traditional Chinese"},
    {161, "Greek"},
    {162, "Turkish"},
    {163, "Vietnamese"},
    {177, "Hebrew"},
    {178, "Arabic"},
    {186, "Baltic"},
    {204, "Cyrillic"},
    {222, "Thai"},
    {238, "Eastern Europe"},
    {255, "OEM/DOS"},
}};

// The character set of a writing system, or false for one without.
bool WritingSystemCharset(QFontDatabase::WritingSystem System, std::uint8_t& Code)
{
    // For a writing system without a case here, Code is left untouched, so the caller must look at
    // the result first.
    switch (System) {
        case QFontDatabase::Latin: Code = 0; return true;
        case QFontDatabase::Symbol: Code = 2; return true;
        case QFontDatabase::Japanese: Code = 128; return true;
        case QFontDatabase::Korean: Code = 129; return true;
        case QFontDatabase::SimplifiedChinese: Code = 134; return true;
        case QFontDatabase::TraditionalChinese: Code = 136; return true;
        case QFontDatabase::Greek: Code = 161; return true;
        case QFontDatabase::Vietnamese: Code = 163; return true;
        case QFontDatabase::Hebrew: Code = 177; return true;
        case QFontDatabase::Arabic: Code = 178; return true;
        case QFontDatabase::Cyrillic: Code = 204; return true;
        case QFontDatabase::Thai: Code = 222; return true;
        default: return false;
    }
}

// The character sets of a family, its main one first (Western where it has
// Latin letters).
std::vector<std::uint8_t> FamilyCharsets(const QString& Family)
{
    std::vector<std::uint8_t> codes;
    // The codes keep the order in which the database lists the writing systems. EnumerateScreen
    // takes the first one as the family's main set, so this order decides its Ansi flag.
    for (const QFontDatabase::WritingSystem system : QFontDatabase::writingSystems(Family)) {
        std::uint8_t code = 0;
        if (WritingSystemCharset(system, code) && std::find(codes.begin(), codes.end(), code) == codes.end()) {
            codes.push_back(code);
        }
    }
    return codes;
}

// The kind of a style: 0 Regular, 1 Italic, 2 Bold, 3 Bold Italic.
int StyleKind(TFontStyles Style)
{
    const bool bold = (Style & fsBold) != 0;
    const bool italic = (Style & fsItalic) != 0;
    return bold ? (italic ? 3 : 2) : (italic ? 1 : 0);
}

// The reverse of StyleKind: the index is the kind, the value its bold and italic bits. Both must
// keep the same numbering.
constexpr TFontStyles cKindStyles[4] = {0, fsItalic, fsBold, fsBold | fsItalic};

// A face that is only a scaled bitmap is not an outline, so both tests are needed. The result sets
// a family's TrueType flag.
bool IsOutline(const QString& Family, const QString& Style)
{
    return QFontDatabase::isSmoothlyScalable(Family, Style) && !QFontDatabase::isBitmapScalable(Family, Style);
}

QImage MakeGlyph(bool Printer)
{
    // 18 x 12, 16 colours, pure blue as the transparent background.
    QImage image(18, 12, QImage::Format_RGB32);
    // DrawFontItem masks out exactly this colour, so no visible part of a glyph may use it.
    image.fill(QColor(0, 0, 255));
    QPainter painter(&image);
    const QColor dark(0, 0, 0);
    const QColor grey(128, 128, 128);
    const QColor white(255, 255, 255);
    if (!Printer) {
        // A grey T behind and to the left, a black T in front.
        painter.fillRect(1, 1, 9, 2, grey);
        painter.fillRect(4, 3, 3, 8, grey);
        painter.fillRect(7, 3, 10, 2, dark);
        painter.fillRect(10, 5, 3, 7, dark);
    } else {
        // The paper, the body with its slot and a light.
        painter.fillRect(5, 0, 8, 4, white);
        painter.setPen(dark);
        // An outline drawn with a one-pixel pen reaches one pixel past its width: 5 plus 7 ends at
        // column 12, the last column of the 8 wide white fill above.
        painter.drawRect(5, 0, 7, 4);
        painter.fillRect(1, 4, 16, 6, grey);
        painter.drawRect(1, 4, 15, 6);
        painter.fillRect(4, 7, 10, 1, dark);
        painter.fillRect(13, 5, 2, 1, QColor(0, 255, 0));
        painter.fillRect(5, 10, 8, 2, white);
        painter.drawRect(5, 10, 7, 1);
    }
    // Painting must end before the image is returned, as the painter itself is destroyed only
    // after that.
    painter.end();
    return image;
}

TvbkFontList& Cache()
{
    static TvbkFontList cache;
    return cache;
}

// Kept apart from the list, so that a build that finds no family still counts as done and is not
// repeated on each call.
bool& CacheBuilt()
{
    static bool built = false;
    return built;
}

void EnumerateScreen(TvbkFontList& List)
{
    for (const QString& family : QFontDatabase::families()) {
        const QStringList styles = QFontDatabase::styles(family);
        // The first face speaks for the whole family in the outline, fixed-pitch and scalable
        // tests; a family without faces is asked with an empty style.
        const QString first = styles.isEmpty() ? QString() : styles.front();
        auto info = std::make_shared<TvbkFontFamilyInfo>();
        info->TrueType = IsOutline(family, first);
        info->VectorFont = false;
        info->FixedPitch = QFontDatabase::isFixedPitch(family, first);
        info->Scalable = QFontDatabase::isSmoothlyScalable(family, first);
        const std::vector<std::uint8_t> charsets = FamilyCharsets(family);
        const std::uint8_t charset = charsets.empty() ? 0 : charsets.front();
        // A family with only Greek has 161 as its main set and is not Ansi; one with Latin first,
        // or with no mapped writing system at all, gets 0 and is.
        info->Ansi = charset == 0 || !IsKnownCharset(charset);
        info->OEMFont = charset == 255;
        info->ScreenFont = true;
        // Points at a static image that lives until the program ends, so the record need not own
        // it.
        info->Bitmap = info->TrueType ? &TrueTypeFontGlyph() : nullptr;

        // The faces.
        for (const std::uint8_t code : charsets) {
            const QString name = CharsetName(code);
            if (std::none_of(info->CharSets.begin(), info->CharSets.end(),
                             [&](const TvbkCharsetEntry& e) { return e.Name == name; })) {
                info->CharSets.push_back({name, code});
            }
        }
        for (const QString& style : styles) {
            const bool outline = IsOutline(family, style);
            // Only bitmap faces add their own sizes. An outline family gets the standard sizes
            // from FixSizes later.
            if (!outline) {
                for (const int size : QFontDatabase::pointSizes(family, style)) {
                    const QString text = QString::number(size);
                    if (!info->Sizes.contains(text)) {
                        info->Sizes.append(text);
                    }
                }
            }
            TFontStyles kind = 0;
            // Medium is 500 on this scale, so a DemiBold face of 600 already counts as bold.
            if (QFontDatabase::weight(family, style) > 500) {
                kind |= fsBold;
            }
            if (QFontDatabase::italic(family, style)) {
                kind |= fsItalic;
            }
            // An outline face keeps its own name, a bitmap face gets the name of its kind. Faces
            // of one kind replace each other: with Light (300) and Regular (400), both kind 0, the
            // one listed later stays.
            AddStyle(*info, outline ? style : StyleName(kind), kind, false);
        }
        info->Processed = true;
        // Runs once all real faces are in, since it fills the gaps between them. It appends at the
        // end of the list, so sorting has to come after it.
        AddSimulatedStyles(*info);
        FixSizes(*info);
        SortStyles(*info);

        const auto present = std::find_if(List.begin(), List.end(),
                                          [&](const TvbkFontListEntry& e) { return e.Name == family; });
        // For a name listed twice, the first record stays unless only the new one is TrueType; the
        // new one then takes over the device flags of the old.
        if (present == List.end()) {
            List.push_back({family, info});
        } else if (info->TrueType && !present->Info->TrueType) {
            info->ScreenFont = info->ScreenFont || present->Info->ScreenFont;
            info->PrinterFont = present->Info->PrinterFont;
            present->Info = info;
        }
    }
}

}  // namespace

QString CharsetName(std::uint8_t Code)
{
    for (const TCharsetName& entry : cCharsets) {
        if (entry.Code == Code) {
            return QString::fromLatin1(entry.Name);
        }
    }
    return QStringLiteral("Unknown");
}

bool IsKnownCharset(std::uint8_t Code)
{
    return std::any_of(cCharsets.begin(), cCharsets.end(), [Code](const TCharsetName& e) { return e.Code == Code; });
}

// In ascending order, because FixSizes hands them out without sorting.
const QStringList& StandardFontSizes()
{
    static const QStringList sizes{QStringLiteral("8"),  QStringLiteral("9"),  QStringLiteral("10"),
                                   QStringLiteral("11"), QStringLiteral("12"), QStringLiteral("14"),
                                   QStringLiteral("16"), QStringLiteral("18"), QStringLiteral("20"),
                                   QStringLiteral("22"), QStringLiteral("24"), QStringLiteral("26"),
                                   QStringLiteral("28"), QStringLiteral("36"), QStringLiteral("48"),
                                   QStringLiteral("72")};
    return sizes;
}

// Translated at the time of the call. Names stored in cached records therefore stay in the
// language set when the cache was built, until ClearFontCache is called.
QString StyleName(TFontStyles Style)
{
    switch (StyleKind(Style)) {
        case 0: return vbkTranslate("Regular");
        case 1: return vbkTranslate("Italic");
        case 2: return vbkTranslate("Bold");
        default: return vbkTranslate("Bold Italic");
    }
}

// Replaces an entry instead of doubling it: first one with the same bold and italic bits is
// sought, and only failing that one with the same name. The new entry goes to the end, and an
// empty name becomes that of its style.
void AddStyle(TvbkFontFamilyInfo& Family, const QString& Name, TFontStyles Style, bool Simulated)
{
    // Other style bits are dropped, since the search below compares the whole value.
    const TFontStyles style = Style & (fsBold | fsItalic);
    auto found = std::find_if(Family.Styles.begin(), Family.Styles.end(),
                              [&](const TvbkStyleEntry& e) { return e.Info.Style == style; });
    if (found == Family.Styles.end()) {
        found = std::find_if(Family.Styles.begin(), Family.Styles.end(),
                             [&](const TvbkStyleEntry& e) { return e.Name == Name; });
    }
    if (found != Family.Styles.end()) {
        Family.Styles.erase(found);
    }
    Family.Styles.push_back({Name.isEmpty() ? StyleName(style) : Name, {style, Simulated}});
}

void AddSimulatedStyles(TvbkFontFamilyInfo& Family)
{
    // Of several entries of one kind the last in the list stays.
    const TvbkStyleEntry* kinds[4] = {nullptr, nullptr, nullptr, nullptr};
    // Walking backwards makes the last entry of each kind the first one met. The pointers lead
    // into Family.Styles, so the list must not change until the entries to keep are copied.
    for (auto it = Family.Styles.rbegin(); it != Family.Styles.rend(); ++it) {
        const int kind = StyleKind(it->Info.Style);
        if (!kinds[kind]) {
            kinds[kind] = &*it;
        }
    }
    std::vector<TvbkStyleEntry> kept;
    for (const TvbkStyleEntry& entry : Family.Styles) {
        if (kinds[StyleKind(entry.Info.Style)] == &entry) {
            kept.push_back(entry);
        }
    }
    // Noted before the list is replaced, after which the pointers no longer lead to entries.
    const bool present[4] = {kinds[0] != nullptr, kinds[1] != nullptr, kinds[2] != nullptr, kinds[3] != nullptr};
    Family.Styles = std::move(kept);
    const auto add = [&](int Kind) {
        if (!present[Kind]) {
            Family.Styles.push_back({StyleName(cKindStyles[Kind]), {cKindStyles[Kind], true}});
        }
    };
    // With Regular present, or no face at all, all missing kinds are simulated. Italic without
    // Regular also gets whatever is missing: Italic alone becomes Italic, Regular, Bold, Bold
    // Italic, in that order until sorted.
    if (present[0] || (!present[1] && !present[2] && !present[3])) {
        add(0);
        add(1);
        add(2);
        add(3);
    } else if (present[1]) {
        add(0);
        add(2);
        add(3);
    } else if (present[2]) {
        // Bold with neither Regular nor Italic gains only Bold Italic; a family with nothing but
        // Bold Italic gains nothing.
        add(3);
    }
}

void FixSizes(TvbkFontFamilyInfo& Family)
{
    bool oneLarge = false;
    if (Family.Sizes.size() == 1) {
        bool ok = false;
        // A single size of 20 or more is treated as scalable: "24" alone is replaced by the 16
        // standard sizes, while "12" alone stays.
        oneLarge = Family.Sizes.front().toInt(&ok) >= 20 && ok;
    }
    if (Family.TrueType || oneLarge) {
        Family.Sizes = StandardFontSizes();
        return;
    }
    // Compared as numbers, because as texts "10" would come before "8".
    std::stable_sort(Family.Sizes.begin(), Family.Sizes.end(),
                     [](const QString& a, const QString& b) { return a.toInt() < b.toInt(); });
}

void SortStyles(TvbkFontFamilyInfo& Family)
{
    std::stable_sort(Family.Styles.begin(), Family.Styles.end(), [](const TvbkStyleEntry& a, const TvbkStyleEntry& b) {
        return StyleKind(a.Info.Style) < StyleKind(b.Info.Style);
    });
}

void GetFontList(TFontDialogDevice Device, TDisplayFontOptions Options, int MinSize, int MaxSize,
                 TvbkFontList& List)
{
    TvbkFontList fresh;
    // The printer is never enumerated: there are no printer fonts here, and
    // both devices together enumerate the screen.
    if (Device == fdScreen || Device == fdBoth) {
        EnumerateScreen(fresh);
    }
    FilterFonts(Device, Options, MinSize, MaxSize, fresh);
    // The caller's list is touched only here, so it keeps its content if enumerating or filtering
    // throws.
    List = std::move(fresh);
}

void GetCachedFontList(TFontDialogDevice Device, TDisplayFontOptions Options, int MinSize, int MaxSize,
                       TvbkFontList& List)
{
    if (!CacheBuilt()) {
        try {
            // Without options the size limits 0 and 0 are not looked at, and fdBoth drops only
            // records with neither device flag, so the cache holds every enumerated family.
            GetFontList(fdBoth, {}, 0, 0, Cache());
            CacheBuilt() = true;
        } catch (...) {
            // No cache: the list stays empty, the next call tries again.
            Cache().clear();
            List.clear();
            return;
        }
    }
    // Copies names and pointers only; the records stay shared with the cache.
    List = Cache();
    FilterFonts(Device, Options, MinSize, MaxSize, List);
}

// Lists handed out earlier stay valid, as they hold their records through shared pointers.
void ClearFontCache()
{
    Cache().clear();
    CacheBuilt() = false;
}

void FilterFonts(TFontDialogDevice Device, TDisplayFontOptions Options, int MinSize, int MaxSize,
                 TvbkFontList& List)
{
    // Goes from the end to the front, so erasing does not upset the walk: with three entries,
    // erasing the second gives the position of the third, and the next step back reaches the
    // first.
    for (auto it = List.end(); it != List.begin();) {
        --it;
        // Refers into the record held by this entry, so it must not be used once the entry is
        // erased or its record replaced.
        const TvbkFontFamilyInfo& f = *it->Info;
        // Each option can only exclude. Records made by EnumerateScreen have no PrinterFont flag,
        // so dfWysiwyg removes them all, whatever the device.
        bool remove = (Options.Contains(dfAnsiOnly) && !f.Ansi) || (Options.Contains(dfTrueTypeOnly) && !f.TrueType) ||
                      (Options.Contains(dfFixedPitchOnly) && !f.FixedPitch) ||
                      (Options.Contains(dfNoOEMFonts) && f.OEMFont) ||
                      (Options.Contains(dfScalableOnly) && !f.Scalable) ||
                      (Options.Contains(dfWysiwyg) && !(Device == fdBoth && f.PrinterFont && f.ScreenFont)) ||
                      (Options.Contains(dfNoVectorFonts) && f.VectorFont && !f.TrueType);
        switch (Device) {
            case fdScreen: remove = remove || (f.PrinterFont && !f.ScreenFont); break;
            case fdPrinter: remove = remove || (f.ScreenFont && !f.PrinterFont); break;
            case fdBoth: remove = remove || (!f.ScreenFont && !f.PrinterFont); break;
        }
        if (remove) {
            it = List.erase(it);
            continue;
        }
        // Nothing to strip from this family, so it goes on sharing its record.
        if (!Options.Contains(dfNoSimulations) && !Options.Contains(dfLimitSize)) {
            continue;
        }
        // The record is shared with the cache and other lists: filter a copy.
        auto copy = std::make_shared<TvbkFontFamilyInfo>(f);
        if (Options.Contains(dfNoSimulations)) {
            std::erase_if(copy->Styles, [](const TvbkStyleEntry& e) { return e.Info.Added; });
            // When all styles were simulated, one Regular entry not marked as added takes their
            // place, so the style list does not end up empty.
            if (copy->Styles.empty()) {
                copy->Styles.push_back({StyleName(0), {0, false}});
            }
        }
        if (Options.Contains(dfLimitSize)) {
            // Both limits are inclusive: 10 to 20 leaves 10, 11, 12, 14, 16, 18 and 20 of the
            // standard sizes. A family left without sizes still stays in the list.
            copy->Sizes.removeIf([&](const QString& s) {
                const int size = s.toInt();
                return size < MinSize || size > MaxSize;
            });
        }
        it->Info = std::move(copy);
    }
}

bool IsTrueTypeFont(const QString& FontName)
{
    const QString family = vbkInstalledFontFamily(FontName);
    if (family.isEmpty()) {
        return false;
    }
    const QStringList styles = QFontDatabase::styles(family);
    // The same first-face test as in EnumerateScreen, made directly on the font database without
    // building the cache.
    return IsOutline(family, styles.isEmpty() ? QString() : styles.front());
}

bool IsFixedPitchFont(const QString& FontName)
{
    const QString family = vbkInstalledFontFamily(FontName);
    if (family.isEmpty()) {
        return false;
    }
    const QStringList styles = QFontDatabase::styles(family);
    return QFontDatabase::isFixedPitch(family, styles.isEmpty() ? QString() : styles.front());
}

const QImage& TrueTypeFontGlyph()
{
    static const QImage glyph = MakeGlyph(false);
    return glyph;
}

const QImage& PrinterFontGlyph()
{
    static const QImage glyph = MakeGlyph(true);
    return glyph;
}

void DrawFontItem(TCanvas& Canvas, const QString& Text, bool ShowGlyph, const TvbkFontFamilyInfo* Family,
                  const QRect& Rect)
{
    // The background is filled before the painter is checked and before glyph and text, which
    // would otherwise be covered.
    Canvas.FillRect(Rect);
    QPainter* painter = Canvas.Painter();
    if (!painter) {
        return;
    }
    if (ShowGlyph && Family && Family->Bitmap) {
        QPixmap glyph = QPixmap::fromImage(*Family->Bitmap);
        glyph.setMask(QBitmap::fromImage(Family->Bitmap->createMaskFromColor(QColor(0, 0, 255).rgb(), Qt::MaskInColor)));
        painter->drawPixmap(Rect.left() + 2, Rect.top(), glyph);
    }
    // The room is kept even for a family without a glyph, so that names line up: with left at 10
    // the glyph starts at 12 and the text at 10 + 18 + 6 = 34.
    const int x = ShowGlyph ? Rect.left() + TrueTypeFontGlyph().width() + 6 : Rect.left();
    painter->save();
    painter->setFont(Canvas.Font);
    painter->setPen(vbkToQColor(Canvas.Font.Color));
    // drawText expects the baseline, so the ascent is added to bring the top of the letters to the
    // top of the rectangle.
    painter->drawText(x, Rect.top() + QFontMetrics(Canvas.Font).ascent(), Text);
    painter->restore();
}
