/*
 * Drives the cost and profit centre report end to end. Each test seeds ledger rows and centre
 * names into the test database, opens the settings window through abrircentro, and fills one panel
 * as a user would. It then presses the report button and reads the report window's labels and list
 * model. Messages are checked through dlg::shown(). After each test both forms are unloaded and
 * deferred deletions are flushed, so every test starts with no windows.
 */
#include "data/conexao.h"
#include "output/frmrelatorio.h"
#include "platform/datebox.h"
#include "platform/dialogs.h"
#include "platform/forms.h"
#include "platform/listview.h"
#include "reports/custom/frmconfrelatorio2.h"
#include "testenv.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

using centros::Centro;
using Painel = frmconfrelatorio2::Painel;

namespace {

// Literals holding accented text are decoded as UTF-8.
QString u(const char *s)
{
    return QString::fromUtf8(s);
}

// The defaults form one entry of centre "Aluguel": entered 2024/03/10, due 2024/04/10, completed,
// value 10 in R$. Tests override single fields with designated initializers. Dates are stored as
// year/month/day text.
struct Linha {
    QString centro = "Aluguel";
    QString data = "2024/03/10";
    QString vencimento = "2024/04/10";
    QVariant estatus = u("Concluído");
    QVariant valor = 10;
    QString moeda = "R$";
    QString pessoa = "Alfa";
    QString documento = "D1";
    QString informacoes = "obs";
};

// Cost rows go to "pagar" with their party in "fornecedor", profit rows to "receber" in "cliente".
// The centre name is stored in "descricao". Origin is always "Caixa", which appears in the eighth
// column of a report row.
void add(Centro c, const Linha &x)
{
    const bool custo = c == Centro::Custo;
    data::insert(data::conexao(), custo ? "pagar" : "receber",
                 {{"estatus", x.estatus},
                  {"origem", "Caixa"},
                  {custo ? "fornecedor" : "cliente", x.pessoa},
                  {"data", x.data},
                  {"descricao", x.centro},
                  {"documento", x.documento},
                  {"informacoes", x.informacoes},
                  {"valor", x.valor},
                  {"vencimento", x.vencimento},
                  {"moeda", x.moeda}});
}

// Registers a centre name in the cost or profit plan table, whose rows fill the panel's centre
// box.
void centro(Centro c, const QString &nome)
{
    data::insert(data::conexao(), c == Centro::Custo ? "pcontapagar" : "pcontareceber", {{"descricao", nome}});
}

// forms::form returns the one loaded instance, so a second call gives the same window, as
// openers() checks.
frmconfrelatorio2 *abrir(Centro c)
{
    abrircentro(c);
    return forms::form<frmconfrelatorio2>();
}

// Sets the panel as a user would and presses the report button.
void pedir(frmconfrelatorio2 *w, Centro c, QDate de, QDate ate, bool vencimento = false)
{
    Painel &p = w->painel(c);
    p.cbodata1->setDate(de);
    p.cbodata2->setDate(ate);
    (vencimento ? p.optvenc : p.optdata)->setChecked(true);
    p.cmdrelatorio->click();
}

// The report window's list for the ledger of the given centre.
ListModel *lista(Centro c)
{
    return forms::form<frmrelatorio>()
        ->lista(c == Centro::Custo ? frmrelatorio::Pagar : frmrelatorio::Receber)
        ->listModel();
}

// The text of every column of row r, blanks included.
QStringList linha(const ListModel *m, int r)
{
    QStringList out;
    for (int c = 0; c < m->columnCount(); ++c)
        out << m->text(r, c);
    return out;
}

void settle()
{
    // Deletes objects queued with deleteLater, so unloaded forms are gone before the next check or
    // test.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

class CentrosTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        testenv::fresh();
        data::abrirconexao();
    }
    void cleanup()
    {
        forms::unload<frmconfrelatorio2>();
        forms::unload<frmrelatorio>();
        settle();
    }

