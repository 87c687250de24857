#pragma once
// The payables or receivables due this month, and among them those due
// today: the queries and the ten columns of the two lists of frmvencimento.
#include "data/db.h"
#include "data/listas.h"
#include "data/modcontas.h"
#include "platform/listview.h"

#include <QDate>
#include <vector>

namespace vencimento {

using modcontas::Livro;

// Every row whose stored due date ("yyyy/mm/dd") holds this month's
// "yyyy/mm/", whatever its status, in the order the database gives.
modcontas::Sql montarsql(Livro livro, const QDate &hoje);

// "ID" (hidden), "Data", "Descrição", "Documento", "Fornecedor/cliente",
// "Vencimento", "Valor" (currency, a blank, "##,##0.00"), "Estatus",
// "Conta Origem", "Informações".
std::vector<ListModel::Column> colunas(Livro livro);

// The rows of `rows` due on `hoje`, in their order: the due date read as a
// date is that day.
std::vector<int> dodia(const data::RowStore &rows, const QDate &hoje);

// The captions: the window's and the month label's, and the day label's.
QString legendaMes(Livro livro);
QString legendaDia(Livro livro);

// Runs the query; throws data::DbError when the statement fails.
data::Recordset consultar(data::Database &db, Livro livro, const QDate &hoje);

} // namespace vencimento
