/*
 * Writes files whole or not at all. SaveFile::open resolves the target (the file behind a symbolic
 * link), refuses anything that is not a writable regular file, and creates a temporary file with a
 * unique name beside it. write sends the bytes with unbuffered ::write calls. commit syncs the
 * file, closes it, renames it over the target and syncs the folder. Every failure goes through
 * fail, which keeps the first reason and calls cancel to close the descriptor and unlink the
 * temporary file; the destructor calls cancel as well. The free write runs open, write and commit
 * in that order. place syncs and renames a file that is already finished. A fault set by
 * testing::inject makes one chosen step fail with a chosen errno in every writer.
 */
#include "platform/savefile.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace savefile {

namespace {

// Process-wide: every SaveFile and place() sees it until testing::clear() or another inject().
std::optional<testing::Fault> g_fault;

// The errno of an injected failure at `step`, or 0.
int injected(testing::Step step)
{
    // Callers treat a nonzero result as the errno of the step and skip the real system call.
    return g_fault && g_fault->step == step ? g_fault->error : 0;
}

QByteArray native(const QString &path)
{
    // POSIX calls take the path in the local 8-bit encoding.
    return QFile::encodeName(path);
}

QString reason(const QString &what, int err)
{
    // Gives "what: system text", for example the step's message followed by the text for ENOSPC.
    return what + QStringLiteral(": ") + qt_error_string(err);
}

// The file a save replaces: a link's file, so that the link stays a link.
QString resolve(const QString &path)
{
    const QFileInfo fi(path);
    if (fi.isSymLink()) {
        // A dangling link has no canonical path; its own absolute path is returned instead, so the
        // rename replaces the link itself.
        const QString real = fi.canonicalFilePath();
        if (!real.isEmpty())
            return real;
    }
    return fi.absoluteFilePath();
}

QString tempName(const QString &target)
{
    // 62 symbols and bounded(62) per position give six random characters, for example
    // "notes.txt.a9Xk2Q"; open() retries whenever the name is already taken.
    static const char digits[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QString name = target + QLatin1Char('.');
    for (int i = 0; i < 6; ++i)
        name += QLatin1Char(digits[QRandomGenerator::global()->bounded(int(sizeof digits - 1))]);
    return name;
}

// Renames `file` over `target`; 0, or the errno of the failed rename. The
// rename itself reaches the disk with its folder; the file is in place either
// way, so a failure there changes nothing for the caller.
int moveIn(const QString &file, const QString &target)
{
    const int err = injected(testing::Step::Rename);
    // An injected error is returned without attempting the rename.
    if (err || std::rename(native(file).constData(), native(target).constData()) != 0)
        return err ? err : errno;
    // Errors from opening or syncing the folder are ignored, because by this point the rename has
    // already happened.
    const int folder = ::open(native(QFileInfo(target).absolutePath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
    return 0;
}

} // namespace

SaveFile::SaveFile(const QString &path, Access access) : path_(path), access_(access) {}

SaveFile::~SaveFile()
{
    cancel();
}

bool SaveFile::fail(const QString &what, int err)
{
    // Only the first failure is kept; later calls still cancel but leave the message alone.
    if (error_.isEmpty())
        error_ = err ? reason(what, err) : what;
    cancel();
    return false;
}

bool SaveFile::open()
{
    // A second open() returns true while the file is open; after a failure it returns false
    // without retrying, since error_ is set.
    if (fd_ >= 0 || !error_.isEmpty())
        return fd_ >= 0;
    if (path_.isEmpty())
        return fail(QStringLiteral("nome de arquivo vazio"), 0);
    target_ = resolve(path_);
    const QString folder = QFileInfo(target_).absolutePath();

    struct stat old {};
    const bool exists = ::stat(native(target_).constData(), &old) == 0;
    // A directory or a special file at the target is refused before any temporary file exists.
    if (exists && S_ISDIR(old.st_mode))
        return fail(QStringLiteral("não foi possível substituir \"%1\"").arg(path_), EISDIR);
    if (exists && !S_ISREG(old.st_mode))
        return fail(QStringLiteral("\"%1\" não é um arquivo comum").arg(path_), 0);
    // A file made read-only is not replaced behind its owner's back.
    if (exists && ::access(native(target_).constData(), W_OK) != 0)
        return fail(QStringLiteral("não foi possível substituir \"%1\"").arg(path_), errno);

    // OwnerOnly gives 0600; in either case the umask applies when the file is created.
    const mode_t mode = access_ == Access::OwnerOnly ? 0600 : 0666;
    // Loops only on EEXIST. After more than a hundred collisions in a row, the last one is
    // reported as the failure.
    for (int tries = 0; fd_ < 0; ++tries) {
        if (const int err = injected(testing::Step::Open))
            return fail(QStringLiteral("não foi possível criar o arquivo em \"%1\"").arg(folder), err);
        temp_ = tempName(target_);
        fd_ = ::open(native(temp_).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd_ < 0 && (errno != EEXIST || tries > 100)) {
            const int err = errno;
            // Cleared so that cancel() does not unlink a file this call never created.
            temp_.clear();
            return fail(QStringLiteral("não foi possível criar o arquivo em \"%1\"").arg(folder), err);
        }
    }
    // Still empty: give it the replaced file's group (where the system lets
    // us) and permissions before any byte goes in.
    if (access_ == Access::Normal && exists) {
        // The result is ignored: an ordinary user usually cannot change the owner, and the
        // permissions below are copied regardless. The 0777 mask drops the setuid, setgid and
        // sticky bits.
        [[maybe_unused]] const int owned = ::fchown(fd_, old.st_uid, old.st_gid);
        if (::fchmod(fd_, old.st_mode & 0777) != 0)
            return fail(QStringLiteral("não foi possível criar o arquivo em \"%1\"").arg(folder), errno);
    }
    return true;
}

bool SaveFile::write(const char *data, qsizetype size)
{
    if (fd_ < 0) {
        if (error_.isEmpty())
            error_ = QStringLiteral("o arquivo não foi aberto");
        return false;
    }
    while (size > 0) {
        size_t n = size_t(size);
        ssize_t done;
        if (g_fault && g_fault->step == testing::Step::Write && written_ >= g_fault->after) {
            done = -1;
            errno = g_fault->error;
        } else {
            if (g_fault && g_fault->step == testing::Step::Write)
                n = std::min<size_t>(n, size_t(g_fault->after - written_));
            done = ::write(fd_, data, n);
        }
        // An interrupted write is retried with the same data.
        if (done < 0 && errno == EINTR)
            continue;
        // A write that returns 0 is reported as ENOSPC.
        if (done <= 0)
            return fail(QStringLiteral("a gravação parou após %1 bytes").arg(written_), done < 0 ? errno : ENOSPC);
        data += done;
        size -= done;
        written_ += done;
    }
    return true;
}

bool SaveFile::commit()
{
    if (fd_ < 0) {
        if (error_.isEmpty())
            error_ = QStringLiteral("o arquivo não foi aberto");
        return false;
    }
    int err = injected(testing::Step::Sync);
    // The sync comes before the close and the rename, so the target is never replaced by data that
    // has not reached the disk.
    if (err || ::fsync(fd_) != 0)
        return fail(QStringLiteral("o disco não confirmou a gravação"), err ? err : errno);
    err = injected(testing::Step::Close);
    const int closed = ::close(fd_);
    // Cleared at once so that cancel() never closes a descriptor number that may already be
    // reused.
    fd_ = -1;
    // Linux releases the descriptor even when close is interrupted.
    if (err || (closed != 0 && errno != EINTR))
        return fail(QStringLiteral("a gravação não foi concluída"), err ? err : errno);
    // A failed rename goes through fail(), whose cancel() unlinks the temporary file.
    if (const int e = moveIn(temp_, target_))
        return fail(QStringLiteral("não foi possível pôr o novo arquivo em \"%1\"").arg(path_), e);
    // Cleared so that the destructor's cancel() does not unlink a newer file that might take the
    // same name.
    temp_.clear();
    return true;
}

void SaveFile::cancel()
{
    // Safe to call repeatedly: each part runs only while its descriptor or name is still held.
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
    if (!temp_.isEmpty()) {
        ::unlink(native(temp_).constData());
        temp_.clear();
    }
}

bool write(const QString &path, const QByteArray &bytes, QString *error, Access access)
{
    SaveFile f(path, access);
    // Short-circuits: write() runs only after a successful open(), and commit() only after a
    // successful write().
    const bool ok = f.open() && f.write(bytes) && f.commit();
    if (!ok && error)
        *error = f.error();
    return ok;
}

bool place(const QString &file, const QString &target, QString *error)
{
    const auto failed = [&](const QString &what, int err) {
        if (error)
            *error = reason(what, err);
        return false;
    };
    // The file is opened read-only just to fsync it; an open failure is reported as the sync
    // failure, and an injected Sync fault also applies here.
    const int fd = ::open(native(file).constData(), O_RDONLY | O_CLOEXEC);
    int err = fd < 0 ? errno : injected(testing::Step::Sync);
    if (!err && ::fsync(fd) != 0)
        err = errno;
    if (fd >= 0)
        ::close(fd);
    if (err)
        return failed(QStringLiteral("o disco não confirmou a gravação de \"%1\"").arg(file), err);
    // On failure the file stays under its own name; nothing here removes it.
    if ((err = moveIn(file, target)))
        return failed(QStringLiteral("não foi possível pôr o novo arquivo em \"%1\"").arg(target), err);
    return true;
}

namespace testing {
void inject(const Fault &fault)
{
    // Replaces any earlier fault.
    g_fault = fault;
}
void clear()
{
    g_fault.reset();
}
} // namespace testing

} // namespace savefile