    // Each message stops the report before the next check: the window stays
    // open with its choices and the report window is not touched.
    void messagesInOrder_data()
    {
        QTest::addColumn<bool>("datas");
        QTest::addColumn<bool>("centros");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("titulo");
        QTest::addColumn<int>("estilo");
        QTest::newRow("no dates, no centre") << false << false << u("As datas que deseja filtrar devem ser definidas!")
                                             << u("Erro") << int(dlg::Exclamation);
        QTest::newRow("no centre") << true << false << u("O centro de lucro deve ser selecionado!") << dlg::appTitle()
                                   << int(dlg::Exclamation);
        QTest::newRow("no rows") << true << true << u("A pesquisa não retornou resultados!") << u("Info")
                                 << int(dlg::Information);
    }
    void messagesInOrder()
    {
        QFETCH(bool, datas);
        QFETCH(bool, centros);
        QFETCH(QString, texto);
        QFETCH(QString, titulo);
        QFETCH(int, estilo);
        // With no centre registered the centre box stays empty, which is the second check's
        // failure.
        if (centros)
            centro(Centro::Lucro, "Vendas");
        // Dated 2020 while the period is January 2024, so even with dates and a centre the search
        // finds nothing. That produces the third message.
        add(Centro::Lucro, {.centro = "Vendas", .data = "2020/01/01"}); // outside the period
        frmconfrelatorio2 *w = abrir(Centro::Lucro);
        Painel &p = w->painel(Centro::Lucro);
        QCOMPARE(p.cbocentro->currentText(), centros ? u("Vendas") : QString());
        if (datas) {
            p.cbodata1->setDate(QDate(2024, 1, 1));
            p.cbodata2->setDate(QDate(2024, 1, 31));
        } else {
            // Only the end date is set; the start date stays empty.
            p.cbodata2->setDate(QDate(2024, 1, 31)); // one date is not enough
        }
        p.cmdrelatorio->click();
        settle();
        // Exactly one message: the first failed check stops the report before later checks run.
        QCOMPARE(dlg::shown().size(), 1);
        QCOMPARE(dlg::shown().first().text, texto);
        QCOMPARE(dlg::shown().first().title, titulo);
        QCOMPARE(dlg::shown().first().style, estilo);
        QVERIFY(forms::loaded<frmconfrelatorio2>());
        QVERIFY(w->isVisible());
        // The window keeps the date the user set.
        QCOMPARE(p.cbodata2->date(), QDate(2024, 1, 31));
        QVERIFY(!forms::loaded<frmrelatorio>());
    }

    // The query that fails is told with its reason, not as an empty result.
    void failedQuery()
    {
        centro(Centro::Custo, "Aluguel");
        frmconfrelatorio2 *w = abrir(Centro::Custo);
        // Released before the search, so the query itself fails. The report must show a critical
        // error with the reason, not the no-results information.
        data::liberarconexao();
        pedir(w, Centro::Custo, QDate(2024, 1, 1), QDate(2024, 12, 31));
        QCOMPARE(dlg::shown().size(), 1);
        QVERIFY(dlg::shown().first().text.startsWith(u("Ocorreu o seguinte erro: ")));
        QCOMPARE(dlg::shown().first().title, u("Erro"));
        QCOMPARE(dlg::shown().first().style, int(dlg::Critical));
        QVERIFY(w->isVisible());
        QVERIFY(!forms::loaded<frmrelatorio>());
    }

