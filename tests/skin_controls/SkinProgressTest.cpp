// A progress bar of the chunk style: whole chunks from the progress object's left margin over the
// filled width, the last one cut, vertically centred, their magenta left out.
#include "skin/SkinDraw.h"
#include "skin/SkinProgress.h"
#include "tests/skin_controls/SkinControlsFixture.h"
#include "toolkit/Button.h"
#include "toolkit/ProgressBar.h"


namespace skin::test {
namespace {

using namespace winsys;

constexpr COLORREF Track = RGB(0, 120, 0), Chunk = RGB(250, 200, 0), Face = RGB(200, 200, 200);

// Chunks of 4 x 6: three columns of colour and a magenta gap.
std::vector<uint8_t> ChunkFile() {
    Bitmap chunk(4, 6);
    chunk.Fill(Chunk);
    for (int y = 0; y < 6; ++y)
        chunk.SetPixel(3, y, SkinTransparent);
    base::TMemoryStream stream;
    SaveBitmapFile(chunk, stream);
    return {stream.Memory(), stream.Memory() + stream.Size()};
}

TEST_F(SkinControlsTest, ChunkStyleRepeatsWholeChunksOverTheFilledWidth) {
    toolkit::TForm& form = NewForm();
    auto& bar = Place<toolkit::TProgressBar>(form, form, 10, 10, 100, 20);
    bar.SetRange(0, 100);
    auto files = BaseSkinFiles("[Progress]\nBitmap=track.bmp\nChunk=chunk.bmp\nStyle=1\nLeftWidth=3\nTrans=1\n");
    files.push_back({"track.bmp", BmpFile(20, 16, Track)});
    files.push_back({"chunk.bmp", ChunkFile()});
    AddSkin(form, files);
    form.Show();
    Pump();
    ASSERT_NE(Skinned(form.Handle()), nullptr);

    const struct {
        int Position;
        int X, Y;
        COLORREF Expected;
    } cases[] = {
        {0, 5, 10, Track},   // nothing filled: the track alone
        {50, 2, 10, Track},  // left of the margin
        {50, 3, 10, Chunk},  // the first chunk starts at the margin
        {50, 6, 10, Track},  // its magenta gap shows the track
        {50, 3, 7, Chunk},   // centred: rows 7 to 12
        {50, 3, 6, Track},
        {50, 3, 12, Chunk},
        {50, 3, 13, Track},
        {50, 52, 10, Chunk}, // the last chunk, cut after two columns at the filled width of 50
        {50, 53, 10, Track},
        {100, 97, 10, Chunk}, // full: chunks run on up to the right end
    };
    for (const auto& c : cases) {
        bar.SetPosition(c.Position);
        Pump();
        EXPECT_EQ(PixelOf(bar.Handle(), c.X, c.Y), c.Expected) << c.Position << " at " << c.X << "," << c.Y;
    }
    EXPECT_NE(PixelOf(bar.Handle(), 5, 10), Face);
}

// A skin without the object a control is drawn from leaves the control painting itself, exactly as
// its twin on a form the skin leaves alone.
struct PaintsItselfCase {
    const char* Kind;
    toolkit::TWinControl& (*Make)(toolkit::TForm& form);
    const char* MissingFile; // taken out of the skin
};

toolkit::TWinControl& MakeFullBar(toolkit::TForm& form) {
    auto& bar = base::CreateComponent<toolkit::TProgressBar>(form);
    bar.SetPosition(100);
    return bar;
}

toolkit::TWinControl& MakeButton(toolkit::TForm& form) {
    auto& button = base::CreateComponent<toolkit::TButton>(form);
    button.SetCaption("Aceptar");
    return button;
}

class PaintsItselfTest : public SkinControlsTest, public ::testing::WithParamInterface<PaintsItselfCase> {};

TEST_P(PaintsItselfTest, WithoutItsObjectTheControlPaintsItself) {
    const PaintsItselfCase& c = GetParam();
    toolkit::TForm& form = NewForm();
    toolkit::TWinControl& control = c.Make(form);
    control.SetParent(&form);
    control.SetBounds(10, 10, 100, 24);
    toolkit::TForm& plain = NewForm(100, 400); // apart, so that neither covers the other
    toolkit::TWinControl& twin = c.Make(plain);
    twin.SetParent(&plain);
    twin.SetBounds(10, 10, 100, 24);
    plain.SetTag(99);
    std::vector<TSkinPackageEntry> files = BaseSkinFiles();
    std::erase_if(files, [&](const TSkinPackageEntry& e) { return e.Name == c.MissingFile; });
    AddSkin(form, files);
    form.Show();
    plain.Show();
    Pump();
    ASSERT_NE(Skinned(form.Handle()), nullptr);
    ASSERT_EQ(Skinned(plain.Handle()), nullptr);
    EXPECT_EQ(control.Components().size(), 1u); // skinned, and drawing nothing over it
    for (POINT p : {POINT{50, 12}, POINT{1, 1}, POINT{99, 23}})
        EXPECT_EQ(PixelOf(control.Handle(), p.x, p.y), PixelOf(twin.Handle(), p.x, p.y)) << p.x << "," << p.y;
}

INSTANTIATE_TEST_SUITE_P(Controls, PaintsItselfTest,
                         ::testing::Values(PaintsItselfCase{"BarWithoutProgressObject", MakeFullBar, ""},
                                           PaintsItselfCase{"ButtonWithoutPushButtonImage", MakeButton,
                                                            "button.bmp"}),
                         [](const auto& info) { return std::string(info.param.Kind); });

} // namespace
} // namespace skin::test
