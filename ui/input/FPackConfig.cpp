/*
 * Shows and edits one compressor pack: its refrigerant, dimensioning capacity and compressors,
 * plus a panel for parallel compressors in the system types that have them. SetValues binds the
 * frame to a pack that stays owned by the system, has a hidden pack generated and then fills the
 * controls. User actions write to the pack first, regenerate the hidden pack where needed and then
 * redraw from the pack, so the pack is the source of what is shown. Each redraw of a bound pack
 * ends by raising OnPackCapacityChanged, directly or through the nested redraw of the refrigerant
 * fallback.
 */
#include "FPackConfig.h"

#include "CompRefrig.h"
#include "CvbkInputWarnings.h"
#include "CvbkNumInp.h"
#include "DPackDefinition.h"
#include "DvbkAutoCompPack.h"
#include "UVardelProcs.h"
#include "UvbkEventBoundary.h"
#include "UvbkImageList.h"
#include "UvbkQuelvorFolders.h"
#include "UvbkSideFrameTools.h"
#include "UvbkTranslate.h"
#include "Zav.Base.LocaleFormat.h"
#include "Zav.Base.PlatformFormat.h"
#include "Zav.Compressor.Model.h"
#include "Zav.Compressor.Polynomial.h"
#include "Zav.Compressor.TestCondition.h"
#include "Zav.Pack.Model.h"
#include "Zav.Pack.Properties.h"
#include "Zav.Pack.Types.h"
#include "Zav.PackSystem.h"
#include "Zav.Units.BasicUnits.h"

#include <QGridLayout>
#include <cmath>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// TTestCondition carries Celsius and bar, while the display conversions take kelvin and pascal;
// these two constants bridge the gap in ConditionLine.
constexpr double CelsiusOffset = 273.15;
constexpr double PaPerBar = 100000.0;

QString Q(const std::string& S)
{
    return QString::fromStdString(S);
}

QString Fixed1(double X)
{
    return Q(vbkFormatFixed(X, 1, vbkUserFormatSettings().DecimalSeparator));
}

TvbkCompressorModel* LineCompressor(const QModelIndex& Index)
{
    // FillList stored the pointer as void*, so it has to be read back as void* before the cast. An
    // item without that data gives null, which PictureIndex accepts.
    return static_cast<TvbkCompressorModel*>(Index.data(Qt::UserRole).value<void*>());
}

// The picture of a compressor line: by motor configuration in blocks of
// the five compressor kinds, after the two pictures of the tree's
// manufacturer and series nodes.
int PictureIndex(const TvbkCompressorModel* Compressor)
{
    // No compressor gives picture 2, the first one after the two tree node pictures. Otherwise a
    // motor configuration of value 1 with a compressor type of value 3 gives 5 * 1 + 3 + 2 = 10.
    // Reordering either enumeration or the image list shifts the pictures.
    if (Compressor == nullptr)
        return 2;
    const TvbkCompressorPolynomial& poly = Compressor->CompressorPoly();
    return 5 * static_cast<int>(poly.MotorConfiguration()) + static_cast<int>(poly.CompressorType()) + 2;
}

// A list line: the filled rectangle, the compressor's picture at left + 2
// with the text after it at left + picture width + 6.
class TPackInfoDelegate : public QStyledItemDelegate {
public:
    // Only a reference to the images is kept, so the image list must outlive each delegate that
    // draws from it.
    TPackInfoDelegate(TvbkImageList& Images, QObject* Parent) : QStyledItemDelegate(Parent), FImages(Images) {}

