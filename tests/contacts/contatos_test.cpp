/*
 * Tests the contact store functions against an empty database for each test. The functions cover
 * adding, reading, editing and removing client rows, formatting rows into list cells, and listing
 * suggested column values. They also cover mapping header text to sort and search columns,
 * building list queries with a filter and an order, and turning cell text into mailto and http
 * URLs. Rows are written with adicionar and read back either with ler, with plain SQL, or through
 * listar and the nomes helper.
 */
#include "contacts/contatos.h"
#include "ledgertest.h"
#include "testenv.h"

using namespace ledgertest;
using contatos::clientes;

namespace {

// Builds a contact with only the name and the city set; the optional second argument goes into
// cidade so that suggestion tests can repeat or leave out a city.
contatos::Contato pessoa(const QString &nome, const QString &extra = {})
{
    contatos::Contato c;
    c.nome = nome;
    c.cidade = extra;
    return c;
}

// Collects the nome column of every row in the order the query returned them, so tests can check
// the order listar produces.
QStringList nomes(data::Recordset rs)
{
    QStringList out;
    for (rs.movefirst(); !rs.eof(); rs.movenext())
        out << rs.text("nome");
    return out;
}

} // namespace

class ContatosTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Runs before every test, so each test starts with no rows.
    void init() { testenv::fresh(); }

    // adicionar trims the text fields except local (the picture path) and adicionais (the notes),
    // which come back exactly as given; fisica=false is stored as tipo 'j'.
    void storesTrimmedExceptPictureAndNotes()
    {
        contatos::Contato c;
        c.nome = "  Ana  ";
        c.cpf = " 123 ";
        c.nascimento = "1990/12/25";
        c.local = " /tmp/a b.png ";
        c.adicionais = "  linha 1\r\nlinha 2  ";
        c.fisica = false;
        const qint64 id = contatos::adicionar(db(), clientes(), c);
        auto r = contatos::ler(db(), clientes(), id);
        QVERIFY(r);
        QCOMPARE(r->contato.nome, QString("Ana"));
        QCOMPARE(r->contato.cpf, QString("123"));
        QCOMPARE(r->contato.local, c.local);
        QCOMPARE(r->contato.adicionais, c.adicionais);
        QCOMPARE(db().scalar("SELECT tipo FROM cliente").toString(), QString("j"));
        // An e-mail that was never set is stored as an empty string, so SQL comparisons against ''
        // match it.
        QCOMPARE(db().scalar("SELECT email FROM cliente").toString(), QString("")); // empty, not NULL

        data::Recordset rs = db().query("SELECT * FROM cliente");
        rs.movefirst();
        // celulas turns the row into 15 display cells: the key first, tipo as a label in cell 2,
        // and the date 1990/12/25 shown as 25/12/1990. A filled cell gains one trailing blank, so
        // cpf "123" shows as "123 ".
        const QStringList cel = contatos::celulas(rs.store(), 0);
        QCOMPARE(cel.size(), 15);
        QCOMPARE(cel[0], QString::number(id));
        QCOMPARE(cel[2], QString("Pessoa Jurídica"));
        QCOMPARE(cel[3], QString("123 "));
        QCOMPARE(cel[4], QString("25/12/1990"));
        QCOMPARE(cel[13], QString(" ")); // an empty column shows one blank
    }

    void kindAsListedAndAsEdited()
    {
        // "F" in capitals lists as a company but edits as a person; NULL columns read empty.
        db().exec("INSERT INTO cliente (nome, tipo) VALUES ('X', 'F')");
        data::Recordset rs = db().query("SELECT * FROM cliente");
        rs.movefirst();
        QCOMPARE(contatos::celulas(rs.store(), 0)[2], QString("Pessoa Jurídica"));
        QCOMPARE(contatos::celulas(rs.store(), 0)[5], QString(" "));
        // The row is reopened through ler by its código key, and this is where the lowercase-only
        // rule for the company kind shows.
        auto r = contatos::ler(db(), clientes(), rs.integer("código"));
        QVERIFY(r->contato.fisica);
        QCOMPARE(r->contato.cidade, QString());
    }

    // Renaming works while the row exists. Once remover has deleted it, alterar with the earlier
    // read throws StaleRow and does not re-insert the row. A second remover then reports 0 rows,
    // and ler finds nothing.
    void editOnlyWhileTheRowHolds()
    {
        const qint64 id = contatos::adicionar(db(), clientes(), pessoa("Ana"));
        auto r = contatos::ler(db(), clientes(), id);
        contatos::alterar(db(), *r, pessoa(" Bia "));
        QCOMPARE(db().scalar("SELECT nome FROM cliente").toString(), QString("Bia"));

        auto velho = contatos::ler(db(), clientes(), id);
        QCOMPARE(contatos::remover(db(), clientes(), id), 1);
        QVERIFY_THROWS_EXCEPTION(data::StaleRow, contatos::alterar(db(), *velho, pessoa("Cy")));
        QCOMPARE(linhas("cliente"), 0);
        QCOMPARE(contatos::remover(db(), clientes(), id), 0);
        QVERIFY(!contatos::ler(db(), clientes(), id));
    }

    // sugestoes lists distinct values: two "Rio" rows give one entry, and the empty city is listed
    // as well. The list is sorted first, because its order is not part of the check. Text that is
    // not a plain column name throws DbError.
    void suggestions()
    {
        contatos::adicionar(db(), clientes(), pessoa("A", "Rio"));
        contatos::adicionar(db(), clientes(), pessoa("B", "Rio"));
        contatos::adicionar(db(), clientes(), pessoa("C", ""));
        QStringList s = contatos::sugestoes(db(), clientes(), "cidade");
        s.sort();
        QCOMPARE(s, (QStringList{"", "Rio"}));
        QVERIFY_THROWS_EXCEPTION(data::DbError, contatos::sugestoes(db(), clientes(), "nome; drop"));
    }

    // Each row maps header text to its sort column (ordem) and its search column (busca); an empty
    // result means no mapping. Capitals don't matter and País maps to pais. CEP sorts by tel and
    // Telefone by tel2, but neither can be searched. The birth date can be searched but not
    // sorted. Unknown text maps to neither.
    void mappings_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("ordem");
        QTest::addColumn<QString>("busca");
        QTest::newRow("nome") << "NOME DO CLIENTE"
                              << "nome"
                              << "nome";
        QTest::newRow("país") << "País"
                              << "pais"
                              << "pais";
        QTest::newRow("cep") << "CEP"
                             << "tel"
                             << "";
        QTest::newRow("telefone") << "Telefone"
                                  << "tel2"
                                  << "";
        QTest::newRow("cpf") << "cpf/cnpj"
                             << "cpf"
                             << "";
        QTest::newRow("nascimento") << "Data de nascimento"
                                    << ""
                                    << "nascimento";
        QTest::newRow("outro") << "nome; drop table"
                               << ""
                               << "";
    }
    void mappings()
    {
        QFETCH(QString, texto);
        QFETCH(QString, ordem);
        QFETCH(QString, busca);
        QCOMPARE(contatos::colunaOrdem(texto), ordem);
        QCOMPARE(contatos::colunaBusca(texto), busca);
    }

    void sortAndSearch()
    {
        auto add = [](const QString &nome, const QString &tel, const QString &nasc) {
            contatos::Contato c = pessoa(nome);
            c.tel = tel;
            c.nascimento = nasc;
            contatos::adicionar(db(), clientes(), c);
        };
        add("Caio", "2", "1990/12/25");
        add("Ana", "1", "1991/12/01");
        add("Bia", "2", "1990/11/30");
        add("O'Neil", "3", "");
        add("50% off", "", "");
        // sqlTudo sorts by the chosen column and then by nome as the tie-break, so sorting by name
        // gives nome twice.
        QCOMPARE(contatos::sqlTudo(clientes(), "Nome do cliente", "Crescente"),
                 QString("SELECT * FROM [cliente] ORDER BY [nome] ASC, [nome] ASC"));
        // CEP sorts by tel descending: "3" (O'Neil), then the two "2" rows by name (Bia before
        // Caio), then "1" (Ana), and the empty tel last.
        QCOMPARE(nomes(contatos::listar(db(), clientes(), "CEP", "Decrescente")),
                 (QStringList{"O'Neil", "Bia", "Caio", "Ana", "50% off"})); // ties by name ascending
        // Trimmed in the query; the header shows it as typed.
        QCOMPARE(nomes(contatos::listar(db(), clientes(), "Nome do cliente", "", "Nome do cliente", "  i  ")),
                 (QStringList{"Bia", "Caio", "O'Neil"}));
        // The header text keeps the filter exactly as typed, blanks included.
        QCOMPARE(contatos::topoFiltro("Nome do cliente", "  i  "),
                 QString("Filtrando dados por Nome do cliente -   i  "));
        // The date filter matches a substring of the stored YYYY/MM/DD text. "1990/12" finds only
        // Caio, while the display form 12/1990 finds nothing.
        QCOMPARE(nomes(contatos::listar(db(), clientes(), "Nome do cliente", "", "Data de nascimento", "1990/12")),
                 QStringList{"Caio"});
        QVERIFY(nomes(contatos::listar(db(), clientes(), "Nome do cliente", "", "Data de nascimento", "12/1990"))
                    .isEmpty());
        // A single quote is searched as a literal character and does not break the query.
        QCOMPARE(nomes(contatos::listar(db(), clientes(), "Nome do cliente", "", "Nome do cliente", "'")),
                 QStringList{"O'Neil"});
        // "%" and "_" stay wildcards.
        QCOMPARE(nomes(contatos::listar(db(), clientes(), "Nome do cliente", "", "Nome do cliente", "%")).size(), 5);
        // "_" matches exactly one character, so "a_a" finds Ana even though her name starts with a
        // capital.
        QCOMPARE(nomes(contatos::listar(db(), clientes(), "Nome do cliente", "", "Nome do cliente", "a_a")),
                 QStringList{"Ana"});
        // A filter of blanks only trims to nothing and lists all five rows.
        QCOMPARE(nomes(contatos::listar(db(), clientes(), "Nome do cliente", "", "Nome do cliente", "   ")).size(), 5);
        // An order text that isn't a plain column makes listar throw DbError instead of running
        // the query.
        QVERIFY_THROWS_EXCEPTION(data::DbError, contatos::listar(db(), clientes(), "tel; --", ""));
    }

    void urls_data()
    {
        QTest::addColumn<QString>("celula");
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("site");
        QTest::newRow("plain") << "a@b.com "
                               << "mailto:a@b.com"
                               << "http://a@b.com";
        QTest::newRow("site") << "www.x.com.br "
                              << "mailto:www.x.com.br"
                              << "http://www.x.com.br";
        QTest::newRow("https") << "https://x.com/a "
                               << ""
                               << "https://x.com/a";
        QTest::newRow("empty") << " "
                               << "mailto:"
                               << "";
        QTest::newRow("file") << "file:///etc/passwd "
                              << ""
                              << "";
        QTest::newRow("javascript") << "javascript:alert(1) "
                                    << ""
                                    << "";
        QTest::newRow("ftp") << "ftp://x.com "
                             << ""
                             << "";
    }
    void urls()
    {
        QFETCH(QString, celula);
        QFETCH(QString, email);
        QFETCH(QString, site);
        QCOMPARE(contatos::email(celula).toString(), email);
        QCOMPARE(contatos::site(celula).toString(), site);
    }
};

FENVORA_TEST_MAIN(ContatosTest)
#include "contatos_test.moc"
