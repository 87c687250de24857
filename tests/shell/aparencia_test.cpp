/*
 * Tests aparencia's parsing of colour and font settings and their application to a ListView.
 * Colours are written as decimal or &H hexadecimal numbers with red in the lowest byte, and parsed
 * values round-trip through numerocor. Fonts change size and family only when both settings are
 * usable. Row bands and text colour are read back from the list model's BackgroundRole and
 * ForegroundRole, which the helpers use on a one-column list of n rows.
 */
#include "platform/listview.h"
#include "shell/aparencia.h"
#include "testenv.h"

#include <QFontDatabase>
#include <QHeaderView>

namespace {

// Reads a row's background from the model; an invalid QColor means no band has been set.
QColor fundo(const ListView &view, int row)
{
    return view.listModel()->data(view.listModel()->index(row, 0), Qt::BackgroundRole).value<QColor>();
}

void linhas(ListView &view, int n)
{
    view.listModel()->setColumns({{"A", 1440, Qt::AlignLeft, QString(), {}}});
    std::vector<QStringList> rows(size_t(n), QStringList{"x"});
    // Fills n identical one-cell rows.
    view.listModel()->setTextRows(rows);
}

} // namespace

class AparenciaTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { testenv::fresh(); }

    void colourNumbers_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QColor>("cor"); // invalid: cannot be used
        QTest::newRow("black") << "0" << QColor(0, 0, 0);
        // Red is the lowest byte and blue the highest: 255 is red and &HFF0000 is blue. Values
        // from 0 to 16777215 are accepted; anything negative, above white, carrying the &H8 system
        // bit or not a whole number is rejected.
        QTest::newRow("red is the lowest byte") << "255" << QColor(255, 0, 0);
        QTest::newRow("decimal white") << "16777215" << QColor(255, 255, 255);
        QTest::newRow("hex white") << "&HFFFFFF" << QColor(255, 255, 255);
        QTest::newRow("hex blue") << "&HFF0000" << QColor(0, 0, 255);
        QTest::newRow("hex green, long suffix, lower case") << " &h00ff00& " << QColor(0, 255, 0);
        QTest::newRow("empty") << "" << QColor();
        QTest::newRow("name") << "vermelho" << QColor();
        QTest::newRow("negative") << "-1" << QColor();
        QTest::newRow("system colour") << "&H80000005" << QColor();
        QTest::newRow("above white") << "16777216" << QColor();
        QTest::newRow("hex prefix alone") << "&H" << QColor();
        QTest::newRow("fraction") << "12,5" << QColor();
    }
    void colourNumbers()
    {
        QFETCH(QString, texto);
        QFETCH(QColor, cor);
        const auto c = aparencia::cor(texto);
        QCOMPARE(c.has_value(), cor.isValid());
        if (c) {
            QCOMPARE(*c, cor);
            // Round trip: numerocor turns the colour back into text that cor parses to the same
            // value.
            QCOMPARE(aparencia::cor(aparencia::numerocor(*c)), c);
        }
    }

    void fontSettings()
    {
        // A comma is accepted as the decimal sign; empty, zero, negative, non-numeric and
        // oversized values yield nothing.
        QCOMPARE(aparencia::tamanhofonte("10"), std::optional<double>(10));
        QCOMPARE(aparencia::tamanhofonte("10,5"), std::optional<double>(10.5));
        for (const char *bad : {"", "0", "-3", "dez", "500"})
            QVERIFY2(!aparencia::tamanhofonte(bad), bad);
        QVERIFY(aparencia::fonteconhecida(QFontDatabase::families().value(0)));
        QVERIFY(!aparencia::fonteconhecida("Fonte Que Nao Existe 123"));
        QVERIFY(!aparencia::fonteconhecida(""));

        ListView view;
        linhas(view, 3);
        // Stores the default row height so the check below can show rows growing with the larger
        // font.
        const int before = view.verticalHeader()->defaultSectionSize();
        aparencia::fonte(view, "16", QFontDatabase::families().value(0));
        QCOMPARE(view.font().pointSizeF(), 16.0);
        QCOMPARE(view.font().family(), QFontDatabase::families().value(0));
        QVERIFY(view.verticalHeader()->defaultSectionSize() > before); // rows follow the font
        // An unusable size together with an unknown family leaves the earlier font untouched.
        aparencia::fonte(view, "muito grande", "Fonte Que Nao Existe 123");
        QCOMPARE(view.font().pointSizeF(), 16.0);
        QCOMPARE(view.font().family(), QFontDatabase::families().value(0));
    }

    void rowBandsAndTextColour()
    {
        ListView view;
        linhas(view, 3);
        QVERIFY(!fundo(view, 0).isValid()); // the view's own colours until painted
        aparencia::cortexto(view, "&HFF0000");
        // Even rows take the first band and odd rows the second: 255 makes rows 0 and 2 red, and
        // &HFFFFFF makes row 1 white.
        aparencia::pintarlinhas(view, "255", "&HFFFFFF");
        QCOMPARE(fundo(view, 0), QColor(Qt::red));
        QCOMPARE(fundo(view, 1), QColor(Qt::white));
        QCOMPARE(fundo(view, 2), QColor(Qt::red));
        QCOMPARE(view.listModel()->data(view.listModel()->index(1, 0), Qt::ForegroundRole).value<QColor>(),
                 QColor(Qt::blue));

        // A colour that cannot be used keeps that band and the text colour.
        aparencia::cortexto(view, "azul");
        // "x" cannot be parsed, so the even band stays red; 65280 (0x00FF00) turns the odd band
        // green.
        aparencia::pintarlinhas(view, "x", "65280");
        QCOMPARE(fundo(view, 0), QColor(Qt::red));
        QCOMPARE(fundo(view, 1), QColor(Qt::green));
        QCOMPARE(view.listModel()->data(view.listModel()->index(1, 0), Qt::ForegroundRole).value<QColor>(),
                 QColor(Qt::blue));

        // An empty list keeps the bands it had; its rows show them once loaded.
        view.listModel()->clear();
        aparencia::pintarlinhas(view, "0", "0");
        // Rows loaded after the clear still get the red and green bands set before it.
        linhas(view, 2);
        QCOMPARE(fundo(view, 0), QColor(Qt::red));
        QCOMPARE(fundo(view, 1), QColor(Qt::green));
    }
};

FENVORA_TEST_MAIN(AparenciaTest)
#include "aparencia_test.moc"
