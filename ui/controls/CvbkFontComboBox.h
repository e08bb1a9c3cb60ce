// The font pickers: a box of the installed families (sorted, each with the
// double-T glyph of an outline font) that drives a style box, a size box and
// a colour box linked to it. The font crosses the interface as
// TvbkFontData, as the plot settings store it.
#pragma once

#include "CvbkColor.h"
#include "CvbkOwnerDrawComboBox.h"
#include "Zav.Base.FontData.h"
#include "vbkFontUtil.h"

#include <QPointer>

class TvbkBaseFontComboBox : public TvbkOwnerDrawComboBox {
    Q_OBJECT

public:
    using TvbkOwnerDrawComboBox::TvbkOwnerDrawComboBox;
};

// The styles of the linked font box's family; each entry keeps its style.
class TvbkFontStyleComboBox : public TvbkBaseFontComboBox {
    Q_OBJECT

public:
    explicit TvbkFontStyleComboBox(QWidget* Parent = nullptr);

    // The style of entry Index (0 for none).
    TFontStyles EntryStyle(int Index) const;

    TNotifyEvent OnStyleChanged;
};

// The sizes of the linked font box's family; a size can also be typed.
class TvbkFontSizeComboBox : public TvbkBaseFontComboBox {
    Q_OBJECT

public:
    explicit TvbkFontSizeComboBox(QWidget* Parent = nullptr);

    TNotifyEvent OnSizeChanged;
};

class TvbkFontComboBox : public TvbkBaseFontComboBox {
    Q_OBJECT
    Q_PROPERTY(bool ShowGlyphs READ ShowGlyphs WRITE SetShowGlyphs)
    Q_PROPERTY(bool FontSelect READ FontSelect WRITE SetFontSelect)
    Q_PROPERTY(int MaxSize READ MaxSize WRITE SetMaxSize)
    Q_PROPERTY(int MinSize READ MinSize WRITE SetMinSize)

public:
    explicit TvbkFontComboBox(QWidget* Parent = nullptr);
    ~TvbkFontComboBox() override;

    TFontDialogDevice Device() const { return FDevice; }
    void SetDevice(TFontDialogDevice Value);
    TDisplayFontOptions DisplayFontOptions() const { return FDisplayFontOptions; }
    void SetDisplayFontOptions(TDisplayFontOptions Value);
    int MaxSize() const { return FMaxSize; }
    void SetMaxSize(int Value);
    int MinSize() const { return FMinSize; }
    void SetMinSize(int Value);
    bool FontSelect() const { return FFontSelect; }
    void SetFontSelect(bool Value) { FFontSelect = Value; }
    bool ShowGlyphs() const { return FShowGlyphs; }
    void SetShowGlyphs(bool Value);
    const TvbkFontData& SelectedFont() const { return FSelectedFont; }
    // Takes a copy, selects the entry of its name (of the family drawn in
    // its place when it is not installed; the font keeps its own name) and
    // updates the linked boxes; an equal font changes nothing. Raises no
    // OnFontChange.
    void SetSelectedFont(const TvbkFontData& Value);

    TvbkFontStyleComboBox* FontStyleComboBox() const { return FFontStyleComboBox; }
    void SetFontStyleComboBox(TvbkFontStyleComboBox* Value);
    TvbkFontSizeComboBox* FontSizeComboBox() const { return FFontSizeComboBox; }
    void SetFontSizeComboBox(TvbkFontSizeComboBox* Value);
    TvbkFontColorComboBox* FontColorComboBox() const { return FFontColorComboBox; }
    void SetFontColorComboBox(TvbkFontColorComboBox* Value);

    // Empties the list, fills it again and updates the linked boxes.
    void UpdateFonts();
    // The family record of entry Index (shared with the font cache).
    const TvbkFontFamilyInfo* FamilyInfo(int Index) const;

    TNotifyEvent OnFontChange;

    void DrawItem(QPainter& Painter, const QRect& Rect, int Index, bool Selected) override;

protected:
    int ItemExtraWidth() const override;

private:
    // The entry of a family name, or of the family drawn for it; -1 when
    // neither is listed.
    int EntryOf(const std::string& AName) const;
    void FillList();
    void UpdateLinked();
    void FontChanged();
    void ChooseName(int Index);
    void StyleChosen();
    void SizeChanged();
    void ColorChosen();
    void Detach();

    bool FShowGlyphs = true;
    QPointer<TvbkFontStyleComboBox> FFontStyleComboBox;
    QPointer<TvbkFontSizeComboBox> FFontSizeComboBox;
    QPointer<TvbkFontColorComboBox> FFontColorComboBox;
    TDisplayFontOptions FDisplayFontOptions;
    int FMaxSize = 0;
    int FMinSize = 0;
    TvbkFontData FSelectedFont;
    bool FFontSelect = true;
    TFontDialogDevice FDevice = fdScreen;
    TvbkFontList FFamilies;  // the entries' records, in list order
};
