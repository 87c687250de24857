/*
 * Implements the product table's reads and writes and the two ledger views of stock: the material
 * receipts and the sales. Dialog input goes through colunas, which parses quantity and value
 * before any transaction opens. adicionar and editar then wrap the insert or update in a
 * transaction and, on failure, let recusarRepetido turn a refusal over the name into
 * data::Repetido. The column builders return lambdas that read each cell from the RowStore only
 * when it is shown, through dinheiro and numero. The totals functions use those same helpers.
 * consultar builds the ledger statement with montarsql, stores it in modcontas::sqlpagar or
 * sqlreceber, and runs it on the shared connection.
 */
#include "stock/estoque.h"

#include "data/conexao.h"
#include "data/listas.h"
#include "platform/clock.h"

#include <QRegularExpression>
#include <cmath>

namespace estoque {
namespace {

// Serves as both the table name and the key column's name, since the name column is also called
// produto; imagem and recusarRepetido pass it twice for that reason.
const QString kTabela = QStringLiteral("produto");

// A money cell: nullopt for null and for text that is no amount.
std::optional<Money> dinheiro(const data::RowStore &s, int r, int c)
{
    // A negative index, meaning the query has no such column, is treated like a null cell, so
    // callers can pass s.column(...) straight in. A text cell whose parse overflowed counts as
    // unreadable.
    if (c < 0)
        return std::nullopt;
    switch (s.type(r, c)) {
    case data::RowStore::Null:
        return std::nullopt;
    case data::RowStore::Text: {
        const auto m = fmt::parseMoney(s.text(r, c));
        return m && !m->overflowed() ? m : std::nullopt;
    }
    default:
        return s.money(r, c);
    }
}

// A quantity cell: nullopt for null and for text that is no number.
std::optional<double> numero(const data::RowStore &s, int r, int c)
{
    if (c < 0)
        return std::nullopt;
    switch (s.type(r, c)) {
    case data::RowStore::Null:
        return std::nullopt;
    case data::RowStore::Text:
        // Text quantities use the Brazilian reading, so a text cell holding "1.000" gives 1000,
        // not 1.
        return lerQuantidade(s.text(r, c));
    default:
        return s.number(r, c);
    }
}

// A missing column yields an empty string instead of failing, so every list column works on
// queries that lack it.
QString texto(const data::RowStore &s, int r, const char *coluna)
{
    const int c = s.column(QString::fromUtf8(coluna));
    return c < 0 ? QString() : s.text(r, c);
}

// "R$ 1.234,50" after the row's currency; the symbol and a blank alone when
// the amount cannot be read.
QString valorComMoeda(const data::RowStore &s, int r, const char *coluna)
{
    const auto m = dinheiro(s, r, s.column(QString::fromUtf8(coluna)));
    // The prefix comes from the row's own moeda column, unlike the product list, which always
    // writes "R$" through fmt::moneyRS.
    return texto(s, r, "moeda") + QLatin1Char(' ') + (m ? fmt::money(*m) : QString());
}

QString quantidadeTexto(const data::RowStore &s, int r)
{
    const int c = s.column(QStringLiteral("qtde"));
    // Null shows empty; a text cell that is not a number is shown as stored rather than dropped.
    if (c < 0 || s.isNull(r, c))
        return {};
    const auto q = numero(s, r, c);
    return q ? fmt::number(*q) : s.text(r, c);
}

// A whole quantity is written as an integer, so the stock stays whole.
QVariant valorQuantidade(double q)
{
    // The 9e15 bound stays below 2^53, so every whole value under it converts to qint64 exactly.
    // For example, 12.0 is written as the integer 12, and 2.5 stays a double.
    if (q == std::trunc(q) && std::fabs(q) < 9e15)
        return QVariant(qint64(q));
    return QVariant(q);
}

ListModel::Column coluna(const char *titulo, int largura, ListModel::CellText f, Qt::Alignment a = Qt::AlignLeft)
{
    ListModel::Column c;
    c.header = QString::fromUtf8(titulo);
    c.widthTwips = largura;
    c.text = std::move(f);
    c.align = a;
    return c;
}

ListModel::CellText campo(const char *nome)
{
    // The lambda keeps the pointer, not a copy of the text; every caller here passes a string
    // literal, which lives for the whole program.
    return [nome](const data::RowStore &s, int r) { return texto(s, r, nome); };
}

ListModel::CellText dataCampo(const char *nome)
{
    return [nome](const data::RowStore &s, int r) { return fmt::storedToShown(texto(s, r, nome)); };
}

// A save the key refused because another product has the name.
void recusarRepetido(data::Database &db, const data::DbError &e, const Produto &p, const data::RowImage *lido)
{
    // Only a failure that data::chaveRepetida attributes to the trimmed name becomes
    // data::Repetido; otherwise this returns, and the caller rethrows the original error.
    if (data::chaveRepetida(db, e, kTabela, kTabela, p.nome.trimmed(), lido))
        throw data::Repetido(
            QStringLiteral("Já existe um produto com o nome cadastrado, por favor digite outro nome!"));
}

} // namespace

QString textoErroCadastro()
{
    return QStringLiteral("Ocorreu o seguinte erro ao tentar cadastrar os dados: ");
}

QString textoNomeObrigatorio()
{
    return QStringLiteral("O nome do produto é de preenchimento obrigatório!");
}

std::optional<double> lerQuantidade(const QString &text)
{
    // The pattern accepts an optional sign, then either dot-grouped thousands ("1.234.567") or
    // plain digits, then an optional comma with decimals. Since every part is optional, the digit
    // check rejects "+" or ",". "1.00" fails because a group needs three digits.
    static const QRegularExpression forma(QStringLiteral("^[+-]?(\\d{1,3}(\\.\\d{3})+|\\d+)?(,\\d+)?$"));
    QString s = text.trimmed();
    if (s.isEmpty() || !forma.match(s).hasMatch() || !s.contains(QRegularExpression(QStringLiteral("\\d"))))
        return std::nullopt;
    // For example, "1.000,5" becomes "1000,5" and then "1000.5", which reads as 1000.5.
    s.remove(QLatin1Char('.'));
    s.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double q = s.toDouble(&ok);
    if (!ok || !fmt::quantidadeValida(q))
        return std::nullopt;
    // "-0" parses to -0.0, which compares equal to 0, so 0.0 is returned instead.
    return q == 0 ? 0.0 : q; // no "-0"
}

data::Fields colunas(const Produto &p)
{
    const auto q = lerQuantidade(p.qtde);
    // An empty quantity box also lands here, so a quantity is required.
    if (!q)
        throw data::DbError(QStringLiteral("O campo Quantidade não contém um número: \"%1\".").arg(p.qtde));
    const auto v = fmt::valorDigitado(p.valor);
    if (!v)
        throw data::DbError(fmt::valorRecusado(QStringLiteral("Valor de custo"), p.valor));
    return {{"produto", p.nome.trimmed()},
            {"qtde", valorQuantidade(*q)},
            {"custo", QVariant::fromValue(*v)},
            {"info", p.info}};
}

void adicionar(data::Database &db, const Produto &p)
{
    // Called outside the try, so an error for bad input reaches the caller directly and never goes
    // through the duplicate check.
    const data::Fields f = colunas(p);
    try {
        data::Transaction t(db);
        data::insert(db, kTabela, f);
        t.commit();
    } catch (const data::DbError &e) {
        // By the time the handler runs, t has left scope, so the duplicate check runs outside the
        // failed transaction. Any other failure is rethrown unchanged.
        recusarRepetido(db, e, p, nullptr);
        throw;
    }
}

data::RowImage imagem(const data::RowStore &rows, int row)
{
    data::RowImage img{kTabela, kTabela, {}, {}};
    // An out-of-range row gives an image holding only the table and key names, with no columns and
    // no key value.
    if (row < 0 || row >= rows.rows())
        return img;
    for (int c = 0; c < rows.columns(); ++c)
        img.columns.emplace_back(rows.names()[c], rows.value(row, c));
    // The key value is the row's produto column, the name as the list read it.
    img.key = img.value(kTabela);
    return img;
}

void editar(data::Database &db, data::RowImage &lido, const Produto &p)
{
    const data::Fields f = colunas(p);
    try {
        data::Transaction t(db);
        data::updateRow(db, lido, f);
        t.commit();
    } catch (const data::DbError &e) {
        recusarRepetido(db, e, p, &lido);
        throw;
    }
}

int remover(data::Database &db, const QString &nome)
{
    data::Transaction t(db);
    // The count from exec is returned as is; 0 means no product had the name, not an error.
    const int n = db.exec(QStringLiteral("Delete from produto where [produto] like ?"), {data::likeLiteral(nome)});
    t.commit();
    return n;
}

data::Recordset produtos(data::Database &db)
{
    return db.query(QStringLiteral("select * from [produto]"));
}

QStringList nomes(data::Database &db)
{
    const data::Recordset rs = db.query(QStringLiteral("Select [produto] from produto"));
    QStringList out;
    const data::RowStore &s = rs.store();
    for (int r = 0; r < s.rows(); ++r)
        out << s.text(r, 0);
    return out;
}

std::vector<ListModel::Column> colunasProdutos()
{
    const auto custo = [](const data::RowStore &s, int r) {
        const auto m = dinheiro(s, r, s.column(QStringLiteral("custo")));
        return m ? fmt::moneyRS(*m) : QString();
    };
    const auto total = [](const data::RowStore &s, int r) {
        const auto m = dinheiro(s, r, s.column(QStringLiteral("custo")));
        const auto q = numero(s, r, s.column(QStringLiteral("qtde")));
        // The product here is not rounded; somarProdutos rounds each row to cents before adding
        // it.
        return m && q ? fmt::moneyRS(m->times(*q)) : QString();
    };
    using K = ListModel::Kind;
    return {coluna("Produto", 3640, campo("produto")),
            coluna("Qtde", 640, [](const data::RowStore &s, int r) { return quantidadeTexto(s, r); }),
            coluna("Valor de custo", 1640, custo).as(K::Amount), coluna("Custo total", 1440, total).as(K::Amount),
            coluna("Informações", 3440, campo("info"))};
}

TotaisProdutos somarProdutos(const data::RowStore &s)
{
    TotaisProdutos t;
    // Both indices are looked up once; a missing column gives -1, which the helpers turn into
    // nullopt for every row.
    const int qc = s.column(QStringLiteral("qtde"));
    const int cc = s.column(QStringLiteral("custo"));
    for (int r = 0; r < s.rows(); ++r) {
        const auto q = numero(s, r, qc);
        // A row with an unreadable quantity adds nothing at all. A row with a quantity but an
        // unreadable cost adds only its quantity.
        if (!q)
            continue;
        t.quantidade += *q;
        if (const auto m = dinheiro(s, r, cc))
            t.valor += m->times(*q).roundedToCents();
    }
    return t;
}

QString linhaProdutos(const TotaisProdutos &t)
{
    return QStringLiteral("Total de produtos no estoque: ") + fmt::number(t.quantidade) +
           QStringLiteral(" - Valor total em estoque: R$ ") + fmt::money(t.valor);
}

QString todosprodutos()
{
    return QStringLiteral("Todos os produtos");
}

modcontas::Sql montarsql(Visao v, const Filtros &f, const QDate &hoje)
{
    // Recebimentos uses the payables ledger and Vendas the receivables ledger.
    const modcontas::Livro livro = v == Visao::Recebimentos ? modcontas::Livro::Pagar : modcontas::Livro::Receber;
    modcontas::FiltrosLista lista = modcontas::FiltrosLista::padrao(livro);
    lista.baseado = QStringLiteral("Data Cadastro"); // the entry date
    lista.tipo = f.estatus;
    lista.periodo = f.periodo;
    modcontas::Sql sql = modcontas::montarsql(livro, lista, hoje);
    // Both sides are lowered, so the "all products" text matches in any letter case. The appended
    // conditions start with "and", so they extend the condition the ledger statement ends with.
    if (f.produto.toLower() == todosprodutos().toLower()) {
        // "-" has no letter case: a plain comparison takes the same rows without
        // the name collation's work on every row.
        sql.text += QStringLiteral(" and (produto <> '-' COLLATE BINARY)");
    } else {
        sql.text += QStringLiteral(" and (produto like ?) ");
        // The parameter is appended after the ledger's own parameters, matching the ? that comes
        // last in the text.
        sql.params << data::likeLiteral(f.produto);
    }
    return sql;
}

data::Recordset consultar(Visao v, const Filtros &f)
{
    modcontas::Sql &guardado = v == Visao::Recebimentos ? modcontas::sqlpagar : modcontas::sqlreceber;
    // The statement is stored before it runs, so it stays stored even when the query throws.
    guardado = montarsql(v, f, appclock::today());
    data::abrirconexao();
    return data::conexao().query(guardado.text.trimmed(), guardado.params);
}

QString margem(Money valor, Money custo)
{
    // A zero cost would divide by zero, so it gives an empty cell, as does an overflowed amount on
    // either side. For example, valor 150 and custo 100 give (1.5 - 1) x 100, shown as "50%".
    if (custo.isZero() || valor.overflowed() || custo.overflowed())
        return {};
    return fmt::number((valor.toDouble() / custo.toDouble() - 1) * 100) + QLatin1Char('%');
}

std::vector<ListModel::Column> colunasVendas()
{
    const auto margemCelula = [](const data::RowStore &s, int r) {
        const auto v = dinheiro(s, r, s.column(QStringLiteral("valor")));
        const auto c = dinheiro(s, r, s.column(QStringLiteral("custo")));
        return v && c ? margem(*v, *c) : QString();
    };
    const auto lucro = [](const data::RowStore &s, int r) {
        const auto v = dinheiro(s, r, s.column(QStringLiteral("valor")));
        const auto c = dinheiro(s, r, s.column(QStringLiteral("custo")));
        // For example, moeda "R$", valor 150 and custo 100 give "R$ 50,00"; the cell is empty
        // unless both amounts are readable.
        return v && c ? texto(s, r, "moeda") + QLatin1Char(' ') + fmt::money(*v - *c) : QString();
    };
    using K = ListModel::Kind;
    return {coluna("ID", 0, campo("código")),
            coluna("Data da venda", 1320, dataCampo("data")).as(K::Date),
            coluna("Documento", 1840, [](const data::RowStore &s, int r) { return texto(s, r, "documento") + ' '; }),
            coluna("Cliente", 2340, campo("cliente")),
            coluna("Produto", 2440, campo("produto")),
            coluna("Venc.", 1120, dataCampo("vencimento")).as(K::Date),
            coluna("Valor de custo", 1340, [](const data::RowStore &s, int r) { return valorComMoeda(s, r, "custo"); })
                .as(K::Amount),
            coluna("Valor da venda", 1340, [](const data::RowStore &s, int r) { return valorComMoeda(s, r, "valor"); })
                .as(K::Amount),
            coluna("Margem / lucro", 1340, margemCelula),
            coluna("qtde", 640, [](const data::RowStore &s, int r) { return quantidadeTexto(s, r); }),
            coluna("Lucro Real", 1440, lucro).as(K::Amount)};
}

std::vector<ListModel::Column> colunasRecebimentos()
{
    using K = ListModel::Kind;
    return {coluna("ID", 0, campo("código")),
            coluna("Data de entrada", 1320, dataCampo("data")).as(K::Date),
            coluna("Fornecedor", 4190, campo("fornecedor")),
            coluna("Documento", 1840, [](const data::RowStore &s, int r) { return texto(s, r, "documento") + ' '; }),
            coluna("Produto", 2340, campo("produto")),
            coluna("Data de pg.", 1220, dataCampo("vencimento")).as(K::Date),
            coluna("Valor", 1140, [](const data::RowStore &s, int r) { return valorComMoeda(s, r, "valor"); })
                .as(K::Amount),
            coluna("Qtde", 620, [](const data::RowStore &s, int r) { return quantidadeTexto(s, r); })};
}

TotaisVendas somarVendas(const data::RowStore &s)
{
    TotaisVendas t;
    // The count includes rows that the loop below skips for unreadable amounts.
    t.cadastros = s.rows();
    const int vc = s.column(QStringLiteral("valor"));
    const int cc = s.column(QStringLiteral("custo"));
    const int ec = s.column(QStringLiteral("estatus"));
    for (int r = 0; r < s.rows(); ++r) {
        const auto v = dinheiro(s, r, vc);
        const auto c = dinheiro(s, r, cc);
        if (!v || !c)
            continue;
        t.lucro += (*v - *c).roundedToCents();
        // The status is compared as raw UTF-8 bytes, case included. Both branches add the cost,
        // not the sale value. For example, valor 150, custo 100 and "Pendente" give lucro 50,
        // pendente 100 and recebido 0.
        if (ec >= 0 && s.utf8(r, ec) == QByteArrayView("Pendente"))
            t.pendente += *c;
        else
            t.recebido += *c;
    }
    return t;
}

QString linhaVendas(const TotaisVendas &t)
{
    // With no rows the line is fixed text with bare zeros and no currency.
    if (t.cadastros == 0)
        return QStringLiteral("0 cadastrados  -  Total de vendas: 0  -  Total recebido: 0  -  Total pendente: 0");
    return fmt::number(t.cadastros) + QStringLiteral(" cadastrados  -  Total de vendas(lucro real): R$ ") +
           fmt::money(t.lucro) + QStringLiteral("  -  Total recebido: R$ ") + fmt::money(t.recebido) +
           QStringLiteral("  -  Total pendente: R$ ") + fmt::money(t.pendente);
}

QString linhaRecebimentos(const modcontas::Totais &t)
{
    // With no rows this is also fixed text with bare zeros.
    if (t.cadastros == 0)
        return QStringLiteral("0 cadastros  -  Total de despesas: 0  -  Total pago: 0  -  Total pendente: 0");
    return fmt::number(t.cadastros) + QStringLiteral(" cadastros  -  Total de recebimentos: R$ ") +
           fmt::money(t.total) + QStringLiteral("  -  Total pago: R$ ") + fmt::money(t.pago) +
           QStringLiteral("  -  Total pendente: R$ ") + fmt::money(t.pendente);
}

} // namespace estoque
