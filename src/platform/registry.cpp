#include "platform/registry.h"

#include "platform/inifile.h"
#include "platform/paths.h"
#include "platform/textfile.h"

#include <QDir>
#include <QFile>

namespace registry {
namespace {

const char *const kRun = "SOFTWARE\\MICROSOFT\\WINDOWS\\CURRENTVERSION\\RUN";

QString storeFile() { return paths::configFolder() + QStringLiteral("/Veltra e Estoque/registro.ini"); }

bool isRunKey(const QString &root, const QString &subkey)
{
    return (root == QLatin1String("HKEY_LOCAL_MACHINE") || root == QLatin1String("HKEY_CURRENT_USER")) &&
           subkey.compare(QLatin1String(kRun), Qt::CaseInsensitive) == 0;
}

QString section(const QString &root, const QString &subkey)
{
    return subkey.isEmpty() ? root : root + '\\' + subkey.toUpper();
}

// Desktop entries quote arguments with spaces and escape quotes and backslashes.
QString execLine(const QString &command)
{
    QString c = command;
    c.replace('\\', QLatin1String("\\\\")).replace('"', QLatin1String("\\\"")).replace('`', QLatin1String("\\`"))
        .replace('$', QLatin1String("\\$"));
    return '"' + c + '"';
}

} // namespace

bool isRoot(const QString &root)
{
    static const QStringList roots = {"HKEY_CLASSES_ROOT", "HKEY_CURRENT_USER",     "HKEY_LOCAL_MACHINE",
                                      "HKEY_USERS",        "HKEY_PERFORMANCE_DATA", "HKEY_CURRENT_CONFIG",
                                      "HKEY_DYN_DATA"};
    return roots.contains(root);
}

QString autostartFile(const QString &name)
{
    QString safe = name;
    for (QChar &c : safe)
        if (!c.isLetterOrNumber() && c != '-' && c != '_')
            c = '_';
    return paths::configFolder() + QStringLiteral("/autostart/") + safe.toLower() + QStringLiteral(".desktop");
}

void setValue(const QString &root, const QString &subkey, const QString &name, const QString &data)
{
    QDir().mkpath(paths::configFolder() + QStringLiteral("/Veltra e Estoque"));
    ini::write(section(root, subkey), name, data, storeFile());
    if (!isRunKey(root, subkey))
        return;
    const QString file = autostartFile(name);
    if (data.isEmpty()) {
        QFile::remove(file);
        return;
    }
    QDir().mkpath(paths::configFolder() + QStringLiteral("/autostart"));
    const QStringList lines = {"[Desktop Entry]", "Type=Application", "Name=Fenvora", "Exec=" + execLine(data),
                               "X-GNOME-Autostart-enabled=true"};
    QFile f(file);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write((lines.join('\n') + '\n').toUtf8());
}

QString value(const QString &root, const QString &subkey, const QString &name)
{
    return ini::read(section(root, subkey), name, QString(), storeFile(), 4096);
}

} // namespace registry
