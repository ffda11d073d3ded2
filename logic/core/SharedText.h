#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace tavimor {

// An immutable text that is built by putting pieces in front of an existing text.
//
// Copies and prepends share the existing text instead of copying it, so the record log, which
// grows at the top and is rewritten whole on every record, costs one piece per record and a
// copy of the whole log costs nothing. str() spells the whole text out.
class SharedText {
public:
    SharedText() = default;
    SharedText(std::string text);  // NOLINT(google-explicit-constructor): a text is a text
    SharedText(const char* text) : SharedText(std::string(text)) {}  // NOLINT
    SharedText(const SharedText&) = default;
    SharedText(SharedText&&) noexcept = default;
    SharedText& operator=(SharedText other) noexcept;
    ~SharedText();

    // `front` followed by `back`; shares `back`.
    friend SharedText operator+(std::string front, const SharedText& back);

    std::size_t size() const { return head_ ? head_->size : 0; }
    bool empty() const { return size() == 0; }

    // The whole text.
    std::string str() const;

    // The first piece, and the text after it: for a text made by `front + back`, these are
    // `front` and a text that shares `back`.
    std::string_view frontPiece() const;
    SharedText rest() const;

    // When this text is `older` (the same stored text) with one non-empty piece put in front,
    // that piece; otherwise nothing. Cheap: what a record did to the log, found without
    // comparing the log.
    std::optional<std::string_view> pieceInFrontOf(const SharedText& older) const;

    // pieceInFrontOf(), but nothing where the piece ends in CR and `older` starts with LF: that
    // CR LF is one line end across the two, which a box of lines cannot put in front alone.
    std::optional<std::string_view> linesInFrontOf(const SharedText& older) const;

    friend bool operator==(const SharedText& a, std::string_view b);

private:
    struct Node {
        std::string piece;
        std::shared_ptr<Node> rest;
        std::size_t size;  // of piece and rest together
    };
    explicit SharedText(std::shared_ptr<Node> head) : head_(std::move(head)) {}

    std::shared_ptr<Node> head_;  // null for the empty text
};

}  // namespace tavimor
