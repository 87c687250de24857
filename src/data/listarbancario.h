#pragma once
// The bank-movement list of the main window: the statement built from the
// tab's filter boxes, the list's rows and its totals line.
#include "data/db.h"
#include "platform/listview.h"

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

// The columns of `lstmovimento` over the rows of "SELECT * FROM bancario":
// "ID" (hidden), "Data", "Tipo de movimento", "Conta origem", "Conta destino",
// "Valor", "Estatus", "Informações".
std::vector<ListModel::Column> colunasbancario();

// Builds the statement for the filters into `sqlbancario`, runs it, puts its
// rows in the list and returns the totals line for `lblmovimentoest`. A
// period (or, under "Todos os dados", a kind) outside the boxes' lists, or a
// statement that cannot run, leaves the list empty with the zero line. The
// busy window shows while a non-empty result is counted. Kinds match without
// regard to case or accents.
QString listarbancario(const FiltroBancario &filtro, ListModel &lista);

// The totals line of a result: deposits, withdrawals and transfers, each
// amount rounded to cents as shown.
QString totaisbancario(const data::RowStore &rows);

// The line shown when there is no movement.
QString totaisbancarioZero();

// The class of a movement kind, without regard to case or accents.
enum class TipoMovimento { Deposito, Retirada, Transferencia };
TipoMovimento tipomovimento(const QString &movimento);

} // namespace modcontas
