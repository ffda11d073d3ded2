#pragma once

#include <string_view>
#include <vector>

namespace tavimor {

// The translation files built into the program: every po/*.po of the sources, embedded
// whole by the build (cmake/EmbedCatalogues.cmake), so that the program carries its
// languages with it and a new file needs no code. The texts live for the program's life.
struct EmbeddedCatalogue {
    std::string_view language;  // the file's name without ".po": "de", "pt_BR"
    std::string_view po;        // the file's text, UTF-8
};

const std::vector<EmbeddedCatalogue>& embeddedCatalogues();

}  // namespace tavimor
