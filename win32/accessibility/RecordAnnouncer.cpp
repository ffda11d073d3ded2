/*
 * Announces records to assistive technology by one of two routes, chosen in create. If the
 * System32 copy of uiautomationcore.dll provides both UiaRaiseNotificationEvent and
 * UiaHostProviderFromHwnd, each record is raised as a notification on the window's host provider.
 * Otherwise a zero-size STATIC child marked as a polite live region receives the text and a
 * live-region-change event. In announce, a null liveRegion_ selects the notification route, so
 * create must run first.
 */
#include "accessibility/RecordAnnouncer.h"

#include <oleacc.h>

#include "WideText.h"

namespace tavimor {

namespace {

// UI Automation's LiveSetting property and its value "polite".
// {C12BCD8E-2A8E-4950-8AE7-3625111D58EB}
constexpr GUID kLiveSettingProperty = {
    0xc12bcd8e, 0x2a8e, 0x4950, {0x8a, 0xe7, 0x36, 0x25, 0x11, 0x1d, 0x58, 0xeb}};
constexpr int kPolite = 1;
// The annotation service's class and interface. (MinGW's libuuid holds no usable copies.)
constexpr GUID kAccPropServicesClass = {
    0xb5f8350b, 0x0548, 0x48b1, {0xa6, 0xee, 0x88, 0xbd, 0x00, 0xb4, 0xa5, 0xe7}};
constexpr GUID kAccPropServicesInterface = {
    0x6e26e776, 0x04f0, 0x495d, {0x80, 0xe4, 0x33, 0x30, 0x35, 0x2e, 0x31, 0x69}};
// NotificationKind_ItemAdded, NotificationProcessing_All.
constexpr int kItemAdded = 0;
constexpr int kProcessAll = 2;

// Marks the live region polite where the system offers annotations (not under Wine).
void markPolite(HWND region) {
    IAccPropServices* services = nullptr;
    // If the annotation service cannot be created, the region stays unmarked, and announce still
    // sends its events.
    if (FAILED(CoCreateInstance(kAccPropServicesClass, nullptr, CLSCTX_INPROC_SERVER,
                                kAccPropServicesInterface, reinterpret_cast<void**>(&services)))) {
        return;
    }
    VARIANT polite;
    VariantInit(&polite);
    polite.vt = VT_I4;
    polite.lVal = kPolite;
    // The property is set on the region's own client object, so it holds for whatever text the
    // region gets later.
    services->SetHwndProp(region, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF,
                          kLiveSettingProperty, polite);
    services->Release();
}

}  // namespace

RecordAnnouncer::~RecordAnnouncer() {
    // The library stays loaded for the object's whole life because both function pointers point
    // into it.
    if (automation_ != nullptr) FreeLibrary(automation_);
}

void RecordAnnouncer::create(HWND window) {
    window_ = window;
    // Searching only System32 loads the system's copy, not a file placed beside the program.
    automation_ = LoadLibraryExW(L"uiautomationcore.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    if (automation_ != nullptr) {
        raiseNotification_ = reinterpret_cast<RaiseNotification>(
            reinterpret_cast<void*>(GetProcAddress(automation_, "UiaRaiseNotificationEvent")));
        hostProvider_ = reinterpret_cast<HostProvider>(
            reinterpret_cast<void*>(GetProcAddress(automation_, "UiaHostProviderFromHwnd")));
    }
    // With both functions found no live region is made, and liveRegion_ stays null to select the
    // notification route.
    if (raiseNotification_ != nullptr && hostProvider_ != nullptr) return;
    liveRegion_ = CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE | SS_LEFT | SS_NOPREFIX,
                                  0, 0, 0, 0, window, nullptr, GetModuleHandleW(nullptr), nullptr);
    // Moved to the bottom of the z-order, which puts it last among the window's children.
    SetWindowPos(liveRegion_, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    markPolite(liveRegion_);
}

void RecordAnnouncer::announce(const std::string& record) {
    const std::wstring text = toWide(record);
    if (liveRegion_ == nullptr) {
        IUnknown* provider = nullptr;
        // Without a host provider the record is dropped; it is not put into a live region instead.
        if (FAILED(hostProvider_(window_, reinterpret_cast<void**>(&provider))) ||
            provider == nullptr) {
            return;
        }
        BSTR display = SysAllocString(text.c_str());
        BSTR activity = SysAllocString(L"Tavimor.Record");
        // The activity string names the program's notifications. Both BSTRs are freed after the
        // call because this code keeps ownership of them.
        raiseNotification_(provider, kItemAdded, kProcessAll, display, activity);
        SysFreeString(activity);
        SysFreeString(display);
        provider->Release();
        return;
    }
    SetWindowTextW(liveRegion_, text.c_str());
    NotifyWinEvent(EVENT_OBJECT_LIVEREGIONCHANGED, liveRegion_, OBJID_CLIENT, CHILDID_SELF);
}

}  // namespace tavimor
