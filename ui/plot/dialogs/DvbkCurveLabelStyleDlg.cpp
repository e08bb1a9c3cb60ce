/*
 * Lets the user edit the line style, name and label of a curve, or, in the mode chosen by
 * SetTypeEdit, the same settings without the name but with a few extra ones. The Set methods copy
 * values and their enabled and visible flags into the controls; the Get methods copy the controls
 * back, value by value, where vbkWriteBack agrees. SetTypeEdit belongs before the Set methods,
 * because they test the mode and refine what it enabled or hid. SetLabelStyle also stores flags
 * that the radio button handlers and GetLabelStyle need later, when the style filled from is no
 * longer at hand.
 */
#include "DvbkCurveLabelStyleDlg.h"

#include "CvbkColor.h"
#include "CvbkFontComboBox.h"
#include "CvbkLineComboBox.h"
#include "CvbkNumInp.h"
#include "UvbkEventBoundary.h"
#include "UvbkPlatformColorDialog.h"
#include "UvbkPlatformGraphics.h"
#include "UvbkPlatformHelp.h"
#include "UvbkPlotDialogSupport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

namespace {

constexpr int cClientWidth = 584;
constexpr int cClientHeight = 431;

// Y is the top of the control beside the label. The shift by 2 and the height of 18 centre the
// text on a control of the usual height of 22 (2 + 18 + 2), so a label and its control can be
// given the same Y.
QLabel* NewLabel(const char* Caption, QWidget* Parent, int X, int Y, int W)
{
    auto* label = new QLabel(QString::fromUtf8(Caption), Parent);
    label->setGeometry(X, Y + 2, W, 18);
    return label;
}

// Returns the control with its own type, so that creating, naming, placing and storing it in a
// member fit into one expression. X and Y count from the parent, which for most controls is a
// group box and not the dialog.
template <class T>
T* Named(T* Control, const char* Name, int X, int Y, int W, int H = 22)
{
    Control->setObjectName(QString::fromLatin1(Name));
    Control->setGeometry(X, Y, W, H);
    return Control;
}

QSpinBox* NewSpin(QWidget* Parent, const char* Name, int Min, int Max, int Value, int X, int Y, int W)
{
    auto* spin = Named(new QSpinBox(Parent), Name, X, Y, W);
    // The range goes first: a new QSpinBox accepts 0 to 99 and would clamp a larger start value.
    spin->setRange(Min, Max);
    spin->setValue(Value);
    return spin;
}

QRadioButton* NewRadio(QWidget* Parent, const char* Name, const char* Caption, int X, int Y, int W)
{
    return Named(new QRadioButton(QString::fromUtf8(Caption), Parent), Name, X, Y, W, 20);
}

QCheckBox* NewCheck(QWidget* Parent, const char* Name, const char* Caption, int X, int Y, int W)
{
    return Named(new QCheckBox(QString::fromUtf8(Caption), Parent), Name, X, Y, W, 20);
}

// The four linked font lists in one row of a group.
void FontRow(QWidget* Group, int Y, TvbkFontComboBox*& Font, TvbkFontSizeComboBox*& Size,
             TvbkFontStyleComboBox*& Style, TvbkFontColorComboBox*& Color, const char* FontName,
             const char* SizeName, const char* StyleName, const char* ColorName)
{
    NewLabel("Font:", Group, 10, Y, 40);
    Font = Named(new TvbkFontComboBox(Group), FontName, 50, Y, 170);
    NewLabel("Size:", Group, 230, Y, 32);
    Size = Named(new TvbkFontSizeComboBox(Group), SizeName, 262, Y, 56);
    NewLabel("Style:", Group, 328, Y, 36);
    Style = Named(new TvbkFontStyleComboBox(Group), StyleName, 364, Y, 104);
    NewLabel("Color:", Group, 478, Y, 38);
    Color = Named(new TvbkFontColorComboBox(Group), ColorName, 516, Y, 44);
    // The size, style and colour lists are tied to the font list here. From then on the dialog
    // sets and reads the whole font through the font list alone (SetSelectedFont, SelectedFont),
    // so a row without these links would not work as one font.
    Font->SetFontSizeComboBox(Size);
    Font->SetFontStyleComboBox(Style);
    Font->SetFontColorComboBox(Color);
}

// The font of the lists with its height following the chosen size.
TvbkFontData ChosenFont(const TvbkFontComboBox& Lists)
{
    TvbkFontData font = Lists.SelectedFont();
    vbkSetFontSize(font, font.Size);
    return font;
}

void EnableFontRow(bool Enabled, std::initializer_list<QWidget*> Lists)
{
    for (QWidget* list : Lists) {
        list->setEnabled(Enabled);
    }
}

}  // namespace

