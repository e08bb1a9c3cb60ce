/*
 * Builds the about box once in the constructor and fills its changing parts, such as version,
 * logo, translations and long texts, each time it is shown. The constructor lays out a header, a
 * link row, eight pages and a button, using NewPage and AddLink, and takes the credits from
 * constant tables. FormShow then reads the product handler, the logo file, the message catalogues
 * and the program resources. The translation rows come from parsing the header entry of each
 * compiled catalogue directly, without loading that language. The product handler is kept by
 * pointer and must outlive the dialog.
 */
#include "DAboutQuelvor.h"
#include "UvbkPictureFile.h"
#include "Zav.Base.InputFile.h"

#include "CMakersMarkLabel.h"
#include "CvbkPageControl.h"
#include "CvbkProductVersionHandler.h"
#include "DLanguage.h"
#include "UQuelvorVersionHandler.h"
#include "UQuelvorVersionCheck.h"
#include "UQuelvorWebAddresses.h"
#include "URLLabel.h"
#include "UvbkEventBoundary.h"
#include "UvbkGnuGettext.h"
#include "UvbkLanguageCodes.h"
#include "UvbkPlatformPrintDialogs.h"
#include "UvbkPlotUtils.h"
#include "UvbkTranslate.h"
#include "vbkMemoPrint.h"

#include <QFile>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTabBar>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// The header labels are placed by fixed coordinates against these sizes: the rights line starts at
// 125 and is 585 wide, which leaves 10 of the 720 pixels at the right edge, and it ends at 78 of
// the panel's 81 pixels.
constexpr int ClientWidth = 720;
constexpr int ClientHeight = 614;
constexpr int TopPanelHeight = 81;

// The header entry (the translation of the empty message) of a compiled
// catalogue; none for a file that is not one.
std::optional<std::string> MoCatalogueHeader(const fs::path& File)
{
    std::string bytes;
    try {
        bytes = vbkReadInputFile(File, TvbkInputFormat::Catalogue);
    } catch (const EInputFileError&) {
        return std::nullopt;
    }
    // The fixed header of a catalogue takes 28 bytes; this test also makes the reads of bytes 0 to
    // 3 below valid.
    if (bytes.size() < 28)
        return std::nullopt;
    // Goes through unsigned char so that a byte such as 0xDE does not sign-extend and spoil the
    // combined word.
    const auto byte = [&](std::size_t At) { return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[At])); };
    // Put together in little-endian order whatever the host is, so the two magic values below tell
    // the byte order of the file and not of the machine.
    const std::uint32_t magic = byte(0) | byte(1) << 8 | byte(2) << 16 | byte(3) << 24;
    bool bigEndian = false;
    if (magic == 0xde120495u)
        bigEndian = true;
    else if (magic != 0x950412deu)
        return std::nullopt;
    // Reads one 32-bit number in the file's byte order, or nothing if it would run past the end.
    // The position is 64 bits wide because a table offset near the 32-bit limit plus 8 * i would
    // wrap in 32 bits and pass the test wrongly.
    const auto word = [&](std::uint64_t At) -> std::optional<std::uint32_t> {
        if (At + 4 > bytes.size())
            return std::nullopt;
        const std::size_t a = static_cast<std::size_t>(At);
        return bigEndian ? byte(a) << 24 | byte(a + 1) << 16 | byte(a + 2) << 8 | byte(a + 3)
                         : byte(a) | byte(a + 1) << 8 | byte(a + 2) << 16 | byte(a + 3) << 24;
    };
    // Bytes 8, 12 and 16 hold the number of messages and the offsets of the tables of original and
    // translated texts.
    const std::optional<std::uint32_t> count = word(8), originals = word(12), translations = word(16);
    if (!count || !originals || !translations)
        return std::nullopt;
    // Each table entry is 8 bytes, a length followed by an offset. With the originals at 28,
    // message 1 has its length at 36 and its offset at 40. A count larger than the table ends at
    // the first read beyond the file, so a false count cannot make the loop run on.
    for (std::uint64_t i = 0; i < *count; ++i) {
        const std::optional<std::uint32_t> length = word(*originals + 8 * i);
        if (!length)
            return std::nullopt;
        // An original of length 0 is the empty message, whose translation is the header text; the
        // translated table has the same order, so the same i finds it.
        if (*length != 0)
            continue;
        const std::optional<std::uint32_t> textLength = word(*translations + 8 * i);
        const std::optional<std::uint32_t> textOffset = word(*translations + 8 * i + 4);
        // The sum is made in 64 bits, so a large offset and length cannot wrap round to a small
        // number that seems to fit.
        if (!textLength || !textOffset || std::uint64_t(*textOffset) + *textLength > bytes.size())
            return std::nullopt;
        return bytes.substr(*textOffset, *textLength);
    }
    return std::nullopt;
}

