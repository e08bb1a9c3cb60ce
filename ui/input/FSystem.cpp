/*
 * Runs the input page for one refrigeration or heating system, with tabs for configuration,
 * suction side, discharge side and groundwater cooling. SetValues keeps a pointer to the system
 * and fills the controls and sub-frames; GetValues writes the side frames and the groundwater page
 * back into it. A type change, from a click or from loading, goes through RunTypeChange, which
 * stores the type, chooses what is visible and lays the page out again. FSafeCall mutes reactions
 * to type and option changes made from code, FIgnoreCapChange mutes capacity callbacks, and
 * FValuesAssigned holds back layout on resize until SetValues has run once.
 */
#include "FSystem.h"
#include "UvbkPictureFile.h"

#include "CvbkCheckCollapse.h"
#include "CvbkEnabledGroupBox.h"
#include "CvbkInputWarnings.h"
#include "CvbkNumInp.h"
#include "CvbkProductVersionHandler.h"
#include "FDischargeSideHP.h"
#include "FSuctionSideHP.h"
#include "UvbkColorValues.h"
#include "UvbkEventBoundary.h"
#include "UvbkSideFrameTools.h"
#include "UvbkTranslate.h"
#include "Zav.Base.FileUtils.h"
#include "Zav.Pack.Properties.h"
#include "Zav.PackSystem.GroundWaterCooling.h"
#include "Zav.PackSystem.ReferenceCapacity.h"
#include "Zav.PackSystem.h"
#include "Zav.Units.BasicUnits.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QTabBar>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

using Q = TvbkFrameQuantity;

// Types that use the heat-pump frames. They bring in the heat-pump discharge warnings, skip the
// MT/LT temperature comparison in AddWarnings and never show the LT options.
constexpr TvbkSystemTypes HeatingTypes{stOneStageHP, stTwoStageCascadeHP, stOneStageTransHP, stBoiler};
// Refrigeration types with a single pack. Besides keeping the LT suction side hidden, membership
// here is what makes the groundwater tab appear.
constexpr TvbkSystemTypes SinglePackRefrigTypes{stOneStage, stOneStageTrans, stOneStageTransParallel,
                                                stOneStageTransEjector, stOneStageTransEjectorParallel};
// Types for which ArrangePackPanels gives the whole height to one pack panel. stTwoStageCascadeHP
// is a heating type but is left out, because it needs the LT panel as well.
constexpr TvbkSystemTypes SinglePackTypes =
    SinglePackRefrigTypes + TvbkSystemTypes{stOneStageHP, stOneStageTransHP, stBoiler};
// Types whose MT pack panel gets two thirds of the height and a larger minimum, instead of an even
// split with the LT panel.
constexpr TvbkSystemTypes TwoStageParallelTypes{stTwoStageTransParallel, stTwoStageTransEjectorParallel,
                                                stTwoStageTransOpenIntercoolerParallel};
// Types without the MT options group.
constexpr TvbkSystemTypes NoOptionsTypes{stTwoStageLiquidInjection,
                                         stOneStageHP,
                                         stOneStageTransParallel,
                                         stTwoStageTransParallel,
                                         stOneStageTransEjector,
                                         stTwoStageCascadeHP,
                                         stTwoStageTransEjector,
                                         stTwoStageTransEjectorParallel,
                                         stOneStageTransHP,
                                         stOneStageTransEjectorParallel,
                                         stBoiler,
                                         stTwoStageTransOpenIntercoolerParallel};

// One row describes one radio button. Page is an index into TypePages, Name becomes the object
// name, and Caption stays untranslated here and is translated when the button is made. A Hidden
// row still gets a button, so a loaded system of that type has something to check.
struct TTypeButton {
    int Page;
    const char* Name;
    const char* Caption;
    TvbkSystemType Type;
    bool Hidden;
};

// The order of rows within a page is the order on screen. Each type may appear once: TypePage
// stops at the first match, while FSystemRBs would keep the last button made for the type.
const TTypeButton TypeButtons[] = {
    {0, "RBSysType0", "One stage", stOneStage, false},
    {0, "RBSysType1", "One stage transcritical", stOneStageTrans, false},
    {0, "RBSysType14", "One stage transcritical, parallel compression", stOneStageTransParallel, false},
    {0, "RBSysType16", "One stage transcritical with ejector", stOneStageTransEjector, false},
    {0, "RBSysType21", "One stage transcritical, ejector, parallel compression",
     stOneStageTransEjectorParallel, false},
    {1, "RBSysType2", "Two one stage", stTwoOneStage, false},
    {1, "RBSysType3", "Two one stage, common cond.", stTwoOneStageCommon, false},
    {1, "RBSysType11", "Two one stage subcooling", stTwoOneStageSubCool, true},
    {1, "RBSysType12", "Two one stage, common cond. subcooling", stTwoOneStageSubCoolCommon, true},
    {2, "RBSysType5", "Cascade", stTwoStageCascade, false},
    {2, "RBSysType6", "Cascade, transcritical", stTwoStageCascadeTrans, false},
    {2, "RBSysType7", "Cascade, CO2", stTwoStageCascadeCO2, false},
    {3, "RBSysType4", "Two stage transcritical", stTwoStageTrans, false},
    {3, "RBSysType15", "Two stage transcritical, parallel compression", stTwoStageTransParallel, false},
    {3, "RBSysType18", "Two stage transcritical, ejector", stTwoStageTransEjector, false},
    {3, "RBSysType19", "Two stage transcritical, ejector, PC", stTwoStageTransEjectorParallel, false},
    {3, "RBSysType23", "Two stage transcritical, open intercooler", stTwoStageTransOpenIntercooler, false},
    {3, "RBSysType24", "Two stage transcritical, open intercooler, PC",
     stTwoStageTransOpenIntercoolerParallel, false},
    {3, "RBSysType8", "Two stage open intercooler", stTwoStageOpenIntercooler, false},
    {3, "RBSysType10", "Two stage liquid injection", stTwoStageLiquidInjection, false},
    {3, "RBSysType9", "Two stage closed intercooler", stTwoStageClosedIntercooler, false},
    {4, "RBSysType13", "Heat pump, subcritical", stOneStageHP, false},
    {4, "RBSysType20", "Heat pump, transcritical", stOneStageTransHP, false},
    {4, "RBSysTypeTwoStageCascadeHP", "Cascade heat pump, subcritical", stTwoStageCascadeHP, false},
    {4, "RBSysTypeBoiler", "Boiler system", stBoiler, false},
};

// The page of PCSystemTypes that holds the type's button; -1 for none.
int TypePage(TvbkSystemType AType)
{
    for (const TTypeButton& b : TypeButtons) {
        if (b.Type == AType) {
            return b.Page;
        }
    }
    return -1;
}

// A small tab picture: a coloured badge with a sign.
QIcon TabIcon(QColor Color, const QString& Sign)
{
    // A new pixmap has undefined content, so it is made transparent before the badge is painted.
    QPixmap pixmap(24, 24);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Color);
    painter.setPen(Color.darker(140));
    // The half-pixel inset leaves room for the outline and its antialiasing: the badge runs from
    // 1.5 to 22.5 in a 24 pixel picture.
    painter.drawRoundedRect(QRectF(1.5, 1.5, 21, 21), 4, 4);
    painter.setPen(Qt::white);
    QFont font = painter.font();
    font.setBold(true);
    font.setPixelSize(12);
    painter.setFont(font);
    painter.drawText(QRect(0, 0, 24, 24), Qt::AlignCenter, Sign);
    return QIcon(pixmap);
}

// A schematic of the wells: the cold well feeds the cooler (cooling) or the
// hot well feeds the balance cooler (balancing).
QPixmap GroundWaterPicture(const QString& Caption, bool Balancing)
{
    // The width of 430 equals that of the left column of groups in CreateGroundWaterPage, so the
    // pictures line up with what stands above them.
    QPixmap pixmap(430, 150);
    pixmap.fill(Qt::white);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor cold(0x1F, 0x5F, 0xBF);
    const QColor hot(0xC0, 0x30, 0x30);
    // The ground starts at y = 70, and the wells are drawn from 40 to 140, so they stick out above
    // the surface and end inside the ground.
    painter.fillRect(QRect(0, 70, 430, 80), QColor(0xE8, 0xE0, 0xD0));
    painter.setPen(Qt::black);
    painter.drawText(QRect(8, 4, 200, 20), Qt::AlignLeft | Qt::AlignVCenter, Caption);
    // The two wells.
    painter.setPen(QPen(cold, 6));
    painter.drawLine(100, 40, 100, 140);
    painter.setPen(QPen(hot, 6));
    painter.drawLine(330, 40, 330, 140);
    // The exchanger on top and the flow between the wells.
    painter.setPen(QPen(Qt::black, 1.5));
    painter.setBrush(QColor(0xF0, 0xF0, 0xF0));
    painter.drawRect(QRect(165, 22, 100, 36));
    painter.drawText(QRect(165, 22, 100, 36), Qt::AlignCenter,
                     Balancing ? vbkTranslate("Balance cooler") : vbkTranslate("Cooler"));
    // The water changes colour in the exchanger. It arrives in the colour of the well it leaves
    // and goes on in the colour of the well it enters.
    const QColor from = Balancing ? hot : cold;
    const QColor to = Balancing ? cold : hot;
    painter.setPen(QPen(from, 3));
    // The pipe runs at y = 40. For cooling it goes from the cold well at 100 to the exchanger's
    // left edge at 165, then from 265 to the hot well at 330. Balancing runs the same path from
    // right to left.
    painter.drawLine(Balancing ? 330 : 100, 40, Balancing ? 265 : 165, 40);
    painter.setPen(QPen(to, 3));
    painter.drawLine(Balancing ? 165 : 265, 40, Balancing ? 100 : 330, 40);
    painter.setBrush(to);
    painter.setPen(Qt::NoPen);
    // The arrow stops short of the receiving well so that the 6 pixel wide well line stays
    // visible. For cooling the tip is at 324 and the base at 314, pointing right to the well at
    // 330; for balancing they are at 106 and 116, pointing left.
    const int tip = Balancing ? 106 : 324;
    const int dir = Balancing ? 1 : -1;
    painter.drawPolygon(QPolygon({QPoint(tip, 40), QPoint(tip + dir * 10, 34), QPoint(tip + dir * 10, 46)}));
    return pixmap;
}

// Makes a frameless scroll area owned by Parent. Automatic resizing of the contents is off, so the
// contents keep the size that ArrangePackPanels or ArrangeSidePanels gives them, and scroll bars
// appear when that is larger than the viewport.
QScrollArea* NewScrollBox(QWidget* Parent, const char* Name)
{
    auto* box = new QScrollArea(Parent);
    box->setObjectName(QString::fromLatin1(Name));
    box->setWidgetResizable(false);
    box->setFrameShape(QFrame::NoFrame);
    return box;
}

