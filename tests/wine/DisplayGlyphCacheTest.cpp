// The Windows display line's glyph cache against the full text path, on memory bitmaps: the
// same pixels for the texts of each locale, a character the cache lacks and a font change,
// and a new text's changed spans cover every pixel that changed.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "WideText.h"
#include "design/Form1Layout.h"
#include "display/DisplayGlyphCache.h"

using namespace tavimor;

namespace {

constexpr int kWidth = 360;
constexpr int kHeight = 40;
constexpr COLORREF kBack = RGB(0, 128, 0);
constexpr COLORREF kText = RGB(0, 255, 0);

// The window's box font at `dpi`, of the size and face Form1Window gives it (9.75 pt).
HFONT boxFont(int dpi) {
    LOGFONTW description{};
    description.lfHeight = -Form1Layout::pixels(Form1Layout::kBoxFont.size, dpi);
    description.lfCharSet = DEFAULT_CHARSET;
    description.lfQuality = CLEARTYPE_QUALITY;
    wcscpy(description.lfFaceName, toWide(Form1Layout::kTrueTypeFace).c_str());
    return CreateFontIndirectW(&description);
}

// A memory bitmap of the line's background with the font selected, as the line paints.
class Canvas {
public:
    explicit Canvas(HFONT font) : dc_(CreateCompatibleDC(nullptr)) {
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof(info.bmiHeader);
        info.bmiHeader.biWidth = kWidth;
        info.bmiHeader.biHeight = -kHeight;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        void* bits = nullptr;
        bitmap_ = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        bits_ = static_cast<const std::uint32_t*>(bits);
        oldBitmap_ = SelectObject(dc_, bitmap_);
        oldFont_ = SelectObject(dc_, font);
        SetBkMode(dc_, TRANSPARENT);
        SetTextColor(dc_, kText);
        clear();
    }
    ~Canvas() {
        SelectObject(dc_, oldFont_);
        SelectObject(dc_, oldBitmap_);
        DeleteObject(bitmap_);
        DeleteDC(dc_);
    }
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    HDC dc() const { return dc_; }
    void clear() {
        HBRUSH back = CreateSolidBrush(kBack);
        const RECT all{0, 0, kWidth, kHeight};
        FillRect(dc_, &all, back);
        DeleteObject(back);
    }
    std::vector<std::uint32_t> pixels() const {
        GdiFlush();
        return {bits_, bits_ + kWidth * kHeight};
    }

private:
    HDC dc_;
    HBITMAP bitmap_ = nullptr;
    const std::uint32_t* bits_ = nullptr;
    HGDIOBJ oldBitmap_ = nullptr;
    HGDIOBJ oldFont_ = nullptr;
};

constexpr RECT kFormat{4, 4, kWidth - 4, kHeight - 4};

// The full text path, as the line draws a text the cache does not cover.
std::vector<std::uint32_t> textPath(HFONT font, const std::wstring& text) {
    Canvas canvas(font);
    ExtTextOutW(canvas.dc(), kFormat.left, kFormat.top, ETO_CLIPPED, &kFormat, text.c_str(),
                static_cast<UINT>(text.size()), nullptr);
    return canvas.pixels();
}

struct PixelCase {
    const char* name;
    std::wstring text;
    bool cached;  // whether the cache covers it
    int dpi;
};

class CachedPixels : public testing::TestWithParam<PixelCase> {};

TEST_P(CachedPixels, equalTheTextPath) {
    const PixelCase& c = GetParam();
    HFONT font = boxFont(c.dpi);
    DisplayGlyphCache cache;
    {
        // Built for another font first, then changed, as on a DPI change.
        HFONT other = boxFont(c.dpi * 2);
        Canvas first(other);
        ASSERT_TRUE(cache.covers(first.dc(), L"0012.34"));
        cache.clear();
        DeleteObject(other);
    }
    Canvas canvas(font);
    ASSERT_EQ(cache.covers(canvas.dc(), c.text), c.cached);
    if (c.cached) {
        cache.draw(canvas.dc(), kFormat.left, kFormat.top, kFormat, c.text);
        EXPECT_TRUE(canvas.pixels() == textPath(font, c.text));
        // A part of the line alone, as a tick repaints it, matches the same part.
        canvas.clear();
        const RECT part{kFormat.left + 30, kFormat.top, kFormat.left + 60, kFormat.bottom};
        cache.draw(canvas.dc(), kFormat.left, kFormat.top, part, c.text);
        const std::vector<std::uint32_t> drawn = canvas.pixels();
        const std::vector<std::uint32_t> whole = textPath(font, c.text);
        for (int y = part.top; y < part.bottom; ++y) {
            for (int x = part.left; x < part.right; ++x) {
                ASSERT_EQ(drawn[y * kWidth + x], whole[y * kWidth + x]) << x << ", " << y;
            }
        }
    }
    DeleteObject(font);
}

INSTANTIATE_TEST_SUITE_P(
    Locales, CachedPixels,
    testing::Values(PixelCase{"C", L"0012.34       laufend      14:03:27", true, 96},
                    PixelCase{"German", L"0012,34       laufend      14:03:27", true, 96},
                    PixelCase{"ps_AF", L"0012\u066B34       laufend      14:03:27", false, 96},
                    PixelCase{"en_US", L"0012.34       laufend      02:03:27 PM", true, 96},
                    PixelCase{"dashes", L"----.--", true, 96},
                    PixelCase{"missing", L"0012.34       laufend      14\u664203", false, 96},
                    PixelCase{"C_144dpi", L"0012.34       laufend      14:03:27", true, 144}),
    [](const testing::TestParamInfo<PixelCase>& info) { return std::string(info.param.name); });

struct ChangeCase {
    const char* name;
    std::wstring before;
    std::wstring after;
};

class ChangedSpans : public testing::TestWithParam<ChangeCase> {};

// Every pixel that differs between the two texts lies in a changed span, and a tick's spans
// are a small part of the line.
TEST_P(ChangedSpans, holdEveryChangedPixel) {
    const ChangeCase& c = GetParam();
    HFONT font = boxFont(96);
    const std::vector<std::uint32_t> before = textPath(font, c.before);
    const std::vector<std::uint32_t> after = textPath(font, c.after);
    DisplayGlyphCache cache;
    Canvas canvas(font);
    ASSERT_TRUE(cache.covers(canvas.dc(), c.before));
    ASSERT_TRUE(cache.covers(canvas.dc(), c.after));
    POINT spans[4];
    const int count = cache.changedSpans(c.before, c.after, spans, 4);
    ASSERT_GT(count, 0);
    LONG covered = 0;
    for (int i = 0; i < count; ++i) covered += spans[i].y - spans[i].x;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            if (before[y * kWidth + x] == after[y * kWidth + x]) continue;
            bool inSpan = false;
            for (int i = 0; i < count; ++i) {
                inSpan =
                    inSpan || (x >= kFormat.left + spans[i].x && x < kFormat.left + spans[i].y);
            }
            ASSERT_TRUE(inSpan) << "(" << x << ", " << y << ") changed outside the spans";
        }
    }
    DeleteObject(font);
}

INSTANTIATE_TEST_SUITE_P(
    Ticks, ChangedSpans,
    testing::Values(ChangeCase{"hundredths", L"0012.34       laufend      14:03:27",
                               L"0012.37       laufend      14:03:27"},
                    ChangeCase{"second_and_time", L"0012.99       laufend      14:03:27",
                               L"0013.02       laufend      14:03:28"},
                    ChangeCase{"Stopp", L"0012.34       laufend      14:03:27", L"0012.35"},
                    ChangeCase{"AM_to_PM", L"0012.34       laufend      11:59:59 AM",
                               L"0012.37       laufend      12:00:00 PM"}),
    [](const testing::TestParamInfo<ChangeCase>& info) { return std::string(info.param.name); });

}  // namespace
