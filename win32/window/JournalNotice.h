#pragma once

#include <windows.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "design/Form1Colours.h"
#include "design/NoticeState.h"

namespace tavimor {

// The notice of the journal in the window (texts from JournalProblem, place from NoticeDesign,
// colours from the window's Form1Colours palette; what it shows and when decided by NoticeState,
// which this carries out): a static text over the column header that never takes the focus, so
// the keys typed while it shows act on the stopwatch as before. stopped() shows that the records
// are not kept on disk, the cause as its tooltip; keptAgain() shows that they are again, for a
// few seconds. Each is announced once to screen readers, through the window's
// announcer. The controls it lies over are hidden while it shows; a click puts it away.
//
// It also offers the run an earlier session left on (offer()): the offer's text with two
// buttons, Continue and Leave, stacked at its end side (its left in a language written right to
// left), which never take the focus either: a click on one leaves the focus where it was and
// runs the choice set with setOfferChoices(), and so does an assistive tool's press (BM_CLICK).
// Their accessible names are their texts. A click on the notice elsewhere only puts it away.
// inform() shows a text for a few seconds.
//
// A child of the window (with the tooltip, which the window owns): Windows destroys both with
// the window, and the C++ object only forgets its handles then. It opens no window of its own.
class JournalNotice {
public:
    JournalNotice() = default;
    ~JournalNotice();
    JournalNotice(const JournalNotice&) = delete;
    JournalNotice& operator=(const JournalNotice&) = delete;

    // Creates the notice, hidden, in `window` with the control id `id`; `covered` are the
    // controls under it, and `announce` tells screen readers a text (UTF-8).
    void create(HWND window, int id, std::vector<HWND> covered,
                std::function<void(const std::string&)> announce);

    // The time since the last record was announced: an announcement of the notice right after
    // one waits until the record has had time to be heard (AnnouncementPacing), and only the
    // latest text waiting is announced. None told means long ago.
    void setSinceRecord(std::function<std::chrono::milliseconds()> since) {
        state_.setSinceRecord(std::move(since));
    }

    // Its place and font for the window's DPI.
    void applyDpi(UINT dpi);

    void stopped(const std::string& cause);
    void keptAgain();

    // What choosing Continue and Leave in the offer does (run on the window's thread).
    void setOfferChoices(std::function<void()> onContinue, std::function<void()> onLeave);
    void offer(const std::string& text);
    // Puts the offer away, if it shows.
    void withdrawOffer();
    void inform(const std::string& text);

    // Its own messages to the window: the click on it or on its buttons and the timer that
    // puts it away. True when the message was its own.
    bool handleMessage(UINT message, WPARAM wParam, LPARAM lParam);

    // Paints it in `colours` (the window's palette's), for the window's WM_CTLCOLORSTATIC.
    HBRUSH colour(HDC dc, const Form1Colours::Pair& colours);

    HWND handle() const { return hwnd_; }
    bool shown() const { return hwnd_ != nullptr && IsWindowVisible(hwnd_) != FALSE; }

private:
    static LRESULT CALLBACK noticeProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam,
                                       UINT_PTR id, DWORD_PTR self);
    static LRESULT CALLBACK buttonProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam,
                                       UINT_PTR id, DWORD_PTR self);
    HWND createButton(const std::string& text, int id);
    void carryOut(const NoticeState::Step& step);
    void present(const std::string& text, const std::string& cause);
    void hide();
    void showOfferButtons(bool shown);
    void paint();

    HWND window_ = nullptr;
    HWND hwnd_ = nullptr;
    HWND tooltip_ = nullptr;
    int id_ = 0;
    std::vector<HWND> covered_;
    std::function<void(const std::string&)> announce_;
    NoticeState state_;
    std::wstring cause_;  // the tooltip's text, kept for the tooltip control
    HWND continue_ = nullptr;
    HWND leave_ = nullptr;
    bool offering_ = false;  // the buttons show
    int room_ = 0;           // pixels at the end side kept for the buttons
    std::function<void()> onContinue_;
    std::function<void()> onLeave_;
    HFONT font_ = nullptr;
    HBRUSH brush_ = nullptr;
    COLORREF brushColour_ = 0;
};

}  // namespace tavimor
