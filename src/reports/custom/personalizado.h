#pragma once
// The four custom reports of the window "Configurar relatório" (payables,
// receivables, bank movements and stock) as plain functions: the panel's
// choices give the statement with its bound values, the report list's cells,
// the period line and the totals text. The window (frmconfrelatorio) only
// reads its controls into `Escolhas` and shows what comes back.
#include "data/modcontas.h"
#include "output/frmrelatorio.h"
#include "platform/listview.h"

#include <QDate>
#include <QString>
#include <vector>

namespace personalizado {

enum class Relatorio { Pagar, Receber, Movimento, Entradas, Vendas };

// A text filter, counted only while its check box is ticked. A name picked
// from the box's own list (`escolhido`, as listas::escolhido tells) matches
// that name only; typed text is a LIKE pattern as typed ("%" and "_" are
// wildcards).
struct Texto {
    bool filtra = false;
    QString texto{};
    bool escolhido = false;
};

// What a panel holds when its "Visualizar na tela" is pressed. A filter
// counts only when its check box is ticked; an empty date box is an invalid
// date.
struct Escolhas {
    Relatorio relatorio = Relatorio::Pagar;
    bool vencimento = false; // payables and receivables: the due-date basis
    bool filtradata = false;
    QDate de{}, ate{}; // as the boxes hold them; either may come first
    bool filtraestatus = false, pendente = false;
    // The text filters: party (supplier or customer), account, destination,
    // centre and product.
    Texto parte{}, conta{}, destino{}, descricao{}, produto{};
    // The ORDER BY clause and direction ("ASC" / "DESC"), from the panel's
    // table of sort options.
    QString ordem = QStringLiteral("order by Data"), direcao = QStringLiteral("ASC");
};

// The date column of the period filter: "Data" or "Vencimento" (the bank and
// stock reports always filter on "Data").
QString campodata(const Escolhas &e);

// "Select * from pagar  WHERE estatus like (?) AND fornecedor like(?) ...":
// every filter value bound, an unticked one as "%%".
modcontas::Sql montarsql(const Escolhas &e);
// Runs the statement; throws data::DbError when it cannot be read.
data::Recordset consultar(data::Database &db, const Escolhas &e);

// The list of the report window that the report fills, its heading
// ("CONTAS A PAGAR"...) and the cells of the list's columns, in order.
frmrelatorio::Lista lista(Relatorio r);
QString tipo(Relatorio r);
std::vector<ListModel::CellText> celulas(Relatorio r);

struct Totais {
    int linhas = 0;
    Money concluido, pendente; // "Pendente" exactly is pending
    double quantidade = 0;     // stock: the leading number of each qtde
    Money total() const { return concluido + pendente; }
};
// Payables, receivables and bank movements add each value rounded to cents,
// entries the same; sales add their cost. `avancar` gets the row number
// after each row.
Totais somar(Relatorio r, const data::RowStore &rows, const std::function<void(int)> &avancar = {});

// The period line: the range and its days (second date minus first), or the
// notice of a report not filtered by date.
QString subtitulo(const Escolhas &e);
// The count with both boxes' dates, a line break (CR LF) and the sums.
QString geral(const Escolhas &e, const Totais &t);

// The date message of a ticked date filter with an empty box.
QString semdatas();

} // namespace personalizado
