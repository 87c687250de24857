/*
 * Serves the two variants of the center report, cost and profit, from one set of functions.
 * instancia picks each variant's fixed names, tables and captions. lercentros lists the center
 * descriptions. montarsql and consultar query the payable or receivable table over a range of
 * dates or due dates for the chosen center. celulas returns the per-column text builders for the
 * list; these find their column indices through a per-thread cache keyed by the store's column
 * names and the party column. somar splits the values into paid and pending totals, and subtitulo
 * and geral compose the heading and summary text.
 */
#include "reports/custom/centros.h"
#include "platform/ui.h"

#include "data/colunasvistas.h"
#include "output/celulas.h"

#include <optional>

namespace centros {
namespace {

using ui::u;

// The store columns the cells read, found by name once per set of column names.
struct Colunas {
    // Detects when the store's set of column names has changed, which makes the cached indices
    // stale.
    data::ColunasVistas nomes;
    int data = -1, descricao = -1, documento = -1, parte = -1, vencimento = -1, moeda = -1, valor = -1, estatus = -1,
        origem = -1, informacoes = -1;
};

// The indices are recomputed only when the store's columns or the party column differ from the
// last call on this thread. The returned reference is shared and is overwritten by the next call
// that changes either one.
const Colunas &colunas(const data::RowStore &s, const QString &parte)
{
    // The list paints from one result at a time: one cache is enough.
    thread_local Colunas c;
    thread_local QString cParte;
    const bool mesmas = c.nomes.mesmas(s);
    if (!mesmas || cParte != parte) {
        cParte = parte;
        c.data = s.column("data");
        c.descricao = s.column("descricao");
        c.documento = s.column("documento");
        c.parte = s.column(parte);
        c.vencimento = s.column("vencimento");
        c.moeda = s.column("moeda");
        c.valor = s.column("valor");
        c.estatus = s.column("estatus");
        c.origem = s.column("origem");
        c.informacoes = s.column("informacoes");
    }
    return c;
}

using celulas::texto;
using celulas::valor;
using celulas::valortexto;

} // namespace

const Instancia &instancia(Centro c)
{
    static const Instancia custo{"piccentrocusto",
                                 "Relatório de centro de custo",
                                 "Relatório de Centro de custo",
                                 "optdatac",
                                 "optvencc",
                                 "cbodata1c",
                                 "cbodata2c",
                                 "Selecione o centro de custo:",
                                 "cbocentrocusto",
                                 "cmdcentrocusto",
                                 "cmdcancela1",
                                 "O centro de custo deve ser selecionado!",
                                 "pcontapagar",
                                 "pagar",
                                 "fornecedor",
                                 frmrelatorio::Pagar,
                                 "CENTRO DE CUSTO",
                                 "Total de despesas: R$ ",
                                 false};
    static const Instancia lucro{"piccentrolucro",
                                 "Relatório de centro de lucro",
                                 "Relatório de Centro de lucro",
                                 "optdatal",
                                 "optvencl",
                                 "cbodata1l",
                                 "cbodata2l",
                                 "Selecione o centro de lucro:",
                                 "cbocentrolucro",
                                 "cmdcentrolucro",
                                 "cmdcancela2",
                                 "O centro de lucro deve ser selecionado!",
                                 "pcontareceber",
                                 "receber",
                                 "cliente",
                                 frmrelatorio::Receber,
                                 "CENTRO DE LUCRO",
                                 "Total de receitas: R$ ",
                                 true};
    // Any value other than Custo gives the profit variant.
    return c == Centro::Custo ? custo : lucro;
}

QStringList lercentros(data::Database &db, Centro c)
{
    // The table name comes from the fixed instance, not from the caller.
    const data::Recordset rs = db.query(u("Select * from ") + u(instancia(c).tabelacentros));
    const data::RowStore &s = rs.store();
    const int col = s.column("descricao");
    QStringList out;
    out.reserve(s.rows());
    for (int r = 0; r < s.rows(); ++r)
        out << texto(s, r, col);
    return out;
}

modcontas::Sql montarsql(const Pedido &p)
{
    // The due-date option switches the filter column; the rest of the query is the same.
    const QString coluna = p.vencimento ? u("vencimento") : u("data");
    // Binds both dates in stored form and the center name through data::likeLiteral; the table is
    // the variant's payable or receivable table.
    return {u("Select * from ") + u(instancia(p.centro).tabela) + u(" WHERE ") + data::between(coluna) +
                u(" AND descricao like :centro"),
            {fmt::storedDate(p.de), fmt::storedDate(p.ate), data::likeLiteral(p.nome)}};
}

data::Recordset consultar(data::Database &db, const Pedido &p)
{
    const modcontas::Sql sql = montarsql(p);
    // Passes the usadas list, the columns that the cells and totals read.
    return db.query(sql.text, sql.params, usadas());
}

const QStringList &usadas()
{
    // Lists both fornecedor and cliente, so one list serves both variants.
    static const QStringList c{u("data"),    u("descricao"),  u("documento"),  u("fornecedor"),
                               u("cliente"), u("vencimento"), u("moeda"),      u("valor"),
                               u("estatus"), u("origem"),     u("informacoes")};
    return c;
}

std::vector<ListModel::CellText> celulas(Centro c)
{
    // The party column is fornecedor for cost and cliente for profit, which is why the cache is
    // keyed by it.
    const QString parte = u(instancia(c).parte);
    using Campo = int Colunas::*;
    // A column of the row followed by one blank, a date shown "dd/mm/yyyy".
    const auto campo = [parte](Campo f, bool data, bool espaco) -> ListModel::CellText {
        // The column is looked up on every call through the cache. Dates go through
        // fmt::storedToShown, and every field except the first gets a trailing blank.
        return [parte, f, data, espaco](const data::RowStore &s, int r) {
            const QString t = texto(s, r, colunas(s, parte).*f);
            return (data ? fmt::storedToShown(t) : t) + (espaco ? u(" ") : QString());
        };
    };
    const ListModel::CellText valorcel = [parte](const data::RowStore &s, int r) {
        const Colunas &k = colunas(s, parte);
        // The currency and the value text, each followed by a blank; for example "R$" and "150,00"
        // give "R$ 150,00 ".
        return texto(s, r, k.moeda) + ' ' + valortexto(s, r, k.valor) + ' ';
    };
    // Column order: date, description, document, party, due date, value, status, origin,
    // information.
    return {campo(&Colunas::data, true, false),       campo(&Colunas::descricao, false, true),
            campo(&Colunas::documento, false, true),  campo(&Colunas::parte, false, true),
            campo(&Colunas::vencimento, true, true),  valorcel,
            campo(&Colunas::estatus, false, true),    campo(&Colunas::origem, false, true),
            campo(&Colunas::informacoes, false, true)};
}

Totais somar(const data::RowStore &s, const std::function<void(int)> &avancar)
{
    Totais t;
    t.linhas = s.rows();
    // Looked up directly by name, without the cell cache.
    const int v = s.column("valor"), e = s.column("estatus");
    const QString pendente = u("Pendente");
    for (int r = 0; r < s.rows(); ++r) {
        // A row whose value gives no Money is still counted in linhas but adds nothing to either
        // total.
        if (const std::optional<Money> m = valor(s, r, v)) {
            // Only the exact text "Pendente" counts as pending; any other status, including an
            // empty one, is added to paid.
            Money &soma = texto(s, r, e) == pendente ? t.pendente : t.pago;
            // Each value is rounded to cents before it is added, so the totals are sums of rounded
            // values.
            soma += m->roundedToCents();
        }
        if (avancar)
            avancar(r + 1);
    }
    return t;
}

QString subtitulo(const Pedido &p)
{
    // daysTo does not count the first day, so 1 to 31 January gives "30 dias".
    return (p.vencimento ? u("Relatório gerado entre os vencimentos de ") : u("Relatório gerado entre as datas de ")) +
           fmt::shownDate(p.de) + u(" e ") + fmt::shownDate(p.ate) + u(" - Período de ") +
           QString::number(p.de.daysTo(p.ate)) + u(" dias.");
}

QString geral(const Pedido &p, const Totais &t)
{
    // Two lines joined by CR LF: the row count with the period, then the variant's total caption
    // followed by the overall, paid and pending amounts.
    return u("Total de cadastros no período: ") + QString::number(t.linhas) + u(" (entre ") + fmt::shownDate(p.de) +
           u(" e ") + fmt::shownDate(p.ate) + u(")\r\n") + u(instancia(p.centro).cabecalhototal) +
           fmt::money(t.total()) + u(" - Total pago: R$ ") + fmt::money(t.pago) + u(" - Total pendente: R$ ") +
           fmt::money(t.pendente);
}

} // namespace centros
