#pragma once
// The GUI's implementations of the services of base/ that engines call: the message pump over
// this message loop and the standard dialogs over the modal dialogs. The application installs
// them with base::ServiceScope while its window system runs.
#include "base/Dialogs.h"
#include "base/MessagePump.h"
#include "winsys/user/WinTypes.h"

namespace winsys {

class GuiMessagePump : public base::MessagePump {
public:
    // Handles messages until none is waiting. A WM_QUIT stops it and stays for the main loop.
    void ProcessMessages() override;
    bool HandleOneMessage() override;
};

class GuiDialogs : public base::Dialogs {
public:
    int MessageDlg(const base::AnsiString& text, base::TMsgDlgType type,
                   base::TMsgDlgButtons buttons) override;
    bool InputQuery(const base::AnsiString& caption, const base::AnsiString& prompt,
                    base::AnsiString& value) override;
};

} // namespace winsys
