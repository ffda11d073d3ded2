// The translation-file reader on the forms translators' tools write.
#include <gtest/gtest.h>

#include "text/PoFile.h"

using namespace tavimor;

namespace {

TEST(PoFileTest, ReadsWhatTranslatorsToolsWrite) {
    const PoFile::Translations translations = PoFile::read(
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
    const PoFile::Translations expected{
        {"Copy as CSV", "Als CSV kopieren"},
        {"The log could not be saved to %1:\n%2",
         "Das Protokoll konnte nicht unter %1 gespeichert werden:\n%2"},
        {"Say \"hi\"\tC:\\x AB", "Sag \"hallo\"\t\u00e4"},
        {"No blank line before", "Keine Leerzeile davor"},
        {"Last", "Zuletzt"},
    };
    EXPECT_EQ(translations, expected);
}

}  // namespace
