/*
 * Runs the dialog that picks folder, file name, separator and number format for saving a curve as
 * text, and supplies the functions that write the values. ShowFolder ties the folder parts
 * together: it sets FFolder, moves the tree and refills the file list through the current mask.
 * OKBtnClick copies the format controls into fields, and done() then lets the dialog close only if
 * the file name passes. FormatValue, SeperatorText and WriteToFile read those fields, not the
 * controls, so a choice has no effect on the output before that copy.
 */
#include "DvbkSeperatorDlg.h"

#include "CvbkMessageService.h"
#include "CvbkNumInpCore.h"
#include "UvbkEventBoundary.h"
#include "Zav.Base.AnsiCodePage.h"
#include "Zav.Base.LocaleFormat.h"
#include "Zav.Base.PlatformExceptions.h"
#include "Zav.Base.ReplacingWriter.h"
#include "Zav.Base.StringUtils.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollBar>
#include <QShowEvent>
#include <QTimer>
#include <QHeaderView>
#include <QRadioButton>
#include <QSpinBox>
#include <QTreeView>
#include <QVBoxLayout>

#include <filesystem>
#include <fstream>
#include <system_error>

namespace {

// A mask of the file list in Qt's form: "*.*" (every name) becomes "*".
QStringList MaskPatterns(const QString& Mask)
{
    QStringList patterns;
    // A Qt wildcard takes the dot literally, so an unchanged "*.*" would miss names without an
    // extension. For example "*.txt; *.*" gives the patterns "*.txt" and "*", and an empty mask
    // gives "*" alone.
    for (const QString& p : Mask.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QString t = p.trimmed();
        patterns << (t == QLatin1String("*.*") ? QStringLiteral("*") : t);
    }
    if (patterns.isEmpty()) {
        patterns << QStringLiteral("*");
    }
    return patterns;
}

}  // namespace

