#include "shell/ordenarlista.h"
#include "testenv.h"

#include <QHeaderView>

using namespace modcontas;

namespace {

QString u(const char *s)
{
    return QString::fromUtf8(s);
}

// A list of one column with the given tag and cells, plus a key column.
void preparar(ListView &view, const QString &tag, const QStringList &cells)
{
    ListModel *m = view.listModel();
    m->setColumns({{"Coluna", 1440, Qt::AlignLeft, tag, {}}, {"ID", 0, Qt::AlignLeft, QString(), {}}});
    std::vector<QStringList> rows;
    for (int i = 0; i < cells.size(); ++i)
        rows.push_back({cells[i], QString::number(i)});
    m->setTextRows(rows);
}

QStringList coluna(const ListModel &m, int c = 0)
{
    QStringList out;
    for (int r = 0; r < m.rowCount(); ++r)
        out << m.text(r, c);
    return out;
}

} // namespace

class OrdenarListaTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { testenv::fresh(); }

    void orderByTag_data()
    {
        QTest::addColumn<QString>("tag");
        QTest::addColumn<QStringList>("cells");
        QTest::addColumn<QStringList>("descending"); // the first click turns the starting order over
        QTest::addColumn<QStringList>("ascending");  // the second click
        // Dates, not texts; an empty or unreadable cell before every date.
        QTest::newRow("dates") << "2" << QStringList{"05/01/2024", "", "20/12/2023", "01/01/1890", "x"}
                               << QStringList{"05/01/2024", "20/12/2023", "01/01/1890", "", "x"}
                               << QStringList{"", "x", "01/01/1890", "20/12/2023", "05/01/2024"};
        // Money by amount, whatever the symbol; empty before every amount.
        QTest::newRow("money") << "3"
                               << QStringList{"R$ 1.000,00", "R$ 200,00", "", u("€ -5,00"), "R$ 30,50", "R$ 9,99"}
                               << QStringList{"R$ 1.000,00", "R$ 200,00", "R$ 30,50", "R$ 9,99", u("€ -5,00"), ""}
                               << QStringList{"", u("€ -5,00"), "R$ 9,99", "R$ 30,50", "R$ 200,00", "R$ 1.000,00"};
        // Whole numbers: halves to the even one, empty as 0; equal keys keep their order.
        QTest::newRow("whole numbers") << "1" << QStringList{"10", "9", "2,5", "3,5", "", "0", "-1"}
                                       << QStringList{"10", "9", "3,5", "2,5", "", "0", "-1"}
                                       << QStringList{"-1", "", "0", "2,5", "3,5", "9", "10"};
        // Any other tag: text without regard to case or accents, so "10" before "9".
        QTest::newRow("text") << "" << QStringList{"9", "b", u("Árvore"), "10", "azul", "B"}
                              << QStringList{"b", "B", "azul", u("Árvore"), "9", "10"}
                              << QStringList{"10", "9", u("Árvore"), "azul", "b", "B"};
    }
    void orderByTag()
    {
        QFETCH(QString, tag);
        QFETCH(QStringList, cells);
        QFETCH(QStringList, descending);
        QFETCH(QStringList, ascending);
        ListView view;
        preparar(view, tag, cells);
        ordenarlista(view, 0);
        QCOMPARE(coluna(*view.listModel()), descending);
        ordenarlista(view, 0);
        QCOMPARE(coluna(*view.listModel()), ascending);
        QVERIFY(view.horizontalHeader()->isSortIndicatorShown());
        QCOMPARE(view.horizontalHeader()->sortIndicatorOrder(), Qt::AscendingOrder);
    }

    void orderFlipsWhicheverColumnAndKeepsSelection()
    {
        ListView view;
        ListModel *m = view.listModel();
        m->setColumns({{"Data", 1440, Qt::AlignLeft, "2", {}}, {"Valor", 1440, Qt::AlignLeft, "3", {}}});
        m->setTextRows({{"01/02/2024", "R$ 5,00"}, {"03/02/2024", "R$ 100,00"}, {"02/02/2024", "R$ 20,00"}});
        view.selectRow(2); // 02/02/2024
        ordenarlista(view, 0);
        QCOMPARE(coluna(*m), (QStringList{"03/02/2024", "02/02/2024", "01/02/2024"}));
        QCOMPARE(view.selectedText(0), QString("02/02/2024"));
        ordenarlista(view, 1); // another column: the list's order turns over again, to ascending
        QCOMPARE(coluna(*m, 1), (QStringList{"R$ 5,00", "R$ 20,00", "R$ 100,00"}));
        QCOMPARE(view.selectedText(0), QString("02/02/2024"));
        QCOMPARE(view.horizontalHeader()->sortIndicatorSection(), 1);

        // Rows taken off the list stay off.
        m->removeVisibleRow(0);
        ordenarlista(view, 1);
        QCOMPARE(coluna(*m, 1), (QStringList{"R$ 100,00", "R$ 20,00"}));
    }
};

FENVORA_TEST_MAIN(OrdenarListaTest)
#include "ordenarlista_test.moc"
