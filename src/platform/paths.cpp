#include "platform/paths.h"

#include "platform/savefile.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

// The shipped files live in the program library's resources, which the
// linker leaves out unless they are named: named here, once, for every
// program that prepares its folder.
static void loadResources()
{
    static bool loaded = false;
    if (!loaded) {
        Q_INIT_RESOURCE(resources);
        loaded = true;
    }
}

namespace paths {

QString programFolder()
{
    const QString dir = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    QDir().mkpath(dir);
    return QDir::cleanPath(dir);
}

QString programFile(const QString &name)
{
    return programFolder() + '/' + name;
}

QString configFolder()
{
    const QString dir = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    QDir().mkpath(dir);
    return QDir::cleanPath(dir);
}

void prepareProgramFolder()
{
    loadResources();
    for (const char *name : {"dicas.txt", "fundo.gif"}) {
        const QString target = programFile(QString::fromLatin1(name));
        if (QFile::exists(target))
            continue;
        QFile shipped(QStringLiteral(":/program/") + QString::fromLatin1(name));
        if (shipped.open(QIODevice::ReadOnly))
            savefile::write(target, shipped.readAll()); // whole or not at all: the next start tries again
    }
}

} // namespace paths
