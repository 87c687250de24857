#include "shell/backup.h"

#include "data/conexao.h"
#include "data/schema.h"
#include "data/settings.h"
#include "platform/dialogs.h"
#include "shell/frmprincipal.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace backup {
namespace {

const QString kFiltro = QStringLiteral("Arquivo de banco de dados(*.vldat)|*.vldat");

QByteArray chave()
{
    return settings::get(settings::key::ChaveBanco).toUtf8();
}

QString sistema()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

// A file made beside its destination; removed unless it was renamed into place.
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
        if (!caminho_.isEmpty())
            QFile::remove(caminho_);
    }
    Temporario(const Temporario &) = delete;
    Temporario &operator=(const Temporario &) = delete;

    const QString &caminho() const { return caminho_; }

    // Streams `origem` into the file and puts it on the disk.
    void encher(const QString &origem)
    {
        if (!QFileInfo(origem).isFile())
            throw data::DbError(
                QStringLiteral("Não foi possível encontrar o arquivo '%1'.").arg(QDir::toNativeSeparators(origem)));
        QFile de(origem);
        if (!de.open(QIODevice::ReadOnly))
            throw data::DbError(QStringLiteral("Não foi possível ler o arquivo '%1': %2")
                                    .arg(QDir::toNativeSeparators(origem), de.errorString()));
        QFile para(caminho_);
        if (!para.open(QIODevice::WriteOnly | QIODevice::Truncate))
            throw falhaGravar(para.errorString());
        QByteArray bloco(1 << 20, Qt::Uninitialized);
        for (;;) {
            const qint64 n = de.read(bloco.data(), bloco.size());
            if (n < 0)
                throw data::DbError(QStringLiteral("Não foi possível ler o arquivo '%1': %2")
                                        .arg(QDir::toNativeSeparators(origem), de.errorString()));
            if (n == 0)
                break;
            if (para.write(bloco.constData(), n) != n)
                throw falhaGravar(para.errorString());
        }
        if (!para.flush() || ::fsync(para.handle()) != 0)
            throw falhaGravar(para.error() != QFileDevice::NoError ? para.errorString() : sistema());
    }

    // Renames the file to `destino`, replacing it at once (never half of it).
    // A replaced file keeps its permissions; a new one is private to the user.
    void colocar(const QString &destino)
    {
        if (QFileInfo::exists(destino))
            QFile::setPermissions(caminho_, QFileInfo(destino).permissions());
        if (std::rename(QFile::encodeName(caminho_).constData(), QFile::encodeName(destino).constData()) != 0)
            throw data::DbError(QStringLiteral("Não foi possível gravar o arquivo '%1': %2")
                                    .arg(QDir::toNativeSeparators(destino), sistema()));
        caminho_.clear();
        // The new name itself is kept on the disk too.
        const int pasta = ::open(QFile::encodeName(QFileInfo(destino).absolutePath()).constData(), O_RDONLY);
        if (pasta >= 0) {
            ::fsync(pasta);
            ::close(pasta);
        }
    }

private:
    data::DbError falhaGravar(const QString &motivo) const
    {
        return data::DbError(QStringLiteral("Não foi possível gravar o arquivo '%1': %2")
                                 .arg(QDir::toNativeSeparators(caminho_), motivo));
    }
    QString caminho_;
};

// The database file in use, with the connection really closed. A journal left
// beside it means another program is still writing: copying or replacing the
// file now would tear that write.
QString fecharBanco()
{
    const QString vivo = data::arquivobanco().caminho;
    data::liberarconexao();
    for (const char *sufixo : {"-journal", "-wal"})
        if (QFileInfo::exists(vivo + QLatin1String(sufixo)))
            throw data::DbError(QStringLiteral("O banco de dados está em uso por outro processo."));
    return vivo;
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

void conferir(const QString &arquivo, const QByteArray &chave, bool tabelas)
{
    const QString nome = QDir::toNativeSeparators(arquivo);
    if (!QFileInfo(arquivo).isFile())
        throw data::DbError(QStringLiteral("Não foi possível encontrar o arquivo '%1'.").arg(nome));
    std::shared_ptr<data::Database> db;
    try {
        db = data::Database::open(arquivo, chave, data::Database::Mode::ReadOnly);
    } catch (const data::DbError &e) {
        throw data::DbError(e.message() + QStringLiteral(" (%1)").arg(nome), e.code());
    }
    const QString r = db->scalar(QStringLiteral("PRAGMA quick_check")).toString();
    if (r != QLatin1String("ok"))
        throw data::DbError(QStringLiteral("O arquivo '%1' está danificado (%2).").arg(nome, r));
    if (!tabelas)
        return;
    const data::Recordset rs = db->query(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'"));
    QStringList tem;
    for (int r = 0; r < rs.store().rows(); ++r)
        tem << rs.store().text(r, 0).toLower();
    for (const QString &t : schema::tables())
        if (!tem.contains(t.toLower()))
            throw data::DbError(QStringLiteral("O arquivo '%1' não contém as tabelas do Fenvora.").arg(nome));
}

void copiar(const QString &destino)
{
    const QString vivo = fecharBanco();
    Temporario t(destino);
    t.encher(vivo);
    conferir(t.caminho(), chave(), false);
    t.colocar(destino);
}

void restaurar(const QString &origem)
{
    const QByteArray k = chave();
    conferir(origem, k, true);
    const QString vivo = fecharBanco();
    Temporario t(vivo);
    t.encher(origem);
    conferir(t.caminho(), k, true);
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
