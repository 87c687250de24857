/*
 * Tests the porperiodo commands across every ledger (Pagar, Receber, Bancario), every period (day,
 * month, year) and both forms: the list view on frmmovimento and the report on frmrelatorio. Each
 * test seeds rows into the pagar, receber or bancario table and runs a command against a fixed
 * clock. It then checks the SQL text and bound pattern, the rows listed, the summary and subtitle
 * labels, the captions, the dialogs recorded by dlg and the busy window. init resets the
 * environment, opens the connection, pins the clock and clears the three shared modcontas order-by
 * strings; cleanup unloads both forms so no window state carries over.
 */
#include "data/conexao.h"
#include "data/modcontas.h"
#include "data/settings.h"
#include "output/frmmovimento.h"
#include "output/frmrelatorio.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/forms.h"
#include "platform/frmcarregando.h"
#include "platform/listview.h"
#include "reports/period/comandos.h"
#include "testenv.h"

#include <QLabel>
#include <QTimer>

using porperiodo::Forma;
using porperiodo::Livro;
using porperiodo::Periodo;

namespace {

// Builds a QString from a UTF-8 literal; every literal with accented characters goes through it.
QString u(const char *s)
{
    return QString::fromUtf8(s);
}

// The clock every command reads: Wednesday 15 May 2024 at 10:20:30. The expected subtitles and the
// day, month and year patterns below are all derived from it.
const QDateTime kAgora(QDate(2024, 5, 15), QTime(10, 20, 30));

// Inserts one row with fixed filler columns; the defaults make a concluded withdrawal. A
// default-constructed QVariant for valor stores a row without a value, which statusAndSums relies
// on.
void add(Livro l, const QString &data, const QVariant &valor, const QVariant &estatus = u("Concluído"),
         const QString &tipo = u("Retirada"))
{
    // The bank table has its own column set, so it is written separately and returns early.
    if (l == Livro::Bancario) {
        data::insert(data::conexao(), "bancario",
                     {{"data", data},
                      {"movimento", tipo},
                      {"origem", "Caixa"},
                      {"destino", " - "},
                      {"valor", valor},
                      {"estatus", estatus},
                      {"informacoes", "obs"}});
        return;
    }
    // Bancario has already returned, so anything not Pagar here is Receber; only the table and the
    // counterparty column (fornecedor or cliente) differ.
    const bool pagar = l == Livro::Pagar;
    data::insert(data::conexao(), pagar ? "pagar" : "receber",
                 {{"estatus", estatus},
                  {"origem", "Caixa"},
                  {pagar ? "fornecedor" : "cliente", "Fulano"},
                  {"data", data},
                  {"descricao", "Geral"},
                  {"documento", "D1"},
                  {"informacoes", "obs"},
                  {"valor", valor},
                  {"vencimento", "2024/06/01"},
                  {"moeda", "R$"}});
}

// Picks the ledger's list on the view form; Bancario falls through to Movimento.
frmmovimento::Lista listavisao(Livro l)
{
    return l == Livro::Pagar     ? frmmovimento::Pagar
           : l == Livro::Receber ? frmmovimento::Receber
                                 : frmmovimento::Movimento;
}

frmrelatorio::Lista listarelatorio(Livro l)
{
    return l == Livro::Pagar     ? frmrelatorio::Pagar
           : l == Livro::Receber ? frmrelatorio::Receber
                                 : frmrelatorio::Movimento;
}

// Reads the model of the list the last view command filled for this ledger.
ListModel *visao(Livro l)
{
    return forms::form<frmmovimento>()->lista(listavisao(l))->listModel();
}

// Reads the model of the list the last report command filled for this ledger.
ListModel *relatorio(Livro l)
{
    return forms::form<frmrelatorio>()->lista(listarelatorio(l))->listModel();
}

// Lets the busy-window table drive both forms through one call.
void rodar(Livro l, Periodo p, Forma f)
{
    if (f == Forma::Visao)
        porperiodo::visao(l, p);
    else
        porperiodo::relatorio(l, p);
}

const Livro kLivros[] = {Livro::Pagar, Livro::Receber, Livro::Bancario};
// The order matters: periods() indexes its expected row counts by this array.
const Periodo kPeriodos[] = {Periodo::Dia, Periodo::Mes, Periodo::Ano};

} // namespace

