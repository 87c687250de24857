/*
 * Tests the general report window and the shared report::save path behind its html and text
 * buttons. A helper fills a payables report the way a producer does, and the tests then check the
 * written bytes and lines, HTML escaping of settings and cells, the scripted dialogs, and whether
 * the desktop was asked to open the file. Failed saves are forced through a report writer that
 * throws, a process file-size limit, or savefile's testing hooks at write, sync or rename. In
 * every case an existing file must stay unchanged. The remaining tests check the form's
 * design-time state, column fitting, and a layout in twips that follows the window size.
 */
#include "data/settings.h"
#include "filelimit.h"
#include "output/frmrelatorio.h"
#include "output/salvar.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/forms.h"
#include "platform/listview.h"
#include "platform/progressbar.h"
#include "platform/savefile.h"
#include "platform/textfile.h"
#include "platform/twips.h"
#include "testenv.h"

#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <optional>

namespace {

// Reads the whole file, or returns empty bytes when it cannot be opened.
QByteArray bytesOf(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Decodes the ANSI bytes and splits on CRLF, dropping the empty element a final terminator leaves.
QStringList linesOf(const QString &path)
{
    QStringList l = textfile::fromAnsi(bytesOf(path)).split("\r\n");
    if (!l.isEmpty() && l.last().isEmpty())
        l.removeLast();
    return l;
}

// A payables report with two rows, as a producer fills the window.
frmrelatorio *payablesReport()
{
    auto *w = forms::form<frmrelatorio>();
    // The title and subtitle are upper-cased and joined with " - " to form kTitle.
    w->iniciar(QString::fromUtf8("Relatório de movimento do dia (despesas)"), "Contas a pagar");
    ListModel *m = w->mostrarlista(frmrelatorio::Pagar)->listModel();
    // "Cia <Luz>" checks cell escaping in the html. The second row's empty document cell checks
    // that a blank column is padded in the text file.
    m->setTextRows({{"10/05/2024", "Luz", "1", "Cia <Luz>", "10/05/2024", "R$ 10,00", "Pendente", "Caixa", "obs"},
                    {"10/05/2024", "Água", "", "Saneamento", "15/05/2024", "R$ 5,50", QString::fromUtf8("Concluído"),
                     "Caixa", ""}});
    w->concluir(QString::fromUtf8("Relatório gerado entre as datas 10/05/2024 à 10/05/2024 - 0 dias"),
                QString::fromUtf8("Total de contas apagar: 2 cadastros\nTotal de despesas: R$ 15,50 & mais"));
    return w;
}

const QString kTitle = QString::fromUtf8("RELATÓRIO DE MOVIMENTO DO DIA (DESPESAS) - CONTAS A PAGAR");

} // namespace

class FrmrelatorioTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        testenv::fresh();
        appclock::set(QDateTime(QDate(2024, 5, 10), QTime(14, 5, 9)));
        // The angle brackets and the arrow check that settings are escaped in the html as &lt;,
        // &gt; and &#8594;. In the ANSI text file the arrow comes out as "?".
        settings::set(settings::key::Nome, "Bar <do> Zé");
        settings::set(settings::key::Slogan, QString::fromUtf8("Contas em dia → sempre"));
    }

    void htmlPageInFileOrder()
    {
        frmrelatorio *w = payablesReport();
        const QString path = testenv::root() + "/r.html";
        dlg::answer(path);
        dlg::answer(dlg::No);
        w->cmdhtml->click();

        const QByteArray bytes = bytesOf(path);
        // The page ends after the closing block, with no body, </head> or </html> tags, and every
        // newline is part of a CRLF pair.
        QVERIFY(bytes.endsWith("</center></font></p>\r\n"));
        QCOMPARE(bytes.count('\n'), bytes.count("\r\n"));
        QVERIFY(!bytes.contains("<body") && !bytes.contains("</head>") && !bytes.contains("</html>"));

        const QStringList l = linesOf(path);
        const QStringList head{"<html>",
                               "<head>",
                               "<title>" + kTitle + "</title>",
                               "<p><font face='Arial'>",
                               "<center><b>" + kTitle + "</b>",
                               "<hr>",
                               QString::fromUtf8("Relatório gerado entre as datas 10/05/2024 à 10/05/2024 - 0 dias"),
                               "<br>",
                               "Fenvora organizando a sua vida financeira!<br><br>",
                               "</center></font></p>",
                               "<table border='2' align='center'>"};
        QCOMPARE(l.mid(0, head.size()), head);
        // Cells are escaped, kept on one line and padded with a trailing &nbsp;.
        QVERIFY(l.contains("<td nowrap>Cia &lt;Luz&gt;&nbsp;</td>"));
        const int end = int(l.indexOf("</table>"));
        QVERIFY(end > 0);
        QCOMPARE(
            l.mid(end + 1),
            QStringList({"<p><font face='Arial'><center>",
                         QString::fromUtf8("<br><b>Estatísticas</b><hr>Total de contas apagar: 2 cadastros"),
                         "Total de despesas: R$ 15,50 &amp; mais<hr><br>",
                         QString::fromUtf8("Gerado sexta-feira, 10 de maio de 2024 às 14:05:09<br>"), "<br>",
                         QString::fromUtf8("<b>Bar &lt;do&gt; Zé</b><br>"), "<br>", "Contas em dia &#8594; sempre<br>",
                         "<p><a href='https://www.fenvora.com.br'>https://www.fenvora.com.br</a></p><br>",
                         "</center></font></p>"}));
        // The one question, and the bar hidden again.
        QCOMPARE(dlg::shownTexts().last(),
                 QString::fromUtf8("Os dados foram salvos com sucesso para arquivo, deseja abrir o arquivo agora?"));
        QVERIFY(w->barraprogresso->isHidden());
        // Answering No to the open question makes no desktop call.
        QVERIFY(testenv::desktopCalls().isEmpty());
    }

    void textPageInFileOrder()
    {
        frmrelatorio *w = payablesReport();
        const QString path = testenv::root() + "/r.txt";
        dlg::answer(path);
        // Yes to the open question must produce the single "open" desktop call checked at the end.
        dlg::answer(dlg::Yes);
        w->cmdtxt->click();

        QCOMPARE(dlg::shown().first().title, QString::fromUtf8("Salvar relatório em txt"));
        QCOMPARE(dlg::shown().first().text, QString("Arquivos de Texto(*.txt)|*.txt"));
        const QStringList l = linesOf(path);
        // Each column is as wide as its longest caption or cell plus two spaces. For example,
        // "Estatus" (7), "Pendente" (8) and "Concluído" (9) give 11 characters, and the star rule
        // repeats the longest width in stars.
        const QStringList expected{
            kTitle,
            "",
            QString::fromUtf8("Relatório gerado entre as datas 10/05/2024 à 10/05/2024 - 0 dias"),
            "",
            "Fenvora organizando a sua vida financeira!",
            "",
            QString::fromUtf8("Data        Descrição  Doc.  Fornecedor  Venc.       Valor     Estatus    Origem  "
                              "Informações adicionais  "),
            QString::fromUtf8("**********  *********  ****  **********  **********  ********  *********  ******  "
                              "**********************  "),
            QString::fromUtf8("10/05/2024  Luz        1     Cia <Luz>   10/05/2024  R$ 10,00  Pendente   Caixa   "
                              "obs                     "),
            QString::fromUtf8("10/05/2024  Água             Saneamento  15/05/2024  R$ 5,50   Concluído  Caixa   "
                              "                        "),
            "",
            "Total de contas apagar: 2 cadastros",
            "Total de despesas: R$ 15,50 & mais",
            "",
            QString::fromUtf8("Gerado sexta-feira, 10 de maio de 2024 às 14:05:09"),
            "",
            QString::fromUtf8("Bar <do> Zé"),
            "",
            "Contas em dia ? sempre",
            "https://www.fenvora.com.br"};
        QCOMPARE(l, expected);
        QCOMPARE(testenv::desktopCalls(), QStringList({"open " + path})); // Yes opens the file
    }

    void cancelAndUnwritablePath()
    {
        frmrelatorio *w = payablesReport();
        // An empty answer is a cancelled dialog, so nothing but the save dialog is shown.
        dlg::answer(QString()); // cancelled
        w->cmdhtml->click();
        QCOMPARE(dlg::shown().size(), 1);
        QCOMPARE(dlg::shown().first().kind, QString("save"));

        dlg::clearShown();
        dlg::answer(testenv::root() + "/no/such/folder/r.html");
        w->cmdhtml->click();
        const QList<dlg::Shown> shown = dlg::shown();
        QCOMPARE(shown.size(), 2);
        QVERIFY(shown[1].text.startsWith("Ocorreu o seguinte erro ao tentar salvar o arquivo: "));
        // The fixed prefix is 52 characters long, so a longer text carries a reason after it.
        QVERIFY(shown[1].text.size() > 52); // with the reason
        QCOMPARE(shown[1].title, QString("Erro"));
        QCOMPARE(shown[1].style, int(dlg::Critical));
        QVERIFY(w->barraprogresso->isHidden());
    }

    void failedWriteKeepsTheOldFile()
    {
        const QString path = testenv::root() + "/old.txt";
        textfile::writeLines(path, {"old"});
        dlg::answer(path);
        // save is called directly with no windows. The writer adds a line and then throws, and the
        // exception text becomes the error's reason while the half-written content never replaces
        // the old file.
        const bool saved =
            report::save(nullptr, nullptr, report::Format::Text, "t", "f", [](report::File &f, c_relatorios &) {
                f.line("half written");
                throw std::runtime_error("disco cheio");
            });
        QVERIFY(!saved);
        QCOMPARE(linesOf(path), QStringList({"old"}));
        QCOMPARE(dlg::shownTexts().last(), QString("Ocorreu o seguinte erro ao tentar salvar o arquivo: disco cheio"));
    }

    // A save over an existing file that the disk cuts short or refuses at
    // any step: the old file stays byte for byte, the error names the reason,
    // and neither the success question nor the file is opened.
    void failedSaveKeepsTheOldFile_data()
    {
        QTest::addColumn<int>("step"); // -1: a 40-byte file-size limit
        QTest::addColumn<int>("err");
        QTest::addColumn<QString>("reason");
        // The 40-byte limit and the 100 bytes given to inject each show up as the byte count in
        // the reason.
        QTest::newRow("file-size limit") << -1 << EFBIG << "a gravação parou após 40 bytes";
        QTest::newRow("disk full") << int(savefile::testing::Step::Write) << ENOSPC
                                   << "a gravação parou após 100 bytes";
        QTest::newRow("sync") << int(savefile::testing::Step::Sync) << EIO << "o disco não confirmou a gravação";
        QTest::newRow("rename") << int(savefile::testing::Step::Rename) << EACCES << "não foi possível pôr o novo";
    }
    void failedSaveKeepsTheOldFile()
    {
        QFETCH(int, step);
        QFETCH(int, err);
        QFETCH(QString, reason);
        frmrelatorio *w = payablesReport();
        for (QPushButton *button : {w->cmdhtml, w->cmdtxt}) {
            const QString path = testenv::root() + "/r.html";
            // The old file holds 300 bytes, more than either cutoff, so any partial rewrite would
            // differ from it.
            const QByteArray old(300, 'x');
            QVERIFY(textfile::writeText(path, QString::fromLatin1(old)));
            dlg::clearShown();
            dlg::answer(path);
            {
                // The block limits the optional file-size limit to the click. The injection is
                // cleared right after, before the file is read back.
                std::optional<FileSizeLimit> limit;
                if (step < 0)
                    limit.emplace(40);
                else
                    savefile::testing::inject({savefile::testing::Step(step), err, 100});
                button->click();
                savefile::testing::clear();
            }
            QCOMPARE(bytesOf(path), old);
            QCOMPARE(dlg::shown().size(), 2); // the file name, then the error
            const QString shown = dlg::shown()[1].text;
            QVERIFY2(shown.startsWith("Ocorreu o seguinte erro ao tentar salvar o arquivo: " + reason),
                     qPrintable(shown));
            // The error ends with the system text for the injected errno.
            QVERIFY(shown.endsWith(qt_error_string(err)));
            QCOMPARE(dlg::shown()[1].style, int(dlg::OKOnly) | int(dlg::Critical));
            QVERIFY(testenv::desktopCalls().isEmpty());
            QVERIFY(w->barraprogresso->isHidden());
        }
    }

    void twoReportsInOneWindowSaveTheLast()
    {
        frmrelatorio *w = payablesReport();
        // A second iniciar on the same window starts a new report, and showing the clients list
        // hides the payables list.
        w->iniciar("Relatório de clientes", "clientes");
        w->mostrarlista(frmrelatorio::Clientes)->listModel()->setTextRows({{"3", "Ana"}});
        QCOMPARE(w->listavisivel(), w->lstclientes);
        QVERIFY(w->lstpagar->isHidden());

        const QString path = testenv::root() + "/c.txt";
        dlg::answer(path);
        w->salvartxt();
        const QStringList l = linesOf(path);
        QCOMPARE(l.first(), QString::fromUtf8("RELATÓRIO DE CLIENTES - CLIENTES"));
        // Captions "ID" (2) and "Nome do cliente" (15), each plus two spaces, give widths 4 and
        // 17, and the row is padded to them.
        QVERIFY(l[6].startsWith("ID  Nome do cliente  "));
        QVERIFY(l[8].startsWith("3   Ana              "));
    }

    void noVisibleListSavesThePageWithoutTable()
    {
        auto *w = forms::form<frmrelatorio>();
        // Shown without iniciar or any list, so only the heading and closing blocks are written.
        w->show();
        const QString path = testenv::root() + "/n.html";
        dlg::answer(path);
        w->salvarhtml();
        const QStringList l = linesOf(path);
        // The heading block closes at index 9 and the statistics block opens right after it, with
        // no table in between.
        QCOMPARE(l[9], QString("</center></font></p>"));
        QCOMPARE(l[10], QString("<p><font face='Arial'><center>"));
        QVERIFY(!bytesOf(path).contains("<table"));
    }

    void design()
    {
        auto *w = forms::form<frmrelatorio>();
        QCOMPARE(w->windowTitle(), QString::fromUtf8("Relatório"));
        QCOMPARE(w->lbltipo->text(), QString("CONTAS A RECEBER"));
        QVERIFY(w->SpitFireXpSB1->findChild<QLabel *>()->text() == QString::fromUtf8("  Relatório"));
        for (ListView *l : w->findChildren<ListView *>())
            QVERIFY(l->isHidden());
        // The outflow list has eleven columns, the first of them hidden.
        QCOMPARE(w->lstsaida->listModel()->columnCount(), 11);
        QVERIFY(w->lstsaida->isColumnHidden(0));
        QCOMPARE(w->lstentrada->listModel()->headerData(7, Qt::Horizontal, Qt::DisplayRole).toString(),
                 QString("Qtde"));
        QCOMPARE(w->lstfornecedores->listModel()->headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(),
                 QString("Nome do fornecedor"));
        QVERIFY(w->cmdimprimir->isEnabled());
    }

    void columnFits()
    {
        auto *w = forms::form<frmrelatorio>();
        w->iniciar("R", "x");
        ListView *mov = w->mostrarlista(frmrelatorio::Movimento);
        mov->listModel()->setTextRows({{"01/01/2024", "Transferência entre contas com um texto bem longo"}});
        const int before = mov->columnWidth(1);
        // Fitting widens column 1 to its long text.
        frmrelatorio::ajustarlistview(mov, 7); // six columns: 6 and 7 ignored
        QVERIFY(mov->columnWidth(1) > before);

        // Only the last five lists are left unfitted at the start.
        ListView *saida = w->mostrarlista(frmrelatorio::Saida);
        saida->listModel()->setTextRows({{"1", "01/01/2024", "um documento de nome bem comprido demais"}});
        const int docWidth = saida->columnWidth(2);
        // ajusteinicial leaves the outflow list's column 2 at its width and its column 0 hidden.
        w->ajusteinicial();
        QCOMPARE(saida->columnWidth(2), docWidth);
        QVERIFY(saida->isColumnHidden(0));
    }

    void layoutFollowsTheWindow()
    {
        auto *w = forms::form<frmrelatorio>();
        w->show();
        w->resize(1000, 700);
        // Measured on the inside of the window, whatever its frame.
        const int insideW = int(twips::fromPx(w->width()));
        const int insideH = int(twips::fromPx(w->height()));
        QCOMPARE(w->lstentrada->width(), twips::toPx(insideW - 300));
        QVERIFY(w->lstentrada->geometry().right() < w->width());
        // List height is the inside height less 2105 twips, and the general label sits 610 twips
        // below the list.
        const int listH = twips::toPx(insideH - 2105);
        QCOMPARE(w->lstpagar->height(), listH);
        QCOMPARE(w->lblgeral->y(), twips::toPx(twips::fromPx(listH) + 610));
        QCOMPARE(w->barraprogresso->width(), w->lstpagar->width());
        // Too small: the lists keep the last size that could be applied.
        w->resize(20, 20);
        // After the window shrinks to 20×20, the list height stays at the last value applied.
        QCOMPARE(w->lstpagar->height(), listH);
    }
};

// Runs the test class through the project's test main.
FENVORA_TEST_MAIN(FrmrelatorioTest)
#include "frmrelatorio_test.moc"
