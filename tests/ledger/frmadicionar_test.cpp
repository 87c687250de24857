/*
 * Drives the window for adding and editing payable and receivable entries, opened through the
 * shell commands, and checks what it fills in, how Enter moves through its fields, what it refuses
 * and what it writes. Each slot starts on an empty database; the cases that need registers to pick
 * from call cadastros first. Replies and messages go through the recorded dialogs, and the hooks
 * list records which main-list reloads a save or a close sends, so the cases can tell a reload
 * from none. A few cases activate the window and move focus, since the cost and money fields are
 * formatted when focus leaves them.
 */
#include "data/conexao.h"
#include "data/settings.h"
#include "ledger/campos.h"
#include "ledger/frmadicionar.h"
#include "platform/clock.h"
#include "platform/datebox.h"
#include "platform/dialogs.h"
#include "platform/forms.h"
#include "shell/comandos_lancamento.h"
#include "ledgertest.h"
#include "testenv.h"

using lancamento::Livro;
using namespace ledgertest;

namespace {

// Registers to pick from: two of each, inserted out of order.
void cadastros()
{
    // Each pair is inserted in reverse alphabetical order, so the window's choices show the lists
    // are sorted: Banco before Caixa and Alfa before zeta.
    for (const char *n : {"Caixa", "Banco"})
        data::insert(db(), "banco", {{"banco", n}, {"saldo", 0}});
    for (const char *n : {"zeta", "Alfa"}) {
        data::insert(db(), "fornecedor", {{"nome", n}});
        data::insert(db(), "cliente", {{"nome", QString(n) + " cliente"}});
    }
    for (const char *n : {"Material", "Aluguel"}) {
        data::insert(db(), "pcontapagar", {{"descricao", n}});
        data::insert(db(), "pcontareceber", {{"descricao", QString(n) + " venda"}});
    }
    // Caneta has 3 in stock at 12,50 and Borracha 10 at 1; the stock and cost cases count on these
    // amounts.
    data::insert(db(), "produto", {{"produto", "Caneta"}, {"qtde", 3}, {"custo", 12.5}});
    data::insert(db(), "produto", {{"produto", "Borracha"}, {"qtde", 10}, {"custo", 1}});
}

// Returns the single entry window the shell commands open and reuse.
frmadicionar *janela() { return forms::form<frmadicionar>(); }

// A date box takes the window off the top and back, which shows it again; the
// offscreen platform does not hand the activation back by itself.
bool reativar(QWidget *w)
{
    // A second window takes the activation away, so handing it back to w is a real change the wait
    // can see.
    QWidget other;
    other.show();
    other.activateWindow();
    if (!QTest::qWaitForWindowActive(&other))
        return false;
    w->activateWindow();
    return QTest::qWaitForWindowActive(w) && QApplication::activeWindow() == w;
}

// Presses Enter in the focused field and names the field that has the focus afterwards.
QString enter(QWidget *w)
{
    // Sends Enter to whatever has the focus, then restores the window's activation before reading
    // where the focus went.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    if (!reativar(w))
        return "(inactive)";
    QWidget *f = QApplication::focusWidget();
    // The editor inside a date box has the focus, but the name wanted is the date box's.
    if (f && f->parentWidget() && qobject_cast<DateBox *>(f->parentWidget()))
        f = f->parentWidget();
    return f ? f->objectName() : QString();
}

// The values the user types for a complete entry.
void preencher(frmadicionar *w)
{
    // Value and due date are the two fields the registers cannot fill, so together with cadastros
    // they make a complete entry.
    w->txtvalor->setText("150,00");
    w->txtvencimento->setText("10/06/2024");
}

} // namespace

class FrmAdicionarTest : public QObject {
    Q_OBJECT
    QStringList hooks;

private Q_SLOTS:
    // Starts each case on a fresh environment with the clock pinned, so the default entry date is
    // fixed.
    void init()
    {
        testenv::fresh();
        appclock::set(QDateTime(QDate(2024, 6, 1), QTime(9, 0)));
        hooks.clear();
        gravarAvisos(hooks);
    }
    void cleanup()
    {
        forms::closeAll();
        // Clears the shared main-window state that a save or close may have set.
        lancamento::principal() = {};
    }

