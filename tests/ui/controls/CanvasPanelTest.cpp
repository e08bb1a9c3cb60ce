/*
 * Drives TvbkCanvasPanel with synthetic key strokes and reads back pixels of what it paints. The
 * key tests run inside a shown dialog with a default button and a line edit beside the panel, so a
 * key that slips past the panel shows up as a lost focus, a click on OK or a closed dialog. The
 * paint tests grab the panel into an image and compare single pixels inside and outside the area
 * its OnPaint handler covers.
 */
#include "CvbkCanvasPanel.h"
#include "QtTestSupport.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QHBoxLayout>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QPolygon>
#include <QPushButton>
#include <QTest>

#include <vector>

namespace {

struct Dialog {
    // The clicked lambda holds this, so the object must stay where it was built. The widgets
    // belong to the dialog member and go with it.
    Dialog()
    {
        auto* layout = new QHBoxLayout(&dialog);
        panel = new TvbkCanvasPanel(&dialog);
        panel->setMinimumSize(80, 60);
        edit = new QLineEdit(&dialog);
        ok = new QPushButton(QStringLiteral("OK"), &dialog);
        ok->setDefault(true);
        layout->addWidget(panel);
        layout->addWidget(edit);
        layout->addWidget(ok);
        QObject::connect(ok, &QPushButton::clicked, [this] { ++okClicks; });
        dialog.show();
        // EXPECT, since GoogleTest's ASSERT macros return from the function and cannot be used in
        // a constructor. The window is activated before the panel takes the focus, because
        // QApplication::focusWidget() reports only a widget of the active window.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        dialog.activateWindow();
        panel->setFocus();
    }
    QDialog dialog;
    TvbkCanvasPanel* panel;
    QLineEdit* edit;
    QPushButton* ok;
    int okClicks = 0;
};

}  // namespace

TEST(CanvasPanel, KeyDownHandlerTakesNavigationAndDialogKeysAndKeepsTheFocus)
{
    Dialog form;
    ASSERT_EQ(QApplication::focusWidget(), form.panel);
    std::vector<int> keys;
    int presses = 0;
    // The handler leaves key unchanged, so its mere presence must be enough to hold Tab, Return
    // and Escape back from the dialog.
    form.panel->OnKeyDown = [&](QObject* sender, int& key, TShiftState) {
        EXPECT_EQ(sender, form.panel);
        keys.push_back(key);
    };
    form.panel->OnKeyPress = [&](QObject*, QChar&) { ++presses; };
    for (Qt::Key key : {Qt::Key_Tab, Qt::Key_Left, Qt::Key_Return, Qt::Key_Escape, Qt::Key_A}) {
        QTest::keyClick(form.panel, key);
        EXPECT_EQ(QApplication::focusWidget(), form.panel) << key;
    }
    EXPECT_EQ(keys, (std::vector<int>{Qt::Key_Tab, Qt::Key_Left, Qt::Key_Return, Qt::Key_Escape, Qt::Key_A}));
    // Key_A would type a character, yet with OnKeyDown set no OnKeyPress follows.
    EXPECT_EQ(presses, 0);
    EXPECT_EQ(form.okClicks, 0);
    EXPECT_TRUE(form.dialog.isVisible());

    // A key that a focused child of the panel leaves alone is not the panel's.
    auto* child = new QPushButton(QStringLiteral("Child"), form.panel);
    child->show();
    child->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), child);
    QTest::keyClick(child, Qt::Key_B);
    // A push button ignores B, so Qt passes the event up to the panel; the count stays at the five
    // keys from above.
    EXPECT_EQ(keys.size(), 5u);
}

TEST(CanvasPanel, WithoutKeyDownHandlerTabMovesTheFocusAndKeysTakeTheirWay)
{
    Dialog form;
    ASSERT_EQ(QApplication::focusWidget(), form.panel);
    std::vector<QChar> typed;
    std::vector<int> released;
    form.panel->OnKeyPress = [&](QObject*, QChar& key) { typed.push_back(key); };
    form.panel->OnKeyUp = [&](QObject*, int& key, TShiftState) { released.push_back(key); };
    QTest::keyClick(form.panel, Qt::Key_X);
    // Without Shift, Key_X arrives as the lower-case character, while OnKeyUp gets the key code.
    EXPECT_EQ(typed, (std::vector<QChar>{QChar('x')}));
    EXPECT_EQ(released, (std::vector<int>{Qt::Key_X}));
    QTest::keyClick(form.panel, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), form.edit);
}

TEST(CanvasPanel, OnPaintDrawsOverThePanelsOwnPainting)
{
    TvbkCanvasPanel panel;
    panel.resize(60, 40);
    panel.SetColor(QColor(0, 128, 0));
    QObject* painted = nullptr;
    panel.OnPaint = [&](QObject* sender, QPainter& canvas) {
        painted = sender;
        canvas.fillRect(QRect(20, 10, 20, 20), Qt::red);
    };
    const QImage image = panel.grab().toImage();
    EXPECT_EQ(painted, &panel);
    // The red square covers x 20 to 39 and y 10 to 29: (30, 20) lies inside it, (5, 20) left of it
    // on the panel's own colour.
    EXPECT_EQ(image.pixelColor(30, 20), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(5, 20), QColor(0, 128, 0));
    // The raised outer bevel: light above, dark at the bottom.
    EXPECT_EQ(image.pixelColor(30, 0).rgb(), panel.palette().color(QPalette::Light).rgb());
    // Row 39 is the last of the 40 rows.
    EXPECT_EQ(image.pixelColor(30, 39).rgb(), panel.palette().color(QPalette::Dark).rgb());
}

TEST(CanvasPanel, Screenshot)
{
    // A panel drawn on by its user, beside an edit and a button: the
    // panel's own colour and raised bevel under the drawing.
    Dialog d;
    d.dialog.resize(360, 140);
    d.panel->SetColor(QColor(250, 250, 240));
    d.panel->setMinimumSize(200, 120);
    d.panel->OnPaint = [](QObject*, QPainter& Canvas) {
        Canvas.setRenderHint(QPainter::Antialiasing);
        Canvas.setPen(QPen(QColor(0, 0, 128), 2));
        Canvas.drawLine(20, 100, 180, 100);
        Canvas.drawLine(20, 100, 20, 15);
        Canvas.setPen(QPen(QColor(200, 0, 0), 2));
        Canvas.drawPolyline(QPolygon({QPoint(20, 90), QPoint(60, 60), QPoint(100, 70), QPoint(140, 35),
                                      QPoint(180, 25)}));
        Canvas.setPen(Qt::black);
        Canvas.drawText(QRect(30, 8, 160, 16), Qt::AlignLeft, QStringLiteral("Drawn by OnPaint"));
    };
    d.panel->update();
    // Lets the layout take up the new minimum size before the grab.
    QApplication::processEvents();
    const QImage image = d.panel->grab().toImage();
    // Right of and below the drawing, which ends near x 180 and y 100, but still inside the bevel
    // of a panel at least 200 by 120.
    EXPECT_EQ(image.pixelColor(190, 110), QColor(250, 250, 240));
    testsupport::SaveScreenshot(d.dialog, "drawn-panel");
}
