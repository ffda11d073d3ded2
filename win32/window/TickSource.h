#pragma once

#include <windows.h>

#include <atomic>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

#include "design/TickGate.h"

namespace tavimor {

// The ticks of Timer1 for the window, evenly spaced at the pace of the screen it is on.
//
// SetTimer fires on the system's tick (about 15.6 ms), so a 33 ms timer lands 31 or 47 ms
// apart. Here a helper thread waits on a high-resolution waitable timer, armed for each tick
// at the next whole number of frames after the first (TickPacing's exact period, so ticks do
// not drift against the screen), and posts kTickMessage to the window. A posted tick reaches
// the window from any message loop, the modal ones of a menu, a dialog or a window move
// included. At most one tick is waiting in the queue; a busy window misses ticks rather than
// piling them up. Where the high-resolution timer is missing (before Windows 10 1803, Wine) a
// plain waitable timer is used, and without one SetTimer. The ticks go to a message-only
// window of their own, not to the window, whose procedure has subclasses in its chain
// (comctl32's, which look their data up with GetProp on every message: under Wine each a
// round trip to wineserver).
//
// No ticks while the window cannot be seen (TickGate): hidden, minimised, cloaked (another
// virtual desktop, followed through the cloak events where dwmapi offers DWMWA_CLOAKED), the
// session locked or disconnected (the window registers for the session's notifications where
// wtsapi32 offers them); Timer1 stays enabled meanwhile, and the first tick after comes at
// once. The window property kTickingProperty is set while ticks come, for tools that ask.
// Windows asks no preview of the window (it does not opt in to iconic thumbnails): the
// taskbar's thumbnail shows the last painted picture. The refresh rate is read again when the
// display changes, the DPI changes or the window moves to another monitor. The elapsed time is read
// from the clock at each tick, so a paused tick loses nothing.
class TickSource {
public:
    static constexpr UINT kTickMessage = WM_APP + 2;
    static constexpr wchar_t kTickingProperty[] = L"Tavimor.Ticking";

    // `onTick` runs on the window's thread for every tick delivered.
    explicit TickSource(std::function<void()> onTick);
    ~TickSource();
    TickSource(const TickSource&) = delete;
    TickSource& operator=(const TickSource&) = delete;

    // After the window is made: starts the helper thread and registers for the session's
    // lock notifications. detach() undoes both; call it while the window still exists.
    void attach(HWND window);
    void detach();

    // Timer1 on or off.
    void setEnabled(bool enabled);
    // Whether the ticks are paused while Timer1 is on: the window cannot be seen.
    bool paused() const { return gate_.timerEnabled() && !gate_.ticking(); }

    // Sees every message of the window first: true for a tick, which it has handled; for any
    // other message false, after taking note of minimising, locking and monitor changes.
    bool handleMessage(UINT message, WPARAM wParam, LPARAM lParam);

private:
    static LRESULT CALLBACK tickWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    bool deliver(UINT message, WPARAM wParam);  // a tick message, on whichever window
    void follow(TickGate::Step step);
    void refreshVisibility();
    void pace();  // arms the ticks at the pace of the window's monitor now
    void disarm();
    void postTick();
    void runThread();
    std::optional<bool> cloakedNow() const;  // none where the system cannot tell
    static void CALLBACK cloakEvent(HWINEVENTHOOK hook, DWORD event, HWND window, LONG object,
                                    LONG child, DWORD thread, DWORD time);

    std::function<void()> onTick_;
    HWND hwnd_ = nullptr;
    HWND tickWindow_ = nullptr;  // the message-only window the ticks go to
    HWND target_ = nullptr;      // tickWindow_, or hwnd_ where none could be made
    HMODULE wtsApi_ = nullptr;
    HMODULE dwmApi_ = nullptr;
    HWINEVENTHOOK cloakHook_ = nullptr;
    TickGate gate_;
    bool locked_ = false;
    bool sessionActive_ = true;
    bool cloaked_ = false;
    bool ticking_ = false;              // the timer is armed (or SetTimer set)
    HMONITOR monitor_ = nullptr;        // the monitor whose rate the ticks follow
    double refreshHz_ = -1.0;           // its rate when ticking started (0: unknown)
    std::atomic<bool> pending_{false};  // a tick is posted and not yet handled

    // Shared with the helper thread.
    HANDLE timer_ = nullptr;  // the waitable timer; null: SetTimer
    HANDLE wake_ = nullptr;   // tells the thread to read the state below
    std::mutex mutex_;
    bool threadOn_ = false;  // ticks wanted
    double periodMs_ = 0.0;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace tavimor
