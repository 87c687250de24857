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
    if (db->isOpen() && QFileInfo::exists(path) && QFileInfo(db->path()) == QFileInfo(path))
        return;
    db = Database::closed();
    // Only the program folder's own file is made when it is missing; a
    // network location that names no file fails.
    const bool create = local && !QFileInfo::exists(path);
    try {
        const QByteArray key = settings::get(settings::key::ChaveBanco).toUtf8();
        auto opened = Database::open(path, key, create ? Database::Mode::Create : Database::Mode::Existing);
        schema::ensure(*opened, create);
        db = std::move(opened);
    } catch (const DbError &e) {
        if (create)
            QFile::remove(path); // no half-made file stays behind
        dlg::msgbox(QStringLiteral("Ocorreu o seguinte erro ao tentar abrir o banco de dados: ") + e.message(),
                    dlg::Critical, QStringLiteral("Erro"));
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
