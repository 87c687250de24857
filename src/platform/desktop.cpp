/*
 * Each entry point first checks the recorder held by recorder(). When one is set, the call is only
 * reported to it and nothing is launched. setRecorder replaces the recorder for every later call.
 */
#include "platform/desktop.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

namespace desktop {
namespace {
// A function-local static, so the recorder exists on first use; an empty std::function means no
// recorder is set.
Recorder &recorder()
{
    static Recorder r;
    return r;
}
} // namespace

void setRecorder(Recorder r) { recorder() = std::move(r); }

void open(const QString &pathOrUrl)
{
    if (recorder()) {
        recorder()("open", pathOrUrl);
        return;
    }
    // Text with a scheme separator or a mailto: prefix is an address. Any other text is a path,
    // made absolute against the current directory before it becomes a file URL.
    const bool isUrl = pathOrUrl.contains("://") || pathOrUrl.startsWith("mailto:");
    const QUrl url = isUrl ? QUrl(pathOrUrl) : QUrl::fromLocalFile(QFileInfo(pathOrUrl).absoluteFilePath());
    QDesktopServices::openUrl(url);
}

void startProgram(const QString &role)
{
    if (recorder()) {
        recorder()("start", role);
        return;
    }
    // The first program of each list that the machine has.
    static const QStringList calculators = {"gnome-calculator", "kcalc", "galculator", "mate-calc", "xcalc"};
    static const QStringList editors = {"gnome-text-editor", "gedit", "kate", "kwrite", "mousepad", "pluma", "xed",
                                        "leafpad", "xedit"};
    // Any role other than "calculator" picks the editors; when none of the listed programs is
    // found, nothing starts.
    const QStringList &list = role == "calculator" ? calculators : editors;
    for (const QString &p : list) {
        const QString exe = QStandardPaths::findExecutable(p);
        if (!exe.isEmpty()) {
            QProcess::startDetached(exe, {});
            return;
        }
    }
}

} // namespace desktop
