// Helpers of the dialog and form tests: a dialog shown and active (so that
// focus changes and their exit checks happen), clicks on buttons where they
// react, and work done on the next modal dialog that opens.
#pragma once

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <functional>

namespace dialogtest {

inline void Open(QDialog& Dialog)
{
    Dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Dialog));
    Dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Dialog));
    QApplication::processEvents();
}

// A left click on the button's indicator (check boxes and radio buttons
// react only there and on their text) or its middle.
inline void Click(QAbstractButton* Button)
{
    ASSERT_NE(Button, nullptr);
    const bool indicator =
        qobject_cast<QCheckBox*>(Button) != nullptr || qobject_cast<QRadioButton*>(Button) != nullptr;
    const QPoint at = indicator ? QPoint(7, Button->height() / 2) : Button->rect().center();
    QTest::mouseClick(Button, Qt::LeftButton, Qt::NoModifier, at);
}

// Types Text over what the edit holds and leaves it with Tab, so that its
// exit check runs.
inline void TypeOver(QLineEdit* Edit, const QString& Text)
{
    Edit->setFocus(Qt::TabFocusReason);
    Edit->selectAll();
    QTest::keyClicks(Edit, Text);
    QTest::keyClick(Edit, Qt::Key_Tab);
    QApplication::processEvents();
}

// Runs Work on the modal dialog that the next step opens (once it is up).
// Work closes it; Ran tells whether it came. From within a modal dialog,
// give that one as Over: the next one is the dialog opened over it.
class TNextModal {
public:
    explicit TNextModal(std::function<void(QDialog&)> AWork, QWidget* AOver = nullptr)
        : FWork(std::move(AWork)), FOver(AOver)
    {
        Poll();
    }
    bool Ran() const { return FRan; }

private:
    void Poll()
    {
        QTimer::singleShot(10, &FContext, [this] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (dialog == nullptr || !dialog->isVisible() || dialog == FOver.data()) {
                if (++FTries < 200) {
                    Poll();
                }
                return;
            }
            FRan = true;
            FWork(*dialog);
        });
    }
    // Timers end with it.
    QObject FContext;
    std::function<void(QDialog&)> FWork;
    QPointer<QWidget> FOver;
    bool FRan = false;
    int FTries = 0;
};

}  // namespace dialogtest
