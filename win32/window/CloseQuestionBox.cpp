/*
 * Decides whether a close may go ahead: asks CloseQuestion for a question about the pending
 * records and, when there is one, shows it in a modal task dialog. The answer is acted on only if
 * the dialog succeeded and the window still exists.
 */
#include "window/CloseQuestionBox.h"

#include <commctrl.h>

#include <string>

#include "WideText.h"
#include "window/LogMenu.h"
#include "window/ReadingOrder.h"

namespace tavimor {

namespace {

// The dialog's own button ids, apart from the standard ids such as IDCANCEL.
constexpr int kSaveAs = 100;
constexpr int kCloseAnyway = 101;

}  // namespace

bool CloseQuestionBox::allowsClose(HWND window, CloseQuestion::Closing how) {
    // A second close while the dialog is open is refused rather than asking twice.
    if (asking_) return false;
    const std::optional<std::string> question =
        CloseQuestion::question(how, pending_ ? pending_() : CloseQuestion::Pending{});
    if (!question) return true;

    const std::wstring title = toWide(CloseQuestion::title());
    const std::wstring text = toWide(*question);
    const std::wstring saveAs = toWide(CloseQuestion::saveAs());
    const std::wstring closeAnyway = toWide(CloseQuestion::closeAnyway());
    const std::wstring cancel = toWide(CloseQuestion::cancel());
    const TASKDIALOG_BUTTON buttons[] = {
        {kSaveAs, saveAs.c_str()},
        {kCloseAnyway, closeAnyway.c_str()},
        {IDCANCEL, cancel.c_str()},
    };
    TASKDIALOGCONFIG config{};
    config.cbSize = sizeof config;
    config.hwndParent = window;
    // Escape and the dialog's close box answer IDCANCEL.
    config.dwFlags = TDF_ALLOW_DIALOG_CANCELLATION | TDF_POSITION_RELATIVE_TO_WINDOW |
                     ReadingOrder::taskDialog();
    config.pszWindowTitle = title.c_str();
    config.pszMainIcon = TD_WARNING_ICON;
    config.pszContent = text.c_str();
    config.cButtons = static_cast<UINT>(std::size(buttons));
    config.pButtons = buttons;
    // Enter chooses "Save the log as…".
    config.nDefaultButton = kSaveAs;

    asking_ = true;
    // Preset to IDCANCEL, the refusing answer, in case the dialog leaves it unset.
    int answer = IDCANCEL;
    const HRESULT shown = TaskDialogIndirect(&config, &answer, nullptr, nullptr);
    asking_ = false;
    // The window may have gone meanwhile (the session ended): nothing more to do for it.
    if (FAILED(shown) || !IsWindow(window)) return false;
    switch (answer) {
        case kCloseAnyway:
            return true;
        case kSaveAs:
            // Closes only when the Save dialog reports the log saved and the window outlived that
            // dialog's loop too.
            return logMenu_.askWhereToSave() && IsWindow(window);
        default:
            return false;
    }
}

}  // namespace tavimor
