/*
 * Tests the payable and receivable account lists end to end against a real database. Rows are
 * seeded through add, filters are built from FiltrosLista::padrao, and listarpagar or
 * listarreceber fills a ListModel and returns the totals line; tests then compare the listed
 * documents, the cells and that line. Before each test, init resets the environment and opens the
 * connection, and tests that depend on today fix the clock with appclock::set first, because every
 * period is relative to it. Other tests check the statement text from montarsql, the parallel
 * read-ahead through adiantar, the box names from nomesusados against SELECT DISTINCT, amount
 * overflow, a damaged file and the busy window.
 */
#include "data/conexao.h"
#include "data/db.h"
#include "data/settings.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/forms.h"
#include "platform/frmcarregando.h"
#include "shell/listasprincipais.h"
#include "testenv.h"

#include <QFile>
#include <QSet>
#include <algorithm>
#include <numeric>

using namespace modcontas;

namespace {

// Tests fill a Row by aggregate initialization, so the order of fields matters: the first three
// (documento, data, vencimento) are always given, and later ones are given positionally only as
// far as a case needs. For example, {"p4", d, d, 1, "Pendente", "1000", "[x]"} sets pessoa to
// "1000" and descricao to "[x]".
struct Row {
    QString documento;
    QString data;
    QString vencimento;
    // A QVariant so a case can pass a Money value, a plain double or a null amount.
    QVariant valor = 10;
    QString estatus = "Pendente";
    QString pessoa = "Acme";
    QString descricao = "Aluguel";
    QString origem = "Caixa";
    QVariant produto = "-";
    QVariant qtde = 0;
    QString moeda = "R$";
};

// Inserts one row into "pagar" or "receber" depending on livro and returns what data::insert
// returns. The person goes to fornecedor for payables and to cliente for receivables, and
// informacoes is always "obs", which later shows as the last cell "obs ".
qint64 add(Livro livro, const Row &r)
{
    data::Fields f{{"estatus", r.estatus},
                   {"origem", r.origem},
                   {livro == Livro::Pagar ? "fornecedor" : "cliente", r.pessoa},
                   {"data", r.data},
                   {"descricao", r.descricao},
                   {"documento", r.documento},
                   {"informacoes", "obs"},
                   {"valor", r.valor},
                   {"vencimento", r.vencimento},
                   {"produto", r.produto},
                   {"qtde", r.qtde},
                   {"moeda", r.moeda}};
    // Only receivables get a custo column, fixed at 4; rowsAndTotals reads it back as "R$ 4,00".
    if (livro == Livro::Receber)
        f.push_back({"custo", 4});
    return data::insert(data::conexao(), livro == Livro::Pagar ? "pagar" : "receber", f);
}

// The documents of the listed rows (column 4, written with a trailing blank).
QStringList documents(const ListModel &m)
{
    QStringList out;
    // Walks the model in row order, so comparing the result also checks the sort order, not just
    // which rows were chosen.
    for (int r = 0; r < m.rowCount(); ++r)
        out << m.text(r, 3).trimmed();
    return out;
}

// Keeps every other default of FiltrosLista::padrao and overrides only the period and the date
// column it applies to. "Data Cadastro" filters on the entry date; tests pass "Vencimento" to use
// the due date.
FiltrosLista filtros(Livro livro, const QString &periodo, const QString &baseado = "Data Cadastro")
{
    FiltrosLista f = FiltrosLista::padrao(livro);
    f.periodo = periodo;
    f.baseado = baseado;
    return f;
}

// Records the busy window each time it is released, with what it showed.
struct BusyWatch : QObject {
    // One entry per hide, formatted as "title min..max", for example "Carregando contas a receber
    // 1..3".
    QStringList shown;
    bool eventFilter(QObject *o, QEvent *e) override
    {
        // Reacts only to Hide, so the entry records the title and progress range at the moment the
        // window is released. The static_cast relies on the object name alone to identify the
        // window.
        if (e->type() == QEvent::Hide && o->objectName() == "frmcarregando") {
            auto *w = static_cast<frmcarregando *>(o);
            shown << QString("%1 %2..%3")
                         .arg(w->lbltitulo->text())
                         .arg(w->progressobarra->min())
                         .arg(w->progressobarra->max());
        }
        // Returning false lets every event reach its target; the watch only observes.
        return false;
    }
};

} // namespace

