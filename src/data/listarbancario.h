#pragma once
// The bank-movement list of the main window: the statement built from the
// tab's filter boxes, its rows and its totals line (the main window's loader,
// shell/listasprincipais.h, puts them into the list).
#include "data/db.h"

#include <QString>
#include <vector>

namespace modcontas {

// What the filter boxes of the movements tab show.
struct FiltroBancario {
    QString periodo = QStringLiteral("Todos os dados");     // cbofiltrom
    QString tipo = QStringLiteral("Todos os dados");        // cbotipom
    QString organizar = QStringLiteral("Data de cadastro"); // cboorgm
    bool crescente = true;                                  // optascm selected
};

// Builds the statement for the filters into `sqlbancario`, opens the
// connection and runs it. A period (or, under "Todos os dados", a kind)
// outside the boxes' lists selects no row. Kinds match without regard to case
// or accents. Rows that sort the same come by key, in the order's direction:
// the descending list is the ascending one reversed. Throws data::DbError
// when the rows cannot be read.
data::Recordset consultarbancario(const FiltroBancario &filtro);

// The totals line of a result: deposits, withdrawals and transfers, each
// amount rounded to cents as shown.
QString totaisbancario(const data::RowStore &rows);

// The line shown when there is no movement.
QString totaisbancarioZero();

// The class of a movement kind, without regard to case or accents.
enum class TipoMovimento { Deposito, Retirada, Transferencia };
TipoMovimento tipomovimento(const QString &movimento);

} // namespace modcontas
