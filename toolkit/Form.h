#pragma once
// A top-level window with its stored layout: a framed, resizable window with system menu,
// minimise and maximise boxes, centred on the screen when first shown if asked, whose OnCreate
// runs once its layout is loaded. It publishes the methods its layout binds to events.
#include "toolkit/Picture.h"
#include "toolkit/WinControl.h"

namespace toolkit {

enum class TPosition { poDesigned, poDefault, poDefaultPosOnly, poDefaultSizeOnly, poScreenCenter };
enum class TFormBorderStyle { bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin };
enum class TBorderIcon { biSystemMenu, biMinimize, biMaximize, biHelp };
using TBorderIcons = base::Set<TBorderIcon>;
enum class TCloseAction { caNone, caHide, caFree, caMinimize };
using TCloseEvent = std::function<void(base::TObject* Sender, TCloseAction& Action)>;

inline constexpr const char* TFormClassName = "TForm";

class TForm : public TWinControl, public TMethodSource {
public:
    TForm();
    ~TForm() override;

    // Loads the layout compiled in for the form's class (when there is one), then runs OnCreate;
    // an error leaving OnCreate goes to the application's error box.
    void InitializeForm();

    void Close();

    TPosition Position() const { return FPosition; }
    void SetPosition(TPosition position) { FPosition = position; }
    TFormBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TFormBorderStyle style);
    TBorderIcons BorderIcons() const { return FBorderIcons; }
    void SetBorderIcons(TBorderIcons icons);
    // The window's icon, also the one the desktop shows for it.
    TPicture& Icon() { return FIcon; }

    // Stored with the layout for the record; drawing is always at 96 pixels per inch.
    int PixelsPerInch = 96;
    int TextHeight = 16;

    base::TNotifyEvent OnCreate;
    base::TNotifyEvent OnShow;
    TCloseEvent OnClose;

protected:
    void CreateParams(TCreateParams& params) override;
    void CreateWnd() override;
    void WndProc(TMessage& message) override;
    void VisibleChanged() override;
    bool ClassPaints() const override { return false; }

private:
    void ApplyIcon();

    bool FShownOnce = false;
    TPicture FIcon;
    TPosition FPosition = TPosition::poDesigned;
    TFormBorderStyle FBorderStyle = TFormBorderStyle::bsSizeable;
    TBorderIcons FBorderIcons{TBorderIcon::biSystemMenu, TBorderIcon::biMinimize, TBorderIcon::biMaximize};
};

// The window class of forms (registered when first needed).
void RegisterFormClass();

} // namespace toolkit
