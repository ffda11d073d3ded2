#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <utility>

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
// text set once the run is over goes into the EDIT, which reports that value. Before any
// other message reaches the EDIT (a key, the mouse, the focus, WM_COPY, EM_*, an assistive
// tool's selection) it is given the text last set, its selection kept, so that what is
// selected and copied is the text shown; the paints and what the ticks ask of it do not.
//
// Painted here, a text is drawn from glyphs looked up once (DisplayGlyphCache). A new text
// redraws only the cells whose pixels change, usually the last digits, at once through a
// window DC of the moment rather than by invalidating them: under Wine each WM_PAINT costs
// several round trips to wineserver. The bitmap is brought up to date first, so that any
// WM_PAINT, whenever it comes, paints the same pixels. The first text painted here (after
// any other message put the text into the EDIT: a new font or size among them) is drawn by
// invalidating the whole line, as is a text with a character the cache lacks, which takes the
// full text path.
//
// Its colours are set by its owner (setColours) and kept, rather than asked of the parent with
// WM_CTLCOLORSTATIC on every paint; the EDIT's own painting still asks the parent.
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

    // The colours it is painted in: the text's, the background's and a brush of the
    // background (the owner's, kept alive until the next call); the same that the parent
    // answers WM_CTLCOLORSTATIC for it with. Set again whenever they change (the system's
    // colours, high contrast); the owner repaints the line then.
    void setColours(COLORREF text, COLORREF back, HBRUSH backBrush);

    // What brings the text up to date before it is read (WM_GETTEXT: a screen reader, another
    // program), where the window's ticks pause while it cannot be seen; none when empty.
    void setFreshener(std::function<void()> freshen) { freshen_ = std::move(freshen); }

private:
    static LRESULT CALLBACK windowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

    LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void paintText(HDC dc, const RECT& client, const RECT& update);
    void paintBuffer(const RECT& client, const RECT& update);
    void showChanges(const std::wstring& before);
    bool drawCells(const RECT* cells, int count);
    void catchUp();
    void releaseBuffer();

    HWND hwnd_ = nullptr;
    WNDPROC editProc_ = nullptr;  // the EDIT's own procedure, which this one replaces
    SharedText text_;
    std::wstring wide_;    // text_, as the EDIT would hold it
    std::wstring before_;  // the text painted before wide_, its buffer reused
    DisplayGlyphCache cache_;
    // The off-screen bitmap a paint is drawn into, kept from paint to paint.
    HDC buffer_ = nullptr;
    HBITMAP bitmap_ = nullptr;
    HGDIOBJ oldBitmap_ = nullptr;
    SIZE bufferSize_{};
    COLORREF textColour_ = 0;
    COLORREF backColour_ = 0;
    HBRUSH backBrush_ = nullptr;
    bool focused_ = false;  // the EDIT has the focus, and so a caret
    bool quiet_ = false;
    bool editHolds_ = true;  // the EDIT holds wide_; else it is painted here
    std::function<void()> freshen_;
    bool freshening_ = false;
};

}  // namespace tavimor