// The inner widget of a scroll box that holds its panels.
QWidget* ScrollContents(QScrollArea* Box)
{
    // The contents are made on the first call and returned by later ones. CreateControls and
    // CreateSubFrames can therefore both ask for them and get the same parent. setWidget takes
    // ownership, which is why the widget is created without a parent.
    if (Box->widget() == nullptr) {
        auto* contents = new QWidget();
        contents->setObjectName(Box->objectName() + QStringLiteral("Contents"));
        Box->setWidget(contents);
    }
    return Box->widget();
}

// Builds the text that replaces a %s in a warning: the edit's own text and the temperature unit in
// brackets. The space at each end belongs to the result.
QString EditText(TvbkNumInp* Edit)
{
    return QStringLiteral(" (") + Edit->text() + QStringLiteral(" ") +
           QString::fromStdString(TemperatureUnitStr()) + QStringLiteral(") ");
}

// Within 0.1 of each other counts as equal.
bool AtLeast(double a, double b)
{
    // The tolerance makes "very close" count too: -10.05 against -10 gives true, since they differ
    // by 0.05, while -10.5 against -10 gives false. AddWarnings passes edit values directly, so
    // the 0.1 is in the unit on display.
    return a >= b || std::abs(a - b) <= 0.1;
}

}  // namespace

// ---------------------------------------------------------------------------
// The picture

TvbkSystemImage::TvbkSystemImage(QWidget* Parent) : QWidget(Parent)
{
    setObjectName(QStringLiteral("ImageSystem"));
    // paintEvent fills the whole widget with white itself, so Qt need not fill the background
    // first.
    setAutoFillBackground(false);
}

// Works together with the scroll area around it, which is set to resize its widget: the widget
// grows with the viewport but not below the minimum size set here.
void TvbkSystemImage::SetPicture(const QImage& Value)
{
    FPicture = Value;
    // A picture larger than the room left for it is scrolled, never cut.
    setMinimumSize(FPicture.size());
    update();
}

void TvbkSystemImage::Clear()
{
    FPicture = QImage();
    // Without this reset the minimum size of the last picture would remain, and an empty diagram
    // would still show scroll bars.
    setMinimumSize(0, 0);
    update();
}

void TvbkSystemImage::paintEvent(QPaintEvent*)
{
    vbkEventBoundary(this, [&] {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        if (!FPicture.isNull()) {
            // Scale 1, no smoothing: the picture's pixels as they are.
            painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
            // Centres the picture: in a widget 400 wide, a picture 300 wide starts at x = 50. The
            // minimum size set in SetPicture keeps these offsets from going negative in normal
            // layout.
            const QPoint at((width() - FPicture.width()) / 2, (height() - FPicture.height()) / 2);
            painter.drawImage(at, FPicture);
        }
    });
}

// ---------------------------------------------------------------------------
// Construction

TFrameSystem::TFrameSystem(QWidget* AOwner) : QWidget(AOwner)
{
    // The frame needs a version handler for its sub-frames and for the diagram folder, so
    // construction without one is refused. Use CreateVersion.
    throw ENotSupportedException(UseCreateVersionMessage);
}

// The order matters: CreateSubFrames puts its frames into panels made by CreateControls, and the
// unit labels can be written only when both the labels and the unit system exist. The handler is
// kept by pointer and must outlive the frame's use of it.
TFrameSystem::TFrameSystem(QWidget* AOwner, TvbkProductVersionHandler& AProductVersionHandler)
    : QWidget(AOwner), FProductVersionHandler(&AProductVersionHandler)
{
    setObjectName(QStringLiteral("FrameSystem"));
    // Initialises the unit system only if nobody has done so yet, so that a unit choice already
    // made is left alone.
    if (!UnitSystemInitialized()) {
        InitUnitSystem();
    }
    CreateControls();
    CreateSubFrames();
    PCSystem->setCurrentIndex(0);
    // No system is bound yet. RunTypeChange shows the tab once a type that supports groundwater
    // cooling is set.
    SetGroundWaterTabVisible(false);
    CGBGWCooling->SetAutoHeight(false);
    PCSystemTypes->setCurrentIndex(0);
    WriteGroundWaterUnitLabels();
}

TFrameSystem* TFrameSystem::CreateVersion(QWidget* AOwner, TvbkProductVersionHandler& AProductVersionHandler)
{
    return new TFrameSystem(AOwner, AProductVersionHandler);
}

TFrameSystem::~TFrameSystem()
{
    // The handler belongs to the caller, so only the pointer is dropped.
    FProductVersionHandler = nullptr;
}

// Builds the four main tabs and the empty panels that CreateSubFrames fills later. The tab order
// is fixed: RunTypeChange and PCSystemChange address the suction side as index 1, and
// PCSystemChange the discharge side as index 2.
void TFrameSystem::CreateControls()
{
    auto* main = new QVBoxLayout(this);
    main->setContentsMargins(0, 0, 0, 0);
    PCSystem = new QTabWidget(this);
    PCSystem->setObjectName(QStringLiteral("PCSystem"));
    PCSystem->setIconSize(QSize(24, 24));
    PCSystem->tabBar()->setStyleSheet(QStringLiteral("QTabBar::tab { height: 40px; padding: 0 10px; }"));
    main->addWidget(PCSystem);

    TSPackConfig = new QWidget();
    TSPackConfig->setObjectName(QStringLiteral("TSPackConfig"));
    TSSuctionSide = new QWidget();
    TSSuctionSide->setObjectName(QStringLiteral("TSSuctionSide"));
    TSDischargeSide = new QWidget();
    TSDischargeSide->setObjectName(QStringLiteral("TSDischargeSide"));
    TSGroundWater = new QWidget();
    TSGroundWater->setObjectName(QStringLiteral("TSGroundWater"));
    PCSystem->addTab(TSPackConfig, TabIcon(QColor(0x2E, 0x7D, 0x32), QStringLiteral("S")),
                     vbkTranslate("System configuration"));
    PCSystem->addTab(TSSuctionSide, TabIcon(QColor(0x15, 0x65, 0xC0), QStringLiteral("E")),
                     vbkTranslate("Suction side"));
    PCSystem->addTab(TSDischargeSide, TabIcon(QColor(0xC6, 0x28, 0x28), QStringLiteral("C")),
                     vbkTranslate("Discharge side"));
    // The index stays valid when tabs are hidden, because hiding a tab in a QTabWidget does not
    // renumber the others.
    FGroundWaterIndex =
        PCSystem->addTab(TSGroundWater, TabIcon(QColor(0x00, 0x83, 0x8F), QStringLiteral("G")),
                         vbkTranslate("Groundwater cooling"));
    // Connected after the tabs are added, because the first addTab already moves the current index
    // from -1 to 0 and would be reported as a page change.
    connect(PCSystem, &QTabWidget::currentChanged, this,
            vbkGuarded(this, [this](int Index) { PCSystemChange(Index); }));

    // Page 0: the choice on the left with the diagram below, the packs right.
    auto* config = new QHBoxLayout(TSPackConfig);
    auto* left = new QWidget(TSPackConfig);
    left->setObjectName(QStringLiteral("PanelSystemChoice"));
    left->setFixedWidth(430);
    auto* leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(4, 4, 4, 4);
    RBReferenceSystem = new QRadioButton(vbkTranslate("Reference system"), left);
    RBReferenceSystem->setObjectName(QStringLiteral("RBReferenceSystem"));
    // Taken out of Qt's automatic exclusivity, since UpdateReferenceSystem has to be able to
    // uncheck this button from code, independent of other radio buttons.
    RBReferenceSystem->setAutoExclusive(false);
    connect(RBReferenceSystem, &QRadioButton::clicked, this,
            vbkGuarded(this, [this](auto&&...) { RBReferenceSystemClick(); }));
    leftLayout->addWidget(RBReferenceSystem);
    PCSystemTypes = new QTabWidget(left);
    PCSystemTypes->setObjectName(QStringLiteral("PCSystemTypes"));
    PCSystemTypes->setFixedHeight(300);
    leftLayout->addWidget(PCSystemTypes);
    CreateTypeButtons();

    auto* options = new QWidget(left);
    options->setObjectName(QStringLiteral("PanelSystemOptions"));
    // Room for both option groups: 50 pixels for the first, a gap of 9, and 50 for the second,
    // which ends at 109.
    options->setFixedHeight(110);
    GBSystemOptions = new QGroupBox(vbkTranslate("Options:"), options);
    GBSystemOptions->setObjectName(QStringLiteral("GBSystemOptions"));
    GBSystemOptions->setGeometry(0, 0, 420, 50);
    CBFloodedEvaporator = new QCheckBox(vbkTranslate("Flooded evaporators"), GBSystemOptions);
    CBFloodedEvaporator->setObjectName(QStringLiteral("CBFloodedEvaporator"));
    CBFloodedEvaporator->setGeometry(10, 22, 300, 20);
    GBSystemOptionsLT = new QGroupBox(vbkTranslate("LT Options:"), options);
    GBSystemOptionsLT->setObjectName(QStringLiteral("GBSystemOptionsLT"));
    GBSystemOptionsLT->setGeometry(0, 59, 420, 50);
    CBFloodedEvaporatorLT = new QCheckBox(vbkTranslate("Flooded evaporators"), GBSystemOptionsLT);
    CBFloodedEvaporatorLT->setObjectName(QStringLiteral("CBFloodedEvaporatorLT"));
    CBFloodedEvaporatorLT->setGeometry(10, 22, 300, 20);
    // Uses clicked and not toggled, so setChecked in RunTypeChange does not call the handler.
    // Where the option must be stored from there, RunTypeChange calls the handler itself.
    connect(CBFloodedEvaporator, &QCheckBox::clicked, this,
            vbkGuarded(this, [this](auto&&...) { CBFloodedEvaporatorClick(); }));
    connect(CBFloodedEvaporatorLT, &QCheckBox::clicked, this,
            vbkGuarded(this, [this](auto&&...) { CBFloodedEvaporatorLTClick(); }));
    leftLayout->addWidget(options);
    auto* diagram = new QScrollArea(left);
    diagram->setObjectName(QStringLiteral("PanelSystemDiagram"));
    diagram->setFrameShape(QFrame::NoFrame);
    // Unlike the boxes from NewScrollBox, this area resizes its widget, so the picture can be
    // centred in whatever room there is.
    diagram->setWidgetResizable(true);
    diagram->setMinimumHeight(200);
    ImageSystem = new TvbkSystemImage(diagram);
    diagram->setWidget(ImageSystem);
    // The stretch factor gives the diagram the height left over by the type tabs and the options,
    // which have fixed heights.
    leftLayout->addWidget(diagram, 1);
    config->addWidget(left);

    PanelPacks = NewScrollBox(TSPackConfig, "PanelPacks");
    config->addWidget(PanelPacks, 1);
    QWidget* packs = ScrollContents(PanelPacks);
    // Both pack panels sit in the scroll contents without a layout; ArrangePackPanels sets their
    // geometry.
    PanelPack = new QWidget(packs);
    PanelPack->setObjectName(QStringLiteral("PanelPack"));
    PanelLTPack = new QWidget(packs);
    PanelLTPack->setObjectName(QStringLiteral("PanelLTPack"));
    // The viewport can change size without a resize of this frame, for instance when a scroll bar
    // appears, so eventFilter watches it directly.
    PanelPacks->viewport()->installEventFilter(this);

    // Page 1: the suction sides.
    auto* suction = new QVBoxLayout(TSSuctionSide);
    suction->setContentsMargins(0, 0, 0, 0);
    SBSuctionSide = NewScrollBox(TSSuctionSide, "SBSuctionSide");
    suction->addWidget(SBSuctionSide);
    QWidget* suctionContents = ScrollContents(SBSuctionSide);
    PanelSuctionProps = new QWidget(suctionContents);
    PanelSuctionProps->setObjectName(QStringLiteral("PanelSuctionProps"));
    PanelSuctionPropsLT = new QWidget(suctionContents);
    PanelSuctionPropsLT->setObjectName(QStringLiteral("PanelSuctionPropsLT"));
    SBSuctionSide->viewport()->installEventFilter(this);

    // Page 2: one discharge panel, or two pages of them.
    auto* discharge = new QVBoxLayout(TSDischargeSide);
    discharge->setContentsMargins(0, 0, 0, 0);
    // This box has no permanent home: ShowDischargePages moves it between this tab and the MT page
    // of PCDischarge.
    PanelDischargeProps = NewScrollBox(TSDischargeSide, "PanelDischargeProps");
    ScrollContents(PanelDischargeProps);
    discharge->addWidget(PanelDischargeProps);
    PCDischarge = new QTabWidget(TSDischargeSide);
    PCDischarge->setObjectName(QStringLiteral("PCDischarge"));
    TSMT = new QWidget();
    TSMT->setObjectName(QStringLiteral("TSMT"));
    TSLT = new QWidget();
    TSLT->setObjectName(QStringLiteral("TSLT"));
    // The layout belongs to TSMT and stays empty until ShowDischargePages puts PanelDischargeProps
    // into it.
    new QVBoxLayout(TSMT);
    auto* ltLayout = new QVBoxLayout(TSLT);
    PCDischarge->addTab(TSMT, vbkTranslate("Medium temperature discharge side"));
    PCDischarge->addTab(TSLT, vbkTranslate("Low temperature discharge side"));
    PanelDischargePropsLT = NewScrollBox(TSLT, "PanelDischargePropsLT");
    ScrollContents(PanelDischargePropsLT);
    ltLayout->addWidget(PanelDischargePropsLT);
    discharge->addWidget(PCDischarge);
    // Shown only for types with two separate condensers, as decided in RunTypeChange.
    PCDischarge->setVisible(false);

    CreateGroundWaterPage();
}

