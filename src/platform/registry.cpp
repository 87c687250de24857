/*
 * Keeps registry-style values in an INI file in the configuration folder, with one section per
 * root and upper-cased subkey. setValue always stores the value first. Only for the Run key under
 * HKEY_LOCAL_MACHINE or HKEY_CURRENT_USER does it also keep a desktop autostart entry in step with
 * it: data that is not empty writes an entry whose Exec line starts that command, and empty data
 * deletes the entry. value reads from the same section that setValue writes to.
 */
#include "platform/registry.h"

#include "platform/inifile.h"
#include "platform/paths.h"
#include "platform/savefile.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

namespace registry {
namespace {

// Compared ignoring case by isRunKey, so a subkey written in mixed case still counts as the Run
// key.
const char *const kRun = "SOFTWARE\\MICROSOFT\\WINDOWS\\CURRENTVERSION\\RUN";

QString storeFile()
{
    return paths::configFolder() + QStringLiteral("/Veltra e Estoque/registro.ini");
}

bool isRunKey(const QString &root, const QString &subkey)
{
    // Only these two roots mirror the Run key to autostart; a Run subkey under any other root is
    // stored in the INI file and nothing more.
    return (root == QLatin1String("HKEY_LOCAL_MACHINE") || root == QLatin1String("HKEY_CURRENT_USER")) &&
           subkey.compare(QLatin1String(kRun), Qt::CaseInsensitive) == 0;
}

QString section(const QString &root, const QString &subkey)
{
    // The subkey is upper-cased but the root is not, so "HKEY_CURRENT_USER" with "Software\X"
    // gives the section "HKEY_CURRENT_USER\SOFTWARE\X", and subkeys that differ only in case share
    // a section.
    return subkey.isEmpty() ? root : root + '\\' + subkey.toUpper();
}

// Desktop entries quote arguments with spaces and escape quotes and backslashes.
QString execLine(const QString &command)
{
    // Backslashes are doubled first; if this came later, the backslashes added by the other
    // escapes would be doubled again. Example: a"b becomes "a\"b".
    QString c = command;
    c.replace('\\', QLatin1String("\\\\"))
        .replace('"', QLatin1String("\\\""))
        .replace('`', QLatin1String("\\`"))
        .replace('$', QLatin1String("\\$"));
    return '"' + c + '"';
}

// The program's desktop entry, shipped with it, with the command to start.
QStringList autostartLines(const QString &command)
{
    QStringList lines;
    // The entry is read from the program's resources; when it is missing or empty, three minimal
    // lines stand in for it.
    QFile shipped(QStringLiteral(":/desktop/fenvora.desktop"));
    if (shipped.open(QIODevice::ReadOnly))
        lines = QString::fromUtf8(shipped.readAll()).split('\n', Qt::SkipEmptyParts);
    if (lines.isEmpty())
        lines = {"[Desktop Entry]", "Type=Application", "Name=Fenvora"};
    bool exec = false;
    // Every Exec= line is replaced with the quoted command; one is appended only when the entry
    // has none.
    for (QString &l : lines) {
        if (l.startsWith(QLatin1String("Exec="))) {
            l = "Exec=" + execLine(command);
            exec = true;
        }
    }
    if (!exec)
        lines << "Exec=" + execLine(command);
    lines << QStringLiteral("X-GNOME-Autostart-enabled=true");
    return lines;
}

// The entry names its icon; the icon goes where the desktop looks for it.
void installIcon()
{
    const QString dir = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
                        QStringLiteral("/icons/hicolor/scalable/apps");
    const QString target = dir + QStringLiteral("/fenvora.svg");
    // An icon that is already installed is left as it is, and a folder that cannot be made skips
    // the icon without any error.
    if (QFile::exists(target) || !QDir().mkpath(dir))
        return;
    QFile icon(QStringLiteral(":/desktop/fenvora.svg"));
    if (icon.open(QIODevice::ReadOnly))
        savefile::write(target, icon.readAll()); // without it the entry still starts the program
}

} // namespace

bool isRoot(const QString &root)
{
    // An exact, case-sensitive match against the seven predefined root names.
    static const QStringList roots = {"HKEY_CLASSES_ROOT", "HKEY_CURRENT_USER",     "HKEY_LOCAL_MACHINE",
                                      "HKEY_USERS",        "HKEY_PERFORMANCE_DATA", "HKEY_CURRENT_CONFIG",
                                      "HKEY_DYN_DATA"};
    return roots.contains(root);
}

QString autostartFile(const QString &name)
{
    // Each character other than a letter, digit, '-' or '_' becomes '_', and the result is
    // lower-cased, so "Meu App.exe" gives "meu_app_exe.desktop"; different names can therefore map
    // to the same file.
    QString safe = name;
    for (QChar &c : safe)
        if (!c.isLetterOrNumber() && c != '-' && c != '_')
            c = '_';
    return paths::configFolder() + QStringLiteral("/autostart/") + safe.toLower() + QStringLiteral(".desktop");
}

bool setValue(const QString &root, const QString &subkey, const QString &name, const QString &data, QString *error)
{
    QDir().mkpath(paths::configFolder() + QStringLiteral("/Veltra e Estoque"));
    // The INI value is written before the autostart entry, so a failed entry write still leaves
    // the value stored.
    if (!ini::write(section(root, subkey), name, data, storeFile(), error))
        return false;
    if (!isRunKey(root, subkey))
        return true;
    const QString file = autostartFile(name);
    // The result of removing the file is ignored; an empty value always reports success.
    if (data.isEmpty()) {
        QFile::remove(file);
        return true;
    }
    QDir().mkpath(paths::configFolder() + QStringLiteral("/autostart"));
    installIcon();
    // Lines are joined with LF, a final LF is added, and the text is encoded as UTF-8.
    return savefile::write(file, (autostartLines(data).join('\n') + '\n').toUtf8(), error);
}

QString value(const QString &root, const QString &subkey, const QString &name)
{
    // An empty QString is the default when the value is absent.
    return ini::read(section(root, subkey), name, QString(), storeFile(), 4096);
}

} // namespace registry
