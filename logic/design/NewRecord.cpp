/*
 * Finds the record a log change added, from the piece put in front of the old log, and where a
 * log's newest record begins, by counting its leading line ends.
 */
#include "design/NewRecord.h"

#include <optional>
#include <string_view>

namespace tavimor::NewRecord {

std::string between(const SharedText& before, const SharedText& after) {
    const std::optional<std::string_view> found = after.pieceInFrontOf(before);
    if (!found) return {};
    const std::string_view piece = *found;
    const auto lineBreak = [](char c) { return c == '\r' || c == '\n'; };
    std::size_t begin = 0;
    while (begin < piece.size() && lineBreak(piece[begin])) ++begin;
    std::size_t end = begin;
    while (end < piece.size() && !lineBreak(piece[end])) ++end;
    return std::string(piece.substr(begin, end - begin));
}

std::size_t newestLineStart(const SharedText& log, CrLf crLf) {
    std::size_t offset = 0;
    char previous = 0;
    for (SharedText rest = log; !rest.empty(); rest = rest.rest()) {
        for (const char c : rest.frontPiece()) {
            if (c != '\r' && c != '\n') return offset;
            // With OneBreak, the LF of a CR LF is not counted. "\r\n\r\nX" gives 2 with OneBreak
            // and 4 with TwoCharacters.
            if (!(crLf == CrLf::OneBreak && previous == '\r' && c == '\n')) ++offset;
            previous = c;
        }
    }
    return offset;
}

}  // namespace tavimor::NewRecord
