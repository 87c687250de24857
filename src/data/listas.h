#pragma once
// The loaders of the payables and receivables lists of the main window. They
// read a filter set (the texts of the six filter boxes of a tab), build the
// list's statement, keep it in modcontas::sqlpagar / sqlreceber, run it, put
// the rows into the list's model and give back the totals line.
#include "data/formats.h"
#include "data/modcontas.h"
#include "platform/listview.h"

#include <QDate>
#include <QString>
#include <vector>

class ProgressBar;

namespace modcontas {

enum class Livro { Pagar, Receber };

// The texts of a tab's filter boxes, as shown (any case).
struct FiltrosLista {
    QString baseado; // cbobaseadoP / cbobaseadoR: "Data Cadastro" or "Vencimento"
    QString tipo;    // cbotipop / cbotipor: "Pendentes e Concluídos", "Pendentes", "Concluídos"
    QString banco;   // cbobancop / cbobancor: "Todos os bancos" or an account
    QString centro;  // cbocentrocusto / cbocentrolucro: "Todos os centros de ..." or a centre
    QString pessoa;  // cbofornecedor / cbocliente: "Todos os fornecedores" / "Todos os clientes" or a name
    QString periodo; // cbofiltrop / cbofiltror: "Todos os dados", "Apenas do dia", ...

    // The boxes' texts on a first run.
    static FiltrosLista padrao(Livro livro);
};

// The fixed lists and the "all" texts of the boxes.
QStringList periodos();     // "Todos os dados" .. "Próximo mês"
QStringList tiposestatus(); // "Pendentes e Concluídos", "Pendentes", "Concluídos"
QStringList baseados();     // "Data Cadastro", "Vencimento"
QString todosbancos();      // "Todos os bancos"
QString todoscentros(Livro livro);
QString todaspessoas(Livro livro);

// The date column that the filter set orders and selects by: "data" or "vencimento".
QString colunadata(const FiltrosLista &f);

// The statement of a filter set on a given day, without its ORDER BY. A
// period that the loaders do not know gives a statement that selects no row.
Sql montarsql(Livro livro, const FiltrosLista &f, const QDate &hoje);

// The columns of lstpagar / lstreceber: headers, design widths, sort tags and
// the text of each cell from a row of "SELECT * FROM pagar" / "receber".
std::vector<ListModel::Column> colunas(Livro livro);

struct Totais {
    int cadastros = 0;
    Money total, pago, pendente; // each amount counted as the list shows it (whole cents)
    double quantidade = 0;       // the number at the start of each qtde text
};
// Adds up a result as the list shows it, advancing `barra` once per row.
Totais somar(const data::RowStore &rows, ProgressBar *barra = nullptr);
// The totals line under the list; the zero line when there is no row.
QString linhatotais(Livro livro, const Totais &t);

// The names that the rows of `table` use in each of `columns`, each list as
// "SELECT DISTINCT <column> FROM <table> order by <column> ASC" gives it (names
// equal but for letter case count once; nulls are left out), read in one pass
// over the table.
std::vector<QStringList> nomesusados(const QString &table, const QStringList &columns);

// Reloads a list: builds the statement (today from the program's clock),
// stores it in sqlpagar / sqlreceber, runs it ordered by the date column,
// fills `lista` (the busy window shows while the rows are counted) and
// returns the totals line. A statement that cannot run gives an empty list
// and the zero line.
QString listarpagar(const FiltrosLista &f, ListModel &lista);
QString listarreceber(const FiltrosLista &f, ListModel &lista);

} // namespace modcontas
