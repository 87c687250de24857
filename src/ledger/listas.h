#pragma once
// Fills the pick lists of the entry windows from the database.
#include <QString>
#include <QStringList>

class QComboBox;

namespace listas {

// Opens the connection, reads `sql` and puts the column `coluna` of every row
// into the box's list (in alphabetical order when `ordenar`), replacing what
// it held. The box then shows `texto` or, when `texto` is null, the first
// value read. A failure is skipped without a message: the box keeps the
// values read up to it.
void carregar(QComboBox *box, const QString &sql, const QString &coluna, bool ordenar,
              const QString &texto = QString());

// The column `coluna` of every row `sql` reads on the connection that is
// open; empty when the statement fails (no message).
QStringList ler(const QString &sql, const QString &coluna);

// Adds `nomes` to the box's list, keeping what it held; the box then shows
// the last name added when `mostraultimo` (and there is one), else the text
// it showed, from its start.
void acrescentar(QComboBox *box, const QStringList &nomes, bool mostraultimo);

// True when the box's text is exactly one of the names of its own list (one
// picked from it, or the one the load showed): such a name matches itself
// only. Any other text was typed and keeps its pattern reading.
bool escolhido(const QComboBox *box);

} // namespace listas