    void newWindows()
    {
        cadastros();
        comandos::adicionarpagar();
        frmadicionar *w = janela();
        QCOMPARE(w->windowTitle(), QString("Adicionar Contas a pagar - Despesa"));
        QCOMPARE(w->ldldescricao->text(), QString("Descrição / Centro de custo: "));
        QCOMPARE(w->cmdinserir->text(), QString("&Inserir despesa"));
        // The first item of each sorted register is chosen, while the product box shows "-" as
        // text with no product chosen.
        QCOMPARE(w->cboorigem->currentText(), QString("Banco"));
        QCOMPARE(w->cbotipo->currentText(), QString("Alfa"));
        QCOMPARE(w->txtdescricao->currentText(), QString("Aluguel"));
        QCOMPARE(w->cboproduto->currentText(), QString("-"));
        QCOMPARE(w->cboproduto->findText("-"), -1); // the text, not an item
        QCOMPARE(w->cboproduto->itemText(0), QString("Borracha"));
        QCOMPARE(w->txtqtde->text(), QString("1"));
        QCOMPARE(w->cbomoeda->currentText(), QString("R$"));
        QCOMPARE(w->cbomoeda->count(), 5);
        QCOMPARE(w->cboestatus->currentText(), QString("Pendente"));
        QCOMPARE(w->txtdata->text(), QString("01/06/2024"));
        QVERIFY(w->txtvencimento->isEmpty());
        // The cost field is hidden for a payable; it appears only for a receivable.
        QVERIFY(w->txtcusto->isHidden() && w->lblcusto->isHidden());
        QVERIFY(w->windowFlags().testFlag(Qt::WindowStaysOnTopHint));

        // The same open window prepared for a receivable.
        comandos::adicionarreceber();
        // The receivable command reuses the open window and switches its labels, cost field and
        // choices to the receivable ledger.
        QCOMPARE(janela(), w);
        QCOMPARE(w->cmdinserir->text(), QString("&Inserir receita"));
        QVERIFY(!w->txtcusto->isHidden() && !w->lblcusto->isHidden());
        QCOMPARE(w->txtcusto->text(), QString("00,00"));
        QCOMPARE(w->cbotipo->currentText(), QString("Alfa cliente"));
        QCOMPARE(w->txtdescricao->currentText(), QString("Aluguel venda"));
    }

    void enterFollowsTheFieldOrder()
    {
        comandos::adicionarpagar();
        frmadicionar *w = janela();
        QVERIFY(reativar(w));
        // Focus starts on the origin box; six Enters should walk the fields in order and then stay
        // on the product list.
        w->cboorigem->setFocus(Qt::TabFocusReason);
        QStringList order;
        for (int i = 0; i < 6; ++i)
            order << enter(w);
        QCOMPARE(order, QStringList({"txtdocumento", "txtdata", "txtdescricao", "cbotipo", "cboproduto",
                                     "cboproduto"})); // the product list keeps Enter
        // From the currency box, five Enters reach the insert button, passing the value, due date,
        // notes and status.
        w->cbomoeda->setFocus(Qt::TabFocusReason);
        order.clear();
        for (int i = 0; i < 5; ++i)
            order << enter(w);
        QCOMPARE(order, QStringList({"txtvalor", "txtvencimento", "txtinfo", "cboestatus", "cmdinserir"}));
        QVERIFY(w->txtinfo->toPlainText().isEmpty());
        // Leaving the empty value field formats it as 0,00, and Enter in the notes field moved on
        // instead of adding a line.
        QCOMPARE(w->txtvalor->text(), QString("0,00"));
    }

