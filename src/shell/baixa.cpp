/*
 * Settles one row of the payable or receivable table. efetuarbaixa takes the key from the selected
 * list row and asks first. efetuar then writes the new status and today's date through
 * data::update inside one transaction. A failed write is caught and ends as a count of 0.
 */
#include "shell/baixa.h"

#include "data/conexao.h"
#include "data/formats.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/listview.h"

namespace baixa {

QString tabela(Livro livro)
{
    return livro == Livro::Pagar ? QStringLiteral("pagar") : QStringLiteral("receber");
}

QString pergunta(Livro livro)
{
    return livro == Livro::Pagar ? QStringLiteral("Deseja efetuar uma baixa para está despesa?")
                                 : QStringLiteral("Deseja efetuar uma baixa para está receita?");
}

int efetuar(Livro livro, qint64 codigo)
{
    // Reopened first, so the write goes to the database file that is now in place.
    data::abrirconexao();
    data::Database &db = data::conexao();
    try {
        data::Transaction t(db);
        // n is the number of rows the update changed; it is 0 when no row has the key.
        const int n =
            data::update(db, tabela(livro),
                         {{"estatus", QStringLiteral("Concluído")}, {"vencimento", fmt::storedDate(appclock::today())}},
                         QStringLiteral("[código] = ?"), {codigo});
        t.commit();
        return n;
    } catch (const data::DbError &) {
        // A closed connection or a failed write changes nothing; the
        // connection routine has already told the user about a failed open.
        return 0;
    }
}

bool efetuarbaixa(Livro livro, const ListView &lista)
{
    if (lista.selectedRow() < 0)
        return false;
    bool ok = false;
    // Column 0 holds the row's key. Text that is not a whole number, such as an empty cell, stops
    // here before anything is asked.
    const qint64 codigo = lista.selectedText(0).trimmed().toLongLong(&ok);
    if (!ok)
        return false;
    if (dlg::msgbox(pergunta(livro), int(dlg::YesNo) | int(dlg::Question), QStringLiteral("Efetuar baixa")) != dlg::Yes)
        return false;
    // The count is ignored: any Yes returns true, so the caller reloads even when no row changed.
    efetuar(livro, codigo);
    return true;
}

} // namespace baixa
