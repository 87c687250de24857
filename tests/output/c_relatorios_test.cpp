/*
 * Tests the text and HTML list exporters of c_relatorios by building small ListModel tables,
 * exporting each into a file through textfile::LineWriter and comparing the bytes, or the CR LF
 * lines, read back. exportTo picks how the writer handles characters outside the code page: HTML
 * gets character references and text gets question marks. linesOf turns the bytes into lines for
 * comparison. The cases cover column widths and caps, rule letters, escaping, hidden columns,
 * empty lists and the progress bar. init resets the test environment before each case.
 */
#include "output/c_relatorios.h"
#include "platform/listview.h"
#include "platform/progressbar.h"
#include "platform/textfile.h"
#include "testenv.h"

#include <QFile>

namespace {

// A list with the given captions and rows of texts.
struct List {
    ListModel model;
    // Each caption becomes a left-aligned column of width 1000 with an empty fourth member and an
    // empty callable, so the rows show their texts as stored.
    List(const QStringList &captions, const std::vector<QStringList> &rows)
    {
        std::vector<ListModel::Column> cols;
        for (const QString &c : captions)
            cols.push_back({c, 1000, Qt::AlignLeft, "", {}});
        model.setColumns(cols);
        model.setTextRows(rows);
    }
};

enum class Kind { Txt, Html };

// Runs one export into a new file and returns the file's bytes.
QByteArray exportTo(c_relatorios &ex, const ListModel &m, Kind kind, bool *result = nullptr)
{
    // Every call writes the same path, and the test reads the whole file back, so only this
    // export's bytes are compared.
    const QString path = testenv::root() + "/out.txt";
    textfile::LineWriter w(path, kind == Kind::Html ? textfile::Unmapped::CharRef : textfile::Unmapped::Question);
    // Failures come back as marker bytes, so a comparison fails and shows the marker.
    if (!w.open())
        return "<open failed>";
    const bool r = kind == Kind::Html ? ex.Exportar_listaparaHTML(w, m) : ex.Exportar_listaparaTXT(w, m, true);
    // The exporter's result is stored before the commit, so it is reported even when the commit
    // fails.
    if (result)
        *result = r;
    if (!w.commit())
        return "<commit failed>";
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

QStringList linesOf(const QByteArray &bytes)
{
    // Lines end in CR LF, so a trailing CR LF leaves one empty last element, which is removed.
    QStringList l = textfile::fromAnsi(bytes).split("\r\n");
    if (!l.isEmpty() && l.last().isEmpty())
        l.removeLast();
    return l;
}

QString sp(int n)
{
    return QString(n, ' ');
}

} // namespace

class CRelatoriosTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { testenv::fresh(); }

    void textTableWorkedExample()
    {
        // Worked example: the first column is 10 wide ("01/02/2024"), so "Data" gets 6 padding
        // spaces plus the 2-space gap, which is 8. "Valor" is 5 wide plus 2. The rule repeats '*'
        // for each width. The empty value gives 2 + 5 + 2 = 9 trailing spaces. The result is four
        // lines: captions, rule and two rows.
        List l({"Data", "Valor"}, {{"01/02/2024", "12,50"}, {"02/02/2024", ""}});
        c_relatorios ex;
        const QByteArray bytes = exportTo(ex, l.model, Kind::Txt);
        QVERIFY(bytes.endsWith("\r\n"));
        QCOMPARE(bytes.count("\r\n"), 4);
        QCOMPARE(bytes.count('\n'), 4); // no bare line feeds
        QCOMPARE(linesOf(bytes), QStringList({"Data" + sp(8) + "Valor  ", "**********  *****  ", "01/02/2024  12,50  ",
                                              "02/02/2024" + sp(9)}));
    }

    void textTableWidths_data()
    {
        QTest::addColumn<QStringList>("captions");
        QTest::addColumn<QStringList>("row1");
        QTest::addColumn<QStringList>("row2");
        QTest::addColumn<int>("maxLetters"); // 0: default
        QTest::addColumn<QString>("letter"); // "-": default
        QTest::addColumn<QStringList>("expected");

        const QString t40 = QString(40, 'x');
        // The 40-letter text is cut to 35, so "Nome" is padded by 31 spaces plus the 2-space gap.
        QTest::newRow("first column capped at 35")
            << QStringList{"Nome", "V"} << QStringList{t40, "1"} << QStringList{"ab", "2"} << 0 << "-"
            << QStringList{"Nome" + sp(31 + 2) + "V  ", QString(35, '*') + "  *  ", QString(35, 'x') + "  1  ",
                           "ab" + sp(33 + 2) + "2  "};
        // The caption sets the width at 11, so "xy" is padded by 9 spaces and the empty cell by
        // 11, each plus the gap.
        QTest::newRow("caption wider than its texts")
            << QStringList{"A", "Informações"} << QStringList{"a", "xy"} << QStringList{"b", ""} << 0 << "-"
            << QStringList{"A  Informações  ", "*  ***********  ", "a  xy" + sp(9 + 2), "b  " + sp(11 + 2)};
        // The empty middle column is still one wide: its rule gets a '*' and its cells a space,
        // which gives "A" + 2 + 1 + 2 spaces before "B".
        QTest::newRow("all-empty column")
            << QStringList{"A", "", "B"} << QStringList{"a", "", "b"} << QStringList{"c", "", "d"} << 0 << "-"
            << QStringList{"A    B  ", "*  *  *  ", "a    b  ", "c    d  "};
        // An empty rule letter leaves the rule line as spaces only: 1 + 2 + 1 + 2 = 6.
        QTest::newRow("empty rule letter") << QStringList{"A", "B"} << QStringList{"a", "b"} << QStringList{"c", "d"}
                                           << 0 << "" << QStringList{"A  B  ", sp(6), "a  b  ", "c  d  "};
        // With a cap of 3, "abcdef" becomes "abc" and the rule is three '=', while the caption
        // "Caption" still prints whole.
        QTest::newRow("cap of the other columns")
            << QStringList{"A", "Caption"} << QStringList{"a", "abcdef"} << QStringList{"b", "x"} << 3 << "="
            << QStringList{"A  Caption  ", "=  ===  ", "a  abc  ", "b  x    "};
    }

