#pragma once
// The screen as the application sees it: the cursor shown over every window of the program, and
// the forms that exist.
#include "toolkit/Control.h"

#include <vector>

namespace toolkit {

class TForm;

class TScreen {
public:
    // crDefault lets each control show its own cursor; any other cursor shows everywhere.
    TCursor Cursor() const { return FCursor; }
    void SetCursor(TCursor cursor);

    const std::vector<TForm*>& Forms() const { return FForms; }
    int Width() const;
    int Height() const;

private:
    friend class TForm;
    void AddForm(TForm& form);
    void RemoveForm(TForm& form);

    TCursor FCursor = crDefault;
    std::vector<TForm*> FForms;
};

TScreen& Screen();

} // namespace toolkit