// The value of "Key: value" in a catalogue header; "-" when missing.
std::string HeaderField(const std::string& Header, const std::string& Key)
{
    std::size_t start = 0;
    while (start < Header.size()) {
        // The last line need not end in a line break; the end of the text then closes it, and
        // start moves past the size, which ends the loop.
        std::size_t end = Header.find('\n', start);
        if (end == std::string::npos)
            end = Header.size();
        const std::string line = Header.substr(start, end - start);
        // The colon is part of the comparison, so the key "Language" does not match a
        // "Language-Team:" line. Case matters.
        if (line.compare(0, Key.size() + 1, Key + ":") == 0) {
            std::string value = line.substr(Key.size() + 1);
            // For "Language-Team: Danish\r" the value is " Danish\r"; first is 1 and last is 6, so
            // six characters remain, without the space and the carriage return. The carriage
            // return is trimmed at the end because lines are split at the line feed alone.
            const auto first = value.find_first_not_of(" \t");
            const auto last = value.find_last_not_of(" \t\r");
            // A value of spaces or tabs only counts as missing, and the search goes on with the
            // next line.
            if (first != std::string::npos)
                return value.substr(first, last - first + 1);
        }
        start = end + 1;
    }
    return "-";
}

QLabel* TextLabel(const QString& Text, QWidget* Parent)
{
    // The parent owns the label, so callers only have to place it in a layout.
    auto* label = new QLabel(Text, Parent);
    label->setWordWrap(true);
    return label;
}

// One row of a credit page. The texts are UTF-8 literals, which the conversion to QString expects,
// and an empty Note gives a link without a note.
struct TCredit {
    const char* Name;
    const char* Address;
    const char* Note;
};

// The sources of the compressor coefficients of the default database.
const TCredit CompressorSources[] = {
    {"EnergyPlus refrigeration compressor curves (National Renewable Energy Laboratory and partners)",
     "https://energyplus.net/", "BSD-3-Clause style licence"},
    {"ThermoCycle library (Thermodynamics Laboratory, University of Liège)",
     "https://github.com/thermocycle/Thermocycle-library", "MIT licence"},
    {"python-hvac (Tom Christiaens)", "https://github.com/TomLXXVI/python-hvac", "MIT licence"},
    {"RefrigerationToolbox (Kai Liersch)", "https://github.com/KaiLiersch/RefrigerationToolbox", "MIT licence"},
};

// The institutions whose published data and tools the program rests on.
const TCredit Institutions[] = {
    {"National Renewable Energy Laboratory (NREL), U.S. Department of Energy", "https://www.nrel.gov/", ""},
    {"Thermodynamics Laboratory, University of Liège", "https://www.labothap.uliege.be/", ""},
    {"Climate.OneBuilding.Org", "https://climate.onebuilding.org/", ""},
};

// The libraries and tools the program is built with.
const TCredit Components[] = {
    {"Qt 6 (Widgets, Print Support, SVG, Network)", "https://www.qt.io/", "LGPL-3.0"},
    {"QCustomPlot 2.1", "https://www.qcustomplot.com/", "GPL-3.0"},
    {"libxlsxwriter", "https://github.com/jmcnamara/libxlsxwriter", "BSD-2-Clause"},
    {"zlib and minizip", "https://zlib.net/", "zlib licence"},
    {"libpng", "http://www.libpng.org/pub/png/libpng.html", "PNG Reference Library licence"},
    {"GNU gettext message catalogues", "https://www.gnu.org/software/gettext/", "LGPL-2.1 (runtime)"},
    {"OpenSSL (secure connections of the version check)", "https://www.openssl.org/", "Apache-2.0"},
    {"GoogleTest and Google Benchmark (tests only)", "https://github.com/google/googletest", "BSD-3-Clause"},
};

