#pragma once

#include <string>
#include <string_view>
#include <system_error>

#include "journal/JournalFileSystem.h"

namespace tavimor {

// The calls a journal makes on its own file, behind an interface so that tests can make them
// fail (a full disk, a failed sync, a short write). system() makes them on the real file
// system (see JournalFileSystem for what each one promises). The calls may come from any
// thread; `append` and `sync` may overlap on one file.
class JournalFiles {
public:
    virtual ~JournalFiles() = default;

    virtual JournalFileSystem::Handle createNew(const std::string& path,
                                                std::error_code& error) = 0;
    virtual std::error_code append(JournalFileSystem::Handle file, std::string_view bytes) = 0;
    virtual std::error_code sync(JournalFileSystem::Handle file) = 0;
    virtual bool isAt(JournalFileSystem::Handle file, const std::string& path) = 0;
    virtual JournalFileSystem::Handle replaceWith(const std::string& path, std::string_view bytes,
                                                  std::error_code& error) = 0;
    virtual std::error_code remove(const std::string& path) = 0;
    virtual bool exists(const std::string& path) = 0;
    virtual void close(JournalFileSystem::Handle file) = 0;

    // The real file system's calls.
    static JournalFiles& system();
};

}  // namespace tavimor
