#pragma once

#include <windows.h>

#include <string>

namespace tavimor {

// Tells screen readers of each new record, once, wherever the focus is.
//
// Where UI Automation has notification events (Windows 10 1709 on), the record is raised as
// one on the window; the function is looked up at run time, since older systems and Wine
// lack it. Elsewhere the record goes into a polite live region: a text of no size at the end
// of the window's children, whose change is announced with EVENT_OBJECT_LIVEREGIONCHANGED.
// The live region's text stays until the next record, since a screen reader reads it when it
// gets to the event.
class RecordAnnouncer {
public:
    RecordAnnouncer() = default;
    ~RecordAnnouncer();
    RecordAnnouncer(const RecordAnnouncer&) = delete;
    RecordAnnouncer& operator=(const RecordAnnouncer&) = delete;

    // Creates the live region as the last child of `window`.
    void create(HWND window);

    // Announces one record (UTF-8).
    void announce(const std::string& record);

private:
    // UiaRaiseNotificationEvent and UiaHostProviderFromHwnd (the provider is an IUnknown, the
    // texts are BSTRs).
    using RaiseNotification = HRESULT(WINAPI*)(void*, int, int, wchar_t*, wchar_t*);
    using HostProvider = HRESULT(WINAPI*)(HWND, void**);

    HWND window_ = nullptr;
    HWND liveRegion_ = nullptr;
    HMODULE automation_ = nullptr;
    RaiseNotification raiseNotification_ = nullptr;
    HostProvider hostProvider_ = nullptr;
};

}  // namespace tavimor
