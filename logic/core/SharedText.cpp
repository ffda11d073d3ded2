/*
 * Stores a text as a chain of immutable shared nodes, newest piece first, each node caching the
 * size of itself plus the rest. operator+ adds one node that points at back's head, so a prepend
 * costs one piece. str and operator== walk the chain from front to back. pieceInFrontOf spots a
 * single prepend by comparing node pointers.
 */
#include "core/SharedText.h"

#include <utility>

namespace tavimor {

SharedText::SharedText(std::string text) {
    // An empty text keeps a null head and no empty node is ever stored, so empty() and the pointer
    // tests agree.
    if (!text.empty()) {
        const std::size_t size = text.size();
        head_ = std::make_shared<Node>(Node{std::move(text), nullptr, size});
    }
}

SharedText& SharedText::operator=(SharedText other) noexcept {
    std::swap(head_, other.head_);
    return *this;
}

SharedText::~SharedText() {
    // Unlink the chain one node at a time: letting shared_ptr release a long log recursively
    // would take one stack frame per record.
    while (head_ && head_.use_count() == 1) {
        std::shared_ptr<Node> next = std::move(head_->rest);
        head_ = std::move(next);
    }
}

SharedText operator+(std::string front, const SharedText& back) {
    // Returning back unchanged keeps empty pieces out of the chain.
    if (front.empty()) return back;
    const std::size_t size = front.size() + back.size();
    return SharedText(
        std::make_shared<SharedText::Node>(SharedText::Node{std::move(front), back.head_, size}));
}

std::string SharedText::str() const {
    std::string text;
    text.reserve(size());
    for (const Node* node = head_.get(); node != nullptr; node = node->rest.get()) {
        text += node->piece;
    }
    return text;
}

std::string_view SharedText::frontPiece() const {
    return head_ ? std::string_view(head_->piece) : std::string_view();
}

std::optional<std::string_view> SharedText::pieceInFrontOf(const SharedText& older) const {
    // This is pointer identity, the same stored text, not equal content.
    if (!head_ || head_->rest != older.head_) return std::nullopt;
    return std::string_view(head_->piece);
}

std::optional<std::string_view> SharedText::linesInFrontOf(const SharedText& older) const {
    const std::optional<std::string_view> piece = pieceInFrontOf(older);
    // Example: piece "a\r" in front of an older text starting "\n" gives nothing.
    if (piece && piece->back() == '\r' && !older.empty() && older.frontPiece().front() == '\n') {
        return std::nullopt;
    }
    return piece;
}

SharedText SharedText::rest() const { return head_ ? SharedText(head_->rest) : SharedText(); }

bool operator==(const SharedText& a, std::string_view b) {
    if (a.size() != b.size()) return false;
    std::size_t offset = 0;
    for (const SharedText::Node* node = a.head_.get(); node != nullptr; node = node->rest.get()) {
        // The sizes already match, so each offset stays within b.
        if (b.compare(offset, node->piece.size(), node->piece) != 0) return false;
        offset += node->piece.size();
    }
    return true;
}

}  // namespace tavimor
