// Helpers of the application shell's tests: a file-dialog runner that
// records every dialog and answers from a queue.
#pragma once

#include "UvbkPlatformFileDialogs.h"

#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace apptest {

// Installed for its lifetime. Each dialog takes the next answer: a file
// name (accepted) or nullopt (cancelled); with no answer left it is
// cancelled.
class TRecordedFileDialogs : public TvbkFileDialogRunner {
public:
    struct TSeen {
        bool Save = false;
        std::string Title, Filter, InitialDir, FileName, DefaultExt;
        bool FileMustExist = false;
        bool OverwritePrompt = false;
    };

    TRecordedFileDialogs() : FBefore(vbkSetFileDialogRunner(this)) {}
    ~TRecordedFileDialogs() override { vbkSetFileDialogRunner(FBefore); }
    TRecordedFileDialogs(const TRecordedFileDialogs&) = delete;
    TRecordedFileDialogs& operator=(const TRecordedFileDialogs&) = delete;

    bool Run(TvbkOpenDialog& D) override
    {
        TSeen seen;
        seen.Save = D.IsSave();
        seen.Title = D.Title;
        seen.Filter = D.Filter;
        seen.InitialDir = D.InitialDir;
        seen.FileName = D.FileName;
        seen.DefaultExt = D.DefaultExt;
        seen.FileMustExist = D.FileMustExist;
        seen.OverwritePrompt = seen.Save && static_cast<TvbkSaveDialog&>(D).OverwritePrompt;
        Seen.push_back(seen);
        if (Answers.empty())
            return false;
        const std::optional<std::string> answer = Answers.front();
        Answers.pop_front();
        if (!answer)
            return false;
        D.FileName = *answer;
        return true;
    }

    std::deque<std::optional<std::string>> Answers;
    std::vector<TSeen> Seen;

private:
    TvbkFileDialogRunner* FBefore;
};

}  // namespace apptest