// The weather data that ships with the program, with its credit lines.
const TCredit WeatherSources[] = {
    {"TMYx typical years (Stockholm, London, Frankfurt, Rome, Singapore)", "https://climate.onebuilding.org/",
     "Weather data: Climate.OneBuilding.Org (Lawrie & Crawley), TMYx; derived from NOAA NCEI ISD and Copernicus "
     "ERA5 data. Contains modified Copernicus Climate Change Service information."},
    {"TMY3 typical years (Miami, Phoenix, Minneapolis)", "https://www.nrel.gov/",
     "TMY3 data: National Renewable Energy Laboratory (NREL), U.S. DOE."},
};

}  // namespace

std::vector<std::array<std::string, 3>> TAboutQuelvorDlg::TranslationRows(const std::string& LocaleFolder)
{
    // English is the language of the source texts and has no catalogue, so its row is fixed and is
    // returned even when the folder is missing.
    std::vector<std::array<std::string, 3>> rows{{"English", "-", "-"}};
    // The calls that take ec report a failure through it instead of throwing; a folder that cannot
    // be opened gives an empty iteration and leaves just the English row.
    std::error_code ec;
    if (LocaleFolder.empty() || !fs::is_directory(LocaleFolder, ec))
        return rows;
    std::vector<std::string> codes;
    for (const fs::directory_entry& entry : fs::directory_iterator(LocaleFolder, ec))
        if (entry.is_directory(ec))
            codes.push_back(entry.path().filename().string());
    // A directory is listed in no defined order, so sorting keeps the rows stable. The order is
    // that of the codes, not of the names shown.
    std::sort(codes.begin(), codes.end());
    for (const std::string& code : codes) {
        const fs::path catalogue = fs::path(LocaleFolder) / code / "LC_MESSAGES" / (vbkDefaultTextDomain() + ".mo");
        // A language folder without a catalogue for this text domain gets no row.
        if (!fs::is_regular_file(catalogue, ec))
            continue;
        std::string name = LanguageCodeToName(code);
        // A code without a known name is shown as it is, so the language still appears.
        if (name.empty())
            name = code;
        // A file that cannot be parsed gives an empty header, for which HeaderField returns "-":
        // the language keeps its row, without a translator or institution.
        const std::string header = MoCatalogueHeader(catalogue).value_or(std::string());
        rows.push_back({name, HeaderField(header, "Last-Translator"), HeaderField(header, "Language-Team")});
    }
    return rows;
}