    // The rows of the centre and period with their trailing blanks; paid and
    // pending sums with each value rounded to cents, whatever the currency.
    void rowsAndTotals()
    {
        centro(Centro::Custo, "Aluguel");
        // Paid: 100 + 0,01 + 1,00 + 10 (the lowercase "aluguel" row) = 111,01. Pending: 2.000,50 +
        // 5,00 in "$" = 2.005,50. Total 2.116,51. The rows with "abc" and with null values add
        // nothing.
        add(Centro::Custo, {.estatus = u("Concluído"), .valor = 100});
        add(Centro::Custo, {.data = "2024/03/11", .estatus = QString(), .valor = 0.005});  // paid, 0,01
        // Only the exact "Pendente" counts as pending, so this lowercase status is summed as paid.
        add(Centro::Custo, {.data = "2024/03/12", .estatus = "pendente", .valor = 1.004}); // paid, 1,00
        add(Centro::Custo, {.data = "2024/03/13", .estatus = "Pendente", .valor = 2000.5});
        add(Centro::Custo, {.data = "2024/03/14", .estatus = "Pendente", .valor = 5, .moeda = "$"});
        add(Centro::Custo, {.data = "2024/03/15", .valor = "abc"}); // no amount: in neither sum
        add(Centro::Custo, {.data = "2024/03/16", .estatus = QVariant(), .valor = QVariant()});
        add(Centro::Custo, {.centro = "aluguel", .data = "2024/03/17"}); // the same centre, as LIKE compares
        add(Centro::Custo, {.centro = "Aluguel 2"});                     // another centre
        add(Centro::Custo, {.data = "2024/04/01"});                      // outside the period
        add(Centro::Lucro, {.centro = "Aluguel"});                       // another ledger
        frmconfrelatorio2 *w = abrir(Centro::Custo);
        pedir(w, Centro::Custo, QDate(2024, 3, 1), QDate(2024, 3, 31));
        settle();

        QVERIFY(dlg::shown().isEmpty());
        // A report that finds rows closes the settings window.
        QVERIFY(!forms::loaded<frmconfrelatorio2>()); // a report with rows closes its window
        auto *r = forms::form<frmrelatorio>();
        QVERIFY(r->isVisible());
        QCOMPARE(r->windowTitle(), u("Relatório")); // the caption is not the report's
        QCOMPARE(r->listavisivel(), r->lstpagar);
        QCOMPARE(r->lbltipo->text(), u("CENTRO DE CUSTO"));
        QCOMPARE(r->lblsubtitulo->text(), u("Relatório gerado entre as datas de 01/03/2024 e 31/03/2024 - Período "
                                            "de 30 dias."));
        QCOMPARE(r->lblgeral->text(), u("Total de cadastros no período: 8 (entre 01/03/2024 e 31/03/2024)\r\n"
                                        "Total de despesas: R$ 2.116,51 - Total pago: R$ 111,01 - Total pendente: "
                                        "R$ 2.005,50"));
        const ListModel *m = lista(Centro::Custo);
        QCOMPARE(m->rowCount(), 8);
        // Columns are entry date, centre, document, person, due date, value, status, origin and
        // notes, each with a trailing blank.
        QCOMPARE(linha(m, 0), QStringList({"10/03/2024", "Aluguel ", "D1 ", "Alfa ", "10/04/2024 ", "R$ 100,00 ",
                                           u("Concluído "), "Caixa ", "obs "}));
        QStringList valores, estatus;
        for (int i = 0; i < m->rowCount(); ++i) {
            valores << m->text(i, 5);
            estatus << m->text(i, 6);
        }
        QCOMPARE(valores, QStringList({"R$ 100,00 ", "R$ 0,01 ", "R$ 1,00 ", "R$ 2.000,50 ", "$ 5,00 ", "R$ abc ",
                                       "R$  ", "R$ 10,00 "}));
        // Rows six and seven: a completed one, then the one whose status is null, shown as a lone
        // blank.
        QCOMPARE(estatus.mid(5, 2), QStringList({u("Concluído "), " "})); // a missing field keeps its blank
    }

    // The due-date basis filters the due dates and still shows entry dates;
    // the same day twice is a period of 0 days.
    void dueDatesSameDay()
    {
        centro(Centro::Lucro, "Vendas");
        add(Centro::Lucro, {.centro = "Vendas", .data = "2024/01/05", .vencimento = "2024/02/10"});
        add(Centro::Lucro, {.centro = "Vendas", .data = "2024/02/10", .vencimento = "2024/03/01"});
        frmconfrelatorio2 *w = abrir(Centro::Lucro);
        // The second row was entered on 10/02 but falls due on 01/03, so the due-date basis leaves
        // out. The first row, due 10/02, is the only match.
        pedir(w, Centro::Lucro, QDate(2024, 2, 10), QDate(2024, 2, 10), true);
        auto *r = forms::form<frmrelatorio>();
        QCOMPARE(r->listavisivel(), r->lstreceber);
        QCOMPARE(r->lbltipo->text(), u("CENTRO DE LUCRO"));
        QCOMPARE(r->lblsubtitulo->text(),
                 u("Relatório gerado entre os vencimentos de 10/02/2024 e 10/02/2024 - Período de 0 dias."));
        QCOMPARE(lista(Centro::Lucro)->rowCount(), 1);
        // The first column still shows the entry date, not the due date the filter used.
        QCOMPARE(lista(Centro::Lucro)->text(0, 0), u("05/01/2024"));
        QCOMPARE(lista(Centro::Lucro)->text(0, 4), u("10/02/2024 "));
        QVERIFY(r->lblgeral->text().contains(u("\r\nTotal de receitas: R$ 10,00 - Total pago: R$ 10,00")));
    }

