#pragma once
// The one skin manager of the process: it hooks window creation and activation on the GUI
// thread, keeps the registered skin components and the skinned windows, and carries out the
// skin commands a moment after they are given.
#include "skin/WinSkinForm.h"
#include "skin/WinSkinPopMenu.h"
#include "winsys/user/User.h"

#include <memory>
#include <vector>

namespace toolkit {
class TForm;
}

namespace skin {

class TSkinData;

class TSkinManage {
public:
    static constexpr int cmActivate = 1, cmDeactivate = 2, cmRefresh = 3, cmPurge = 6;

    // The manager, made on first use; Release frees it (the hook goes with it).
    static TSkinManage& Instance();
    static TSkinManage* Existing();
    static void Release();

    TSkinManage();
    ~TSkinManage();
    TSkinManage(const TSkinManage&) = delete;
    TSkinManage& operator=(const TSkinManage&) = delete;

    void RegisterSkinData(TSkinData& skin);
    void UnregisterSkinData(TSkinData& skin);
    bool HasSkins() const { return !FSkins.empty(); }
    void InstallHook();
    void PostCommand(int code, int delayMs, TSkinData* issuer = nullptr);
    // True when a new window object was made.
    bool SkinWindow(winsys::HWND handle);
    void SkinForm(toolkit::TForm& form);
    TWinSkinForm* FindSkinForm(winsys::HWND handle) const;
    void PurgeDeadForms();

    bool Enabled = false;
    int Started = 0;
    void MarkStarted() { Started = std::max(Started, 1); }
    // The kind of the next pop-up menu: 0 context, 1 menu-bar drop-down, 2 window menu.
    int MenuKind = 0;
    // Set while a drop-down of a menu bar is open.
    bool MenuOpen = false;
    TSkinData* MainSkin() const;
    // Skins the owner form of a skin made for that form alone, at once when it is on the screen,
    // else when it is first activated.
    void SkinOwnerForm(TSkinData& skin);
    // The form a skin component stands on, if it stands on one.
    static toolkit::TForm* OwnerForm(const TSkinData& skin);
    const std::vector<std::unique_ptr<TWinSkinForm>>& Forms() const { return FForms; }
    const std::vector<std::unique_ptr<TWinSkinPopMenu>>& PopMenus() const { return FPopMenus; }

private:
    winsys::LRESULT Hook(int code, winsys::WPARAM wParam, winsys::LPARAM lParam);
    void RunCommand();
    TSkinData* ChooseSkin(winsys::HWND handle, const std::string& className) const;
    // Every skinned window, or only those of one skin.
    void DetachAll(const TSkinData* only = nullptr);
    // The main skin's OnFormSkin, or without a handler the built-in refusals.
    bool FormSkinAllowed(const std::string& className) const;
    void WindowCreated(winsys::HWND handle, const winsys::CREATESTRUCT& params);
    void WindowDestroyed(winsys::HWND handle);
    bool MenuKindAllowed(const TSkinData& skin) const;


    winsys::HHOOK FHook = nullptr;
    std::vector<TSkinData*> FSkins;
    std::vector<std::unique_ptr<TWinSkinForm>> FForms;
    std::vector<std::unique_ptr<TWinSkinPopMenu>> FPopMenus;
    int FCommand = 0;
    TSkinData* FCurrent = nullptr;
    bool FTimerOn = false;
    int FDelay = 250;
};

} // namespace skin
