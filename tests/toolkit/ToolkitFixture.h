/*
 * Gives each test its own application over a headless backend, keeping a plain pointer to the
 * backend the application owns. Helpers drain the message queue, turn control coordinates into
 * screen points, and answer message boxes from the idle handler while recording what each box
 * showed.
 */
#pragma once
// A running application on the in-memory screen, with helpers to play the user.
#include "toolkit/Application.h"
#include "winsys/backend/headless/HeadlessBackend.h"
#include "winsys/user/Controls.h"
#include "winsys/user/User.h"

#include <gtest/gtest.h>
#include <memory>

namespace toolkit::testing {

class ToolkitTest : public ::testing::Test {
protected:
    ToolkitTest() {
        auto backend = std::make_unique<winsys::HeadlessBackend>();
        // The pointer is taken before ownership moves into the application, which keeps the
        // backend alive as long as the fixture.
        FScreen = backend.get();
        FApplication = std::make_unique<TApplication>(std::move(backend), "/opt/Tarvello.Setup.bin");
        FApplication->Initialize();
    }

    winsys::HeadlessBackend& Display() { return *FScreen; }
    TApplication& App() { return *FApplication; }

    // Handles every pending message, then paints and presents.
    static void Pump() {
        winsys::MSG msg;
        while (winsys::PeekMessage(msg)) {
            winsys::TranslateMessage(msg);
            winsys::DispatchMessage(msg);
        }
    }

    // Left and Top are relative to the parent's client area, so the point is converted through the
    // parent's window; the control needs a parent with a window.
    static winsys::POINT ScreenPoint(TControl& control, int x, int y) {
        winsys::POINT p{control.Left() + x, control.Top() + y};
        winsys::ClientToScreen(control.Parent()->Handle(), p);
        return p;
    }

    // What a message box showed when it came up, answered by pressing its first button.
    struct Box {
        base::AnsiString Caption;
        base::AnsiString Text;
        int Buttons = 0;
        bool ErrorIcon = false; // the red disc of the error icon is on it
    };
    void AnswerBoxes() {
        // Each call starts a new list; the idle handler shares it, so Boxes() reads the same list
        // the handler fills.
        auto seen = std::make_shared<std::vector<Box>>();
        FBoxes = seen;
        Display().SetIdleHandler([this, seen] {
            winsys::HWND dialog = winsys::FindWindow(winsys::WC_DIALOG);
            if (!dialog)
                return;
            Box box;
            box.Caption = winsys::GetWindowText(dialog);
            winsys::HWND text = winsys::FindChild(dialog, winsys::WC_STATIC);
            box.Text = text ? winsys::GetWindowText(text) : "";
            for (winsys::HWND b = winsys::GetWindow(dialog, winsys::GW_CHILD); b; b = winsys::GetWindow(b, winsys::GW_HWNDNEXT))
                box.Buttons += winsys::GetClassName(b) == winsys::WC_BUTTON;
            winsys::RECT r;
            winsys::GetWindowRect(dialog, r);
            winsys::Bitmap shot = Display().Screenshot();
            // Scans the screenshot over the dialog's rectangle and stops at the first pixel of the
            // icon's red.
            for (int y = r.top; y < r.bottom && !box.ErrorIcon; ++y)
                for (int x = r.left; x < r.right && !box.ErrorIcon; ++x)
                    box.ErrorIcon = shot.GetPixel(x, y) == winsys::RGB(200, 30, 30);
            seen->push_back(box);
            // Clicks the centre of the first button child found, which answers the box.
            winsys::HWND button = winsys::FindChild(dialog, winsys::WC_BUTTON);
            winsys::GetWindowRect(button, r);
            Display().Click({(r.left + r.right) / 2, (r.top + r.bottom) / 2});
        });
    }
    const std::vector<Box>& Boxes() const { return *FBoxes; }

private:
    winsys::HeadlessBackend* FScreen;
    std::unique_ptr<TApplication> FApplication;
    // Starts empty so Boxes() is valid before AnswerBoxes is called.
    std::shared_ptr<std::vector<Box>> FBoxes = std::make_shared<std::vector<Box>>();
};

} // namespace toolkit::testing
