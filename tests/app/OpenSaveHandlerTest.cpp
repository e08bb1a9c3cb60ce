// The open/save handler: the New, Open, Save, Save As and may-close
// sequences with recorded dialogs and questions.
#include "CvbkOpenSaveHandler.h"

#include "AppTestSupport.h"
#include "CvbkMessageService.h"
#include "FormatDialogTestSupport.h"
#include "QtTestSupport.h"
#include "TestMessageRecorder.h"

#include <QMessageBox>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

using testsupport::TestMessageRecorder;

// A handler configured as the main window configures its project handler,
// with its events counted.
struct THandlerFixture {
    // The callbacks capture this, so a fixture has to stay where it was built for as long as its
    // handler can fire. SetDefaultExt runs before OnFileNameChange is assigned, so the rename from
    // "Untitled" to "Untitled.qvrprj" is not counted and NameChanges starts at 0 in the tests.
    THandlerFixture()
    {
        Handler.Filter = "Quelvor project (*.qvrprj)|*.qvrprj";
        Handler.SetDefaultExt("qvrprj");
        Handler.SetCheckSaveMessage("Save changes to %s?");
        Handler.OnFileNameChange = [this](TvbkOpenSaveHandler*) { ++NameChanges; };
        Handler.OnNewFile = [this](TvbkOpenSaveHandler*) { ++News; };
        Handler.OnOpenFile = [this](TvbkOpenSaveHandler*, const TvbkStringList& Files) {
            Opened.push_back(Files[0]);
        };
        // The name is recorded before the result is known, so a failed save also counts in Saved.
        // The returned flag is what the handler takes as the outcome: false leaves the document
        // modified.
        Handler.OnSaveFile = [this](TvbkOpenSaveHandler*, const std::string& Name) {
            Saved.push_back(Name);
            return SaveSucceeds;
        };
    }
    TvbkOpenSaveHandler Handler;
    int NameChanges = 0;
    int News = 0;
    std::vector<std::string> Opened;
    std::vector<std::string> Saved;
    // Read when OnSaveFile runs, not when it is assigned, so a test can change it after building
    // the fixture.
    bool SaveSucceeds = true;
};

TEST(OpenSaveHandler, StartsUntitledAndDefaultExtRenamesOnlyAnUntitledName)
{
    // A bare handler instead of the fixture, because the name before an extension is set is part
    // of what is checked.
    TvbkOpenSaveHandler handler;
    EXPECT_EQ(handler.FileName(), "Untitled");
    EXPECT_EQ(handler.DefFileName(), "Untitled");
    int changes = 0;
    handler.OnFileNameChange = [&](TvbkOpenSaveHandler*) { ++changes; };
    handler.SetDefaultExt("qvrprj");
    EXPECT_EQ(handler.FileName(), "Untitled.qvrprj");
    EXPECT_EQ(handler.DefFileName(), "Untitled.qvrprj");
    EXPECT_EQ(changes, 1);

    handler.SetFileName("/data/Plant.qvrprj");
    changes = 0;
    // With a document already named, a new extension reaches the default name alone: DefFileName
    // becomes "Untitled.prj", while FileName keeps ".qvrprj" and no event fires.
    handler.SetDefaultExt("prj");
    EXPECT_EQ(handler.FileName(), "/data/Plant.qvrprj");
    EXPECT_EQ(handler.DefFileName(), "Untitled.prj");
    EXPECT_EQ(changes, 0);
}

TEST(OpenSaveHandler, SaveOfAnUntitledNameInAnyCaseRunsSaveAs)
{
    // The name is compared with the default name without regard to case, so "UNTITLED.QVRPRJ"
    // still counts as never saved and must not be written to directly.
    for (const char* name : {"Untitled.qvrprj", "untitled.qvrprj", "UNTITLED.QVRPRJ"}) {
        SCOPED_TRACE(name);
        THandlerFixture f;
        f.Handler.SetFileName(name);
        f.Handler.SetModified(true);
        apptest::TRecordedFileDialogs dialogs;
        dialogs.Answers.push_back("/tmp/Chosen.qvrprj");
        EXPECT_TRUE(f.Handler.Save());
        EXPECT_TRUE(f.Handler.SaveDialogExecuted());
        ASSERT_EQ(dialogs.Seen.size(), 1u);
        EXPECT_TRUE(dialogs.Seen[0].Save);
        EXPECT_TRUE(dialogs.Seen[0].OverwritePrompt);
        EXPECT_EQ(dialogs.Seen[0].DefaultExt, "qvrprj");
        EXPECT_EQ(f.Saved, std::vector<std::string>{"/tmp/Chosen.qvrprj"});
        EXPECT_EQ(f.Handler.FileName(), "/tmp/Chosen.qvrprj");
        EXPECT_FALSE(f.Handler.Modified());
    }
}