class PeriodoTest : public QObject {
    Q_OBJECT
private slots:
    // Runs before every test so each one starts on an empty database with kAgora as the current
    // time.
    void init()
    {
        testenv::fresh();
        data::abrirconexao();
        appclock::set(kAgora);
        // These order-by strings are globals that tests assign and that montarsql may rewrite, so
        // they are emptied to keep one test's ordering out of the next.
        modcontas::orderbypagar.clear();
        modcontas::orderbyreceber.clear();
        modcontas::orderbybancario.clear();
    }
    void cleanup()
    {
        // Unloading both forms makes every visibility and label check start from fresh windows.
        forms::unload<frmmovimento>();
        forms::unload<frmrelatorio>();
        appclock::set({});
    }

    // The statement keeps the fixed clause and takes only ASC or DESC; the
    // period is bound.
    void statement()
    {
        // Definition for the payable day view; montarsql combines it with the date to produce the
        // text and the parameters.
        const porperiodo::Definicao &d = porperiodo::definicao(Livro::Pagar, Periodo::Dia, Forma::Visao);
        struct Caso {
            QVariant ordem; // null: the setting is not written
            QString direcao;
        };
        // Each case pairs the stored "Ordem" setting with the direction expected: unset gives ASC,
        // "desc" in any case gives DESC, and any other text falls back to ASC instead of being
        // copied into the statement.
        const Caso casos[] = {{{}, "ASC"}, {"DESC", "DESC"}, {"desc", "DESC"}, {"ASC; DROP TABLE pagar", "ASC"}};
        for (const Caso &c : casos) {
            // Resets settings per case so the previous case's "Ordem" is not still present.
            testenv::fresh();
            if (!c.ordem.isNull())
                settings::set(settings::key::Ordem, c.ordem.toString());
            const modcontas::Sql sql = porperiodo::montarsql(d, kAgora);
            QCOMPARE(sql.text, "SELECT * FROM pagar where (data like :periodo) order by Data " + c.direcao);
            // The day pattern is the exact date with no wildcard, and it is passed as the :periodo
            // parameter rather than spliced into the text.
            QCOMPARE(sql.params, data::Params{"2024/05/15"});
        }
        // The month keeps "2024/05/" and the year only "2024" between LIKE wildcards, so any day
        // of May, or any date in 2024, matches.
        QCOMPARE(porperiodo::padrao(Periodo::Mes, kAgora.date()), "%2024/05/%");
        QCOMPARE(porperiodo::padrao(Periodo::Ano, kAgora.date()), "%2024%");

        // The bank list's "Organizar dados por" clause is kept; anything else is not.
        const porperiodo::Definicao &b = porperiodo::definicao(Livro::Bancario, Periodo::Ano, Forma::Relatorio);
        // The bank list's own "Order by movimento" clause is kept verbatim and the direction is
        // appended after it.
        modcontas::orderbybancario = " Order by movimento";
        QCOMPARE(porperiodo::montarsql(b, kAgora).text,
                 "SELECT * FROM bancario where(data like :periodo) Order by movimento ASC");
        // Any other clause is replaced by the default date order.
        modcontas::orderbybancario = " order by data; delete from bancario";
        QCOMPARE(porperiodo::montarsql(b, kAgora).text,
                 "SELECT * FROM bancario where(data like :periodo) order by Data ASC");
        // montarsql also writes the replacement back into the global, which is why init clears it.
        QCOMPARE(modcontas::orderbybancario, " order by Data");
    }

