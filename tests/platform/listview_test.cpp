/*
 * Tests of ListView and ListModel, plus the forms registry. A column has a header, a width in
 * twips, an alignment, a sort tag and an optional formatter, and rows come from a query or from
 * lists of texts. The tests cover the visible order and row removal, zero-width columns that hide,
 * date and amount columns widened to their widest value in the current font, per-row background
 * colours, and the context signal sent on a right-button release. forms::form keeps one window per
 * type, and closeAll closes them newest first.
 */
#include "data/conexao.h"
#include "platform/forms.h"
#include "platform/listview.h"
#include "platform/twips.h"
#include "testenv.h"

#include <QApplication>
#include <QHeaderView>
#include <QMouseEvent>

class ListViewTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { testenv::fresh(); }

    void cellsFromQueryRows()
    {
        data::abrirconexao();
        auto &db = data::conexao();
        // 'Caixa' sorts before 'Itaú', so row 0 is Caixa and row 1 is Itaú.
        db.exec("INSERT INTO banco (banco, saldo) VALUES ('Caixa', 1234.5), ('Itaú', 10)");
        ListView view;
        ListModel *m = view.listModel();
        // The Saldo formatter reads field 1 of the stored row as money and formats it with
        // Brazilian separators, so 1234.5 becomes "R$ 1.234,50".
        m->setColumns({{"Conta", 2000, Qt::AlignLeft, "", {}},
                       {"Saldo", 1500, Qt::AlignRight, "3",
                        [](const data::RowStore &s, int r) { return "R$ " + fmt::money(s.money(r, 1)); }}});
        m->setRows(db.query("SELECT banco, saldo FROM banco ORDER BY banco").shared());
        QCOMPARE(m->rowCount(), 2);
        QCOMPARE(m->text(0, 0), QString("Caixa"));
        QCOMPARE(m->text(0, 1), QString("R$ 1.234,50"));
        // There are only 2 rows, so row 5 is out of range.
        QCOMPARE(m->text(5, 0), QString()); // outside: empty, no crash

        // With nothing selected the row is -1 and the selected text is empty.
        QCOMPARE(view.selectedRow(), -1);
        QCOMPARE(view.selectedText(0), QString());
        view.selectRow(1);
        QCOMPARE(view.selectedText(0), QString::fromUtf8("Itaú"));

        // The order maps visible rows to stored rows, so {1, 0} shows Itaú first.
        m->setOrder({1, 0});
        QCOMPARE(m->text(0, 0), QString::fromUtf8("Itaú"));
        // The index is a visible row, so this removes Itaú and leaves Caixa.
        m->removeVisibleRow(0);
        QCOMPARE(m->rowCount(), 1);
        QCOMPARE(m->text(0, 0), QString("Caixa"));
    }

    void widthsInTwipsAndHiddenKey()
    {
        ListView view;
        view.listModel()->setColumns({{"ID", 0, Qt::AlignLeft, "", {}}, {"Data", 1440, Qt::AlignLeft, "2", {}}});
        view.applyColumns();
        QVERIFY(view.isColumnHidden(0));
        // At 96 DPI, 1440 twips are one inch, or 96 pixels.
        QCOMPARE(view.columnWidth(1), 96); // 1440 twips = one inch at 96 DPI
        QCOMPARE(view.columnWidthTwips(1), 1440.0);
    }

    // A designed column of dates or amounts shows any of them whole, up to
    // R$ 999.999.999,99, and its header, in the list's font, also after the
    // font changes; a text column keeps its design and an exact width (a
    // saved layout) stays as given.
    void datesAndAmountsShownWhole()
    {
        ListView view;
        using K = ListModel::Kind;
        // as(K::Amount) gives this column with the Amount kind, leaving valor itself as it is.
        ListModel::Column valor{"Valor", 600, Qt::AlignLeft, "", {}};
        ListModel::Column nome{"Fornecedor", 600, Qt::AlignLeft, "", {}};
        view.listModel()->setColumns({{"Data", 300, Qt::AlignLeft, "", {}, K::Date},
                                      valor.as(K::Amount),
                                      nome,
                                      {"Venc.", 300, Qt::AlignLeft, "2", {}}, // the sort tag tells it too
                                      {"Data de entrada do produto no estoque", 300, Qt::AlignLeft, "", {}, K::Date}});
        view.listModel()->setTextRows({{"15/03/2026", "R$ 999.999.999,99", "Um nome bem mais comprido que a coluna"}});
        view.applyColumns();
        // The room the test allows for the cell's frame, twice the focus-frame margin plus one.
        const int margem = 2 * (view.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &view) + 1);
        const auto cabe = [&](int c, const QString &t) {
            return view.columnWidth(c) >= view.fontMetrics().horizontalAdvance(t) + margem;
        };
        QVERIFY(cabe(0, "00/00/0000"));
        QVERIFY(cabe(1, "R$ 999.999.999,99"));
        // A text column keeps its design width even when its text is longer.
        QCOMPARE(view.columnWidth(2), twips::toPx(600));
        QVERIFY(cabe(3, "00/00/0000"));
        QVERIFY(view.columnWidth(4) >= view.horizontalHeader()->sectionSizeHint(4)); // its header

        QFont maior = view.font();
        maior.setPointSize(maior.pointSize() * 2);
        // Doubling the font re-measures the amount column; the text column still keeps its design.
        view.setFont(maior);
        QVERIFY(cabe(1, "R$ 999.999.999,99"));
        QCOMPARE(view.columnWidth(2), twips::toPx(600));

        // An exact width is kept as given, even after the font changes back.
        view.setColumnWidthTwips(1, 600); // the user's or a saved layout's width
        QCOMPARE(view.columnWidth(1), twips::toPx(600));
        view.setFont(QApplication::font());
        QCOMPARE(view.columnWidth(1), twips::toPx(600));
        // Fitting to the contents keeps the room of the widest value.
        view.resizeColumnToContents(1);
        QVERIFY(cabe(1, "R$ 999.999.999,99"));
        // A designed width of 0 hides the column, as a zero-width column does in setColumns.
        view.setDesignedWidthTwips(0, 0);
        QVERIFY(view.isColumnHidden(0));
    }

    // The room is measured in the list's whole font: two fonts that differ
    // only in what their key leaves out (hinting, kerning) measure apart, in
    // whichever order the lists meet them.
    void roomOfTheWholeFont()
    {
        QFont base(QStringLiteral("Liberation Sans"));
        base.setPointSize(11);
        std::vector<QFont> fontes;
        // NoHinting comes again after FullHinting, so a measurement kept from the previous font
        // would give the wrong width here.
        for (const auto hinting : {QFont::PreferNoHinting, QFont::PreferFullHinting, QFont::PreferNoHinting}) {
            QFont f = base;
            f.setHintingPreference(hinting);
            fontes.push_back(f);
        }
        QFont semKerning = base;
        semKerning.setKerning(false);
        fontes.push_back(semKerning);
        const QString valor = QStringLiteral("R$ 999.999.999,99");
        // If the two hintings measured the same on this machine, the loop would prove nothing, so
        // the test stops with this message.
        QVERIFY2(QFontMetrics(fontes[0]).horizontalAdvance(valor) != QFontMetrics(fontes[1]).horizontalAdvance(valor),
                 "the two hintings measure the same here");
        for (const QFont &f : fontes) {
            ListView view;
            view.setFont(f);
            view.listModel()->setColumns({{"", 300, Qt::AlignLeft, "", {}, ListModel::Kind::Date},
                                          {"", 300, Qt::AlignLeft, "", {}, ListModel::Kind::Amount}});
            const int margem = 2 * (view.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &view) + 1);
            // The expected minimum is the larger of the value's width plus the margin and the
            // header's size hint.
            const auto medida = [&](int c, const QString &t) {
                return std::max(view.fontMetrics().horizontalAdvance(t) + margem,
                                view.horizontalHeader()->sectionSizeHint(c));
            };
            QCOMPARE(view.minimumColumnWidth(0), medida(0, "00/00/0000"));
            QCOMPARE(view.minimumColumnWidth(1), medida(1, valor));
        }
    }

    void textRowsAndColours()
    {
        ListModel m;
        m.setColumns({{"A", 100, Qt::AlignLeft, "", {}}, {"B", 100, Qt::AlignLeft, "", {}}});
        // The short row {"z"} leaves its second cell empty.
        m.setTextRows({{"x", "y"}, {"z"}});
        QCOMPARE(m.text(1, 0), QString("z"));
        QCOMPARE(m.text(1, 1), QString());
        // The second and third colours become the backgrounds of row 0 and row 1.
        m.setColors(Qt::black, Qt::red, Qt::white);
        QCOMPARE(m.data(m.index(0, 0), Qt::BackgroundRole).value<QColor>(), QColor(Qt::red));
        QCOMPARE(m.data(m.index(1, 0), Qt::BackgroundRole).value<QColor>(), QColor(Qt::white));
    }

    void menuOnRightButtonRelease()
    {
        ListView view;
        view.listModel()->setColumns({{"A", 1440, Qt::AlignLeft, "", {}}});
        view.listModel()->setTextRows({{"um"}, {"dois"}});
        view.applyColumns();
        view.resize(300, 200);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        int got = -2;
        // -2 starts outside every answer, including -1 for no row, so "no signal" can be told
        // apart.
        connect(&view, &ListView::contextRequested, this, [&](const QPoint &, int row) { got = row; });
        const QPoint p = view.visualRect(view.listModel()->index(1, 0)).center();
        QTest::mousePress(view.viewport(), Qt::RightButton, {}, p);
        QCOMPARE(got, -2); // not on the press
        QTest::mouseRelease(view.viewport(), Qt::RightButton, {}, p);
        // The release sends the row under the pointer and also selects it.
        QCOMPARE(got, 1);
        QCOMPARE(view.selectedRow(), 1);
    }

    void oneInstanceClosedNewestFirst()
    {
        // Two local types give the registry two separate single-window slots.
        struct A : QWidget {};
        struct B : QWidget {};
        QStringList closed;
        A *a = forms::form<A>();
        QCOMPARE(forms::form<A>(), a);
        B *b = forms::form<B>();
        connect(a, &QObject::destroyed, this, [&] { closed << "A"; });
        connect(b, &QObject::destroyed, this, [&] { closed << "B"; });
        QCOMPARE(forms::open().size(), 2);
        forms::closeAll();
        // Without flushing the deferred deletes, neither destroyed signal would have fired yet.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // B, opened last, is destroyed first.
        QCOMPARE(closed, QStringList({"B", "A"}));
        QVERIFY(!forms::loaded<A>());
        // Once A is closed, the next request builds a new A.
        QVERIFY(forms::form<A>() != nullptr); // a new one on the next use
    }
};

FENVORA_TEST_MAIN(ListViewTest)
#include "listview_test.moc"
