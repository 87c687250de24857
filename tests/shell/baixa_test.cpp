/*
 * Tests how a payable or receivable row gets settled. baixa::efetuarbaixa reads the key from the
 * hidden first column of the list's selected row, asks a yes/no question, and on Yes marks the row
 * "Concluído" with today's date as its due date. baixa::efetuar does the same work for a key it is
 * given and returns how many rows changed. Each test starts from a fresh environment, with the
 * clock fixed at kHoje and a bank account "Caixa". It inserts rows with lancar, reads them back as
 * text with linha, and uses the Caixa balance to show that only concluded rows count.
 */
#include "data/conexao.h"
#include "data/saldos.h"
#include "data/settings.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/listview.h"
#include "shell/baixa.h"
#include "testenv.h"

#include <memory>

using baixa::Livro;

namespace {

const QDate kHoje(2026, 3, 15);

// Inserts a row with the fields both ledgers share. It adds the party column for the ledger
// ("fornecedor" for payables, "cliente" for receivables) and, for receivables only, a zero
// "custo". It returns the key that data::insert gives the new row.
qint64 lancar(Livro livro, const QString &estatus, const QString &vencimento, double valor)
{
    data::Fields f = {
        {"estatus", estatus},    {"origem", "Caixa"},   {"data", "2026/03/01"}, {"descricao", "Aluguel"},
        {"documento", "NF 12 "}, {"informacoes", "x "}, {"valor", valor},       {"vencimento", vencimento},
        {"produto", "-"},        {"qtde", 0},           {"moeda", "R$"}};
    f.push_back({livro == Livro::Pagar ? "fornecedor" : "cliente", "Fulano"});
    if (livro == Livro::Receber)
        f.push_back({"custo", 0});
    return data::insert(data::conexao(), baixa::tabela(livro), f);
}

// A row of the ledger as "estatus|vencimento|valor|data|documento".
QString linha(Livro livro, qint64 codigo)
{
    // The key is bound as a parameter. rs.text gives each column as stored text, so a value of
    // 250.4 reads back as "250,4".
    data::Recordset rs = data::conexao().query("SELECT estatus, vencimento, valor, data, documento FROM " +
                                                   baixa::tabela(livro) + " WHERE [código] = ?",
                                               {codigo});
    QStringList out;
    for (int c = 0; c < 5; ++c)
        out << rs.text(c);
    return out.join('|');
}

// A list like the main lists: the hidden first column holds the key.
std::unique_ptr<ListView> lista(const QStringList &chaves)
{
    // Every row gets the same visible date, so the key in the zero-width first column is the only
    // thing that tells rows apart.
    auto v = std::make_unique<ListView>();
    ListModel::Column id, dia;
    id.header = "ID";
    id.widthTwips = 0;
    dia.header = "Data";
    v->listModel()->setColumns({id, dia});
    std::vector<QStringList> rows;
    for (const QString &k : chaves)
        rows.push_back({k, "01/03/2026"});
    v->listModel()->setTextRows(rows);
    return v;
}

Money saldoCaixa()
{
    // The balance of the "Caixa" account, starting from 100000 cents. The tests expect it to move
    // only when rows are concluded.
    return modcontas::saldoconta(data::conexao(), "Caixa", Money::fromCents(100000));
}

} // namespace

class BaixaTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        testenv::fresh();
        appclock::set(QDateTime(kHoje, QTime(9, 30)));
        data::abrirconexao();
        data::conexao().exec("INSERT INTO banco (banco, informacoes, saldo) VALUES ('Caixa', '', 1000)");
    }

    void settlesTheSelectedRowAndTheBalanceFollows_data()
    {
        QTest::addColumn<int>("livro");
        QTest::addColumn<QString>("pergunta");
        QTest::addColumn<qint64>("saldo"); // in cents, after settling
        // Settling 250,40 moves the balance by 25040 cents: 100000 - 25040 = 74960 for a payable,
        // and 100000 + 25040 = 125040 for a receivable.
        QTest::newRow("payable") << int(Livro::Pagar) << "Deseja efetuar uma baixa para está despesa?"
                                 << qint64(100000 - 25040);
        QTest::newRow("receivable") << int(Livro::Receber) << "Deseja efetuar uma baixa para está receita?"
                                    << qint64(100000 + 25040);
    }
    void settlesTheSelectedRowAndTheBalanceFollows()
    {
        QFETCH(int, livro);
        QFETCH(QString, pergunta);
        QFETCH(qint64, saldo);
        const Livro l = Livro(livro);
        const qint64 a = lancar(l, "Pendente", "2026/04/01", 250.4);
        const qint64 b = lancar(l, "Pendente", "2026/04/02", 99.9);
        QCOMPARE(saldoCaixa(), Money::fromCents(100000)); // pending rows do not count

        // b is listed first, so selecting row 1 picks a. The result shows the key is taken from
        // the selected row, not from the first row or the insertion order.
        auto v = lista({QString::number(b), QString::number(a)});
        v->selectRow(1);
        dlg::answer(dlg::Yes);
        QVERIFY(baixa::efetuarbaixa(l, *v));

        QCOMPARE(dlg::shown().size(), 1);
        QCOMPARE(dlg::shown()[0].text, pergunta);
        QCOMPARE(dlg::shown()[0].title, QString("Efetuar baixa"));
        QCOMPARE(dlg::shown()[0].style, int(dlg::YesNo) | int(dlg::Question));
        // Status and due date change; nothing else of the row, and no other row.
        QCOMPARE(linha(l, a), QString("Concluído|2026/03/15|250,4|2026/03/01|NF 12 "));
        QCOMPARE(linha(l, b), QString("Pendente|2026/04/02|99,9|2026/03/01|NF 12 "));
        QCOMPARE(saldoCaixa(), Money::fromCents(saldo));
        // Settling writes no row to the "bancario" table.
        QCOMPARE(data::conexao().scalar("SELECT count(*) FROM bancario").toInt(), 0);
    }

    void answeringNoChangesNothing()
    {
        const qint64 a = lancar(Livro::Pagar, "Pendente", "2026/04/01", 10);
        auto v = lista({QString::number(a)});
        v->selectRow(0);
        dlg::answer(dlg::No);
        // Answering No makes efetuarbaixa return false and leaves the row as it was inserted,
        // while the question is still shown once.
        QVERIFY(!baixa::efetuarbaixa(Livro::Pagar, *v));
        QCOMPARE(dlg::shown().size(), 1);
        QCOMPARE(linha(Livro::Pagar, a), QString("Pendente|2026/04/01|10|2026/03/01|NF 12 "));
    }

    void withoutAKeyNothingIsAsked_data()
    {
        QTest::addColumn<QStringList>("chaves");
        QTest::addColumn<int>("selecionada");
        QTest::newRow("empty list") << QStringList() << -1;
        QTest::newRow("rows, none selected") << QStringList{"1", "2"} << -1;
        QTest::newRow("empty key") << QStringList{""} << 0;
        // The key is compared as a number, never as a pattern.
        QTest::newRow("pattern in the key") << QStringList{"%"} << 0;
        QTest::newRow("key with text") << QStringList{"1 or 1=1"} << 0;
    }
    void withoutAKeyNothingIsAsked()
    {
        QFETCH(QStringList, chaves);
        QFETCH(int, selecionada);
        const qint64 a = lancar(Livro::Pagar, "Pendente", "2026/04/01", 10);
        // Row a must have key 1, so that a key like "1 or 1=1" would reach it if it were taken as
        // anything but a whole number. The row staying pending shows that it was not.
        QCOMPARE(a, qint64(1));
        auto v = lista(chaves);
        // An index of -1 leaves no row selected.
        v->selectRow(selecionada);
        QVERIFY(!baixa::efetuarbaixa(Livro::Pagar, *v));
        QVERIFY(dlg::shown().isEmpty());
        QCOMPARE(linha(Livro::Pagar, a), QString("Pendente|2026/04/01|10|2026/03/01|NF 12 "));
    }

    void settlingAgainMovesTheDueDateToToday()
    {
        const qint64 a = lancar(Livro::Receber, "Concluído", "2026/01/05", 10);
        // An already concluded row is changed again: its due date goes from 2026/01/05 to today,
        // 2026/03/15, and efetuar reports one changed row.
        QCOMPARE(baixa::efetuar(Livro::Receber, a), 1);
        QCOMPARE(linha(Livro::Receber, a), QString("Concluído|2026/03/15|10|2026/03/01|NF 12 "));
        // A key that names no row changes nothing.
        QCOMPARE(baixa::efetuar(Livro::Receber, a + 1), 0);
    }

    void aDatabaseThatDoesNotOpenChangesNothing()
    {
        const qint64 a = lancar(Livro::Pagar, "Pendente", "2026/04/01", 10);
        // Points the connection at a file that does not exist. efetuar cannot open it, so it
        // returns 0 and only the connection's error is shown.
        settings::set(settings::key::RedeLocal, testenv::root() + "/nao-existe.vldat");
        QCOMPARE(baixa::efetuar(Livro::Pagar, a), 0);
        QCOMPARE(dlg::shown().size(), 1); // the connection's own message
        data::abrirconexao();             // back on the local file
        QCOMPARE(linha(Livro::Pagar, a), QString("Pendente|2026/04/01|10|2026/03/01|NF 12 "));
    }
};

FENVORA_TEST_MAIN(BaixaTest)
#include "baixa_test.moc"
