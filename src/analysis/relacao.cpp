/*
 * Sums the concluded payables and receivables of each account over one period for the
 * expenses-against-revenues list. `condicao` turns the period into a date condition, `concluidas`
 * joins it to the status filter, and `somar` reads each ledger once and spreads its rows over the
 * accounts named in `origem`. `somarconta` reaches the same sum for one account through a
 * statement of its own. The remaining functions turn the sums into list rows and the totals line.
 */
#include "analysis/relacao.h"
#include "platform/ui.h"

namespace relacao {
namespace {

using ui::u;

// Maps the ledger to its table name; every value other than Pagar reads "receber".
QString tabela(modcontas::Livro l)
{
    return l == modcontas::Livro::Pagar ? QStringLiteral("pagar") : QStringLiteral("receber");
}

// The concluded rows of a ledger in the period, with `extra` conditions.
modcontas::Sql concluidas(modcontas::Livro l, const QString &colunas, const Filtro &f)
{
    // The period's text and values are appended after the status test, so the "?" marks bind in
    // the order the values are listed.
    const modcontas::Sql c = condicao(f);
    modcontas::Sql s{"SELECT " + colunas + " FROM " + tabela(l) + " WHERE estatus LIKE ?", {u("Concluído")}};
    if (!c.text.isEmpty()) {
        s.text += " AND " + c.text;
        s.params += c.params;
    }
    return s;
}

} // namespace

modcontas::Sql condicao(const Filtro &f)
{
    switch (f.periodo) {
    case Periodo::Geral:
        return {};
    case Periodo::Datas:
        // Both ends are converted to the stored date text, so BETWEEN compares stored dates.
        return {data::between(QStringLiteral("data")), {fmt::storedDate(f.de), fmt::storedDate(f.ate)}};
    case Periodo::Dia:
        // The day's text holds no pattern character: equality selects what a
        // LIKE on it would, and can use the date index.
        return {QStringLiteral("data = ?"), {fmt::storedDate(f.dia)}};
    // For ano "2023" and mes 5 the pattern is "%2023/05/%"; `rightJustified` supplies the leading
    // zero, and `likeLiteral` keeps any pattern character in the year text literal.
    case Periodo::Mes:
        return {QStringLiteral("data LIKE ?"),
                {"%" + data::likeLiteral(f.ano) + "/" + QString::number(f.mes).rightJustified(2, '0') + "/%"}};
    case Periodo::Ano:
        return {QStringLiteral("data LIKE ?"), {"%" + data::likeLiteral(f.ano) + "/%"}};
    }
    // A value outside the enum yields a condition that selects no row.
    return {QStringLiteral("1 = 0"), {}};
}

QStringList contas(data::Database &db)
{
    const data::Recordset rs = db.query(QStringLiteral("select * from banco"));
    const data::RowStore &s = rs.store();
    const int b = s.column(QStringLiteral("banco"));
    QStringList out;
    out.reserve(s.rows());
    for (int r = 0; r < s.rows(); ++r)
        out << (b < 0 ? QString() : s.text(r, b));
    return out;
}

std::vector<Linha> somar(data::Database &db, const QStringList &contas, const Filtro &f)
{
    // One line per account, in the order of `contas`; the indices that `porNome` returns point
    // into this vector.
    std::vector<Linha> linhas(size_t(contas.size()));
    for (int i = 0; i < contas.size(); ++i)
        linhas[size_t(i)].banco = contas[i];
    data::LikeNames porNome(contas);
    for (const modcontas::Livro l : {modcontas::Livro::Pagar, modcontas::Livro::Receber}) {
        const modcontas::Sql sql = concluidas(l, QStringLiteral("origem, valor"), f);
        const data::Recordset rs = db.query(sql.text, sql.params);
        const data::RowStore &s = rs.store();
        for (int r = 0; r < s.rows(); ++r) {
            // Indices of the accounts whose name matches the row's `origem`. A row whose name is
            // not among them adds to no line, and a row that matches several accounts (a repeated
            // name) adds to each of them.
            const std::vector<int> &quais = porNome.of(s, r, 0);
            if (quais.empty())
                continue;
            // Each row is rounded to cents before it is added, so the sum is the sum of rounded
            // values: two rows of 0.004 add 0.00, not 0.01.
            const Money v = s.money(r, 1).roundedToCents();
            for (int i : quais) {
                Linha &x = linhas[size_t(i)];
                (l == modcontas::Livro::Pagar ? x.despesas : x.lucros) += v;
            }
        }
    }
    return linhas;
}

Money somarconta(data::Database &db, modcontas::Livro livro, const Filtro &f, const QString &banco)
{
    modcontas::Sql sql = concluidas(livro, QStringLiteral("valor"), f);
    // Appended after the status and period conditions, so the account name binds last, after their
    // values.
    sql.text += QStringLiteral(" AND origem LIKE ?");
    sql.params << data::likeLiteral(banco);
    const data::Recordset rs = db.query(sql.text, sql.params);
    const data::RowStore &s = rs.store();
    Money total;
    for (int r = 0; r < s.rows(); ++r)
        total += s.money(r, 0).roundedToCents();
    return total;
}

std::vector<ListModel::Column> colunas()
{
    using C = ListModel::Column;
    using K = ListModel::Kind;
    return {C{QStringLiteral("Banco"), 1140, Qt::AlignLeft, QString(), {}},
            C{QStringLiteral("Despesas"), 1320, Qt::AlignLeft, QString(), {}, K::Amount},
            C{QStringLiteral("Lucros"), 1320, Qt::AlignLeft, QString(), {}, K::Amount},
            C{QStringLiteral("Saldo"), 1320, Qt::AlignLeft, QString(), {}, K::Amount}};
}

QStringList celulas(const Linha &l)
{
    // The balance cell comes from `saldo()`, revenues minus expenses.
    return {l.banco, "R$ " + fmt::money(l.despesas), "R$ " + fmt::money(l.lucros), "R$ " + fmt::money(l.saldo())};
}

Totais totalizar(const std::vector<Linha> &linhas)
{
    Totais t;
    for (const Linha &l : linhas) {
        t.despesas += l.despesas;
        t.lucros += l.lucros;
    }
    return t;
}

QString linhatotais(const Totais &t)
{
    // The total balance is the total revenues minus the total expenses, so it equals the sum of
    // the rows' balances.
    return "Total de despesas R$ " + fmt::money(t.despesas) + " - Total de lucros R$ " + fmt::money(t.lucros) +
           " - Saldo total R$ " + fmt::money(t.lucros - t.despesas);
}

} // namespace relacao