TvbkCurveLabelStyleDlg::TvbkCurveLabelStyleDlg(QWidget* AParent) : QDialog(AParent)
{
    setObjectName(QStringLiteral("vbkCurveLabelStyleDlg"));
    setWindowTitle(QStringLiteral("Curve and Label style"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    // The controls sit at fixed coordinates without a layout, so the window must not be resizable.
    // UpdateLayout sets a new fixed size when the name group comes or goes.
    setFixedSize(cClientWidth, cClientHeight);

    // Curve style.
    GroupCurveStyle = Named(new QGroupBox(QStringLiteral("Curve style"), this), "GroupCurveStyle", 8, 4, 482, 122);
    QWidget* g = GroupCurveStyle;
    LabelStyle = NewLabel("Style:", g, 10, 20, 36);
    CurveStyleCombo = Named(new TvbkLineStyleComboBox(g), "CurveStyleCombo", 46, 20, 104);
    CurveStyleCombo->SetShowNames(false);
    LabelWidth = NewLabel("Width:", g, 160, 20, 40);
    UpDownCurveWidth = Named(new TvbkLineWidthUpDown(g), "UpDownCurveWidth", 200, 20, 56);
    UpDownCurveWidth->SetMax(32767);
    LabelColor = NewLabel("Color:", g, 266, 20, 38);
    CurveColorCombo = Named(new TvbkLineColorComboBox(g), "CurveColorCombo", 304, 20, 70);
    CurveColorCombo->SetShowNames(false);
    CurveColorBtn = Named(new QPushButton(QStringLiteral("More colors..."), g), "CurveColorBtn", 382, 19, 92, 24);
    // Push buttons in a QDialog are auto-default, so Enter would press this one while it has the
    // focus. Switched off, Enter stays with OK.
    CurveColorBtn->setAutoDefault(false);
    // SetLineStyle hands width and colour to CurveStyleCombo, while GetLineStyle reads them from
    // UpDownCurveWidth and CurveColorCombo. These two links join both ends and must exist before
    // the first filling.
    CurveStyleCombo->SetLineWidthUpDown(UpDownCurveWidth);
    CurveStyleCombo->SetLineColorComboBox(CurveColorCombo);

    CBLineBetweenPts = NewCheck(g, "CBLineBetweenPts", "Line between points", 10, 48, 150);
    CBSymbols = NewCheck(g, "CBSymbols", "Symbols", 170, 48, 80);
    ComboSymbols = Named(new QComboBox(g), "ComboSymbols", 252, 47, 124);
    // The position in this list is the numeric value of TSymbol: "Circle filled" is entry 5 and is
    // written back as TSymbol 5. The entries must therefore keep the order of the enum, and a new
    // symbol needs its entry at the matching place.
    ComboSymbols->addItems({QStringLiteral("Square"), QStringLiteral("Circle"), QStringLiteral("Triangle"),
                            QStringLiteral("Star"), QStringLiteral("Square filled"), QStringLiteral("Circle filled"),
                            QStringLiteral("Triangle filled")});
    LabelSymSize = NewLabel("Symbol size (mm):", g, 10, 72, 112);
    // Typing 0 must be possible to be turned into 1.
    SpinSymSize = NewSpin(g, "SpinSymSize", 0, 100, 1, 122, 72, 56);
    LabelSymFreq = NewLabel("Frequency:", g, 192, 72, 66);
    SpinSymFreq = NewSpin(g, "SpinSymFreq", 0, 65535, 1, 258, 72, 72);
    CBShouldDraw = NewCheck(g, "CBShouldDraw", "Draw selected curve type", 10, 98, 180);
    LabelTxt = NewLabel("Add to width of labeled lines:", g, 200, 96, 176);
    LabelTxt->setObjectName(QStringLiteral("LabelTxt"));
    SpinLabeledAddWidth = NewSpin(g, "SpinLabeledAddWidth", 0, 100, 0, 378, 96, 56);

    OKBtn = Named(new QPushButton(QStringLiteral("OK"), this), "OKBtn", 498, 10, 78, 25);
    OKBtn->setDefault(true);
    CancelBtn = Named(new QPushButton(QStringLiteral("Cancel"), this), "CancelBtn", 498, 42, 78, 25);
    HelpBtn = Named(new QPushButton(QStringLiteral("&Help"), this), "HelpBtn", 498, 74, 78, 25);
    HelpBtn->setAutoDefault(false);

    // Curve name.
    GroupCurveName = Named(new QGroupBox(QStringLiteral("Curve name"), this), "GroupCurveName", 8, 130, 568, 74);
    LabelName = NewLabel("Name:", GroupCurveName, 10, 18, 40);
    EditName = Named(new QLineEdit(GroupCurveName), "EditName", 50, 18, 510);
    FontRow(GroupCurveName, 46, NameFontCombo, NameSizeCombo, NameStyleCombo, NameColorCombo, "NameFontCombo",
            "NameSizeCombo", "NameStyleCombo", "NameColorCombo");
    NameFontCombo->SetDevice(fdScreen);
    NameFontCombo->SetSelectedFont(TDvbkFont().Value());

    // Curve label.
    GroupCurveLabel = Named(new QGroupBox(QStringLiteral("Curve label"), this), "GroupCurveLabel", 8, 208, 568, 219);
    QWidget* l = GroupCurveLabel;
    // Radio buttons with the same parent exclude each other. These three share the label group
    // itself, while label end, position, orientation and tick unit each get a group box of their
    // own so that their choices stay independent.
    RBNoLabel = NewRadio(l, "RBNoLabel", "No label", 10, 20, 86);
    RBOnlyText = NewRadio(l, "RBOnlyText", "Only text", 100, 20, 86);
    RBTextValue = NewRadio(l, "RBTextValue", "Text and value", 190, 20, 120);
    CBTextInvisible = NewCheck(l, "CBTextInvisible", "Label background invisible", 360, 20, 200);
    LabelFront = NewLabel("Front:", l, 10, 44, 40);
    EditLabelFront = Named(new QLineEdit(l), "EditLabelFront", 50, 44, 140);
    LabelValue = NewLabel("Value:", l, 200, 44, 38);
    EditLabelValue = Named(new TvbkNumInp(l), "EditLabelValue", 238, 44, 110);
    EditLabelValue->SetDataType(dtDouble);
    EditLabelValue->SetDigits(12);
    EditLabelValue->SetDecimals(2);
    // The limits lie just inside the largest finite double, about 1.797e308, so in practice they
    // do not restrict the value.
    EditLabelValue->SetMin(-1.7e308);
    EditLabelValue->SetMax(1.7e308);
    EditLabelValue->SetValidate(vaMessage);
    LabelBack = NewLabel("Back:", l, 358, 44, 36);
    EditLabelBack = Named(new QLineEdit(l), "EditLabelBack", 394, 44, 166);
    FontRow(l, 72, LabelFontCombo, LabelSizeCombo, LabelStyleCombo, LabelColorCombo, "LabelFontCombo",
            "LabelSizeCombo", "LabelStyleCombo", "LabelColorCombo");
    LabelFontCombo->SetDevice(fdBoth);
    LabelFontCombo->SetDisplayFontOptions({dfTrueTypeOnly});
    LabelFontCombo->SetSelectedFont(TDvbkFont().Value());

    GroupLabelEnd = Named(new QGroupBox(QStringLiteral("Label end:"), l), "GroupLabelEnd", 8, 100, 72, 90);
    RBFirst = NewRadio(GroupLabelEnd, "RBFirst", "First", 8, 20, 60);
    RBMiddle = NewRadio(GroupLabelEnd, "RBMiddle", "Middle", 8, 42, 60);
    RBLast = NewRadio(GroupLabelEnd, "RBLast", "Last", 8, 64, 60);
    GroupPosition = Named(new QGroupBox(QStringLiteral("Position:"), l), "GroupPosition", 84, 100, 76, 90);
    RBInside = NewRadio(GroupPosition, "RBInside", "Inside", 8, 20, 64);
    RBOutside = NewRadio(GroupPosition, "RBOutside", "Outside", 8, 42, 64);
    GroupOrientation = Named(new QGroupBox(QStringLiteral("Orientation:"), l), "GroupOrientation", 164, 100, 88, 90);
    RBAng = NewRadio(GroupOrientation, "RBAng", "Angular", 8, 20, 78);
    RBVert = NewRadio(GroupOrientation, "RBVert", "Vertical", 8, 42, 78);
    RBHorz = NewRadio(GroupOrientation, "RBHorz", "Horizontal", 8, 64, 78);
    GroupNumberFormat =
        Named(new QGroupBox(QStringLiteral("Number format:"), l), "GroupNumberFormat", 256, 100, 178, 90);
    NewLabel("String length:", GroupNumberFormat, 8, 22, 118);
    SpinLen = NewSpin(GroupNumberFormat, "SpinLen", 0, 23, 0, 126, 22, 46);
    NewLabel("Number of decimals:", GroupNumberFormat, 8, 52, 118);
    SpinDeci = NewSpin(GroupNumberFormat, "SpinDeci", 0, 21, 0, 126, 52, 46);
    GroupTick = Named(new QGroupBox(QStringLiteral("Tick:"), l), "GroupTick", 438, 100, 124, 90);
    RBmm = NewRadio(GroupTick, "RBmm", "mm", 8, 18, 50);
    RBPix = NewRadio(GroupTick, "RBPix", "Pixels", 58, 18, 62);
    NewLabel("Tick length:", GroupTick, 8, 40, 66);
    SpinTickLength = NewSpin(GroupTick, "SpinTickLength", 0, 100, 0, 74, 40, 44);
    NewLabel("Tick space:", GroupTick, 8, 64, 66);
    SpinTickSpace = NewSpin(GroupTick, "SpinTickSpace", 0, 100, 0, 74, 64, 44);
    CBOnlyLabeled = NewCheck(l, "CBOnlyLabeled", "Change only labeled curves", 10, 194, 220);
    // The Set and Get methods leave this box alone: it starts checked and then holds whatever the
    // user last chose.
    CBOnlyLabeled->setChecked(true);

    // Remembers the full layout (top 208, height 431) for UpdateLayout. This must happen before
    // the call of SetTypeEdit below, which runs UpdateLayout for the first time.
    OrgTop = GroupCurveLabel->y();
    OrgHeight = height();

    connect(OKBtn, &QPushButton::clicked, this, vbkGuarded(this, [this](bool) { accept(); }));
    connect(CancelBtn, &QPushButton::clicked, this, vbkGuarded(this, [this](bool) { reject(); }));
    connect(HelpBtn, &QPushButton::clicked, this, vbkGuarded(this, [this](bool) { HelpBtnClick(); }));
    connect(CurveColorBtn, &QPushButton::clicked, this, vbkGuarded(this, [this](bool) { CurveColorBtnClick(); }));
    // clicked is sent for a user's click but not for setChecked. The Set methods therefore call
    // the matching handler, or EnableSymbols, themselves after they have checked a button.
    connect(CBSymbols, &QCheckBox::clicked, this, vbkGuarded(this, [this](bool) { CBSymbolsClick(); }));
    connect(RBNoLabel, &QRadioButton::clicked, this, vbkGuarded(this, [this](bool) { RBNoLabelClick(); }));
    connect(RBOnlyText, &QRadioButton::clicked, this, vbkGuarded(this, [this](bool) { RBOnlyTextClick(); }));
    connect(RBTextValue, &QRadioButton::clicked, this, vbkGuarded(this, [this](bool) { RBTextValueClick(); }));
    // Label end and position restrict each other, so a click on one of these five can change which
    // of the others may be chosen. The orientation has no part in this.
    for (QRadioButton* radio : {RBFirst, RBMiddle, RBLast, RBInside, RBOutside}) {
        connect(radio, &QRadioButton::clicked, this, vbkGuarded(this, [this](bool) { UpdateLabelEndPosition(); }));
    }
    for (QSpinBox* spin : {SpinSymSize, SpinSymFreq}) {
        // The range starts at 0 so that a 0 can be typed, but it does not stay: 0 is replaced by 1
        // at once. That sends valueChanged again, with 1, which passes the test and ends the
        // recursion. The same happens to a stored 0 when SetLineStyle fills the edit.
        connect(spin, &QSpinBox::valueChanged, this, vbkGuarded(this, [spin](int Value) {
                    if (Value <= 0) {
                        spin->setValue(1);
                    }
                }));
    }
    // The flags let the Get methods leave an untouched font alone. The handlers are attached after
    // the start fonts were selected above, so those selections do not count as a change.
    NameFontCombo->OnFontChange = [this](QObject*) { FNameFontChanged = true; };
    LabelFontCombo->OnFontChange = [this](QObject*) { FLabelFontChanged = true; };

    // Comes last because it touches controls from all three groups. The dialog thus starts in the
    // mode for a single curve, with the name shown.
    SetTypeEdit(false);
}

// True hides the curve name and shows the drawing box, the added width for labeled lines and the
// box for labeled curves; false does the reverse. The label value is not editable in the true
// mode. Call it before the Set methods: afterwards it would overwrite the enabled state of the
// value and the visibility of the name that they took from the data.
void TvbkCurveLabelStyleDlg::SetTypeEdit(bool Value)
{
    FTypeEdit = Value;
    EditName->setHidden(Value);
    LabelName->setHidden(Value);
    SpinLabeledAddWidth->setHidden(!Value);
    LabelTxt->setHidden(!Value);
    CBShouldDraw->setHidden(!Value);
    EditLabelValue->setEnabled(!Value);
    GroupCurveName->setHidden(Value);
    CBOnlyLabeled->setHidden(!Value);
    UpdateLayout();
}

void TvbkCurveLabelStyleDlg::UpdateLayout()
{
    // isHidden asks for the control's own flag. isVisible would be false for every control until
    // the dialog is on screen, and this already runs in the constructor.
    if (!GroupCurveName->isHidden()) {
        GroupCurveLabel->move(GroupCurveLabel->x(), OrgTop);
        setFixedSize(width(), OrgHeight);
    } else {
        // Without the name group the label group moves up into its place and the window shrinks by
        // the height of that group: top 130 instead of 208, height 431 - 74 = 357. The stored full
        // size is the base, so repeated calls do not add up.
        GroupCurveLabel->move(GroupCurveLabel->x(), GroupCurveName->y());
        setFixedSize(width(), OrgHeight - GroupCurveName->height());
    }
}

// First lets each control follow the flags of its value, then fills in the values. The two
// settings of the curve type mode are skipped in the other mode, where their controls are hidden.
void TvbkCurveLabelStyleDlg::SetLineStyle(const TvbkLineStyle& ALineStyle)
{
    vbkFollowValue({LabelStyle, CurveStyleCombo}, ALineStyle.PenStyle());
    vbkFollowValue({LabelWidth, UpDownCurveWidth}, ALineStyle.Width());
    vbkFollowValue({LabelColor, CurveColorCombo, CurveColorBtn}, ALineStyle.Color());
    vbkFollowValue(CBLineBetweenPts, ALineStyle.LineDraw());
    vbkFollowValue({CBSymbols, ComboSymbols}, ALineStyle.PointsDraw());
    vbkFollowValue({LabelSymSize, SpinSymSize}, ALineStyle.PointsSize());
    vbkFollowValue({LabelSymFreq, SpinSymFreq}, ALineStyle.PointsFrequency());

    CurveStyleCombo->SetLineStyle(ALineStyle.PenStyle().Value());
    CurveStyleCombo->SetLineWidth(ALineStyle.Width().IntValue());
    CurveStyleCombo->SetLineColor(ALineStyle.Color().Value());
    CBLineBetweenPts->setChecked(ALineStyle.LineDraw().Value());
    CBSymbols->setChecked(ALineStyle.PointsDraw().Value());
    SpinSymSize->setValue(ALineStyle.PointsSize().UnitValue());
    SpinSymFreq->setValue(ALineStyle.PointsFrequency().IntValue());

    // Needs CBSymbols in its final state, and setChecked above did not run the click handler.
    EnableSymbols();
    const int symbol = static_cast<int>(ALineStyle.Symbol());
    // The list has 7 entries, 0 to 6. A stored symbol of 7 or more selects nothing, which
    // GetLineStyle recognises by the index -1.
    ComboSymbols->setCurrentIndex(symbol < ComboSymbols->count() ? symbol : -1);

    if (FTypeEdit) {
        vbkFollowValue(CBShouldDraw, ALineStyle.ShouldDraw());
        CBShouldDraw->setChecked(ALineStyle.ShouldDraw().Value());
        vbkFollowValue({SpinLabeledAddWidth, LabelTxt}, ALineStyle.LabeledAddWidth());
        SpinLabeledAddWidth->setValue(ALineStyle.LabeledAddWidth().IntValue());
    }

    // The group disappears when none of these seven values is visible; a single visible one keeps
    // it. The values of the curve type mode are not counted.
    GroupCurveStyle->setHidden(!(ALineStyle.PenStyle().Visible() || ALineStyle.Width().Visible() ||
                                 ALineStyle.Color().Visible() || ALineStyle.LineDraw().Visible() ||
                                 ALineStyle.PointsDraw().Visible() || ALineStyle.PointsSize().Visible() ||
                                 ALineStyle.PointsFrequency().Visible()));
}

// Asks vbkWriteBack before each value, so a value it refuses keeps what it held. Can be called for
// a style other than the one filled from, since the flags tested are those of the style passed in.
void TvbkCurveLabelStyleDlg::GetLineStyle(TvbkLineStyle& ALineStyle) const
{
    if (vbkWriteBack(ALineStyle.PenStyle())) {
        ALineStyle.PenStyle().SetValue(CurveStyleCombo->LineStyle());
    }
    if (vbkWriteBack(ALineStyle.Width())) {
        ALineStyle.Width().SetIntValue(UpDownCurveWidth->value());
    }
    if (vbkWriteBack(ALineStyle.Color())) {
        ALineStyle.Color().SetValue(CurveColorCombo->SelectedColor());
    }
    if (vbkWriteBack(ALineStyle.LineDraw())) {
        ALineStyle.LineDraw().SetValue(CBLineBetweenPts->isChecked());
    }
    // The symbol has no flags of its own and goes with the PointsDraw value. It is written even
    // when symbols are switched off, so the choice is still there when they are switched on again.
    if (vbkWriteBack(ALineStyle.PointsDraw())) {
        ALineStyle.PointsDraw().SetValue(CBSymbols->isChecked());
        // A list without a selection (a stored symbol this program does not
        // know) keeps the symbol as it was.
        const int symbol = ComboSymbols->currentIndex();
        if (symbol >= 0) {
            ALineStyle.SetSymbol(static_cast<TSymbol>(symbol));
        }
    }
    if (vbkWriteBack(ALineStyle.PointsSize())) {
        ALineStyle.PointsSize().SetUnitValue(SpinSymSize->value());
    }
    if (vbkWriteBack(ALineStyle.PointsFrequency())) {
        ALineStyle.PointsFrequency().SetIntValue(SpinSymFreq->value());
    }
    // In the single curve mode these two values were never loaded into their controls, so writing
    // them back would replace them with leftovers.
    if (FTypeEdit) {
        if (vbkWriteBack(ALineStyle.ShouldDraw())) {
            ALineStyle.ShouldDraw().SetValue(CBShouldDraw->isChecked());
        }
        if (vbkWriteBack(ALineStyle.LabeledAddWidth())) {
            ALineStyle.LabeledAddWidth().SetIntValue(SpinLabeledAddWidth->value());
        }
    }
}

void TvbkCurveLabelStyleDlg::EnableSymbols()
{
    const bool on = CBSymbols->isChecked();
    ComboSymbols->setEnabled(on);
    SpinSymSize->setEnabled(on);
    SpinSymFreq->setEnabled(on);
}

void TvbkCurveLabelStyleDlg::CBSymbolsClick()
{
    EnableSymbols();
}

// Works in a fixed order: flags first, then the label type with its handler, then the values, and
// last the rule between label end and position. The handler reads the flags stored in the first
// step, and the last step reads the radio buttons checked before it.
void TvbkCurveLabelStyleDlg::SetLabelStyle(const TvbkCurveLabel& ALabelStyle)
{
    const TvbkCurveLabel& s = ALabelStyle;
    vbkFollowValue({RBNoLabel, RBOnlyText, RBTextValue}, s.LabelType());
    vbkFollowValue({LabelFront, EditLabelFront}, s.LabelTextFront());
    vbkFollowValue({LabelBack, EditLabelBack}, s.LabelTextBack());
    // Kept in members because the user can switch the label type long after this call.
    // EnableLabelTexts then needs to know which controls the data allows at all.
    FFrontEnabled = s.LabelTextFront().Enabled();
    FBackEnabled = s.LabelTextBack().Enabled();
    LabelValueIsEnabled = s.LabelValue().Enabled();
    // Edit and label of the value are handled by hand instead of with vbkFollowValue, because the
    // curve type mode must keep the edit disabled whatever the flag says.
    if (!FTypeEdit) {
        EditLabelValue->setEnabled(LabelValueIsEnabled);
    }
    EditLabelValue->setHidden(!s.LabelValue().Visible());
    LabelValue->setHidden(!s.LabelValue().Visible());
    vbkFollowValue({LabelFontCombo, LabelSizeCombo, LabelStyleCombo, LabelColorCombo}, s.LabelFont());
    FLabelFontEnabled = s.LabelFont().Enabled();
    vbkFollowValue({RBFirst, RBMiddle, RBLast}, s.LabelEnd());
    GroupLabelEnd->setHidden(!s.LabelEnd().Visible());
    vbkFollowValue({RBInside, RBOutside}, s.LabelPos());
    GroupPosition->setHidden(!s.LabelPos().Visible());
    vbkFollowValue({RBAng, RBVert, RBHorz}, s.LabelOrientation());
    GroupOrientation->setHidden(!s.LabelOrientation().Visible());
    vbkFollowValue(SpinLen, s.LabelLength());
    vbkFollowValue(SpinDeci, s.LabelDecimals());
    GroupNumberFormat->setHidden(!(s.LabelLength().Visible() || s.LabelDecimals().Visible()));
    // One pair of unit buttons serves both tick length and tick space, so it is usable and shown
    // as soon as one of the two is. With the length hidden and the space visible, the buttons and
    // their group still appear.
    FTickUnitEnabled = s.TickLength().Enabled() || s.TickSpace().Enabled();
    FTickUnitVisible = s.TickLength().Visible() || s.TickSpace().Visible();
    for (QRadioButton* radio : {RBmm, RBPix}) {
        radio->setEnabled(FTickUnitEnabled);
        radio->setHidden(!FTickUnitVisible);
    }
    vbkFollowValue(SpinTickLength, s.TickLength());
    vbkFollowValue(SpinTickSpace, s.TickSpace());
    GroupTick->setHidden(!FTickUnitVisible);

    // Checking a button in code does not send clicked, so the handler that enables the dependent
    // controls is called directly. An unknown type is treated as text and value.
    switch (s.LabelType().Value()) {
        case ltNone:
            RBNoLabel->setChecked(true);
            RBNoLabelClick();
            break;
        case ltOnlyText:
            RBOnlyText->setChecked(true);
            RBOnlyTextClick();
            break;
        case ltTextValue:
        default:
            RBTextValue->setChecked(true);
            RBTextValueClick();
            break;
    }

    vbkFollowValue(CBTextInvisible, s.TextInvisible());
    CBTextInvisible->setChecked(s.TextInvisible().Value());

    EditLabelFront->setText(QString::fromStdString(s.LabelTextFront().Value()));
    EditLabelValue->SetValue(s.LabelValue().Value());
    EditLabelBack->setText(QString::fromStdString(s.LabelTextBack().Value()));
    LabelFontCombo->SetSelectedFont(s.LabelFont().Value());
    // Reset after the font was selected, so that a change reported during the filling is not taken
    // for one made by the user.
    FLabelFontChanged = false;

    switch (s.LabelEnd().Value()) {
        case leFirst: RBFirst->setChecked(true); break;
        case leLast: RBLast->setChecked(true); break;
        case leMiddle:
        default: RBMiddle->setChecked(true); break;
    }
    (s.LabelPos().Value() == lpInside ? RBInside : RBOutside)->setChecked(true);
    switch (s.LabelOrientation().Value()) {
        case loVert: RBVert->setChecked(true); break;
        case loHorz: RBHorz->setChecked(true); break;
        case loAngular:
        default: RBAng->setChecked(true); break;
    }

    // QSpinBox clamps to the ranges set in the constructor: a stored length of 30 is shown as 23,
    // and GetLabelStyle would then write 23.
    SpinLen->setValue(s.LabelLength().IntValue());
    SpinDeci->setValue(s.LabelDecimals().IntValue());
    (s.TickLength().UnitType() == utmm ? RBmm : RBPix)->setChecked(true);
    // The unit button was chosen from the tick length; the tick space has no separate choice of
    // unit in this dialog.
    SpinTickLength->setValue(s.TickLength().UnitValue());
    SpinTickSpace->setValue(s.TickSpace().UnitValue());

    UpdateLabelEndPosition();
}

// Texts covers front text, back text and font, Value the number. A control is enabled when both
// the label type and the flag stored by SetLabelStyle allow it, so switching the type back and
// forth cannot enable something the data has locked.
void TvbkCurveLabelStyleDlg::EnableLabelTexts(bool Texts, bool Value)
{
    EditLabelFront->setEnabled(Texts && FFrontEnabled);
    EditLabelBack->setEnabled(Texts && FBackEnabled);
    // In curve-type mode the value is never offered.
    EditLabelValue->setEnabled(Value && LabelValueIsEnabled && !FTypeEdit);
    EnableFontRow(Texts && FLabelFontEnabled, {LabelFontCombo, LabelSizeCombo, LabelStyleCombo, LabelColorCombo});
}

// Disables whole groups and not their buttons. Qt keeps the own state of each child, so enabling
// the group again brings back just what was usable before.
void TvbkCurveLabelStyleDlg::RBNoLabelClick()
{
    EnableLabelTexts(false, false);
    for (QGroupBox* group : {GroupLabelEnd, GroupPosition, GroupNumberFormat, GroupOrientation, GroupTick}) {
        group->setEnabled(false);
    }
}

void TvbkCurveLabelStyleDlg::RBOnlyTextClick()
{
    EnableLabelTexts(true, false);
    for (QGroupBox* group : {GroupLabelEnd, GroupPosition, GroupOrientation, GroupTick}) {
        group->setEnabled(true);
    }
    // The number format concerns the value, which this type does not show.
    GroupNumberFormat->setEnabled(false);
}

void TvbkCurveLabelStyleDlg::RBTextValueClick()
{
    // Takes over the settings for text and then switches on what belongs to the value. The order
    // matters, because RBOnlyTextClick disables the number format and the value edit.
    RBOnlyTextClick();
    GroupNumberFormat->setEnabled(true);
    EnableLabelTexts(true, true);
}

// Keeps the rule that a label in the middle is not outside: Middle locks Outside, and Outside
// locks Middle. A style that arrives with both ends up as Middle and Inside, since Middle is
// tested first.
void TvbkCurveLabelStyleDlg::UpdateLabelEndPosition()
{
    // The radios' own enabled state, whatever their group's.
    const auto ownEnabled = [](const QWidget* W) { return !W->testAttribute(Qt::WA_ForceDisabled); };
    if (RBMiddle->isChecked()) {
        RBOutside->setEnabled(false);
        RBInside->setChecked(true);
    } else if (ownEnabled(RBInside)) {
        RBOutside->setEnabled(true);
    }
    // Tested after the block above, which may just have moved the choice from Outside to Inside
    // and so made Middle available.
    if (RBOutside->isChecked()) {
        RBMiddle->setEnabled(false);
    } else if (ownEnabled(RBFirst)) {
        RBMiddle->setEnabled(true);
    }
}

// Reads the controls whether or not the label type has them greyed out. After a switch to "No
// label" the texts are thus still stored and return with the next change of type.
void TvbkCurveLabelStyleDlg::GetLabelStyle(TvbkCurveLabel& ALabelStyle) const
{
    TvbkCurveLabel& s = ALabelStyle;
    if (vbkWriteBack(s.LabelType())) {
        s.LabelType().SetValue(RBNoLabel->isChecked() ? ltNone : RBOnlyText->isChecked() ? ltOnlyText : ltTextValue);
    }
    if (vbkWriteBack(s.LabelTextFront())) {
        s.LabelTextFront().SetValue(EditLabelFront->text().toStdString());
    }
    if (vbkWriteBack(s.LabelValue())) {
        s.LabelValue().SetValue(EditLabelValue->Value());
    }
    if (vbkWriteBack(s.LabelTextBack())) {
        s.LabelTextBack().SetValue(EditLabelBack->text().toStdString());
    }
    // An untouched font stays exactly as stored instead of being put together again from the lists
    // by ChosenFont.
    if (vbkWriteBack(s.LabelFont()) && FLabelFontChanged) {
        s.LabelFont().SetValue(ChosenFont(*LabelFontCombo));
    }
    if (vbkWriteBack(s.LabelEnd())) {
        // Label end and position are changed in a copy that starts from the stored value and are
        // then handed over through their setters, unlike the other values, which are changed in
        // place.
        TDvbkLabelEnd end;
        end.Assign(s.LabelEnd());
        end.SetValue(RBFirst->isChecked() ? leFirst : RBMiddle->isChecked() ? leMiddle : leLast);
        s.SetLabelEnd(end);
    }
    if (vbkWriteBack(s.LabelPos())) {
        TDvbkLabelPos pos;
        pos.Assign(s.LabelPos());
        pos.SetValue(RBInside->isChecked() ? lpInside : lpOutside);
        s.SetLabelPos(pos);
    }
    if (vbkWriteBack(s.LabelOrientation())) {
        s.LabelOrientation().SetValue(RBAng->isChecked() ? loAngular : RBHorz->isChecked() ? loHorz : loVert);
    }
    if (vbkWriteBack(s.LabelLength())) {
        s.LabelLength().SetIntValue(SpinLen->value());
    }
    if (vbkWriteBack(s.LabelDecimals())) {
        s.LabelDecimals().SetIntValue(SpinDeci->value());
    }
    // The unit has no flags of its own, so the combined ones stored by SetLabelStyle decide. They
    // may allow the unit to be written although the length itself is refused below.
    if (FTickUnitEnabled && FTickUnitVisible) {
        s.TickLength().SetUnitType(RBmm->isChecked() ? utmm : utPix);
    }
    if (vbkWriteBack(s.TickLength())) {
        s.TickLength().SetUnitValue(SpinTickLength->value());
    }
    if (vbkWriteBack(s.TickSpace())) {
        s.TickSpace().SetUnitValue(SpinTickSpace->value());
    }
    if (vbkWriteBack(s.TextInvisible())) {
        s.TextInvisible().SetValue(CBTextInvisible->isChecked());
    }
}

void TvbkCurveLabelStyleDlg::SetNameAndFont(const TvbkString& AName, const TDvbkFont& AFont)
{
    vbkFollowValue({EditName, LabelName}, AName);
    vbkFollowValue({NameFontCombo, NameSizeCombo, NameStyleCombo, NameColorCombo}, AFont);
    // Replaces the visibility set by SetTypeEdit with that of the name, which is why the layout is
    // worked out again at the end. A hidden name takes the font row with it, as both are in this
    // group.
    GroupCurveName->setHidden(!AName.Visible());
    EditName->setText(QString::fromStdString(AName.Value()));
    NameFontCombo->SetSelectedFont(AFont.Value());
    FNameFontChanged = false;
    UpdateLayout();
}

void TvbkCurveLabelStyleDlg::GetNameAndFont(TvbkString& AName, TDvbkFont& AFont) const
{
    if (vbkWriteBack(AName)) {
        AName.SetValue(EditName->text().toStdString());
    }
    // As with the label font, the flag spares a font the user did not touch. SetNameAndFont clears
    // it at each filling.
    if (vbkWriteBack(AFont) && FNameFontChanged) {
        AFont.SetValue(ChosenFont(*NameFontCombo));
    }
}

void TvbkCurveLabelStyleDlg::CurveColorBtnClick()
{
    // The variable carries the colour both ways: the current one goes in as the start, the chosen
    // one comes out. If the colour dialog returns false, the list keeps its selection.
    TColor color = CurveColorCombo->SelectedColor();
    if (vbkExecuteColorDialog(this, color)) {
        CurveColorCombo->SetSelectedColor(color);
    }
}

// Only stores the file and the topic; they are used when Help is clicked, so the call can come at
// any time before that.
void TvbkCurveLabelStyleDlg::SetHelp(const std::string& AHelpFile, std::int32_t id_CurveLabelSet)
{
    HelpFile = AHelpFile;
    id_CurveLabelSettings = id_CurveLabelSet;
}

void TvbkCurveLabelStyleDlg::HelpBtnClick()
{
    vbkShowDialogHelp(HelpFile, id_CurveLabelSettings);
}