// Creates every widget and connection, but leaves the version, rights line, logo, table rows and
// both memos empty for FormShow.
TAboutQuelvorDlg::TAboutQuelvorDlg(TvbkProductVersionHandler& Handler, const std::string& LogoFileName,
                                   QWidget* Owner)
    : QDialog(Owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint), FProductVersionHandler(&Handler),
      FLogoFileName(LogoFileName)
{
    setObjectName("AboutQuelvorDlg");
    setWindowTitle("Quelvor");
    setFixedSize(ClientWidth, ClientHeight);
    setAutoFillBackground(true);
    // The palette is set together with autoFillBackground; without the fill a child widget would
    // not paint its own Window colour.
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    PanelTop = new QWidget(this);
    PanelTop->setObjectName("PanelTop");
    PanelTop->setFixedHeight(TopPanelHeight);
    ImageZav = new TMakersMarkLabel(PanelTop);
    ImageZav->setObjectName("ImageZav");
    ImageZav->move(10, 17);
    LblProductName = new QLabel("Quelvor", PanelTop);
    LblProductName->setObjectName("LblProductName");
    QFont big = LblProductName->font();
    big.setPixelSize(32);
    LblProductName->setFont(big);
    LblProductName->setGeometry(125, 8, 300, 40);
    LblVersion = new QLabel(PanelTop);
    LblVersion->setObjectName("LblVersion");
    LblVersion->setGeometry(125, 48, 300, 16);
    LabelCpr = new QLabel(PanelTop);
    LabelCpr->setObjectName("LabelCpr");
    LabelCpr->setGeometry(125, 62, 585, 16);
    layout->addWidget(PanelTop);

    auto* web = new QHBoxLayout();
    web->setContentsMargins(10, 4, 10, 4);
    auto* lblWeb = new QLabel("Web:", this);
    lblWeb->setObjectName("LblWeb");
    URLLabelWeb = new TURLLabel(this);
    URLLabelWeb->setObjectName("URLLabelWeb");
    const QString site = QString::fromStdString(MakerSiteAddress());
    // Without an address the row shows a dash and the link is disabled, so there is nothing to
    // click.
    URLLabelWeb->setText(site.isEmpty() ? QStringLiteral("-") : site);
    URLLabelWeb->SetURL(site);
    URLLabelWeb->setEnabled(!site.isEmpty());
    URLLabelWeb->setCursor(Qt::PointingHandCursor);
    web->addWidget(lblWeb);
    web->addWidget(URLLabelWeb);
    web->addStretch(1);
    layout->addLayout(web);

    PCAbout = new TvbkPageControl(this);
    PCAbout->setObjectName("PCAbout");
    // The eight tabs fit the box's width side by side.
    QFont tabFont = PCAbout->tabBar()->font();
    tabFont.setPointSizeF(tabFont.pointSizeF() - 1);
    PCAbout->tabBar()->setFont(tabFont);
    layout->addWidget(PCAbout, 1);

    // NewPage points this at the layout of the page it has just made, so each block below adds to
    // its own page; keep every block after its NewPage call.
    QVBoxLayout* page = nullptr;
    // 1. The user's own logo.
    QWidget* sheet = NewPage("TSLogo", "Logo", page);
    ImageLogo = new QLabel(sheet);
    ImageLogo->setObjectName("ImageLogo");
    ImageLogo->setAlignment(Qt::AlignCenter);
    // The stretch of 1 gives the logo label the whole page, and the picture is centred in it.
    page->addWidget(ImageLogo, 1);

    // 2. The languages of the user interface and their translators.
    sheet = NewPage("TSTranslation", "Translation", page);
    GridTranslation = new QTableWidget(0, 3, sheet);
    GridTranslation->setObjectName("GridTranslation");
    // These headings are translated here, one by one, while the plain literals elsewhere in the
    // constructor are left to TranslateComponent at the end.
    GridTranslation->setHorizontalHeaderLabels(
        {vbkTranslate("Language"), vbkTranslate("Translator"), vbkTranslate("Institution")});
    GridTranslation->verticalHeader()->hide();
    GridTranslation->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GridTranslation->horizontalHeader()->setStretchLastSection(true);
    GridTranslation->setColumnWidth(0, 180);
    GridTranslation->setColumnWidth(1, 260);
    page->addWidget(GridTranslation, 1);

    // 3. The compressor data.
    sheet = NewPage("TSCompressors", "Compressors", page);
    page->addWidget(TextLabel("The following companies have generously donated data for compressors: ", sheet));
    for (const TCredit& credit : CompressorSources)
        AddLink(sheet, page, credit.Name, credit.Address, credit.Note);
    page->addStretch(1);

    // 4. Contribution.
    sheet = NewPage("TSContribution", "Contribution", page);
    page->addWidget(TextLabel("Earlier versions of Quelvor were developed in public research projects on the "
                              "energy use of refrigeration plants and heat pumps.",
                              sheet));
    page->addWidget(TextLabel("With participation of the following companies and institutions:", sheet));
    for (const TCredit& credit : Institutions)
        AddLink(sheet, page, credit.Name, credit.Address);
    page->addStretch(1);

    // 5. Components and data sources.
    sheet = NewPage("TSComponents", "Components", page);
    page->addWidget(TextLabel("Open source/freeware components and tools used to create Quelvor:", sheet));
    for (const TCredit& credit : Components)
        AddLink(sheet, page, credit.Name, credit.Address, credit.Note);
    page->addSpacing(8);
    page->addWidget(TextLabel("Weather data sources used by Quelvor:", sheet));
    for (const TCredit& credit : WeatherSources)
        AddLink(sheet, page, credit.Name, credit.Address, credit.Note);
    // The stretch at the end takes up the free height; without it the rows would spread over the
    // page.
    page->addStretch(1);

    // 6. The end-user agreement.
    sheet = NewPage("TSEULA", "End-User License Agreement", page);
    MemoEULA = new QPlainTextEdit(sheet);
    MemoEULA->setObjectName("MemoEULA");
    MemoEULA->setReadOnly(true);
    MemoEULA->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    MemoEULA->setFont(QFont("Tahoma"));
    page->addWidget(MemoEULA, 1);
    auto* buttons = new QHBoxLayout();
    BtnPrint = new QPushButton("Print", sheet);
    BtnPrint->setObjectName("BtnPrint");
    BtnCopy = new QPushButton("Copy", sheet);
    BtnCopy->setObjectName("BtnCopy");
    buttons->addStretch(1);
    buttons->addWidget(BtnPrint);
    buttons->addWidget(BtnCopy);
    page->addLayout(buttons);

    // 7. Contact.
    sheet = NewPage("TSContact", "Contact", page);
    page->addWidget(TextLabel(QString::fromStdString(Handler.CompanyName()), sheet));
    const TQuelvorWebAddresses& addresses = QuelvorWebAddresses();
    // An address that is empty still gives a row, with its text shown and its link disabled.
    AddLink(sheet, page, vbkTranslate("Web site"), site);
    const QString mail = QString::fromStdString(addresses.SupportEMail);
    // The scheme is added only to a real address; "mailto:" alone is not empty, so AddLink would
    // enable a link that leads nowhere.
    AddLink(sheet, page, vbkTranslate("Support e-mail"), mail.isEmpty() ? QString() : "mailto:" + mail);
    AddLink(sheet, page, vbkTranslate("Online help desk"), QString::fromStdString(addresses.HelpDeskAddress));
    page->addStretch(1);

    // 8. The change log.
    sheet = NewPage("TSChangelog", "Changelog", page);
    MemoChangelog = new QPlainTextEdit(sheet);
    MemoChangelog->setObjectName("MemoChangelog");
    MemoChangelog->setReadOnly(true);
    MemoChangelog->setLineWrapMode(QPlainTextEdit::NoWrap);
    MemoChangelog->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    MemoChangelog->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    page->addWidget(MemoChangelog, 1);

    auto* bottom = new QHBoxLayout();
    bottom->setContentsMargins(10, 6, 10, 8);
    OKBtn = new QPushButton("OK", this);
    OKBtn->setObjectName("OKBtn");
    OKBtn->setDefault(true);
    bottom->addStretch(1);
    bottom->addWidget(OKBtn);
    layout->addLayout(bottom);

    // Must follow the creation of the widgets, since it works on the children the dialog has by
    // now; a widget added below it would keep its literal text.
    TranslateComponent(this);
    // Centres the box in the area that is free of taskbars. For a free area of 1920 by 1040 at the
    // origin, the centres are (959, 519) and (359, 306), so the box moves to (600, 213). Without a
    // screen it stays where it is.
    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    connect(OKBtn, &QPushButton::clicked, this, vbkGuarded(this, [this](auto&&...) { accept(); }));
    connect(BtnCopy, &QPushButton::clicked, this, vbkGuarded(this, [this](auto&&...) { BtnCopyClick(); }));
    connect(BtnPrint, &QPushButton::clicked, this, vbkGuarded(this, [this](auto&&...) { BtnPrintClick(); }));
}

