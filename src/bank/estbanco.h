#pragma once
// The balance of every cash and bank account over a period or up to a day,
// and the texts of the balance window: the summary of each account with the
// quick references, and the statistics, each as plain text and as HTML
// fragments (CR LF line breaks, as the files and the printout take them).
//
// An account's balance is its opening balance with its concluded movements
// of the range applied: payables subtracted, receivables added, deposits
// added and withdrawals subtracted (kind lower-cased: "depósito",
// "retirada"), transfers out subtracted and transfers in added. A period
// carries nothing in from before its start; a day counts everything from
// 2000/01/01 up to it. The range takes its bounds in either order.
//
// Amounts over a period count as stored; up to a day each term of a balance
// counts rounded to cents, while the statistics add every amount as stored.
// The totals of the statistics (payables, receivables, deposits and
// withdrawals) hold the rows counted for some account; transfers are in none.
#include "data/saldos.h"
#include "platform/listview.h"

#include <QString>
#include <vector>

namespace printing {
class Canvas;
}

namespace estbanco {

struct Faixa {
    bool dia = false; // up to a day, else a period
    QString de, ate;  // stored dates "yyyy/mm/dd"

    // Movements dated from d1 to d2.
    static Faixa periodo(const QString &d1, const QString &d2);
    // Movements dated from 2000/01/01 to d.
    static Faixa atedia(const QString &d);
};

struct Totais {
    Money despesas, receitas, depositos, retiradas;
    // Deposits and receivables less payables and withdrawals.
    Money saldo() const { return (depositos + receitas) - (despesas + retiradas); }
};

// The balances of `contas` (as modcontas::lercontas reads them: `atual` is
// set here) and the totals, reading each ledger once. Throws data::DbError.
Totais calcular(data::Database &db, const Faixa &f, std::vector<modcontas::Conta> &contas);
// The same through five statements per account, one account after another.
Totais calcularporconta(data::Database &db, const Faixa &f, std::vector<modcontas::Conta> &contas);

// The list's columns: "Banco/Caixa", "Saldo(no período)", "Informações",
// "Saldo(Inicial)"; and one account's row ("R$ " before the amounts).
std::vector<ListModel::Column> colunas();
QStringList celulas(const modcontas::Conta &c);

struct Textos {
    QString texto, html;
};
// The statistics' head: the period with its day count, or the day.
Textos cabecalho(const Faixa &f);
// The summary of the list's rows (current and opening read back from the
// list's texts) with the quick references; empty for an empty list.
Textos resumo(const ListModel &lista);
// The statistics' totals, after the head.
Textos estatisticas(const Totais &t);

// Prints the window on the canvas and ends the document: the caption in
// 12-point bold over a rule of "_", then in 10 points "Caixa/Banco", four
// lines per account, the summary and the statistics under their headings
// and a closing rule. A line that does not fit the page starts a new page.
// Printer failures throw printing::PrintError.
void imprimir(printing::Canvas &p, const QString &titulo, const ListModel &lista, const QString &resumo,
              const QString &estatisticas);

} // namespace estbanco
