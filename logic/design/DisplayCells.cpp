/*
 * Finds which stretches of a display line a new text repaints by walking the old and new cells
 * place by place, and checks when this builds that the running line's word is made only of the
 * characters looked up ahead.
 */
#include "design/DisplayCells.h"

#include <algorithm>

#include "core/Form1.h"

namespace tavimor::DisplayCells {

namespace {

constexpr bool looksUpAhead(std::string_view text) {
    for (const char c : text) {
        if (kUsualCharacters.find(c) == std::string_view::npos) return false;
    }
    return true;
}
// The running line's own word is among the characters looked up ahead.
static_assert(looksUpAhead(Form1::kLaufendLabel));

}  // namespace

std::size_t changedSpans(std::span<const Cell> before, std::span<const Cell> after,
                         std::span<Span> spans) {
    std::size_t count = 0;
    bool open = false;
    Span current;
    // Grows the open stretch by the ink of the text's cell at place i. A place past that text's
    // end adds nothing, so where only one text reaches, only its ink counts.
    const auto extend = [&](std::span<const Cell> text, std::size_t i) {
        if (i >= text.size()) return;
        const Cell& cell = text[i];
        current.left = open ? std::min(current.left, cell.inkLeft) : cell.inkLeft;
        current.right = open ? std::max(current.right, cell.inkRight) : cell.inkRight;
        open = true;
    };
    const auto close = [&] {
        if (!open || spans.empty()) return;
        open = false;
        // Once every slot is filled, each further stretch is merged into the last slot, which then
        // covers all later changes.
        if (count < spans.size()) {
            spans[count++] = current;
        } else {
            Span& last = spans.back();
            last.left = std::min(last.left, current.left);
            last.right = std::max(last.right, current.right);
        }
    };
    for (std::size_t i = 0; i < std::max(before.size(), after.size()); ++i) {
        // A place is unchanged only when both texts have it, with the same character and cell
        // start. With before "12" and after "123", place 2 is changed, and the stretch is the new
        // 3's ink alone.
        const bool same = i < before.size() && i < after.size() &&
                          before[i].character == after[i].character &&
                          before[i].start == after[i].start;
        if (same) {
            close();
            continue;
        }
        extend(before, i);
        extend(after, i);
    }
    close();
    return count;
}

}  // namespace tavimor::DisplayCells
