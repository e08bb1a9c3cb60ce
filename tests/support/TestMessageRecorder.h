// A message service for widget tests: records every box and answers it at
// once, so no modal box waits. Installed for its lifetime; the one installed
// before comes back afterwards.
#pragma once

#include "CvbkMessageService.h"

#include <deque>
#include <optional>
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

    // An input box: recorded with its prefilled value; answered by the next
    // of InputAnswers (nullopt: Cancel), or OK on the prefilled value.
    bool InputQuery(QWidget*, const QString& Caption, const QString& Prompt, QString& Value) override
    {
        Inputs.push_back({Caption, Prompt, Value});
        if (InputAnswers.empty()) {
            return true;
        }
        const std::optional<QString> answer = InputAnswers.front();
        InputAnswers.pop_front();
        if (!answer) {
            return false;
        }
        Value = *answer;
        return true;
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
    struct TInput {
        QString Caption;
        QString Prompt;
        QString Value;
    };
    std::vector<TInput> Inputs;
    std::deque<std::optional<QString>> InputAnswers;

private:
    TvbkMessageService* previous_;
};

}  // namespace testsupport
