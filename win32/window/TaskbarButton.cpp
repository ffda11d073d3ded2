/*
 * Puts a two-button thumbnail toolbar and a running overlay on the window's taskbar button, and
 * fills the program's jump list with launcher tasks. The constructor subclasses the window, so
 * subclassProc sees both toolbar clicks and the shell's registered button message. buttonCreated
 * then makes the ITaskbarList3, draws the five icons once and calls follow, which rebuilds both
 * toolbar buttons and the overlay from Form1State. follow also runs whenever the window reports
 * that a button was shown or hidden. A click is mapped through shownIn to whichever of the two
 * buttons sharing a place is shown, and that button is pressed as a command.
 */
#include "window/TaskbarButton.h"

// commctrl.h and shobjidl.h build on windows.h.
// clang-format off
#include <windows.h>
#include <commctrl.h>
#include <objbase.h>
#include <propidl.h>
#include <propsys.h>
#include <shobjidl.h>
// clang-format on

#include <algorithm>
#include <cmath>
#include <cstring>
#include <cwchar>
#include <optional>
#include <string>
#include <vector>

#include "WideText.h"
#include "core/Records.h"
#include "design/Form1Layout.h"
#include "settings/RemoteCommand.h"
#include "text/Catalogue.h"
#include "window/Form1Window.h"