    // Today, the day before, the neighbouring month and the same month of
    // another year against each period, in every ledger and form.
    void periods()
    {
        for (Livro l : kLivros) {
            // The values are powers of two, so each row is told apart. The dates are today, the
            // day before, the same day a month earlier, the same date a year earlier and a later
            // day of 2024.
            add(l, "2024/05/15", 1);
            add(l, "2024/05/14", 2);
            add(l, "2024/04/15", 4);
            add(l, "2023/05/15", 8);
            add(l, "2024/12/31", 16);
        }
        // Worked counts: the day matches only 2024/05/15, giving 1; the month adds 05/14, giving
        // 2; the year adds 04/15 and 12/31, giving 4. The 2023 row never matches.
        const int esperado[] = {1, 2, 4};
        for (Livro l : kLivros)
            for (int p = 0; p < 3; ++p) {
                porperiodo::visao(l, kPeriodos[p]);
                QCOMPARE(visao(l)->rowCount(), esperado[p]);
                porperiodo::relatorio(l, kPeriodos[p]);
                QCOMPARE(relatorio(l)->rowCount(), esperado[p]);
            }
        // Every period had rows, so no message was raised.
        QVERIFY(dlg::shown().isEmpty());
        // The year's rows, oldest first; with "DESC" newest first.
        QCOMPARE(relatorio(Livro::Bancario)->text(0, 0), "15/04/2024");
        settings::set(settings::key::Ordem, "DESC");
        porperiodo::visao(Livro::Pagar, Periodo::Ano);
        // With DESC the year's four rows run from 31/12 down to 15/04 at index 3; view cells here
        // end with a blank.
        QCOMPARE(visao(Livro::Pagar)->text(0, 0), "31/12/2024 ");
        QCOMPARE(visao(Livro::Pagar)->text(3, 0), "15/04/2024 ");
    }

    // " Order by movimento" sorts the bank rows by kind in the direction of "Ordem".
    void bankOrder()
    {
        // The withdrawal is dated first and the deposit second, so ordering by date and ordering
        // by kind disagree.
        add(Livro::Bancario, "2024/05/01", 1, u("Concluído"), u("Retirada"));
        add(Livro::Bancario, "2024/05/02", 2, u("Concluído"), u("Depósito"));
        modcontas::orderbybancario = " Order by movimento";
        porperiodo::visao(Livro::Bancario, Periodo::Ano);
        // Ascending by kind puts "Depósito" before "Retirada".
        QCOMPARE(visao(Livro::Bancario)->text(0, 1), u("Depósito"));
        settings::set(settings::key::Ordem, "DESC");
        porperiodo::relatorio(Livro::Bancario, Periodo::Ano);
        // With "Ordem" set to DESC, the report reverses this and puts "Retirada" first.
        QCOMPARE(relatorio(Livro::Bancario)->text(0, 1), u("Retirada"));
    }

    // "Pendente" exactly is pending; other spellings and an empty status are
    // concluded; an empty value is listed and counted but summed nowhere.
    void statusAndSums()
    {
        for (Livro l : kLivros) {
            // Six rows per ledger, all dated today. Only the exact "Pendente" with 1000 is
            // pending. The rows of 250.5, 1 ("pendente"), 2 ("Pendente ") and 4.004 (empty status)
            // are concluded, and the Pendente row without a value adds nothing.
            add(l, "2024/05/15", 1000, u("Pendente"));
            add(l, "2024/05/15", 250.5, u("Concluído"));
            add(l, "2024/05/15", 1, u("pendente"));
            add(l, "2024/05/15", 2, u("Pendente "));
            add(l, "2024/05/15", 4.004, u(""));
            add(l, "2024/05/15", QVariant(), u("Pendente"));
        }
        struct Caso {
            Livro livro;
            QString visao, relatorio;
        };
        // Worked sums: total 1000 + 250.5 + 1 + 2 + 4.004 = 1257.504, shown as R$ 1.257,50.
        // Concluded 257.504, shown as 257,50; pending 1000,00. The count of 6 includes the row
        // without a value. The texts are compared verbatim, including the \r\n between lines.
        const Caso casos[] = {
            {Livro::Pagar,
             u("Total de cadastros hoje (15/05/2024) 6 cadastros \r\nTotal de despesas: R$ 1.257,50  -  Total pago: R$ "
               "257,50  -  Total pendente: R$ 1.000,00"),
             u("Total de cadastros (15/05/2024): 6\r\nTotal de despesas: R$ 1.257,50 - Total pago: R$ 257,50 - Total "
               "pendente: R$ 1.000,00")},
            {Livro::Receber,
             u("Total de cadastros hoje (15/05/2024) 6 cadastros \r\nTotal de receitas: R$ 1.257,50  -  Total "
               "recebido: R$ 257,50  -  Total pendente: R$ 1.000,00"),
             u("Total de cadastros (15/05/2024): 6\r\nTotal de receitas: R$ 1.257,50 - Total recebido: R$ 257,50 - "
               "Total pendente: R$ 1.000,00")},
            {Livro::Bancario,
             u("Total de cadastros hoje (15/05/2024) 6 cadastros \r\nTotal de movimento bancario: R$ 1.257,50  -  "
               "Total concluído: R$ 257,50  -  Total pendente: R$ 1.000,00"),
             u("Total de cadastros (15/05/2024): 6\r\nValor total: R$ 1.257,50 - Total concluido: R$ 257,50 - Total "
               "pendente: R$ 1.000,00")},
        };
        for (const Caso &c : casos) {
            porperiodo::visao(c.livro, Periodo::Dia);
            auto *w = forms::form<frmmovimento>();
            QCOMPARE(w->lblpagarest->text(), c.visao);
            // The day subtitle spells out kAgora's date in Portuguese, followed by its time.
            QCOMPARE(w->lblsubtitulo->text(), u("Dados cadastrados: quarta-feira, 15 de maio de 2024 até 10:20:30"));
            porperiodo::relatorio(c.livro, Periodo::Dia);
            auto *r = forms::form<frmrelatorio>();
            QCOMPARE(r->lblgeral->text(), c.relatorio);
            QCOMPARE(r->lblsubtitulo->text(), u("Dados cadastrados: quarta-feira, 15 de maio de 2024 até 10:20:30"));
            // The row without a value is listed; a view's cells end with a blank, a report's do not.
            const int valor = c.livro == Livro::Bancario ? 4 : 5;
            QStringList vistos, relatados;
            for (int r = 0; r < 6; ++r) {
                vistos << visao(c.livro)->text(r, valor);
                relatados << relatorio(c.livro)->text(r, valor);
            }
            // A missing value shows as "R$ " followed by nothing; the view's trailing blank then
            // makes it "R$  ".
            QVERIFY(vistos.contains(u("R$  ")));
            QVERIFY(vistos.contains(u("R$ 1.000,00 ")));
            QVERIFY(relatados.contains(u("R$ ")));
            QVERIFY(relatados.contains(u("R$ 250,50")));
        }
        QVERIFY(dlg::shown().isEmpty());
    }

