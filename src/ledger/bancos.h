#pragma once
// The bank and cash accounts (table banco): the name is the key and never
// changes, `saldo` is the opening balance from which the accounts list
// derives the current one. Adding, editing and removing an account, each in
// one transaction. Ledger rows name their account and are never touched.
#include "data/db.h"

#include <QString>
#include <optional>

namespace bancos {

// Why the window refuses to save, or an empty text: an empty value, then an
// empty name (blanks only count as empty).
QString recusa(const QString &valor, const QString &nome);

// Adds the account: the name as typed (blanks kept), the information trimmed
// with one blank after it, the opening balance from the value box's text.
// A name already registered is refused by the database's key: DbError with
// the database's description. An unreadable amount throws DbError too.
void adicionar(data::Database &db, const QString &nome, const QString &valor, const QString &informacoes);

// An account as the edit window shows it, and the row as read.
struct Registro {
    QString banco;
    QString informacoes;
    Money saldo;
    data::RowImage imagem;
};
// The account of this name (bound, the whole name); nullopt when there is none.
std::optional<Registro> ler(data::Database &db, const QString &nome);

// The opening balance after an edit. `listado` is the balance the accounts
// list showed and the value box started with, `digitado` what the box holds
// now: the same amount (in any form) keeps `saldo`; another one moves
// `saldo` by the difference, so the list then shows what was typed. An
// amount that cannot be read, or a balance beyond what the column stores,
// throws DbError.
Money novoSaldo(Money saldo, const QString &digitado, const QString &listado);

// Rewrites the information and the opening balance (novoSaldo from the
// saldo read) of the account `lido` holds, only while it still holds what
// was read; data::StaleRow otherwise, writing nothing. `lido` then holds
// the account as written.
void alterar(data::Database &db, Registro &lido, const QString &informacoes, const QString &digitado,
             const QString &listado);

// Deletes the account of exactly this name (its characters taken literally,
// letter case ignored as the key does) and returns the rows removed.
int remover(data::Database &db, const QString &nome);

} // namespace bancos
