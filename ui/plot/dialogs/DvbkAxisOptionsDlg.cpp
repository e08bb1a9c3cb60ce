/*
 * Builds the dialog that edits the range, kind, title, ticks, labels and grid of one plot axis,
 * and moves those settings between axis and controls. The constructor creates the pages and
 * connects the handlers; SetAxisSettings then loads an axis, and after the user accepts,
 * GetAxisSettings writes the controls back to one. The dialog keeps no reference to the axis in
 * between, so cancelling leaves it as it was. ApplyFlags stores visibility flags that later
 * handlers combine with the chosen axis and label kind. NoChange is set while loading, so that
 * values set by code do not count as typing.
 */
#include "DvbkAxisOptionsDlg.h"

#include "CvbkColor.h"
#include "CvbkFontComboBox.h"
#include "CvbkLineComboBox.h"
#include "CvbkLogLinAxis.h"
#include "CvbkMessageService.h"
#include "CvbkNumInp.h"
#include "DvbkTimeDlg.h"
#include "UvbkEventBoundary.h"
#include "UvbkPlatformColors.h"
#include "UvbkPlatformHelp.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>
#include <stdexcept>
#include <utility>

namespace {

// Just below the largest double, about 1.8e308. The distance between two limits inside these
// bounds can still overflow to infinity, which is why EditkMinExit tests the span before using it.
constexpr double cRangeBound = 1.7e308;
// Serves two purposes: the limits of a logarithmic axis must lie above it, and EditkMinExit uses
// it as the smallest distance between maximum and minimum.
constexpr double cLogLimit = 1e-11;
// The minor ticks per major step a logarithmic axis offers, in list order.
constexpr int cLogMinorCounts[7] = {1, 4, 8, 10, 17, 44, 89};

// Finds the list position of a minor tick count. A count of 10 gives 3; a count that is not
// offered, such as 5, gives -1, which as a combo box index means that nothing is selected.
int LogMinorItem(std::int32_t Count)
{
    for (int i = 0; i < 7; ++i) {
        if (cLogMinorCounts[i] == Count) {
            return i;
        }
    }
    return -1;
}

// A small clock: the glyph of the buttons that open the time dialog.
QIcon ClockGlyph()
{
    QPixmap pixmap(15, 15);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(Qt::white);
    painter.drawEllipse(1, 1, 12, 12);
    painter.drawLine(7, 7, 7, 3);
    painter.drawLine(7, 7, 10, 8);
    return QIcon(pixmap);
}

// The button does nothing until the page that asks for it connects its click. Whether it shows is
// settled later by UpdateTimeControls.
QToolButton* MakeTimeButton(QWidget* Parent, const char* Name)
{
    auto* button = new QToolButton(Parent);
    button->setObjectName(QString::fromLatin1(Name));
    button->setIcon(ClockGlyph());
    button->setFixedSize(21, 21);
    button->setToolTip(QStringLiteral("Time"));
    return button;
}

// Sets up a number edit for a double in fixed notation. The bounds are not set here:
// SetAxisSettings sets them for the range edits, and the spacing edit gets its maximum from the
// span of the range.
TvbkNumInp* MakeNumber(QWidget* Parent, const char* Name, TValidate Validate)
{
    auto* edit = new TvbkNumInp(Parent);
    edit->setObjectName(QString::fromLatin1(Name));
    edit->SetDataType(dtDouble);
    edit->SetDigits(23);
    edit->SetDecimals(7);
    edit->SetNumericType(ntFixed);
    edit->SetValidate(Validate);
    return edit;
}

// The lower bound is 0, so lengths, margins, tick counts and decimals entered through these spin
// edits cannot be negative.
QSpinBox* MakeSpin(QWidget* Parent, const char* Name, int Max)
{
    auto* spin = new QSpinBox(Parent);
    spin->setObjectName(QString::fromLatin1(Name));
    spin->setRange(0, Max);
    // A typed number above the upper bound becomes the upper bound.
    spin->setCorrectionMode(QAbstractSpinBox::CorrectToNearestValue);
    return spin;
}

// Group layouts a little tighter than the style's, so that the pages keep
// close to the dialog's size.
void Compact(QLayout* Layout)
{
    Layout->setContentsMargins(6, 2, 6, 4);
    Layout->setSpacing(3);
}

// Names a widget and hands it back with its own type, so that creating, naming and storing it fit
// in one expression. The object name is what QObject::findChild looks for.
template <class T>
T* Named(T* Widget, const char* Name)
{
    Widget->setObjectName(QString::fromLatin1(Name));
    return Widget;
}

// The spin value of a length shown in Unit; a factor that is no positive
// number (an axis never drawn) shows the stored number as it is.
int LengthInUnit(const TvbkUnitValue& Length, TUnitType Unit, double Factor)
{
    // Writing !(Factor > 0) instead of Factor <= 0 also catches a factor that is not a number,
    // since each comparison with NaN is false; isfinite then catches infinity. When the units
    // already agree the factor plays no part, so even an invalid one does no harm.
    if (Length.UnitType() == Unit || !(Factor > 0) || !std::isfinite(Factor)) {
        return Unit == utPix ? Length.ValuePix(1.0) : Length.UnitValue();
    }
    return Unit == utmm ? Length.Valuemm(Factor) : Length.ValuePix(Factor);
}

}  // namespace

// The captions beside the controls, enabled and shown with them.
struct TvbkAxisOptionsDlg::TLabels {
    // These are bare pointers: each label has a group box as parent and Qt deletes it together
    // with that parent, so nothing may be deleted through this struct. They are null until the
    // build methods have run, and ApplyFlags uses all of them, so the three pages must be built
    // before it is called.
    QLabel* Min;
    QLabel* Max;
    QLabel* Title;
    // Captions of the font, size, style and colour lists, in this order; LabelFont below uses the
    // same order.
    QLabel* TitleFont[4];
    QLabel* TitleMargin;
    QLabel* AxisStyle;
    QLabel* AxisWidth;
    QLabel* AxisColor;
    QLabel* MajorLength;
    QLabel* MinorLength;
    QLabel* NumSpace;
    QLabel* Spacing;
    QLabel* MinorPrMajor;
    QLabel* NumDec;
    QLabel* LabelFont[4];
    QLabel* GridStyle;
    QLabel* GridWidth;
    QLabel* GridColor;
};

