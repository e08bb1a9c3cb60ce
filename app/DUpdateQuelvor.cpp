/*
 * Builds the window for the update preference and the version check, and runs that check. Showing
 * it calls FormShow, which, depending on the setting, displays a result already held by FHandler,
 * sends a request, or waits for the button. The answer comes back through the callback given to
 * FManager into AnswerReceived, which stores it in FHandler; ShowResult then reads it from there,
 * so earlier and fresh answers take the same path to the labels. The check button is off while a
 * request is running and comes back on only when no usable answer arrived.
 */
#include "DUpdateQuelvor.h"

#include "CMakersMarkLabel.h"
#include "CvbkProductVersionHandler.h"
#include "UQuelvorSettings.h"
#include "UQuelvorVersionCheck.h"
#include "UQuelvorWebAddresses.h"
#include "UQvrJsonApiManager.h"
#include "URLLabel.h"
#include "UvbkEventBoundary.h"
#include "UvbkGnuGettext.h"
#include "UvbkTranslate.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>

namespace {

QLabel* NewLabel(const char* Name, const QString& Text, QWidget* Parent)
{
    auto* label = new QLabel(Text, Parent);
    label->setObjectName(Name);
    return label;
}

// Makes a link that is usable only with an address: an empty one shows "-" and is disabled. Plain
// text format keeps an address from being read as markup, also when ShowResult later puts in one
// that came with the answer.
TURLLabel* NewLink(const char* Name, const QString& Address, QWidget* Parent)
{
    auto* link = new TURLLabel(Parent);
    link->setObjectName(Name);
    link->setTextFormat(Qt::PlainText);
    link->setText(Address.isEmpty() ? QStringLiteral("-") : Address);
    link->SetURL(Address);
    link->setEnabled(!Address.isEmpty());
    link->setCursor(Qt::PointingHandCursor);
    return link;
}

// A value the service answered: shown as it stands, never as markup.
QLabel* NewValueLabel(const char* Name, QWidget* Parent)
{
    QLabel* label = NewLabel(Name, "-", Parent);
    label->setTextFormat(Qt::PlainText);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

}  // namespace

TUpdateQuelvorDlg::TUpdateQuelvorDlg(TvbkProductVersionHandler& Handler, TQuelvorSettings& Settings,
                                     QWidget* Owner)
    : QDialog(Owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint), FHandler(Handler), FSettings(Settings)
{
    setObjectName("UpdateQuelvorDlg");
    setWindowTitle("Quelvor");
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 10, 10, 10);
    auto* top = new QHBoxLayout();
    Zav = new TMakersMarkLabel(this);
    Zav->setObjectName("Zav");
    Zav->OnClick = [this] { ZavClick(); };
    top->addWidget(Zav, 0, Qt::AlignTop);
    auto* names = new QVBoxLayout();
    LblProductName = NewLabel("LblProductName", "Quelvor", this);
    QFont big = LblProductName->font();
    big.setPointSize(20);
    LblProductName->setFont(big);
    LblVersion = NewLabel("LblVersion", "Version x.yy", this);
    LabelCpr = NewLabel("LabelCpr", QString(), this);
    names->addWidget(LblProductName);
    names->addWidget(LblVersion);
    names->addWidget(LabelCpr);
    top->addSpacing(10);
    top->addLayout(names, 1);
    layout->addLayout(top);
    auto* web = new QHBoxLayout();
    LblWeb = NewLabel("LblWeb", "Web:", this);
    URLLabelWeb = NewLink("URLLabelWeb", QString::fromStdString(MakerSiteAddress()), this);
    web->addWidget(LblWeb);
    web->addWidget(URLLabelWeb);
    web->addStretch(1);
    layout->addLayout(web);

    GBUpdatePreferences = new QGroupBox("Update preferences", this);
    GBUpdatePreferences->setObjectName("GBUpdatePreferences");
    auto* preferences = new QVBoxLayout(GBUpdatePreferences);
    LblPrivacy = NewLabel("LblPrivacy",
                          "Your privacy is important! We only store your IP address and current Quelvor version for "
                          "the new versions check.",
                          GBUpdatePreferences);
    LblPrivacy->setWordWrap(true);
    CbAllowAutomaticUpdateCheck = new QCheckBox("Enable automatic new version check", GBUpdatePreferences);
    CbAllowAutomaticUpdateCheck->setObjectName("CbAllowAutomaticUpdateCheck");
    QFont bold = CbAllowAutomaticUpdateCheck->font();
    bold.setBold(true);
    CbAllowAutomaticUpdateCheck->setFont(bold);
    // Only a starting state: FormShow sets the box from the settings before the user sees it.
    CbAllowAutomaticUpdateCheck->setChecked(true);
    preferences->addWidget(LblPrivacy);
    preferences->addWidget(CbAllowAutomaticUpdateCheck);
    layout->addWidget(GBUpdatePreferences);

