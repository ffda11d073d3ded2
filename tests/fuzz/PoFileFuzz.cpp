// A translation file as anyone may have edited it: the input is the file's text.
//
// Holds for any input: no translation with an empty msgid or msgstr (or form) is kept; the
// same file with CR LF line ends reads the same; the translations read, written out again as
// a plain .po file (every byte escaped the way gettext's tools write it, or as an octal
// escape), read back the same; and the header's Plural-Forms, and the whole input taken as
// one, are either refused or give a form within the rule's count for every count tried (the
// reading and the evaluating bounded: a hostile rule must neither crash nor hang).
#include <cstdio>

#include "FuzzSupport.h"
#include "text/PluralRule.h"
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

namespace {

void checkRule(std::string_view pluralForms) {
    const std::optional<PluralRule> rule = PluralRule::parse(pluralForms);
    if (!rule) return;
    fuzz::check(rule->forms() >= 1 && rule->forms() <= PluralRule::kMaxForms,
                "a rule has 1 to kMaxForms forms", pluralForms);
    for (const unsigned long long n :
         {0ull, 1ull, 2ull, 5ull, 11ull, 21ull, 101ull, 1000000ull, 18446744073709551615ull}) {
        fuzz::check(rule->formFor(n) < rule->forms(), "every count takes one of the forms",
                    pluralForms);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input = fuzz::text(data, size);
    const PoFile::Contents contents = PoFile::read(input);
    std::string crlf;
    for (const char c : input) {
        if (c == '\n') crlf += '\r';
        crlf += c;
    }
    fuzz::check(PoFile::read(crlf) == contents, "CR LF line ends read the same", input);
    checkRule(contents.pluralForms);
    checkRule(input);
    std::string written = "msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=UTF-8\\n\"\n";
    if (!contents.pluralForms.empty()) {
        written += quoted("Plural-Forms: " + contents.pluralForms + "\n") + "\n";
    }
    for (const auto& [id, str] : contents.texts) {
        fuzz::check(!id.empty() && !str.empty(), "no empty msgid or msgstr kept", id);
        written += "\nmsgid " + quoted(id) + "\nmsgstr " + quoted(str) + "\n";
    }
    for (const auto& [id, forms] : contents.plurals) {
        fuzz::check(!id.empty() && !forms.empty(), "no empty msgid or plural kept", id);
        written += "\nmsgid " + quoted(id) + "\nmsgid_plural \"x\"\n";
        for (std::size_t i = 0; i < forms.size(); ++i) {
            fuzz::check(!forms[i].empty(), "no empty form kept", id);
            written += "msgstr[" + std::to_string(i) + "] " + quoted(forms[i]) + "\n";
        }
    }
    fuzz::check(PoFile::read(written) == contents, "written translations read back", written);
    return 0;
}