// Turns the rows of TypeButtons into radio buttons on five tab pages and registers each under its
// type. PCSystemTypes must already exist.
void TFrameSystem::CreateTypeButtons()
{
    // Both arrays run in page order, and their position is the number used in the Page column of
    // TypeButtons. Reordering one means changing the other and the table too.
    const char* pages[] = {"One stage", "Two one stage", "Cascade", "Two stage", "Heating"};
    const char* pageNames[] = {"TSOneStageSystems", "TSTwoOneStageSystems", "TSCascadeSystems",
                               "TSTwoStageSystems", "TSHeatPumpSystems"};
    std::array<QVBoxLayout*, 5> layouts{};
    for (int i = 0; i < 5; ++i) {
        TypePages[static_cast<size_t>(i)] = new QWidget();
        TypePages[static_cast<size_t>(i)]->setObjectName(QString::fromLatin1(pageNames[i]));
        layouts[static_cast<size_t>(i)] = new QVBoxLayout(TypePages[static_cast<size_t>(i)]);
        PCSystemTypes->addTab(TypePages[static_cast<size_t>(i)], vbkTranslate(pages[i]));
    }
    // One group spans all five pages. Without it, Qt would keep buttons exclusive only among those
    // with the same parent, and every page could hold its own checked button.
    FTypeGroup = new QButtonGroup(this);
    FTypeGroup->setExclusive(true);
    for (const TTypeButton& b : TypeButtons) {
        auto* button = new QRadioButton(vbkTranslate(b.Caption), TypePages[static_cast<size_t>(b.Page)]);
        button->setObjectName(QString::fromLatin1(b.Name));
        // The type travels with the button; SystemTypeClick reads it back from this property.
        button->setProperty("Tag", static_cast<int>(b.Type));
        button->setVisible(!b.Hidden);
        layouts[static_cast<size_t>(b.Page)]->addWidget(button);
        FTypeGroup->addButton(button, static_cast<int>(b.Type));
        // Indexed by type. CheckTypeButton tests each entry for null, because a type need not have
        // a button.
        FSystemRBs[b.Type] = button;
        connect(button, &QRadioButton::clicked, this,
                vbkGuarded(this, [this, button](auto&&...) { SystemTypeClick(button); }));
    }
    // Added after the last button, so the spare height collects at the bottom and the buttons stay
    // together at the top.
    for (QVBoxLayout* layout : layouts) {
        layout->addStretch(1);
    }
    connect(PCSystemTypes, &QTabWidget::currentChanged, this,
            vbkGuarded(this, [this](auto&&...) { PCSystemTypesChange(); }));
}

// Builds the groundwater controls inside one checkable group 900 pixels wide. The groups are
// placed by fixed coordinates, while the rows inside them use grid layouts.
void TFrameSystem::CreateGroundWaterPage()
{
    CGBGWCooling =
        NewFrameGroup(TSGroundWater, "CGBGWCooling", vbkTranslate("Groundwater cooling"), true, false, 900);
    CGBGWCooling->move(8, 8);
    CGBGWCooling->OnCheck = [this](QObject*) { vbkEventBoundary(this, [&] { CGBGWCoolingCheck(); }); };

    // Places one line of a group: caption, edit and unit in columns 0 to 2. The grid keeps the
    // columns aligned across the lines of a group.
    auto row = [](QGridLayout* Grid, int Row, QLabel* Caption, QWidget* Edit, QLabel* Unit) {
        Grid->addWidget(Caption, Row, 0);
        Grid->addWidget(Edit, Row, 1);
        if (Unit != nullptr) {
            Grid->addWidget(Unit, Row, 2);
        }
    };
    auto group = [this](const char* Name, const char* Caption) {
        auto* box = new TvbkEnabledGroupBox(vbkTranslate(Caption), CGBGWCooling);
        box->setObjectName(QString::fromLatin1(Name));
        return box;
    };
    GWGBCooling = group("GWGBCooling", "Cooling:");
    auto* cooling = new QGridLayout(GWGBCooling);
    EditQeDimGW = NewFrameEdit(GWGBCooling, "EditQeDimGW");
    LblQeDimGWUnit = NewFrameUnit(GWGBCooling, "LblQeDimGWUnit");
    EditT_gw_cool_out = NewFrameEdit(GWGBCooling, "EditT_gw_cool_out");
    LblT_gw_cool_outUnit = NewFrameUnit(GWGBCooling, "LblT_gw_cool_outUnit");
    row(cooling, 0,
        NewFrameCaption(GWGBCooling, "LblQeDimGWCap", vbkTranslate("Dimensioning cooling capacity:")),
        EditQeDimGW, LblQeDimGWUnit);
    row(cooling, 1,
        NewFrameCaption(GWGBCooling, "LblT_gw_cool_outCap",
                        vbkTranslate("Temperature of water into hot well:")),
        EditT_gw_cool_out, LblT_gw_cool_outUnit);

    GWGBThermalBalancing = group("GWGBThermalBalancing", "Thermal balancing:");
    auto* balancing = new QGridLayout(GWGBThermalBalancing);
    EditDT_gw_hot_out = NewFrameEdit(GWGBThermalBalancing, "EditDT_gw_hot_out");
    LblDT_gw_hot_outUnit = NewFrameUnit(GWGBThermalBalancing, "LblDT_gw_hot_outUnit");
    EditCOP_balance_cooler = NewFrameEdit(GWGBThermalBalancing, "EditCOP_balance_cooler");
    EditEta_storage = NewFrameEdit(GWGBThermalBalancing, "EditEta_storage", 2);
    row(balancing, 0,
        NewFrameCaption(GWGBThermalBalancing, "LblDT_gw_hot_outCap",
                        vbkTranslate("Temperature rise of groundwater:")),
        EditDT_gw_hot_out, LblDT_gw_hot_outUnit);
    row(balancing, 1,
        NewFrameCaption(GWGBThermalBalancing, "LblCOP_balance_coolerCap",
                        vbkTranslate("Capacity/Power rate for balance cooler:")),
        EditCOP_balance_cooler, NewFrameLabel(GWGBThermalBalancing, "LblCOP_balance_coolerUnit", "-"));
    row(balancing, 2,
        NewFrameCaption(GWGBThermalBalancing, "LblEta_storageCap",
                        vbkTranslate("Storage efficiency of groundwater layer:")),
        EditEta_storage, NewFrameLabel(GWGBThermalBalancing, "LblEta_storageUnit", "-"));

    GWGBCommon = group("GWGBCommon", "Common:");
    auto* common = new QGridLayout(GWGBCommon);
    EditDP_gw_flow = NewFrameEdit(GWGBCommon, "EditDP_gw_flow", 2);
    EditDP_gw_flow->SetSignificantDigits(4);
    LblDP_gw_flowUnit = NewFrameUnit(GWGBCommon, "LblDP_gw_flowUnit");
    EditEta_GWpump = NewFrameEdit(GWGBCommon, "EditEta_GWpump", 2);
    CBUseCustomTGround = new QCheckBox(vbkTranslate("Custom groundwater temperature:"), GWGBCommon);
    CBUseCustomTGround->setObjectName(QStringLiteral("CBUseCustomTGround"));
    connect(CBUseCustomTGround, &QCheckBox::clicked, this,
            vbkGuarded(this, [this](auto&&...) { CBUseCustomTGroundClick(); }));
    LblCustomTGroundCap =
        NewFrameCaption(GWGBCommon, "LblCustomTGroundCap", vbkTranslate("Groundwater temperature:"));
    EditCustomTGround = NewFrameEdit(GWGBCommon, "EditCustomTGround");
    LblCustomTGroundUnit = NewFrameUnit(GWGBCommon, "LblCustomTGroundUnit");
    row(common, 0,
        NewFrameCaption(GWGBCommon, "LblDP_gw_flowCap", vbkTranslate("Total pressure drop in piping:")),
        EditDP_gw_flow, LblDP_gw_flowUnit);
    row(common, 1, NewFrameCaption(GWGBCommon, "LblEta_GWpumpCap", vbkTranslate("Pump efficiency:")),
        EditEta_GWpump, NewFrameLabel(GWGBCommon, "LblEta_GWpumpUnit", "-"));
    // The check box takes the full width of the grid, since it has neither edit nor unit of its
    // own. It governs the row below it.
    common->addWidget(CBUseCustomTGround, 2, 0, 1, 3);
    row(common, 3, LblCustomTGroundCap, EditCustomTGround, LblCustomTGroundUnit);

    GBMonthlySchedule =
        group("GBMonthlySchedule", "Monthly schedule (select months where groundwater cooling is enabled):");
    auto* schedule = new QGridLayout(GBMonthlySchedule);
    const char* months[] = {"January", "February", "March",     "April",   "May",      "June",
                            "July",    "August",   "September", "October", "November", "December"};
    // Months count from 1, as in GW_Month, so entry 0 of FHRScheduleGUI is not used.
    for (int m = 1; m <= 12; ++m) {
        auto* box = new QCheckBox(vbkTranslate(months[m - 1]), GBMonthlySchedule);
        box->setObjectName(QStringLiteral("CheckBox%1").arg(m));
        FHRScheduleGUI[static_cast<size_t>(m)] = box;
        // Each quarter forms a column. May is month 5 and lands in row 4 % 3 = 1 and column 4 / 3
        // = 1, the middle of the second quarter.
        schedule->addWidget(box, (m - 1) % 3, (m - 1) / 3);
    }
    for (int q = 0; q < 4; ++q) {
        auto* button = new QPushButton(QStringLiteral("Q%1").arg(q + 1), GBMonthlySchedule);
        button->setObjectName(QStringLiteral("BtnQ%1").arg(q + 1));
        // The first month of the quarter: 1, 4, 7 or 10. BtnQClick works on this month and the two
        // after it.
        button->setProperty("Tag", 3 * q + 1);
        // In a dialog, Qt lets the Enter key press an auto-default button; that would switch
        // months while the user is only confirming a value.
        button->setAutoDefault(false);
        BtnQ[static_cast<size_t>(q)] = button;
        // Row 3 is directly below the three months that the button switches.
        schedule->addWidget(button, 3, q);
        connect(button, &QPushButton::clicked, this,
                vbkGuarded(this, [this, button](auto&&...) { BtnQClick(button); }));
    }

    MemoGWStorage = new QPlainTextEdit(CGBGWCooling);
    MemoGWStorage->setObjectName(QStringLiteral("MemoGWStorage"));
    MemoGWStorage->setReadOnly(true);
    MemoGWStorage->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    MemoGWStorage->setPlainText(vbkTranslate(
        "Storage efficiency: a value of 1 means that all heat added to the hot well during cooling has "
        "to be removed during balancing; 0.5 means that only half of it has to be removed."));

    // The label takes the size of its pixmap because no layout will size it.
    auto picture = [this](const char* Name, const char* Caption, bool Balancing) {
        auto* label = new QLabel(CGBGWCooling);
        label->setObjectName(QString::fromLatin1(Name));
        label->setPixmap(GroundWaterPicture(vbkTranslate(Caption), Balancing));
        label->resize(label->pixmap().size());
        return label;
    };
    QLabel* coolingPicture = picture("ImageGWCooling", "Cooling", false);
    QLabel* balancingPicture = picture("ImageGWBalancing", "Balancing", true);

    // Two columns of groups, the schedule and the explanation below.
    const int top = FrameGroupTop(*CGBGWCooling);
    // Offsets from top: on the left the groups cover 0 to 80 and 86 to 194 and the memo 200 to
    // 282; on the right they cover 0 to 136 and 142 to 282. Both columns end level, so the
    // pictures can start at 290. A height changed in one column needs a matching change in the
    // others.
    GWGBCooling->setGeometry(8, top, 430, 80);
    GWGBThermalBalancing->setGeometry(8, top + 86, 430, 108);
    GWGBCommon->setGeometry(446, top, 440, 136);
    GBMonthlySchedule->setGeometry(446, top + 142, 440, 140);
    MemoGWStorage->setGeometry(8, top + 200, 430, 82);
    coolingPicture->move(8, top + 290);
    balancingPicture->move(446, top + 290);
    // The pictures are the lowest items, so their bottom edge sets the height: 290 plus 150 below
    // top.
    FitFrameGroup(*CGBGWCooling, top + 290 + coolingPicture->height());
}

