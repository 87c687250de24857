/*
 * Builds the custom report's statement, cell texts, totals and caption lines from the user's
 * Escolhas, one Relatorio kind at a time. montarsql picks the table, optionally adds the date
 * range, then the kind's LIKE filters, and binds each value in the order of its placeholder.
 * Unticked filters bind '%%'. Entradas and Vendas read the payables and receivables tables and
 * keep only rows whose product is not "-". lista, tipo, celulas and somar map each kind to the
 * list kind, caption, cell texts and totals, using centros for the ledgers and estoque for the
 * stock kinds.
 */
#include "reports/custom/personalizado.h"
#include "platform/ui.h"

#include "data/listas.h"
#include "output/celulas.h"
#include "reports/custom/centros.h"
#include "stock/estoque.h"

namespace personalizado {
namespace {

using ui::u;

// An unticked text filter: LIKE '%%' takes every value that is not null.
const QString kTodos = QStringLiteral("%%");

// The stock kinds, which also count a product quantity.
bool estoque(Relatorio r)
{
    return r == Relatorio::Entradas || r == Relatorio::Vendas;
}

QString estatus(const Escolhas &e)
{
    if (!e.filtraestatus)
        return kTodos;
    // A ticked status filter binds the exact word "Pendente" or "Concluído".
    return e.pendente ? u("Pendente") : u("Concluído");
}

// A picked name matches itself only; typed text is a pattern as typed.
QString valor(const Texto &t)
{
    if (!t.filtra)
        return kTodos;
    // Example: typed "Ana%" also matches "Ana Maria", while a picked "Ana%" is passed through
    // data::likeLiteral first.
    return t.escolhido ? data::likeLiteral(t.texto) : t.texto;
}

QString datacaixa(const QDate &d)
{
    // An invalid date gives empty text, so the captions can read "entre  e ".
    return d.isValid() ? fmt::shownDate(d) : QString();
}

using celulas::texto;
using celulas::valortexto;

// A column of the row followed by one blank.
ListModel::CellText comBranco(const char *coluna)
{
    const QString c = u(coluna);
    // The column index is looked up for each cell by name.
    return [c](const data::RowStore &s, int r) { return texto(s, r, s.column(c)) + ' '; };
}

} // namespace

QString campodata(const Escolhas &e)
{
    // The stock kinds always use Data, even when the due-date option is ticked.
    return e.vencimento && (e.relatorio == Relatorio::Pagar || e.relatorio == Relatorio::Receber) ? u("Vencimento")
                                                                                                  : u("Data");
}

modcontas::Sql montarsql(const Escolhas &e)
{
    QString sql;
    data::Params p;
    switch (e.relatorio) {
    case Relatorio::Pagar:
        sql = u("Select * from pagar ");
        break;
    case Relatorio::Receber:
        sql = u("Select * from receber ");
        break;
    case Relatorio::Movimento:
        sql = u("Select * from bancario ");
        break;
    case Relatorio::Entradas:
        sql = u("Select * from pagar ");
        break;
    case Relatorio::Vendas:
        sql = u("Select * from receber ");
        break;
    }
    if (e.filtradata) {
        // Either date may come first, as the classic BETWEEN took them.
        sql += u("WHERE ") + data::between(campodata(e)) + u(" AND ");
        // The dates are pushed first because their condition comes before the kind's filters in
        // the text.
        p << fmt::storedDate(e.de) << fmt::storedDate(e.ate);
    } else {
        sql += u(" WHERE ");
    }
    switch (e.relatorio) {
    case Relatorio::Pagar:
        sql += u("estatus like (:estatus) AND fornecedor like(:parte) AND origem like(:conta) AND descricao "
                 "like(:descricao) ");
        // Pushed in the order of the placeholders: status, party, account, description.
        p << estatus(e) << valor(e.parte) << valor(e.conta) << valor(e.descricao);
        break;
    case Relatorio::Receber:
        sql += u("(estatus like :estatus) AND (cliente like :parte) AND (origem like :conta) AND (descricao like "
                 ":descricao) ");
        p << estatus(e) << valor(e.parte) << valor(e.conta) << valor(e.descricao);
        break;
    case Relatorio::Movimento:
        sql += u("estatus like (:estatus) AND origem like(:conta) AND destino like(:destino) ");
        p << estatus(e) << valor(e.conta) << valor(e.destino);
        break;
    case Relatorio::Entradas:
    case Relatorio::Vendas:
        // "-" has no letter case: a plain comparison takes the same rows
        // without the name collation's work on every row.
        sql += u("estatus like (:estatus) AND ") + (e.relatorio == Relatorio::Vendas ? u("cliente") : u("fornecedor")) +
               u(" like(:parte) AND produto like(:produto) AND [produto] <> '-' COLLATE BINARY ");
        p << estatus(e) << valor(e.parte) << valor(e.produto);
        break;
    }
    return {sql + e.ordem + ' ' + e.direcao, p};
}

data::Recordset consultar(data::Database &db, const Escolhas &e)
{
    const modcontas::Sql sql = montarsql(e);
    return db.query(sql.text, sql.params);
}

frmrelatorio::Lista lista(Relatorio r)
{
    switch (r) {
    case Relatorio::Pagar:
        return frmrelatorio::Pagar;
    case Relatorio::Receber:
        return frmrelatorio::Receber;
    case Relatorio::Movimento:
        return frmrelatorio::Movimento;
    case Relatorio::Entradas:
        return frmrelatorio::Entrada;
    case Relatorio::Vendas:
        break;
    }
    return frmrelatorio::Saida;
}

QString tipo(Relatorio r)
{
    switch (r) {
    case Relatorio::Pagar:
        return u("CONTAS A PAGAR");
    case Relatorio::Receber:
        return u("CONTAS A RECEBER");
    case Relatorio::Movimento:
        return u("MOVIMENTO BANCÁRIO");
    case Relatorio::Entradas:
    case Relatorio::Vendas:
        break;
    }
    return u("ESTOQUE");
}

std::vector<ListModel::CellText> celulas(Relatorio r)
{
    std::vector<ListModel::CellText> out;
    switch (r) {
    case Relatorio::Pagar:
        return centros::celulas(centros::Centro::Custo);
    case Relatorio::Receber:
        return centros::celulas(centros::Centro::Lucro);
    case Relatorio::Movimento:
        // The columns are date, movement, origin, destination, amount and status. Each text but
        // the date ends with a blank.
        return {[](const data::RowStore &s, int row) { return fmt::storedToShown(texto(s, row, s.column("data"))); },
                comBranco("movimento"), comBranco("origem"), comBranco("destino"),
                // Every movement in reais, whatever it is.
                [](const data::RowStore &s, int row) { return u("R$ ") + valortexto(s, row, s.column("valor")) + ' '; },
                comBranco("estatus")};
    case Relatorio::Entradas:
        // The stock kinds take only the text functions of estoque's column sets; headers and
        // widths are dropped.
        for (const ListModel::Column &c : estoque::colunasRecebimentos())
            out.push_back(c.text);
        return out;
    case Relatorio::Vendas:
        for (const ListModel::Column &c : estoque::colunasVendas())
            out.push_back(c.text);
        return out;
    }
    return out;
}

Totais somar(Relatorio r, const data::RowStore &s, const std::function<void(int)> &avancar)
{
    Totais t;
    t.linhas = s.rows();
    // Sales are split into received and pending by estoque::somarVendas. Every other kind uses
    // centros::somar, which reports progress per row.
    if (r == Relatorio::Vendas) {
        const estoque::TotaisVendas v = estoque::somarVendas(s);
        t.concluido = v.recebido;
        t.pendente = v.pendente;
    } else {
        const centros::Totais c = centros::somar(s, avancar);
        t.concluido = c.pago;
        t.pendente = c.pendente;
    }
    if (estoque(r))
        t.quantidade = modcontas::somar(s).quantidade;
    // somarVendas takes no progress callback, so sales report all their rows at once at the end.
    if (avancar && r == Relatorio::Vendas)
        avancar(s.rows());
    return t;
}

QString subtitulo(const Escolhas &e)
{
    if (!e.filtradata)
        return u("                      Obs. Este relatório não foi filtrado por data.");
    // campodata gives "Data" or "Vencimento", so this chooses the wording by entry dates or by due
    // dates.
    const bool datas = campodata(e).compare(u("data"), Qt::CaseInsensitive) == 0;
    // daysTo does not count both ends: 1 March to 31 March gives "30 dias", and an end before the
    // start gives a negative count.
    return (datas ? u("Relatório gerado entre as datas de ") : u("Relatório gerado entre os vencimentos de ")) +
           datacaixa(e.de) + u(" e ") + datacaixa(e.ate) + u(" - Período de ") + QString::number(e.de.daysTo(e.ate)) +
           u(" dias.");
}

QString geral(const Escolhas &e, const Totais &t)
{
    QString total, concluido;
    switch (e.relatorio) {
    case Relatorio::Pagar:
        total = u("Total de despesas: R$ ");
        concluido = u(" - Total pago: R$ ");
        break;
    case Relatorio::Receber:
        total = u("Total de receitas: R$ ");
        concluido = u(" - Total recebido: R$ ");
        break;
    case Relatorio::Movimento:
        total = u("Valor total: R$ ");
        concluido = u(" - Total concluído: R$ ");
        break;
    case Relatorio::Entradas:
    case Relatorio::Vendas:
        total = u("Total: R$ ");
        concluido = u(" - Total concluído: R$ ");
        break;
    }
    // The period's dates appear even when the report was not filtered by date; unset dates show as
    // empty.
    QString out = u("Total de cadastros no período: ") + QString::number(t.linhas) + u(" (entre ") + datacaixa(e.de) +
                  u(" e ") + datacaixa(e.ate) + u(")\r\n") + total + fmt::money(t.total()) + concluido +
                  fmt::money(t.concluido) + u(" - Total pendente: R$ ") + fmt::money(t.pendente);
    if (estoque(e.relatorio))
        out += u(" - Quantidade de produtos: ") + fmt::number(t.quantidade);
    return out;
}

QString semdatas()
{
    return u("Selecione as que deseja filtrar(data de inicio e data final).");
}

} // namespace personalizado
