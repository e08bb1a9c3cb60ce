#include "DAboutVardel.h"

#include "CvbkProductVersionHandler.h"
#include "DEULA.h"
#include "DVardelSplash.h"
#include "FMX.UrlLabel.h"
#include "UvbkEventBoundary.h"
#include "UvbkTranslate.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The components the program is built on, with their licences.
const char* const ComponentsText =
    "Qt 6 (LGPL-3.0), QCustomPlot 2.1 (GPL-3.0), GNU gettext (LGPL-2.1),\n"
    "libxlsxwriter (BSD-2-Clause), minizip (zlib), libpng (libpng licence)";

}  // namespace

TAboutVardelDlg::TAboutVardelDlg(TvbkProductVersionHandler& Handler, QWidget* Owner)
    : QDialog(Owner), FHandler(Handler)
{
    setObjectName("AboutVardelDlg");
    auto* layout = new QVBoxLayout(this);

    auto* top = new QHBoxLayout;
    ImageLogo = new QLabel(this);
    ImageLogo->setObjectName("ImageLogo");
    ImageLogo->setPixmap(VardelLogo(64));
    top->addWidget(ImageLogo, 0, Qt::AlignTop);
    auto* names = new QVBoxLayout;
    auto* nameLine = new QHBoxLayout;
    LblProductName = new QLabel(QStringLiteral("Vardel"), this);
    LblProductName->setObjectName("LblProductName");
    QFont big = LblProductName->font();
    big.setPointSize(20);
    big.setBold(true);
    LblProductName->setFont(big);
    Label1 = new QLabel(vbkTranslate("- part of Quelvor"), this);
    Label1->setObjectName("Label1");
    nameLine->addWidget(LblProductName);
    nameLine->addWidget(Label1, 0, Qt::AlignBottom);
    nameLine->addStretch(1);
    names->addLayout(nameLine);
    LblVersion = new QLabel(this);
    LblVersion->setObjectName("LblVersion");
    LabelCpr = new QLabel(this);
    LabelCpr->setObjectName("LabelCpr");
    names->addWidget(LblVersion);
    names->addWidget(LabelCpr);
    top->addLayout(names, 1);
    layout->addLayout(top);

    auto* components = new QGroupBox(vbkTranslate("Components and licences:"), this);
    auto* componentsLayout = new QVBoxLayout(components);
    LblComponents = new QLabel(QString::fromUtf8(ComponentsText), components);
    LblComponents->setObjectName("LblComponents");
    componentsLayout->addWidget(LblComponents);
    FmxUrlLabel1 = new TFmxUrlLabel(components);
    FmxUrlLabel1->setObjectName("FmxUrlLabel1");
    FmxUrlLabel1->setText(QStringLiteral("https://www.gnu.org/licenses/"));
    FmxUrlLabel1->SetURL(QStringLiteral("https://www.gnu.org/licenses/"));
    FmxUrlLabel2 = new TFmxUrlLabel(components);
    FmxUrlLabel2->setObjectName("FmxUrlLabel2");
    FmxUrlLabel2->setText(QStringLiteral("https://www.qt.io/licensing/"));
    FmxUrlLabel2->SetURL(QStringLiteral("https://www.qt.io/licensing/"));
    componentsLayout->addWidget(FmxUrlLabel1);
    componentsLayout->addWidget(FmxUrlLabel2);
    layout->addWidget(components);

    // The maker's contact: the company of the version information; no
    // address is given.
    GBContact = new QGroupBox(vbkTranslate("Contact information:"), this);
    GBContact->setObjectName("GBContact");
    auto* contact = new QGridLayout(GBContact);
    LblCompany = new QLabel(QString::fromStdString(Handler.CompanyName()), GBContact);
    LblCompany->setObjectName("LblCompany");
    LblEMail = new QLabel(vbkTranslate("E-mail:"), GBContact);
    LblWeb = new QLabel(vbkTranslate("Web:"), GBContact);
    contact->addWidget(LblCompany, 0, 0, 1, 2);
    contact->addWidget(LblEMail, 1, 0);
    contact->addWidget(new QLabel(GBContact), 1, 1);
    contact->addWidget(LblWeb, 2, 0);
    contact->addWidget(new QLabel(GBContact), 2, 1);
    contact->setColumnStretch(1, 1);
    layout->addWidget(GBContact);

    auto* buttons = new QHBoxLayout;
    BtnDisclaimer = new QPushButton(vbkTranslate("EULA"), this);
    BtnDisclaimer->setObjectName("BtnDisclaimer");
    OKBtn = new QPushButton(vbkTranslate("OK"), this);
    OKBtn->setObjectName("OKBtn");
    OKBtn->setDefault(true);
    buttons->addWidget(BtnDisclaimer);
    buttons->addStretch(1);
    buttons->addWidget(OKBtn);
    layout->addLayout(buttons);
    connect(OKBtn, &QPushButton::clicked, this, vbkGuarded(this, [this](auto&&...) { accept(); }));
    connect(BtnDisclaimer, &QPushButton::clicked, this, vbkGuarded(this, [this](auto&&...) { BtnDisclaimerClick(); }));
}

void TAboutVardelDlg::showEvent(QShowEvent* Event)
{
    QDialog::showEvent(Event);
    vbkEventBoundary(this, [this] {
        LblVersion->setText(vbkTranslate("Version") + " " + QString::fromStdString(FHandler.BuildVersion()) +
                            " 64-bit");
        LabelCpr->setText("Copyright " + QString::fromStdString(FHandler.Copyright()));
        const QString product = QString::fromStdString(FHandler.ProductName());
        setWindowTitle(product);
        LblProductName->setText(product);
    });
}

void TAboutVardelDlg::BtnDisclaimerClick()
{
    TEULADlg dialog(this);
    dialog.exec();
}
