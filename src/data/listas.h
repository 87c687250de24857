#pragma once
// The queries and totals of the payables and receivables lists of the main
// window. A filter set (the texts of the six filter boxes of a tab) gives the
// list's statement, kept in modcontas::sqlpagar / sqlreceber; its rows and
// their totals line come from here, and the main window's loaders
// (shell/listasprincipais.h) put them into the lists.
#include "data/formats.h"
#include "data/modcontas.h"

#include <QDate>
#include <QString>
#include <vector>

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
    // The texts the boxes show when the main window opens: the ones
    // remembered in the settings ("Baseado em" always starts as designed).
    static FiltrosLista guardados(Livro livro);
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

struct Totais {
    int cadastros = 0;
    Money total, pago, pendente; // each amount counted as the list shows it (whole cents)
    double quantidade = 0;       // the number at the start of each qtde text
};
// The number at the start of a row's quantity as the lists count it: a whole
// number is itself, any other value goes through its text ("2,5" counts 2,
// the text "2.5" counts 2.5); a missing one counts 0.
double leadingQuantity(const data::RowStore &s, int r, int c);
// Adds up a result as the list shows it. Sums never wrap: one beyond the
// range of Money is Money::overflow(), which the totals line names as such.
Totais somar(const data::RowStore &rows);
// The totals line under the list; the zero line when there is no row.
QString linhatotais(Livro livro, const Totais &t);

// The names that the rows of `table` use in each of `columns`, each list as
// "SELECT DISTINCT <column> FROM <table> order by <column> ASC" gives it (names
// equal but for letter case count once, in the spelling of the last row that
// has one of them; nulls are left out), read in one pass over the table.
std::vector<QStringList> nomesusados(const QString &table, const QStringList &columns);
// The same from rows already read: the rows of `rows` that `order` names, in
// any order. Each row's "código" tells its place in the table, so rows that
// are the whole table give what the read of the table gives.
std::vector<QStringList> nomesusados(const data::RowStore &rows, const std::vector<int> &order,
                                     const QStringList &columns);
// Whether the filters list every row of the ledger that has a status.
bool listatudo(Livro livro, const FiltrosLista &f);

// What the connection in use has seen of its file. Two stamps of the same
// connection that are equal mean that nothing was written to the file between
// them, by this connection or another program; stamps of two connections are
// never equal, and the default one equals no stamp taken.
struct Marca {
    quint64 conexao = 0; // data::Database::serie()
    qint64 mudancas = 0; // rows this connection wrote
    qint64 versao = 0;   // the engine's count of other connections' saves
    bool operator==(const Marca &) const = default;
};
// The open connection's stamp now. Throws data::DbError.
Marca marca();
// The rows of the ledger's table. Throws data::DbError.
int contar(Livro livro);
// Its statement.
QString sqlcontar(Livro livro);

// The rows of a list: builds the statement (today from the program's clock),
// stores it in sqlpagar / sqlreceber, opens the connection and runs it
// ordered by the date column, rows of one date in the table's order. With
// `antes`, the connection's stamp from just before the rows were read goes
// there. Throws data::DbError when it cannot be read.
data::Recordset consultar(Livro livro, const FiltrosLista &f, Marca *antes = nullptr);
// The read that consultar runs for these filters today, for reading it ahead
// (data::preabrir), with the two parts a big table is read in at once;
// touches no shared state.
data::Database::Leitura leitura(Livro livro, const FiltrosLista &f);

} // namespace modcontas