    void paint(QPainter* Painter, const QStyleOptionViewItem& Option, const QModelIndex& Index) const override
    {
        if (!Index.isValid())
            return;
        const bool selected = (Option.state & QStyle::State_Selected) != 0;
        const QPalette& palette = Option.palette;
        // Pen and font are changed below; save and restore keep these changes from leaking into
        // the painting of the next line.
        Painter->save();
        Painter->fillRect(Option.rect, selected ? palette.highlight() : palette.base());
        TvbkCompressorModel* compressor = LineCompressor(Index);
        int textLeft = Option.rect.left() + 2;
        const int picture = PictureIndex(compressor);
        // An index outside the image list draws no picture, and the text then starts at left + 2
        // instead of leaving a gap.
        if (picture >= 0 && picture < FImages.Count()) {
            FImages.Draw(*Painter, Option.rect.left() + 2, Option.rect.top(), picture);
            textLeft = Option.rect.left() + FImages.Width() + 6;
        }
        Painter->setPen(selected ? palette.highlightedText().color() : palette.text().color());
        Painter->setFont(Option.font);
        const QRect text(textLeft, Option.rect.top(), Option.rect.right() - textLeft, Option.rect.height());
        Painter->drawText(text, Qt::AlignLeft | Qt::AlignVCenter, Index.data(Qt::DisplayRole).toString());
        Painter->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem& Option, const QModelIndex& Index) const override
    {
        const QFontMetrics metrics(Option.font);
        // Mirrors the layout in paint and adds 4 pixels of room on the right: with pictures 16
        // wide and text 100 wide this gives 16 + 6 + 100 + 4 = 126. Change both methods together.
        const int width = FImages.Width() + 6 + metrics.horizontalAdvance(Index.data(Qt::DisplayRole).toString()) + 4;
        return QSize(width, std::max(FImages.Height(), metrics.height()) + 2);
    }

private:
    TvbkImageList& FImages;
};

QListWidget* NewPackList(QWidget* Parent, const char* Name, TvbkImageList& Images)
{
    auto* list = new QListWidget(Parent);
    list->setObjectName(QString::fromLatin1(Name));
    // Qt may then reuse one item's size for the whole list. The row height allows it, since
    // sizeHint takes it from the picture and the font, not from the text.
    list->setUniformItemSizes(true);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    // A view does not take ownership of its delegate; the list as parent is what deletes it.
    list->setItemDelegate(new TPackInfoDelegate(Images, list));
    return list;
}

QLabel* NewLine(QWidget* Parent, const char* Name, const QString& Text = QString())
{
    auto* label = new QLabel(Text, Parent);
    label->setObjectName(QString::fromLatin1(Name));
    return label;
}

QPushButton* NewButton(QWidget* Parent, const char* Name, const QString& Text)
{
    auto* button = new QPushButton(Text, Parent);
    button->setObjectName(QString::fromLatin1(Name));
    return button;
}

}  // namespace

// Without a version handler there is no compressor database: the frame still shows a pack, but the
// hidden pack is not generated and the three dialog buttons do nothing.
TFramePackConfig::TFramePackConfig(QWidget* AOwner) : TFramePackConfig(AOwner, nullptr) {}

TFramePackConfig::TFramePackConfig(QWidget* AOwner, TvbkProductVersionHandler* AProductVersionHandler)
    : QWidget(AOwner), FProductVersionHandler(AProductVersionHandler)
{
    setObjectName(QStringLiteral("FramePackConfig"));
    // The display conversions and unit names depend on the unit system. One that is already set up
    // is left alone, so the units in use are not reset.
    if (!UnitSystemInitialized())
        InitUnitSystem();
    CreateControls();
    ConnectControls();
}

TFramePackConfig* TFramePackConfig::CreateVersion(QWidget* AOwner, TvbkProductVersionHandler& AProductVersionHandler)
{
    return new TFramePackConfig(AOwner, &AProductVersionHandler);
}

TFramePackConfig::~TFramePackConfig()
{
    // The edit loses the focus while it goes: that is no commit.
    EditDimQe->removeEventFilter(this);
}

