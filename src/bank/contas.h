#pragma once
// What the cash and bank windows (balances, statement) share about accounts
// and their movements:
//  - a ledger row belongs to an account when its name column, compared with
//    LIKE, equals the account's name as a whole ("Caixa_1" is not "Caixa21";
//    letter case is ignored, accents are not);
//  - a bank movement's kind counts by its text lower-cased and compared
//    exactly ("Depósito" and "DEPÓSITO" are deposits, "Deposito" is not),
//    while transfers are selected with LIKE on "Transferência entre contas";
//  - the day count of a period is the end minus the start, with no day added.
#include "data/db.h"
#include "data/modcontas.h"

#include <QDate>
#include <QStringList>
#include <vector>

namespace bank {

// "Concluído": only concluded rows count in balances and statements.
QString concluido();
// "Transferência entre contas".
QString transferencia();

// "<coluna> LIKE ?" with the account name as a bound value that matches the
// whole name only (its "%", "_" and "[" are literal).
modcontas::Sql conta(const QString &coluna, const QString &nome);
// "data BETWEEN ..." over two stored dates ("yyyy/mm/dd"), either first.
modcontas::Sql faixa(const QString &de, const QString &ate);

enum class Tipo { Deposito, Retirada, Outro };
// A movement's kind: lower-cased, equal to "depósito" or "retirada".
Tipo tipo(const QString &movimento);
// True when "movimento LIKE 'Transferência entre contas'" selects the row
// whose kind holds these bytes (UTF-8 or not, as stored).
bool ehtransferencia(QByteArrayView movimento);

// End minus start in days (negative when the start is later); 0 when either
// is not a date.
qint64 dias(const QDate &de, const QDate &ate);

} // namespace bank
