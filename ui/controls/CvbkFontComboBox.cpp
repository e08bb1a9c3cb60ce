/*
 * Keeps one TvbkFontData, FSelectedFont, in step with a family box and up to three linked boxes. A
 * user's choice in a linked box goes through that box's callback into StyleChosen, SizeChanged or
 * ColorChosen, which change their part of the font and raise OnFontChange. In the other direction
 * UpdateLinked refills the linked boxes from the record of the selected family. The list entries
 * and FFamilies must stay in the same order, since an entry's index is also the index of its
 * record.
 */
#include "CvbkFontComboBox.h"

#include "UvbkFontStandIns.h"
#include "UvbkEventBoundary.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QLineEdit>
#include <QPainter>

#include <algorithm>

namespace {

constexpr int cStyleRole = Qt::UserRole + 1;

}  // namespace

TvbkFontStyleComboBox::TvbkFontStyleComboBox(QWidget* Parent) : TvbkBaseFontComboBox(Parent)
{
    // activated comes only from a choice by the user, so the clear and setCurrentIndex calls of
    // UpdateLinked do not raise OnStyleChanged.
    connect(this, &QComboBox::activated, this, vbkGuarded(this, [this](int) {
                if (OnStyleChanged) {
                    OnStyleChanged(this);
                }
            }));
}

TFontStyles TvbkFontStyleComboBox::EntryStyle(int Index) const
{
    if (Index < 0 || Index >= count()) {
        return 0;
    }
    return static_cast<TFontStyles>(itemData(Index, cStyleRole).toInt());
}

TvbkFontSizeComboBox::TvbkFontSizeComboBox(QWidget* Parent) : TvbkBaseFontComboBox(Parent)
{
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    const auto changed = [this] {
        if (OnSizeChanged) {
            OnSizeChanged(this);
        }
    };
    // A list choice and typing are reported by different signals; neither is emitted by
    // setEditText, so UpdateLinked can show a size without raising OnSizeChanged.
    connect(this, &QComboBox::activated, this, vbkGuarded(this, [changed](int) { changed(); }));
    connect(lineEdit(), &QLineEdit::textEdited, this,
            vbkGuarded(this, [changed](const QString&) { changed(); }));
}

TvbkFontComboBox::TvbkFontComboBox(QWidget* Parent) : TvbkBaseFontComboBox(Parent)
{
    const QFont font = QApplication::font();
    FSelectedFont.Name = font.family().toStdString();
    // pointSize is -1 for a font set in pixels; 9 points are used then.
    FSelectedFont.Size = font.pointSize() > 0 ? font.pointSize() : 9;
    FSelectedFont.Color = clWindowText;
    SetOwnerDraw(true);
    setMaxVisibleItems(12);
    connect(this, &QComboBox::activated, this, vbkGuarded(this, [this](int Index) { ChooseName(Index); }));
    FillList();
}

TvbkFontComboBox::~TvbkFontComboBox()
{
    // The callbacks hold this object's pointer and the linked boxes may outlive it, so they are
    // unhooked here; a box destroyed earlier has already turned its QPointer null.
    Detach();
}

void TvbkFontComboBox::Detach()
{
    if (FFontStyleComboBox) {
        FFontStyleComboBox->OnStyleChanged = nullptr;
    }
    if (FFontSizeComboBox) {
        FFontSizeComboBox->OnSizeChanged = nullptr;
    }
    if (FFontColorComboBox) {
        FFontColorComboBox->OnColorChange = nullptr;
    }
}

const TvbkFontFamilyInfo* TvbkFontComboBox::FamilyInfo(int Index) const
{
    if (Index < 0 || Index >= static_cast<int>(FFamilies.size())) {
        return nullptr;
    }
    return FFamilies[static_cast<std::size_t>(Index)].Info.get();
}

int TvbkFontComboBox::EntryOf(const std::string& AName) const
{
    const QString name = QString::fromStdString(AName);
    const int own = findText(name, Qt::MatchFixedString);
    if (own >= 0 || name.isEmpty()) {
        return own;
    }
    // A family that is not installed shows as the family drawn in its place.
    return findText(vbkDrawnFontFamily(name), Qt::MatchFixedString);
}

