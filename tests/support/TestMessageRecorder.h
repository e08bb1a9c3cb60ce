// A message service for widget tests: records every box and answers it at
// once, so no modal box waits. Installed for its lifetime; the one installed
// before comes back afterwards.
#pragma once

#include "CvbkMessageService.h"

#include <deque>
#include <string>
#include <vector>

namespace testsupport {

class TestMessageRecorder : public TvbkMessageService {
public:
    TestMessageRecorder() : previous_(vbkSetMessageService(this)) {}
    ~TestMessageRecorder() override { vbkSetMessageService(previous_); }
    TestMessageRecorder(const TestMessageRecorder&) = delete;
    TestMessageRecorder& operator=(const TestMessageRecorder&) = delete;

    TvbkMsgAnswer Show(QWidget*, const TvbkMessage& Message) override
    {
        Messages.push_back(Message);
        if (Message.Kind != TvbkMsgKind::mkConfirmation) {
            return TvbkMsgAnswer::maOK;
        }
        if (Answers.empty()) {
            return DefaultAnswer;
        }
        const TvbkMsgAnswer answer = Answers.front();
        Answers.pop_front();
        return answer;
    }

    // The texts of the recorded boxes of one kind, in order.
    std::vector<std::string> Texts(TvbkMsgKind Kind) const
    {
        std::vector<std::string> texts;
        for (const TvbkMessage& message : Messages) {
            if (message.Kind == Kind) {
                texts.push_back(message.Text.toStdString());
            }
        }
        return texts;
    }

    std::vector<TvbkMessage> Messages;
    // Answers to the next confirmations, in order; DefaultAnswer once empty.
    std::deque<TvbkMsgAnswer> Answers;
    TvbkMsgAnswer DefaultAnswer = TvbkMsgAnswer::maYes;

private:
    TvbkMessageService* previous_;
};

}  // namespace testsupport
