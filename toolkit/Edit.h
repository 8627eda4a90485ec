#pragma once
// A one-line text box; Text follows what the user types and OnChange tells of each change.
#include "toolkit/WinControl.h"

namespace toolkit {

class TEdit : public TWinControl {
public:
    TEdit();

    const base::AnsiString& Text() const { return Caption(); }
    void SetText(const base::AnsiString& text) { SetCaption(text); }
    int MaxLength() const { return FMaxLength; }
    void SetMaxLength(int value);

    base::TNotifyEvent OnChange;

protected:
    void CreateParams(TCreateParams& params) override;
    void CreateWnd() override;
    void WndProc(TMessage& message) override;

private:
    int FMaxLength = 0;
    bool FReading = false;
};

} // namespace toolkit