// Creates the frames shown inside the panels and wires their callbacks. The pack, suction and
// discharge makers may be unset; the matching pointers then stay null, which is why the rest of
// the class tests them. The heat-pump frames are created in any case and are used without a test.
void TFrameSystem::CreateSubFrames()
{
    TvbkProductVersionHandler& handler = *FProductVersionHandler;
    const TvbkSystemFrameMakers& makers = SystemFrameMakers();
    if (makers.PackConfig) {
        FFPackConfig = makers.PackConfig(PanelPack, handler);
        FFLTPackConfig = makers.PackConfig(PanelLTPack, handler);
        // A change reported before SetValues does no harm, because PackCapacityChangedMT returns
        // while no system is bound.
        FFPackConfig->OnPackCapacityChanged = [this] {
            vbkEventBoundary(this, [&] { PackCapacityChangedMT(); });
        };
        FFLTPackConfig->OnPackCapacityChanged = [this] {
            vbkEventBoundary(this, [&] { PackCapacityChangedLT(); });
        };
    }
    if (makers.SuctionSide) {
        FFSuctionSide = makers.SuctionSide(PanelSuctionProps, handler);
        FFSuctionSideLT = makers.SuctionSide(PanelSuctionPropsLT, handler);
        // The discharge frame is created further down, so it is looked up when the callback runs
        // and not when it is set.
        FFSuctionSide->OnTeVariableChanged = [this](bool Variable) {
            if (FFDischargeSide != nullptr) {
                FFDischargeSide->SetVariableTe(Variable);
            }
        };
    }
    FFSuctionSideHP = TFrameSuctionSideHP::CreateVersion(PanelSuctionProps, handler);
    FFSuctionSideHPLT = TFrameSuctionSideHP::CreateVersion(PanelSuctionPropsLT, handler);
    if (makers.DischargeSide) {
        FFDischargeSide = makers.DischargeSide(ScrollContents(PanelDischargeProps), handler);
        FFDischargeSideLT = makers.DischargeSide(ScrollContents(PanelDischargePropsLT), handler);
        // The lambdas hold a reference to the unique_ptr member, not to the frame behind it. They
        // read the current suction frame at each call, answer 0 if there is none, and stay valid
        // as long as this object does. Both results are converted from display units to SI.
        auto bind = [](TvbkSystemDischargeFrame& Discharge,
                       std::unique_ptr<TvbkSystemSuctionFrame>& Suction) {
            Discharge.OnGetReferenceCooling = [&Suction] {
                return Suction != nullptr ? CoolingCapacityToSI(Suction->EditQeSize()->Value()) : 0.0;
            };
            Discharge.OnGetEvapTemp = [&Suction] {
                return Suction != nullptr ? TemperatureToSI(Suction->EvaporationTemperature()) : 0.0;
            };
        };
        // MT is paired with MT and LT with LT, so each discharge side sees the cooling load and
        // evaporating temperature of its own suction side.
        bind(*FFDischargeSide, FFSuctionSide);
        bind(*FFDischargeSideLT, FFSuctionSideLT);
    }
    // The casts bring the two frame types to their common base, which the braced list needs to
    // have a single element type.
    for (TvbkSystemSideFrame* frame : {static_cast<TvbkSystemSideFrame*>(FFSuctionSide.get()),
                                       static_cast<TvbkSystemSideFrame*>(FFSuctionSideLT.get()),
                                       static_cast<TvbkSystemSideFrame*>(FFDischargeSide.get()),
                                       static_cast<TvbkSystemSideFrame*>(FFDischargeSideLT.get())}) {
        if (frame != nullptr) {
            frame->OnSizeChanged = [this] { vbkEventBoundary(this, [&] { ArrangeSidePanels(); }); };
            // A hosted frame that lays itself out anew asks for room again.
            frame->Widget()->installEventFilter(this);
        }
    }
    // Shares its parent with FFDischargeSide. RunTypeChange shows one and hides the other, so they
    // can lie on the same spot.
    FFDischargeSideHP = TFrameDischargeSideHP::CreateVersion(ScrollContents(PanelDischargeProps), handler);
}

// ---------------------------------------------------------------------------
// Binding

void TFrameSystem::SetValues(TvbkPackSystem& System, TvbkProfileStore* QeProfileStoreMT,
                             TvbkProfileStore* QeProfileStoreLT, TvbkProfileStore* QeProfileStoreHP,
                             TvbkProfileStore* QcProfileStore)
{
    // Only the address is kept. The system must stay alive while it is bound, because clicks and
    // GetValues write into it.
    FSystem = &System;
    // The pack frames may report capacities while they are being filled, but the side frames are
    // not bound to the new system yet. The reports are muted here and made up for by the two
    // PackCapacityChanged calls below.
    FIgnoreCapChange = true;
    if (FFPackConfig != nullptr) {
        FFPackConfig->SetValues(System, false);
        FFLTPackConfig->SetValues(System, true);
    }
    FIgnoreCapChange = false;
    SetMonthBoxes();
    if (FFSuctionSide != nullptr) {
        FFSuctionSide->SetValues(System, false, QeProfileStoreMT);
        FFSuctionSideLT->SetValues(System, true, QeProfileStoreLT);
    }
    // Both heat-pump suction frames get the same profile store, unlike the MT and LT refrigeration
    // frames, which have one each.
    FFSuctionSideHP->SetValues(System, false, QeProfileStoreHP);
    FFSuctionSideHPLT->SetValues(System, true, QeProfileStoreHP);
    ArrangeSidePanels();
    if (FFDischargeSide != nullptr) {
        FFDischargeSide->SetValues(System, false);
    }
    FFDischargeSideHP->SetValues(System, false, QcProfileStore);
    if (FFDischargeSideLT != nullptr) {
        FFDischargeSideLT->SetValues(System, true);
    }
    // Done once all frames hold the new system. It may also move the groundwater capacity along,
    // which FillGroundWater then overwrites with the stored value.
    PackCapacityChangedMT();
    PackCapacityChangedLT();
    ShowSystemType();
    RBReferenceSystem->setChecked(System.ReferenceSystem());
    FillGroundWater();
    CGBGWCooling->SetExpanded(true);
    // A system without a dimensioning capacity is offered the MT cooling capacity as a start. Only
    // the edit changes; the system receives the value when GetValues runs.
    if (std::abs(System.GWCooling().QeDim().GetSIValue()) <= 1e-12 && FFSuctionSide != nullptr) {
        EditQeDimGW->SetValue(FFSuctionSide->EditQeSize()->Value());
    }
    ArrangePackPanels();
    // Set last, so resize and layout events raised during the filling do not arrange half-filled
    // frames.
    FValuesAssigned = true;
}

