/*
 * Mirrors the top-level actions of a QMenu as tool buttons, matched by position. SetMenu stores
 * the menu and calls BindButtons, which ReloadMenu calls again to pick up later changes. A menu
 * replaced while alive has its buttons deleted, whereas a destroyed one leaves them in FButtons
 * for reuse.
 */
#include "CvbkMenuBar.h"

#include <QAction>
#include <QMenu>
#include <QToolButton>

TvbkMenuBar::TvbkMenuBar(QWidget* AOwner) : QToolBar(AOwner)
{
    setMovable(false);
    setFloatable(false);
    setToolButtonStyle(Qt::ToolButtonTextOnly);
    setStyleSheet(QStringLiteral("QToolBar { border: none; }"));
}

void TvbkMenuBar::SetMenu(QMenu* Value)
{
    if (Value == FMenu.data() && Value != nullptr)
        return;
    if (FMenu != nullptr) {
        // Without this, the old menu's later destruction would run MenuDestroyed and unset the new
        // menu.
        disconnect(FMenu, nullptr, this, nullptr);
        FreeButtons();
    }
    FMenu = Value;
    if (FMenu == nullptr)
        return;
    connect(FMenu, &QObject::destroyed, this, [this] { MenuDestroyed(); });
    BindButtons();
}

void TvbkMenuBar::ReloadMenu()
{
    if (FMenu != nullptr)
        BindButtons();
}

void TvbkMenuBar::FreeButtons()
{
    while (!FButtons.empty()) {
        QToolButton* button = FButtons.back();
        FButtons.pop_back();
        delete button;
    }
    // addWidget made a toolbar action for each button; those actions leave the bar here.
    clear();
}

void TvbkMenuBar::BindButtons()
{
    const QList<QAction*> items = FMenu->actions();
    // Buttons left from a freed menu are taken over; missing ones made.
    while (FButtons.size() < static_cast<std::size_t>(items.size())) {
        auto* button = new QToolButton(this);
        button->setAutoRaise(true);
        button->setPopupMode(QToolButton::InstantPopup);
        button->setToolButtonStyle(Qt::ToolButtonTextOnly);
        addWidget(button);
        FButtons.push_back(button);
    }
    for (int i = 0; i < items.size(); ++i) {
        QToolButton* button = FButtons[static_cast<std::size_t>(i)];
        QAction* item = items[i];
        button->setText(item->text());
        button->setObjectName(QStringLiteral("MenuBarButton_%1").arg(i));
        button->setMenu(item->menu());
    }
}

void TvbkMenuBar::MenuDestroyed()
{
    // The buttons stay for the next menu; their sub-menus went with it.
    for (QToolButton* button : FButtons)
        button->setMenu(nullptr);
    FMenu = nullptr;
}
