/*
 * A combo box whose rows carry check boxes and whose closed field shows the checked texts joined
 * by commas. The check states live in the item model. A click in the open list or a call to
 * SetChecked alters an item there, and the model's itemChanged signal leads to Changed, which
 * repaints and raises OnChange. Operations on the whole list raise FUpdating to silence that
 * signal, then call Changed once themselves. The event filter on the list keeps it open while rows
 * are toggled.
 */
#include "CvbkCheckComboBox.h"

#include "UvbkEventBoundary.h"
#include "UvbkTranslate.h"

#include <QAbstractItemView>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QStandardItemModel>
#include <QStylePainter>

TvbkCheckComboBox::TvbkCheckComboBox(QWidget* Parent) : QComboBox(Parent), FModel(new QStandardItemModel(this))
{
    setModel(FModel);
    // Mouse releases are caught on the viewport and context menu requests on the view itself;
    // eventFilter tells the two apart by the watched object.
    view()->viewport()->installEventFilter(this);
    view()->setContextMenuPolicy(Qt::DefaultContextMenu);
    view()->installEventFilter(this);
    FMenu = new QMenu(this);
    SelectAllAction = FMenu->addAction(vbkTranslate("&Select all"));
    DeselectAllAction = FMenu->addAction(vbkTranslate("&Deselect all"));
    InvertAllAction = FMenu->addAction(vbkTranslate("&Invert all"));
    connect(SelectAllAction, &QAction::triggered, this, vbkGuarded(this, [this](auto&&...) { CheckAll(); }));
    connect(DeselectAllAction, &QAction::triggered, this, vbkGuarded(this, [this](auto&&...) { UncheckAll(); }));
    connect(InvertAllAction, &QAction::triggered, this, vbkGuarded(this, [this](auto&&...) { InvertAll(); }));
    // Reports single toggles only: while FUpdating is above zero the signal is ignored, and the
    // bulk method reports for itself.
    connect(FModel, &QStandardItemModel::itemChanged, this, vbkGuarded(this, [this](auto&&...) {
                if (FUpdating == 0)
                    Changed();
            }));
}

// Empties the list without raising OnChange, so a caller that depends on the checked set must
// refresh itself.
void TvbkCheckComboBox::ClearItems()
{
    ++FUpdating;
    FModel->clear();
    --FUpdating;
    update();
}

int TvbkCheckComboBox::AddItem(const QString& Text, bool Checked)
{
    auto* item = new QStandardItem(Text);
    // Without the selectable flag a row has no selection of its own, only its check state.
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
    item->setData(Checked ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
    ++FUpdating;
    FModel->appendRow(item);
    --FUpdating;
    update();
    // The new row is last, so its index is the count less one: 0 for the first item.
    return FModel->rowCount() - 1;
}

int TvbkCheckComboBox::ItemCount() const
{
    return FModel->rowCount();
}

QString TvbkCheckComboBox::ItemText(int Index) const
{
    const QStandardItem* item = FModel->item(Index);
    return item ? item->text() : QString();
}

bool TvbkCheckComboBox::Checked(int Index) const
{
    const QStandardItem* item = FModel->item(Index);
    return item && item->checkState() == Qt::Checked;
}

// Setting the state an item already has emits no itemChanged, so OnChange stays quiet; an index
// out of range is ignored.
void TvbkCheckComboBox::SetChecked(int Index, bool Value)
{
    if (QStandardItem* item = FModel->item(Index))
        item->setCheckState(Value ? Qt::Checked : Qt::Unchecked);
}

void TvbkCheckComboBox::CheckAll()
{
    ++FUpdating;
    for (int i = 0; i < ItemCount(); ++i)
        SetChecked(i, true);
    --FUpdating;
    // Called once after the loop, even if no item changed or the list is empty.
    Changed();
}

void TvbkCheckComboBox::UncheckAll()
{
    ++FUpdating;
    for (int i = 0; i < ItemCount(); ++i)
        SetChecked(i, false);
    --FUpdating;
    Changed();
}

void TvbkCheckComboBox::InvertAll()
{
    ++FUpdating;
    for (int i = 0; i < ItemCount(); ++i)
        SetChecked(i, !Checked(i));
    --FUpdating;
    Changed();
}

QStringList TvbkCheckComboBox::CheckedTexts() const
{
    QStringList texts;
    for (int i = 0; i < ItemCount(); ++i)
        if (Checked(i))
            texts << ItemText(i);
    return texts;
}

unsigned TvbkCheckComboBox::CheckedMask() const
{
    unsigned mask = 0;
    // Bit i stands for item i, so items 0 and 2 checked give 1 | 4 = 5. Items from index 32 on are
    // left out, as a shift by the full width of a 32-bit unsigned is undefined.
    for (int i = 0; i < ItemCount() && i < 32; ++i)
        if (Checked(i))
            mask |= 1u << i;
    return mask;
}

void TvbkCheckComboBox::SetDropDownCount(int Lines)
{
    // Zero or a negative count becomes one line.
    setMaxVisibleItems(std::max(1, Lines));
}

QString TvbkCheckComboBox::DisplayText() const
{
    return CheckedTexts().join(QStringLiteral(", "));
}

void TvbkCheckComboBox::Changed()
{
    update();
    if (OnChange)
        OnChange(this);
}

bool TvbkCheckComboBox::eventFilter(QObject* Watched, QEvent* Event)
{
    if (Watched == view()->viewport() && Event->type() == QEvent::MouseButtonRelease) {
        auto* mouse = static_cast<QMouseEvent*>(Event);
        if (mouse->button() == Qt::LeftButton) {
            const QModelIndex index = view()->indexAt(mouse->position().toPoint());
            vbkEventBoundary(this, [&] {
                if (index.isValid())
                    SetChecked(index.row(), !Checked(index.row()));
            });
            return true;  // the list stays open
        }
        // Releases of other buttons are swallowed too, so they neither toggle a row nor reach the
        // list's own handling.
        return true;
    }
    if (Watched == view() && Event->type() == QEvent::ContextMenu) {
        // The menu runs its own event loop inside exec; until it returns, hidePopup does nothing
        // and the list stays behind the menu.
        FKeepOpen = true;
        FMenu->exec(static_cast<QContextMenuEvent*>(Event)->globalPos());
        FKeepOpen = false;
        return true;
    }
    return QComboBox::eventFilter(Watched, Event);
}

void TvbkCheckComboBox::hidePopup()
{
    if (FKeepOpen)
        return;
    QComboBox::hidePopup();
}

void TvbkCheckComboBox::contextMenuEvent(QContextMenuEvent* Event)
{
    FMenu->exec(Event->globalPos());
}

void TvbkCheckComboBox::paintEvent(QPaintEvent* /*Event*/)
{
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    // Replaces the current item's text with the joined checked texts, cut with an ellipsis at the
    // width the style leaves for the edit field.
    option.currentText = fontMetrics().elidedText(DisplayText(), Qt::ElideRight,
                                                  style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                                          QStyle::SC_ComboBoxEditField, this)
                                                      .width());
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    painter.drawControl(QStyle::CE_ComboBoxLabel, option);
}
