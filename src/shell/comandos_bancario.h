#pragma once
// The main window's commands on bank movements and accounts: add, alter and
// remove. The main window's methods of the same names call these with what
// its lists show (the selected row's key or account name; they do nothing
// when no row is selected) and then update the list.
#include <QString>

namespace comandos {

// Opens the add-movement window; it prepares itself.
void adicionarmovimento();
// Reads the movement with this key and opens the edit window on it; does
// nothing when the key is empty or no row has it.
void alterarmovimento(const QString &key);
// After "Tem certeza que deseja remover o item selecionados do banco de
// dados?" (Yes/No, "Remover"), deletes the movement in one transaction.
// True when the list row must go: deleted, or already gone.
bool removermovimento(const QString &key);

// Opens the add-account window; it prepares itself.
void adicionarbanco();
// Reads the account of this name and opens the edit window on it, with the
// balance the accounts list shows for it; does nothing when no account has
// the name.
void alterarbanco(const QString &nome, const QString &saldoListado);
// After "Tem certeza que deseja remover <name> (<information>) do banco de
// dados?", deletes the account of exactly this name. A failure shows
// "Ocorreu o seguinte erro: " and the reason. True when the accounts list
// must be reloaded.
bool removerbanco(const QString &nome, const QString &informacoes);

} // namespace comandos