void TFramePackConfig::CreateControls()
{
    auto* frame = new QVBoxLayout(this);
    frame->setContentsMargins(0, 0, 0, 0);
    GBPackName = new QGroupBox(this);
    GBPackName->setObjectName(QStringLiteral("GBPackName"));
    frame->addWidget(GBPackName);
    auto* group = new QVBoxLayout(GBPackName);
    group->setContentsMargins(8, 6, 8, 6);
    group->setSpacing(4);

    // Has to be created before the two lists below, whose delegates are handed a reference to it.
    ImageListComps = MakeVardelTreeImages(this);
    ImageListComps->setObjectName(QStringLiteral("ImageListComps"));

    PanelTop = new QWidget(GBPackName);
    PanelTop->setObjectName(QStringLiteral("PanelTop"));
    auto* top = new QGridLayout(PanelTop);
    top->setContentsMargins(0, 0, 0, 6);
    top->setHorizontalSpacing(6);
    top->setVerticalSpacing(4);
    LblRefrigerantCap = NewLine(PanelTop, "LblRefrigerantCap", vbkTranslate("Refrigerant:"));
    RefrigCombo = new TRefrigCombo(PanelTop);
    RefrigCombo->setObjectName(QStringLiteral("RefrigCombo"));
    RefrigCombo->setMinimumWidth(100);
    LblRefrigerant = NewLine(PanelTop, "LblRefrigerant");
    auto* refrigerant = new QHBoxLayout();
    refrigerant->setContentsMargins(0, 0, 0, 0);
    refrigerant->setSpacing(6);
    refrigerant->addWidget(RefrigCombo);
    refrigerant->addWidget(LblRefrigerant);
    refrigerant->addStretch(1);
    top->addWidget(LblRefrigerantCap, 0, 0);
    top->addLayout(refrigerant, 0, 1, 1, 2);
    LblDimQeCap = NewLine(PanelTop, "LblDimQeCap", vbkTranslate("Dimensioning capacity"));
    EditDimQe = NewFrameEdit(PanelTop, "EditDimQe", 1);
    EditDimQe->setFixedWidth(80);
    // A capacity: not negative, and a finite number that no pack exceeds;
    // outside, the edit's exit check says so.
    EditDimQe->SetMin(0.0);
    EditDimQe->SetMax(1.0e9);
    LblDimQeUnit = NewLine(PanelTop, "LblDimQeUnit");
    LblDimQeUnit->setMinimumWidth(36);
    auto* capacity = new QHBoxLayout();
    capacity->setContentsMargins(0, 0, 0, 0);
    capacity->setSpacing(6);
    capacity->addWidget(EditDimQe);
    capacity->addWidget(LblDimQeUnit);
    capacity->addStretch(1);
    top->addWidget(LblDimQeCap, 1, 0);
    top->addLayout(capacity, 1, 1, 1, 2);
    BtnSelectCompressors =
        NewButton(PanelTop, "BtnSelectCompressors", vbkTranslate("Select compressors from database..."));
    BtnAutoPack = NewButton(PanelTop, "BtnAutoPack", vbkTranslate("Auto-generated compressor settings..."));
    auto* buttons = new QHBoxLayout();
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->setSpacing(6);
    buttons->addWidget(BtnSelectCompressors);
    buttons->addWidget(BtnAutoPack);
    buttons->addStretch(1);
    top->addLayout(buttons, 2, 0, 1, 3);
    top->setColumnStretch(2, 1);
    group->addWidget(PanelTop);

    LblCompressorsHead = NewLine(GBPackName, "LblCompressorsHead", vbkTranslate("Compressors:"));
    group->addWidget(LblCompressorsHead);
    LBPackInfo = NewPackList(GBPackName, "LBPackInfo", *ImageListComps);
    group->addWidget(LBPackInfo, 1);
    LblCapacityHead = NewLine(GBPackName, "LblCapacityHead", vbkTranslate("Pack capacity Qe/Qc:"));
    group->addWidget(LblCapacityHead);
    LblCapAt = NewLine(GBPackName, "LblCapAt", vbkTranslate("At:"));
    group->addWidget(LblCapAt);

    PanelParallel = new QWidget(GBPackName);
    PanelParallel->setObjectName(QStringLiteral("PanelParallel"));
    auto* parallel = new QVBoxLayout(PanelParallel);
    parallel->setContentsMargins(0, 6, 0, 0);
    parallel->setSpacing(4);
    LblParallelHead = NewLine(PanelParallel, "LblParallelHead", vbkTranslate("Parallel Compressors:"));
    QFont bold = LblParallelHead->font();
    bold.setBold(true);
    LblParallelHead->setFont(bold);
    parallel->addWidget(LblParallelHead);
    BtnSelectCompressors_PC =
        NewButton(PanelParallel, "BtnSelectCompressors_PC", vbkTranslate("Select compressors from database..."));
    auto* select = new QHBoxLayout();
    select->setContentsMargins(0, 0, 0, 0);
    select->setSpacing(6);
    select->addWidget(BtnSelectCompressors_PC);
    select->addStretch(1);
    parallel->addLayout(select);
    LblMinParallelCap =
        NewLine(PanelParallel, "LblMinParallelCap",
                vbkTranslate("Required bypass capacity before pack is started") + "\n" +
                    vbkTranslate("(in percent of smallest compressor capacity):"));
    EditMinParallelCap = NewFrameEdit(PanelParallel, "EditMinParallelCap", 2);
    EditMinParallelCap->setFixedWidth(80);
    auto* minimum = new QHBoxLayout();
    minimum->setContentsMargins(0, 0, 0, 0);
    minimum->setSpacing(6);
    minimum->addWidget(LblMinParallelCap);
    minimum->addWidget(EditMinParallelCap, 0, Qt::AlignBottom);
    minimum->addStretch(1);
    parallel->addLayout(minimum);
    LBPackInfo_PC = NewPackList(PanelParallel, "LBPackInfo_PC", *ImageListComps);
    parallel->addWidget(LBPackInfo_PC, 1);
    LblCapacityHead_PC = NewLine(PanelParallel, "LblCapacityHead_PC", vbkTranslate("Pack capacity Qe/Qc:"));
    parallel->addWidget(LblCapacityHead_PC);
    LblCapAt_PC = NewLine(PanelParallel, "LblCapAt_PC", vbkTranslate("At:"));
    parallel->addWidget(LblCapAt_PC);
    group->addWidget(PanelParallel);
    // Hidden until SetValues knows the system type. FitParallelPanel and UpdateUnits both go by
    // this hidden state.
    PanelParallel->hide();
    LblRefrigerant->hide();
}

