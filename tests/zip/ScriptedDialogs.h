#pragma once
// A Dialogs service that records what it is asked and gives scripted answers.
#include "base/Dialogs.h"

#include <deque>
#include <string>
#include <vector>

namespace ziptest {

class ScriptedDialogs : public base::Dialogs {
public:
    struct Message {
        base::AnsiString Text;
        base::TMsgDlgButtons Buttons;
    };
    struct Query {
        base::AnsiString Caption;
        base::AnsiString Prompt;
        base::AnsiString Initial;
    };

    std::deque<int> MessageAnswers;       // modal results, in order
    std::deque<std::string> QueryAnswers; // texts answered with OK; none left: Cancel
    std::vector<Message> Messages;
    std::vector<Query> Queries;

    int MessageDlg(const base::AnsiString& text, base::TMsgDlgType, base::TMsgDlgButtons buttons) override {
        Messages.push_back({text, buttons});
        if (MessageAnswers.empty())
            return base::mrCancel;
        const int answer = MessageAnswers.front();
        MessageAnswers.pop_front();
        return answer;
    }
    bool InputQuery(const base::AnsiString& caption, const base::AnsiString& prompt,
                    base::AnsiString& value) override {
        Queries.push_back({caption, prompt, value});
        if (QueryAnswers.empty())
            return false;
        value = QueryAnswers.front();
        QueryAnswers.pop_front();
        return true;
    }
};

} // namespace ziptest
