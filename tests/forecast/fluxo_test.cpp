/*
 * Tests the cash-flow forecast. abrirfluxo opens a settings window (frmconfluxo) in the mode
 * pagar, receber or geral, whose choices drive a query by due date, status and account. The result
 * window (frmfluxo) then shows lists, totals and texts, and writes HTML or printed output. init
 * fixes the clock at 01/05/2024 09:30 and sends printing nowhere; dlg records every message and
 * takes queued answers; printing::record captures what a printout draws. The usual path is abrir,
 * a click on cmdnatela, settle, then forms::form<frmfluxo>(); cleanup unloads both windows.
 */
#include "data/conexao.h"
#include "data/settings.h"
#include "forecast/frmfluxo.h"
#include "output/impressora.h"
#include "output/modimpressao.h"
#include "output/salvar.h"
#include "platform/clock.h"
#include "platform/datebox.h"
#include "platform/dialogs.h"
#include "platform/forms.h"
#include "platform/frmcarregando.h"
#include "platform/listview.h"
#include "platform/textfile.h"
#include "testenv.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

using fluxo::Livro;

namespace {

QString u(const char *s)
{
    return QString::fromUtf8(s);
}

struct Linha {
    // The defaults make a concluded row of 10 on account Caixa, due inside the default range from
    // 1 May to 1 June.
    QString vencimento = "2024/05/10";
    QVariant estatus = u("Concluído");
    QVariant valor = 10;
    QVariant origem = "Caixa";
    QVariant pessoa = "Alfa";
    QString data = "2024/04/02";
    QString descricao = "Aluguel";
    QString documento = "D1";
    QString informacoes = "obs";
};

// Writes one row into pagar or receber; the party goes to fornecedor for payables and to cliente
// for receivables.
void add(Livro l, const Linha &x)
{
    const bool pagar = l == Livro::Pagar;
    data::insert(data::conexao(), pagar ? "pagar" : "receber",
                 {{"estatus", x.estatus},
                  {"origem", x.origem},
                  {pagar ? "fornecedor" : "cliente", x.pessoa},
                  {"data", x.data},
                  {"descricao", x.descricao},
                  {"documento", x.documento},
                  {"informacoes", x.informacoes},
                  {"valor", x.valor},
                  {"vencimento", x.vencimento},
                  {"moeda", "R$"}});
}

// Adds an account with a zero balance, so it appears in the settings window's account list.
void banco(const QString &nome)
{
    data::insert(data::conexao(), "banco", {{"banco", nome}, {"saldo", 0}});
}

// Builds the choices directly: an empty status takes the first status entry, and an empty account
// means all banks.
fluxo::Escolhas escolhas(QDate de = {2024, 5, 1}, QDate ate = {2024, 6, 1}, const QString &estatus = {},
                         const QString &conta = {})
{
    return {de, ate, estatus.isEmpty() ? fluxo::estatus().first() : estatus,
            conta.isEmpty() ? fluxo::todosBancos() : conta};
}

// Opens the settings window in a mode with the given due dates.
frmconfluxo *abrir(const QString &tipo, QDate de = {2024, 5, 1}, QDate ate = {2024, 6, 1})
{
    // The mode comes from the opener's text; the dates are then set on the form that abrirfluxo
    // leaves loaded.
    abrirfluxo(tipo);
    auto *w = forms::form<frmconfluxo>();
    w->cbodata1->setDate(de);
    w->cbodata2->setDate(ate);
    return w;
}

void settle()
{
    // Runs pending deferred deletions, so a window closed or unloaded is really gone before
    // forms::loaded is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QStringList linha(const ListModel *m, int r)
{
    QStringList out;
    for (int c = 0; c < m->columnCount(); ++c)
        out << m->text(r, c);
    return out;
}

// A list model with the nine columns and the given rows.
std::unique_ptr<ListModel> modelo(Livro l, const std::vector<QStringList> &rows)
{
    // Builds a model for the printer tests without the database, using the columns that the
    // ledger's lists use.
    auto m = std::make_unique<ListModel>();
    std::vector<ListModel::Column> cols = fluxo::colunas(l);
    for (ListModel::Column &c : cols)
        c.text = nullptr;
    m->setColumns(cols);
    m->setTextRows(rows);
    return m;
}

QStringList texts(const printing::Recording &rec, int page)
{
    QStringList out;
    for (const printing::Printed &p : rec.texts(page))
        out << p.text;
    return out;
}

// Returns the first text item with exactly this text, or null when none was printed.
const printing::Printed *achar(const printing::Recording &rec, const QString &text)
{
    for (const printing::Printed &p : rec.items)
        if (p.kind == printing::Printed::Text && p.text == text)
            return &p;
    return nullptr;
}

} // namespace

class FluxoTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        testenv::fresh();
        data::abrirconexao();
        printing::printToNothing();
        // A fixed clock makes the default dates and the "Gerado" lines predictable.
        appclock::set(QDateTime(QDate(2024, 5, 1), QTime(9, 30, 0)));
    }
    void cleanup()
    {
        // Both windows are unloaded after each test, because a loaded form is reused by the next
        // opener, as the reopen test shows.
        forms::unload<frmconfluxo>();
        forms::unload<frmfluxo>();
        settle();
    }

    // The load's presets, the accounts in table order, the mode from the
    // opener, typed characters ignored, and a second opener keeping choices.
    void presetsAndReopen()
    {
        banco("Banco do Brasil");
        banco("Caixa");
        abrirfluxo("pagar");
        auto *w = forms::form<frmconfluxo>();
        QCOMPARE(w->windowTitle(), u("Configuração - Fluxo de caixa"));
        QVERIFY(w->picprincipal->isVisible());
        QCOMPARE(w->lbltipo->text(), u("pagar"));
        // The default range runs from today to one month later, 31 days here.
        QCOMPARE(w->cbodata1->text(), u("01/05/2024"));
        QCOMPARE(w->cbodata2->text(), u("01/06/2024"));
        QCOMPARE(w->cboestatus->currentText(), u("Pendentes e Concluidas"));
        QStringList itens;
        for (int i = 0; i < w->cbobanco->count(); ++i)
            itens << w->cbobanco->itemText(i);
        QCOMPARE(itens, (QStringList{u("Todos os bancos"), u("Banco do Brasil"), u("Caixa")}));
        QCOMPARE(fluxo::linhaData(w->escolhas()),
                 u("Previsão entre os vencimentos de 01/05/2024 até 01/06/2024 - Período de: 31 dias"));

        // Typing into the combo boxes changes nothing: each selection stays at its first entry.
        QTest::keyClicks(w->cbobanco, "C");
        QTest::keyClicks(w->cboestatus, "P");
        QCOMPARE(w->cbobanco->currentText(), u("Todos os bancos"));
        QCOMPARE(w->cboestatus->currentText(), u("Pendentes e Concluidas"));

        w->cbobanco->setCurrentIndex(2);
        w->cbodata1->setDate(QDate(2024, 5, 7));
        // A second opener reuses the loaded window; only the mode label changes, and the account
        // and first date chosen above stay.
        abrirfluxo("geral");
        QCOMPARE(forms::form<frmconfluxo>(), w);
        QCOMPARE(w->lbltipo->text(), u("geral"));
        QCOMPARE(w->cbobanco->currentText(), u("Caixa"));
        QCOMPARE(w->cbodata1->date(), QDate(2024, 5, 7));
        // Equal dates give a period of 0 days.
        QCOMPARE(fluxo::dias(escolhas(QDate(2024, 5, 1), QDate(2024, 5, 1))), qint64(0));
    }

    // The status choices and the rows due on either bound; null columns never
    // selected; every value bound.
    void statusAndBounds_data()
    {
        QTest::addColumn<QString>("estatus");
        QTest::addColumn<QStringList>("docs");
        // "All" matches any status that is not null, so the cancelled row counts too.
        QTest::newRow("all") << u("Pendentes e Concluidas")
                             << QStringList{"first", "last", "pend", "other", "pendente2"};
        QTest::newRow("concluded") << u("Concluidas") << QStringList{"first", "last"};
        // "Pendentes" also takes "Pendente (parcial)".
        QTest::newRow("pending") << u("Pendentes") << QStringList{"pend", "pendente2"};
    }
    void statusAndBounds()
    {
        QFETCH(QString, estatus);
        QFETCH(QStringList, docs);
        // Rows due exactly on the first or the last date are included; the day before and the day
        // after are not.
        add(Livro::Pagar, {.vencimento = "2024/05/01", .documento = "first"});
        add(Livro::Pagar, {.vencimento = "2024/06/01", .documento = "last"});
        add(Livro::Pagar, {.estatus = "Pendente", .documento = "pend"});
        add(Livro::Pagar, {.estatus = "Cancelado", .documento = "other"});
        add(Livro::Pagar, {.estatus = "Pendente (parcial)", .documento = "pendente2"});
        add(Livro::Pagar, {.vencimento = "2024/04/30", .documento = "before"});
        add(Livro::Pagar, {.vencimento = "2024/06/02", .documento = "after"});
        // A row with a null status, party or account is never selected, even under the '%%'
        // pattern.
        add(Livro::Pagar, {.estatus = QVariant(), .documento = "nullstatus"});
        add(Livro::Pagar, {.pessoa = QVariant(), .documento = "nullparty"});
        add(Livro::Pagar, {.origem = QVariant(), .documento = "nullaccount"});
        // A receivable never appears in the payables query.
        add(Livro::Receber, {.documento = "receivable"});

        const data::Recordset rs =
            fluxo::consultar(data::conexao(), Livro::Pagar, escolhas({2024, 5, 1}, {2024, 6, 1}, estatus));
        QStringList got;
        for (int r = 0; r < rs.store().rows(); ++r)
            got << rs.store().text(r, rs.store().column("documento"));
        // The statement has no order: the rows come as the database gives them.
        got.sort();
        docs.sort();
        QCOMPARE(got, docs);
        // A last due date before the first selects nothing.
        QCOMPARE(fluxo::consultar(data::conexao(), Livro::Pagar, escolhas({2024, 6, 1}, {2024, 5, 1}, estatus))
                     .recordCount(),
                 0);
        // The dates are bound in the yyyy/MM/dd form the rows store, and each filter with no
        // choice binds '%%'.
        const modcontas::Sql sql = fluxo::montarsql(Livro::Pagar, escolhas());
        QCOMPARE(sql.text, "Select * from pagar WHERE vencimento BETWEEN :inicio AND :fim AND estatus like :estatus "
                           "AND fornecedor like :parte AND origem like :origem AND "
                           "descricao like :descricao");
        QCOMPARE(sql.params, (data::Params{"2024/05/01", "2024/06/01", "%%", "%%", "%%", "%%"}));
    }

    // The account is that account alone, letter case ignored; a quote or a
    // wildcard in its name breaks nothing.
    void accountAlone()
    {
        // These six names test exact matching without case: only a and b belong to Caixa.
        add(Livro::Receber, {.origem = "Caixa", .documento = "a"});
        add(Livro::Receber, {.origem = "caixa", .documento = "b"});
        add(Livro::Receber, {.origem = "Caixa Econômica", .documento = "c"});
        add(Livro::Receber, {.origem = "Caixa_1", .documento = "d"});
        add(Livro::Receber, {.origem = "CaixaX1", .documento = "e"});
        add(Livro::Receber, {.origem = "D'Ávila", .documento = "f"});
        const auto docs = [](const QString &conta) {
            const data::Recordset rs =
                fluxo::consultar(data::conexao(), Livro::Receber, escolhas({2024, 5, 1}, {2024, 6, 1}, {}, conta));
            QStringList out;
            for (int r = 0; r < rs.store().rows(); ++r)
                out << rs.store().text(r, rs.store().column("documento"));
            return out;
        };
        QCOMPARE(docs("Caixa"), (QStringList{"a", "b"}));
        // The '_' in Caixa_1 is taken literally, so CaixaX1 is not selected.
        QCOMPARE(docs("Caixa_1"), QStringList{"d"});
        // A quote in the name is bound as a value and matches only its own row.
        QCOMPARE(docs("D'Ávila"), QStringList{"f"});
        // The all-banks entry is recognised regardless of case and selects all six rows.
        QCOMPARE(docs("todos os BANCOS").size(), 6);
        // The rows keep the columns the lists show and the totals add, and no other.
        const data::Recordset rs =
            fluxo::consultar(data::conexao(), Livro::Receber, escolhas({2024, 5, 1}, {2024, 6, 1}, {}, "Caixa"));
        QCOMPARE(rs.store().names(), (QStringList{"estatus", "origem", "cliente", "data", "descricao", "documento",
                                                  "informacoes", "valor", "vencimento", "moeda"}));
    }

    // An empty one-ledger result: its message only, the result window not
    // made, the settings window open; a failed statement tells its reason.
    void emptyAndFailedOneLedger()
    {
        // The only payable is due in July, outside the range, and there are no receivables.
        add(Livro::Pagar, {.vencimento = "2024/07/01"});
        frmconfluxo *w = abrir("receber");
        w->cmdnatela->click();
        settle();
        QCOMPARE(dlg::shown().size(), 1);
        // The receivables mode shows its own empty message in an information box.
        QCOMPARE(dlg::shown().first().text, u(fluxo::instancia(Livro::Receber).vazio));
        QCOMPARE(dlg::shown().first().title, u("Info"));
        QCOMPARE(dlg::shown().first().style, int(dlg::Information));
        // No result window is made, and the settings window stays open for another try.
        QVERIFY(!forms::loaded<frmfluxo>());
        QVERIFY(w->isVisible());
        QVERIFY(!busy::active());

        // The mode is read from the label at each click, so changing the label switches to
        // payables.
        w->lbltipo->setText("pagar");
        w->cmdnatela->click();
        QCOMPARE(dlg::shown().last().text, u("A pesquisa não retornou resultados"));

        // Releasing the connection makes the statement fail, and its error box is the third
        // dialog.
        data::liberarconexao();
        w->cmdnatela->click();
        QCOMPARE(dlg::shown().size(), 3);
        QVERIFY(dlg::shown().last().text.startsWith(u("Ocorreu o seguinte erro: ")));
        QCOMPARE(dlg::shown().last().title, u("Erro"));
        QCOMPARE(dlg::shown().last().style, int(dlg::Critical));
        QVERIFY(!forms::loaded<frmfluxo>());
        QVERIFY(w->isVisible());
    }

    // Both ledgers empty (a last due date before the first selects nothing,
    // rows between the two included): the two messages in order, then the
    // result window with two empty lists and every amount 0,00; the settings
    // window closes.
    void generalBothEmpty()
    {
        add(Livro::Pagar, {});
        add(Livro::Receber, {});
        // Reversed dates select nothing in either ledger, though each holds a row due on 10/05.
        frmconfluxo *w = abrir("geral", QDate(2024, 6, 1), QDate(2024, 5, 1));
        w->cmdnatela->click();
        settle();
        // In general mode each empty ledger gets its own message, payables first, and the result
        // window still opens.
        QCOMPARE(dlg::shownTexts(), (QStringList{u(fluxo::instancia(Livro::Pagar).vaziogeral),
                                                 u(fluxo::instancia(Livro::Receber).vaziogeral)}));
        QVERIFY(!forms::loaded<frmconfluxo>());
        auto *r = forms::form<frmfluxo>();
        QVERIFY(r->isVisible());
        QCOMPARE(r->windowTitle(), u("FLUXO DE CAIXA - GERAL"));
        QCOMPARE(r->lstpagar->listModel()->rowCount(), 0);
        QCOMPARE(r->lstreceber->listModel()->rowCount(), 0);
        // The period is the signed difference between the dates: −31 days.
        QCOMPARE(r->lbldata->text(),
                 u("Previsão entre os vencimentos de 01/06/2024 até 01/05/2024 - Período de: -31 dias"));
        QCOMPARE(r->lblest->text(), u("Total de receitas: R$ 0,00 - Total de despesas: R$ 0,00 - Saldo: R$ 0,00"));
        QCOMPARE(r->lblest2->text(), u("Total de cadastros: 0"));
        QVERIFY(r->txtinfop2.endsWith(u("<b>Total receitas:</b> R$ 0,00<br><b>Total de despesas:</b> R$ 0,00<br>"
                                        "<b>Saldo:</b> R$ 0,00<br><b>Total de cadastros no período:</b> 0 cadastros")));
        QVERIFY(!busy::active());
    }

    // A one-ledger load: the rows with their blanks, the tabs, totals rounded
    // row by row, the texts; then a general load over it turns both tabs on
    // and writes a negative balance.
    void oneLedgerThenGeneral()
    {
        // Only the text "Pendente" counts as pending, so the lower-case "pendente" row counts as
        // paid.
        add(Livro::Pagar, {.estatus = "Pendente", .valor = 1234.5, .documento = "A"});
        add(Livro::Pagar, {.valor = 0.005, .documento = "B"});      // paid, 0,01
        add(Livro::Pagar, {.estatus = "pendente", .valor = 1.004}); // paid, 1,00
        add(Livro::Pagar, {.estatus = "Pendente", .valor = 0.006}); // pending, 0,01
        add(Livro::Receber, {.valor = 100});
        frmconfluxo *w = abrir("pagar");
        // Index 0 is the all-banks entry.
        w->cbobanco->setCurrentIndex(0);
        w->cmdnatela->click();
        settle();
        QVERIFY(dlg::shown().isEmpty());
        QVERIFY(!forms::loaded<frmconfluxo>());
        auto *r = forms::form<frmfluxo>();
        QCOMPARE(r->windowTitle(), u("FLUXO DE CAIXA - CONTAS A PAGAR"));
        QCOMPARE(r->xtab->currentIndex(), 0);
        // In a one-ledger mode the second tab is disabled and has no title.
        QVERIFY(!r->xtab->isTabEnabled(1));
        QCOMPARE(r->xtab->tabText(0), u("CONTAS A PAGAR"));
        QCOMPARE(r->xtab->tabText(1), QString());
        const ListModel *m = r->lstpagar->listModel();
        QCOMPARE(m->rowCount(), 4);
        // Every cell after the first carries a trailing blank; the receivable is not listed.
        QCOMPARE(linha(m, 0), (QStringList{"02/04/2024", "Aluguel ", "A ", "Alfa ", "10/05/2024 ", "R$ 1.234,50 ",
                                           "Pendente ", "Caixa ", "obs "}));
        QCOMPARE(m->headerData(3, Qt::Horizontal, Qt::DisplayRole).toString(), u("Fornecedor"));
        // Each value is rounded to cents: paid 0,01 + 1,00 = 1,01, pending 1.234,50 + 0,01 =
        // 1.234,51, total 1.235,52.
        QCOMPARE(r->lblest->text(),
                 u("Total de despesas: R$ 1.235,52 - Total pago: R$ 1,01 - Total pendente: R$ 1.234,51"));
        QCOMPARE(r->lblest2->text(), u("Total de cadastros: 4"));
        QCOMPARE(r->txtinfo, u("Previsão entre os vencimentos de 01/05/2024 até 01/06/2024 - Período de: 31 dias "
                               "\r\nExibindo do Banco: Todos os bancos\r\nExibindo com o estatus: Pendentes e "
                               "Concluidas"));
        QCOMPARE(r->txtinfop2,
                 u("Previsão entre os vencimentos de 01/05/2024 até 01/06/2024<br><b>Período de:</b> 31 dias <br>"
                   "<b>Exibindo do Banco:</b> Todos os bancos<br><b>Exibindo com o estatus:</b> Pendentes e "
                   "Concluidas<br><b>Total de despesas:</b> R$ 1.235,52<br><b>Total pago:</b> R$ 1,01<br>"
                   "<b>Total pendente:</b> R$ 1.234,51<br><b>Total de cadastros no período:</b> 4 cadastros"));

        r->cmdInfo->click();
        // The info box joins the info text, the totals and the count with CRLF.
        QCOMPARE(dlg::shown().last().text, r->txtinfo + "\r\n" + r->lblest->text() + "\r\n" + r->lblest2->text());
        QCOMPARE(dlg::shown().last().title, u("Informações"));
        QCOMPARE(dlg::shown().last().style, int(dlg::Information));

        // A general load over the open result window fills the receivables tab too; the balance is
        // 100,00 − 1.235,52 = −1.135,52 over five rows.
        w = abrir("geral");
        w->cmdnatela->click();
        settle();
        QVERIFY(r->xtab->isTabEnabled(0) && r->xtab->isTabEnabled(1));
        QCOMPARE(r->xtab->tabText(1), u("CONTAS A RECEBER"));
        QCOMPARE(r->lstreceber->listModel()->rowCount(), 1);
        QCOMPARE(r->lblest->text(),
                 u("Total de receitas: R$ 100,00 - Total de despesas: R$ 1.235,52 - Saldo: R$ -1.135,52"));
        QCOMPARE(r->lblest2->text(), u("Total de cadastros: 5"));
    }

    // The pages line by line: one ledger, and both with one list empty; the
    // account name is escaped in the summary, its markup kept.
    void pages()
    {
        // The '&' in the company and account names must come out as &amp; in the HTML.
        settings::set(settings::key::Nome, "Loja & Cia");
        banco("A&B");
        add(Livro::Receber, {.valor = 7, .origem = "A&B", .documento = "X"});
        frmconfluxo *w = abrir("receber");
        w->cbobanco->setCurrentIndex(1);
        w->cmdnatela->click();
        settle();
        auto *r = forms::form<frmfluxo>();
        QVERIFY(r->txtinfop2.contains(u("<b>Exibindo do Banco:</b> A&amp;B<br>")));

        const QString path = testenv::root() + "/r.html";
        // These are queued answers: the save dialog gets the path, and the "Visualizar" question
        // gets No.
        dlg::answer(path);
        dlg::answer(dlg::No);
        QVERIFY(r->cmdhtml->isEnabled());
        r->cmdhtml->click();
        QCOMPARE(dlg::shown().first().title, u("Salvar relatório de fluxo de caixa em html"));
        QCOMPARE(dlg::shown().first().text, u("Arquivos HTML(*.html)|*.html"));
        QCOMPARE(dlg::shown().last().title, u("Visualizar"));
        const QStringList lines = textfile::readLines(path);
        const QString inicio =
            "<html>|<head>|<title>FLUXO DE CAIXA - CONTAS A RECEBER</title>|<p><font face='Arial'>|<center><b>FLUXO "
            "DE CAIXA - CONTAS A RECEBER</b>|<hr>|" +
            r->lbldata->text() +
            "|<br>|Fenvora organizando a sua vida financeira!<br><br>|</center></font></p>|"
            "<table border='2' align='center'>|";
        // The first twelve lines are the fixed head: title, centred caption, the date line, the
        // tagline and the opening of the table.
        QCOMPARE(lines.mid(0, 12).join('|'), inicio);
        const int fim = int(lines.indexOf("</table>"));
        QVERIFY(fim > 0);
        // After the table comes the statistics block, with the summary, the generated date and
        // time, the escaped company name, the slogan and the closing link.
        QCOMPARE(lines.mid(fim + 1).join('|'),
                 "<p><font face='Arial'><center>|<br><b>Estatísticas</b><hr>" + r->txtinfop2 + "<hr><br>|Gerado " +
                     fmt::longDate(appclock::today()) + u(" às ") + fmt::longTime(appclock::time()) +
                     "<br>|<br>|<b>Loja &amp; Cia</b><br>|<br>|" + settings::get(settings::key::Slogan) +
                     "<br>|<p><a href='" + report::closingSite() + "'>" + report::closingSite() +
                     "</a></p><br>|</center></font></p>");
        // A one-ledger page has no payables heading.
        QVERIFY(!lines.join('|').contains("CONTAS A PAGAR:"));

        // Both lists, the payables empty: its heading and no table.
        w = abrir("geral");
        w->cbobanco->setCurrentIndex(0);
        w->cmdnatela->click();
        settle();
        dlg::answer(path);
        dlg::answer(dlg::No);
        QVERIFY(r->salvarhtml());
        const QString geral = textfile::readLines(path).join('|');
        // With the payables empty, their heading is written with no table, so only the receivables
        // table appears and the statistics block appears once.
        QVERIFY(geral.contains("</center></font></p>|<br><b>CONTAS A PAGAR:<br><br></b>|<br><b>CONTAS A RECEBER:"
                               "<br><br></b>|<table border='2' align='center'>||<tr>"));
        QCOMPARE(geral.count("<table"), 1);
        QCOMPARE(geral.count("Estatísticas"), 1);
    }

    // A failed write is told and the success question is not asked; a
    // cancelled dialog writes and asks nothing.
    void failedSave()
    {
        add(Livro::Pagar, {});
        abrir("pagar")->cmdnatela->click();
        settle();
        auto *r = forms::form<frmfluxo>();
        // An empty answer means the dialog was cancelled: nothing is written and no other dialog
        // follows.
        dlg::answer(QString());
        QVERIFY(!r->salvarhtml());
        QCOMPARE(dlg::shown().size(), 1);
        // A path in a missing folder makes the write fail; one error message follows the file
        // dialog, and the "Visualizar" question is never asked.
        dlg::answer(testenv::root() + "/no/such/folder/x.html");
        QVERIFY(!r->salvarhtml());
        QCOMPARE(dlg::shown().size(), 3);
        QVERIFY(dlg::shown().last().text.startsWith(u("Ocorreu o seguinte erro ao tentar salvar o arquivo: ")));
        // The progress bar is hidden again after the failure.
        QVERIFY(r->barraprogresso->isHidden());
    }

    // The printout of both ledgers on the recording canvas.
    void printBoth()
    {
        auto rec = printing::record();
        std::vector<QStringList> pagar, receber;
        // Forty payables make the list run over several pages.
        for (int i = 0; i < 40; ++i)
            pagar.push_back({"02/04/2024", "Aluguel " + QString::number(i) + " ", "D ", "Alfa ", "10/05/2024 ",
                             "R$ 10,00 ", "Pendente ", "Caixa ", "obs "});
        // A long centre pushes the document to its column on the next line.
        receber.push_back({"03/04/2024", QString(35, 'W') + " ", "DOC9 ", "Beta ", "11/05/2024 ", "R$ 5,00 ",
                           u("Concluído "), "Banco ", "x "});
        const auto mp = modelo(Livro::Pagar, pagar);
        const auto mr = modelo(Livro::Receber, receber);
        fluxo::Impressao imp;
        imp.legenda = "FLUXO DE CAIXA - GERAL";
        imp.subtitulo = "Previsão entre";
        imp.totais = "Total de receitas: R$ 5,00 - Total de despesas: R$ 400,00 - Saldo: R$ -395,00";
        imp.pagar = mp.get();
        imp.receber = mr.get();
        std::unique_ptr<printing::Canvas> p = printing::defaultPrinter();
        fluxo::imprimir(*p, imp);
        // The document is ended exactly once.
        QCOMPARE(rec->ended, 1);

        int ultima = 0;
        for (const printing::Printed &i : rec->items)
            ultima = std::max(ultima, i.page);
        QVERIFY(ultima >= 3);
        // Every row's four lines are on one page: the break is tested before a row only.
        const int limite = int(std::lround(rec->height - 1000));
        for (int page = 1; page <= ultima; ++page) {
            const QStringList t = texts(*rec, page);
            for (int k = 0; k < t.size(); ++k)
                if (t[k].startsWith("Aluguel"))
                    QVERIFY(t.mid(k).join('|').contains(u("Informações Adicionais: obs")));
        }
        for (const printing::Printed &i : rec->items)
            if (i.kind == printing::Printed::Text && i.text == "02/04/2024")
                QVERIFY(i.y < limite);

        // The receivables section starts on a page with no payables on it; the page footers show
        // that page and the one before.
        const printing::Printed *titulo = achar(*rec, "FLUXO DE CAIXA - GERAL (contas a receber)");
        QVERIFY(titulo);
        const int pr = titulo->page;
        QVERIFY(!texts(*rec, pr).join('|').contains("Aluguel"));
        QVERIFY(achar(*rec, "FENVORA     -    PÁGINA: " + QString::number(pr)));
        QVERIFY(achar(*rec, "FENVORA     -    PÁGINA: " + QString::number(pr - 1)));
        QCOMPARE(achar(*rec, "FLUXO DE CAIXA - GERAL (contas a pagar)")->page, 1);

        // The 35-letter centre leaves no room, so DOC9 is printed lower down.
        const printing::Printed *centro = achar(*rec, QString(35, 'W'));
        const printing::Printed *doc = achar(*rec, "DOC9");
        QVERIFY(centro && doc);
        QVERIFY(doc->y > centro->y);
        QCOMPARE(achar(*rec, "Valor: R$ 5,00")->page, pr);

        const printing::Printed *est = achar(*rec, u("Estatísticas"));
        QVERIFY(est);
        QStringList t = texts(*rec, est->page);
        t.removeAll(QString());
        const int k = int(t.indexOf(u("Estatísticas")));
        // With empty texts removed, the statistics are the title, a rule of 87 underscores, the
        // totals, another rule and the generated line.
        QCOMPARE(t.mid(k, 5), (QStringList{u("Estatísticas"), QString(87, '_'), imp.totais, QString(87, '_'),
                                           u("Gerado ") + fmt::longDate(appclock::today()) + u(" às ") +
                                               fmt::longTime(appclock::time())}));
    }

    // The one-ledger print through the report writer carries the caption in
    // capitals; a failed printout releases the busy window, abandons the
    // document and says so.
    void windowPrints()
    {
        add(Livro::Pagar, {});
        abrir("pagar")->cmdnatela->click();
        settle();
        auto *r = forms::form<frmfluxo>();
        auto rec = printing::record();
        r->cmdimprimir->click();
        // The report writer prints the caption in capitals on a landscape page.
        QVERIFY(achar(*rec, "FLUXO DE CAIXA - CONTAS A PAGAR"));
        QCOMPARE(rec->setup.orientation, QPageLayout::Landscape);
        QVERIFY(!busy::active());
        // After printing, column 1 of the list still has a width above zero.
        QVERIFY(r->lstpagar->columnWidth(1) > 0);

        abrir("geral")->cmdnatela->click();
        settle();
        const int antes = int(dlg::shown().size());
        rec = printing::record();
        // failAt makes the recording fail during the general printout.
        rec->failAt = 12;
        r->cmdimprimir->click();
        // A failed printout is abandoned rather than ended, releases the busy window and adds one
        // critical message.
        QCOMPARE(rec->ended, 0);
        QCOMPARE(rec->abandoned, 1);
        QVERIFY(!busy::active());
        QCOMPARE(dlg::shown().size(), antes + 1);
        QCOMPARE(dlg::shown().last().text, modimpressao::textoErroImpressao());
        QCOMPARE(dlg::shown().last().style, int(dlg::Critical));

        // Without rows a list prints its page header alone.
        r->lstpagar->listModel()->clear();
        r->lstreceber->listModel()->clear();
        rec = printing::record();
        r->cmdimprimir->click();
        // Even with both lists empty the document ends, and the receivables section header is
        // still printed.
        QCOMPARE(rec->ended, 1);
        QVERIFY(achar(*rec, "FLUXO DE CAIXA - GERAL (contas a receber)"));
    }
};

FENVORA_TEST_MAIN(FluxoTest)
#include "fluxo_test.moc"
