/*
 * Holds one shared screen object with the program-wide cursor, the forms that TForm adds and
 * removes, and the screen size read from the system metrics.
 */
#include "toolkit/Screen.h"

#include "winsys/user/Desktop.h"
#include "winsys/user/User.h"

#include <algorithm>

namespace toolkit {

TScreen& Screen() {
    static TScreen screen;
    return screen;
}

// The cursor is stored even while the desktop is not running; crDefault puts back the arrow.
void TScreen::SetCursor(TCursor cursor) {
    FCursor = cursor;
    if (winsys::Desktop::Running())
        winsys::SetCursor(cursor == crDefault ? winsys::IDC_ARROW : CursorToWindowCursor(cursor));
}

int TScreen::Width() const {
    return winsys::GetSystemMetrics(winsys::SM_CXSCREEN);
}

int TScreen::Height() const {
    return winsys::GetSystemMetrics(winsys::SM_CYSCREEN);
}

void TScreen::AddForm(TForm& form) {
    FForms.push_back(&form);
}

void TScreen::RemoveForm(TForm& form) {
    std::erase(FForms, &form);
}

} // namespace toolkit
