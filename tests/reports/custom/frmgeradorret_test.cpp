/*
 * Qt Test cases that drive the report generator form through its widgets and check what it hands
 * to the result window. Each case opens the generator, clicks include boxes, list switches, date
 * switches and add buttons, and picks names in the selection dialog. It then runs the report on
 * screen and compares the result window's notices, financial totals and document order. init gives
 * each case a fresh environment, a fixed clock and the fixture's records, and some cases also call
 * fixture::registros first. cleanup closes every form and runs the queued deletions, so a form
 * closed in one case is gone before the next.
 */
#include "integrado_fixture.h"
#include "platform/clock.h"
#include "platform/datebox.h"
#include "platform/dialogs.h"
#include "platform/forms.h"
#include "platform/listview.h"
#include "reports/custom/frmgeradorret.h"
#include "reports/custom/frmrelatorioint.h"
#include "reports/custom/frmselecionarlista.h"
#include "testenv.h"

#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

using fixture::u;
using integrado::Livro;

namespace {

// Gets the generator from forms::form and shows it, so clicks land on a visible form; after a run
// has closed it, the next call yields one with every include box off again.
frmgeradorret *abrir()
{
    auto *g = forms::form<frmgeradorret>();
    g->show();
    return g;
}

// Runs deletions queued with deleteLater now; without this a closed generator could still report
// as loaded to forms::loaded.
void settle()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Collects the item texts in row order; an empty list gives an empty QStringList, which compares
// equal to QStringList().
QStringList itens(const QListWidget *l)
{
    QStringList out;
    for (int i = 0; i < l->count(); ++i)
        out << l->item(i)->text();
    return out;
}

// The documents (or a movement's information) of the result list, in order.
QStringList documentos(frmrelatorioint *r)
{
    QStringList out;
    const ListModel *m = r->lstrelatorio->listModel();
    for (int i = 0; i < m->rowCount(); ++i)
        out << (m->text(i, 8) == u("Movimento Bancário") ? m->text(i, 1) : m->text(i, 2));
    return out;
}

QString texto(const QPlainTextEdit *b)
{
    // Reads the box through the report's own texto, so tests see exactly the text the report would
    // save or print.
    return frmrelatorioint::texto(b);
}

// Receivables summary when nothing is filtered; lines are joined with CR LF and spelled as the
// form writes them, since QCOMPARE checks every character.
const QString kTodosReceber = u("Datas incluídas: Todas, não filtrada.\r\nclientes Incluídos: Todos, não filtrado.\r\n"
                                "Conta origem incluídas: Todas, não filtrada.\r\nCentro de lucros incluídos: Todos, "
                                "não filtrado.\r\nEstatus: Pendentes e Conluídos");

} // namespace

class FrmgeradorretTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Order matters: the clock is set before the fixture so every date box defaults to the fixed
    // day checked in stateAtCreation.
    void init()
    {
        testenv::fresh();
        appclock::set(QDateTime(QDate(2024, 5, 10), QTime(14, 5, 9)));
        fixture::preencher();
    }
    // Closing all forms and then flushing deferred deletes keeps a generator or dialog from
    // leaking into the next case.
    void cleanup()
    {
        forms::closeAll();
        settle();
    }

    void stateAtCreation()
    {
        frmgeradorret *g = abrir();
        QCOMPARE(g->windowTitle(), u("Gerador de relatórios - Integrados"));
        // Index 1 is the receivables tab, so the form opens on receivables rather than on the
        // first tab.
        QCOMPARE(g->XTab1->currentIndex(), 1);
        QCOMPARE(g->XTab1->tabText(1), u("Contas a receber - receitas"));
        for (QCheckBox *c : g->findChildren<QCheckBox *>())
            QVERIFY2(!c->isChecked() && c->isEnabled(), qPrintable(c->objectName()));
        // Every checkbox starts unchecked but enabled, so any of them can be switched on at once.
        QCOMPARE(g->findChildren<QCheckBox *>().size(), 14); // three include boxes, eleven switches
        for (QListWidget *l : g->findChildren<QListWidget *>())
            QVERIFY(!l->isEnabled() && l->count() == 0);
        // Eight lists, one per add button in addButtonsFillTheirOwnLists; all start disabled and
        // empty.
        QCOMPARE(g->findChildren<QListWidget *>().size(), 8);
        for (DateBox *d : g->findChildren<DateBox *>())
            QVERIFY(!d->isEnabled() && d->date() == QDate(2024, 5, 10));
        for (Livro l : {Livro::Pagar, Livro::Receber, Livro::Bancario}) {
            QVERIFY(g->aba(l).opttudo->isChecked());
            QCOMPARE(g->aba(l).opttudo->text(), u("Exibir Pendentes e Concluídos"));
        }
        QVERIFY(g->pagar.optdata->isChecked() && g->receber.optdata->isChecked());
        // The bank section has no optdata button, so its pointer is null.
        QVERIFY(!g->bancario.optdata);
        // Date boxes hold their own pop-up buttons, directly or one level down; both parents are
        // checked so that only the form's own buttons must be enabled.
        for (QPushButton *b : g->findChildren<QPushButton *>())
            if (!qobject_cast<DateBox *>(b->parent()) && !qobject_cast<DateBox *>(b->parent()->parent()))
                QVERIFY2(b->isEnabled(), qPrintable(b->objectName())); // the date boxes' own pop-up buttons aside
    }

    void switchesListsAndDates()
    {
        // Supplies the names the selection dialog offers, such as Bia <e> Cia.
        fixture::registros();
        frmgeradorret *g = abrir();
        frmgeradorret::Lista *clientes = g->lista("cliente");
        clientes->chk->click();
        QVERIFY(clientes->lst->isEnabled());
        g->adicionar("cliente", "Ana");
        clientes->chk->click();
        QVERIFY(!clientes->lst->isEnabled());
        QCOMPARE(itens(clientes->lst), QStringList{"Ana"}); // switching off keeps the entries

        // A disabled list still takes names from the dialog, once each, and still empties.
        clientes->cmdadicionar->click();
        // The dialog opened by cmdadicionar; the row is found by its text so the test does not
        // depend on the row order.
        auto *d = forms::form<frmselecionarlista>();
        d->lstopcoes->setCurrentRow(int(itens(d->lstopcoes).indexOf("Bia <e> Cia")));
        d->cmdadicionar->click();
        // The second click adds nothing: a name already in the list is not added twice.
        d->cmdadicionar->click();
        QCOMPARE(itens(clientes->lst), QStringList({"Ana", "Bia <e> Cia"}));
        clientes->cmdlimpar->click();
        QCOMPARE(clientes->lst->count(), 0);

        // The date switch governs both boxes; an emptied box takes back its date.
        g->receber.chkdata->click();
        QVERIFY(g->receber.cbodata1->isEnabled() && g->receber.cbodata2->isEnabled());
        QVERIFY(!g->pagar.cbodata1->isEnabled());
        g->receber.cbodata1->setDate(QDate(2024, 3, 1));
        // Clearing does not blank the box; it returns to the last date set.
        g->receber.cbodata1->clear();
        QCOMPARE(g->receber.cbodata1->date(), QDate(2024, 3, 1));
    }

    void addButtonsFillTheirOwnLists()
    {
        fixture::registros();
        // One add button: its object name, the dialog's expected caption and title, the key of the
        // list it fills, and the names offered.
        struct Caso {
            const char *botao, *legenda, *titulo, *chave;
            QStringList valores;
        };
        const QStringList contas{"Banco", "Caixa"};
        const Caso casos[] = {
            {"cmdfornecedor",
             "Adicionado fornecedor a lista",
             "Adicionando um novo fornecedor a lista",
             "fornecedor",
             {"Alfa", "Beta", u("D'Ávila")}},
            {"cmdorigemp", "Adicionado conta origem a lista", "Adicionando uma nova conta origem a lista", "origemp",
             contas},
            {"cmdcusto",
             "Adicionado centro de custo",
             "Adicionando um novo centro de custo a lista",
             "custo",
             {"Aluguel", "Luz"}},
            {"cmdcliente",
             "Adicionado cliente a lista",
             "Adicionando um novo cliente a lista",
             "cliente",
             {"Ana", "Bia <e> Cia"}},
            {"cmdorigemr", "Adicionado conta origem a lista", "Adicionando uma nova conta origem a lista", "origemr",
             contas},
            {"cmdlucros",
             "Adicionado centro de lucro a lista",
             "Adicionando um novo centro de lucro a lista",
             "lucro",
             {u("Serviços"), "Vendas"}},
            {"cmddestino", "Adicionado conta destino a lista", "Adicionando uma nova conta destino a lista", "destino",
             contas},
            {"cmdorigemb", "Adicionado conta origem a lista", "Adicionando uma nova origem destino a lista", "origemb",
             contas},
        };
        frmgeradorret *g = abrir();
        const QStringList chaves{"fornecedor", "origemp", "custo", "cliente", "origemr", "lucro", "destino", "origemb"};
        // Each pass picks row i modulo the number of names offered, e.g. i = 3 (cliente, two
        // names) picks row 1, Bia <e> Cia. The inner loop then checks that lists 0..i each hold
        // exactly their own pick and the later ones are still empty.
        for (int i = 0; i < 8; ++i) {
            const Caso &c = casos[i];
            g->findChild<QPushButton *>(c.botao)->click();
            auto *d = forms::form<frmselecionarlista>();
            QVERIFY(d->isVisible());
            QCOMPARE(d->windowTitle(), u(c.legenda));
            QCOMPARE(d->lbltitulo->text(), u(c.titulo));
            QCOMPARE(itens(d->lstopcoes), c.valores);
            d->lstopcoes->setCurrentRow(i % int(c.valores.size()));
            // escolher adds the dialog's current row to the list that opened it.
            d->escolher();
            // Only its own list took the name.
            for (int k = 0; k < 8; ++k)
                QCOMPARE(itens(g->lista(chaves[k])->lst),
                         k <= i ? QStringList{casos[k].valores[k % casos[k].valores.size()]} : QStringList());
        }
    }

    // A dialog left open after its generator closes must not add the name to that generator or to
    // a new one.
    void choiceAfterTheGeneratorClosedIsDropped()
    {
        fixture::registros();
        frmgeradorret *g = abrir();
        g->findChild<QPushButton *>("cmdfornecedor")->click();
        g->close();
        settle();
        QVERIFY(!forms::loaded<frmgeradorret>());
        auto *d = forms::form<frmselecionarlista>();
        d->escolher(); // nothing to reach
        QCOMPARE(abrir()->lista("fornecedor")->lst->count(), 0);
        d->escolher(); // a new generator did not ask for it either
        QCOMPARE(forms::form<frmgeradorret>()->lista("fornecedor")->lst->count(), 0);
    }

    // With no section included, the run closes the generator and shows the result window with
    // three notices, an empty financial box and no rows.
    void runWithNothingIncluded()
    {
        abrir()->cmdnatela->click();
        QVERIFY(!forms::loaded<frmgeradorret>());
        auto *r = forms::form<frmrelatorioint>();
        QVERIFY(r->isVisible());
        QCOMPARE(texto(r->txtpagar), u("Contas a pagar - débitos, não incluído no relatório!"));
        QCOMPARE(texto(r->txtreceber), u("Contas a receber - créditos, não incluído no relatório!"));
        QCOMPARE(texto(r->txtbancario), u("Movimento bancário, não incluído no relatório!"));
        QCOMPARE(texto(r->txtfinanceiro), QString());
        QCOMPARE(r->lstrelatorio->listModel()->rowCount(), 0);
        // The next opening starts afresh.
        QVERIFY(!abrir()->pagar.incluir->isChecked());
    }

    // Only receivables: rows R1 to R3, whose amounts sum to the 71,25 total.
    void onlyReceivables()
    {
        frmgeradorret *g = abrir();
        g->receber.incluir->click();
        g->cmdnatela->click();
        auto *r = forms::form<frmrelatorioint>();
        QCOMPARE(texto(r->txtpagar), u("Contas a pagar - débitos, não incluído no relatório!"));
        QCOMPARE(texto(r->txtreceber), kTodosReceber);
        QCOMPARE(texto(r->txtbancario), u("Movimento bancário, não incluído no relatório!"));
        QCOMPARE(texto(r->txtfinanceiro), u("Total de receitas: R$ 71,25\r\n"));
        QCOMPARE(documentos(r), QStringList({"R1", "R2", "R3"}));
    }

    // The cost-centre list filters even with its box off, while the supplier list is ignored
    // because its switch is off; with only pending entries this leaves P1, P4 and P5.
    void centreListFiltersWhileItsBoxIsOff()
    {
        frmgeradorret *g = abrir();
        g->pagar.incluir->click();
        g->adicionar("custo", "Luz");       // its box stays off
        g->adicionar("fornecedor", "Alfa"); // a switched list filters only when on
        g->pagar.optpendente->click();
        g->cmdnatela->click();
        auto *r = forms::form<frmrelatorioint>();
        QCOMPARE(documentos(r), QStringList({"P1", "P4", "P5"}));
        QCOMPARE(
            texto(r->txtpagar).split("\r\n"),
            QStringList({u("Datas incluídas: Todas, não filtrada."), u("Fornecedores Incluídos: Todos, não filtrado."),
                         u("Conta origem incluídas: Todas, não filtrada."), u("Centro de custos incluídos: Luz"),
                         "Estatus: Apenas pendentes"}));
        QCOMPARE(texto(r->txtfinanceiro), u("Total de despesa: R$ 1.249,50\r\n"));
    }

    // A second generator run feeds the already open result window. Its bank-only run, with the
    // dates given in reverse order, adds one row (12 to 13, ending with Retirada). The financial
    // box keeps the first run's totals, and the second bank total follows directly after them.
    void twoRunsAddToTheOpenWindow()
    {
        frmgeradorret *g = abrir();
        for (Livro l : {Livro::Pagar, Livro::Receber, Livro::Bancario})
            g->aba(l).incluir->click();
        g->cmdnatela->click();
        auto *r = forms::form<frmrelatorioint>();
        QCOMPARE(documentos(r), QStringList({"P1", "P2", "P3", "P4", "P5", "P6", "R1", "R2", "R3", u("Depósito"),
                                             u("Transferência entre contas"), "Retirada"}));

        // A new generator, since the first closed itself when the report ran.
        g = abrir();
        g->bancario.incluir->click();
        g->bancario.chkdata->click();
        g->bancario.cbodata1->setDate(QDate(2024, 4, 30));
        g->bancario.cbodata2->setDate(QDate(2024, 4, 1));
        g->cmdnatela->click();
        QCOMPARE(documentos(r).size(), 13);
        QCOMPARE(documentos(r).last(), QString("Retirada"));
        QCOMPARE(texto(r->txtfinanceiro), u("Total de despesa: R$ 1.364,50\r\nTotal de receitas: R$ 71,25\r\nTotal "
                                            "bancário: R$ 1.574,50Total bancário: R$ 40,00"));
        // The second run's notices and summary replace the first run's.
        QCOMPARE(texto(r->txtpagar), u("Contas a pagar - débitos, não incluído no relatório!"));
        QVERIFY(texto(r->txtbancario).startsWith(u("Datas incluídas: 30/04/2024 à 01/04/2024\r\n")));
    }

    // Dropping the payables table makes that section's query fail.
    void failedSectionIsTold()
    {
        data::conexao().exec("DROP TABLE pagar");
        frmgeradorret *g = abrir();
        g->pagar.incluir->click();
        g->receber.incluir->click();
        g->cmdnatela->click();
        auto *r = forms::form<frmrelatorioint>();
        // One critical Erro dialog names the table; the receivables section still runs, and the
        // payables summary is still written.
        const QList<dlg::Shown> shown = dlg::shown();
        QCOMPARE(shown.size(), 1);
        QVERIFY(shown[0].text.startsWith("Ocorreu o seguinte erro: "));
        QVERIFY(shown[0].text.contains("pagar"));
        QCOMPARE(shown[0].title, QString("Erro"));
        QCOMPARE(shown[0].style, int(dlg::Critical));
        // No payables total as if nothing matched; the next section still runs.
        QCOMPARE(texto(r->txtfinanceiro), u("Total de receitas: R$ 71,25\r\n"));
        QVERIFY(texto(r->txtpagar).startsWith(u("Datas incluídas: Todas")));
    }
};

// The moc file included next supplies the meta-object code that Q_OBJECT needs, so the private
// slots are found as test cases.
FENVORA_TEST_MAIN(FrmgeradorretTest)
#include "frmgeradorret_test.moc"
