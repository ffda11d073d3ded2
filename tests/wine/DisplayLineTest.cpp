// The Windows display line in a window on a real display (Wine's X11 driver on Xvfb) while the
// watch runs: what a new text draws at once, its changed cells only, leaves on the screen the
// same pixels as a whole repaint of that text through WM_PAINT; also after a change of its
// colours, with a character the cache lacks, and with the focus and its caret on the line.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "WideText.h"
#include "design/Form1Layout.h"
#include "display/DisplayLine.h"

using namespace tavimor;

namespace {

constexpr COLORREF kText = RGB(0, 255, 0);
constexpr COLORREF kBack = RGB(0, 128, 0);
constexpr COLORREF kOtherText = RGB(255, 255, 0);
constexpr COLORREF kOtherBack = RGB(0, 0, 128);

HFONT boxFont() {
    LOGFONTW description{};
    description.lfHeight = -Form1Layout::pixels(Form1Layout::kBoxFont.size, 96);
    description.lfCharSet = DEFAULT_CHARSET;
    description.lfQuality = CLEARTYPE_QUALITY;
    wcscpy(description.lfFaceName, toWide(Form1Layout::kTrueTypeFace).c_str());
    return CreateFontIndirectW(&description);
}

void pumpMessages() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
}

// A top-level window with a display line, quiet as while the watch runs.
class LineWindow {
public:
    LineWindow() {
        WNDCLASSEXW windowClass{};
        windowClass.cbSize = sizeof windowClass;
        windowClass.lpfnWndProc = DefWindowProcW;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.lpszClassName = L"DisplayLineTest";
        RegisterClassExW(&windowClass);
        top_ = CreateWindowExW(0, L"DisplayLineTest", L"DisplayLineTest",
                               WS_OVERLAPPED | WS_CAPTION | WS_CLIPCHILDREN, 40, 40, 420, 120,
                               nullptr, nullptr, windowClass.hInstance, nullptr);
        line_.create(top_, 105);
        SetWindowPos(line_.handle(), nullptr, 10, 10, 380, 26, SWP_NOZORDER);
        SendMessageW(line_.handle(), WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
        setColours(kText, kBack);
        line_.replaceText("0000.00");
        ShowWindow(top_, SW_SHOWNORMAL);
        UpdateWindow(top_);
        line_.setQuiet(true);
        pumpMessages();
    }
    ~LineWindow() {
        DestroyWindow(top_);
        DeleteObject(font_);
        DeleteObject(brush_);
    }
    LineWindow(const LineWindow&) = delete;
    LineWindow& operator=(const LineWindow&) = delete;

    HWND line() const { return line_.handle(); }
    bool shown() const { return top_ != nullptr && IsWindowVisible(line_.handle()); }

    // As the window does on a change of the system's colours.
    void setColours(COLORREF text, COLORREF back) {
        HBRUSH old = brush_;
        brush_ = CreateSolidBrush(back);
        line_.setColours(text, back, brush_);
        if (old != nullptr) DeleteObject(old);
        RedrawWindow(line_.handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    }

    // A tick's new text, and whatever paint it leaves to come.
    void tick(const std::wstring& text) {
        line_.replaceText(toUtf8(text));
        pumpMessages();
    }

    // The line's client area as the screen shows it.
    std::vector<std::uint32_t> screen() const {
        RECT client;
        GetClientRect(line_.handle(), &client);
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof(info.bmiHeader);
        info.bmiHeader.biWidth = client.right;
        info.bmiHeader.biHeight = -client.bottom;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        HDC dc = GetDC(line_.handle());
        HDC memory = CreateCompatibleDC(dc);
        void* bits = nullptr;
        HBITMAP bitmap = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        HGDIOBJ old = SelectObject(memory, bitmap);
        BitBlt(memory, 0, 0, client.right, client.bottom, dc, 0, 0, SRCCOPY);
        GdiFlush();
        const auto* first = static_cast<const std::uint32_t*>(bits);
        std::vector<std::uint32_t> pixels(first, first + client.right * client.bottom);
        SelectObject(memory, old);
        DeleteObject(bitmap);
        DeleteDC(memory);
        ReleaseDC(line_.handle(), dc);
        return pixels;
    }

    // The line repainted whole through WM_PAINT, as on the screen then.
    std::vector<std::uint32_t> repainted() const {
        RedrawWindow(line_.handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        return screen();
    }

private:
    HWND top_ = nullptr;
    HFONT font_ = boxFont();
    HBRUSH brush_ = nullptr;
    DisplayLine line_;
};

struct Step {
    std::wstring text;
    COLORREF textColour = kText;
    COLORREF backColour = kBack;
};

struct RunCase {
    const char* name;
    std::vector<Step> steps;
    bool focused;  // the line has the focus, its caret after the hundredths
};

class RunningLine : public testing::TestWithParam<RunCase> {};

TEST_P(RunningLine, showsWhatAWholeRepaintShows) {
    const RunCase& c = GetParam();
    LineWindow window;
    ASSERT_TRUE(window.shown());
    window.tick(c.steps.front().text);
    if (c.focused) {
        SetFocus(window.line());
        SendMessageW(window.line(), EM_SETSEL, 7, 7);  // where the cells change
        window.tick(c.steps.front().text);             // painted here again, the EDIT's text set
    }
    std::vector<std::uint32_t> before = window.repainted();
    COLORREF textColour = kText;
    COLORREF backColour = kBack;
    for (std::size_t i = 1; i < c.steps.size(); ++i) {
        const Step& step = c.steps[i];
        if (step.textColour != textColour || step.backColour != backColour) {
            window.setColours(step.textColour, step.backColour);
            textColour = step.textColour;
            backColour = step.backColour;
            before = window.repainted();
        }
        // With the caret drawn; hidden again before the screen is read, which undoes its
        // pixels where the screen still holds them.
        if (c.focused) ShowCaret(window.line());
        window.tick(step.text);
        if (c.focused) HideCaret(window.line());
        const std::vector<std::uint32_t> shown = window.screen();
        EXPECT_TRUE(shown != before) << "nothing of \"" << toUtf8(step.text) << "\" was drawn";
        EXPECT_TRUE(shown == window.repainted())
            << "\"" << toUtf8(step.text) << "\" differs from its whole repaint";
        before = shown;
    }
}

const std::wstring kRun = L"       laufend      14:03:27";

INSTANTIATE_TEST_SUITE_P(
    Ticks, RunningLine,
    testing::Values(
        RunCase{"hundredths_and_seconds",
                {{L"0012.34" + kRun},
                 {L"0012.37" + kRun},
                 {L"0012.99" + kRun},
                 {L"0013.02       laufend      14:03:28"}},
                false},
        RunCase{"colours_changed",
                {{L"0012.34" + kRun},
                 {L"0012.37" + kRun, kOtherText, kOtherBack},
                 {L"0012.40" + kRun, kOtherText, kOtherBack}},
                false},
        RunCase{"character_not_cached",
                {{L"0012.34" + kRun}, {L"0012\u066B37" + kRun}, {L"0012.40" + kRun}},
                false},
        RunCase{"focused", {{L"0012.34" + kRun}, {L"0012.37" + kRun}, {L"0012.40" + kRun}}, true}),
    [](const testing::TestParamInfo<RunCase>& info) { return std::string(info.param.name); });

}  // namespace
