/*
 * Builds the columns of a payable or receivable row from the entry window's fields, writes, reads
 * and deletes such rows, and keeps product stock in step with them. linha checks amounts,
 * quantities and dates and throws data::DbError before any statement runs. salvar and remover work
 * inside a data::Transaction, so a throw before commit leaves nothing written. moverEstoque is the
 * one place the stock changes: it adds for payables and subtracts for receivables, and it is run
 * in reverse on edit and delete. The mode helpers decode the save button's caption, and
 * principal() holds the main window's hooks in a function-local static.
 */
#include "ledger/lancamento.h"

#include "data/formats.h"

#include <cmath>

namespace lancamento {

QString tabela(Livro l)
{
    return l == Livro::Pagar ? QStringLiteral("pagar") : QStringLiteral("receber");
}
QString colunaNome(Livro l)
{
    return l == Livro::Pagar ? QStringLiteral("fornecedor") : QStringLiteral("cliente");
}

Modo modo(const QString &caption)
{
    // Lowercasing makes the caption match in any letter case. Any caption not listed, the empty
    // one included, falls through to EditarReceber.
    const QString c = caption.toLower();
    if (c == QLatin1String("&inserir despesa"))
        return Modo::InserirPagar;
    if (c == QLatin1String("&editar despesa"))
        return Modo::EditarPagar;
    if (c == QLatin1String("&inserir receita"))
        return Modo::InserirReceber;
    return Modo::EditarReceber;
}

Livro livro(Modo m)
{
    return m == Modo::InserirPagar || m == Modo::EditarPagar ? Livro::Pagar : Livro::Receber;
}
bool insercao(Modo m)
{
    return m == Modo::InserirPagar || m == Modo::InserirReceber;
}

QStringList emBranco(const Entrada &e)
{
    QStringList out;
    // Text fields are trimmed, so a field holding only spaces counts as blank. The dates count as
    // blank when they are invalid.
    if (e.descricao.trimmed().isEmpty())
        out << QStringLiteral("Descrição");
    if (e.nome.trimmed().isEmpty())
        out << QStringLiteral("Fornecedor/cliente");
    if (e.valor.trimmed().isEmpty())
        out << QStringLiteral("Valor");
    if (!e.data.isValid())
        out << QStringLiteral("Data");
    if (!e.vencimento.isValid())
        out << QStringLiteral("Vencimento");
    return out;
}

QString mensagemEmBranco(const QStringList &nomes)
{
    // For {"Valor", "Data"} the text is the heading, "\r\n\r\nValor\r\nData".
    QString s = QStringLiteral("Os seguintes dados estão em branco: ") + "\r\n";
    for (const QString &n : nomes)
        s += "\r\n" + n;
    return s;
}

QString textoErro()
{
    return QStringLiteral("Ocorreu o seguinte erro ao tentar cadastrar os dados: ");
}

QString textoAvisoEstoque()
{
    return QStringLiteral("A quantidade de produtos adicionada é maior do que a quantidade de itens no estoque! "
                          "Seu saldo no estoque ficara negativo");
}

double quantidade(const QString &qtde)
{
    return fmt::leadingNumber(qtde);
}

namespace {

// A money box's amount, in whole cents as "##,##0.00" writes it.
QVariant amount(const QString &text, const QString &campo)
{
    const auto m = fmt::valorDigitado(text);
    // An unreadable amount throws with the field's name and the typed text.
    if (!m)
        throw data::DbError(fmt::valorRecusado(campo, text));
    return QVariant::fromValue(*m);
}

// A whole quantity goes to the database as an integer, so the stock stays whole.
QVariant numberValue(double q)
{
    // Only a finite, whole value below 9e15 in magnitude becomes an integer, a range where a
    // double holds every integer exactly. So 3.0 becomes qint64 3, while 2.5 stays a double.
    if (std::isfinite(q) && q == std::trunc(q) && std::fabs(q) < 9e15)
        return QVariant(qint64(q));
    return QVariant(q);
}

double checkedQuantity(double q, const QString &texto)
{
    if (!fmt::quantidadeValida(q))
        throw data::DbError(
            QStringLiteral("A quantidade \"%1\" passa do limite de %2.")
                .arg(texto, fmt::money(Money::fromUnits(qint64(fmt::kMaxQuantidade) * 10000)).chopped(3)));
    return q;
}

QDate checkedDate(const QDate &d, const QString &campo)
{
    // An invalid date, meaning an empty box, passes unchanged. Only a valid date outside the range
    // throws.
    if (d.isValid() && !fmt::dataValida(d))
        throw data::DbError(QStringLiteral("A data do campo %1 está fora do intervalo de %2 a %3.")
                                .arg(campo, fmt::shownDate(fmt::dataMinima()), fmt::shownDate(fmt::dataMaxima())));
    return d;
}

// The product and quantity a stored row moved the stock by; no product when
// the row names none (an instalment).
struct Movimento {
    std::optional<QString> produto;
    double qtde = 0;
};

Movimento movimentoDe(const QVariant &produto, const QVariant &qtde)
{
    Movimento m;
    // A null product means no stock movement. Otherwise the stored quantity is checked, and its
    // text appears in the error message.
    if (produto.isNull())
        return m;
    m.produto = produto.toString();
    m.qtde = checkedQuantity(qtde.toDouble(), qtde.toString());
    return m;
}

QString padded(const QString &s)
{
    // Trimmed and given one trailing space, so an empty text is stored as " ".
    return s.trimmed() + ' ';
}

std::optional<QString> column(const data::Recordset &rs, const QString &c)
{
    if (rs.isNull(c))
        return std::nullopt;
    return rs.text(c);
}

} // namespace

data::Fields linha(Livro l, const Entrada &e)
{
    data::Fields f;
    f.emplace_back("estatus", e.estatus);
    f.emplace_back("origem", e.origem.isEmpty() ? QStringLiteral("-") : e.origem);
    f.emplace_back(colunaNome(l), e.nome);
    f.emplace_back("data", fmt::storedDate(checkedDate(e.data, QStringLiteral("Data"))));
    f.emplace_back("descricao", e.descricao);
    f.emplace_back("documento", padded(e.documento));
    f.emplace_back("informacoes", padded(e.informacoes));
    f.emplace_back("valor", amount(e.valor, QStringLiteral("Valor")));
    f.emplace_back("vencimento", fmt::storedDate(checkedDate(e.vencimento, QStringLiteral("Vencimento"))));
    if (l == Livro::Receber)
        f.emplace_back("custo", e.custo.trimmed().isEmpty() ? QVariant() : amount(e.custo, QStringLiteral("Custo")));
    f.emplace_back("produto", e.produto);
    // The quantity is the text's leading number. It is range-checked and stored as an integer when
    // whole, so "3" is stored as 3.
    f.emplace_back("qtde", numberValue(checkedQuantity(quantidade(e.qtde), e.qtde)));
    f.emplace_back("moeda", e.moeda);
    return f;
}

int moverEstoque(data::Database &db, const QString &produto, double qtde, bool somar)
{
    const QString sql = somar ? QStringLiteral("UPDATE [produto] SET qtde=qtde + ? WHERE [produto] like ?")
                              : QStringLiteral("UPDATE [produto] SET qtde=qtde - ? WHERE [produto] like ?");
    // fmt::number gives the quantity's text for the limit message, because the caller's text is
    // not available here.
    return db.exec(sql, {numberValue(checkedQuantity(qtde, fmt::number(qtde))), data::likeLiteral(produto)});
}

bool estoqueInsuficiente(data::Database &db, const QString &produto, double qtde)
{
    const data::Recordset rs =
        db.query(QStringLiteral("select [qtde] from produto WHERE [produto] like ?"), {data::likeLiteral(produto)});
    // No stock row for the product gives false, so no warning is shown.
    if (rs.eof())
        return false;
    return qtde > rs.number("qtde");
}

qint64 salvar(data::Database &db, Modo m, const Entrada &e, data::RowImage *lido)
{
    const Livro l = livro(m);
    // The fields are built before the transaction opens, so a validation throw happens before
    // anything starts.
    const data::Fields fields = linha(l, e);
    const double q = quantidade(e.qtde);
    const bool pagar = l == Livro::Pagar;

    data::Transaction t(db);
    qint64 key = 0;
    data::RowImage escrito; // the row as written; the window's image changes only once it is committed
    if (insercao(m)) {
        key = data::insert(db, tabela(l), fields);
    } else {
        // An edit needs an image read from this same table. A missing image, one with no row
        // found, or one from the other ledger is treated as stale.
        if (!lido || !lido->found() || lido->table != tabela(l))
            throw data::StaleRow();
        // The row as read is the row as stored (updateRow makes sure): the
        // stock it moved is exactly its own product and quantity.
        const Movimento antes = movimentoDe(lido->value("produto"), lido->value("qtde"));
        key = lido->key.toLongLong();
        // Only the copy is updated, so `lido` stays as it was read unless the commit succeeds.
        escrito = *lido;
        data::updateRow(db, escrito, fields);
        // This reverses the old movement. Editing a payable of 5 units to 3 first subtracts 5 and
        // then adds 3, a net change of -2.
        if (antes.produto)
            moverEstoque(db, *antes.produto, antes.qtde, !pagar);
    }
    // A product that is named but not in the stock would leave the stock
    // unmoved without a word: nothing is written instead.
    if (moverEstoque(db, e.produto, q, pagar) == 0 && e.produto != QLatin1String("-"))
        throw data::DbError(
            QStringLiteral("O produto \"%1\" não foi encontrado no estoque; nada foi gravado.").arg(e.produto));
    t.commit();
    // `lido` takes the written image only after the commit, and only for an edit.
    if (lido && !insercao(m))
        *lido = std::move(escrito);
    return key;
}

std::optional<Registro> ler(data::Database &db, Livro l, qint64 codigo)
{
    const data::Recordset rs = db.query(QStringLiteral("SELECT * FROM %1 WHERE [código] = ?").arg(tabela(l)), {codigo});
    if (rs.eof())
        return std::nullopt;
    Registro r;
    r.imagem = data::rowImage(rs, tabela(l), QStringLiteral("código"), codigo);
    r.estatus = column(rs, "estatus");
    r.origem = column(rs, "origem");
    r.nome = column(rs, colunaNome(l));
    // Dates are read from their text, with no null check, unlike the other columns.
    r.data = fmt::fromStored(rs.text("data"));
    r.descricao = column(rs, "descricao");
    r.documento = column(rs, "documento");
    r.informacoes = column(rs, "informacoes");
    if (!rs.isNull("valor"))
        r.valor = fmt::money(rs.money("valor"));
    r.vencimento = fmt::fromStored(rs.text("vencimento"));
    if (l == Livro::Receber && !rs.isNull("custo"))
        r.custo = fmt::money(rs.money("custo"));
    r.produto = column(rs, "produto");
    if (!rs.isNull("qtde")) {
        // A point as the decimal sign, so saving the edit reads the same quantity back.
        const double q = rs.number("qtde");
        // A whole quantity is written without decimals, 3.0 as "3". Any other is written with up
        // to 15 significant digits and a point, 2.5 as "2.5".
        r.qtde = q == std::trunc(q) ? QString::number(qint64(q)) : QString::number(q, 'g', 15);
    }
    r.moeda = column(rs, "moeda");
    return r;
}

bool remover(data::Database &db, Livro l, qint64 codigo)
{
    data::Transaction t(db);
    const data::Recordset row =
        db.query(QStringLiteral("SELECT produto, qtde FROM %1 WHERE [código] = ?").arg(tabela(l)), {codigo});
    if (row.eof())
        return false;
    // Product and quantity are read and checked before the delete, so a quantity out of range
    // throws with nothing removed.
    const Movimento feito = movimentoDe(row.value("produto"), row.value("qtde"));
    // Any count other than one returns before the commit, so nothing is kept.
    if (db.exec(QStringLiteral("Delete FROM %1 where([código] = ?)").arg(tabela(l)), {codigo}) != 1)
        return false;
    if (feito.produto)
        moverEstoque(db, *feito.produto, feito.qtde, l == Livro::Receber);
    t.commit();
    return true;
}

std::optional<qint64> chave(const QString &texto)
{
    bool ok = false;
    // The text is trimmed first: " 42 " gives 42, while an empty or non-numeric text gives
    // nullopt.
    const qint64 k = texto.trimmed().toLongLong(&ok);
    return ok ? std::optional<qint64>(k) : std::nullopt;
}

Principal &principal()
{
    // The static is created on the first call and shared by every caller after that.
    static Principal p;
    return p;
}

void avisar(const std::function<void(Livro)> &hook, Livro l)
{
    if (hook)
        hook(l);
}

void avisar(const std::function<void()> &hook)
{
    if (hook)
        hook();
}

} // namespace lancamento