TEST(OpenSaveHandler, SaveOfANamedDocumentWritesWithoutDialog)
{
    THandlerFixture f;
    f.Handler.SetFileName("/tmp/Plant.qvrprj");
    f.Handler.SetModified(true);
    apptest::TRecordedFileDialogs dialogs;
    EXPECT_TRUE(f.Handler.Save());
    // Together with the empty Seen list this shows that the write went straight to the known name.
    EXPECT_FALSE(f.Handler.SaveDialogExecuted());
    EXPECT_TRUE(dialogs.Seen.empty());
    EXPECT_EQ(f.Saved, std::vector<std::string>{"/tmp/Plant.qvrprj"});
    EXPECT_FALSE(f.Handler.Modified());
}

TEST(OpenSaveHandler, CancelledDialogsChangeNothing)
{
    THandlerFixture f;
    f.Handler.SetModified(true);
    // With no answer queued a recorded dialog counts as cancelled, yet it is still noted in Seen.
    // SaveAs is therefore entry 0 and the later Open entry 1.
    apptest::TRecordedFileDialogs dialogs;
    f.NameChanges = 0;
    EXPECT_FALSE(f.Handler.SaveAs());
    EXPECT_TRUE(f.Handler.Modified());
    EXPECT_EQ(f.Handler.FileName(), "Untitled.qvrprj");
    EXPECT_TRUE(f.Saved.empty());

    // With nothing left to save there is no question to ask, so Open goes straight to its dialog.
    f.Handler.SetModified(false);
    f.NameChanges = 0;
    EXPECT_FALSE(f.Handler.Open());
    ASSERT_EQ(dialogs.Seen.size(), 2u);
    EXPECT_FALSE(dialogs.Seen[1].Save);
    EXPECT_TRUE(dialogs.Seen[1].FileMustExist);
    EXPECT_EQ(f.NameChanges, 0);
    EXPECT_TRUE(f.Opened.empty());
}

TEST(OpenSaveHandler, OpenHandsOnTheChosenFileAndClearsModified)
{
    THandlerFixture f;
    apptest::TRecordedFileDialogs dialogs;
    f.Handler.InitialOpenDir = "/projects";
    dialogs.Answers.push_back("/projects/Plant.qvrprj");
    f.NameChanges = 0;
    EXPECT_TRUE(f.Handler.Open());
    EXPECT_EQ(dialogs.Seen[0].InitialDir, "/projects");
    EXPECT_EQ(dialogs.Seen[0].Filter, "Quelvor project (*.qvrprj)|*.qvrprj");
    EXPECT_EQ(f.Opened, std::vector<std::string>{"/projects/Plant.qvrprj"});
    EXPECT_EQ(f.Handler.FileName(), "/projects/Plant.qvrprj");
    EXPECT_FALSE(f.Handler.Modified());
    EXPECT_EQ(f.NameChanges, 1);
}

TEST(OpenSaveHandler, CanCloseAsksYesNoCancel)
{
    // Answer is the reply to the question and SaveSucceeds what the save callback returns. The
    // other three are expectations: the result of CanClose, the modified flag afterwards and the
    // number of save calls. "No" lets the document close but leaves it marked as modified.
    struct TCase {
        TvbkMsgAnswer Answer;
        bool SaveSucceeds;
        bool Result;
        bool StillModified;
        size_t Saves;
    };
    const std::vector<TCase> cases = {
        {TvbkMsgAnswer::maYes, true, true, false, 1},
        {TvbkMsgAnswer::maYes, false, false, true, 1},  // a failed save keeps the document
        {TvbkMsgAnswer::maNo, true, true, true, 0},
        {TvbkMsgAnswer::maCancel, true, false, true, 0},
    };
    for (const TCase& c : cases) {
        // Packs both inputs into one number for the failure message: an answer of value 2 with a
        // succeeding save would read 21, with a failing one 20.
        SCOPED_TRACE(static_cast<int>(c.Answer) * 10 + c.SaveSucceeds);
        THandlerFixture f;
        f.SaveSucceeds = c.SaveSucceeds;
        // A real file name, so that "Yes" saves directly and no file dialog has to be recorded.
        f.Handler.SetFileName("/tmp/Plant.qvrprj");
        f.Handler.SetModified(true);
        TestMessageRecorder recorder;
        recorder.Answers.push_back(c.Answer);
        EXPECT_EQ(f.Handler.CanClose(), c.Result);
        ASSERT_EQ(recorder.Messages.size(), 1u);
        EXPECT_EQ(recorder.Messages[0].Kind, TvbkMsgKind::mkConfirmation);
        EXPECT_TRUE(recorder.Messages[0].WithCancel);
        EXPECT_EQ(recorder.Messages[0].Text.toStdString(), "Save changes to /tmp/Plant.qvrprj?");
        EXPECT_EQ(f.Handler.Modified(), c.StillModified);
        EXPECT_EQ(f.Saved.size(), c.Saves);
    }
    // Not modified: no question.
    THandlerFixture f;
    TestMessageRecorder recorder;
    EXPECT_TRUE(f.Handler.CanClose());
    EXPECT_TRUE(recorder.Messages.empty());
}