namespace tavimor {

namespace {

using Button = Form1Controls::Button;

// Tells this subclass apart on the window; SetWindowSubclass and both RemoveWindowSubclass calls
// must pass the same id together with subclassProc.
constexpr UINT_PTR kSubclassId = 0x54564D54;

// The pictures of the toolbar's buttons and of the overlay, drawn here in the icon's size:
// white shapes for the dark taskbar, a red dot for the overlay.
enum class Picture { Start, Stopp, ZwischenZeit, Clear, Overlay };

// Whether the point (x, y) of the unit square lies on the picture.
bool covers(Picture picture, double x, double y) {
    // Coordinates run from 0 to 1 with y growing downward, since the bitmap is top-down and y
    // follows the row.
    switch (picture) {
        case Picture::Start:  // a triangle pointing right
            // The half-height shrinks toward the tip: at x = 0.25 it is (0.82 - 0.25) * 0.56 =
            // 0.319, so the left edge spans y 0.18 to 0.82, and it narrows to a point at x = 0.82.
            return x >= 0.25 && x <= 0.82 && std::abs(y - 0.5) <= (0.82 - x) * 0.56;
        case Picture::Stopp:  // a square
            return x >= 0.22 && x <= 0.78 && y >= 0.22 && y <= 0.78;
        case Picture::ZwischenZeit:  // a flag on its pole
            return (x >= 0.2 && x <= 0.3 && y >= 0.12 && y <= 0.88) ||
                   (x > 0.3 && x <= 0.8 && y >= 0.12 && y <= 0.5);
        case Picture::Clear:  // a cross
            // Two diagonal bands of half-width 0.1 on x - y and x + y - 1, clipped to the square
            // from 0.18 to 0.82.
            return x >= 0.18 && x <= 0.82 && y >= 0.18 && y <= 0.82 &&
                   (std::abs(x - y) <= 0.1 || std::abs(x + y - 1.0) <= 0.1);
        case Picture::Overlay:  // a dot
            // A disc of radius 0.4 around the centre.
            return (x - 0.5) * (x - 0.5) + (y - 0.5) * (y - 0.5) <= 0.4 * 0.4;
    }
    // Reached only for a value outside the enum.
    return false;
}

// Draws the picture into a 32-bit premultiplied-alpha bitmap, 4 by 4 samples per pixel, and wraps
// it as an icon the caller must destroy; null if any step fails.
HICON makeIcon(Picture picture, int size) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = size;
    // A negative height puts row 0 at the top, matching covers.
    info.bmiHeader.biHeight = -size;  // top-down
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP colour = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (colour == nullptr || bits == nullptr) return nullptr;
    const bool overlay = picture == Picture::Overlay;
    auto* pixels = static_cast<DWORD*>(bits);
    constexpr int kSamples = 4;  // a side's samples of a pixel, for smooth edges
    for (int row = 0; row < size; ++row) {
        for (int column = 0; column < size; ++column) {
            int inside = 0;
            for (int i = 0; i < kSamples * kSamples; ++i) {
                // Each sample sits at the centre of its sub-cell: sample i = 5 lies at column +
                // 0.375 and row + 0.375, before dividing by size.
                const double x = (column + (i % kSamples + 0.5) / kSamples) / size;
                const double y = (row + (i / kSamples + 0.5) / kSamples) / size;
                inside += covers(picture, x, y) ? 1 : 0;
            }
            // The share of covered samples becomes alpha: 8 of 16 gives 8 * 255 / 16 = 127.
            const DWORD alpha = static_cast<DWORD>(inside * 255 / (kSamples * kSamples));
            // Premultiplied: white, or red for the overlay.
            const DWORD red = alpha;
            // For the overlay green and blue are scaled down: a fully covered pixel is alpha 255,
            // red 255, green and blue 255 * 40 / 255 = 40. Every channel stays at or below alpha,
            // as premultiplication requires.
            const DWORD other = overlay ? alpha * 40 / 255 : alpha;
            pixels[row * size + column] = (alpha << 24) | (red << 16) | (other << 8) | other;
        }
    }
    // The monochrome AND mask, all zeros; CreateBitmap wants its rows padded to 2 bytes, so a
    // 16-pixel icon needs (16 + 15) / 16 * 2 = 2 bytes per row, 32 in all.
    const std::vector<BYTE> none(static_cast<std::size_t>((size + 15) / 16 * 2 * size), 0);
    HBITMAP mask = CreateBitmap(size, size, 1, 1, none.data());
    ICONINFO icon{TRUE, 0, 0, mask, colour};
    HICON made = mask != nullptr ? CreateIconIndirect(&icon) : nullptr;
    // CreateIconIndirect copies the bitmaps, so both are deleted whether or not the icon was made.
    DeleteObject(colour);
    if (mask != nullptr) DeleteObject(mask);
    return made;
}

// The button of the window's design whose place a toolbar button stands for; the other
// button of that place takes turns with it.
Button placeOf(UINT id) {
    // Any id other than kStartStoppId maps to the ZwischenZeit place.
    return id == TaskbarButton::kStartStoppId ? Button::Start : Button::ZwischenZeit;
}

// The button shown in a toolbar button's place, if either of its two is shown.
std::optional<Button> shownIn(const Form1State& state, UINT id) {
    // The place's own button is tried before its partner; the first shown one wins, and nullopt
    // means neither is shown.
    for (const Button b : {placeOf(id), Form1Layout::buttonInSamePlace(placeOf(id))}) {
        if (state.shown(b)) return b;
    }
    return std::nullopt;
}

// A button's name on the toolbar: the name of its command, as the jump list names it.
std::string title(Button button) { return Remote::title(Remote::names(button).command); }

// Nulls the pointer after releasing it, so a second call does nothing.
template <typename Interface>
void release(Interface*& object) {
    if (object != nullptr) object->Release();
    object = nullptr;
}

// A jump list task: this program with one command's option.
IShellLinkW* makeTask(const std::wstring& program, const std::string& option,
                      const std::string& name, const std::string& description) {
    // Returns a link the caller owns, or null when the shell link cannot be made or its title
    // cannot be stored.
    IShellLinkW* link = nullptr;
    if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER,
                                __uuidof(IShellLinkW), reinterpret_cast<void**>(&link)))) {
        return nullptr;
    }
    link->SetPath(program.c_str());
    link->SetArguments(toWide(option).c_str());
    link->SetIconLocation(program.c_str(), 0);
    link->SetDescription(toWide(description).c_str());
    // The task's name is the link's title.
    IPropertyStore* properties = nullptr;
    bool named = false;
    if (SUCCEEDED(link->QueryInterface(__uuidof(IPropertyStore),
                                       reinterpret_cast<void**>(&properties)))) {
        // PKEY_Title
        const PROPERTYKEY titleKey{
            {0xF29F85E0, 0x4FF9, 0x1068, {0xAB, 0x91, 0x08, 0x00, 0x2B, 0x27, 0xB3, 0xD9}}, 2};
        const std::wstring wide = toWide(name);
        PROPVARIANT value{};
        value.vt = VT_LPWSTR;
        // Counts the terminator: a five-letter name with a 2-byte wchar_t needs 12 bytes.
        const std::size_t bytes = (wide.size() + 1) * sizeof(wchar_t);
        // Taken from CoTaskMemAlloc because PropVariantClear frees pwszVal with CoTaskMemFree.
        value.pwszVal = static_cast<wchar_t*>(CoTaskMemAlloc(bytes));
        if (value.pwszVal != nullptr) {
            std::memcpy(value.pwszVal, wide.c_str(), bytes);
            named =
                SUCCEEDED(properties->SetValue(titleKey, value)) && SUCCEEDED(properties->Commit());
        }
        // Runs on both paths; with a null string it has nothing to free.
        PropVariantClear(&value);
        properties->Release();
    }
    // An untitled task is dropped, which makes setJumpList abort the whole list.
    if (!named) release(link);
    return link;
}

