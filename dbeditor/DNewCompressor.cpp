/*
 * Builds the frame of the compressor wizard: a tab widget above a bottom row that holds the
 * envelope tools on the left and OK and Cancel on the right. The constructor creates this frame
 * first, lets the three tab builders run, connects the signals, and then calls the state handlers
 * once by hand. After that, control arrives through the connected lambdas, each wrapped by
 * vbkGuarded. OKPressed carries the choice between OK and Cancel to the closing code.
 */
#include "DNewCompressor.h"

#include "DCalcDisplacement.h"
#include "DLoadEnvelope.h"
#include "DSelectWindow.h"
#include "UEnvelopePicture.h"
#include "UvbkEventBoundary.h"
#include "UvbkPlatformPointer.h"
#include "UvbkTranslate.h"
#include "Zav.Compressor.Polynomial.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

// A dialog passed in keeps its own parent, while one made here is a child of the wizard and is
// deleted with it. Members are initialised in declaration order, so FHandler is not yet bound when
// LoadEnvelopeDlg is made; hence the parameter Handler is used there.
TNewCompressorDlg::TNewCompressorDlg(TvbkProductVersionHandler& Handler, QWidget* Owner,
                                     TSelectWindowDlg* SelectWindow, TLoadEnvelopeDlg* LoadEnvelope,
                                     TCalcDisplacementDlg* CalcDisplacement)
    : QDialog(Owner),
      PictureSource(std::make_unique<TScreenPictureSource>()),
      Pointer(&vbkPlatformPointer()),
      SelectWindowDlg(SelectWindow != nullptr ? SelectWindow : new TSelectWindowDlg(this)),
      LoadEnvelopeDlg(LoadEnvelope != nullptr ? LoadEnvelope : new TLoadEnvelopeDlg(Handler, this)),
      CalcDisplacementDlg(CalcDisplacement != nullptr ? CalcDisplacement : new TCalcDisplacementDlg(this)),
      FHandler(Handler),
      FCurPoly(std::make_unique<TvbkCompressorPolynomial>())
{
    setObjectName("NewCompressorDlg");
    setWindowTitle(vbkTranslate("Compressor model"));
    auto* layout = new QVBoxLayout(this);
    PCMain = new QTabWidget(this);
    PCMain->setObjectName("PCMain");
    TSCompData = new QWidget(PCMain);
    TSCompData->setObjectName("TSCompData");
    TSModelData = new QWidget(PCMain);
    TSModelData->setObjectName("TSModelData");
    TSCompLimits = new QWidget(PCMain);
    TSCompLimits->setObjectName("TSCompLimits");
    PCMain->addTab(TSCompData, vbkTranslate("Compressor data"));
    PCMain->addTab(TSModelData, vbkTranslate("Model data"));
    PCMain->addTab(TSCompLimits, vbkTranslate("Application limits"));
    layout->addWidget(PCMain, 1);

    PanelBottom = new QWidget(this);
    PanelBottom->setObjectName("PanelBottom");
    auto* bottom = new QHBoxLayout(PanelBottom);
    bottom->setContentsMargins(0, 0, 0, 0);
    PanelLimits = new QWidget(PanelBottom);
    PanelLimits->setObjectName("PanelLimits");
    auto* limits = new QHBoxLayout(PanelLimits);
    limits->setContentsMargins(0, 0, 0, 0);
    PanelX = new QLabel(" Te =", PanelLimits);
    PanelX->setObjectName("PanelX");
    PanelY = new QLabel(" Tc =", PanelLimits);
    PanelY->setObjectName("PanelY");
    for (QLabel* l : {PanelX, PanelY}) {
        l->setFrameShape(QFrame::StyledPanel);
        l->setMinimumWidth(120);
        limits->addWidget(l);
    }
    LoadBtn = new QPushButton(vbkTranslate("Load envelope"), PanelLimits);
    LoadBtn->setObjectName("LoadBtn");
    SaveBtn = new QPushButton(vbkTranslate("Save envelope"), PanelLimits);
    SaveBtn->setObjectName("SaveBtn");
    limits->addWidget(LoadBtn);
    limits->addWidget(SaveBtn);
    bottom->addWidget(PanelLimits);
    // The stretch keeps OK and Cancel at the right edge even while PanelLimits is hidden.
    bottom->addStretch(1);
    OKBtn = new QPushButton(vbkTranslate("OK"), PanelBottom);
    OKBtn->setObjectName("OKBtn");
    OKBtn->setDefault(true);
    CancelBtn = new QPushButton(vbkTranslate("Cancel"), PanelBottom);
    CancelBtn->setObjectName("CancelBtn");
    bottom->addWidget(OKBtn);
    bottom->addWidget(CancelBtn);
    layout->addWidget(PanelBottom);

    BuildCompDataTab();
    BuildModelDataTab();
    BuildLimitsTab();
    // Connected after the addTab calls, so the currentChanged of the first tab is missed and
    // PageChange() has to be called directly below.
    connect(PCMain, &QTabWidget::currentChanged, this, vbkGuarded(this, [this](int) { PageChange(); }));
    connect(OKBtn, &QPushButton::clicked, this, vbkGuarded(this, [this](auto&&...) {
                // Set before accept(), which calls the overridden done() at once.
                OKPressed = true;
                accept();
            }));
    connect(CancelBtn, &QPushButton::clicked, this, vbkGuarded(this, [this](auto&&...) {
                OKPressed = false;
                reject();
            }));
    connect(LoadBtn, &QPushButton::clicked, this, vbkGuarded(this, [this](auto&&...) { LoadBtnClick(); }));
    connect(SaveBtn, &QPushButton::clicked, this, vbkGuarded(this, [this](auto&&...) { SaveBtnClick(); }));
    // The control pointers have no initial value, so these handlers must wait until the tabs are
    // built.
    CBTestCondChange();
    PageChange();
    RBRealClick();
    CBCompTypeChange();
    RBDCClick();
    resize(1100, 720);
}

// Defined here because the header only forward-declares types held by unique_ptr, whose deletion
// needs the complete type.
TNewCompressorDlg::~TNewCompressorDlg() = default;

void TNewCompressorDlg::PageChange()
{
    // Compares the page itself, not its index, so reordering tabs does no harm.
    PanelLimits->setVisible(PCMain->currentWidget() == TSCompLimits);
}

int TNewCompressorDlg::Modal(QDialog& Dialog)
{
    // An empty RunModal falls back to exec(), which blocks until the dialog closes.
    return RunModal ? RunModal(Dialog) : Dialog.exec();
}
