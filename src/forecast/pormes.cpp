/*
 * Supplies the data side of the by-month windows: the settings for each base, the month query, the
 * list columns and the totals. `montarsql` builds a LIKE filter on the base's date column, and
 * `consultar` runs it. The window passes the resulting row store both to the cell readers from
 * `colunas` and to `somar`. Values may be stored as amounts or as text, and `valor` reads both
 * forms the same way, so the list and the totals agree on what counts as an amount.
 */
#include "forecast/pormes.h"
#include "platform/ui.h"

namespace pormes {
namespace {

using ui::u;

bool pagar(Livro l)
{
    return l == Livro::Pagar;
}

// Column factory: the width is in twips, and the cell reader turns one row of the store into
// display text.
ListModel::Column coluna(const QString &header, int width, ListModel::CellText text)
{
    ListModel::Column c;
    c.header = header;
    c.widthTwips = width;
    c.text = std::move(text);
    return c;
}

// A store column as the stored text.
ListModel::CellText texto(const QString &name)
{
    // The column is looked up by name for every cell, so a store without that column shows empty
    // cells instead of failing.
    return [name](const data::RowStore &s, int r) {
        const int c = s.column(name);
        return c < 0 ? QString() : s.text(r, c);
    };
}

// A value's amount: none for a null or a text that is no amount.
std::optional<Money> valor(const data::RowStore &s, int r, int c)
{
    // A missing column and a null cell both yield no amount.
    if (c < 0 || s.isNull(r, c))
        return std::nullopt;
    // Text values go through the money parser, and a parse failure yields nullopt, which callers
    // treat as no amount.
    if (s.type(r, c) == data::RowStore::Text)
        return fmt::parseMoney(s.text(r, c));
    return s.money(r, c);
}

} // namespace

const Instancia &instancia(Base b)
{
    // These are function-local statics, so every call returns the same two objects, and their
    // string pointers stay valid for the life of the program.
    static const Instancia data{"frmpormes", "Contas separadas por mês", "data"};
    static const Instancia vencimento{"frmvenpormes", "Vencimentos por mês", "vencimento"};
    return b == Base::Data ? data : vencimento;
}

Livro livro(const QString &lbltipo)
{
    return lbltipo == QStringLiteral("pagar") ? Livro::Pagar : Livro::Receber;
}

QString legenda(Base b, Livro l)
{
    // Only the due-date base inserts "vencimentos de ", and the caller appends the year text to
    // the result.
    const QString venc = b == Base::Vencimento ? u("vencimentos de ") : QString();
    return u("Visualizando ") + venc + (pagar(l) ? u("contas a pagar") : u("contas a receber")) +
           u(" separadas por mês - ano de ");
}

modcontas::Sql montarsql(Base b, Livro l, const QString &ano, int mes)
{
    // The table and column names come from fixed strings, and only the pattern is bound. The month
    // is padded to two digits, so month 3 becomes "03" and the pattern is "%<ano>/03/%".
    return {QStringLiteral("select * from ") + (pagar(l) ? u("pagar") : u("receber")) + QStringLiteral(" where (") +
                QString::fromLatin1(instancia(b).coluna) + QStringLiteral(" like ?)"),
            {QStringLiteral("%") + data::likeLiteral(ano) + QStringLiteral("/") +
             QString::number(mes).rightJustified(2, u'0') + QStringLiteral("/%")}};
}

data::Recordset consultar(data::Database &db, Base b, Livro l, const QString &ano, int mes)
{
    const modcontas::Sql sql = montarsql(b, l, ano, mes);
    return db.query(sql.text, sql.params);
}

std::vector<ListModel::Column> colunas(Livro l)
{
    const ListModel::CellText valorTexto = [](const data::RowStore &s, int r) {
        const int c = s.column(QStringLiteral("valor"));
        // A null or missing value shows an empty cell. A text that does not parse as an amount is
        // still shown, after "R$ ".
        if (c < 0 || s.isNull(r, c))
            return QString();
        const std::optional<Money> v = valor(s, r, c);
        if (v)
            return u("R$ ") + fmt::money(*v);
        return u("R$ ") + s.text(r, c);
    };
    // "Valor" is wider than designed, so amounts in the thousands are not cut off.
    using K = ListModel::Kind;
    // The ID column has width 0, so it is hidden. The order here is the list's column order, and
    // the ledger changes only the fifth column's header and field.
    return {coluna(QStringLiteral("ID"), 0, texto(u("código"))),
            coluna(QStringLiteral("Data"), 1440, texto(u("data"))).as(K::Date),
            coluna(u("Plano de conta / Descrição"), 3990, texto(u("descricao"))),
            coluna(QStringLiteral("Documento"), 1840, texto(u("documento"))),
            coluna(pagar(l) ? u("Fornecedor") : u("Cliente"), 2340, texto(pagar(l) ? u("fornecedor") : u("cliente"))),
            coluna(QStringLiteral("Venc."), 1440, texto(u("vencimento"))).as(K::Date),
            coluna(QStringLiteral("Valor"), 1740, valorTexto).as(K::Amount),
            coluna(QStringLiteral("Estatus"), 1440, texto(u("estatus"))),
            coluna(QStringLiteral("Conta Origem"), 2140, texto(u("origem"))),
            coluna(u("Informações"), 2540, texto(u("informacoes")))};
}

Totais somar(const data::RowStore &s)
{
    Totais t;
    t.contagem = s.rows();
    const int cv = s.column(QStringLiteral("valor")), ce = s.column(QStringLiteral("estatus"));
    for (int r = 0; r < s.rows(); ++r) {
        const std::optional<Money> v = valor(s, r, cv);
        if (!v)
            continue;
        // Each value is rounded before it is added, so the totals are sums of cent amounts and
        // total equals pago plus pendente.
        const Money c = v->roundedToCents();
        t.total += c;
        // The status is compared as raw UTF-8 bytes, so any variation in case or spacing counts as
        // settled. Without a status column, every row counts as settled.
        if (ce >= 0 && s.utf8(r, ce) == QByteArrayView("Pendente"))
            t.pendente += c;
        else
            t.pago += c;
    }
    return t;
}

QString linhaTotais(Livro l, const Totais &t)
{
    const bool p = pagar(l);
    return QString::number(t.contagem) +
           (p ? u(" cadastros  -  Total de despesas: R$ ") : u(" cadastros  -  Total de receitas: R$ ")) +
           fmt::money(t.total) + (p ? u("  -  Total pago: R$ ") : u("  -  Total recebido: R$ ")) + fmt::money(t.pago) +
           u("  -  Total pendente: R$ ") + fmt::money(t.pendente);
}

QStringList meses()
{
    return {u("Janeiro"), u("Fevereiro"), u("Março"),    u("Abril"),   u("Maio"),     u("Junho"),
            u("Julho"),   u("Agosto"),    u("Setembro"), u("Outubro"), u("Novembro"), u("Dezembro")};
}

} // namespace pormes
