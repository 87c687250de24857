/*
 * Carries out the bank movement and account commands. Each edit first reads its row through
 * movimentos or bancos, and only then opens the window and fills it. Each removal asks Yes/No,
 * then deletes through the reopened connection. The chosen key, account name and balance are
 * stored in modcontas. A failed read ends silently; a failed delete shows data::textoErroLeitura
 * and the reason.
 */
#include "shell/comandos_bancario.h"

#include "data/conexao.h"
#include "data/modcontas.h"
#include "ledger/frmbanco.h"
#include "ledger/frmmovimentobanc.h"
#include "ledger/lancamento.h"
#include "platform/dialogs.h"
#include "platform/forms.h"

namespace comandos {
namespace {

// Shows the window that forms::form gives for W, raises it and gives it focus, then returns it so
// the caller can fill it.
template <class W> W *abrir()
{
    W *w = forms::form<W>();
    w->show();
    w->raise();
    w->activateWindow();
    return w;
}

bool confirmar(const QString &pergunta)
{
    return dlg::msgbox(pergunta, int(dlg::YesNo) | int(dlg::Question), QStringLiteral("Remover")) == dlg::Yes;
}

void falha(const data::DbError &e)
{
    dlg::msgbox(data::textoErroLeitura() + e.message(), dlg::Exclamation, QStringLiteral("Erro"));
}

} // namespace

void adicionarmovimento()
{
    abrir<frmmovimentobanc>();
}

void alterarmovimento(const QString &key)
{
    // chave gives no value for a key that cannot be used, and then the command does nothing.
    const auto codigo = lancamento::chave(key);
    if (!codigo)
        return;
    // The row is read before the window is touched: the window is only ever
    // prepared to rewrite a row it shows.
    std::optional<movimentos::Registro> r;
    try {
        data::abrirconexao();
        r = movimentos::ler(data::conexao(), *codigo);
    } catch (const data::DbError &) {
        return;
    }
    if (!r)
        return;
    frmeditarbancario *w = abrir<frmeditarbancario>();
    // This is set only after a row was read, so a failed or empty read leaves the earlier
    // selection as it was.
    modcontas::codigoselecionado = *codigo;
    w->preencher(*r);
}

bool removermovimento(const QString &key)
{
    const auto codigo = lancamento::chave(key);
    if (!codigo || !confirmar(QStringLiteral("Tem certeza que deseja remover o item selecionados do banco de dados?")))
        return false;
    // The code is recorded before the delete, so it stays set even when the delete fails.
    modcontas::codigoselecionado = *codigo;
    try {
        data::abrirconexao();
        movimentos::remover(data::conexao(), *codigo); // false: already gone, the list was out of date
    } catch (const data::DbError &e) {
        falha(e);
        return false;
    }
    return true;
}

void adicionarbanco()
{
    abrir<frmbanco>();
}

void alterarbanco(const QString &nome, const QString &saldoListado)
{
    std::optional<bancos::Registro> r;
    try {
        data::abrirconexao();
        r = bancos::ler(data::conexao(), nome);
    } catch (const data::DbError &) {
        return;
    }
    if (!r)
        return;
    frmeditarbanco *w = abrir<frmeditarbanco>();
    modcontas::bancoselecionado = nome;
    // The balance is the text the list shows; it is not read again from the database.
    modcontas::saldoselecionado = saldoListado;
    w->preencher(*r, saldoListado);
}

bool removerbanco(const QString &nome, const QString &informacoes)
{
    if (!confirmar(QStringLiteral("Tem certeza que deseja remover ") + nome + QStringLiteral(" (") + informacoes +
                   QStringLiteral(") do banco de dados?")))
        return false;
    try {
        data::abrirconexao();
        // Deletes by exact name. A failure is shown, and the false return keeps the list as it
        // was.
        bancos::remover(data::conexao(), nome);
    } catch (const data::DbError &e) {
        falha(e);
        return false;
    }
    return true;
}

} // namespace comandos
