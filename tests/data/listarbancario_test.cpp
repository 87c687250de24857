/*
 * Tests listarbancario, which fills a ListModel with the bank movements passing a FiltroBancario
 * and returns a totals line of deposits, withdrawals and transfers with their counts. Each test
 * inserts movements with mov into a fresh database and fixes the clock at 2024-03-05 10:00 with
 * appclock::set, so relative periods give the same rows on every run. The cases cover periods and
 * kinds, totals rounding, cell text and ordering, ties in the sort order, a statement that fails
 * and an amount that is not money.
 */
#include "data/conexao.h"
#include "data/modcontas.h"
#include "platform/clock.h"
#include "shell/listasprincipais.h"
#include "testenv.h"

#include <algorithm>

using namespace modcontas;

namespace {

// Turns UTF-8 source literals into QString, so accented names reach the database and comparisons
// as proper text.
QString u(const char *s)
{
    return QString::fromUtf8(s);
}

// Inserts one bank movement with an explicit code; the status defaults to completed, and
// informacoes becomes "info <id>" so that cell can be checked.
void mov(int id, const char *data, const char *movimento, const char *origem, const char *destino, double valor,
         const char *estatus = "Concluído")
{
    data::insert(data::conexao(), "bancario",
                 {{u("código"), id},
                  {"estatus", u(estatus)},
                  {"origem", u(origem)},
                  {"destino", u(destino)},
                  {"data", u(data)},
                  {"movimento", u(movimento)},
                  {"informacoes", "info " + QString::number(id)},
                  {"valor", valor}});
}

// Reads the ID column of every model row, in the order the model lists them.
QStringList ids(const ListModel &m)
{
    QStringList out;
    for (int r = 0; r < m.rowCount(); ++r)
        out << m.text(r, 0);
    return out;
}

// Orders IDs numerically, so the test compares only which movements are listed, not their order.
QStringList sorted(QStringList l)
{
    std::sort(l.begin(), l.end(), [](const QString &a, const QString &b) { return a.toInt() < b.toInt(); });
    return l;
}

// Defaults list all data and all kinds, ordered by registration date, ascending.
FiltroBancario filtro(const QString &periodo, const QString &tipo = "Todos os dados",
                      const QString &organizar = "Data de cadastro", bool crescente = true)
{
    FiltroBancario f;
    f.periodo = periodo;
    f.tipo = tipo;
    f.organizar = organizar;
    f.crescente = crescente;
    return f;
}

} // namespace

class ListarBancarioTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        testenv::fresh();
        data::abrirconexao();
        // Resets the shared sqlbancario so a value left by an earlier test does not carry over.
        sqlbancario = {};
        appclock::set(QDateTime(QDate(2024, 3, 5), QTime(10, 0)));
    }

    void noMovementsGiveTheZeroLine()
    {
        ListModel m;
        m.setColumns(colunasbancario());
        const QString line = listarbancario(filtro("Todos os dados"), m);
        // With no movements every total is R$ 0,00 with a count of 0, and the model stays empty.
        QCOMPARE(line,
                 u("Depósitos: R$ 0,00 (0 cad.) - Retiradas: R$ 0,00 (0 cad.) - Transferência: R$ 0,00 (0 cad.)"));
        QCOMPARE(m.rowCount(), 0);
    }

    void periodsAndKinds_data()
    {
        QTest::addColumn<QString>("periodo");
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QStringList>("esperado");
        // All nine movements are listed for all data, the pending one and the 2023 one included.
        QTest::newRow("all") << "Todos os dados"
                             << "Todos os dados" << QStringList{"1", "2", "3", "4", "5", "6", "7", "8", "9"};
        // Today is 2024/03/05, so only movement 1 is listed.
        QTest::newRow("today") << "Apenas do dia"
                               << "Todos os dados" << QStringList{"1"};
        // Eight days, both ends included: 2024/02/27 .. 2024/03/05.
        QTest::newRow("7 days") << "Ultimos 7 dias"
                                << "Todos os dados" << QStringList{"1", "2", "7"};
        // Sixteen days across the leap day: 2024/02/19 .. 2024/03/05.
        QTest::newRow("15 days") << "Ultimos 15 dias"
                                 << "Todos os dados" << QStringList{"1", "2", "3", "4", "7"};
        // March of 2024 only: not March of 2023.
        QTest::newRow("month") << u("Apenas deste mês") << "Todos os dados" << QStringList{"1", "7", "9"};
        // The period is compared without case; only movement 6, from 2023, falls outside the year,
        // while movement 9 on 2024/03/20, after today, is kept.
        QTest::newRow("year, any case") << "APENAS DESTE ANO"
                                        << "Todos os dados" << QStringList{"1", "2", "3", "4", "5", "7", "8", "9"};
        // Kinds without regard to case or accents.
        QTest::newRow("deposits") << "Todos os dados" << u("Depósitos") << QStringList{"1", "3", "6", "7", "9"};
        // Kinds match without case, so "retirada" (8) counts with "Retirada" (2) in this year.
        QTest::newRow("withdrawals this year") << "Apenas deste ano"
                                               << "Retiradas" << QStringList{"2", "8"};
        // Movement 4 on 2024/02/19 is the first day of the range; movement 5 on 2024/02/18 falls
        // outside.
        QTest::newRow("transfers in 15 days") << "Ultimos 15 dias" << u("Transferências") << QStringList{"4"};
        // The kind box is compared exactly: another case means no kind.
        QTest::newRow("unknown kind with a period") << "Ultimos 7 dias"
                                                    << "retiradas" << QStringList{"1", "2", "7"};
        // With a period the unknown kind is ignored and the period's rows are listed, yet with all
        // dates it lists nothing.
        QTest::newRow("unknown kind, all dates") << "Todos os dados"
                                                 << "retiradas" << QStringList{};
        // A period name the filter does not know lists nothing.
        QTest::newRow("unknown period") << "Semana passada"
                                        << "Todos os dados" << QStringList{};
        // A period name from another list lists nothing either.
        QTest::newRow("payables period") << u("Mês anterior") << "Todos os dados" << QStringList{};
    }
    void periodsAndKinds()
    {
        QFETCH(QString, periodo);
        QFETCH(QString, tipo);
        QFETCH(QStringList, esperado);
        mov(1, "2024/03/05", "Depósito", "Caixa", " - ", 100);
        mov(2, "2024/02/27", "Retirada", "Caixa", " - ", 20);
        mov(3, "2024/02/26", "deposito", "Caixa", " - ", 5);
        mov(4, "2024/02/19", "Transferência entre contas", "Caixa", "Banco", 30);
        mov(5, "2024/02/18", "Transferência entre contas", "Banco", "Caixa", 7);
        mov(6, "2023/03/10", "Depósito", "Caixa", " - ", 1);
        mov(7, "2024/03/01", "DEPÓSITO", "Caixa", " - ", 2);
        mov(8, "2024/01/15", "retirada", "Banco", " - ", 3);
        mov(9, "2024/03/20", "Depósito", "Banco", " - ", 4, "Pendente");
        ListModel m;
        m.setColumns(colunasbancario());
        const QString line = listarbancario(filtro(periodo, tipo), m);
        QCOMPARE(sorted(ids(m)), esperado);
        // When nothing is listed the totals line must start with zero deposits and withdrawals.
        if (esperado.isEmpty())
            QVERIFY(line.startsWith(u("Depósitos: R$ 0,00 (0 cad.) - Retiradas: R$ 0,00 (0 cad.)")));
    }

    void sevenDaysAcrossTheYearEnd()
    {
        // Today is 2024/01/03, so seven days back is 2023/12/27: 12/26 falls before the range and
        // 01/04 after today, leaving 2 and 3.
        appclock::set(QDateTime(QDate(2024, 1, 3), QTime(8, 0)));
        mov(1, "2023/12/26", "Retirada", "Caixa", " - ", 1);
        mov(2, "2023/12/27", "Retirada", "Caixa", " - ", 1);
        mov(3, "2024/01/03", "Retirada", "Caixa", " - ", 1);
        mov(4, "2024/01/04", "Retirada", "Caixa", " - ", 1);
        ListModel m;
        m.setColumns(colunasbancario());
        listarbancario(filtro("Ultimos 7 dias"), m);
        QCOMPARE(sorted(ids(m)), (QStringList{"2", "3"}));
    }

    void totalsLineWithTheKindFilter()
    {
        mov(1, "2024/03/01", "Depósito", "Caixa", " - ", 1234.567); // counts as shown: 1.234,57
        mov(2, "2024/03/02", "DEPÓSITO", "Caixa", " - ", 0.005);    // 0,01
        // The pending deposit counts too: 1.234,57 + 0,01 + 10,00 gives 1.244,58 in 3 rows.
        mov(3, "2024/03/02", "depósito", "Caixa", " - ", 10, "Pendente");
        mov(4, "2024/03/03", "Retirada", "Caixa", " - ", 50);
        mov(5, "2024/03/03", "Transferência entre contas", "Caixa", "Caixa", 70);
        ListModel m;
        m.setColumns(colunasbancario());

        // The kind filter narrows both the rows and the totals, so withdrawals and transfers stay
        // at zero.
        QString line = listarbancario(filtro("Apenas deste ano", u("Depósitos")), m);
        QCOMPARE(line, u("Depósitos: R$ 1.244,58 (3 cad.) - Retiradas: R$ 0,00 (0 cad.) - Transferência: R$ 0,00 "
                         "(0 cad.)"));
        QCOMPARE(m.rowCount(), 3);

        // The same model is filled again and the previous rows are replaced.
        line = listarbancario(filtro("Todos os dados"), m);
        QCOMPARE(line, u("Depósitos: R$ 1.244,58 (3 cad.) - Retiradas: R$ 50,00 (1 cad.) - Transferência: R$ 70,00 "
                         "(1 cad.)"));
    }

    void cellsAndOrder()
    {
        mov(1, "2024/03/01", "Depósito", "Caixa", " - ", 1234.567);
        mov(2, "2024/02/01", "Retirada", "Banco", " - ", 20);
        mov(3, "2024/03/04", "Transferência entre contas", "Caixa", "Banco", 300);
        ListModel m;
        m.setColumns(colunasbancario());

        // Ascending by date gives 2 (02/01), 1 (03/01), 3 (03/04).
        listarbancario(filtro("Todos os dados", "Todos os dados", "Data de cadastro", true), m);
        QCOMPARE(ids(m), (QStringList{"2", "1", "3"}));
        const QStringList headers = {"ID",    "Data",    "Tipo de movimento", "Conta origem", "Conta destino",
                                     "Valor", "Estatus", u("Informações")};
        QStringList row;
        for (int c = 0; c < m.columnCount(); ++c) {
            // Row 1 is movement 1: dates show as dd/MM/yyyy and amounts as "R$" with a dot for
            // thousands and a comma for decimals, rounded to cents.
            QCOMPARE(m.headerData(c, Qt::Horizontal, Qt::DisplayRole).toString(), headers[c]);
            row << m.text(1, c);
        }
        QCOMPARE(row, (QStringList{"1", "01/03/2024", u("Depósito"), "Caixa", " - ", "R$ 1.234,57", u("Concluído"),
                                   "info 1"}));

        // Descending amounts 1234.567, 300, 20; compared as text, descending would give 3, 2, 1.
        listarbancario(filtro("Todos os dados", "Todos os dados", "Valor", false), m);
        QCOMPARE(ids(m), (QStringList{"1", "3", "2"})); // by amount, not by text
        // The order name is matched without regard to case.
        listarbancario(filtro("Todos os dados", "Todos os dados", "CONTA DESTINO", true), m);
        QCOMPARE(ids(m).last(), QString("3")); // " - " before "Banco"
        // An order outside the box's list still lists every row.
        listarbancario(filtro("Todos os dados", "Todos os dados", "Qualquer coisa", true), m);
        QCOMPARE(m.rowCount(), 3);
    }

    // Whatever the list is organised by, several movements sharing a value
    // (a day, a kind, an account, an amount, a status) come by key, and the
    // descending list is the ascending one reversed.
    void descendingIsAscendingReversed_data()
    {
        QTest::addColumn<QString>("organizar");
        QTest::addColumn<QStringList>("crescente");
        // Date ties: 1, 2, 4 and 6 on 03/02 come by code between 3 (03/01) and 5 (03/09).
        QTest::newRow("date") << "Data de cadastro" << QStringList{"3", "1", "2", "4", "6", "5"};
        QTest::newRow("kind") << "Tipo de movimento" << QStringList{"1", "3", "6", "2", "5", "4"};
        QTest::newRow("from account") << "Conta origem" << QStringList{"2", "4", "5", "1", "3", "6"};
        QTest::newRow("to account") << "Conta destino" << QStringList{"1", "2", "3", "5", "6", "4"};
        // Amount ties: 5 (5,00), then the 10,00 rows 1 to 4 by code, then 6 (20,00).
        QTest::newRow("amount") << "Valor" << QStringList{"5", "1", "2", "3", "4", "6"};
        QTest::newRow("status") << "Estatus" << QStringList{"1", "2", "4", "6", "3", "5"};
    }
    void descendingIsAscendingReversed()
    {
        QFETCH(QString, organizar);
        QFETCH(QStringList, crescente);
        mov(1, "2024/03/02", "Depósito", "Caixa", " - ", 10);
        mov(2, "2024/03/02", "Retirada", "Banco", " - ", 10);
        mov(3, "2024/03/01", "depósito", "Caixa", " - ", 10, "Pendente");
        mov(4, "2024/03/02", "Transferência entre contas", "Banco", "Caixa", 10);
        mov(5, "2024/03/09", "Retirada", "Banco", " - ", 5, "Pendente");
        mov(6, "2024/03/02", "Depósito", "Caixa", " - ", 20);
        ListModel m;
        m.setColumns(colunasbancario());
        listarbancario(filtro("Todos os dados", "Todos os dados", organizar, true), m);
        QCOMPARE(ids(m), crescente);
        listarbancario(filtro("Todos os dados", "Todos os dados", organizar, false), m);
        // Descending is the ascending list reversed exactly, ties included, so tied rows come by
        // code in descending order.
        std::reverse(crescente.begin(), crescente.end());
        QCOMPARE(ids(m), crescente);
    }

    void refusedStatementGivesTheZeroLine()
    {
        mov(1, "2024/03/01", "Depósito", "Caixa", " - ", 10);
        ListModel m;
        m.setColumns(colunasbancario());
        listarbancario(filtro("Todos os dados"), m);
        QCOMPARE(m.rowCount(), 1);
        // Dropping the table makes the statement fail: the model is emptied and the line equals
        // totaisbancarioZero().
        data::conexao().exec("DROP TABLE bancario");
        const QString line = listarbancario(filtro("Todos os dados"), m);
        QCOMPARE(m.rowCount(), 0);
        QCOMPARE(line, totaisbancarioZero());
    }

    void valueThatIsNoMoneyIsListedAndCounted()
    {
        mov(1, "2024/03/01", "Retirada", "Caixa", " - ", 10);
        // A text stored as the amount: the row is still listed and counted, but adds nothing,
        // giving R$ 5,00 in 2 rows.
        data::conexao().exec("UPDATE bancario SET valor = 'muito' WHERE [código] = 1");
        mov(2, "2024/03/01", "Retirada", "Caixa", " - ", 5);
        ListModel m;
        m.setColumns(colunasbancario());
        const QString line = listarbancario(filtro("Todos os dados"), m);
        QCOMPARE(m.rowCount(), 2);
        QVERIFY2(line.contains(u("Retiradas: R$ 5,00 (2 cad.)")), qPrintable(line));
    }
};

FENVORA_TEST_MAIN(ListarBancarioTest)
#include "listarbancario_test.moc"