void TFramePackConfig::ConnectControls()
{
    // The capacity goes in as typed, without conversion, and ShowPack reads it back the same way:
    // AutoQcDimHP and AutoQeDim exchange display units here, unlike DimensioningQc and
    // DimensioningQe, which are SI.
    EditDimQe->OnChange = [this](QObject*) {
        // Every change goes into the pack: a heat pump's heating capacity,
        // else the cooling capacity.
        if (FPack == nullptr || !DimQeInRange())
            return;
        if (HeatPumpPack())
            FPack->AutoQcDimHP().SetValue(EditDimQe->Value());
        else
            FPack->AutoQeDim().SetValue(EditDimQe->Value());
    };
    EditDimQe->installEventFilter(this);
    EditMinParallelCap->OnChange = [this](QObject*) {
        if (FPack != nullptr)
            FPack->SetMinParallelCap(EditMinParallelCap->Value());
    };
    RefrigCombo->OnClick = [this](QObject*) { RefrigComboChange(); };
    connect(BtnSelectCompressors, &QPushButton::clicked, this,
            vbkGuarded(this, [this](bool) { BtnSelectCompressorsClick(); }));
    connect(BtnSelectCompressors_PC, &QPushButton::clicked, this,
            vbkGuarded(this, [this](bool) { BtnSelectCompressorsPCClick(); }));
    connect(BtnAutoPack, &QPushButton::clicked, this, vbkGuarded(this, [this](bool) { BtnAutoPackClick(); }));
}

// Decides when a typed capacity is final. OnChange has already put valid numbers into the pack; a
// commit additionally regenerates the hidden pack and redraws, which would be disruptive on every
// keystroke.
bool TFramePackConfig::eventFilter(QObject* Watched, QEvent* Event)
{
    if (Watched == EditDimQe) {
        // Leaving the edit for another control of the window commits; the
        // window losing the focus (another window, a popup, the window
        // closing) does not.
        bool commit = false;
        if (Event->type() == QEvent::FocusOut) {
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(Event)->reason();
            commit = reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
        }
        // The release is used because the edit handled the key at the press, so its text is
        // already up to date here. Backspace commits too, so deleting a digit regenerates at once.
        if (Event->type() == QEvent::KeyRelease) {
            const int key = static_cast<QKeyEvent*>(Event)->key();
            commit = key == Qt::Key_Backspace || key == Qt::Key_Return || key == Qt::Key_Enter ||
                     key == Qt::Key_Escape;
        }
        // A value outside the edit's range is not committed: the edit's
        // exit check refuses it with its message (leaving the edit runs it,
        // a commit key asks for it) and the pack keeps the capacity it had
        // when the edit was entered (typing passes through numbers).
        if (Event->type() == QEvent::FocusIn && FPack != nullptr)
            FDimQeAtEnter = HeatPumpPack() ? FPack->AutoQcDimHP().GetValue() : FPack->AutoQeDim().GetValue();
        // Example: the pack holds 20 and the user types 5000000000. OnChange passes 5, 50 and so
        // on up to 500000000 into the pack, then stops, as the last digit exceeds 1.0e9. Leaving
        // the edit takes the second branch and puts 20 back.
        if (commit && DimQeInRange()) {
            vbkEventBoundary(this, [&] { CommitCapacity(); });
        } else if (commit) {
            vbkEventBoundary(this, [&] {
                // The remembered value exists only once the edit has gained the focus with a pack
                // bound; without it there is nothing to put back.
                if (FPack != nullptr && FDimQeAtEnter) {
                    if (HeatPumpPack())
                        FPack->AutoQcDimHP().SetValue(*FDimQeAtEnter);
                    else
                        FPack->AutoQeDim().SetValue(*FDimQeAtEnter);
                }
                if (Event->type() == QEvent::KeyRelease)
                    EditDimQe->CheckExit();
            });
        }
    }
    // The event is passed on after a commit too, so the edit still does its own focus and key
    // handling.
    return QWidget::eventFilter(Watched, Event);
}

