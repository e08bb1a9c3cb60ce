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

// Handler is held by reference and read again at every showing, so it has to outlive the dialog.
// The window title is not set here; until the first showing the dialog has none.
TAboutVardelDlg::TAboutVardelDlg(TvbkProductVersionHandler& Handler, QWidget* Owner)
    : QDialog(Owner), FHandler(Handler)
{
    setObjectName("AboutVardelDlg");
    auto* layout = new QVBoxLayout(this);

    // The inner layouts are made without a parent and get their owner when addLayout puts them
    // into an outer one. The labels have a parent widget from the start, so Qt frees all of them
    // with the dialog.
    auto* top = new QHBoxLayout;
    ImageLogo = new QLabel(this);
    ImageLogo->setObjectName("ImageLogo");
    ImageLogo->setPixmap(VardelLogo(64));
    top->addWidget(ImageLogo, 0, Qt::AlignTop);
    auto* names = new QVBoxLayout;
    auto* nameLine = new QHBoxLayout;
    // This text holds only until the first showing, when showEvent replaces it with the handler's
    // product name.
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

    // The labels inside are children of the group box and not of the dialog, so hiding, disabling
    // or deleting the box takes them along.
    auto* components = new QGroupBox(vbkTranslate("Components and licences:"), this);
    auto* componentsLayout = new QVBoxLayout(components);
    LblComponents = new QLabel(QString::fromUtf8(ComponentsText), components);
    LblComponents->setObjectName("LblComponents");
    componentsLayout->addWidget(LblComponents);
    LblLicences = new TFmxUrlLabel(components);
    LblLicences->setObjectName("LblLicences");
    LblLicences->setText(QStringLiteral("https://www.gnu.org/licenses/"));
    LblLicences->SetURL(QStringLiteral("https://www.gnu.org/licenses/"));
    LblQtLicensing = new TFmxUrlLabel(components);
    LblQtLicensing->setObjectName("LblQtLicensing");
    LblQtLicensing->setText(QStringLiteral("https://www.qt.io/licensing/"));
    LblQtLicensing->SetURL(QStringLiteral("https://www.qt.io/licensing/"));
    componentsLayout->addWidget(LblLicences);
    componentsLayout->addWidget(LblQtLicensing);
    layout->addWidget(components);

    // The maker's contact: the company, the support e-mail address (a
    // "mailto:" link) and the web site of the version information; "-"
    // where none is set.
    GBContact = new QGroupBox(vbkTranslate("Contact information:"), this);
    GBContact->setObjectName("GBContact");
    auto* contact = new QGridLayout(GBContact);
    LblCompany = new QLabel(QString::fromStdString(Handler.CompanyName()), GBContact);
    LblCompany->setObjectName("LblCompany");
    LblEMail = new QLabel(vbkTranslate("E-mail:"), GBContact);
    LblEMail->setObjectName("LblEMail");
    LblWeb = new QLabel(vbkTranslate("Web:"), GBContact);
    LblWeb->setObjectName("LblWeb");
    FmxUrlLabel1 = new TFmxUrlLabel(GBContact);
    FmxUrlLabel1->setObjectName("FmxUrlLabel1");
    FmxUrlLabel2 = new TFmxUrlLabel(GBContact);
    FmxUrlLabel2->setObjectName("FmxUrlLabel2");
    // Sets up one contact link. An empty text gives a "-" with no URL, disabled and with the
    // cursor inherited from its parent, so it does not look clickable. Otherwise the text is shown
    // as it is and Target becomes the URL. The cursor is reset last, after the calls that set up
    // the label.
    const auto link = [](TFmxUrlLabel* Label, const std::string& Text, const QString& Target) {
        Label->setText(Text.empty() ? QStringLiteral("-") : QString::fromStdString(Text));
        Label->SetURL(Text.empty() ? QString() : Target);
        Label->setEnabled(!Text.empty());
        if (Text.empty())
            Label->unsetCursor();
    };
    // With no e-mail address set, the target passed here is still "mailto:", which is not empty.
    // That is why the helper tests the text and not the target.
    link(FmxUrlLabel1, Handler.SupportEMail(), "mailto:" + QString::fromStdString(Handler.SupportEMail()));
    link(FmxUrlLabel2, Handler.WebSite(), QString::fromStdString(Handler.WebSite()));
    contact->addWidget(LblCompany, 0, 0, 1, 2);
    contact->addWidget(LblEMail, 1, 0);
    contact->addWidget(FmxUrlLabel1, 1, 1);
    contact->addWidget(LblWeb, 2, 0);
    contact->addWidget(FmxUrlLabel2, 2, 1);
    contact->setColumnStretch(1, 1);
    layout->addWidget(GBContact);

    auto* buttons = new QHBoxLayout;
    BtnDisclaimer = new QPushButton(vbkTranslate("EULA"), this);
    BtnDisclaimer->setObjectName("BtnDisclaimer");
    OKBtn = new QPushButton(vbkTranslate("OK"), this);
    OKBtn->setObjectName("OKBtn");
    // As the default button, OK also answers the Enter key.
    OKBtn->setDefault(true);
    buttons->addWidget(BtnDisclaimer);
    buttons->addStretch(1);
    buttons->addWidget(OKBtn);
    layout->addLayout(buttons);
    connect(OKBtn, &QPushButton::clicked, this, vbkGuarded(this, [this](auto&&...) { accept(); }));
    connect(BtnDisclaimer, &QPushButton::clicked, this, vbkGuarded(this, [this](auto&&...) { BtnDisclaimerClick(); }));
}

// Runs at each showing, not just the first. The base class handles the event before the texts
// change, and the title and the large name are set from one read of the product name, so the two
// agree.
void TAboutVardelDlg::showEvent(QShowEvent* Event)
{
    QDialog::showEvent(Event);
    vbkEventBoundary(this, [this] {
        LblVersion->setText(vbkTranslate("Version") + " " + QString::fromStdString(FHandler.BuildVersion()) +
                            " 64-bit");
        LabelCpr->setText(QString::fromStdString(FHandler.CopyrightNotice()));
        const QString product = QString::fromStdString(FHandler.ProductName());
        setWindowTitle(product);
        LblProductName->setText(product);
    });
}

void TAboutVardelDlg::BtnDisclaimerClick()
{
    // The agreement lives on the stack and exec blocks until it is closed, so a new one is built
    // for each click. Its destructor takes it out of this dialog's children, so the parent does
    // not delete it a second time.
    TEULADlg dialog(this);
    dialog.exec();
}
