#pragma once
// Fills the pick lists of the entry windows from the database.
#include <QString>

class QComboBox;

namespace listas {

// Opens the connection, reads `sql` and puts the column `coluna` of every row
// into the box's list (in alphabetical order when `ordenar`), replacing what
// it held. The box then shows `texto` or, when `texto` is null, the first
// value read. A failure is skipped without a message: the box keeps the
// values read up to it.
void carregar(QComboBox *box, const QString &sql, const QString &coluna, bool ordenar,
              const QString &texto = QString());

} // namespace listas
