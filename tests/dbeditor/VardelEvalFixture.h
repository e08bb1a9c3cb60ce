// The evaluation tests' window on the default database: a shown main
// window over the shipped compressors with the tree filled and expanded
// and the options box open, compressors found by manufacturer and name and
// selected by a click on their tree node.
#pragma once

#include "CvbkCheckCollapse.h"
#include "CvbkSortStringGrid.h"
#include "MVardel.h"
#include "TestSupport.h"
#include "VardelTestSupport.h"
#include "Zav.Base.LocaleFormat.h"
#include "Zav.Compressor.Polynomial.h"
#include "Zav.Compressor.StandardDimValues.h"

#include <gtest/gtest.h>

#include <QTest>
#include <QTreeWidget>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

namespace vardeltest {

inline std::filesystem::path DefaultDatabase()
{
    return testsupport::BuildDir() / "CommonData" / "Compressors.ini";
}

// Returns the first node in tree order with this text in its first column, or null. It does not
// expand the tree, so a caller that wants to click the node relies on SetUp having done so.
inline QTreeWidgetItem* FindNode(QTreeWidget& Tree, const std::string& Text)
{
    for (QTreeWidgetItemIterator it(&Tree); *it; ++it)
        if ((*it)->text(0).toStdString() == Text)
            return *it;
    return nullptr;
}

class VardelEval : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Fixes the decimal separator so that number texts don't depend on the system's locale.
        vbkSetUserDecimalSeparator('.');
        InitStandardDimValues();
        ASSERT_TRUE(List.LoadFromFile(DefaultDatabase().string())) << DefaultDatabase();
        Window = std::make_unique<TMainVardel>(Home.NewHandler());
        // The window works on the fixture's own list through this pointer, so it has to be set
        // before the tree is filled. List is declared before Window and therefore outlives it.
        Window->FManList = &List;
        Window->resize(1200, 800);
        Window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Window.get()));
        Window->FillRefrigerantFilter();
        Window->FillCompressorTree("");
        // Expanding affects only nodes that exist, so it follows the fill.
        Window->TVComps->expandAll();
        Window->CCOptions->Expand();
    }
    void TearDown() override
    {
        Window->FModified = false;
        Window->FMasterChanged = false;
        Window->close();
    }

    // Throws instead of returning null, so callers can use the reference unchecked and a wrong
    // name ends the test. If several compressors share a name, the first in list order is
    // returned.
    TvbkCompressorPolynomial& Find(const std::string& Manufacturer, const std::string& Name)
    {
        for (int m = 0; m < List.Count(); ++m)
            for (int i = 0; i < List.GetCompressors(m)->Count(); ++i) {
                TvbkCompressorPolynomial& comp = *List.GetCompressors(m)->GetItem(i);
                if (comp.Manufacturer() == Manufacturer && comp.Name() == Name)
                    return comp;
            }
        throw std::runtime_error("no compressor " + Name);
    }
    // Selects the compressor with a click on its tree node.
    TvbkCompressorPolynomial& Select(const std::string& Manufacturer, const std::string& Name)
    {
        TvbkCompressorPolynomial& comp = Find(Manufacturer, Name);
        QTreeWidgetItem* node = FindNode(*Window->TVComps, comp.GetIDName());
        // EXPECT rather than ASSERT, because a fatal assertion can't be used in a function that
        // returns a value.
        EXPECT_NE(node, nullptr) << comp.GetIDName();
        if (node != nullptr) {
            Window->TVComps->scrollToItem(node);
            QTest::mouseClick(Window->TVComps->viewport(), Qt::LeftButton, {},
                              Window->TVComps->visualItemRect(node).center());
        }
        // Compares addresses, which also catches a click on a node of the same text that belongs
        // to another compressor.
        EXPECT_EQ(Window->SelectedCompressor(), &comp);
        return comp;
    }
    std::string Cell(TvbkStringGrid& Grid, int Col, int Row) { return Grid.GetCells(Col, Row); }

    TVardelHome Home;
    TvbkManufacturerList List;
    std::unique_ptr<TMainVardel> Window;
};

}  // namespace vardeltest
