/*
 * Builds the journal's two larger disk steps out of its one-step virtual calls, so a test double
 * that fails or records those calls sees each step createNew and replaceWith take.
 * SystemJournalFiles passes every call unchanged to the JournalFileSystem function of the same
 * name. system() hands out one function-local static instance of it, shared by all callers.
 */
#include "journal/JournalFiles.h"

#include <string>

namespace tavimor {

namespace {

class SystemJournalFiles final : public JournalFiles {
public:
    JournalFileSystem::Handle create(const std::string& path, JournalFileSystem::Creation how,
                                     std::error_code& error) override {
        return JournalFileSystem::create(path, how, error);
    }
    std::error_code append(JournalFileSystem::Handle file, std::string_view bytes) override {
        return JournalFileSystem::append(file, bytes);
    }
    std::error_code sync(JournalFileSystem::Handle file) override {
        return JournalFileSystem::sync(file);
    }
    std::error_code rename(const std::string& from, const std::string& to) override {
        return JournalFileSystem::rename(from, to);
    }
    bool renameIsDurable() const override { return JournalFileSystem::renameIsDurable(); }
    std::error_code syncFolder(const std::string& path, JournalFileSystem::Handle file) override {
        return JournalFileSystem::syncFolder(path, file);
    }
    bool isAt(JournalFileSystem::Handle file, const std::string& path) override {
        return JournalFileSystem::isAt(file, path);
    }
    std::error_code remove(const std::string& path) override {
        return JournalFileSystem::remove(path);
    }
    bool exists(const std::string& path) override { return JournalFileSystem::exists(path); }
    void close(JournalFileSystem::Handle file) override { JournalFileSystem::close(file); }
};

}  // namespace

JournalFileSystem::Handle JournalFiles::createNew(const std::string& path, std::error_code& error) {
    const JournalFileSystem::Handle file =
        create(path, JournalFileSystem::Creation::exclusive, error);
    // A new file survives a power cut only once its folder's entry is on the disk too.
    if (file != JournalFileSystem::kNoFile) error = syncFolder(path, file);
    return file;
}

JournalFileSystem::Handle JournalFiles::replaceWith(const std::string& path, std::string_view bytes,
                                                    std::error_code& error, Temporary how) {
    std::string temporary;
    JournalFileSystem::Handle file = JournalFileSystem::kNoFile;
    if (how == Temporary::Fixed) {
        temporary = path + ".new";
        file = create(temporary, JournalFileSystem::Creation::replacing, error);
    } else {
        // Up to 100 names are tried: for process 4242 the first is "<path>.4242-1.tmp", then "-2"
        // and on. Only a file_exists error moves on to the next number; any other failure stops at
        // once.
        for (int attempt = 1; attempt <= 100; ++attempt) {
            temporary = path + "." + std::to_string(JournalFileSystem::processId()) + "-" +
                        std::to_string(attempt) + ".tmp";
            file = create(temporary, JournalFileSystem::Creation::exclusive, error);
            if (file != JournalFileSystem::kNoFile || error != std::errc::file_exists) break;
        }
    }
    // Creation failed, or all 100 names were taken: error holds create's code and nothing was
    // written.
    if (file == JournalFileSystem::kNoFile) return file;
    error = append(file, bytes);
    if (!error) error = sync(file);
    if (!error) error = rename(temporary, path);
    // Any failure up to and including the rename closes the file and removes the temporary,
    // ignoring whether the removal worked.
    if (error) {
        close(file);
        (void)remove(temporary);
        return JournalFileSystem::kNoFile;
    }
    // Here the rename has succeeded, so the temporary is not removed: on a failed folder sync only
    // the handle is closed.
    if (!renameIsDurable()) error = syncFolder(path, file);
    if (error) {
        close(file);
        return JournalFileSystem::kNoFile;
    }
    return file;
}

JournalFiles& JournalFiles::system() {
    static SystemJournalFiles files;
    return files;
}

}  // namespace tavimor
