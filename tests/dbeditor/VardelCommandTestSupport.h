// Helpers of the tests that run the editor's commands in its shown window:
// the window started on a database made by the test, and the items of its
// menus by their texts.
#pragma once

#include "MVardel.h"
#include "VardelTestSupport.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QTest>
#include <QTreeWidget>

#include <memory>

namespace vardeltest {

// The main window on Database, shown with its tree filled and expanded;
// Runner answers the commands' dialogs.
inline std::unique_ptr<TMainVardel> ShowVardelWindow(TVardelHome& Home, TvbkManufacturerList& Database,
                                                     TMainVardel::TModalRunner Runner)
{
    auto window = std::make_unique<TMainVardel>(Home.NewHandler());
    window->FManList = &Database;
    window->SetModalRunner(std::move(Runner));
    window->resize(1100, 760);
    window->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    window->FillRefrigerantFilter();
    window->FillCompressorTree("");
    window->TVComps->expandAll();
    return window;
}

// The item of a menu with that text; a test failure and nullptr when none.
inline QAction* MenuItem(QMenu& Menu, const QString& Text)
{
    for (QAction* action : Menu.actions())
        if (action->text() == Text)
            return action;
    ADD_FAILURE() << "no menu item " << Text.toStdString();
    return nullptr;
}

}  // namespace vardeltest