// FLabels is created in the initializer list because the build methods called in the body
// dereference it at once. The widgets made here have the dialog or one of its children as parent,
// so Qt frees them with the dialog.
TvbkAxisOptionsDlg::TvbkAxisOptionsDlg(QWidget* AParent)
    : QDialog(AParent), FLabels(std::make_unique<TLabels>())
{
    setObjectName(QStringLiteral("vbkAxisOptionsDlg"));
    setWindowTitle(QStringLiteral("Axis Settings"));

    PageControl = Named(new QTabWidget(this), "PageControl");
    auto* rangePage = new QWidget(PageControl);
    auto* ticksPage = new QWidget(PageControl);
    auto* gridPage = new QWidget(PageControl);
    // The range page must stay at index 0: showEvent switches to that index to bring a refused
    // range edit into view.
    PageControl->addTab(rangePage, QStringLiteral("Max/Min, Type and Title"));
    PageControl->addTab(ticksPage, QStringLiteral("Ticks"));
    PageControl->addTab(gridPage, QStringLiteral("Grid"));
    BuildRangePage(rangePage);
    BuildTicksPage(ticksPage);
    BuildGridPage(gridPage);
    PageControl->setCurrentIndex(0);

    OKBtn = Named(new QPushButton(QStringLiteral("OK"), this), "OKBtn");
    OKBtn->setDefault(true);
    CancelBtn = Named(new QPushButton(QStringLiteral("Cancel"), this), "CancelBtn");
    HelpBtn = Named(new QPushButton(QStringLiteral("&Help"), this), "HelpBtn");
    auto* buttons = new QVBoxLayout();
    // An empty space as high as the tab bar puts the OK button level with the top of the page
    // rather than with the tabs.
    buttons->addSpacing(PageControl->tabBar()->sizeHint().height());
    buttons->addWidget(OKBtn);
    buttons->addWidget(CancelBtn);
    buttons->addWidget(HelpBtn);
    buttons->addStretch(1);
    auto* main = new QHBoxLayout(this);
    main->setContentsMargins(6, 6, 6, 6);
    main->addWidget(PageControl, 1);
    main->addLayout(buttons);
    resize(566, 306);

    // The two font objects take the font lists as arguments, so they can only be made once the
    // pages have been built.
    FTitleFont = std::make_unique<TvbkDialogFont>(FontTitle);
    FLabelFont = std::make_unique<TvbkDialogFont>(FontLabel);

    connect(OKBtn, &QPushButton::clicked, this, vbkGuarded(this, [this](bool) { OkBtnClick(); }));
    connect(CancelBtn, &QPushButton::clicked, this, vbkGuarded(this, [this](bool) { reject(); }));
    connect(HelpBtn, &QPushButton::clicked, this, vbkGuarded(this, [this](bool) { HelpBtnClick(); }));
}

// Defaulted here and not in the class, because deleting FLabels needs the complete type TLabels,
// which is defined only in this file.
TvbkAxisOptionsDlg::~TvbkAxisOptionsDlg() = default;

// Builds the page with range, axis kind, line appearance and title, then connects its handlers.
// The connections come last, so that setting up the controls does not run them.
void TvbkAxisOptionsDlg::BuildRangePage(QWidget* Page)
{
    TLabels& l = *FLabels;
    GroupMaxMin = Named(new QGroupBox(QStringLiteral("Axis max/min"), Page), "GroupMaxMin");
    CBAutoEx = Named(new QCheckBox(QStringLiteral("Auto max/min value"), GroupMaxMin), "CBAutoEx");
    l.Min = new QLabel(QStringLiteral("Minimum value:"), GroupMaxMin);
    EditkMin = MakeNumber(GroupMaxMin, "EditkMin", vaMessage);
    MinBtn = MakeTimeButton(GroupMaxMin, "MinBtn");
    l.Max = new QLabel(QStringLiteral("Maximum value:"), GroupMaxMin);
    EditkMax = MakeNumber(GroupMaxMin, "EditkMax", vaNone);
    MaxBtn = MakeTimeButton(GroupMaxMin, "MaxBtn");
    auto* g = new QGridLayout(GroupMaxMin);
    Compact(g);
    g->addWidget(CBAutoEx, 0, 0, 1, 3);
    g->addWidget(l.Min, 1, 0);
    g->addWidget(EditkMin, 1, 1);
    g->addWidget(MinBtn, 1, 2);
    g->addWidget(l.Max, 2, 0);
    g->addWidget(EditkMax, 2, 1);
    g->addWidget(MaxBtn, 2, 2);
    g->setColumnStretch(1, 1);

    GroupAxisType = Named(new QGroupBox(QStringLiteral("Axis type"), Page), "GroupAxisType");
    RadioAxisTypeLin = Named(new QRadioButton(QStringLiteral("Linear"), GroupAxisType), "RadioAxisTypeLin");
    RadioAxisTypeLog =
        Named(new QRadioButton(QStringLiteral("Log (base 10)"), GroupAxisType), "RadioAxisTypeLog");
    auto* t = new QHBoxLayout(GroupAxisType);
    Compact(t);
    t->addWidget(RadioAxisTypeLin);
    t->addWidget(RadioAxisTypeLog);
    t->addStretch(1);

    GroupAppearance = Named(new QGroupBox(QStringLiteral("Apperance"), Page), "GroupAppearance");
    l.AxisStyle = new QLabel(QStringLiteral("Style:"), GroupAppearance);
    ComboAxisStyle = Named(new TvbkLineStyleComboBox(GroupAppearance), "ComboAxisStyle");
    ComboAxisStyle->SetShowNames(false);
    l.AxisWidth = new QLabel(QStringLiteral("Width:"), GroupAppearance);
    UpDownAxisWidth = Named(new TvbkLineWidthUpDown(GroupAppearance), "UpDownAxisWidth");
    l.AxisColor = new QLabel(QStringLiteral("Color:"), GroupAppearance);
    ComboAxisColor = Named(new TvbkColorComboBox(GroupAppearance), "ComboAxisColor");
    // The style list is linked to the width and colour controls and becomes the way to all three:
    // SetAxisSettings sets the width and colour through it, and WriteLineStyle reads them from it.
    // The grid page links its controls in the same manner.
    ComboAxisStyle->SetLineWidthUpDown(UpDownAxisWidth);
    ComboAxisStyle->SetLineColorComboBox(ComboAxisColor);
    AxisColorBtn = Named(new QPushButton(QStringLiteral("More colors..."), GroupAppearance), "AxisColorBtn");
    CBLineBetweenPts =
        Named(new QCheckBox(QStringLiteral("Line between points"), GroupAppearance), "CBLineBetweenPts");
    auto* a = new QGridLayout(GroupAppearance);
    Compact(a);
    a->addWidget(l.AxisStyle, 0, 0);
    a->addWidget(ComboAxisStyle, 0, 1);
    a->addWidget(l.AxisWidth, 0, 2);
    a->addWidget(UpDownAxisWidth, 0, 3);
    a->addWidget(l.AxisColor, 1, 0);
    a->addWidget(ComboAxisColor, 1, 1);
    a->addWidget(AxisColorBtn, 1, 2, 1, 2);
    a->addWidget(CBLineBetweenPts, 2, 0, 1, 4);
    a->setColumnStretch(1, 1);

    GroupTitle = Named(new QGroupBox(QStringLiteral("Title"), Page), "GroupTitle");
    l.Title = new QLabel(QStringLiteral("Title:"), GroupTitle);
    EditTitle = Named(new QLineEdit(GroupTitle), "EditTitle");
    l.TitleFont[0] = new QLabel(QStringLiteral("Font:"), GroupTitle);
    FontTitle = Named(new TvbkFontComboBox(GroupTitle), "FontTitle");
    l.TitleFont[1] = new QLabel(QStringLiteral("Size:"), GroupTitle);
    FontSizeTitle = Named(new TvbkFontSizeComboBox(GroupTitle), "FontSizeTitle");
    l.TitleFont[2] = new QLabel(QStringLiteral("Style:"), GroupTitle);
    FontStyleTitle = Named(new TvbkFontStyleComboBox(GroupTitle), "FontStyleTitle");
    l.TitleFont[3] = new QLabel(QStringLiteral("Color:"), GroupTitle);
    FontColorTitle = Named(new TvbkFontColorComboBox(GroupTitle), "FontColorTitle");
    FontTitle->SetDevice(fdBoth);
    FontTitle->SetDisplayFontOptions({dfTrueTypeOnly});
    // FTitleFont is given only FontTitle, so the lists for size, style and colour are tied to that
    // box here, before the constructor makes the font object.
    FontTitle->SetFontSizeComboBox(FontSizeTitle);
    FontTitle->SetFontStyleComboBox(FontStyleTitle);
    FontTitle->SetFontColorComboBox(FontColorTitle);
    l.TitleMargin = new QLabel(QStringLiteral("Title margin:"), GroupTitle);
    SpinTitleMargin = MakeSpin(GroupTitle, "SpinTitleMargin", 100);
    SpinTitleMargin->setValue(2);
    RadioDist_mm = Named(new QRadioButton(QStringLiteral("Distance in mm."), GroupTitle), "RadioDist_mm");
    RadioDist_pix =
        Named(new QRadioButton(QStringLiteral("Distance in pixels."), GroupTitle), "RadioDist_pix");
    RadioDist_mm->setChecked(true);
    auto* dist = new QButtonGroup(GroupTitle);
    dist->addButton(RadioDist_mm);
    dist->addButton(RadioDist_pix);
    auto* ti = new QGridLayout(GroupTitle);
    Compact(ti);
    ti->addWidget(l.Title, 0, 0);
    ti->addWidget(EditTitle, 0, 1, 1, 3);
    ti->addWidget(l.TitleFont[0], 1, 0);
    ti->addWidget(FontTitle, 1, 1, 1, 3);
    ti->addWidget(l.TitleFont[1], 2, 0);
    ti->addWidget(FontSizeTitle, 2, 1);
    ti->addWidget(l.TitleFont[2], 2, 2);
    ti->addWidget(FontStyleTitle, 2, 3);
    ti->addWidget(l.TitleFont[3], 3, 0);
    ti->addWidget(FontColorTitle, 3, 1);
    ti->addWidget(l.TitleMargin, 4, 0);
    ti->addWidget(SpinTitleMargin, 4, 1);
    ti->addWidget(RadioDist_mm, 5, 0, 1, 2);
    ti->addWidget(RadioDist_pix, 5, 2, 1, 2);
    ti->setColumnStretch(3, 1);

    auto* left = new QVBoxLayout();
    left->addWidget(GroupMaxMin);
    left->addWidget(GroupAxisType);
    left->addWidget(GroupAppearance);
    left->setSpacing(2);
    left->addStretch(1);
    auto* right = new QVBoxLayout();
    right->addWidget(GroupTitle);
    right->addStretch(1);
    auto* page = new QHBoxLayout(Page);
    page->setContentsMargins(4, 4, 4, 4);
    page->setSpacing(4);
    page->addLayout(left, 1);
    page->addLayout(right, 1);

    // Both range edits share one change handler and one exit handler, because the two limits are
    // always judged as a pair and neither can be checked without the other.
    auto edited = [this](QObject*) { EditkMaxChange(); };
    EditkMax->OnChange = edited;
    EditkMin->OnChange = edited;
    auto left_ = [this](QObject*) { EditkMinExit(); };
    EditkMax->OnExit = left_;
    EditkMin->OnExit = left_;
    // Switching the kind makes both radio buttons emit toggled, one with true and one with false.
    // Acting only on true runs just the handler of the kind that was chosen. Using toggled rather
    // than clicked also lets a setChecked from code reach the handler, which SetAxisSettings and
    // the refusal in RadioAxisTypeLogClick rely on.
    connect(RadioAxisTypeLog, &QRadioButton::toggled, this, vbkGuarded(this, [this](bool On) {
                if (On) {
                    RadioAxisTypeLogClick();
                }
            }));
    connect(RadioAxisTypeLin, &QRadioButton::toggled, this, vbkGuarded(this, [this](bool On) {
                if (On) {
                    RadioAxisTypeLinClick();
                }
            }));
    connect(MinBtn, &QToolButton::clicked, this,
            vbkGuarded(this, [this](bool) { TimeButtonClick(EditkMin); }));
    connect(MaxBtn, &QToolButton::clicked, this,
            vbkGuarded(this, [this](bool) { TimeButtonClick(EditkMax); }));
    connect(AxisColorBtn, &QPushButton::clicked, this,
            vbkGuarded(this, [this](bool) { ColorButtonClick(ComboAxisColor); }));
}