TvbkSeperatorDlg::TvbkSeperatorDlg(QWidget* AParent) : QDialog(AParent)
{
    setObjectName(QStringLiteral("vbkSeperatorDlg"));
    setWindowTitle(QStringLiteral("Save curve to ASCII-file"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);

    auto* nameLabel = new QLabel(QStringLiteral("File &name:"), this);
    EditFileName = new QLineEdit(QStringLiteral("*.*"), this);
    EditFileName->setObjectName(QStringLiteral("EditFileName"));
    nameLabel->setBuddy(EditFileName);
    FileList = new QListWidget(this);
    FileList->setObjectName(QStringLiteral("FileList"));
    auto* typeLabel = new QLabel(QStringLiteral("List of file &type:"), this);
    ComboFilter = new QComboBox(this);
    ComboFilter->setObjectName(QStringLiteral("ComboFilter"));
    typeLabel->setBuddy(ComboFilter);

    auto* dirLabel = new QLabel(QStringLiteral("&Directory:"), this);
    DirectoryLabel = new QLabel(this);
    DirectoryLabel->setObjectName(QStringLiteral("DirectoryLabel"));
    DirectoryLabel->setTextFormat(Qt::PlainText);
    // The label's width must not follow its text, or a long path would widen the dialog.
    // ShowFolderLine cuts the text to whatever width the layout gives.
    DirectoryLabel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    DirectoryList = new QTreeView(this);
    DirectoryList->setObjectName(QStringLiteral("DirectoryList"));
    dirLabel->setBuddy(DirectoryList);
    FDirModel = new QFileSystemModel(this);
    FDirModel->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
    // QFileSystemModel reads no folders until a root path is set. The view keeps its own root, so
    // the whole tree shows until SetRootDirectory narrows it.
    FDirModel->setRootPath(QDir::rootPath());
    DirectoryList->setModel(FDirModel);
    for (int c = 1; c < FDirModel->columnCount(); ++c) {
        DirectoryList->hideColumn(c);
    }
    DirectoryList->header()->hide();
    // Folder names are never cut: the column is as wide as its widest row
    // and the tree scrolls sideways when the dialog cannot give that much.
    DirectoryList->header()->setStretchLastSection(false);
    DirectoryList->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    DirectoryList->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);

    auto* group = new QGroupBox(QStringLiteral("Select seperator:"), this);
    RadioSpace = new QRadioButton(QStringLiteral("Space"), group);
    RadioComma = new QRadioButton(QStringLiteral("Comma"), group);
    RadioSemicolon = new QRadioButton(QStringLiteral("Semicolon"), group);
    RadioTab = new QRadioButton(QStringLiteral("Tab"), group);
    RadioOther = new QRadioButton(QStringLiteral("Other : "), group);
    EditOther = new QLineEdit(group);
    EditOther->setObjectName(QStringLiteral("EditOther"));
    EditOther->setEnabled(false);
    RadioSpace->setChecked(true);
    auto* groupLayout = new QVBoxLayout(group);
    groupLayout->addWidget(RadioSpace);
    groupLayout->addWidget(RadioComma);
    groupLayout->addWidget(RadioSemicolon);
    groupLayout->addWidget(RadioTab);
    auto* otherRow = new QHBoxLayout;
    otherRow->addWidget(RadioOther);
    otherRow->addWidget(EditOther);
    groupLayout->addLayout(otherRow);

    auto* charsLabel = new QLabel(QStringLiteral("Characters:"), this);
    EditChars = new QSpinBox(this);
    EditChars->setObjectName(QStringLiteral("EditChars"));
    EditChars->setRange(1, 23);
    EditChars->setValue(10);
    charsLabel->setBuddy(EditChars);
    auto* decLabel = new QLabel(QStringLiteral("Decimals:"), this);
    EditDecimals = new QSpinBox(this);
    EditDecimals->setObjectName(QStringLiteral("EditDecimals"));
    EditDecimals->setRange(0, 21);
    EditDecimals->setValue(5);
    decLabel->setBuddy(EditDecimals);

    OKBtn = new QPushButton(QStringLiteral("OK"), this);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    OKBtn->setDefault(true);
    CancelBtn = new QPushButton(QStringLiteral("Cancel"), this);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));

    auto* numbers = new QGridLayout;
    numbers->addWidget(charsLabel, 0, 0);
    numbers->addWidget(EditChars, 0, 1);
    numbers->addWidget(decLabel, 1, 0);
    numbers->addWidget(EditDecimals, 1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(OKBtn);
    buttons->addWidget(CancelBtn);

    auto* grid = new QGridLayout(this);
    grid->addWidget(nameLabel, 0, 0);
    grid->addWidget(EditFileName, 1, 0);
    grid->addWidget(FileList, 2, 0);
    grid->addWidget(typeLabel, 3, 0);
    grid->addWidget(ComboFilter, 4, 0);
    grid->addWidget(dirLabel, 0, 1);
    grid->addWidget(DirectoryLabel, 1, 1);
    grid->addWidget(DirectoryList, 2, 1, 3, 1);
    auto* right = new QVBoxLayout;
    right->addWidget(group);
    right->addLayout(numbers);
    right->addStretch(1);
    right->addLayout(buttons);
    grid->addLayout(right, 0, 2, 5, 1);
    grid->setColumnStretch(0, 3);
    grid->setColumnStretch(1, 3);
    grid->setColumnStretch(2, 2);
    grid->setRowStretch(2, 1);
    resize(575, 316);

    // One change of choice fires toggled twice, for the button going off and for the one going on.
    // The handler asks RadioOther itself instead of using the signal's argument, so either order
    // ends in the right state.
    for (QRadioButton* r : {RadioSpace, RadioComma, RadioSemicolon, RadioTab, RadioOther}) {
        connect(r, &QRadioButton::toggled, this,
                vbkGuarded(this, [this](bool) { EditOther->setEnabled(RadioOther->isChecked()); }));
    }
    // OKBtnClick has to run first: accept() ends in done(), which checks the file name only when
    // OkClicked is set and may keep the dialog open.
    connect(OKBtn, &QPushButton::clicked, this, vbkGuarded(this, [this](bool) {
                OKBtnClick();
                accept();
            }));
    connect(CancelBtn, &QPushButton::clicked, this, vbkGuarded(this, [this](bool) {
                CancelBtnClick();
                QDialog::reject();
            }));
    connect(FileList, &QListWidget::itemClicked, this,
            vbkGuarded(this, [this](QListWidgetItem* Item) { EditFileName->setText(Item->text()); }));
    connect(FileList, &QListWidget::itemDoubleClicked, this, vbkGuarded(this, [this](QListWidgetItem* Item) {
                EditFileName->setText(Item->text());
                OKBtnClick();
            }));
    // A folder the user picks in the tree stays where it is.
    connect(DirectoryList, &QTreeView::pressed, this,
            vbkGuarded(this, [this](const QModelIndex&) { FFollowChosen = false; }));
    // actionTriggered reports the user's scrolling, not a setValue from code, so the scrollTo in
    // CentreChosenFolder does not switch following off.
    connect(DirectoryList->verticalScrollBar(), &QScrollBar::actionTriggered, this,
            vbkGuarded(this, [this](int) { FFollowChosen = false; }));
    // Passing false keeps the clicked row under the mouse instead of moving it to the middle.
    connect(DirectoryList, &QTreeView::clicked, this, vbkGuarded(this, [this](const QModelIndex& Index) {
                ShowFolder(FDirModel->filePath(Index), false);
            }));
    // The tree fills in the background, inserting and sorting rows above
    // the chosen folder: until the user moves the view the chosen folder is
    // kept in the middle; the tree follows the width of its rows.
    connect(FDirModel, &QFileSystemModel::directoryLoaded, this, vbkGuarded(this, [this](const QString&) {
                FitTree();
                CentreChosenFolder();
            }));
    connect(FDirModel, &QAbstractItemModel::rowsInserted, this, [this] { CentreChosenFolder(); });
    connect(FDirModel, &QAbstractItemModel::layoutChanged, this, [this] { CentreChosenFolder(); });
    for (auto signal : {&QTreeView::expanded, &QTreeView::collapsed}) {
        connect(DirectoryList, signal, this, vbkGuarded(this, [this](const QModelIndex&) { FitTree(); }));
    }
    connect(ComboFilter, &QComboBox::currentIndexChanged, this,
            vbkGuarded(this, [this](int) { ApplyMask(FilterMask()); }));

    // Comes last because ShowFolder touches the label, the tree, its model and the file list,
    // which must all exist by then.
    ShowFolder(QDir::currentPath());
}