// Qt Test runs each private slot as a test function, and runs init before each of them.
class ListasTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        // The environment is reset before the connection opens, so each test starts from empty
        // tables; statementText and dueDateColumn rely on seeing only their own rows.
        testenv::fresh();
        data::abrirconexao();
    }

    // Which rows each period selects, on fixed days. Every row is entered and
    // due on different days so the date column can be told apart.
    void periods_data()
    {
        QTest::addColumn<QDate>("today");
        QTest::addColumn<QString>("periodo");
        QTest::addColumn<QString>("baseado");
        QTest::addColumn<QStringList>("dates"); // one row per date: entered that day, due a year later
        QTest::addColumn<QStringList>("expected");

        // 2024 is a leap year. The two outer dates sit one day outside February on each side,
        // checking both bounds.
        const QStringList feb{"2024/01/31", "2024/02/01", "2024/02/29", "2024/03/01"};
        // Today is 2024-03-15, so "Mês anterior" spans 2024/02/01 to 2024/02/29.
        QTest::newRow("previous month, leap February")
            << QDate(2024, 3, 15) << QString::fromUtf8("Mês anterior") << "Data Cadastro" << feb
            << QStringList{"2024/02/01", "2024/02/29"};
        // Today's month is January, so the previous month falls in the year before. Today's own
        // entries (2025/01/01 and 2025/01/10) must drop out.
        QTest::newRow("previous month in January")
            << QDate(2025, 1, 10) << QString::fromUtf8("Mês anterior") << "Data Cadastro"
            << QStringList{"2024/11/30", "2024/12/01", "2024/12/31", "2025/01/01", "2025/01/10"}
            << QStringList{"2024/12/01", "2024/12/31"};
        // Today is 31 March. The next month is April 1 to 30, checking that a 31st does not push
        // the range past April.
        QTest::newRow("next month in March")
            << QDate(2024, 3, 31) << QString::fromUtf8("Próximo mês") << "Data Cadastro"
            << QStringList{"2024/03/31", "2024/04/01", "2024/04/30", "2024/05/01"}
            << QStringList{"2024/04/01", "2024/04/30"};
        // From December, the next month is January of the following year.
        QTest::newRow("next month in December")
            << QDate(2024, 12, 5) << QString::fromUtf8("Próximo mês") << "Data Cadastro"
            << QStringList{"2024/12/31", "2025/01/01", "2025/01/31", "2025/02/01"}
            << QStringList{"2025/01/01", "2025/01/31"};
        // From 2024-03-10, the period runs from 03/03 to 03/10 inclusive, which is eight calendar
        // days. 03/02 is one day too early and 03/11 is in the future.
        QTest::newRow("last 7 days are eight days")
            << QDate(2024, 3, 10) << "Ultimos 7 dias"
            << "Data Cadastro" << QStringList{"2024/03/02", "2024/03/03", "2024/03/10", "2024/03/11"}
            << QStringList{"2024/03/03", "2024/03/10"};
        // Fifteen days back from 03/10 crosses the leap February: 02/24 is the first day included
        // and 02/23 is excluded.
        QTest::newRow("last 15 days across February")
            << QDate(2024, 3, 10) << "Ultimos 15 dias"
            << "Data Cadastro" << QStringList{"2024/02/23", "2024/02/24", "2024/03/10", "2024/03/11"}
            << QStringList{"2024/02/24", "2024/03/10"};
        QTest::newRow("only today") << QDate(2024, 3, 10) << "Apenas do dia"
                                    << "Data Cadastro" << QStringList{"2024/03/09", "2024/03/10", "2024/03/11"}
                                    << QStringList{"2024/03/10"};
        // The same month of the previous year (2023/03/10) must not match. Both month bounds,
        // 03/01 and 03/31, must match.
        QTest::newRow("this month of this year")
            << QDate(2024, 3, 10) << QString::fromUtf8("Apenas deste mês") << "Data Cadastro"
            << QStringList{"2023/03/10", "2024/02/29", "2024/03/01", "2024/03/31", "2024/04/01"}
            << QStringList{"2024/03/01", "2024/03/31"};
        QTest::newRow("this year") << QDate(2024, 3, 10) << "Apenas deste ano"
                                   << "Data Cadastro"
                                   << QStringList{"2023/12/31", "2024/01/01", "2024/12/31", "2025/01/01"}
                                   << QStringList{"2024/01/01", "2024/12/31"};
        // Rows are entered out of order on purpose; the list must come out ascending by date.
        QTest::newRow("all, in date order") << QDate(2024, 3, 10) << "Todos os dados"
                                            << "Data Cadastro" << QStringList{"2024/03/01", "2023/01/05", "2025/07/07"}
                                            << QStringList{"2023/01/05", "2024/03/01", "2025/07/07"};
        // The period name is matched regardless of letter case.
        QTest::newRow("period in capitals")
            << QDate(2024, 3, 10) << "APENAS DO DIA"
            << "Data Cadastro" << QStringList{"2024/03/10", "2024/03/11"} << QStringList{"2024/03/10"};
        // A period name the code does not know yields no rows. periods() then also checks that the
        // line begins with the zero count.
        QTest::newRow("unknown period lists nothing") << QDate(2024, 3, 10) << "Semana que vem"
                                                      << "Data Cadastro" << QStringList{"2024/03/10"} << QStringList{};
    }
    void periods()
    {
        QFETCH(QDate, today);
        QFETCH(QString, periodo);
        QFETCH(QString, baseado);
        QFETCH(QStringList, dates);
        QFETCH(QStringList, expected);
        // Pins "today" at 09:00 on the case's day, which every period is computed from.
        appclock::set(QDateTime(today, QTime(9, 0)));
        // Each case runs once per book. Both tables are emptied at the start of each pass, so a
        // pass sees only its own rows.
        for (Livro livro : {Livro::Pagar, Livro::Receber}) {
            data::conexao().exec("DELETE FROM pagar");
            data::conexao().exec("DELETE FROM receber");
            for (const QString &d : dates)
                add(livro, {d, d, QString::number(d.left(4).toInt() + 10) + d.mid(4)});
            ListModel m;
            m.setColumns(colunas(livro));
            const QString line = livro == Livro::Pagar ? listarpagar(filtros(livro, periodo, baseado), m)
                                                       : listarreceber(filtros(livro, periodo, baseado), m);
            QCOMPARE(documents(m), expected);
            // The prefix "0 cadastr" covers both "0 cadastros" (payables) and "0 cadastrados"
            // (receivables).
            if (expected.isEmpty())
                QVERIFY(line.startsWith("0 cadastr"));
        }
    }

    // The due-date column: an entry of December due in January.
    void dueDateColumn()
    {
        // Today is 2025-01-20. dez is entered in December and due this January, jan is entered
        // this January and due in February, and velho belongs entirely to 2024.
        appclock::set(QDateTime(QDate(2025, 1, 20), QTime(9, 0)));
        add(Livro::Pagar, {"dez", "2024/12/15", "2025/01/05"});
        add(Livro::Pagar, {"jan", "2025/01/02", "2025/02/10"});
        add(Livro::Pagar, {"velho", "2024/01/03", "2024/12/31"});
        ListModel m;
        m.setColumns(colunas(Livro::Pagar));
        // Filtered by due date, "this month" (January 2025) selects only dez, although dez was
        // entered in December.
        listarpagar(filtros(Livro::Pagar, QString::fromUtf8("Apenas deste mês"), "Vencimento"), m);
        QCOMPARE(documents(m), QStringList{"dez"});
        // The default entry-date column selects only jan for the same month.
        listarpagar(filtros(Livro::Pagar, QString::fromUtf8("Apenas deste mês")), m);
        QCOMPARE(documents(m), QStringList{"jan"});
        // Ordered by the chosen column; rows of the same day in the order entered.
        add(Livro::Pagar, {"dez2", "2024/12/16", "2025/01/05"});
        // Sorted by due date: velho (2024/12/31), then dez and dez2 (both 2025/01/05, in the order
        // entered), then jan (2025/02/10).
        listarpagar(filtros(Livro::Pagar, "Todos os dados", "Vencimento"), m);
        QCOMPARE(documents(m), (QStringList{"velho", "dez", "dez2", "jan"}));
        // Dates are stored as yyyy/MM/dd and shown as dd/MM/yyyy: column 1 holds the entry date
        // and column 5 the due date.
        QCOMPARE(m.text(0, 1), QString("03/01/2024"));
        QCOMPARE(m.text(0, 5), QString("31/12/2024"));
    }

    void statementText()
    {
        ListModel m;
        m.setColumns(colunas(Livro::Pagar));
        listarpagar(FiltrosLista::padrao(Livro::Pagar), m);
        // sqlpagar is read after listarpagar, so the list leaves its statement there. With the
        // defaults there is no date clause, and the status pattern is empty between the two
        // percent signs.
        QCOMPARE(sqlpagar.text, QString("SELECT * FROM pagar where (estatus like '%%')"));
        // No parameters are bound when no filter box is set.
        QVERIFY(sqlpagar.params.isEmpty());

        // Receivables, previous month, every filter chosen: status, centre,
        // customer and account, in that order.
        appclock::set(QDateTime(QDate(2024, 3, 15), QTime(9, 0)));
        // Today is 2024-03-15, so the previous month binds b1 = 2024/02/29 and b2 = 2024/02/01.
        // The min/max in the statement makes the order of the two bounds irrelevant.
        FiltrosLista f = filtros(Livro::Receber, QString::fromUtf8("Mês anterior"));
        f.tipo = "Pendentes";
        f.centro = "Vendas";
        f.pessoa = "Bia";
        f.banco = "Caixa";
        // Called directly with today's date, so the test can read both the text and the
        // parameters.
        const Sql s = montarsql(Livro::Receber, f, appclock::today());
        // "Pendentes" is written into the text as the literal 'Pendente'. The centre, customer and
        // account go as positional parameters, matched against descricao, cliente and origem in
        // that order.
        QCOMPARE(s.text, QString("SELECT * FROM receber WHERE data BETWEEN min(:b1, :b2) AND max(:b1, :b2)  and "
                                 "(estatus like 'Pendente')  and (descricao like ?)  and (cliente like ?)  and "
                                 "(origem like ?) "));
        QCOMPARE(s.params, (data::Params{"2024/02/29", "2024/02/01", "Vendas", "Bia", "Caixa"}));
    }

    // Each filter box narrows the list; names match only themselves (in any
    // letter case), whatever LIKE characters they hold.
    void filterBoxes_data()
    {
        // Names the FiltrosLista member that the case sets.
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QStringList>("expected");
        // Every row with status "Pendente" matches; c1's "Concluído" does not.
        QTest::newRow("pending") << "tipo"
                                 << "Pendentes" << QStringList{"p1", "p2", "p3", "p4", "p5"};
        QTest::newRow("done") << "tipo" << QString::fromUtf8("Concluídos") << QStringList{"c1"};
        // "_" is a LIKE wildcard, so a plain LIKE would also match "ABC". Only p2's exact "A_C"
        // may match.
        QTest::newRow("supplier with _") << "pessoa"
                                         << "A_C" << QStringList{"p2"};
        // "abc" matches "ABC" regardless of case, but not "ABxC".
        QTest::newRow("supplier in other case") << "pessoa"
                                                << "abc" << QStringList{"p1"};
        // "%" must not act as a wildcard: "100%" must not reach p4's "1000".
        QTest::newRow("supplier with %") << "pessoa"
                                         << "100%" << QStringList{"p3"};
        // "[x]" must not act as a character class: it must not match p5's "x" or c1's "xx".
        QTest::newRow("centre with [") << "centro"
                                       << "[x]" << QStringList{"p4"};
        QTest::newRow("account") << "banco"
                                 << "Banco 1" << QStringList{"p5"};
        // The apostrophe must neither break the statement nor be dropped.
        QTest::newRow("account with apostrophe") << "banco"
                                                 << "D'Ávila" << QStringList{"c1"};
        QTest::newRow("name nobody uses") << "pessoa"
                                          << "Zeta" << QStringList{};
    }
    void filterBoxes()
    {
        QFETCH(QString, field);
        QFETCH(QString, value);
        QFETCH(QStringList, expected);
        // The fields in order are documento, data, vencimento, valor, estatus, pessoa, descricao
        // and origem. The decoys ("1000", "x", "xx", "ABxC") are what a wildcard reading of a
        // filter value would wrongly match.
        add(Livro::Pagar, {"p1", "2024/01/01", "2024/01/01", 1, "Pendente", "ABC"});
        add(Livro::Pagar, {"p2", "2024/01/02", "2024/01/02", 1, "Pendente", "A_C"});
        add(Livro::Pagar, {"p3", "2024/01/03", "2024/01/03", 1, "Pendente", "100%"});
        add(Livro::Pagar, {"p4", "2024/01/04", "2024/01/04", 1, "Pendente", "1000", "[x]"});
        add(Livro::Pagar, {"p5", "2024/01/05", "2024/01/05", 1, "Pendente", "x", "x", "Banco 1"});
        add(Livro::Pagar, {"c1", "2024/01/06", "2024/01/06", 1, QString::fromUtf8("Concluído"), "ABxC", "xx",
                           QString::fromUtf8("D'Ávila")});
        FiltrosLista f = FiltrosLista::padrao(Livro::Pagar);
        if (field == "tipo")
            f.tipo = value;
        else if (field == "pessoa")
            f.pessoa = value;
        else if (field == "centro")
            f.centro = value;
        else
            f.banco = value;
        // Each filter is checked with and without a date clause in front of it. Today, 2024-06-01,
        // is set so that "Apenas deste ano" still covers every 2024 row.
        for (const QString &periodo : {QString("Todos os dados"), QString("Apenas deste ano")}) {
            appclock::set(QDateTime(QDate(2024, 6, 1), QTime(9, 0)));
            f.periodo = periodo;
            ListModel m;
            m.setColumns(colunas(Livro::Pagar));
            listarpagar(f, m);
            QCOMPARE(documents(m), expected);
        }
    }

    // The cells and the totals line count amounts as the list shows them.
    void rowsAndTotals()
    {
        // 1234.567 must show as R$ 1.234,57, with product "Cabo" and quantity 2.
        add(Livro::Pagar, {"a", "2024/05/01", "2024/05/10", 1234.567, "Pendente", "Acme", "Luz", "Caixa", "Cabo", 2});
        // An amount of 0.005, a concluded status and a fractional quantity of 2.5.
        add(Livro::Pagar, {"b", "2024/05/02", "2024/05/11", 0.005, QString::fromUtf8("Concluído"), "Acme", "Luz",
                           "Caixa", "Fio", 2.5});
        // An instalment: no product and no quantity.
        add(Livro::Pagar,
            {"c", "2024/05/03", "2024/05/12", 100, "Cancelado", "Acme", "Luz", "Caixa", QVariant(), QVariant(), "$"});
        // A null amount and an empty status.
        add(Livro::Pagar, {"d", "2024/05/04", "2024/05/13", QVariant(), "", "Acme", "Luz", "Caixa", "-", 1});
        ListModel m;
        m.setColumns(colunas(Livro::Pagar));
        const QString line = listarpagar(FiltrosLista::padrao(Livro::Pagar), m);
        // Despesas = 1.234,57 + 0,01 + 100,00 = 1.334,58, so 0.005 counts as the 0,01 the list
        // shows. Pago = 0,01 + 100,00, so the concluded row and the cancelled row both count.
        // Pendente is row a only, and the row with an empty status falls in neither.
        QCOMPARE(line, QString::fromUtf8("4 cadastros  -  Total de despesas: R$ 1.334,58  -  Total pago: R$ 100,01"
                                         "  -  Total pendente: R$ 1.234,57 - Quantidade de produtos (entrada): 5"));
        QCOMPARE(m.rowCount(), 4);
        // Payables have 12 columns; receivables have 13.
        QCOMPARE(m.columnCount(), 12);
        const QStringList first{m.text(0, 0), m.text(0, 1), m.text(0, 2), m.text(0, 3), m.text(0, 4),  m.text(0, 5),
                                m.text(0, 6), m.text(0, 7), m.text(0, 8), m.text(0, 9), m.text(0, 10), m.text(0, 11)};
        // The cells are row number, entry date, description, document, person, due date, amount,
        // product, quantity, status, origin and notes. The document and the notes both carry a
        // trailing blank.
        QCOMPARE(first, (QStringList{"1", "01/05/2024", "Luz", "a ", "Acme", "10/05/2024", "R$ 1.234,57", "Cabo", "2",
                                     "Pendente", "Caixa", "obs "}));
        // Quantities use the comma as decimal separator.
        QCOMPARE(m.text(1, 8), QString("2,5"));
        // Each row's own currency, "$" here, prefixes its amount cell.
        QCOMPARE(m.text(2, 6), QString("$ 100,00"));
        // A null product and a null quantity give empty cells, not "0" or "-".
        QCOMPARE(m.text(2, 7), QString());
        QCOMPARE(m.text(2, 8), QString());
        // A null amount leaves only the currency and a space.
        QCOMPARE(m.text(3, 6), QString("R$ "));

        // The receivables line and the cost column (shown, never summed).
        add(Livro::Receber, {"r", "2024/05/01", "2024/05/10", 1234.5, QString::fromUtf8("Concluído"), "Bia", "Vendas",
                             "Caixa", "Cabo", 3});
        ListModel r;
        r.setColumns(colunas(Livro::Receber));
        // Receivables use their own words ("cadastrados", "lucros", "recebido", "vendas").
        // Pendente is 0,00 because the only row is concluded.
        QCOMPARE(listarreceber(FiltrosLista::padrao(Livro::Receber), r),
                 QString::fromUtf8("1 cadastrados  -  Total de lucros: R$ 1.234,50  -  Total recebido: R$ 1.234,50"
                                   "  -  Total pendente: R$ 0,00 - Quantidade de produtos (vendas): 3"));
        // The extra custo column sits at index 7 and shows the 4 that add stores, which moves the
        // quantity to index 9.
        QCOMPARE(r.columnCount(), 13);
        QCOMPARE(r.text(0, 6), QString("R$ 1.234,50"));
        QCOMPARE(r.text(0, 7), QString("R$ 4,00"));
        QCOMPARE(r.text(0, 9), QString("3"));
    }

    // A big table's list read ahead in two halves at once holds the rows of
    // the whole statement in its order, equal dates (many here, and rows
    // without one) in the table's order; a second connection that cannot
    // open leaves the whole statement to run.
    void listReadInParts()
    {
        {
            // All 12000 inserts go through one transaction and become visible at commit.
            data::Transaction t(data::conexao());
            // (i*7)%12 cycles through all twelve entry months, and due days repeat every 28 rows,
            // so many dates tie. Every third row is concluded, every fifth has a null person, and
            // descricao takes 17 values.
            for (int i = 0; i < 12000; ++i)
                add(Livro::Pagar, {QString::number(i), QString("2024/%1/01").arg(1 + (i * 7) % 12, 2, 10, QChar('0')),
                                   QString("2024/01/%1").arg(1 + i % 28, 2, 10, QChar('0')), i,
                                   i % 3 ? "Pendente" : QString::fromUtf8("Concluído"), i % 5 ? "Acme" : QString(),
                                   QString("d%1").arg(i % 17)});
            t.commit();
        }
        // Every 97th código gets a NULL entry date, so rows without a date also take part in the
        // sort.
        data::conexao().exec("UPDATE pagar SET data = NULL WHERE [código] % 97 = 0");
        const QString path = data::caminhoBanco();
        // The path and key let the second connection open the same file, read-only.
        const QByteArray key = settings::get(settings::key::ChaveBanco).toUtf8();
        // The second filter sorts by due date and adds a status clause. pendentes keeps about 8000
        // of the 12000 rows.
        FiltrosLista pendentes = filtros(Livro::Pagar, "Todos os dados", "Vencimento");
        pendentes.tipo = "Pendentes";
        // Then a date written as a blob by another tool: the engine sorts it
        // after every text, which no merge by text order can know.
        for (const QString &antes :
             {QString(), QStringLiteral("UPDATE pagar SET data = CAST('2024/01/01' AS BLOB), vencimento = "
                                        "CAST('2024/01/01' AS BLOB) WHERE [código] = 6")})
            for (const FiltrosLista &f : {FiltrosLista::padrao(Livro::Pagar), pendentes}) {
                if (!antes.isEmpty())
                    data::conexao().exec(antes);
                // With abre false the opener throws DbError, so the whole statement must run on
                // the one connection.
                for (const bool abre : {true, false}) {
                    // leitura builds the same read (sql, params, keep) that the list would run.
                    const data::Database::Leitura l = leitura(Livro::Pagar, f);
                    int abertas = 0;
                    data::Database &db = data::conexao();
                    db.adiantar(
                        {l}, [] {},
                        [&]() -> std::shared_ptr<data::Database> {
                            ++abertas;
                            if (!abre)
                                throw data::DbError("sem conexão");
                            return data::Database::open(path, key, data::Database::Mode::ReadOnly);
                        });
                    // The opener is called exactly once for the one read, whether it succeeds or
                    // throws.
                    QCOMPARE(abertas, 1);
                    // This query gets the read-ahead result. dispensarAdiantadas then drops it, so
                    // the next query serves as the reference run of the whole statement.
                    const data::Recordset lida = db.query(l.sql, l.params, l.keep);
                    db.dispensarAdiantadas();
                    const data::Recordset inteira = db.query(l.sql, l.params, l.keep);
                    const data::RowStore &a = lida.store(), &b = inteira.store();
                    // Makes sure the table is large enough to be read in parts.
                    QVERIFY(b.rows() > 4000);
                    QCOMPARE(a.rows(), b.rows());
                    QCOMPARE(a.names(), b.names());
                    // Compares every cell and fails at the first difference, naming the row and
                    // the column.
                    for (int r = 0; r < b.rows(); ++r)
                        for (int c = 0; c < b.columns(); ++c)
                            if (a.value(r, c) != b.value(r, c))
                                QFAIL(qPrintable(QString("row %1, column %2: %3 against %4")
                                                     .arg(r)
                                                     .arg(b.names()[c], a.text(r, c), b.text(r, c))));
                }
            }
    }

    // The names the boxes list are those of SELECT DISTINCT ... ORDER BY, also
    // when they come from a list's rows in another order than the table's.
    void namesInUse()
    {
        // Names differ by case and accent, and include "-" and strings long enough to fill blocks
        // on their own; the 5000-'y' string appears twice.
        const QStringList names{"beta", "Alfa", "BETA", QString::fromUtf8("Ágata"), "alfa", "-", "Zé", "agata",
                                QString::fromUtf8("Álvaro"), "alvaro", "Beta",
                                // longer than a text block: each read into a block of its own
                                QString(5000, 'y'), QString(6000, 'x'), QString(5000, 'y')};
        // Each row a day before the last: the list shows them the other way round.
        QDate day(2024, 1, 31);
        // Entry dates descend from 2024/01/30. The person is the name, the description is its
        // upper-case form and the origin is the name again.
        for (const QString &n : names) {
            day = day.addDays(-1);
            add(Livro::Pagar, {"x", fmt::storedDate(day), "2024/01/01", 1, "Pendente", n, n.toUpper(), n});
        }
        // Added last but dated earliest, so it is listed first; its empty origin is turned into
        // NULL on the next line.
        add(Livro::Pagar, {"x", "2024/01/01", "2024/01/01", 1, "Pendente", "Zé", "Luz", QString()});
        data::conexao().exec("UPDATE pagar SET origem = NULL WHERE origem = ''");
        const QStringList columns{"fornecedor", "descricao", "origem"};
        // Returns one list per requested column, in the order the columns are given.
        const std::vector<QStringList> got = nomesusados("pagar", columns);
        QCOMPARE(got.size(), size_t(3));
        int i = 0;
        for (const QString &col : columns) {
            // The expected list is the engine's own DISTINCT ... ORDER BY for that column, with
            // NULLs skipped.
            const data::Recordset rs =
                data::conexao().query(QString("SELECT DISTINCT %1 FROM pagar order by %1 ASC").arg(col));
            QStringList expected;
            for (int r = 0; r < rs.store().rows(); ++r)
                if (!rs.store().isNull(r, 0))
                    expected << rs.store().text(r, 0);
            QCOMPARE(got[size_t(i++)], expected);
        }
        // A NULL origin must be left out, not listed as an empty name.
        QVERIFY(!got[2].contains(QString()));

        const data::Recordset listed = consultar(Livro::Pagar, FiltrosLista::padrao(Livro::Pagar));
        // Column 4 of the store holds the raw entry date. Row 0 is the 2024/01/01 row, which
        // confirms the list order is the reverse of insertion.
        QCOMPARE(listed.store().text(0, 4), QString("2024/01/01"));
        std::vector<int> order(size_t(listed.recordCount()));
        std::iota(order.begin(), order.end(), 0);
        // Reading the names from the list's rows in list order must give the same lists as reading
        // them from the table.
        QCOMPARE(nomesusados(listed.store(), order, columns), got);
        // A big list's columns are gone through at once: the same names.
        std::vector<int> big;
        // Repeats the row order until it holds at least 12000 indices, duplicates included.
        while (big.size() < 12000)
            big.insert(big.end(), order.begin(), order.end());
        QCOMPARE(nomesusados(listed.store(), big, columns), got);
        // Only the rows named count: the first listed is the last added.
        QCOMPARE(nomesusados(listed.store(), {0}, columns),
                 (std::vector<QStringList>{{QString::fromUtf8("Zé")}, {"Luz"}, {}}));
    }

    // The names of the boxes, read from the table or from a list's rows in
    // any order, are exactly SELECT DISTINCT's: names of one length that the
    // read of the table meets at the same place, and among names equal but
    // for case the spelling the engine keeps. Each row uses its name in the
    // three columns; rows are entered a day before the last, so the list
    // shows them the other way round.
    void namesAsDistinctGivesThem_data()
    {
        QTest::addColumn<QStringList>("nomes"); // one row each, in the table's order
        QTest::addColumn<int>("voltas");        // the rows entered that many times, turned one place each time
        QTest::newRow("one length") << QStringList{"Loja A",      "Padaria Sol", "Loja B",  "Loja C",
                                                   "Padaria Mar", "Banco 1",     "Banco 2", "Loja A"}
                                    << 1;
        // "Acme" appears on both sides of "ACME", so the spelling DISTINCT keeps is taken from the
        // engine, not assumed.
        QTest::newRow("case, first again last") << QStringList{"Acme", "ACME", "Acme"} << 1;
        QTest::newRow("case, three spellings") << QStringList{"ACME", "Acme", "acme", "Beta", "BETA", "beta"} << 1;
        QTest::newRow("accents apart, case not")
            << QStringList{QString::fromUtf8("Ágata"), "agata", QString::fromUtf8("ÁGATA"), "AGATA", "Agata"} << 1;
        // The null name becomes NULL in all three columns through the update after the inserts.
        QTest::newRow("a null among them") << QStringList{"Loja A", QString(), "LOJA A", "Loja B"} << 1;
        // Enough rows for the engine's sort to spill and for a list's columns on threads.
        QTest::newRow("many rows") << QStringList{"Acme", "Loja A", "ACME", "Loja B", "acme", "LOJA A", "AcMe"} << 1801;
    }
    void namesAsDistinctGivesThem()
    {
        QFETCH(QStringList, nomes);
        QFETCH(int, voltas);
        QDate day(2030, 1, 1);
        {
            data::Transaction t(data::conexao());
            for (int v = 0; v < voltas; ++v)
                for (int i = 0; i < nomes.size(); ++i) {
                    // Pass v starts at name v, so across passes each spelling turns up at every
                    // position.
                    const QString &n = nomes[(i + v) % nomes.size()];
                    // Each row is dated a day earlier than the one before, starting at 2029/12/31.
                    day = day.addDays(-1);
                    data::insert(data::conexao(), "pagar",
                                 {{"estatus", "Pendente"},
                                  {"data", fmt::storedDate(day)},
                                  {"fornecedor", n},
                                  {"descricao", n},
                                  {"origem", n}});
                }
            t.commit();
        }
        // Empty strings become NULL in all three columns, so every reading must skip them the same
        // way.
        data::conexao().exec("UPDATE pagar SET descricao = NULL, fornecedor = NULL, origem = NULL WHERE origem = ''");
        const QStringList columns{"descricao", "fornecedor", "origem"};
        std::vector<QStringList> expected;
        for (const QString &col : columns) {
            const data::Recordset rs =
                data::conexao().query(QString("SELECT DISTINCT %1 FROM pagar order by %1 ASC").arg(col));
            QStringList names;
            for (int r = 0; r < rs.store().rows(); ++r)
                if (!rs.store().isNull(r, 0))
                    names << rs.store().text(r, 0);
            expected.push_back(names);
        }
        QCOMPARE(nomesusados("pagar", columns), expected);

        const data::Recordset listed = consultar(Livro::Pagar, FiltrosLista::padrao(Livro::Pagar));
        std::vector<int> order(size_t(listed.recordCount()));
        std::iota(order.begin(), order.end(), 0);
        QCOMPARE(nomesusados(listed.store(), order, columns), expected);
        // The names must not depend on which row order they are read in.
        std::reverse(order.begin(), order.end());
        QCOMPARE(nomesusados(listed.store(), order, columns), expected);
    }

    // Amounts at the edge of the range: the largest one a box takes is listed
    // to the cent, and a total beyond the range is named, never wrapped.
    void amountsAtTheEdge()
    {
        // Stored as Money, so the cell must show every digit to the cent.
        const Money maior = Money::maxStored();
        add(Livro::Pagar, {"a", "2024/01/01", "2024/01/01", QVariant::fromValue(maior)});
        // The negative maximum, concluded. The three totals are then 0,00, −max and +max, none of
        // which may wrap.
        add(Livro::Pagar,
            {"b", "2024/01/02", "2024/01/02", QVariant::fromValue(-maior), QString::fromUtf8("Concluído")});
        ListModel m;
        m.setColumns(colunas(Livro::Pagar));
        QString line = listarpagar(FiltrosLista::padrao(Livro::Pagar), m);
        QCOMPARE(m.text(0, 6), QString("R$ 9.999.999.999.999,99"));
        QVERIFY2(line.contains("Total de despesas: R$ 0,00  -  Total pago: R$ -9.999.999.999.999,99  -  Total "
                               "pendente: R$ 9.999.999.999.999,99"),
                 qPrintable(line));

        // Ten amounts of 99.999.999.999.999,99 stored by an older program.
        data::conexao().exec("DELETE FROM pagar");
        // These raw doubles bypass Money. Ten of them sum past the range, so despesas and pendente
        // name the overflow, while pago stays 0,00 because no row is concluded.
        for (int i = 0; i < 10; ++i)
            data::conexao().exec("INSERT INTO pagar (estatus, data, valor) VALUES ('Pendente', '2024/01/01', ?)",
                                 {99999999999999.99});
        // Reuses m; its earlier rows are replaced.
        line = listarpagar(FiltrosLista::padrao(Livro::Pagar), m);
        QCOMPARE(line, QString::fromUtf8("10 cadastros  -  Total de despesas: R$ (valor fora do limite)  -  Total "
                                         "pago: R$ 0,00  -  Total pendente: R$ (valor fora do limite) - Quantidade "
                                         "de produtos (entrada): 0"));
    }

    // A page damaged in the middle of the file: the list says so instead of
    // showing no rows, and nothing more is written to the file.
    void damagedFile()
    {
        {
            data::Transaction t(data::conexao());
            // 3000 rows make a file with many pages, so its middle holds table data.
            for (int i = 0; i < 3000; ++i)
                add(Livro::Pagar, {QString::number(i), "2024/01/01", "2024/01/01"});
            t.commit();
        }
        const QString path = data::conexao().path();
        // The connection is released before the file is overwritten.
        data::liberarconexao();
        {
            QFile f(path);
            QVERIFY(f.open(QIODevice::ReadWrite));
            // A third of the file, starting one third in, is overwritten with one repeated byte.
            f.seek(f.size() / 3);
            f.write(QByteArray(int(f.size() / 3), char(0x5A)));
        }
        ListModel m;
        m.setColumns(colunas(Livro::Pagar));
        QVERIFY(listarpagar(FiltrosLista::padrao(Livro::Pagar), m).startsWith("0 cadastros"));
        QCOMPARE(m.rowCount(), 0);
        // Exactly one error dialog, titled "Erro", whose text starts with the error prefix.
        QCOMPARE(dlg::shown().size(), 1);
        QVERIFY2(dlg::shown()[0].text.startsWith(QString::fromUtf8("Ocorreu o seguinte erro: O arquivo")),
                 qPrintable(dlg::shown()[0].text));
        QCOMPARE(dlg::shown()[0].title, QString("Erro"));
        // A later insert throws DbError instead of writing to the damaged file.
        QVERIFY_THROWS_EXCEPTION(data::DbError, add(Livro::Pagar, {"novo", "2024/01/01", "2024/01/01"}));
    }

    void emptyResultAndBusyWindow()
    {
        BusyWatch watch;
        // A filter installed on the application sees events for every object, including the busy
        // window.
        qApp->installEventFilter(&watch);
        ListModel m;
        m.setColumns(colunas(Livro::Pagar));
        // With no rows, the totals read a bare 0 with no currency and no quantity part, and no
        // busy window is shown.
        QCOMPARE(listarpagar(FiltrosLista::padrao(Livro::Pagar), m),
                 QString("0 cadastros  -  Total de despesas: 0  -  Total pago: 0  -  Total pendente: 0"));
        ListModel r;
        r.setColumns(colunas(Livro::Receber));
        QCOMPARE(listarreceber(FiltrosLista::padrao(Livro::Receber), r),
                 QString("0 cadastrados  -  Total de lucros: 0  -  Total recebido: 0  -  Total pendente: 0"));
        QVERIFY(watch.shown.isEmpty());

        // A load with rows shows the busy window and releases it; a list
        // loaded before is replaced, not added to.
        for (int i = 0; i < 3; ++i)
            add(Livro::Receber, {QString::number(i), "2024/05/01", "2024/05/01"});
        // The list is loaded twice into the same model; it must still hold 3 rows, and the window
        // must be released once per load, with a range of 1..3.
        listarreceber(FiltrosLista::padrao(Livro::Receber), r);
        listarreceber(FiltrosLista::padrao(Livro::Receber), r);
        QCOMPARE(r.rowCount(), 3);
        QCOMPARE(watch.shown, (QStringList{"Carregando contas a receber 1..3", "Carregando contas a receber 1..3"}));
        // Nothing is left marked busy after the loads.
        QVERIFY(!busy::active());
        qApp->removeEventFilter(&watch);

        // A closed connection: an empty list and the zero line.
        data::liberarconexao();
        // The connection is released and the database setting points at a path that does not
        // exist. dlg::answer queues OK for the dialog that comes up.
        settings::set(settings::key::RedeLocal, "/nao/existe.vldat");
        dlg::answer(dlg::OK);
        QVERIFY(listarreceber(FiltrosLista::padrao(Livro::Receber), r).startsWith("0 cadastrados"));
        // The three rows from before are gone, not kept.
        QCOMPARE(r.rowCount(), 0);
    }
};

// Runs the ListasTest slots. The .moc include below supplies the meta-object for this Q_OBJECT
// class, which is defined in a .cpp file.
FENVORA_TEST_MAIN(ListasTest)
#include "listas_test.moc"
