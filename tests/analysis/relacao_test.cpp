/*
 * Tests the frmrelacaodesluc window, which lists expenses, revenues and balance per bank account
 * on four tabs (general, day, month and year), together with the relacao functions behind it. init
 * pins the application clock to 2026-03-15, so the year boxes default to 2026. exemplo seeds three
 * accounts and ledger rows around June 2005. Each test clicks a tab's button and reads that tab's
 * list and label through linhas. Other tests cover the date range, failure handling, the busy
 * window ignoring a second click, and a grouped pass per ledger matching one statement per
 * account.
 */
#include "analysis/frmrelacaodesluc.h"
#include "data/conexao.h"
#include "platform/frmcarregando.h"
#include "platform/clock.h"
#include "platform/datebox.h"
#include "platform/dialogs.h"
#include "platform/forms.h"
#include "platform/listview.h"
#include "testenv.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using modcontas::Livro;

namespace {

QString u(const char *s)
{
    return QString::fromUtf8(s);
}

// Adds a bank account with a zero opening balance.
void conta(const QString &nome)
{
    data::insert(data::conexao(), "banco", {{"banco", nome}, {"saldo", 0}});
}

// Adds a ledger row with no person column; by default it is completed and in R$.
void add(Livro l, const QString &origem, const QString &dataText, const QVariant &valor,
         const QString &estatus = u("Concluído"), const QString &moeda = "R$")
{
    data::insert(data::conexao(), l == Livro::Pagar ? "pagar" : "receber",
                 {{"estatus", estatus}, {"origem", origem}, {"data", dataText}, {"valor", valor}, {"moeda", moeda}});
}

frmrelacaodesluc *janela()
{
    abrirrelacao();
    return forms::form<frmrelacaodesluc>();
}

// Every cell of every row as text, so whole rows can be compared at once.
QList<QStringList> linhas(ListView *l)
{
    QList<QStringList> out;
    const ListModel *m = l->listModel();
    for (int r = 0; r < m->rowCount(); ++r) {
        QStringList row;
        for (int c = 0; c < m->columnCount(); ++c)
            row << m->text(r, c);
        out << row;
    }
    return out;
}

// The worked fixture: two accounts with rows in and around June 2005, one
// without any row.
void exemplo()
{
    // Accounts are inserted in this order, and the result lists follow it: Caixa, Banco, then
    // Vazia with zeros.
    conta("Caixa");
    conta("Banco");
    conta("Vazia");
    add(Livro::Pagar, "Caixa", "2005/06/25", 100);
    add(Livro::Pagar, "Caixa", "2005/06/25", 1000, "Pendente"); // pending: never
    add(Livro::Pagar, "-", "2005/06/25", 1000);                 // no account: never
    add(Livro::Pagar, "Banco", "2005/06/26", 30.005);           // counts as 30,01
    // A "$" row in December 2005; it is the only row the month tab counts for December and shows
    // as R$ 7,00.
    add(Livro::Pagar, "Caixa", "2005/12/01", 7, u("Concluído"), "$");
    // A 2004 row, so only the general tab counts it.
    add(Livro::Pagar, "Caixa", "2004/06/25", 1);
    add(Livro::Receber, "caixa", "2005/06/25", 20); // the name matches without regard to case
    add(Livro::Receber, "Banco", "2005/06/26", 50);
    // A 2006 revenue, so only the general tab counts it.
    add(Livro::Receber, "Banco", "2006/01/05", 2000);
}

} // namespace

class RelacaoTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        testenv::fresh();
        data::abrirconexao();
        // The fixed clock makes the year boxes start at 2026, and it gives failures a year with no
        // rows.
        appclock::set(QDateTime(QDate(2026, 3, 15), QTime(9, 0)));
    }
    void cleanup()
    {
        forms::unload<frmrelacaodesluc>();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void load()
    {
        frmrelacaodesluc *w = janela();
        QVERIFY(w->isVisible());
        QCOMPARE(w->windowTitle(), u("Relação de lucros x despesas"));
        QCOMPARE(w->XTab1->count(), 4);
        QCOMPARE(w->XTab1->tabText(2), u("Por mês"));
        for (QComboBox *c : {w->cboano3, w->cboano4}) {
            // Years 2000 to 2500 inclusive make 501 items, with the current year selected; typing
            // into the box does not change the selection.
            QCOMPARE(c->count(), 501);
            QCOMPARE(c->itemText(0), QString("2000"));
            QCOMPARE(c->itemText(500), QString("2500"));
            QCOMPARE(c->currentText(), QString("2026"));
            QTest::keyClicks(c->lineEdit(), "19");
            QCOMPARE(c->currentText(), QString("2026"));
        }
        // optmes is zero-based: index 6 is July and index 11 is December.
        QCOMPARE(w->optmes[6]->text(), QString("Julho"));
        QVERIFY(w->optmes[0]->isChecked());
        QVERIFY(w->optgeral->isChecked());
        // The day calendar starts on 2005-06-25 and not on the clock's date.
        QCOMPARE(w->caldia->selectedDate(), QDate(2005, 6, 25));
        QVERIFY(w->cbodata1->isEmpty() && w->cbodata2->isEmpty());
        QCOMPARE(w->lstgeral->listModel()->headerData(3, Qt::Horizontal, Qt::DisplayRole).toString(), QString("Saldo"));
        QVERIFY(w->lblano->text().isEmpty());
    }

    // Which rows count on each tab; every account gets its row.
    void periods_data()
    {
        QTest::addColumn<int>("aba");
        QTest::addColumn<QStringList>("caixa");
        QTest::addColumn<QStringList>("banco");
        QTest::addColumn<QString>("total");
        using W = frmrelacaodesluc;
        // Caixa's row of "2005/06/250" counts in all rows and in the year, not on the day.
        QTest::newRow("geral")
            << int(W::Geral) << QStringList{"Caixa", "R$ 5.108,00", "R$ 20,00", "R$ -5.088,00"}
            << QStringList{"Banco", "R$ 30,01", "R$ 2.050,00", "R$ 2.019,99"}
            << "Total de despesas R$ 5.138,01 - Total de lucros R$ 2.070,00 - Saldo total R$ -3.068,01";
        // Day 2005/06/25: Caixa has the completed 100 and the 20 of "caixa"; Banco's rows fall on
        // the 26th, so it shows zeros.
        QTest::newRow("dia, exato") << int(W::Dia) << QStringList{"Caixa", "R$ 100,00", "R$ 20,00", "R$ -80,00"}
                                    << QStringList{"Banco", "R$ 0,00", "R$ 0,00", "R$ 0,00"}
                                    << "Total de despesas R$ 100,00 - Total de lucros R$ 20,00 - Saldo total R$ -80,00";
        // December 2005 takes only Caixa's 7 in "$".
        QTest::newRow("mês") << int(W::Mes) << QStringList{"Caixa", "R$ 7,00", "R$ 0,00", "R$ -7,00"}
                             << QStringList{"Banco", "R$ 0,00", "R$ 0,00", "R$ 0,00"}
                             << "Total de despesas R$ 7,00 - Total de lucros R$ 0,00 - Saldo total R$ -7,00";
        // Year 2005: Caixa 100 + 7 + 5000 = 5.107,00 against 20, and Banco 30,01 against 50,
        // giving 19,99; the 2004 and 2006 rows drop out.
        QTest::newRow("ano") << int(W::Ano) << QStringList{"Caixa", "R$ 5.107,00", "R$ 20,00", "R$ -5.087,00"}
                             << QStringList{"Banco", "R$ 30,01", "R$ 50,00", "R$ 19,99"}
                             << "Total de despesas R$ 5.137,01 - Total de lucros R$ 70,00 - Saldo total R$ -5.067,01";
    }
    void periods()
    {
        QFETCH(int, aba);
        QFETCH(QStringList, caixa);
        QFETCH(QStringList, banco);
        QFETCH(QString, total);
        exemplo();
        // An extra payable whose date text is "2005/06/250"; it is added here only and not in
        // exemplo.
        add(Livro::Pagar, "Caixa", "2005/06/250", 5000); // not the day's text
        frmrelacaodesluc *w = janela();
        w->optmes[11]->setChecked(true); // Dezembro
        // Both year boxes are set to 2005, so the month and the year tabs both look at 2005.
        w->cboano3->setEditText("2005");
        w->cboano4->setEditText("2005");
        // aba indexes these lists directly, so the test needs W::Geral, Dia, Mes and Ano to be 0
        // to 3 in that order.
        const QList<QPushButton *> ver{w->cmdvergeral, w->cmdverdiario, w->cmdvermensal, w->cmdveranual};
        const QList<ListView *> listas{w->lstgeral, w->lstdia, w->lstmes, w->lstano};
        const QList<QLabel *> rotulos{w->lblgeral, w->lbldia, w->lblmes, w->lblano};
        ver[aba]->click();
        const QList<QStringList> rows = linhas(listas[aba]);
        QCOMPARE(rows.size(), 3);
        QCOMPARE(rows[0], caixa);
        QCOMPARE(rows[1], banco);
        QCOMPARE(rows[2], (QStringList{"Vazia", "R$ 0,00", "R$ 0,00", "R$ 0,00"}));
        QCOMPARE(rotulos[aba]->text(), total);
        // After a run, the last row (Vazia, index 2) is the selected one.
        QCOMPARE(listas[aba]->selectedRow(), 2);
        // The other tabs are untouched.
        for (int i = 0; i < 4; ++i) {
            if (i != aba) {
                QCOMPARE(listas[i]->listModel()->rowCount(), 0);
                QVERIFY(rotulos[i]->text().isEmpty());
            }
        }
        QVERIFY(dlg::shown().isEmpty());
        // The busy window must be closed once the run ends.
        QVERIFY(!busy::active());
    }

    // "Entre datas": both ends count, in either order; one empty box stops
    // the run; "Relação geral" ignores filled boxes.
    void dateRange()
    {
        exemplo();
        frmrelacaodesluc *w = janela();
        w->optentredatas->setChecked(true);
        // The range is entered backwards, June 26 to June 25; both days count, giving Banco 30,01
        // and 50 and Caixa 100.
        w->cbodata1->setDate(QDate(2005, 6, 26));
        w->cbodata2->setDate(QDate(2005, 6, 25));
        w->cmdvergeral->click();
        QCOMPARE(linhas(w->lstgeral)[1], (QStringList{"Banco", "R$ 30,01", "R$ 50,00", "R$ 19,99"}));
        QCOMPARE(linhas(w->lstgeral)[0][1], QString("R$ 100,00"));

        // With one date box empty, the "Erro" dialog appears and the general list keeps the
        // previous run's figures.
        w->cbodata1->clear();
        w->cmdvergeral->click();
        QCOMPARE(dlg::shownTexts(), QStringList{"As data inicial e a data final devem ser preenchidas!"});
        QCOMPARE(dlg::shown().last().title, QString("Erro"));
        QCOMPARE(linhas(w->lstgeral)[0][1], QString("R$ 100,00")); // kept

        // "Relação geral" ignores the date boxes, so Caixa shows all its completed expenses: 100 +
        // 7 + 1 = R$ 108,00.
        w->optgeral->setChecked(true);
        w->cmdvergeral->click();
        QCOMPARE(linhas(w->lstgeral)[0][1], QString("R$ 108,00"));
        QCOMPARE(dlg::shown().size(), 1);
    }

    // No account: the message, and the tab keeps its earlier run. A failing
    // statement says why, closes the busy window and keeps the tab as well.
    void failures()
    {
        exemplo();
        frmrelacaodesluc *w = janela();
        // A first year run records the list and total that both failures below must leave
        // untouched.
        w->cmdveranual->click();
        const QList<QStringList> antes = linhas(w->lstano);
        const QString total = w->lblano->text();

        // With "receber" dropped, the statement fails: one critical "Erro" dialog with the fixed
        // prefix, and the busy window closed.
        data::conexao().exec("DROP TABLE receber");
        w->cmdveranual->click();
        QCOMPARE(dlg::shown().size(), 1);
        QVERIFY(dlg::shown().last().text.startsWith("Ocorreu o seguinte erro: "));
        QCOMPARE(dlg::shown().last().title, QString("Erro"));
        QCOMPARE(dlg::shown().last().style, int(dlg::Critical));
        QVERIFY(!busy::active());
        QCOMPARE(linhas(w->lstano), antes);
        QCOMPARE(w->lblano->text(), total);

        // With no account left, the run stops with an exclamation dialog instead of producing
        // rows.
        data::conexao().exec("DELETE FROM banco");
        w->cmdveranual->click();
        QCOMPARE(dlg::shown().last().text, u("Não há nenhum banco cadastrado!"));
        QCOMPARE(dlg::shown().last().title, QString("Erro"));
        QCOMPARE(dlg::shown().last().style, int(dlg::Exclamation));
        QVERIFY(!busy::active());
        QCOMPARE(linhas(w->lstano), antes);
        QCOMPARE(w->lblano->text(), total);
    }

    // A click that arrives while the busy window lets events through is ignored.
    void secondClickIgnored()
    {
        exemplo();
        frmrelacaodesluc *w = janela();
        // The queued click is delivered only while the general run processes events, and it must
        // be ignored, so the year list stays empty.
        QMetaObject::invokeMethod(w->cmdveranual, &QPushButton::click, Qt::QueuedConnection);
        w->cmdvergeral->click();
        QCOMPARE(w->lstgeral->listModel()->rowCount(), 3);
        QCOMPARE(w->lstano->listModel()->rowCount(), 0);
        // A direct click after the run completes works, which shows that the ignore lasts only for
        // the duration of a run.
        w->cmdveranual->click(); // and the window takes clicks again afterwards
        QCOMPARE(w->lstano->listModel()->rowCount(), 3);
    }

    // One pass per ledger gives each account what its own statement gives,
    // also for names that a pattern would confuse.
    void groupedEqualsPerAccount()
    {
        // Account names include an apostrophe, "%", "_", a digit-only near match, an accented
        // name, brackets and the empty name.
        const QStringList nomes{"Caixa", "O'Brien", "50%", "500", "a_b", "axb", u("Itaú"), "[x]", ""};
        for (const QString &n : nomes)
            conta(n);
        // Origins add case variants ("CAIXA", "ITAÚ"), an unaccented "Itau", and names of no
        // account ("x", "-").
        const QStringList origens = nomes + QStringList{"CAIXA", "ITAÚ", "Itau", "x", "-"};
        int i = 0;
        for (const QString &o : origens) {
            for (Livro l : {Livro::Pagar, Livro::Receber}) {
                // i rises once per ledger and origin. The day row holds 1 + i before the
                // increment, the July row holds 0.005 times i after it, and a pending 2006 row
                // holds 100 + i.
                add(l, o, "2005/06/25", 1 + i++);
                add(l, o, "2005/07/01", 0.005 * i);
                add(l, o, "2006/06/25", 100 + i, "Pendente");
            }
        }
        // A completed payable with no origin set at all.
        data::insert(data::conexao(), "pagar", {{"estatus", u("Concluído")}, {"data", "2005/06/25"}, {"valor", 9}});

        relacao::Filtro geral, ano, mes, dia, datas;
        ano.periodo = relacao::Periodo::Ano;
        ano.ano = "2005";
        mes.periodo = relacao::Periodo::Mes;
        mes.ano = "2005";
        mes.mes = 7;
        dia.periodo = relacao::Periodo::Dia;
        dia.dia = QDate(2005, 6, 25);
        datas.periodo = relacao::Periodo::Datas;
        // The range is given backwards, from 2006-12-31 to 2005-07-01.
        datas.de = QDate(2006, 12, 31);
        datas.ate = QDate(2005, 7, 1);
        data::Database &db = data::conexao();
        // contas returns the names in the table's order, including the empty one.
        const QStringList contas = relacao::contas(db);
        QCOMPARE(contas, nomes);
        for (const relacao::Filtro &f : {geral, ano, mes, dia, datas}) {
            // somar makes one grouped pass and returns one line per account; each line must equal
            // what somarconta gives for that account alone, in both ledgers.
            const std::vector<relacao::Linha> ls = relacao::somar(db, contas, f);
            QCOMPARE(int(ls.size()), nomes.size());
            for (const relacao::Linha &x : ls) {
                QCOMPARE(x.despesas, relacao::somarconta(db, Livro::Pagar, f, x.banco));
                QCOMPARE(x.lucros, relacao::somarconta(db, Livro::Receber, f, x.banco));
            }
        }
        // "Caixa" takes "CAIXA" too; "Itaú" takes "ITAÚ", not "Itau".
        const std::vector<relacao::Linha> ls = relacao::somar(db, contas, dia);
        // "Caixa" is origin index 0 (payable i = 0, value 1) and "CAIXA" is index 9 (i = 18, value
        // 19): 100 + 1900 cents. "Itaú" at index 6 gives 13 and "ITAÚ" at index 10 gives 21.
        QCOMPARE(ls[0].despesas, Money::fromCents(100 + 1900));
        QCOMPARE(ls[6].despesas, Money::fromCents(1300 + 2100));
        // "500" is origin index 3, so its payable i = 6 gives value 7, and nothing from "50%" is
        // added.
        QCOMPARE(ls[3].despesas, Money::fromCents(700)); // "500" alone
    }
};

// Expands to the test program's main for this class; the .moc include provides the Q_OBJECT code
// for a class declared in a .cpp file.
FENVORA_TEST_MAIN(RelacaoTest)
#include "relacao_test.moc"
