/*
 * Tests the service-order window frmordemserv and its two line dialogs: frmcadprodorc for products
 * and frmcadservord for services, which refusals handles through their shared base frmlinhaordem.
 * Lines are mostly added by focusing and typing into each box in turn, because the value box
 * formats its amount when left and strips the currency sign when entered again. Each test fixes
 * the clock and starts from testenv::fresh. Cleanup restores system printing, closes all forms and
 * flushes deferred deletes, so forms::loaded reflects only dialogs still open. Print tests read
 * what printing::record captured and what dlg::shown collected.
 */
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/forms.h"
#include "platform/listview.h"
#include "stock/frmlinhaordem.h"
#include "stock/frmordemserv.h"
#include "testenv.h"

#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

namespace {

// Delivers pending events and then deferred deletes, so a dialog closed by its own button is
// destroyed before forms::loaded is asked.
void settle()
{
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

frmordemserv *janela()
{
    // Returns the loaded window or creates a new one without showing it; mostrarordemservico is
    // what shows it.
    return forms::form<frmordemserv>();
}

// Returns every row as its cell texts, with columns in model order, so whole rows can be compared
// at once.
QList<QStringList> linhas(ListView *l)
{
    QList<QStringList> out;
    const ListModel *m = l->listModel();
    for (int r = 0; r < m->rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < m->columnCount(); ++c)
            cells << m->text(r, c);
        out << cells;
    }
    return out;
}

// Focus changes and key clicks only reach an active window, so each dialog is activated and waited
// for before typing.
bool ativa(QWidget *w)
{
    w->activateWindow();
    return QTest::qWaitForWindowActive(w);
}

// Types into a box as a user would: the focus goes in, the keys, the focus goes out (by Tab).
void digitar(QLineEdit *e, const QString &texto)
{
    // Setting the focus here takes it from the previously focused box, which is what runs that
    // box's leave formatting.
    e->setFocus(Qt::MouseFocusReason);
    QTest::keyClicks(e, texto);
}

// A product line through its dialog: the value box entered, typed and left.
void produto(const QString &nome, const QString &valor, const QString &qtde)
{
    // Opens the product dialog and types name, value and quantity in that order, so the value box
    // is entered and then left before the add. The dialog must be closed afterwards.
    janela()->cmdadpro->click();
    frmcadprodorc *d = forms::form<frmcadprodorc>();
    QVERIFY(ativa(d));
    digitar(d->txtnome, nome);
    digitar(d->txtvalor, valor);
    digitar(d->txtquantidade, qtde);
    d->cmdadicionar->click();
    settle();
    QVERIFY(!forms::loaded<frmcadprodorc>());
}

void servico(const QString &nome, const QString &valor)
{
    janela()->cmdadserv->click();
    frmcadservord *d = forms::form<frmcadservord>();
    QVERIFY(ativa(d));
    QTest::keyClicks(d->txtvalor, valor); // the dialog opens in the value box
    // Typing the name takes the focus off the value box, so its amount is formatted before the
    // add.
    digitar(d->txtnome, nome);
    d->cmdadicionar->click();
    settle();
    QVERIFY(!forms::loaded<frmcadservord>());
}

// This text is appended after the error text in the print failure message, which is why it begins
// with a blank.
const QString kErroImpressao = QString::fromUtf8(
    " Ocorreu um erro ao tentar imprimir, verifique se a impressora está ligada e conectada ao computador");

} // namespace

class FrmOrdemServTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        testenv::fresh();
        // A fixed clock keeps anything the window stamps with the time the same between runs.
        appclock::set(QDateTime(QDate(2024, 5, 10), QTime(14, 5, 9)));
    }
    void cleanup()
    {
        printing::printToSystem();
        forms::closeAll();
        settle();
    }

    void windowAndLists()
    {
        mostrarordemservico();
        frmordemserv *w = janela();
        QVERIFY(w->isVisible());
        QCOMPARE(w->windowTitle(), QString::fromUtf8("ORDEM DE SERVIÇO"));
        // Equal minimum and maximum sizes make the window fixed, and it has no maximize button.
        QVERIFY(w->minimumSize() == w->maximumSize());
        QVERIFY(!(w->windowFlags() & Qt::WindowMaximizeButtonHint));
        QCOMPARE(w->XTab1->tabText(0), QString("Controle de Produtos"));
        QCOMPARE(w->XTab1->tabText(1), QString::fromUtf8("Controle de Serviços"));
        QStringList cab;
        for (int c = 0; c < w->lstprodutos->listModel()->columnCount(); ++c)
            cab << w->lstprodutos->listModel()->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
        QCOMPARE(cab,
                 QString::fromUtf8("Nome do produto|Marca|Modelo|Nº de serie|Descrição|Valor|Quantidade").split('|'));
        // The first column is about 2340 twips wide, allowing 20 twips for rounding.
        QVERIFY(std::abs(w->lstprodutos->columnWidthTwips(0) - 2340) < 20);
        QCOMPARE(w->lstservicos->listModel()->columnCount(), 3);
        for (QLineEdit *e : {w->txtempresa, w->txtendereco, w->txttel, w->txtcliente})
            QVERIFY(e->text().isEmpty());

        w->txtempresa->setText("Oficina");
        w->txtcliente->setText("Ana");
        produto("Parafuso", "10", "3");
        // Adding the same line twice gives two rows; with Motor that makes three.
        produto("Parafuso", "10", "3"); // duplicates are kept
        produto("Motor", "1.500", "1");
        servico("Troca", "50");
        QCOMPARE(linhas(w->lstprodutos).size(), 3);
        // Unfilled boxes give empty cells, and "1.500" is shown as R$ 1.500,00.
        QCOMPARE(linhas(w->lstprodutos)[2], (QStringList{"Motor", "", "", "", "", "R$ 1.500,00", "1"}));
        // A service row has three cells: the kind, an empty description and the value.
        QCOMPARE(linhas(w->lstservicos), (QList<QStringList>{{"Troca", "", "R$ 50,00"}}));

        // Removing with no row selected does nothing; a selected row goes.
        w->cmdrempro->click();
        QCOMPARE(linhas(w->lstprodutos).size(), 3);
        // Removing row 0 takes the first Parafuso, leaves Parafuso then Motor, and clears the
        // selection.
        w->lstprodutos->selectRow(0);
        w->cmdrempro->click();
        QCOMPARE(linhas(w->lstprodutos).size(), 2);
        QCOMPARE(linhas(w->lstprodutos)[1][0], QString("Motor"));
        QCOMPARE(w->lstprodutos->selectedRow(), -1);

        // The menu again keeps everything; "Remover tudo" empties only its own list.
        mostrarordemservico();
        // A second menu call returns the same window, with its rows and header boxes intact.
        QCOMPARE(janela(), w);
        QCOMPARE(linhas(w->lstprodutos).size(), 2);
        w->cmdprodtudo->click();
        QVERIFY(linhas(w->lstprodutos).isEmpty());
        QCOMPARE(linhas(w->lstservicos).size(), 1);
        QCOMPARE(w->txtempresa->text(), QString("Oficina"));
        // cmd clears the service list, just as cmdprodtudo cleared the products.
        w->cmd->click();
        QVERIFY(linhas(w->lstservicos).isEmpty());

        // "Sair" discards the order without asking; the next opening starts empty.
        produto("Motor", "1", "1");
        // Closes the window without asking. After settle it is unloaded, and the next
        // mostrarordemservico creates an empty one.
        w->cmdsair->click();
        settle();
        QVERIFY(!forms::loaded<frmordemserv>());
        QVERIFY(dlg::shown().isEmpty());
        mostrarordemservico();
        QVERIFY(janela()->txtempresa->text().isEmpty() && janela()->txtcliente->text().isEmpty());
        QVERIFY(linhas(janela()->lstprodutos).isEmpty());
    }

    // The product dialog: its boxes, the money box's forms, the row as typed.
    void productDialog()
    {
        mostrarordemservico();
        janela()->cmdadpro->click();
        frmcadprodorc *d = forms::form<frmcadprodorc>();
        QVERIFY(ativa(d));
        QCOMPARE(d->windowTitle(), QString("Cadastrar novo produto"));
        QCOMPARE(d->lblcabecalho->text(), QString::fromUtf8("ADICIONAR PRODUTO A ORDEM DE SERVIÇO"));
        QCOMPARE(QApplication::focusWidget(), d->txtnome);
        // The focus order: the quantity box last, after the two buttons.
        QList<QWidget *> ordem{d->txtnome};
        // Walks the focus chain from txtnome, skipping widgets that take no Tab focus, until nine
        // widgets are collected.
        while (ordem.size() < 9) {
            QWidget *w = ordem.last()->nextInFocusChain();
            while (!(w->focusPolicy() & Qt::TabFocus))
                w = w->nextInFocusChain();
            ordem << w;
        }
        QCOMPARE(ordem, (QList<QWidget *>{d->txtnome, d->txtmarca, d->txtmodelo, d->txtserie, d->txtdescricao,
                                          d->txtvalor, d->cmdadicionar, d->cmdcancelar, d->txtquantidade}));

        // Blanks are kept: the row later shows "  Parafuso " and " Acme" unchanged.
        digitar(d->txtnome, "  Parafuso ");
        digitar(d->txtmarca, " Acme");
        // Any key goes in; leaving formats the amount, entering again takes the "R$ " away.
        digitar(d->txtvalor, "1234,5");
        // No formatting happens while the box has focus.
        QCOMPARE(d->txtvalor->text(), QString("1234,5"));
        d->txtquantidade->setFocus(Qt::TabFocusReason);
        // Leaving formats the amount with thousands dots, two decimals and "R$ ". Entering again
        // removes only the "R$ ".
        QCOMPARE(d->txtvalor->text(), QString("R$ 1.234,50"));
        d->txtvalor->setFocus(Qt::TabFocusReason);
        QCOMPARE(d->txtvalor->text(), QString("1.234,50"));
        // With the amount selected, a typed key would replace it; End moves the caret after it, so
        // "x" is appended instead.
        QTest::keyClick(d->txtvalor, Qt::Key_End); // Tab selected the whole amount
        QTest::keyClicks(d->txtvalor, "x");
        d->txtquantidade->setFocus(Qt::TabFocusReason);
        QCOMPARE(d->txtvalor->text(), QString("1.234,50x")); // not a number: left as typed
        // Sets a formatted value directly, so the add gets a valid amount.
        d->txtvalor->setText("R$ 1.234,50");
        // The quantity keeps its whole part rounded down: 2,7 becomes 2, and the refusals table
        // shows -1,5 becoming -2.
        digitar(d->txtquantidade, "2,7");
        d->cmdadicionar->click();
        settle();
        QVERIFY(!forms::loaded<frmcadprodorc>());
        QCOMPARE(linhas(janela()->lstprodutos),
                 (QList<QStringList>{{"  Parafuso ", " Acme", "", "", "", "R$ 1.234,50", "2"}}));

        // The next line starts from an empty dialog.
        janela()->cmdadpro->click();
        d = forms::form<frmcadprodorc>();
        // A new dialog has every line edit empty, not the previous line's text.
        for (QLineEdit *e : d->findChildren<QLineEdit *>())
            QVERIFY(e->text().isEmpty());
        // Cancel closes the dialog and adds nothing.
        d->cmdcancelar->click();
        settle();
        QVERIFY(!forms::loaded<frmcadprodorc>());
        QCOMPARE(linhas(janela()->lstprodutos).size(), 1);
    }

    // What the dialogs refuse: a message titled "Erro", the dialog stays open and nothing is added.
    void refusals_data()
    {
        QTest::addColumn<bool>("servico");
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QString>("valor"); // "-": the box is never entered
        QTest::addColumn<QString>("qtde");
        QTest::addColumn<QString>("mensagem"); // empty: accepted
        QTest::addColumn<QString>("celula");   // the value and quantity the row holds
        QTest::newRow("name of blanks") << false << "   "
                                        << "10"
                                        << "1"
                                        << "O nome do produto deve ser digitado!"
                                        << "";
        QTest::newRow("value never entered") << false << "A"
                                             << "-"
                                             << "1"
                                             << "O valor do produto deve ser digitado!"
                                             << "";
        // Entering and leaving an empty value box fills it with zero, so the line is accepted at
        // R$ 0,00.
        QTest::newRow("value entered and left empty") << false << "A"
                                                      << ""
                                                      << "1"
                                                      << ""
                                                      << "R$ 0,00|1";
        QTest::newRow("empty quantity") << false << "A"
                                        << "10"
                                        << ""
                                        << "A quantidade do produto deve ser digitada!"
                                        << "";
        QTest::newRow("quantity not a number") << false << "A"
                                               << "10"
                                               << "duas"
                                               << "A quantidade do produto deve ser digitada!"
                                               << "";
        QTest::newRow("quantity beyond the limit")
            << false << "A"
            << "10"
            << "1000000000000"
            << "A quantidade \"1000000000000\" passa do limite de 999.999.999.999."
            << "";
        // -1,5 rounds down to -2 and is accepted.
        QTest::newRow("negative quantity floored") << false << "A"
                                                   << "10"
                                                   << "-1,5"
                                                   << ""
                                                   << "R$ 10,00|-2";
        QTest::newRow("service without kind") << true << ""
                                              << "10"
                                              << "" << QString::fromUtf8("O tipo de serviço deve ser digitado!") << "";
        QTest::newRow("service value never entered")
            << true << "B"
            << "-"
            << "" << QString::fromUtf8("O valor do serviço deve ser digitado!") << "";
    }
    void refusals()
    {
        QFETCH(bool, servico);
        QFETCH(QString, nome);
        QFETCH(QString, valor);
        QFETCH(QString, qtde);
        QFETCH(QString, mensagem);
        QFETCH(QString, celula);
        mostrarordemservico();
        (servico ? janela()->cmdadserv : janela()->cmdadpro)->click();
        // Both dialogs are used through frmlinhaordem, which holds the name, value, description
        // and add members they share.
        frmlinhaordem *d = servico ? static_cast<frmlinhaordem *>(forms::form<frmcadservord>())
                                   : static_cast<frmlinhaordem *>(forms::form<frmcadprodorc>());
        QVERIFY(ativa(d));
        digitar(d->txtnome, nome);
        if (valor != "-")
            digitar(d->txtvalor, valor);
        // Typing the quantity, or for a service moving to the description, takes the focus off the
        // value box, so it is formatted before the add.
        if (!servico)
            digitar(static_cast<frmcadprodorc *>(d)->txtquantidade, qtde);
        else
            d->txtdescricao->setFocus(Qt::TabFocusReason); // the value box, where it opens, is left
        // The service dialog had the value box focused on opening; clearing it afterwards makes
        // the value look never entered.
        if (valor == "-")
            d->txtvalor->clear(); // the service dialog opens in it: as if never entered
        d->cmdadicionar->click();
        settle();
        ListView *l = servico ? janela()->lstservicos : janela()->lstprodutos;
        if (mensagem.isEmpty()) {
            QVERIFY(dlg::shown().isEmpty());
            QCOMPARE(linhas(l).size(), 1);
            const QStringList row = linhas(l)[0];
            // Columns 5 and 6 of a product row are the value and the quantity, joined as
            // "value|quantity" to match celula.
            QCOMPARE(QStringList(row.mid(5, 2)).join('|'), celula);
            return;
        }
        // A refusal shows exactly one message, in the Exclamation style rather than Critical.
        QCOMPARE(dlg::shown().size(), 1);
        QCOMPARE(dlg::shown()[0].text, mensagem);
        QCOMPARE(dlg::shown()[0].title, QString("Erro"));
        QCOMPARE(dlg::shown()[0].style, int(dlg::Exclamation));
        // The dialog stays open with the name as typed, and nothing reaches the list.
        QVERIFY(d->isVisible());
        QCOMPARE(d->txtnome->text(), nome);
        QVERIFY(linhas(l).isEmpty());
    }

    // Alt+A adds and Alt+C cancels from the listed boxes, with Alt alone; the quantity box has no shortcuts.
    void altKeys()
    {
        mostrarordemservico();
        janela()->cmdadserv->click();
        frmcadservord *s = forms::form<frmcadservord>();
        QVERIFY(ativa(s));
        QCOMPARE(s->windowTitle(), QString::fromUtf8("Adicionar novo serviço"));
        QCOMPARE(QApplication::focusWidget(), s->txtvalor); // the value box comes first
        QCOMPARE(s->txtvalor->nextInFocusChain(), s->txtnome);
        QTest::keyClicks(s->txtvalor, "5");
        digitar(s->txtnome, "Troca");
        // Alt with Shift, or Alt with Ctrl, does not trigger the add: the dialog stays and the
        // list remains empty.
        QTest::keyClick(s->txtnome, Qt::Key_A, Qt::AltModifier | Qt::ShiftModifier);
        QTest::keyClick(s->txtnome, Qt::Key_A, Qt::AltModifier | Qt::ControlModifier);
        settle();
        QVERIFY(forms::loaded<frmcadservord>());
        QVERIFY(linhas(janela()->lstservicos).isEmpty());
        // Alt+A alone adds the line and closes the dialog; the value 5 shows as R$ 5,00.
        QTest::keyClick(s->txtnome, Qt::Key_A, Qt::AltModifier);
        settle();
        QVERIFY(!forms::loaded<frmcadservord>());
        QCOMPARE(linhas(janela()->lstservicos), (QList<QStringList>{{"Troca", "", "R$ 5,00"}}));

        janela()->cmdadpro->click();
        frmcadprodorc *p = forms::form<frmcadprodorc>();
        QVERIFY(ativa(p));
        digitar(p->txtnome, "Motor");
        digitar(p->txtvalor, "7");
        digitar(p->txtquantidade, "1");
        // From the quantity box neither Alt+A nor Alt+C acts, so the dialog stays and nothing is
        // added.
        for (int k : {Qt::Key_A, Qt::Key_C})
            QTest::keyClick(p->txtquantidade, Qt::Key(k), Qt::AltModifier);
        settle();
        QVERIFY(p->isVisible());
        QVERIFY(linhas(janela()->lstprodutos).isEmpty());
        // The same Alt+C pressed in the brand box cancels the dialog.
        QTest::keyClick(p->txtmarca, Qt::Key_C, Qt::AltModifier);
        settle();
        QVERIFY(!forms::loaded<frmcadprodorc>());
        QVERIFY(linhas(janela()->lstprodutos).isEmpty());
    }

    // A line added after the window was closed waits in a new hidden window.
    void lineAfterTheWindowClosed()
    {
        mostrarordemservico();
        janela()->txtcliente->setText("Ana");
        janela()->cmdadpro->click();
        // The dialog stays open while its window is closed underneath it.
        frmcadprodorc *d = forms::form<frmcadprodorc>();
        janela()->cmdsair->click();
        settle();
        QVERIFY(!forms::loaded<frmordemserv>());
        d->txtnome->setText("Motor");
        d->txtvalor->setText("R$ 5,00");
        d->txtquantidade->setText("2");
        // Adding now loads a new frmordemserv that holds the line but is not shown.
        d->cmdadicionar->click();
        settle();
        QVERIFY(forms::loaded<frmordemserv>());
        QVERIFY(!janela()->isVisible());
        // Showing the window reveals the line with the client box empty, since the earlier window
        // and its text were discarded.
        mostrarordemservico();
        QVERIFY(janela()->txtcliente->text().isEmpty());
        QCOMPARE(linhas(janela()->lstprodutos), (QList<QStringList>{{"Motor", "", "", "", "", "R$ 5,00", "2"}}));
    }

    // The print leaves the last row of each list selected and the order as it was.
    void printFromTheWindow()
    {
        auto rec = printing::record();
        mostrarordemservico();
        frmordemserv *w = janela();
        w->txtempresa->setText("Oficina");
        // acrescentar puts rows straight into a list, bypassing the dialogs.
        w->acrescentar(ordemservico::Lista::Produtos, {"A", "", "", "", "", "R$ 10,00", "3"});
        w->acrescentar(ordemservico::Lista::Produtos, {"B", "", "", "", "", "R$ 1,00", "1"});
        w->acrescentar(ordemservico::Lista::Servicos, {"S", "", "R$ 1.234,50"});
        w->lstprodutos->selectRow(0);
        w->cmdimprimir->click();
        QVERIFY(dlg::shown().isEmpty());
        QCOMPARE(rec->ended, 1);
        // The total is 10 × 3 + 1 × 1 + 1.234,50 = R$ 1.265,50: product values are multiplied by
        // their quantities and services are added in.
        QVERIFY(std::any_of(rec->items.begin(), rec->items.end(),
                            [](const printing::Printed &p) { return p.text == "R$ 1.265,50"; }));
        // Row 1 is the last product and row 0 the only service, whatever was selected before the
        // print.
        QCOMPARE(w->lstprodutos->selectedRow(), 1);
        QCOMPARE(w->lstservicos->selectedRow(), 0);
        QCOMPARE(w->txtempresa->text(), QString("Oficina"));
        // Printing again gives a second document; "Remover produto" takes the row the print left selected.
        w->cmdimprimir->click();
        QCOMPARE(rec->ended, 2);
        // The print left row 1, B, selected, so removing takes B and leaves only A.
        w->cmdrempro->click();
        QCOMPARE(linhas(w->lstprodutos), (QList<QStringList>{{"A", "", "", "", "", "R$ 10,00", "3"}}));

        // A value that is not a number stops the print at its row; nothing is sent.
        w->acrescentar(ordemservico::Lista::Produtos, {"C", "", "", "", "", "dez reais", "1"});
        // The rows are now A, C and D, and C's value is not a number.
        w->acrescentar(ordemservico::Lista::Produtos, {"D", "", "", "", "", "R$ 1,00", "1"});
        // The print is abandoned rather than ended, and a single critical "Erro" box joins the
        // error text with the printer message.
        w->cmdimprimir->click();
        QCOMPARE(rec->ended, 2);
        QCOMPARE(rec->abandoned, 1);
        QCOMPARE(dlg::shown().size(), 1);
        QCOMPARE(dlg::shown()[0].text, QString::fromUtf8("Tipos incompatíveis - 13") + kErroImpressao);
        QCOMPARE(dlg::shown()[0].title, QString("Erro"));
        QCOMPARE(dlg::shown()[0].style, int(dlg::Critical));
        // The selection stops at row 1, C, where the print failed, and all three rows remain.
        QCOMPARE(w->lstprodutos->selectedRow(), 1);
        QCOMPARE(linhas(w->lstprodutos).size(), 3);
    }
};

FENVORA_TEST_MAIN(FrmOrdemServTest)
#include "frmordemserv_test.moc"
