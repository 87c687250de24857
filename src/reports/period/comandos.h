#pragma once
// The day, month and year views (period-view window) and reports (report
// window) of payables, receivables and bank movements, as the menu items and
// the list pop-ups run them. Each runs on the connection as it finds it.
#include "reports/period/periodo.h"

namespace porperiodo {

// Shows the view in frmmovimento: caption, the ledger's list alone, its rows,
// totals and period line. Without rows the zero totals; a statement that
// cannot be read leaves the list empty and writes the reason in their place.
void visao(Livro l, Periodo p);
// Fills frmrelatorio with the report; without rows only the period's "Info"
// message (the ledger's list emptied, the other texts kept); a statement that
// cannot be read is told in its place.
void relatorio(Livro l, Periodo p);

} // namespace porperiodo

// The reports by their classic names.
void retdiadesp();
void retmesdesp();
void retanualdesp();
void retdialucros();
void retmeslucros();
void retanuallucros();
