/*
 * Tests for lancamento's ledger logic against a fresh database. They cover the mapping of button
 * captions to save modes, the list and message for blank required fields, and the shape of an
 * inserted row. They check that a payable adds its quantity to a product's stock and a receivable
 * takes it away, on insert, edit and removal. Refused or failing saves must leave rows and stock
 * unchanged. Edits pass salvar the RowImage read by ler, and an image of a missing row is refused
 * as stale.
 */
#include "data/conexao.h"
#include "ledger/lancamento.h"
#include "ledgertest.h"
#include "testenv.h"

using namespace lancamento;

using namespace ledgertest;

namespace {

// A complete entry with no blank required field; documento is padded and informacoes empty to show
// how they are stored.
Entrada exemplo()
{
    Entrada e;
    e.origem = "Caixa";
    e.nome = "Fornecedor A";
    e.data = QDate(2024, 3, 5);
    e.descricao = "Material";
    e.documento = "  NF 123  ";
    e.informacoes = "";
    e.valor = "1.234,50";
    e.vencimento = QDate(2024, 4, 5);
    return e;
}

// Fails every stock movement, so a save stops after its row was written.
void falharEstoque()
{
    // The trigger aborts every update of produto, so a save fails at its stock step after writing
    // its row, and the tests check that the row is rolled back.
    db().execScript("CREATE TRIGGER falha BEFORE UPDATE ON produto BEGIN SELECT RAISE(ABORT, 'falha simulada'); END");
}

} // namespace

class LancamentoTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { testenv::fresh(); }

    void modes_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("modo");
        // The caption is matched without regard to case, and any caption matching none of the four
        // falls to EditarReceber.
        QTest::newRow("insert payable") << "&Inserir despesa" << int(Modo::InserirPagar);
        QTest::newRow("other case") << "&INSERIR DESPESA" << int(Modo::InserirPagar);
        QTest::newRow("edit payable") << "&Editar despesa" << int(Modo::EditarPagar);
        QTest::newRow("insert receivable") << "&Inserir receita" << int(Modo::InserirReceber);
        QTest::newRow("edit receivable") << "&Editar receita" << int(Modo::EditarReceber);
        QTest::newRow("anything else edits receivables") << "Salvar" << int(Modo::EditarReceber);
    }
    void modes()
    {
        QFETCH(QString, caption);
        QFETCH(int, modo);
        QCOMPARE(int(lancamento::modo(caption)), modo);
    }

    void requiredFields()
    {
        Entrada e;
        e.descricao = "   ";
        // A description of spaces counts as blank; a default Entrada has empty text and invalid
        // dates, so all five appear in this fixed order.
        QCOMPARE(emBranco(e), QStringList({"Descrição", "Fornecedor/cliente", "Valor", "Data", "Vencimento"}));
        QCOMPARE(mensagemEmBranco(emBranco(e)), QString("Os seguintes dados estão em branco: \r\n\r\nDescrição\r\n"
                                                        "Fornecedor/cliente\r\nValor\r\nData\r\nVencimento"));
        QVERIFY(emBranco(exemplo()).isEmpty());
    }

    void insertedRowShape()
    {
        produto("Parafuso", 10);
        Entrada e = exemplo();
        e.origem = "";
        e.produto = "Parafuso";
        e.qtde = "2,5"; // the leading number: 2 is stored and moved
        const qint64 key = salvar(db(), Modo::InserirPagar, e);
        data::Recordset rs = db().query("SELECT * FROM pagar WHERE [código] = ?", {key});
        QCOMPARE(rs.text("estatus"), QString("Pendente"));
        // An empty origem is stored as "-".
        QCOMPARE(rs.text("origem"), QString("-"));
        QCOMPARE(rs.text("fornecedor"), QString("Fornecedor A"));
        QCOMPARE(rs.text("data"), QString("2024/03/05"));
        // "  NF 123  " is stored as "NF 123 ", and the empty informacoes as a single space.
        QCOMPARE(rs.text("documento"), QString("NF 123 "));
        QCOMPARE(rs.text("informacoes"), QString(" "));
        // "1.234,50" is read as 123450 cents and stored as a REAL.
        QCOMPARE(rs.money("valor"), Money::fromCents(123450));
        QCOMPARE(rs.store().type(0, rs.store().column("valor")), data::RowStore::Real);
        QCOMPARE(rs.text("vencimento"), QString("2024/04/05"));
        QCOMPARE(rs.number("qtde"), 2.0);
        QCOMPARE(rs.text("moeda"), QString("R$"));
        // A payable adds its quantity: 10 + 2 = 12.
        QCOMPARE(estoque("Parafuso"), 12.0);
    }

    void receivableCostAndStock()
    {
        produto("Caneta", 3);
        Entrada e = exemplo();
        e.produto = "Caneta";
        e.qtde = "5";
        e.custo = "";
        // The check is true only when stock is below the quantity; an unknown product never counts
        // as short.
        QVERIFY(estoqueInsuficiente(db(), "Caneta", 5));
        QVERIFY(!estoqueInsuficiente(db(), "Caneta", 3)); // equal is enough
        QVERIFY(!estoqueInsuficiente(db(), "Outro", 5));
        const qint64 key = salvar(db(), Modo::InserirReceber, e);
        // An empty cost is stored as NULL.
        QVERIFY(db().scalar("SELECT custo FROM receber WHERE [código] = ?", {key}).isNull());
        // Saving does not refuse short stock: a receivable takes 5 from 3, leaving -2.
        QCOMPARE(estoque("Caneta"), -2.0);
    }

    void unreadableAmountWritesNothing()
    {
        Entrada e = exemplo();
        e.valor = "abc";
        // An unreadable amount throws before anything is written.
        QVERIFY_THROWS_EXCEPTION(data::DbError, salvar(db(), Modo::InserirPagar, e));
        QCOMPARE(linhas("pagar"), 0);
    }

    // A product name that matches no product (cut by a box, or removed from
    // the stock) would leave the stock unmoved without a word: refused.
    void productMissingFromTheStock()
    {
        produto("Caneta", 3);
        Entrada e = exemplo();
        e.produto = "Caneta azul de ponta fina";
        QVERIFY_THROWS_EXCEPTION(data::DbError, salvar(db(), Modo::InserirPagar, e));
        QCOMPARE(linhas("pagar"), 0);
        // "-" means no product, so the row is saved and no stock moves.
        e.produto = "-"; // no product: nothing to move
        const qint64 key = salvar(db(), Modo::InserirPagar, e);
        QCOMPARE(linhas("pagar"), 1);
        QCOMPARE(estoque("Caneta"), 3.0);

        // An edit refused for its product leaves the window's image as it
        // was, so the next save from the same window goes through.
        data::RowImage lido = ler(db(), Livro::Pagar, key)->imagem;
        e.produto = "Borracha";
        // The refused edit must not change the image, since the save of "Caneta" below reuses it:
        // 3 + 2 = 5.
        QVERIFY_THROWS_EXCEPTION(data::DbError, salvar(db(), Modo::EditarPagar, e, &lido));
        e.produto = "Caneta";
        e.qtde = "2";
        salvar(db(), Modo::EditarPagar, e, &lido);
        QCOMPARE(estoque("Caneta"), 5.0);
    }

    // Quantities beyond the limit are refused wherever they are read: typed,
    // or stored by an older program; nothing is stored and no stock moves.
    void quantityBeyondTheLimit()
    {
        produto("Caneta", 3);
        Entrada e = exemplo();
        e.produto = "Caneta";
        // Twenty digits exceed the quantity limit.
        e.qtde = "99999999999999999999";
        QVERIFY_THROWS_EXCEPTION(data::DbError, salvar(db(), Modo::InserirReceber, e));
        QCOMPARE(linhas("receber"), 0);

        // The row is written directly with 1e20, as an older program might have stored it; both
        // remove and edit then refuse it, and the row keeps "Velho".
        data::insert(db(), "receber", {{"descricao", "Velho"}, {"produto", "Caneta"}, {"qtde", 1e20}, {"valor", 1}});
        const qint64 key = db().lastInsertId();
        QVERIFY_THROWS_EXCEPTION(data::DbError, remover(db(), Livro::Receber, key));
        e.qtde = "1";
        data::RowImage lido = ler(db(), Livro::Receber, key)->imagem;
        QVERIFY_THROWS_EXCEPTION(data::DbError, salvar(db(), Modo::EditarReceber, e, &lido));
        QCOMPARE(linhas("receber"), 1);
        QCOMPARE(estoque("Caneta"), 3.0);
        QCOMPARE(db().scalar("SELECT descricao FROM receber").toString(), QString("Velho"));
    }

    void productMatchedByItsExactName()
    {
        // The names hold ', % and _, which are special in SQL quoting and LIKE patterns; only the
        // exact name may match.
        produto("O'Brien 50%", 10);
        produto("O'Brien 500", 10);
        produto("O'Brien 5_0", 10);
        Entrada e = exemplo();
        e.produto = "O'Brien 50%";
        e.qtde = "4";
        const qint64 key = salvar(db(), Modo::InserirPagar, e);
        QCOMPARE(estoque("O'Brien 50%"), 14.0);
        QCOMPARE(estoque("O'Brien 500"), 10.0);
        QVERIFY(remover(db(), Livro::Pagar, key));
        QCOMPARE(estoque("O'Brien 50%"), 10.0);
        QCOMPARE(estoque("O'Brien 500"), 10.0);
        QCOMPARE(estoque("O'Brien 5_0"), 10.0);
    }

    void editMovesStockFromOldToNewProduct()
    {
        produto("A", 10);
        produto("B", 10);
        Entrada e = exemplo();
        e.produto = "A";
        e.qtde = "3";
        const qint64 pay = salvar(db(), Modo::InserirPagar, e);
        const qint64 rec = salvar(db(), Modo::InserirReceber, e);
        // The payable's +3 and the receivable's -3 cancel out.
        QCOMPARE(estoque("A"), 10.0);

        e.produto = "B";
        e.qtde = "4";
        data::RowImage lidoPay = ler(db(), Livro::Pagar, pay)->imagem;
        data::RowImage lidoRec = ler(db(), Livro::Receber, rec)->imagem;
        // An edit keeps the row's key.
        QCOMPARE(salvar(db(), Modo::EditarPagar, e, &lidoPay), pay);
        QCOMPARE(estoque("A"), 7.0);  // the payable's 3 left A
        QCOMPARE(estoque("B"), 14.0); // and 4 came into B
        // The receivable edit gives 3 back to A (7 + 3 = 10) and takes 4 from B (14 - 4 = 10).
        salvar(db(), Modo::EditarReceber, e, &lidoRec);
        QCOMPARE(estoque("A"), 10.0);
        QCOMPARE(estoque("B"), 10.0);
        // Saving an edit again without changes counts nothing twice.
        salvar(db(), Modo::EditarPagar, e, &lidoPay);
        // The same image is passed twice, and neither save is refused or moves B again.
        salvar(db(), Modo::EditarPagar, e, &lidoPay);
        QCOMPARE(estoque("B"), 10.0);
        QCOMPARE(linhas("pagar"), 1);
        QCOMPARE(db().scalar("SELECT [código] FROM pagar").toLongLong(), pay);
    }

    void editOfMissingRowFails()
    {
        produto("A", 10);
        Entrada e = exemplo();
        e.produto = "A";
        // An image read for key 99, which has no row, makes the edit throw StaleRow before any
        // stock moves.
        data::RowImage nenhum = data::readRow(db(), "pagar", QString::fromUtf8("código"), 99);
        QVERIFY_THROWS_EXCEPTION(data::StaleRow, salvar(db(), Modo::EditarPagar, e, &nenhum));
        QCOMPARE(estoque("A"), 10.0);
        QCOMPARE(linhas("pagar"), 0);
    }

    void failureInTheMiddleLeavesDatabaseAsItWas()
    {
        produto("A", 10);
        produto("B", 10);
        Entrada e = exemplo();
        e.produto = "A";
        e.qtde = "3";
        const qint64 key = salvar(db(), Modo::InserirPagar, e);
        falharEstoque();

        Entrada outra = exemplo();
        outra.produto = "B";
        // The insert fails at the stock step and its row is not kept.
        QVERIFY_THROWS_EXCEPTION(data::DbError, salvar(db(), Modo::InserirPagar, outra));
        QCOMPARE(linhas("pagar"), 1);

        outra.descricao = "Mudou";
        data::RowImage lido = ler(db(), Livro::Pagar, key)->imagem;
        QVERIFY_THROWS_EXCEPTION(data::DbError, salvar(db(), Modo::EditarPagar, outra, &lido));
        // The failed edit leaves the stored description as "Material".
        QCOMPARE(db().scalar("SELECT descricao FROM pagar").toString(), QString("Material"));

        QVERIFY_THROWS_EXCEPTION(data::DbError, remover(db(), Livro::Pagar, key));
        QCOMPARE(linhas("pagar"), 1);
        db().execScript("DROP TRIGGER falha");
        // With the trigger gone, A holds only the first insert's 3 and B is untouched.
        QCOMPARE(estoque("A"), 13.0);
        QCOMPARE(estoque("B"), 10.0);
    }

    void removeReversesOnlyWhatWasDeleted()
    {
        produto("A", 10);
        Entrada e = exemplo();
        e.produto = "A";
        e.qtde = "5";
        const qint64 pay = salvar(db(), Modo::InserirPagar, e);
        const qint64 rec = salvar(db(), Modo::InserirReceber, e);
        QVERIFY(remover(db(), Livro::Receber, rec));
        // Removing the receivable gives its 5 back to A.
        QCOMPARE(estoque("A"), 15.0);
        QVERIFY(!remover(db(), Livro::Receber, rec)); // already gone: the stock stays
        QCOMPARE(estoque("A"), 15.0);
        // Removing the payable takes its 5 away again.
        QVERIFY(remover(db(), Livro::Pagar, pay));
        QCOMPARE(estoque("A"), 10.0);
        // An instalment row has no product or quantity: nothing to give back.
        data::insert(db(), "pagar", {{"descricao", "Parcela"}, {"valor", 10}});
        QVERIFY(remover(db(), Livro::Pagar, db().lastInsertId()));
        QCOMPARE(estoque("A"), 10.0);
    }

    void readBackForEdit()
    {
        Entrada e = exemplo();
        e.custo = "980";
        e.valor = "1500";
        e.produto = "-";
        // The quantity "2.5" is stored and read back exactly as typed.
        e.qtde = "2.5";
        const qint64 key = salvar(db(), Modo::InserirReceber, e);
        const auto r = ler(db(), Livro::Receber, key);
        QVERIFY(r);
        // Amounts read back in Brazilian format with two decimals.
        QCOMPARE(*r->valor, QString("1.500,00"));
        QCOMPARE(*r->custo, QString("980,00"));
        QCOMPARE(*r->qtde, QString("2.5")); // reads back as 2.5 when the edit is saved
        QCOMPARE(r->vencimento, QDate(2024, 4, 5));
        QCOMPARE(*r->documento, QString("NF 123 "));
        // A receivable's key is not found among the payables.
        QVERIFY(!ler(db(), Livro::Pagar, key)); // another ledger
        // chave gives no key for empty or non-numeric text and trims surrounding spaces.
        QVERIFY(!chave(""));
        QVERIFY(!chave("x1"));
        QCOMPARE(*chave(" 12 "), 12);

        data::insert(db(), "receber", {{"descricao", "Parcela"}, {"valor", 10}});
        const auto p = ler(db(), Livro::Receber, db().lastInsertId());
        // An instalment row reads back with no product, quantity or cost and an invalid due date.
        QVERIFY(!p->produto && !p->qtde && !p->custo && !p->vencimento.isValid());
    }
};

FENVORA_TEST_MAIN(LancamentoTest)
#include "lancamento_test.moc"
