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

#include <vector>

namespace modcontas {

struct Conta {
    QString banco;
    QString informacoes;
    Money saldo; // opening balance, as stored
    Money atual; // current balance
};

// Every account of table `banco` in the table's order, with its opening
// balance as the current one. Throws data::DbError when they cannot be read.
std::vector<Conta> lercontas(data::Database &db);

// The current balance of one account, read through five statements (the
// account's payables, receivables, deposits and withdrawals, transfers out,
// transfers in). The name matches whole ledger names without regard to case.
Money saldoconta(data::Database &db, const QString &banco, Money saldo);

// Every account of table `banco`, in the table's order, with its current
// balance; each ledger is read once for all accounts, with the same result as
// `saldoconta` for each. Throws data::DbError when the accounts cannot be read.
std::vector<Conta> calcularsaldos(data::Database &db);

} // namespace modcontas
