/*
 * Keeps the users of the login table: lists, adds, renames and removes them, and checks a typed
 * name and password. Every write runs in its own transaction and, when the database refuses it,
 * goes through relancar, which turns the refusal into NomeRepetido only when another user holds
 * the name and rethrows anything else. Passwords are hashed before the transaction opens, so the
 * slow hash runs outside it. entrar checks in a fixed order: an empty table, empty boxes, refused
 * characters, then the hash of each row the name matches.
 */
#include "shell/usuarios.h"

#include "data/conexao.h"
#include "platform/dialogs.h"
#include "shell/senhas.h"

namespace usuarios {
namespace {

const QString kTitulo = QStringLiteral("Login");

// A refused save is a duplicate name only when another user holds the name
// (in any letter case, as the unique key compares).
[[noreturn]] void relancar(data::Database &db, const data::DbError &e, const QString &nome,
                           const data::RowImage *lido = nullptr)
{
    // Called only from catch blocks: the bare throw below rethrows the DbError being handled.
    if (data::chaveRepetida(db, e, QStringLiteral("login"), QStringLiteral("nome"), nome, lido))
        throw NomeRepetido();
    throw;
}

} // namespace

NomeRepetido::NomeRepetido() : data::Repetido(QStringLiteral("O nome de usuário digitado já existe.")) {}

std::vector<Usuario> listar(data::Database &db)
{
    const data::Recordset rs = db.query(QStringLiteral("SELECT codigo, nome FROM login ORDER BY codigo"));
    const data::RowStore &s = rs.store();
    std::vector<Usuario> out;
    out.reserve(size_t(s.rows()));
    for (int r = 0; r < s.rows(); ++r)
        out.push_back({s.integer(r, 0), s.text(r, 1)});
    return out;
}

bool recusado(const QString &texto)
{
    // Each character of the literal is tested in turn; an empty text holds none of them and is not
    // refused.
    for (const QChar c : QStringLiteral("'*%=-#;"))
        if (texto.contains(c))
            return true;
    return false;
}

qint64 adicionar(data::Database &db, const QString &nome, const QString &senha)
{
    // Hashed before the transaction, so a hashing failure throws with nothing begun.
    const QString hash = hashSenha(senha);
    try {
        data::Transaction t(db);
        const qint64 codigo = data::insert(db, QStringLiteral("login"), {{"nome", nome}, {"senha", hash}});
        t.commit();
        return codigo;
    } catch (const data::DbError &e) {
        // relancar never returns, so the function needs no value after the catch.
        relancar(db, e, nome);
    }
}

void atualizar(data::Database &db, data::RowImage &lido, const QString &nome, const QString &senha)
{
    data::Fields campos{{"nome", nome}};
    if (!senha.isEmpty())
        campos.emplace_back("senha", hashSenha(senha));
    // The save works on a copy: when anything throws, `lido` still holds the row as read, and it
    // takes the new image only after the commit.
    data::RowImage novo = lido;
    try {
        data::Transaction t(db);
        data::updateRow(db, novo, campos);
        t.commit();
    } catch (const data::StaleRow &) {
        throw;
    } catch (const data::DbError &e) {
        relancar(db, e, nome, &lido);
    }
    lido = std::move(novo);
}

bool remover(data::Database &db, qint64 codigo)
{
    // The read, the count and the delete share one transaction; returning false or throwing leaves
    // it uncommitted.
    data::Transaction t(db);
    const data::RowImage lido = data::readRow(db, QStringLiteral("login"), QStringLiteral("codigo"), codigo);
    if (!lido.found())
        throw data::StaleRow();
    // A count of 1 means the row just read is the only user, so it stays.
    if (db.scalar(QStringLiteral("SELECT count(*) FROM login")).toLongLong() <= 1)
        return false;
    data::deleteRow(db, lido);
    t.commit();
    return true;
}

Acesso entrar(const QString &usuario, const QString &senha)
{
    const QString invalido = QStringLiteral("Usuário e ou senha inválido, por favor verifique os dados digitados!");
    auto erro = [](const data::DbError &e) {
        dlg::msgbox(QStringLiteral("Não foi possível ler os usuários no banco de dados: ") + e.message(), dlg::Critical,
                    kTitulo);
        return Acesso::Erro;
    };
    try {
        // An empty table is tested before the boxes, so any name and password, empty ones too,
        // give SemUsuarios.
        if (data::conexao().scalar(QStringLiteral("SELECT count(*) FROM login")).toLongLong() == 0) {
            dlg::msgbox(QStringLiteral("Não há nenhum usuário cadastrado, o software será iniciado para adicionar um "
                                       "usuário clique no menu principal, gerenciador de login e depois em "
                                       "configurar usuários."),
                        dlg::Exclamation, kTitulo);
            return Acesso::SemUsuarios;
        }
    } catch (const data::DbError &e) {
        return erro(e);
    }
    if (usuario.isEmpty() || senha.isEmpty()) {
        dlg::msgbox(QStringLiteral("Digite o nome de usuário e ou a senha!"), dlg::Exclamation, kTitulo);
        return Acesso::Vazio;
    }
    if (recusado(senha) || recusado(usuario)) {
        dlg::msgbox(invalido, dlg::Critical, kTitulo);
        return Acesso::Recusado;
    }
    // The name names one user (without regard to case); the password must be
    // the one its hash was made from. An unknown name is checked against no
    // hash, which costs the same verification, so the time taken does not
    // tell which names exist.
    bool ok = false;
    try {
        const data::Recordset rs = data::conexao().query(QStringLiteral("SELECT senha FROM login WHERE (nome like ?)"),
                                                         {data::likeLiteral(usuario)});
        const data::RowStore &s = rs.store();
        // With no matching row, one verification against an empty hash still runs; its result is
        // dropped, ok stays false.
        if (s.rows() == 0)
            conferirSenha(senha, QString());
        // Several rows may match the name; the loop stops at the first whose hash accepts the
        // password.
        for (int r = 0; r < s.rows() && !ok; ++r)
            ok = conferirSenha(senha, s.text(r, 0));
    } catch (const data::DbError &e) {
        return erro(e);
    }
    if (!ok) {
        dlg::msgbox(invalido, dlg::Critical, kTitulo);
        return Acesso::Invalido;
    }
    return Acesso::Liberado;
}

} // namespace usuarios
