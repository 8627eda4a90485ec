/*
 * Supplies the fallback dialogs: every message gives mrCancel, and every input query gives false
 * with value untouched; one function-local instance serves all callers.
 */
#include "base/Dialogs.h"

namespace base {
namespace {

class NoDialogs : public Dialogs {
public:
    int MessageDlg(const AnsiString&, TMsgDlgType, TMsgDlgButtons) override { return mrCancel; }
    bool InputQuery(const AnsiString&, const AnsiString&, AnsiString&) override { return false; }
};

} // namespace

Dialogs& Dialogs::Default() {
    static NoDialogs none;
    return none;
}

} // namespace base