    void textTableWidths()
    {
        QFETCH(QStringList, captions);
        QFETCH(QStringList, row1);
        QFETCH(QStringList, row2);
        QFETCH(int, maxLetters);
        QFETCH(QString, letter);
        QFETCH(QStringList, expected);
        List l(captions, {row1, row2});
        c_relatorios ex;
        // 0 and "-" mean the exporter keeps its defaults.
        if (maxLetters)
            ex.setMax_LetraForFields(maxLetters);
        if (letter != "-")
            ex.setmLetraTXT(letter);
        QCOMPARE(linesOf(exportTo(ex, l.model, Kind::Txt)), expected);
    }

    void htmlTableLines()
    {
        List l({"Data", "Valor"}, {{"01/02/2024", "R$ 1,00"}, {"", ""}});
        c_relatorios ex;
        // Each data cell gets "&nbsp;" after its text, so empty cells still yield a cell. A blank
        // line follows the table tag.
        QCOMPARE(linesOf(exportTo(ex, l.model, Kind::Html)),
                 QStringList({"<table border='2' align='center'>", "", "<tr>", "<TH nowrap bgcolor='#FFFFCC'>Data</th>",
                              "<TH nowrap bgcolor='#FFFFCC'>Valor</th>", "</tr>", "<tr>",
                              "<td nowrap>01/02/2024&nbsp;</td>", "<td nowrap>R$ 1,00&nbsp;</td>", "</tr>", "<tr>",
                              "<td nowrap>&nbsp;</td>", "<td nowrap>&nbsp;</td>", "</tr>", "</table>"}));
    }

    void escapingAndCharactersOutsideTheCodePage()
    {
        // "€" is in Windows-1252 (0x80); "→" and an emoji are not.
        List l({"A&B"}, {{QString::fromUtf8("<b>Tom & Jerry's</b> €→😀")}});
        c_relatorios ex;
        const QByteArray html = exportTo(ex, l.model, Kind::Html);
        QVERIFY(html.contains("<TH nowrap bgcolor='#FFFFCC'>A&amp;B</th>"));
        QVERIFY(html.contains("<td nowrap>&lt;b&gt;Tom &amp; Jerry's&lt;/b&gt; \x80&#8594;&#128512;&nbsp;</td>"));
        // A break inside a cell ends its line in CR LF, with the escaping on both sides.
        List broken({"A"}, {{"x<\ny &\r\nz>"}});
        QVERIFY(exportTo(ex, broken.model, Kind::Html).contains("<td nowrap>x&lt;\r\ny &amp;\r\nz&gt;&nbsp;</td>\r\n"));
        const QByteArray txt = exportTo(ex, l.model, Kind::Txt);
        QVERIFY(txt.contains("<b>Tom & Jerry's</b> \x80??  \r\n")); // one mark per character
        // The apostrophe becomes "&#39;" only when the second argument is true; "<" is escaped
        // either way.
        QCOMPARE(escapeHtml("a'b<"), QString("a'b&lt;"));
        QCOMPARE(escapeHtml("a'b<", true), QString("a&#39;b&lt;"));
    }

    void hiddenColumnsAndShownTexts()
    {
        // Width-0 columns are exported, with the texts as the list shows them.
        ListModel m;
        // "ID" has width 0 yet still prints, two wide from its caption: "7" plus 3 spaces. The
        // date column shows the callable's result, "05/03/2024", not the stored text.
        m.setColumns({{"ID", 0, Qt::AlignLeft, "", {}},
                      {"Data", 1200, Qt::AlignLeft, "",
                       [](const data::RowStore &s, int r) { return fmt::storedToShown(s.text(r, 1)); }}});
        m.setTextRows({{"7", "2024/03/05"}});
        c_relatorios ex;
        QCOMPARE(linesOf(exportTo(ex, m, Kind::Txt)).last(), QString("7   05/03/2024  "));
    }

    void emptyListWritesNothing()
    {
        List l({"A"}, {});
        c_relatorios ex;
        // Both kinds must leave the file empty and return false for a list with no rows.
        for (Kind k : {Kind::Txt, Kind::Html}) {
            bool r = true;
            QCOMPARE(exportTo(ex, l.model, k, &r), QByteArray());
            QVERIFY(!r);
        }
    }

    void progressBar()
    {
        ProgressBar bar;
        // Only the bar values are checked: 0.001 after the text export and 1.0 after the HTML one.
        c_relatorios::prepareBar(&bar);
        List l({"A"}, {{"a"}, {"b"}});
        c_relatorios ex;
        ex.setProgresbar(&bar);
        exportTo(ex, l.model, Kind::Txt);
        QCOMPARE(c_relatorios::barPercent(&bar), 0.001);
        exportTo(ex, l.model, Kind::Html);
        QCOMPARE(c_relatorios::barPercent(&bar), 1.0);

        // Another kind of object detaches the bar: the export leaves it alone.
        QObject other;
        ex.setProgresbar(&other);
        exportTo(ex, l.model, Kind::Txt);
        QCOMPARE(c_relatorios::barPercent(&bar), 1.0);
    }
};

FENVORA_TEST_MAIN(CRelatoriosTest)
#include "c_relatorios_test.moc"