// Builds the page for tick lengths, tick spacing and labels. It starts with the Fixed label kind
// checked; the time controls get their proper state only when SetAxisSettings calls
// UpdateTimeControls.
void TvbkAxisOptionsDlg::BuildTicksPage(QWidget* Page)
{
    TLabels& l = *FLabels;
    GroupTickLengths = Named(new QGroupBox(QStringLiteral("Tick lenghts"), Page), "GroupTickLengths");
    RadioLength_mm =
        Named(new QRadioButton(QStringLiteral("Lengths in mm."), GroupTickLengths), "RadioLength_mm");
    RadioLength_pix =
        Named(new QRadioButton(QStringLiteral("Lengths in pixels."), GroupTickLengths), "RadioLength_pix");
    RadioLength_mm->setChecked(true);
    auto* lengths = new QButtonGroup(GroupTickLengths);
    lengths->addButton(RadioLength_mm);
    lengths->addButton(RadioLength_pix);
    l.MajorLength = new QLabel(QStringLiteral("Length of Major ticks:"), GroupTickLengths);
    SpinMajorTickLength = MakeSpin(GroupTickLengths, "SpinMajorTickLength", 100);
    l.MinorLength = new QLabel(QStringLiteral("Length of Minor ticks:"), GroupTickLengths);
    SpinMinorTickLength = MakeSpin(GroupTickLengths, "SpinMinorTickLength", 100);
    l.NumSpace = new QLabel(QStringLiteral("Spacing between tick and number:"), GroupTickLengths);
    SpinTickNumSpace = MakeSpin(GroupTickLengths, "SpinTickNumSpace", 100);
    auto* tl = new QGridLayout(GroupTickLengths);
    Compact(tl);
    tl->addWidget(RadioLength_mm, 0, 0);
    tl->addWidget(RadioLength_pix, 0, 1);
    tl->addWidget(l.MajorLength, 1, 0);
    tl->addWidget(SpinMajorTickLength, 1, 1);
    tl->addWidget(l.MinorLength, 2, 0);
    tl->addWidget(SpinMinorTickLength, 2, 1);
    tl->addWidget(l.NumSpace, 3, 0);
    tl->addWidget(SpinTickNumSpace, 3, 1);

    GroupNumberOfTicks = Named(new QGroupBox(QStringLiteral("Number of ticks:"), Page), "GroupNumberOfTicks");
    l.Spacing = new QLabel(QStringLiteral("Major tick spacing (data units):"), GroupNumberOfTicks);
    EditMajorTickSpacing = MakeNumber(GroupNumberOfTicks, "EditMajorTickSpacing", vaMessage);
    EditMajorTickSpacing->SetValue(1);
    TimeBtn = MakeTimeButton(GroupNumberOfTicks, "TimeBtn");
    l.MinorPrMajor = new QLabel(QStringLiteral("Minor ticks pr. major:"), GroupNumberOfTicks);
    SpinNumMinorTickPrMajor = MakeSpin(GroupNumberOfTicks, "SpinNumMinorTickPrMajor", 100);
    ComboMinorPrMajor = Named(new QComboBox(GroupNumberOfTicks), "ComboMinorPrMajor");
    for (const int count : cLogMinorCounts) {
        ComboMinorPrMajor->addItem(QString::number(count));
    }
    // Adding the first item to an empty combo box selects it. Removing the selection keeps the
    // list from showing a count that no axis has supplied.
    ComboMinorPrMajor->setCurrentIndex(-1);
    auto* nt = new QGridLayout(GroupNumberOfTicks);
    Compact(nt);
    nt->addWidget(l.Spacing, 0, 0, 1, 3);
    nt->addWidget(EditMajorTickSpacing, 1, 0, 1, 2);
    nt->addWidget(TimeBtn, 1, 2);
    nt->addWidget(l.MinorPrMajor, 2, 0);
    // The spin edit and the list lie in the same grid cell. ShowMinorControls keeps at most one of
    // them visible, the spin edit for a linear axis and the list for a logarithmic one.
    nt->addWidget(SpinNumMinorTickPrMajor, 2, 1);
    nt->addWidget(ComboMinorPrMajor, 2, 1);
    nt->setColumnStretch(0, 1);

    GroupLabels = Named(new QGroupBox(QStringLiteral("Labels"), Page), "GroupLabels");
    RadioLabelFixed = Named(new QRadioButton(QStringLiteral("Fixed"), GroupLabels), "RadioLabelFixed");
    RadioLabelExp = Named(new QRadioButton(QStringLiteral("Exponential"), GroupLabels), "RadioLabelExp");
    RadioLabelTime = Named(new QRadioButton(QStringLiteral("Time"), GroupLabels), "RadioLabelTime");
    RadioLabelFixed->setChecked(true);
    auto* kinds = new QButtonGroup(GroupLabels);
    kinds->addButton(RadioLabelFixed);
    kinds->addButton(RadioLabelExp);
    kinds->addButton(RadioLabelTime);
    CBHour = Named(new QCheckBox(QStringLiteral("Hours"), GroupLabels), "CBHour");
    CBMin = Named(new QCheckBox(QStringLiteral("Min."), GroupLabels), "CBMin");
    CBSec = Named(new QCheckBox(QStringLiteral("Sec."), GroupLabels), "CBSec");
    CBMSec = Named(new QCheckBox(QStringLiteral("Millisec."), GroupLabels), "CBMSec");
    CheckLabelMinor =
        Named(new QCheckBox(QStringLiteral("Label at minor ticks"), GroupLabels), "CheckLabelMinor");
    CheckLabelMajor =
        Named(new QCheckBox(QStringLiteral("Label at major ticks"), GroupLabels), "CheckLabelMajor");
    l.NumDec = new QLabel(QStringLiteral("Number of decimals:"), GroupLabels);
    SpinLabelNumDec = MakeSpin(GroupLabels, "SpinLabelNumDec", 21);
    l.LabelFont[0] = new QLabel(QStringLiteral("Font:"), GroupLabels);
    FontLabel = Named(new TvbkFontComboBox(GroupLabels), "FontLabel");
    l.LabelFont[1] = new QLabel(QStringLiteral("Size:"), GroupLabels);
    FontSizeLabel = Named(new TvbkFontSizeComboBox(GroupLabels), "FontSizeLabel");
    l.LabelFont[2] = new QLabel(QStringLiteral("Style:"), GroupLabels);
    FontStyleLabel = Named(new TvbkFontStyleComboBox(GroupLabels), "FontStyleLabel");
    l.LabelFont[3] = new QLabel(QStringLiteral("Color:"), GroupLabels);
    FontColorLabel = Named(new TvbkFontColorComboBox(GroupLabels), "FontColorLabel");
    FontLabel->SetDevice(fdScreen);
    FontLabel->SetFontSizeComboBox(FontSizeLabel);
    FontLabel->SetFontStyleComboBox(FontStyleLabel);
    FontLabel->SetFontColorComboBox(FontColorLabel);
    auto* lb = new QGridLayout(GroupLabels);
    Compact(lb);
    auto* radios = new QHBoxLayout();
    radios->addWidget(RadioLabelFixed);
    radios->addWidget(RadioLabelExp);
    radios->addWidget(RadioLabelTime);
    radios->addStretch(1);
    lb->addLayout(radios, 0, 0, 1, 4);
    auto* times = new QHBoxLayout();
    times->addWidget(CBHour);
    times->addWidget(CBMin);
    times->addWidget(CBSec);
    times->addWidget(CBMSec);
    times->addStretch(1);
    lb->addLayout(times, 1, 0, 1, 4);
    lb->addWidget(CheckLabelMinor, 2, 0, 1, 2);
    lb->addWidget(CheckLabelMajor, 2, 2, 1, 2);
    lb->addWidget(l.NumDec, 3, 0, 1, 2);
    lb->addWidget(SpinLabelNumDec, 3, 2);
    lb->addWidget(l.LabelFont[0], 4, 0);
    lb->addWidget(FontLabel, 4, 1, 1, 3);
    lb->addWidget(l.LabelFont[1], 5, 0);
    lb->addWidget(FontSizeLabel, 5, 1);
    lb->addWidget(l.LabelFont[2], 5, 2);
    lb->addWidget(FontStyleLabel, 5, 3);
    lb->addWidget(l.LabelFont[3], 6, 0);
    lb->addWidget(FontColorLabel, 6, 1);
    lb->setColumnStretch(3, 1);

    auto* left = new QVBoxLayout();
    left->addWidget(GroupTickLengths);
    left->addWidget(GroupNumberOfTicks);
    left->setSpacing(2);
    left->addStretch(1);
    auto* right = new QVBoxLayout();
    right->addWidget(GroupLabels);
    right->addStretch(1);
    auto* page = new QHBoxLayout(Page);
    page->setContentsMargins(4, 4, 4, 4);
    page->setSpacing(4);
    page->addLayout(left, 1);
    page->addLayout(right, 1);

    // Correcting to the nearest value keeps every spin edit of the page at
    // most at its upper bound.
    connect(TimeBtn, &QToolButton::clicked, this,
            vbkGuarded(this, [this](bool) { TimeButtonClick(EditMajorTickSpacing); }));
    // A change of label kind runs the handler twice, once for the button switched off and once for
    // the one switched on. That does no harm, because UpdateTimeControls works out the whole state
    // afresh from the buttons.
    for (QRadioButton* radio : {RadioLabelFixed, RadioLabelExp, RadioLabelTime}) {
        connect(radio, &QRadioButton::toggled, this,
                vbkGuarded(this, [this](bool) { RadioLabelFixedClick(); }));
    }
}

