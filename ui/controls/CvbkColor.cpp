/*
 * Keeps the colour table and draws combo boxes that pick from it. The boxes take names and colours
 * from the table functions, but the last line of a box stands for one user colour shared by the
 * whole program. A pick by the user arrives through the activated signal and Choose, a program's
 * choice through SetSelectedColor; both store FSelectedColor and end in ColorChanged.
 */
#include "CvbkColor.h"

#include "UvbkEventBoundary.h"
#include "UvbkTranslate.h"

#include <QPainter>

#include <array>

namespace {

struct TColorEntry {
    const char* Name;
    TColor Color;
};

// The order matters: the first 16 entries are the short list, and SetSelectedColor takes the first
// entry with a matching colour.
constexpr std::array<TColorEntry, cColorTableSize - 1> cNamedColors{{
    {"Black", clBlack},
    {"Maroon", clMaroon},
    {"Green", clGreen},
    {"Olive", clOlive},
    {"Navy", clNavy},
    {"Purple", clPurple},
    {"Teal", clTeal},
    {"Gray", clGray},
    {"Silver", clSilver},
    {"Red", clRed},
    {"Lime", clLime},
    {"Yellow", clYellow},
    {"Blue", clBlue},
    {"Fuchsia", clFuchsia},
    {"Aqua", clAqua},
    {"White", clWhite},
    {"LtGray", 0xC0C0C0},
    {"DkGray", 0x808080},
    {"Background", clBackground},
    {"ActiveCaption", clActiveCaption},
    {"InactiveCaption", clInactiveCaption},
    {"Menu", clMenu},
    {"Window", clWindow},
    {"WindowFrame", clWindowFrame},
    {"MenuText", clMenuText},
    {"WindowText", clWindowText},
    {"CaptionText", clCaptionText},
    {"ActiveBorder", clActiveBorder},
    {"InactiveBorder", clInactiveBorder},
    {"AppWorkSpace", clAppWorkSpace},
    {"Highlight", clHighlight},
    {"HighlightText", clHighlightText},
    {"BtnFace", clBtnFace},
    {"BtnShadow", clBtnShadow},
    {"GrayText", clGrayText},
    {"BtnText", clBtnText},
    {"InactiveCaptionText", clInactiveCaptionText},
    {"BtnHighlight", clBtnHighlight},
    {"3DDkShadow", cl3DDkShadow},
    {"3DLight", cl3DLight},
    {"InfoText", clInfoText},
    {"InfoBk", clInfoBk},
}};

TColor& UserColor()
{
    static TColor color = clWindow;
    return color;
}

}  // namespace

QString vbkColorTableName(int Entry)
{
    // Tested before the range check, because the array ends at entry 42, index 41. Other numbers
    // outside the table give an empty name.
    if (Entry == cColorTableSize) {
        return vbkTranslate("User");
    }
    if (Entry < 1 || Entry > cColorTableSize) {
        return {};
    }
    return vbkTranslate(cNamedColors[static_cast<std::size_t>(Entry - 1)].Name);
}

TColor vbkColorTableColor(int Entry)
{
    if (Entry == cColorTableSize) {
        return UserColor();
    }
    if (Entry < 1 || Entry > cColorTableSize) {
        return clBlack;
    }
    return cNamedColors[static_cast<std::size_t>(Entry - 1)].Color;
}

TColor vbkUserColor()
{
    return UserColor();
}

void vbkSetUserColor(TColor Value)
{
    UserColor() = Value;
}

TvbkLineColorComboBox::TvbkLineColorComboBox(QWidget* Parent) : TvbkOwnerDrawComboBox(Parent)
{
    SetOwnerDraw(true);
    setMaxVisibleItems(17);
    // Qt emits activated only for the user's own choice, so setCurrentIndex in FillEntries and
    // SetSelectedColor does not lead into Choose.
    connect(this, &QComboBox::activated, this, vbkGuarded(this, [this](int Index) { Choose(Index); }));
    // The list exists with the control.
    WndCreated = true;
    FillEntries();
}

