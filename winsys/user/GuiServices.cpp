/*
 * Supplies the message pump and dialog services on top of the winsys queue and Dialogs.
 * ProcessMessages handles queued messages until none are left, and HandleOneMessage handles at
 * most one. Both put a WM_QUIT back so the loop that owns it still sees it. MessageDlg turns a
 * button set and a dialog type into a button list, a caption and an icon for ShowButtonDialog;
 * InputQuery forwards to InputBox. Both are owned by the active window.
 */
#include "winsys/user/GuiServices.h"

#include "winsys/user/Dialogs.h"

namespace winsys {

namespace {

// Takes and handles one message; a WM_QUIT is put back for the loop that owns it.
bool HandleNext() {
    MSG msg;
    if (!PeekMessage(msg))
        return false;
    if (msg.message == WM_QUIT) {
        // Reposting keeps the exit code, and the caller stops because false is returned.
        PostQuitMessage(int(msg.wParam));
        return false;
    }
    TranslateMessage(msg);
    DispatchMessage(msg);
    return true;
}

} // namespace

void GuiMessagePump::ProcessMessages() {
    while (HandleNext()) {
    }
}

bool GuiMessagePump::HandleOneMessage() {
    return HandleNext();
}

// Buttons always appear in the table's order, whatever the set's order, and the first one is the
// default.
int GuiDialogs::MessageDlg(const base::AnsiString& text, base::TMsgDlgType type,
                           base::TMsgDlgButtons buttons) {
    using base::TMsgDlgBtn;
    using base::TMsgDlgType;
    struct Choice {
        TMsgDlgBtn Button;
        int Result;
        const char* Caption;
    };
    static const Choice choices[] = {
        {TMsgDlgBtn::mbYes, base::mrYes, "Yes"},
        {TMsgDlgBtn::mbNo, base::mrNo, "No"},
        {TMsgDlgBtn::mbOK, base::mrOk, "OK"},
        {TMsgDlgBtn::mbCancel, base::mrCancel, "Cancel"},
        {TMsgDlgBtn::mbAbort, base::mrAbort, "Abort"},
        {TMsgDlgBtn::mbRetry, base::mrRetry, "Retry"},
        {TMsgDlgBtn::mbIgnore, base::mrIgnore, "Ignore"},
        {TMsgDlgBtn::mbAll, base::mrAll, "All"},
        {TMsgDlgBtn::mbNoToAll, base::mrNoToAll, "No to All"},
        {TMsgDlgBtn::mbYesToAll, base::mrYesToAll, "Yes to All"},
    };
    // Help has no result of its own and there is no help to show, so it never appears.
    std::vector<DialogButton> list;
    // Escape and the close box give mrCancel when Cancel is shown. With a single button they give
    // that button's result. Otherwise cancel stays 0 and only a button can answer.
    int cancel = 0;
    for (const Choice& choice : choices) {
        if (!buttons.Contains(choice.Button))
            continue;
        list.push_back({choice.Result, choice.Caption});
        if (choice.Result == base::mrCancel)
            cancel = base::mrCancel;
    }
    // An empty set still shows OK.
    if (list.empty())
        list.push_back({base::mrOk, "OK"});
    if (list.size() == 1 && !cancel)
        cancel = list.front().Result;
    struct Look {
        const char* Caption;
        UINT Icon;
    };
    static const Look looks[] = {
        {"Warning", MB_ICONWARNING},
        {"Error", MB_ICONERROR},
        {"Information", MB_ICONINFORMATION},
        {"Confirm", MB_ICONQUESTION},
        {"", 0},
    };
    // Indexed by the type's underlying value, so the table follows the enum's order. The last
    // entry has an empty caption and no icon.
    const Look& look = looks[static_cast<int>(type)];
    return ShowButtonDialog(GetActiveWindow(), text, look.Caption, look.Icon, list, 0, cancel);
}

bool GuiDialogs::InputQuery(const base::AnsiString& caption, const base::AnsiString& prompt,
                            base::AnsiString& value) {
    return InputBox(GetActiveWindow(), caption, prompt, value);
}

} // namespace winsys