void TvbkFontComboBox::FillList()
{
    clear();
    FFamilies.clear();
    GetCachedFontList(FDevice, FDisplayFontOptions, FMinSize, FMaxSize, FFamilies);
    // Sorted before the entries are added, so that entry n and FFamilies[n] are the same family,
    // as FamilyInfo needs.
    std::stable_sort(FFamilies.begin(), FFamilies.end(), [](const TvbkFontListEntry& a, const TvbkFontListEntry& b) {
        return a.Name.compare(b.Name, Qt::CaseInsensitive) < 0;
    });
    for (const TvbkFontListEntry& entry : FFamilies) {
        addItem(entry.Name);
    }
    // Adding to an empty box makes its first entry current; this undoes it, so that nothing shows
    // as chosen unless FontSelect is on.
    setCurrentIndex(-1);
    if (FFontSelect) {
        setCurrentIndex(EntryOf(FSelectedFont.Name));
        UpdateLinked();
    }
}

void TvbkFontComboBox::UpdateFonts()
{
    FillList();
    if (!FFontSelect) {
        UpdateLinked();
    }
}

void TvbkFontComboBox::SetDevice(TFontDialogDevice Value)
{
    if (Value != FDevice) {
        FDevice = Value;
        FillList();
    }
}

void TvbkFontComboBox::SetDisplayFontOptions(TDisplayFontOptions Value)
{
    if (!(Value == FDisplayFontOptions)) {
        FDisplayFontOptions = Value;
        FillList();
    }
}

void TvbkFontComboBox::SetMaxSize(int Value)
{
    if (Value != FMaxSize) {
        FMaxSize = Value;
        FillList();
    }
}

void TvbkFontComboBox::SetMinSize(int Value)
{
    if (Value != FMinSize) {
        FMinSize = Value;
        FillList();
    }
}

void TvbkFontComboBox::SetShowGlyphs(bool Value)
{
    if (Value != FShowGlyphs) {
        FShowGlyphs = Value;
        update();
        // The popup list is a widget of its own, which the box's update() does not repaint.
        if (view()) {
            view()->viewport()->update();
        }
    }
}

void TvbkFontComboBox::UpdateLinked()
{
    const TvbkFontFamilyInfo* family = FamilyInfo(EntryOf(FSelectedFont.Name));
    // Without a record, as for a name with no entry and no listed replacement, the linked boxes
    // and the font stay as they are.
    if (!family) {
        return;
    }
    if (FFontStyleComboBox) {
        FFontStyleComboBox->clear();
        int chosen = -1;
        // Underline and strikeout are left out of the comparison with the family's styles, so only
        // bold and italic decide.
        const TFontStyles wanted = FSelectedFont.Style & (fsBold | fsItalic);
        for (const TvbkStyleEntry& style : family->Styles) {
            FFontStyleComboBox->addItem(style.Name);
            FFontStyleComboBox->setItemData(FFontStyleComboBox->count() - 1, style.Info.Style, cStyleRole);
            if (chosen < 0 && style.Info.Style == wanted) {
                chosen = FFontStyleComboBox->count() - 1;
            }
        }
        // With no matching style the first one is shown, but FSelectedFont.Style keeps its value:
        // a bold font of a family with only a regular style stays bold until the user picks an
        // entry.
        FFontStyleComboBox->setCurrentIndex(chosen >= 0 ? chosen : (FFontStyleComboBox->count() > 0 ? 0 : -1));
    }
    if (FFontSizeComboBox) {
        FFontSizeComboBox->clear();
        FFontSizeComboBox->addItems(family->Sizes);
        const QString size = QString::number(FSelectedFont.Size);
        const int at = family->Sizes.indexOf(size);
        FFontSizeComboBox->setCurrentIndex(at);
        // A size outside the list, such as 13 between 12 and 14, is shown as edit text.
        if (at < 0) {
            FFontSizeComboBox->setEditText(size);
        }
    }
    if (FFontColorComboBox) {
        FFontColorComboBox->SetSelectedColor(FSelectedFont.Color);
    }
    FSelectedFont.Charset = 1;  // the default character set
}

