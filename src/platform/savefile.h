#pragma once
// The one way the program writes a file: whole or not at all.
//
// The bytes go straight to a temporary file beside the target, with no buffer
// between them and the system, so a full disk or a size limit is seen at the
// write it cuts short; commit() syncs the file to disk and only then renames
// it over the target. Any failure (a write, the sync, the close, the rename)
// removes the temporary file and leaves the target as it was, and error()
// says why in Portuguese with the system's text after.
//
// A file that is replaced keeps its permissions; a new file gets the usual
// mode (the umask applies), or its owner's alone when asked (Access::OwnerOnly,
// which also narrows a replaced file). A symbolic link is followed: the file it
// names is replaced, the link stays.
#include <QByteArray>
#include <QString>
#include <optional>

namespace savefile {

enum class Access { Normal, OwnerOnly };

class SaveFile {
public:
    explicit SaveFile(const QString &path, Access access = Access::Normal);
    // Without commit(), the temporary file goes and the target stays.
    ~SaveFile();
    SaveFile(const SaveFile &) = delete;
    SaveFile &operator=(const SaveFile &) = delete;

    // Creates the temporary file; false (with error()) when it cannot.
    bool open();
    // Writes all of the bytes (a short write goes on with the rest); false
    // once anything failed, and every later write is refused.
    bool write(const char *data, qsizetype size);
    bool write(const QByteArray &bytes) { return write(bytes.constData(), bytes.size()); }
    // Syncs, closes and renames over the target; false (with error()) when any
    // step failed, and then the target is untouched.
    bool commit();
    // Drops what was written; the target stays.
    void cancel();
    // The reason of the first failure, empty while all went well.
    QString error() const { return error_; }
    const QString &path() const { return path_; }

private:
    bool fail(const QString &what, int err);
    QString path_;   // as given, for the messages
    QString target_; // the file replaced (a link's file)
    QString temp_;
    Access access_;
    int fd_ = -1;
    qint64 written_ = 0;
    QString error_;
};

// Writes `bytes` as the whole file. False with *error set when it could not.
bool write(const QString &path, const QByteArray &bytes, QString *error = nullptr, Access access = Access::Normal);

// Puts a finished file that another writer made beside `target` (a database
// copy) in its place: synced to the disk, renamed over `target` at once, the
// rename synced with its folder. False with *error set when it could not; the
// file stays where it was.
bool place(const QString &file, const QString &target, QString *error = nullptr);

// Failures on demand, so that tests can show what a full disk or a failing
// sync or rename does to a caller. Not for the program's own use.
namespace testing {
enum class Step { Open, Write, Sync, Close, Rename };
struct Fault {
    Step step;
    int error;        // the errno the step fails with
    qint64 after = 0; // Write: bytes accepted first (a write across them is cut short)
};
// Every writer fails so until clear() (or a new fault).
void inject(const Fault &fault);
void clear();
} // namespace testing

} // namespace savefile