    // Each command's caption, heading and texts, with and without rows.
    void texts()
    {
        struct Caso {
            Livro livro;
            Periodo periodo;
            QString legendaVisao, vazio, legendaRelatorio, tipo, semdados;
        };
        const QString hoje = u("Não há dados cadastrados com a data de hoje!");
        // The zero-total lines differ per ledger and are what a view shows when it has no rows.
        const QString zeroPagar = u("0 cadastros  -  Total de despesas: 0  -  Total pago: 0  -  Total pendente: 0");
        const QString zeroReceber =
            u("0 cadastrados  -  Total de lucros: 0  -  Total recebido: 0  -  Total pendente: 0");
        const QString zeroBanco =
            u("0 cadastros  -  Total de movimento: 0  -  Total Conluido: 0  -  Total pendente: 0");
        const Caso casos[] = {
            {Livro::Pagar, Periodo::Dia, u("Movimento do dia de contas a pagar"), zeroPagar,
             u("Relatório de movimento do dia (despesas)"), "CONTAS A PAGAR", hoje},
            {Livro::Pagar, Periodo::Mes, u("Movimento do mês de contas a pagar"), zeroPagar,
             u("Relatório de movimento mensal (despesas)"), "CONTAS A PAGAR", u("Não há dados cadastrados neste mês!")},
            {Livro::Pagar, Periodo::Ano, u("Movimento do ano de contas a pagar"), zeroPagar,
             u("Relatório de movimento anual (despesas)"), "CONTAS A PAGAR", u("Não há dados cadastrados este ano!")},
            {Livro::Receber, Periodo::Dia, u("Movimento do dia de contas a receber"), zeroReceber,
             u("Relatório de movimento do dia (lucros)"), "CONTAS A RECEBER", hoje},
            {Livro::Receber, Periodo::Mes, u("Movimento do mês de contas a receber"), zeroReceber,
             u("Relatório de movimento mensal (lucros)"), "CONTAS A RECEBER", u("Não há dados cadastrados neste mês!")},
            {Livro::Receber, Periodo::Ano, u("Movimento do ano de contas a receber"), zeroReceber,
             u("Relatório de movimento anual (lucros)"), "CONTAS A RECEBER", u("Não há dados cadastrados este ano!")},
            {Livro::Bancario, Periodo::Dia, u("Movimento do dia de movimento bancario"), zeroBanco,
             u("Relatório de movimento do dia (bancário)"), "MOVIMENTO BANCARIO", hoje},
            {Livro::Bancario, Periodo::Mes, u("Movimento do mês - bancario"), zeroBanco,
             u("Relatório de movimento mensal (bancário)"), "MOVIMENTO BANCARIO",
             u("Não há dados cadastrados este mês!")},
            {Livro::Bancario, Periodo::Ano, u("Movimento anual - bancário"), zeroBanco,
             u("Relatório de movimento anual (bancário)"), "MOVIMENTO BANCARIO",
             u("nenhum dado cadastrado com a data de hoje")},
        };
        // Without rows: the zero totals, no message; the report only its message.
        for (const Caso &c : casos) {
            // Cleared for each case so the count below sees only this case's message.
            dlg::clearShown();
            porperiodo::visao(c.livro, c.periodo);
            auto *w = forms::form<frmmovimento>();
            QCOMPARE(w->windowTitle(), c.legendaVisao);
            QCOMPARE(w->lblpagarest->text(), c.vazio);
            // A view with no rows still shows its list, with the zero totals and no message.
            QVERIFY(w->lista(listavisao(c.livro))->isVisible());
            porperiodo::relatorio(c.livro, c.periodo);
            // A report with no rows raises exactly one Info message with the exclamation style and
            // never shows its window.
            QCOMPARE(dlg::shown().size(), 1);
            QCOMPARE(dlg::shown().first().text, c.semdados);
            QCOMPARE(dlg::shown().first().title, u("Info"));
            QCOMPARE(dlg::shown().first().style, int(dlg::Exclamation));
            QVERIFY(!forms::form<frmrelatorio>()->isVisible());
        }
        // With rows: captions, heading and the period texts of month and year.
        for (Livro l : kLivros)
            add(l, "2024/05/15", 10);
        dlg::clearShown();
        for (const Caso &c : casos) {
            porperiodo::relatorio(c.livro, c.periodo);
            auto *r = forms::form<frmrelatorio>();
            QCOMPARE(r->windowTitle(), c.legendaRelatorio);
            QCOMPARE(r->lbltipo->text(), c.tipo);
            // The bank report has 6 columns and the other two reports have 9.
            QCOMPARE(r->lista(listarelatorio(c.livro))->listModel()->columnCount(), c.livro == Livro::Bancario ? 6 : 9);
        }
        QVERIFY(dlg::shown().isEmpty());
        porperiodo::visao(Livro::Receber, Periodo::Mes);
        auto *w = forms::form<frmmovimento>();
        // section takes only the first line of the two-line summary.
        QCOMPARE(w->lblpagarest->text().section("\r\n", 0, 0), u("Total de cadastros neste mês (maio) 1 cadastros "));
        QCOMPARE(w->lblsubtitulo->text(), u("Dados cadastrados neste mês: maio de 2024 até hoje: 15/05/2024"));
        porperiodo::visao(Livro::Bancario, Periodo::Ano);
        QCOMPARE(w->lblpagarest->text(),
                 u("Total de cadastros neste ano (2024) 1 cadastros \r\nTotal de movimento bancário: R$ 10,00  -  "
                   "Total concluído: R$ 10,00  -  Total pendente: R$ 0,00"));
        QCOMPARE(w->lblsubtitulo->text(), u("Dados cadastrados neste ano: 2024 até hoje: 15/05/2024 às 10:20:30"));
        // Column 6 of the bank view holds the informacoes value "obs", which the year view shows
        // without a trailing blank.
        QCOMPARE(visao(Livro::Bancario)->text(0, 6), u("obs")); // the year view appends no blank
        porperiodo::relatorio(Livro::Pagar, Periodo::Mes);
        auto *r = forms::form<frmrelatorio>();
        QCOMPARE(r->lblsubtitulo->text(), u("Dados cadastrados no mês de: maio de 2024 até hoje: 15/05/2024"));
        QCOMPARE(r->lblgeral->text().section("\r\n", 0, 0), u("Total de cadastros no mês de (maio de 2024): 1"));
        porperiodo::relatorio(Livro::Pagar, Periodo::Ano);
        QCOMPARE(r->lblsubtitulo->text(), u("Dados cadastrados no ano de: 2024 até hoje: 15/05/2024 às 10:20:30"));
        QCOMPARE(r->lblgeral->text().section("\r\n", 0, 0), u("Total de cadastros no ano de (2024): 1"));
        porperiodo::relatorio(Livro::Bancario, Periodo::Ano);
        // The bank year report heads its count with "neste ano", unlike the payable report's "no
        // ano de".
        QCOMPARE(r->lblgeral->text().section("\r\n", 0, 0), u("Total de cadastros neste ano (2024): 1"));
    }

