// A menu shown as a bar of tool buttons inside a panel: one flat button per
// top-level item of the menu, whose click drops that item's sub-menu down.
// The menu is not owned. When it is freed the bar forgets it but keeps its
// buttons, which the next menu assigned takes over.
#pragma once

#include <QMenu>
#include <QPointer>
#include <QToolBar>

#include <vector>

class QToolButton;

class TvbkMenuBar : public QToolBar {
    Q_OBJECT

public:
    explicit TvbkMenuBar(QWidget* AOwner = nullptr);

    QMenu* Menu() const { return FMenu; }
    // The top-level items are the menu's actions; an item's sub-menu is
    // the action's menu.
    void SetMenu(QMenu* Value);
    // Binds the buttons to the same menu's items again.
    void ReloadMenu();

    const std::vector<QToolButton*>& Buttons() const { return FButtons; }

private:
    void FreeButtons();
    void BindButtons();
    void MenuDestroyed();

    QPointer<QMenu> FMenu;
    std::vector<QToolButton*> FButtons;
};
