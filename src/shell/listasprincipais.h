#pragma once
// The loaders of the main window's four lists: each runs its list's query
// (data/listas.h, data/listarbancario.h, data/saldos.h), shows the busy window
// while a non-empty result is counted, puts the rows into the list's model and
// gives back the totals line. A result that cannot be read is told to the user
// ("Ocorreu o seguinte erro: " and the reason) and leaves the list empty with
// its zero line; a connection that could not be opened was already told by
// abrirconexao and is not told again.
//
// The loaders let the event loop paint the busy window, never run the user's
// input meanwhile; the main window also keeps one load from starting inside
// another (frmprincipal::listarpagar and its twins).
#include "data/listarbancario.h"
#include "data/listas.h"
#include "data/saldos.h"
#include "platform/listview.h"

#include <vector>

namespace modcontas {

// The columns of lstpagar / lstreceber: headers, design widths, sort tags and
// the text of each cell from a row of "SELECT * FROM pagar" / "receber".
std::vector<ListModel::Column> colunas(Livro livro);
// The columns of `lstmovimento` over the rows of "SELECT * FROM bancario":
// "ID" (hidden), "Data", "Tipo de movimento", "Conta origem", "Conta destino",
// "Valor", "Estatus", "Informações".
std::vector<ListModel::Column> colunasbancario();
// The columns of `lstcaixabanco`: "Banco/Caixa", "Saldo(atual)",
// "Informações", "Saldo(Inicial)".
std::vector<ListModel::Column> colunascaixabanco();

// Reload a list from its filters and return its totals line. With `antes`,
// the connection's stamp from just before the rows were read goes there (the
// default stamp when the load failed).
QString listarpagar(const FiltrosLista &f, ListModel &lista, Marca *antes = nullptr);
QString listarreceber(const FiltrosLista &f, ListModel &lista, Marca *antes = nullptr);
QString listarbancario(const FiltroBancario &filtro, ListModel &lista);

// Whether a list holds every row of its table as the file is now (`agora`):
// it was loaded with filters that select every row with a status (`carga`),
// nothing was written to the file since just before its rows were read
// (`lida`, the stamp then), and it holds as many rows as the table, so no row
// lacks a status (the count reads the smallest index, a small part of
// reading the table). Throws data::DbError.
bool listacompleta(Livro livro, const FiltrosLista &carga, const Marca &lida, const Marca &agora,
                   const ListModel &lista);
// The names of a ledger's filter boxes: its centres, its suppliers or
// customers and its accounts, in that order. From the rows of `lista` when
// given (a list that holds the whole table), otherwise read from the table.
// Throws data::DbError.
std::vector<QStringList> nomesdalista(Livro livro, const ListModel *lista);

// Fills the accounts list as the setting "AtualizarSaldo" asks: computed
// balances (any value that does not read as zero), the opening balances
// ("0"), or the list as it is (another text that reads as zero, such as
// "00"). Returns false when the cash summary keeps its text: the computing
// path found no account or could not read them.
bool listarbancos(ListModel &lista);

// The cash summary of the list's rows (CR LF line breaks, none at the end).
QString resumocaixa(const ListModel &lista);
// The same, selecting each row in turn: the last row stays selected.
QString montarresumocaixa(ListView &lista);

// Tells the user of a list that could not be read (nothing when the
// connection was not open: its failure was told when it was opened).
void avisarfalha(const data::DbError &e);

} // namespace modcontas
