/*
 * Gives each test an isolated setup. fresh() closes the forms and the connection, then points the
 * data, config and settings paths at a new temporary folder. It also installs scripted dialogs, a
 * desktop recorder, a cleared clock and a null printer. root() and desktopCalls() read the
 * file-scope folder and log that fresh() leaves behind.
 */
#include "testenv.h"

#include "data/conexao.h"
#include "output/impressora.h"
#include "platform/clock.h"
#include "platform/desktop.h"
#include "platform/dialogs.h"
#include "platform/forms.h"
#include "shell/startup.h"

#include <QApplication>
#include <QDir>
#include <QSettings>

namespace testenv {
namespace {
std::unique_ptr<QTemporaryDir> g_dir;
QStringList g_calls;
} // namespace

QString fresh()
{
    forms::closeAll();
    // Posted events and deferred deletions are flushed so that closed forms are destroyed before
    // the connection is released.
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    data::liberarconexao();
    // Assigning drops the previous QTemporaryDir, which by default removes its folder.
    g_dir = std::make_unique<QTemporaryDir>();
    const QString base = g_dir->path();
    QDir().mkpath(base + "/data");
    QDir().mkpath(base + "/config");
    qputenv("XDG_DATA_HOME", (base + "/data").toUtf8());
    qputenv("XDG_CONFIG_HOME", (base + "/config").toUtf8());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, base + "/config");
    startup::nameApplication();
    dlg::setScripted(true);
    g_calls.clear();
    desktop::setRecorder([](const QString &what, const QString &target) { g_calls << what + " " + target; });
    appclock::set(QDateTime());
    printing::printToNothing(); // no test reaches a real printer
    return base;
}

// Empty before the first fresh().
QString root() { return g_dir ? g_dir->path() : QString(); }
QStringList desktopCalls() { return g_calls; }

} // namespace testenv
