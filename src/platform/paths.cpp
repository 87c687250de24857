#include "platform/paths.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

// The shipped files live in the core library's resources; a static library
// keeps them only when something names them.
static void initResources()
{
    Q_INIT_RESOURCE(resources);
}

namespace paths {
namespace {
const struct ResourcesInit {
    ResourcesInit() { initResources(); }
} resourcesInit;
} // namespace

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
