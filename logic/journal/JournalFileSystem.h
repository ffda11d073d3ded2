#pragma once

#include <cstdint>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace tavimor {

// The few file-system calls the journal makes, with one source file per platform. Paths are
// UTF-8. No call throws; failures come back as error codes of the platform's category.
// The calls may be made from any thread; `append` and `sync` may overlap on one file. Each
// call is one step a power cut can fall between; JournalFiles builds the journal's larger
// steps (a new file, a file replaced whole) from them.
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

// How create() treats a file already at the path: an error, or emptied and taken.
enum class Creation { exclusive, replacing };

// Creates a file readable and writable by the user alone, open for appending. Its folder
// entry is not yet durable: see syncFolder.
Handle create(const std::string& path, Creation how, std::error_code& error);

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

// Puts the file at `from` in place of the one at `to` in one step: a reader sees the old
// file or the new one, never part of one. On Windows the rename writes through: its folder
// entry is on the disk when it returns (see renameIsDurable).
std::error_code rename(const std::string& from, const std::string& to);

// Whether rename() returns only once the new name is on the disk, so that no folder sync
// needs to follow it: true on Windows (MOVEFILE_WRITE_THROUGH), false on POSIX.
bool renameIsDurable();

// This process's id, for names of temporary files no other process of the program takes.
unsigned long processId();

// Makes the folder entry of the file at `path` durable, so that it survives a power cut: the
// folder is synced (POSIX); on NTFS, flushing the file (`file`, open) puts its entry on the
// disk with it, and a file not open needs nothing more after a rename.
std::error_code syncFolder(const std::string& path, Handle file);

// When the file at `path` was last written, by the system's clock; none if that cannot be
// told.
std::optional<std::time_t> lastWritten(const std::string& path);

void close(Handle file);

// The permissions a new document of the user's gets (a saved log, not a journal): read and
// write for all, less what the process's file-creation mask takes away; none where the system
// has no such permissions.
std::optional<std::filesystem::perms> newDocumentPermissions();

}  // namespace JournalFileSystem

}  // namespace tavimor