    // Dates in reverse order still find the rows; the period is negative.
    void datesReversed()
    {
        centro(Centro::Custo, "Aluguel");
        add(Centro::Custo, {});
        frmconfrelatorio2 *w = abrir(Centro::Custo);
        // Start after end: the 10/03 row is still found, and the period is 01/03 minus 31/03,
        // which is -30 days.
        pedir(w, Centro::Custo, QDate(2024, 3, 31), QDate(2024, 3, 1));
        QCOMPARE(lista(Centro::Custo)->rowCount(), 1);
        QVERIFY(forms::form<frmrelatorio>()->lblsubtitulo->text().endsWith(u("Período de -30 dias.")));
    }

    // A name is that centre alone: a quote is just a character, "%" and "_"
    // match only themselves.
    void centreNamesAreValues()
    {
        for (const char *n : {"D'Ávila", "10% off", "10_ off"})
            centro(Centro::Custo, u(n));
        add(Centro::Custo, {.centro = u("D'Ávila"), .valor = 1});
        add(Centro::Custo, {.centro = u("10% off"), .valor = 2});
        // Only "10_ off" or a wildcard "10% off" would match this row. With "_" or "%" taken
        // literally, it belongs to no registered centre.
        add(Centro::Custo, {.centro = u("10x off"), .valor = 4});
        struct Caso {
            const char *nome;
            int linhas;
        };
        // "10_ off" has no rows of its own, so 0 rows and one no-results message are expected.
        // Treated as a wildcard, it would have matched "10x off" and "10% off".
        for (const Caso &c : {Caso{"D'Ávila", 1}, Caso{"10% off", 1}, Caso{"10_ off", 0}}) {
            frmconfrelatorio2 *w = abrir(Centro::Custo);
            w->painel(Centro::Custo).cbocentro->setCurrentText(u(c.nome));
            // Clearing the log lets each case count only its own messages.
            dlg::clearShown();
            pedir(w, Centro::Custo, QDate(2024, 1, 1), QDate(2024, 12, 31));
            settle();
            // A report with rows shows no message; one without rows shows exactly one.
            QCOMPARE(dlg::shown().size(), 1 - c.linhas);
            if (c.linhas)
                QCOMPARE(lista(Centro::Custo)->rowCount(), c.linhas);
            // The window is unloaded each round because a report without rows leaves it open, and
            // the next round opens it afresh.
            forms::unload<frmconfrelatorio2>();
            settle();
        }
    }

    // A second report replaces the first one's rows and hides the other lists.
    void secondReportReplaces()
    {
        centro(Centro::Custo, "Aluguel");
        add(Centro::Custo, {});
        add(Centro::Custo, {.data = "2024/03/20"});
        auto *r = forms::form<frmrelatorio>();
        r->show();
        // Shows the movement list with a fake row, which the cost reports must hide.
        r->mostrarlista(frmrelatorio::Movimento)->listModel()->setTextRows({{"01/01/2024", "x"}});
        pedir(abrir(Centro::Custo), Centro::Custo, QDate(2024, 3, 1), QDate(2024, 3, 31));
        settle();
        // Opened again because the first report closed the settings window. Only the 20/03 row
        // lies in 15/03 to 31/03.
        pedir(abrir(Centro::Custo), Centro::Custo, QDate(2024, 3, 15), QDate(2024, 3, 31));
        settle();
        QCOMPARE(r->listavisivel(), r->lstpagar);
        QVERIFY(r->lstmovimento->isHidden());
        QCOMPARE(lista(Centro::Custo)->rowCount(), 1);
        QVERIFY(r->lblgeral->text().startsWith(u("Total de cadastros no período: 1 ")));
    }

