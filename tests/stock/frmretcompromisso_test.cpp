/*
 * Tests the appointment report window, where each call to relatoriocompromissos with a Relatorio
 * kind refills one frmretcompromisso form: its list, its top label and its bottom total. Helpers
 * insert rows into the compromisso table, flush pending events and deferred deletes, and read back
 * the title and day-count columns. init resets the environment and pins the application clock to
 * 31 March 2026 18:00. The day counts and the Dia and Mes filters are computed from that clock, so
 * it must be set before a report runs. cleanup closes every form and flushes deletions, so the
 * next test starts with no form loaded.
 */
#include "ledgertest.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/forms.h"
#include "platform/listview.h"
#include "stock/frmretcompromisso.h"
#include "testenv.h"

#include <QAction>
#include <QLabel>
#include <QToolBar>

using compromissos::Relatorio;
using ledgertest::db;

namespace {

// Inserts one appointment with a fixed hour, place and description; data is a yyyy/mm/dd string or
// empty, and only it and the title vary between rows.
void novo(const QString &data, const QString &titulo)
{
    data::insert(db(), "compromisso",
                 {{"data", data}, {"hora", "9h"}, {"titulo", titulo}, {"local", "Sala"}, {"descricao", "d"}});
}

void settle()
{
    // processEvents alone does not run deferred deletes, so a form closed with deleteLater would
    // still count as loaded without the second call.
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

frmretcompromisso *janela()
{
    // reportsReplaceEachOther relies on this returning the same window for successive reports.
    return forms::form<frmretcompromisso>();
}

// "title days" per row.
QStringList linhas()
{
    QStringList out;
    // Column 2 is the title and column 4 the day count, giving e.g. "hoje 0 dias"; an undated row
    // has an empty count, so its entry ends in a blank.
    const ListModel *m = janela()->lstcompromisso->listModel();
    for (int r = 0; r < m->rowCount(); ++r)
        out << m->text(r, 2) + " " + m->text(r, 4);
    return out;
}

} // namespace

class FrmRetCompromissoTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        testenv::fresh();
        appclock::set(QDateTime(QDate(2026, 3, 31), QTime(18, 0))); // the last day of a month
    }
    void cleanup()
    {
        forms::closeAll();
        settle();
    }

    // Each report replaces the rows and both lines of the one window.
    void reportsReplaceEachOther()
    {
        // The dates cover the clock's day, March of the year before, ten days earlier in the same
        // month, three days later in the next month, and no date at all.
        novo("2026/03/31", "hoje");
        novo("2025/03/31", "um ano antes"); // the same month of another year
        novo("2026/03/21", "dez dias antes");
        novo("2026/04/03", "depois");
        novo("", "sem data");

        relatoriocompromissos(Relatorio::Geral);
        frmretcompromisso *w = janela();
        QVERIFY(w->isVisible());
        QCOMPARE(w->windowTitle(), QString("Relatórios de compromissos"));
        // Geral keeps every row, including the undated one, in insertion order; counts are
        // negative for the past, e.g. 21 March to 31 March is -10 days.
        QCOMPARE(linhas(), (QStringList{"hoje 0 dias", "um ano antes -365 dias", "dez dias antes -10 dias",
                                        "depois 3 dias", "sem data "}));
        // The date is shown as dd/mm/yyyy although it is stored as yyyy/mm/dd.
        QCOMPARE(w->lstcompromisso->listModel()->text(2, 0), QString("21/03/2026"));
        QCOMPARE(w->lstcompromisso->listModel()->text(2, 1), QString("9h"));
        QCOMPARE(w->lstcompromisso->listModel()->text(2, 3), QString("Sala"));
        QCOMPARE(w->lbltopo->text(), QString("Mostrando todos os compromissos "));
        QCOMPARE(w->lblbaixo->text(), QString("Total de compromissos: 5"));

        relatoriocompromissos(Relatorio::Mes);
        QCOMPARE(janela(), w);
        // Mes matches year as well as month: the March 2025 row is left out, leaving only 31 and
        // 21 March 2026.
        QCOMPARE(linhas(), (QStringList{"hoje 0 dias", "dez dias antes -10 dias"}));
        QCOMPARE(w->lbltopo->text(), QString("Mostrando todos os compromissos do mês - março"));
        QCOMPARE(w->lblbaixo->text(), QString("Total de compromissos: 2"));

        relatoriocompromissos(Relatorio::Dia);
        QCOMPARE(linhas(), QStringList{"hoje 0 dias"});
        QCOMPARE(w->lbltopo->text(),
                 QString("Mostrando todos os compromissos de hoje - terça-feira, 31 de março de 2026"));
        QCOMPARE(w->lblbaixo->text(), QString("Total de compromissos: 1"));
        QCOMPARE(w->windowTitle(), QString("Relatórios de compromissos"));
        QVERIFY(dlg::shown().isEmpty());

        // A new day: the counts follow the clock of the run.
        appclock::set(QDateTime(QDate(2026, 4, 1), QTime(8, 0)));
        // One day later, 31 March drops out of Dia, and "depois" on 3 April counts 2 days instead
        // of 3.
        relatoriocompromissos(Relatorio::Dia);
        QCOMPARE(linhas(), QStringList{});
        QCOMPARE(w->lbltopo->text(),
                 QString("Mostrando todos os compromissos de hoje - quarta-feira, 1 de abril de 2026"));
        QCOMPARE(w->lblbaixo->text(), QString("Total de compromissos: 0"));
        relatoriocompromissos(Relatorio::Mes);
        QCOMPARE(linhas(), QStringList{"depois 2 dias"});
        QCOMPARE(w->lbltopo->text(), QString("Mostrando todos os compromissos do mês - abril"));
    }

    // A query that cannot run is told; no total of 0 pretends the list is empty.
    void failedQueryIsReported()
    {
        novo("2026/03/31", "hoje");
        relatoriocompromissos(Relatorio::Geral);
        // Dropping the table makes the next report's query fail.
        db().exec("DROP TABLE compromisso");
        relatoriocompromissos(Relatorio::Dia);
        frmretcompromisso *w = janela();
        QCOMPARE(dlg::shown().size(), 1);
        QVERIFY(dlg::shown().first().text.startsWith("Ocorreu o seguinte erro: "));
        // The list is emptied and the bottom label left blank rather than showing a total of 0.
        QCOMPARE(w->lstcompromisso->listModel()->rowCount(), 0);
        QCOMPARE(w->lblbaixo->text(), QString());
    }

    void toolBar()
    {
        relatoriocompromissos(Relatorio::Geral);
        frmretcompromisso *w = janela();
        QStringList barra;
        for (QAction *a : w->tbrbarra->actions())
            barra << (a->isSeparator() ? QString("-")
                                       : a->objectName() + ":" + a->text() + ":" + a->toolTip() + ":" +
                                             (a->isEnabled() ? "on" : "off"));
        // The bar starts with a separator, and another separator sets fechar apart from the three
        // output actions.
        QCOMPARE(barra, (QStringList{"-", "imprimir:Imprimir lista:Imprimir a lista de compromisso:on",
                                     "html:Salvar em HTML:Salva a lista de compromisso em html:on",
                                     "txt:Salvar em TXT:Salva a lista de compromisso em txt:on", "-",
                                     "fechar:Fechar:Fechar a lista de compromisso:on"}));
        // Calling botao with "Fechar" must leave the form loaded; only triggering the action named
        // fechar closes it, and settle runs each time so a deferred delete has happened before
        // loaded is checked.
        w->botao("Fechar");
        settle();
        QVERIFY(forms::loaded<frmretcompromisso>());
        w->tbrbarra->findChild<QAction *>("fechar")->trigger();
        settle();
        QVERIFY(!forms::loaded<frmretcompromisso>());
    }
};

FENVORA_TEST_MAIN(FrmRetCompromissoTest)
#include "frmretcompromisso_test.moc"
