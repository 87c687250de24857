/*
 * Tests the by-month accounts windows through their widgets: frmpormes filters on entry date,
 * frmvenpormes on due date, and contaspormes opens the right one for a base and a ledger. The
 * month tabs choose the month, lblest shows the totals line, and cboano with cmdverificar confirms
 * a year. Each test starts from a fresh environment with the clock fixed at 15 May 2026. Cleanup
 * unloads both forms and flushes deferred deletions, so the next test gets new windows.
 */
#include "data/conexao.h"
#include "forecast/frmpormes.h"
#include "platform/clock.h"
#include "platform/forms.h"
#include "platform/listview.h"
#include "testenv.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>

using pormes::Base;
using pormes::Livro;

namespace {

QString u(const char *s)
{
    return QString::fromUtf8(s);
}

// Inserts a pending row into "pagar" for Pagar, and into "receber" for any other ledger.
void add(Livro l, const QString &dataText, const QString &vencimento, const QVariant &valor)
{
    data::insert(data::conexao(), l == Livro::Pagar ? "pagar" : "receber",
                 {{"estatus", "Pendente"}, {"data", dataText}, {"vencimento", vencimento}, {"valor", valor}});
}

// Counts the rows in the list model, which are the rows of the month tab now selected.
int linhas(frmmeses *w)
{
    return w->lstlista->listModel()->rowCount();
}

} // namespace

class FrmPorMesTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        testenv::fresh();
        data::abrirconexao();
        // The fixed clock makes 2026 the current year, which the window titles and the reopen
        // check depend on.
        appclock::set(QDateTime(QDate(2026, 5, 15), QTime(9, 0)));
    }
    void cleanup()
    {
        forms::unload<frmpormes>();
        forms::unload<frmvenpormes>();
        // Processing the posted DeferredDelete events destroys the unloaded windows now, not at
        // some later turn of an event loop.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // A row entered in January and due in February, in each view.
    void views()
    {
        add(Livro::Pagar, "2026/01/31", "2026/02/10", 100);
        // This 2025 row stays out of every tab until 2025 is confirmed as the year.
        add(Livro::Pagar, "2025/01/05", "2025/01/05", 7);
        contaspormes(Base::Data, Livro::Pagar);
        frmmeses *d = forms::form<frmpormes>();
        QCOMPARE(d->windowTitle(), u("Visualizando contas a pagar separadas por mês - ano de 2026"));
        // Tab index 0 is January, and the row entered 2026/01/31 is the only one listed.
        QCOMPARE(d->meses->currentIndex(), 0);
        QCOMPARE(linhas(d), 1);
        QCOMPARE(
            d->lblest->text(),
            u("1 cadastros  -  Total de despesas: R$ 100,00  -  Total pago: R$ 0,00  -  Total pendente: R$ 100,00"));
        // In the entry-date view February is empty, because the row was only due then.
        d->meses->setCurrentIndex(1);
        QCOMPARE(linhas(d), 0);
        QVERIFY(d->lblest->text().startsWith("0 cadastros"));

        contaspormes(Base::Vencimento, Livro::Pagar);
        frmmeses *v = forms::form<frmvenpormes>();
        // The due-date window also opens on January, where nothing is due. Tab 1 (February) holds
        // the row due 2026/02/10.
        QCOMPARE(linhas(v), 0);
        v->meses->setCurrentIndex(1);
        QCOMPARE(linhas(v), 1);
        QVERIFY(v->meses->isEnabled() && v->cmdverificar->isEnabled());

        // A year picked but not confirmed: tabs still show the confirmed one.
        d->cboano->setEditText("2025");
        // Changing the tab after only editing the year text still filters on the confirmed 2026.
        d->meses->setCurrentIndex(0);
        QCOMPARE(linhas(d), 1);
        QVERIFY(d->lblest->text().contains("R$ 100,00"));
        // The click confirms 2025, so the title changes and January now shows only the 7,00 row.
        d->cmdverificar->click();
        QCOMPARE(d->windowTitle(), u("Visualizando contas a pagar separadas por mês - ano de 2025"));
        QVERIFY(d->lblest->text().contains("R$ 7,00"));
        // Reopening returns to the current year everywhere.
        contaspormes(Base::Data, Livro::Pagar);
        // Calling contaspormes again on the open window resets both anoselecionado and the combo
        // to the current year.
        QCOMPARE(d->anoselecionado, QString("2026"));
        QCOMPARE(d->cboano->currentText(), QString("2026"));
        QVERIFY(d->lblest->text().contains("R$ 100,00"));
    }

    // "Pagar" is not "pagar": the window works on receivables; a failed
    // query writes its reason in place of the totals.
    void ledgerAndFailure()
    {
        add(Livro::Receber, "2026/01/02", "2026/01/02", 50);
        contaspormes(Base::Data, Livro::Receber);
        frmmeses *d = forms::form<frmpormes>();
        // The header of column 4 depends on the ledger: "Cliente" for receivables.
        QCOMPARE(d->lstlista->listModel()->headerData(4, Qt::Horizontal, Qt::DisplayRole).toString(),
                 QString("Cliente"));
        QVERIFY(d->lblest->text().contains("Total de receitas: R$ 50,00"));
        // On a rerun the ledger is read from lbltipo, and only the exact text "pagar" means
        // payables. "Pagar" therefore keeps the window on receivables.
        d->lbltipo->setText("Pagar");
        d->cmdverificar->click();
        QVERIFY(d->lblest->text().contains("Total recebido"));
        QVERIFY(d->windowTitle().contains("contas a receber"));
        // With the table gone, the rerun that a tab change triggers fails. The error text replaces
        // the totals and the list is left empty.
        data::conexao().exec("DROP TABLE receber");
        d->meses->setCurrentIndex(2);
        QVERIFY(d->lblest->text().startsWith("Ocorreu o seguinte erro: "));
        QCOMPARE(linhas(d), 0);
    }
    // Typing into the year box changes nothing; the year changes only by a pick.
    void yearBoxRefusesTyping()
    {
        contaspormes(Base::Vencimento, Livro::Receber);
        frmmeses *v = forms::form<frmvenpormes>();
        // Key events only reach a widget in the active window, so the test waits for activation
        // first.
        v->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(v));
        v->cboano->setFocus(Qt::TabFocusReason);
        // Typed characters, Backspace and text sent straight to the line edit all leave 2026 in
        // place. Only setCurrentIndex changes the year, and index 0 is 2000.
        QTest::keyClicks(v->cboano, "19x");
        QTest::keyClick(v->cboano, Qt::Key_Backspace);
        QTest::keyClicks(v->cboano->lineEdit(), "7");
        QCOMPARE(v->cboano->currentText(), QString("2026"));
        v->cboano->setCurrentIndex(0);
        QCOMPARE(v->cboano->currentText(), QString("2000"));
    }
};

FENVORA_TEST_MAIN(FrmPorMesTest)
#include "frmpormes_test.moc"
