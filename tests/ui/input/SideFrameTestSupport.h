// Helpers of the pack-side frame tests: systems of a type with generated
// compressors in their packs, the standard values every sizing reads, and
// a clean European unit system around each test.
#pragma once

#include "Zav.Compressor.Polynomial.h"
#include "Zav.Compressor.StandardDimValues.h"
#include "Zav.PackSystem.StandardComponentDimValues.h"
#include "Zav.PackSystem.h"
#include "Zav.Units.BasicUnits.h"
#include "CvbkCheckCollapse.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace sidetest {

// European units before and after the test; the standard values set up.
class UnitsGuard {
public:
    UnitsGuard()
    {
        if (!UnitSystemInitialized()) {
            InitUnitSystem();
        }
        InitStdValues();
        InitStandardDimValues();
        SetEuropeanUnits();
        SavePreviousUnits();
    }
    ~UnitsGuard()
    {
        SetEuropeanUnits();
        SavePreviousUnits();
    }
};

// A system of the type whose MT pack has compressors generated for QeMT
// (W) and whose LT pack has them for QeLT (none for 0).
inline std::unique_ptr<TvbkPackSystem> MakeSystem(TvbkSystemType Type, double QeMT, double QeLT,
                                                  TvbkManufacturerList& Db)
{
    auto system = std::make_unique<TvbkPackSystem>();
    system->SetSystemName("Store");
    system->SetPackNameSuffix(" MT", " LT");
    system->SetSystemType(Type);
    system->Properties().Pack().AutoQeDim().SetSIValue(QeMT);
    system->AutoGeneratePack(false, true, 2, 0, Db);
    if (QeLT > 0.0) {
        system->LTProperties().Pack().AutoQeDim().SetSIValue(QeLT);
        system->AutoGeneratePack(true, true, 2, 0, Db);
    }
    return system;
}

// Types Text over the edit as a user does: focus, select all, keys.
inline void TypeInto(QLineEdit& Edit, const QString& Text)
{
    Edit.setFocus();
    QApplication::processEvents();
    Edit.selectAll();
    QTest::keyClicks(&Edit, Text);
}

// Clicks a radio button or check box on its indicator, where a click
// counts whatever the length of its caption.
inline void Click(QWidget& Button)
{
    QTest::mouseClick(&Button, Qt::LeftButton, {}, QPoint(6, Button.height() / 2));
    QApplication::processEvents();
}

// Ticks or unticks a check collapse by a click on its caption's check box.
inline void ClickCheck(TvbkCheckCollapse& Box)
{
    Box.repaint();
    QTest::mouseClick(&Box, Qt::LeftButton, {}, Box.CheckBoxRect().center());
    QApplication::processEvents();
}

// Shows the frame in its host window at the size the frame needs, as the
// system frame holds it (the size is asked after pending layout work).
inline void ShowInHost(QWidget& Host, QWidget& Frame)
{
    Host.show();
    QApplication::processEvents();
    Frame.resize(Frame.sizeHint());
    Host.resize(Frame.size());
    QApplication::processEvents();
}

// Moves the focus on with Tab from the widget that has it.
inline void PressTab(QWidget& Widget)
{
    QWidget* focus = QApplication::focusWidget();
    QTest::keyClick(focus != nullptr ? focus : &Widget, Qt::Key_Tab);
    QApplication::processEvents();
}

}  // namespace sidetest
