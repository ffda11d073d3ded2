// The settings file through QSettings: what is written is read back as written, names and
// values with the INI format's special characters included; a file edited by hand with a bare
// "100,200" reads as that text; and each kind of place that cannot hold the settings gives one
// problem naming the file, reading and writing (nothing is written over it), while a file not
// there yet is none; forgetting the settings mends a file that is not a settings file.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <string>

#include "settings/QtSettingsStore.h"

using namespace tavimor;

class QtSettingsStoreTest final : public QObject {
    Q_OBJECT

private slots:
    void init() {
        folder_ = std::make_unique<QTemporaryDir>();
        path_ = folder_->filePath(QStringLiteral("tavimor/tavimor.conf"));
    }

    void writtenIsReadBack() {
        QtSettingsStore store(path_);
        const SettingValues values{{"onTop", "true"},
                                   {"keys/clear", "Ctrl+Alt+C"},
                                   {"positions/1920x1080+0+0,1280x1024+1920+0", "100,200"},
                                   {"positions/800x600+0+0", "-5,7"}};
        QCOMPARE(store.write(values), std::string());
        const SettingsStore::Reading reading = QtSettingsStore(path_).read();
        QCOMPARE(reading.problem, std::string());
        QVERIFY(reading.values == values);

        QCOMPARE(store.clear(), std::string());
        QVERIFY(QtSettingsStore(path_).read().values.empty());
    }

    void handWrittenList() {
        writeFile("[positions]\n800x600%2B0%2B0=100,200\n");
        const SettingsStore::Reading reading = QtSettingsStore(path_).read();
        QCOMPARE(reading.problem, std::string());
        QCOMPARE(reading.values.at("positions/800x600+0+0"), std::string("100,200"));
    }

    void nothingKeptYet() {
        QtSettingsStore store(path_);
        const SettingsStore::Reading reading = store.read();
        QCOMPARE(reading.problem, std::string());
        QVERIFY(reading.values.empty());
        QCOMPARE(store.clear(), std::string());
        QVERIFY(!QFile::exists(path_));
    }

    void unusablePlaces_data() {
        QTest::addColumn<QString>("spoil");
        QTest::addColumn<QString>("readProblem");  // after the file's name
        QTest::addColumn<bool>("clearable");       // --reset-settings mends it
        QTest::newRow("folder") << "folder"
                                << ": a folder" << false;
        QTest::newRow("binary") << "binary"
                                << ": not a settings file" << true;
        QTest::newRow("broken group") << "group"
                                      << ": not a settings file" << true;
        QTest::newRow("words") << "words"
                               << ": not a settings file" << true;
        QTest::newRow("its folder a file") << "parent"
                                           << ": %1 is not a folder" << false;
    }

    void unusablePlaces() {
        QFETCH(QString, spoil);
        QFETCH(QString, readProblem);
        QFETCH(bool, clearable);
        if (spoil == QLatin1String("folder")) QVERIFY(QDir().mkpath(path_));
        if (spoil == QLatin1String("binary")) writeFile(QByteArray("onTop=true\n\0\xff\x01", 14));
        if (spoil == QLatin1String("group")) writeFile("[keys\nonTop=true\n");
        if (spoil == QLatin1String("words")) writeFile("Always on top, please.\n");
        const QString parent = QFileInfo(path_).absolutePath();
        if (spoil == QLatin1String("parent")) {
            QFile file(parent);
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        const QString expected = QDir::toNativeSeparators(path_) +
                                 (readProblem.contains(QLatin1String("%1"))
                                      ? readProblem.arg(QDir::toNativeSeparators(parent))
                                      : readProblem);

        QtSettingsStore store(path_);
        const SettingsStore::Reading reading = store.read();
        QCOMPARE(QString::fromStdString(reading.problem), expected);
        QVERIFY(reading.values.empty());
        // Nothing is written over what could not be read.
        const QString written = QString::fromStdString(store.write({{"onTop", "true"}}));
        QVERIFY(written.startsWith(QDir::toNativeSeparators(path_)));

        QCOMPARE(store.clear().empty(), clearable);
        if (clearable) {
            QCOMPARE(store.write({{"onTop", "true"}}), std::string());
            QCOMPARE(QtSettingsStore(path_).read().values.at("onTop"), std::string("true"));
        }
    }

private:
    void writeFile(const QByteArray& content) {
        QVERIFY(QDir().mkpath(QFileInfo(path_).absolutePath()));
        QFile file(path_);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }

    std::unique_ptr<QTemporaryDir> folder_;
    QString path_;
};

QTEST_GUILESS_MAIN(QtSettingsStoreTest)
#include "QtSettingsStoreTest.moc"
