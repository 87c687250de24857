/*
 * Qt Test cases that drive ReportMain through its onStart, onValue, onNext and onError callbacks
 * and check what a run produces. The printing helpers route each run to a page recorder of a given
 * size, to a PDF file or to no printer. The dlg helpers capture the dialogs a run would show. The
 * checks cover event order, how records split into pages, error codes and their messages, the
 * preview path, label columns with a mask, and PDF page counts. init resets the environment before
 * each case, and cleanup restores normal printing after it.
 */
#include "output/impressora.h"
#include "output/reportmain.h"
#include "platform/dialogs.h"
#include "testenv.h"

#include <QFile>

namespace {

// A small report: a page head with a title, a detail band with two keyed
// fields, a report end line and a page foot with the page number. A page
// 3000 twips high with no margins holds two records.
struct Small {
    // Built fresh by each case, so the callbacks below write into this instance's events, errors
    // and row.
    ReportMain r;
    QStringList events;
    QList<int> errors;
    // One-based number of the record being read, matched against the text the recorder captures.
    int row = 1;
    explicit Small(int records)
    {
        // Zero margins make the printable height the whole page. 3000 minus 400 for the head and
        // 400 for the foot leaves 2200, which holds two 900-high records but not a third (2700).
        r.margemesquerda = r.margemdireita = r.margemsuperior = r.margeminferior = 0;
        r.visualizar = false;
        r.registros = records;
        ReportSection *head = r.addSection("Cab", ReportSection::CabecalhoPagina, 400);
        r.addField(head, "titulo")->caption = "TITULO";
        ReportSection *det = r.addSection("Det", ReportSection::Detalhe, 900);
        for (const char *k : {"a", "b"}) {
            ReportField *f = r.addField(det, k);
            f->campo = k;
            f->dados = true;
            f->height = 900;
            // Field b starts 2000 twips right of field a, on the same line.
            f->left = k[0] == 'a' ? 0 : 2000;
        }
        ReportSection *end = r.addSection("Fim", ReportSection::RodapeRelatorio, 500);
        r.addField(end, "fim")->caption = "FIM";
        ReportSection *foot = r.addSection("Rod", ReportSection::RodapePagina, 400);
        ReportField *n = r.addField(foot, "pagina");
        // The formula key goes to onValue unchanged, and the recorder shows it with its page
        // placeholders filled in.
        n->campo = "=Página [Pagina] de [Paginas]";
        n->dados = true;
        n->width = 3000;
        r.onStart = [this](int s) {
            events << QString("start %1").arg(s);
            // Reset so that a second run over the same object, such as a preview page, yields a1
            // again.
            row = 1;
        };
        r.onValue = [this](const QString &key) -> QVariant {
            events << "value " + key;
            // Keys starting with = come back as given; any other key gets the row appended, so key
            // b on the third record gives b3.
            return key.startsWith('=') ? QVariant(key) : QVariant(key + QString::number(row));
        };
        r.onNext = [this] {
            events << "next";
            ++row;
        };
        r.onError = [this](int code, const QString &) { errors << code; };
    }
};

// Returns the captured strings of one page in print order, without their positions.
QStringList textsOn(const printing::Recording &rec, int page)
{
    QStringList out;
    for (const printing::Printed &p : rec.texts(page))
        out << p.text;
    return out;
}

} // namespace

class ReportmainTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { testenv::fresh(); }
    // Switch printing back so that a case's recorder or PDF target cannot carry into the next
    // case.
    void cleanup() { printing::printToSystem(); }

    void eventsInOrderAndPagesCounted()
    {
        auto rec = printing::record(6000, 3000);
        Small s(6);
        s.r.run();
        QVERIFY(s.errors.isEmpty());

        // Per record its two values, then next; the foot asks for its formula
        // as each page ends.
        const QString formula = "value =Página [Pagina] de [Paginas]";
        QStringList records = s.events;
        // The foot's formula requests fall between records at page ends, so they are removed
        // before the ordered comparison and counted separately below.
        records.removeAll(formula);
        QStringList expected{"start 0"};
        for (int i = 0; i < 6; ++i)
            expected << "value a"
                     << "value b"
                     << "next";
        QCOMPARE(records, expected);
        // One request per page, four pages in all.
        QCOMPARE(s.events.count(formula), 4);

        // The sixth record fills page 3; the end line takes a page of its own.
        QCOMPARE(rec->begun, 1);
        // Four pages and a single job, begun once and ended once.
        QCOMPARE(rec->ended, 1);
        QCOMPARE(textsOn(*rec, 1), (QStringList{"TITULO", "a1", "b1", "a2", "b2", "Página 1 de 4"}));
        QCOMPARE(textsOn(*rec, 2), (QStringList{"TITULO", "a3", "b3", "a4", "b4", "Página 2 de 4"}));
        QCOMPARE(textsOn(*rec, 3), (QStringList{"TITULO", "a5", "b5", "a6", "b6", "Página 3 de 4"}));
        // Page 3 has 1800 of its 2200 twips used; the remaining 400 is less than the end line's
        // 500, so FIM goes on page 4.
        QCOMPARE(textsOn(*rec, 4), (QStringList{"TITULO", "FIM", "Página 4 de 4"}));
        // The head at the top of the page, the foot at its foot.
        QCOMPARE(rec->texts(2).front().y, 0.0);
        // 3000 minus the 400-high foot.
        QCOMPARE(rec->texts(2).back().y, 2600.0);
        // Index 3 is a2, the second record, placed below the 400 head and one 900 record.
        QCOMPARE(rec->texts(1)[3].y, 400.0 + 900);
        QCOMPARE(rec->setup.orientation, QPageLayout::Portrait);
        QVERIFY(rec->setup.fullPage);
    }

    void failuresAreCodes()
    {
        const int base = ReportMain::kBase;
        // Checked once so the codes below can be written as offsets from this base.
        QCOMPARE(base, int(0x80040000));
        {
            printing::record(6000, 3000);
            Small none(0);
            none.r.run();
            QCOMPARE(none.errors, QList<int>{base + 1002});
            QVERIFY(none.events.isEmpty());
        }
        {
            // A page that cannot hold its head, foot and one record.
            auto rec = printing::record(6000, 1500);
            Small tall(3);
            tall.r.run();
            // The head, foot and one record need 400 + 400 + 900 = 1700, which is more than 1500.
            QCOMPARE(tall.errors, QList<int>{base + 1006});
            // The size check fails before any job begins.
            QCOMPARE(rec->begun, 0);
            // Margins are millimetres: 10 mm at the top and bottom take 1134 twips.
            printing::record(6000, 2800);
            Small margins(1);
            margins.r.margemsuperior = margins.r.margeminferior = 10;
            margins.r.run();
            // 10 mm is about 567 twips, so the margins take 1134. 2800 - 1134 = 1666, which is
            // still less than the 1700 required.
            QCOMPARE(margins.errors, QList<int>{base + 1006});
        }
        {
            // A run started while another runs.
            printing::record(6000, 3000);
            Small outer(1), inner(1);
            // The nested run starts from inside outer's start callback, while outer is still
            // running.
            outer.r.onStart = [&](int) { inner.r.run(); };
            outer.r.run();
            QCOMPARE(inner.errors, QList<int>{base + 1007});
            QVERIFY(outer.errors.isEmpty());
        }
        {
            printing::printWithoutPrinter();
            Small lone(1);
            lone.r.run();
            QCOMPARE(lone.errors, QList<int>{base + 1001});
        }
        {
            printing::record(6000, 3000);
            ReportMain bare;
            bare.registros = 1;
            bare.visualizar = false;
            QList<int> got;
            bare.onError = [&](int c, const QString &) { got << c; };
            bare.run();
            bare.addSection("Grupo", 3, 100);
            bare.addSection("Det", ReportSection::Detalhe, 100);
            bare.run();
            // With no sections the first run reports 1003. After a section of type 3 and a detail
            // section are added, the second run reports 1004.
            QCOMPARE(got, (QList<int>{base + 1003, base + 1004}));
        }
    }

    void errorMessages_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("style");
        const int b = ReportMain::kBase;
        QTest::newRow("no printer") << b + 1001 << "É necessário existir uma impressora instalada no Windows"
                                    << int(dlg::Information);
        QTest::newRow("no records") << b + 1002 << "Não há registros a imprimir" << int(dlg::Information);
        QTest::newRow("page too small")
            << b + 1006 << "A página configurada para o relatório não possuí espaço suficiente para a impressão"
            << int(dlg::Information);
        QTest::newRow("running") << b + 1007 << "Já existe um relatório em andamento" << int(dlg::Information);
        // Codes outside the known table, above or far below the base, yield empty text.
        QTest::newRow("outside the table") << b + 1008 << "" << int(dlg::Information);
        QTest::newRow("far below the base") << int(0x80000000) << "" << int(dlg::Information);
        // A code below the base is reported as unexpected: its number, a description, then the
        // detail string passed in. All such messages use the Critical style.
        QTest::newRow("platform error") << 482 << "Erro não previsto:482\r\nErro de impressora\r\nsem papel"
                                        << int(dlg::Critical);
        QTest::newRow("unknown number") << 0 << "Erro não previsto:0\r\nErro definido pelo aplicativo ou pelo objeto"
                                        << int(dlg::Critical);
    }
    void errorMessages()
    {
        QFETCH(int, code);
        QFETCH(QString, text);
        QFETCH(int, style);
        // Only the 482 row passes a detail string; the other rows pass an empty one.
        ReportMain::mostrarerro(code, code == 482 ? QString("sem papel") : QString());
        const QList<dlg::Shown> shown = dlg::shown();
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown[0].text, text);
        QCOMPARE(shown[0].title, QString("Impressão"));
        QCOMPARE(shown[0].style, style);
    }

    void printerFailureIsReported()
    {
        // Without a handler the report shows the standard message itself.
        printing::printWithoutPrinter();
        Small s(1);
        s.r.onError = nullptr;
        s.r.run();
        // The message matches the 1001 row in errorMessages_data.
        QCOMPARE(dlg::shownTexts(), QStringList{"É necessário existir uma impressora instalada no Windows"});
    }

    void previewFirst()
    {
        auto rec = printing::record(6000, 3000);
        Small s(3);
        s.r.visualizar = true;
        s.r.titulo = "Lista";
        // Cancelling the preview means no print job begins.
        dlg::answer(dlg::Cancel);
        s.r.run();
        QCOMPARE(dlg::shown().size(), 1);
        QCOMPARE(dlg::shown()[0].kind, QString("preview"));
        QCOMPARE(dlg::shown()[0].style, 1); // one A4 page
        QCOMPARE(rec->begun, 0);

        // A page of the preview is a run of its own over the records.
        s.events.clear();
        // The expected width is 11906 / 30, which rounds to 397. Since 30 is 1440 / 48, the 48
        // acts as pixels per inch.
        const QImage page = s.r.renderPage(1, 48);
        QCOMPARE(page.width(), qRound(11906 / 30.0));
        QCOMPARE(s.events.count("start 0"), 1);
        // The page render runs all three records again from start 0.
        QCOMPARE(s.events.count("next"), 3);
        bool inked = false;
        for (int y = 0; y < page.height() && !inked; ++y)
            for (int x = 0; x < page.width() && !inked; ++x)
                inked = page.pixel(x, y) != qRgb(255, 255, 255);
        // At least one non-white pixel shows that something was drawn.
        QVERIFY(inked);

        // Print from the preview, then the printer dialog.
        dlg::clearShown();
        s.r.selecionarimpressora = true;
        s.r.run();
        QCOMPARE(dlg::shown().size(), 2);
        // With selecionarimpressora set, the printer dialog follows the preview, and one job ends.
        QCOMPARE(dlg::shown()[1].kind, QString("printer"));
        QCOMPARE(rec->ended, 1);
        dlg::clearShown();
        s.r.saidadireta = true;
        s.r.visualizar = false;
        s.r.run();
        // saidadireta with no preview prints without any dialog.
        QVERIFY(dlg::shown().isEmpty());
        QCOMPARE(rec->ended, 2);
    }

    void labelColumnsAndMask()
    {
        // Letter size in twips.
        auto rec = printing::record(12240, 15840);
        ReportMain r;
        r.visualizar = false;
        r.margemesquerda = 10;
        r.margemsuperior = r.margeminferior = 10;
        r.colunas = 3;
        r.registros = 7;
        ReportSection *det = r.addSection("Det", ReportSection::Detalhe, 0);
        det->setLargura(60);
        // 25.4 mm is exactly one inch, or 1440 twips.
        det->setAltura(25.4);
        ReportField *f = r.addField(det, "tel");
        f->campo = "tel";
        f->dados = true;
        f->formato = "#####-###";
        int i = 0;
        const QStringList values{"01310100", "1310100", "01310-100", "abcdefgh", "", "99999999", "0131010a"};
        // Each value is read by position; onNext advances i, so the lambda returns the current
        // record's value whatever its key is.
        r.onValue = [&](const QString &) { return QVariant(values[i]); };
        r.onNext = [&] { ++i; };
        r.run();
        QCOMPARE(textsOn(*rec, 1),
                 (QStringList{"01310-100", "1310100", "01310-100", "abcdefgh", "99999-999", "0131010a"}));
        const auto t = rec->texts(1);
        // Twips per millimetre, about 56.69.
        const double mm = 1440 / 25.4;
        // The second label sits in the next column, one 60 mm label width to the right of the 10
        // mm left margin.
        QVERIFY(qAbs(t[1].x - (10 + 60) * mm) < 1);
        QVERIFY(qAbs(t[3].x - 10 * mm) < 1);
        // With three columns, the fourth label wraps to the second row, one 25.4 mm label height
        // below the top margin.
        QVERIFY(qAbs(t[3].y - (10 + 25.4) * mm) < 1);
        QCOMPARE(t[5].x, t[3].x); // the seventh label opens the third row
        QVERIFY(t[5].y > t[4].y);
    }

    void pdfOfManyPages()
    {
        const QString path = testenv::root() + "/lista.pdf";
        printing::printToPdf(path);
        Small s(40);
        s.r.pagina = 1;
        // Pages are counted by reading the PDF bytes back from the file the run writes.
        s.r.run();
        QVERIFY(s.errors.isEmpty());
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray pdf = f.readAll();
        QVERIFY(pdf.startsWith("%PDF"));
        // Letter: 15840 twips high hold 16 records a page.
        QCOMPARE(int(pdf.count("/Type /Page") - pdf.count("/Type /Pages")), 3);
    }
};

FENVORA_TEST_MAIN(ReportmainTest)
#include "reportmain_test.moc"
