// The file writer under faults: whatever step fails, the file that was there
// stays byte for byte, nothing is left beside it, and the reason is given.

#include "filelimit.h"
#include "platform/savefile.h"
#include "platform/textfile.h"
#include "testenv.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

using savefile::Access;
using savefile::SaveFile;
using Step = savefile::testing::Step;

Q_DECLARE_METATYPE(Step)
Q_DECLARE_METATYPE(Access)

namespace {

// Reads the whole file. A file that cannot be opened gives an empty array, so a missing file
// compares as empty content instead of failing here.
QByteArray bytesOf(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Creates or truncates the file with the given bytes, then sets its permission bits explicitly so
// the result does not depend on the umask. A failed check here returns from this helper only; the
// test is already marked failed.
void put(const QString &path, const QByteArray &bytes, mode_t mode = 0644)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(f.write(bytes), bytes.size());
    f.close();
    QCOMPARE(::chmod(QFile::encodeName(path).constData(), mode), 0);
}

mode_t modeOf(const QString &path)
{
    struct stat st {};
    // Masking with 07777 keeps the permission, setuid, setgid and sticky bits and drops the file
    // type. A failed stat gives mode_t(-1), which matches none of the modes compared in
    // permissions().
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode & 07777 : mode_t(-1);
}

QStringList entries(const QString &folder)
{
    // Hidden and system entries are included, so a leftover temporary file shows up even if its
    // name starts with a dot. The list comes in QDir's default name order, which the literal lists
    // compared against rely on.
    return QDir(folder).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
}

mode_t currentUmask()
{
    // The umask can only be read by setting it, so it is set to 0 and restored at once. Without
    // the second call, every later file in the process would be created with no mask.
    const mode_t m = ::umask(0);
    ::umask(m);
    return m;
}

// Twenty lines of 20 bytes each, with CRLF ends, make 400 bytes. A byte comparison then also
// catches truncation or any line-end translation.
const QByteArray kOld = QByteArray("the file as it was\r\n").repeated(20);

} // namespace

class SaveFileTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { testenv::fresh(); }
    // Runs after every test function, even one that failed a check, so savefile::testing state set
    // by inject() in faults() does not reach the next function.
    void cleanup() { savefile::testing::clear(); }

    // Every step that can fail, over an existing file and where none was.
    void faults_data()
    {
        // The step at which the fault is injected.
        QTest::addColumn<Step>("step");
        // The errno the failing step reports; the message must end with Qt's text for it.
        QTest::addColumn<int>("err");
        // For Write faults, the byte count the write reaches before failing.
        QTest::addColumn<qint64>("after");
        // The expected prefix of the error message.
        QTest::addColumn<QString>("reason");
        QTest::newRow("cannot create") << Step::Open << EACCES << qint64(0) << "não foi possível criar o arquivo em";
        QTest::newRow("disk full at once") << Step::Write << ENOSPC << qint64(0) << "a gravação parou após 0 bytes";
        QTest::newRow("disk full mid-write")
            << Step::Write << ENOSPC << qint64(100) << "a gravação parou após 100 bytes";
        // The loop below writes 30 chunks of 256 bytes, 7680 bytes in all. 5000 falls inside the
        // 20th chunk (bytes 4864 to 5119), so the failure follows 19 full writes.
        QTest::newRow("disk full in a later write")
            << Step::Write << EIO << qint64(5000) << "a gravação parou após 5000 bytes";
        QTest::newRow("sync") << Step::Sync << EIO << qint64(0) << "o disco não confirmou a gravação";
        QTest::newRow("close") << Step::Close << EDQUOT << qint64(0) << "a gravação não foi concluída";
        QTest::newRow("rename") << Step::Rename << EROFS << qint64(0) << "não foi possível pôr o novo arquivo em";
    }
    void faults()
    {
        QFETCH(Step, step);
        QFETCH(int, err);
        QFETCH(qint64, after);
        QFETCH(QString, reason);
        // Each row runs twice, over an existing file and where none was. Separate folders let
        // entries() check each case on its own.
        for (const bool existing : {true, false}) {
            const QString folder = testenv::root() + (existing ? "/old" : "/new");
            QVERIFY(QDir().mkpath(folder));
            const QString path = folder + "/r.txt";
            if (existing)
                put(path, kOld);
            // The fault is set before the SaveFile exists, so even the Open step can be hit.
            savefile::testing::inject({step, err, after});
            SaveFile f(path);
            bool ok = f.open();
            // Once open or any write fails, ok stays false: no more writes run and commit() is
            // skipped, as a caller checking results would do.
            for (int i = 0; ok && i < 30; ++i)
                ok = f.write(QByteArray(256, 'n'));
            ok = ok && f.commit();
            QVERIFY(!ok);
            // The message begins with the row's reason.
            QVERIFY2(f.error().startsWith(reason), qPrintable(f.error()));
            // The message ends with ": " and the system's text for the injected errno.
            QVERIFY2(f.error().endsWith(": " + qt_error_string(err)), qPrintable(f.error()));
            QVERIFY(!f.write("x", 1)); // nothing more goes in
            // No temporary file is left behind. Where no file existed, the folder stays empty.
            QCOMPARE(entries(folder), existing ? QStringList{"r.txt"} : QStringList{});
            if (existing)
                QCOMPARE(bytesOf(path), kOld);
        }
        // The shared writers give the same.
        const QString path = testenv::root() + "/old/r.txt";
        QString error;
        // 6000 characters here and 1000 lines of 80 below both pass the largest "after" of 5000. A
        // Write fault is therefore reached by the shared writers too, with the injected fault
        // still in place.
        QVERIFY(!textfile::writeLines(path, {QString(6000, 'n')}, &error));
        QVERIFY(error.startsWith(reason));
        textfile::LineWriter w(path);
        // When the Open step fails, nothing is written, and commit() must still report the
        // failure.
        if (w.open())
            for (int i = 0; i < 1000; ++i)
                w.line(QString(80, 'n'));
        QVERIFY(!w.commit());
        QVERIFY(w.error().startsWith(reason));
        QCOMPARE(bytesOf(path), kOld);
        QCOMPARE(entries(testenv::root() + "/old"), QStringList{"r.txt"});
    }

    // The kernel cutting a write short (a file-size limit): the writer goes
    // on with the rest, meets the refusal and keeps the old file.
    void cutOffByTheSystem()
    {
        const QString path = testenv::root() + "/r.html";
        put(path, kOld);
        QString error;
        textfile::LineWriter w(path);
        {
            // Scoped to this block, so the final writeText after it runs without the limit.
            FileSizeLimit limit(40);
            QVERIFY(w.open());
            for (int i = 0; i < 20; ++i)
                w.line(QStringLiteral("<tr><td>linha %1</td></tr>").arg(i));
            QVERIFY(!w.commit());
            QVERIFY(!textfile::writeText(path, QString(500, 'n'), &error));
        }
        // Both writers must give the same text: stopped at the limit of 40 bytes, with EFBIG's
        // reason.
        const QString expected = "a gravação parou após 40 bytes: " + qt_error_string(EFBIG);
        QCOMPARE(w.error(), expected);
        QCOMPARE(error, expected);
        QCOMPARE(bytesOf(path), kOld);
        // A temporary file named after the target would also contain "r.html". This filter
        // therefore also proves that nothing was left beside the file.
        QCOMPARE(entries(testenv::root()).filter("r.html"), QStringList{"r.html"});

        // Without the limit the same text goes in whole.
        QVERIFY(textfile::writeText(path, QString(500, 'n'), &error));
        QCOMPARE(bytesOf(path), QByteArray(500, 'n'));
    }

    // A replaced file keeps its mode, a new one gets the usual one; a private
    // file is its owner's alone from its first byte, also over a shared one.
    void permissions_data()
    {
        QTest::addColumn<int>("before"); // -1: no file
        QTest::addColumn<Access>("access");
        QTest::addColumn<int>("after");
        // A new file gets 0666 minus the umask; with a umask of 022 that is 0644.
        const int usual = 0666 & ~int(currentUmask());
        QTest::newRow("new") << -1 << Access::Normal << usual;
        QTest::newRow("replaced, group only") << 0640 << Access::Normal << 0640;
        QTest::newRow("replaced, everyone") << 0666 << Access::Normal << 0666;
        QTest::newRow("new, private") << -1 << Access::OwnerOnly << 0600;
        // A private writer narrows a 0644 file to 0600 rather than keeping the old mode.
        QTest::newRow("replaced shared, private") << 0644 << Access::OwnerOnly << 0600;
    }
    void permissions()
    {
        QFETCH(int, before);
        QFETCH(Access, access);
        QFETCH(int, after);
        const QString folder = testenv::root() + "/p";
        QVERIFY(QDir().mkpath(folder));
        const QString path = folder + "/anexo.txt";
        if (before >= 0)
            put(path, kOld, mode_t(before));
        SaveFile f(path, access);
        QVERIFY(f.open());
        QVERIFY(f.write("novo", 4));
        // The temporary file is the entry named "anexo.txt." plus a suffix. Its mode is checked
        // while the writer is still open, before commit().
        const QString tempFile = folder + '/' + entries(folder).filter(QRegularExpression("^anexo\\.txt\\.")).value(0);
        QCOMPARE(int(modeOf(tempFile)), after);
        QVERIFY(f.commit());
        // After the rename the file at the path carries the same mode the temporary file had.
        QCOMPARE(int(modeOf(path)), after);
        QCOMPARE(bytesOf(path), QByteArray("novo"));
        QCOMPARE(entries(folder), QStringList{"anexo.txt"});
    }

    // What the writer refuses before writing anything.
    void refusals()
    {
        QString error;
        // An empty name is refused with its own message before anything on disk is touched.
        QVERIFY(!savefile::write(QString(), "x", &error));
        QCOMPARE(error, QString("nome de arquivo vazio"));

        const QString missing = testenv::root() + "/no/such/folder/r.txt";
        QVERIFY(!savefile::write(missing, "x", &error));
        // The message quotes the folder the file would be created in, not the file path, followed
        // by ENOENT's text.
        QCOMPARE(error, "não foi possível criar o arquivo em \"" + testenv::root() +
                            "/no/such/folder\": " + qt_error_string(ENOENT));

        const QString folder = testenv::root() + "/pasta";
        QVERIFY(QDir().mkpath(folder + "/dentro"));
        QVERIFY(!savefile::write(folder, "x", &error));
        // A folder at the target path is refused with EISDIR. The folder and its contents stay as
        // they were.
        QCOMPARE(error, "não foi possível substituir \"" + folder + "\": " + qt_error_string(EISDIR));
        QCOMPARE(entries(folder), QStringList{"dentro"});
        QCOMPARE(entries(testenv::root()).filter("pasta"), QStringList{"pasta"});

        if (::geteuid() != 0) { // the superuser may write anything
            const QString locked = testenv::root() + "/locked.txt";
            // A read-only file in a writable folder is refused rather than replaced by a rename
            // over it.
            put(locked, kOld, 0444);
            QVERIFY(!savefile::write(locked, "x", &error));
            QVERIFY(error.startsWith("não foi possível substituir"));
            QCOMPARE(bytesOf(locked), kOld);
        }
    }

    // A link keeps pointing at the file it named, which gets the new text; a
    // writer dropped before commit() changes nothing.
    void linksAndDroppedWriters()
    {
        const QString real = testenv::root() + "/real.txt";
        const QString link = testenv::root() + "/link.txt";
        put(real, kOld);
        QVERIFY(QFile::link(real, link));
        {
            SaveFile f(link);
            QVERIFY(f.open());
            QVERIFY(f.write("meio", 4));
        }
        QCOMPARE(bytesOf(real), kOld);
        QCOMPARE(entries(testenv::root()).filter(".txt"), (QStringList{"link.txt", "real.txt"}));
        // Written through the link, the new text reaches the file the link names, and the link
        // stays a link.
        QVERIFY(savefile::write(link, "novo"));
        QVERIFY(QFileInfo(link).isSymLink());
        QCOMPARE(bytesOf(real), QByteArray("novo"));
    }
};

FENVORA_TEST_MAIN(SaveFileTest)
#include "savefile_test.moc"