// The filter is a list of text and mask pairs split by "|": "Text|*.txt|All|*.*" gives the entries
// Text and All, and the first one's mask "*.txt" is applied. A last part without a partner is
// dropped; an empty filter leaves no entry, and FilterMask then answers "*.*".
void TvbkSeperatorDlg::SetFilter(const std::string& AFilter)
{
    FFilter = AFilter;
    const QStringList parts = QString::fromStdString(AFilter).split(QLatin1Char('|'));
    {
        // Clearing and filling the box moves its current index, and each move would read the
        // folder again. With signals blocked, the single ApplyMask below does it once.
        const QSignalBlocker block(ComboFilter);
        ComboFilter->clear();
        for (int i = 0; i + 1 < parts.size(); i += 2) {
            ComboFilter->addItem(parts[i], parts[i + 1]);
        }
        ComboFilter->setCurrentIndex(ComboFilter->count() > 0 ? 0 : -1);
    }
    ApplyMask(FilterMask());
}

QString TvbkSeperatorDlg::FilterMask() const
{
    return ComboFilter->currentIndex() >= 0 ? ComboFilter->currentData().toString() : QStringLiteral("*.*");
}

std::string TvbkSeperatorDlg::FileName() const
{
    return QDir(FFolder).filePath(EditFileName->text()).toStdString();
}

void TvbkSeperatorDlg::SetFileName(const std::string& AFileName)
{
    const QString path = QString::fromStdString(AFileName);
    // A plain name such as "curve.txt" keeps the folder on show. "/data/run/curve.txt" switches to
    // /data/run first, and a relative "sub/curve.txt" is resolved against the process's current
    // folder, not against FFolder.
    if (path.contains(QLatin1Char('/'))) {
        const QFileInfo info(path);
        ShowFolder(info.absolutePath());
        EditFileName->setText(info.fileName());
    } else {
        EditFileName->setText(path);
    }
}

