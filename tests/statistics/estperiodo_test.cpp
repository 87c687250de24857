/*
 * Tests the period statistics and charts over the three ledgers: which status words count as
 * pending or concluded, how rows are tallied into counts and cent sums, which dates fall in the
 * day, month, year and all-rows ranges, when the busy window is used, the captions, and the
 * messages for empty ranges and refused queries. Each test starts from a fresh environment with
 * the clock fixed at 1 March 2024, 9:00, and the connection opened. Rows go in through add, which
 * maps a ledger to its table. Results are read back from the labels of the statistics and chart
 * forms returned by forms::form, and from the messages recorded by dlg::shown.
 */
#include "data/conexao.h"
#include "data/db.h"
#include "output/frmestatisticas.h"
#include "output/frmgrafico.h"
#include "platform/barchart.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/forms.h"
#include "platform/frmcarregando.h"
#include "statistics/estperiodo.h"
#include "testenv.h"

#include <QLabel>

using estperiodo::Faixa;
using estperiodo::Livro;

namespace {

QString u(const char *s)
{
    return QString::fromUtf8(s);
}

// Any ledger other than Pagar or Receber maps to "bancario".
const char *tabela(Livro l)
{
    return l == Livro::Pagar ? "pagar" : l == Livro::Receber ? "receber" : "bancario";
}

// Only date, status and value are filled; taking QVariant lets the tests store numbers, text or
// nulls as the value and status.
void add(Livro l, const QString &data, const QVariant &estatus, const QVariant &valor)
{
    data::insert(data::conexao(), tabela(l), {{"data", data}, {"estatus", estatus}, {"valor", valor}});
}

// Reads the six figure labels, numbered 1 to 6, in order, so one comparison checks every figure of
// the window.
QStringList valores(estatisticas::Janela *w)
{
    QStringList out;
    for (int i = 1; i <= 6; ++i)
        out << w->valor(i)->text();
    return out;
}

QStringList legendas(estatisticas::Janela *w)
{
    QStringList out;
    for (int i = 1; i <= 6; ++i)
        out << w->legenda(i)->text();
    return out;
}

// Watches the busy window: when hidden, its range, its bar and the
// statistics window's first figure.
struct Ocupado : QObject {
    // Fields stay at -1 until the busy window is first hidden; shows counts every time it was
    // shown.
    int shows = 0, max = -1, min = -1, last = -1;
    QString figura;
    // Hide is the moment to sample the bar's range and position and the statistics count label, so
    // a test can see what was on screen just before the busy window went away. Returning false
    // lets every event still reach the window.
    bool eventFilter(QObject *, QEvent *e) override
    {
        ProgressBar *b = busy::window()->progressobarra;
        if (e->type() == QEvent::Show) {
            ++shows;
        } else if (e->type() == QEvent::Hide) {
            max = b->max();
            min = b->min();
            last = b->current();
            figura = forms::form<frmestatisticas>()->lbltotalcad->text();
        }
        return false;
    }
};

} // namespace

class EstPeriodoTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        testenv::fresh();
        // With the date fixed, the ranges are fixed: the day is 2024/03/01, the month is March
        // 2024 and the year is 2024.
        appclock::set(QDateTime(QDate(2024, 3, 1), QTime(9, 0)));
        data::abrirconexao();
    }
    void cleanup()
    {
        forms::closeAll();
        // Flushes deleteLater calls at once, so the forms closed here are gone before the next
        // test runs.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void statusWords_data()
    {
        QTest::addColumn<QString>("estatus");
        // Only the exact words match, with case ignored even on the accented letter; a missing
        // accent, a blank at either end, an empty word or another word give 0.
        QTest::addColumn<int>("kind"); // 1 pending, 2 concluded, 0 neither
        QTest::newRow("Pendente") << "Pendente" << 1;
        QTest::newRow("pendente") << "pendente" << 1;
        QTest::newRow("PENDENTE") << "PENDENTE" << 1;
        QTest::newRow(u("Concluído").toUtf8().constData()) << u("Concluído") << 2;
        QTest::newRow(u("CONCLUÍDO").toUtf8().constData()) << u("CONCLUÍDO") << 2;
        QTest::newRow(u("concluÍdo").toUtf8().constData()) << u("concluÍdo") << 2;
        QTest::newRow("no accent") << "Concluido" << 0;
        QTest::newRow("trailing blank") << "Pendente " << 0;
        QTest::newRow("leading blank") << u(" Concluído") << 0;
        QTest::newRow("empty") << "" << 0;
        QTest::newRow("other") << "Cancelado" << 0;
    }
    // Each word as the tally reads it from a stored row, and as the rule says.
    void statusWords()
    {
        QFETCH(QString, estatus);
        QFETCH(int, kind);
        // The word is checked twice: through the rule functions directly, and through apurar
        // reading it back from a stored row.
        QCOMPARE(estperiodo::pendente(estatus), kind == 1);
        QCOMPARE(estperiodo::concluido(estatus), kind == 2);
        add(Livro::Pagar, "2024/03/01", estatus, 7);
        const estatisticas::Totais t =
            estperiodo::apurar(data::conexao().query("SELECT valor, estatus FROM pagar").store());
        QCOMPARE(int(t.cadastros), 1);
        QCOMPARE(int(t.pendentes), kind == 1 ? 1 : 0);
        QCOMPARE(int(t.concluidos), kind == 2 ? 1 : 0);
        // The value 7 becomes 700 cents in the total whatever the status, since every row counts
        // in the total.
        QCOMPARE(t.total, Money::fromCents(700));
        QCOMPARE(t.totalPendente, Money::fromCents(kind == 1 ? 700 : 0));
        QCOMPARE(t.totalConcluido, Money::fromCents(kind == 2 ? 700 : 0));
    }

    // Values rounded to cents one by one; empty, unreadable and missing
    // values counted and adding nothing; the figure texts.
    void tallyAndFigures()
    {
        struct R {
            QVariant estatus, valor;
        };
        // Pending: 1234,50 + 10 + "abc" read as 0 gives 1.244,50. Concluded: 1.005 is taken as
        // 1,01, empty as 0 and 2.333 as 2,33, giving 3,34. The total adds the 100, 200 and 300 of
        // the rows that match neither word, and 0 for the null row: 1.847,84. All ten rows are
        // counted.
        const R rows[] = {
            {"Pendente", 1234.5},     {"pendente", 10},     {"PENDENTE", "abc"},
            {u("Concluído"), 1.005},  {u("CONCLUÍDO"), ""}, {u("concluído"), 2.333},
            {"Concluido", 100},       {"Pendente ", 200},   {"", 300},
            {QVariant(), QVariant()},
        };
        for (const R &r : rows)
            add(Livro::Pagar, "2024/03/01", r.estatus, r.valor);
        const estatisticas::Totais t =
            estperiodo::apurar(data::conexao().query("SELECT valor, estatus FROM pagar").store());
        QCOMPARE(int(t.cadastros), 10);
        QCOMPARE(int(t.pendentes), 3);
        QCOMPARE(int(t.concluidos), 3);
        QCOMPARE(t.totalPendente, Money::fromCents(124450));
        QCOMPARE(t.totalConcluido, Money::fromCents(334));
        QCOMPARE(t.total, Money::fromCents(184784));
        // The six texts are, in order: total count, total sum, concluded sum, concluded count,
        // pending sum, pending count.
        const std::array<QString, 6> v = estatisticas::valores(t);
        QCOMPARE(QStringList(v.begin(), v.end()),
                 QStringList({"10 cadastros", "R$ 1.847,84", "R$ 3,34", "3 cadastros", "R$ 1.244,50", "3 cadastros"}));
        // Counts carry no separator, sums do.
        estatisticas::Totais grande;
        // Fields not set stay at their defaults, so the concluded sum reads R$ 0,00.
        grande.cadastros = 1500;
        grande.total = Money::fromCents(150000);
        QCOMPARE(estatisticas::valores(grande)[0], QString("1500 cadastros"));
        QCOMPARE(estatisticas::valores(grande)[1], QString("R$ 1.500,00"));
        QCOMPARE(estatisticas::valores(grande)[2], QString("R$ 0,00"));

        // Sums are exact: a thousand values of 0,10 give 100,00.
        data::conexao().exec("DELETE FROM pagar");
        // Summing 0.1 a thousand times as doubles would not land exactly on 100, so this checks
        // that the sum comes out exact on the statistics window of today's payables.
        for (int i = 0; i < 1000; ++i)
            add(Livro::Pagar, "2024/03/01", "Pendente", 0.1);
        estdiadesp();
        QCOMPARE(forms::form<frmestatisticas>()->lbltotal->text(), QString("R$ 100,00"));
    }

    // The ranges at their edges, on a month's first day, in the three
    // ledgers, through the statistics window.
    void periodEdges()
    {
        // With today at 2024/03/01: the day matches one date, the month adds 2024/03/31, and the
        // year adds 2024/02/29, 2024/12/31 and "01/03/2024", since 2024 appears in it. 2023/03/01
        // and 2025/01/01 count only among all rows.
        const char *datas[] = {"2024/03/01", "2024/02/29", "2023/03/01", "2024/12/31",
                               "2025/01/01", "2024/03/31", "01/03/2024"};
        const int esperado[4] = {1, 2, 5, 7}; // day, month, year, all rows
        for (Livro l : {Livro::Pagar, Livro::Receber, Livro::Bancario}) {
            for (const char *d : datas)
                add(l, d, "Pendente", 1);
            for (Faixa f : {Faixa::Dia, Faixa::Mes, Faixa::Ano, Faixa::Todos}) {
                estperiodo::estatistica(l, f);
                const QString caso = QString("%1 %2").arg(tabela(l)).arg(int(f));
                QCOMPARE_EQ(forms::form<frmestatisticas>()->lbltotalcad->text(),
                            QString("%1 cadastros").arg(esperado[int(f)]));
                // No message and no busy window may remain after any run, in any ledger or range.
                QVERIFY2(dlg::shown().isEmpty(), qPrintable(caso));
                QVERIFY(!busy::active() && !busy::window()->isVisible());
            }
        }
        // The year: "2024" anywhere in the date; the next year's first day is out.
        appclock::set(QDateTime(QDate(2025, 1, 1), QTime(0, 0)));
        // Now the year is 2025, and of the seven payables dates only 2025/01/01 contains it, so
        // the first bar is 1.
        estperiodo::grafico(Livro::Pagar, Faixa::Ano);
        QCOMPARE(forms::form<frmgrafico>()->mgrafico->value(1), 1.0);
    }

    // The year and all-rows runs show the busy window over the row count and
    // advance it to the last row before the figures appear; day and month
    // runs and the charts show none.
    void busyWindow()
    {
        // One receivables row today, one earlier this year and one last year.
        for (const char *d : {"2024/03/01", "2024/01/10", "2023/05/05"})
            add(Livro::Receber, d, "Pendente", 1);
        Ocupado o;
        busy::window()->installEventFilter(&o);
        estdialucros();
        estmeslucros();
        grameslucros();
        graanuallucros();
        // Day and month statistics and both charts ran without showing the busy window even once.
        QCOMPARE(o.shows, 0);
        estanuallucros();
        QCOMPARE(o.shows, 1);
        QCOMPARE(o.min, 0);
        // The year run matches two rows, so the bar goes from 0 to 2 and reaches 2 before hiding.
        QCOMPARE(o.max, 2);
        QCOMPARE(o.last, 2);
        // The busy window hides before the new figures are written, so the label still holds the
        // month run's count.
        QCOMPARE(o.figura, QString("1 cadastros")); // still the month's
        QCOMPARE(forms::form<frmestatisticas>()->lbltotalcad->text(), QString("2 cadastros"));
        estreceber();
        QCOMPARE(o.shows, 2);
        // All rows: three, so the bar's range and last position are 3.
        QCOMPARE(o.max, 3);
        QCOMPARE(o.last, 3);
        QVERIFY(!busy::active());
        busy::window()->removeEventFilter(&o);
    }

    void captions()
    {
        // Wording differs by ledger and range, and between statistics and charts: for example "do
        // ano" for receivables charts but "anual" for payables.
        QCOMPARE(estperiodo::legendaEstatistica(Livro::Pagar, Faixa::Dia),
                 u("Estatistica de movimento do dia(despesas)"));
        QCOMPARE(estperiodo::legendaEstatistica(Livro::Receber, Faixa::Mes),
                 u("Estatistica de movimento do mês(lucros)"));
        QCOMPARE(estperiodo::legendaEstatistica(Livro::Bancario, Faixa::Ano),
                 u("Estatistica de movimento anual(bancário)"));
        QCOMPARE(estperiodo::legendaEstatistica(Livro::Bancario, Faixa::Todos), u("Estatistica de movimento bancário"));
        QCOMPARE(estperiodo::legendaEstatistica(Livro::Receber, Faixa::Todos), u("Estatistica de contas a receber"));
        QCOMPARE(estperiodo::linhasEstatistica(Livro::Receber, Faixa::Mes)[3],
                 u("Qtd de receitas recebidas cadastradas:"));
        QCOMPARE(estperiodo::linhasEstatistica(Livro::Receber, Faixa::Todos)[5],
                 u("Quantidade de receitas pendentes cadastradas:"));
        QCOMPARE(estperiodo::linhasEstatistica(Livro::Bancario, Faixa::Todos)[3],
                 u("Quantidade de concluidos cadastradas:"));
        QCOMPARE(estperiodo::linhasEstatistica(Livro::Bancario, Faixa::Dia)[5], u("Qtd de pendentes cadastradas:"));
        // The payables lines are the shared default texts, for statistics and for charts.
        QCOMPARE(estperiodo::linhasEstatistica(Livro::Pagar, Faixa::Dia), estatisticas::legendasEstatisticas());
        QCOMPARE(estperiodo::linhasGrafico(Livro::Pagar), estatisticas::legendasGrafico());
        QCOMPARE(estperiodo::linhasGrafico(Livro::Bancario)[1], u("Valor Total:"));
        QCOMPARE(estperiodo::legendaGrafico(Livro::Receber, Faixa::Ano), u("Gráfico de movimento do ano (lucros)"));
        QCOMPARE(estperiodo::tituloGrafico(Livro::Receber, Faixa::Ano), u("Movimento do ano (lucros)"));
        QCOMPARE(estperiodo::legendaGrafico(Livro::Pagar, Faixa::Ano), u("Gráfico de movimento anual (despesas)"));
        QCOMPARE(estperiodo::tituloGrafico(Livro::Bancario, Faixa::Mes), u("Movimento do mês (bancário)"));
        QCOMPARE(estperiodo::legendaGrafico(Livro::Bancario, Faixa::Dia), u("Gráfico de movimento do dia (bancário)"));
    }

    // Bank movements of every kind count alike; an empty range after a full
    // one shows its message over the new captions and zeroed figures.
    void emptyPeriodAfterAFullOne()
    {
        // A deposit, a withdrawal and a transfer count alike: total 150, concluded 100 + 40 in two
        // rows, pending 10 in one.
        data::insert(
            data::conexao(), "bancario",
            {{"data", "2024/03/01"}, {"movimento", u("Depósito")}, {"estatus", u("Concluído")}, {"valor", 100}});
        data::insert(data::conexao(), "bancario",
                     {{"data", "2024/03/01"}, {"movimento", "Retirada"}, {"estatus", u("Concluído")}, {"valor", 40}});
        data::insert(data::conexao(), "bancario",
                     {{"data", "2024/03/01"},
                      {"movimento", u("Transferência entre contas")},
                      {"estatus", "Pendente"},
                      {"valor", 10}});
        estperiodo::estatistica(Livro::Bancario, Faixa::Dia);
        frmestatisticas *w = forms::form<frmestatisticas>();
        QCOMPARE(valores(w),
                 QStringList({"3 cadastros", "R$ 150,00", "R$ 140,00", "2 cadastros", "R$ 10,00", "1 cadastros"}));
        QCOMPARE(w->windowTitle(), u("Estatistica de movimento do dia(bancário)"));
        QVERIFY(dlg::shown().isEmpty());

        // The same window is reused; an empty month of payables resets its captions to the
        // defaults, zeroes the figures and raises one Info message.
        estmesdesp();
        QCOMPARE(forms::form<frmestatisticas>(), w);
        QCOMPARE(w->windowTitle(), u("Estatistica de movimento do mês(despesas)"));
        QCOMPARE(legendas(w), estatisticas::legendasEstatisticas());
        QCOMPARE(valores(w), QStringList(6, "0"));
        QCOMPARE(dlg::shown().size(), 1);
        QCOMPARE(dlg::shown()[0].text, u("Não há dados cadastrados este mês!"));
        QCOMPARE(dlg::shown()[0].title, QString("Info"));
        QCOMPARE(dlg::shown()[0].style, int(dlg::Exclamation));

        // All rows of an empty ledger: no message.
        estmovimento();
        // An empty ledger over all rows raises no message, so the count of messages stays 1.
        estreceber();
        QCOMPARE(w->windowTitle(), u("Estatistica de contas a receber"));
        QCOMPARE(w->lbl4->text(), u("Quantidade de receitas recebidas cadastradas:"));
        QCOMPARE(valores(w), QStringList(6, "0"));
        QCOMPARE(dlg::shown().size(), 1);
        // Running the bank's all-rows statistics again refills the reused window.
        estmovimento();
        QCOMPARE(w->lbltotal->text(), QString("R$ 150,00"));
    }

    // A refused query is told and never passes for an empty range.
    void refusedQuery()
    {
        add(Livro::Pagar, "2024/03/01", "Pendente", 5);
        // Running once with data first fills both windows, so the checks below show that a failure
        // clears figures rather than leaving the old ones.
        estdiadesp();
        gradiadesp();
        data::conexao().exec("DROP TABLE pagar");
        for (auto run : {&estdiadesp, &estpagar, &gradiadesp}) {
            dlg::clearShown();
            run();
            const QList<dlg::Shown> s = dlg::shown();
            QCOMPARE(s.size(), 1);
            // The prefix is 25 characters long, so the length check requires some error text after
            // it.
            QVERIFY(s[0].text.startsWith(u("Ocorreu o seguinte erro: ")) && s[0].text.size() > 25);
            QCOMPARE(s[0].title, QString("Erro"));
            QCOMPARE(s[0].style, int(dlg::Critical));
        }
        // Figures become empty texts, not the "0" of an empty range, which keeps a failure apart
        // from a range with no rows.
        QCOMPARE(valores(forms::form<frmestatisticas>()), QStringList(6, QString()));
        QCOMPARE(forms::form<frmgrafico>()->lbltotalcad->text(), QString());
        QCOMPARE(forms::form<frmgrafico>()->mgrafico->value(1), 0.0);
    }

    // A period chart after a custom chart hid lines 5 and 6 and renamed the
    // rows; the receivables chart followed by the payables one.
    void periodCharts()
    {
        // Four payables rows in March: total 36 across four rows, pending 10 + 20 in two,
        // concluded 5 in one; the "Outro" row counts only in the total.
        add(Livro::Pagar, "2024/03/01", "Pendente", 10);
        add(Livro::Pagar, "2024/03/05", "Pendente", 20);
        add(Livro::Pagar, "2024/03/07", u("Concluído"), 5);
        add(Livro::Pagar, "2024/03/07", "Outro", 1);
        add(Livro::Receber, "2024/03/01", u("Concluído"), 3);
        frmgrafico *w = forms::form<frmgrafico>();
        w->show();
        w->mostrarLinha(5, false);
        w->mostrarLinha(6, false);
        w->mgrafico->setRow(2);
        w->mgrafico->setRowLabel("Receitas");

        grameslucros();
        QCOMPARE(w->windowTitle(), u("Gráfico de movimento do mês (lucros)"));
        QCOMPARE(w->lbl3->text(), u("Total de receitas recebidas:"));
        gramesdesp();
        QCOMPARE(forms::form<frmgrafico>(), w);
        QCOMPARE(w->windowTitle(), u("Gráfico de movimento do mês (despesas)"));
        QCOMPARE(w->mgrafico->titleText(), u("Movimento do mês (despesas)"));
        QCOMPARE(legendas(w), estatisticas::legendasGrafico());
        for (int i = 1; i <= 6; ++i)
            QVERIFY(!w->legenda(i)->isHidden() && !w->valor(i)->isHidden());
        QCOMPARE(w->mgrafico->rowLabel(1), QString("Total"));
        QCOMPARE(w->mgrafico->rowLabel(2), QString("Pendente"));
        QCOMPARE(w->mgrafico->rowLabel(3), u("Concluído"));
        // Bars hold counts, not sums: 4 in all, 2 pending and 1 concluded.
        QCOMPARE(w->mgrafico->value(1), 4.0);
        QCOMPARE(w->mgrafico->value(2), 2.0);
        QCOMPARE(w->mgrafico->value(3), 1.0);
        QCOMPARE(valores(w),
                 QStringList({"4 cadastros", "R$ 36,00", "R$ 5,00", "1 cadastros", "R$ 30,00", "2 cadastros"}));

        // An empty day in another ledger: the message over the new texts,
        // zeroed figures and bars.
        estperiodo::grafico(Livro::Bancario, Faixa::Dia);
        QCOMPARE(w->windowTitle(), u("Gráfico de movimento do dia (bancário)"));
        QCOMPARE(w->lbl1->text(), u("Total de cadastradas:"));
        QCOMPARE(valores(w), QStringList(6, "0"));
        for (int r = 1; r <= 3; ++r)
            QCOMPARE(w->mgrafico->value(r), 0.0);
        QCOMPARE(dlg::shownTexts(), QStringList{u("Não há dados cadastrados com a data de hoje!")});
    }
};

FENVORA_TEST_MAIN(EstPeriodoTest)
#include "estperiodo_test.moc"