// Collects the side frames and the groundwater page. The system type, the flooded options and the
// reference flag are not read here because their click handlers have already stored them. Without
// a bound system nothing happens.
void TFrameSystem::GetValues()
{
    if (FSystem == nullptr) {
        return;
    }
    if (FFSuctionSide != nullptr) {
        FFSuctionSide->GetValues();
        FFSuctionSideLT->GetValues();
    }
    FFSuctionSideHP->GetValues();
    FFSuctionSideHPLT->GetValues();
    if (FFDischargeSide != nullptr) {
        FFDischargeSide->GetValues();
    }
    FFDischargeSideHP->GetValues();
    if (FFDischargeSideLT != nullptr) {
        FFDischargeSideLT->GetValues();
    }
    WriteGroundWater();
}

bool TFrameSystem::IsTwoPack() const
{
    return FSystem != nullptr && TwoPackSystemTypes.Contains(FSystem->SystemType());
}

// Gathers the warnings of the frames that matter for the current type, first the MT side and then,
// for two-pack types, the LT side. Finally it compares temperatures across frames, which a single
// frame could not do.
void TFrameSystem::AddWarnings(TvbkInputWarningList& InputWarnings, TvbkBalloonHint* BHWarning)
{
    if (FSystem == nullptr) {
        return;
    }
    const TvbkSystemType type = FSystem->SystemType();
    // A boiler has neither packs nor a suction side, and its panels for them are hidden, so
    // warnings from there would point at controls the user cannot reach.
    if (type != stBoiler) {
        if (FFPackConfig != nullptr) {
            FFPackConfig->AddWarnings(InputWarnings, BHWarning);
        }
        if (FFSuctionSide != nullptr) {
            FFSuctionSide->AddWarnings(InputWarnings, BHWarning);
        }
        FFSuctionSideHP->AddWarnings(InputWarnings, BHWarning);
    }
    if (FFDischargeSide != nullptr) {
        FFDischargeSide->AddWarnings(InputWarnings, BHWarning);
    }
    if (HeatingTypes.Contains(type)) {
        FFDischargeSideHP->AddWarnings(InputWarnings, BHWarning);
    }
    if (!TwoPackSystemTypes.Contains(type)) {
        return;
    }
    if (FFLTPackConfig != nullptr) {
        FFLTPackConfig->AddWarnings(InputWarnings, BHWarning);
    }
    if (FFSuctionSideLT != nullptr) {
        FFSuctionSideLT->AddWarnings(InputWarnings, BHWarning);
    }
    FFSuctionSideHPLT->AddWarnings(InputWarnings, BHWarning);
    if (FFDischargeSideLT != nullptr) {
        FFDischargeSideLT->AddWarnings(InputWarnings, BHWarning);
    }
    // The comparisons below read the evaporating temperatures of the refrigeration frames, which
    // are hidden for heating types.
    if (HeatingTypes.Contains(type) || FFSuctionSide == nullptr) {
        return;
    }
    // Builds a warning attached to the Warned edit. The first %s in the detail text receives
    // Warned and the second Compared, so a translation must keep both placeholders in that order.
    auto warn = [&](const char* Header, const char* Detail, TvbkNumInp* Warned, TvbkNumInp* Compared) {
        auto warning = std::make_unique<TvbkInputWarning>(BHWarning);
        warning->SetHeader(vbkTranslate(Header));
        QString detail = vbkTranslate(Detail);
        detail.replace(detail.indexOf(QStringLiteral("%s")), 2, EditText(Warned));
        detail.replace(detail.indexOf(QStringLiteral("%s")), 2, EditText(Compared));
        warning->WarningDetails().append(detail);
        warning->SetControl(Warned);
        // These are hints about unusual input, not errors.
        warning->SetIsError(false);
        InputWarnings.Add(std::move(warning));
    };
    TvbkNumInp* teLT = FFSuctionSideLT->EditTeSize();
    TvbkNumInp* teMT = FFSuctionSide->EditTeSize();
    // The LT side is expected to evaporate colder than the MT side. -30 against -10 passes, while
    // -10 against -10 or -9 against -10 gives the warning.
    if (AtLeast(teLT->Value(), teMT->Value())) {
        warn("Warning. Evaporation temperatures",
             "The LT evaporating temperature %s is very close to - or larger than - the MT evaporating "
             "temperature %s",
             teLT, teMT);
    }
    // The edit may be absent or hidden, in which case there is nothing to compare. Its value is
    // treated as a temperature here and is printed with the temperature unit.
    TvbkNumInp* intermediate = FFSuctionSide->EditPIntermediate();
    if (TranscriticalSystemTypes.Contains(type) && FFDischargeSide != nullptr && intermediate != nullptr &&
        FrameShown(intermediate)) {
        TvbkNumInp* tcMin = FFDischargeSide->EditTcMinSub();
        // The intermediate level has to stay below the lowest condensing temperature. With 5
        // against 5.05 the gap is within the tolerance and the warning is set on the condensing
        // edit.
        if (AtLeast(intermediate->Value(), tcMin->Value())) {
            warn("Warning. Minimum condensing temperature",
                 "The minimum subcritical condensing temperature %s is very close to - or lower than - the "
                 "intermediate temperature %s",
                 tcMin, intermediate);
        }
    }
}

// ---------------------------------------------------------------------------
// The type

void TFrameSystem::CheckTypeButton(TvbkSystemType AType)
{
    // The previous state is restored at the end instead of false, because RunTypeChange calls this
    // with the flag already set and needs it to stay set.
    const bool safe = FSafeCall;
    FSafeCall = true;
    // An exclusive group refuses to uncheck its checked button, so exclusivity is lifted while all
    // buttons are cleared. Otherwise the old button would stay checked for a type that has none.
    FTypeGroup->setExclusive(false);
    for (QRadioButton* button : FSystemRBs) {
        if (button != nullptr) {
            button->setChecked(false);
        }
    }
    // A stored type without a button checks none.
    if (QRadioButton* own = FSystemRBs[AType]) {
        own->setChecked(true);
    }
    FTypeGroup->setExclusive(true);
    FSafeCall = safe;
}

// Brings the page in line with the stored type. A system must be bound.
void TFrameSystem::ShowSystemType()
{
    const TvbkSystemType type = FSystem->SystemType();
    CheckTypeButton(type);
    const int page = TypePage(type);
    // A type without a button leaves the current page as it is.
    if (page >= 0) {
        FSafeCall = true;
        PCSystemTypes->setCurrentIndex(page);
        FSafeCall = false;
    }
    // Runs in full even though the type itself does not change, because a newly bound system needs
    // its visibility, options and diagram set up as well.
    RunTypeChange(type);
}

void TFrameSystem::SystemTypeClick(QRadioButton* Sender)
{
    if (FSafeCall || FSystem == nullptr) {
        return;
    }
    const auto newType = static_cast<TvbkSystemType>(Sender->property("Tag").toInt());
    // The handler can veto the change by returning false. Qt has already checked the clicked
    // button by then, so the button of the stored type is checked again. Without a handler the
    // change is accepted.
    if (OnSystemCheck && !OnSystemCheck(this, newType)) {
        CheckTypeButton(FSystem->SystemType());
        return;
    }
    RunTypeChange(newType);
}

