/*
 * Tests the due-date window frmvencimento filled by vencmespagar and vencmesreceber. The clock is
 * fixed at 2024-03-15 09:00 through appclock, rows are inserted into "pagar" or "receber", and the
 * tests check the window's tabs, titles, month list lstmes, day list lstdia and recorded dialogs.
 * A later call reuses the open window, replaces both lists and keeps the tab the user chose.
 * Cleanup closes every form and flushes deferred deletes.
 */
#include "data/conexao.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/forms.h"
#include "platform/listview.h"
#include "statistics/frmvencimento.h"
#include "testenv.h"

#include <QLabel>
#include <QTabWidget>

using vencimento::Livro;

namespace {

QString u(const char *s)
{
    return QString::fromUtf8(s);
}

// Livro::Pagar writes to "pagar" with a "fornecedor" column; any other book writes to "receber"
// with "cliente". The defaults give a pending row worth 1234.5, which the list shows as "R$
// 1.234,50".
void add(Livro l, const QString &vencimento, const QString &quem, const QString &estatus = "Pendente",
         const QVariant &valor = 1234.5)
{
    const bool p = l == Livro::Pagar;
    data::insert(data::conexao(), p ? "pagar" : "receber",
                 {{"data", "2024/01/02"},
                  {"descricao", "Aluguel"},
                  {"documento", "NF 1"},
                  {p ? "fornecedor" : "cliente", quem},
                  {"vencimento", vencimento},
                  {"moeda", "R$"},
                  {"valor", valor},
                  {"estatus", estatus},
                  {"origem", "Caixa"},
                  {"informacoes", "obs"}});
}

// Reads column c of the view's model for every row, in display order.
QStringList coluna(ListView *l, int c)
{
    QStringList out;
    for (int r = 0; r < l->listModel()->rowCount(); ++r)
        out << l->listModel()->text(r, c);
    return out;
}

} // namespace

class VencimentoTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        testenv::fresh();
        // The clock is set before the connection opens, so every "today" and "this month" in the
        // code under test means 2024-03-15.
        appclock::set(QDateTime(QDate(2024, 3, 15), QTime(9, 0)));
        data::abrirconexao();
    }
    void cleanup()
    {
        forms::closeAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void dueLists()
    {
        // Only "Hoje" and "Depois" are stored as a March 2024 date in "yyyy/mm/dd" form. "Mês
        // passado" is February, "Ano passado" is March 2023, and "15/03/2024" is in display form,
        // so the month list is expected to leave all three out.
        add(Livro::Pagar, "2024/03/15", "Hoje");
        add(Livro::Pagar, "2024/03/28", "Depois");
        add(Livro::Pagar, "2024/02/15", u("Mês passado"));
        add(Livro::Pagar, "15/03/2024", "Dia primeiro");
        add(Livro::Pagar, "2023/03/15", "Ano passado");
        add(Livro::Receber, "2024/03/15", "Cliente hoje", u("Concluído"), 10);
        add(Livro::Receber, "2024/03/01", "Cliente dia 1", "Pendente", QVariant());

        // Both lists show the same column layout, and column 4 is "Fornecedor/cliente".
        vencmespagar();
        frmvencimento *w = forms::form<frmvencimento>();
        QVERIFY(w->isVisible());
        QCOMPARE(w->XTab1->currentIndex(), 1); // a new window: the day tab
        QCOMPARE(w->XTab1->tabText(0), QString("Vencimento do mes"));
        QCOMPARE(w->XTab1->tabText(1), QString("Vencimento do dia"));
        QCOMPARE(w->windowTitle(), u("Vencimento do mês - Contas a pagar"));
        QCOMPARE(w->lblmes->text(), u("Vencimento do mês - Contas a pagar"));
        QCOMPARE(w->lbldia->text(), u("Vencimento do dia - Contas a pagar"));
        QCOMPARE(coluna(w->lstmes, 4), QStringList({"Hoje", "Depois"}));
        QCOMPARE(coluna(w->lstdia, 4), QStringList({"Hoje"}));
        const ListModel *m = w->lstdia->listModel();
        QStringList headers, row;
        for (int c = 0; c < m->columnCount(); ++c) {
            headers << m->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
            row << m->text(0, c);
        }
        QCOMPARE(headers, QStringList({"ID", "Data", u("Descrição"), "Documento", "Fornecedor/cliente", "Vencimento",
                                       "Valor", "Estatus", "Conta Origem", u("Informações")}));
        // The id is 1 because "Hoje" was inserted first. Dates are shown as dd/MM/yyyy, and the
        // value uses a dot for thousands and a comma for decimals.
        QCOMPARE(row, QStringList({"1", "02/01/2024", "Aluguel", "NF 1", "Hoje", "15/03/2024", "R$ 1.234,50",
                                   "Pendente", "Caixa", "obs"}));
        // The ID column counts as hidden if it is either hidden or given zero width.
        QVERIFY(w->lstmes->isColumnHidden(0) || w->lstmes->columnWidth(0) == 0);

        // The user's tab stays; receivables replace the payables in both lists.
        w->XTab1->setCurrentIndex(0);
        vencmesreceber();
        QCOMPARE(forms::form<frmvencimento>(), w);
        QCOMPARE(w->XTab1->currentIndex(), 0);
        QCOMPARE(w->windowTitle(), u("Vencimento do mês - Contas a receber"));
        QCOMPARE(w->lbldia->text(), u("Vencimento do dia - Contas a receber"));
        QCOMPARE(coluna(w->lstmes, 4), QStringList({"Cliente hoje", "Cliente dia 1"}));
        // A NULL value shows as the currency prefix followed by a space and nothing else. A
        // "Concluído" row is still listed, so status does not filter these lists.
        QCOMPARE(coluna(w->lstmes, 6), QStringList({"R$ 10,00", "R$ "}));
        QCOMPARE(coluna(w->lstdia, 4), QStringList({"Cliente hoje"}));
        QCOMPARE(coluna(w->lstdia, 7), QStringList({u("Concluído")}));
        QVERIFY(dlg::shown().isEmpty());

        // An empty month: two empty lists, no message.
        appclock::set(QDateTime(QDate(2024, 4, 1), QTime(9, 0)));
        vencmespagar();
        QCOMPARE(w->lstmes->listModel()->rowCount(), 0);
        QCOMPARE(w->lstdia->listModel()->rowCount(), 0);
        QVERIFY(dlg::shown().isEmpty());
    }

    // A refused query is told and leaves both lists empty.
    void refusedQuery()
    {
        add(Livro::Pagar, "2024/03/15", "Hoje");
        vencmespagar();
        frmvencimento *w = forms::form<frmvencimento>();
        QCOMPARE(w->lstdia->listModel()->rowCount(), 1);
        // With the table dropped, the query fails. Both lists lose the row they held, and exactly
        // one error dialog titled "Erro" appears.
        data::conexao().exec("DROP TABLE pagar");
        vencmespagar();
        QCOMPARE(w->lstmes->listModel()->rowCount(), 0);
        QCOMPARE(w->lstdia->listModel()->rowCount(), 0);
        QCOMPARE(dlg::shown().size(), 1);
        QVERIFY(dlg::shown()[0].text.startsWith(u("Ocorreu o seguinte erro: ")));
        QCOMPARE(dlg::shown()[0].title, QString("Erro"));
    }
};

FENVORA_TEST_MAIN(VencimentoTest)
#include "vencimento_test.moc"
