#include "time/SystemMonotonicClock.h"

#include <windows.h>

namespace tavimor {

namespace {

using InterruptTimeFunction = VOID(WINAPI*)(PULONGLONG);

// The interrupt time counts the time the machine is suspended, to 100 ns; Windows 10 has it.
// Where it is missing (older systems, Wine) the performance counter stands in.
InterruptTimeFunction interruptTime() {
    static const InterruptTimeFunction function = []() -> InterruptTimeFunction {
        HMODULE kernelBase = GetModuleHandleW(L"kernelbase.dll");
        if (kernelBase == nullptr) return nullptr;
        const FARPROC found = GetProcAddress(kernelBase, "QueryInterruptTimePrecise");
        return reinterpret_cast<InterruptTimeFunction>(reinterpret_cast<void (*)()>(found));
    }();
    return function;
}

long long counterFrequency() {
    static const long long frequency = [] {
        LARGE_INTEGER f{};
        QueryPerformanceFrequency(&f);
        return f.QuadPart;
    }();
    return frequency;
}

}  // namespace

std::chrono::nanoseconds SystemMonotonicClock::now() const {
    if (const InterruptTimeFunction read = interruptTime()) {
        ULONGLONG hundreds = 0;
        read(&hundreds);
        return std::chrono::nanoseconds(static_cast<long long>(hundreds) * 100);
    }
    LARGE_INTEGER count{};
    QueryPerformanceCounter(&count);
    const long long frequency = counterFrequency();
    const long long seconds = count.QuadPart / frequency;
    const long long rest = count.QuadPart % frequency;
    return std::chrono::seconds(seconds) +
           std::chrono::nanoseconds(rest * 1000000000LL / frequency);
}

}  // namespace tavimor
