/*
 * Lists desktop windows by title and brings the chosen one to the front. A show event fills the
 * list, and OK looks up the selected row's handle and passes it to the desktop object. The list
 * sorts itself, so a row number says nothing about the position in FInfos; each item therefore
 * carries its own index into that vector.
 */
#include "DSelectWindow.h"

#include "UvbkEventBoundary.h"
#include "UvbkPlatformDesktopWindows.h"
#include "UvbkTranslate.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The item data slot for the index into FInfos, clear of the roles Qt uses itself.
constexpr int InfoRole = Qt::UserRole + 1;

// Strips blanks at both ends, but not tabs. For "  ab " the first letter is at 2 and the last at
// 3, so 3 - 2 + 1 = 2 characters are kept. Text of blanks alone gives an empty string.
std::string Trimmed(const std::string& Text)
{
    const auto first = Text.find_first_not_of(' ');
    if (first == std::string::npos)
        return std::string();
    return Text.substr(first, Text.find_last_not_of(' ') - first + 1);
}

}  // namespace

TSelectWindowDlg::TSelectWindowDlg(QWidget* Owner) : QDialog(Owner)
{
    setObjectName("SelectWindowDlg");
    setWindowTitle(vbkTranslate("Application envelope picture"));
    auto* layout = new QVBoxLayout(this);
    Label1 = new QLabel(vbkTranslate("Select window containing the application envelope:"), this);
    Label1->setObjectName("Label1");
    layout->addWidget(Label1);
    LBWindows = new QListWidget(this);
    LBWindows->setObjectName("LBWindows");
    LBWindows->setSortingEnabled(true);
    layout->addWidget(LBWindows, 1);
    LblNoDesktop = new QLabel(vbkTranslate("Listing windows needs an X11 desktop"), this);
    LblNoDesktop->setObjectName("LblNoDesktop");
    LblNoDesktop->setVisible(false);
    layout->addWidget(LblNoDesktop);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    OKBtn = new QPushButton(vbkTranslate("OK"), this);
    OKBtn->setObjectName("OKBtn");
    OKBtn->setDefault(true);
    CancelBtn = new QPushButton(vbkTranslate("Cancel"), this);
    CancelBtn->setObjectName("CancelBtn");
    buttons->addWidget(OKBtn);
    buttons->addWidget(CancelBtn);
    layout->addLayout(buttons);
    resize(420, 320);
    connect(OKBtn, &QPushButton::clicked, this, vbkGuarded(this, [this](auto&&...) { OKBtnClick(); }));
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
}

TSelectWindowDlg::~TSelectWindowDlg() = default;

void TSelectWindowDlg::showEvent(QShowEvent* Event)
{
    QDialog::showEvent(Event);
    vbkEventBoundary(this, [this] { FillWindowList(); });
}

void TSelectWindowDlg::FillWindowList()
{
    // Both are cleared together, since the items' indexes refer to FInfos.
    LBWindows->clear();
    FInfos.clear();
    TvbkDesktopWindows& desktop = DesktopWindows();
    const bool available = desktop.Available();
    LblNoDesktop->setVisible(!available);
    if (!available)
        return;
    std::vector<QString> seen;
    for (const TvbkDesktopWindow& window : desktop.TopLevelWindows()) {
        const QString title = QString::fromStdString(window.Title);
        // Trimming serves this test alone; the title is listed with its blanks.
        if (Trimmed(window.Title).empty() || !window.Visible)
            continue;
        if (title.compare(QStringLiteral("Window Resizer"), Qt::CaseInsensitive) == 0)
            continue;
        // Of several windows with the same title the first one reported is kept, and the others
        // cannot be chosen.
        if (std::any_of(seen.begin(), seen.end(),
                        [&](const QString& s) { return s.compare(title, Qt::CaseInsensitive) == 0; }))
            continue;
        seen.push_back(title);
        auto info = std::make_unique<TWindowInfo>();
        info->WindowHandle = window.Handle;
        auto* item = new QListWidgetItem(title);
        // The size before the push is the index the new entry will get: 0 for the first window.
        item->setData(InfoRole, QVariant::fromValue(static_cast<qulonglong>(FInfos.size())));
        FInfos.push_back(std::move(info));
        LBWindows->addItem(item);
    }
}

// Goes from the row through the item's stored index to the entry. Row -1, meaning no selection,
// has no item and gives nullptr. The pointer holds until the next FillWindowList, which frees the
// entries.
const TWindowInfo* TSelectWindowDlg::WindowInfo(int Row) const
{
    const QListWidgetItem* item = LBWindows->item(Row);
    if (item == nullptr)
        return nullptr;
    const auto index = static_cast<std::size_t>(item->data(InfoRole).toULongLong());
    return index < FInfos.size() ? FInfos[index].get() : nullptr;
}

void TSelectWindowDlg::OKBtnClick()
{
    if (const TWindowInfo* info = WindowInfo(LBWindows->currentRow()))
        DesktopWindows().RestoreAndActivate(info->WindowHandle);
    accept();
}
