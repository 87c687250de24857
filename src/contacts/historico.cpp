/*
 * Supplies the history window's data and parameters. Two static Parte sets name the register
 * table, the ledger table and its party column, the widgets and every text. Queries return the
 * names, a picture path, contact details and the ledger rows, and a single pass over the rows sums
 * the amounts into totals. The window calls nomes, imagem, consultar, somar, rotulo, contato and
 * colunas with the Parte it was built with. Table and column names are placed into the SQL text,
 * while search values are bound as parameters through data::likeLiteral.
 */
#include "contacts/historico.h"

#include "data/colunasvistas.h"

namespace historico {

const Parte &clientes()
{
    // Built once on the first call; the returned reference lasts for the rest of the program,
    // which frmhistorico's stored reference relies on.
    static const Parte p{
        .janela = "Financeiro do cliente",
        .registro = "cliente",
        .livro = "receber",
        .coluna = "cliente",
        .lista = "lstreceber",
        .rotuloTotais = "lblreceberest",
        .centro = "Centro de lucro",
        .palavras1 = " cadastrados  -  Total de lucros: R$ ",
        .palavras2 = "  -  Total recebido: R$ ",
        .nomeVazio = "Nenhum cliente foi selecionado!",
        .tituloBusy = "Carregando financeiro do cliente",
        .rotuloNome = "Nome do cliente:",
        .botao = "Verificar Financeiro do cliente",
        .explicacao = "A tabela abaixo mostra todas as receitas relativas ao cliente selecionado, você pode salvar os "
                      "dados ou imprimi-los clicando nos botões na parte inferior.",
        .salvarHtml = "Salvar financeiro de cliente em html",
        .salvarTxt = "Salvar financeiro de cliente em txt",
        .parteHtml = "Cliente: ",
        .parteTxt = "Cliente: ",
        .tituloImpressao = "HISTÓRICO FINANCEIRO DE CLIENTE",
    };
    return p;
}

const Parte &fornecedores()
{
    // Differs from clientes() in using the pagar ledger keyed by its fornecedor column, plus the
    // cost-centre header and the supplier texts.
    static const Parte p{
        .janela = "Financeiro com o fornecedor",
        .registro = "fornecedor",
        .livro = "pagar",
        .coluna = "fornecedor",
        .lista = "lstpagar",
        .rotuloTotais = "lblpagarest",
        .centro = "Centro de custo",
        .palavras1 = " cadastrados  -  Total de despesas: R$ ",
        .palavras2 = "  -  Total pago: R$ ",
        .nomeVazio = "Nenhum fornecedor foi selecionado!",
        .tituloBusy = "Carregando financeiro do fornecedor",
        .rotuloNome = "Nome do fornecedor:",
        .botao = "Verificar Financeiro do fornecedor",
        .explicacao = "A tabela abaixo mostra todas as receitas relativas ao fornecedor selecionado, você pode salvar "
                      "os dados ou imprimi-los clicando nos botões na parte inferior.",
        .salvarHtml = "Salvar financeiro de fornecedor em html",
        .salvarTxt = "Salvar financeiro de fornecedor em txt",
        .parteHtml = "fornecedor: ",
        .parteTxt = "Fornecedor: ",
        .tituloImpressao = "HISTÓRICO FINANCEIRO DE FORNECEDOR",
    };
    return p;
}

QString rotuloInicial()
{
    // Shown before any search; rotulo replaces it with real counts.
    return QStringLiteral("Total de contas receber: 0 cadastros   -   Total de lucros: R$ 00,00  -  Total recebido: "
                          "R$ 00,00   -  Total pendente: R$ 00,00 ");
}

std::vector<Nome> nomes(data::Database &db, const Parte &p)
{
    std::vector<Nome> out;
    // DISTINCT applies to the name and code pair, so one name stored with two codes yields two
    // entries.
    const data::Recordset rs = db.query("SELECT DISTINCT [nome],[código] FROM [" + p.registro + "]");
    const data::RowStore &s = rs.store();
    const int n = s.column("nome"), c = s.column("código");
    out.reserve(size_t(s.rows()));
    for (int r = 0; r < s.rows(); ++r)
        out.push_back({s.text(r, n), s.text(r, c)});
    return out;
}

QString imagem(data::Database &db, const Parte &p, const QString &nome)
{
    // Only the first returned value is used; a null becomes an empty path, meaning no picture.
    const QVariant v =
        db.scalar("SELECT [local] FROM [" + p.registro + "] WHERE ([nome] LIKE ?)", {data::likeLiteral(nome)});
    return v.isNull() ? QString() : v.toString();
}

std::optional<Contato> contato(data::Database &db, const Parte &p, const QString &codigo)
{
    const data::Recordset rs =
        db.query("SELECT cpf,tipo,tel2,cel,nascimento,insc FROM [" + p.registro + "] WHERE [código] LIKE ?",
                 {data::likeLiteral(codigo)});
    // No matching row gives nullopt, and the print leaves the detail fields blank.
    if (rs.eof())
        return std::nullopt;
    // Every row read fills the block; the last one stays.
    Contato c;
    const data::RowStore &s = rs.store();
    for (int r = 0; r < s.rows(); ++r) {
        c.cpf = s.text(r, s.column("cpf"));
        c.tipo = s.text(r, s.column("tipo"));
        c.tel = s.text(r, s.column("tel2"));
        c.cel = s.text(r, s.column("cel"));
        // The birth date is converted from its stored form to its shown form, as the Data column
        // does.
        c.nascimento = fmt::storedToShown(s.text(r, s.column("nascimento")));
        c.insc = s.text(r, s.column("insc"));
    }
    return c;
}

QString tipoPessoa(const QString &tipo)
{
    // Only exactly "f" maps to Física; any other value, including empty, maps to Jurídica.
    return tipo == QLatin1String("f") ? QStringLiteral("Pessoa Física") : QStringLiteral("Pessoa Jurídica");
}

QString sql(const Parte &p, Estatus e)
{
    QString s = "SELECT * FROM " + p.livro + " WHERE (" + p.coluna + " LIKE ?)";
    if (e == Estatus::Pendentes)
        s += QStringLiteral(" AND (estatus LIKE 'Pendente')");
    else if (e == Estatus::Concluidos)
        s += QStringLiteral(" AND (estatus LIKE 'Concluído')");
    return s + QStringLiteral(" ORDER BY data");
}

data::Recordset consultar(data::Database &db, const Parte &p, const QString &nome, Estatus e)
{
    return db.query(sql(p, e), {data::likeLiteral(nome)});
}

Totais somar(const data::RowStore &rows, const std::function<void()> &porLinha)
{
    Totais t;
    t.quantidade = rows.rows();
    const int v = rows.column("valor"), e = rows.column("estatus");
    const QByteArrayView pendente("Pendente");
    for (int r = 0; r < rows.rows(); ++r) {
        // A missing valor column or a null value counts as zero; other amounts are rounded to
        // cents before they are added.
        const Money m = v < 0 || rows.isNull(r, v) ? Money() : rows.money(r, v).roundedToCents();
        t.total += m;
        // Only a text status whose bytes are exactly "Pendente" counts as pending; a null or any
        // other status counts as paid. For example, 10.00 Pendente plus 5.50 Concluído gives total
        // 15.50, pendente 10.00 and pago 5.50.
        if (e >= 0 && rows.type(r, e) == data::RowStore::Text && rows.utf8(r, e) == pendente)
            t.pendente += m;
        else
            t.pago += m;
        // The per-row callback is optional; verificar uses it to step the busy bar.
        if (porLinha)
            porLinha();
    }
    return t;
}

QString rotulo(const Parte &p, const Totais &t)
{
    // Produces the row count, then the Parte's first words and the total, its second words and the
    // paid amount, then the pending amount.
    return QString::number(t.quantidade) + p.palavras1 + fmt::money(t.total) + p.palavras2 + fmt::money(t.pago) +
           QStringLiteral("  -  Total pendente: R$ ") + fmt::money(t.pendente);
}

namespace {

using Coluna = data::ColunaPorNome;

QString texto(const data::RowStore &s, int r, int c)
{
    // A negative index, meaning the column is absent from the store, gives an empty cell instead
    // of a read.
    return c < 0 ? QString() : s.text(r, c);
}

ListModel::Column coluna(const QString &titulo, int largura, ListModel::CellText fn)
{
    ListModel::Column c;
    c.header = titulo;
    c.widthTwips = largura;
    c.text = std::move(fn);
    return c;
}

// The stored text and one blank.
ListModel::CellText comBranco(const char *nome)
{
    // The column is looked up by name in whichever store is passed in, so the cell text does not
    // depend on the column's position.
    return [c = Coluna{QString::fromUtf8(nome)}](const data::RowStore &s, int r) {
        return texto(s, r, c(s)) + QLatin1Char(' ');
    };
}

} // namespace

// Nine columns in a fixed order with widths in twips; only the third column's header comes from
// the Parte, and Data and Valor are tagged as date and amount kinds.
std::vector<ListModel::Column> colunas(const Parte &p)
{
    using K = ListModel::Kind;
    std::vector<ListModel::Column> out;
    out.push_back(
        coluna(QStringLiteral("Data"), 1659, [c = Coluna{QStringLiteral("data")}](const data::RowStore &s, int r) {
            return fmt::storedToShown(texto(s, r, c(s)));
        }).as(K::Date));
    out.push_back(coluna(QStringLiteral("Documento"), 3016, comBranco("documento")));
    out.push_back(coluna(p.centro, 5803, comBranco("descricao")));
    out.push_back(coluna(QStringLiteral("Produto"), 4304, comBranco("produto")));
    out.push_back(coluna(QStringLiteral("Qtde"), 1481, comBranco("qtde")));
    out.push_back(coluna(QStringLiteral("Conta origem"), 5115, comBranco("origem")));
    const ListModel::CellText valor = [m = Coluna{QStringLiteral("moeda")},
                                       v = Coluna{QStringLiteral("valor")}](const data::RowStore &s, int r) {
        // The currency text and a blank come first; a null or absent amount leaves just those,
        // otherwise the formatted amount follows.
        QString out = texto(s, r, m(s)) + QLatin1Char(' ');
        const int c = v(s);
        if (c >= 0 && !s.isNull(r, c))
            out += fmt::money(s.money(r, c));
        return out;
    };
    out.push_back(coluna(QStringLiteral("Valor"), 1869, valor).as(K::Amount));
    out.push_back(
        coluna(QStringLiteral("Estatus"), 1659,
               [c = Coluna{QStringLiteral("estatus")}](const data::RowStore &s, int r) { return texto(s, r, c(s)); }));
    out.push_back(coluna(QStringLiteral("Informações"), 6244, comBranco("informacoes")));
    return out;
}

} // namespace historico