    // The busy window per command: shown or not, its title, bar and the
    // appended blank, as one table.
    void busyAndBlank()
    {
        // Two rows per ledger, so a busy bar counting rows has a maximum of 2.
        for (Livro l : kLivros) {
            add(l, "2024/05/15", 10);
            add(l, "2024/05/15", 20);
        }
        struct Caso {
            Livro livro;
            Periodo periodo;
            Forma forma;
            bool ocupado;
            QString titulo;
            int minimo;
            bool espaco;
        };
        // The busy window's title before any command. The reports that show the window leave this
        // title in place.
        const QString design = busy::window()->lbltitulo->text();
        // Each case records whether the command shows the busy window, with the title and bar
        // minimum it shows, and whether its cells end with a blank. The bank year view and most
        // reports show no busy window.
        const Caso casos[] = {
            {Livro::Pagar, Periodo::Dia, Forma::Visao, true, u("Carregando contas a pagar"), 1, true},
            {Livro::Pagar, Periodo::Mes, Forma::Visao, true, u("Carregando contas a pagar"), 1, true},
            {Livro::Pagar, Periodo::Ano, Forma::Visao, true, u("Carregando contas a pagar"), 1, true},
            {Livro::Receber, Periodo::Dia, Forma::Visao, true, u("Carregando contas a receber"), 1, true},
            {Livro::Receber, Periodo::Ano, Forma::Visao, true, u("Carregando contas a receber"), 1, true},
            {Livro::Bancario, Periodo::Dia, Forma::Visao, true, u("Carregando movimento bancario"), 1, true},
            {Livro::Bancario, Periodo::Mes, Forma::Visao, true, u("Carregando movimento bancario"), 1, true},
            {Livro::Bancario, Periodo::Ano, Forma::Visao, false, {}, 0, false},
            {Livro::Pagar, Periodo::Dia, Forma::Relatorio, false, {}, 0, false},
            {Livro::Receber, Periodo::Mes, Forma::Relatorio, false, {}, 0, false},
            {Livro::Pagar, Periodo::Ano, Forma::Relatorio, true, design, 0, false},
            {Livro::Receber, Periodo::Ano, Forma::Relatorio, true, design, 0, false},
            {Livro::Bancario, Periodo::Dia, Forma::Relatorio, false, {}, 0, false},
            {Livro::Bancario, Periodo::Mes, Forma::Relatorio, false, {}, 0, false},
            {Livro::Bancario, Periodo::Ano, Forma::Relatorio, true, design, 0, false},
        };
        for (const Caso &c : casos) {
            bool visto = false, ocupado = false;
            QString titulo;
            int minimo = -1, maximo = -1;
            // A zero-delay timer fires only when an event loop turns. If the command processes
            // events while its busy window is up, the lambda runs inside the command and captures
            // that state; otherwise it runs at processEvents below, after the window has been
            // hidden.
            QTimer::singleShot(0, [&] {
                visto = true;
                frmcarregando *b = busy::window();
                ocupado = b->isVisible();
                titulo = b->lbltitulo->text();
                minimo = b->progressobarra->min();
                maximo = b->progressobarra->max();
            });
            rodar(c.livro, c.periodo, c.forma);
            // Captured before processEvents, so it tells whether the timer fired inside the
            // command.
            const bool durante = visto; // the event loop turned inside the command
            QCoreApplication::processEvents();
            QVERIFY(visto);
            QCOMPARE(durante, c.ocupado);
            QCOMPARE(ocupado, c.ocupado);
            // Whatever happened during the command, the busy window is hidden once it returns.
            QVERIFY(!busy::window()->isVisible());
            if (c.ocupado) {
                QCOMPARE(titulo, c.titulo);
                QCOMPARE(minimo, c.minimo);
                // The bar's maximum equals the two rows seeded for the ledger.
                QCOMPARE(maximo, 2);
            }
            ListModel *m = c.forma == Forma::Visao ? visao(c.livro) : relatorio(c.livro);
            // A trailing blank in column 2 of the first row marks the commands that append one.
            QCOMPARE(m->text(0, 2).endsWith(' '), c.espaco);
        }
    }