std::string TvbkSeperatorDlg::Directory() const
{
    return FFolder.toStdString();
}

void TvbkSeperatorDlg::SetDirectory(const std::string& ADirectory)
{
    ShowFolder(QString::fromStdString(ADirectory));
}

// Centre is remembered in FFollowChosen, so it also decides whether rows loaded later recentre the
// tree. FFolder and the file list change even if the model has no index for the folder; the tree
// then keeps its old selection.
void TvbkSeperatorDlg::ShowFolder(const QString& Folder, bool Centre)
{
    FFollowChosen = Centre;
    FFolder = QDir(Folder).absolutePath();
    ShowFolderLine();
    const QModelIndex index = FDirModel->index(FFolder);
    if (index.isValid()) {
        // Opens the folder and each of its parents, since a row under a closed parent cannot be
        // seen or scrolled to.
        for (QModelIndex p = index; p.isValid(); p = p.parent()) {
            DirectoryList->expand(p);
        }
        DirectoryList->setCurrentIndex(index);
        FitTree();
        CentreChosenFolder();
    }
    RefreshFiles();
}

void TvbkSeperatorDlg::CentreChosenFolder()
{
    if (!FFollowChosen || FCentrePending)
        return;
    // Once the tree has laid out the rows that came in.
    FCentrePending = true;
    // The model can report many insertions in a row; FCentrePending folds them into one scroll,
    // run once control is back in the event loop. FFollowChosen is tested again there because the
    // user may have moved the view in between.
    QTimer::singleShot(0, this, vbkGuarded(this, [this] {
                           FCentrePending = false;
                           const QModelIndex index = DirectoryList->currentIndex();
                           if (FFollowChosen && index.isValid())
                               DirectoryList->scrollTo(index, QAbstractItemView::PositionAtCenter);
                       }));
}

void TvbkSeperatorDlg::showEvent(QShowEvent* Event)
{
    QDialog::showEvent(Event);
    // Widths measured before the first layout are not the real ones, so the fitting and centring
    // done earlier are repeated here.
    FitTree();
    CentreChosenFolder();
}

void TvbkSeperatorDlg::SetRootDirectory(const std::string& ARoot)
{
    const QString root = QDir(QString::fromStdString(ARoot)).absolutePath();
    FDirModel->setRootPath(root);
    DirectoryList->setRootIndex(FDirModel->index(root));
    // The closing slash keeps a sibling with the same beginning out: for root /data, /data/run
    // counts as inside but /data2 does not. The root "/" already ends in one and gets no second.
    const QString below = root.endsWith(QLatin1Char('/')) ? root : root + QLatin1Char('/');
    const bool inside = FFolder == root || FFolder.startsWith(below);
    ShowFolder(inside ? FFolder : root);
}

void TvbkSeperatorDlg::FitTree()
{
    // The widest row (with its indentation), the tree's frame and its
    // vertical scroll bar; no wider than the dialog leaves beside the file
    // column and the format column.
    const int frame = 2 * DirectoryList->frameWidth();
    DirectoryList->resizeColumnToContents(0);
    const int wanted = DirectoryList->header()->sectionSize(0) + frame +
                       DirectoryList->verticalScrollBar()->sizeHint().width() + 4;
    // The tree may grow by what the file list has beyond cFileColumnWidth. With a tree of 200 and
    // a file list 40 over that width, room is 240; a wanted width of 300 is then cut to 240 and
    // the tree scrolls sideways. The max with 0 stops a narrow file list from shrinking the tree,
    // and cMinTreeWidth wins over both.
    const int room = DirectoryList->width() + std::max(0, FileList->width() - cFileColumnWidth);
    DirectoryList->setMinimumWidth(std::max(cMinTreeWidth, std::min(wanted, room)));
}

void TvbkSeperatorDlg::ShowFolderLine()
{
    // The tooltip keeps the full path, as the label may show only its end.
    DirectoryLabel->setToolTip(FFolder);
    DirectoryLabel->setText(vbkElidePathStart(FFolder, DirectoryLabel->fontMetrics(), DirectoryLabel->width()));
}

