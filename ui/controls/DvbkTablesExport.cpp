/*
 * Lets the user tick entries of a list and close it with OK or Cancel. The dialog adds no entries
 * itself: the caller fills LBTables, and reads the check states from it afterwards. Ticking an
 * entry raises itemChanged, which leads to LBTablesClickCheck, where the single-choice mode is
 * enforced. Code here that changes check states blocks the list's signals meanwhile, so that its
 * own changes do not come back through that handler.
 */
#include "DvbkTablesExport.h"

#include "UvbkEventBoundary.h"
#include "UvbkTranslate.h"

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>

TTablesExportDlg::TTablesExportDlg(QWidget* AOwner) : QDialog(AOwner)
{
    setObjectName(QStringLiteral("TablesExportDlg"));
    setWindowTitle(vbkTranslate("Export"));
    setFixedSize(384, 320);

    LblCaption = new QLabel(vbkTranslate("Select tables to export:"), this);
    LblCaption->setObjectName(QStringLiteral("LblCaption"));
    LblCaption->move(10, 10);
    LblCaption->resize(281, LblCaption->sizeHint().height());

    LBTables = new QListWidget(this);
    LBTables->setObjectName(QStringLiteral("LBTables"));
    LBTables->setGeometry(10, 25, 281, 286);

    auto button = [this](const char* Name, const char* Text, int Top) {
        auto* b = new QPushButton(vbkTranslate(Text), this);
        b->setObjectName(QString::fromLatin1(Name));
        b->setGeometry(300, Top, 75, 25);
        // Otherwise a button that has the focus would become the default one, and Enter would
        // press it instead of OK.
        b->setAutoDefault(false);
        return b;
    };
    OKBtn = button("OKBtn", "OK", 25);
    CancelBtn = button("CancelBtn", "Cancel", 55);
    AllBtn = button("AllBtn", "All", 100);
    NoneBtn = button("NoneBtn", "None", 130);
    OKBtn->setDefault(true);

    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(AllBtn, &QPushButton::clicked, this, vbkGuarded(this, [this](bool) { AllBtnClick(); }));
    connect(NoneBtn, &QPushButton::clicked, this, vbkGuarded(this, [this](bool) { NoneBtnClick(); }));
    connect(LBTables, &QListWidget::itemChanged, this,
            vbkGuarded(this, [this](QListWidgetItem* Item) { LBTablesClickCheck(Item); }));

    // FormCreate
    SetOnlyOne(false);

    if (const QScreen* screen = QApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        move(area.center() - QPoint(width() / 2, height() / 2));
    }
}

void TTablesExportDlg::SetIDText(const QString& Value)
{
    LblCaption->setText(Value);
}

QString TTablesExportDlg::IDText() const
{
    return LblCaption->text();
}

// Entries already ticked stay as they are when the mode is switched on; the others are cleared
// only when the next one is ticked.
void TTablesExportDlg::SetOnlyOne(bool Value)
{
    FOnlyOne = Value;
    AllBtn->setVisible(!Value);
    NoneBtn->setVisible(!Value);
}

void TTablesExportDlg::SetAllChecked(bool Checked)
{
    // Unblocked, each change would call LBTablesClickCheck, which in single-choice mode clears all
    // the other entries again. The repaint is requested once after the loop.
    const QSignalBlocker blocker(LBTables);
    for (int i = 0; i < LBTables->count(); ++i)
        LBTables->item(i)->setCheckState(Checked ? Qt::Checked : Qt::Unchecked);
    LBTables->viewport()->update();
}

void TTablesExportDlg::AllBtnClick()
{
    SetAllChecked(true);
}

void TTablesExportDlg::NoneBtnClick()
{
    SetAllChecked(false);
}

void TTablesExportDlg::LBTablesClickCheck(QListWidgetItem* Item)
{
    // Unticking passes through here untouched, so in single-choice mode the list may also end up
    // with nothing ticked; the caller has to expect that.
    if (!FOnlyOne || !Item || Item->checkState() != Qt::Checked)
        return;
    // One update of the list: it redraws once.
    const QSignalBlocker blocker(LBTables);
    // Keeps the entry just ticked and clears the rest: with A ticked, a tick on B leaves only B.
    for (int i = 0; i < LBTables->count(); ++i)
        if (LBTables->item(i) != Item)
            LBTables->item(i)->setCheckState(Qt::Unchecked);
    LBTables->viewport()->update();
}
