/*
 * Filters go through montarsql to statement text and parameters, through the database to selected
 * rows, through Linhas to list cells and columns, and through somar and linhatotal to the total
 * line. Each stage is checked against fixed expected values. init resets the environment before
 * every slot, so a slot that reads rows fills them with fixture::preencher first. The case tables
 * pass each case's name to QVERIFY2, so a failure names its case.
 */
#include "integrado_fixture.h"
#include "reports/custom/integrado.h"
#include "testenv.h"

using fixture::u;
using integrado::Estatus;
using integrado::Filtros;
using integrado::Livro;

namespace {

// This is the first summary line that marco() filters produce; the summary prints dates as
// day/month/year.
const QString kMarco = u("Datas incluídas: 01/03/2024 à 31/03/2024\r\n");

// Copies the given filters and switches the entry-date filter on for March 2024. de and ate are
// what the statement binds; textoDe and textoAte are what the summary prints.
Filtros marco(Filtros f = {})
{
    f.datas = true;
    f.de = QDate(2024, 3, 1);
    f.ate = QDate(2024, 3, 31);
    f.textoDe = "01/03/2024";
    f.textoAte = "31/03/2024";
    return f;
}

// The flag says whether the list filter is switched on. The names become OR clauses, in list
// order.
integrado::Nomes nomes(bool ligada, QStringList n)
{
    return {ligada, std::move(n)};
}

// The key of each row a query selects: the document, or a movement's information.
QStringList chaves(Livro l, const Filtros &f)
{
    // Runs the statement exactly as built, text plus bound parameters, so each case checks what
    // the database selects with it.
    const modcontas::Sql sql = integrado::montarsql(l, f);
    const data::Recordset rs = data::conexao().query(sql.text, sql.params);
    QStringList out;
    // Bank rows have no documento, so they are keyed by informacoes.
    const QString col = l == Livro::Bancario ? "informacoes" : "documento";
    for (int r = 0; r < rs.store().rows(); ++r)
        out << rs.store().text(r, rs.store().column(col));
    return out;
}

// Nine is the column count that colunas reports for the combined list.
QStringList linha(const integrado::Linhas &l, int row)
{
    QStringList out;
    for (int c = 0; c < 9; ++c)
        out << l.texto(row, c);
    return out;
}

} // namespace

class IntegradoTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { testenv::fresh(); }

    void statementsAndSummaries()
    {
        struct Caso {
            const char *nome;
            Livro livro;
            Filtros f;
            QString sql;
            QVariantList params;
            QString resumo;
        };
        // devidas filters on due dates in March, suppliers Alfa then Beta, pending only. The
        // expected params show the dates bound first, then the names, then the status text.
        Filtros devidas = marco();
        devidas.vencimento = true;
        devidas.pessoa = nomes(true, {"Alfa", "Beta"});
        devidas.estatus = Estatus::Pendentes;
        Filtros destinos = marco();
        destinos.terceira = nomes(true, {"Caixa", "Banco"});
        destinos.estatus = Estatus::Concluidos;
        Filtros centros;
        centros.pessoa = nomes(true, {});           // on, but empty: all
        centros.conta = nomes(false, {"Caixa"});    // names, but off: all
        centros.terceira = nomes(true, {"Vendas"}); // a centre list always filters
        Filtros origens;
        origens.vencimento = true; // no due date in the bank: entry date all the same
        // Pattern characters in these names come back bracketed in the params: "A_1" becomes
        // "A[_]1" and "C%" becomes "C[%]", so they match literally.
        origens.conta = nomes(true, {"A_1", "B", "C%"});
        origens.estatus = Estatus::Pendentes;

        // With every filter off, the only bound parameter is the status pattern "%%". Every other
        // clause is written with a literal match-all.
        const Caso casos[] = {
            {"every filter off",
             Livro::Pagar,
             {},
             "SELECT * FROM [pagar] WHERE [data] like ('%%') AND ([fornecedor] like ('%%')) AND ([origem] like "
             "('%%')) AND ([descricao] like ('%%')) AND [estatus] like (?)",
             {"%%"},
             u("Datas incluídas: Todas, não filtrada.\r\nFornecedores Incluídos: Todos, não filtrado.\r\nConta "
               "origem incluídas: Todas, não filtrada.\r\nCentro de custos incluídos: Todos, não filtrado.\r\n"
               "Estatus: Pendentes e Conluídos")},
            {"due dates, two suppliers in list order, pending",
             Livro::Pagar,
             devidas,
             "SELECT * FROM [pagar] WHERE [vencimento] BETWEEN min(:de, :ate) AND max(:de, :ate) AND ([fornecedor] "
             "like (?) OR [fornecedor] like (?)) AND ([origem] like ('%%')) AND ([descricao] like ('%%')) AND "
             "[estatus] like (?)",
             {"2024/03/01", "2024/03/31", "Alfa", "Beta", "Pendente"},
             kMarco +
                 u("Fornecedores Incluídos: Alfa, Beta\r\nConta origem incluídas: Todas, não filtrada.\r\nCentro de "
                   "custos incluídos: Todos, não filtrado.\r\nEstatus: Apenas pendentes")},
            {"bank month, two destinations, concluded",
             Livro::Bancario,
             destinos,
             "SELECT * FROM [bancario] WHERE [data] BETWEEN min(:de, :ate) AND max(:de, :ate)  AND ([origem] like "
             "'%%') AND ([destino] like ? OR [destino] like (?)) AND [estatus] like ?",
             {"2024/03/01", "2024/03/31", "Caixa", "Banco", u("Concluído")},
             kMarco + u("Conta origem incluídas: Todas, não filtrada.\r\nContas destino incluídas: Caixa, "
                        "Banco\r\nEstatus: Apenas conluídos")},
            {"empty list switched on, filled list switched off, centre list",
             Livro::Receber,
             centros,
             "SELECT * FROM [receber] WHERE [data] like ('%%') AND ([cliente] like ('%%')) AND ([origem] like "
             "('%%')) AND ([descricao] like (?)) AND [estatus] like (?)",
             {"Vendas", "%%"},
             u("Datas incluídas: Todas, não filtrada.\r\nclientes Incluídos: Todos, não filtrado.\r\nConta origem "
               "incluídas: Todas, não filtrada.\r\nCentro de lucros incluídos: Vendas\r\nEstatus: Pendentes e "
               "Conluídos")},
            {"bank origins with pattern characters",
             Livro::Bancario,
             origens,
             "SELECT * FROM [bancario] WHERE [data] like '%%'  AND ([origem] like ? OR [origem] like ? OR [origem] "
             "like ?) AND ([destino] like '%%') AND [estatus] like ?",
             {"A[_]1", "B", "C[%]", "Pendente"},
             u("Datas incluídas: Todas, não filtrada.\r\nConta origem incluídas: A_1, B, C%\r\nConta destino "
               "incluídas: Todas, não filtrado.\r\nEstatus: Apenas pendentes")},
        };
        // Text, params and summary are checked apart, so a failure shows which of the three
        // differs, under the case's name.
        for (const Caso &c : casos) {
            const modcontas::Sql sql = integrado::montarsql(c.livro, c.f);
            QVERIFY2(sql.text == c.sql, c.nome);
            QVERIFY2(sql.params == c.params, c.nome);
            QVERIFY2(integrado::resumo(c.livro, c.f) == c.resumo, c.nome);
        }
    }

    void rowsSelected()
    {
        // preencher inserts payables P1..P6, receivables R1..R3 and movements B1..B3. Each
        // expected list follows insertion order.
        fixture::preencher();
        struct Caso {
            const char *nome;
            Livro livro;
            Filtros f;
            QStringList esperadas;
        };
        Filtros devidas = marco();
        devidas.vencimento = true;
        Filtros invertidas = marco();
        // Swapping the bounds must not matter, because the statement takes the min and max of
        // them. March entry dates still give P1, P3, P4 and P5; P2 is in February and P6 in
        // January.
        std::swap(invertidas.de, invertidas.ate);
        // Returns a copy of f with the list named by the member pointer switched on and filled
        // with n.
        const auto com = [](Filtros f, integrado::Nomes Filtros::*lista, QStringList n) {
            f.*lista = nomes(true, std::move(n));
            return f;
        };
        Filtros concluidas;
        concluidas.estatus = Estatus::Concluidos;
        Filtros pendentes;
        pendentes.estatus = Estatus::Pendentes;
        // "Alfa" matches both P1 and the lower-case P6, as "ALFA" does below. Adding account Banco
        // leaves only P6, since P1 came from Caixa.
        Filtros alfaBanco = com({}, &Filtros::pessoa, {"Alfa"});
        alfaBanco.conta = nomes(true, {"Banco"});
        // With origin Caixa and concluded only, B1 and B2 pass; B3 is from Banco and pending.
        Filtros caixaConcluidas = com(concluidas, &Filtros::conta, {"Caixa"});

        // The percent case expects P4 alone, so "50%" must not act as a prefix pattern that would
        // also take P5's "500". Lower-case "banco" as a destination still finds B2.
        const Caso casos[] = {
            {"all payables", Livro::Pagar, {}, {"P1", "P2", "P3", "P4", "P5", "P6"}},
            {"a name with an apostrophe", Livro::Pagar, com({}, &Filtros::pessoa, {"D'Ávila"}), {"P3"}},
            {"a name with a percent sign", Livro::Pagar, com({}, &Filtros::pessoa, {"50%"}), {"P4"}},
            {"a name in another case", Livro::Pagar, com({}, &Filtros::pessoa, {"ALFA"}), {"P1", "P6"}},
            {"supplier and account", Livro::Pagar, alfaBanco, {"P6"}},
            {"due dates", Livro::Pagar, devidas, {"P2", "P3", "P4", "P5"}},
            {"entry dates given last first", Livro::Pagar, invertidas, {"P1", "P3", "P4", "P5"}},
            {"concluded only", Livro::Pagar, concluidas, {"P2", "P3", "P6"}},
            {"pending only", Livro::Pagar, pendentes, {"P1", "P4", "P5"}},
            {"profit centre", Livro::Receber, com({}, &Filtros::terceira, {"Vendas"}), {"R1", "R3"}},
            {"customer with markup", Livro::Receber, com({}, &Filtros::pessoa, {"Bia <e> Cia"}), {"R2"}},
            {"destination", Livro::Bancario, com({}, &Filtros::terceira, {"banco"}), {"B2"}},
            {"origin and concluded", Livro::Bancario, caixaConcluidas, {"B1", "B2"}},
            {"bank month", Livro::Bancario, marco(), {"B1", "B2"}},
            {"nothing matches", Livro::Bancario, com({}, &Filtros::conta, {"Ninguém"}), {}},
        };
        for (const Caso &c : casos)
            QVERIFY2(chaves(c.livro, c.f) == c.esperadas, c.nome);
    }

    void listTextsAcrossSections()
    {
        fixture::preencher();
        data::Database &db = data::conexao();
        integrado::Linhas l;
        // Sections are appended in order, and row numbers run across them with payables first.
        l.acrescentar(Livro::Pagar, integrado::consultar(db, Livro::Pagar, {}).shared());
        Filtros nenhuma;
        nenhuma.pessoa = nomes(true, {"Ninguém"});
        // A section with no rows adds nothing: the total is 6 payables, 3 receivables and 3
        // movements, 12 in all.
        l.acrescentar(Livro::Receber, integrado::consultar(db, Livro::Receber, nenhuma).shared());
        l.acrescentar(Livro::Receber, integrado::consultar(db, Livro::Receber, {}).shared());
        l.acrescentar(Livro::Bancario, integrado::consultar(db, Livro::Bancario, {}).shared());
        QCOMPARE(l.total(), 12);
        QCOMPARE(l.indice()->rows(), 12);

        // Row 0 is P1. Dates show as day/month/year, the amount has its currency with dot
        // thousands and comma decimals, and DÉBITO marks a payable.
        QCOMPARE(linha(l, 0), QStringList({"05/03/2024", "Luz", "P1", "Alfa", "R$ 1.234,50", "10/04/2024", "Pendente",
                                           "Caixa", u("DÉBITO")}));
        // Row 5 is P6, whose amount keeps its own "$" currency.
        QCOMPARE(l.texto(5, 4), QString("$ 100,00"));
        // Row 7 is R2, since rows 6 to 8 hold the receivables; CRÉDITO marks them.
        QCOMPARE(linha(l, 7), QStringList({"02/03/2024", u("Serviços"), "R2", "Bia <e> Cia", "R$ 20,25", "01/04/2024",
                                           "Pendente", "Banco", u("CRÉDITO")}));
        // Row 9 is B1. Movements show "-" for document, party and due date, and their amount
        // carries no currency.
        QCOMPARE(linha(l, 9), QStringList({"03/03/2024", u("Depósito"), "-", "-", "1.234,50", "-", u("Concluído"),
                                           "Caixa", u("Movimento Bancário")}));
        QCOMPARE(l.texto(10, 7), QString("Caixa / Banco")); // a transfer names both accounts
        QCOMPARE(l.texto(11, 7), QString("Banco"));
        QCOMPARE(l.texto(0, 1), QString("Luz")); // back to the first section

        // The rows keep only the columns the list shows and the total adds.
        const data::Recordset bancario = integrado::consultar(db, Livro::Bancario, {});
        // consultar keeps only these six bank columns, unlike the SELECT * that chaves runs;
        // payables lack informacoes too.
        QCOMPARE(bancario.store().names(), (QStringList{"estatus", "origem", "destino", "data", "movimento", "valor"}));
        QCOMPARE(integrado::consultar(db, Livro::Pagar, {}).store().column("informacoes"), -1);

        // Column 3 is shared by suppliers and customers, since rows of both ledgers fill it.
        const std::vector<ListModel::Column> cols = l.colunas();
        QCOMPARE(int(cols.size()), 9);
        QCOMPARE(cols[3].header, QString("Fornecedor/Cliente"));
        QCOMPARE(cols[7].widthTwips, 3840);
    }

    void totalsWithoutRoundingEachRow()
    {
        // Three rows hold "0,005" and one row is empty. The sum is 0,015, held as 150 units, so
        // one unit is a ten-thousandth.
        data::RowStore s;
        s.setNames({"valor"});
        for (int i = 0; i < 3; ++i)
            s.appendTexts({"0,005"});
        s.appendTexts({}); // no value
        QList<int> vistas;
        // The callback gets each row number as it is visited. The expected list shows the numbers
        // start at 1 and include the empty row.
        const Money total = integrado::somar(s, [&vistas](int r) { vistas << r; });
        QCOMPARE(total.units(), qint64(150));
        QCOMPARE(vistas, QList<int>({1, 2, 3, 4}));
        // Rounded once, for the line: 0,015 shows 0,02 (each row rounded would give 0,03).
        QCOMPARE(integrado::linhatotal(Livro::Pagar, total), u("Total de despesa: R$ 0,02\r\n"));
        // An empty Money prints as zero.
        QCOMPARE(integrado::linhatotal(Livro::Receber, Money()), u("Total de receitas: R$ 0,00\r\n"));
        // 123450 cents is 1.234,50. The bank line ends without a line break, unlike the other two
        // lines.
        QCOMPARE(integrado::linhatotal(Livro::Bancario, Money::fromCents(123450)), u("Total bancário: R$ 1.234,50"));
    }
};

FENVORA_TEST_MAIN(IntegradoTest)
#include "integrado_test.moc"