// The jump list's tasks, replaced as a whole; nothing where the shell has no jump lists.
void setJumpList() {
    wchar_t path[MAX_PATH] = {};
    const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
    // A length of MAX_PATH means the path was cut off, so no list is written.
    if (length == 0 || length >= MAX_PATH) return;
    const std::wstring program(path, length);
    ICustomDestinationList* list = nullptr;
    IObjectCollection* tasks = nullptr;
    IObjectArray* removed = nullptr;
    if (FAILED(CoCreateInstance(CLSID_DestinationList, nullptr, CLSCTX_INPROC_SERVER,
                                __uuidof(ICustomDestinationList),
                                reinterpret_cast<void**>(&list)))) {
        return;
    }
    UINT slots = 0;
    // BeginList must come before AddUserTasks; the returned array of removed items and the slot
    // count are not used, but the array is released.
    if (SUCCEEDED(
            list->BeginList(&slots, __uuidof(IObjectArray), reinterpret_cast<void**>(&removed))) &&
        SUCCEEDED(CoCreateInstance(CLSID_EnumerableObjectCollection, nullptr, CLSCTX_INPROC_SERVER,
                                   __uuidof(IObjectCollection),
                                   reinterpret_cast<void**>(&tasks)))) {
        // The table's launcher commands, as the desktop entry's actions on Linux.
        bool complete = true;
        for (const Remote::CommandNames& row : Remote::kCommands) {
            if (!row.launcher) continue;
            IShellLinkW* task = makeTask(program, "--" + std::string(row.option),
                                         Remote::title(row.command), i18n(row.help));
            // Once one task fails, complete stays false and AddObject is skipped for the rest,
            // though each task is still made and released.
            complete = complete && task != nullptr && SUCCEEDED(tasks->AddObject(task));
            release(task);
        }
        IObjectArray* array = nullptr;
        // The list is committed only when every task was added; otherwise AbortList discards the
        // list being built.
        if (complete &&
            SUCCEEDED(
                tasks->QueryInterface(__uuidof(IObjectArray), reinterpret_cast<void**>(&array))) &&
            SUCCEEDED(list->AddUserTasks(array))) {
            list->CommitList();
        } else {
            list->AbortList();
        }
        release(array);
    }
    release(tasks);
    release(removed);
    release(list);
}

}  // namespace

TaskbarButton::TaskbarButton(Form1Window& window) : window_(window), hwnd_(window.handle()) {
    // RegisterWindowMessageW gives the same value for the same name in every process, so this
    // matches the message the shell sends.
    buttonCreatedMessage_ = RegisterWindowMessageW(L"TaskbarButtonCreated");
    // The subclass carries this pointer, so the object must outlive the subclass or remove it.
    SetWindowSubclass(hwnd_, &TaskbarButton::subclassProc, kSubclassId,
                      reinterpret_cast<DWORD_PTR>(this));
    window_.setOnButtonShown([this] { follow(); });
}

TaskbarButton::~TaskbarButton() {
    // Unhooked first, so the window cannot call follow on a destroyed object.
    window_.setOnButtonShown(nullptr);
    // When the window is already gone, the WM_NCDESTROY branch has removed the subclass.
    if (IsWindow(hwnd_)) RemoveWindowSubclass(hwnd_, &TaskbarButton::subclassProc, kSubclassId);
    release(taskbar_);
    // Icons are destroyed only here, so they survive a second buttonCreated.
    for (HICON icon : icons_) {
        if (icon != nullptr) DestroyIcon(icon);
    }
}