// Returns the sheet as the parent for the page's widgets and hands its new layout back through
// Layout. PCAbout must exist before the first call, and the order of the calls is the order of the
// tabs.
QWidget* TAboutQuelvorDlg::NewPage(const char* Name, const char* Caption, QVBoxLayout*& Layout)
{
    TvbkTabSheet* sheet = PCAbout->AddPage(Caption);
    sheet->setObjectName(Name);
    Layout = new QVBoxLayout(sheet);
    Layout->setContentsMargins(10, 10, 10, 10);
    return sheet;
}

// Adds a row with a link and, if Note is not empty, a grey note. The widgets belong to Page and
// the rows to Layout.
TURLLabel* TAboutQuelvorDlg::AddLink(QWidget* Page, QVBoxLayout* Layout, const QString& Text,
                                     const QString& Address, const QString& Note)
{
    auto* row = new QHBoxLayout();
    auto* link = new TURLLabel(Page);
    // Plain text keeps characters such as "<" or "&" in a name from being read as markup.
    link->setTextFormat(Qt::PlainText);
    link->setText(Text);
    link->SetURL(Address);
    link->setToolTip(Address);
    link->setCursor(Qt::PointingHandCursor);
    link->setEnabled(!Address.isEmpty());
    row->addWidget(link);
    row->addStretch(1);
    QLabel* note = nullptr;
    if (!Note.isEmpty()) {
        note = new QLabel(Note, Page);
        note->setTextFormat(Qt::PlainText);
        QPalette grey = note->palette();
        grey.setColor(QPalette::WindowText, QColor(90, 90, 90));
        note->setPalette(grey);
    }
    // A licence beside its link; a credit line below it.
    const bool below = note && Note.size() > 40;
    // Position 1 lies between the link and the stretch, so both stay together at the left.
    if (note && !below)
        row->insertWidget(1, note);
    // The row goes in before a note that belongs below it, which sets their order on the page.
    Layout->addLayout(row);
    if (below) {
        note->setWordWrap(true);
        note->setContentsMargins(16, 0, 0, 4);
        Layout->addWidget(note);
    }
    return link;
}

