/*
 * Keeps one process-wide manager that owns the skinned forms and pop-up menus and knows the
 * registered skin components. A CBT hook sends window activations to SkinWindow, and pop-up menu
 * creation and destruction to the menu list. PostCommand stores one command, and a thread timer
 * runs it through RunCommand after the delay. Until the first activation marks Started, commands
 * only switch Enabled. SkinWindow picks a skin with ChooseSkin after a chain of refusals and keeps
 * the new window object in FForms, which DetachAll and PurgeDeadForms empty again.
 */
#include "skin/SkinManage.h"

#include "skin/SkinData.h"
#include "skin/SkinMessages.h"
#include "toolkit/Application.h"
#include "toolkit/Form.h"
#include "toolkit/Screen.h"

#include <algorithm>

namespace skin {

using namespace winsys;

namespace {

constexpr UINT_PTR CommandTimer = 0x534B;
std::unique_ptr<TSkinManage> Manager;

} // namespace

TSkinManage& TSkinManage::Instance() {
    if (!Manager)
        Manager = std::make_unique<TSkinManage>();
    return *Manager;
}

TSkinManage* TSkinManage::Existing() {
    return Manager.get();
}

void TSkinManage::Release() {
    Manager.reset();
}

TSkinManage::TSkinManage() = default;

TSkinManage::~TSkinManage() {
    // Hook and timer calls are made only while the window system is still running.
    if (Desktop::Running()) {
        KillTimer(nullptr, CommandTimer);
        if (FHook)
            UnhookWindowsHookEx(FHook);
        DetachAll();
    }
}

void TSkinManage::RegisterSkinData(TSkinData& skin) {
    // Registering the same component twice keeps one entry.
    if (std::find(FSkins.begin(), FSkins.end(), &skin) == FSkins.end())
        FSkins.push_back(&skin);
}

void TSkinManage::UnregisterSkinData(TSkinData& skin) {
    std::erase(FSkins, &skin);
    if (FCurrent == &skin)
        FCurrent = nullptr;
    // Windows skinned by this component cannot keep drawing from it.
    std::vector<TWinSkinForm*> gone;
    // The forms are collected first because erasing from FForms inside this loop would break the
    // iteration.
    for (auto& form : FForms)
        if (form->Skin() == &skin)
            gone.push_back(form.get());
    for (TWinSkinForm* form : gone) {
        form->Detach();
        std::erase_if(FForms, [&](const auto& f) { return f.get() == form; });
    }
}

TSkinData* TSkinManage::MainSkin() const {
    // Returns the first main-form skin in registration order.
    for (TSkinData* skin : FSkins)
        if (skin->SkinFormtype == TSkinFormType::sfMainform)
            return skin;
    return nullptr;
}

void TSkinManage::InstallHook() {
    if (FHook || !Desktop::Running())
        return;
    // The handle goes into FHook, which the hook hands to CallNextHookEx and the destructor
    // unhooks.
    FHook = SetWindowsHookEx(WH_CBT, [this](int code, WPARAM wParam, LPARAM lParam) { return Hook(code, wParam, lParam); });
}

LRESULT TSkinManage::Hook(int code, WPARAM wParam, LPARAM lParam) {
    if (code >= 0) {
        if (code == HCBT_ACTIVATE) {
            // Any activation marks the manager started, even while it is disabled, so later
            // commands go through the timer.
            MarkStarted();
            if (Enabled)
                SkinWindow(reinterpret_cast<HWND>(wParam));
        } else if (code == HCBT_CREATEWND && Enabled)
            WindowCreated(reinterpret_cast<HWND>(wParam), *LParamToPtr<CBT_CREATEWND>(lParam)->lpcs);
        else if (code == HCBT_DESTROYWND && Enabled)
            WindowDestroyed(reinterpret_cast<HWND>(wParam));
    }
    // Every code, handled or not, is passed on to the next hook.
    return CallNextHookEx(FHook, code, wParam, lParam);
}

bool TSkinManage::MenuKindAllowed(const TSkinData& skin) const {
    using enum TSkinControlType;
    // MenuKind 0 needs the popup-menu control type, 1 needs main-menu or menu-item, and any other
    // value needs the system-menu type.
    switch (MenuKind) {
    case 0:
        return skin.SkinControls.Contains(xcPopupMenu);
    case 1:
        return skin.SkinControls.Contains(xcMainMenu) || skin.SkinControls.Contains(xcMenuItem);
    default:
        return skin.SkinControls.Contains(xcSystemMenu);
    }
}

void TSkinManage::WindowCreated(HWND handle, const CREATESTRUCT& params) {
    // Only top-level windows of class #32768 get a pop-up menu object.
    if ((params.style & WS_CHILD) || !base::SameText(params.lpszClass, "#32768"))
        return;
    TSkinData* skin = MainSkin();
    // Without a main-form skin, the first registered skin serves.
    if (!skin && !FSkins.empty())
        skin = FSkins.front();
    // A window that answers SKN_QUERY with 1 already draws itself with a skin.
    if (!skin || !MenuKindAllowed(*skin) || SendMessage(handle, SKN_QUERY) == 1)
        return;
    for (const auto& menu : FPopMenus)
        if (menu->Handle() == handle)
            return;
    FPopMenus.push_back(std::make_unique<TWinSkinPopMenu>(*this, *skin, handle));
}

void TSkinManage::WindowDestroyed(HWND handle) {
    std::erase_if(FPopMenus, [&](const auto& menu) { return menu->Handle() == handle; });
    // With no menu left open, the next menu is taken as a context menu again.
    if (FPopMenus.empty())
        MenuKind = 0;
}

void TSkinManage::PostCommand(int code, int delayMs, TSkinData* issuer) {
    // A later call replaces a pending command and its issuer.
    FCommand = code;
    FDelay = delayMs;
    if (issuer)
        FCurrent = issuer;
    // Before the first activation, only activate and deactivate have an effect, by switching
    // Enabled. Other codes are dropped.
    if (!Started) {
        if (code == cmActivate)
            Enabled = true;
        else if (code == cmDeactivate)
            Enabled = false;
        return;
    }
    FTimerOn = true;
    SetTimer(nullptr, CommandTimer, UINT(delayMs), [this](HWND, UINT, UINT_PTR, DWORD) { RunCommand(); });
}

void TSkinManage::RunCommand() {
    // The timer is killed first so the command runs once.
    KillTimer(nullptr, CommandTimer);
    FTimerOn = false;
    TSkinData* skin = FCurrent;
    if (!skin)
        return;
    switch (FCommand) {
    case cmActivate: {
        Enabled = true;
        // A skin made for one form dresses only its owner form.
        if (skin->SkinFormtype == TSkinFormType::sfOnlyThisForm) {
            if (toolkit::TForm* owner = OwnerForm(*skin))
                SkinForm(*owner);
            break;
        }
        const auto& forms = toolkit::Screen().Forms();
        // Otherwise every screen form is skinned, last to first.
        for (auto it = forms.rbegin(); it != forms.rend(); ++it)
            SkinForm(**it);
        break;
    }
    case cmDeactivate:
        // Deactivating a one-form skin detaches only its windows and leaves the manager enabled.
        if (skin->SkinFormtype == TSkinFormType::sfOnlyThisForm) {
            DetachAll(skin);
            break;
        }
        Enabled = false;
        DetachAll();
        break;
    case cmRefresh:
        for (auto& form : FForms)
            if (form->Skin() == skin) {
                // Frame metrics are read again before the repaint, so the frame is drawn at the
                // skin's current sizes.
                form->ReadFrameMetrics();
                SendMessage(form->Handle(), SKN_REPAINT);
            }
        break;
    case cmPurge:
        PurgeDeadForms();
        break;
    default:
        break;
    }
    FCommand = 0;
    // The handler runs after any command, known or not, while FCurrent still names the skin.
    if (skin->OnSkinChanged)
        skin->OnSkinChanged(skin);
    FCurrent = nullptr;
}

void TSkinManage::DetachAll(const TSkinData* only) {
    // Pop-up menus are dropped only on a full detach.
    if (!only)
        FPopMenus.clear();
    std::vector<std::unique_ptr<TWinSkinForm>> forms;
    // Matching objects are moved out, leaving null slots that the next line removes.
    for (auto& form : FForms)
        if (!only || form->Skin() == only)
            forms.push_back(std::move(form));
    std::erase(FForms, nullptr);
    for (auto& form : forms) {
        HWND handle = form->Handle();
        form->Detach();
        // A window that still exists is invalidated and updated so it redraws unskinned at once.
        if (IsWindow(handle)) {
            InvalidateRect(handle, nullptr, true);
            UpdateWindow(handle);
        }
    }
}

void TSkinManage::PurgeDeadForms() {
    std::erase_if(FForms, [](const auto& f) { return f->LifeState() == TWinSkinForm::stDead; });
}

TWinSkinForm* TSkinManage::FindSkinForm(HWND handle) const {
    // Dead objects never count as found.
    for (const auto& form : FForms)
        if (form->Handle() == handle && form->LifeState() != TWinSkinForm::stDead)
            return form.get();
    return nullptr;
}

bool TSkinManage::FormSkinAllowed(const std::string& className) const {
    TSkinData* main = MainSkin();
    // A handler decides alone. Without one, SysMonthCal32 windows are refused, and so are classes
    // beginning with Tfr when the main skin lists xcFastReport.
    if (main && main->OnFormSkin) {
        bool doSkin = true;
        main->OnFormSkin(main, className, doSkin);
        return doSkin;
    }
    if (base::SameText(className, "SysMonthCal32"))
        return false;
    const bool reportWindow = className.size() >= 3 && base::SameText(className.substr(0, 3), "Tfr");
    return !(reportWindow && main && main->SkinControls.Contains(TSkinControlType::xcFastReport));
}

TSkinData* TSkinManage::ChooseSkin(HWND handle, const std::string& className) const {
    // Order of preference: a one-form skin whose owner form has this handle; then the first dialog
    // skin for TMessageForm or #32770 windows; then the main skin; then the first skin not bound
    // to one form.
    for (TSkinData* skin : FSkins)
        if (skin->SkinFormtype == TSkinFormType::sfOnlyThisForm)
            if (auto* owner = dynamic_cast<toolkit::TForm*>(skin->Owner()); owner && owner->HandleAllocated() &&
                                                                             owner->Handle() == handle)
                return skin;
    if (base::SameText(className, "TMessageForm") || base::SameText(className, "#32770"))
        for (TSkinData* skin : FSkins)
            if (skin->SkinFormtype == TSkinFormType::sfDialog)
                return skin;
    if (TSkinData* main = MainSkin())
        return main;
    // A skin for one form never dresses another window.
    for (TSkinData* skin : FSkins)
        if (skin->SkinFormtype != TSkinFormType::sfOnlyThisForm)
            return skin;
    return nullptr;
}

toolkit::TForm* TSkinManage::OwnerForm(const TSkinData& skin) {
    return dynamic_cast<toolkit::TForm*>(skin.Owner());
}

bool TSkinManage::SkinWindow(HWND handle) {
    if (!Enabled || !IsWindow(handle))
        return false;
    PurgeDeadForms();
    // A window already skinned, by this manager or by answering SKN_QUERY, gets no second object.
    if (SendMessage(handle, SKN_QUERY) == 1 || FindSkinForm(handle))
        return false;
    toolkit::TForm* form = nullptr;
    for (toolkit::TForm* f : toolkit::Screen().Forms())
        if (f->HandleAllocated() && f->Handle() == handle)
            form = f;
    const std::string className = GetClassName(handle);
    HWND parent = GetParent(handle);
    // Child windows of an MDI client are left out.
    if (parent && base::SameText(GetClassName(parent), "mdiclient"))
        return false;
    RECT r;
    GetWindowRect(handle, r);
    // Also refused: empty windows, forms whose Tag is 99, TApplication and TQRStandardPreview
    // windows, and classes that FormSkinAllowed rejects.
    if (IsRectEmpty(r) || (form && form->Tag() == 99) || base::SameText(className, "TApplication") ||
        base::SameText(className, "TQRStandardPreview") || !FormSkinAllowed(className))
        return false;
    TSkinData* skin = ChooseSkin(handle, className);
    // No object is made while the chosen skin is still pending.
    if (!skin || skin->SkinPending())
        return false;
    auto object = std::make_unique<TWinSkinForm>(*this, handle);
    // A window the toolkit knows as a form is attached through that form; a bare window is
    // attached only through its handle.
    if (form)
        object->AttachForm(*skin, *form);
    else
        object->Attach(*skin);
    FForms.push_back(std::move(object));
    // The controls are skinned later, when this posted message arrives.
    PostMessage(handle, SKN_SKINCONTROLS, 0, 1000);
    return true;
}

void TSkinManage::SkinOwnerForm(TSkinData& skin) {
    InstallHook(); // a form shown after loading is skinned on its first activation
    if (toolkit::TForm* owner = OwnerForm(skin))
        SkinForm(*owner);
}

void TSkinManage::SkinForm(toolkit::TForm& form) {
    // Hidden forms, forms without a handle and child-style forms are skipped.
    if (!form.Visible() || !form.HandleAllocated())
        return;
    if (GetWindowLong(form.Handle(), GWL_STYLE) & WS_CHILD)
        return;
    SkinWindow(form.Handle());
}

} // namespace skin
