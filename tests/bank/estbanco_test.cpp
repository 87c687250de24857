/*
 * Tests the estbanco module: per-account balances and ledger and movement totals, either over a
 * date range or up to a day, computed both by estbanco::calcular and by
 * estbanco::calcularporconta. It also checks the text and HTML fragments built by cabecalho,
 * estatisticas and resumo, and the movement-kind helpers in bank. exemplo seeds four accounts with
 * payables, receivables and bank movements covering the range edges, half cents, pending rows,
 * transfers and awkward names. balances checks both calculation paths against the same expected
 * figures.
 */
#include "bank/contas.h"
#include "bank/estbanco.h"
#include "data/conexao.h"
#include "platform/listview.h"
#include "testenv.h"

namespace {

QString u(const char *s)
{
    return QString::fromUtf8(s);
}

// Adds an account with its opening balance and information text.
void conta(const QString &nome, const QVariant &saldo, const QString &info = QString())
{
    data::insert(data::conexao(), "banco", {{"banco", nome}, {"informacoes", info}, {"saldo", saldo}});
}

// tabela is the ledger table, "pagar" or "receber"; every row is in R$.
void livro(const char *tabela, const QString &origem, const QString &dia, const QVariant &valor,
           const QString &estatus = u("Concluído"))
{
    data::insert(data::conexao(), tabela,
                 {{"estatus", estatus}, {"origem", origem}, {"data", dia}, {"valor", valor}, {"moeda", "R$"}});
}

// Adds a bank movement; the movement kind is free text and is matched later by bank::tipo and
// bank::ehtransferencia.
void movimento(const QString &origem, const QString &destino, const QString &tipo, const QString &dia,
               const QVariant &valor, const QString &estatus = u("Concluído"))
{
    data::insert(data::conexao(), "bancario",
                 {{"estatus", estatus},
                  {"origem", origem},
                  {"destino", destino},
                  {"data", dia},
                  {"movimento", tipo},
                  {"valor", valor}});
}

// Four accounts and rows in and around March 2024: the edges of the range,
// amounts of half a cent, pending rows, rows of no account, the kinds of
// movement, transfers between two accounts and to the same one, and names
// that LIKE could confuse ("Banco_1" and "Banco21") or that hold a quote.
void exemplo()
{
    // The balance lists follow this order: Caixa, Banco_1, Banco21, D'Ouro.
    conta("Caixa", 1500, "Dinheiro");
    conta("Banco_1", 1234.5, "Conta <corrente> & cia");
    conta("Banco21", 0);
    conta("D'Ouro", 10, "aspas");
    livro("pagar", "Caixa", "2024/03/10", 100.005);
    livro("pagar", "Caixa", "2024/03/10", 100.005);
    livro("pagar", "Caixa", "2024/03/10", 999, "Pendente");
    livro("pagar", "-", "2024/03/10", 50);
    livro("pagar", "Caixa", "2024/02/28", 40);    // before the period, within the day form
    livro("pagar", "Caixa", "1999/12/31", 7);     // before 2000/01/01: never
    livro("receber", "caixa", "2024/03/31", 200); // last day; letter case does not matter
    livro("receber", "Banco21", "2024/03/15", 300);
    livro("receber", "Banco21", "2000/01/01", 1); // first day of the day form
    livro("receber", "D'Ouro", "2024/03/15", 5);
    movimento("Caixa", " - ", u("DEPÓSITO"), "2024/03/01", 50); // first day
    movimento("Caixa", " - ", "Deposito", "2024/03/02", 1000);  // not "depósito": nothing
    movimento("Banco_1", " - ", "Retirada", "2024/03/05", 20.25);
    // Caixa sends 300 to Banco_1; the next transfer goes from Banco_1 to itself.
    movimento("Caixa", "Banco_1", u("Transferência entre contas"), "2024/03/06", 300);
    movimento("Banco_1", "Banco_1", u("TRANSFERÊNCIA ENTRE CONTAS"), "2024/03/07", 77);
    movimento("Banco21", " - ", "Retirada", "2024/03/08", 500, "Pendente");
    movimento("Banco21", " - ", "Retirada", "2024/04/01", 9); // after the period and the day
}

struct Esperado {
    QStringList atual; // the four balances, in the table's order
    QString despesas, receitas, depositos, retiradas, saldo;
};

} // namespace

class EstbancoTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        testenv::fresh();
        data::abrirconexao();
    }

    // Balances and totals of both forms, read in one pass per ledger and
    // account by account, with the same figures.
    void balances_data()
    {
        QTest::addColumn<bool>("dia");
        QTest::addColumn<QString>("de");
        QTest::addColumn<QString>("ate");
        QTest::addColumn<QStringList>("atual");
        QTest::addColumn<QStringList>("totais"); // despesas, receitas, depósitos, retiradas, saldo
        // Over a period each amount counts as stored: 2 × 100,005 = 200,01.
        const QStringList marco{"1.249,99", "1.514,25", "300,00", "15,00"};
        // Saldo is receipts − expenses + deposits − withdrawals: 505 − 200,01 + 50 − 20,25 =
        // 334,74; transfers enter no total.
        const QStringList totaisMarco{"200,01", "505,00", "50,00", "20,25", "334,74"};
        QTest::newRow("período") << false << "2024/03/01"
                                 << "2024/03/31" << marco << totaisMarco;
        QTest::newRow("período invertido") << false << "2024/03/31"
                                           << "2024/03/01" << marco << totaisMarco;
        // A single day, 2024/03/10: only Caixa's two completed payables move, 1500 − 200,01 =
        // 1.299,99.
        QTest::newRow("um dia") << false << "2024/03/10"
                                << "2024/03/10" << QStringList{"1.299,99", "1.234,50", "0,00", "10,00"}
                                << QStringList{"200,01", "0,00", "0,00", "0,00", "-200,01"};
        // Up to a day each balance term counts in whole cents (100,01 twice)
        // and the 40 of February counts; the totals still add as stored.
        QTest::newRow("até o dia") << true << QString() << "2024/03/31"
                                   << QStringList{"1.209,98", "1.514,25", "301,00", "15,00"}
                                   << QStringList{"240,01", "506,00", "50,00", "20,25", "295,74"};
    }
    void balances()
    {
        QFETCH(bool, dia);
        QFETCH(QString, de);
        QFETCH(QString, ate);
        QFETCH(QStringList, atual);
        QFETCH(QStringList, totais);
        exemplo();
        // atedia takes only the end date; periodo takes both ends in either order.
        const estbanco::Faixa f = dia ? estbanco::Faixa::atedia(ate) : estbanco::Faixa::periodo(de, ate);
        // Each pass reads the accounts afresh, and the balances read back from contas afterwards
        // depend on the range, so the calculation writes each account's current balance into the
        // vector.
        for (const bool grouped : {true, false}) {
            std::vector<modcontas::Conta> contas = modcontas::lercontas(data::conexao());
            const estbanco::Totais t = grouped ? estbanco::calcular(data::conexao(), f, contas)
                                               : estbanco::calcularporconta(data::conexao(), f, contas);
            QStringList got;
            for (const modcontas::Conta &c : contas)
                got << fmt::money(c.atual);
            QCOMPARE(got, atual);
            QCOMPARE((QStringList{fmt::money(t.despesas), fmt::money(t.receitas), fmt::money(t.depositos),
                                  fmt::money(t.retiradas), fmt::money(t.saldo())}),
                     totais);
        }
    }

    void noAccounts()
    {
        // A payable exists but no account does: no accounts are read, and the expense total and
        // saldo stay zero.
        livro("pagar", "Caixa", "2024/03/10", 10);
        std::vector<modcontas::Conta> contas = modcontas::lercontas(data::conexao());
        const estbanco::Totais t =
            estbanco::calcular(data::conexao(), estbanco::Faixa::periodo("2024/01/01", "2024/12/31"), contas);
        QVERIFY(contas.empty());
        QVERIFY(t.despesas.isZero() && t.saldo().isZero());
        ListModel lista;
        // The summary of an empty list is empty in both forms.
        QCOMPARE(estbanco::resumo(lista).texto, QString());
        QCOMPARE(estbanco::resumo(lista).html, QString());
    }

    void heads()
    {
        // Lines end in CRLF; the same day at both ends counts as a period of 0 days.
        const estbanco::Textos p = estbanco::cabecalho(estbanco::Faixa::periodo("2024/03/10", "2024/03/10"));
        QCOMPARE(p.texto, u("Filtrado entre as datas:\r\n10/03/2024 e 10/03/2024\r\nPeríodo de 0 dia(s)\r\n\r\n"));
        QCOMPARE(p.html, u("<b>Filtrado entre as datas:</b> \r\n10/03/2024 e 10/03/2024<br>\r\n"
                           "Período de 0 dia(s)<br>\r\n\r\n"));
        // The day count is signed: from 03/31 back to 03/01 gives −30.
        QVERIFY(estbanco::cabecalho(estbanco::Faixa::periodo("2024/03/31", "2024/03/01"))
                    .texto.contains(u("Período de -30 dia(s)")));
        const estbanco::Textos d = estbanco::cabecalho(estbanco::Faixa::atedia("2024/03/31"));
        // The up-to-a-day header has a single line and no day count.
        QCOMPARE(d.texto, u("Saldo em caixa até o dia: 31/03/2024\r\n\r\n"));
        QCOMPARE(d.html, u("<b>Saldo em caixa até o dia:</b> 31/03/2024<br>"));
    }

    void statisticsTexts()
    {
        estbanco::Totais t;
        // 200.005 is shown as 200,01, and saldo is 50 − 200,01 + 1234,5 − 2000 = −915,51, written
        // with the sign before the symbol ("-R$").
        t.despesas = Money::fromDouble(200.005);
        t.receitas = Money::fromDouble(50);
        t.depositos = Money::fromDouble(1234.5);
        t.retiradas = Money::fromDouble(2000);
        const estbanco::Textos e = estbanco::estatisticas(t);
        QCOMPARE(e.texto, u("Total de despesas: R$ 200,01\r\nTotal de receitas: R$ 50,00\r\n\r\n"
                            "Retiradas: R$ 2.000,00\r\nDepósitos: R$ 1.234,50\r\nSaldo: -R$ 915,51"));
        QCOMPARE(e.html, u("<b>Total de despesas:</b> R$ 200,01<br>\r\n<b>Total de receitas:</b> R$ 50,00<br>\r\n"
                           "\r\n<b>Retiradas:</b> R$ 2.000,00<br>\r\n<b>Depósitos:</b> R$ 1.234,50<br>\r\n"
                           "<b>Saldo:</b> -R$ 915,51"));
    }

    // The summary reads the list's texts: the opening in plain form, the
    // current and the movement in money form; names and information escaped
    // in the HTML fragment only.
    void summaryTexts()
    {
        ListModel lista;
        lista.setColumns(estbanco::colunas());
        // The current balance 1249.994 is shown as 1.249,99; the list cells carry the money form,
        // for example "R$ 1.234,50" in column 3.
        modcontas::Conta a{"Caixa", "Dinheiro", Money::fromDouble(1500), Money::fromDouble(1249.994)};
        modcontas::Conta b{"A&B", "<x>", Money::fromDouble(1234.5), Money::fromDouble(-20)};
        lista.setTextRows({estbanco::celulas(a), estbanco::celulas(b)});
        QCOMPARE(lista.text(0, 1), QString("R$ 1.249,99"));
        QCOMPARE(lista.text(1, 1), QString("R$ -20,00"));
        QCOMPARE(lista.text(1, 3), QString("R$ 1.234,50"));
        const estbanco::Textos r = estbanco::resumo(lista);
        // Movement is current minus opening: 1.249,99 − 1500 = −250,01 and −20 − 1234,5 =
        // −1.254,50. Totals are 1.229,99 current, 2.734,50 opening and −1.504,51 movement.
        // Openings appear unformatted ("1500", "1234,5").
        QCOMPARE(r.texto, u("Caixa/Banco: Caixa(Dinheiro)\r\n"
                            "O saldo neste banco inicio com R$ 1500\r\n"
                            "O saldo atual é R$ 1.249,99\r\n"
                            "Movimentação de R$ -250,01\r\n"
                            ".\r\n"
                            "Caixa/Banco: A&B(<x>)\r\n"
                            "O saldo neste banco inicio com R$ 1234,5\r\n"
                            "O saldo atual é R$ -20,00\r\n"
                            "Movimentação de R$ -1.254,50\r\n"
                            ".\r\n"
                            " > REFERÊNCIAS RÁPIDAS\r\n"
                            ".\r\n"
                            "Valor total em caixa/banco\r\n"
                            "R$ 1.229,99\r\n"
                            "\r\n"
                            "Valor total de inicio em caixa/banco\r\n"
                            "R$ 2.734,50\r\n"
                            "\r\n"
                            "Saldo total de movimentação \r\n"
                            "R$ -1.504,51"));
        // Only the HTML form escapes "&", "<" and ">" in names and information.
        QCOMPARE(r.html, u("<b>Caixa/Banco:</b> Caixa(Dinheiro)<br>\r\n"
                           "<b>O saldo neste banco inicio com:</b> R$ 1500<br>\r\n"
                           "<b>O saldo atual é:</b> R$ 1.249,99<br>\r\n"
                           "<b>Movimentação de:</b> R$ -250,01<br><br>"
                           "<b>Caixa/Banco:</b> A&amp;B(&lt;x&gt;)<br>\r\n"
                           "<b>O saldo neste banco inicio com:</b> R$ 1234,5<br>\r\n"
                           "<b>O saldo atual é:</b> R$ -20,00<br>\r\n"
                           "<b>Movimentação de:</b> R$ -1.254,50<br><br>"
                           "<b>REFERÊNCIAS RÁPIDAS</b><br>"
                           "<b>Valor total em caixa/banco:</b> R$ 1.229,99<br>"
                           "<b>Valor total de inicio em caixa/banco:</b> R$ 2.734,50<br>\r\n\r\n"
                           "<b>Saldo total de movimentação:</b> R$ -1.504,51<br><br>"));
    }

    void movementKinds()
    {
        // The accented word matches regardless of letter case; without the accent the kind is
        // Outro.
        QCOMPARE(bank::tipo(u("Depósito")), bank::Tipo::Deposito);
        QCOMPARE(bank::tipo(u("DEPÓSITO")), bank::Tipo::Deposito);
        QCOMPARE(bank::tipo(u("Deposito")), bank::Tipo::Outro);
        QCOMPARE(bank::tipo(u("RETIRADA")), bank::Tipo::Retirada);
        // A leading space makes the kind Outro; the text is not trimmed.
        QCOMPARE(bank::tipo(u(" retirada")), bank::Tipo::Outro);
        QVERIFY(bank::ehtransferencia("transferência ENTRE contas"));
        QVERIFY(!bank::ehtransferencia("Transferencia entre contas"));
        // The result is the second date minus the first in days: from March 31 to March 1 gives
        // −30.
        QCOMPARE(bank::dias(QDate(2024, 3, 31), QDate(2024, 3, 1)), qint64(-30));
    }
};

// Expands to the test program's main for this class; the .moc include provides the Q_OBJECT code
// for a class declared in a .cpp file.
FENVORA_TEST_MAIN(EstbancoTest)
#include "estbanco_test.moc"
