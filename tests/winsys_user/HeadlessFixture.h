#pragma once
// A running window system on the in-memory screen, with helpers to log what windows receive.
#include "winsys/backend/headless/HeadlessBackend.h"
#include "winsys/user/Controls.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace winsys::testing {

class HeadlessTest : public ::testing::Test {
protected:
    HeadlessTest() {
        auto backend = std::make_unique<HeadlessBackend>();
        FScreen = backend.get();
        FDesktop = std::make_unique<Desktop>(std::move(backend));
    }

    HeadlessBackend& Screen() { return *FScreen; }

    // Handles every pending message, then paints and presents.
    static void Pump() {
        MSG msg;
        while (PeekMessage(msg)) {
            TranslateMessage(msg);
            DispatchMessage(msg);
        }
    }

    // A window class whose procedure records every message in Log and then runs DefWindowProc (or
    // the handler, when it answers). Windows left at the end of a test are destroyed after the
    // test's locals, so the handler must touch them only for the messages it handles.
    std::string
    RegisterLogging(std::function<std::optional<LRESULT>(HWND, UINT, WPARAM, LPARAM)> handler = {}) {
        static int counter = 0;
        WNDCLASS cls;
        cls.lpszClassName = "Logging" + std::to_string(++counter);
        cls.hbrBackground = COLOR_BTNFACE;
        cls.lpfnWndProc = [this, handler](HWND w, UINT m, WPARAM wp, LPARAM lp) -> LRESULT {
            Log.push_back(m);
            if (handler)
                if (auto answer = handler(w, m, wp, lp))
                    return *answer;
            return DefWindowProc(w, m, wp, lp);
        };
        RegisterClass(cls);
        return cls.lpszClassName;
    }

    static POINT CentreOf(HWND window) {
        RECT r;
        GetWindowRect(window, r);
        return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    }

    std::vector<UINT> Log;

private:
    HeadlessBackend* FScreen;
    std::unique_ptr<Desktop> FDesktop;
};

} // namespace winsys::testing
