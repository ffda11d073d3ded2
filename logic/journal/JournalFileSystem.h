#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace tavimor {

// The few file-system calls the journal makes, with one source file per platform. Paths are
// UTF-8. No call throws; failures come back as error codes of the platform's category.
// The calls may be made from any thread; `append` and `sync` may overlap on one file.
namespace JournalFileSystem {

using Handle = std::intptr_t;  // a file descriptor, or a Windows HANDLE
inline constexpr Handle kNoFile = -1;

// The user's folder for the journal ($XDG_STATE_HOME/tavimor, else
// ~/.local/state/tavimor; %LOCALAPPDATA%\Tavimor on Windows); empty if none can be named.
std::string defaultFolder();

// How the help names that folder, in the user's language.
std::string defaultFolderForHelp();

// `folder`, the platform's separator, `name`.
std::string join(const std::string& folder, const std::string& name);

// Makes the folder and any missing parents; the folders it makes are the user's alone.
std::error_code makeFolder(const std::string& path);

// The names of the entries of a folder (no "." or "..").
std::vector<std::string> list(const std::string& folder, std::error_code& error);

std::error_code remove(const std::string& path);

// Whether something is at `path`; true where that cannot be told.
bool exists(const std::string& path);

// Creates a file that must not exist yet, readable and writable by the user alone, for
// appending; its folder entry is made durable before it returns.
Handle createNew(const std::string& path, std::error_code& error);

// Appends all of `bytes`, in one write unless the system takes only part of it, or
// nothing: when the rest cannot be written, the part already written is cut back off, so
// the file never ends in part of a piece.
std::error_code append(Handle file, std::string_view bytes);

// Forces what has been appended onto the disk.
std::error_code sync(Handle file);

// Whether the open file is still the one at `path`: false once another program removed or
// renamed it, or put another file in its place; true where that cannot be told. (Wine keeps
// a file deleted while open under its name, openable, until its last handle is closed.)
bool isAt(Handle file, const std::string& path);

// How replaceWith names the new file it writes beside the file it replaces.
enum class Temporary {
    Fixed,   // "<path>.new", made afresh over one an earlier try left: in the journal's folder
    Unique,  // "<path>.<process id>-<n>.tmp", the first such name that no file has: beside
             // files of the user's, where any other name may be one of them
};

// The one replace step of the program, for the journal and for saving the log alike: puts a
// file holding `bytes` in place of the file at `path` in one step and returns it, open for
// appending as createNew's. The bytes go to a new file beside it (named as `temporary` says)
// and onto the disk, that file takes the name (a reader sees the old file or the new one,
// never part of one) and the folder's entry is made durable. On failure the temporary file is
// removed and the file at `path`, if it was replaced at all, is whole. On Windows the old file
// must not be open in this program.
Handle replaceWith(const std::string& path, std::string_view bytes, std::error_code& error,
                   Temporary temporary = Temporary::Fixed);

void close(Handle file);

}  // namespace JournalFileSystem

}  // namespace tavimor