    void requiredFields()
    {
        // Run without cadastros, so the window has no name and no centre to pick and both are
        // reported blank.
        comandos::adicionarpagar(); // empty registers: no name, no centre
        frmadicionar *w = janela();
        w->txtdata->clear();
        w->cmdinserir->click();
        QCOMPARE(dlg::shown().size(), 1);
        // All blank fields come in one message, one per line separated by CRLF, not one message
        // per field.
        QCOMPARE(dlg::shown()[0].text, QString("Os seguintes dados estão em branco: \r\n\r\nDescrição\r\n"
                                               "Fornecedor/cliente\r\nValor\r\nData\r\nVencimento"));
        QCOMPARE(dlg::shown()[0].title, QString("Erro"));
        QCOMPARE(dlg::shown()[0].style, int(dlg::Exclamation));
        // Alt+I from a field saves once: one more message, not two.
        QTest::keyClick(w->txtdocumento, Qt::Key_I, Qt::AltModifier);
        QCOMPARE(dlg::shown().size(), 2);
        QCOMPARE(linhas("pagar"), 0);
        QVERIFY(w->isVisible());
        QVERIFY(w->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        // The refused save wrote no row and left the window open on top.
        QVERIFY(!w->salvo());
    }

    void receivableBeyondStock()
    {
        cadastros();
        comandos::adicionarreceber();
        frmadicionar *w = janela();
        preencher(w);
        // Sells 5 Caneta against 3 in stock; the sale is kept, with a warning, and the stock goes
        // to 3 - 5 = -2.
        w->cboproduto->setEditText("Caneta");
        w->txtqtde->setText("5");
        w->cboorigem->setEditText("");
        w->cmdinserir->click();
        QCOMPARE(dlg::shown().size(), 1);
        QCOMPARE(dlg::shown()[0].title, QString("Aviso de estoque"));
        QCOMPARE(dlg::shown()[0].text, lancamento::textoAvisoEstoque());
        QCOMPARE(linhas("receber"), 1);
        QCOMPARE(estoque("Caneta"), -2.0);
        // An emptied origin is stored as "-", and a cost left as shown is stored as 0.
        QCOMPARE(db().scalar("SELECT origem FROM receber").toString(), QString("-"));
        QCOMPARE(db().scalar("SELECT custo FROM receber").toDouble(), 0.0);
        // Closed, the list reloaded by the save and again, with the filters, by the release.
        QTRY_VERIFY(!forms::loaded<frmadicionar>());
        // The save reloads the receivables list, and the window's release reloads it again
        // together with its filter boxes.
        QCOMPARE(hooks, QStringList({"aba receber", "listar receber", "listar receber", "dados receber"}));

        // Exactly the stock in hand: no warning.
        comandos::adicionarreceber();
        preencher(janela());
        janela()->cboproduto->setEditText("Borracha");
        // Selling exactly the 10 in stock leaves zero and gives no warning.
        janela()->txtqtde->setText("10");
        dlg::clearShown();
        janela()->cmdinserir->click();
        QVERIFY(dlg::shown().isEmpty());
        QCOMPARE(estoque("Borracha"), 0.0);
    }

    void continuePath()
    {
        cadastros();
        // Sets the ExibirPrincipal setting to "0" before opening the window.
        settings::set(settings::key::ExibirPrincipal, "0");
        comandos::adicionarpagar();
        frmadicionar *w = janela();
        // With the continue box checked, a save keeps the window open for the next entry instead
        // of closing it.
        w->chkcontinuar->setChecked(true);
        preencher(w);
        w->txtdocumento->setText("NF 1");
        w->txtinfo->setPlainText("primeira");
        w->cmdinserir->click();
        QCOMPARE(dlg::shown().size(), 1);
        QCOMPARE(dlg::shown()[0].text, QString("Despesa cadastrada com sucesso!"));
        QCOMPARE(dlg::shown()[0].title, QString("Cadastrada"));
        QCOMPARE(dlg::shown()[0].style, int(dlg::Information));
        QVERIFY(w->isVisible());
        // Value, document, notes and due date are cleared after the save; name, centre and date
        // stay.
        QVERIFY(w->txtvalor->text().isEmpty() && w->txtdocumento->text().isEmpty());
        QVERIFY(w->txtinfo->toPlainText().isEmpty() && w->txtvencimento->isEmpty());
        QCOMPARE(w->cbotipo->currentText(), QString("Alfa")); // the rest stays for the next entry
        QCOMPARE(w->txtdata->text(), QString("01/06/2024"));
        // Saving while continuing sends no reload; the reload waits for the close.
        QVERIFY(hooks.isEmpty());

        preencher(w);
        w->cmdinserir->click();
        QCOMPARE(linhas("pagar"), 2);
        w->close(); // the user closes it: the list and its filter boxes are reloaded once
        QCOMPARE(hooks, QStringList({"listar pagar", "dados pagar"}));
    }

    void closingWithoutSaveRefreshesNothing()
    {
        comandos::adicionarpagar();
        // Alt+C closes the window; with nothing saved, no reload is sent.
        QTest::keyClick(janela()->txtdocumento, Qt::Key_C, Qt::AltModifier);
        QTRY_VERIFY(!forms::loaded<frmadicionar>());
        QVERIFY(hooks.isEmpty());
    }

    void productChoiceFillsCost()
    {
        cadastros();
        comandos::adicionarreceber();
        frmadicionar *w = janela();
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
        const int caneta = w->cboproduto->findText("Caneta");
        w->cboproduto->setCurrentIndex(caneta);
        // Picking a product fills the cost with its unit cost, 12,50 for Caneta.
        Q_EMIT w->cboproduto->activated(caneta);
        QCOMPARE(w->txtcusto->text(), QString("12,50"));
        w->txtqtde->setFocus(Qt::TabFocusReason);
        w->txtqtde->setText("3");
        w->cbomoeda->setFocus(Qt::TabFocusReason);
        // Leaving the quantity field recomputes the cost: 3 × 12,50 = 37,50.
        QCOMPARE(w->txtcusto->text(), QString("37,50"));
        // Choosing the product again puts the unit cost back, though the quantity is still 3.
        Q_EMIT w->cboproduto->activated(caneta);
        QCOMPARE(w->txtcusto->text(), QString("12,50"));
    }

    void focusedMoneyBoxIsFormattedBeforeSave()
    {
        cadastros();
        comandos::adicionarpagar();
        frmadicionar *w = janela();
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
        w->txtvencimento->setText("10/06/2024");
        w->txtvalor->setFocus(Qt::TabFocusReason);
        // A lone "." in the focused value box is formatted before the save checks it, so the save
        // is not refused as blank and stores 0.
        QTest::keyClicks(w->txtvalor, ".");
        QTest::keyClick(w->txtvalor, Qt::Key_I, Qt::AltModifier);
        QVERIFY2(dlg::shown().isEmpty(), qPrintable(dlg::shownTexts().join('|')));
        QCOMPARE(linhas("pagar"), 1);
        QCOMPARE(db().scalar("SELECT valor FROM pagar").toDouble(), 0.0);
    }

    // Two instances edit one row: the later save finds the row changed, says
    // so and writes nothing; the stock stays as the stored rows moved it.
    void concurrentEdit()
    {
        cadastros();
        // Saves one payable straight through lancamento::salvar; buying 2 Caneta raises the stock
        // from 3 to 5.
        lancamento::Entrada e;
        e.nome = "Alfa";
        e.descricao = "Material";
        e.data = QDate(2024, 6, 1);
        e.vencimento = QDate(2024, 6, 10);
        e.valor = "100,00";
        e.produto = "Caneta";
        e.qtde = "2";
        const qint64 key = lancamento::salvar(db(), lancamento::Modo::InserirPagar, e);
        QCOMPARE(estoque("Caneta"), 5.0);

        // Opens the stored row for editing; the window holds the quantity of 2 it read.
        comandos::alterarpagar(QString::number(key));
        frmadicionar *w = janela();
        QCOMPARE(w->txtqtde->text(), QString("2"));
        {
            // The other instance, with its own connection, saves first.
            auto outro = data::Database::open(db().path(), settings::get(settings::key::ChaveBanco).toUtf8(),
                                              data::Database::Mode::Existing);
            // The row image read here is passed to the save, which uses it to find out whether the
            // row changed since it was read.
            data::RowImage lido = lancamento::ler(*outro, Livro::Pagar, key)->imagem;
            e.valor = "999,00";
            e.qtde = "7";
            lancamento::salvar(*outro, lancamento::Modo::EditarPagar, e, &lido);
        }
        // The other save swaps the quantity 2 for 7, so the stock goes from 3 + 2 to 3 + 7 = 10.
        QCOMPARE(estoque("Caneta"), 10.0);

        w->txtvalor->setText("500,00");
        w->txtqtde->setText("4");
        // The window still holds the row as first read, so its save is refused with the
        // changed-row message and writes nothing.
        w->cmdinserir->click();
        QCOMPARE(dlg::shown().size(), 1);
        QCOMPARE(dlg::shown()[0].text, data::textoRegistroAlterado());
        QCOMPARE(dlg::shown()[0].title, QString("Erro"));
        QCOMPARE(db().scalar("SELECT valor FROM pagar").toDouble(), 999.0);
        QCOMPARE(db().scalar("SELECT qtde FROM pagar").toInt(), 7);
        // The stored value, quantity and stock stay as the other instance left them, and the
        // window stays open.
        QCOMPARE(estoque("Caneta"), 10.0);
        QVERIFY(w->isVisible());
        w->close();
        QVERIFY(hooks.isEmpty());
    }

    // A quantity beyond the limit never shows a wrapped cost, and is refused.
    void quantityBeyondTheLimit()
    {
        cadastros();
        comandos::adicionarreceber();
        frmadicionar *w = janela();
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
        const int caneta = w->cboproduto->findText("Caneta");
        w->cboproduto->setCurrentIndex(caneta);
        Q_EMIT w->cboproduto->activated(caneta);
        w->txtqtde->setFocus(Qt::TabFocusReason);
        // A quantity this large cannot be multiplied by the cost within range, so the cost shows
        // the out-of-range text rather than a wrapped number.
        w->txtqtde->setText("99999999999999999999");
        w->cbomoeda->setFocus(Qt::TabFocusReason);
        QCOMPARE(w->txtcusto->text(), QString("(valor fora do limite)"));
        preencher(w);
        // The save is refused with the generic error; no row is written and the stock stays 3.
        w->cmdinserir->click();
        QCOMPARE(dlg::shown().size(), 1);
        QVERIFY(dlg::shown()[0].text.startsWith("Ocorreu o seguinte erro ao tentar cadastrar os dados: "));
        QCOMPARE(dlg::shown()[0].title, QString("Erro"));
        QCOMPARE(linhas("receber"), 0);
        QCOMPARE(estoque("Caneta"), 3.0);

        // An amount a column would not give back to the cent is refused the same way.
        w->txtqtde->setText("1");
        w->txtcusto->setText("1,00");
        // The amount passes the stated limit of 9.999.999.999.999,99, which the message names.
        w->txtvalor->setText("99.999.999.999.999,99");
        w->cmdinserir->click();
        QCOMPARE(dlg::shown().size(), 2);
        QVERIFY(dlg::shown()[1].text.contains("passa do limite de 9.999.999.999.999,99"));
        QCOMPARE(linhas("receber"), 0);
    }

    void failedSaveWritesNothing()
    {
        cadastros();
        // Any update of a product aborts, so the stock step of the save fails after the entry row
        // is ready to be written.
        db().execScript(
            "CREATE TRIGGER falha BEFORE UPDATE ON produto BEGIN SELECT RAISE(ABORT, 'falha simulada'); END");
        comandos::adicionarpagar();
        frmadicionar *w = janela();
        preencher(w);
        w->cboproduto->setEditText("Caneta");
        // Buying Caneta needs a stock update, which the trigger refuses.
        w->cmdinserir->click();
        QCOMPARE(dlg::shown().size(), 1);
        QVERIFY(dlg::shown()[0].text.startsWith("Ocorreu o seguinte erro ao tentar cadastrar os dados: "));
        QVERIFY(dlg::shown()[0].text.contains("falha simulada"));
        QCOMPARE(dlg::shown()[0].title, QString("Erro"));
        // Neither the entry row nor the stock change is left, and the window keeps the typed value
        // so the user can try again.
        QCOMPARE(linhas("pagar"), 0);
        QCOMPARE(estoque("Caneta"), 3.0);
        QVERIFY(w->isVisible());
        QCOMPARE(w->txtvalor->text(), QString("150,00"));
        w->close();
        // A failed save sends no reload, neither on the save nor on the close.
        QVERIFY(hooks.isEmpty());
    }
};

// Runs the slots with the suite's own main.
FENVORA_TEST_MAIN(FrmAdicionarTest)
#include "frmadicionar_test.moc"