// Applies a type in a fixed order: store it, update names and options, set visibility, update the
// sub-frames, then arrange and load the diagram. The later steps read the system or the visibility
// set by the earlier ones. It needs a bound system.
void TFrameSystem::RunTypeChange(TvbkSystemType NewType)
{
    // Held through the whole change, so the option handlers called below only store their option
    // and leave out the refresh that follows here anyway.
    FSafeCall = true;
    FSystem->SetSystemType(NewType);
    // The type is read back, so the button and everything below follow what the system holds and
    // not what was asked for.
    const TvbkSystemType type = FSystem->SystemType();
    CheckTypeButton(type);

    FSystem->SetSystemName(FSystem->SystemName());
    const bool twoPack = TwoPackSystemTypes.Contains(type);
    // The suffixes tell the two packs apart and must be set before UpdatePackNames passes the
    // names on to the frames.
    if (twoPack) {
        GBSystemOptions->setTitle(vbkTranslate("MT Options"));
        FSystem->SetPackNameSuffix((QStringLiteral(", ") + vbkTranslate("MT")).toStdString(),
                                   (QStringLiteral(", ") + vbkTranslate("LT")).toStdString());
    } else {
        GBSystemOptions->setTitle(vbkTranslate("Options"));
    }
    UpdatePackNames();

    // Option groups; a hidden group's option is cleared.
    const bool mtOptions = !NoOptionsTypes.Contains(type);
    // The LT option needs a second pack on the refrigeration side; the cascade heat pump has its
    // own suction frames.
    const bool ltOptions = twoPack && !HeatingTypes.Contains(type);
    GBSystemOptions->setVisible(mtOptions);
    GBSystemOptionsLT->setVisible(ltOptions);
    // With the MT group shown, its bottom() is 49 because a QRect counts the last pixel, so 49 + 1
    // + 9 puts the LT group at 59, the same place as in CreateControls. Without the MT group it
    // moves up to 40.
    GBSystemOptionsLT->move(0, mtOptions ? GBSystemOptions->geometry().bottom() + 1 + 9 : 40);
    CBFloodedEvaporator->setChecked(mtOptions &&
                                    FSystem->Properties().SystemOptions().Contains(soFloodedEvap));
    CBFloodedEvaporatorLT->setChecked(ltOptions &&
                                      FSystem->LTProperties().SystemOptions().Contains(soFloodedEvap));
    // setChecked does not emit clicked, so the handler is called by hand to remove the option from
    // the system too. Otherwise a flooded setting from the previous type would live on without a
    // control to show it.
    if (!mtOptions) {
        CBFloodedEvaporatorClick();
    }
    if (!ltOptions) {
        CBFloodedEvaporatorLTClick();
    }

    // Sub-frames, panels and pages by type group.
    const bool singleRefrig = SinglePackRefrigTypes.Contains(type);
    const bool oneHP = type == stOneStageHP || type == stOneStageTransHP;
    const bool cascadeHP = type == stTwoStageCascadeHP;
    const bool boiler = type == stBoiler;
    const bool refrig = !oneHP && !cascadeHP && !boiler;
    // Refrigeration types that need an LT side. For example, stOneStageHP leaves refrig and others
    // false and oneHP true: the MT pack panel and the heat-pump frames are shown, and the LT
    // panels and the groundwater tab are hidden.
    const bool others = refrig && !singleRefrig;
    if (FFSuctionSide != nullptr) {
        FFSuctionSide->Widget()->setVisible(refrig);
        FFSuctionSideLT->Widget()->setVisible(others);
    }
    FFSuctionSideHP->setVisible(oneHP || cascadeHP);
    FFSuctionSideHPLT->setVisible(cascadeHP);
    // This is the exact opposite of refrig, so one of the two discharge frames sharing the panel
    // is shown and the other hidden.
    FFDischargeSideHP->setVisible(oneHP || cascadeHP || boiler);
    if (FFDischargeSide != nullptr) {
        FFDischargeSide->Widget()->setVisible(refrig);
    }
    PanelPack->setVisible(!boiler);
    PanelLTPack->setVisible(others || cascadeHP);
    PanelSuctionPropsLT->setVisible(others || cascadeHP);
    PCSystem->setTabVisible(1, !boiler);
    SetGroundWaterTabVisible(singleRefrig);

    // Only these types have a separate condenser for each pack. The variants with a common
    // condenser keep the single discharge panel.
    ShowDischargePages(type == stTwoOneStage || type == stTwoOneStageSubCool);

    // The pack frames are bound again after the type is stored. FIgnoreCapChange is not set here,
    // so a capacity they report does reach the side frames.
    if (FFPackConfig != nullptr) {
        FFPackConfig->SetValues(*FSystem, false);
        FFLTPackConfig->SetValues(*FSystem, true);
    }
    FFSuctionSideHP->UpdateSystem();
    FFSuctionSideHPLT->UpdateSystem();
    FFDischargeSideHP->UpdateSystem();

    if (FFSuctionSide != nullptr) {
        FFSuctionSide->UpdateSystem();
    }
    FFSuctionSideHP->UpdateSystem();
    FFSuctionSideHPLT->UpdateSystem();
    if (FFSuctionSideLT != nullptr) {
        FFSuctionSideLT->UpdateSystem();
    }
    if (FFDischargeSide != nullptr) {
        FFDischargeSide->UpdateSystem();
    }
    FFDischargeSideHP->UpdateSystem();
    if (FFDischargeSideLT != nullptr) {
        FFDischargeSideLT->UpdateSystem();
    }
    // Comes after the updates, because the sub-frames may have changed their height and the layout
    // depends on which of them are shown.
    ArrangeSidePanels();
    LoadSystemDiagram(DiagramFolder());
    if (OnSystemTypeChange) {
        OnSystemTypeChange(this);
    }
    // Released only after the callback, so clicks on type buttons caused by the listener are still
    // ignored.
    FSafeCall = false;
    ArrangePackPanels();
}

// Switches between one discharge panel and the two pages of PCDischarge. The MT panel exists once
// and is moved to the place where it is needed.
void TFrameSystem::ShowDischargePages(bool TwoCondensers)
{
    QWidget* host = TwoCondensers ? TSMT : TSDischargeSide;
    // Moving is skipped if the panel is already in place. Adding it to the layout of another
    // parent changes its parent, and Qt hides a widget when that happens, hence the show().
    if (PanelDischargeProps->parentWidget() != host) {
        host->layout()->addWidget(PanelDischargeProps);
        PanelDischargeProps->show();
    }
    // Tests isHidden, because isVisible would also be false whenever another main tab is in front.
    const bool wasVisible = !PCDischarge->isHidden();
    PCDischarge->setVisible(TwoCondensers);
    // The MT page is selected only when the pages appear. A change between two types that both use
    // them keeps the page the user was on.
    if (TwoCondensers && !wasVisible) {
        PCDischarge->setCurrentIndex(0);
    }
    if (FFDischargeSideLT != nullptr) {
        FFDischargeSideLT->Widget()->setVisible(TwoCondensers);
    }
}

void TFrameSystem::PCSystemTypesChange()
{
    if (FSystem == nullptr) {
        return;
    }
    // A button that takes the focus with the page is clicked by the window
    // system; that never changes the type.
    FSafeCall = true;
    CheckTypeButton(FSystem->SystemType());
    FSafeCall = false;
}

void TFrameSystem::PCSystemChange(int Index)
{
    // The listener is told first, so during the callback the visited flags do not yet include the
    // page just opened.
    if (OnSystemPageChanged) {
        OnSystemPageChanged(this, Index);
    }
    // Only the suction and discharge pages are tracked as visited; the indices are those set up in
    // CreateControls.
    if (Index == 1) {
        FSuctionVisited = true;
    } else if (Index == 2) {
        FDischargeVisited = true;
    }
}

// Follows a page choice made elsewhere, but only after AllVisited reports true.
void TFrameSystem::SetActivePage(int PageIndex)
{
    if (AllVisited()) {
        // With the signal blocked, PCSystemChange does not run, so the caller gets no
        // OnSystemPageChanged in return and two frames following each other cannot loop.
        QSignalBlocker block(PCSystem);
        PCSystem->setCurrentIndex(PageIndex);
    }
}

void TFrameSystem::SetAllVisited(bool Value)
{
    FSuctionVisited = Value;
    FDischargeVisited = Value;
}

void TFrameSystem::UpdatePackNames()
{
    if (FFPackConfig != nullptr) {
        FFPackConfig->UpdatePackName();
        FFLTPackConfig->UpdatePackName();
    }
    AllSideFrames([](TvbkSystemSideFrame& F) { F.UpdatePackName(); });
    FFSuctionSideHP->UpdatePackName();
    FFSuctionSideHPLT->UpdatePackName();
    FFDischargeSideHP->UpdatePackName();
}

// Calls the function for each of the four refrigeration side frames that exists. The heat-pump
// frames are not part of the list, so callers have to handle those three themselves.
void TFrameSystem::AllSideFrames(const std::function<void(TvbkSystemSideFrame&)>& Call)
{
    for (TvbkSystemSideFrame* frame : {static_cast<TvbkSystemSideFrame*>(FFSuctionSide.get()),
                                       static_cast<TvbkSystemSideFrame*>(FFSuctionSideLT.get()),
                                       static_cast<TvbkSystemSideFrame*>(FFDischargeSide.get()),
                                       static_cast<TvbkSystemSideFrame*>(FFDischargeSideLT.get())}) {
        if (frame != nullptr) {
            Call(*frame);
        }
    }
}

// ---------------------------------------------------------------------------
// Options, diagram

void TFrameSystem::CBFloodedEvaporatorClick()
{
    // Also called by RunTypeChange with the box cleared, when the option group is hidden.
    if (FSystem != nullptr) {
        FloodedOptionClick(FSystem->Properties(), *CBFloodedEvaporator);
    }
}

void TFrameSystem::CBFloodedEvaporatorLTClick()
{
    if (FSystem != nullptr) {
        FloodedOptionClick(FSystem->LTProperties(), *CBFloodedEvaporatorLT);
    }
}

// Changes a copy of the option set and stores it back, so the other options in the set, such as
// soIndirect, are kept.
void TFrameSystem::FloodedOptionClick(TvbkPackProperties& Props, const QCheckBox& Box)
{
    TvbkSystemOptions options = Props.SystemOptions();
    if (Box.isChecked()) {
        options.Include(soFloodedEvap);
    } else {
        options.Exclude(soFloodedEvap);
    }
    Props.SetSystemOptions(options);
    // Inside the type change the rest follows anyway.
    if (FSafeCall) {
        return;
    }
    if (FFSuctionSide != nullptr) {
        FFSuctionSide->UpdateOptions();
    }
    FFSuctionSideHP->UpdateOptions();
    if (FFSuctionSideLT != nullptr) {
        FFSuctionSideLT->UpdateOptions();
    }
    FFSuctionSideHPLT->UpdateOptions();
    // The discharge frames are told as well, not only the suction frames whose evaporators the
    // option concerns.
    if (FFDischargeSide != nullptr) {
        FFDischargeSide->UpdateOptions();
    }
    FFDischargeSideHP->UpdateOptions();
    if (FFDischargeSideLT != nullptr) {
        FFDischargeSideLT->UpdateOptions();
    }
    // The options may change frame heights, and the flooded setting is part of the diagram's file
    // name, so both the layout and the picture are renewed.
    ArrangeSidePanels();
    LoadSystemDiagram(DiagramFolder());
}

std::string TFrameSystem::DiagramFolder() const
{
    return AddTrailingBackslash(FProductVersionHandler->PathToExeFile()) + "System diagrams";
}

// Builds the file pattern from the type number and two digits per pack, flooded first and then
// indirect. Type number 3 with flooded MT evaporators and no other option gives 03_10_00_*.*. A
// system must be bound.
std::string TFrameSystem::DiagramMask() const
{
    auto chars = [](TvbkSystemOptions O) {
        return std::string(O.Contains(soFloodedEvap) ? "1" : "0") + (O.Contains(soIndirect) ? "1" : "0");
    };
    char type[8];
    std::snprintf(type, sizeof type, "%02d", static_cast<int>(FSystem->SystemType()));
    return std::string(type) + "_" + chars(FSystem->Properties().SystemOptions()) + "_" +
           chars(FSystem->LTProperties().SystemOptions()) + "_*.*";
}

// Shows the diagram that matches the system. The old picture is removed first, so when no file
// matches or none can be read, the area stays empty and does not show the previous type.
void TFrameSystem::LoadSystemDiagram(const std::string& Folder)
{
    ImageSystem->Clear();
    if (FSystem == nullptr) {
        return;
    }
    // Every match is tried and the last readable one is kept. The widget is set once, after the
    // scan.
    QImage shown;
    ScanFiles(
        Folder, DiagramMask(), false,
        [&](const std::string& Path, const TvbkSearchRec&) {
            QString error;
            // A file that is no picture leaves what was loaded before.
            if (std::optional<QImage> picture = vbkReadPictureFile(Path, error)) {
                shown = std::move(*picture);
            }
        },
        nullptr);
    if (!shown.isNull()) {
        ImageSystem->SetPicture(shown);
    }
}

// Gives the diagram now shown, or a null image if none was loaded.
QImage TFrameSystem::SystemPicture() const
{
    return ImageSystem->Picture();
}

// ---------------------------------------------------------------------------
// Panels