void TvbkAxisOptionsDlg::BuildGridPage(QWidget* Page)
{
    TLabels& l = *FLabels;
    GroupGrid = Named(new QGroupBox(QStringLiteral("Grid"), Page), "GroupGrid");
    CheckMinorGrid = Named(new QCheckBox(QStringLiteral("Grid at minor ticks"), GroupGrid), "CheckMinorGrid");
    CheckMajorGrid = Named(new QCheckBox(QStringLiteral("Grid at major ticks"), GroupGrid), "CheckMajorGrid");
    l.GridStyle = new QLabel(QStringLiteral("Style:"), GroupGrid);
    GridLineStyle = Named(new TvbkLineStyleComboBox(GroupGrid), "GridLineStyle");
    GridLineStyle->SetShowNames(false);
    l.GridWidth = new QLabel(QStringLiteral("Width:"), GroupGrid);
    UpDownGridWidth = Named(new TvbkLineWidthUpDown(GroupGrid), "UpDownGridWidth");
    l.GridColor = new QLabel(QStringLiteral("Color:"), GroupGrid);
    GridLineColor = Named(new TvbkColorComboBox(GroupGrid), "GridLineColor");
    GridLineStyle->SetLineWidthUpDown(UpDownGridWidth);
    GridLineStyle->SetLineColorComboBox(GridLineColor);
    GridColorBtn = Named(new QPushButton(QStringLiteral("More colors..."), GroupGrid), "GridColorBtn");
    auto* g = new QGridLayout(GroupGrid);
    Compact(g);
    g->addWidget(CheckMinorGrid, 0, 0, 1, 2);
    g->addWidget(CheckMajorGrid, 1, 0, 1, 2);
    g->addWidget(l.GridStyle, 2, 0);
    g->addWidget(GridLineStyle, 2, 1);
    g->addWidget(l.GridWidth, 2, 2);
    g->addWidget(UpDownGridWidth, 2, 3);
    g->addWidget(l.GridColor, 3, 0);
    g->addWidget(GridLineColor, 3, 1);
    g->addWidget(GridColorBtn, 3, 2, 1, 2);
    g->setColumnStretch(1, 1);
    auto* page = new QHBoxLayout(Page);
    page->setContentsMargins(4, 4, 4, 4);
    page->setSpacing(4);
    auto* column = new QVBoxLayout();
    column->addWidget(GroupGrid);
    column->addStretch(1);
    page->addLayout(column, 1);
    page->addStretch(1);

    connect(GridColorBtn, &QPushButton::clicked, this,
            vbkGuarded(this, [this](bool) { ColorButtonClick(GridLineColor); }));
}