void TvbkSeperatorDlg::resizeEvent(QResizeEvent* Event)
{
    QDialog::resizeEvent(Event);
    FitTree();
    ShowFolderLine();
}

QString vbkElidePathStart(const QString& APath, const QFontMetrics& AMetrics, int AWidth)
{
    if (AMetrics.horizontalAdvance(APath) <= AWidth) {
        return APath;
    }
    // Leading folders give way first, whole, so that the line ends with the
    // deepest names: ".../folder/sub".
    const QString ellipsis = QStringLiteral("\u2026");
    const QChar separator = QLatin1Char('/');
    // The search starts at 1 to pass over a leading slash, which would only put the ellipsis
    // before the full path. "/home/lab/run1" is tried as "…/lab/run1", then "…/run1"; the first
    // that fits is also the longest.
    qsizetype from = APath.indexOf(separator, 1);
    while (from >= 0) {
        const QString tail = ellipsis + APath.mid(from);
        if (AMetrics.horizontalAdvance(tail) <= AWidth) {
            return tail;
        }
        from = APath.indexOf(separator, from + 1);
    }
    // Reached when even the last name is too wide or there is no further slash; now single
    // characters are cut from the left.
    return AMetrics.elidedText(APath, Qt::ElideLeft, AWidth);
}

void TvbkSeperatorDlg::ApplyMask(const QString& Mask)
{
    // Kept so that a later change of folder lists files through the same mask.
    FMask = Mask;
    RefreshFiles();
}

void TvbkSeperatorDlg::RefreshFiles()
{
    FileList->clear();
    const QDir dir(FFolder);
    FileList->addItems(dir.entryList(MaskPatterns(FMask.isEmpty() ? QStringLiteral("*.*") : FMask),
                                     QDir::Files | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase));
}

void TvbkSeperatorDlg::CheckSeperator(TSeperators ASeperator)
{
    switch (ASeperator) {
        case TSeperators::Space:
        // Aligned has no button of its own and shows as Space, so a following OK stores Space.
        case TSeperators::Aligned:
            RadioSpace->setChecked(true);
            break;
        case TSeperators::Comma:
            RadioComma->setChecked(true);
            break;
        case TSeperators::Semicolon:
            RadioSemicolon->setChecked(true);
            break;
        case TSeperators::Tab:
            RadioTab->setChecked(true);
            break;
        case TSeperators::Other:
            RadioOther->setChecked(true);
            break;
    }
}

// Copies the controls into the fields the writing functions use; it does not close the dialog.
// OtherSeperator changes only while RadioOther is checked and otherwise keeps its last text.
void TvbkSeperatorDlg::OKBtnClick()
{
    OkClicked = true;
    if (RadioComma->isChecked()) {
        Seperator = TSeperators::Comma;
    } else if (RadioSemicolon->isChecked()) {
        Seperator = TSeperators::Semicolon;
    } else if (RadioTab->isChecked()) {
        Seperator = TSeperators::Tab;
    } else if (RadioOther->isChecked()) {
        Seperator = TSeperators::Other;
        OtherSeperator = EditOther->text().toStdString();
    } else {
        Seperator = TSeperators::Space;
    }
    NumChars = EditChars->value();
    NumDecimals = EditDecimals->value();
}

void TvbkSeperatorDlg::CancelBtnClick()
{
    OkClicked = false;
}

bool TvbkSeperatorDlg::ValidExportFileName()
{
    std::string name = EditFileName->text().toStdString();
    RemoveBlanks(name);
    if (name.empty()) {
        return false;
    }
    // Refusing slashes and colons keeps the file in the folder on show. Refusing wildcards is what
    // lets done() take a typed "*.dat" as a mask.
    if (name.find_first_of("\\/:*?\"<>|") != std::string::npos) {
        return false;
    }
    // "." and ".." name folders, not files.
    if (name.find_first_not_of('.') == std::string::npos) {
        return false;
    }
    // Something must stand before the last dot: ".txt" leaves an empty string and is refused,
    // while "a.b.txt" leaves "a.b" and passes.
    const std::size_t dot = name.rfind('.');
    if ((dot == std::string::npos ? name : name.substr(0, dot)).empty()) {
        return false;
    }
    const std::string full = FileName();
    std::error_code ec;
    // Asked last, so the user is questioned only about a name that is otherwise valid. With the
    // error code, a failed lookup counts as no existing file instead of throwing.
    if (FOverwritePrompt && std::filesystem::exists(full, ec)) {
        const QString text = QString::fromStdString(full) + QStringLiteral("\n\rThis file already exists.") +
                             QStringLiteral("\n\rDo you want to replace it?");
        if (!vbkAskYesNo(this, text)) {
            return false;
        }
    }
    return true;
}

