/*
 * Tests the payable and receivable entry commands in comandos. It covers preparing the edit
 * window, moving stock when the product changes, removal with confirmation, a failed removal and
 * the instalment windows. Entries are saved directly with lancamento::salvar, and the commands
 * then receive the saved key as text, as a selected row would give it. The ledgertest helpers read
 * stock and row counts. gravarAvisos records in hooks the notices a command sends after it changes
 * data. cleanup resets lancamento::principal() so no test sees another's state.
 */
#include "data/conexao.h"
#include "data/modcontas.h"
#include "ledger/frmadicionar.h"
#include "ledger/frmmultiplos.h"
#include "platform/datebox.h"
#include "platform/dialogs.h"
#include "platform/forms.h"
#include "shell/comandos_lancamento.h"
#include "ledgertest.h"
#include "testenv.h"

using lancamento::Livro;
using namespace ledgertest;

namespace {

// Fills an entry with fixed values (value "1.500,00", cost "980,00", due 2024-03-05) and returns
// the saved key as text.
QString salvar(lancamento::Modo modo, const QString &produto, const QString &qtde)
{
    lancamento::Entrada e;
    e.origem = "Caixa";
    e.nome = "Fulano";
    e.data = QDate(2024, 3, 1);
    e.descricao = "Venda";
    e.valor = "1.500,00";
    e.custo = "980,00";
    e.vencimento = QDate(2024, 3, 5);
    e.produto = produto;
    e.qtde = qtde;
    return QString::number(lancamento::salvar(db(), modo, e));
}

frmadicionar *janela() { return forms::form<frmadicionar>(); }

// The confirmation text every removal asks with.
const QString kConfirmar = "Tem certeza que deseja remover o item selecionado do banco de dados?";

} // namespace

class ComandosLancamentoTest : public QObject {
    Q_OBJECT
    QStringList hooks;

private Q_SLOTS:
    void init()
    {
        testenv::fresh();
        hooks.clear();
        // Starts each test with an empty notice list, so the comparisons below see only that
        // test's notices.
        gravarAvisos(hooks, false);
    }
    void cleanup()
    {
        forms::closeAll();
        lancamento::principal() = {};
    }

    void editPreparesTheWindow()
    {
        // One payable and one receivable, both on product "-" with quantity 1.
        const QString pay = salvar(lancamento::Modo::InserirPagar, "-", "1");
        const QString rec = salvar(lancamento::Modo::InserirReceber, "-", "1");
        comandos::alterarpagar(pay);
        frmadicionar *w = janela();
        QCOMPARE(w->windowTitle(), QString("Adicionar Contas a pagar - Despesa"));
        QCOMPARE(w->cmdinserir->text(), QString("&Editar despesa"));
        QCOMPARE(w->lblcodigo->text(), pay);
        QVERIFY(w->chkcontinuar->isHidden());
        QVERIFY(w->txtcusto->isHidden() && w->lblcusto->isHidden());
        // The stored due date 2024-03-05 is shown in day/month/year order.
        QCOMPARE(w->txtvencimento->text(), QString("05/03/2024"));
        QCOMPARE(w->txtvalor->text(), QString("1.500,00"));
        QCOMPARE(w->cboproduto->currentText(), QString("-"));
        QCOMPARE(w->cbotipo->currentText(), QString("Fulano")); // not in the (empty) supplier list
        QCOMPARE(w->cboorigem->currentText(), QString("Caixa"));

        // The same window, now on a receivable: the cost boxes come back with the stored cost.
        comandos::alterarreceber(rec);
        // Editing a receivable reuses the window already open instead of making a new one.
        QCOMPARE(janela(), w);
        QCOMPARE(w->cmdinserir->text(), QString("&Editar receita"));
        QVERIFY(!w->txtcusto->isHidden() && !w->lblcusto->isHidden());
        QCOMPARE(w->txtcusto->text(), QString("980,00"));

        // An add command on the open window offers "continue" again.
        comandos::adicionarpagar();
        QVERIFY(!w->chkcontinuar->isHidden());
    }

    void editWithoutARowDoesNothing()
    {
        // An empty key and a key with no stored row, since the database is fresh, both leave no
        // window and no dialog.
        comandos::alterarpagar("");
        comandos::alterarpagar("42");
        QVERIFY(!forms::loaded<frmadicionar>());
        QVERIFY(dlg::shown().isEmpty());
    }

