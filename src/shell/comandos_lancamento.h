#pragma once
// The main window's commands on payables and receivables: add, add as
// instalments, alter and remove. The main window's methods of the same names
// call these with what its lists show:
//
//   void frmprincipal::adicionarpagar() { comandos::adicionarpagar(); }
//   void frmprincipal::alterarpagar() { comandos::alterarpagar(selectedKey(lstpagar)); }
//   void frmprincipal::removerpagar() { comandos::removerpagar(selectedKey(lstpagar)); }
//
// where the key is the text of the selected row's "ID" column, or an empty
// text when no row is selected (the command then does nothing).
//
// After a save or a remove the windows reach the main window only through
// the hooks of lancamento::principal() (ledger/lancamento.h), which the main
// window sets once when it is created and clears when it goes:
//
//   auto &p = lancamento::principal();
//   p.selecionarAba = [this](lancamento::Livro l) { xtab->setCurrentIndex(l == Livro::Pagar ? 0 : 1); };
//   p.listar = [this](lancamento::Livro l) { l == Livro::Pagar ? listarpagar() : listarreceber(); };
//   p.dados = [this](lancamento::Livro l) { l == Livro::Pagar ? dadospagar() : dadosreceber(); };
#include "ledger/lancamento.h"

#include <QString>

namespace comandos {

// Open the entry window for a new payable or receivable, with its captions,
// the cost boxes and the pick lists filled.
void adicionarpagar();
void adicionarreceber();

// Open the instalment window for payables or receivables.
void multiplospagar();
void multiplosreceber();

// Open the entry window on the stored row with this key, for editing. Does
// nothing when the key is empty or no row has it any more.
void alterarpagar(const QString &key);
void alterarreceber(const QString &key);

// After "Tem certeza que deseja remover o item selecionado do banco de
// dados?" (Yes/No, title "Remover"), delete the row with this key and put
// back the stock it moved, in one transaction. The product and quantity come
// from the stored row, which is what moved the stock. Does nothing when the
// key is empty; asks nothing more when the row is already gone.
void removerpagar(const QString &key);
void removerreceber(const QString &key);

} // namespace comandos
