/*
 * Checks the bank-balance routines against a database filled with known ledger rows. Each test
 * starts from a fresh environment with an open connection. It inserts accounts into banco,
 * payables and receivables into pagar and receber, and movements into bancario. It then reads the
 * results through listarbancos, the summary builders, calcularsaldos and saldoconta. The
 * AtualizarSaldo setting chooses between showing the opening balances and computing the current
 * ones, and the last two tests require the grouped computation and the per-account one to agree.
 */
#include "data/conexao.h"
#include "data/settings.h"
#include "shell/listasprincipais.h"
#include "testenv.h"

#include <QRandomGenerator>

using namespace modcontas;

namespace {

// Converts a UTF-8 literal, which the accented status and kind names compared by the code need.
QString u(const char *s)
{
    return QString::fromUtf8(s);
}

// Adds an account with its opening balance; the optional info is the text shown in column 2 and in
// parentheses in the summary.
void conta(const QString &nome, double saldo, const QString &info = QString())
{
    data::insert(data::conexao(), "banco", {{"banco", nome}, {"informacoes", info}, {"saldo", saldo}});
}

// Adds a payable or receivable row, named by table, against the account in origem, with a fixed
// date; a null origem makes a row that belongs to no account.
void lancamento(const char *tabela, const QVariant &origem, double valor, const QString &estatus = u("Concluído"))
{
    data::insert(data::conexao(), QString::fromUtf8(tabela),
                 {{"estatus", estatus}, {"origem", origem}, {"data", "2024/03/01"}, {"valor", valor}});
}

// Adds a bancario movement; for a transfer, origem loses the value and destino gains it, and the "
// - " destino marks a deposit or withdrawal with no second account.
void mov(const QString &movimento, const QVariant &origem, const QVariant &destino, double valor,
         const QString &estatus = u("Concluído"))
{
    data::insert(data::conexao(), "bancario",
                 {{"estatus", estatus},
                  {"origem", origem},
                  {"destino", destino},
                  {"data", "2024/03/01"},
                  {"movimento", movimento},
                  {"valor", valor}});
}

// Collects the displayed text of every column of row r, so a whole row compares in one step.
QStringList linha(const ListModel &m, int r)
{
    QStringList out;
    for (int c = 0; c < m.columnCount(); ++c)
        out << m.text(r, c);
    return out;
}

// The accounts of the worked example: every kind of ledger row once.
void exemplo()
{
    // Caixa: 1000 − 200 paid + 300 received + 100 deposited − 20 withdrawn − 30 sent + 40 received
    // = 1190; the pending rows count nowhere.
    conta("Caixa", 1000, "Dinheiro");
    // Banco: 1234,50 + 30 − 40 = 1224,50; the self-transfer and the lower-case deposit leave it as
    // it is.
    conta("Banco", 1234.5, "Conta corrente");
    lancamento("pagar", "Caixa", 200);
    lancamento("pagar", "Caixa", 50, "Pendente");
    lancamento("receber", "Caixa", 300);
    mov(u("Depósito"), "Caixa", " - ", 100);
    mov(u("Depósito"), "Caixa", " - ", 1000, "Pendente");
    mov("Retirada", "Caixa", " - ", 20);
    mov(u("Transferência entre contas"), "Caixa", "Banco", 30);
    mov(u("Transferência entre contas"), "Banco", "Caixa", 40);
    mov(u("Transferência entre contas"), "Banco", "Banco", 99); // to itself: no change
    mov(u("depósito"), "Banco", " - ", 500);                    // the balance compares the kind exactly
}

} // namespace

class SaldosTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        // Each test gets an empty environment, so the accounts and settings of one test never
        // reach the next.
        testenv::fresh();
        data::abrirconexao();
    }

    void workedBalanceAndSummary()
    {
        exemplo();
        ListView view;
        ListModel &m = *view.listModel();
        m.setColumns(colunascaixabanco());
        // Computing is the default path, so column 1 shows the moved balance and column 3 the
        // opening one.
        QVERIFY(listarbancos(m));
        QCOMPARE(m.rowCount(), 2);
        QCOMPARE(linha(m, 0), (QStringList{"Caixa", "R$ 1.190,00", "Dinheiro", "R$ 1.000,00"}));
        QCOMPARE(linha(m, 1), (QStringList{"Banco", "R$ 1.224,50", "Conta corrente", "R$ 1.234,50"}));

        // The summary prints the opening balance as a raw number with a decimal comma (1000,
        // 1234,5), but the current balance and the movement as money; the totals are 1190 +
        // 1224,50 = 2414,50 and 1000 + 1234,50 = 2234,50, a movement of 180.
        const QString resumo = montarresumocaixa(view);
        QCOMPARE(view.selectedRow(), 1); // the last row stays selected
        QCOMPARE(resumo, u("Caixa/Banco: Caixa(Dinheiro)\r\n"
                           "O saldo neste banco inicio com R$ 1000\r\n"
                           "O saldo atual é R$ 1.190,00\r\n"
                           "Movimentação de R$ 190,00\r\n"
                           ".\r\n"
                           "Caixa/Banco: Banco(Conta corrente)\r\n"
                           "O saldo neste banco inicio com R$ 1234,5\r\n"
                           "O saldo atual é R$ 1.224,50\r\n"
                           "Movimentação de R$ -10,00\r\n"
                           ".\r\n"
                           " > REFERÊNCIAS RÁPIDAS\r\n"
                           ".\r\n"
                           "Valor total em caixa/banco\r\n"
                           "R$ 2.414,50\r\n"
                           "\r\n"
                           "Valor total de inicio em caixa/banco\r\n"
                           "R$ 2.234,50\r\n"
                           "\r\n"
                           "Saldo total de movimentação \r\n"
                           "R$ 180,00"));
    }

    void settingPaths()
    {
        exemplo();
        ListModel m;
        m.setColumns(colunascaixabanco());

        // "0": the opening balance in both columns, nothing computed.
        settings::set(settings::key::AtualizarSaldo, "0");
        QVERIFY(listarbancos(m));
        QCOMPARE(linha(m, 0), (QStringList{"Caixa", "R$ 1.000,00", "Dinheiro", "R$ 1.000,00"}));
        // With nothing computed, current equals opening, so the movement total is 0,00.
        QVERIFY(resumocaixa(m).endsWith(u("Saldo total de movimentação \r\nR$ 0,00")));

        // Another text that reads as zero: the list stays as it is, the summary is made again.
        for (const char *zero : {"00", "0,0"}) {
            // Each pass adds a paid 1,00 payable; because a text that reads as zero does not
            // compute, column 1 stays at the opening 1.000,00 although the ledger changed.
            settings::set(settings::key::AtualizarSaldo, zero);
            lancamento("pagar", "Caixa", 1);
            QVERIFY(listarbancos(m));
            QCOMPARE(m.text(0, 1), QString("R$ 1.000,00"));
        }

        // Any text that is no number computes.
        settings::set(settings::key::AtualizarSaldo, "sim");
        QVERIFY(listarbancos(m));
        // Computing now counts both payables added in the loop: 1190 − 1 − 1 = 1188.
        QCOMPARE(m.text(0, 1), QString("R$ 1.188,00"));
    }

    void noAccounts()
    {
        ListModel m;
        m.setColumns(colunascaixabanco());
        // A leftover row shows that listarbancos empties the list even when there are no accounts.
        m.setTextRows({{"Velha", "R$ 1,00", "", "R$ 1,00"}});
        QVERIFY(!listarbancos(m)); // computing: the summary keeps its text
        QCOMPARE(m.rowCount(), 0);

        m.setTextRows({{"Velha", "R$ 1,00", "", "R$ 1,00"}});
        settings::set(settings::key::AtualizarSaldo, "0");
        // On the opening-balance path an empty table still yields a summary, with every total
        // zero.
        QVERIFY(listarbancos(m));
        QCOMPARE(m.rowCount(), 0);
        QCOMPARE(resumocaixa(m), u(" > REFERÊNCIAS RÁPIDAS\r\n.\r\nValor total em caixa/banco\r\nR$ 0,00\r\n\r\n"
                                   "Valor total de inicio em caixa/banco\r\nR$ 0,00\r\n\r\n"
                                   "Saldo total de movimentação \r\nR$ 0,00"));
    }

    void namesMatchWholeWithoutCase()
    {
        // Opening balances are zero, so each current balance is only what the matching rows add.
        conta("Caixa_1", 0);
        conta(u("Itaú"), 0);
        conta("50% Poupança", 0);
        lancamento("receber", "Caixa21", 1000); // "_" is no wildcard
        lancamento("receber", "caixa_1", 7);
        lancamento("receber", "Caixa_1 ", 1000); // a trailing blank is another name
        lancamento("receber", u("ITAÚ"), 3);
        lancamento("receber", u("50% Poupança corrente"), 1000);
        lancamento("receber", u("50% poupança"), 2);
        mov(u("Transferência entre contas"), "Caixa21", "CAIXA_1", 10);
        lancamento("receber", "Caixa_1", 5, u("concluído")); // the status matches without case
        lancamento("receber", QVariant(), 1000);             // no account at all

        auto &db = data::conexao();
        // Accounts come in table order: Caixa_1 gets 7 + 10 + 5 = 22,00, Itaú gets 3,00 from ITAÚ,
        // and 50% Poupança gets 2,00 from the lower-case name alone.
        const std::vector<Conta> contas = calcularsaldos(db);
        QCOMPARE(int(contas.size()), 3);
        QCOMPARE(contas[0].atual, Money::fromCents(2200));
        QCOMPARE(contas[1].atual, Money::fromCents(300));
        QCOMPARE(contas[2].atual, Money::fromCents(200));
        // The single-account computation, given the name and opening balance, must match the
        // grouped result.
        for (const Conta &c : contas)
            QCOMPARE(saldoconta(db, c.banco, c.saldo), c.atual);
    }

    void groupedEqualsPerAccount()
    {
        // The names carry '_', '%' and accents, so matching must take them literally and fold case
        // beyond ASCII; the openings run 0, 100,25, 200,50 and so on.
        const QStringList nomes = {"Caixa", u("Itaú"), "Bradesco", "Conta_1", "Conta%", u("Poupança")};
        for (int i = 0; i < nomes.size(); ++i)
            conta(nomes[i], 100.25 * i);
        const QStringList estatus = {u("Concluído"), "Pendente", u("CONCLUÍDO"), u("Concluido")};
        const QStringList kinds = {u("Depósito"),
                                   u("depósito"),
                                   "Retirada",
                                   "RETIRADA",
                                   u("Transferência entre contas"),
                                   u("TRANSFERÊNCIA ENTRE CONTAS"),
                                   "Outro"};
        // A fixed seed makes the 600 rows the same on every run.
        QRandomGenerator rng(7);
        const auto nome = [&]() -> QVariant {
            // k picks a listed name (upper-cased half the time), null when k equals the count, or
            // an unknown name above it; with six names, 7 gives Conta21 and 8 gives Desconhecida.
            const int k = int(rng.bounded(nomes.size() + 3));
            if (k == nomes.size())
                return QVariant();
            if (k > nomes.size())
                return k % 2 ? QString("Conta21") : QString("Desconhecida");
            return rng.bounded(2) ? nomes[k].toUpper() : nomes[k];
        };
        const auto valor = [&] { return double(rng.bounded(1000000)) / 1000.0; }; // three decimals
        // One transaction wraps the inserts and is committed before reading, so all 600 rows are
        // seen together.
        data::Transaction t(data::conexao());
        for (int i = 0; i < 600; ++i) {
            const QString st = estatus[int(rng.bounded(estatus.size()))];
            switch (rng.bounded(3)) {
            case 0:
                lancamento("pagar", nome(), valor(), st);
                break;
            case 1:
                lancamento("receber", nome(), valor(), st);
                break;
            default:
                mov(kinds[int(rng.bounded(kinds.size()))], nome(), nome(), valor(), st);
            }
        }
        t.commit();
        auto &db = data::conexao();
        const std::vector<Conta> contas = calcularsaldos(db);
        QCOMPARE(int(contas.size()), nomes.size());
        int moved = 0;
        for (const Conta &c : contas) {
            QCOMPARE(saldoconta(db, c.banco, c.saldo), c.atual);
            // Counts the accounts whose balance differs from their opening one.
            moved += c.atual != c.saldo;
        }
        QVERIFY(moved >= 5); // the fixture really moves the balances
    }
};

FENVORA_TEST_MAIN(SaldosTest)
#include "saldos_test.moc"
