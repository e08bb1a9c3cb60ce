// A drop-down list whose items carry check marks (the filters of the
// database editor): a click on an item in the open list ticks or unticks it
// and leaves the list open; the closed box shows the ticked texts separated
// by ", ". The list's context menu (and the box's) offers "&Select all",
// "&Deselect all" and "&Invert all". The items live in a
// QStandardItemModel; OnChange follows every change of a tick.
#pragma once

#include "UvbkControlEvents.h"

#include <QComboBox>
#include <QStringList>

class QAction;
class QMenu;
class QStandardItemModel;

class TvbkCheckComboBox : public QComboBox {
    Q_OBJECT

public:
    explicit TvbkCheckComboBox(QWidget* Parent = nullptr);

    void ClearItems();
    // Appends an item and gives its index.
    int AddItem(const QString& Text, bool Checked);
    int ItemCount() const;
    QString ItemText(int Index) const;
    bool Checked(int Index) const;
    void SetChecked(int Index, bool Value);
    void CheckAll();
    void UncheckAll();
    void InvertAll();
    // The ticked texts in item order.
    QStringList CheckedTexts() const;
    // Bit i set for every ticked item i (items 0 to 31).
    unsigned CheckedMask() const;
    // The number of lines the open list shows.
    void SetDropDownCount(int Lines);

    QStandardItemModel* ItemModel() const { return FModel; }
    QMenu* ItemMenu() const { return FMenu; }
    QAction* SelectAllAction;
    QAction* DeselectAllAction;
    QAction* InvertAllAction;

    TNotifyEvent OnChange;

    // The text the closed box shows.
    QString DisplayText() const;

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;
    void paintEvent(QPaintEvent* Event) override;
    void contextMenuEvent(QContextMenuEvent* Event) override;

public:
    void hidePopup() override;

protected:

private:
    void Changed();

    QStandardItemModel* FModel;
    QMenu* FMenu;
    bool FKeepOpen = false;
    int FUpdating = 0;
};
