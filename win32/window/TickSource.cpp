/*
 * Delivers Timer1's ticks to the window at a period taken from the monitor's refresh rate, paused
 * while TickGate says the window cannot be seen. attach makes a message-only window, a waitable
 * timer and an auto-reset wake event and starts runThread; when the timer, the event or the thread
 * cannot be had, SetTimer on the target window is used instead. The window's thread owns the
 * visibility and pacing state and reaches the helper thread only through the mutex-guarded fields
 * and the wake event. The helper posts kTickMessage, which deliver turns into onTick_.
 * handleMessage, cloak events and setEnabled feed the gate, whose steps follow carries out through
 * pace, disarm and postTick.
 */
#include "window/TickSource.h"

#include <wtsapi32.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <system_error>
#include <utility>

#include "design/Form1Layout.h"
#include "design/TickPacing.h"

namespace tavimor {

namespace {

// CREATE_WAITABLE_TIMER_HIGH_RESOLUTION, from Windows 10 1803 on; older systems refuse it.
constexpr DWORD kHighResolutionTimer = 0x00000002;
// WM_TIMER messages with other ids pass through deliver untouched.
constexpr UINT_PTR kFallbackTimer = 1;  // the SetTimer id where no waitable timer is made

using RegisterSessionNotification = BOOL(WINAPI*)(HWND, DWORD);
using UnregisterSessionNotification = BOOL(WINAPI*)(HWND);
using GetWindowAttribute = HRESULT(WINAPI*)(HWND, DWORD, PVOID, DWORD);

constexpr DWORD kCloakedAttribute = 14;  // DWMWA_CLOAKED, from Windows 8 on
constexpr DWORD kCloakedEvent = 0x8017;  // EVENT_OBJECT_CLOAKED
constexpr DWORD kUncloakedEvent = 0x8018;

constexpr wchar_t kTickClassName[] = L"Tavimor.Ticks";

// The one window whose cloak events are followed (a WinEvent callback carries no context).
TickSource* cloakFollower = nullptr;

// The refresh rate of the monitor the window is on; 0 where the system does not say.
double monitorRefreshHz(HWND window) {
    // The nearest monitor is used, so a window off every screen still gets a rate.
    MONITORINFOEXW monitor{};
    monitor.cbSize = sizeof monitor;
    if (GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &monitor) == 0) {
        return 0.0;
    }
    DEVMODEW mode{};
    mode.dmSize = sizeof mode;
    if (EnumDisplaySettingsW(monitor.szDevice, ENUM_CURRENT_SETTINGS, &mode) == 0) return 0.0;
    // 0 and 1 stand for the hardware's default rate.
    return mode.dmDisplayFrequency > 1 ? static_cast<double>(mode.dmDisplayFrequency) : 0.0;
}

// Tries the high-resolution timer first, then a plain one; null from both leads attach to
// SetTimer.
HANDLE makeWaitableTimer() {
    HANDLE timer = CreateWaitableTimerExW(nullptr, nullptr, kHighResolutionTimer, TIMER_ALL_ACCESS);
    if (timer == nullptr) timer = CreateWaitableTimerExW(nullptr, nullptr, 0, TIMER_ALL_ACCESS);
    return timer;
}

// With a 10,000,000 Hz counter, countsPerMs is 10,000, so a reading of 25,000,000 is 2500 ms.
double counterNowMs(double countsPerMs) {
    LARGE_INTEGER now{};
    QueryPerformanceCounter(&now);
    return static_cast<double>(now.QuadPart) / countsPerMs;
}

}  // namespace

TickSource::TickSource(std::function<void()> onTick) : onTick_(std::move(onTick)) {}

TickSource::~TickSource() { detach(); }