// Only stores the two values; HelpBtnClick passes them on, so they have to be set before the user
// can press Help.
void TvbkAxisOptionsDlg::SetHelp(const std::string& AHelpFile, std::int32_t id_AxisSet)
{
    HelpFile = AHelpFile;
    id_AxisSettings = id_AxisSet;
}

// Makes the controls and their captions follow the flags of the axis values, without loading any
// value. It must run before the axis kind and label kind are applied in SetAxisSettings, since
// ShowMinorControls and UpdateTimeControls read the flags stored here and narrow down what is
// visible.
void TvbkAxisOptionsDlg::ApplyFlags(const TvbkLogLinAxis& AAxis)
{
    const TLabels& l = *FLabels;
    vbkFollowValue({EditkMax, l.Max}, AAxis.cMax());
    vbkFollowValue({EditkMin, l.Min}, AAxis.cMin());
    vbkFollowValue({CBAutoEx}, AAxis.AutoMaxMin());
    vbkFollowValue({RadioAxisTypeLin, RadioAxisTypeLog}, AAxis.AxisType());
    vbkFollowValue({EditTitle, l.Title}, AAxis.Title());
    vbkFollowValue({FontTitle, FontSizeTitle, FontStyleTitle, FontColorTitle, l.TitleFont[0], l.TitleFont[1],
                    l.TitleFont[2], l.TitleFont[3]},
                   AAxis.TitleFont());
    vbkFollowValue({SpinTitleMargin, RadioDist_mm, RadioDist_pix, l.TitleMargin}, AAxis.TitleMargin());
    const TvbkLineStyle& axisStyle = AAxis.AxisStyle();
    vbkFollowValue({ComboAxisStyle, l.AxisStyle}, axisStyle.PenStyle());
    vbkFollowValue({UpDownAxisWidth, l.AxisWidth}, axisStyle.Width());
    vbkFollowValue({ComboAxisColor, AxisColorBtn, l.AxisColor}, axisStyle.Color());
    vbkFollowValue({CBLineBetweenPts}, axisStyle.LineDraw());
    vbkFollowValue({EditMajorTickSpacing, l.Spacing}, AAxis.MajorTickSpace());
    vbkFollowValue({SpinNumMinorTickPrMajor, ComboMinorPrMajor, l.MinorPrMajor}, AAxis.MinorTickPrMajor());
    // The two controls for minor ticks cannot keep this flag themselves, because one of them is
    // hidden for each axis kind. It is stored so that ShowMinorControls can bring the right one
    // back after a change of kind.
    FMinorShown = AAxis.MinorTickPrMajor().Visible();
    vbkFollowValue({SpinMajorTickLength, l.MajorLength}, AAxis.MajorTickLength());
    vbkFollowValue({SpinMinorTickLength, l.MinorLength}, AAxis.MinorTickLength());
    vbkFollowValue({SpinTickNumSpace, l.NumSpace}, AAxis.TickNumSpace());
    const TvbkUnitValue* lengths[3] = {&AAxis.MajorTickLength(), &AAxis.MinorTickLength(),
                                       &AAxis.TickNumSpace()};
    // One pair of unit buttons serves all three lengths, so it stays usable as long as at least
    // one length is enabled, and visible as long as at least one is visible.
    bool anyEnabled = false;
    bool anyVisible = false;
    for (const TvbkUnitValue* length : lengths) {
        anyEnabled = anyEnabled || length->Enabled();
        anyVisible = anyVisible || length->Visible();
    }
    for (QRadioButton* radio : {RadioLength_mm, RadioLength_pix}) {
        radio->setEnabled(anyEnabled);
        radio->setVisible(anyVisible);
    }
    vbkFollowValue({RadioLabelFixed, RadioLabelExp, RadioLabelTime, CBHour, CBMin, CBSec, CBMSec},
                   AAxis.LabelType());
    vbkFollowValue({CheckLabelMinor}, AAxis.LabelMinor());
    vbkFollowValue({CheckLabelMajor}, AAxis.LabelMajor());
    vbkFollowValue({SpinLabelNumDec, l.NumDec}, AAxis.LabelNumDec());
    vbkFollowValue({FontLabel, FontSizeLabel, FontStyleLabel, FontColorLabel, l.LabelFont[0], l.LabelFont[1],
                    l.LabelFont[2], l.LabelFont[3]},
                   AAxis.LabelFont());
    vbkFollowValue({CheckMajorGrid}, AAxis.GridMajor());
    vbkFollowValue({CheckMinorGrid}, AAxis.GridMinor());
    vbkFollowValue(
        {GridLineStyle, UpDownGridWidth, GridLineColor, GridColorBtn, l.GridStyle, l.GridWidth, l.GridColor},
        AAxis.GridStyle());
    // The time buttons go with their edits; UpdateTimeControls shows them
    // on a time axis only.
    MinBtn->setEnabled(AAxis.cMin().Enabled());
    MaxBtn->setEnabled(AAxis.cMax().Enabled());
    TimeBtn->setEnabled(AAxis.MajorTickSpace().Enabled());
    // Index 0 stands for the minimum, 1 for the maximum and 2 for the major tick spacing;
    // UpdateTimeControls reads them in the same order.
    FTimeButtonsShown[0] = AAxis.cMin().Visible();
    FTimeButtonsShown[1] = AAxis.cMax().Visible();
    FTimeButtonsShown[2] = AAxis.MajorTickSpace().Visible();
    FTimeBoxesShown = AAxis.LabelType().Visible();

    // A group box is shown only when at least one value inside it is visible, so that no empty
    // frame with a caption is left on the page.
    const auto anyShown = [](std::initializer_list<const TvbkDialogValue*> Values) {
        for (const TvbkDialogValue* value : Values) {
            if (value->Visible()) {
                return true;
            }
        }
        return false;
    };
    GroupMaxMin->setVisible(anyShown({&AAxis.cMax(), &AAxis.cMin(), &AAxis.AutoMaxMin()}));
    GroupAxisType->setVisible(AAxis.AxisType().Visible());
    GroupTitle->setVisible(anyShown({&AAxis.Title(), &AAxis.TitleFont(), &AAxis.TitleMargin()}));
    GroupAppearance->setVisible(
        anyShown({&axisStyle.PenStyle(), &axisStyle.Width(), &axisStyle.Color(), &axisStyle.LineDraw()}));
    GroupNumberOfTicks->setVisible(anyShown({&AAxis.MajorTickSpace(), &AAxis.MinorTickPrMajor()}));
    // The group of tick lengths reuses the result already worked out for the unit buttons, as it
    // holds the same three values.
    GroupTickLengths->setVisible(anyVisible);
    GroupLabels->setVisible(anyShown({&AAxis.LabelType(), &AAxis.LabelMinor(), &AAxis.LabelMajor(),
                                      &AAxis.LabelNumDec(), &AAxis.LabelFont()}));
    GroupGrid->setVisible(anyShown({&AAxis.GridMajor(), &AAxis.GridMinor(), &AAxis.GridStyle()}));
}

