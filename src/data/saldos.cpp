/*
 * Works out account balances from the banco table and the three ledgers, counting only rows whose
 * status matches the concluded text. saldoconta asks the database about one account through five
 * filtered statements. calcularsaldos reads each ledger once and spreads every row over the
 * accounts its name columns match, using Somador to keep one running total per account in the
 * order lercontas returned them. Values are rounded to cents row by row before they are added, and
 * a ledger whose query fails adds zero instead of stopping the calculation.
 */
#include "data/saldos.h"
#include "platform/ui.h"

#include "data/conexao.h"
#include "data/formats.h"

#include <QHash>

namespace modcontas {
namespace {

using ui::u;

const char *const kConcluido = "Concluído";
const char *const kTransferencia = "Transferência entre contas";

// Sums each row's value, rounded to cents, into the accounts its name column
// names (whole name, without regard to case).
class Somador {
public:
    // atual_ starts as one zero total per account, at the same index as in contas, and porNome_ is
    // built from the names in that same order; calcularsaldos relies on this to pair soma[i] with
    // contas[i].
    explicit Somador(const std::vector<Conta> &contas) : atual_(contas.size()), porNome_(nomes(contas)) {}
    // The accounts a ledger name stands for (usually one, none for unknown names).
    const std::vector<int> &contas(const data::RowStore &s, int r, int c) { return porNome_.of(s, r, c); }
    // An empty list, for a name that matches no account, leaves every total unchanged.
    void add(const std::vector<int> &contas, Money v)
    {
        for (int i : contas)
            atual_[size_t(i)] += v;
    }
    Money operator[](size_t i) const { return atual_[i]; }

private:
    static QStringList nomes(const std::vector<Conta> &contas)
    {
        QStringList out;
        out.reserve(qsizetype(contas.size()));
        for (const Conta &c : contas)
            out << c.banco;
        return out;
    }
    std::vector<Money> atual_;
    data::LikeNames porNome_;
};

// Rounds each row before adding, so the total equals the sum of the values as the lists show them:
// two rows of 1.004 give 2.00, where summing first and rounding once would give 2.01.
Money somar(data::Database &db, const QString &sql, const data::Params &params)
{
    Money total;
    try {
        const data::Recordset rs = db.query(sql, params);
        const data::RowStore &s = rs.store();
        const int v = s.column(QStringLiteral("valor"));
        for (int r = 0; r < s.rows(); ++r)
            total += s.money(r, v).roundedToCents();
    } catch (const data::DbError &) {
        // A ledger that cannot be read adds nothing.
    }
    return total;
}

} // namespace

std::vector<Conta> lercontas(data::Database &db)
{
    // No try here: a failure to read the accounts reaches the caller, unlike the ledger reads
    // below.
    const data::Recordset rs = db.query(QStringLiteral("SELECT * FROM banco"));
    const data::RowStore &s = rs.store();
    const int b = s.column(QStringLiteral("banco")), i = s.column(QStringLiteral("informacoes")),
              sa = s.column(QStringLiteral("saldo"));
    std::vector<Conta> contas;
    contas.reserve(size_t(s.rows()));
    for (int r = 0; r < s.rows(); ++r) {
        Conta c{s.text(r, b), s.text(r, i), s.money(r, sa), {}};
        c.atual = c.saldo;
        contas.push_back(std::move(c));
    }
    return contas;
}

Money saldoconta(data::Database &db, const QString &banco, Money saldo)
{
    const QString nome = data::likeLiteral(banco);
    const QString concluido = u(kConcluido);
    const QString transferencia = u(kTransferencia);
    Money b = saldo;
    b -= somar(db, QStringLiteral("SELECT * FROM pagar WHERE estatus LIKE ? AND origem LIKE ?"), {concluido, nome});
    b += somar(db, QStringLiteral("SELECT * FROM receber WHERE estatus LIKE ? AND origem LIKE ?"), {concluido, nome});
    // The account's movements: deposits and withdrawals by their exact kind.
    try {
        const data::Recordset rs = db.query(
            QStringLiteral("SELECT * FROM bancario WHERE estatus LIKE ? AND origem LIKE ?"), {concluido, nome});
        const data::RowStore &s = rs.store();
        const int k = s.column(QStringLiteral("movimento")), v = s.column(QStringLiteral("valor"));
        for (int r = 0; r < s.rows(); ++r) {
            // Kinds are compared exactly here. A kind differing only in case from these two is
            // ignored, and transfer rows fail both tests, so they are counted only by the two
            // statements below.
            const QString m = s.text(r, k);
            if (m == u("Depósito"))
                b += s.money(r, v).roundedToCents();
            else if (m == QLatin1String("Retirada"))
                b -= s.money(r, v).roundedToCents();
        }
    } catch (const data::DbError &) {
    }
    // A transfer is subtracted from the account in origem and added to the one in destino. For 50
    // moved from A to B, A drops 50 and B gains 50, while a transfer from A to A nets zero.
    b -= somar(db, QStringLiteral("SELECT * FROM bancario WHERE estatus LIKE ? AND origem LIKE ? AND movimento LIKE ?"),
               {concluido, nome, transferencia});
    b +=
        somar(db, QStringLiteral("SELECT * FROM bancario WHERE estatus LIKE ? AND destino LIKE ? AND movimento LIKE ?"),
              {concluido, nome, transferencia});
    return b;
}

std::vector<Conta> calcularsaldos(data::Database &db)
{
    std::vector<Conta> contas = lercontas(db);
    // With no accounts there is nothing to credit, so no ledger is queried.
    if (contas.empty())
        return contas;
    Somador soma(contas);
    const QString concluido = u(kConcluido);
    // Turns a failed ledger read into an empty Recordset, so the loops below see zero rows instead
    // of the whole calculation failing.
    const auto ler = [&](const char *sql) {
        try {
            return db.query(QString::fromUtf8(sql), {concluido});
        } catch (const data::DbError &) {
            return data::Recordset(); // a ledger that cannot be read adds nothing
        }
    };
    for (const char *table : {"pagar", "receber"}) {
        // Receivables add and payables subtract, the same signs saldoconta applies.
        const bool entrada = QLatin1String(table) == QLatin1String("receber");
        const data::Recordset rs = ler(entrada ? "SELECT origem, valor FROM receber WHERE estatus LIKE ?"
                                               : "SELECT origem, valor FROM pagar WHERE estatus LIKE ?");
        const data::RowStore &s = rs.store();
        const int o = s.column(QStringLiteral("origem")), v = s.column(QStringLiteral("valor"));
        for (int r = 0; r < s.rows(); ++r) {
            const Money m = s.money(r, v).roundedToCents();
            soma.add(soma.contas(s, r, o), entrada ? m : -m);
        }
    }
    {
        const data::Recordset rs = ler("SELECT origem, destino, movimento, valor FROM bancario WHERE estatus LIKE ?");
        const data::RowStore &s = rs.store();
        const int o = s.column(QStringLiteral("origem")), d = s.column(QStringLiteral("destino")),
                  k = s.column(QStringLiteral("movimento")), v = s.column(QStringLiteral("valor"));
        const QString deposito = u("Depósito"), retirada = QStringLiteral("Retirada");
        const QByteArray transferencia = data::likeKey(u(kTransferencia));
        // Classifies each distinct movimento text once, however many rows carry it.
        QHash<QByteArray, int> kinds; // 1 deposit, -1 withdrawal, 2 transfer, 0 nothing
        for (int r = 0; r < s.rows(); ++r) {
            // No kind, or a number: neither the text of a kind nor selected by LIKE.
            if (k < 0 || s.type(r, k) != data::RowStore::Text)
                continue;
            const QByteArrayView b = s.utf8(r, k);
            // fromRawData wraps the row's bytes for the lookup without copying them. The key
            // stored on insert is copied with toByteArray, since the raw bytes belong to the row
            // store.
            auto it = kinds.constFind(QByteArray::fromRawData(b.data(), b.size()));
            if (it == kinds.cend()) {
                const QString m = QString::fromUtf8(b);
                // Deposits and withdrawals need the exact text, as in saldoconta. Transfers are
                // compared through likeKey to mirror the case-insensitive LIKE that saldoconta
                // uses for them. Any other text maps to 0 and its rows are skipped.
                it = kinds.insert(b.toByteArray(), m == deposito                       ? 1
                                                   : m == retirada                     ? -1
                                                   : data::likeKey(b) == transferencia ? 2
                                                                                       : 0);
            }
            if (*it == 0)
                continue;
            const Money val = s.money(r, v).roundedToCents();
            if (*it == 1) {
                soma.add(soma.contas(s, r, o), val);
            } else if (*it == -1) {
                soma.add(soma.contas(s, r, o), -val);
            } else {
                // As in saldoconta: the origem accounts are debited and the destino accounts
                // credited, so an account on both sides nets zero.
                soma.add(soma.contas(s, r, o), -val);
                soma.add(soma.contas(s, r, d), val);
            }
        }
    }
    // The index pairing holds because Somador was built from this same vector and nothing has
    // reordered it.
    for (size_t i = 0; i < contas.size(); ++i)
        contas[i].atual = contas[i].saldo + soma[i];
    return contas;
}

} // namespace modcontas