void TFramePackConfig::resizeEvent(QResizeEvent* Event)
{
    QWidget::resizeEvent(Event);
    vbkEventBoundary(this, [&] { FitParallelPanel(); });
}

bool TFramePackConfig::DimQeInRange() const
{
    // Judges the text as it stands in the edit, read with the user's decimal separator. Text that
    // does not parse counts as out of range, as do infinity and NaN. Both limits belong to the
    // range and are in display units: 0 and 1.0e9 pass, -1 does not.
    double value = 0.0;
    if (!vbkTextToFloat(EditDimQe->text().toStdString(), vbkUserFormatSettings().DecimalSeparator, value))
        return false;
    return std::isfinite(value) && value >= EditDimQe->Min() && value <= EditDimQe->Max();
}

bool TFramePackConfig::HeatPumpPack() const
{
    // Decides whether the capacity edit means heating or cooling. OnChange, the event filter and
    // ShowPack must all use this same test, or a value would be read from one field and written to
    // the other.
    return FSystem != nullptr && HeatPumpSystemTypes.Contains(FSystem->SystemType());
}

bool TFramePackConfig::ParallelPanelShown() const
{
    // The parallel compressors are shown with the main pack only, so the low-temperature frame of
    // the same system never gets the panel.
    return FSystem != nullptr && !FIsLTPack && ParallelSystemTypes.Contains(FSystem->SystemType());
}

void TFramePackConfig::FitParallelPanel()
{
    // Gives the panel half the height left after 25 pixels: a frame 625 high gives 300. Below 25
    // the result would be negative, hence the floor of 0. isHidden looks at the panel's own flag,
    // so this also works before the frame itself is on screen.
    if (!PanelParallel->isHidden())
        PanelParallel->setFixedHeight(std::max(0, (height() - 25) / 2));
}

bool TFramePackConfig::EnableRNumberSelection() const
{
    // The combo's enabled state is the only record of this setting. In Qt it also reads false
    // while a parent widget is disabled.
    return RefrigCombo->isEnabled();
}

void TFramePackConfig::SetEnableRNumberSelection(bool Value)
{
    // Combo and label swap places: a refrigerant that can be changed appears in the combo, a fixed
    // one as plain text.
    RefrigCombo->setEnabled(Value);
    RefrigCombo->setVisible(Value);
    LblRefrigerant->setVisible(!Value);
}

void TFramePackConfig::RaiseCapacityChanged()
{
    // The callback is optional. One user action can raise it several times, as CommitCapacity does
    // through ShowPack and ShowParallel, so a handler must cope with repeats and with unchanged
    // values.
    if (OnPackCapacityChanged)
        OnPackCapacityChanged(this);
}

// ---------------------------------------------------------------------------
// Binding and display

void TFramePackConfig::SetValues(TvbkPackSystem& System, bool IsLTPack)
{
    // Only addresses are kept, here and in FPack: the system must stay alive while the frame is
    // bound to it. Both must be set before any of the calls below, which work on these fields.
    FSystem = &System;
    FIsLTPack = IsLTPack;
    TvbkPackProperties& properties = IsLTPack ? System.LTProperties() : System.Properties();
    FPack = &properties.Pack();
    SetEnableRNumberSelection(properties.AllowRNumberChange());
    // Comes before ShowPack, so that the capacity and condition lines describe the generated pack
    // and not the state before it.
    AutoGenerateHiddenPack();
    ShowPack();
    BtnAutoPack->show();
    // The visibility must be set before FitParallelPanel, which skips a hidden panel.
    PanelParallel->setVisible(ParallelPanelShown());
    if (ParallelPanelShown()) {
        FitParallelPanel();
        ShowParallel();
    }
    RaiseCapacityChanged();
}