void TFrameSystem::ArrangePackPanels()
{
    if (FSystem == nullptr) {
        return;
    }
    const TvbkSystemType type = FSystem->SystemType();
    // Before the page is first shown the viewport may have no size, so at least one pixel is
    // assumed.
    const int height = std::max(PanelPacks->viewport()->height(), 1);
    const int width = std::max(PanelPacks->viewport()->width(), 1);
    PanelPack->setMinimumHeight(TwoStageParallelTypes.Contains(type) ? 360 : 160);
    PanelLTPack->setMinimumHeight(160);
    int total = 0;
    // With one pack the panel takes the whole viewport: 500 pixels give a panel of 500. At 100
    // pixels the minimum of 160 wins and the box scrolls.
    if (SinglePackTypes.Contains(type)) {
        PanelLTPack->setMinimumHeight(1);
        PanelPack->setGeometry(0, 0, width, std::max(height, PanelPack->minimumHeight()));
        total = PanelPack->height();
    } else {
        // At a height of 900, a parallel type gives the MT panel 900 / 3 * 2 - 3 = 597 and the LT
        // panel the remaining 303; other types give 447 and 453. At 300 a parallel type falls back
        // on the minimum heights, 360 and 160, and the total of 520 scrolls.
        const int mt = TwoStageParallelTypes.Contains(type) ? (height / 3) * 2 - 3 : height / 2 - 3;
        PanelPack->setGeometry(0, 0, width, std::max(mt, PanelPack->minimumHeight()));
        PanelLTPack->setGeometry(0, PanelPack->height(), width,
                                 std::max(height - PanelPack->height(), PanelLTPack->minimumHeight()));
        total = PanelPack->height() + PanelLTPack->height();
    }
    // The hosted frames are direct children without a layout, so they are stretched by hand.
    // Deeper widgets are left to their own frame.
    for (QWidget* panel : {PanelPack, PanelLTPack}) {
        for (QWidget* child : panel->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
            child->setGeometry(0, 0, panel->width(), panel->height());
        }
    }
    // The scroll area does not resize its contents, so the size has to be set here for the scroll
    // range to fit.
    PanelPacks->widget()->resize(width, total);
}

// Sizes the suction and discharge panels after the frames they show. It is called after anything
// that may change a frame's height or visibility, and it may be called repeatedly.
void TFrameSystem::ArrangeSidePanels()
{
    for (TvbkSystemSideFrame* frame : {static_cast<TvbkSystemSideFrame*>(FFSuctionSide.get()),
                                       static_cast<TvbkSystemSideFrame*>(FFSuctionSideLT.get()),
                                       static_cast<TvbkSystemSideFrame*>(FFDischargeSide.get()),
                                       static_cast<TvbkSystemSideFrame*>(FFDischargeSideLT.get())}) {
        // No layout gives these frames a size, so they are brought to the size they ask for.
        // Frames that already have it are left alone, which saves needless resize events.
        if (frame != nullptr && frame->Widget()->size() != frame->Widget()->sizeHint()) {
            frame->Widget()->resize(frame->Widget()->sizeHint());
        }
    }
    auto heightOf = [](QWidget* Frame, int Height) { return FrameShown(Frame) ? Height : 0; };
    // A shown heat-pump frame decides the MT height, otherwise the refrigeration frame does. If
    // neither is shown, as for a boiler, the height is 0.
    int mt = 0;
    if (FrameShown(FFSuctionSideHP)) {
        mt = FFSuctionSideHP->FrameHeight();
    } else if (FFSuctionSide != nullptr) {
        mt = heightOf(FFSuctionSide->Widget(), FFSuctionSide->FrameHeight());
    }
    int lt = 1;
    if (FFSuctionSideLT != nullptr && FrameShown(FFSuctionSideLT->Widget())) {
        lt = FFSuctionSideLT->FrameHeight();
    } else if (FrameShown(FFSuctionSideHPLT)) {
        lt = FFSuctionSideHPLT->FrameHeight();
    }
    // A hidden LT panel counts for one pixel, whatever its frames would need.
    if (!FrameShown(PanelSuctionPropsLT)) {
        lt = 1;
    }
    int width = std::max({FFSuctionSideHP->width(), FFSuctionSideHPLT->width(),
                          FFSuctionSide != nullptr ? FFSuctionSide->Widget()->width() : 0});
    PanelSuctionProps->setGeometry(0, 0, width, mt);
    // The LT panel starts where the MT panel ends. With heights of 600 and 400 it sits at y = 600
    // and the contents become 1000 high.
    PanelSuctionPropsLT->setGeometry(0, mt, width, lt);
    for (QWidget* frame :
         {static_cast<QWidget*>(FFSuctionSideHP), static_cast<QWidget*>(FFSuctionSideHPLT)}) {
        frame->move(0, 0);
    }
    if (FFSuctionSide != nullptr) {
        FFSuctionSide->Widget()->move(0, 0);
        FFSuctionSideLT->Widget()->move(0, 0);
    }
    SBSuctionSide->widget()->resize(width, mt + lt);

    // The discharge sides: the MT one, else the heat-pump one, give the range.
    QWidget* shown = nullptr;
    if (FFDischargeSide != nullptr && FrameShown(FFDischargeSide->Widget())) {
        shown = FFDischargeSide->Widget();
    } else if (FrameShown(FFDischargeSideHP)) {
        shown = FFDischargeSideHP;
    }
    FFDischargeSideHP->move(0, 0);
    if (FFDischargeSide != nullptr) {
        FFDischargeSide->Widget()->move(0, 0);
    }
    // If neither frame is shown, the old size is kept.
    if (shown != nullptr) {
        PanelDischargeProps->widget()->resize(shown->width(), shown->height());
    }
    // The LT discharge page has its own scroll box, which needs a size only while the two pages
    // are in use.
    if (FFDischargeSideLT != nullptr && !PCDischarge->isHidden()) {
        QWidget* lt2 = FFDischargeSideLT->Widget();
        PanelDischargePropsLT->widget()->resize(lt2->width(), lt2->height());
    }
}

void TFrameSystem::resizeEvent(QResizeEvent* Event)
{
    QWidget::resizeEvent(Event);
    vbkEventBoundary(this, [&] {
        // Before the first SetValues there is no system to arrange for; SetValues does the first
        // layout itself.
        if (FValuesAssigned) {
            ArrangePackPanels();
            ArrangeSidePanels();
        }
    });
}

bool TFrameSystem::eventFilter(QObject* Watched, QEvent* Event)
{
    // A filter sees the event before the frame handles it, so the frame's size hint may still be
    // the old one. The layout is therefore put off until control returns to the event loop, and
    // the pending flag merges several requests into one run.
    if (Event->type() == QEvent::LayoutRequest && FValuesAssigned && !FArrangePending) {
        FArrangePending = true;
        QTimer::singleShot(0, this, vbkGuarded(this, [this] {
                               // Cleared before arranging, so a request raised by the arrangement
                               // itself can schedule another run.
                               FArrangePending = false;
                               ArrangeSidePanels();
                           }));
    }
    // Handles size changes of the two viewports only. The same filter sits on the side frames,
    // whose resizing must not start a layout, as ArrangeSidePanels resizes them itself.
    if (Event->type() == QEvent::Resize && FValuesAssigned) {
        vbkEventBoundary(this, [&] {
            if (Watched == PanelPacks->viewport()) {
                ArrangePackPanels();
            } else if (Watched == SBSuctionSide->viewport()) {
                ArrangeSidePanels();
            }
        });
    }
    return QWidget::eventFilter(Watched, Event);
}

void TFrameSystem::SetGroundWaterTabVisible(bool Visible)
{
    PCSystem->setTabVisible(FGroundWaterIndex, Visible);
}

// WriteGroundWater uses this to decide whether groundwater cooling can be enabled for the current
// type.
bool TFrameSystem::GroundWaterTabVisible() const
{
    return PCSystem->isTabVisible(FGroundWaterIndex);
}

// ---------------------------------------------------------------------------
// Capacities and the reference

void TFrameSystem::CapacityChangeAll()
{
    if (FFSuctionSide != nullptr) {
        FFSuctionSide->CapacityChange();
    }
    FFSuctionSideHP->CapacityChange();
    FFSuctionSideHPLT->CapacityChange();
    if (FFDischargeSide != nullptr) {
        FFDischargeSide->CapacityChange();
    }
    FFDischargeSideHP->CapacityChange();
    if (FFSuctionSideLT != nullptr) {
        FFSuctionSideLT->CapacityChange();
    }
    if (FFDischargeSideLT != nullptr) {
        FFDischargeSideLT->CapacityChange();
    }
}

// Updates the side frames and lets the groundwater capacity follow, as long as the user has not
// given it a value of its own. If both stood at 100 and the packs now give 120, the edit becomes
// 120; if the user had entered 80, it stays 80.
void TFrameSystem::PackCapacityChangedMT()
{
    if (FIgnoreCapChange || FSystem == nullptr) {
        return;
    }
    // Must be read before CapacityChangeAll, which may overwrite the edit.
    const double before = FFSuctionSide != nullptr ? FFSuctionSide->EditQeSize()->Value() : 0.0;
    CapacityChangeAll();
    if (FFSuctionSide != nullptr && FrameSameValue(EditQeDimGW->Value(), before)) {
        EditQeDimGW->SetValue(FFSuctionSide->EditQeSize()->Value());
    }
}

// The groundwater capacity is tied to the MT side, so there is nothing to carry along here.
void TFrameSystem::PackCapacityChangedLT()
{
    if (FIgnoreCapChange || FSystem == nullptr) {
        return;
    }
    CapacityChangeAll();
}

void TFrameSystem::RBReferenceSystemClick()
{
    if (FSystem == nullptr || !OnReferenceSystemChanged) {
        return;
    }
    // Stores true whatever the button shows, because a click on a checked button without
    // exclusivity unchecks it. This frame never clears the flag; UpdateReferenceSystem brings the
    // button back in line with it.
    FSystem->SetReferenceSystem(true);
    OnReferenceSystemChanged(this);
}

void TFrameSystem::UpdateReferenceSystem(TFrameSystem*, bool HasReference, bool EqualCoolCap,
                                         bool EqualHeatCap)
{
    // The button is shown as checked only if there is a reference at all and this system is it.
    // The sub-frames may change height with this setting, hence the layout at the end.
    RBReferenceSystem->setEnabled(HasReference);
    RBReferenceSystem->setChecked(HasReference && FSystem != nullptr && FSystem->ReferenceSystem());
    FFSuctionSideHP->UpdateReferenceSystem(HasReference);
    if (FFSuctionSide != nullptr) {
        FFSuctionSide->UpdateReferenceSystem(HasReference, EqualCoolCap);
        FFSuctionSideLT->UpdateReferenceSystem(HasReference, EqualCoolCap);
    }
    FFDischargeSideHP->UpdateReferenceSystem(HasReference, EqualHeatCap);
    ArrangeSidePanels();
}

