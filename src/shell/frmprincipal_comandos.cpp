// The main window's payable and receivable commands act on the selected row
// of their list: the key is the text of its hidden "ID" column, empty when no
// row is selected (the commands then do nothing).
#include "ledger/frmrecibo.h"
#include "platform/listview.h"
#include "shell/comandos_bancario.h"
#include "shell/comandos_lancamento.h"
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

void frmprincipal::adicionarmovimento()
{
    comandos::adicionarmovimento();
}
void frmprincipal::alterarmovimento()
{
    comandos::alterarmovimento(lstmovimento->selectedText(0));
}
void frmprincipal::adicionarbanco()
{
    comandos::adicionarbanco();
}

void frmprincipal::removermovimento()
{
    const QString key = lstmovimento->selectedText(0);
    if (!comandos::removermovimento(key))
        return;
    // The row leaves the list once the deletion is committed; the totals line keeps its figures until the next load.
    ListModel *m = lstmovimento->listModel();
    for (int r = 0; r < m->rowCount(); ++r)
        if (m->text(r, 0) == key) {
            m->removeVisibleRow(r);
            break;
        }
    xtab->setCurrentIndex(2);
}

void frmprincipal::alterarbanco()
{
    if (lstcaixabanco->selectedRow() >= 0)
        comandos::alterarbanco(lstcaixabanco->selectedText(0), lstcaixabanco->selectedText(1));
}

void frmprincipal::removerbanco()
{
    if (lstcaixabanco->selectedRow() >= 0 &&
        comandos::removerbanco(lstcaixabanco->selectedText(0), lstcaixabanco->selectedText(2)))
        listarbancos();
}

void frmprincipal::ligarlancamentos()
{
    auto &p = lancamento::principal();
    p.selecionarAba = [this](Livro l) { xtab->setCurrentIndex(l == Livro::Pagar ? 0 : 1); };
    p.listar = [this](Livro l) { l == Livro::Pagar ? listarpagar() : listarreceber(); };
    p.dados = [this](Livro l) { l == Livro::Pagar ? dadospagar() : dadosreceber(); };
    p.movimentos = [this] {
        xtab->setCurrentIndex(2);
        listarbancario();
    };
    p.bancos = [this] { listarbancos(); };
}
