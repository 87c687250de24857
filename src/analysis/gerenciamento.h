#pragma once
// The queries of the management window: the payables or the receivables that
// match one filter (all rows, one supplier or customer, one status, one
// account or a range of entry dates), their list columns and the sum of their
// values.
#include "data/listas.h"
#include "platform/listview.h"

#include <QDate>
#include <QString>
#include <vector>

namespace gerenciamento {

using modcontas::Livro;

enum class Filtro { Todos, Pessoa, Estatus, Conta, Datas };

struct Consulta {
    Filtro filtro = Filtro::Todos;
    QString nome;    // Pessoa, Conta: the pick list's text, matched as a whole name
    QString estatus; // Estatus: "Concluído" or "Pendente", matched where the status contains it
    QDate de, ate;   // Datas: both ends included, in either order
    QString direcao; // "", "ASC" or "DESC"; the date range ignores it
};

// The statement of a query, ordered by entry date except for the date range.
modcontas::Sql montarsql(Livro livro, const Consulta &c);

// "Data" (dd/mm/yyyy), the cost or profit centre, and the row's currency
// symbol, a blank and the value as "##,##0.00".
std::vector<ListModel::Column> colunas(Livro livro);

// The values of a result added as the list shows them: each rounded to cents,
// whatever its currency symbol; a missing value adds nothing.
Money somar(const data::RowStore &rows);

// "Valor total R$ " and the amount.
QString linhatotal(Money total);

// The notice for a query that found no row; `de` and `ate` are the date
// boxes' texts as shown.
QString avisovazio(Livro livro, const Consulta &c, const QString &de, const QString &ate);

struct Resultado {
    data::Recordset rows;
    Money total;
};
// Runs the query on `db`; throws data::DbError when the statement fails.
Resultado consultar(data::Database &db, Livro livro, const Consulta &c);

} // namespace gerenciamento
