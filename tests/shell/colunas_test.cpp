/*
 * Tests the column-layout helpers in colunas. lerlargura and textolargura turn widths in twips
 * into comma-decimal text and back. carregar and salvar read and write a list's widths and column
 * order in an INI file: widths go under [TAMANHO] by column name, and places go under [POSICAO] as
 * posicaoN keys. Each test builds a ListView whose columns carry design widths, loads or saves it
 * against a layout such as colunas::bancario() or colunas::receber(), and compares the visual
 * order, hidden state and pixel widths with the file. At 96 DPI a pixel is 15 twips, and the
 * expected widths follow that ratio.
 */
#include "data/funcbasicas.h"
#include "platform/listview.h"
#include "platform/textfile.h"
#include "shell/colunas.h"
#include "testenv.h"

#include <QHeaderView>

namespace {

// A list with the eight movement columns at their design widths.
void preparar(ListView &view)
{
    std::vector<ListModel::Column> cols;
    // Design widths in twips. The first is 0, the width of the hidden key column.
    const int widths[] = {0, 1340, 2940, 2140, 2140, 1340, 1340, 2840};
    for (int i = 0; i < 8; ++i)
        cols.push_back({QString("c%1").arg(i + 1), widths[i], Qt::AlignLeft, QString(), {}});
    view.listModel()->setColumns(cols);
    view.applyColumns();
}

// Lists the headers in on-screen order; logicalIndex maps each visual place back to its model
// column.
QStringList ordem(const ListView &view)
{
    QStringList out;
    const QHeaderView *h = view.horizontalHeader();
    for (int v = 0; v < h->count(); ++v)
        out << view.listModel()->headerData(h->logicalIndex(v), Qt::Horizontal, Qt::DisplayRole).toString();
    return out;
}

} // namespace

class ColunasTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { testenv::fresh(); }

    void widthTexts_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<double>("twips");
        QTest::addColumn<QString>("escrito");
        // lerlargura reads the comma as the decimal point and drops a thousands dot and blanks.
        // textolargura writes at most seven significant digits and drops trailing zeros, so
        // 3240,0003 becomes 3240,000 and then 3240.
        QTest::newRow("seven digits") << "1319,8111" << 1319.8111 << "1319,811";
        QTest::newRow("no trailing zeros") << "3240,0003" << 3240.0003 << "3240";
        QTest::newRow("small") << "939,3072" << 939.3072 << "939,3072";
        QTest::newRow("zero") << "0" << 0.0 << "0";
        QTest::newRow("thousands dot") << "1.500,5" << 1500.5 << "1500,5";
        QTest::newRow("blanks") << " 1440 " << 1440.0 << "1440";
    }
    void widthTexts()
    {
        QFETCH(QString, texto);
        QFETCH(double, twips);
        QFETCH(QString, escrito);
        const auto w = colunas::lerlargura(texto);
        QVERIFY(w);
        // Compared as floats, so the last bits of the parsed double need not match.
        QCOMPARE(float(*w), float(twips));
        QCOMPARE(colunas::textolargura(*w), escrito);
    }

    void unusableWidths()
    {
        // Empty text, letters, a negative number and a unit suffix all give no value.
        for (const char *t : {"", "abc", "-5", "12px"})
            QVERIFY2(!colunas::lerlargura(t), t);
    }

    void firstSaveWritesDefaultsInFileOrder()
    {
        const QString file = testenv::root() + "/bancario.ini";
        ListView view;
        preparar(view);
        // With no file, carregar applies the defaults of colunas::bancario(), not the widths set
        // in preparar.
        colunas::carregar(view, file, colunas::bancario());
        QVERIFY(!QFile::exists(file)); // reading creates nothing
        QVERIFY(view.isColumnHidden(0));
        // Fifteen twips to a pixel: 2940,0948 / 15 = 196,006, which gives 196.
        QCOMPARE(view.columnWidth(2), 196); // 2940,0948 twips at 96 DPI
        colunas::salvar(view, file, colunas::bancario());
        // The names come in file order, each with its default width as text, and posicaoN = N
        // because no column was moved.
        QCOMPARE(
            textfile::readLines(file),
            (QStringList{"[TAMANHO]", "id=0", "data=1319,811", "tipo=2940,095", "origem=2140,157", "destino=2140,157",
                         "valor=1339,654", "estatus=1340,221", "info=2839,748", "[POSICAO]", "posicao1=1", "posicao2=2",
                         "posicao3=3", "posicao4=4", "posicao5=5", "posicao6=6", "posicao7=7", "posicao8=8"}));
        // Saving again changes nothing.
        colunas::salvar(view, file, colunas::bancario());
        // The stored "1319,811" survives, rather than a width worked out again from the column's
        // whole pixels.
        QCOMPARE(lerini("TAMANHO", "data", "", file), QString("1319,811"));
    }

    void handEditedFileIsApplied()
    {
        const QString file = testenv::root() + "/bancario.ini";
        // posicaoN gives column N's place counting from 1, so c2 goes first, c1 second and c8
        // third, and the other columns keep their own order after them.
        gravarini("POSICAO", "posicao2", "1", file);
        gravarini("POSICAO", "posicao1", "2", file);
        gravarini("POSICAO", "posicao8", "3", file);
        gravarini("POSICAO", "posicao5", "9", file); // outside the list: kept
        gravarini("POSICAO", "posicao6", "", file);  // empty: kept
        gravarini("TAMANHO", "tipo", "0", file);     // hidden
        gravarini("TAMANHO", "origem", "x", file);   // not a number: kept
        gravarini("TAMANHO", "valor", "3.000", file);
        ListView view;
        preparar(view);
        colunas::carregar(view, file, colunas::bancario());
        QCOMPARE(ordem(view), (QStringList{"c2", "c1", "c8", "c3", "c4", "c5", "c6", "c7"}));
        QVERIFY(view.isColumnHidden(2));
        // The unreadable "x" falls back to the design width: 2140 / 15 = 142,67, shown as 143
        // pixels, which reads back as 143 × 15 = 2145 twips.
        QCOMPARE(view.columnWidthTwips(3), 2145.0); // the design width, at whole pixels
        // "3.000" reads as 3000 twips, and 3000 / 15 = 200 pixels.
        QCOMPARE(view.columnWidth(5), 200);

        // The user widens the hidden column's neighbour and moves one more; all of it comes back.
        view.setColumnWidth(3, 123);
        view.horizontalHeader()->moveSection(view.horizontalHeader()->visualIndex(6), 0);
        colunas::salvar(view, file, colunas::bancario());
        // 123 pixels × 15 = 1845 twips, while the hidden column keeps its 0.
        QCOMPARE(lerini("TAMANHO", "origem", "", file), QString("1845"));
        QCOMPARE(lerini("TAMANHO", "tipo", "", file), QString("0"));
        ListView again;
        preparar(again);
        colunas::carregar(again, file, colunas::bancario());
        QCOMPARE(ordem(again), ordem(view));
        QCOMPARE(again.columnWidth(3), 123);
        QVERIFY(again.isColumnHidden(2));
    }

    void everyOrderSurvivesARestart()
    {
        // Moving the columns one by one in column order would give 4 1 3 2 here.
        const QString file = testenv::root() + "/bancario.ini";
        ListView view;
        preparar(view);
        QHeaderView *h = view.horizontalHeader();
        // Each listed column is moved to the front in turn, so the last one moved ends up first.
        for (int c : {1, 0, 2, 3}) // c4 c3 c1 c2 ...
            h->moveSection(h->visualIndex(c), 0);
        QCOMPARE(ordem(view).mid(0, 4), (QStringList{"c4", "c3", "c1", "c2"}));
        colunas::salvar(view, file, colunas::bancario());
        ListView again;
        preparar(again);
        colunas::carregar(again, file, colunas::bancario());
        QCOMPARE(ordem(again), ordem(view));
    }

    void everyPositionOfALongerListIsKept()
    {
        const QString file = testenv::root() + "/receber.ini";
        ListView view;
        std::vector<ListModel::Column> cols;
        for (int i = 0; i < 13; ++i)
            cols.push_back({QString("c%1").arg(i + 1), 1000, Qt::AlignLeft, QString(), {}});
        view.listModel()->setColumns(cols);
        view.applyColumns();
        QHeaderView *h = view.horizontalHeader();
        h->moveSection(h->visualIndex(12), 0); // the last column first
        h->moveSection(h->visualIndex(0), 12);
        colunas::salvar(view, file, colunas::receber());
        // Keys past posicao9 are written too: column 13, moved to the front, gets place 1, and
        // column 1, moved to the end, gets place 13.
        QCOMPARE(lerini("POSICAO", "posicao13", "", file), QString("1"));
        QCOMPARE(lerini("POSICAO", "posicao1", "", file), QString("13"));
        ListView again;
        again.listModel()->setColumns(cols);
        again.applyColumns();
        colunas::carregar(again, file, colunas::receber());
        QCOMPARE(ordem(again), ordem(view));
    }
};

FENVORA_TEST_MAIN(ColunasTest)
#include "colunas_test.moc"
