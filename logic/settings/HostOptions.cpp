/*
 * Builds the two Setup values: qtSetup() lists Qt's application options, the first group taking a
 * value and the second none, and windowsSetup() adds only "/?" as a help spelling.
 */
#include "settings/HostOptions.h"

namespace tavimor::CommandLine {

Setup qtSetup() {
    Setup setup;
    for (const char* name :
         {"platform", "platformpluginpath", "platformtheme", "plugin", "qwindowgeometry",
          "qwindowicon", "qwindowtitle", "session", "display", "geometry", "style", "stylesheet"}) {
        setup.hostOptions.push_back({name, true});
    }
    for (const char* name : {"reverse", "nograb", "dograb", "sync", "widgetcount"}) {
        setup.hostOptions.push_back({name, false});
    }
    return setup;
}

Setup windowsSetup() {
    Setup setup;
    setup.helpSpellings = {"/?"};
    return setup;
}

}  // namespace tavimor::CommandLine
