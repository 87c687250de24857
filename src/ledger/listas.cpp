/*
 * Loads and tests the texts of combo-box pick lists. carregar opens the connection and replaces a
 * box's items with one column of a query. ler reads names on the connection that is already open
 * without touching any box, and acrescentar appends such names to a box. escolhido tells whether a
 * box's text is one of its own items.
 */
#include "ledger/listas.h"

#include "data/conexao.h"

#include <QComboBox>
#include <QLineEdit>
#include <algorithm>

namespace listas {

void carregar(QComboBox *box, const QString &sql, const QString &coluna, bool ordenar, const QString &texto)
{
    QStringList items;
    try {
        data::abrirconexao();
        data::Recordset rs = data::conexao().query(sql);
        for (rs.movefirst(); !rs.eof(); rs.movenext())
            items << rs.text(coluna);
    } catch (const data::DbError &) {
    }
    // The first value is taken before sorting, so the default text is the query's first row, not
    // the alphabetically first one.
    const QString first = items.isEmpty() ? QString() : items.first();
    if (ordenar)
        std::stable_sort(items.begin(), items.end(),
                         [](const QString &a, const QString &b) { return data::collate(a, b) < 0; });
    box->clear();
    box->addItems(items);
    box->setEditText(texto.isNull() ? first : texto);
}

QStringList ler(const QString &sql, const QString &coluna)
{
    QStringList nomes;
    try {
        const data::Recordset rs = data::conexao().query(sql);
        const data::RowStore &s = rs.store();
        const int col = s.column(coluna);
        for (int r = 0; r < s.rows(); ++r)
            nomes << (col < 0 ? QString() : s.text(r, col));
    } catch (const data::DbError &) {
    }
    return nomes;
}

void acrescentar(QComboBox *box, const QStringList &nomes, bool mostraultimo)
{
    const QString texto = box->currentText();
    box->addItems(nomes);
    // Adding to an empty box would show the first name.
    box->setEditText(mostraultimo && !nomes.isEmpty() ? nomes.last() : texto);
    if (box->lineEdit())
        box->lineEdit()->setCursorPosition(0);
}

bool escolhido(const QComboBox *box)
{
    // The match is exact and case-sensitive: "ana" does not match "Ana".
    return box->findText(box->currentText(), Qt::MatchExactly | Qt::MatchCaseSensitive) >= 0;
}

} // namespace listas
