// A translation file as anyone may have edited it: the input is the file's text.
//
// Holds for any input: no translation with an empty msgid or msgstr is kept; the same file
// with CR LF line ends reads the same; and the translations read, written out again as a
// plain .po file (every byte escaped the way gettext's tools write it, or as an octal
// escape), read back the same.
#include <cstdio>

#include "FuzzSupport.h"
#include "text/PoFile.h"

using namespace tavimor;

namespace {

std::string quoted(std::string_view text) {
    std::string out = "\"";
    for (const char c : text) {
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
                    char octal[8];
                    std::snprintf(octal, sizeof octal, "\\%03o", static_cast<unsigned char>(c));
                    out += octal;
                } else {
                    out += c;
                }
        }
    }
    return out + "\"";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input = fuzz::text(data, size);
    const PoFile::Translations translations = PoFile::read(input);
    std::string crlf;
    for (const char c : input) {
        if (c == '\n') crlf += '\r';
        crlf += c;
    }
    fuzz::check(PoFile::read(crlf) == translations, "CR LF line ends read the same", input);
    std::string written = "msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=UTF-8\\n\"\n";
    for (const auto& [id, str] : translations) {
        fuzz::check(!id.empty() && !str.empty(), "no empty msgid or msgstr kept", id);
        written += "\nmsgid " + quoted(id) + "\nmsgstr " + quoted(str) + "\n";
    }
    fuzz::check(PoFile::read(written) == translations, "written translations read back", written);
    return 0;
}