TEST(OpenSaveHandler, YesOnAnUntitledDocumentWithACancelledSaveDialogRefusesToClose)
{
    THandlerFixture f;
    f.Handler.SetModified(true);
    // No answer is queued, so the recorder replies Yes. CanClose then saves, the untitled name
    // leads to the save dialog, and that dialog, also without an answer, is cancelled. The
    // cancellation has to travel back up as a refusal, or unsaved work would be lost.
    TestMessageRecorder recorder;
    apptest::TRecordedFileDialogs dialogs;
    EXPECT_FALSE(f.Handler.CanClose());
    EXPECT_TRUE(f.Handler.Modified());
    EXPECT_EQ(dialogs.Seen.size(), 1u);
}

TEST(OpenSaveHandler, ABlankQuestionTextUsesTheDefault)
{
    // An empty text and one of blanks alone are both replaced when set, as the getter shows. No
    // extension is set here, so the name put in for %s is plain "Untitled".
    for (const char* text : {"", "   "}) {
        TvbkOpenSaveHandler handler;
        handler.SetCheckSaveMessage(text);
        EXPECT_EQ(handler.CheckSaveMessage(), "Save changes to %s?");
        handler.SetModified(true);
        TestMessageRecorder recorder;
        recorder.Answers.push_back(TvbkMsgAnswer::maNo);
        EXPECT_TRUE(handler.CanClose());
        EXPECT_EQ(recorder.Texts(TvbkMsgKind::mkConfirmation),
                  std::vector<std::string>{"Save changes to Untitled?"});
    }
}

TEST(OpenSaveHandler, NewAsksFirstAndStartsUntitled)
{
    THandlerFixture f;
    f.Handler.SetFileName("/tmp/Plant.qvrprj");
    f.Handler.SetModified(true);
    TestMessageRecorder recorder;
    // Queued answers are used up one per question. Cancel stops the first New and leaves the
    // document modified, which is why the second New asks again and takes the No.
    recorder.Answers.push_back(TvbkMsgAnswer::maCancel);
    EXPECT_FALSE(f.Handler.New());
    EXPECT_EQ(f.News, 0);
    recorder.Answers.push_back(TvbkMsgAnswer::maNo);
    EXPECT_TRUE(f.Handler.New());
    EXPECT_EQ(f.News, 1);
    EXPECT_EQ(f.Handler.FileName(), "Untitled.qvrprj");
    EXPECT_FALSE(f.Handler.Modified());
}

TEST(OpenSaveHandler, TheRealQuestionBoxShowsTheFullNameAndThreeButtons)
{
    THandlerFixture f;
    f.Handler.SetFileName("/home/user/Documents/Quelvor/Projects/Market hall.qvrprj");
    f.Handler.SetModified(true);
    TvbkQtMessageService qt;
    // The service is global and qt is a local object, so the previous service is kept and put back
    // before the test ends; otherwise later messages would go through a dangling pointer.
    TvbkMessageService* before = vbkSetMessageService(&qt);
    QString text;
    QStringList buttons;
    // Set up before CanClose, which blocks while the box is open. The callback runs during that
    // time, copies out what is checked later and clicks Cancel to end the wait.
    dialogtest::TNextModal next([&](QDialog& D) {
        auto* box = qobject_cast<QMessageBox*>(&D);
        ASSERT_NE(box, nullptr);
        text = box->text();
        // Removes the mnemonic mark, so that a button reading "&Yes" is compared as "Yes".
        for (QAbstractButton* button : box->buttons())
            buttons << button->text().remove('&');
        testsupport::SaveScreenshot(*box, "CanCloseBox");
        box->button(QMessageBox::Cancel)->click();
    });
    const bool result = f.Handler.CanClose();
    vbkSetMessageService(before);
    // Tells a refusal that came from the box apart from one given without showing it.
    EXPECT_TRUE(next.Ran());
    EXPECT_FALSE(result);
    EXPECT_EQ(text.toStdString(), "Save changes to /home/user/Documents/Quelvor/Projects/Market hall.qvrprj?");
    EXPECT_TRUE(buttons.contains("Yes"));
    EXPECT_TRUE(buttons.contains("No"));
    EXPECT_TRUE(buttons.contains("Cancel"));
}

}  // namespace
