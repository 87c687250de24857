#pragma once
// State shared across the program's windows: the statements of the three main
// lists, the key or name of the row being worked on and the sort clauses of
// the period views.
#include "data/db.h"

#include <QString>

namespace modcontas {

// A statement with its bound values.
struct Sql {
    QString text;
    data::Params params;
    bool isEmpty() const { return text.isEmpty(); }
};

inline Sql sqlpagar;    // payables list SELECT, without ORDER BY
inline Sql sqlreceber;  // receivables list SELECT
inline Sql sqlbancario; // bank-movement list SELECT

inline qint64 codigoselecionado = 0; // key of the selected ledger row
inline QString bancoselecionado;     // name of the account being edited
inline QString saldoselecionado;     // its balance as shown in the accounts list

inline QString ordem;           // "ASC" or "DESC", re-read before use
inline QString orderbypagar;    // ORDER BY of the payables period views
inline QString orderbyreceber;  // ORDER BY of the receivables period views
inline QString orderbybancario; // ORDER BY of the bank period views

} // namespace modcontas
