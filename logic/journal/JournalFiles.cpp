#include "journal/JournalFiles.h"

namespace tavimor {

namespace {

class SystemJournalFiles final : public JournalFiles {
public:
    JournalFileSystem::Handle createNew(const std::string& path, std::error_code& error) override {
        return JournalFileSystem::createNew(path, error);
    }
    std::error_code append(JournalFileSystem::Handle file, std::string_view bytes) override {
        return JournalFileSystem::append(file, bytes);
    }
    std::error_code sync(JournalFileSystem::Handle file) override {
        return JournalFileSystem::sync(file);
    }
    bool isAt(JournalFileSystem::Handle file, const std::string& path) override {
        return JournalFileSystem::isAt(file, path);
    }
    JournalFileSystem::Handle replaceWith(const std::string& path, std::string_view bytes,
                                          std::error_code& error) override {
        return JournalFileSystem::replaceWith(path, bytes, error);
    }
    std::error_code remove(const std::string& path) override {
        return JournalFileSystem::remove(path);
    }
    bool exists(const std::string& path) override { return JournalFileSystem::exists(path); }
    void close(JournalFileSystem::Handle file) override { JournalFileSystem::close(file); }
};

}  // namespace

JournalFiles& JournalFiles::system() {
    static SystemJournalFiles files;
    return files;
}

}  // namespace tavimor