    // While the rows are read the window cannot start a second report or be
    // closed; a report window closed meanwhile is made again with the rows.
    void runningReportIsGuarded()
    {
        centro(Centro::Custo, "Aluguel");
        for (int i = 0; i < 3; ++i)
            add(Centro::Custo, {.valor = 1});
        frmconfrelatorio2 *w = abrir(Centro::Custo);
        bool visto = false;
        // A zero timer fires only when an event loop runs. visto being true after pedir returns
        // shows it ran while the report was reading rows, since settle() runs no timers.
        QTimer::singleShot(0, w, [w, &visto] {
            visto = true;
            QVERIFY(w->rodando());
            QVERIFY(!w->painel(Centro::Custo).cmdrelatorio->isEnabled());
            QVERIFY(!w->painel(Centro::Custo).cmdcancela->isEnabled());
            // A second report request while one is running must have no effect.
            w->relatorio(Centro::Custo);
            QVERIFY(!w->close());
            // The report window is closed and destroyed mid-run; the finished report must create
            // it again and fill it with the three rows.
            forms::form<frmrelatorio>()->close();
            settle();
        });
        pedir(w, Centro::Custo, QDate(2024, 1, 1), QDate(2024, 12, 31));
        settle();
        QVERIFY(visto);
        QVERIFY(!forms::loaded<frmconfrelatorio2>());
        QVERIFY(forms::loaded<frmrelatorio>());
        QCOMPARE(lista(Centro::Custo)->rowCount(), 3);
        QVERIFY(forms::form<frmrelatorio>()->lblgeral->text().startsWith(u("Total de cadastros no período: 3 ")));
    }

    // Each opener shows its panel in front, names the window and refills its
    // centre box; the other panel keeps its choices behind it.
    void openers()
    {
        centro(Centro::Custo, "Luz");
        centro(Centro::Custo, "Aluguel");
        centro(Centro::Lucro, "Vendas");
        frmconfrelatorio2 *w = abrir(Centro::Lucro);
        QCOMPARE(w->windowTitle(), u("Relatório de centro de lucro"));
        QVERIFY(w->lucro.pic->isVisible());
        QVERIFY(!w->custo.pic->isVisible());
        QVERIFY(w->lucro.optdata->isChecked());
        QVERIFY(w->lucro.cbodata1->isEmpty());
        w->lucro.cbodata1->setDate(QDate(2024, 5, 1));
        w->lucro.optvenc->setChecked(true);

        // Returns the direct child of the window under its centre point, which is the panel in
        // front, or null if nothing is there.
        const auto frente = [w] {
            QWidget *c = w->childAt(w->rect().center());
            while (c && c->parentWidget() != w)
                c = c->parentWidget();
            return c;
        };
        QCOMPARE(abrir(Centro::Custo), w);
        QCOMPARE(w->windowTitle(), u("Relatório de centro de custo"));
        QVERIFY(w->custo.pic->isVisible() && w->lucro.pic->isVisible());
        QCOMPARE(frente(), w->custo.pic);
        // Both cost centres are listed, and the last one inserted is selected.
        QCOMPARE(w->custo.cbocentro->count(), 2);
        QCOMPARE(w->custo.cbocentro->currentText(), u("Aluguel"));
        // Typing into the centre box changes nothing.
        QTest::keyClicks(w->custo.cbocentro->lineEdit(), "zz");
        QCOMPARE(w->custo.cbocentro->currentText(), u("Aluguel"));

        centro(Centro::Lucro, "Juros");
        abrir(Centro::Lucro);
        QCOMPARE(frente(), w->lucro.pic);
        // Vendas and Juros: the box was refilled from the table, not appended to, and Juros is the
        // last one inserted.
        QCOMPARE(w->lucro.cbocentro->count(), 2); // refilled, not added to
        QCOMPARE(w->lucro.cbocentro->currentText(), u("Juros"));
        // The profit panel kept its date and due-date basis while the cost panel was in front.
        QCOMPARE(w->lucro.cbodata1->date(), QDate(2024, 5, 1));
        QVERIFY(w->lucro.optvenc->isChecked());

        w->lucro.cmdcancela->click();
        settle();
        QVERIFY(!forms::loaded<frmconfrelatorio2>());
    }
};

FENVORA_TEST_MAIN(CentrosTest)
#include "centros_test.moc"