// Loads an axis into the controls. The order matters: flags first, then wide bounds, the range,
// and only then the axis kind, whose handler checks that range. The dialog can be loaded again
// with another axis, so each step must also undo what an earlier axis left behind.
void TvbkAxisOptionsDlg::SetAxisSettings(TvbkLogLinAxis& AAxis)
{
    NoChange = true;
    // The destructor resets NoChange however the method ends, also when an exception leaves it. If
    // the flag stayed set, EditkMaxChange and EditkMinExit would ignore the user from then on.
    struct TDone {
        bool& Flag;
        ~TDone() { Flag = false; }
    } done{NoChange};
    const bool yAxis = AAxis.AxisDirection() == 1;
    setWindowTitle(yAxis ? QStringLiteral("Y-axis options") : QStringLiteral("X-axis options"));
    ApplyFlags(AAxis);

    // An earlier logarithmic axis may have raised the lower bounds to cLogLimit. They are widened
    // again before the new range goes in, so that a range such as -5 to 5 is not judged by the old
    // bounds.
    EditkMax->SetMin(-cRangeBound);
    EditkMax->SetMax(cRangeBound);
    EditkMin->SetMin(-cRangeBound);
    EditkMin->SetMax(cRangeBound);
    // The edits below may report their new values as changes. NoChange keeps EditkMaxChange from
    // clearing this box again.
    CBAutoEx->setChecked(AAxis.AutoMaxMin().Value());
    EditkMax->SetValue(AAxis.cMax().Value());
    EditkMin->SetValue(AAxis.cMin().Value());

    // Checking a kind runs its handler, so a logarithmic axis is checked
    // against the limit already here.
    if (AAxis.AxisType().Value() == atLog) {
        // setChecked on a button that is already checked emits no signal, so in that case the
        // handler is called directly. Without this, a second axis of the same kind would be loaded
        // without the check of its range and without the bounds of its kind.
        if (RadioAxisTypeLog->isChecked()) {
            RadioAxisTypeLogClick();
        } else {
            RadioAxisTypeLog->setChecked(true);
        }
    } else {
        if (RadioAxisTypeLin->isChecked()) {
            RadioAxisTypeLinClick();
        } else {
            RadioAxisTypeLin->setChecked(true);
        }
    }

    EditTitle->setText(QString::fromStdString(AAxis.Title().Value()));
    FTitleFont->Fill(AAxis.TitleFont().Value());
    // This one factor serves the title margin as well as the three tick lengths below.
    const double factor = yAxis ? AAxis.ConvFactor[0] : AAxis.ConvFactor[1];
    const TUnitType marginUnit = AAxis.TitleMargin().UnitType();
    (marginUnit == utmm ? RadioDist_mm : RadioDist_pix)->setChecked(true);
    // The margin is shown in its own unit, so LengthInUnit returns it without converting; only the
    // tick lengths below can need the factor.
    SpinTitleMargin->setValue(LengthInUnit(AAxis.TitleMargin(), marginUnit, factor));

    const TvbkLineStyle& axisStyle = AAxis.AxisStyle();
    ComboAxisStyle->SetLineStyle(axisStyle.PenStyle().Value());
    ComboAxisStyle->SetLineWidth(axisStyle.Width().IntValue());
    ComboAxisStyle->SetLineColor(axisStyle.Color().Value());
    CBLineBetweenPts->setChecked(axisStyle.LineDraw().Value());

    // The spacing is shown as stored, even above the range's span: the
    // range check comes when the user leaves the edit, not as a box before
    // the dialog is up.
    EditMajorTickSpacing->SetMax(std::fabs(AAxis.cMax().Value() - AAxis.cMin().Value()));
    // Validation is off just while the stored value is set, and must be switched on again
    // afterwards for the user's own entries.
    EditMajorTickSpacing->SetValidate(vaNone);
    EditMajorTickSpacing->SetValue(AAxis.MajorTickSpace().Value());
    EditMajorTickSpacing->SetValidate(vaMessage);

    const std::int32_t minor = AAxis.MinorTickPrMajor().IntValue();
    // Asks the button and not the axis, because RadioAxisTypeLogClick may have refused the range
    // and gone back to linear. The minor tick control then matches the kind the dialog really
    // shows.
    const bool logAxis = RadioAxisTypeLog->isChecked();
    ShowMinorControls(logAxis);
    if (logAxis) {
        // This replaces the choice RadioAxisTypeLogClick made from the spin edit, which may still
        // hold the number of an axis loaded earlier. A stored count that the list does not offer
        // leaves it without a selection.
        ComboMinorPrMajor->setCurrentIndex(LogMinorItem(minor));
    } else {
        SpinNumMinorTickPrMajor->setValue(minor);
    }

    // The unit of the major tick length decides for all three. If the major length is in mm and
    // the minor one in pixels, the minor length is converted to mm for display, provided the
    // factor is usable.
    const TUnitType lengthUnit = AAxis.MajorTickLength().UnitType();
    (lengthUnit == utmm ? RadioLength_mm : RadioLength_pix)->setChecked(true);
    SpinMajorTickLength->setValue(LengthInUnit(AAxis.MajorTickLength(), lengthUnit, factor));
    SpinMinorTickLength->setValue(LengthInUnit(AAxis.MinorTickLength(), lengthUnit, factor));
    SpinTickNumSpace->setValue(LengthInUnit(AAxis.TickNumSpace(), lengthUnit, factor));

    switch (AAxis.LabelType().Value()) {
        case ltExponential:
            RadioLabelExp->setChecked(true);
            break;
        case ltTimeAxis:
            RadioLabelTime->setChecked(true);
            break;
        case ltFixed:
        default:
            RadioLabelFixed->setChecked(true);
            break;
    }
    const TTimeOptions options = AAxis.TimeOptions;
    // The boxes are filled for each label kind, even while hidden, so that switching to Time shows
    // the options stored in the axis.
    CBHour->setChecked(HasTimeOpt(options, toHour));
    CBMin->setChecked(HasTimeOpt(options, toMin));
    CBSec->setChecked(HasTimeOpt(options, toSec));
    CBMSec->setChecked(HasTimeOpt(options, toMSec));
    // Needed in addition to the button handlers: if the right label kind was checked already, no
    // signal came, yet ApplyFlags may have changed which time controls are allowed.
    UpdateTimeControls();
    CheckLabelMinor->setChecked(AAxis.LabelMinor().Value());
    CheckLabelMajor->setChecked(AAxis.LabelMajor().Value());
    SpinLabelNumDec->setValue(AAxis.LabelNumDec().IntValue());
    FLabelFont->Fill(AAxis.LabelFont().Value());

    CheckMajorGrid->setChecked(AAxis.GridMajor().Value());
    CheckMinorGrid->setChecked(AAxis.GridMinor().Value());
    const TvbkLineStyle& gridStyle = AAxis.GridStyle();
    GridLineStyle->SetLineStyle(gridStyle.PenStyle().Value());
    GridLineStyle->SetLineWidth(gridStyle.Width().IntValue());
    GridLineStyle->SetLineColor(gridStyle.Color().Value());
}

namespace {

// Pen style, width and colour of a line style from its linked lists, each
// part by its own flags.
void WriteLineStyle(TvbkLineStyle& Style, TvbkLineStyleComboBox& Box, const TvbkLineWidthUpDown& Width)
{
    // A width typed into the up-down (not stepped) reaches the list here,
    // with the rule that a wide line is solid.
    if (Width.value() != Box.LineWidth()) {
        Box.SetLineWidth(Width.value());
    }
    // The pen style is read after the width has been passed to the list, because the rule for wide
    // lines can change the style. Read earlier, it could end up in the axis as a broken line with
    // a wide width.
    if (vbkWriteBack(Style.PenStyle())) {
        Style.PenStyle().SetValue(Box.LineStyle());
    }
    if (vbkWriteBack(Style.Width())) {
        Style.Width().SetIntValue(Box.LineWidth());
    }
    if (vbkWriteBack(Style.Color())) {
        Style.Color().SetValue(Box.LineColor());
    }
}

}  // namespace

