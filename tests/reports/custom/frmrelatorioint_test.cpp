/*
 * Qt Test cases for the integrated report window, which the generator fills and which then saves
 * HTML or text, or prints. Each case builds the window with relatorio: nothing included, one
 * receivables row for a single customer, or the bank movements. Save dialogs and questions are
 * answered by answers queued with dlg::answer, and files are read back by linhasDe, which insists
 * on CR LF line ends. Printing goes to a recorder whose texts are checked for page, position and
 * size. init sets a fixed clock and a name and slogan containing <, > and &, so the cases can
 * check both the escaped HTML and the raw text.
 */
#include "data/settings.h"
#include "integrado_fixture.h"
#include "output/impressora.h"
#include "output/modimpressao.h"
#include "platform/clock.h"
#include "platform/datebox.h"
#include "platform/dialogs.h"
#include "platform/forms.h"
#include "platform/frmcarregando.h"
#include "platform/listview.h"
#include "platform/progressbar.h"
#include "platform/textfile.h"
#include "reports/custom/frmgeradorret.h"
#include "reports/custom/frmrelatorioint.h"
#include "testenv.h"

#include <QCheckBox>
#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <algorithm>
#include <cmath>

using fixture::u;
using integrado::Livro;
using printing::Printed;

namespace {

// Reads a saved report as lines: a file that cannot be opened gives an empty list, and a trailing
// CR LF leaves no empty last line, e.g. "a\r\nb\r\n" gives {"a", "b"}.
QStringList linhasDe(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = f.readAll();
    // The two counts agree only when every LF follows a CR; any bare LF yields a sentinel line
    // that no expected list contains.
    if (bytes.count('\n') != bytes.count("\r\n"))
        return {"(line ends other than CR LF)"};
    QStringList l = textfile::fromAnsi(bytes).split("\r\n");
    if (!l.isEmpty() && l.last().isEmpty())
        l.removeLast();
    return l;
}

// Runs the generator into the result window: nothing included, or the
// receivables of the customer "Bia <e> Cia" (one row), or the bank movements.
enum class Conteudo { Vazio, Bia, Banco };
// The Bia case switches the customer list on before adding the name, so the filter applies and
// exactly one receivable remains.
frmrelatorioint *relatorio(Conteudo c)
{
    auto *g = forms::form<frmgeradorret>();
    g->show();
    if (c == Conteudo::Bia) {
        g->receber.incluir->click();
        g->lista("cliente")->chk->click();
        g->adicionar("cliente", "Bia <e> Cia");
    } else if (c == Conteudo::Banco) {
        g->bancario.incluir->click();
    }
    g->cmdnatela->click();
    return forms::form<frmrelatorioint>();
}

// The title shared by the HTML title tag and the centred heading.
const QString kTitulo = u("RELATÓRIO - INTEGRADO - Despesas, Receitas e Movimento Bancário");
const QString kNaoPagar = u("Contas a pagar - débitos, não incluído no relatório!");
const QString kNaoReceber = u("Contas a receber - créditos, não incluído no relatório!");
const QString kNaoBanco = u("Movimento bancário, não incluído no relatório!");
const QStringList kResumoBia{u("Datas incluídas: Todas, não filtrada."), u("Clientes Incluídos: Bia <e> Cia"),
                             u("Conta origem incluídas: Todas, não filtrada."),
                             u("Centro de lucros incluídos: Todos, não filtrado."),
                             u("Estatus: Pendentes e Conluídos")};

// Closing block of the HTML page: the generation time from the fixed clock, then the escaped name
// and slogan and a fixed paragraph.
const QStringList kFimHtml{u("Gerado sexta-feira, 10 de maio de 2024 às 14:05:09<br>"),
                           "<br>",
                           u("<b>Bar &lt;do&gt; Zé</b><br>"),
                           "<br>",
                           "Contas &amp; contas<br>",
                           "<p><a href='https://www.fenvora.com.br'>https://www.fenvora.com.br</a></p><br>",
                           "</center></font></p>"};
// The same closing block in the text file, with the name and slogan unescaped and a blank line
// first.
const QStringList kFimTexto{"",
                            u("Gerado sexta-feira, 10 de maio de 2024 às 14:05:09"),
                            "",
                            u("Bar <do> Zé"),
                            "",
                            "Contas & contas",
                            "https://www.fenvora.com.br"};

// A text-table line: each text padded to its width, two blanks after each.
QString tabela(const QStringList &texts, const QList<int> &widths)
{
    // Pads each text to its width and adds two blanks, e.g. "Data" at width 10 becomes "Data" plus
    // eight blanks; longer texts are not cut.
    QString out;
    for (int i = 0; i < texts.size(); ++i)
        out += texts[i].leftJustified(widths[i]) + "  ";
    return out;
}

// Keeps every recorded item whose text matches exactly, in recorded order.
std::vector<Printed> comTexto(const std::vector<Printed> &items, const QString &text)
{
    std::vector<Printed> out;
    for (const Printed &p : items)
        if (p.text == text)
            out.push_back(p);
    return out;
}

} // namespace

class FrmrelatoriointTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        testenv::fresh();
        appclock::set(QDateTime(QDate(2024, 5, 10), QTime(14, 5, 9)));
        settings::set(settings::key::Nome, u("Bar <do> Zé"));
        settings::set(settings::key::Slogan, "Contas & contas");
        fixture::preencher();
    }
    // Restores printing to the system, since cases switch it to a recorder or a PDF file.
    void cleanup()
    {
        printing::printToSystem();
        forms::closeAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void windowAtLoad()
    {
        auto *r = forms::form<frmrelatorioint>();
        r->show();
        QCOMPARE(r->windowTitle(), u("Relatório - Integrado"));
        QCOMPARE(r->XTab1->currentIndex(), 0);
        QCOMPARE(r->XTab1->tabText(1), u("ESTATÍSTICA"));
        const ListModel *m = r->lstrelatorio->listModel();
        // Nine columns, the last being the account type that documentos-style checks rely on.
        QCOMPARE(m->columnCount(), 9);
        QCOMPARE(m->headerData(8, Qt::Horizontal, Qt::DisplayRole).toString(), QString("Tipo de conta"));
        QVERIFY(r->txtpagar->isReadOnly() && r->txtpagar->toPlainText().isEmpty());
        QVERIFY(r->barraprogresso->isHidden());
        // The list and the boxes follow the window's width.
        r->resize(r->width() + 200, r->height() + 100);
        QCOMPARE(r->txtfinanceiro->width(), r->lstrelatorio->width());
        const int antes = r->lstrelatorio->height();
        r->resize(r->width(), r->height() + 100);
        QCOMPARE(r->lstrelatorio->height(), antes + 100);
    }

    void htmlPage_data()
    {
        QTest::addColumn<bool>("cheia");
        QTest::newRow("one row") << true;
        QTest::newRow("empty list") << false;
    }
    void htmlPage()
    {
        QFETCH(bool, cheia);
        frmrelatorioint *r = relatorio(cheia ? Conteudo::Bia : Conteudo::Vazio);
        const QString path = testenv::root() + "/int.html";
        // Queued answers: the path for the save dialog, then No to opening the file.
        dlg::answer(path);
        dlg::answer(dlg::No);
        r->cmdhtml->click();
        QCOMPARE(dlg::shown().first().title, u("Salvar relatório integrado em html"));
        // The save dialog's text is its filter string.
        QCOMPARE(dlg::shown().first().text, QString("Arquivos HTML(*.html)|*.html"));

        QStringList esperadas{"<html>",
                              "<head>",
                              "<title>" + kTitulo + "</title>",
                              "<p><font face='Arial'>",
                              "<center><b>" + kTitulo + "</b>",
                              "<hr>",
                              "Fenvora organizando a sua vida financeira!<br><br>",
                              "</center></font></p>"};
        if (cheia) {
            // The empty string stands for a blank line written after the table tag.
            esperadas << "<table border='2' align='center'>"
                      << ""
                      << "<tr>";
            for (const char *c : {"Data", "Descrição", "Documento", "Fornecedor/Cliente", "Valor", "Venc.", "Estatus",
                                  "Conta Origem/Destino", "Tipo de conta"})
                esperadas << "<TH nowrap bgcolor='#FFFFCC'>" + u(c) + "</th>";
            esperadas << "</tr>"
                      << "<tr>";
            // Each cell ends with &nbsp; and the customer name is escaped.
            for (const char *c : {"02/03/2024", "Serviços", "R2", "Bia &lt;e&gt; Cia", "R$ 20,25", "01/04/2024",
                                  "Pendente", "Banco", "CRÉDITO"})
                esperadas << "<td nowrap>" + u(c) + "&nbsp;</td>";
            esperadas << "</tr>"
                      << "</table>";
        }
        // Summary lines are joined with \n, so splitting the whole block on \n puts each of them
        // on its own file line; the payables total ends with \n, so <hr><br> starts a new line.
        const QString receber =
            cheia ? QStringList(kResumoBia).replaceInStrings("<e>", "&lt;e&gt;").join("\n") : kNaoReceber;
        const QString financeiro = cheia ? u("Total de receitas: R$ 20,25\n") : QString();
        esperadas << "<p><font face='Arial'><center>";
        esperadas << (u("<br><b>Estatísticas</b><hr><b>CONTAS A PAGAR - DESPESAS</b><BR>") + kNaoPagar +
                      u("<br><br><b>CONTAS A RECEBER - RECEITAS</b><BR>") + receber +
                      u("<br><br><b>MOVIMENTO BANCÁRIO</b><BR>") + kNaoBanco +
                      u("<br><br><b>DADOS FINANCEIROS</b><BR>") + financeiro + "<hr><br>")
                         .split("\n");
        esperadas << kFimHtml;
        QCOMPARE(linhasDe(path), esperadas);
        // The last dialog is the question about opening the file; answered No.
        QCOMPARE(dlg::shownTexts().last(),
                 u("Os dados foram salvos com sucesso para arquivo, deseja abrir o arquivo agora?"));
        QVERIFY(r->barraprogresso->isHidden());
    }

    void textFile_data()
    {
        QTest::addColumn<bool>("cheia");
        QTest::newRow("one row") << true;
        QTest::newRow("empty list") << false;
    }
    void textFile()
    {
        QFETCH(bool, cheia);
        frmrelatorioint *r = relatorio(cheia ? Conteudo::Bia : Conteudo::Vazio);
        const QString path = testenv::root() + "/int.txt";
        dlg::answer(path);
        // Yes makes the report open the file on the desktop, checked at the end through
        // desktopCalls.
        dlg::answer(dlg::Yes);
        r->cmdtxt->click();
        QCOMPARE(dlg::shown().first().title, u("Salvar relatório em txt"));

        // The text title has two blanks before the dash, unlike the HTML title.
        QStringList esperadas{u("RELATÓRIO - INTEGRADO  - Despesas, Receitas e Movimento Bancário"), "",
                              "Fenvora organizando a sua vida financeira!", ""};
        if (cheia) {
            // Column widths; each header, ruler and row is built with them, so widths 10 and 9 fit
            // texts such as 02/03/2024 and Documento exactly.
            const QList<int> w{10, 9, 9, 18, 8, 10, 8, 20, 13};
            esperadas << tabela({"Data", u("Descrição"), "Documento", "Fornecedor/Cliente", "Valor", "Venc.", "Estatus",
                                 "Conta Origem/Destino", "Tipo de conta"},
                                w);
            QStringList regua;
            for (int n : w)
                regua << QString(n, QLatin1Char('*'));
            esperadas << tabela(regua, w);
            esperadas << tabela({"02/03/2024", u("Serviços"), "R2", "Bia <e> Cia", "R$ 20,25", "01/04/2024", "Pendente",
                                 "Banco", u("CRÉDITO")},
                                w);
        }
        esperadas << ""
                  << "Contas a pagar:" << kNaoPagar << ""
                  << "Contas a receber:";
        esperadas << (cheia ? kResumoBia : QStringList{kNaoReceber});
        esperadas << "" << u("Movimento bancário:") << kNaoBanco << ""
                  << "Dados financeiros:";
        // With a row, the total is followed by a blank line; without one, only the blank line is
        // written.
        esperadas << (cheia ? QStringList({"Total de receitas: R$ 20,25", ""}) : QStringList{""});
        esperadas << kFimTexto;
        QCOMPARE(linhasDe(path), esperadas);
        QCOMPARE(testenv::desktopCalls(), QStringList({"open " + path}));
    }

    void failedSaveIsTold()
    {
        frmrelatorioint *r = relatorio(Conteudo::Bia);
        dlg::answer(testenv::root() + "/no/such/folder/int.html");
        // A folder that does not exist makes the save fail: false is returned, only the error is
        // shown, the open question is skipped, and the progress bar is hidden again.
        QVERIFY(!r->salvarhtml());
        const QList<dlg::Shown> shown = dlg::shown();
        QCOMPARE(shown.size(), 2); // the save dialog and the error, no question
        QVERIFY(shown[1].text.startsWith(u("Ocorreu o seguinte erro ao tentar salvar o arquivo: ")));
        QCOMPARE(shown[1].style, int(dlg::Critical));
        QVERIFY(r->barraprogresso->isHidden());

        dlg::clearShown();
        // An empty path counts as cancel: nothing is written, and only the save dialog was shown.
        dlg::answer(QString()); // cancelled: nothing written, nothing asked
        QVERIFY(!r->salvartxt());
        QCOMPARE(dlg::shown().size(), 1);
    }

    void printedPages()
    {
        // Measures of the page: the header's height and a record's four lines.
        double topo = 0, linha = 0;
        {
            // A scratch recorder measures the header's height and the Arial 11 line height that
            // the page size below is built from.
            auto c = printing::recorder(std::make_shared<printing::Recording>());
            c->setFontName("Arial");
            modimpressao::cabecalhocontas(*c);
            topo = c->currentY();
            c->setFontSize(11);
            linha = c->textHeight();
        }
        // The third record would begin just past the row limit (printable
        // height less 1000): it goes to page 2 under a new header, and the
        // statistics, with less than 2500 twips left there, to page 3.
        const double altura = std::floor(topo + 8 * linha) + 1000;
        // The page height is chosen so that exactly two four-line records fit under the header on
        // a page.
        auto rec = printing::record(11186, altura);
        frmrelatorioint *r = relatorio(Conteudo::Banco);
        QVERIFY(r->imprimir());
        // One print job ended, and the busy state is cleared afterwards.
        QCOMPARE(rec->ended, 1);
        QVERIFY(!busy::active());
        // Row 2 is the third, zero-based, and the last one printed.
        QCOMPARE(r->lstrelatorio->selectedRow(), 2); // the last row printed

        const std::vector<Printed> p1 = rec->texts(1), p2 = rec->texts(2), p3 = rec->texts(3);
        QVERIFY(rec->texts(4).empty());
        for (const auto *page : {&p1, &p2}) {
            QCOMPARE(comTexto(*page, u("RELATÓRIO INTEGRADO")).size(), size_t(1));
            QCOMPARE(comTexto(*page, u("Contas a pagar, receber e movimento bancário")).size(), size_t(1));
            QCOMPARE(comTexto(*page, "DATA").size(), size_t(1)); // the entry date's caption
        }
        QCOMPARE(comTexto(p1, "03/03/2024").size(), size_t(1));
        QCOMPARE(comTexto(p1, "04/03/2024").size(), size_t(1));
        QCOMPARE(comTexto(p2, "04/04/2024").size(), size_t(1));
        // The first record on page 2 starts right at the header's height.
        QCOMPARE(comTexto(p2, "04/04/2024").front().y, topo);

        // A record's lines at their columns: a transfer names both accounts.
        const double col = [] {
            auto c = printing::recorder(std::make_shared<printing::Recording>());
            c->setFontName("Arial");
            c->setFontSize(11);
            return c->columnWidth();
        }();
        const Printed data = comTexto(p1, "04/03/2024").front();
        const Printed tipo = comTexto(p1, u("Transferência entre contas")).front();
        const std::vector<Printed> tracos = comTexto(p1, "-");
        const Printed conta = comTexto(p1, "Conta: Caixa / Banco").front();
        // On a record's first line, the type sits at column 12, the status at column 29, and the
        // kind line at column 79. The amount is one line below, and the account is two lines below
        // at x 0; two dashes share the date's line.
        QVERIFY(tipo.y == data.y && std::abs(tipo.x - 12 * col) < 0.01 && tipo.size == 11);
        QVERIFY(std::abs(comTexto(p1, u("Valor: 300,00")).front().y - (data.y + linha)) < 0.01);
        QVERIFY(std::abs(comTexto(p1, u("Estatus: Concluído")).back().x - 29 * col) < 0.01);
        QVERIFY(std::abs(conta.y - (data.y + 2 * linha)) < 0.01 && conta.x == 0);
        QVERIFY(std::abs(comTexto(p1, u("Tipo: Movimento Bancário")).back().x - 79 * col) < 0.01);
        QCOMPARE(comTexto(p1, "Conta: Caixa").size(), size_t(1)); // the deposit: its account only
        QVERIFY(std::count_if(tracos.begin(), tracos.end(), [&](const Printed &t) { return t.y == data.y; }) == 2);

        // Page 3: the statistics from the top, without a header, then the closing block.
        QVERIFY(comTexto(p3, "DATA").empty());
        QStringList textos;
        for (const Printed &t : p3)
            textos << t.text;
        // An 87-underscore rule before and after the statistics.
        const QString regua(87, QLatin1Char('_'));
        QStringList esperados{u("Estatísticas"),
                              regua,
                              "CONTAS A PAGAR - DESPESA",
                              kNaoPagar,
                              "CONTAS A RECEBER - RECEITAS",
                              kNaoReceber,
                              u("MOVIMENTO BANCÁRIO")};
        esperados << u("Datas incluídas: Todas, não filtrada.") << u("Conta origem incluídas: Todas, não filtrada.")
                  << u("Conta destino incluídas: Todas, não filtrado.") << u("Estatus: Pendentes e Conluídos")
                  << "DADOS FINANCEIROS" << u("Total bancário: R$ 1.574,50") << regua
                  << u("Gerado sexta-feira, 10 de maio de 2024 às 14:05:09") << u("Bar <do> Zé") << "Contas & contas";
        QCOMPARE(textos, esperados);
        QCOMPARE(p3.front().y, 0.0);
    }

    void emptyListPrintsHeaderAndStatistics()
    {
        // The default recorder's page holds the header and the statistics together, so an empty
        // list prints one page.
        auto rec = printing::record();
        frmrelatorioint *r = relatorio(Conteudo::Vazio);
        QVERIFY(r->imprimir());
        const std::vector<Printed> p1 = rec->texts(1);
        QVERIFY(rec->texts(2).empty());
        QCOMPARE(comTexto(p1, u("RELATÓRIO INTEGRADO")).size(), size_t(1));
        QCOMPARE(comTexto(p1, u("Estatísticas")).size(), size_t(1));
        QCOMPARE(comTexto(p1, kNaoBanco).size(), size_t(1));
        QCOMPARE(rec->ended, 1);
    }

    void failedPrintIsTold()
    {
        frmrelatorioint *r = relatorio(Conteudo::Banco);
        // Printing to a PDF in a missing folder makes imprimir fail; busy is cleared and a single
        // critical Erro message is shown.
        printing::printToPdf(testenv::root() + "/no/such/folder/int.pdf");
        QVERIFY(!r->imprimir());
        QVERIFY(!busy::active());
        QCOMPARE(dlg::shownTexts(), QStringList{u("Ocorreu um erro ao tentar imprimir, verifique se a impressora está "
                                                  "ligada e conectada ao computador")});
        QCOMPARE(dlg::shown().first().style, int(dlg::Critical));
        QCOMPARE(dlg::shown().first().title, QString("Erro"));
    }
};

FENVORA_TEST_MAIN(FrmrelatoriointTest)
#include "frmrelatorioint_test.moc"
