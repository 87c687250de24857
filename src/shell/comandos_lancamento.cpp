/*
 * Opens and prepares the entry windows of the payable and receivable books, and removes entries.
 * adicionar and multiplos set the window's captions, buttons and lookup lists for the book.
 * alterar reads the row first. It then loads the lists, fills the form with preencher, and sets
 * the captions and an Editar button. remover deletes after a Yes and then calls the main window's
 * listar and selecionarAba hooks for that book. The exported functions only choose the book.
 */
#include "shell/comandos_lancamento.h"

#include "data/conexao.h"
#include "data/modcontas.h"
#include "ledger/frmadicionar.h"
#include "ledger/frmmultiplos.h"
#include "platform/dialogs.h"
#include "platform/forms.h"

using lancamento::Livro;

namespace comandos {
namespace {

// Shows the window that forms::form gives for W, raises it and focuses it, then returns it to be
// set up.
template <class W> W *abrir()
{
    W *w = forms::form<W>();
    w->show();
    w->raise();
    w->activateWindow();
    return w;
}

// The title used when adding. alterar uses it as well, so an edit window carries the same title.
QString legenda(Livro l)
{
    return l == Livro::Pagar ? QStringLiteral("Adicionar Contas a pagar - Despesa")
                             : QStringLiteral("Adicionar Contas a receber - Receita");
}

QString legendaDescricao(Livro l)
{
    return l == Livro::Pagar ? QString::fromUtf8("Descrição / Centro de custo: ")
                             : QString::fromUtf8("Descrição / Centro de lucro: ");
}

QString legendaNome(Livro l)
{
    return l == Livro::Pagar ? QStringLiteral("Nome do fornecedor(credor):")
                             : QStringLiteral("Nome do Cliente(devedor):");
}

// The cost label and field go together; they are shown only for receivables.
void mostrarCusto(frmadicionar *w, bool on)
{
    w->lblcusto->setVisible(on);
    w->txtcusto->setVisible(on);
}

void adicionar(Livro l)
{
    frmadicionar *w = abrir<frmadicionar>();
    w->setWindowTitle(legenda(l));
    w->ldldescricao->setText(legendaDescricao(l));
    w->lblttipo->setText(legendaNome(l));
    w->cmdforncliinc->setEnabled(l == Livro::Receber); // the supplier dialog comes later
    if (l == Livro::Pagar) {
        w->cmdinserir->setText(QStringLiteral("&Inserir despesa"));
        mostrarCusto(w, false);
        w->carregarfornecedor();
        w->planopagar();
        w->carregarbanco();
    } else {
        w->cmdinserir->setText(QStringLiteral("&Inserir receita"));
        mostrarCusto(w, true);
        // A receivable's cost starts at zero, written with a decimal comma.
        w->txtcusto->setText(QStringLiteral("00,00"));
        w->carregarbanco();
        w->carregarcliente();
        w->planoreceber();
    }
    // The product list is loaded for both books, after that book's other lists.
    w->produtos();
    // An edit left open hid the option; adding offers it again.
    w->chkcontinuar->show();
}

// Does the same per-book setup as adicionar on the multiple-entries window; it sets no cost or
// continue controls.
void multiplos(Livro l)
{
    frmmultiplos *w = abrir<frmmultiplos>();
    if (l == Livro::Pagar) {
        w->setWindowTitle(QStringLiteral("Adicionar Contas a pagar / multiplas contas"));
        w->ldldescricao->setText(QString::fromUtf8("Descrição / Centro de custo:"));
        w->lblttipo->setText(QStringLiteral("Nome do fornecedor(credor):"));
        w->cmdinserir->setText(QStringLiteral("&Inserir despesa"));
        w->carregarfornecedor();
        w->planopagar();
        w->carregarbanco();
    } else {
        w->setWindowTitle(QStringLiteral("Adicionar Contas a receber / multiplas contas"));
        w->ldldescricao->setText(QString::fromUtf8("Descrição / Centro de lucro:"));
        w->lblttipo->setText(QStringLiteral("Nome do Cliente(devedor):"));
        w->cmdinserir->setText(QStringLiteral("&Inserir receita"));
        w->carregarbanco();
        w->carregarcliente();
        w->planoreceber();
    }
}

void alterar(Livro l, const QString &key)
{
    const auto codigo = lancamento::chave(key);
    // A key that cannot be used leaves every window untouched.
    if (!codigo)
        return;
    // The row is read before the window is touched: a window in edit mode
    // always shows the row it will rewrite.
    std::optional<lancamento::Registro> row;
    try {
        data::abrirconexao();
        row = lancamento::ler(data::conexao(), l, *codigo);
    } catch (const data::DbError &) {
        return;
    }
    if (!row)
        return;

    frmadicionar *w = abrir<frmadicionar>();
    // Shows the key of the row being edited.
    w->lblcodigo->setText(QString::number(*codigo));
    w->carregarbanco();
    if (l == Livro::Pagar) {
        w->carregarfornecedor();
        w->planopagar();
    } else {
        w->carregarcliente();
        w->planoreceber();
    }
    // All the lookup lists are loaded before preencher fills the form from the row.
    w->produtos();
    w->chkcontinuar->hide();
    w->preencher(*row);
    // The captions are set after the form is filled. The button reads Editar instead of Inserir.
    w->setWindowTitle(legenda(l));
    w->ldldescricao->setText(legendaDescricao(l));
    w->lblttipo->setText(legendaNome(l));
    w->cmdforncliinc->setEnabled(l == Livro::Receber); // the supplier dialog comes later
    w->cmdinserir->setText(l == Livro::Pagar ? QStringLiteral("&Editar despesa") : QStringLiteral("&Editar receita"));
    // As in adicionar, the cost controls appear only for receivables.
    mostrarCusto(w, l == Livro::Receber);
}

void remover(Livro l, const QString &key)
{
    const auto codigo = lancamento::chave(key);
    if (!codigo)
        return;
    // Nothing is recorded or deleted unless the answer is Yes.
    if (dlg::msgbox(QStringLiteral("Tem certeza que deseja remover o item selecionado do banco de dados?"),
                    int(dlg::YesNo) | int(dlg::Question), QStringLiteral("Remover")) != dlg::Yes)
        return;
    // The code is recorded before the delete, so it stays set even when the delete fails.
    modcontas::codigoselecionado = *codigo;
    try {
        data::abrirconexao();
        // False when the row was already gone; the list was out of date either way.
        lancamento::remover(data::conexao(), l, *codigo);
    } catch (const data::DbError &err) {
        // The error shows lancamento::textoErro before the reason. The list is not reloaded on
        // failure.
        dlg::msgbox(lancamento::textoErro() + err.message(), dlg::Exclamation, QStringLiteral("Erro"));
        return;
    }
    // The list is reloaded, so its rows and its totals line agree with the database.
    const auto &p = lancamento::principal();
    // Both hooks run after every delete that did not throw, including one that found the row
    // already gone.
    lancamento::avisar(p.listar, l);
    lancamento::avisar(p.selecionarAba, l);
}

} // namespace

// Each exported command only chooses the book for the shared helpers above.
void adicionarpagar() { adicionar(Livro::Pagar); }
void adicionarreceber() { adicionar(Livro::Receber); }
void multiplospagar() { multiplos(Livro::Pagar); }
void multiplosreceber() { multiplos(Livro::Receber); }
void alterarpagar(const QString &key) { alterar(Livro::Pagar, key); }
void alterarreceber(const QString &key) { alterar(Livro::Receber, key); }
void removerpagar(const QString &key) { remover(Livro::Pagar, key); }
void removerreceber(const QString &key) { remover(Livro::Receber, key); }

} // namespace comandos
