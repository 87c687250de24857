/*
 * Tests the main window's bank commands for movements, accounts and menu items. Each test runs in
 * a fresh environment with an open connection, and cleanup closes every form and flushes deferred
 * deletions. Rows are put straight into the "bancario" and "banco" tables with data::insert, and
 * the lists are then loaded through frmprincipal. The tests drive selection, activation, pop-up
 * items and buttons, then check both the list contents and the table counts. Dialog answers are
 * queued with dlg::answer before the action that asks, and dlg::shown records what was displayed.
 */
#include "data/conexao.h"
#include "data/settings.h"
#include "ledger/frmbanco.h"
#include "ledger/frmcentro.h"
#include "ledger/frmmovimentobanc.h"
#include "platform/dialogs.h"
#include "platform/forms.h"
#include "platform/listview.h"
#include "shell/frmmenuspop.h"
#include "shell/frmprincipal.h"
#include "testenv.h"

#include <QAction>
#include <QLabel>
#include <QTabWidget>

namespace {

// Runs pending events, then deletes objects scheduled with deleteLater, so forms closed during a
// test are really gone before forms::loaded is checked.
void settle()
{
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Inserts a completed deposit from "Caixa" with the given value and returns its key; the movement
// list shows that key in column 0.
qint64 movimento(double valor)
{
    return data::insert(data::conexao(), "bancario",
                        {{"estatus", "Concluído"},
                         {"origem", "Caixa"},
                         {"destino", " - "},
                         {"data", "2024/05/01"},
                         {"movimento", "Depósito"},
                         {"valor", valor}});
}

// Collects the text of column c in row order, so a whole column can be compared with one
// QStringList.
QStringList coluna(const ListView *v, int c)
{
    QStringList out;
    for (int r = 0; r < v->listModel()->rowCount(); ++r)
        out << v->listModel()->text(r, c);
    return out;
}

int contas()
{
    return data::conexao().scalar("SELECT count(*) FROM banco").toInt();
}

} // namespace

class ComandosBancarioTest : public QObject {
    Q_OBJECT

    frmprincipal *janela() { return forms::form<frmprincipal>(); }

private Q_SLOTS:
    // The environment is reset before the connection opens, so the connection uses the new empty
    // data.
    void init()
    {
        testenv::fresh();
        data::abrirconexao();
    }
    void cleanup()
    {
        forms::closeAll();
        settle();
    }

    // Without a selected row alter and remove do nothing; a double click
    // opens the edit window on the row.
    void movements()
    {
        // Two movements of 10 and 20; their keys identify the rows because the list order is not
        // fixed here.
        const qint64 a = movimento(10);
        const qint64 b = movimento(20);
        frmprincipal *w = janela();
        w->listarbancario();
        QCOMPARE(w->lstmovimento->listModel()->rowCount(), 2);
        // With no row selected, alter and remove return without opening a window or asking
        // anything.
        w->lstmovimento->clearSelection();
        w->alterarmovimento();
        w->removermovimento();
        QVERIFY(!forms::loaded<frmeditarbancario>());
        QVERIFY(dlg::shown().isEmpty());

        // The row is found by key, so the test does not depend on the order the list uses.
        const int rowA = coluna(w->lstmovimento, 0).indexOf(QString::number(a));
        w->lstmovimento->selectRow(rowA);
        Q_EMIT w->lstmovimento->rowActivated(rowA);
        QVERIFY(forms::loaded<frmeditarbancario>());
        // The stored 10 is shown formatted as "R$ 10,00".
        QCOMPARE(forms::form<frmeditarbancario>()->txtvalor->text(), QString("R$ 10,00"));

        // Removing: the row leaves the list after the deletion, the totals line stays until the next load.
        const QString totais = w->lblmovimentoest->text();
        // Moving to tab 0 first makes the later check for tab 2 prove that the removal switched
        // the tab.
        w->xtab->setCurrentIndex(0);
        dlg::answer(dlg::Yes);
        // The pop-up item acts on the row still selected, movement a, and the queued Yes confirms
        // it.
        forms::form<frmmenuspop>()->item("popremovermov")->trigger();
        QCOMPARE(coluna(w->lstmovimento, 0), QStringList{QString::number(b)});
        QCOMPARE(data::conexao().scalar("SELECT count(*) FROM bancario").toInt(), 1);
        QCOMPARE(w->lblmovimentoest->text(), totais);
        QCOMPARE(w->xtab->currentIndex(), 2);

        // A save in the movement windows selects the movements tab and reloads the list.
        w->xtab->setCurrentIndex(0);
        w->adicionarmovimento();
        frmmovimentobanc *m = forms::form<frmmovimentobanc>();
        m->txtvalor->setText("5");
        m->cmdsalvar->click();
        QCOMPARE(w->xtab->currentIndex(), 2);
        // Two rows: movement b plus the new one of 5.
        QCOMPARE(w->lstmovimento->listModel()->rowCount(), 2);
    }