void TFramePackConfig::AutoGenerateHiddenPack()
{
    if (FSystem == nullptr || FProductVersionHandler == nullptr)
        return;
    TvbkManufacturerList& database = GetManufacturerList(*FProductVersionHandler);
    FSystem->GenerateHiddenPack(FIsLTPack, database);
}

void TFramePackConfig::UpdatePackName()
{
    if (FPack != nullptr)
        GBPackName->setTitle(Q(FPack->PackName()));
}

void TFramePackConfig::UpdateUnits()
{
    if (FPack == nullptr)
        return;
    // The pack itself does not change with the units; redrawing is enough, as captions and numbers
    // are converted afresh each time.
    ShowPack();
    if (!PanelParallel->isHidden())
        ShowParallel();
}

QString TFramePackConfig::CapacityLine(bool Hidden, double Qe, double Qc) const
{
    // Takes both capacities in SI units and converts them here. With kW as the display unit, 12500
    // and 16000 W read 12.5 kW / 16.0 kW.
    return (Hidden ? vbkTranslate("Generic pack capacity Qe/Qc:") : vbkTranslate("Pack capacity Qe/Qc:")) + " " +
           Fixed1(CoolingCapacityFromSI(Qe)) + " " + Q(CoolingCapacityUnitStr()) + " / " +
           Fixed1(HeatingCapacityFromSI(Qc)) + " " + Q(HeatingCapacityUnitStr());
}

QString TFramePackConfig::ConditionLine(const TTestCondition& Condition) const
{
    QString line = vbkTranslate("At") + " " + Q(TestConditionCaption(Condition));
    const QString te = Fixed1(TemperatureFromSI(Condition.Te + CelsiusOffset));
    const QString tUnit = Q(TemperatureUnitStr());
    // In a transcritical condition Tc holds the gas cooler pressure in bar, not a temperature. A
    // value of 90 becomes 9000000 Pa and shows as 90.0 when the display unit is bar; in the other
    // case 40 becomes 313.15 K and shows as 40.0 in Celsius.
    if (Condition.Transcritical) {
        line += " (Te/Pgc = " + te + " " + tUnit + " / " + Fixed1(PressureFromSI(Condition.Tc * PaPerBar)) + " " +
                Q(PressureUnitStr()) + ")";
    } else {
        line += " (Te/Tc = " + te + " / " + Fixed1(TemperatureFromSI(Condition.Tc + CelsiusOffset)) + " " + tUnit +
                ")";
    }
    return line;
}

void TFramePackConfig::FillList(QListWidget& List, bool Main)
{
    // Callers must have checked FPack. A generated hidden pack leaves the list empty, and only the
    // capacity line, worded as generic, tells of it. Main chooses between the main compressors and
    // the parallel ones behind the _it members.
    List.clear();
    if (Main ? FPack->AutoHidden() : FPack->AutoHidden_it())
        return;
    const int count = Main ? FPack->NComp() : FPack->NComp_it();
    for (int i = 0; i < count; ++i) {
        TvbkCompressorModel& compressor = Main ? FPack->Compressor(i) : FPack->Compressor_it(i);
        const TvbkCompressorPolynomial& poly = compressor.CompressorPoly();
        QString line = Q(poly.Manufacturer()) + " " + Q(poly.Name());
        // One mark at most: an external drive takes precedence over built-in capacity control.
        if (compressor.ExternalDrive())
            line += " (SC)";
        else if (compressor.BuildInCapacityControlled())
            line += " (CC)";
        auto* item = new QListWidgetItem(line);
        // The item borrows the compressor from the pack. Whenever the pack's compressors are
        // replaced, the list has to be refilled before it is painted again.
        item->setData(Qt::UserRole, QVariant::fromValue(static_cast<void*>(&compressor)));
        List.addItem(item);
    }
}

