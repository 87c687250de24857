#pragma once
// Sorting a report list by the column whose header was clicked.
//
// Each list keeps one sort order (ascending at first) that turns over at every
// click, whichever column is clicked. The column's header tag tells how its
// cells compare:
//   "2"  dates "dd/mm/yyyy"; an empty or unreadable cell goes before every date
//   "1"  whole numbers (a fraction rounds to the nearest, halves to the even
//        one); an empty or unreadable cell counts as 0
//   "3"  money ("R$ 1.234,56", any currency symbol); an empty or unreadable
//        cell goes before every amount
//   else the text, without regard to case or accents first
// Rows that compare equal keep their order.
#include "platform/listview.h"

#include <vector>

namespace modcontas {

// Sorts the list by the column (0-based) in its next order and shows the
// order on the header. The selected row stays selected.
void ordenarlista(ListView &lista, int coluna);

// The list's visible rows (store rows) in the order of a column.
std::vector<int> ordemcoluna(const ListModel &lista, int coluna, Qt::SortOrder ordem);

} // namespace modcontas
