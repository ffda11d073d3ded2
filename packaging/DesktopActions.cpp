// Writes the desktop entry's template with its actions: the [Desktop Entry] group of
// tavimor.desktop.in as it is, then its Actions key and a [Desktop Action] group for each
// launcher command of Remote::kCommands, named by the command's method ("Split"), titled as
// menus title it ("Split Time", which msgfmt then translates) and running the entry's program
// with the command's option. Run at build time:
//   tavimor_desktop_actions TEMPLATE OUTPUT
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "settings/RemoteCommand.h"

int main(int argc, char** argv) {
    using namespace tavimor;
    if (argc != 3) {
        std::cerr << "usage: tavimor_desktop_actions TEMPLATE OUTPUT\n";
        return 2;
    }
    std::ifstream in(argv[1]);
    std::stringstream entry;
    entry << in.rdbuf();
    if (!in) {
        std::cerr << "tavimor_desktop_actions: cannot read " << argv[1] << "\n";
        return 1;
    }
    // The program the actions run: the entry's own Exec.
    std::string program;
    std::istringstream lines(entry.str());
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("Exec=", 0) == 0) program = line.substr(5);
        if (line.rfind("Actions=", 0) == 0 || line.rfind("[Desktop Action ", 0) == 0) {
            std::cerr << "tavimor_desktop_actions: " << argv[1]
                      << " has actions of its own; they come from Remote::kCommands\n";
            return 1;
        }
    }
    if (program.empty()) {
        std::cerr << "tavimor_desktop_actions: " << argv[1] << " has no Exec\n";
        return 1;
    }
    std::string actions = "Actions=";
    std::string groups;
    for (const Remote::CommandNames& row : Remote::kCommands) {
        if (!row.launcher) continue;
        actions.append(row.method).append(";");
        groups.append("\n[Desktop Action ").append(row.method).append("]\n");
        groups.append("Name=").append(row.title).append("\n");
        groups.append("Exec=").append(program).append(" --").append(row.option).append("\n");
    }
    std::ofstream out(argv[2], std::ios::binary);
    out << entry.str() << actions << "\n" << groups;
    out.close();
    if (!out) {
        std::cerr << "tavimor_desktop_actions: cannot write " << argv[2] << "\n";
        return 1;
    }
    return 0;
}