void TFramePackConfig::ShowPack()
{
    if (FPack == nullptr)
        return;
    // The old lines may point at compressors the pack has since replaced, so they go before
    // anything else happens.
    LBPackInfo->clear();
    UpdatePackName();
    LblRefrigerant->setText(Q(FPack->RNumber()));

    // The refrigerants of the database that the pack's wrapper can compute.
    TvbkStringList refrigerants;
    if (FProductVersionHandler != nullptr)
        refrigerants = GetManufacturerList(*FProductVersionHandler).RefrigList();
    RefrigCombo->Populate(refrigerants, FPack->Refrig(), true);
    // Qt compares case-insensitively with this flag, so R404a in the pack finds R404A in the list.
    const int found = RefrigCombo->findText(Q(FPack->RNumber()), Qt::MatchFixedString);
    if (found >= 0) {
        RefrigCombo->setCurrentIndex(found);
    } else if (RefrigCombo->count() == 0) {
        // Nothing to choose from (no database yet): the pack keeps its
        // refrigerant, which the box shows.
        RefrigCombo->addItem(Q(FPack->RNumber()));
        RefrigCombo->setCurrentIndex(0);
    } else if (EnableRNumberSelection() && !FRefrigFallback) {
        // A refrigerant the database does not list: the first listed one.
        RefrigCombo->setCurrentIndex(0);
        // RefrigComboChange leads back into ShowPack through CommitCapacity. The flag stops that
        // inner call from falling back again if the number is still not found, which would recurse
        // without end.
        FRefrigFallback = true;
        // Clears the flag when the block is left, by the return or by an exception; otherwise one
        // failure would switch the fallback off for good.
        struct TDone {
            bool& Flag;
            ~TDone() { Flag = false; }
        } done{FRefrigFallback};
        RefrigComboChange();
        // The nested ShowPack has already drawn everything for the new refrigerant; going on would
        // only repeat it.
        return;
    }

    const bool heatPump = HeatPumpPack();
    if (heatPump) {
        LblDimQeUnit->setText(Q(HeatingCapacityUnitStr()));
        EditDimQe->SetValue(FPack->AutoQcDimHP().GetValue());
    } else {
        LblDimQeUnit->setText(Q(CoolingCapacityUnitStr()));
        EditDimQe->SetValue(FPack->AutoQeDim().GetValue());
    }
    FillList(*LBPackInfo, true);
    // Both capacities must be above -1, though only one is shown. Otherwise the edit keeps the
    // generation capacity set just above.
    if (FPack->DimensioningQc() > -1 && FPack->DimensioningQe() > -1) {
        // The computed capacity becomes the generation's capacity.
        EditDimQe->SetValue(heatPump ? HeatingCapacityFromSI(FPack->DimensioningQc())
                                     : CoolingCapacityFromSI(FPack->DimensioningQe()));
    }
    LblCapacityHead->setText(CapacityLine(FPack->AutoHidden(), FPack->DimensioningQe(), FPack->DimensioningQc()));
    LblCapAt->setText(ConditionLine(FPack->DesignCondition()));
    // Raised last, so that a handler finds the pack and the controls already in step.
    RaiseCapacityChanged();
}

void TFramePackConfig::ShowParallel()
{
    if (FPack == nullptr)
        return;
    UpdatePackName();
    LblRefrigerant->setText(Q(FPack->RNumber()));
    // Refilled even while the panel is hidden, since CommitCapacity calls this for every system
    // type; the list then holds no pointers to parallel compressors from before the regeneration.
    FillList(*LBPackInfo_PC, false);
    LblCapacityHead_PC->setText(
        CapacityLine(FPack->AutoHidden_it(), FPack->DimensioningQe_it(), FPack->DimensioningQc_it()));
    LblCapAt_PC->setText(ConditionLine(FPack->DesignCondition_it()));
    EditMinParallelCap->SetValue(FPack->MinParallelCap());
    RaiseCapacityChanged();
}

// ---------------------------------------------------------------------------
// User actions

void TFramePackConfig::CommitCapacity()
{
    if (FPack == nullptr)
        return;
    // Generation reads the capacity and refrigerant now in the pack, so callers write these first.
    // Both sections are redrawn because the generation works on the whole system.
    AutoGenerateHiddenPack();
    ShowPack();
    ShowParallel();
}

void TFramePackConfig::RefrigComboChange()
{
    if (FPack == nullptr)
        return;
    const QString text = RefrigCombo->currentText();
    if (text.isEmpty())
        return;  // nothing chosen: the pack keeps its refrigerant
    // The new refrigerant must be in the pack before the commit, which regenerates and redraws
    // from it.
    FPack->SetRNumber(text.toStdString());
    CommitCapacity();
}

