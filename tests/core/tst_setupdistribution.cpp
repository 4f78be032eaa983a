/*
 * Tests SetupDistribution::distribute, which decides whether a master Setup.ini must replace the
 * office copy. Nothing happens when no master is given, when the master is missing, or when both
 * files carry the same modification time. Otherwise the question is put through the message sink:
 * a refusal changes nothing, and an acceptance first backs up the current Setup.ini as Setup_.ini,
 * replacing the old backup, then copies the master in. ScriptedMessages records every message and
 * returns the answer preset with answer, and init clears it along with rebuilding the folders.
 */
#include "core/ScriptedMessages.h"
#include "core/SetupDistribution.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using SetupDistribution::Result;

namespace {

const QString question = QStringLiteral(
    "Master Setup.ini File Changed !\r\nAre you sure to re-load Master Setup.ini File ?");
// The three contents differ, so each read shows which file ended up where.
const QByteArray localContent("[GENERAL]\r\nQTY_PICTURE=0.000\r\n");
const QByteArray masterContent("[GENERAL]\r\nQTY_PICTURE=0.00\r\nCOST_METHOD=FIFO\r\n");
const QByteArray oldBackupContent("[GENERAL]\r\nQTY_PICTURE=0\r\n");

} // namespace

class TestSetupDistribution : public QObject {
    Q_OBJECT

private slots:
    void init();

    void notNeeded_data();
    void notNeeded();
    void declinedChangesNothing();
    void distributedKeepsBackupAndAsksOnce();
    void firstDistributionNeedsNoBackup();
    void unreadableMasterLeavesSetupAlone();
    void failedBackupLeavesSetupAlone();

private:
    QString path(const QString &name) const { return m_dir->filePath(name); }
    QString setupPath() const { return path(QStringLiteral("office/Setup.ini")); }
    QString backupPath() const { return path(QStringLiteral("office/Setup_.ini")); }
    QString masterPath() const { return path(QStringLiteral("master/Setup.ini")); }
    QString officePath() const { return path(QStringLiteral("office")); }
    void writeFile(const QString &filePath, const QByteArray &bytes, const QDateTime &modified);
    QByteArray readFile(const QString &filePath) const;
    Result distribute(const QString &master) {
        return SetupDistribution::distribute(master, officePath(), m_messages);
    }

    std::unique_ptr<QTemporaryDir> m_dir;
    ScriptedMessages m_messages;
};

void TestSetupDistribution::init() {
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    QVERIFY(QDir(m_dir->path()).mkpath(QStringLiteral("office")));
    QVERIFY(QDir(m_dir->path()).mkpath(QStringLiteral("master")));
    // Setup.ini is ten days old, the backup twenty and the master one, so at the start of every
    // test the master's time differs from the office copy's.
    const QDateTime now = QDateTime::currentDateTime();
    writeFile(setupPath(), localContent, now.addDays(-10));
    writeFile(backupPath(), oldBackupContent, now.addDays(-20));
    writeFile(masterPath(), masterContent, now.addDays(-1));
    m_messages.clear();
}

void TestSetupDistribution::writeFile(const QString &filePath, const QByteArray &bytes,
                                      const QDateTime &modified) {
    QFile file(filePath);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
    // Flushed before setting the time, so buffered bytes written afterwards cannot overwrite the
    // chosen modification time.
    QVERIFY(file.flush());
    QVERIFY(file.setFileTime(modified, QFileDevice::FileModificationTime));
}