// The tick window is made first, so target_ is set before any tick can be posted.
void TickSource::attach(HWND window) {
    hwnd_ = window;
    WNDCLASSEXW tickClass{};
    tickClass.cbSize = sizeof tickClass;
    tickClass.lpfnWndProc = &TickSource::tickWindowProc;
    tickClass.hInstance = GetModuleHandleW(nullptr);
    tickClass.lpszClassName = kTickClassName;
    RegisterClassExW(&tickClass);  // or registered already, by an earlier window
    // this goes in as the creation parameter; tickWindowProc stores it on WM_NCCREATE.
    tickWindow_ = CreateWindowExW(0, kTickClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                  tickClass.hInstance, this);
    // With hwnd_ as target, ticks arrive in the window's own procedure and handleMessage passes
    // them to deliver.
    target_ = tickWindow_ != nullptr ? tickWindow_ : hwnd_;
    timer_ = makeWaitableTimer();
    // Auto-reset, so each SetEvent wakes the thread once.
    wake_ = CreateEventW(nullptr, FALSE, FALSE, nullptr);
    if (timer_ != nullptr && wake_ != nullptr) {
        try {
            thread_ = std::thread(&TickSource::runThread, this);
        } catch (const std::system_error&) {
        }
    }
    // A null timer_ is the sign everywhere else that SetTimer is in use.
    if (!thread_.joinable()) {  // SetTimer then
        if (timer_ != nullptr) CloseHandle(timer_);
        timer_ = nullptr;
    }
    // Looked up at run time: the program starts where wtsapi32 or the call is missing.
    wtsApi_ = LoadLibraryExW(L"wtsapi32.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    if (wtsApi_ != nullptr) {
        const auto registerFor = reinterpret_cast<RegisterSessionNotification>(
            reinterpret_cast<void*>(GetProcAddress(wtsApi_, "WTSRegisterSessionNotification")));
        // wtsApi_ is kept only when registration succeeded, so detach unregisters only what was
        // registered.
        if (registerFor == nullptr || !registerFor(hwnd_, NOTIFY_FOR_THIS_SESSION)) {
            FreeLibrary(wtsApi_);
            wtsApi_ = nullptr;
        }
    }
    // Cloaking, where the system tells it (Windows 8 on; not Wine): a window on another
    // virtual desktop is cloaked. Followed only there, since a WinEvent hook makes every
    // event the controls raise a look-up for hooks.
    dwmApi_ = LoadLibraryExW(L"dwmapi.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    // Needs dwmApi_ and hwnd_ set; the hook is installed only when the attribute can be read.
    const std::optional<bool> cloaked = cloakedNow();
    if (cloaked) {
        cloaked_ = *cloaked;
        // Cloak events reach one TickSource at a time; a later attach takes them over.
        cloakFollower = this;
        // Limited to this process and thread and out of context, so the callback runs on the
        // window's thread from its message loop.
        cloakHook_ =
            SetWinEventHook(kCloakedEvent, kUncloakedEvent, nullptr, &TickSource::cloakEvent,
                            GetCurrentProcessId(), GetCurrentThreadId(), WINEVENT_OUTOFCONTEXT);
    } else if (dwmApi_ != nullptr) {
        FreeLibrary(dwmApi_);
        dwmApi_ = nullptr;
    }
    // Seeds the gate with the present visibility, which may start ticks if Timer1 is already on.
    refreshVisibility();
}

std::optional<bool> TickSource::cloakedNow() const {
    // None when dwmapi, the window, the function or the call itself is missing or fails.
    if (dwmApi_ == nullptr || hwnd_ == nullptr) return std::nullopt;
    const auto get = reinterpret_cast<GetWindowAttribute>(
        reinterpret_cast<void*>(GetProcAddress(dwmApi_, "DwmGetWindowAttribute")));
    DWORD cloaked = 0;
    if (get == nullptr || FAILED(get(hwnd_, kCloakedAttribute, &cloaked, sizeof cloaked))) {
        return std::nullopt;
    }
    return cloaked != 0;
}

void CALLBACK TickSource::cloakEvent(HWINEVENTHOOK, DWORD, HWND window, LONG object, LONG, DWORD,
                                     DWORD) {
    TickSource* self = cloakFollower;
    // Events for other windows or for child objects are ignored.
    if (self == nullptr || window != self->hwnd_ || object != OBJID_WINDOW) return;
    // A failed read counts as not cloaked, so an error does not stop the ticks.
    self->cloaked_ = self->cloakedNow().value_or(false);
    self->refreshVisibility();
}

void TickSource::detach() {
    // The hook goes first, so no cloak event reaches a half-dismantled object.
    if (cloakHook_ != nullptr) UnhookWinEvent(cloakHook_);
    cloakHook_ = nullptr;
    if (cloakFollower == this) cloakFollower = nullptr;
    if (dwmApi_ != nullptr) FreeLibrary(dwmApi_);
    dwmApi_ = nullptr;
    if (wtsApi_ != nullptr) {
        const auto unregister = reinterpret_cast<UnregisterSessionNotification>(
            reinterpret_cast<void*>(GetProcAddress(wtsApi_, "WTSUnRegisterSessionNotification")));
        if (unregister != nullptr) unregister(hwnd_);
        FreeLibrary(wtsApi_);
        wtsApi_ = nullptr;
    }
    if (thread_.joinable()) {
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            // Set under the mutex before the event, so the woken thread sees it and leaves its
            // loop.
            stopping_ = true;
        }
        SetEvent(wake_);
        thread_.join();
    }
    // Only SetTimer mode has a system timer to kill, and only while ticking.
    if (timer_ == nullptr && ticking_ && target_ != nullptr) KillTimer(target_, kFallbackTimer);
    if (ticking_ && hwnd_ != nullptr) RemovePropW(hwnd_, kTickingProperty);
    ticking_ = false;
    if (tickWindow_ != nullptr) DestroyWindow(tickWindow_);
    tickWindow_ = nullptr;
    target_ = nullptr;
    // The handles are closed only after the join, since the thread waits on them.
    for (HANDLE* handle : {&timer_, &wake_}) {
        if (*handle != nullptr) CloseHandle(*handle);
        *handle = nullptr;
    }
    // With hwnd_ null, follow and refreshVisibility do nothing, and a second detach finds nothing
    // to undo.
    hwnd_ = nullptr;
}

