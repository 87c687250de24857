#pragma once
// The statement of one cash or bank account over a period: its concluded
// payables ("-"), receivables ("+") and own movements (withdrawals "-",
// deposits "+", transfers out listed without an amount; transfers in are not
// the account's statement), in that group order and in database order within
// each group, with a running balance and three totals.
//
// The account name is matched as a whole name and bound; the period takes
// its bounds in either order. Totals add every amount as stored; the running
// balance adds the amounts as the list shows them (in cents).
#include "data/db.h"
#include "platform/listview.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace printing {
class Canvas;
}

namespace extrato {

struct Totais {
    Money despesas, receitas, movimento; // movimento: every listed bank row, as a positive amount
};

struct Extrato {
    std::vector<QStringList> linhas; // the five cells of each row; "Saldo" empty
    Totais totais;
};

// The account names in table order.
QStringList contas(data::Database &db);

// The statement of `conta` between the stored dates `de` and `ate`
// ("yyyy/mm/dd"). Throws data::DbError.
Extrato montar(data::Database &db, const QString &conta, const QString &de, const QString &ate);

// Fills the "Saldo" cell of every signed row with the running balance from
// `inicio` (plain form); a row without an amount keeps its cell and leaves
// the balance as it is.
void saldos(std::vector<QStringList> &linhas, Money inicio);

// "Entre 01/03/2024 e 31/03/2024 - Período de 30 dias" (end minus start, no
// day added; negative for a reversed range).
QString periodo(const QString &de, const QString &ate);

// "Extrato bancário: " and the account.
QString titulo(const QString &conta);

// The list's columns "ID", "Data", "Descrição", "Valor", "Saldo".
std::vector<ListModel::Column> colunas();

// The totals as the labels show them (R$ form).
struct Rotulos {
    QString filtro, despesa, receita, movimento;
};
Rotulos rotulos(const Totais &t, const QString &de, const QString &ate);

// The printout: a paged list with the five column captions on each page's
// header, then the period and the totals and the closing block; ends the
// document. Printer failures throw printing::PrintError.
void imprimir(printing::Canvas &p, const QString &titulo, const ListModel &lista, const Rotulos &r);

} // namespace extrato