// In a short box of 17 lines, index 16 gives the user colour and not table entry 17, while index 3
// gives entry 4.
TColor TvbkLineColorComboBox::EntryColor(int Index) const
{
    if (Index < 0 || Index >= count()) {
        return clBlack;
    }
    // The last entry is "User", whatever the size of the box.
    return Index == count() - 1 ? vbkUserColor() : vbkColorTableColor(Index + 1);
}

void TvbkLineColorComboBox::FillEntries()
{
    clear();
    for (int entry = 1; entry < FMaxColors; ++entry) {
        addItem(vbkColorTableName(entry));
    }
    addItem(vbkColorTableName(cColorTableSize));
    setCurrentIndex(0);
}

void TvbkLineColorComboBox::SetExtendedColors(bool Value)
{
    if (Value == FExtendedColors) {
        return;
    }
    FExtendedColors = Value;
    FMaxColors = Value ? 43 : 17;
    if (WndCreated) {
        FillEntries();
    }
}

void TvbkLineColorComboBox::SetShowNames(bool Value)
{
    if (Value != FShowNames) {
        FShowNames = Value;
        update();
    }
}

void TvbkLineColorComboBox::Choose(int Index)
{
    if (Index < 0) {
        return;
    }
    FSelectedColor = EntryColor(Index);
    ColorChanged();
}

void TvbkLineColorComboBox::SetSelectedColor(TColor Value)
{
    if (Value == FSelectedColor) {
        return;
    }
    FSelectedColor = Value;
    int found = -1;
    // The search stops before the user line, so that line is used only when no named entry
    // matches; setting its colour then changes it for the other boxes too.
    for (int i = 0; i + 1 < count(); ++i) {
        if (EntryColor(i) == Value) {
            found = i;
            break;
        }
    }
    if (found < 0) {
        vbkSetUserColor(Value);
        found = count() - 1;
    }
    setCurrentIndex(found);
    // Needed when the box already stands on the user line: the index stays the same, but the
    // colour to show has changed.
    update();
    ColorChanged();
}

void TvbkLineColorComboBox::ColorChanged()
{
    if (OnColorChange) {
        OnColorChange(this);
    }
}

void TvbkLineColorComboBox::DrawItem(QPainter& Painter, const QRect& Rect, int Index, bool)
{
    const int l = Rect.left();
    const int t = Rect.top();
    const int b = Rect.top() + Rect.height();  // exclusive, as the item rectangle's bottom
    Painter.fillRect(Rect, Painter.brush());
    const QPen textPen = Painter.pen();
    // In an item 16 high at (0, 0) the swatch covers x 2 to 33 and y 2 to 13, the colour inside it
    // takes 30 x 10 pixels, and the name starts at x 40.
    const int swatchRight = l + 2 + 2 * (b - t);
    // The swatch covers (L + 2, T + 2) up to, not including, (swatchRight,
    // B - 2): a black one-pixel frame around the colour.
    const QRect swatch(QPoint(l + 2, t + 2), QPoint(swatchRight - 1, b - 3));
    Painter.fillRect(swatch, Qt::black);
    const TColor color = FPaintingField && Index == count() - 1 ? FSelectedColor : EntryColor(Index);
    Painter.fillRect(swatch.adjusted(1, 1, -1, -1), vbkToQColor(color));
    if (FShowNames) {
        Painter.setPen(textPen);
        const QFontMetrics metrics(font());
        Painter.drawText(swatchRight + 6, t + 2 + metrics.ascent(), itemText(Index));
    }
}

void TvbkLineColorComboBox::paintEvent(QPaintEvent* Event)
{
    // The flag makes DrawItem use this box's own colour on the user line; left on, the open list
    // would show it there instead of the shared one.
    FPaintingField = true;
    TvbkOwnerDrawComboBox::paintEvent(Event);
    FPaintingField = false;
}

TvbkFontColorComboBox::TvbkFontColorComboBox(QWidget* Parent) : TvbkLineColorComboBox(Parent)
{
    SetShowNames(false);
}

int TvbkLineColorComboBox::ItemExtraWidth() const
{
    // Matches where DrawItem starts the name: 2 + 2 * height + 6, so 40 for a height of 16.
    return 2 * ItemHeight() + 8;
}
