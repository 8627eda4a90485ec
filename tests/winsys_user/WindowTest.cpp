#include "HeadlessFixture.h"

using namespace winsys;
using namespace winsys::testing;

namespace {

class WindowTest : public HeadlessTest {};

TEST_F(WindowTest, DestroyedHandleIsDead) {
    HWND top = CreateWindowEx(0, WC_DIALOG, "Top", WS_OVERLAPPEDWINDOW, 10, 10, 200, 150);
    HWND child = CreateWindowEx(0, WC_STATIC, "Label", WS_CHILD | WS_VISIBLE, 5, 5, 50, 20, top);
    ASSERT_TRUE(IsWindow(top));
    ASSERT_TRUE(IsWindow(child));
    DestroyWindow(top);
    EXPECT_FALSE(IsWindow(top));
    EXPECT_FALSE(IsWindow(child));
    EXPECT_EQ(SendMessage(child, WM_GETTEXTLENGTH), 0);
    EXPECT_FALSE(PostMessage(top, WM_USER));
}

} // namespace