// Lets the suction frames take their reference loads from the matching side of another system's
// frame. Both frames need their refrigeration suction sides; otherwise nothing is assigned.
void TFrameSystem::AssignReferenceCoolingCap(TFrameSystem& ARefFrame, bool EqualCoolCap)
{
    if (FFSuctionSide == nullptr || ARefFrame.FFSuctionSide == nullptr) {
        return;
    }
    // The same table as the calculation's own (a single-pack system
    // corresponds to the LT side of a two-pack system).
    const TvbkReferenceLoadMap map = ReferenceLoadMap(IsTwoPack(), ARefFrame.IsTwoPack());
    const auto take = [&](TvbkSystemSuctionFrame& Own, TvbkReferenceLoadSource Source) {
        switch (Source) {
        case TvbkReferenceLoadSource::rlsMT:
            Own.AssignReferenceCoolingCap(*ARefFrame.FFSuctionSide, EqualCoolCap);
            break;
        case TvbkReferenceLoadSource::rlsLT:
            Own.AssignReferenceCoolingCap(*ARefFrame.FFSuctionSideLT, EqualCoolCap);
            break;
        // The MT frame of the reference serves as the partner, but through the call for a zero
        // load.
        case TvbkReferenceLoadSource::rlsMTWithoutLoad:
            Own.AssignZeroReferenceCoolingCap(*ARefFrame.FFSuctionSide, EqualCoolCap);
            break;
        // No counterpart exists, so this side keeps what it has.
        case TvbkReferenceLoadSource::rlsNone:
            break;
        }
    };
    take(*FFSuctionSide, map.MT);
    take(*FFSuctionSideLT, map.LT);
}

void TFrameSystem::AssignReferenceHeatingCap(TFrameSystem& ARefFrame, bool EqualHeatCap)
{
    FFDischargeSideHP->AssignReferenceHeatingCap(*ARefFrame.FFDischargeSideHP, EqualHeatCap);
}

// ---------------------------------------------------------------------------
// Units and themes

void TFrameSystem::UpdateUnits()
{
    // A change of unit alters the numbers but not the capacities, so the pack frames' reports must
    // not be taken as new input.
    FIgnoreCapChange = true;
    if (FFPackConfig != nullptr) {
        FFPackConfig->UpdateUnits();
        FFLTPackConfig->UpdateUnits();
    }
    if (FFSuctionSide != nullptr) {
        FFSuctionSide->UpdateUnits();
    }
    FFSuctionSideHP->UpdateUnits();
    if (FFSuctionSideLT != nullptr) {
        FFSuctionSideLT->UpdateUnits();
    }
    FFSuctionSideHPLT->UpdateUnits();
    if (FFDischargeSide != nullptr) {
        FFDischargeSide->UpdateUnits();
    }
    FFDischargeSideHP->UpdateUnits();
    if (FFDischargeSideLT != nullptr) {
        FFDischargeSideLT->UpdateUnits();
    }
    struct TBinding {
        TvbkNumInp* Edit;
        QLabel* Unit;
        Q Quantity;
    };
    // Call this once after the unit system has changed: each value is converted from the previous
    // unit, and a second call would convert it again. Temperatures and differences are kept apart
    // because they convert differently; from Celsius to Fahrenheit, 10 becomes 50 as a temperature
    // but 18 as a difference.
    const TBinding bindings[] = {
        {EditQeDimGW, LblQeDimGWUnit, Q::CoolingCapacity},
        {EditT_gw_cool_out, LblT_gw_cool_outUnit, Q::Temperature},
        {EditCustomTGround, LblCustomTGroundUnit, Q::Temperature},
        {EditDT_gw_hot_out, LblDT_gw_hot_outUnit, Q::TemperatureDiff},
    };
    for (const TBinding& b : bindings) {
        b.Edit->SetValue(FrameFromPrevUnit(b.Quantity, b.Edit->Value()));
    }
    // Pressure differences have their own conversion functions, here as well as in FillGroundWater
    // and WriteGroundWater.
    EditDP_gw_flow->SetValue(PressureDiffFromPrevUnit(EditDP_gw_flow->Value()));
    WriteGroundWaterUnitLabels();
    FIgnoreCapChange = false;
}

void TFrameSystem::UpdateUseThemes(bool DoUseThemes, bool DoUseCommonColor, TColor ACommonColor,
                                   bool AlwaysExpanded)
{
    // A common colour takes precedence, even with themes on. Without it, themes use the frame's
    // own colour as it is, and otherwise a version with its lightness set to 230 is used.
    if (DoUseCommonColor) {
        FHeaderColor = ACommonColor;
    } else if (DoUseThemes) {
        FHeaderColor = FColor;
    } else {
        FHeaderColor = SetColorLightness(FColor, 230.0f);
    }
    AllSideFrames(
        [&](TvbkSystemSideFrame& F) { F.UpdateUseThemes(DoUseThemes, FHeaderColor, AlwaysExpanded); });
    FFSuctionSideHP->UpdateUseThemes(DoUseThemes, FHeaderColor, AlwaysExpanded);
    FFSuctionSideHPLT->UpdateUseThemes(DoUseThemes, FHeaderColor, AlwaysExpanded);
    FFDischargeSideHP->UpdateUseThemes(DoUseThemes, FHeaderColor, AlwaysExpanded);
    FAlwaysExpanded = AlwaysExpanded;
    CGBGWCooling->SetUseThemes(DoUseThemes);
    CGBGWCooling->SetHeaderColor(FHeaderColor);
    CGBGWCooling->SetExpanded(true);
    // The side frames were told whether to stay expanded, which may have changed their heights.
    ArrangeSidePanels();
}

// ---------------------------------------------------------------------------
// Ground water

void TFrameSystem::WriteGroundWaterUnitLabels()
{
    LblQeDimGWUnit->setText(FrameUnitStr(Q::CoolingCapacity));
    LblT_gw_cool_outUnit->setText(FrameUnitStr(Q::Temperature));
    LblCustomTGroundUnit->setText(FrameUnitStr(Q::Temperature));
    LblDT_gw_hot_outUnit->setText(FrameUnitStr(Q::TemperatureDiff));
    LblDP_gw_flowUnit->setText(QString::fromStdString(PressureDiffUnitStr()));
}

// Needs a bound system. Setting the boxes triggers no handler, as none is connected to them.
void TFrameSystem::SetMonthBoxes()
{
    for (int m = 1; m <= 12; ++m) {
        FHRScheduleGUI[static_cast<size_t>(m)]->setChecked(FSystem->GWCooling().GW_Month(m));
    }
}

// Shows the stored groundwater data in display units. WriteGroundWater is the counterpart, so a
// new field belongs in both, and in UpdateUnits as well if it has a unit.
void TFrameSystem::FillGroundWater()
{
    const TvbkGroundWaterCooling& gw = FSystem->GWCooling();
    CGBGWCooling->SetChecked(gw.Enabled());
    ShowFrameValue(*EditQeDimGW, gw.QeDim(), Q::CoolingCapacity);
    ShowFrameValue(*EditEta_storage, gw.eta_storage(), Q::None);
    ShowFrameValue(*EditT_gw_cool_out, gw.T_gw_cool_out(), Q::Temperature);
    ShowFrameValue(*EditDT_gw_hot_out, gw.DT_gw_hot_out(), Q::TemperatureDiff);
    EditDP_gw_flow->SetValue(PressureDiffFromSI(gw.DP_gw_flow().GetSIValue()));
    ShowFrameValue(*EditEta_GWpump, gw.eta_pump(), Q::None);
    ShowFrameValue(*EditCOP_balance_cooler, gw.COP_balance_cooler(), Q::None);
    CBUseCustomTGround->setChecked(gw.UseCustomTGround());
    ShowFrameValue(*EditCustomTGround, gw.CustomTGround(), Q::Temperature);
    // Setting the check boxes from code does not emit clicked, so the rule that depends on them is
    // applied here.
    ApplyCustomTGroundRule();
    SetMonthBoxes();
}

void TFrameSystem::WriteGroundWater()
{
    TvbkGroundWaterCooling& gw = FSystem->GWCooling();
    // Types without the groundwater tab store it as disabled, while the check box keeps its state.
    // Going back to a single-pack refrigeration type therefore brings the user's choice back.
    gw.SetEnabled(GroundWaterTabVisible() && CGBGWCooling->Checked());
    WriteFrameEdit(gw.QeDim(), *EditQeDimGW, Q::CoolingCapacity);
    WriteFrameEdit(gw.eta_storage(), *EditEta_storage, Q::None);
    WriteFrameEdit(gw.T_gw_cool_out(), *EditT_gw_cool_out, Q::Temperature);
    WriteFrameEdit(gw.DT_gw_hot_out(), *EditDT_gw_hot_out, Q::TemperatureDiff);
    gw.DP_gw_flow().SetSIValue(PressureDiffToSI(EditDP_gw_flow->Value()));
    WriteFrameEdit(gw.eta_pump(), *EditEta_GWpump, Q::None);
    WriteFrameEdit(gw.COP_balance_cooler(), *EditCOP_balance_cooler, Q::None);
    gw.SetUseCustomTGround(CBUseCustomTGround->isChecked());
    WriteFrameEdit(gw.CustomTGround(), *EditCustomTGround, Q::Temperature);
    // The months, like the values above, are stored even when cooling is disabled, so the input is
    // not lost.
    for (int m = 1; m <= 12; ++m) {
        gw.SetGW_Month(m, FHRScheduleGUI[static_cast<size_t>(m)]->isChecked());
    }
}

void TFrameSystem::ApplyCustomTGroundRule()
{
    // The custom temperature can be edited only when both groundwater cooling and the custom
    // option are on. Caption and unit follow the edit.
    const bool on = CGBGWCooling->Checked() && CBUseCustomTGround->isChecked();
    LblCustomTGroundCap->setEnabled(on);
    LblCustomTGroundUnit->setEnabled(on);
    EditCustomTGround->setEnabled(on);
}

void TFrameSystem::CGBGWCoolingCheck()
{
    // The group stays open when it is unchecked, so its contents remain readable.
    CGBGWCooling->SetExpanded(true);
    ApplyCustomTGroundRule();
}

void TFrameSystem::CBUseCustomTGroundClick()
{
    ApplyCustomTGroundRule();
}

void TFrameSystem::BtnQClick(QPushButton* Sender)
{
    const int first = Sender->property("Tag").toInt();
    // The first month of the quarter decides for all three. For Q3 the tag is 7: if July is off,
    // July to September are switched on, even if August already was; if July is on, all three are
    // switched off.
    const bool on = !FHRScheduleGUI[static_cast<size_t>(first)]->isChecked();
    for (int m = first; m < first + 3; ++m) {
        FHRScheduleGUI[static_cast<size_t>(m)]->setChecked(on);
    }
}
