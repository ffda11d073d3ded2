// The translation-file reader on the forms translators' tools write.
#include <gtest/gtest.h>

#include "text/PoFile.h"

using namespace tavimor;

namespace {

// One input exercises many forms at once; an entry that should be left out only shows by its
// absence from the expected map.
TEST(PoFileTest, ReadsWhatTranslatorsToolsWrite) {
    // The input starts with a UTF-8 byte-order mark and ends without a line break. It also mixes
    // CR LF line ends, a msgid whose quote is never closed, and obsolete "#~" entries. The read
    // must still reach the last entry.
    const PoFile::Contents contents = PoFile::read(
        "\xEF\xBB\xBF# A translator's comment\n"
        "msgid \"\"\n"
        "msgstr \"\"\n"
        "\"Content-Type: text/plain; charset=UTF-8\\n\"\n"
        "\n"
        "#: qt/LogMenu.cpp\n"
        "msgid \"Copy as CSV\"\n"
        "msgstr \"Als CSV kopieren\"\n"
        "\n"
        "msgid \"\"\n"
        "\"The log could not be saved to %1:\\n\"\n"
        "\"%2\"\n"
        "msgstr \"\"\n"
        "\"Das Protokoll konnte nicht unter %1 gespeichert werden:\\n\"\n"
        "\"%2\"\n"
        "\n"
        "msgid \"Say \\\"hi\\\"\\tC:\\\\x \\101\\x42\"\n"
        "msgstr \"Sag \\\"hallo\\\"\\t\xC3\xA4\"\n"
        "\n"
        "#, fuzzy, qt-format\n"
        "msgid \"A guess\"\n"
        "msgstr \"Geraten\"\n"
        "\n"
        "msgid \"Not yet\"\n"
        "msgstr \"\"\n"
        "\n"
        "msgctxt \"menu\"\n"
        "msgid \"Open\"\n"
        "msgstr \"Öffnen\"\n"
        "\n"
        "msgid \"One file\"\n"
        "msgid_plural \"%1 files\"\n"
        "msgstr[0] \"Eine Datei\"\n"
        "msgstr[1] \"%1 Dateien\"\n"
        "\n"
        "#~ msgid \"Gone\"\n"
        "#~ msgstr \"Weg\"\n"
        "msgid \"No blank line before\"\r\n"
        "msgstr \"Keine Leerzeile davor\"\r\n"
        "msgid \"Unclosed\n"
        "msgstr \"Offen\"\n"
        "msgid \"Last\"\n"
        "msgstr \"Zuletzt\"");
    // Only five entries are kept. The header, the fuzzy entry, the untranslated one and the one
    // with a msgctxt are absent, as are the obsolete and unclosed ones. The plural entry goes to
    // plurals instead. Escapes are decoded: octal \101 and hex \x42 give "AB", and continuation
    // strings are joined.
    const PoFile::Translations expected{
        {"Copy as CSV", "Als CSV kopieren"},
        {"The log could not be saved to %1:\n%2",
         "Das Protokoll konnte nicht unter %1 gespeichert werden:\n%2"},
        {"Say \"hi\"\tC:\\x AB", "Sag \"hallo\"\t\u00e4"},
        {"No blank line before", "Keine Leerzeile davor"},
        {"Last", "Zuletzt"},
    };
    EXPECT_EQ(contents.texts, expected);
    const PoFile::PluralTranslations plurals{{"One file", {"Eine Datei", "%1 Dateien"}}};
    EXPECT_EQ(contents.plurals, plurals);
    // This header has a Content-Type but no Plural-Forms line, so the rule is read as empty.
    EXPECT_EQ(contents.pluralForms, "");  // the header has none
}

// Entries with plural forms, and the header's rule for them.
TEST(PoFileTest, ReadsPluralFormsAndTheirRule) {
    // Every plural entry but the first breaks one rule. The entry that is fuzzy, the one with an
    // empty form, the one with its forms out of order, the one with an index written "01", the one
    // mixing msgstr with msgstr[0], and the one with a context are all expected to be dropped.
    const PoFile::Contents contents = PoFile::read(
        "# The header may be fuzzy (msginit leaves it so); its rule counts all the same.\n"
        "#, fuzzy\n"
        "msgid \"\"\n"
        "msgstr \"\"\n"
        "\"Content-Type: text/plain; charset=UTF-8\\n\"\n"
        "\"Plural-Forms: nplurals=3; plural=(n==1) ? 0 : (n>=2 && n<=4) ? 1 : 2;\\n\"\n"
        "\"Language: cs\\n\"\n"
        "\n"
        "msgid \"%1 record\"\n"
        "msgid_plural \"%1 records\"\n"
        "msgstr[0] \"%1 z\xC3\xA1znam\"\n"
        "msgstr[1] \"%1 \"\n"
        "\"z\xC3\xA1znamy\"\n"
        "msgstr[2] \"%1 z\xC3\xA1znam\xC5\xAF\"\n"
        "\n"
        "#, fuzzy\n"
        "msgid \"A guess\"\n"
        "msgid_plural \"Guesses\"\n"
        "msgstr[0] \"x\"\n"
        "msgstr[1] \"y\"\n"
        "msgstr[2] \"z\"\n"
        "\n"
        "msgid \"Half done\"\n"
        "msgid_plural \"Halves\"\n"
        "msgstr[0] \"x\"\n"
        "msgstr[1] \"\"\n"
        "msgstr[2] \"z\"\n"
        "\n"
        "msgid \"Out of order\"\n"
        "msgid_plural \"Out\"\n"
        "msgstr[1] \"y\"\n"
        "msgstr[0] \"x\"\n"
        "\n"
        "msgid \"Numbered oddly\"\n"
        "msgid_plural \"Odd\"\n"
        "msgstr[0] \"x\"\n"
        "msgstr[01] \"y\"\n"
        "\n"
        "msgid \"Both kinds\"\n"
        "msgid_plural \"Both\"\n"
        "msgstr \"x\"\n"
        "msgstr[0] \"y\"\n"
        "\n"
        "msgctxt \"menu\"\n"
        "msgid \"In context\"\n"
        "msgid_plural \"In contexts\"\n"
        "msgstr[0] \"x\"\n"
        "\n"
        "msgid \"Plain\"\n"
        "msgstr \"Prost\\xc3\\xbd\"\n");
    // The second form was split over two quoted lines, "%1 " and "záznamy", and is expected
    // joined. Three forms are kept, matching nplurals=3 in the header.
    const PoFile::PluralTranslations plurals{
        {"%1 record", {"%1 z\u00e1znam", "%1 z\u00e1znamy", "%1 z\u00e1znam\u016f"}}};
    EXPECT_EQ(contents.plurals, plurals);
    // The rule is taken from the header even though the header is marked fuzzy, without the
    // "Plural-Forms: " name and without its trailing escaped line break.
    EXPECT_EQ(contents.pluralForms, "nplurals=3; plural=(n==1) ? 0 : (n>=2 && n<=4) ? 1 : 2;");
    // "Plain" spells its last letter as two hex escapes, one per byte, and the expected text is
    // the single character they form in UTF-8. So \x escapes produce raw bytes, not characters.
    const PoFile::Translations texts{{"Plain", "Prost\u00fd"}};
    EXPECT_EQ(contents.texts, texts);
}

}  // namespace
