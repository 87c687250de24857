/*
 * Tests the stock module's two views and its product register. Visao::Recebimentos reads "pagar"
 * with a "fornecedor" name, and Visao::Vendas reads "receber" with "cliente" plus a "custo"
 * column. estoque::consultar selects rows by estoque::Filtros period, product and status, using
 * the appclock date. The column lists turn store rows into cell texts, and the somar functions
 * with the linha functions build the totals line. The product register is tested through
 * adicionar, editar and remover with RowImage staleness, and through lerQuantidade's Brazilian
 * number parsing.
 */
#include "data/conexao.h"
#include "data/listas.h"
#include "ledgertest.h"
#include "platform/clock.h"
#include "platform/listview.h"
#include "stock/estoque.h"
#include "testenv.h"

using estoque::Visao;
using ledgertest::db;

namespace {

// Recebimentos maps to "pagar", and any other view maps to "receber".
const char *tabela(Visao v)
{
    return v == Visao::Recebimentos ? "pagar" : "receber";
}

// Default row values. Designated initializers in the tests override only the fields they name.
struct Linha {
    QString data = "2026/03/10";
    QString produto = "Parafuso";
    QString estatus = "Pendente";
    QVariant valor = 10;
    QVariant custo = 5;
    QVariant qtde = 1;
    QString nome = "Alfa";
    QString documento = "10";
};

// A null produto is written as NULL. The name column depends on the view, and only sales rows get
// "custo".
void lancar(Visao v, const Linha &l)
{
    data::Fields f{{"estatus", l.estatus},
                   {"data", l.data},
                   {"vencimento", "2026/04/01"},
                   {"produto", l.produto.isNull() ? QVariant() : QVariant(l.produto)},
                   {"valor", l.valor},
                   {"qtde", l.qtde},
                   {"moeda", "R$"},
                   {"documento", l.documento},
                   {v == Visao::Recebimentos ? "fornecedor" : "cliente", l.nome}};
    if (v == Visao::Vendas)
        f.push_back({"custo", l.custo});
    data::insert(db(), tabela(v), f);
}

// The column texts of every row the view selects, in key order.
QStringList coluna(Visao v, const estoque::Filtros &f, const char *col)
{
    // The statement consultar builds is also stored for the main lists, which the period test
    // checks.
    const data::Recordset rs = estoque::consultar(v, f);
    QStringList out;
    const int c = rs.store().column(QString::fromUtf8(col));
    for (int r = 0; r < rs.store().rows(); ++r)
        out << rs.store().text(r, c);
    // Sorting makes the comparisons independent of query order. Stored "yyyy/mm/dd" dates sort
    // chronologically as text.
    out.sort();
    return out;
}

// Produces one text per column by letting each column format the given store row.
QStringList celulas(const std::vector<ListModel::Column> &cols, const data::Recordset &rs, int row)
{
    QStringList out;
    for (const ListModel::Column &c : cols)
        out << c.text(rs.store(), row);
    return out;
}

} // namespace

class EstoqueTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { testenv::fresh(); }

    // Each period on a fixed day: the first and last dates it takes, with a
    // row on the day before and the day after that it leaves out. Both views
    // take the same dates, on the entry date.
    void periodsOnAFixedClock()
    {
        struct Case {
            QDate hoje;
            const char *periodo;
            QDate de, ate;
        };
        // Worked case: on 2026-12-12, "Ultimos 7 dias" takes 12-05 through 12-12. An upper-case
        // label selects the same way, and on 2024-03-01 the previous month ends on 29 February.
        const Case cases[] = {
            {{2026, 12, 12}, "Ultimos 7 dias", {2026, 12, 5}, {2026, 12, 12}},
            {{2026, 12, 12}, "ULTIMOS 15 DIAS", {2026, 11, 27}, {2026, 12, 12}},
            {{2027, 1, 3}, "Ultimos 7 dias", {2026, 12, 27}, {2027, 1, 3}},
            {{2026, 3, 15}, "Apenas do dia", {2026, 3, 15}, {2026, 3, 15}},
            {{2026, 3, 15}, "Apenas deste mês", {2026, 3, 1}, {2026, 3, 31}},
            {{2026, 3, 15}, "Apenas deste ano", {2026, 1, 1}, {2026, 12, 31}},
            // The month periods end on the month's last day.
            {{2026, 5, 20}, "Mês anterior", {2026, 4, 1}, {2026, 4, 30}},
            {{2026, 3, 31}, "Mês anterior", {2026, 2, 1}, {2026, 2, 28}},
            {{2024, 3, 1}, "Mês anterior", {2024, 2, 1}, {2024, 2, 29}},
            {{2026, 1, 10}, "Mês anterior", {2025, 12, 1}, {2025, 12, 31}},
            {{2024, 1, 31}, "Próximo mês", {2024, 2, 1}, {2024, 2, 29}},
            {{2026, 12, 2}, "Próximo mês", {2027, 1, 1}, {2027, 1, 31}},
        };
        for (Visao v : {Visao::Recebimentos, Visao::Vendas}) {
            for (const Case &c : cases) {
                // The table is emptied for each case, so the view sees only that case's dates.
                db().exec(QString("DELETE FROM ") + tabela(v));
                appclock::set(QDateTime(c.hoje, QTime(10, 0)));
                // The four dates are the day before the start, the start, the end and the day
                // after. For "Apenas do dia", start and end coincide, so removeDuplicates leaves
                // three dates. mid(1, size-2) then keeps [de, ate] from four dates or [de] from
                // three.
                QStringList datas{fmt::storedDate(c.de.addDays(-1)), fmt::storedDate(c.de), fmt::storedDate(c.ate),
                                  fmt::storedDate(c.ate.addDays(1))};
                datas.removeDuplicates();
                for (const QString &d : datas)
                    lancar(v, {.data = d});
                QStringList esperado = datas.mid(1, datas.size() - 2);
                QCOMPARE(coluna(v, {.periodo = c.periodo}, "data"), esperado);
            }
            // Every date with "Todos os dados"; the statement stays for the main lists' state.
            QCOMPARE(coluna(v, {}, "data").size(), 4);
            // Recebimentos stores the statement in modcontas::sqlpagar and Vendas in sqlreceber.
            // With no status chosen, the condition is like '%%'.
            const modcontas::Sql &guardado = v == Visao::Recebimentos ? modcontas::sqlpagar : modcontas::sqlreceber;
            QVERIFY(guardado.text.startsWith(QString("SELECT * FROM ") + tabela(v) + " where (estatus like '%%')"));
        }
    }

    // Rows without a product never show; a chosen product is matched whole
    // and in any letter case; the status box picks exactly its status.
    void productAndStatusConditions()
    {
        // March 2026, so the default entry date 2026/03/10 falls inside "Apenas deste mês".
        appclock::set(QDateTime(QDate(2026, 3, 15), QTime(10, 0)));
        for (Visao v : {Visao::Recebimentos, Visao::Vendas}) {
            lancar(v, {.produto = "-", .documento = "traco"});
            lancar(v, {.produto = QString(), .documento = "nulo"});
            lancar(v, {.produto = "Parafuso_1", .documento = "p1"});
            lancar(v, {.produto = "ParafusoX1", .documento = "px"});
            lancar(v, {.produto = "Porca 10%", .estatus = "Concluído", .documento = "porca"});
            lancar(v, {.produto = "Porca 100", .estatus = "Cancelado", .documento = "porca100"});
            lancar(v, {.produto = "D'Ávila", .documento = "aspa"});

            QCOMPARE(coluna(v, {.produto = "todos os PRODUTOS"}, "documento"),
                     (QStringList{"aspa", "p1", "porca", "porca100", "px"}));
            // The match is on the whole name without regard to letter case. "_" and "%" act as
            // literal characters, so "parafuso_1" misses "ParafusoX1" and "Porca 10%" misses
            // "Porca 100". The quote and accented capital in "D'Ávila" match their lower-case
            // forms.
            QCOMPARE(coluna(v, {.produto = "parafuso_1"}, "documento"), QStringList{"p1"});
            QCOMPARE(coluna(v, {.produto = "Porca 10%"}, "documento"), QStringList{"porca"});
            QCOMPARE(coluna(v, {.produto = "d'ávila"}, "documento"), QStringList{"aspa"});
            QCOMPARE(coluna(v, {.produto = "-"}, "documento"), QStringList{"traco"});
            for (const char *periodo : {"Todos os dados", "Apenas deste mês"}) {
                // "Pendentes" picks exactly "Pendente" rows. "Pendentes e Concluídos" gives 5, the
                // count of every row with a product, so the "Cancelado" row is included too.
                QCOMPARE(coluna(v, {.periodo = periodo, .estatus = "Pendentes"}, "documento"),
                         (QStringList{"aspa", "p1", "px"}));
                QCOMPARE(coluna(v, {.periodo = periodo, .estatus = "CONCLUÍDOS"}, "documento"), QStringList{"porca"});
                QCOMPARE(coluna(v, {.periodo = periodo, .estatus = "Pendentes e Concluídos"}, "documento").size(), 5);
            }
        }
    }

    // The sales cells and both forms of the totals line: the real profit is
    // the "Lucro Real" column added up; received and pending add the cost.
    void salesCellsAndTotals()
    {
        // With no rows, the totals are plain "0" without a currency sign.
        QCOMPARE(estoque::linhaVendas(estoque::somarVendas(data::RowStore())),
                 QString("0 cadastrados  -  Total de vendas: 0  -  Total recebido: 0  -  Total pendente: 0"));

        // Profits by row: 300-200=100, 100-30=70, 50-0=50 and 20.004-10.5=9.504, shown as 9,50.
        lancar(Visao::Vendas, {.valor = 300, .custo = 200, .qtde = 2, .nome = "Beta"});
        lancar(Visao::Vendas, {.estatus = "Concluído", .valor = 100, .custo = 30, .qtde = 1});
        lancar(Visao::Vendas, {.estatus = "Cancelado", .valor = 50, .custo = 0, .qtde = 2.5});
        lancar(Visao::Vendas, {.estatus = "pendente", .valor = 20.004, .custo = 10.5, .qtde = 1});
        const data::Recordset rs = db().query("SELECT * FROM receber ORDER BY [código]");
        const auto cols = estoque::colunasVendas();
        QCOMPARE(int(cols.size()), 11);
        // A zero width hides the ID column.
        QCOMPARE(cols[0].widthTwips, 0);
        // The first row's margin is (300-200)/200 = 50%, and its profit is R$ 100,00. The document
        // cell "10 " ends in a space.
        QCOMPARE(celulas(cols, rs, 0), (QStringList{"1", "10/03/2026", "10 ", "Beta", "Parafuso", "01/04/2026",
                                                    "R$ 200,00", "R$ 300,00", "50%", "2", "R$ 100,00"}));
        QCOMPARE(celulas(cols, rs, 1)[8], QString("233,333333333333%"));
        // With a zero cost the margin cell is empty, and the quantity 2.5 shows as "2,5".
        QCOMPARE(celulas(cols, rs, 2).mid(8), (QStringList{"", "2,5", "R$ 50,00"}));

        const estoque::TotaisVendas t = estoque::somarVendas(rs.store());
        // 100 + 70 + 50 + 9,50 (20,004 - 10,5 shown as 9,50); a status other
        // than exactly "Pendente" counts as received.
        QCOMPARE(estoque::linhaVendas(t), QString("4 cadastrados  -  Total de vendas(lucro real): R$ 229,50  -  "
                                                  "Total recebido: R$ 40,50  -  Total pendente: R$ 200,00"));
        // The cost sums keep four decimals until shown.
        QCOMPARE(t.recebido, Money::fromUnits(405000));
    }

    void receiptCellsAndTotals()
    {
        // The receipts line labels its counter "cadastros" and its total "despesas" when empty,
        // but "recebimentos" once rows exist.
        QCOMPARE(estoque::linhaRecebimentos(modcontas::somar(data::RowStore())),
                 QString("0 cadastros  -  Total de despesas: 0  -  Total pago: 0  -  Total pendente: 0"));
        lancar(Visao::Recebimentos, {.estatus = "Concluído", .valor = 1234.56, .qtde = 5});
        lancar(Visao::Recebimentos, {.valor = 0.5, .qtde = 1});
        const data::Recordset rs = db().query("SELECT * FROM pagar ORDER BY [código]");
        const auto cols = estoque::colunasRecebimentos();
        QCOMPARE(int(cols.size()), 8);
        // Unlike sales, the name comes before the document here.
        QCOMPARE(celulas(cols, rs, 0),
                 (QStringList{"1", "10/03/2026", "Alfa", "10 ", "Parafuso", "01/04/2026", "R$ 1.234,56", "5"}));
        // The total is 1234.56 + 0.5 = 1235.06. The "Concluído" row counts as paid and the default
        // "Pendente" row as pending.
        QCOMPARE(estoque::linhaRecebimentos(modcontas::somar(rs.store())),
                 QString("2 cadastros  -  Total de recebimentos: R$ 1.235,06  -  Total pago: R$ 1.234,56  -  "
                         "Total pendente: R$ 0,50"));
    }

    void productsAndTheStockLine()
    {
        data::Recordset rs = estoque::produtos(db());
        QCOMPARE(estoque::linhaProdutos(estoque::somarProdutos(rs.store())),
                 QString("Total de produtos no estoque: 0 - Valor total em estoque: R$ 0,00"));
        ledgertest::produto("Parafuso", 3, 10);
        ledgertest::produto("Cabo", 2.5, 1.25);
        ledgertest::produto("Tinta", 1000, 1234.5);
        rs = db().query("select * from produto order by produto");
        const auto cols = estoque::colunasProdutos();
        // The total cost is quantity times unit cost: 2.5 × 1.25 = 3.125, shown "R$ 3,13", and
        // 1000 × 1234.5 = "R$ 1.234.500,00".
        QCOMPARE(celulas(cols, rs, 0), (QStringList{"Cabo", "2,5", "R$ 1,25", "R$ 3,13", ""}));
        QCOMPARE(celulas(cols, rs, 1), (QStringList{"Parafuso", "3", "R$ 10,00", "R$ 30,00", ""}));
        QCOMPARE(celulas(cols, rs, 2)[3], QString("R$ 1.234.500,00"));
        // The quantities as stored, the value as the "Custo total" column shows it.
        QCOMPARE(estoque::linhaProdutos(estoque::somarProdutos(rs.store())),
                 QString("Total de produtos no estoque: 1005,5 - Valor total em estoque: R$ 1.234.533,13"));
        QCOMPARE(estoque::nomes(db()).size(), 3);
    }

    void quantitiesReadBrazilianStyle()
    {
        struct Case {
            const char *texto;
            std::optional<double> q;
        };
        // A dot groups thousands and a comma marks decimals, with outer blanks trimmed. A second
        // comma, a dot not followed by a group of three, trailing letters, a bare sign, blank text
        // and an over-long number all give nullopt.
        for (const Case &c :
             {Case{"12", 12}, Case{" 2,5 ", 2.5}, Case{"1.000", 1000}, Case{"1.234,75", 1234.75}, Case{"-3", -3},
              Case{",5", 0.5}, Case{"", {}}, Case{"   ", {}}, Case{"abc", {}}, Case{"2,5,1", {}}, Case{"1.5", {}},
              Case{"12a", {}}, Case{",", {}}, Case{"-", {}}, Case{"9999999999999", {}}})
            QCOMPARE(estoque::lerQuantidade(c.texto), c.q);
    }

    // Saving: names trimmed and bound; a quantity or value that is no number
    // writes nothing; a rename onto another product and an edit of a removed
    // product are refused; a removal takes exactly its own name.
    void productRecord()
    {
        // The name is trimmed to "Porca_10%". "1.000" reads as 1000 and "1.234,50" as 123450
        // cents, while info keeps its blanks.
        estoque::adicionar(db(), {"  Porca_10%  ", "1.000", "1.234,50", " info "});
        const data::Recordset rs = db().query("select * from produto");
        QCOMPARE(rs.text("produto"), QString("Porca_10%"));
        QCOMPARE(rs.number("qtde"), 1000.0);
        QCOMPARE(rs.money("custo"), Money::fromCents(123450));
        QCOMPARE(rs.text("info"), QString(" info "));

        struct Ruim {
            const char *qtde, *valor, *motivo;
        };
        // Each bad field throws DbError with a message that quotes the entered text.
        for (const Ruim &r : {Ruim{"", "1,00", "O campo Quantidade não contém um número: \"\"."},
                              Ruim{"2x", "1,00", "O campo Quantidade não contém um número: \"2x\"."},
                              Ruim{"2", "", "O campo Valor de custo não contém um valor: \"\"."}}) {
            try {
                estoque::adicionar(db(), {"Novo", r.qtde, r.valor, ""});
                QFAIL("saved");
            } catch (const data::DbError &e) {
                QCOMPARE(e.message(), QString::fromUtf8(r.motivo));
            }
        }
        // A name that differs only in letter case is refused as data::Repetido. The two lookalikes
        // added next check that later edits and removals leave them alone.
        QVERIFY_THROWS_EXCEPTION(data::Repetido, estoque::adicionar(db(), {"porca_10%", "1", "1", ""}));
        ledgertest::produto("PorcaX10", 4, 2);
        ledgertest::produto("Porca_10", 4, 2);
        QCOMPARE(ledgertest::linhas("produto"), 3);

        // Rename onto another name fails; the row keeps what it had.
        data::Recordset lista = db().query("select * from produto where produto = 'Porca_10%'");
        data::RowImage lido = estoque::imagem(lista.store(), 0);
        // Renaming onto "PORCAX10" collides with "PorcaX10" regardless of letter case.
        QVERIFY_THROWS_EXCEPTION(data::Repetido, estoque::editar(db(), lido, {"PORCAX10", "1", "1,00", ""}));
        try {
            // A quantity that is not a number throws a DbError other than Repetido.
            estoque::editar(db(), lido, {"Outro", "um", "1,00", ""});
            QFAIL("saved");
        } catch (const data::DbError &e) {
            QVERIFY(!dynamic_cast<const data::Repetido *>(&e));
        }
        estoque::editar(db(), lido, {"Porca nova", "7", "3,00", "x"});
        QCOMPARE(ledgertest::estoque("Porca nova"), 7.0);

        // An edit of a product removed meanwhile writes nothing.
        lista = db().query("select * from produto where produto = 'Porca_10'");
        lido = estoque::imagem(lista.store(), 0);
        // Removal matches "porca_10" regardless of letter case but only as a whole name, so
        // "PorcaX10" keeps its quantity of 4. The removal makes lido stale, and a second removal
        // finds nothing.
        QCOMPARE(estoque::remover(db(), "porca_10"), 1);
        QVERIFY_THROWS_EXCEPTION(data::StaleRow, estoque::editar(db(), lido, {"Porca_10", "1", "1,00", ""}));
        QCOMPARE(estoque::remover(db(), "Porca_10"), 0);
        QCOMPARE(ledgertest::linhas("produto"), 2);
        QCOMPARE(ledgertest::estoque("PorcaX10"), 4.0);
    }

    void margins()
    {
        // The margin is (value - cost) / cost × 100: 150 over 100 gives 50%, 100 over 30 gives
        // 233,333333333333%, and 50 over 100 gives -50%. A zero cost gives an empty string.
        QCOMPARE(estoque::margem(Money::fromCents(15000), Money::fromCents(10000)), QString("50%"));
        QCOMPARE(estoque::margem(Money::fromCents(10000), Money::fromCents(3000)), QString("233,333333333333%"));
        QCOMPARE(estoque::margem(Money::fromCents(5000), Money::fromCents(10000)), QString("-50%"));
        QCOMPARE(estoque::margem(Money::fromCents(5000), Money()), QString());
    }
};

FENVORA_TEST_MAIN(EstoqueTest)
#include "estoque_test.moc"
