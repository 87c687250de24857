/*
 * Checks that the passes giving each ledger row to names in one reading agree with one LIKE
 * statement per name, including texts whose stored bytes are not valid UTF-8. Rows go in with
 * exact bytes through CAST(? AS TEXT). porNomeSimples and produtoSimples rebuild the per-name
 * results that totais::porNome and resumos::calcular must match; relacao::somar,
 * estbanco::calcular and modcontas::calcularsaldos are compared with their per-account
 * counterparts. A second test compares data::LikeNames with the engine's LIKE for cells of many
 * types, blobs and numbers included.
 */
#include "analysis/relacao.h"
#include "bank/estbanco.h"
#include "data/conexao.h"
#include "data/listas.h"
#include "data/saldos.h"
#include "ledger/totais.h"
#include "statistics/resumos.h"
#include "testenv.h"

using modcontas::Livro;

namespace {

// Wraps the bytes unchanged, so escapes in the data rows reach the database as written instead of
// being re-encoded.
QByteArray u8(const char *s)
{
    return QByteArray(s);
}

data::Database &db()
{
    return data::conexao();
}

// A text stored with exactly these bytes (UTF-8 or not); null stays null.
void inserir(const char *sql, const QVariantList &valores)
{
    db().exec(QString::fromUtf8(sql), valores);
}

QVariant bytes(const QByteArray &b)
{
    // A null array becomes a null QVariant, so the column is stored as NULL; an empty but non-null
    // array stays as empty bytes and is stored as empty text.
    return b.isNull() ? QVariant() : QVariant(b);
}

// The rows of a ledger under one name through a statement of its own.
totais::Linha porNomeSimples(Livro livro, const QString &coluna, const QString &nome)
{
    // Any ledger other than Pagar reads the receber table.
    const QString tabela = livro == Livro::Pagar ? QStringLiteral("pagar") : QStringLiteral("receber");
    const data::Recordset rs =
        db().query("SELECT estatus, valor FROM " + tabela + " WHERE " + coluna + " LIKE ?", {data::likeLiteral(nome)});
    totais::Linha l;
    l.nome = nome;
    for (int r = 0; r < rs.store().rows(); ++r) {
        // Each row counts once, and its amount is rounded to cents before it is added, so the
        // 10.004 payable adds 10.00; the status text picks pendentes or pagas.
        const totais::Soma v{1, rs.store().money(r, 1).roundedToCents()};
        (rs.store().text(r, 0) == QStringLiteral("Pendente") ? l.pendentes : l.pagas) += v;
    }
    return l;
}

QString produtoSimples(const QString &tabela, const QString &nome)
{
    const data::Recordset rs =
        db().query("SELECT qtde, valor FROM " + tabela + " WHERE produto LIKE ?", {data::likeLiteral(nome)});
    double q = 0;
    Money v;
    for (int r = 0; r < rs.store().rows(); ++r) {
        // Quantities come through modcontas::leadingQuantity from column 0 and are summed over all
        // matching rows.
        q += modcontas::leadingQuantity(rs.store(), r, 0);
        v += rs.store().money(r, 1).roundedToCents();
    }
    // Builds the same text the stock summary cell shows, quantity then " itens (R$ " and the money
    // total, so the cells can be compared as strings.
    return resumos::quantidade(q) + QStringLiteral(" itens (R$ ") + fmt::money(v) + ')';
}

} // namespace

class LikeKeyTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        testenv::fresh();
        // The connection is opened after fresh(), so it uses the new environment's database.
        data::abrirconexao();
    }

    // Each pass that gives a ledger's rows to names in one reading gives every
    // name what its own "column LIKE name" statement gives, for texts that are
    // not UTF-8 too: the engine's LIKE reads such bytes its own way.
    void groupedEqualsPerName_data()
    {
        QTest::addColumn<QByteArray>("valor");        // the name in every ledger row (null: none)
        QTest::addColumn<QList<QByteArray>>("nomes"); // the register's names, stored as these bytes
        QTest::addColumn<QList<QByteArray>>("tipos"); // the movements' kinds
        QTest::addColumn<int>("casam");               // names whose own statement finds the rows
        // The three movement kinds given to the bank movements in most rows; the last row replaces
        // them with kinds holding stray bytes.
        const QList<QByteArray> tipos{u8("Depósito"), u8("Retirada"), u8("Transferência entre contas")};
        QTest::newRow("byte inválido no fim")
            << u8("A\xC3") << QList<QByteArray>{u8("aã"), u8("A\uFFFD")} << tipos << 1;
        QTest::newRow("continuação solta") << u8("A\xA9"
                                                 "B")
                                           << QList<QByteArray>{u8("a©b"), u8("A\uFFFDB")} << tipos << 1;
        QTest::newRow("sequência cortada")
            << u8("A\xE2\x82") << QList<QByteArray>{u8("AÂ\xC2\x82"), u8("A\uFFFD")} << tipos << 1;
        QTest::newRow("início seguido de ASCII") << u8("\xC3"
                                                       "A")
                                                 << QList<QByteArray>{u8("á"), u8("\uFFFDA")} << tipos << 1;
        // The register's name is read as text and bound as such: "A\uFFFD".
        QTest::newRow("cadastro com byte inválido") << u8("A\xC3") << QList<QByteArray>{u8("A\xC3")} << tipos << 0;
        QTest::newRow("maiúsculas acentuadas")
            << u8("ÉDSON") << QList<QByteArray>{u8("édson"), u8("Edson")} << tipos << 1;
        QTest::newRow("substituto gravado") << u8("\uFFFDA") << QList<QByteArray>{u8("\uFFFDa")} << tipos << 1;
        // An empty stored name matches the empty register name. When the rows hold NULL no name's
        // statement finds them, since NULL LIKE anything gives NULL.
        QTest::newRow("texto vazio") << u8("") << QList<QByteArray>{u8(""), u8("A")} << tipos << 1;
        QTest::newRow("nulo") << QByteArray() << QList<QByteArray>{u8(""), u8("A")} << tipos << 0;
        // "\xC3\xEA" reads as "ê" to LIKE, "\xC3\xC3" as "Ã"; as text both are
        // the same two U+FFFD.
        QTest::newRow("tipo com bytes soltos")
            << u8("Banco") << QList<QByteArray>{u8("Banco")}
            << QList<QByteArray>{u8("Transfer\xC3\xC3ncia entre contas"), u8("Transfer\xC3\xEAncia entre contas")} << 1;
    }
    void groupedEqualsPerName()
    {
        QFETCH(QByteArray, valor);
        QFETCH(QList<QByteArray>, nomes);
        QFETCH(QList<QByteArray>, tipos);
        QFETCH(int, casam);
        {
            // All rows go in inside one transaction committed before the checks; "Caixa" is added
            // to every register so bank movements have a destination account.
            data::Transaction t(db());
            for (const QByteArray &n : nomes + QList<QByteArray>{u8("Caixa")}) {
                inserir("INSERT INTO banco (banco, saldo) VALUES (CAST(? AS TEXT), 100)", {n});
                inserir("INSERT INTO fornecedor (nome) VALUES (CAST(? AS TEXT))", {n});
                inserir("INSERT INTO produto (produto) VALUES (CAST(? AS TEXT))", {n});
            }
            const QVariant v = bytes(valor);
            const char *pagar = "INSERT INTO pagar (estatus, origem, fornecedor, produto, data, valor, qtde) "
                                "VALUES (?, CAST(? AS TEXT), CAST(? AS TEXT), CAST(? AS TEXT), '2024/03/10', ?, ?)";
            // Payables are one completed and one pending row, so both pagas and pendentes get a
            // value; 10.004 exercises the rounding to cents.
            inserir(pagar, {QString::fromUtf8("Concluído"), v, v, v, 10.004, 1});
            inserir(pagar, {QStringLiteral("Pendente"), v, v, v, 20, 2});
            inserir("INSERT INTO receber (estatus, origem, cliente, produto, data, valor, qtde) "
                    "VALUES ('Concluído', CAST(? AS TEXT), CAST(? AS TEXT), CAST(? AS TEXT), '2024/03/10', 40, 3)",
                    {v, v, v});
            // One bank movement per kind, each from the tested name to Caixa for 80.
            for (const QByteArray &k : tipos)
                inserir("INSERT INTO bancario (estatus, origem, destino, data, movimento, valor) "
                        "VALUES ('Concluído', CAST(? AS TEXT), 'Caixa', '2024/03/10', CAST(? AS TEXT), 80)",
                        {v, k});
            t.commit();
        }

        // The case really gives its rows to the names it says.
        const QStringList fornecedores = resumos::nomes(db(), resumos::Resumo::Fornecedores);
        // Counts the names other than Caixa whose own statement finds payables; the bool adds as 0
        // or 1 and must equal casam, proving the row really exercises its case.
        int achados = 0;
        for (const QString &n : fornecedores)
            achados += n != QStringLiteral("Caixa") && porNomeSimples(Livro::Pagar, "fornecedor", n).total().quantidade;
        QCOMPARE(achados, casam);

        // The grouped totals for every supplier name, each line then compared cell by cell with
        // its own statement.
        const totais::Resultado r = totais::porNome(db(), fornecedores, Livro::Pagar, "fornecedor");
        for (const totais::Linha &l : r.linhas) {
            const totais::Linha s = porNomeSimples(Livro::Pagar, "fornecedor", l.nome);
            QCOMPARE(totais::celula(l.pendentes), totais::celula(s.pendentes));
            QCOMPARE(totais::celula(l.pagas), totais::celula(s.pagas));
        }

        const QStringList produtos = resumos::nomes(db(), resumos::Resumo::Estoque);
        const resumos::Tabela e = resumos::calcular(db(), resumos::Resumo::Estoque, produtos);
        // One summary line per product name; column 1 holds the name, 2 the payables text and 3
        // the receivables text.
        QCOMPARE(int(e.linhas.size()), produtos.size());
        for (const QStringList &l : e.linhas) {
            QCOMPARE(l[2], produtoSimples("pagar", l[1]));
            QCOMPARE(l[3], produtoSimples("receber", l[1]));
        }

        const QStringList contas = relacao::contas(db());
        // Each account's expenses and income from the grouped sum must equal somarconta run for
        // that account alone.
        for (const relacao::Linha &x : relacao::somar(db(), contas, {})) {
            QCOMPARE(x.despesas, relacao::somarconta(db(), Livro::Pagar, {}, x.banco));
            QCOMPARE(x.lucros, relacao::somarconta(db(), Livro::Receber, {}, x.banco));
        }

        // For a date range and for an up-to-date range, the one-pass and the per-account
        // calculations each update their own copy of the accounts, so their atual balances and
        // totals can be compared.
        for (const estbanco::Faixa &f :
             {estbanco::Faixa::periodo("2024/01/01", "2024/12/31"), estbanco::Faixa::atedia("2024/12/31")}) {
            std::vector<modcontas::Conta> a = modcontas::lercontas(db()), b = a;
            const estbanco::Totais ta = estbanco::calcular(db(), f, a);
            const estbanco::Totais tb = estbanco::calcularporconta(db(), f, b);
            for (size_t i = 0; i < a.size(); ++i)
                QCOMPARE(a[i].atual, b[i].atual);
            QCOMPARE(ta.despesas, tb.despesas);
            QCOMPARE(ta.receitas, tb.receitas);
            QCOMPARE(ta.depositos, tb.depositos);
            QCOMPARE(ta.retiradas, tb.retiradas);
        }

        // Every account's current balance from calcularsaldos must equal saldoconta computed for
        // that account alone.
        for (const modcontas::Conta &c : modcontas::calcularsaldos(db()))
            QCOMPARE(c.atual, modcontas::saldoconta(db(), c.banco, c.saldo));
    }

    // Any cell, a number or a blob too, selects the names the engine's LIKE
    // says it matches.
    void cellsAsLikeReadsThem()
    {
        // SQL expressions for the cells: integers, reals, a division, a very large number, a blob
        // literal, a text, NULL, an empty text and a blob cast to text.
        const QStringList valores{"123",   "-7",      "1.5",    "0.1",  "100.0", "1e300",
                                  "2.0/3", "X'41C3'", "'ÁGUA'", "NULL", "''",    "CAST(X'C341' AS TEXT)"};
        QStringList nomes{QString::fromUtf8("água"), QString::fromUtf8("á"), QStringLiteral("1,5"),
                          QStringLiteral("100")};
        // Each cell's own text form joins the candidate names, so names spelled as the engine
        // renders each cell are among those tried.
        for (const QString &v : valores)
            nomes << db().scalar("SELECT CAST(" + v + " AS TEXT)").toString();
        // A single row with one column per expression.
        const data::Recordset rs = db().query("SELECT " + valores.join(", "));
        data::LikeNames porNome(nomes);
        for (int c = 0; c < valores.size(); ++c) {
            std::vector<int> casam;
            // The expected list holds, in ascending order, the indexes of names for which the
            // engine's LIKE gives 1; NULL gives NULL, which toInt() turns into 0, so no match.
            for (int i = 0; i < nomes.size(); ++i)
                if (db().scalar("SELECT " + valores[c] + " LIKE ?", {data::likeLiteral(nomes[i])}).toInt() == 1)
                    casam.push_back(i);
            // LikeNames::of must give the same indexes in the same order for the cell in row 0 and
            // column c.
            QCOMPARE(porNome.of(rs.store(), 0, c), casam);
        }
    }
};

FENVORA_TEST_MAIN(LikeKeyTest)
#include "likekey_test.moc"
