#pragma once
// Account balances and the cash summary of the main window's accounts tab.
//
// The current balance of an account is its opening balance, less its
// concluded payables, plus its concluded receivables, plus its concluded
// deposits, less its concluded withdrawals, less the concluded transfers out
// of it, plus the concluded transfers into it; every ledger value counts
// rounded to cents, as the lists show it. Nothing is written back: the
// balance exists only in the list.
#include "data/db.h"
#include "platform/listview.h"

#include <vector>

namespace modcontas {

struct Conta {
    QString banco;
    QString informacoes;
    Money saldo; // opening balance, as stored
    Money atual; // current balance
};

// The columns of `lstcaixabanco`: "Banco/Caixa", "Saldo(atual)",
// "Informações", "Saldo(Inicial)".
std::vector<ListModel::Column> colunascaixabanco();

// The current balance of one account, read through five statements (the
// account's payables, receivables, deposits and withdrawals, transfers out,
// transfers in). The name matches whole ledger names without regard to case.
Money saldoconta(data::Database &db, const QString &banco, Money saldo);

// Every account of table `banco`, in the table's order, with its current
// balance; each ledger is read once for all accounts, with the same result as
// `saldoconta` for each. Throws data::DbError when the accounts cannot be read.
std::vector<Conta> calcularsaldos(data::Database &db);

// Fills the accounts list as the setting "AtualizarSaldo" asks: computed
// balances (any value that does not read as zero), the opening balances
// ("0"), or the list as it is (another text that reads as zero, such as
// "00"). Returns false when the cash summary keeps its text: the computing
// path found no account or could not read them.
bool listarbancos(ListModel &lista);

// The cash summary of the list's rows (CR LF line breaks, none at the end).
QString resumocaixa(const ListModel &lista);
// The same, selecting each row in turn: the last row stays selected.
QString montarresumocaixa(ListView &lista);

} // namespace modcontas
