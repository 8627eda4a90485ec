#include "ToolkitFixture.h"

#include "toolkit/BitBtn.h"
#include "toolkit/ExceptionBarrier.h"
#include "toolkit/Label.h"
#include "toolkit/Panel.h"
#include "toolkit/ProgressBar.h"
#include "toolkit/Screen.h"

using namespace toolkit;
using namespace toolkit::testing;

namespace {

class ControlTest : public ToolkitTest {
protected:
    TForm& NewForm() {
        TForm& form = base::CreateComponent<TForm>(App());
        form.SetBounds(100, 100, 400, 300);
        form.HandleNeeded();
        return form;
    }
};

// A form that keeps a record its controls write into as they go, and hands it out last.
class Recorder : public TForm {
public:
    explicit Recorder(std::vector<std::string>& out) : FOut(out) {}
    ~Recorder() override { FOut = Gone; }
    std::vector<std::string> Gone;

private:
    std::vector<std::string>& FOut;
};

class Leaving : public TLabel {
public:
    ~Leaving() override {
        static_cast<Recorder*>(Owner())->Gone.push_back(Name() + ":" + std::to_string(Parent()->Controls().size()));
    }
};

} // namespace

TEST_F(ControlTest, AFormWhoseControlsPointBackIsFreedWhole) {
    std::vector<std::string> gone;
    auto form = base::MakeComponent<Recorder>(gone);
    auto& panel = base::CreateComponent<TPanel>(*form);
    panel.SetParent(form.get());
    for (const char* name : {"a", "b"}) {
        auto& label = base::CreateComponent<Leaving>(*form);
        label.SetName(name);
        label.SetParent(&panel);
    }
    auto& button = base::CreateComponent<TBitBtn>(*form);
    button.SetParent(&panel);
    auto& last = base::CreateComponent<Leaving>(*form);
    last.SetName("last");
    last.SetParent(form.get());
    winsys::HWND buttonWindow = button.Handle();
    winsys::HWND formWindow = form->Handle();
    form.reset();
    // Last created goes first, each while its parent still lists it.
    EXPECT_EQ(gone, (std::vector<std::string>{"last:2", "b:2", "a:1"}));
    EXPECT_FALSE(winsys::IsWindow(buttonWindow));
    EXPECT_FALSE(winsys::IsWindow(formWindow));
}
