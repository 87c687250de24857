/*
 * Exercises the window of balances per account and its date pickers: frmdatabanco takes a period
 * and frmsaldodia takes a final day, and either one fills lstcaixabanco with each account's
 * balance. The window also builds two texts, resumo and estatisticas, each in a plain and an HTML
 * form; it shows them, and the HTML file, the text file and the printout reuse them. Tests check
 * the numbers these give for a small data set, how a failing database empties the window, how
 * saves and prints report cancellation and errors, and how the printout fits lines and breaks
 * pages. Each test starts from a fresh environment with a fixed clock.
 */
#include "bank/frmdatabanco.h"
#include "bank/frmestbanco.h"
#include "data/conexao.h"
#include "data/settings.h"
#include "output/impressora.h"
#include "platform/clock.h"
#include "platform/datebox.h"
#include "platform/dialogs.h"
#include "platform/forms.h"
#include "platform/frmcarregando.h"
#include "platform/listview.h"
#include "platform/progressbar.h"
#include "platform/textfile.h"
#include "shell/frmmenuspop.h"
#include "testenv.h"

#include <QAction>
#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

// Builds a QString from a UTF-8 literal so accented texts compare exactly.
QString u(const char *s)
{
    return QString::fromUtf8(s);
}

// The window's caption, which is also the expected heading of the files and the printout.
const QString kCaption = u("Estatisticas de Caixa/Banco por périodo");

// Raw file bytes, or an empty array if the file cannot be opened, so a missing file fails the
// comparisons.
QByteArray bytesOf(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Decodes the bytes through textfile::fromAnsi and splits on CRLF, dropping the empty piece after
// a final CRLF.
QStringList linesOf(const QString &path)
{
    QStringList l = textfile::fromAnsi(bytesOf(path)).split("\r\n");
    if (!l.isEmpty() && l.last().isEmpty())
        l.removeLast();
    return l;
}

// Each list row as its cell texts joined by '|', so a whole row compares at once.
QStringList rows(const ListView *l)
{
    QStringList out;
    const ListModel *m = l->listModel();
    for (int r = 0; r < m->rowCount(); ++r) {
        QStringList row;
        for (int c = 0; c < m->columnCount(); ++c)
            row << m->text(r, c);
        out << row.join('|');
    }
    return out;
}

// Three accounts, one with markup in its information and one with a quote
// in its name, and a few concluded rows of March 2024.
void exemplo()
{
    data::Database &db = data::conexao();
    data::insert(db, "banco", {{"banco", "Caixa"}, {"informacoes", "Dinheiro"}, {"saldo", 1500}});
    data::insert(db, "banco", {{"banco", "Banco_1"}, {"informacoes", "Conta <corrente> & cia"}, {"saldo", 1234.5}});
    data::insert(db, "banco", {{"banco", "D'Ouro"}, {"informacoes", ""}, {"saldo", 10}});
    const QString ok = u("Concluído");
    // With these rows, Caixa ends the period at 1500 - 100 - 300 = 1100, Banco_1 at 1234.5 + 300 -
    // 20.25 = 1514.25, and D'Ouro at 10 + 5 = 15.
    data::insert(db, "pagar", {{"estatus", ok}, {"origem", "Caixa"}, {"data", "2024/03/10"}, {"valor", 100}});
    data::insert(db, "receber", {{"estatus", ok}, {"origem", "D'Ouro"}, {"data", "2024/03/15"}, {"valor", 5}});
    data::insert(db, "bancario",
                 {{"estatus", ok},
                  {"origem", "Caixa"},
                  {"destino", "Banco_1"},
                  {"data", "2024/03/06"},
                  {"movimento", u("Transferência entre contas")},
                  {"valor", 300}});
    data::insert(db, "bancario",
                 {{"estatus", ok},
                  {"origem", "Banco_1"},
                  {"destino", " - "},
                  {"data", "2024/03/05"},
                  {"movimento", "Retirada"},
                  {"valor", 20.25}});
}

frmestbanco *janela()
{
    // Gets the balance window from forms::form and shows it; no data is loaded until geral or
    // nodia runs.
    auto *w = forms::form<frmestbanco>();
    w->show();
    return w;
}

// The window after the period of March 2024.
frmestbanco *marco()
{
    exemplo();
    frmestbanco *w = janela();
    // Runs the period directly, skipping the picker, with dates in the stored year/month/day form.
    w->geral("2024/03/01", "2024/03/31");
    return w;
}

// Splits on CRLF and keeps the empty pieces, so multi-line texts compare line by line with file
// contents.
QStringList split(const QString &text)
{
    return text.split("\r\n");
}

} // namespace

class FrmestbancoTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        testenv::fresh();
        data::abrirconexao();
        // The fixed clock keeps the generated-on lines stable.
        appclock::set(QDateTime(QDate(2024, 5, 10), QTime(14, 5, 9)));
        // Markup in the name and slogan checks escaping in HTML against the raw text in the other
        // outputs.
        settings::set(settings::key::Nome, u("Bar <do> Zé"));
        settings::set(settings::key::Slogan, u("Contas & contas"));
    }
    void cleanup()
    {
        // Undoes any redirection to a PDF file or a recorder, so the next test prints to the
        // system again.
        printing::printToSystem();
        forms::closeAll();
        // Deferred deletes of closed forms are processed, so no form stays loaded into the next
        // test.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The pop-up items open the pickers with empty dates; an empty date is
    // refused with a message; a chosen one fills the balance window and the
    // picker closes.
    void pickers()
    {
        exemplo();
        frmmenuspop *menu = forms::form<frmmenuspop>();
        // The balance menu item opens the period picker with both dates empty.
        menu->item("mnuestbanco")->trigger();
        QVERIFY(forms::loaded<frmdatabanco>());
        frmdatabanco *p = forms::form<frmdatabanco>();
        QVERIFY(p->isVisible());
        QCOMPARE(p->windowTitle(), u("Selecionar data"));
        QVERIFY(p->cbodata1->isEmpty() && p->cbodata2->isEmpty());
        p->cbodata1->setDate(QDate(2024, 3, 1));
        // With only the start date, the click is refused: the picker stays open and no balance
        // window is loaded.
        p->cmdvisualizar->click();
        QCOMPARE(dlg::shownTexts(), QStringList{u("Selecione a data inicial e a data final!")});
        QCOMPARE(dlg::shown().first().title, QString("Data"));
        QCOMPARE(dlg::shown().first().style, int(dlg::Exclamation));
        QVERIFY(!forms::loaded<frmestbanco>());
        QVERIFY(p->isVisible());

        p->cbodata2->setDate(QDate(2024, 3, 31));
        p->cmdvisualizar->click();
        // Flushes the deferred deletion of the picker closed by the click before checking that it
        // is gone.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!forms::loaded<frmdatabanco>());
        frmestbanco *w = forms::form<frmestbanco>();
        QVERIFY(w->isVisible());
        // One row for each of the three sample accounts.
        QCOMPARE(w->lstcaixabanco->listModel()->rowCount(), 3);
        QVERIFY(w->estatisticas().texto.startsWith(u("Filtrado entre as datas:\r\n01/03/2024 e 31/03/2024\r\n")));

        dlg::clearShown();
        // The day balance item opens frmsaldodia, a one-date picker with its own title and button
        // text.
        menu->item("mnusaldobanco")->trigger();
        frmsaldodia *s = forms::form<frmsaldodia>();
        QVERIFY(s->isVisible());
        QCOMPARE(s->windowTitle(), u("Selecione o dia final"));
        QCOMPARE(s->cmdvisualizar->text(), u("Visualizar saldo"));
        // Clicking with no date shows that picker's own refusal message.
        s->cmdvisualizar->click();
        QCOMPARE(dlg::shownTexts(), QStringList{u("Selecione a data final!")});
        s->cbodata1->setDate(QDate(2024, 3, 5));
        s->cmdvisualizar->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!forms::loaded<frmsaldodia>());
        // The day form replaces the period's result; the transfer of the 6th is not in it.
        QVERIFY(w->estatisticas().texto.startsWith(u("Saldo em caixa até o dia: 05/03/2024\r\n\r\nTotal")));
        // Caixa's balance up to the 5th is its opening 1500, because the payable of the 10th and
        // the transfer of the 6th come later.
        QCOMPARE(w->lstcaixabanco->listModel()->text(0, 1), QString("R$ 1.500,00"));
    }

    // What the window shows after a run: the rows, the last one selected,
    // the four texts, and no busy window left.
    void runFillsTheWindow()
    {
        frmestbanco *w = marco();
        QCOMPARE(w->windowTitle(), kCaption);
        // Balance column from each opening balance plus the period's movements: Caixa 1500 - 100 -
        // 300, Banco_1 1234.5 + 300 - 20.25, D'Ouro 10 + 5; the transfer moves money from one
        // listed account to another.
        QCOMPARE(rows(w->lstcaixabanco),
                 (QStringList{"Caixa|R$ 1.100,00|Dinheiro|R$ 1.500,00",
                              "Banco_1|R$ 1.514,25|Conta <corrente> & cia|R$ 1.234,50", "D'Ouro|R$ 15,00||R$ 10,00"}));
        QCOMPARE(w->lstcaixabanco->listModel()->headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(),
                 u("Saldo(no período)"));
        // After filling, the last row is the selected one.
        QCOMPARE(w->lstcaixabanco->selectedRow(), 2);
        // The statistics count payables, receivables, withdrawals and deposits, but not transfers:
        // 5 - 100 - 20.25 + 0 = -115.25. The day count is the plain difference of the dates, 30
        // for the 1st to the 31st.
        QCOMPARE(w->estatisticas().texto, u("Filtrado entre as datas:\r\n01/03/2024 e 31/03/2024\r\n"
                                            "Período de 30 dia(s)\r\n\r\n"
                                            "Total de despesas: R$ 100,00\r\nTotal de receitas: R$ 5,00\r\n\r\n"
                                            "Retiradas: R$ 20,25\r\nDepósitos: R$ 0,00\r\nSaldo: -R$ 115,25"));
        // The summary shows the opening balance unformatted (1500), and the movement as current
        // minus opening: 1100 - 1500 = -400.
        QVERIFY(w->resumo().texto.startsWith(u("Caixa/Banco: Caixa(Dinheiro)\r\n"
                                               "O saldo neste banco inicio com R$ 1500\r\n"
                                               "O saldo atual é R$ 1.100,00\r\n"
                                               "Movimentação de R$ -400,00\r\n.\r\n")));
        // The HTML summary escapes the markup in the account's information.
        QVERIFY(w->resumo().html.contains("<b>Caixa/Banco:</b> Banco_1(Conta &lt;corrente&gt; &amp; cia)<br>"));
        // The text panes show the texts with CRLF turned into LF; the statistics HTML pane shows
        // the HTML source as plain text, and both HTML panes stay hidden.
        QCOMPARE(w->txtresucaixa->toPlainText(), QString(w->resumo().texto).replace("\r\n", "\n"));
        QCOMPARE(w->txtesthtml->toPlainText(), QString(w->estatisticas().html).replace("\r\n", "\n"));
        QVERIFY(w->txtresumohtml->isHidden() && w->txtesthtml->isHidden());
        // The busy window must not be left visible after a run.
        QVERIFY(!busy::window()->isVisible());
    }

    void emptyBancoTable()
    {
        frmestbanco *w = janela();
        // A day run with no accounts gives no rows, an empty summary, and statistics holding only
        // the day header.
        w->nodia("2024/03/31");
        QCOMPARE(w->lstcaixabanco->listModel()->rowCount(), 0);
        QCOMPARE(w->resumo().texto, QString());
        QCOMPARE(w->resumo().html, QString());
        QCOMPARE(w->estatisticas().texto, u("Saldo em caixa até o dia: 31/03/2024\r\n\r\n"));
        QCOMPARE(w->estatisticas().html, u("<b>Saldo em caixa até o dia:</b> 31/03/2024<br>"));
        QVERIFY(dlg::shown().isEmpty());
    }

    // A database that fails during a run leaves nothing that could be saved
    // and says why.
    void failedRunEmptiesTheWindow()
    {
        frmestbanco *w = marco();
        QCOMPARE(w->lstcaixabanco->listModel()->rowCount(), 3);
        // Dropping pagar makes the next run fail.
        data::conexao().exec("DROP TABLE pagar");
        w->geral("2024/03/01", "2024/03/31");
        // The failed run clears the rows, both texts in both forms, and the statistics pane, so a
        // later save has nothing stale to write.
        QCOMPARE(w->lstcaixabanco->listModel()->rowCount(), 0);
        QVERIFY(w->resumo().texto.isEmpty() && w->resumo().html.isEmpty());
        QVERIFY(w->estatisticas().texto.isEmpty() && w->estatisticas().html.isEmpty());
        QVERIFY(w->txtest->toPlainText().isEmpty());
        QCOMPARE(dlg::shown().size(), 1);
        QVERIFY(dlg::shown().first().text.startsWith("Ocorreu o seguinte erro: "));
        // The prefix is 25 characters long, so a length above 26 shows that the database's reason
        // was appended.
        QVERIFY(dlg::shown().first().text.size() > 26);
        QCOMPARE(dlg::shown().first().title, QString("Erro"));
        QCOMPARE(dlg::shown().first().style, int(dlg::Critical));
        QVERIFY(!busy::window()->isVisible());
    }

    void htmlPage()
    {
        frmestbanco *w = marco();
        const QString path = testenv::root() + "/e.html";
        // Queued answers: the path for the save dialog, then No to opening the saved file.
        dlg::answer(path);
        dlg::answer(dlg::No);
        w->cmdhtml->click();
        QCOMPARE(dlg::shown().first().title, u("Salvar estatísticas em html"));
        QCOMPARE(dlg::shown().first().text, QString("Arquivos HTML(*.html)|*.html"));
        QCOMPARE(dlg::shownTexts().last(),
                 u("Os dados foram salvos com sucesso para arquivo, deseja abrir o arquivo agora?"));

        const QStringList l = linesOf(path);
        QStringList expected{"<html>",
                             "<head>",
                             u("<title>ESTATISTICAS DE CAIXA/BANCO POR PÉRIODO</title>"),
                             "<p><font face='Arial'>",
                             "<center><b>" + kCaption + "</b>",
                             "<hr>",
                             "Fenvora organizando a sua vida financeira!<br><br>",
                             "</center></font></p>",
                             "<table border='2' align='center'>",
                             "",
                             "<tr>",
                             "<TH nowrap bgcolor='#FFFFCC'>Banco/Caixa</th>",
                             u("<TH nowrap bgcolor='#FFFFCC'>Saldo(no período)</th>"),
                             u("<TH nowrap bgcolor='#FFFFCC'>Informações</th>"),
                             "<TH nowrap bgcolor='#FFFFCC'>Saldo(Inicial)</th>",
                             "</tr>"};
        // The caption is upper-cased in the title, and the table header uses the list's column
        // titles.
        QCOMPARE(l.mid(0, expected.size()), expected);
        QVERIFY(l.contains("<td nowrap>Conta &lt;corrente&gt; &amp; cia&nbsp;</td>"));
        const int end = int(l.indexOf("</table>"));
        QVERIFY(end > 0);
        // After the table come the summary and statistics HTML, split on CRLF, each under its
        // upper-case heading, then the fixed-clock stamp and the escaped name and slogan.
        expected = QStringList{"<BR><B>RESUMO DE CAIXA</B><BR>"} + split(w->resumo().html) +
                   QStringList{u("<BR><B>ESTATÍSTICAS</B><BR>")} + split(w->estatisticas().html) +
                   QStringList{"<br><p><font face='Arial'><center>",
                               u("Gerado sexta-feira, 10 de maio de 2024 às 14:05:09<br>"),
                               "<br>",
                               u("<b>Bar &lt;do&gt; Zé</b><br>"),
                               "<br>",
                               "Contas &amp; contas<br>",
                               "<p><a href='https://www.fenvora.com.br'>https://www.fenvora.com.br</a></p><br>",
                               "</center></font></p>"};
        QCOMPARE(l.mid(end + 1), expected);
        // The page is written with no body tag and no closing html tag, and this check pins that
        // form.
        QVERIFY(!bytesOf(path).contains("<body") && !bytesOf(path).contains("</html>"));
    }

    void textFile()
    {
        frmestbanco *w = marco();
        const QString path = testenv::root() + "/e.txt";
        dlg::answer(path);
        // Yes to opening the file, which must call the desktop opener once with the path.
        dlg::answer(dlg::Yes);
        w->cmdtxt->click();
        QCOMPARE(dlg::shown().first().title, u("Salvar estatística em txt"));
        QCOMPARE(dlg::shown().first().text, QString("Arquivos de Texto(*.txt)|*.txt"));
        // Each column is padded to its widest cell plus two spaces: "Banco/Caixa" has 11
        // characters, so its column is 13 wide, and the information column follows "Conta
        // <corrente> & cia" at 22; asterisks fill each header's width.
        const QStringList expected =
            QStringList{kCaption,
                        "",
                        "Fenvora organizando a sua vida financeira!",
                        "",
                        u("Banco/Caixa  Saldo(no período)  Informações             Saldo(Inicial)  "),
                        u("***********  *****************  **********************  **************  "),
                        u("Caixa        R$ 1.100,00        Dinheiro                R$ 1.500,00     "),
                        u("Banco_1      R$ 1.514,25        Conta <corrente> & cia  R$ 1.234,50     "),
                        u("D'Ouro       R$ 15,00                                   R$ 10,00        "),
                        "",
                        "RESUMO DE CAIXA"} +
            split(w->resumo().texto) + QStringList{"", u("ESTATÍSTICAS")} + split(w->estatisticas().texto) +
            QStringList{"",
                        u("Gerado sexta-feira, 10 de maio de 2024 às 14:05:09"),
                        "",
                        u("Bar <do> Zé"),
                        "",
                        "Contas & contas",
                        "https://www.fenvora.com.br"};
        QCOMPARE(linesOf(path), expected);
        QCOMPARE(testenv::desktopCalls(), QStringList({"open " + path}));
    }

    void cancelAndUnwritableFile()
    {
        frmestbanco *w = marco();
        // An empty answer is how the test gives a cancelled save dialog: salvartxt returns false,
        // nothing else is shown, and no file is written.
        dlg::answer(QString()); // cancelled
        QVERIFY(!w->salvartxt());
        QCOMPARE(dlg::shown().size(), 1);
        QCOMPARE(dlg::shown().first().kind, QString("save"));
        QVERIFY(QDir(testenv::root()).entryList({"*.txt", "*.html"}).isEmpty());

        dlg::clearShown();
        dlg::answer(testenv::root() + "/no/such/folder/e.html");
        // A missing folder makes the write fail: the save dialog, then a critical error, and the
        // progress bar hidden again.
        QVERIFY(!w->salvarhtml());
        QCOMPARE(dlg::shown().size(), 2);
        QVERIFY(dlg::shown()[1].text.startsWith("Ocorreu o seguinte erro ao tentar salvar o arquivo: "));
        QCOMPARE(dlg::shown()[1].style, int(dlg::Critical));
        QVERIFY(w->barraprogresso->isHidden());
    }

    // The printout line by line: the caption in 12-point bold over a rule of
    // "_" that fits the printable width, four lines per account, the
    // summary, the statistics and the closing rule in 10 points.
    void printout()
    {
        frmestbanco *w = marco();
        // Row 0 is selected before printing, yet after printing the last row is selected.
        w->lstcaixabanco->selectRow(0);
        auto rec = printing::record();
        w->cmdimprimir->click();
        QCOMPARE(rec->begun, 1);
        QCOMPARE(rec->ended, 1);
        QVERIFY(dlg::shown().isEmpty());
        QCOMPARE(w->lstcaixabanco->selectedRow(), 2);

        const std::vector<printing::Printed> t = rec->texts(1);
        QCOMPARE(t.front().text, kCaption);
        QCOMPARE(t.front().size, 12.0);
        QVERIFY(t.front().bold);
        // A rule is one text of marks.
        const auto isRule = [](const QString &s) { return !s.isEmpty() && s.count(u'_') == s.size(); };
        QStringList lines; // the texts of each printed line
        std::vector<double> ys;
        int rule = 0;
        // Groups the recorded texts into lines by y: a text at a new y starts a line, and one at
        // the same y joins the last. Rules are skipped, except that the first one, met right after
        // the caption line, gives its mark count and must start at x 0 in 12 points.
        for (const printing::Printed &p : t) {
            if (isRule(p.text)) {
                if (ys.size() == 1) { // the first rule
                    rule = int(p.text.size());
                    QCOMPARE(p.x, 0.0);
                    QCOMPARE(p.size, 12.0);
                }
                continue;
            }
            if (ys.empty() || p.y != ys.back()) {
                lines << p.text;
                ys.push_back(p.y);
            } else {
                lines.last() += p.text;
            }
        }
        // The rule holds the largest number of marks that fit from position 0.
        auto probe = printing::recorder(std::make_shared<printing::Recording>());
        probe->setFontSize(12);
        probe->setBold(true);
        const double mark = probe->textWidth("_");
        // The mark count is the printable width divided by one mark's width, rounded down; the
        // small epsilon keeps an exact fit from being rounded one mark short.
        QCOMPARE(rule, int((rec->width + 1e-6) / mark));

        // Four lines per account, each joining a label and its value from separate texts.
        const QStringList head{kCaption,
                               "Caixa/Banco",
                               "Caixa/Banco: Caixa",
                               u("Saldo(no período): R$ 1.100,00"),
                               u("Informações: Dinheiro"),
                               "Saldo(inicial): R$ 1.500,00",
                               "Caixa/Banco: Banco_1",
                               u("Saldo(no período): R$ 1.514,25"),
                               u("Informações: Conta <corrente> & cia"),
                               "Saldo(inicial): R$ 1.234,50",
                               "Caixa/Banco: D'Ouro",
                               u("Saldo(no período): R$ 15,00"),
                               u("Informações: "),
                               "Saldo(inicial): R$ 10,00",
                               "RESUMO DE CAIXA",
                               "Caixa/Banco: Caixa(Dinheiro)"};
        QCOMPARE(lines.mid(0, head.size()), head);
        QVERIFY(lines.contains(u("ESTATÍSTICAS")));
        QCOMPARE(lines.last(), u("Saldo: -R$ 115,25"));
        // Every text except the caption, and except the first rule above the second line, is
        // printed in 10 points.
        for (const printing::Printed &p : t)
            if (p.text != kCaption && !(isRule(p.text) && p.y < ys[1]))
                QCOMPARE(p.size, 10.0);
        // The closing rule follows the last statistics line.
        QVERIFY(isRule(t.back().text));
        QVERIFY(t.back().y > ys.back());
        QCOMPARE(t.back().size, 10.0);
    }

    // A short page: every line that would cross its foot starts a new page.
    void longPrintoutBreaksPages()
    {
        frmestbanco *w = marco();
        // A recording page whose texts must all stay above y 2000, which forces several page
        // breaks.
        auto rec = printing::record(11186, 2000);
        w->imprimir();
        QCOMPARE(rec->ended, 1);
        int pages = 1;
        for (const printing::Printed &p : rec->items) {
            if (p.kind == printing::Printed::NewPage)
                ++pages;
            if (p.kind == printing::Printed::Text)
                QVERIFY2(p.y < 2000, qPrintable(p.text));
        }
        QVERIFY(pages > 3);
        // The last text of the last page is the closing rule.
        const QString last = rec->texts(pages).back().text;
        QVERIFY(last.size() > 50 && last.count(u'_') == last.size());
    }

    void pdfAndFailedPrint()
    {
        frmestbanco *w = marco();
        const QString pdf = testenv::root() + "/e.pdf";
        // With a PDF target, printing writes a file that starts with the PDF signature and shows
        // no dialog.
        printing::printToPdf(pdf);
        w->imprimir();
        QVERIFY(dlg::shown().isEmpty());
        QVERIFY(bytesOf(pdf).startsWith("%PDF"));

        // A PDF target in a missing folder makes printing fail, which must show a single critical
        // error.
        printing::printToPdf(testenv::root() + "/no/such/folder/e.pdf");
        w->imprimir();
        QCOMPARE(dlg::shownTexts(), QStringList{u("Ocorreu um erro ao tentar imprimir, verifique se a impressora "
                                                  "está ligada e conectada ao computador")});
        QCOMPARE(dlg::shown().first().style, int(dlg::Critical));
        QCOMPARE(dlg::shown().first().title, QString("Erro"));
    }
};

// Test entry for the class; the generated .moc included after it supplies the meta-object code for
// this file's Q_OBJECT class.
FENVORA_TEST_MAIN(FrmestbancoTest)
#include "frmestbanco_test.moc"
