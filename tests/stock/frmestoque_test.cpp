/*
 * Tests the stock-control window frmestoque and its product dialog frmcadproduto by driving their
 * widgets against a database that testenv::fresh resets before every test. Each test runs with a
 * fixed clock and with printing sent nowhere. Helpers seed sales into "receber" and purchases into
 * "pagar", read combo items and list columns, and pick a combo entry the way a user would, by
 * emitting activated. Cleanup closes every form and flushes deferred deletes, so dialogo and
 * forms::loaded see only what the current test left open. AoCarregar runs code while the busy
 * window is showing, which lets a test make a choice in the middle of a tab load.
 */
#include "data/conexao.h"
#include "data/settings.h"
#include "ledger/campos.h"
#include "ledgertest.h"
#include "output/impressora.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/forms.h"
#include "platform/frmcarregando.h"
#include "platform/listview.h"
#include "platform/twips.h"
#include "stock/frmcadproduto.h"
#include "stock/frmestoque.h"
#include "testenv.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>

using ledgertest::db;

namespace {

// The refusal text for a name the product key already holds. productCommands and duplicateNames
// both use it, so they compare the same wording.
const QString kRepetido = QString::fromUtf8("Já existe um produto com o nome cadastrado, por favor digite outro nome!");

void settle()
{
    // Handles pending events first, since closing a form can post its deletion from inside them.
    QApplication::processEvents();
    // Sends the deleteLater deletions explicitly, so a closed form is really destroyed before
    // forms::loaded is asked; otherwise dialogo could still return a dialog that was closed.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Adds one sale for client "Beta", quantity 1, under the given status. The sales tab totals valor
// and custo, so 300 and 200 give the R$ 100,00 real profit checked in loadFillsTheThreeTabs.
void venda(const QString &produto, const QString &estatus, double valor, double custo)
{
    data::insert(db(), "receber",
                 {{"estatus", estatus},
                  {"cliente", "Beta"},
                  {"data", "2026/03/10"},
                  {"documento", "7"},
                  {"valor", valor},
                  {"custo", custo},
                  {"vencimento", "2026/03/20"},
                  {"produto", produto},
                  {"qtde", 1},
                  {"moeda", "R$"}});
}

// Adds one pending purchase of 5 units from supplier "Alfa". valor is the amount the receipts tab
// shows, so 12.5 appears as R$ 12,50 in column 6.
void compra(const QString &produto, double valor)
{
    data::insert(db(), "pagar",
                 {{"estatus", "Pendente"},
                  {"fornecedor", "Alfa"},
                  {"data", "2026/03/10"},
                  {"documento", "10"},
                  {"valor", valor},
                  {"vencimento", "2026/03/20"},
                  {"produto", produto},
                  {"qtde", 5},
                  {"moeda", "R$"}});
}

// Returns the item texts in index order, starting with whatever the window put at index 0.
QStringList itens(const QComboBox *c)
{
    QStringList out;
    for (int i = 0; i < c->count(); ++i)
        out << c->itemText(i);
    return out;
}

// Returns one entry per model row, top to bottom, each being the model's text for column c.
QStringList coluna(const ListView *l, int c)
{
    QStringList out;
    for (int r = 0; r < l->listModel()->rowCount(); ++r)
        out << l->listModel()->text(r, c);
    return out;
}

// Returns the index of the first row whose column 0 equals nome exactly, or -1 when there is none.
// The int cast narrows the qsizetype that indexOf returns.
int linhaDe(const ListView *l, const QString &nome)
{
    return int(coluna(l, 0).indexOf(nome));
}

void escolher(QComboBox *c, const QString &texto)
{
    const int i = c->findText(texto);
    QVERIFY(i >= 0);
    c->setCurrentIndex(i);
    // setCurrentIndex alone never emits activated, so the signal is emitted by hand after the
    // index is set. A missing entry fails the test through the QVERIFY above, which returns only
    // from this helper.
    emit c->activated(i);
}

frmestoque *janela()
{
    // forms::form returns the loaded instance or creates one. Showing it is what the visibility
    // and keyboard checks need.
    frmestoque *w = forms::form<frmestoque>();
    w->show();
    return w;
}

frmcadproduto *dialogo()
{
    // Checks forms::loaded first because forms::form would create a new dialog. A null result
    // therefore means no frmcadproduto is open.
    return forms::loaded<frmcadproduto>() ? forms::form<frmcadproduto>() : nullptr;
}

// Runs `f` once, the first time the busy window shows.
class AoCarregar : public QObject {
public:
    // The filter is installed once on the busy window and stays until this object is destroyed,
    // which in choicesReloadTheirTab is the end of the test.
    explicit AoCarregar(std::function<void()> f) : f_(std::move(f)) { busy::window()->installEventFilter(this); }

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::Show && f_) {
            // f_ is moved out and cleared before the call. A Show that arrives while f runs, or
            // any later Show, then finds it empty, so f runs only once.
            auto f = std::move(f_);
            f_ = nullptr;
            f();
        }
        // Returns the base result, which filters nothing, so the busy window still gets every
        // event.
        return QObject::eventFilter(o, e);
    }

private:
    std::function<void()> f_;
};

} // namespace

class FrmEstoqueTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        testenv::fresh();
        // A fixed clock keeps the date-based filters and any printed dates the same on every run.
        appclock::set(QDateTime(QDate(2026, 3, 15), QTime(10, 0)));
        // Print commands go nowhere, so no test reaches a real printer; printsTheProducts records
        // its output instead.
        printing::printToNothing();
    }
    void cleanup()
    {
        // Closes every form and flushes deferred deletes before the next init, then restores the
        // default print target.
        forms::closeAll();
        settle();
        printing::printToSystem();
    }

    // Seeds two products, a pending sale of Parafuso, a sale of the product "-" and a purchase of
    // Cabo. It then opens the window through the menu entry and checks every tab and filter box.
    void loadFillsTheThreeTabs()
    {
        ledgertest::produto("Parafuso", 3, 10);
        ledgertest::produto("Cabo", 2.5, 2);
        venda("Parafuso", "Pendente", 300, 200);
        // The "-" sale is left out of the sales list, which the checks below expect to hold only
        // Parafuso.
        venda("-", "Pendente", 1, 1);
        compra("Cabo", 12.5);
        mostrarestoque();
        frmestoque *w = forms::form<frmestoque>();
        QVERIFY(w->isVisible());
        QCOMPARE(w->windowTitle(), QString("Controle de estoque"));
        QVERIFY(w->windowState() & Qt::WindowMaximized);
        QCOMPARE(w->StatusBar1->findChild<QLabel *>()->text(), QString("  Controle de estoque"));
        QCOMPARE(w->xtab->currentIndex(), 2);
        QCOMPARE(w->xtab->tabText(0), QString("Recebimentos - Entradas de material"));
        QCOMPARE(w->xtab->tabText(1), QString("Vendas - Saída de material"));
        // The doubled ampersand is how a QTabWidget caption shows a literal "&".
        QCOMPARE(w->xtab->tabText(2), QString("Produtos && Estoque"));

        QCOMPARE(coluna(w->lstprodutos, 0), (QStringList{"Parafuso", "Cabo"}));
        // Quantities use the comma as decimal mark, so 2.5 shows as 2,5; whole numbers show no
        // decimals.
        QCOMPARE(coluna(w->lstprodutos, 1), (QStringList{"3", "2,5"}));
        // Column 3 is quantity times value: 3 × 10 = R$ 30,00 and 2,5 × 2 = R$ 5,00. The label
        // adds 3 + 2,5 = 5,5 units and 30 + 5 = R$ 35,00.
        QCOMPARE(coluna(w->lstprodutos, 3), (QStringList{"R$ 30,00", "R$ 5,00"}));
        QCOMPARE(w->lblprodutos->text(),
                 QString("Total de produtos no estoque: 5,5 - Valor total em estoque: R$ 35,00"));
        QCOMPARE(coluna(w->lstreceber, 4), QStringList{"Parafuso"});
        // The real profit is valor minus custo of the Parafuso sale: 300 − 200 = 100.
        QCOMPARE(w->lblreceberest->text(), QString("1 cadastrados  -  Total de vendas(lucro real): R$ 100,00  -  "
                                                   "Total recebido: R$ 0,00  -  Total pendente: R$ 200,00"));
        QCOMPARE(coluna(w->lstpagar, 6), QStringList{"R$ 12,50"});
        QCOMPARE(w->lblpagarest->text(), QString("1 cadastros  -  Total de recebimentos: R$ 12,50  -  Total pago: "
                                                 "R$ 0,00  -  Total pendente: R$ 12,50"));

        for (QComboBox *c : {w->cbofornecedor, w->cbocliente}) {
            QCOMPARE(itens(c), (QStringList{"Todos os produtos", "Cabo", "Parafuso"})); // as the key index gives them
            QCOMPARE(c->currentText(), QString("Todos os produtos"));
        }
        QCOMPARE(itens(w->cbotipor), (QStringList{"Pendentes e Concluídos", "Pendentes", "Concluídos"}));
        QCOMPARE(w->cbofiltrop->count(), 8);
        QCOMPARE(w->cbofiltror->currentText(), QString("Todos os dados"));
        QCOMPARE(w->cbofiltrop->toolTip(),
                 QString("Selecione para filtrar os dados da forma desejada (baseado em data de cadastro)"));

        // Typing in a box changes nothing; opening the window again reloads nothing.
        w->cbocliente->setFocus();
        QTest::keyClicks(w->cbocliente, "Ca");
        QCOMPARE(w->cbocliente->currentText(), QString("Todos os produtos"));
        // Novo goes into the database after the load. The second mostrarestoque would show a third
        // row only if it reloaded.
        ledgertest::produto("Novo", 1, 1);
        mostrarestoque();
        QCOMPARE(w->lstprodutos->listModel()->rowCount(), 2);
        // None of the steps above raised a message box.
        QVERIFY(dlg::shown().isEmpty());
    }

    // A choice reloads its own tab; one made while that tab loads runs
    // another load after it, so the list ends matching the boxes.
    void choicesReloadTheirTab()
    {
        // Seeds one pending and one concluded sale plus a purchase of Cabo, then checks each
        // filter box against the list of its own tab.
        ledgertest::produto("Parafuso", 3, 10);
        ledgertest::produto("Cabo", 1, 1);
        venda("Parafuso", "Pendente", 300, 200);
        venda("Cabo", "Concluído", 50, 20);
        compra("Cabo", 12.5);
        frmestoque *w = janela();
        // With the default filters, both the pending and the concluded sale are listed.
        QCOMPARE(w->lstreceber->listModel()->rowCount(), 2);
        escolher(w->cbocliente, "Cabo");
        QCOMPARE(coluna(w->lstreceber, 4), QStringList{"Cabo"});
        QCOMPARE(w->lstpagar->listModel()->rowCount(), 1); // the other tab is untouched
        // The Cabo sale is Concluído, so Cabo combined with Pendentes lists nothing. The empty
        // label shows bare zeros and drops "(lucro real)".
        escolher(w->cbotipor, "Pendentes");
        QCOMPARE(w->lstreceber->listModel()->rowCount(), 0);
        QCOMPARE(w->lblreceberest->text(),
                 QString("0 cadastrados  -  Total de vendas: 0  -  Total recebido: 0  -  Total pendente: 0"));
        // The only purchase is of Cabo, so supplier Parafuso empties the receipts tab, with the
        // same bare-zero label.
        escolher(w->cbofornecedor, "Parafuso");
        QCOMPARE(w->lstpagar->listModel()->rowCount(), 0);
        QCOMPARE(w->lblpagarest->text(),
                 QString("0 cadastros  -  Total de despesas: 0  -  Total pago: 0  -  Total pendente: 0"));

        escolher(w->cbocliente, "Todos os produtos");
        // The busy window shows during the load that the next choice starts. At that moment this
        // picks "Concluídos", a second choice made while the first load is still running.
        AoCarregar durante([w] { escolher(w->cbotipor, "Concluídos"); });
        escolher(w->cbotipor, "Pendentes e Concluídos");
        // The final state follows the later choice: the box reads Concluídos and the list holds
        // only the concluded Cabo sale. So a further load ran after the interrupted one.
        QCOMPARE(w->cbotipor->currentText(), QString("Concluídos"));
        QCOMPARE(coluna(w->lstreceber, 4), QStringList{"Cabo"});
        // No load is left running once both have finished.
        QVERIFY(!busy::active());
    }

    // New, edit, rename, remove through the buttons and the dialog.
    void productCommands()
    {
        // Porca_1 and PorcaX1 differ only where an SQL LIKE pattern's underscore would match any
        // character. The checks below require every edit and removal to touch only the exact name.
        ledgertest::produto("Porca_1", 4, 2);
        ledgertest::produto("PorcaX1", 6, 3);
        frmestoque *w = janela();

        // Without a selected row nothing opens and nothing is removed.
        w->cmdalterarproduto->click();
        w->cmdremoverproduto->click();
        QVERIFY(!dialogo());
        QCOMPARE(ledgertest::linhas("produto"), 2);

        w->cmdnovoproduto->click();
        frmcadproduto *d = dialogo();
        QVERIFY(d && d->isVisible());
        QCOMPARE(d->windowTitle(), QString("Novo Produto"));
        QCOMPARE(d->cmdadicionar->text(), QString("&Adicionar"));
        QVERIFY(!d->windowFlags().testFlag(Qt::WindowStaysOnTopHint));

        // A blank name, then quantities and values that are no numbers.
        d->txtproduto->setText("   ");
        // A name of blanks only counts as empty and is refused with a critical "Erro" box.
        d->cmdadicionar->click();
        QCOMPARE(dlg::shownTexts(), QStringList{"O nome do produto é de preenchimento obrigatório!"});
        QCOMPARE(dlg::shown().first().style, int(dlg::Critical));
        QCOMPARE(dlg::shown().first().title, QString("Erro"));
        dlg::clearShown();
        // The surrounding blanks are trimmed, since the list later shows "Arruela". The empty
        // quantity is refused in the program's wording: nothing is written and the dialog stays
        // open.
        d->txtproduto->setText("  Arruela ");
        d->txtvalor->setText("1,50");
        d->cmdadicionar->click();
        QCOMPARE(dlg::shownTexts(), QStringList{"Ocorreu o seguinte erro ao tentar cadastrar os dados: O campo "
                                                "Quantidade não contém um número: \"\"."});
        QCOMPARE(ledgertest::linhas("produto"), 2);
        QVERIFY(d->isVisible());
        dlg::clearShown();
        // The dot is read as a thousands separator, so "1.000" is stored as 1000, as the list's
        // last quantity shows.
        d->txtqtde->setText("1.000");
        d->cmdadicionar->click();
        // The dialog closes on success; settle lets it be deleted so that dialogo returns null.
        settle();
        QVERIFY(dlg::shown().isEmpty());
        QVERIFY(!dialogo());
        QCOMPARE(coluna(w->lstprodutos, 0), (QStringList{"Porca_1", "PorcaX1", "Arruela"}));
        QCOMPARE(coluna(w->lstprodutos, 1).last(), QString("1000"));
        // The filter boxes keep what the load gave them.
        QCOMPARE(w->cbocliente->count(), 3);

        // Edit: the boxes from the row; a rename onto another product is refused.
        w->lstprodutos->selectRow(linhaDe(w->lstprodutos, "Porca_1"));
        // Activating a row opens the edit dialog just as cmdalterarproduto does.
        emit w->lstprodutos->rowActivated(w->lstprodutos->selectedRow());
        d = dialogo();
        QVERIFY(d);
        QCOMPARE(d->windowTitle(), QString("Editar Produto"));
        QCOMPARE(d->cmdadicionar->text(), QString("&Editar"));
        QCOMPARE(d->txtproduto->text(), QString("Porca_1"));
        // lblnome keeps the name the row had when the dialog opened, while txtproduto can be
        // changed.
        QCOMPARE(d->lblnome->text(), QString("Porca_1"));
        QCOMPARE(d->txtqtde->text(), QString("4"));
        // The stored value 2 is shown with two decimals.
        QCOMPARE(d->txtvalor->text(), QString("2,00"));
        // This name differs from PorcaX1 only in letter case, so the key takes it for that
        // product. The rename is refused and PorcaX1 keeps its quantity of 6.
        d->txtproduto->setText("porcax1");
        d->cmdadicionar->click();
        QCOMPARE(dlg::shownTexts(), QStringList{kRepetido});
        QCOMPARE(ledgertest::estoque("PorcaX1"), 6.0);
        dlg::clearShown();
        // This rename with a new quantity is accepted: the row keeps its place at the top and the
        // stock becomes 2,5.
        d->txtproduto->setText("Porca 1/4");
        d->txtqtde->setText("2,5");
        d->cmdadicionar->click();
        settle();
        QVERIFY(dlg::shown().isEmpty());
        QCOMPARE(coluna(w->lstprodutos, 0).first(), QString("Porca 1/4"));
        QCOMPARE(ledgertest::estoque("Porca 1/4"), 2.5);

        // An edit of a product removed meanwhile writes nothing and says so.
        w->lstprodutos->selectRow(linhaDe(w->lstprodutos, "PorcaX1"));
        // Opens the edit dialog for PorcaX1, then deletes that row from the database before
        // saving.
        w->cmdalterarproduto->click();
        db().exec("DELETE FROM produto WHERE produto = 'PorcaX1'");
        dialogo()->cmdadicionar->click();
        QCOMPARE(dlg::shownTexts(),
                 QStringList{"Ocorreu o seguinte erro ao tentar cadastrar os dados: " + data::textoRegistroAlterado()});
        // Still two rows, Porca 1/4 and Arruela: the save neither wrote nor re-created PorcaX1.
        QCOMPARE(ledgertest::linhas("produto"), 2);
        dialogo()->cmdcancelar->click();
        settle();
        QVERIFY(!dialogo());
        dlg::clearShown();

        // Removal asks nothing and takes exactly the selected name.
        w->CarregarProdutos();
        // The list was just reloaded to match the database; "Porca 1/45" is added only to the
        // database, after that load.
        ledgertest::produto("Porca 1/45", 1, 1);
        w->lstprodutos->selectRow(linhaDe(w->lstprodutos, "Porca 1/4"));
        w->cmdremoverproduto->click();
        QVERIFY(dlg::shown().isEmpty());
        // Only "Porca 1/4" is gone, although "Porca 1/45" starts with it. The removal also
        // reloaded the list, which now shows the product added after the last load.
        QCOMPARE(coluna(w->lstprodutos, 0), (QStringList{"Arruela", "Porca 1/45"}));
    }

    // A name the product key takes for another product's: the program's
    // message, nothing written, and the dialog open with what was typed. The
    // key ignores letter case but not accents, and a product keeps its own name.
    void duplicateNames_data()
    {
        QTest::addColumn<QString>("editado"); // empty: a new product
        QTest::addColumn<QString>("nome");
        QTest::addColumn<bool>("recusado");
        QTest::newRow("new, same name") << ""
                                        << "Parafuso" << true;
        QTest::newRow("new, other case, blanks") << ""
                                                 << " PARAFUSO " << true;
        QTest::newRow("rename onto another") << "Porca"
                                             << "parafuso" << true;
        // Parafusó differs from Parafuso only by an accent, and the key treats it as a new name.
        QTest::newRow("new, an accent makes another name") << "" << QString::fromUtf8("Parafusó") << false;
        QTest::newRow("rename to its own name in capitals") << "Porca"
                                                            << "PORCA" << false;
    }
    // Seeds Parafuso and Porca, then opens the dialog empty for a new product or on the row named
    // by editado. It fills all four boxes before saving.
    void duplicateNames()
    {
        QFETCH(QString, editado);
        QFETCH(QString, nome);
        QFETCH(bool, recusado);
        ledgertest::produto("Parafuso", 3, 1);
        ledgertest::produto("Porca", 4, 2);
        frmestoque *w = janela();
        if (editado.isEmpty()) {
            w->cmdnovoproduto->click();
        } else {
            w->lstprodutos->selectRow(linhaDe(w->lstprodutos, editado));
            w->cmdalterarproduto->click();
        }
        frmcadproduto *d = dialogo();
        QVERIFY(d);
        d->txtproduto->setText(nome);
        d->txtvalor->setText("1,50");
        d->txtqtde->setText("9");
        d->txtinfo->setPlainText("nota");
        d->cmdadicionar->click();
        settle();
        if (recusado) {
            QCOMPARE(dlg::shownTexts(), QStringList{kRepetido});
            QCOMPARE(dlg::shown().first().style, int(dlg::Critical));
            QCOMPARE(dlg::shown().first().title, QString("Erro"));
            // On refusal the dialog stays open with every box as typed, and neither product's
            // stock changes.
            QVERIFY(dialogo() && d->isVisible());
            QCOMPARE(d->txtproduto->text(), nome);
            QCOMPARE(d->txtvalor->text(), QString("1,50"));
            QCOMPARE(d->txtqtde->text(), QString("9"));
            QCOMPARE(d->txtinfo->toPlainText(), QString("nota"));
            QCOMPARE(ledgertest::linhas("produto"), 2);
            QCOMPARE(ledgertest::estoque("Parafuso"), 3.0);
            QCOMPARE(ledgertest::estoque("Porca"), 4.0);
        } else {
            QVERIFY(dlg::shown().isEmpty());
            QVERIFY(!dialogo());
            // COLLATE BINARY makes the match case-exact. For "PORCA", the row is found only if the
            // rename really wrote the capitals, together with the quantity 9.
            QCOMPARE(db().scalar("SELECT qtde FROM produto WHERE produto = ? COLLATE BINARY", {nome}).toDouble(), 9.0);
            // A new name adds a third row, while a rename keeps two.
            QCOMPARE(ledgertest::linhas("produto"), editado.isEmpty() ? 3 : 2);
        }
    }

    // The value box: its key filter and its formats on entering and leaving.
    void valueBox()
    {
        frmestoque *w = janela();
        w->cmdnovoproduto->click();
        frmcadproduto *d = dialogo();
        d->activateWindow();
        // Focus events and key input reach the box only in the active window, so the test waits
        // for activation before typing.
        QVERIFY(QTest::qWaitForWindowActive(d));
        // Each case gives the text before, the caret position, the keys typed and the expected
        // text.
        struct Case {
            const char *antes;
            int caret;
            const char *teclas, *depois;
        };
        // Letters, a second comma, a third decimal digit, a dot after the comma, and "-", "x" or a
        // blank are all dropped. Digits before the comma, and a dot with no comma yet, are kept;
        // for example "12a,5" gives 12,5.
        for (const Case &c : {Case{"", 0, "12a,5", "12,5"}, Case{"1,5", 3, ",", "1,5"}, Case{"1,50", 4, "3", "1,50"},
                              Case{"1,50", 0, "9", "91,50"}, Case{"1,50", 4, ".", "1,50"}, Case{"", 0, "1.2", "1.2"},
                              Case{"", 0, "-x ", ""}}) {
            d->txtvalor->setFocus();
            d->txtvalor->setText(c.antes);
            d->txtvalor->setCursorPosition(c.caret);
            QTest::keyClicks(d->txtvalor, c.teclas);
            QCOMPARE(d->txtvalor->text(), QString(c.depois));
        }
        // Enter moves on to the quantity; leaving formats, an empty box becomes zero.
        struct Saida {
            const char *texto, *saida;
        };
        for (const Saida &s : {Saida{"1234,5", "1.234,50"}, Saida{"", "0,00"}, Saida{",5", "0,50"}}) {
            d->txtvalor->setFocus();
            d->txtvalor->setText(s.texto);
            // Return moves the focus away, and leaving formats the box: "1234,5" becomes 1.234,50,
            // empty becomes 0,00 and ",5" becomes 0,50.
            QTest::keyClick(d->txtvalor, Qt::Key_Return);
            QCOMPARE(d->focusWidget(), d->txtqtde);
            QCOMPARE(d->txtvalor->text(), QString(s.saida));
        }
        // Entering the box also normalises the text to two decimals, so 1.234,5 reads 1.234,50
        // once focused.
        d->txtvalor->setText("1.234,5");
        d->txtvalor->setFocus();
        QCOMPARE(d->txtvalor->text(), QString("1.234,50"));
        // Only the value box is coloured.
        QCOMPARE(campos::fundo(d->txtvalor), campos::amarelo());
        // The value box is yellow while it has focus; moving the focus to the name box makes it
        // white again.
        d->txtproduto->setFocus();
        QCOMPARE(campos::fundo(d->txtvalor), campos::branco());
        QVERIFY(campos::fundo(d->txtproduto) != campos::amarelo());
    }

    void printsTheProducts()
    {
        // The shop name set here must appear among the printed texts.
        settings::set(settings::key::Nome, "Loja do Zé");
        frmestoque *w = janela();
        auto rec = printing::record();
        // With no rows, the print never begins.
        w->cmdimprimir->click(); // nothing without rows
        QCOMPARE(rec->begun, 0);
        ledgertest::produto("Parafuso", 3, 10);
        w->CarregarProdutos();
        // Queues the answer for the preview dialog, so the print goes through to the end.
        dlg::answer(dlg::OK); // the preview's "Imprimir"
        w->cmdimprimir->click();
        QCOMPARE(rec->ended, 1);
        QStringList textos;
        for (const printing::Printed &p : rec->texts(1))
            textos << p.text;
        // The title must be the first text printed; the others only need to appear somewhere.
        QCOMPARE(textos.first(), QString("CONTROLE DE ESTOQUE"));
        for (const char *t : {"Exibindo todos os produtos do estoque", "Parafuso", "R$ 30,00", "Loja do Zé",
                              "Total de produtos no estoque: 3 - Valor total em estoque: R$ 30,00"})
            QVERIFY2(textos.contains(QString::fromUtf8(t)), t);
    }

    // The layout follows the window; a size that comes out negative leaves
    // its control as it was.
    void layoutFollowsTheWindow()
    {
        frmestoque *w = janela();
        w->setWindowState(Qt::WindowNoState);
        w->resize(twips::toPx(15000), twips::toPx(9000));
        settle();
        // Sizes are compared in twips, allowing 15 twips of slack for pixel rounding.
        const auto tw = [](int px) { return twips::fromPx(px); };
        // The inside of the window, whatever its frame.
        const int W = int(tw(w->width())), H = int(tw(w->height()));
        QVERIFY(w->xtab->geometry().right() < w->width());
        // The offsets checked here: each tab list is 250 twips narrower than the window and 2215
        // shorter, the product list is 2900 narrower and 1815 shorter, and the print button sits
        // 2650 from the right.
        QVERIFY(qAbs(tw(w->lstpagar->width()) - (W - 250)) <= 15);
        QCOMPARE(w->lstreceber->width(), w->lstpagar->width());
        QVERIFY(qAbs(tw(w->lstprodutos->width()) - (W - 2900)) <= 15);
        QVERIFY(qAbs(tw(w->lstpagar->height()) - (H - 2215)) <= 15);
        QVERIFY(qAbs(tw(w->lstprodutos->height()) - (H - 1815)) <= 15);
        QVERIFY(qAbs(tw(w->cmdimprimir->x()) - (W - 2650)) <= 15);
        QCOMPARE(w->lblprodutos->y(), w->lblpagarest->y());
        QVERIFY(w->lblpagarest->y() >= w->lstpagar->geometry().bottom());

        const QSize lista = w->lstpagar->size(), produtos = w->lstprodutos->size();
        const int botao = w->cmdnovoproduto->x(), rotulo = w->lblprodutos->y();
        // At 2000 × 1500 twips, W − 2900, H − 1815 and H − 2215 are negative, so those sizes keep
        // their earlier values. W − 250 is still positive, so the tab lists' width still follows
        // the window.
        w->resize(twips::toPx(2000), twips::toPx(1500));
        settle();
        const int w2 = int(tw(w->width()));
        // Confirms the window really became that small before checking what stayed put.
        QVERIFY(w2 < 2900 && w->height() < twips::toPx(1815));
        QVERIFY(qAbs(tw(w->lstpagar->width()) - (w2 - 250)) <= 15);
        QCOMPARE(w->lstpagar->height(), lista.height());
        QCOMPARE(w->lstprodutos->size(), produtos);
        QCOMPARE(w->cmdnovoproduto->x(), botao);
        QCOMPARE(w->lblprodutos->y(), rotulo);
        QVERIFY(qAbs(tw(w->xtab->width()) - w2) <= 15);
    }
};

FENVORA_TEST_MAIN(FrmEstoqueTest)
#include "frmestoque_test.moc"
