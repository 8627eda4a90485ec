/*
 * Fixture for tests of the skinned main window. Start builds the application on a headless backend
 * and creates TForm1 with a fixed drive class and a skipped bootstrap, and Pump drains the message
 * queue. Skinned looks up the skin's wrapper for a window through the existing skin manager.
 * Button finds a visible title button, and ButtonCentre turns its window-relative rectangle into a
 * screen point for clicks.
 */
#pragma once
// The program's window under its stored skin, on the in-memory screen with injected input.
#include "app/Form1.h"
#include "app/Program.h"
#include "skin/SkinManage.h"
#include "tests/support/TempDir.h"
#include "toolkit/Application.h"
#include "winsys/backend/headless/HeadlessBackend.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace app::testing {

using namespace toolkit;
using namespace winsys;
using skin::TSkinManage;
using skin::TWinSkinForm;

class SkinnedFixture : public ::testing::Test {
protected:
    SkinnedFixture() { RegisterProgramClasses(); }

    TForm1& Start() {
        auto backend = std::make_unique<HeadlessBackend>();
        FScreen = backend.get();
        FApplication = std::make_unique<TApplication>(std::move(backend), "/media/disco/TARVELLO.exe");
        FApplication->Initialize();
        std::filesystem::create_directories(FHome.Path("Documentos"));
        TStartupEnvironment env;
        env.ExePath = "/media/disco/TARVELLO.exe";
        env.StartDriveClass = [](const std::string&) { return base::AnsiString("discoduro"); };
        env.DocumentsFolder = [this] { return FHome.Path("Documentos"); };
        // Creates any missing parent folders as well.
        env.MakeFolder = [](const std::string& path) { std::filesystem::create_directories(path); };
        env.Bootstrap = [] {}; // the window is what is looked at here, not the download
        return FApplication->CreateForm<TForm1>(std::move(env));
    }

    static void Pump() {
        MSG msg;
        while (PeekMessage(msg)) {
            TranslateMessage(msg);
            DispatchMessage(msg);
        }
    }

    static TWinSkinForm* Skinned(HWND window) {
        TSkinManage* manager = TSkinManage::Existing();
        // Null when no skin manager exists, rather than creating one.
        return manager ? manager->FindSkinForm(window) : nullptr;
    }

    // The screen point of a title button's centre.
    static POINT ButtonCentre(HWND window, const skin::TWinSysButton& button) {
        RECT r;
        GetWindowRect(window, r);
        // Button.Rect is relative to the window's top-left corner: a rect from 500 to 520 in a
        // window at left 237 gives x = 237 + 510 = 747.
        return {r.left + (button.Rect.left + button.Rect.right) / 2,
                r.top + (button.Rect.top + button.Rect.bottom) / 2};
    }

    static skin::TWinSysButton* Button(TWinSkinForm& skinned, int action) {
        // The first visible button with the given action wins; null when none matches.
        for (const auto& b : skinned.TitleButtons())
            if (b->Data().Action == action && b->Visible)
                return b.get();
        return nullptr;
    }

    TempDir FHome;
    HeadlessBackend* FScreen = nullptr;
    std::unique_ptr<TApplication> FApplication;
};

} // namespace app::testing