// Fills the form after the base class has handled the event. This happens on every show, so a
// reopened box starts on the first page with current data.
void TAboutQuelvorDlg::showEvent(QShowEvent* Event)
{
    vbkEventBoundary(this, [&] {
        QDialog::showEvent(Event);
        FormShow();
    });
}

// Can run repeatedly, because each part is replaced and not added to. It may also be called
// directly, without a show event.
void TAboutQuelvorDlg::FormShow()
{
    TvbkProductVersionHandler& pvh = *FProductVersionHandler;
    LblVersion->setText(vbkTranslate("Version") + " " + QString::fromStdString(pvh.BuildVersion()) + " 64-bit");
    LabelCpr->setText(CopyrightCaption(pvh.Copyright()));
    PCAbout->setCurrentIndex(0);
    // Cleared first, so a logo from an earlier show does not remain when the file is now missing
    // or unreadable.
    ImageLogo->clear();
    const std::string logo = GetLogoFileName(pvh, FLogoFileName);
    std::error_code ec;
    if (!logo.empty() && fs::is_regular_file(logo, ec)) {
        QString error;
        // A failed read gives no image and thus a null pixmap; the page then stays blank and the
        // error text is not shown.
        const std::optional<QImage> image = vbkReadPictureFile(logo, error);
        QPixmap picture = image ? QPixmap::fromImage(*image) : QPixmap();
        if (!picture.isNull()) {
            // Leaves 40 by 60 pixels for the tab bar and the margins. It uses the actual size of
            // the page control, so the layout must have been applied before.
            const QSize room = PCAbout->size() - QSize(40, 60);
            // Logos are only made smaller. With room for 680 by 340, a picture of 1360 by 340
            // becomes 680 by 170, and one of 200 by 100 keeps its size.
            if (picture.width() > room.width() || picture.height() > room.height())
                picture = picture.scaled(room, Qt::KeepAspectRatio, Qt::SmoothTransformation);
            ImageLogo->setPixmap(picture);
        }
    }
    FillTranslations();
    // A resource that cannot be opened gives an empty text, so the memo is then blank.
    MemoChangelog->setPlainText(ProgramResourceText(":/ChangelogTextContent").replace("\r\n", "\n"));
    MemoEULA->setPlainText(ProgramResourceText(":/EulaTextContent").replace("\r\n", "\n"));
}

void TAboutQuelvorDlg::FillTranslations()
{
    const std::vector<std::array<std::string, 3>> rows = TranslationRows(vbkLocaleFolder());
    // Set before the items are placed, because setItem ignores rows the table does not have. It
    // also drops surplus rows from an earlier fill.
    GridTranslation->setRowCount(static_cast<int>(rows.size()));
    for (int r = 0; r < static_cast<int>(rows.size()); ++r)
        for (int c = 0; c < 3; ++c)
            GridTranslation->setItem(
                r, c, new QTableWidgetItem(QString::fromStdString(rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)])));
}

void TAboutQuelvorDlg::BtnCopyClick()
{
    // Takes the memo's full content, whatever the user has selected in it.
    CopyAllToClipboard(*MemoEULA);
}

void TAboutQuelvorDlg::BtnPrintClick()
{
    std::int32_t copies = 1;
    if (!SystemDialogs().ExecutePrint(this, copies))
        return;
    // The heading is looked up at each print, so it is in the language in use at that moment.
    TvbkMemoHelper(*MemoEULA).Print(true, vbkTranslate("End-User License Agreement").toStdString());
}
