#pragma once
// Settling a payable or a receivable ("Efetuar baixa"): the row becomes
// "Concluído" and its due date becomes the day it was settled.
#include <QString>

class ListView;

namespace baixa {

enum class Livro { Pagar, Receber };

// The ledger table of a book: "pagar" or "receber".
QString tabela(Livro livro);
// The question asked before settling.
QString pergunta(Livro livro);

// Marks the row of that key as settled today (status "Concluído", due date
// today as "yyyy/mm/dd"), in one transaction, and changes no other column or
// row. Returns the number of rows changed: 0 for a key that names no row or
// when the database cannot be written.
int efetuar(Livro livro, qint64 codigo);

// The command on a main list: takes the key from the selected row's hidden
// first column, asks "Efetuar baixa" and settles that row on Yes. Without a
// selected row, or with a row whose key is not a number, nothing is asked and
// nothing changes. Returns true when the user said Yes (the caller then
// reloads the list and the account balances).
bool efetuarbaixa(Livro livro, const ListView &lista);

} // namespace baixa