// Writes the controls back into an axis, normally after the dialog was accepted. Each value is
// written only if vbkWriteBack agrees, so a value it turns down keeps what it had. The axis kind
// comes after the range and before the minor ticks, since it depends on the one and decides the
// other.
void TvbkAxisOptionsDlg::GetAxisSettings(TvbkLogLinAxis& AAxis)
{
    // The range first: the kind refuses a logarithm of the old range.
    if (vbkWriteBack(AAxis.cMax())) {
        AAxis.cMax().SetValue(EditkMax->Value());
    }
    if (vbkWriteBack(AAxis.cMin())) {
        AAxis.cMin().SetValue(EditkMin->Value());
    }
    if (vbkWriteBack(AAxis.AutoMaxMin())) {
        AAxis.AutoMaxMin().SetValue(CBAutoEx->isChecked());
    }
    if (vbkWriteBack(AAxis.AxisType())) {
        // The new kind is set on a copy that starts as a full assignment of the present one, and
        // then goes through SetAxisType. Setting the value in place, as is done for the other
        // settings, would bypass the method that can refuse it.
        TDvbkAxisType kind;
        kind.Assign(AAxis.AxisType());
        kind.SetValue(RadioAxisTypeLog->isChecked() ? atLog : atLinear);
        AAxis.SetAxisType(kind);
    }
    if (vbkWriteBack(AAxis.Title())) {
        AAxis.Title().SetValue(EditTitle->text().toStdString());
    }
    if (vbkWriteBack(AAxis.TitleFont())) {
        AAxis.TitleFont().SetValue(FTitleFont->Result());
    }
    if (vbkWriteBack(AAxis.TitleMargin())) {
        AAxis.TitleMargin().SetUnitValue(SpinTitleMargin->value());
        AAxis.TitleMargin().SetUnitType(RadioDist_mm->isChecked() ? utmm : utPix);
    }
    WriteLineStyle(AAxis.AxisStyle(), *ComboAxisStyle, *UpDownAxisWidth);
    if (vbkWriteBack(AAxis.AxisStyle().LineDraw())) {
        AAxis.AxisStyle().LineDraw().SetValue(CBLineBetweenPts->isChecked());
    }
    if (vbkWriteBack(AAxis.MajorTickSpace())) {
        AAxis.MajorTickSpace().SetValue(EditMajorTickSpacing->Value());
    }
    if (vbkWriteBack(AAxis.MinorTickPrMajor())) {
        // Goes by the kind the axis has now, not by the radio button, so the count fits the axis
        // even if its kind was not written back.
        if (AAxis.AxisType().Value() == atLog) {
            const int item = ComboMinorPrMajor->currentIndex();
            // Item 3 writes 10, for example. Without a selection the index is -1, which must not
            // be used on the array, so 8 is written instead.
            AAxis.MinorTickPrMajor().SetIntValue(item >= 0 && item < 7 ? cLogMinorCounts[item] : 8);
        } else {
            AAxis.MinorTickPrMajor().SetIntValue(SpinNumMinorTickPrMajor->value());
        }
    }
    const TUnitType lengthUnit = RadioLength_mm->isChecked() ? utmm : utPix;
    const std::pair<TvbkUnitValue*, QSpinBox*> lengths[3] = {{&AAxis.MajorTickLength(), SpinMajorTickLength},
                                                             {&AAxis.MinorTickLength(), SpinMinorTickLength},
                                                             {&AAxis.TickNumSpace(), SpinTickNumSpace}};
    for (const auto& [length, spin] : lengths) {
        if (vbkWriteBack(*length)) {
            // Number and unit are written as a pair. The spin edit's number only has meaning in
            // the unit of the buttons, so changing one without the other would change the length.
            length->SetUnitValue(spin->value());
            length->SetUnitType(lengthUnit);
        }
    }
    if (vbkWriteBack(AAxis.LabelType())) {
        if (RadioLabelTime->isChecked()) {
            AAxis.LabelType().SetValue(ltTimeAxis);
            // Starting from 0 makes an unchecked box remove its option. With Hours and Min.
            // checked, exactly those two bits are set. The options are written only for the Time
            // kind; with the other two kinds the axis keeps the ones it had.
            TTimeOptions options = 0;
            if (CBHour->isChecked()) {
                options |= TimeOpt(toHour);
            }
            if (CBMin->isChecked()) {
                options |= TimeOpt(toMin);
            }
            if (CBSec->isChecked()) {
                options |= TimeOpt(toSec);
            }
            if (CBMSec->isChecked()) {
                options |= TimeOpt(toMSec);
            }
            AAxis.TimeOptions = options;
        } else {
            AAxis.LabelType().SetValue(RadioLabelExp->isChecked() ? ltExponential : ltFixed);
        }
    }
    if (vbkWriteBack(AAxis.LabelMinor())) {
        AAxis.LabelMinor().SetValue(CheckLabelMinor->isChecked());
    }
    if (vbkWriteBack(AAxis.LabelMajor())) {
        AAxis.LabelMajor().SetValue(CheckLabelMajor->isChecked());
    }
    if (vbkWriteBack(AAxis.LabelNumDec())) {
        AAxis.LabelNumDec().SetIntValue(SpinLabelNumDec->value());
    }
    if (vbkWriteBack(AAxis.LabelFont())) {
        AAxis.LabelFont().SetValue(FLabelFont->Result());
    }
    if (vbkWriteBack(AAxis.GridMajor())) {
        AAxis.GridMajor().SetValue(CheckMajorGrid->isChecked());
    }
    if (vbkWriteBack(AAxis.GridMinor())) {
        AAxis.GridMinor().SetValue(CheckMinorGrid->isChecked());
    }
    WriteLineStyle(AAxis.GridStyle(), *GridLineStyle, *UpDownGridWidth);
}

// Picks the control that fits the axis kind. If the axis hides its minor tick count, FMinorShown
// is false and both stay hidden.
void TvbkAxisOptionsDlg::ShowMinorControls(bool LogAxis)
{
    SpinNumMinorTickPrMajor->setVisible(FMinorShown && !LogAxis);
    ComboMinorPrMajor->setVisible(FMinorShown && LogAxis);
}

// Typing a limit means that the user wants a fixed range, so the automatic one is switched off.
// Both range edits call this.
void TvbkAxisOptionsDlg::EditkMaxChange()
{
    if (!NoChange) {
        CBAutoEx->setChecked(false);
    }
}

