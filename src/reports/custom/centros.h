#pragma once
// The cost-centre and profit-centre reports: the payables of one cost centre
// or the receivables of one profit centre over a period of entry or due
// dates, with the number of rows, the total and the paid and pending sums.
// One algorithm with two instances; `instancia` holds every difference.
#include "data/modcontas.h"
#include "output/frmrelatorio.h"
#include "platform/listview.h"

#include <QDate>
#include <QStringList>
#include <functional>

namespace centros {

enum class Centro { Custo, Lucro };

struct Instancia {
    // The window's panel.
    const char *pic, *legenda, *titulo, *optdata, *optvenc, *cbodata1, *cbodata2, *rotulo, *cbocentro, *cmdrelatorio,
        *cmdcancela;
    const char *semcentro; // the message when no centre is chosen
    // The tables and the report window.
    const char *tabelacentros, *tabela, *parte;
    frmrelatorio::Lista lista;
    const char *tipo, *cabecalhototal;
    // The profit-centre report lets the event loop run during its row loop,
    // the cost-centre report before and after it.
    bool rendeporlinha;
};
const Instancia &instancia(Centro c);

// The centres of the instance's table, in the table's order.
QStringList lercentros(data::Database &db, Centro c);

struct Pedido {
    Centro centro = Centro::Custo;
    bool vencimento = false; // the period is of due dates, not entry dates
    QDate de, ate;           // as chosen; either may come first
    QString nome;            // the centre as its box shows it
};

// "Select * from pagar WHERE data BETWEEN ... AND descricao like ?": the
// dates and the name are bound, the name matching that centre alone.
modcontas::Sql montarsql(const Pedido &p);
// Runs the query, keeping the columns `usadas()` names; throws data::DbError
// when the statement fails.
data::Recordset consultar(data::Database &db, const Pedido &p);
// The columns `celulas` and `somar` read (either party's): a report of them
// keeps no other column of its rows.
const QStringList &usadas();

// The texts of the nine columns of the report list ("Data", "Descrição",
// "Doc.", the party, the due date, "Valor", "Estatus", "Origem",
// "Informações adicionais"), from the rows of `consultar`.
std::vector<ListModel::CellText> celulas(Centro c);

struct Totais {
    int linhas = 0;
    Money pago, pendente;
    Money total() const { return pago + pendente; }
};
// Each row's value rounded to cents: "Pendente" (exactly) is pending,
// everything else paid; a value that is no amount counts in neither.
// `avancar` is called with the row number after each row.
Totais somar(const data::RowStore &rows, const std::function<void(int)> &avancar = {});

// "Relatório gerado entre as datas de 01/03/2024 e 31/03/2024 - Período de 30 dias."
QString subtitulo(const Pedido &p);
// The count and period, a line break, the total, paid and pending sums.
QString geral(const Pedido &p, const Totais &t);

} // namespace centros