void TvbkFontComboBox::FontChanged()
{
    if (OnFontChange) {
        OnFontChange(this);
    }
}

void TvbkFontComboBox::ChooseName(int Index)
{
    if (Index < 0) {
        return;
    }
    FSelectedFont.Name = itemText(Index).toStdString();
    UpdateLinked();
    FontChanged();
}

void TvbkFontComboBox::StyleChosen()
{
    // Underline and strikeout survive a change of style: picking italic for a bold underlined font
    // gives italic and underline.
    const TFontStyles kept = FSelectedFont.Style & (fsUnderline | fsStrikeOut);
    FSelectedFont.Style = FFontStyleComboBox ? static_cast<TFontStyles>(
                                                   FFontStyleComboBox->EntryStyle(FFontStyleComboBox->currentIndex()) | kept)
                                             : kept;
    FontChanged();
}

void TvbkFontComboBox::SizeChanged()
{
    if (FFontSizeComboBox) {
        bool ok = false;
        const int size = FFontSizeComboBox->currentText().trimmed().toInt(&ok);
        // Text that is no positive whole number, such as "10.5" or "0", leaves the size as it was;
        // OnFontChange is still raised.
        if (ok && size > 0) {
            FSelectedFont.Size = size;
        }
    }
    FontChanged();
}

void TvbkFontComboBox::ColorChosen()
{
    if (FFontColorComboBox) {
        FSelectedFont.Color = FFontColorComboBox->SelectedColor();
    }
    FontChanged();
}

void TvbkFontComboBox::SetSelectedFont(const TvbkFontData& Value)
{
    const TvbkFontData& held = FSelectedFont;
    if (Value.Name == held.Name && Value.Size == held.Size && Value.Style == held.Style &&
        Value.Charset == held.Charset && Value.Color == held.Color) {
        return;
    }
    FSelectedFont = Value;
    // setCurrentIndex does not emit activated, so ChooseName does not run and OnFontChange stays
    // silent.
    setCurrentIndex(EntryOf(Value.Name));
    UpdateLinked();
}

void TvbkFontComboBox::SetFontStyleComboBox(TvbkFontStyleComboBox* Value)
{
    // The box being replaced must stop calling into this one; setting the same box again merely
    // renews its callback.
    if (FFontStyleComboBox && FFontStyleComboBox != Value) {
        FFontStyleComboBox->OnStyleChanged = nullptr;
    }
    FFontStyleComboBox = Value;
    if (Value) {
        Value->OnStyleChanged = [this](QObject*) { StyleChosen(); };
        UpdateLinked();
    }
}

void TvbkFontComboBox::SetFontSizeComboBox(TvbkFontSizeComboBox* Value)
{
    if (FFontSizeComboBox && FFontSizeComboBox != Value) {
        FFontSizeComboBox->OnSizeChanged = nullptr;
    }
    FFontSizeComboBox = Value;
    if (Value) {
        Value->OnSizeChanged = [this](QObject*) { SizeChanged(); };
        UpdateLinked();
    }
}

void TvbkFontComboBox::SetFontColorComboBox(TvbkFontColorComboBox* Value)
{
    if (FFontColorComboBox && FFontColorComboBox != Value) {
        FFontColorComboBox->OnColorChange = nullptr;
    }
    FFontColorComboBox = Value;
    if (Value) {
        Value->OnColorChange = [this](QObject*) { ColorChosen(); };
        // The colour needs no family record, so it is set directly instead of through
        // UpdateLinked.
        Value->SetSelectedColor(FSelectedFont.Color);
        Value->SetShowNames(false);
    }
}

void TvbkFontComboBox::DrawItem(QPainter& Painter, const QRect& Rect, int Index, bool)
{
    TCanvas canvas;
    canvas.SetPainter(&Painter);
    canvas.BrushColor = vbkFromQColor(Painter.brush().color());
    canvas.Font = TFont(font(), vbkFromQColor(Painter.pen().color()));
    DrawFontItem(canvas, itemText(Index), FShowGlyphs, FamilyInfo(Index), Rect);
}

int TvbkFontComboBox::ItemExtraWidth() const
{
    return FShowGlyphs ? TrueTypeFontGlyph().width() + 6 : 0;
}
