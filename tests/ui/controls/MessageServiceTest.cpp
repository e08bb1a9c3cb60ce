// The Qt message boxes of the message service: the confirmation that also
// offers Cancel answers with the button the user clicks.
#include "CvbkMessageService.h"
#include "FormatDialogTestSupport.h"

#include <QMessageBox>
#include <QPushButton>

#include <gtest/gtest.h>

TEST(MessageService, YesNoCancelConfirmationAnswersWithTheClickedButton)
{
    struct TCase {
        QMessageBox::StandardButton Button;
        TvbkMsgAnswer Answer;
    };
    for (const TCase& c : {TCase{QMessageBox::Yes, TvbkMsgAnswer::maYes}, TCase{QMessageBox::No, TvbkMsgAnswer::maNo},
                           TCase{QMessageBox::Cancel, TvbkMsgAnswer::maCancel}}) {
        QStringList buttons;
        QString text;
        // Has to exist before Show is called: the box is modal, so Show does not return until this
        // callback has answered it.
        dialogtest::TNextModal next([&](QDialog& D) {
            auto* box = qobject_cast<QMessageBox*>(&D);
            ASSERT_NE(box, nullptr);
            text = box->text();
            for (QAbstractButton* button : box->buttons()) {
                buttons << button->text();
            }
            // The Escape key therefore gives the same answer as a click on Cancel.
            EXPECT_EQ(box->escapeButton(), box->button(QMessageBox::Cancel));
            // Comes last because the click closes the box and lets Show return.
            box->button(c.Button)->click();
        });
        TvbkQtMessageService service;
        TvbkMessage message;
        message.Kind = TvbkMsgKind::mkConfirmation;
        message.Text = QStringLiteral("Save changes?");
        message.WithCancel = true;
        EXPECT_EQ(service.Show(nullptr, message), c.Answer);
        // Without this check a box that never opened would show up only indirectly, through an
        // empty text and no buttons.
        EXPECT_TRUE(next.Ran());
        EXPECT_EQ(text, "Save changes?");
        EXPECT_EQ(buttons.size(), 3);
    }
}
