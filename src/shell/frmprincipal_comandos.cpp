// The main window's payable and receivable commands act on the selected row
// of their list: the key is the text of its hidden "ID" column, empty when no
// row is selected (the commands then do nothing).
#include "shell/comandos_lancamento.h"
#include "ledger/frmrecibo.h"
#include "platform/listview.h"
#include "shell/frmprincipal.h"

#include <QTabWidget>

using lancamento::Livro;

void frmprincipal::adicionarpagar() { comandos::adicionarpagar(); }
void frmprincipal::adicionarreceber() { comandos::adicionarreceber(); }
void frmprincipal::multiplospagar() { comandos::multiplospagar(); }
void frmprincipal::multiplosreceber() { comandos::multiplosreceber(); }
void frmprincipal::alterarpagar() { comandos::alterarpagar(lstpagar->selectedText(0)); }
void frmprincipal::alterarreceber() { comandos::alterarreceber(lstreceber->selectedText(0)); }
void frmprincipal::removerpagar() { comandos::removerpagar(lstpagar->selectedText(0)); }
void frmprincipal::removerreceber() { comandos::removerreceber(lstreceber->selectedText(0)); }
void frmprincipal::recibopagar() { recibo::abrir(Livro::Pagar, lstpagar->selectedText(0)); }
void frmprincipal::reciboreceber() { recibo::abrir(Livro::Receber, lstreceber->selectedText(0)); }

void frmprincipal::ligarlancamentos()
{
    auto &p = lancamento::principal();
    p.selecionarAba = [this](Livro l) { xtab->setCurrentIndex(l == Livro::Pagar ? 0 : 1); };
    p.listar = [this](Livro l) { l == Livro::Pagar ? listarpagar() : listarreceber(); };
    p.dados = [this](Livro l) { l == Livro::Pagar ? dadospagar() : dadosreceber(); };
}
