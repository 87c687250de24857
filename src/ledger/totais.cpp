#include "ledger/totais.h"

#include <QHash>

namespace totais {

Resultado porNome(data::Database &db, const QStringList &nomes, modcontas::Livro livro, const QString &coluna,
                  const modcontas::Sql &filtro)
{
    Resultado r;
    r.linhas.resize(size_t(nomes.size()));
    QHash<QString, std::vector<int>> porChave; // likeKey -> names
    for (int i = 0; i < nomes.size(); ++i) {
        r.linhas[size_t(i)].nome = nomes[i];
        porChave[data::likeKey(nomes[i])].push_back(i);
    }
    if (nomes.isEmpty())
        return r;

    const QString tabela = livro == modcontas::Livro::Pagar ? QStringLiteral("pagar") : QStringLiteral("receber");
    QString sql = QStringLiteral("SELECT [%1], estatus, valor FROM %2").arg(coluna, tabela);
    if (!filtro.text.isEmpty())
        sql += QStringLiteral(" WHERE ") + filtro.text;
    const data::Recordset rs = db.query(sql, filtro.params);
    const data::RowStore &s = rs.store();

    static const std::vector<int> nenhum;
    QHash<QString, const std::vector<int> *> visto; // each ledger name looked up once
    const QString pendente = QStringLiteral("Pendente");
    for (int row = 0; row < s.rows(); ++row) {
        if (s.isNull(row, 0))
            continue; // a missing name matches no name
        const QString nome = s.text(row, 0);
        auto it = visto.constFind(nome);
        if (it == visto.cend()) {
            const auto achado = porChave.constFind(data::likeKey(nome));
            it = visto.insert(nome, achado == porChave.cend() ? &nenhum : &*achado);
        }
        if ((*it)->empty())
            continue;
        const bool pend = s.text(row, 1) == pendente;
        const Soma v{1, s.money(row, 2).roundedToCents()};
        for (int i : **it) {
            Linha &l = r.linhas[size_t(i)];
            (pend ? l.pendentes : l.pagas) += v;
        }
    }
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
