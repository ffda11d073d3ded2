#pragma once

#include <windows.h>

#include <atomic>
#include <functional>
#include <mutex>
#include <thread>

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
// plain waitable timer is used, and without one SetTimer.
//
// No ticks while the window is minimised or the session is locked (the window registers for
// the session's notifications where wtsapi32 offers them); the first tick after comes at
// once. The refresh rate is read again when the display changes, the DPI changes or the window
// moves to another monitor. The elapsed time is read from the clock at each tick, so a paused
// tick loses nothing.
class TickSource {
public:
    static constexpr UINT kTickMessage = WM_APP + 2;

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

    // Sees every message of the window first: true for a tick, which it has handled; for any
    // other message false, after taking note of minimising, locking and monitor changes.
    bool handleMessage(UINT message, WPARAM wParam, LPARAM lParam);

private:
    void update(bool rereadRate);
    void postTick();
    void runThread();

    std::function<void()> onTick_;
    HWND hwnd_ = nullptr;
    HMODULE wtsApi_ = nullptr;
    bool enabled_ = false;
    bool locked_ = false;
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
