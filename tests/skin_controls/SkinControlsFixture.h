#pragma once
// A running application on the in-memory screen with a small skin made in code: borders of known
// sizes, and strips whose frames each have a colour of their own, so that a pixel tells which
// frame was drawn.
#include "skin/SkinData.h"
#include "skin/SkinManage.h"
#include "tests/skin/SkinFixtures.h"
#include "toolkit/Application.h"
#include "toolkit/Form.h"
#include "toolkit/Registration.h"
#include "winsys/backend/headless/HeadlessBackend.h"
#include "winsys/user/Controls.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace skin::test {

// The colour of frame k (1-based) of a strip made by StripFile; never magenta.
inline winsys::COLORREF FrameColour(int k) {
    return winsys::RGB(20 * k, 200 - 10 * k, 90);
}

// A Windows bitmap file of frames side by side, frame k filled with FrameColour(k + first - 1).
inline std::vector<uint8_t> StripFile(int frameWidth, int height, int frames, int first = 1) {
    winsys::Bitmap bitmap(frameWidth * frames, height);
    for (int k = 0; k < frames; ++k)
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < frameWidth; ++x)
                bitmap.SetPixel(k * frameWidth + x, y, FrameColour(k + first));
    base::TMemoryStream stream;
    winsys::SaveBitmapFile(bitmap, stream);
    return {stream.Memory(), stream.Memory() + stream.Size()};
}

inline std::vector<TSkinPackageEntry> BaseSkinFiles(const std::string& extraIni = {}) {
    return {{"left.bmp", BmpFile(4, 20, winsys::RGB(10, 10, 10))},
            {"right.bmp", BmpFile(4, 20, winsys::RGB(10, 10, 10))},
            {"top.bmp", BmpFile(20, 24, winsys::RGB(30, 30, 30))},
            {"bottom.bmp", BmpFile(20, 4, winsys::RGB(10, 10, 10))},
            {"button.bmp", StripFile(10, 10, 5)},
            {"check.bmp", StripFile(13, 13, 8)},
            {"radio.bmp", StripFile(13, 13, 8, 9)},
            {"skin.ini",
             Bytes(Join("[Personality]\nLeft=left.bmp\nRight=right.bmp\nTop=top.bmp\nBottom=bottom.bmp\n"
                        "LeftTrans=0\nRightTrans=0\nTopTrans=0\nBottomTrans=0\n"
                        "[Colours]\nButtonFace=200 200 200\n"
                        "[Buttons]\nBitmap=button.bmp\nCheckButton=check.bmp\nRadioButton=radio.bmp\n",
                        extraIni))}};
}

// A control made by owner and placed on parent.
template <class T>
T& Place(base::TComponent& owner, toolkit::TWinControl& parent, int left, int top, int width, int height) {
    T& control = base::CreateComponent<T>(owner);
    control.SetParent(&parent);
    control.SetBounds(left, top, width, height);
    return control;
}

class SkinControlsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        toolkit::RegisterToolkitClasses();
        RegisterSkinClasses();
    }

    SkinControlsTest() {
        auto backend = std::make_unique<winsys::HeadlessBackend>();
        FScreen = backend.get();
        FApplication = std::make_unique<toolkit::TApplication>(std::move(backend), "/opt/Tarvello.bin");
        FApplication->Initialize();
    }

    winsys::HeadlessBackend& Display() { return *FScreen; }

    toolkit::TForm& NewForm(int left = 100, int top = 100) {
        toolkit::TForm& form = base::CreateComponent<toolkit::TForm>(*FApplication);
        form.SetBounds(left, top, 300, 200);
        form.HandleNeeded();
        return form;
    }

    // A skin component on the form, loaded from the files and switched on as a stored layout does.
    TSkinData& AddSkin(toolkit::TForm& form, std::vector<TSkinPackageEntry> files = BaseSkinFiles(),
                       TSkinFormType type = TSkinFormType::sfMainform) {
        TSkinData& skin = base::CreateComponent<TSkinData>(form);
        skin.BeginLoading();
        skin.SkinFormtype = type;
        skin.SetActive(true);
        Fill(skin.SkinStream(), ImageOf(files));
        EXPECT_TRUE(skin.LoadSkin());
        skin.Loaded();
        return skin;
    }

    // Handles every pending message, then paints and presents.
    static void Pump() {
        winsys::MSG msg;
        while (winsys::PeekMessage(msg)) {
            winsys::TranslateMessage(msg);
            winsys::DispatchMessage(msg);
        }
    }

    static TWinSkinForm* Skinned(winsys::HWND window) {
        TSkinManage* manager = TSkinManage::Existing();
        return manager ? manager->FindSkinForm(window) : nullptr;
    }

    static winsys::POINT CentreOf(winsys::HWND window) {
        winsys::RECT r;
        winsys::GetWindowRect(window, r);
        return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    }

    // The control's pixel at (x, y) of its window, as the screen shows it.
    winsys::COLORREF PixelOf(winsys::HWND control, int x, int y) {
        winsys::RECT r;
        winsys::GetWindowRect(control, r);
        return Display().Screenshot().GetPixel(r.left + x, r.top + y);
    }

private:
    winsys::HeadlessBackend* FScreen;
    std::unique_ptr<toolkit::TApplication> FApplication;
};

} // namespace skin::test
