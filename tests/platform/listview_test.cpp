#include "data/conexao.h"
#include "platform/forms.h"
#include "platform/listview.h"
#include "testenv.h"

#include <QMouseEvent>

class ListViewTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { testenv::fresh(); }

    void cellsFromQueryRows()
    {
        data::abrirconexao();
        auto &db = data::conexao();
        db.exec("INSERT INTO banco (banco, saldo) VALUES ('Caixa', 1234.5), ('Itaú', 10)");
        ListView view;
        ListModel *m = view.listModel();
        m->setColumns({{"Conta", 2000, Qt::AlignLeft, "", {}},
                       {"Saldo", 1500, Qt::AlignRight, "3",
                        [](const data::RowStore &s, int r) { return "R$ " + fmt::money(s.money(r, 1)); }}});
        m->setRows(db.query("SELECT banco, saldo FROM banco ORDER BY banco").shared());
        QCOMPARE(m->rowCount(), 2);
        QCOMPARE(m->text(0, 0), QString("Caixa"));
        QCOMPARE(m->text(0, 1), QString("R$ 1.234,50"));
        QCOMPARE(m->text(5, 0), QString()); // outside: empty, no crash

        QCOMPARE(view.selectedRow(), -1);
        QCOMPARE(view.selectedText(0), QString());
        view.selectRow(1);
        QCOMPARE(view.selectedText(0), QString::fromUtf8("Itaú"));

        m->setOrder({1, 0});
        QCOMPARE(m->text(0, 0), QString::fromUtf8("Itaú"));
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
        QCOMPARE(view.columnWidth(1), 96); // 1440 twips = one inch at 96 DPI
        QCOMPARE(view.columnWidthTwips(1), 1440.0);
    }

    void textRowsAndColours()
    {
        ListModel m;
        m.setColumns({{"A", 100, Qt::AlignLeft, "", {}}, {"B", 100, Qt::AlignLeft, "", {}}});
        m.setTextRows({{"x", "y"}, {"z"}});
        QCOMPARE(m.text(1, 0), QString("z"));
        QCOMPARE(m.text(1, 1), QString());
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
        connect(&view, &ListView::contextRequested, this, [&](const QPoint &, int row) { got = row; });
        const QPoint p = view.visualRect(view.listModel()->index(1, 0)).center();
        QTest::mousePress(view.viewport(), Qt::RightButton, {}, p);
        QCOMPARE(got, -2); // not on the press
        QTest::mouseRelease(view.viewport(), Qt::RightButton, {}, p);
        QCOMPARE(got, 1);
        QCOMPARE(view.selectedRow(), 1);
    }

    void oneInstanceClosedNewestFirst()
    {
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
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(closed, QStringList({"B", "A"}));
        QVERIFY(!forms::loaded<A>());
        QVERIFY(forms::form<A>() != nullptr); // a new one on the next use
    }
};

FENVORA_TEST_MAIN(ListViewTest)
#include "listview_test.moc"
