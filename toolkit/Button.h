#pragma once
// A push button: clicked by the mouse or the keyboard, it runs OnClick. Default and Cancel say
// which button Enter and Escape press in its form.
#include "toolkit/WinControl.h"

namespace toolkit {

class TButton : public TWinControl {
public:
    TButton();

    bool Default() const { return FDefault; }
    void SetDefault(bool value);
    bool Cancel() const { return FCancel; }
    void SetCancel(bool value) { FCancel = value; }

protected:
    void CreateParams(TCreateParams& params) override;
    void WndProc(TMessage& message) override;
    virtual winsys::DWORD ButtonStyle() const;

private:
    bool FDefault = false;
    bool FCancel = false;
};

} // namespace toolkit
