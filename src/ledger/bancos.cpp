/*
 * Adds, reads, edits and removes rows of table banco, and checks the window's two required fields.
 * Typed amounts go through `valor`, so an unreadable one throws DbError before anything is
 * written. Editing needs the Registro from `ler`: its row image says which row to update, and its
 * `saldo` is what `novoSaldo` moves. Each write runs and commits its own transaction.
 */
#include "ledger/bancos.h"

#include "data/formats.h"

namespace bancos {
namespace {

// An amount text that cannot be read becomes a DbError whose message names the field "Valor" and
// the rejected text.
Money valor(const QString &text)
{
    const auto m = fmt::valorDigitado(text);
    if (!m)
        throw data::DbError(fmt::valorRecusado(QStringLiteral("Valor"), text));
    return *m;
}

} // namespace

QString recusa(const QString &valor, const QString &nome)
{
    // The value is checked before the name, so only the first empty field is reported.
    if (valor.trimmed().isEmpty())
        return QStringLiteral("O campo valor deve ser preenchido!");
    if (nome.trimmed().isEmpty())
        return QStringLiteral("O campo nome deve ser preenchido!");
    return {};
}

void adicionar(data::Database &db, const QString &nome, const QString &valorTexto, const QString &informacoes)
{
    const data::Fields f = {{"banco", nome},
                            {"informacoes", informacoes.trimmed() + ' '},
                            {"saldo", QVariant::fromValue(valor(valorTexto))}};
    data::Transaction t(db);
    data::insert(db, QStringLiteral("banco"), f);
    t.commit();
}

std::optional<Registro> ler(data::Database &db, const QString &nome)
{
    const data::Recordset rs = db.query(QStringLiteral("SELECT * FROM banco WHERE banco = ?"), {nome});
    if (rs.eof())
        return std::nullopt;
    Registro r;
    r.banco = rs.text("banco");
    r.informacoes = rs.text("informacoes");
    r.saldo = rs.money("saldo");
    r.imagem = data::rowImage(rs, QStringLiteral("banco"), QStringLiteral("banco"), r.banco);
    return r;
}

Money novoSaldo(Money saldo, const QString &digitado, const QString &listado)
{
    const Money novo = valor(digitado);
    // Example: saldo 100,00, listado "150,00", digitado "170,00": the result is 100 + (170 − 150)
    // = 120,00, so the list then shows 170,00.
    const auto antes = fmt::parseMoney(listado);
    if (antes && *antes == novo)
        return saldo;
    // The list showed `listado` for an opening balance of `saldo`: moving
    // the opening balance by the difference makes it show `novo`. A listed
    // text that is no amount leaves the typed value as the opening balance.
    const Money r = antes ? saldo + (novo - antes->roundedToCents()) : novo;
    if (r.overflowed() || !r.storable())
        throw data::DbError(
            QStringLiteral("O saldo inicial resultante passa do limite de %1.").arg(fmt::money(Money::maxStored())));
    return r;
}

void alterar(data::Database &db, Registro &lido, const QString &informacoes, const QString &digitado,
             const QString &listado)
{
    // A Registro not read from table banco is refused before any balance is computed.
    if (!lido.imagem.found() || lido.imagem.table != QLatin1String("banco"))
        throw data::StaleRow();
    const Money novo = novoSaldo(lido.saldo, digitado, listado);
    data::Fields f = {{"informacoes", informacoes.trimmed() + ' '}};
    // An unchanged balance is not written: the stored value stays exactly as it was.
    if (novo != lido.saldo)
        f.emplace_back("saldo", QVariant::fromValue(novo));
    data::Transaction t(db);
    data::updateRow(db, lido.imagem, f);
    t.commit();
    // `lido` changes only after the commit, so a throw leaves it as read.
    lido.informacoes = informacoes.trimmed() + ' ';
    lido.saldo = novo;
}

int remover(data::Database &db, const QString &nome)
{
    data::Transaction t(db);
    // likeLiteral makes wildcard characters in the name match only themselves.
    const int n = db.exec(QStringLiteral("Delete FROM banco where (banco like ?)"), {data::likeLiteral(nome)});
    t.commit();
    return n;
}

} // namespace bancos