void TFramePackConfig::BtnSelectCompressorsClick()
{
    if (FPack == nullptr || FProductVersionHandler == nullptr)
        return;
    // Both states are noted now because GetPack overwrites them. If three chosen compressors are
    // all removed, both are false and the pack stays empty, which AddWarnings then reports. If the
    // pack was empty or generated before, an empty result is generated again.
    const bool hadNone = FPack->NComp() == 0;
    const bool wasHidden = FPack->AutoHidden();
    const TvbkSystemType type = FSystem->SystemType();
    TPackDefinitionDlg dialog(nullptr, *FProductVersionHandler);
    dialog.SetOnlyOnePack(true);
    // Where the system type fixes the refrigerant of the low-temperature pack, the dialog must not
    // offer another one.
    if (FIsLTPack && FixedLTRefrigSystemTypes.Contains(type))
        dialog.SetDisableRNumberSelection(true);
    if (!FIsLTPack && TranscriticalSystemTypes.Contains(type)) {
        dialog.SetDisableRNumberSelection(true);
        dialog.SetOnlyTranscritical(true);
    }
    // The second argument picks the section to edit: true for the main compressors, false for the
    // parallel ones.
    dialog.SetPack(*FPack, true);
    dialog.LoadPosition();
    // Cancelling skips GetPack and also leaves the stored dialog position as it was.
    if (dialog.exec() != QDialog::Accepted)
        return;
    dialog.GetPack(*FPack);
    dialog.StorePosition();
    // The user's choice replaces what the project file named.
    FPack->ClearLoadErrors();
    // Emptying a pack of chosen compressors leaves it empty.
    if (FPack->NComp() == 0 && (hadNone || wasHidden))
        AutoGenerateHiddenPack();
    ShowPack();
}

void TFramePackConfig::BtnSelectCompressorsPCClick()
{
    if (FPack == nullptr || FProductVersionHandler == nullptr)
        return;
    TPackDefinitionDlg dialog(nullptr, *FProductVersionHandler);
    dialog.SetOnlyOnePack(true);
    // The parallel compressors share the pack's single refrigerant number, so it cannot be changed
    // from this side.
    dialog.SetDisableRNumberSelection(true);
    dialog.SetOnlyTranscritical(true);
    dialog.SetPack(*FPack, false);
    dialog.LoadPosition();
    if (dialog.exec() != QDialog::Accepted)
        return;
    dialog.GetPack(*FPack);
    dialog.StorePosition();
    FPack->ClearLoadErrors();
    // Unlike the main pack, an emptied parallel section is always handed back to the generation,
    // whatever it held before.
    if (FPack->NComp_it() == 0)
        AutoGenerateHiddenPack();
    ShowParallel();
}

void TFramePackConfig::BtnAutoPackClick()
{
    if (FPack == nullptr || FProductVersionHandler == nullptr)
        return;
    TvbkAutoCompPackDlg dialog(nullptr, *FProductVersionHandler);
    // This dialog works on the whole system, with the flag telling it which pack is meant, whereas
    // the selection dialogs get just the pack.
    dialog.SetSystem(*FSystem, FIsLTPack);
    if (dialog.exec() != QDialog::Accepted)
        return;
    dialog.GetSystem(*FSystem);
    FPack->ClearLoadErrors();
    ShowPack();
}

void TFramePackConfig::AddWarnings(TvbkInputWarningList& InputWarnings, TvbkBalloonHint* BHWarning)
{
    // Counts the main compressors only. Generated ones count as well, so a hidden pack raises no
    // warning although its list on screen is empty.
    if (FPack == nullptr || FPack->NComp() > 0)
        return;
    auto warning = std::make_unique<TvbkInputWarning>(BHWarning);
    warning->SetHeader(vbkTranslate("Compressor error"));
    warning->SetIsError(true);
    warning->SetControl(LBPackInfo);
    // The group title is the pack's name as last set by UpdatePackName, so the message tells which
    // pack is meant when a system has two.
    warning->WarningDetails().append(vbkTranslate("No compressors specified for") + " " + GBPackName->title());
    // The list takes over the warning, and the local pointer is empty afterwards; anything to be
    // set on it has to come before this.
    InputWarnings.Add(std::move(warning));
}
