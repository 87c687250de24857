/*
 * Builds the management queries and formats their results. montarsql turns a Consulta into SQL
 * text and parameters, and consultar runs that SQL and totals its value column through somar.
 * colunas tells the list how each column reads its text from the returned store. linhatotal and
 * avisovazio give the total line and the empty-result message. The Livro chooses between the pagar
 * and receber tables, and between fornecedor and cliente as the person column.
 */
#include "analysis/gerenciamento.h"
#include "platform/ui.h"

namespace gerenciamento {
namespace {

using ui::u;

bool pagar(Livro l)
{
    return l == Livro::Pagar;
}

// A store column found by name once per store.
int coluna(const data::RowStore &s, const char *name)
{
    return s.column(QString::fromUtf8(name));
}

} // namespace

modcontas::Sql montarsql(Livro livro, const Consulta &c)
{
    const QString head = pagar(livro) ? QStringLiteral("select * from pagar") : QStringLiteral("select * from receber");
    // The "+" keeps the engine from walking the date index: reading the table
    // and sorting it is much faster on a big encrypted file. The index gives
    // the rows of one day in the table's order forwards and last entered
    // first backwards: the key in the same direction says so.
    const QString dir = c.direcao.trimmed().compare(QLatin1String("DESC"), Qt::CaseInsensitive) == 0
                            ? QStringLiteral("DESC")
                            : QStringLiteral("ASC");
    const QString ordem = " order by +data " + dir + ", rowid " + dir;
    switch (c.filtro) {
    case Filtro::Todos:
        // trimmed only strips the ends of the text. The order clause itself stays.
        return {(head + ordem).trimmed(), {}};
    case Filtro::Pessoa:
        return {head + (pagar(livro) ? " where fornecedor like ?" : " where cliente like ?") + ordem,
                {data::likeLiteral(c.nome)}};
    case Filtro::Estatus:
        return {head + " where estatus like ?" + ordem, {"%" + c.estatus + "%"}};
    case Filtro::Conta:
        return {head + " where origem like ?" + ordem, {data::likeLiteral(c.nome)}};
    case Filtro::Datas:
        // The date filter uses data::between on Data with both dates in stored form. This branch
        // adds no order clause.
        return {head + " WHERE " + data::between(QStringLiteral("Data")),
                {fmt::storedDate(c.de), fmt::storedDate(c.ate)}};
    }
    // Reached only for a filtro value outside the enum. The query then matches no row.
    return {head + " where (1 = 0)", {}};
}

std::vector<ListModel::Column> colunas(Livro livro)
{
    const auto texto = [](const char *name, bool shownDate) -> ListModel::CellText {
        return [name, shownDate](const data::RowStore &s, int r) {
            const int c = coluna(s, name);
            // A missing column gives empty text rather than an error. Dates are converted from
            // stored to shown form.
            const QString t = c < 0 ? QString() : s.text(r, c);
            return shownDate ? fmt::storedToShown(t) : t;
        };
    };
    const ListModel::CellText valor = [](const data::RowStore &s, int r) {
        const int m = coluna(s, "moeda"), v = coluna(s, "valor");
        // The currency text, then a space, then the value when it is not null. A null value leaves
        // only the currency and the space.
        QString out = (m < 0 ? QString() : s.text(r, m)) + ' ';
        if (v >= 0 && !s.isNull(r, v))
            out += fmt::money(s.money(r, v));
        return out;
    };
    const auto col = [](const QString &header, int width, ListModel::CellText text) {
        ListModel::Column c;
        c.header = header;
        c.widthTwips = width;
        c.text = std::move(text);
        return c;
    };
    using K = ListModel::Kind;
    return {col(QStringLiteral("Data"), 1200, texto("data", true)).as(K::Date),
            col(pagar(livro) ? u("Descrição / Planos de contas") : u("Descrição / Plano de contas"), 2700,
                texto("descricao", false)),
            col(QStringLiteral("Valor"), 1440, valor).as(K::Amount)};
}

Money somar(const data::RowStore &s)
{
    Money total;
    const int v = coluna(s, "valor");
    // A store without a valor column totals zero.
    if (v < 0)
        return total;
    for (int r = 0; r < s.rows(); ++r)
        if (!s.isNull(r, v))
            total += s.money(r, v).roundedToCents();
    return total;
}

QString linhatotal(Money total)
{
    return QStringLiteral("Valor total R$ ") + fmt::money(total);
}

QString avisovazio(Livro livro, const Consulta &c, const QString &de, const QString &ate)
{
    const bool p = pagar(livro);
    switch (c.filtro) {
    case Filtro::Todos:
        return p ? u("Não há nenhuma conta cadastrada em contas a pagar!")
                 : u("Não há nenhuma receita cadastrada em contas a receber!");
    case Filtro::Pessoa:
        return (p ? u("Não há nenhum despesa cadastrada com o fornecedor ")
                  : u("Não há nenhuma receita cadastrada com o cliente ")) +
               c.nome;
    case Filtro::Estatus:
        return (p ? u("Não há nenhuma despesa cadastrada com o estatus ")
                  : u("Não há nenhuma receita cadastrada com o estatus ")) +
               c.estatus;
    case Filtro::Conta:
        return (p ? u("Não há nenhum despesa cadastrada na conta ")
                  : u("Não há nenhuma receita cadastrada na conta ")) +
               c.nome;
    case Filtro::Datas:
        return (p ? u("Não há nenhum despesa cadastrada entre a data ")
                  : u("Não há nenhuma receita cadastrada entre a data ")) +
               de + " e " + ate;
    }
    return {};
}

Resultado consultar(data::Database &db, Livro livro, const Consulta &c)
{
    const modcontas::Sql sql = montarsql(livro, c);
    Resultado r;
    r.rows = db.query(sql.text, sql.params);
    // The total comes from the same store as the returned rows, so the list and its total describe
    // the same query.
    r.total = somar(r.rows.store());
    return r;
}

} // namespace gerenciamento
