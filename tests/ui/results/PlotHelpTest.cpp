// The glossary of the hourly curves: its 69 lines with both headings and
// the empty line, the symbol column of 19 characters, the COP or EER names
// and units by unit system, the text rewritten by a unit change, and "OK"
// hiding the dialog; the dialog as a user sees it.
#include "DvbkPlotHelp.h"

#include "QtTestSupport.h"
#include "Zav.Units.BasicUnits.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

namespace {

class PlotHelp : public ::testing::Test {
protected:
    void SetUp() override
    {
        InitUnitSystem();
        SetEuropeanUnits();
    }
    void TearDown() override { SetEuropeanUnits(); }

    static QStringList Lines(const TPlotHelpDlg& D) { return D.Memo1->toPlainText().split('\n'); }
};

TEST_F(PlotHelp, LinesSymbolsAndUnits)
{
    TPlotHelpDlg dlg;
    QStringList lines = Lines(dlg);
    ASSERT_EQ(lines.size(), 69);
    EXPECT_EQ(lines[0], "Weather:");
    EXPECT_EQ(lines[6], "Refrigeration system or heat pump:");
    EXPECT_EQ(lines[10], "");
    EXPECT_TRUE(lines[1].startsWith("  Tdry............."));
    EXPECT_EQ(lines[1], "  Tdry.............Dry bulb temperature [" + QString::fromStdString(TemperatureUnitStr()) + "]");
    EXPECT_EQ(lines[3], "  RH...............Relative humidity [%]");
    EXPECT_EQ(lines[7], "  LT...............Low temperature system");
    EXPECT_TRUE(lines[29].startsWith("  Qe_del_only_MT..."));
    EXPECT_TRUE(lines[59].endsWith("(gas ejector)[-]"));
    for (int i = 0; i < lines.size(); ++i) {
        if (i == 0 || i == 6 || i == 10)
            continue;
        // The explanation starts at column 19, after the dots.
        EXPECT_TRUE(lines[i].startsWith("  ")) << i;
        EXPECT_NE(lines[i][18], ' ') << lines[i].toStdString();
        EXPECT_NE(lines[i][19], '.') << lines[i].toStdString();
        const int dots = lines[i].indexOf('.', 2);
        if (dots >= 0 && dots < 19) {
            EXPECT_EQ(lines[i].mid(dots, 19 - dots), QString(19 - dots, '.')) << lines[i].toStdString();
        }
    }
    EXPECT_EQ(lines[60], "  COP..............COP only including compressor power consumption [-]");
    EXPECT_EQ(lines[61], "  COSP.............COP including total power consumption [-]");
    EXPECT_EQ(dlg.Memo1->font().family(), "Liberation Mono");
    EXPECT_EQ(dlg.Memo1->font().pointSize(), 8);
    EXPECT_FALSE(dlg.isModal());
    EXPECT_TRUE(dlg.windowFlags() & Qt::WindowStaysOnTopHint);

    // American units: EER and EERS with their label; a unit change
    // rewrites the text.
    dlg.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
    SetAmericanUnits();
    dlg.UpdateUnits();
    lines = Lines(dlg);
    EXPECT_EQ(lines[60], QString::fromUtf8("  EER..............EER only including compressor power consumption [BTU/(W\u00B7h)]"));
    EXPECT_EQ(lines[61], QString::fromUtf8("  EERS.............EER including total power consumption [BTU/(W\u00B7h)]"));
    EXPECT_TRUE(lines[1].endsWith("[" + QString::fromStdString(TemperatureUnitStr()) + "]"));
    EXPECT_NE(TemperatureUnitStr(), "\u00B0C");
    testsupport::SaveScreenshot(dlg, "glossary");
    QTest::mouseClick(dlg.OKBtn, Qt::LeftButton);
    EXPECT_FALSE(dlg.isVisible());
}

}  // namespace
