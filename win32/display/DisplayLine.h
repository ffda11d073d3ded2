#pragma once

#include <windows.h>

#include <string>

#include "core/SharedText.h"
#include "display/DisplayGlyphCache.h"

namespace tavimor {

// The display line: a single-line read-only EDIT whose text the user can select and copy. It
// keeps the exact text last set and shows it from its beginning. While the timer rewrites it
// on every tick it must not flicker, so it paints through an off-screen bitmap and never
// erases its background on its own.
//
// While the watch runs (setQuiet), a new text is only painted, not put into the EDIT: an
// EDIT's every text change is a value change for screen readers, dozens a second. Its text
// can still be read at any time (WM_GETTEXT answers with the text last set), and the first
// text set once the run is over goes into the EDIT, which reports that value.
//
// Painted here, a text is drawn from glyphs looked up once (DisplayGlyphCache), and a new text
// invalidates only the cells whose pixels change, usually the last digits; a text with a
// character the cache lacks is drawn by the full text path and repainted whole.
class DisplayLine {
public:
    DisplayLine() = default;
    ~DisplayLine();
    DisplayLine(const DisplayLine&) = delete;
    DisplayLine& operator=(const DisplayLine&) = delete;

    // Creates the EDIT as a tab stop child of `parent` with the control id `id`.
    void create(HWND parent, int id);

    HWND handle() const { return hwnd_; }
    const SharedText& text() const { return text_; }

    // Replaces the whole text and shows its beginning.
    void replaceText(const SharedText& text);

    void setQuiet(bool quiet) { quiet_ = quiet; }

private:
    static LRESULT CALLBACK subclassProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam,
                                         UINT_PTR id, DWORD_PTR self);

    LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void paintText(HDC dc, const RECT& client, const RECT& update);
    void invalidateChanges(const std::wstring& before);
    void releaseBuffer();

    HWND hwnd_ = nullptr;
    SharedText text_;
    std::wstring wide_;    // text_, as the EDIT would hold it
    std::wstring before_;  // the text painted before wide_, its buffer reused
    DisplayGlyphCache cache_;
    // The off-screen bitmap a paint is drawn into, kept from paint to paint.
    HDC buffer_ = nullptr;
    HBITMAP bitmap_ = nullptr;
    HGDIOBJ oldBitmap_ = nullptr;
    SIZE bufferSize_{};
    bool quiet_ = false;
    bool editHolds_ = true;  // the EDIT holds wide_; else it is painted here
};

}  // namespace tavimor
