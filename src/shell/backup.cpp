#include "shell/backup.h"

#include "data/conexao.h"
#include "data/schema.h"
#include "data/settings.h"
#include "platform/dialogs.h"
#include "platform/savefile.h"
#include "shell/frmprincipal.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

namespace backup {
namespace {

const QString kFiltro = QStringLiteral("Arquivo de banco de dados(*.vldat)|*.vldat");

QByteArray chave()
{
    return settings::get(settings::key::ChaveBanco).toUtf8();
}

data::DbError falhaGravar(const QString &caminho, const QString &motivo)
{
    return data::DbError(
        QStringLiteral("Não foi possível gravar o arquivo '%1': %2").arg(QDir::toNativeSeparators(caminho), motivo));
}

// A database made beside its destination; removed unless it was renamed into place.
class Temporario {
public:
    explicit Temporario(const QString &destino)
    {
        const QFileInfo d(destino);
        QTemporaryFile f(d.absolutePath() + '/' + d.fileName() + QStringLiteral(".XXXXXX.tmp"));
        f.setAutoRemove(false);
        if (!f.open())
            throw data::DbError(QStringLiteral("Não foi possível criar um arquivo na pasta '%1': %2")
                                    .arg(QDir::toNativeSeparators(d.absolutePath()), f.errorString()));
        caminho_ = f.fileName();
    }
    ~Temporario()
    {
        if (!caminho_.isEmpty()) {
            QFile::remove(caminho_);
            QFile::remove(caminho_ + QStringLiteral("-journal"));
        }
    }
    Temporario(const Temporario &) = delete;
    Temporario &operator=(const Temporario &) = delete;

    const QString &caminho() const { return caminho_; }

    // Puts the file on the disk and renames it to `destino`, replacing it at
    // once (never half of it). A replaced file keeps its permissions; a new
    // one is private to the user.
    void colocar(const QString &destino)
    {
        if (QFileInfo::exists(destino))
            QFile::setPermissions(caminho_, QFileInfo(destino).permissions());
        QString motivo;
        if (!savefile::place(caminho_, destino, &motivo))
            throw falhaGravar(destino, motivo);
        caminho_.clear();
    }

private:
    QString caminho_;
};

// The database file in use, locked against every other instance (none is
// halfway through a save, whose journal would lie beside the file that
// replaces it); the lock lasts as long as the connection. Null when the file
// is no database that can be locked (missing, empty, damaged, another key):
// then nobody can be saving into it.
std::shared_ptr<data::Database> travar(const QString &vivo, const QByteArray &chave)
{
    try {
        auto db = data::Database::open(vivo, chave, data::Database::Mode::Existing);
        db->execScript(QStringLiteral("BEGIN EXCLUSIVE"));
        return db;
    } catch (const data::DbError &e) {
        if (e.damagedFile() || e.cannotOpen())
            return nullptr;
        throw;
    }
}

// A file that opens read-only with the key, passes the quick check and can
// serve as the program's database; the connection and its schema version.
struct Conferido {
    std::shared_ptr<data::Database> db;
    int versao = 0;
};

Conferido abrirConferido(const QString &arquivo, const QByteArray &chave)
{
    const QString nome = QDir::toNativeSeparators(arquivo);
    if (!QFileInfo(arquivo).isFile())
        throw data::DbError(QStringLiteral("Não foi possível encontrar o arquivo '%1'.").arg(nome));
    Conferido c;
    try {
        c.db = data::Database::open(arquivo, chave, data::Database::Mode::ReadOnly);
    } catch (const data::DbError &e) {
        throw data::DbError(e.message() + QStringLiteral(" (%1)").arg(nome), e.code());
    }
    const QString r = c.db->scalar(QStringLiteral("PRAGMA quick_check")).toString();
    if (r != QLatin1String("ok"))
        throw data::DbError(QStringLiteral("O arquivo '%1' está danificado (%2).").arg(nome, r));
    const QString falta = schema::falta(*c.db);
    if (!falta.isEmpty())
        throw data::DbError(QStringLiteral("O arquivo '%1' %2").arg(nome, falta));
    c.versao = c.db->scalar(QStringLiteral("PRAGMA user_version")).toInt();
    return c;
}

void reconectar(frmprincipal *janela)
{
    data::abrirconexao();
    if (!janela)
        return;
    janela->listarpagar();
    janela->listarreceber();
    janela->listarbancario();
    janela->listarbancos();
}

void erro(const data::DbError &e)
{
    dlg::msgbox(QStringLiteral("Ocorreu o seguinte erro: ") + e.message(), dlg::Critical, QStringLiteral("Erro"));
}

} // namespace

int conferir(const QString &arquivo, const QByteArray &chave)
{
    return abrirConferido(arquivo, chave).versao;
}

void copiar(const QString &destino)
{
    const QByteArray k = chave();
    // The book in use, reopened first when another file was put in its place.
    data::abrirconexao();
    Temporario t(destino);
    data::copiarArquivo(data::conexao(), t.caminho(), k);
    conferir(t.caminho(), k);
    // A backup onto the database file itself replaces it, as a restore does.
    const data::Identidade id = data::identidade(destino);
    const auto trava = id.existe && id == data::identidade(data::conexao().path()) ? travar(destino, k) : nullptr;
    t.colocar(destino);
}

void restaurar(const QString &origem)
{
    const QByteArray k = chave();
    const Conferido o = abrirConferido(origem, k);
    const QString vivo = data::arquivobanco().caminho;
    const data::Identidade id = data::identidade(origem);
    if (id.existe && id == data::identidade(vivo))
        return; // the book in use is that file
    data::liberarconexao();
    Temporario t(vivo);
    data::copiarArquivo(*o.db, t.caminho(), k);
    if (o.versao < schema::kVersion)
        schema::ensure(*data::Database::open(t.caminho(), k, data::Database::Mode::Existing), false);
    conferir(t.caminho(), k);
    const auto trava = travar(vivo, k);
    t.colocar(vivo);
}

void realizarbackup()
{
    const QString destino = dlg::saveFile(QStringLiteral("Realizar backup do banco de dados"), kFiltro);
    if (destino.isEmpty())
        return;
    try {
        copiar(destino);
    } catch (const data::DbError &e) {
        if (e.closedConnection())
            return; // the open that failed has said why
        erro(e);
        reconectar(nullptr);
        return;
    }
    dlg::msgbox(QStringLiteral("Backup realizado com sucesso!"), dlg::Information, QStringLiteral("Backup"));
    reconectar(nullptr);
}

void restaurarbackup(frmprincipal *janela)
{
    const QString origem = dlg::openFile(QStringLiteral("Restaurar backup do banco de dados"), kFiltro);
    if (origem.isEmpty())
        return;
    try {
        restaurar(origem);
    } catch (const data::DbError &e) {
        erro(e);
        reconectar(janela);
        return;
    }
    dlg::msgbox(QStringLiteral("Backup restaurado com sucesso!"), dlg::Information, QStringLiteral("Backup"));
    reconectar(janela);
}

} // namespace backup