// The gate decides whether the change starts or stops the ticks.
void TickSource::setEnabled(bool enabled) { follow(gate_.setTimerEnabled(enabled)); }

LRESULT CALLBACK TickSource::tickWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    // The first message carrying the CREATESTRUCTW; earlier messages find no pointer and go to
    // DefWindowProcW.
    if (message == WM_NCCREATE) {
        const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    auto* self = reinterpret_cast<TickSource*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (self != nullptr && self->deliver(message, wParam)) return 0;
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

bool TickSource::deliver(UINT message, WPARAM wParam) {
    switch (message) {
        case kTickMessage:
            // Cleared before onTick_ runs, so the thread can queue the next tick meanwhile; a tick
            // arriving after a stop is consumed without calling onTick_.
            pending_ = false;
            if (ticking_) onTick_();
            return true;
        case WM_TIMER:
            if (wParam != kFallbackTimer) return false;
            if (ticking_) onTick_();
            return true;
        default:
            return false;
    }
}

bool TickSource::handleMessage(UINT message, WPARAM wParam, LPARAM) {
    // Ticks are taken here only when they are posted to the window itself.
    if (target_ == hwnd_ && deliver(message, wParam)) return true;
    switch (message) {
        case WM_SIZE:
            refreshVisibility();
            return false;
        case WM_WINDOWPOSCHANGED:  // shown, hidden, minimised, restored or moved
            refreshVisibility();
            // Pacing is renewed only when the window has crossed to another monitor.
            if (ticking_ && MonitorFromWindow(hwnd_, MONITOR_DEFAULTTONEAREST) != monitor_) {
                pace();
            }
            return false;
        case WM_DISPLAYCHANGE:
        case WM_DPICHANGED:
            if (ticking_) pace();
            return false;
        case WM_WTSSESSION_CHANGE:
            switch (wParam) {
                case WTS_SESSION_LOCK:
                case WTS_SESSION_UNLOCK:
                    locked_ = wParam == WTS_SESSION_LOCK;
                    break;
                case WTS_CONSOLE_CONNECT:
                case WTS_REMOTE_CONNECT:
                case WTS_CONSOLE_DISCONNECT:
                case WTS_REMOTE_DISCONNECT:
                    // Connect events set it true and disconnect events false.
                    sessionActive_ = wParam == WTS_CONSOLE_CONNECT || wParam == WTS_REMOTE_CONNECT;
                    break;
                default:
                    // Other session events change nothing and skip the refresh.
                    return false;
            }
            refreshVisibility();
            return false;
        default:
            return false;
    }
}

void TickSource::refreshVisibility() {
    if (hwnd_ == nullptr) return;
    WindowVisibility visibility;
    visibility.mapped = IsWindowVisible(hwnd_) != FALSE;
    visibility.minimised = IsIconic(hwnd_) != FALSE;
    visibility.cloaked = cloaked_;
    visibility.locked = locked_;
    visibility.sessionActive = sessionActive_;
    // Only a changed snapshot reaches the gate, so repeated messages cause no steps.
    if (visibility == gate_.visibility()) return;
    follow(gate_.setVisibility(visibility));
}

// Starts or stops the ticks as the gate says.
void TickSource::follow(TickGate::Step step) {
    if (hwnd_ == nullptr) return;
    if (step.start) {
        ticking_ = true;
        // Forces pace past its equal-rate check, so the timer is armed even at the same rate as
        // before.
        refreshHz_ = -1.0;  // read afresh
        pace();
        // A non-null value is needed for SetPropW to set the property.
        SetPropW(hwnd_, kTickingProperty, reinterpret_cast<HANDLE>(1));
    }
    if (step.stop) {
        disarm();
        RemovePropW(hwnd_, kTickingProperty);
    }
    // Seen again (not at a start, which paints its own first display): the display is
    // brought up to date at once.
    if (step.tickNow) postTick();
}

// Arms the ticks at the pace of the window's monitor, unless they already keep it (then they
// keep their phase).
void TickSource::pace() {
    // Remembered before the early return, so WM_WINDOWPOSCHANGED compares against the latest
    // monitor.
    monitor_ = MonitorFromWindow(hwnd_, MONITOR_DEFAULTTONEAREST);
    const double hz = monitorRefreshHz(hwnd_);
    // An unchanged rate leaves the armed ticks alone and keeps their phase.
    if (hz == refreshHz_) return;
    refreshHz_ = hz;
    if (timer_ == nullptr) {
        // SetTimer with the same id replaces the earlier interval.
        SetTimer(target_, kFallbackTimer,
                 static_cast<UINT>(tickDeliveryInterval(Form1Layout::kTimerIntervalMs, hz)),
                 nullptr);
        return;
    }
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        threadOn_ = true;
        // On waking, the thread starts the new period from the moment it reads it.
        periodMs_ = tickPeriodMs(Form1Layout::kTimerIntervalMs, hz);
    }
    SetEvent(wake_);
}

