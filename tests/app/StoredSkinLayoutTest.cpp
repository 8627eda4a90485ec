// The main window's layout carries the program's skin: the build put the packed skin in
// SkinData1's "SkinStream", and the skin component applies it when the value is read.
#include "app/Program.h"
#include "skin/SkinData.h"
#include "toolkit/Layout.h"
#include "toolkit/TypeInfo.h"

#include <gtest/gtest.h>

namespace {

const toolkit::TLayoutProperty* FindSkinStream(const toolkit::TLayoutNode& node) {
    for (const toolkit::TLayoutNode& child : node.Children) {
        if (child.Name != "SkinData1")
            continue;
        for (const toolkit::TLayoutProperty& p : child.Properties)
            if (p.Path == "SkinStream")
                return &p;
    }
    return nullptr;
}

TEST(StoredSkinLayoutTest, MainWindowLayoutCarriesTheProgramsSkin) {
    app::RegisterProgramClasses();
    const std::string_view* text = toolkit::FindLayoutResource("TForm1");
    ASSERT_NE(text, nullptr);
    const toolkit::TLayoutNode root = toolkit::ParseLayout(*text);
    const toolkit::TLayoutProperty* stream = FindSkinStream(root);
    ASSERT_NE(stream, nullptr);
    ASSERT_EQ(stream->Value.Type, toolkit::TLayoutValue::Kind::Bytes);
    ASSERT_GT(stream->Value.Bytes.size(), 1000u);

    base::Instance<skin::TSkinData> skinData;
    toolkit::SetPropValue(skinData, "SkinStream", stream->Value.Bytes);
    EXPECT_FALSE(skinData.SkinPending());
    EXPECT_EQ(skinData.Model().SkinName, "Pizarra");
    EXPECT_FALSE(skinData.Model().Top.Image.Empty());
    EXPECT_NE(skinData.Model().Progress, nullptr);
}

} // namespace
