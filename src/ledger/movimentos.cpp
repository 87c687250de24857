/*
 * Defines the kinds and statuses of bank movements and turns a movement's fields into checks,
 * columns and statements on table bancario. recusa gives the window's refusal message before any
 * write is tried. linha then checks the amount and date, throwing DbError. adicionar and alterar
 * build the columns before opening a transaction, so those throws happen with nothing begun. ler
 * returns the row together with the image that alterar later checks against.
 */
#include "ledger/movimentos.h"

#include "data/formats.h"

namespace movimentos {

QString deposito()
{
    return QStringLiteral("Depósito");
}
QString retirada()
{
    return QStringLiteral("Retirada");
}
QString transferencia()
{
    return QStringLiteral("Transferência entre contas");
}

QStringList tipos()
{
    return {deposito(), retirada(), transferencia()};
}

QStringList estatus()
{
    return {QStringLiteral("Pendente"), QStringLiteral("Concluído")};
}

bool mostraDestino(const QString &movimento)
{
    return movimento.compare(transferencia(), Qt::CaseInsensitive) == 0;
}

QString destino(const Movimento &m)
{
    return m.movimento == transferencia() ? m.destino : QStringLiteral(" - ");
}

QString recusa(const Movimento &m, bool edicao)
{
    const QString deve = edicao ? QStringLiteral(" deve ser preenchido!") : QStringLiteral(" deve preenchido!");
    // The checks run in order (value, then date, then destination), and only the first failure is
    // reported.
    if (m.valor.trimmed().isEmpty())
        return QStringLiteral("O campo valor") + deve;
    if (!m.data.isValid())
        return QStringLiteral("O campo data") + deve;
    // A transfer needs the account the money goes to: without one the money
    // would leave the origin for nowhere.
    if (m.movimento == transferencia()) {
        const QString d = m.destino.trimmed();
        // The destination is trimmed before the comparison, so " - " also counts as no
        // destination.
        if (d.isEmpty() || d == QLatin1String("-"))
            return QStringLiteral("O campo conta destino deve ser preenchido!");
    }
    return {};
}

data::Fields linha(const Movimento &m)
{
    const auto valor = fmt::valorDigitado(m.valor);
    if (!valor)
        throw data::DbError(fmt::valorRecusado(QStringLiteral("Valor"), m.valor));
    if (!fmt::dataValida(m.data))
        throw data::DbError(QStringLiteral("A data do campo Data está fora do intervalo de %1 a %2.")
                                .arg(fmt::shownDate(fmt::dataMinima()), fmt::shownDate(fmt::dataMaxima())));
    data::Fields f;
    f.emplace_back("estatus", m.estatus);
    f.emplace_back("origem", m.origem.isEmpty() ? QStringLiteral("-") : m.origem);
    f.emplace_back("destino", destino(m));
    f.emplace_back("data", fmt::storedDate(m.data));
    f.emplace_back("movimento", m.movimento);
    // Trimmed and given one trailing space, so empty information is stored as " ".
    f.emplace_back("informacoes", m.informacoes.trimmed() + ' ');
    f.emplace_back("valor", QVariant::fromValue(*valor));
    return f;
}

qint64 adicionar(data::Database &db, const Movimento &m)
{
    const data::Fields f = linha(m);
    data::Transaction t(db);
    const qint64 key = data::insert(db, QStringLiteral("bancario"), f);
    t.commit();
    return key;
}

void alterar(data::Database &db, data::RowImage &lido, const Movimento &m)
{
    const data::Fields f = linha(m);
    // The image is checked before the transaction, so a stale or foreign image starts nothing.
    if (!lido.found() || lido.table != QLatin1String("bancario"))
        throw data::StaleRow();
    data::Transaction t(db);
    data::updateRow(db, lido, f);
    t.commit();
}

std::optional<Registro> ler(data::Database &db, qint64 codigo)
{
    const data::Recordset rs = db.query(QStringLiteral("SELECT * FROM bancario WHERE [código] = ?"), {codigo});
    if (rs.eof())
        return std::nullopt;
    Registro r;
    r.imagem = data::rowImage(rs, QStringLiteral("bancario"), QStringLiteral("código"), codigo);
    Movimento &m = r.movimento;
    m.estatus = rs.text("estatus");
    m.origem = rs.text("origem");
    m.destino = rs.text("destino");
    m.data = fmt::fromStored(rs.text("data"));
    m.movimento = rs.text("movimento");
    m.informacoes = rs.text("informacoes");
    // A null value reads as empty text. Any other value gets the "R$ " prefix, as the value box
    // shows it.
    m.valor = rs.isNull("valor") ? QString() : QStringLiteral("R$ ") + fmt::money(rs.money("valor"));
    return r;
}

bool remover(data::Database &db, qint64 codigo)
{
    data::Transaction t(db);
    const int n = db.exec(QStringLiteral("DELETE FROM bancario WHERE [código] = ?"), {codigo});
    // The commit happens even when no row matched. The false result reports that case.
    t.commit();
    return n > 0;
}

} // namespace movimentos