    // A report without rows leaves an open report window's texts; a view
    // shows only its own list; the rows counted equal the rows listed.
    void windows()
    {
        add(Livro::Pagar, "2024/05/15", 10);
        add(Livro::Receber, "2024/05/15", 10);
        porperiodo::relatorio(Livro::Pagar, Periodo::Dia);
        auto *r = forms::form<frmrelatorio>();
        const QString geral = r->lblgeral->text(), sub = r->lblsubtitulo->text();
        QCOMPARE(relatorio(Livro::Pagar)->rowCount(), 1);
        // Empties the table so the same report now finds no rows.
        data::conexao().exec("DELETE FROM pagar");
        porperiodo::relatorio(Livro::Pagar, Periodo::Dia);
        // The message is raised, but the report window stays open with the earlier caption and
        // labels; only its list is emptied.
        QCOMPARE(dlg::shown().size(), 1);
        QVERIFY(r->isVisible());
        QCOMPARE(r->windowTitle(), u("Relatório de movimento do dia (despesas)"));
        QCOMPARE(r->lblgeral->text(), geral);
        QCOMPARE(r->lblsubtitulo->text(), sub);
        QCOMPARE(relatorio(Livro::Pagar)->rowCount(), 0);

        add(Livro::Pagar, "2024/05/15", 10);
        porperiodo::visao(Livro::Pagar, Periodo::Dia);
        // Both ledgers share the view form, so the Receber view must hide the Pagar list and show
        // only its own.
        porperiodo::visao(Livro::Receber, Periodo::Dia);
        auto *w = forms::form<frmmovimento>();
        QVERIFY(w->lstpagar->isHidden());
        QCOMPARE(w->listavisivel(), w->lstreceber);
        // Twice in a row: the same rows once.
        porperiodo::visao(Livro::Receber, Periodo::Dia);
        // Running the same view again replaces the list instead of appending to it, so the one
        // receivable row appears once.
        QCOMPARE(visao(Livro::Receber)->rowCount(), 1);
    }

