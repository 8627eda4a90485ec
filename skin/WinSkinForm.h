#pragma once
// One skinned window: its window procedure is subclassed, its system caption taken off and its
// frame computed, hit-tested and painted from the skin; its controls get skinning objects of
// their own. Detach gives every change back.
#include "base/Component.h"
#include "skin/WinSkinMenu.h"
#include "skin/WinSysButton.h"
#include "skin/WindowMenu.h"
#include "winsys/gdi/Region.h"
#include "winsys/user/User.h"

#include <memory>
#include <optional>
#include <vector>

namespace toolkit {
class TForm;
class TPopupMenu;
} // namespace toolkit

namespace skin {

class TSkinData;
class TSkinManage;
class TSkinControl;

class TWinSkinForm : public base::TComponent {
public:
    // Lifecycle states.
    static constexpr int stNew = 0, stSkinned = 1, stRefreshing = 3, stDestroying = 4, stFitting = 5, stDead = 6;
    // Frame kinds.
    static constexpr int fkSizable = 0, fkFixed = 1, fkNone = 2, fkDialog = 3;
    // Window states.
    static constexpr int wsNormal = 0, wsMaximized = 1, wsMinimized = 2;

    TWinSkinForm(TSkinManage& manager, winsys::HWND handle);
    ~TWinSkinForm() override;

    void Attach(TSkinData& skin);
    void AttachForm(TSkinData& skin, toolkit::TForm& form);
    void Detach();

    winsys::LRESULT WindowProc(winsys::HWND window, winsys::UINT message, winsys::WPARAM wParam,
                               winsys::LPARAM lParam, const winsys::WNDPROC& next);
    void PaintFrame(winsys::DC& dc);
    void UpdateRegion();
    void ReadFrameMetrics();

    int DisableTag = 99;

    winsys::HWND Handle() const { return FHandle; }
    toolkit::TForm* Form() const { return FForm; }
    TSkinData* Skin() const { return FSkin; }
    int LifeState() const { return FState; }
    int FrameKind() const { return FFrameKind; }
    bool IsMessageBox() const { return FMessageBox; }
    bool FrameSkinned() const { return FFrameSkinning; }
    // Left, top, right and bottom widths of the skinned frame.
    winsys::RECT FrameMetrics() const { return {FLeft, FTop, FRight, FBottom}; }
    const std::vector<std::unique_ptr<TWinSysButton>>& TitleButtons() const { return FButtons; }
    int RegionBuilds() const { return FRegionBuilds; }
    // The skin's replacement of the window menu.
    const TWindowMenu* WindowMenu() const { return FWindowMenu.get(); }
    // The skinned menu bar, when the window has a menu.
    TWinSkinMenu* MenuBar() const { return FMenuBar.get(); }
    int MenuBarHeight() const { return FMenuHeight; }

    // The skinning objects of the controls; they register themselves.
    void AddControl(TSkinControl& control);
    void RemoveControl(TSkinControl& control);
    const std::vector<TSkinControl*>& Controls() const { return FControls; }
    void PurgeDeadControls();
    // The control that shows the mouse over it (one per window).
    TSkinControl* HotControl = nullptr;

private:
    void AttachCommon(TSkinData& skin);
    void RemoveCaption();
    void RestoreCaption();
    void SkinControls();
    void Fit();
    winsys::RECT ClientInFrame() const;
    void ReadWindowState();
    void LayoutTitleButtons(winsys::SIZE window, const winsys::RECT& text);
    bool ButtonShown(const TDataSkinSysButton& data) const;
    winsys::RECT CaptionRect(winsys::DC& dc, winsys::SIZE window);
    void DrawCaption(winsys::DC& dc, const winsys::RECT& textRect);
    base::AnsiString CaptionText() const;
    winsys::Bitmap TitleStrip(winsys::DC* screen, winsys::SIZE window);
    void RepaintFrame();
    TWinSysButton* ButtonAt(winsys::POINT frame);
    // A title button, else a menu-bar item.
    TNCObject* ObjectAt(winsys::POINT frame);
    winsys::POINT ToFrame(winsys::LPARAM screenPoint) const;
    void SetHot(TNCObject* object);
    void OpenMenuItem(TMenuBtn& item);
    bool KeyMenuSwallowed(winsys::LPARAM key) const;
    // The form's own messages, through a subclass of its own key (FFormHooked's address).
    winsys::LRESULT FormHook(winsys::HWND window, winsys::UINT message, winsys::WPARAM wParam,
                             winsys::LPARAM lParam, const winsys::WNDPROC& next);
    void Refresh();
    void DrawContextMenus(bool skinDraws);
    void RunAction(int action, winsys::POINT screen);
    void ShowWindowMenu(winsys::POINT screen);
    void HoverTick();
    winsys::LRESULT FrameMessage(winsys::UINT message, winsys::WPARAM wParam, winsys::LPARAM lParam,
                                 const winsys::WNDPROC& next, bool& handled);

    TSkinManage& FManager;
    winsys::HWND FHandle;
    toolkit::TForm* FForm = nullptr;
    TSkinData* FSkin = nullptr;
    bool FAttached = false;
    bool FFrameSkinning = false;
    bool FMessageBox = false;
    int FState = stNew;
    int FFrameKind = fkSizable;
    int FWindowState = wsNormal;
    bool FActive = false;
    bool FHadSysMenu = false, FHadMinBox = false, FHadMaxBox = false, FHadCaption = false;
    bool FRemovedBoxes = false;
    int FLeft = 0, FTop = 0, FRight = 0, FBottom = 0, FMenuHeight = 0;
    winsys::SIZE FClientSize;
    std::vector<std::unique_ptr<TWinSysButton>> FButtons;
    TNCObject* FHot = nullptr;
    TWinSysButton* FPressed = nullptr;
    winsys::Icon FSmallIcon;
    std::optional<winsys::SIZE> FRegionSize;
    int FRegionKind = -1;
    int FRegionBuilds = 0;
    std::unique_ptr<TWindowMenu> FWindowMenu;
    std::unique_ptr<TWinSkinMenu> FMenuBar;
    bool FPaintSuspended = false;
    bool FFormHooked = false;
    // The form's context menus the skin draws, and the pop-up menu last opened for the window.
    std::vector<const toolkit::TPopupMenu*> FOwnerDrawnMenus;
    winsys::HMENU FShownMenu = nullptr;
    winsys::DWORD FLastMenuTime = 0;
    bool FMenuShownOnce = false;
    std::vector<TSkinControl*> FControls;
};

} // namespace skin