    void accounts()
    {
        // Two accounts, each with balance 5 and the information "ag " with its trailing space.
        for (const char *n : {"Caixa", "C_ixa"})
            data::insert(data::conexao(), "banco", {{"banco", n}, {"informacoes", "ag "}, {"saldo", 5}});
        frmprincipal *w = janela();
        w->listarbancos();
        QCOMPARE(coluna(w->lstcaixabanco, 0), (QStringList{"Caixa", "C_ixa"}));
        w->lstcaixabanco->clearSelection();
        w->alterarbanco();
        w->removerbanco();
        QVERIFY(!forms::loaded<frmeditarbanco>());
        QVERIFY(dlg::shown().isEmpty());

        // Row 1 is "C_ixa", following the order checked above.
        w->lstcaixabanco->selectRow(1);
        Q_EMIT w->lstcaixabanco->rowActivated(1);
        frmeditarbanco *e = forms::form<frmeditarbanco>();
        QCOMPARE(e->txtnome->text(), QString("C_ixa"));
        QCOMPARE(e->txtvalor->text(), QString("R$ 5,00"));
        e->txtvalor->setText("7");
        e->cmdinserir->click();
        // After saving, row 1 column 1 shows the new balance 7 as "R$ 7,00".
        QCOMPARE(w->lstcaixabanco->listModel()->text(1, 1), QString("R$ 7,00"));

        w->lstcaixabanco->selectRow(1);
        dlg::answer(dlg::Yes);
        w->cmdremoverb->click();
        // The question names the account and its information in brackets, with the stored trailing
        // space kept.
        QCOMPARE(dlg::shown().last().text, QString("Tem certeza que deseja remover C_ixa (ag ) do banco de dados?"));
        QCOMPARE(coluna(w->lstcaixabanco, 0), QStringList{"Caixa"});
        QCOMPARE(contas(), 1);
    }

    void menuItemsOpenTheWindows()
    {
        frmprincipal *w = janela();
        // Pairs each menu action's object name with a check that its window is loaded.
        const std::pair<const char *, bool (*)()> itens[] = {
            {"mnucadbancario", [] { return forms::loaded<frmmovimentobanc>(); }},
            {"mnucadbancos", [] { return forms::loaded<frmbanco>(); }},
            {"mnucentrocusto", [] { return forms::loaded<frmcentrocusto>(); }},
            {"mnucentrolucro", [] { return forms::loaded<frmcentrolucro>(); }},
        };
        for (const auto &[nome, aberta] : itens) {
            w->findChild<QAction *>(nome)->trigger();
            // The action name is the failure message, so a failing item identifies itself.
            QVERIFY2(aberta(), nome);
        }
        // The pop-up item for adding a profit centre shows the profit centre window.
        forms::form<frmmenuspop>()->item("popadcentroluco")->trigger();
        QVERIFY(forms::form<frmcentrolucro>()->isVisible());
    }
};

FENVORA_TEST_MAIN(ComandosBancarioTest)
#include "comandos_bancario_test.moc"
