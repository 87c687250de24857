/*
 * Tests the day-movement window for its three list kinds. Each test fills the window through
 * iniciar, then mostrarlista with rows, then concluir, and then drives salvarhtml, salvartxt or
 * imprimir and checks the written files or the recorded print. The dialog layer is scripted:
 * answers queued with dlg::answer are consumed in order by the save dialog and the follow-up
 * question, and dlg::shown records every message displayed. Printing goes to a recording whose
 * items carry text, position, font size and page. Layout is checked against line heights and
 * column widths measured on the same kind of recorder. init fixes the clock and the settings so
 * dated and signed lines are stable.
 */
#include "data/settings.h"
#include "output/frmmovimento.h"
#include "output/impressora.h"
#include "output/modimpressao.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/forms.h"
#include "platform/frmcarregando.h"
#include "platform/listview.h"
#include "platform/textfile.h"
#include "testenv.h"

#include <QFile>
#include <QLabel>
#include <QPushButton>

using printing::Printed;

namespace {

// Reads the whole file, or returns empty bytes when it cannot be opened, so a missing file
// compares as empty here instead of failing.
QByteArray bytesOf(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QStringList linesOf(const QString &path)
{
    // Decodes the ANSI bytes and splits on CRLF. A final terminator leaves an empty last element,
    // which is dropped, so "a\r\nb\r\n" yields two lines, not three.
    QStringList l = textfile::fromAnsi(bytesOf(path)).split("\r\n");
    if (!l.isEmpty() && l.last().isEmpty())
        l.removeLast();
    return l;
}

// One view per list kind, as the period views fill the window.
struct View {
    // The list kind passed to mostrarlista, the caption given to iniciar, and the text rows loaded
    // into that list.
    frmmovimento::Lista lista;
    QString caption;
    std::vector<QStringList> rows;
    QString headerCaption; // a caption of the printed page header
    QString tableCaptions; // the captions of the saved text table, as its first line starts
};

// Statistics handed to concluir. Its embedded newline is expected to come out as two separate
// lines in the html, the text file and the printed page.
const QString kStats = QString::fromUtf8("Total de contas apagar: 2 cadastros\nTotal de despesas: R$ 15,50");

// The payables and receivables views share the nine-column rows, and the bank view uses
// seven-column rows. Padded or blank cells (" 12 ", " Cofre ", "") check trimming: the print
// expects "12" and "Cofre", and an empty document cell prints nothing.
std::vector<View> views()
{
    const QStringList p1{"10/05/2024", "Luz", "  12 ", "Cia Luz", "15/05/2024", "R$ 10,00", "Pendente", "Caixa", "obs"};
    const QStringList p2{"11/05/2024",
                         QString::fromUtf8("Água"),
                         "",
                         "Saneamento",
                         "20/05/2024",
                         "R$ 5,50",
                         QString::fromUtf8("Concluído"),
                         "Banco",
                         ""};
    const QStringList m1{"10/05/2024", QString::fromUtf8("Depósito"), "Caixa", " Cofre ", "R$ 10,00", "Pendente",
                         "obs"};
    const QStringList m2{"11/05/2024", "Retirada", "Banco", " - ", "R$ 5,50", QString::fromUtf8("Concluído"), ""};
    return {{frmmovimento::Pagar,
             "Movimento do dia de contas a pagar",
             {p1, p2},
             QString::fromUtf8("DESCRIÇÃO DA DESPESA"),
             QString::fromUtf8("Data        Descrição da despesa  Documento  Fornecedor  ")},
            {frmmovimento::Receber,
             "Movimento do dia de contas a receber",
             {p1, p2},
             QString::fromUtf8("DESCRIÇÃO DA RECEITA"),
             QString::fromUtf8("Data        Descrição  Documento  Cliente     ")},
            {frmmovimento::Movimento,
             QString::fromUtf8("Movimento do dia bancário"),
             {m1, m2},
             "TIPO DE MOVIMENTO",
             QString::fromUtf8("Data        Tipo de movimento  Conta origem  Conta destino  ")}};
}

// Uses the producers' call order, with concluir taking the period text as its second argument.
// forms::form hands back the open window, so a second fill reuses it, which secondViewTakesOver
// relies on.
frmmovimento *fill(const View &v, const QString &stats = kStats)
{
    auto *w = forms::form<frmmovimento>();
    w->iniciar(v.caption);
    w->mostrarlista(v.lista)->listModel()->setTextRows(v.rows);
    w->concluir(stats, QStringLiteral("Dia 10/05/2024"));
    return w;
}

// Line height and column width of an Arial size on the recorder.
struct Metrics {
    // h is one line height and col one column width, both in the recorder's units.
    double h, col;
};
Metrics metrics(double size)
{
    // A fresh recorder on its own recording, set to the font and size the page body uses, so the
    // expected positions come from the same measurement as the printed ones.
    auto c = printing::recorder(std::make_shared<printing::Recording>());
    c->setFontName("Arial");
    c->setFontSize(size);
    return {c->textHeight(), c->columnWidth()};
}

// Returns the first item whose text matches exactly, or null. Callers that dereference the result
// directly depend on that text being printed.
const Printed *find(const std::vector<Printed> &items, const QString &text)
{
    for (const Printed &p : items)
        if (p.text == text)
            return &p;
    return nullptr;
}

bool near(double a, double b)
{
    // Positions are sums of fractional line heights and widths, so exact equality would fail on
    // rounding.
    return std::abs(a - b) < 0.01;
}

} // namespace

class FrmmovimentoTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        testenv::fresh();
        // The fixed instant gives the closing line its exact expected form, "Gerado sexta-feira,
        // 10 de maio de 2024 às 14:05:09".
        appclock::set(QDateTime(QDate(2024, 5, 10), QTime(14, 5, 9)));
        settings::set(settings::key::Nome, "Loja da Ana");
        settings::set(settings::key::Slogan, "Contas em dia");
    }
    // Tests install a recording with printing::record. Restoring system printing here keeps that
    // recording from carrying into the next test.
    void cleanup() { printing::printToSystem(); }

    // Both files of each list kind: the caption alone as the title, no
    // period line, the statistics block with its line break kept.
    void savedFilesOfEachKind()
    {
        for (const View &v : views()) {
            frmmovimento *w = fill(v);
            // The upper-cased caption is both the html title and the bold heading.
            const QString cap = v.caption.toUpper();
            const QString html = testenv::root() + "/m.html";
            // Two answers are queued: the path for the save dialog, then No for the question
            // whether to open the saved file.
            dlg::answer(html);
            dlg::answer(dlg::No);
            QVERIFY(w->salvarhtml());
            const QStringList h = linesOf(html);
            QCOMPARE(h.mid(0, 9), QStringList({"<html>", "<head>", "<title>" + cap + "</title>",
                                               "<p><font face='Arial'>", "<center><b>" + cap + "</b>", "<hr>",
                                               "Fenvora organizando a sua vida financeira!<br><br>",
                                               "</center></font></p>", "<table border='2' align='center'>"}));
            // The table body is not compared here. Its closing tag anchors the statistics block
            // that must follow it directly.
            const int end = int(h.indexOf("</table>"));
            QVERIFY(end > 0);
            QCOMPARE(h.mid(end + 1, 3),
                     QStringList({"<p><font face='Arial'><center>",
                                  QString::fromUtf8("<br><b>Estatísticas</b><hr>Total de contas apagar: 2 cadastros"),
                                  "Total de despesas: R$ 15,50<hr><br>"}));
            QVERIFY(w->barraprogresso->isHidden());

            const QString txt = testenv::root() + "/m.txt";
            // Clearing first makes first() below refer to this save's dialog, not the html one.
            dlg::clearShown();
            dlg::answer(txt);
            dlg::answer(dlg::No);
            QVERIFY(w->salvartxt());
            QCOMPARE(dlg::shown().first().title, QString("Salvar relatório em txt"));
            QCOMPARE(dlg::shown().first().text, QString("Arquivo de texto(*.txt)|*.txt"));
            // The text layout is title, blank, tag line, blank, captions at index 4, the star rule
            // at 5 and the two rows at 6 and 7. That puts the blank before the statistics at index
            // 8.
            const QStringList t = linesOf(txt);
            QCOMPARE(t.mid(0, 4), QStringList({cap, "", "Fenvora organizando a sua vida financeira!", ""}));
            // Only the caption line's start is compared, against the per-kind prefix. On failure
            // the message shows the actual line.
            QVERIFY2(t[4].startsWith(v.tableCaptions), qPrintable(t[4]));
            QCOMPARE(t.mid(8), QStringList({"", QString::fromUtf8("Estatísticas"), "",
                                            "Total de contas apagar: 2 cadastros", "Total de despesas: R$ 15,50", "",
                                            QString::fromUtf8("Gerado sexta-feira, 10 de maio de 2024 às 14:05:09"), "",
                                            "Loja da Ana", "", "Contas em dia", "https://www.fenvora.com.br"}));
        }
    }

    // A second view in the open window replaces the first: the files and
    // the print take the list just filled.
    void secondViewTakesOver()
    {
        const std::vector<View> v = views();
        frmmovimento *w = fill(v[0]);
        // A second fill on the same window shows the receivables list. listavisivel then names it,
        // and both outputs below must come from it.
        fill(v[1]);
        QVERIFY(w->lstpagar->isHidden());
        QCOMPARE(w->listavisivel(), w->lstreceber);
        const QString txt = testenv::root() + "/r.txt";
        dlg::answer(txt);
        w->salvartxt();
        QVERIFY(linesOf(txt)[4].startsWith(v[1].tableCaptions));

        auto rec = printing::record();
        QVERIFY(w->imprimir());
        // Page one must carry the receivables header caption, not the payables one.
        QVERIFY(find(rec->texts(1), QString::fromUtf8("DESCRIÇÃO DA RECEITA")));
    }

    // Cancelling asks nothing more; a file that cannot be written is told,
    // and success is never claimed.
    void cancelledAndFailedSaves()
    {
        frmmovimento *w = fill(views()[2]);
        // An empty answer is a cancelled save dialog. The click must then stop with that single
        // dialog shown.
        dlg::answer(QString());
        w->cmdtxt->click();
        QCOMPARE(dlg::shown().size(), 1);
        QCOMPARE(dlg::shown().first().kind, QString("save"));

        dlg::clearShown();
        // A folder that does not exist makes the write fail after the dialog, so the second
        // message shown is the error.
        dlg::answer(testenv::root() + "/nao/existe/m.html");
        w->cmdhtml->click();
        const QList<dlg::Shown> shown = dlg::shown();
        QCOMPARE(shown.size(), 2);
        QVERIFY(shown[1].text.startsWith("Ocorreu o seguinte erro ao tentar salvar o arquivo: "));
        // All texts shown are searched, so no success message may appear anywhere in the sequence.
        QVERIFY(!dlg::shownTexts().join('\n').contains("sucesso"));
        QVERIFY(w->barraprogresso->isHidden());
    }

    // With no list ever shown, the html has no table and the text file has a blank line where the
    // captions would be. The print holds only the statistics between two 132-character rules, the
    // generated line, the name and the slogan, and the document is ended once.
    void nothingShownSavesAndPrintsTheBlocksOnly()
    {
        // No mostrarlista call, and concluir gets only the statistics.
        auto *w = forms::form<frmmovimento>();
        w->iniciar("Movimento");
        w->concluir("Total de contas apagar: 0 cadastros");
        const QString html = testenv::root() + "/n.html";
        dlg::answer(html);
        w->salvarhtml();
        QVERIFY(!bytesOf(html).contains("<table"));
        const QString txt = testenv::root() + "/n.txt";
        dlg::answer(txt);
        w->salvartxt();
        QCOMPARE(linesOf(txt)[4], QString());
        QCOMPARE(linesOf(txt)[5], QString::fromUtf8("Estatísticas"));

        auto rec = printing::record();
        QVERIFY(w->imprimir());
        QStringList texts;
        for (const Printed &p : rec->texts(1))
            texts << p.text;
        QCOMPARE(texts, QStringList({QString::fromUtf8("Estatísticas"), QString(132, '_'),
                                     "Total de contas apagar: 0 cadastros", QString(132, '_'),
                                     QString::fromUtf8("Gerado sexta-feira, 10 de maio de 2024 às 14:05:09"),
                                     "Loja da Ana", "Contas em dia"}));
        QCOMPARE(rec->ended, 1);
    }

    // The header by list kind, each field at its own column with its label,
    // the statistics block with its line break, the closing block.
    void printedPageOfEachKind()
    {
        // Size 11 is the body size, as the first row's date confirms below.
        const Metrics m11 = metrics(11);
        for (const View &v : views()) {
            frmmovimento *w = fill(v);
            auto rec = printing::record();
            QVERIFY(w->imprimir());
            QCOMPARE(rec->ended, 1);
            const std::vector<Printed> t = rec->texts(1);
            QCOMPARE(t[0].text, QString::fromUtf8("FENVORA     -    PÁGINA: 1"));
            QVERIFY(find(t, v.caption) && find(t, "Dia 10/05/2024") && find(t, v.headerCaption));

            // Bank rows lay out their fields on two printed lines, and the other kinds on three,
            // as the cell table below shows.
            const bool mov = v.lista == frmmovimento::Movimento;
            // column, text of the first row
            const std::vector<std::pair<int, QString>> cells =
                mov ? std::vector<std::pair<int, QString>>{{0, "10/05/2024"},
                                                           {13, QString::fromUtf8("Depósito")},
                                                           {42, "Caixa"},
                                                           {70, "Cofre"},
                                                           {102, "R$ 10,00"},
                                                           {0, "Estatus: Pendente"},
                                                           {42, QString::fromUtf8("Informações: obs")}}
                    : std::vector<std::pair<int, QString>>{{0, "10/05/2024"},
                                                           {13, "Luz"},
                                                           {68, "12"},
                                                           {83, "Cia Luz"},
                                                           {0, "Vencimento: 15/05/2024"},
                                                           {30, "Valor: R$ 10,00"},
                                                           {68, "Conta origem: Caixa"},
                                                           {0, "Estatus: Pendente"},
                                                           {30, QString::fromUtf8("Informações Adicionais: obs")}};
            // The first row is found by its date, which occurs only once among the page-one texts.
            const Printed *first = find(t, "10/05/2024");
            QVERIFY(first && first->size == 11);
            for (const auto &[col, text] : cells) {
                const Printed *c = find(t, text);
                QVERIFY2(c, qPrintable(text));
                // Column n maps to x = (n−1)·col, with columns 0 and 1 both at the left margin.
                // For example, column 13 sits at 12·col and column 68 at 67·col.
                QVERIFY2(near(c->x, qMax(col - 1, 0) * m11.col), qPrintable(text));
            }
            // A row takes its lines and an empty one.
            const double rowH = (mov ? 3 : 4) * m11.h;
            QVERIFY(near(find(t, "11/05/2024")->y, first->y + rowH));

            const Printed *est = find(t, QString::fromUtf8("Estatísticas"));
            QVERIFY(est && est->x == 0);
            const Printed *l1 = find(t, "Total de contas apagar: 2 cadastros");
            const Printed *l2 = find(t, "Total de despesas: R$ 15,50");
            // The statistics newline starts a second line exactly one line height lower.
            QVERIFY(l1 && l2 && near(l2->y, l1->y + m11.h));
            QVERIFY(find(t, QString::fromUtf8("Gerado sexta-feira, 10 de maio de 2024 às 14:05:09")));
            // The last row printed stays selected; the busy window is gone.
            QCOMPARE(w->listavisivel()->selectedRow(), 1);
            QVERIFY(!busy::active());
        }
    }

    // Rows break to a new page with its header, and no row reaches the
    // page-number line, whatever the page height (a long information text
    // takes more lines).
    void pageBreaksKeepRowsOffTheFoot()
    {
        // Seventy rows, with rows 4, 13, 22 and so on (i % 9 == 4) carrying a three-line
        // information text. Row heights therefore vary and the breaks fall at uneven offsets.
        std::vector<QStringList> rows;
        for (int i = 0; i < 70; ++i)
            rows.push_back({"10/05/2024", "Luz", "", "Cia", "15/05/2024", "R$ 1,00", "Pendente", "Caixa",
                            i % 9 == 4 ? "linha um\nlinha dois\nlinha tres" : "obs"});
        View v = views()[0];
        v.rows = rows;
        frmmovimento *w = fill(v);
        const double h11 = metrics(11).h;
        // Twenty page heights, from 16118 down to 15111 in steps of 53, so each break lands at a
        // different point within a row.
        for (double height = 16118; height > 15100; height -= 53) {
            // The recording takes a page width and height, so the layout is checked against that
            // height.
            auto rec = printing::record(11186, height);
            QVERIFY(w->imprimir());
            // Items are in print order, so the last one's page is the page count.
            const int pages = rec->items.back().page;
            QVERIFY(pages >= 3);
            int rowsSeen = 0;
            for (int page = 1; page <= pages; ++page) {
                const std::vector<Printed> t = rec->texts(page);
                for (const Printed &p : t) {
                    if (p.text.contains(QString::fromUtf8("PÁGINA"))) {
                        // The page-number line sits 400 units above the page height.
                        QVERIFY(near(p.y, height - 400));
                        continue;
                    }
                    // Only size-11 items are body lines. Each must end at or above the page-number
                    // line, with the 0.01 tolerance.
                    if (p.size == 11)
                        QVERIFY2(p.y + h11 <= height - 400 + 0.01,
                                 qPrintable(QString("%1 at %2 of %3").arg(p.text).arg(p.y).arg(height)));
                    // The header's period text and the "Vencimento:" label differ from the bare
                    // date, so an exact match counts one item per row.
                    if (p.text == "10/05/2024")
                        ++rowsSeen;
                }
                // Every page that holds rows starts with its own header.
                if (page < pages)
                    QCOMPARE(t.front().text, QString::fromUtf8("FENVORA     -    PÁGINA: %1").arg(page));
            }
            // Exactly 70 shows that no row is lost or printed twice across breaks at any of the
            // heights.
            QCOMPARE(rowsSeen, 70);
        }
    }

    void printErrorAbandonsTheDocument()
    {
        frmmovimento *w = fill(views()[0]);
        auto rec = printing::record();
        // The recording is told to fail partway through, so imprimir must return false.
        rec->failAt = 20;
        QVERIFY(!w->imprimir());
        // A failed print abandons the document and never ends it, and the busy window is closed.
        QCOMPARE(rec->ended, 0);
        QCOMPARE(rec->abandoned, 1);
        QVERIFY(!busy::active());
        const dlg::Shown s = dlg::shown().last();
        // The message is a fixed text followed by modimpressao's error suffix, shown as a critical
        // box titled "Erro".
        QCOMPARE(s.text, QString::fromUtf8("A impressora parou de responder.482") + modimpressao::textoErroImpressao());
        QCOMPARE(s.title, QString("Erro"));
        QCOMPARE(s.style, int(dlg::Critical));

        // The button takes the same road.
        rec->failAt = rec->items.size() + 1;
        w->cmdimprimir->click();
        QCOMPARE(rec->abandoned, 2);
        QCOMPARE(rec->ended, 0);
        // dlg::shown was not cleared, so the two entries are the error of each attempt.
        QCOMPARE(dlg::shown().size(), 2);
    }

    void designAndClose()
    {
        auto *w = forms::form<frmmovimento>();
        // The state as loaded, before any view: designer captions and all three lists hidden.
        QCOMPARE(w->windowTitle(), QString("Movimento"));
        QCOMPARE(w->lblsubtitulo->text(), QString("Label1"));
        for (ListView *l : {w->lstpagar, w->lstreceber, w->lstmovimento})
            QVERIFY(l->isHidden());
        QCOMPARE(w->lstmovimento->listModel()->columnCount(), 7);
        QCOMPARE(w->lstreceber->listModel()->headerData(3, Qt::Horizontal, Qt::DisplayRole).toString(),
                 QString("Cliente"));
        // A view without rows leaves the period line as it was.
        w->iniciar("Movimento do dia");
        w->mostrarlista(frmmovimento::Pagar);
        w->concluir("Total de contas apagar: 0 cadastros");
        QCOMPARE(w->lblsubtitulo->text(), QString("Label1"));
        // The close button deletes the window deferred, so posted events and deferred deletes are
        // flushed before checking that the form is unloaded.
        w->cmdsair->click();
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!forms::loaded<frmmovimento>());
    }
};

FENVORA_TEST_MAIN(FrmmovimentoTest)
#include "frmmovimento_test.moc"
