#pragma once

#include <string>
#include <string_view>
#include <system_error>

#include "journal/JournalFileSystem.h"

namespace tavimor {

// The calls a journal makes on its own file, behind an interface so that tests can make them
// fail (a full disk, a failed sync, a short write) or record them (to rebuild what a power cut
// at each step leaves on the disk). system() makes them on the real file system (see
// JournalFileSystem for what each one promises). Each virtual call is one step on the disk;
// the journal's two larger steps, createNew and replaceWith, are made of them here, the same
// on every platform. The calls may come from any thread; `append` and `sync` may overlap on
// one file.
class JournalFiles {
public:
    virtual ~JournalFiles() = default;

    virtual JournalFileSystem::Handle create(const std::string& path,
                                             JournalFileSystem::Creation how,
                                             std::error_code& error) = 0;
    virtual std::error_code append(JournalFileSystem::Handle file, std::string_view bytes) = 0;
    virtual std::error_code sync(JournalFileSystem::Handle file) = 0;
    virtual std::error_code rename(const std::string& from, const std::string& to) = 0;
    virtual bool renameIsDurable() const = 0;
    virtual std::error_code syncFolder(const std::string& path, JournalFileSystem::Handle file) = 0;
    virtual bool isAt(JournalFileSystem::Handle file, const std::string& path) = 0;
    virtual std::error_code remove(const std::string& path) = 0;
    virtual bool exists(const std::string& path) = 0;
    virtual void close(JournalFileSystem::Handle file) = 0;

    // Creates a file that must not exist yet, for appending, and makes its folder entry
    // durable. Where only that fails, the file is made and returned all the same, with
    // `error` saying why its entry may not survive a power cut.
    JournalFileSystem::Handle createNew(const std::string& path, std::error_code& error);

    // How replaceWith names the new file it writes beside the file it replaces.
    enum class Temporary {
        Fixed,   // "<path>.new", made afresh over one an earlier try left: in the journal's
                 // folder
        Unique,  // "<path>.<process id>-<n>.tmp", the first such name that no file has:
                 // beside files of the user's, where any other name may be one of them
    };

    // The one replace step of the program, for the journal and for saving the log alike:
    // puts a file holding `bytes` in place of the file at `path` in one step and returns it,
    // open for appending as createNew's: the bytes go to a new file beside it (named as
    // `temporary` says) and onto the disk, that file takes the name (a reader sees the old
    // file or the new one, never part of one) and the folder's entry is made durable. On
    // failure the temporary file is removed and the file at `path`, if it was replaced at
    // all, is whole; a rename whose entry could not be made durable fails too (in place, but
    // perhaps not after a power cut: the caller tries again). On Windows the old file must
    // not be open in this program.
    JournalFileSystem::Handle replaceWith(const std::string& path, std::string_view bytes,
                                          std::error_code& error,
                                          Temporary temporary = Temporary::Fixed);

    // The real file system's calls.
    static JournalFiles& system();
};

}  // namespace tavimor
