/*
 * Tests the chart logic apart from the dialog. montarsql turns a Filtros and a ledger into a
 * parameterised SELECT, contar and somar run it and add up rows, and the text helpers give labels
 * and messages. mostrar ties these together: it checks dates, queries, then fills frmgrafico or
 * shows a message. Each test starts from a fresh database, and cleanup closes forms and flushes
 * deferred deletes.
 */
#include "data/conexao.h"
#include "data/db.h"
#include "output/frmgrafico.h"
#include "platform/barchart.h"
#include "platform/dialogs.h"
#include "platform/forms.h"
#include "platform/frmcarregando.h"
#include "platform/ui.h"
#include "statistics/graficos.h"
#include "testenv.h"

#include <QChart>
#include <QLabel>
#include <QTest>
#include <QValueAxis>

using graficos::Filtros;
using graficos::Grafico;
using ui::u;

namespace {

void add(const char *tabela, const data::Fields &f)
{
    data::insert(data::conexao(), tabela, f);
}

// fornecedor is a QVariant so a row can carry a null supplier, which every LIKE condition then
// excludes.
void pagar(const char *data, const QString &estatus, const QVariant &valor, const QVariant &fornecedor,
           const QString &origem, const QString &descricao)
{
    add("pagar", {{"data", data},
                  {"estatus", estatus},
                  {"valor", valor},
                  {"fornecedor", fornecedor},
                  {"origem", origem},
                  {"descricao", descricao}});
}

} // namespace

// Registering Filtros as a metatype lets QTest::addColumn and QFETCH carry it in data rows.
Q_DECLARE_METATYPE(Filtros)

class GraficosTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        testenv::fresh();
        data::abrirconexao();
    }
    void cleanup()
    {
        forms::closeAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The statement of each ledger: every condition present and bound.
    void statements()
    {
        Filtros f;
        // A default Filtros targets Pagar with no date clause. Every other condition is still
        // present, bound to "%%", which matches any non-null value.
        modcontas::Sql s = graficos::montarsql(f, graficos::Livro::Pagar);
        QCOMPARE(s.text, u("SELECT valor, estatus FROM pagar WHERE estatus LIKE :estatus AND fornecedor LIKE :parte "
                           "AND origem LIKE :conta AND descricao LIKE :descricao"));
        QCOMPARE(s.params, data::Params({"%%", "%%", "%%", "%%"}));

        f.grafico = Grafico::Bancario;
        f.filtradata = true;
        f.de = QDate(2024, 3, 15);
        // The ends are deliberately reversed: the between clause comes first and binds them in the
        // order given, 15 then 1 March, formatted yyyy/MM/dd.
        f.ate = QDate(2024, 3, 1);
        f.filtradestino = true;
        // The bank statement has no supplier or description condition. The typed destination is
        // wrapped as %Cai% so it matches inside the column.
        f.destino = "Cai";
        s = graficos::montarsql(f, graficos::Livro::Bancario);
        QCOMPARE(s.text, u("SELECT valor, estatus FROM bancario WHERE ") + data::between("data") +
                             u(" AND estatus LIKE :estatus AND origem LIKE :conta AND destino LIKE :destino"));
        QCOMPARE(s.params, data::Params({"2024/03/15", "2024/03/01", "%%", "%%", "%Cai%"}));

        f = Filtros{};
        // The chart is DespRec but the ledger asked for is Receber, which gets only status and
        // account conditions.
        f.grafico = Grafico::DespRec;
        f.filtraconta = true;
        f.conta = "Caixa";
        s = graficos::montarsql(f, graficos::Livro::Receber);
        QCOMPARE(s.text, u("SELECT valor, estatus FROM receber WHERE estatus LIKE :estatus AND origem LIKE :conta"));
        QCOMPARE(s.params, data::Params({"%%", "%Caixa%"}));
    }

    void payables_data()
    {
        QTest::addColumn<Filtros>("f");
        QTest::addColumn<int>("linhas");
        QTest::addColumn<qint64>("centavos");
        auto caso = [](const char *nome, Filtros f, int linhas, qint64 centavos) {
            QTest::newRow(nome) << f << linhas << centavos;
        };
        // Of the six rows below, the one with a null supplier fails "fornecedor LIKE '%%'": 5
        // rows, 100 + 50 + 25 + 5,55 + 5 = 185,55.
        caso("no filter: a null column stays out", {}, 5, 18555);
        Filtros f;
        f.filtradata = true;
        f.de = QDate(2024, 3, 1);
        f.ate = QDate(2024, 3, 15);
        // Both ends are inclusive: 1 March (100) and 15 March (50) count, and 10 March is dropped
        // for its null supplier, giving 2 rows and 150,00.
        caso("dates, both ends", f, 2, 15000);
        std::swap(f.de, f.ate);
        // Swapping the ends selects the same two rows.
        caso("dates reversed", f, 2, 15000);
        f = {};
        f.filtraestatus = true;
        f.pendente = true;
        // Pending rows with a supplier: 100 + 25 = 125,00.
        caso("pending", f, 2, 12500);
        f.pendente = false;
        // With pendente false only "Concluído" rows count, 50 + 5,55. The "Outro" row matches
        // neither option.
        caso("no option is concluded", f, 2, 5555);
        f = {};
        f.filtraparte = true;
        f.parte = "Ana";
        // "Ana" does not match "Ana Maria", so only the 100 row counts.
        caso("picked name beside a look-alike", f, 1, 10000);
        f.parte = "O'Brien";
        // The quote is passed as a bound value, so "O'Brien" matches its 25 row.
        caso("a quote", f, 1, 2500);
        f.parte = "50%_x";
        caso("picked wildcards match themselves", f, 1, 555);
        f.parte = "50%";
        // "50%" does not match "50%_x", so the % in it is not a wildcard.
        caso("picked name is whole", f, 0, 0);
        f = {};
        f.filtraconta = true;
        f.conta = "Caixa";
        // "Caixa" matches whole: 100 + 5,55. "Caixa 2" is left out, and the 10 March Caixa row
        // falls to its null supplier.
        caso("picked account", f, 2, 10555);
        f = {};
        f.filtradescricao = true;
        f.descricao = "lug";
        // Typed text is searched inside the column: "Aluguel" holds "lug". Its second row has a
        // null supplier, so 1 row and 100.
        caso("typed centre inside the column", f, 1, 10000);
        f.descricao = "_u_";
        // "_u_" is one letter, u, one letter, found in Aluguel, Luz and Agua: 100 + 50 + 25.
        caso("typed wildcards", f, 3, 17500);
        f.descricao = "";
        f.filtradescricao = true;
        // A ticked filter with empty text selects the same rows as no filter.
        caso("ticked and empty", f, 5, 18555);
    }
    void payables()
    {
        QFETCH(Filtros, f);
        QFETCH(int, linhas);
        QFETCH(qint64, centavos);
        pagar("2024/03/01", "Pendente", 100, "Ana", "Caixa", "Aluguel");
        pagar("2024/03/15", u("Concluído"), 50, "Ana Maria", "Caixa 2", "Luz");
        pagar("2024/04/01", "Pendente", 25, "O'Brien", "Banco", "Agua");
        pagar("2024/03/10", "Pendente", 10, QVariant(), "Caixa", "Aluguel");
        pagar("2024/03/20", u("Concluído"), 5.55, "50%_x", "Caixa", "100% off");
        pagar("2024/03/21", "Outro", 5, "Zé", "Cofre", "");
        const estatisticas::Totais t = graficos::contar(data::conexao(), f);
        QCOMPARE(int(t.cadastros), linhas);
        QCOMPARE(t.total, Money::fromCents(centavos));
    }

    // A name picked from a box that also takes typing matches itself only;
    // typed text is still looked for inside the column.
    void pickedOrTyped()
    {
        // "XZa_cY" contains "Za_c", so typed text finds it but a pick must not.
        for (const char *n : {"Za_c", "Zabc", "XZa_cY"}) {
            pagar("2024/03/01", "Pendente", 1, "Ana", n, n);
            add("bancario",
                {{"data", "2024/03/01"}, {"estatus", "Pendente"}, {"valor", 1}, {"origem", n}, {"destino", n}});
            add("receber", {{"data", "2024/03/01"}, {"estatus", "Pendente"}, {"valor", 1}, {"origem", n}});
        }
        Filtros f;
        f.filtradescricao = true;
        f.descricao = "Za_c";
        // Typed, the pattern %Za_c% matches all three names, "Zabc" through the wildcard.
        QCOMPARE(int(graficos::contar(data::conexao(), f).cadastros), 3);
        f.descricaoescolhida = true;
        QCOMPARE(int(graficos::contar(data::conexao(), f).cadastros), 1);

        f = {};
        f.grafico = Grafico::Bancario;
        f.filtradestino = true;
        f.destino = "Za_c";
        f.destinoescolhido = true;
        // On the bank chart a picked destination matches only the row with that exact destino.
        QCOMPARE(int(graficos::contar(data::conexao(), f).cadastros), 1);
        f.filtradestino = false;
        f.filtraconta = true;
        f.conta = "Za_c";
        f.contaescolhida = true;
        QCOMPARE(int(graficos::contar(data::conexao(), f).cadastros), 1);

        // The picked account carries over to DespRec, where it filters both the payables and the
        // receivables origin.
        f.grafico = Grafico::DespRec;
        const graficos::DespRec d = graficos::somar(data::conexao(), f);
        QCOMPARE(graficos::linhasDespRec(d)[0].second, u("R$ 2,00")); // one expense, one revenue
    }

    void dates()
    {
        Filtros f;
        // With the date filter off, missing dates are never reported.
        QVERIFY(!graficos::faltamdatas(f));
        f.filtradata = true;
        f.de = QDate(2024, 1, 1);
        QVERIFY(graficos::faltamdatas(f));
        f.ate = QDate(2024, 1, 1);
        QVERIFY(!graficos::faltamdatas(f));
        QCOMPARE(graficos::semdatas(), u("Selecione as que deseja filtrar(data de inicio e data final)."));
    }

    void ledgerTexts()
    {
        // The empty-result message is chosen per chart, and the two texts differ; each is pinned
        // as it stands.
        QCOMPARE(graficos::mensagemVazia(Grafico::Receber), u("A pesquisa não retonou resultados"));
        QCOMPARE(graficos::mensagemVazia(Grafico::Bancario), u("A pesquisa não retornou resultados"));
        QCOMPARE(graficos::legenda(Grafico::Bancario), u("Gráfico de movimento bancário(personalizado)"));
        QCOMPARE(graficos::linhas(Grafico::Receber).at(3), u("Qtd de receitas recebidas cadastradas:"));
    }

    // Bank movements: the two typed accounts, apart.
    void bank()
    {
        // The third row has a null destino, so the default destination condition drops it: 2 rows,
        // one pending and one concluded.
        add("bancario", {{"data", "2024/03/01"},
                         {"estatus", "Pendente"},
                         {"valor", 10},
                         {"origem", "Caixa"},
                         {"destino", "Banco"}});
        add("bancario", {{"data", "2024/03/01"},
                         {"estatus", u("Concluído")},
                         {"valor", 20},
                         {"origem", "Banco"},
                         {"destino", "Caixa"}});
        add("bancario", {{"data", "2024/03/01"},
                         {"estatus", "Pendente"},
                         {"valor", 40},
                         {"origem", "Banco"},
                         {"destino", QVariant()}});
        Filtros f;
        f.grafico = Grafico::Bancario;
        estatisticas::Totais t = graficos::contar(data::conexao(), f);
        QCOMPARE(int(t.cadastros), 2);
        QCOMPARE(int(t.pendentes), 1);
        QCOMPARE(int(t.concluidos), 1);
        f.filtradestino = true;
        // Typed "aix" is found inside "Caixa", the destino of the 20 row only, giving 2000 cents.
        f.destino = "aix";
        t = graficos::contar(data::conexao(), f);
        QCOMPARE(t.total, Money::fromCents(2000));
    }

    // Expenses against revenues: cents kept, a negative difference, no rows.
    void despRec()
    {
        Filtros f;
        f.grafico = Grafico::DespRec;
        graficos::DespRec d = graficos::somar(data::conexao(), f);
        // With no rows, all four lines read R$ 0,00.
        for (const auto &[legenda, valor] : graficos::linhasDespRec(d))
            QCOMPARE(valor, u("R$ 0,00"));
        // Chart points are plain numbers with no currency sign.
        QCOMPARE(graficos::pontosDespRec(d), (std::array<QString, 3>{"0", "0", "0"}));

        pagar("2024/03/01", "Pendente", 300, "Ana", "Caixa", "Aluguel");
        pagar("2024/03/01", u("Concluído"), 999.75, "Ana", "Banco", "Luz");
        add("receber", {{"data", "2024/03/01"}, {"estatus", "Pendente"}, {"valor", 1000.5}, {"origem", "Caixa"}});
        f.filtraconta = true;
        // "aix" keeps the Caixa rows: the 300 expense and the 1000,5 revenue. Total 1300,50,
        // difference 1000,50 − 300 = 700,50.
        f.conta = "aix";
        d = graficos::somar(data::conexao(), f);
        const auto l = graficos::linhasDespRec(d);
        QCOMPARE(l[0], std::make_pair(u("Total Geral"), u("R$ 1.300,50")));
        QCOMPARE(l[1].second, u("R$ 1.000,50"));
        QCOMPARE(l[2].second, u("R$ 300,00"));
        QCOMPARE(l[3], std::make_pair(u("Diferença entre despesas x receitas"), u("R$ 700,50")));
        // Point order is total, expenses, revenues, with a decimal comma and no trailing zeros:
        // "1300,5", "300", "1000,5".
        QCOMPARE(graficos::pontosDespRec(d), (std::array<QString, 3>{"1300,5", "300", "1000,5"}));

        // Without the filter, expenses are 300 + 999,75 = 1299,75 against 1000,50 of revenue:
        // −299,25, with the minus before the currency sign.
        f.filtraconta = false;
        d = graficos::somar(data::conexao(), f);
        QCOMPARE(graficos::linhasDespRec(d)[3].second, u("-R$ 299,25"));
    }

    // The runs into the chart window: messages keep the dialog open; a
    // ledger chart after expenses against revenues shows its six lines and
    // the design's row labels again.
    void runs()
    {
        Filtros f;
        f.filtradata = true;
        f.de = QDate(2024, 3, 1);
        // Only the start date is set, so mostrar refuses before querying and no chart form is
        // loaded.
        QVERIFY(!graficos::mostrar(f));
        QCOMPARE(dlg::shown().size(), 1);
        QCOMPARE(dlg::shown()[0].text, graficos::semdatas());
        QCOMPARE(dlg::shown()[0].title, u("Erro"));
        QVERIFY(!forms::loaded<frmgrafico>());

        // The list of shown dialogs is cleared so index 0 is the next message.
        dlg::clearShown();
        f = {};
        QVERIFY(!graficos::mostrar(f));
        QCOMPARE(dlg::shown()[0].text, u("A pesquisa não retonou resultados"));
        QCOMPARE(dlg::shown()[0].style, int(dlg::Information));
        QVERIFY(!forms::loaded<frmgrafico>());

        pagar("2024/03/01", "Pendente", 300, "Ana", "Caixa", "Aluguel");
        pagar("2024/03/02", "Pendente", 1, "Ana", "Caixa", "Aluguel");
        pagar("2024/03/03", u("Concluído"), 2, "Ana", "Caixa", "Aluguel");
        // The three payables add up to 300 + 1 + 2 = 303 of expenses against no revenue.
        f.grafico = Grafico::DespRec;
        dlg::clearShown();
        QVERIFY(graficos::mostrar(f));
        auto *w = forms::form<frmgrafico>();
        QCOMPARE(w->windowTitle(), u("Gráfico de despesas x receitas(personalizado)"));
        // The DespRec layout hides the pending-count label and its caption.
        QVERIFY(w->lbl5->isHidden() && w->lblqtdpen->isHidden());
        QCOMPARE(w->mgrafico->value(1), 303.0);
        // This label holds the difference, revenue minus expenses, so 0 − 303 shows −R$ 303,00.
        QCOMPARE(w->lblqtdpg->text(), u("-R$ 303,00"));

        f.grafico = Grafico::Pagar;
        // The same window w is refilled for the ledger chart, and its hidden labels are shown
        // again.
        QVERIFY(graficos::mostrar(f));
        QVERIFY(dlg::shown().isEmpty());
        QVERIFY(!busy::active() && !busy::window()->isVisible());
        QCOMPARE(w->windowTitle(), u("Gráfico de contas a pagar(personalizado)"));
        QCOMPARE(w->mgrafico->titleText(), u("Gráfico de contas a pagar - despesas"));
        QVERIFY(!w->lbl5->isHidden() && !w->lblqtdpen->isHidden());
        QCOMPARE(w->lbl1->text(), u("Total de despesas cadastradas:"));
        // Counts, not money: 3 rows, 2 pending (300 and 1), 1 concluded (2).
        QCOMPARE(w->lbltotalcad->text(), u("3 cadastros"));
        QCOMPARE(w->lblqtdpen->text(), u("2 cadastros"));
        QCOMPARE(w->lblqtdpg->text(), u("1 cadastros"));
        // Row 2 of the chart is the pending count.
        QCOMPARE(w->mgrafico->value(2), 2.0);
        QCOMPARE(w->mgrafico->rowLabel(2), u("Pendente"));
        // Small counts step the axis by whole numbers: its labels stay apart.
        const auto *eixo = qobject_cast<QValueAxis *>(w->mgrafico->chart()->axes(Qt::Vertical).value(0));
        QVERIFY(eixo && (eixo->max() - eixo->min()) / (eixo->tickCount() - 1) >= 1);

        // A refused query: the reason, nothing drawn.
        data::conexao().exec("DROP TABLE receber");
        dlg::clearShown();
        f.grafico = Grafico::Receber;
        QVERIFY(!graficos::mostrar(f));
        QVERIFY(dlg::shown()[0].text.startsWith(u("Ocorreu o seguinte erro: ")));
        QCOMPARE(dlg::shown()[0].style, int(dlg::Critical));
        // The failed run leaves the window as the last successful chart drew it.
        QCOMPARE(w->windowTitle(), u("Gráfico de contas a pagar(personalizado)"));
    }
};

QTEST_MAIN(GraficosTest)
#include "graficos_test.moc"