// Runs when either range edit is left, and puts the pair in order before the spacing is derived
// from it. With an automatic range, or while an axis is being loaded, the limits and the spacing
// stay as they are.
void TvbkAxisOptionsDlg::EditkMinExit()
{
    if (NoChange || CBAutoEx->isChecked()) {
        return;
    }
    try {
        double kMax = EditkMax->Value();
        double kMin = EditkMin->Value();
        // Limits entered the wrong way round are exchanged, not refused: a maximum of 2 and a
        // minimum of 10 become 10 and 2. The span is then 8, the largest spacing allowed is 8 and
        // the suggested one 0.8.
        if (kMax < kMin) {
            std::swap(kMax, kMin);
            EditkMax->SetValue(kMax);
            EditkMin->SetValue(kMin);
        }
        // Equal limits would give a span of zero and with it a spacing of zero. With 5 in both
        // edits the maximum is moved up by cLogLimit.
        if (kMax - kMin < cLogLimit) {
            kMax = kMin + cLogLimit;
            EditkMax->SetValue(kMax);
        }
        const double span = std::fabs(kMax - kMin);
        // Limits near both ends of the allowed bounds, such as -1.7e308 and 1.7e308, lie further
        // apart than a double can hold, and the difference becomes infinity. Throwing here skips
        // both changes to the spacing and goes straight to the handler below.
        if (!std::isfinite(span)) {
            throw std::overflow_error("range");
        }
        // The maximum is raised before the value is set. After a change of range from 0..1 to
        // 0..100, the new spacing of 10 would lie above the old maximum of 1.
        EditMajorTickSpacing->SetMax(span);
        EditMajorTickSpacing->SetValue(span / 10);
    } catch (const std::exception&) {
        // A range that cannot be measured leaves the spacing as it is.
    }
    CBAutoEx->setChecked(false);
}

// Checks the range before the logarithmic kind is accepted. It runs when the button is switched
// on, by the user or by code, and is called directly by SetAxisSettings when the button was on
// already.
void TvbkAxisOptionsDlg::RadioAxisTypeLogClick()
{
    const double kMax = EditkMax->Value();
    const double kMin = EditkMin->Value();
    if (kMax <= cLogLimit || kMin <= cLogLimit) {
        vbkShowError(this, QStringLiteral("Numbers less than 1E-10 on log-axis are not allowed"));
        // Checking the linear button emits its toggled signal, so RadioAxisTypeLinClick runs and
        // restores the wide bounds and the spin edit. The dialog is thus back in a consistent
        // linear state before the focus moves.
        RadioAxisTypeLin->setChecked(true);
        // If both limits are refused, the maximum gets the focus first. With a maximum of 100 and
        // a minimum of 0, it is the minimum.
        FocusRefused(kMax <= cLogLimit ? EditkMax : EditkMin);
        return;
    }
    // The bounds are raised only after both values have passed, so an edit never holds a value
    // that was refused and a bound that excludes it.
    EditkMax->SetMin(cLogLimit);
    EditkMin->SetMin(cLogLimit);
    ShowMinorControls(true);
    // Carries the count over from the linear control: 10 in the spin edit selects the fourth item,
    // while 9 is not offered and leaves the list without a selection.
    ComboMinorPrMajor->setCurrentIndex(LogMinorItem(SpinNumMinorTickPrMajor->value()));
}

// Lifts the lower bounds again, so that zero and negative limits can be entered, and swaps the
// list for the spin edit.
void TvbkAxisOptionsDlg::RadioAxisTypeLinClick()
{
    ShowMinorControls(false);
    EditkMax->SetMin(-cRangeBound);
    EditkMin->SetMin(-cRangeBound);
}

// Puts the user into the edit whose value was refused. While an axis is being loaded the dialog
// may not be on screen yet; the edit is then remembered in FPendingFocus, and showEvent finishes
// the job.
void TvbkAxisOptionsDlg::FocusRefused(TvbkNumInp* Edit)
{
    if (isVisible()) {
        Edit->setFocus(Qt::OtherFocusReason);
        Edit->selectAll();
        // An older request is dropped here, so that a later show does not move the focus to an
        // edit that no longer matters.
        FPendingFocus = nullptr;
    } else {
        FPendingFocus = Edit;
    }
}

void TvbkAxisOptionsDlg::showEvent(QShowEvent* Event)
{
    QDialog::showEvent(Event);
    // Spontaneous show events come from the window system, for instance when a minimized window is
    // restored. They are passed over, so that only a show made by the program uses up the request.
    if (FPendingFocus != nullptr && !Event->spontaneous()) {
        TvbkNumInp* edit = FPendingFocus;
        // Cleared before the timer is started, so the request is carried out once. The timer has
        // the edit as its context object, so Qt drops the call if the edit is destroyed before it
        // fires.
        FPendingFocus = nullptr;
        // Once the window is up, so that the focus lands in it.
        QTimer::singleShot(0, edit, [this, edit] {
            vbkEventBoundary(this, [&] {
                // The range edits are on the first page; if another one were in front, the edit
                // would be hidden and could not take the focus visibly.
                PageControl->setCurrentIndex(0);
                edit->setFocus(Qt::OtherFocusReason);
                edit->selectAll();
            });
        });
    }
}

void TvbkAxisOptionsDlg::RadioLabelFixedClick()
{
    UpdateTimeControls();
}

// The one place that decides about the time controls. Each is shown only if the Time label kind is
// chosen and the flag kept by ApplyFlags allows it. The flags are kept apart from the widgets
// because a hidden widget no longer tells why it is hidden.
void TvbkAxisOptionsDlg::UpdateTimeControls()
{
    const bool time = RadioLabelTime->isChecked();
    for (QCheckBox* box : {CBHour, CBMin, CBSec, CBMSec}) {
        box->setVisible(time && FTimeBoxesShown);
    }
    MinBtn->setVisible(time && FTimeButtonsShown[0]);
    MaxBtn->setVisible(time && FTimeButtonsShown[1]);
    TimeBtn->setVisible(time && FTimeButtonsShown[2]);
}

// Lets the user enter a range limit or the tick spacing as a time. The edit's present value and
// bounds are handed to the time dialog, and the result comes back in seconds. Cancelling leaves
// the edit untouched.
void TvbkAxisOptionsDlg::TimeButtonClick(TvbkNumInp* Target)
{
    // The dialog has this window as parent but is owned by the local pointer. Deleting a QObject
    // takes it off its parent first, so it is not deleted a second time with the window.
    const auto dialog = std::make_unique<TvbkTimeDlg>(this);
    dialog->SetTime(Target->Value(), Target->Min(), Target->Max());
    if (dialog->ShowModal() != QDialog::Accepted) {
        return;
    }
    const double seconds = dialog->EditSec->Value();
    // Forces the result into the bounds of the edit. With bounds of 0 and 100, a time of 120
    // seconds becomes 100, -5 becomes 0 and 50 stays as it is.
    if (seconds < Target->Max()) {
        Target->SetValue(seconds > Target->Min() ? seconds : Target->Min());
    } else {
        Target->SetValue(Target->Max());
    }
}

// Serves the axis line and the grid line alike. The dialog opens with the colour the box has now,
// and the box changes only when the choice is accepted.
void TvbkAxisOptionsDlg::ColorButtonClick(TvbkLineColorComboBox* Box)
{
    QColorDialog dialog(vbkToQColor(Box->SelectedColor()), this);
    dialog.setObjectName(QStringLiteral("ColorDialog"));
    dialog.setOption(QColorDialog::DontUseNativeDialog);
    if (dialog.exec() == QDialog::Accepted) {
        Box->SetSelectedColor(vbkFromQColor(dialog.currentColor()));
    }
}

void TvbkAxisOptionsDlg::HelpBtnClick()
{
    vbkShowDialogHelp(HelpFile, id_AxisSettings);
}

// Pressing Enter can trigger the default button while a range edit still has the focus, so its
// exit handler has not run yet. Moving the focus to the other range edit makes EditkMinExit sort
// the limits and derive the spacing, and GetAxisSettings then reads the corrected values.
void TvbkAxisOptionsDlg::OkBtnClick()
{
    // The range check of the edit being left runs before the dialog closes.
    if (EditkMin->hasFocus()) {
        EditkMax->setFocus(Qt::TabFocusReason);
    } else if (EditkMax->hasFocus()) {
        EditkMin->setFocus(Qt::TabFocusReason);
    }
    accept();
}
