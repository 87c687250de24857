#pragma once
// Shared pieces of the ledger tests: the database of the current test
// environment, row and stock counts, and a recorder of what the entry
// windows ask of the main window.
#include "data/db.h"
#include "ledger/lancamento.h"

#include <QStringList>

namespace ledgertest {

// Opens the connection of the current environment and returns it.
data::Database &db();
int linhas(const QString &tabela);
double estoque(const QString &nome);
void produto(const QString &nome, double qtde, double custo = 0);
// Sets the main-window hooks to append "aba pagar", "listar receber",
// "dados pagar"..., "movimentos" and "bancos" to `log` (`dados` only when asked).
void gravarAvisos(QStringList &log, bool dados = true);

} // namespace ledgertest
