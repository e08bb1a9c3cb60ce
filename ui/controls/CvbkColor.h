// The colour table of the colour boxes and the boxes themselves: a swatch
// with a black frame and, with ShowNames, the colour's name. A box lists 16
// named colours and "User" (17 entries) or 42 and "User" (43,
// ExtendedColors). "User" stands for one program-wide colour that a box takes
// when it is given a colour none of its named entries has.
#pragma once

#include "CvbkOwnerDrawComboBox.h"
#include "UvbkPlatformColors.h"

#include <QString>

// Entries 1 .. 43 of the table (1-based); entry 43 is the user colour.
inline constexpr int cColorTableSize = 43;
QString vbkColorTableName(int Entry);
TColor vbkColorTableColor(int Entry);
// The colour that "User" stands for (the window colour at start).
TColor vbkUserColor();
void vbkSetUserColor(TColor Value);

class TvbkLineColorComboBox : public TvbkOwnerDrawComboBox {
    Q_OBJECT
    Q_PROPERTY(bool ExtendedColors READ ExtendedColors WRITE SetExtendedColors)
    Q_PROPERTY(bool ShowNames READ ShowNames WRITE SetShowNames)

public:
    explicit TvbkLineColorComboBox(QWidget* Parent = nullptr);

    bool ExtendedColors() const { return FExtendedColors; }
    void SetExtendedColors(bool Value);
    bool ShowNames() const { return FShowNames; }
    void SetShowNames(bool Value);
    TColor SelectedColor() const { return FSelectedColor; }
    // An equal colour changes nothing; otherwise the first named entry of
    // that colour, else "User" with the user colour set, is selected, and
    // OnColorChange comes.
    void SetSelectedColor(TColor Value);
    int MaxColors() const { return FMaxColors; }

    // Raised after every change of the chosen colour.
    TNotifyEvent OnColorChange;

    void DrawItem(QPainter& Painter, const QRect& Rect, int Index, bool Selected) override;

    int ItemExtraWidth() const override;
    // The colour of entry Index of this box (the user colour for the last).
    TColor EntryColor(int Index) const;

protected:
    // The closed box shows the colour it holds, also on "User" after
    // another box has set the shared user colour anew.
    void paintEvent(QPaintEvent* Event) override;

private:
    void FillEntries();
    void Choose(int Index);
    void ColorChanged();

    bool FShowNames = true;
    TColor FSelectedColor = clBlack;
    bool FExtendedColors = false;
    int FMaxColors = 17;
    bool WndCreated = false;
    bool FPaintingField = false;
};

// The colour box of a font: without names.
class TvbkFontColorComboBox : public TvbkLineColorComboBox {
    Q_OBJECT

public:
    explicit TvbkFontColorComboBox(QWidget* Parent = nullptr);
};

// The colour box of the dialogs' plot, background and selection colours.
class TvbkColorComboBox : public TvbkLineColorComboBox {
    Q_OBJECT

public:
    using TvbkLineColorComboBox::TvbkLineColorComboBox;
};
