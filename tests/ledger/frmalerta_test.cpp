/*
 * Tests for the due-date alert window. Each test seeds rows in the payable ("pagar") and
 * receivable ("receber") tables, fixes the clock, and either calls VerificarVencimentos directly
 * or shows the main window. The tests check that only pending rows due on the clock's day reach
 * the two lists, and that the window is left unloaded when nothing is due. They also check that
 * the main window's load opens the alert only when the AlertasVencimento setting is on.
 */
#include "data/conexao.h"
#include "data/settings.h"
#include "ledger/frmalerta.h"
#include "platform/clock.h"
#include "platform/forms.h"
#include "platform/listview.h"
#include "shell/frmprincipal.h"
#include "testenv.h"

#include <QTabWidget>

namespace {

// Inserts one row into the given table, putting the party under "fornecedor" for "pagar" and
// "cliente" otherwise. The entry date is always "2024/04/01" and due dates are "yyyy/MM/dd" text,
// so only vencimento and estatus decide whether a row is due.
void add(const char *table, const QString &doc, const QString &vencimento, const QString &estatus,
         const QVariant &valor = 10, const QString &moeda = "R$")
{
    const bool pagar = QString(table) == "pagar";
    data::insert(data::conexao(), table,
                 {{"estatus", estatus},
                  {"origem", "Caixa"},
                  {pagar ? "fornecedor" : "cliente", "Acme"},
                  {"data", "2024/04/01"},
                  {"descricao", "Luz"},
                  {"documento", doc},
                  {"informacoes", "obs"},
                  {"valor", valor},
                  {"vencimento", vencimento},
                  {"moeda", moeda}});
}

// Collects column 3 of every list row, the document column the tests match against the doc names
// given to add.
QStringList documents(ListView *l)
{
    QStringList out;
    for (int r = 0; r < l->listModel()->rowCount(); ++r)
        out << l->listModel()->text(r, 3);
    return out;
}

} // namespace

class FrmalertaTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        testenv::fresh();
        data::abrirconexao();
        // Fixes "today" at 2024/05/10, so only rows with that vencimento count as due.
        appclock::set(QDateTime(QDate(2024, 5, 10), QTime(8, 0)));
    }

    void dueTodayAndPendingOnly()
    {
        // Of the four payables only "hoje" is both pending and due on 2024/05/10: one is settled,
        // one is a day early and one is a day late.
        add("pagar", "hoje", "2024/05/10", "Pendente", 1234.5, "$");
        add("pagar", "pago", "2024/05/10", QString::fromUtf8("Concluído"));
        add("pagar", "ontem", "2024/05/09", "Pendente");
        add("pagar", "amanha", "2024/05/11", "Pendente");
        add("receber", "rec", "2024/05/10", "Pendente");
        auto *w = forms::form<frmalerta>();
        w->VerificarVencimentos();
        QVERIFY(w->isVisible());
        QCOMPARE(w->windowTitle(), QString("Alerta sobre vencimento de contas"));
        QCOMPARE(documents(w->lstpagar), QStringList{"hoje"});
        QCOMPARE(documents(w->lstreceber), QStringList{"rec"});
        const ListModel *m = w->lstpagar->listModel();
        // The hidden column 0 holds the row's key, 1 for the first row inserted.
        QCOMPARE(m->text(0, 0), QString("1"));
        QCOMPARE(m->text(0, 1), QString("01/04/2024"));
        QCOMPARE(m->text(0, 5), QString("10/05/2024"));
        // 1234.5 with currency "$" shows as "$ 1.234,50": the currency code, dot thousands, comma
        // decimals and two places.
        QCOMPARE(m->text(0, 6), QString("$ 1.234,50"));
        QVERIFY(w->lstpagar->isColumnHidden(0));
        QCOMPARE(w->lstreceber->listModel()->headerData(4, Qt::Horizontal, Qt::DisplayRole).toString(),
                 QString("Cliente"));
        QCOMPARE(w->XTab1->tabText(0), QString("Contas a pagar"));
    }

    // Due receivables alone are enough to show the window, with an empty payable list.
    void onlyReceivables()
    {
        add("receber", "rec", "2024/05/10", "Pendente");
        auto *w = forms::form<frmalerta>();
        w->VerificarVencimentos();
        QVERIFY(w->isVisible());
        QCOMPARE(w->lstpagar->listModel()->rowCount(), 0);
    }

    void nothingDue()
    {
        add("pagar", "pago", "2024/05/10", QString::fromUtf8("Concluído"));
        // Nothing is due, so the window that form() created is not left loaded.
        forms::form<frmalerta>()->VerificarVencimentos();
        QVERIFY(!forms::loaded<frmalerta>());
    }

    // The main window's load looks for due entries only when the setting is "1".
    void atStart_data()
    {
        QTest::addColumn<QString>("setting");
        QTest::addColumn<bool>("shown");
        QTest::newRow("on") << "1" << true;
        QTest::newRow("off") << "0" << false;
    }
    void atStart()
    {
        QFETCH(QString, setting);
        QFETCH(bool, shown);
        // The setting is written before the main window is shown, because its load reads it.
        settings::set(settings::key::AlertasVencimento, setting);
        add("pagar", "hoje", "2024/05/10", "Pendente");
        forms::form<frmprincipal>()->show();
        QCOMPARE(forms::loaded<frmalerta>(), shown);
        if (shown) {
            QVERIFY(forms::form<frmalerta>()->isVisible());
            // Opened during the main window's load: it closes before it.
            QVERIFY(forms::open().indexOf(forms::form<frmalerta>()) >
                    forms::open().indexOf(forms::form<frmprincipal>()));
            // It stands in front of the main window that showed after it.
            QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget *>(forms::form<frmalerta>()));
        }
    }
};

FENVORA_TEST_MAIN(FrmalertaTest)
#include "frmalerta_test.moc"