void TickSource::disarm() {
    ticking_ = false;
    if (timer_ == nullptr) {
        KillTimer(target_, kFallbackTimer);
        return;
    }
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        // The thread cancels its timer when woken and then waits idle.
        threadOn_ = false;
    }
    SetEvent(wake_);
}

void TickSource::postTick() {
    // exchange returns the earlier value: when a tick is already queued, no second one is posted.
    // Called from both threads.
    if (pending_.exchange(true)) return;
    // A failed post clears the flag so a later tick can try.
    if (!PostMessageW(target_, kTickMessage, 0, 0)) pending_ = false;
}

void TickSource::runThread() {
    LARGE_INTEGER frequency{};
    QueryPerformanceFrequency(&frequency);
    const double countsPerMs = static_cast<double>(frequency.QuadPart) / 1000.0;
    // WaitForMultipleObjects reports the lowest signalled index, so a wake takes precedence over a
    // timer that fires at the same moment.
    const HANDLE handles[2] = {wake_, timer_};
    bool on = false;
    double period = 0.0;
    double next = 0.0;  // the next tick's time, in ms of the performance counter
    const auto arm = [&] {
        const double wait = next - counterNowMs(countsPerMs);
        LARGE_INTEGER due{};
        // Relative, in 100 ns units; at least one.
        due.QuadPart = -std::max<LONGLONG>(1, static_cast<LONGLONG>(wait * 10000.0));
        // One-shot (period 0), armed again for each tick; a wait of 16.7 ms becomes -167,000
        // units, and a time already past clamps to -1.
        SetWaitableTimer(timer_, &due, 0, nullptr, nullptr, FALSE);
    };
    for (;;) {
        const DWORD woken = WaitForMultipleObjects(2, handles, FALSE, INFINITE);
        if (woken == WAIT_OBJECT_0) {
            {
                const std::lock_guard<std::mutex> lock(mutex_);
                if (stopping_) break;
                on = threadOn_;
                period = periodMs_;
            }
            // Drops any expiry left from the previous period.
            CancelWaitableTimer(timer_);
            // Off or without a period, the thread waits for the next wake.
            if (!on || period <= 0.0) continue;
            next = counterNowMs(countsPerMs) + period;
            arm();
        } else if (woken == WAIT_OBJECT_0 + 1) {
            if (!on) continue;
            postTick();
            // The next whole period after now: ticks missed while the thread was held up are
            // skipped, and the ones after keep their phase.
            const double now = counterNowMs(countsPerMs);
            next += period;
            // With period 16, next 100 and now 135: next becomes 116, (135 - 116) / 16 = 1.19
            // rounds up to 2, and next becomes 148. The 1e-9 pushes an exact boundary past now:
            // now 132 gives 148, not 132.
            if (next <= now) next += std::ceil((now - next) / period + 1e-9) * period;
            arm();
        } else {
            // WAIT_FAILED or an abandoned wait ends the thread.
            break;  // the handles are gone
        }
    }
    CancelWaitableTimer(timer_);
}

}  // namespace tavimor
