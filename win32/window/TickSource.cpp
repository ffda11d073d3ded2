#include "window/TickSource.h"

#include <wtsapi32.h>

#include <algorithm>
#include <cmath>
#include <system_error>
#include <utility>

#include "design/Form1Layout.h"
#include "design/TickPacing.h"

namespace tavimor {

namespace {

// CREATE_WAITABLE_TIMER_HIGH_RESOLUTION, from Windows 10 1803 on; older systems refuse it.
constexpr DWORD kHighResolutionTimer = 0x00000002;
constexpr UINT_PTR kFallbackTimer = 1;  // the SetTimer id where no waitable timer is made

using RegisterSessionNotification = BOOL(WINAPI*)(HWND, DWORD);
using UnregisterSessionNotification = BOOL(WINAPI*)(HWND);

// The refresh rate of the monitor the window is on; 0 where the system does not say.
double monitorRefreshHz(HWND window) {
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

HANDLE makeWaitableTimer() {
    HANDLE timer = CreateWaitableTimerExW(nullptr, nullptr, kHighResolutionTimer, TIMER_ALL_ACCESS);
    if (timer == nullptr) timer = CreateWaitableTimerExW(nullptr, nullptr, 0, TIMER_ALL_ACCESS);
    return timer;
}

double counterNowMs(double countsPerMs) {
    LARGE_INTEGER now{};
    QueryPerformanceCounter(&now);
    return static_cast<double>(now.QuadPart) / countsPerMs;
}

}  // namespace

TickSource::TickSource(std::function<void()> onTick) : onTick_(std::move(onTick)) {}

TickSource::~TickSource() { detach(); }

void TickSource::attach(HWND window) {
    hwnd_ = window;
    timer_ = makeWaitableTimer();
    wake_ = CreateEventW(nullptr, FALSE, FALSE, nullptr);
    if (timer_ != nullptr && wake_ != nullptr) {
        try {
            thread_ = std::thread(&TickSource::runThread, this);
        } catch (const std::system_error&) {
        }
    }
    if (!thread_.joinable()) {  // SetTimer then
        if (timer_ != nullptr) CloseHandle(timer_);
        timer_ = nullptr;
    }
    // Looked up at run time: the program starts where wtsapi32 or the call is missing.
    wtsApi_ = LoadLibraryExW(L"wtsapi32.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    if (wtsApi_ != nullptr) {
        const auto registerFor = reinterpret_cast<RegisterSessionNotification>(
            reinterpret_cast<void*>(GetProcAddress(wtsApi_, "WTSRegisterSessionNotification")));
        if (registerFor == nullptr || !registerFor(hwnd_, NOTIFY_FOR_THIS_SESSION)) {
            FreeLibrary(wtsApi_);
            wtsApi_ = nullptr;
        }
    }
}

void TickSource::detach() {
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
            stopping_ = true;
        }
        SetEvent(wake_);
        thread_.join();
    }
    if (timer_ == nullptr && ticking_ && hwnd_ != nullptr) KillTimer(hwnd_, kFallbackTimer);
    ticking_ = false;
    for (HANDLE* handle : {&timer_, &wake_}) {
        if (*handle != nullptr) CloseHandle(*handle);
        *handle = nullptr;
    }
    hwnd_ = nullptr;
}

void TickSource::setEnabled(bool enabled) {
    enabled_ = enabled;
    update(true);
}

bool TickSource::handleMessage(UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
        case kTickMessage:
            pending_ = false;
            if (enabled_ && ticking_) onTick_();
            return true;
        case WM_TIMER:
            if (wParam != kFallbackTimer) return false;
            if (enabled_ && ticking_) onTick_();
            return true;
        case WM_SIZE:  // minimised or restored
            update(false);
            return false;
        case WM_DISPLAYCHANGE:
        case WM_DPICHANGED:
            update(true);
            return false;
        case WM_WINDOWPOSCHANGED:
            if (ticking_ && MonitorFromWindow(hwnd_, MONITOR_DEFAULTTONEAREST) != monitor_) {
                update(true);
            }
            return false;
        case WM_WTSSESSION_CHANGE:
            if (wParam == WTS_SESSION_LOCK || wParam == WTS_SESSION_UNLOCK) {
                locked_ = wParam == WTS_SESSION_LOCK;
                update(false);
            }
            return false;
        default:
            return false;
    }
}

// Starts, stops or re-paces the ticks for the window's state now.
void TickSource::update(bool rereadRate) {
    if (hwnd_ == nullptr) return;
    const bool wanted = enabled_ && !locked_ && IsIconic(hwnd_) == FALSE;
    if (!wanted) {
        if (!ticking_) return;
        ticking_ = false;
        if (timer_ == nullptr) {
            KillTimer(hwnd_, kFallbackTimer);
            return;
        }
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            threadOn_ = false;
        }
        SetEvent(wake_);
        return;
    }
    const bool resumed = !ticking_;
    if (ticking_ && !rereadRate) return;
    monitor_ = MonitorFromWindow(hwnd_, MONITOR_DEFAULTTONEAREST);
    const double hz = monitorRefreshHz(hwnd_);
    if (ticking_ && hz == refreshHz_) return;  // the same pace: the ticks keep their phase
    refreshHz_ = hz;
    ticking_ = true;
    if (timer_ == nullptr) {
        SetTimer(hwnd_, kFallbackTimer,
                 static_cast<UINT>(tickDeliveryInterval(Form1Layout::kTimerIntervalMs, hz)),
                 nullptr);
    } else {
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            threadOn_ = true;
            periodMs_ = tickPeriodMs(Form1Layout::kTimerIntervalMs, hz);
        }
        SetEvent(wake_);
    }
    // Back from a pause (not at a start, which paints its own first display): the display
    // is brought up to date at once.
    if (resumed && enabled_ && !rereadRate) postTick();
}

void TickSource::postTick() {
    if (pending_.exchange(true)) return;
    if (!PostMessageW(hwnd_, kTickMessage, 0, 0)) pending_ = false;
}

void TickSource::runThread() {
    LARGE_INTEGER frequency{};
    QueryPerformanceFrequency(&frequency);
    const double countsPerMs = static_cast<double>(frequency.QuadPart) / 1000.0;
    const HANDLE handles[2] = {wake_, timer_};
    bool on = false;
    double period = 0.0;
    double next = 0.0;  // the next tick's time, in ms of the performance counter
    const auto arm = [&] {
        const double wait = next - counterNowMs(countsPerMs);
        LARGE_INTEGER due{};
        // Relative, in 100 ns units; at least one.
        due.QuadPart = -std::max<LONGLONG>(1, static_cast<LONGLONG>(wait * 10000.0));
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
            CancelWaitableTimer(timer_);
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
            if (next <= now) next += std::ceil((now - next) / period + 1e-9) * period;
            arm();
        } else {
            break;  // the handles are gone
        }
    }
    CancelWaitableTimer(timer_);
}

}  // namespace tavimor
