#include "data/conexao.h"

#include "data/schema.h"
#include "data/settings.h"
#include "platform/dialogs.h"
#include "platform/paths.h"

#include <QFile>
#include <QFileInfo>

namespace data {
namespace {

std::shared_ptr<Database> &current()
{
    static std::shared_ptr<Database> db = Database::closed();
    return db;
}

// A file of length zero is what a start stopped before its first commit
// leaves: it counts as no file.
bool presente(const QString &path)
{
    const QFileInfo f(path);
    return f.exists() && (!f.isFile() || f.size() > 0);
}

// Makes the program folder's database whole under a temporary name and gives
// it its own name only once its tables are committed, so a start stopped
// halfway never leaves a file that looks like a database.
void criarLocal(const QString &path, const QByteArray &key)
{
    const QString novo = path + QStringLiteral(".novo");
    for (const QString &f : {novo, novo + "-journal"})
        QFile::remove(f);
    if (QFileInfo::exists(path)) { // empty: the rest of a stopped first start
        QFile::remove(path + "-journal");
        if (!QFile::remove(path))
            throw DbError(QStringLiteral("Não foi possível substituir o arquivo vazio '%1'.").arg(path));
    }
    try {
        auto db = Database::open(novo, key, Database::Mode::Create);
        schema::ensure(*db, true);
    } catch (const DbError &) {
        QFile::remove(novo);
        QFile::remove(novo + "-journal");
        throw;
    }
    if (!QFile::rename(novo, path)) {
        QFile::remove(novo);
        throw DbError(QStringLiteral("Não foi possível criar o arquivo '%1'.").arg(path));
    }
}

} // namespace

QString caminhoBanco()
{
    const QString v = settings::get(settings::key::RedeLocal);
    if (v == QLatin1String("SemRede"))
        return paths::programFile(QStringLiteral("dados.vldat"));
    return v;
}

Database &conexao()
{
    return *current();
}

void abrirconexao()
{
    const bool local = settings::get(settings::key::RedeLocal) == QLatin1String("SemRede");
    const QString path = caminhoBanco();
    auto &db = current();
    if (db->isOpen() && presente(path) && QFileInfo(db->path()) == QFileInfo(path))
        return;
    db = Database::closed();
    // Only the program folder's own file is made when it is missing; a
    // network location that names no file fails.
    const bool criar = local && !presente(path);
    try {
        const QByteArray key = settings::get(settings::key::ChaveBanco).toUtf8();
        if (criar) {
            criarLocal(path, key);
            // On the first start the new file is expected; after that (a
            // network file that failed, a file gone from the program folder)
            // the user is told that the program now works on an empty one.
            if (settings::has(QString::fromUtf8(settings::key::RedeLocal.section),
                              QString::fromUtf8(settings::key::RedeLocal.name)))
                dlg::msgbox(QStringLiteral("Não havia um banco de dados em '%1': um novo banco de dados, vazio, foi "
                                           "criado nesse local e será usado a partir de agora.")
                                .arg(path),
                            dlg::Exclamation, QStringLiteral("Aviso"));
        }
        auto opened = Database::open(path, key, Database::Mode::Existing);
        schema::ensure(*opened, false);
        db = std::move(opened);
    } catch (const DbError &e) {
        dlg::msgbox(QStringLiteral("Ocorreu o seguinte erro ao tentar abrir o banco de dados: ") + e.message(),
                    dlg::Critical, QStringLiteral("Erro"));
        // A file that another program holds for too long is still the right
        // file: the location is kept for the next try.
        if (!e.locked())
            settings::set(settings::key::RedeLocal, QStringLiteral("SemRede"));
    }
}

void fecharconexao() {}

ArquivoBanco arquivobanco()
{
    const Database &db = *current();
    ArquivoBanco a;
    a.caminho = db.isOpen() ? db.path() : caminhoBanco();
    const QFileInfo f(a.caminho);
    if (f.isFile())
        a.tamanho = f.size();
    return a;
}

void liberarconexao()
{
    current() = Database::closed();
}

} // namespace data
