/*
 * Exercises the bank statement. extrato::montar gathers an account's concluded payables,
 * receivables and bank movements for a period, and extrato::saldos fills the running balance
 * column. The windows frmconfextrato and frmextrato drive the same path, from the chosen
 * parameters to a filled list, totals and period text. The statement window then writes an HTML
 * page and a printout from what it shows. Each test starts from a fresh environment with a fixed
 * clock, and with a name and slogan holding markup characters, so generated stamps are stable and
 * escaping can be seen.
 */
#include "bank/extrato.h"
#include "bank/frmextrato.h"
#include "data/conexao.h"
#include "data/settings.h"
#include "output/impressora.h"
#include "platform/clock.h"
#include "platform/datebox.h"
#include "platform/dialogs.h"
#include "platform/forms.h"
#include "platform/listview.h"
#include "platform/progressbar.h"
#include "platform/textfile.h"
#include "shell/frmmenuspop.h"
#include "testenv.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <algorithm>

namespace {

// Builds a QString from a UTF-8 literal so accented Portuguese texts compare exactly, whatever the
// execution character set.
QString u(const char *s)
{
    return QString::fromUtf8(s);
}

// The status that every counted row carries by default; rows given another status, such as
// pending, are expected to be left out of the statement.
const QString ok = u("Concluído");

// Reads a written file back as lines: the bytes go through textfile::fromAnsi, are split on CRLF,
// and the empty piece after a final CRLF is dropped. A file that cannot be opened yields an empty
// list, so a missing file fails the comparisons instead of crashing.
QStringList linesOf(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QStringList l = textfile::fromAnsi(f.readAll()).split("\r\n");
    if (!l.isEmpty() && l.last().isEmpty())
        l.removeLast();
    return l;
}

// Adds an account row to the banco table with empty information; the opening balance defaults to
// zero.
void conta(const QString &nome, double saldo = 0)
{
    data::insert(data::conexao(), "banco", {{"banco", nome}, {"informacoes", ""}, {"saldo", saldo}});
}

// Adds a payable or a receivable, depending on tabela, with origem naming the account and a
// concluded status unless another is given; dates use the stored year/month/day form.
void livro(const char *tabela, const QString &origem, const QString &dataRow, const QVariant &valor,
           const QString &descricao = QString(), const QString &estatus = ok)
{
    data::insert(
        data::conexao(), tabela,
        {{"estatus", estatus}, {"origem", origem}, {"data", dataRow}, {"valor", valor}, {"descricao", descricao}});
}

// Adds a bank movement of the given kind from origem to destino; the tests pass " - " as destino
// for withdrawals and deposits.
void movimento(const QString &origem, const QString &destino, const QString &dataRow, const QString &tipo,
               const QVariant &valor, const QString &estatus = ok)
{
    data::insert(data::conexao(), "bancario",
                 {{"estatus", estatus},
                  {"origem", origem},
                  {"destino", destino},
                  {"data", dataRow},
                  {"movimento", tipo},
                  {"valor", valor}});
}

// The rows as "ID|Data|Descrição|Valor|Saldo".
QStringList juntar(const std::vector<QStringList> &linhas)
{
    QStringList out;
    for (const QStringList &l : linhas)
        out << l.join('|');
    return out;
}

// Flattens a list model row by row, reading each cell's text, into the same joined form as the
// vector overload, so window contents and montar results compare alike.
QStringList juntar(const ListModel &m)
{
    std::vector<QStringList> linhas;
    for (int r = 0; r < m.rowCount(); ++r) {
        QStringList l;
        for (int c = 0; c < m.columnCount(); ++c)
            l << m.text(r, c);
        linhas.push_back(l);
    }
    return juntar(linhas);
}

// Builds the statement with montar, then runs saldos from a zero start, so the account's opening
// balance never enters the balance column; when t is given, the totals from montar are copied out.
QStringList listar(const QString &nome, const QString &de, const QString &ate, extrato::Totais *t = nullptr)
{
    extrato::Extrato e = extrato::montar(data::conexao(), nome, de, ate);
    extrato::saldos(e.linhas, Money());
    if (t)
        *t = e.totais;
    return juntar(e.linhas);
}

// The statement window filled through the parameters window.
frmextrato *visualizar(const QString &nome, const QDate &d1, const QDate &d2)
{
    // Drives the parameters window as a user would: the account chosen by its text, both dates
    // set, then the view button clicked.
    auto *p = forms::form<frmconfextrato>();
    p->show();
    p->cboorigem->setCurrentIndex(p->cboorigem->findText(nome));
    p->cbodata1->setDate(d1);
    p->cbodata2->setDate(d2);
    p->cmdvisualizar->click();
    // Flushes deferred deletions so that a parameters window closed by the click is really gone
    // before callers check forms::loaded.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Null only when no statement window is loaded at all; an earlier window still counts, which
    // the failed-database check relies on.
    return forms::loaded<frmextrato>() ? forms::form<frmextrato>() : nullptr;
}

} // namespace

class ExtratoTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        testenv::fresh();
        data::abrirconexao();
        // The fixed clock makes the generated-on line of the HTML page predictable.
        appclock::set(QDateTime(QDate(2024, 5, 10), QTime(14, 5, 9)));
        // Markup characters in the name and slogan show whether each output escapes them: the HTML
        // page must carry &lt; and &amp;, the printout the raw text.
        settings::set(settings::key::Nome, u("Bar <do> Zé"));
        settings::set(settings::key::Slogan, u("Contas & contas"));
    }
    void cleanup()
    {
        // Undoes any redirection to a PDF file or a recorder, so the next test prints to the
        // system again.
        printing::printToSystem();
        forms::closeAll();
        // Deferred deletes of closed forms are processed now, so the next test's forms::loaded
        // checks start with no forms.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Payables, then receivables, then the account's own movements, whatever
    // their dates; signs by kind whatever its capitals; a transfer out listed
    // without amount and counted in the movement total; a transfer in,
    // pending rows, other accounts and rows outside the period left out; the
    // opening balance not carried.
    void rowsSignsAndTotals()
    {
        conta("Caixa_1", 5000);
        conta("Caixa21");
        conta("D'Ouro");
        movimento("Caixa_1", " - ", "2024/03/01", "Retirada", 100);
        movimento("Caixa_1", " - ", "2024/03/02", u("Depósito"), 250);
        movimento("Caixa_1", "D'Ouro", "2024/03/03", u("Transferência entre contas"), 40);
        movimento("D'Ouro", "Caixa_1", "2024/03/03", u("Transferência entre contas"), 70);
        movimento("Caixa_1", " - ", "2024/03/04", u("DEPÓSITO"), 0.5);
        movimento("Caixa_1", " - ", "2024/03/04", "Retirada", 9, u("Pendente"));
        livro("receber", "Caixa_1", "2024/03/01", 10.125, "Venda");
        livro("pagar", "Caixa_1", "2024/03/31", 1234.56, "Aluguel");
        livro("pagar", "Caixa_1", "2024/04/01", 1, "Abril");
        livro("pagar", "Caixa21", "2024/03/05", 2, "Outra conta");
        livro("pagar", "Caixa_1", "2024/03/05", 3, "Pendente", u("Pendente"));
        livro("receber", "D'Ouro", "2024/03/05", 4, "Aspas");

        extrato::Totais t;
        // Balance trace from zero: rent gives -1234,56; the sale of 10.125 is shown as +10,13 and
        // brings -1224,43; -100 gives -1324,43; +250 gives -1074,43; the transfer out has empty
        // amount and balance cells and leaves the balance alone; +0.5 gives -1073,93. IDs repeat
        // because each row keeps the id of its own table.
        QCOMPARE(
            listar("Caixa_1", "2024/03/01", "2024/03/31", &t),
            QStringList({u("1|31/03/2024|Aluguel|-1.234,56|-1234,56"), u("1|01/03/2024|Venda|+10,13|-1224,43"),
                         u("1|01/03/2024|Retirada|-100,00|-1324,43"), u("2|02/03/2024|Depósito|+250,00|-1074,43"),
                         u("3|03/03/2024|Transferência entre contas||"), u("5|04/03/2024|DEPÓSITO|+0,50|-1073,93")}));
        // Only the payable inside the period counts: the April one, the other account's and the
        // pending one are left out.
        QCOMPARE(t.despesas, Money::fromDouble(1234.56));
        QCOMPARE(t.receitas, Money::fromDouble(10.125)); // as stored
        // 390.5 is 100 + 250 + 40 + 0.5: withdrawals, deposits and the transfer out are all added
        // without sign.
        QCOMPARE(t.movimento, Money::fromDouble(390.5)); // the transfer out included
        // For the account with a quote in its name: its receivable comes first, then its own
        // transfer out with blank cells; the transfer it received from Caixa_1, id 3, is absent.
        QCOMPARE(listar("D'Ouro", "2024/03/01", "2024/03/31"),
                 QStringList({u("2|05/03/2024|Aspas|+4,00|4"), u("4|03/03/2024|Transferência entre contas||")}));
        // A withdrawal of 100 then a deposit of 250 alone.
        std::vector<QStringList> l{{"1", "", "Retirada", "-100,00", ""}, {"2", "", u("Depósito"), "+250,00", ""}};
        // saldos reads the sign and the amount from the value column and writes each running
        // balance into the last column, without thousands separators and with trailing zeros
        // dropped, as in 150.
        extrato::saldos(l, Money());
        QCOMPARE(juntar(l), QStringList({"1||Retirada|-100,00|-100", u("2||Depósito|+250,00|150")}));
        // The start value carries; an amount stored negative keeps its minus.
        l = {{"1", "", "", "--50,00", ""}, {"2", "", "", "+-1,50", ""}};
        // The first character of each value is the sign and the rest is the amount: 10 minus -50
        // gives 60, then plus -1.50 gives 58,5.
        extrato::saldos(l, Money::fromDouble(10));
        QCOMPARE(juntar(l), QStringList({"1|||--50,00|60", "2|||+-1,50|58,5"}));
    }

    // One day and a reversed range: both take the rows of their days.
    void periods_data()
    {
        QTest::addColumn<QString>("de");
        QTest::addColumn<QString>("ate");
        QTest::addColumn<int>("rows");
        QTest::addColumn<QString>("texto");
        // The day count is the plain difference of the two dates rather than an inclusive count,
        // so a single day gives 0, the reversed range gives -21, and the 1st to the 30th gives 29.
        QTest::newRow("same day") << "2024/03/10"
                                  << "2024/03/10" << 1 << u("Entre 10/03/2024 e 10/03/2024 - Período de 0 dias");
        QTest::newRow("reversed") << "2024/03/31"
                                  << "2024/03/10" << 2 << u("Entre 31/03/2024 e 10/03/2024 - Período de -21 dias");
        QTest::newRow("none") << "2024/04/01"
                              << "2024/04/30" << 0 << u("Entre 01/04/2024 e 30/04/2024 - Período de 29 dias");
    }
    void periods()
    {
        QFETCH(QString, de);
        QFETCH(QString, ate);
        QFETCH(int, rows);
        QFETCH(QString, texto);
        // Three payables on consecutive days; each case counts those in its range, inclusive at
        // both ends, so the reversed range still takes the 10th and the 11th.
        conta("Caixa");
        livro("pagar", "Caixa", "2024/03/09", 1);
        livro("pagar", "Caixa", "2024/03/10", 2);
        livro("pagar", "Caixa", "2024/03/11", 3);
        QCOMPARE(listar("Caixa", de, ate).size(), rows);
        QCOMPARE(extrato::periodo(de, ate), texto);
    }

    // The menu and pop-up items open the parameters window with nothing
    // chosen and the accounts in table order; a missing value is refused;
    // the statement fills the window, replacing an earlier one, and the
    // parameters window closes.
    void windows()
    {
        conta("Zeta");
        conta("Alfa");
        livro("pagar", "Zeta", "2024/03/10", 7.5, "Luz");
        livro("receber", "Alfa", "2024/03/11", 20, "Venda");

        // The item is triggered through the pop-up menu form, as a click would do.
        forms::form<frmmenuspop>()->item("mnuextrato")->trigger();
        QVERIFY(forms::loaded<frmconfextrato>());
        auto *p = forms::form<frmconfextrato>();
        // Accounts appear in insertion order, Zeta before Alfa, not sorted.
        QCOMPARE(p->cboorigem->count(), 2);
        QCOMPARE(p->cboorigem->itemText(0), QString("Zeta"));
        QCOMPARE(p->cboorigem->currentText(), QString());
        QVERIFY(p->cbodata1->isEmpty() && p->cbodata2->isEmpty());
        // Typing a letter does not pick a matching account; the selection stays empty.
        QTest::keyClicks(p->cboorigem, "A");
        QCOMPARE(p->cboorigem->currentText(), QString());

        // With the second date left empty, the click must be refused and nothing opened.
        p->cboorigem->setCurrentIndex(0);
        p->cbodata1->setDate(QDate(2024, 3, 1));
        p->cmdvisualizar->click();
        QCOMPARE(dlg::shownTexts(), QStringList{"Preencha todos os dados!"});
        QCOMPARE(dlg::shown().first().title, QString("Extrato"));
        QCOMPARE(dlg::shown().first().style, int(dlg::Exclamation));
        QVERIFY(!forms::loaded<frmextrato>());
        QVERIFY(forms::loaded<frmconfextrato>());
        dlg::clearShown();

        // A complete choice opens the statement and closes the parameters window.
        frmextrato *w = visualizar("Zeta", QDate(2024, 3, 1), QDate(2024, 3, 31));
        QVERIFY(w && w->isVisible());
        QVERIFY(!forms::loaded<frmconfextrato>());
        QCOMPARE(w->windowTitle(), u("Extrato bancário: Zeta"));
        QCOMPARE(juntar(*w->lstdados->listModel()), QStringList{"1|10/03/2024|Luz|-7,50|-7,5"});
        // The first column's width must come out above zero.
        QCOMPARE(w->lstdados->columnWidthTwips(0) > 0, true);
        QCOMPARE(w->XTab1->count(), 2);
        QCOMPARE(w->lblfiltro->text(), u("Entre 01/03/2024 e 31/03/2024 - Período de 30 dias"));
        // Totals are formatted as currency with separators; only the payable of 7.50 counts for
        // this account.
        QCOMPARE(w->lbldespesa->text(), QString("R$ 7,50"));
        QCOMPARE(w->lblreceita->text(), QString("R$ 0,00"));
        QCOMPARE(w->lblmovimento->text(), QString("R$ 0,00"));

        // A second run reuses the loaded statement window, replacing its title, rows and totals.
        w = visualizar("Alfa", QDate(2024, 3, 1), QDate(2024, 3, 31));
        QCOMPARE(w->windowTitle(), u("Extrato bancário: Alfa"));
        QCOMPARE(juntar(*w->lstdados->listModel()), QStringList{"1|11/03/2024|Venda|+20,00|20"});
        QCOMPARE(w->lbldespesa->text(), QString("R$ 0,00"));
        QCOMPARE(w->lblreceita->text(), QString("R$ 20,00"));
        QVERIFY(dlg::shown().isEmpty());

        // A database that cannot be read: the reason, and the parameters stay.
        data::conexao().exec("DROP TABLE receber");
        // Opens the parameters window again, since it closed after the earlier success.
        abrirextrato();
        p = forms::form<frmconfextrato>();
        // visualizar still returns the earlier statement window because it stays loaded; the error
        // dialog and the unchanged one-row list show that the failed run replaced nothing.
        QVERIFY(visualizar("Alfa", QDate(2024, 3, 1), QDate(2024, 3, 31)));
        QCOMPARE(dlg::shown().size(), 1);
        QVERIFY(dlg::shown().first().text.startsWith("Ocorreu o seguinte erro: "));
        QCOMPARE(dlg::shown().first().title, QString("Erro"));
        QCOMPARE(dlg::shown().first().style, int(dlg::Critical));
        QVERIFY(forms::loaded<frmconfextrato>());
        QCOMPARE(forms::form<frmextrato>()->lstdados->listModel()->rowCount(), 1); // untouched
    }

    void htmlPage()
    {
        conta("Caixa <1>");
        livro("pagar", "Caixa <1>", "2024/03/10", 1234.56, "Luz & gás");
        movimento("Caixa <1>", " - ", "2024/03/11", u("Depósito"), 2000);
        frmextrato *w = visualizar("Caixa <1>", QDate(2024, 3, 1), QDate(2024, 3, 31));
        QVERIFY(w);
        const QString path = testenv::root() + "/x.html";
        // Queued answers feed the dialogs in order: the save dialog receives the path, then the
        // question about opening the file is answered No.
        dlg::answer(path);
        dlg::answer(dlg::No);
        w->cmdhtml->click();
        // The first dialog shown is the save dialog, whose text holds the file filter.
        QCOMPARE(dlg::shown().first().title, u("Salvar relatório de extrato bancário html"));
        QCOMPARE(dlg::shown().first().text, QString("Arquivos HTML(*.html)|*.html"));
        QCOMPARE(dlg::shownTexts().last(),
                 u("Os dados foram salvos com sucesso para arquivo, deseja abrir o arquivo agora?"));
        // The progress bar must be hidden again once the save ends.
        QVERIFY(w->barraprogresso->isHidden());

        const QStringList l = linesOf(path);
        const QStringList head{"<html>",
                               "<head>",
                               u("<title>EXTRATO BANCÁRIO: CAIXA &lt;1&gt;</title>"),
                               "<p><font face='Arial'>",
                               u("<center><b>EXTRATO BANCÁRIO: CAIXA &lt;1&gt;</b>"),
                               "<hr>",
                               "Fenvora organizando a sua vida financeira!<br><br>",
                               "</center></font></p>",
                               "<b>Dados:</b><br>",
                               "<table border='2' align='center'>",
                               "",
                               "<tr>",
                               "<TH nowrap bgcolor='#FFFFCC'>ID</th>",
                               "<TH nowrap bgcolor='#FFFFCC'>Data</th>",
                               u("<TH nowrap bgcolor='#FFFFCC'>Descrição</th>"),
                               "<TH nowrap bgcolor='#FFFFCC'>Valor</th>",
                               "<TH nowrap bgcolor='#FFFFCC'>Saldo</th>",
                               "</tr>"};
        // The account name is escaped and upper-cased in the title and the heading; a blank line
        // follows the table tag.
        QCOMPARE(l.mid(0, head.size()), head);
        QVERIFY(l.contains("<td nowrap>1&nbsp;</td>"));
        QVERIFY(l.contains(u("<td nowrap>Luz &amp; gás&nbsp;</td>")));
        QVERIFY(l.contains("<td nowrap>-1.234,56&nbsp;</td>"));
        // 765,44 is -1234.56 + 2000, the balance after the deposit.
        QVERIFY(l.contains("<td nowrap>765,44&nbsp;</td>"));
        const int end = int(l.indexOf("</table>"));
        QVERIFY(end > 0);
        const QStringList tail{"<br><p><font face='Arial'><center>",
                               u("<br><b>Estatísticas</b></center><hr>"),
                               u("<b>Período filtrado:</b> Entre 01/03/2024 e 31/03/2024 - Período de 30 dias<br>"),
                               "<b>Total de despesas:</b> R$ 1.234,56<br>",
                               "<b>Total de receitas:</b> R$ 0,00<br>",
                               u("<b>Total de movimento bancário:</b> R$ 2.000,00<hr>"),
                               u("<center>Gerado sexta-feira, 10 de maio de 2024 às 14:05:09<br>"),
                               "<br>",
                               u("<b>Bar &lt;do&gt; Zé</b><br>"),
                               "<br>",
                               "Contas &amp; contas<br>",
                               "<p><a href='https://www.fenvora.com.br'>https://www.fenvora.com.br</a></p><br>",
                               "</center></font></p>"};
        // Everything after the table: the period, the totals in currency form, the fixed-clock
        // stamp in long Portuguese form, and the escaped name and slogan.
        QCOMPARE(l.mid(end + 1), tail);

        // A file that cannot be written: the failure, and no success question.
        dlg::clearShown();
        dlg::answer(testenv::root() + "/no/such/folder/x.html");
        // salvarhtml returns false when the file cannot be written; the two dialogs are the save
        // dialog and the error, with no question about opening the file.
        QVERIFY(!w->salvarhtml());
        QCOMPARE(dlg::shown().size(), 2);
        QVERIFY(dlg::shown()[1].text.startsWith("Ocorreu o seguinte erro ao tentar salvar o arquivo: "));
        QVERIFY(w->barraprogresso->isHidden());
    }

    // Two pages: the header and the page number on each, the totals and the
    // closing block once, at the end.
    void printout()
    {
        conta("Caixa");
        // Sixty rows are enough to need two pages.
        for (int i = 0; i < 59; ++i)
            livro("pagar", "Caixa", "2024/03/10", 1, QString("Conta %1").arg(i));
        // A negative stored amount with an 80-character description: the payable's minus before
        // the stored minus gives --123.456.788,99, and the balance -59 + 123456788.99 gives
        // 123456729,99.
        livro("pagar", "Caixa", "2024/03/10", -123456788.99, QString(80, 'W') + "Conta 59");
        frmextrato *w = visualizar("Caixa", QDate(2024, 3, 1), QDate(2024, 3, 31));
        QVERIFY(w);
        auto rec = printing::record();
        // record() swaps the printer for a recorder, so the click yields recorded items that can
        // be inspected.
        w->cmdimprimir->click();
        QVERIFY(dlg::shown().isEmpty());
        QCOMPARE(rec->ended, 1);
        // The page count starts at one and grows by one with each NewPage item.
        int pages = 1;
        for (const printing::Printed &p : rec->items)
            if (p.kind == printing::Printed::NewPage)
                ++pages;
        QCOMPARE(pages, 2);
        QStringList all;
        for (int page = 1; page <= 2; ++page) {
            QStringList texts;
            for (const printing::Printed &p : rec->texts(page))
                texts << p.text;
            // Each page repeats the title, the period and the column headers, and carries its own
            // page number.
            QVERIFY(texts.contains(u("Extrato bancário: Caixa")));
            QVERIFY(texts.contains(u("Período filtrado: Entre 01/03/2024 e 31/03/2024 - Período de 30 dias")));
            QVERIFY(texts.contains(u("Descrição")) && texts.contains("Saldo"));
            QVERIFY(texts.contains(u("FENVORA     -    PÁGINA: ") + QString::number(page)));
            all += texts;
        }
        QVERIFY(all.contains("Conta 0"));
        // The widest row stays on one line, within the page: its description cut.
        const std::vector<printing::Printed> last = rec->texts(2);
        const auto at = [&](const QString &text) {
            return std::find_if(last.begin(), last.end(), [&](const auto &p) { return p.text == text; });
        };
        // Finds the widest row's value and balance on page 2 by their exact texts.
        const auto valor = at("--123.456.788,99"), saldo = at("123456729,99");
        QVERIFY(valor != last.end() && saldo != last.end());
        // Value, balance and the description before the value share one y, so the row stays on a
        // single line.
        QCOMPARE(valor->y, saldo->y);
        QCOMPARE(std::prev(valor)->y, saldo->y);
        QVERIFY(std::prev(valor)->text.startsWith("WWW") && !std::prev(valor)->text.contains("Conta"));
        QCOMPARE(std::prev(valor, 2)->text, QString("10/03/2024"));
        // A separate recorder in Arial 11 measures text widths, so the fit can be checked without
        // printing.
        auto probe = printing::recorder(std::make_shared<printing::Recording>());
        probe->setFontName("Arial");
        probe->setFontSize(11);
        // The balance ends within the page width, and the cut description ends before the value
        // column starts.
        QVERIFY(saldo->x + probe->textWidth(saldo->text) <= rec->width);
        QVERIFY(std::prev(valor)->x + probe->textWidth(std::prev(valor)->text) <= valor->x);
        // The payables total is the stored sum 59 - 123456788.99 = -123456729.99, and it is
        // printed only once.
        QCOMPARE(all.count("Total de despesas: -R$ 123.456.729,99"), 1);
        QCOMPARE(all.count(u("Total de movimento bancário: R$ 0,00")), 1);
        QCOMPARE(all.count("Contas & contas"), 1);
        QCOMPARE(all.last(), QString("Contas & contas"));
        // The totals come after the last row, not on each page.
        QVERIFY(all.indexOf(saldo->text) < all.indexOf("Total de despesas: -R$ 123.456.729,99"));

        // A PDF target in a missing folder makes printing fail, which must show a single critical
        // error.
        printing::printToPdf(testenv::root() + "/no/such/folder/x.pdf");
        w->imprimir();
        QCOMPARE(dlg::shownTexts(), QStringList{u("Ocorreu um erro ao tentar imprimir, verifique se a impressora "
                                                  "está ligada e conectada ao computador")});
        QCOMPARE(dlg::shown().first().style, int(dlg::Critical));
        QCOMPARE(dlg::shown().first().title, QString("Erro"));
    }
};

// Test entry for the class; the generated .moc included after it supplies the meta-object code
// that the Q_OBJECT class in this .cpp needs.
FENVORA_TEST_MAIN(ExtratoTest)
#include "extrato_test.moc"