    GBManualCheck = new QGroupBox("Manually check for updates", this);
    GBManualCheck->setObjectName("GBManualCheck");
    auto* manual = new QVBoxLayout(GBManualCheck);
    LblManualCheck = NewLabel("LblManualCheck",
                              "If you prefer to check for updates manually, or are behind a proxy, please visit the "
                              "following website:",
                              GBManualCheck);
    LblManualCheck->setWordWrap(true);
    URLLabelProductPage =
        NewLink("URLLabelProductPage", QString::fromStdString(QuelvorWebAddresses().ProductPageAddress), GBManualCheck);
    manual->addWidget(LblManualCheck);
    manual->addWidget(URLLabelProductPage);
    layout->addWidget(GBManualCheck);

    GBLatestVersion = new QGroupBox("Latest version", this);
    GBLatestVersion->setObjectName("GBLatestVersion");
    auto* latest = new QGridLayout(GBLatestVersion);
    LblNote = NewLabel("LblNote",
                       "Note: Updates are neither downloaded nor installed automatically at this point. Only "
                       "notification of available updates is possible.",
                       GBLatestVersion);
    LblNote->setWordWrap(true);
    LblHasNewVersion = NewLabel("LblHasNewVersion",
                                "Press \"Check for updates now...\" to see if a new version is available...",
                                GBLatestVersion);
    LblHasNewVersion->setWordWrap(true);
    QFont emphasis = LblHasNewVersion->font();
    emphasis.setBold(true);
    LblHasNewVersion->setFont(emphasis);
    LblLatestVersionVal = NewValueLabel("LblLatestVersionVal", GBLatestVersion);
    LblPubDateVal = NewValueLabel("LblPubDateVal", GBLatestVersion);
    // Both links start without an address, so they show "-" and stay disabled until ShowResult
    // finds a newer version.
    URLLabelDownloadLink = NewLink("URLLabelDownloadLink", QString(), GBLatestVersion);
    UrlLabelReleaseNotes = NewLink("UrlLabelReleaseNotes", QString(), GBLatestVersion);
    CheckUpdatesApi = new QPushButton("Check for updates now...", GBLatestVersion);
    CheckUpdatesApi->setObjectName("CheckUpdatesApi");
    // Rows 0, 1 and 6 span both columns; rows 2 to 5 pair a caption with its value, and the second
    // column takes the spare width.
    latest->addWidget(LblNote, 0, 0, 1, 2);
    latest->addWidget(LblHasNewVersion, 1, 0, 1, 2);
    latest->addWidget(NewLabel("LblLatestVersion", "Version:", GBLatestVersion), 2, 0);
    latest->addWidget(LblLatestVersionVal, 2, 1);
    latest->addWidget(NewLabel("LblPubDate", "Publication date:", GBLatestVersion), 3, 0);
    latest->addWidget(LblPubDateVal, 3, 1);
    latest->addWidget(NewLabel("LblDownloadLink", "Download link:", GBLatestVersion), 4, 0);
    latest->addWidget(URLLabelDownloadLink, 4, 1);
    latest->addWidget(NewLabel("LblReleaseNotes", "Release notes:", GBLatestVersion), 5, 0);
    latest->addWidget(UrlLabelReleaseNotes, 5, 1);
    latest->addWidget(CheckUpdatesApi, 6, 0, 1, 2, Qt::AlignLeft);
    latest->setColumnStretch(1, 1);
    layout->addWidget(GBLatestVersion);

    auto* bottom = new QHBoxLayout();
    OKBtn = new QPushButton("OK", this);
    OKBtn->setObjectName("OKBtn");
    OKBtn->setDefault(true);
    bottom->addStretch(1);
    bottom->addWidget(OKBtn);
    layout->addLayout(bottom);

    // These two labels hold values from the answer, not captions, so their names are registered
    // before TranslateComponent goes through the dialog.
    TP_IgnoreObjectName("LblLatestVersionVal");
    TP_IgnoreObjectName("LblPubDateVal");
    TranslateComponent(this);
    // A fixed dialog: its width, and the height its wrapped texts need.
    const int height = layout->hasHeightForWidth() ? layout->totalHeightForWidth(520) : sizeHint().height();
    // Measured after translation, since a longer text wraps into more lines. The larger of the two
    // heights wins: 610 for the wrapped layout and 580 for the size hint would give 610. Texts set
    // later, as in ShowResult, do not change the size.
    setFixedSize(520, std::max(height, sizeHint().height()));
    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    connect(OKBtn, &QPushButton::clicked, this, vbkGuarded(this, [this](auto&&...) { accept(); }));
    connect(CheckUpdatesApi, &QPushButton::clicked, this, vbkGuarded(this, [this](auto&&...) { CheckUpdatesApiClick(); }));
    // The callback captures this and writes to the labels and the button, so the manager is
    // created after them and must not outlive the dialog.
    FManager = new TQvrJsonApiManager(QString::fromStdString(QuelvorWebAddresses().VersionServiceAddress),
                                      [this](int StatusCode, const QJsonDocument* Response) {
                                          vbkEventBoundary(this, [&] { AnswerReceived(StatusCode, Response); });
                                      },
                                      this);
}

