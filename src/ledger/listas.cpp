#include "ledger/listas.h"

#include "data/conexao.h"

#include <QComboBox>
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
    const QString first = items.isEmpty() ? QString() : items.first();
    if (ordenar)
        std::stable_sort(items.begin(), items.end(),
                         [](const QString &a, const QString &b) { return data::collate(a, b) < 0; });
    box->clear();
    box->addItems(items);
    box->setEditText(texto.isNull() ? first : texto);
}

} // namespace listas