LRESULT CALLBACK TaskbarButton::subclassProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam,
                                             UINT_PTR, DWORD_PTR data) {
    auto* self = reinterpret_cast<TaskbarButton*>(data);
    // The notification code is in the high word and the button id in the low word.
    if (message == WM_COMMAND && HIWORD(wParam) == THBN_CLICKED) {
        self->clicked(LOWORD(wParam));
        return 0;
    }
    // RegisterWindowMessageW returns 0 on failure; the guard keeps message 0 from matching then.
    if (message != 0 && message == self->buttonCreatedMessage_) {
        self->buttonCreated();
        return 0;
    }
    if (message == WM_NCDESTROY) {
        // The subclass goes with the window, before the object may be destroyed.
        RemoveWindowSubclass(hwnd, &TaskbarButton::subclassProc, kSubclassId);
    }
    return DefSubclassProc(hwnd, message, wParam, lParam);
}

void TaskbarButton::clicked(UINT id) {
    // Unknown ids are ignored; when neither button of the place is shown, nothing is pressed.
    if (id != kStartStoppId && id != kZwischenZeitClearId) return;
    if (const std::optional<Button> shown = shownIn(window_.state(), id))
        window_.press(*shown, PressedBy::Command);
}

void TaskbarButton::buttonCreated() {
    // Again after Explorer restarts: a new button, with nothing on it.
    release(taskbar_);
    // Cleared so follow adds the toolbar to the new button and sets the overlay again if a run is
    // on.
    toolbarAdded_ = false;
    overlaid_ = false;
    // HrInit must succeed before any other call; on failure taskbar_ is null and follow returns at
    // once.
    if (FAILED(CoCreateInstance(CLSID_TaskbarList, nullptr, CLSCTX_INPROC_SERVER,
                                __uuidof(ITaskbarList3), reinterpret_cast<void**>(&taskbar_))) ||
        FAILED(taskbar_->HrInit())) {
        release(taskbar_);
    }
    if (taskbar_ != nullptr) {
        // icons_ is indexed by Picture here but by Button in follow, so the first four Button
        // values must follow Picture's order.
        if (icons_[0] == nullptr) {
            // The small icon size, for example 16 pixels at 96 dpi.
            const int size = GetSystemMetrics(SM_CXSMICON);
            for (std::size_t i = 0; i < icons_.size(); ++i) {
                icons_[i] = makeIcon(static_cast<Picture>(i), size);
            }
        }
        follow();
    }
    // Static: the list is written once per process, even across Explorer restarts; the flag is set
    // first, so a failed write is not retried.
    static bool jumpListSet = false;  // the list is the program's, not the window's
    if (!jumpListSet) {
        jumpListSet = true;
        setJumpList();
    }
}

void TaskbarButton::follow() {
    if (taskbar_ == nullptr) return;
    std::array<THUMBBUTTON, 2> buttons{};
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        THUMBBUTTON& b = buttons[i];
        b.iId = i == 0 ? kStartStoppId : kZwischenZeitClearId;
        b.dwMask = THB_ICON | THB_TOOLTIP | THB_FLAGS;
        const std::optional<Button> shown = shownIn(window_.state(), b.iId);
        // A hidden button still carries the icon and tip of its place's own button.
        b.dwFlags = shown ? THBF_ENABLED : THBF_HIDDEN;
        const Button pictured = shown.value_or(placeOf(b.iId));
        b.hIcon = icons_[static_cast<std::size_t>(pictured)];
        const std::wstring tip = toWide(title(pictured));
        // Copies at most one character fewer than the buffer holds, so the zeroed array keeps its
        // terminator and long titles are cut.
        wcsncpy(b.szTip, tip.c_str(), std::size(b.szTip) - 1);
    }
    if (!toolbarAdded_) {
        // Buttons can be added only once per window; a failed add leaves the flag false, so the
        // next follow tries again.
        toolbarAdded_ = SUCCEEDED(
            taskbar_->ThumbBarAddButtons(hwnd_, static_cast<UINT>(buttons.size()), buttons.data()));
    } else {
        taskbar_->ThumbBarUpdateButtons(hwnd_, static_cast<UINT>(buttons.size()), buttons.data());
    }
    const bool running = window_.state().running();
    // SetOverlayIcon runs only when the run state differs from what was last set.
    if (running != overlaid_) {
        const std::wstring description = toWide(i18n("Running"));
        // overlaid_ ends true only when setting the icon for a run succeeded; a failed set is
        // retried on the next follow, while clearing always leaves it false.
        overlaid_ = SUCCEEDED(taskbar_->SetOverlayIcon(hwnd_, running ? icons_[4] : nullptr,
                                                       running ? description.c_str() : L"")) &&
                    running;
    }
}

}  // namespace tavimor
