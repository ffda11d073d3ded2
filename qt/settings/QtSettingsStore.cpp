#include "settings/QtSettingsStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QStringDecoder>

#include "text/Catalogue.h"

namespace tavimor {

namespace {

// Where QSettings keeps an organisation's application in the native format; in INI format it
// would name the file tavimor.ini.
QString userSettingsPath() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/tavimor/tavimor.conf");
}

// Text as a person or an editor writes it: UTF-8 without control characters but tabs and
// line ends. Random bytes, a binary file or one cut off in a character are not.
bool isText(const QByteArray& bytes) {
    for (const char c : bytes) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 && c != '\t' && c != '\n' && c != '\r') return false;
        if (u == 0x7f) return false;
    }
    QStringDecoder decoder(QStringDecoder::Utf8);
    const QString decoded = decoder.decode(bytes);
    Q_UNUSED(decoded)
    return !decoder.hasError();
}

// The INI format's shape: each line a group "[name]", a "name=value", a comment (";" or "#")
// or empty. QSettings passes over much else without a word, and tells a format error only to
// the first of its objects that reads a file.
bool isIni(const QByteArray& bytes) {
    for (const QByteArray& raw : bytes.split('\n')) {
        const QByteArray line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(';') || line.startsWith('#')) continue;
        if (line.startsWith('[') ? !line.endsWith(']') : !line.contains('=')) return false;
    }
    return true;
}

std::string nativePath(const QString& path) { return QDir::toNativeSeparators(path).toStdString(); }

}  // namespace

QtSettingsStore::QtSettingsStore() : QtSettingsStore(userSettingsPath()) {}

QtSettingsStore::QtSettingsStore(const QString& path) : path_(path) {}

std::string QtSettingsStore::problem(std::string_view english) const {
    return i18n(english, {nativePath(path_)});
}

std::string QtSettingsStore::placeProblem() const {
    const QFileInfo file(path_);
    if (file.isDir()) return problem(i18nNoop("%1: a folder"));
    // A file where one of its folders should be: nothing can be kept below it.
    for (QFileInfo folder(file.absolutePath());; folder = QFileInfo(folder.absolutePath())) {
        if (folder.exists() && !folder.isDir()) {
            return i18n("%1: %2 is not a folder",
                        {nativePath(path_), nativePath(folder.filePath())});
        }
        if (folder.isRoot() || folder.exists()) break;
    }
    return {};
}

SettingsStore::Reading QtSettingsStore::read() {
    if (std::string place = placeProblem(); !place.empty()) return {{}, place};
    QFile file(path_);
    if (!file.exists()) return {};
    if (!file.open(QIODevice::ReadOnly)) return {{}, problem(i18nNoop("%1: cannot be read"))};
    const QByteArray content = file.readAll();
    if (!isText(content) || !isIni(content)) {
        return {{}, problem(i18nNoop("%1: not a settings file"))};
    }
    file.close();

    const QSettings settings(path_, QSettings::IniFormat);
    if (settings.status() == QSettings::AccessError) {
        return {{}, problem(i18nNoop("%1: cannot be read"))};
    }
    if (settings.status() == QSettings::FormatError) {
        return {{}, problem(i18nNoop("%1: not a settings file"))};
    }
    Reading reading;
    for (const QString& name : settings.allKeys()) {
        const QVariant value = settings.value(name);
        // An unquoted value with a comma in it ("100,200") comes back as a list.
        const QString text = value.metaType().id() == QMetaType::QStringList
                                 ? value.toStringList().join(QLatin1Char(','))
                                 : value.toString();
        reading.values[name.toStdString()] = text.toStdString();
    }
    return reading;
}

std::string QtSettingsStore::write(const SettingValues& values) {
    // A file that cannot be read is the user's to mend or to forget, never written over.
    if (std::string unreadable = read().problem; !unreadable.empty()) return unreadable;
    QSettings settings(path_, QSettings::IniFormat);
    settings.clear();
    for (const auto& [name, value] : values) {
        settings.setValue(QString::fromStdString(name), QString::fromStdString(value));
    }
    settings.sync();
    return settings.status() == QSettings::NoError ? std::string()
                                                   : problem(i18nNoop("%1: cannot be written"));
}

std::string QtSettingsStore::clear() {
    if (std::string place = placeProblem(); !place.empty()) return place;
    // Removed rather than emptied through QSettings, which leaves a file it could not make
    // sense of as it is.
    QFile file(path_);
    if (!file.exists() || file.remove()) return {};
    return problem(i18nNoop("%1: cannot be written"));
}

}  // namespace tavimor