TUpdateQuelvorDlg::~TUpdateQuelvorDlg()
{
    // Deleted here, while the members the callback uses still exist; after this body they are
    // destroyed.
    delete FManager;
    FManager = nullptr;
}

// Runs FormShow at each show event, not just the first, so the setting and the stored version are
// read anew each time.
void TUpdateQuelvorDlg::showEvent(QShowEvent* Event)
{
    vbkEventBoundary(this, [&] {
        QDialog::showEvent(Event);
        FormShow();
    });
}

void TUpdateQuelvorDlg::FormShow()
{
    LblVersion->setText(vbkTranslate("Version") + " " + QString::fromStdString(FHandler.BuildVersion()) + " 64-bit");
    LabelCpr->setText(CopyrightCaption(FHandler.Copyright()));
    // The box and the automatic check use different tests: with 0 the box is ticked but nothing is
    // sent, with 1 it is ticked and the check below runs, and with 2 or more it is not ticked and
    // nothing is sent.
    CbAllowAutomaticUpdateCheck->setChecked(FSettings.AllowAutomaticUpdateCheck <= 1);
    URLLabelDownloadLink->setEnabled(false);
    if (FSettings.AllowAutomaticUpdateCheck == 1) {
        // A version number already in FHandler is shown without asking the service again; an empty
        // one means there is no answer yet.
        if (!FHandler.LatestVersionNo().empty())
            ShowResult();
        else
            CheckUpdatesApiClick();
    }
}

void TUpdateQuelvorDlg::CheckUpdatesApiClick()
{
    // Switched off before the request, so a second click cannot start another one while it runs.
    // The order also matters if the answer came within Update: AnswerReceived could switch the
    // button on again, and disabling it afterwards would undo that.
    CheckUpdatesApi->setEnabled(false);
    FManager->Update(QString::fromStdString(FHandler.BuildVersion()));
}

void TUpdateQuelvorDlg::ZavClick()
{
    TMakersMarkLabel::OpenProductPage();
}

// Takes the outcome of a request. The status code is not looked at: what counts is a document from
// which StoreLatestVersion can take the version data. Response may be null, so it is tested before
// it is dereferenced.
void TUpdateQuelvorDlg::AnswerReceived(int /*StatusCode*/, const QJsonDocument* Response)
{
    if (Response && StoreLatestVersion(FHandler, *Response)) {
        // After a usable answer the check button stays disabled, as the result is now on display.
        ShowResult();
        return;
    }
    // No answer, or one without its members: the user may ask again.
    CheckUpdatesApi->setEnabled(true);
}

// Fills the labels from FHandler alone, so it needs a version stored there beforehand: FormShow
// tests for one, and AnswerReceived has just stored it.
void TUpdateQuelvorDlg::ShowResult()
{
    const QString latest = QString::fromStdString(FHandler.LatestVersionNo());
    LblLatestVersionVal->setText(latest);
    LblPubDateVal->setText(QString::fromStdString(FHandler.LatestVersionDate()));
    // Zero or less means the published version is not newer than this build; equal versions give 0
    // and count as up to date. Number and date are set above, so they appear in both cases, while
    // the links get their addresses only for a newer version.
    if (CompareVersions(FHandler.LatestVersionNo(), FHandler.BuildVersion()) <= 0) {
        LblHasNewVersion->setText(vbkTranslate("Congratulations, you already have the latest version!"));
        URLLabelDownloadLink->setEnabled(false);
        return;
    }
    LblHasNewVersion->setText(vbkTranslate("An update is available:"));
    const QString url = QString::fromStdString(FHandler.LatestVersionUrl());
    URLLabelDownloadLink->setText(url.isEmpty() ? QStringLiteral("-") : url);
    URLLabelDownloadLink->SetURL(url);
    // A newer version may come without an address; the update is then still announced, but the
    // link shows "-" and cannot be used.
    URLLabelDownloadLink->setEnabled(!url.isEmpty());
    // The release notes link leads to the configured product page and does not depend on the
    // answer.
    const QString releaseNotes = QString::fromStdString(QuelvorWebAddresses().ProductPageAddress);
    UrlLabelReleaseNotes->setText(releaseNotes.isEmpty() ? QStringLiteral("-") : releaseNotes);
    UrlLabelReleaseNotes->SetURL(releaseNotes);
    UrlLabelReleaseNotes->setEnabled(!releaseNotes.isEmpty());
}
