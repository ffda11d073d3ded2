#pragma once

#include <string>

namespace tavimor {

// The journal's notice as the window's session talks to it: each window shows it in its own
// controls (over the column header, taking no focus). The texts are the user's language's,
// UTF-8. Every call comes on the window's thread.
class NoticeView {
public:
    virtual ~NoticeView() = default;

    // The records are not being kept on disk; `cause` says why (the notice's tooltip).
    virtual void journalStopped(const std::string& cause) = 0;
    // Every record is on the disk again.
    virtual void journalKeptAgain() = 0;
    // A run of an earlier session is offered (the notice's text with Continue and Leave, and
    // the log menu's two entries); runWithdrawn() takes the offer away wherever it shows.
    virtual void runOffered(const std::string& text) = 0;
    virtual void runWithdrawn() = 0;
    // A text shown for a few seconds: what came of continuing a run.
    virtual void inform(const std::string& text) = 0;
};

}  // namespace tavimor
