/*
 * Supplies the due-date window with its data: montarsql and consultar fetch the month's payables
 * or receivables. colunas describes the ten list columns as text functions over the fetched store,
 * and dodia picks from that same store the rows due today. The helpers keep no state; the date
 * passed as hoje decides both the month and the day.
 */
#include "statistics/vencimento.h"

namespace vencimento {
namespace {

QString u(const char *s)
{
    return QString::fromUtf8(s);
}

bool pagar(Livro l)
{
    return l == Livro::Pagar;
}

ListModel::Column coluna(const QString &header, int width, ListModel::CellText text)
{
    ListModel::Column c;
    c.header = header;
    c.widthTwips = width;
    c.text = std::move(text);
    return c;
}

// A store column as text; `data` columns are shown "dd/mm/yyyy".
ListModel::CellText texto(const QString &name, bool shownDate = false)
{
    // A column missing from the store shows as empty text rather than being read.
    return [name, shownDate](const data::RowStore &s, int r) {
        const int c = s.column(name);
        const QString t = c < 0 ? QString() : s.text(r, c);
        return shownDate ? fmt::storedToShown(t) : t;
    };
}

} // namespace

// The bound value is the first eight characters of today's stored date, year and month with both
// slashes, so every day of that month matches.
modcontas::Sql montarsql(Livro livro, const QDate &hoje)
{
    // instr() is LIKE '%yyyy/mm/%' for a text of digits and "/".
    return {QStringLiteral("SELECT * FROM ") + (pagar(livro) ? u("pagar") : u("receber")) +
                QStringLiteral(" WHERE instr(vencimento, ?) > 0"),
            {fmt::storedDate(hoje).left(8)}};
}

std::vector<ListModel::Column> colunas(Livro livro)
{
    // Currency text and a blank, then the amount: a missing or null value leaves only the currency
    // and blank, a text that parses as money is reformatted, and numeric values go through money
    // formatting.
    const ListModel::CellText valor = [](const data::RowStore &s, int r) {
        const int m = s.column(QStringLiteral("moeda")), v = s.column(QStringLiteral("valor"));
        QString out = (m < 0 ? QString() : s.text(r, m)) + u' ';
        if (v < 0 || s.isNull(r, v))
            return out;
        if (s.type(r, v) == data::RowStore::Text) {
            // A text that is no amount is shown as it is.
            const QString t = s.text(r, v);
            const std::optional<Money> a = fmt::parseMoney(t);
            return out + (a ? fmt::money(*a) : t);
        }
        return out + fmt::money(s.money(r, v));
    };
    using K = ListModel::Kind;
    // Widths are in twips; the ID column's width of 0 keeps it out of sight.
    return {coluna(QStringLiteral("ID"), 0, texto(u("código"))),
            coluna(QStringLiteral("Data"), 1200, texto(u("data"), true)).as(K::Date),
            coluna(u("Descrição"), 2290, texto(u("descricao"))),
            coluna(QStringLiteral("Documento"), 1440, texto(u("documento"))),
            coluna(QStringLiteral("Fornecedor/cliente"), 4840, texto(pagar(livro) ? u("fornecedor") : u("cliente"))),
            coluna(QStringLiteral("Vencimento"), 1240, texto(u("vencimento"), true)).as(K::Date),
            coluna(QStringLiteral("Valor"), 1140, valor).as(K::Amount),
            coluna(QStringLiteral("Estatus"), 1240, texto(u("estatus"))),
            coluna(QStringLiteral("Conta Origem"), 1540, texto(u("origem"))),
            coluna(u("Informações"), 2540, texto(u("informacoes")))};
}

std::vector<int> dodia(const data::RowStore &s, const QDate &hoje)
{
    std::vector<int> linhas;
    // Without a due-date column, no row is due today.
    const int c = s.column(QStringLiteral("vencimento"));
    if (c < 0)
        return linhas;
    const QByteArray dia = fmt::storedDate(hoje).toLatin1();
    for (int r = 0; r < s.rows(); ++r) {
        const QByteArrayView v = s.utf8(r, c);
        // The stored form compared as it is; any other form read as a date.
        if (v == QByteArrayView(dia) || fmt::fromStored(s.text(r, c)) == hoje)
            linhas.push_back(r);
    }
    return linhas;
}

QString legendaMes(Livro livro)
{
    return pagar(livro) ? u("Vencimento do mês - Contas a pagar") : u("Vencimento do mês - Contas a receber");
}

QString legendaDia(Livro livro)
{
    return pagar(livro) ? u("Vencimento do dia - Contas a pagar") : u("Vencimento do dia - Contas a receber");
}

data::Recordset consultar(data::Database &db, Livro livro, const QDate &hoje)
{
    const modcontas::Sql sql = montarsql(livro, hoje);
    return db.query(sql.text, sql.params);
}

} // namespace vencimento
