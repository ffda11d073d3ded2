#pragma once

#include <QString>
#include <string_view>

#include "text/Catalogue.h"

namespace tavimor {

// tr(english) as a QString, for Qt's widgets. Its %1 ... %9 are Qt's own place holders too:
// fill them with QString::arg(a, b, ...), which keeps a translation's order of them. (Inside
// a QObject, a bare tr() is Qt's QObject::tr, which knows nothing of the catalogue.)
inline QString translated(std::string_view english) { return QString::fromStdString(tr(english)); }

}  // namespace tavimor