QByteArray TestSetupDistribution::readFile(const QString &filePath) const {
    QFile file(filePath);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void TestSetupDistribution::notNeeded_data() {
    QTest::addColumn<QString>("master");
    QTest::addColumn<bool>("sameFileTime");

    QTest::newRow("no master configured") << "" << false;
    QTest::newRow("master missing") << "master/Missing.ini" << false;
    QTest::newRow("same file time") << "master/Setup.ini" << true;
}

void TestSetupDistribution::notNeeded() {
    QFETCH(QString, master);
    QFETCH(bool, sameFileTime);

    // The content still differs from the master's, yet the expected result is NotNeeded, so only
    // the modification time decides whether distribution is needed.
    if (sameFileTime)
        writeFile(setupPath(), localContent, QFileInfo(masterPath()).lastModified());
    // An empty master is passed as is, because joining it onto the temporary folder would name an
    // existing directory instead of no master.
    QCOMPARE(distribute(master.isEmpty() ? master : path(master)), Result::NotNeeded);
    QVERIFY(m_messages.entries().isEmpty());
    QCOMPARE(readFile(setupPath()), localContent);
    QCOMPARE(readFile(backupPath()), oldBackupContent);
}

void TestSetupDistribution::declinedChangesNothing() {
    m_messages.answer(false);
    QCOMPARE(distribute(masterPath()), Result::Declined);
    QCOMPARE(m_messages.texts(), QStringList{question});
    QCOMPARE(readFile(setupPath()), localContent);
    QCOMPARE(readFile(backupPath()), oldBackupContent);
}

void TestSetupDistribution::distributedKeepsBackupAndAsksOnce() {
    m_messages.answer(true);
    QCOMPARE(distribute(masterPath()), Result::Distributed);
    QCOMPARE(m_messages.texts(), QStringList{question});
    QCOMPARE(readFile(setupPath()), masterContent);
    QCOMPARE(readFile(backupPath()), localContent);
    // Hidden entries are included, so a leftover temporary file from the copy would also break the
    // listing.
    QCOMPARE(QDir(officePath()).entryList(QDir::Files | QDir::Hidden),
             QStringList({QStringLiteral("Setup.ini"), QStringLiteral("Setup_.ini")}));

    m_messages.clear();
    // A second call needs no question, which shows that the copied Setup.ini ends up with the
    // master's modification time.
    QCOMPARE(distribute(masterPath()), Result::NotNeeded);
    QVERIFY(m_messages.entries().isEmpty());
}

void TestSetupDistribution::firstDistributionNeedsNoBackup() {
    QVERIFY(QFile::remove(setupPath()));
    QVERIFY(QFile::remove(backupPath()));
    m_messages.answer(true);
    QCOMPARE(distribute(masterPath()), Result::Distributed);
    QCOMPARE(readFile(setupPath()), masterContent);
    // With no Setup.ini to preserve, no backup is made.
    QVERIFY(!QFile::exists(backupPath()));
}

void TestSetupDistribution::unreadableMasterLeavesSetupAlone() {
    // A folder in the master's place cannot be read, not even by root.
    const QString master = path(QStringLiteral("master/Folder.ini"));
    QVERIFY(QDir().mkpath(master));
    m_messages.answer(true);
    QCOMPARE(distribute(master), Result::Failed);

    // Two messages: the question, then the error.
    QCOMPARE(m_messages.entries().size(), 2);
    const ScriptedMessages::Entry error = m_messages.entries().last();
    QCOMPARE(error.kind, ScriptedMessages::Kind::Error);
    const QString withoutReason = QStringLiteral("Unable to copy master Setup.ini file !\r\n") +
                                  master + QStringLiteral("\r\n");
    QVERIFY2(error.text.startsWith(withoutReason), qPrintable(error.text));
    // A reason follows the path, so the error is longer than its fixed prefix.
    QVERIFY(error.text.size() > withoutReason.size());
    QCOMPARE(readFile(setupPath()), localContent);
    QCOMPARE(readFile(backupPath()), oldBackupContent);
    // Still exactly the two original files, so a failed copy leaves nothing behind.
    QCOMPARE(QDir(officePath()).entryList(QDir::Files | QDir::Hidden).size(), 2);
}

void TestSetupDistribution::failedBackupLeavesSetupAlone() {
    QVERIFY(QFile::remove(backupPath()));
    // A non-empty directory takes the backup's name, so it can neither be removed nor overwritten
    // by a file.
    QVERIFY(QDir().mkpath(backupPath() + QStringLiteral("/occupied")));
    m_messages.answer(true);
    QCOMPARE(distribute(masterPath()), Result::Failed);
    QCOMPARE(m_messages.texts(),
             QStringList({question, QStringLiteral("Unable to create setup_.ini backup file.")}));
    QCOMPARE(readFile(setupPath()), localContent);
    // The blocked backup is a directory and is not listed as a file; Setup.ini is untouched and no
    // stray file was created.
    QCOMPARE(QDir(officePath()).entryList(QDir::Files | QDir::Hidden),
             QStringList{QStringLiteral("Setup.ini")});
}

QTEST_GUILESS_MAIN(TestSetupDistribution)
#include "tst_setupdistribution.moc"
