#include "data/settings.h"
#include "output/impressora.h"
#include "output/modimpressao.h"
#include "platform/clock.h"
#include "testenv.h"

#include <QFile>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <cmath>

using printing::Printed;

namespace {

// Line height and column width of a font size, as the canvas measures them.
struct Metrics {
    double h, col;
};
Metrics metrics(double size, bool bold = false)
{
    auto c = printing::recorder(std::make_shared<printing::Recording>());
    c->setFontName("Arial");
    c->setFontSize(size);
    c->setBold(bold);
    return {c->textHeight(), c->columnWidth()};
}

bool near(double a, double b)
{
    return std::abs(a - b) < 0.01;
}

std::vector<Printed> withText(const std::vector<Printed> &items, const QString &text)
{
    std::vector<Printed> out;
    for (const Printed &p : items)
        if (p.text == text)
            out.push_back(p);
    return out;
}

} // namespace

class ModimpressaoTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        testenv::fresh();
        appclock::set(QDateTime(QDate(2024, 5, 10), QTime(14, 5, 9)));
        modimpressao::numeropagina = 0;
        modimpressao::tituloimpressao = QString::fromUtf8("Movimento do mês");
        modimpressao::subtituloimpressao = "Maio de 2024";
    }
    void cleanup() { printing::printToSystem(); }

    void headerLinesAndSizes()
    {
        auto rec = std::make_shared<printing::Recording>();
        auto p = printing::recorder(rec);
        p->setFontName("Arial");
        p->setFontSize(9); // the caller's size before the first header
        modimpressao::cabecalhodespesas(*p);

        const std::vector<Printed> t = rec->texts(1);
        // The page-number line, in the caller's size, bold, 400 twips above the foot.
        const Printed &num = t[0];
        QCOMPARE(num.text, QString::fromUtf8("FENVORA     -    PÁGINA: 1"));
        QVERIFY(near(num.y, rec->height - 400) && num.x == 0 && num.bold && num.size == 9);

        const Metrics m14 = metrics(14, true), m13 = metrics(13), m10 = metrics(10);
        const Printed &title = t[1];
        QCOMPARE(title.text, QString::fromUtf8("Movimento do mês"));
        QVERIFY(near(title.y, 20) && near(title.x, 19 * m14.col) && title.bold && title.size == 14);
        const Printed &sub = t[2];
        QCOMPARE(sub.text, QString("Maio de 2024"));
        QVERIFY(near(sub.y, 20 + m14.h) && near(sub.x, 9 * m13.col) && !sub.bold && sub.size == 13);

        // The underscores fill the width as far as a whole one fits, in one text.
        const double ruleY = 20 + m14.h + m13.h;
        const double w = p->textWidth("_");
        const int marks = int(std::floor(rec->width / w + 1e-9));
        const std::vector<Printed> under = withText(t, QString(marks, u'_'));
        QCOMPARE(int(under.size()), 1);
        QVERIFY(near(under.front().x, 0) && near(under.front().y, ruleY));

        // The captions on the line below, at their columns; the dashes below them.
        const Printed data = withText(t, "DATA").front();
        const Printed forn = withText(t, "FORNECEDOR").front();
        QVERIFY(near(data.y, ruleY + m10.h) && data.x == 0 && data.size == 10 && !data.bold);
        QVERIFY(near(forn.y, data.y) && near(forn.x, 89 * m10.col));
        QVERIFY(near(withText(t, QString::fromUtf8("DESCRIÇÃO DA DESPESA")).front().x, 13 * m10.col));
        const std::vector<Printed> dashes =
            withText(t, QString(int(std::floor(rec->width / p->textWidth("-") + 1e-9)), u'-'));
        QCOMPARE(int(dashes.size()), 1);
        QVERIFY(near(dashes.front().y, data.y + m10.h) && near(dashes.front().x, 0));
        // Left at the next line's left edge, size 10, not bold.
        QVERIFY(near(p->currentY(), data.y + 2 * m10.h) && p->currentX() == 0);
        QVERIFY(p->fontSize() == 10 && !p->bold());
    }

    // A text's width is the sum of its characters' advances (looked up, not
    // shaped); it must match the width the canvas font lays the text out in,
    // or right-aligned amounts would overlap the column beside them.
    void textWidthsMatchTheLaidOutText()
    {
        for (const bool bold : {false, true}) {
            auto c = printing::recorder(std::make_shared<printing::Recording>());
            c->setFontName("Arial");
            c->setFontSize(9);
            c->setBold(bold);
            const double k = c->textWidth("M") / c->metrics().horizontalAdvance(QChar(u'M'));
            for (const char *t : {"R$ 1.234.567,89", "Pagamento de fornecedor - Água e Luz", "WAVE Tfi ffl AVAVA",
                                  "Conceição ÇÃO ñ ü", "31/12/2026", "Ω日本", "",
                                  // A soft hyphen and the controls take no width in a line.
                                  "Manu\u00adten\u00ad\u00adção", "Conta\u0085corrente \u0080\u009f", "x\u007fy"}) {
                const QString text = QString::fromUtf8(t);
                const double shaped = c->metrics().horizontalAdvance(text) * k;
                QVERIFY2(std::abs(c->textWidth(text) - shaped) < 0.5, t);
            }
        }
    }

    void headersCaptionsAndEmptyTitles()
    {
        modimpressao::tituloimpressao.clear();
        auto rec = std::make_shared<printing::Recording>();
        auto p = printing::recorder(rec);
        p->setFontName("Arial");
        modimpressao::cabecalhomovimento(*p);
        const Metrics m10 = metrics(10), m14 = metrics(14, true);
        QVERIFY(near(withText(rec->texts(1), "VALOR").front().x, 110 * m10.col));
        // An empty title still takes its line.
        QVERIFY(near(withText(rec->texts(1), "Maio de 2024").front().y, 20 + m14.h));
    }

    void pagesBreaksAndNumbering()
    {
        auto rec = printing::record();
        auto p = printing::defaultPrinter();
        modimpressao::PagedList list(*p, modimpressao::cabecalhoreceitas, "T", "S");
        QCOMPARE(modimpressao::numeropagina, 1.0);

        // verificarquebra: a new page without header and without a number.
        p->setCurrentY(rec->height - 2500);
        modimpressao::verificarquebra(*p);
        QCOMPARE(p->page(), 2);
        QCOMPARE(modimpressao::numeropagina, 1.0);
        QVERIFY(near(p->currentY(), 0));
        modimpressao::verificarquebra(*p); // room enough now
        QCOMPARE(p->page(), 2);

        // The row check starts page 3 with the next number.
        p->setCurrentY(modimpressao::limitelinhas(*p));
        list.row();
        QCOMPARE(p->page(), 3);
        QVERIFY(rec->texts(2).empty());
        QCOMPARE(rec->texts(3).front().text, QString::fromUtf8("FENVORA     -    PÁGINA: 2"));
        QCOMPARE(p->fontSize(), 11.0);

        list.finish();
        QCOMPARE(rec->ended, 1);
        QVERIFY(p->ended());

        // Without the reset the numbering goes on from the last printout.
        auto again = printing::defaultPrinter();
        modimpressao::cabecalhofluxo(*again);
        QCOMPARE(rec->items.back().page, 1);
        QCOMPARE(withText(rec->texts(1), QString::fromUtf8("FENVORA     -    PÁGINA: 3")).size(), size_t(1));
    }

    void columnsAndLineEnds()
    {
        auto rec = std::make_shared<printing::Recording>();
        auto p = printing::recorder(rec);
        const double col = p->columnWidth(), h = p->textHeight();
        p->printAt(0, "abc", false);
        p->printAt(5, "d", false); // ahead of the position: same line
        QVERIFY(near(rec->items.back().x, 4 * col) && near(rec->items.back().y, 0));
        p->printAt(2, "e"); // passed: column 2 of the next line
        QVERIFY(near(rec->items.back().x, col) && near(rec->items.back().y, h));
        p->print("um\r\ndois"); // a break inside the text starts a line
        QVERIFY(near(rec->items.back().y, 3 * h) && near(rec->items.back().x, 0));
        QVERIFY(near(p->currentY(), 4 * h));
    }

    void closingBlock()
    {
        auto rec = std::make_shared<printing::Recording>();
        auto p = printing::recorder(rec);
        p->setCurrentY(1000);
        modimpressao::imprimirrodape(*p);
        const std::vector<Printed> t = rec->texts(1);
        QCOMPARE(t.size(), size_t(3)); // the empty line prints nothing
        QCOMPARE(t[0].text, QString::fromUtf8("Gerado sexta-feira, 10 de maio de 2024 às 14:05:09"));
        QVERIFY(near(t[0].y, 1000));
        QCOMPARE(t[1].text, QString("Fenvora")); // "nome" unset
        QVERIFY(near(t[1].y, 1000 + 2 * p->textHeight()));
        QCOMPARE(t[2].text, settings::get(settings::key::Slogan));

        settings::set(settings::key::Nome, "Loja da Ana");
        modimpressao::imprimirrodape(*p);
        QCOMPARE(rec->texts(1)[4].text, QString("Loja da Ana"));
    }

    void abandonedDocument()
    {
        auto rec = std::make_shared<printing::Recording>();
        {
            auto p = printing::recorder(rec);
            p->print("x");
        }
        QCOMPARE(rec->abandoned, 1);
        QCOMPARE(rec->ended, 0);
        auto p = printing::recorder(rec);
        p->print("y");
        p->endDoc();
        QVERIFY_THROWS_EXCEPTION(printing::PrintError, p->print("z"));
    }

    // The printer gets a page's texts in runs and its rules in one batch; the
    // page shows what drawing each at a time shows: texts in two fonts, one
    // with a character the run leaves to the painter, rules under them, and a
    // fill drawn later that covers a text.
    void printerPageDrawnInBatches()
    {
        QImage batched(900, 450, QImage::Format_RGB32);
        batched.setDotsPerMeterX(11811); // 300 dpi
        batched.setDotsPerMeterY(11811);
        batched.fill(Qt::white);
        QImage direct = batched.copy();
        QPainter ref(&direct);
        const double px = 300.0 / 1440;
        const QColor grey(160, 160, 160);

        auto c = printing::picture(batched);
        QVERIFY(near(c->scaleWidth(), 900 / px));
        c->setFontName("Arial");
        c->setFontSize(8.4);
        struct Item {
            double x, y;
            const char *text;
            bool bold;
        };
        const Item items[] = {{100, 100, "01/01/2022  Fornecedores", false},
                              {2600, 100, "R$ 2.449,24", true},
                              {100, 400, "Papelaria Gonçalves", false},
                              {2600, 400, "Conta € 5", false},
                              {2600, 700, "Ação", false},
                              {100, 700, "coberto", true}};
        for (const Item &it : items) {
            c->setBold(it.bold);
            c->setCurrentX(it.x);
            c->setCurrentY(it.y);
            c->print(QString::fromUtf8(it.text), false);
            c->drawLine(it.x, it.y + 230, it.x + 2300, it.y + 230, 5, grey);

            const QFont f(c->font(), &direct);
            ref.setFont(f);
            ref.setPen(Qt::black);
            ref.drawText(QPointF(it.x * px, it.y * px + QFontMetricsF(f, &direct).ascent()),
                         QString::fromUtf8(it.text));
            ref.setPen(QPen(grey, 5 * px));
            ref.drawLine(QPointF(it.x * px, (it.y + 230) * px), QPointF((it.x + 2300) * px, (it.y + 230) * px));
        }
        // The fill covers the last text and its rule, still waiting to be drawn.
        c->fillRect(50, 650, 2400, 320, Qt::white);
        ref.fillRect(QRectF(50 * px, 650 * px, 2400 * px, 320 * px), Qt::white);
        c->endDoc();
        ref.end();
        QVERIFY_THROWS_EXCEPTION(printing::PrintError, printing::picture(batched)->newPage());

        int ink = 0, differ = 0, covered = 0;
        for (int y = 0; y < direct.height(); ++y)
            for (int x = 0; x < direct.width(); ++x) {
                const int a = qGray(batched.pixel(x, y)), b = qGray(direct.pixel(x, y));
                ink += b < 128;
                differ += std::abs(a - b) > 100;
                covered += a < 250 && QRectF(50 * px, 650 * px, 2400 * px, 320 * px).contains(x, y);
            }
        QVERIFY2(ink > 1500, qPrintable(QString::number(ink)));
        // Glyph edges may fall a fraction of a pixel apart.
        QVERIFY2(differ < ink / 50, qPrintable(QString("%1 of %2").arg(differ).arg(ink)));
        QCOMPARE(covered, 0);
    }

    void pagedListToPdf()
    {
        const QString path = testenv::root() + "/lista.pdf";
        printing::printToPdf(path);
        auto p = printing::defaultPrinter();
        QVERIFY(p->scaleWidth() > 10000 && p->scaleHeight() > 15000); // A4 in twips
        modimpressao::PagedList list(*p, modimpressao::cabecalhodespesas, "Despesas", "Maio");
        for (int i = 0; i < 120; ++i) {
            list.row();
            p->printAt(0, "10/05/2024", false);
            p->printAt(13, QString::fromUtf8("Conta nº %1 €").arg(i));
        }
        list.finish([](printing::Canvas &c) { c.printAt(0, QString::fromUtf8("Estatísticas")); });
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray pdf = f.readAll();
        QVERIFY(pdf.startsWith("%PDF"));
        // Every page of the canvas is a page of the file, numbered by its header.
        QCOMPARE(int(pdf.count("/Type /Page") - pdf.count("/Type /Pages")), p->page());
        QVERIFY(p->page() >= 2);
        QVERIFY(modimpressao::numeropagina >= 2);
        QVERIFY(pdf.contains("/BaseFont/Helvetica")); // "Arial" as the standard face of its widths

        // An abandoned document leaves no file.
        QFile::remove(path);
        {
            auto q = printing::defaultPrinter();
            q->print("x");
            q->killDoc();
        }
        QVERIFY(!QFile::exists(path));
    }
};

FENVORA_TEST_MAIN(ModimpressaoTest)
#include "modimpressao_test.moc"
