/*
 * Sums one ledger's rows per listed name in a single read. Each row's name cell is mapped to the
 * indices of the names it matches, and its cents-rounded value goes to the pending or the other
 * bucket of those lines. The overall sums are then taken from the lines.
 */
#include "ledger/totais.h"

namespace totais {

Resultado porNome(data::Database &db, const QStringList &nomes, modcontas::Livro livro, const QString &coluna,
                  const modcontas::Sql &filtro)
{
    Resultado r;
    // The lines are filled first, so a name without rows still gets a line with zero sums.
    r.linhas.resize(size_t(nomes.size()));
    for (int i = 0; i < nomes.size(); ++i)
        r.linhas[size_t(i)].nome = nomes[i];
    if (nomes.isEmpty())
        return r;
    data::LikeNames porNome(nomes);

    const QString tabela = livro == modcontas::Livro::Pagar ? QStringLiteral("pagar") : QStringLiteral("receber");
    QString sql = QStringLiteral("SELECT [%1], estatus, valor FROM %2").arg(coluna, tabela);
    if (!filtro.text.isEmpty())
        sql += QStringLiteral(" WHERE ") + filtro.text;
    const data::Recordset rs = db.query(sql, filtro.params);
    const data::RowStore &s = rs.store();

    const QString pendente = QStringLiteral("Pendente");
    for (int row = 0; row < s.rows(); ++row) {
        const std::vector<int> &quais = porNome.of(s, row, 0);
        if (quais.empty())
            continue;
        const bool pend = s.text(row, 1) == pendente;
        const Soma v{1, s.money(row, 2).roundedToCents()};
        for (int i : quais) {
            Linha &l = r.linhas[size_t(i)];
            (pend ? l.pendentes : l.pagas) += v;
        }
    }
    // The totals are summed from the lines, so a row that falls under two listed names counts
    // twice here.
    for (const Linha &l : r.linhas) {
        r.pendentes += l.pendentes;
        r.pagas += l.pagas;
    }
    return r;
}

QString celula(const Soma &s)
{
    return QString::number(s.quantidade) + QStringLiteral(" (R$ ") + fmt::money(s.valor) + ')';
}

} // namespace totais
