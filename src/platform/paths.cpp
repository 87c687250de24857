#include "platform/paths.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

namespace paths {

QString programFolder()
{
    const QString dir = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    QDir().mkpath(dir);
    return QDir::cleanPath(dir);
}

QString programFile(const QString &name) { return programFolder() + '/' + name; }

QString configFolder()
{
    const QString dir = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    QDir().mkpath(dir);
    return QDir::cleanPath(dir);
}

void prepareProgramFolder()
{
    for (const char *name : {"dicas.txt", "fundo.gif"}) {
        const QString target = programFile(QString::fromLatin1(name));
        if (!QFile::exists(target)) {
            QFile::copy(QStringLiteral(":/program/") + QString::fromLatin1(name), target);
            QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
        }
    }
}

} // namespace paths