void TvbkSeperatorDlg::done(int Result)
{
    vbkEventBoundary(this, [&] {
        // A refused name keeps the dialog open and its text becomes the mask: typing "*.dat" and
        // pressing OK lists those files. An empty field falls back to the mask chosen in
        // ComboFilter. Other results close without a check.
        if (Result == QDialog::Accepted && OkClicked && !ValidExportFileName()) {
            EditFileName->setFocus();
            std::string mask = EditFileName->text().toStdString();
            RemoveBlanks(mask);
            ApplyMask(mask.empty() ? FilterMask() : QString::fromStdString(mask));
            return;
        }
        QDialog::done(Result);
    });
}

void TvbkSeperatorDlg::reject()
{
    // Escape and the window's close button arrive here without a click on Cancel. After a refused
    // OK, OkClicked is still set, and without this call the cancelled dialog would look confirmed.
    CancelBtnClick();
    QDialog::reject();
}

std::string TvbkSeperatorDlg::FormatValue(double x) const
{
    std::string text =
        FormatNumInpFloat(x, ntFixed, NumChars, NumDecimals, vbkUserFormatSettings().DecimalSeparator);
    // A blank left in the number would read as a column break when Space is the separator.
    RemoveBlanks(text);
    return text;
}

std::string TvbkSeperatorDlg::SeperatorText() const
{
    switch (Seperator) {
        case TSeperators::Space:
            return " ";
        case TSeperators::Comma:
            return ",";
        case TSeperators::Semicolon:
            return ";";
        case TSeperators::Tab:
            return "\t";
        case TSeperators::Other:
            return OtherSeperator;
        case TSeperators::Aligned:
            break;
    }
    return {};
}

// Writes one value and, unless it is the last of its line, the separator after it: three values
// with ALast set on the third give a;b;c, and EndLine closes the line. The separator is held as
// UTF-8 and converted to the ANSI code page for the file.
void TvbkSeperatorDlg::WriteToFile(std::ostream& F, double x, bool ALast) const
{
    std::string text = FormatValue(x);
    if (!ALast) {
        text += Utf8ToAnsi(SeperatorText());
    }
    F << text;
    // Pushes the text out of the buffer, so that a full disk shows up in the test below, at this
    // value.
    F.flush();
    if (!F) {
        throw EInOutError("Write error in the text file");
    }
}

void TvbkSeperatorDlg::EndLine(std::ostream& F)
{
    // The line end is written out in full, so the stream must be binary; a Windows text stream
    // would turn it into "\r\r\n".
    F << "\r\n";
    if (!F) {
        throw EInOutError("Write error in the text file");
    }
}

// Leaves the writing to vbkWriteReplacing and turns its EReplacingWriteError into an EInOutError
// naming the file, the failed step and the reason. Replace and Exists share the last message.
void vbkWriteFileReplacing(const std::string& FileName, const std::function<void(std::ostream&)>& Write)
{
    try {
        vbkWriteReplacing(FileName, Write);
    } catch (const EReplacingWriteError& e) {
        switch (e.Step()) {
        case EReplacingWriteError::TStep::Create:
            throw EInOutError("Cannot create file \"" + FileName + "\": " + e.Reason());
        case EReplacingWriteError::TStep::Write:
            throw EInOutError("Cannot write file \"" + FileName + "\": " + e.Reason());
        case EReplacingWriteError::TStep::Replace:
        case EReplacingWriteError::TStep::Exists:
            break;
        }
        throw EInOutError("Cannot replace file \"" + FileName + "\": " + e.Reason());
    }
}