    // A statement that cannot be read is not an empty period.
    void failedRead()
    {
        add(Livro::Pagar, "2024/05/15", 10);
        porperiodo::visao(Livro::Pagar, Periodo::Dia);
        auto *w = forms::form<frmmovimento>();
        const QString sub = w->lblsubtitulo->text();
        // Releasing the connection makes the next read fail, so the failure path runs instead of
        // the empty-period path.
        data::liberarconexao();
        porperiodo::visao(Livro::Pagar, Periodo::Dia);
        // The view puts the error text in its summary label, with the message after the prefix,
        // and leaves the list empty, the subtitle unchanged and no dialog raised.
        QVERIFY(w->lblpagarest->text().startsWith(u("Ocorreu o seguinte erro: ")));
        QVERIFY(w->lblpagarest->text().size() > u("Ocorreu o seguinte erro: ").size());
        QCOMPARE(visao(Livro::Pagar)->rowCount(), 0);
        QCOMPARE(w->lblsubtitulo->text(), sub);
        QVERIFY(dlg::shown().isEmpty());
        // The report shows the failure as a single critical "Erro" dialog and keeps its window
        // hidden.
        porperiodo::relatorio(Livro::Bancario, Periodo::Ano);
        QCOMPARE(dlg::shown().size(), 1);
        QVERIFY(dlg::shown().first().text.startsWith(u("Ocorreu o seguinte erro: ")));
        QCOMPARE(dlg::shown().first().title, u("Erro"));
        QCOMPARE(dlg::shown().first().style, int(dlg::Critical));
        QVERIFY(!forms::form<frmrelatorio>()->isVisible());
    }
};

FENVORA_TEST_MAIN(PeriodoTest)
#include "periodo_test.moc"