    void editMovesTheStockToTheNewProduct()
    {
        produto("A", 10, 2);
        produto("B", 10, 2);
        // Paying 3 of A raises its stock: 10 + 3 = 13.
        const QString key = salvar(lancamento::Modo::InserirPagar, "A", "3");
        QCOMPARE(estoque("A"), 13.0);
        comandos::alterarpagar(key);
        frmadicionar *w = janela();
        QCOMPARE(w->cboproduto->currentText(), QString("A"));
        QCOMPARE(w->txtqtde->text(), QString("3"));
        w->cboproduto->setEditText("B");
        w->txtqtde->setText("4");
        w->cmdinserir->click();
        QVERIFY(dlg::shown().isEmpty());
        // Saving the edit returns 3 to A (13 − 3 = 10) and adds 4 to B (10 + 4 = 14), while the
        // payable keeps its single row.
        QCOMPARE(estoque("A"), 10.0);
        QCOMPARE(estoque("B"), 14.0);
        QCOMPARE(linhas("pagar"), 1);
        QCOMPARE(db().scalar("SELECT produto FROM pagar WHERE [código] = ?", {key}).toString(), QString("B"));
        // The window goes away through the event loop, so the check retries until it does.
        QTRY_VERIFY(!forms::loaded<frmadicionar>());
    }

    void remove()
    {
        produto("A", 10, 2);
        const QString key = salvar(lancamento::Modo::InserirReceber, "A", "4");
        // Receiving 4 lowers A to 6 (10 − 4).
        QCOMPARE(estoque("A"), 6.0);

        comandos::removerreceber(""); // no row selected
        QVERIFY(dlg::shown().isEmpty());

        // With No, the question is asked once and nothing changes: the row, the stock and the
        // notices all stay.
        dlg::answer(dlg::No);
        comandos::removerreceber(key);
        QCOMPARE(dlg::shown().size(), 1);
        QCOMPARE(dlg::shown()[0].text, kConfirmar);
        QCOMPARE(dlg::shown()[0].title, QString("Remover"));
        QCOMPARE(dlg::shown()[0].style, int(dlg::YesNo) | int(dlg::Question));
        QCOMPARE(linhas("receber"), 1);
        QCOMPARE(estoque("A"), 6.0);
        QVERIFY(hooks.isEmpty());

        dlg::answer(dlg::Yes);
        comandos::removerreceber(key);
        QCOMPARE(linhas("receber"), 0);
        // The removal gives the 4 back: 6 + 4 = 10.
        QCOMPARE(estoque("A"), 10.0);
        QCOMPARE(modcontas::codigoselecionado, key.toLongLong());
        QCOMPARE(hooks, QStringList({"listar receber", "aba receber"}));

        // The list was out of date: nothing to delete, the stock stays, the list is reloaded.
        hooks.clear();
        dlg::answer(dlg::Yes);
        comandos::removerreceber(key);
        QCOMPARE(estoque("A"), 10.0);
        QCOMPARE(hooks, QStringList({"listar receber", "aba receber"}));
    }

    void removeFailureChangesNothing()
    {
        produto("A", 10, 2);
        const QString key = salvar(lancamento::Modo::InserirPagar, "A", "4");
        // Any update of the produto table now aborts, so putting the stock back fails during the
        // removal.
        db().execScript(
            "CREATE TRIGGER falha BEFORE UPDATE ON produto BEGIN SELECT RAISE(ABORT, 'falha simulada'); END");
        dlg::answer(dlg::Yes);
        comandos::removerpagar(key);
        // Two dialogs appear: the confirmation, then the error.
        QCOMPARE(dlg::shown().size(), 2);
        QVERIFY(dlg::shown()[1].text.startsWith("Ocorreu o seguinte erro ao tentar cadastrar os dados: "));
        QCOMPARE(linhas("pagar"), 1);
        // The row and the stock of 14 (10 + 4) both remain, so the failed removal left the payable
        // in place.
        QCOMPARE(estoque("A"), 14.0);
        QVERIFY(hooks.isEmpty());
    }

    void instalmentWindows()
    {
        // Suppliers are inserted with "zeta" first; the window still shows "Alfa" first.
        data::insert(db(), "fornecedor", {{"nome", "zeta"}});
        data::insert(db(), "fornecedor", {{"nome", "Alfa"}});
        comandos::multiplospagar();
        auto *w = forms::form<frmmultiplos>();
        QVERIFY(w->isVisible());
        QCOMPARE(w->windowTitle(), QString("Adicionar Contas a pagar / multiplas contas"));
        QCOMPARE(w->ldldescricao->text(), QString("Descrição / Centro de custo:"));
        QCOMPARE(w->cmdinserir->text(), QString("&Inserir despesa"));
        QCOMPARE(w->cbotipo->currentText(), QString("Alfa"));
        comandos::multiplosreceber();
        QCOMPARE(w->windowTitle(), QString("Adicionar Contas a receber / multiplas contas"));
        QCOMPARE(w->lblttipo->text(), QString("Nome do Cliente(devedor):"));
        QCOMPARE(w->cmdinserir->text(), QString("&Inserir receita"));
        // On the receivable window the supplier choice is empty.
        QCOMPARE(w->cbotipo->currentText(), QString());
    }
};

FENVORA_TEST_MAIN(ComandosLancamentoTest)
#include "comandos_lancamento_test.moc"
