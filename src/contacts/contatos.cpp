/*
 * Holds the data and SQL shared by the client and supplier registers. Each `Cadastro` returned by
 * `clientes` or `fornecedores` supplies the table name and the interface texts, and every function
 * takes one of them. Records are read, inserted, updated and deleted by `[código]`; inserts,
 * updates and deletes run inside a `data::Transaction` that commits only after the statement
 * returns. Listing turns the sort and search box texts into column names through `coluna`, and the
 * 15 list cells come from `celula` for both the column definitions and `celulas`.
 */
#include "contatos.h"

#include "data/formats.h"

namespace contatos {

const Cadastro &clientes()
{
    // Built once on first call; the reference stays valid for the rest of the program. Fields not
    // named here keep the struct's defaults.
    static const Cadastro c{
        .tabela = "cliente",
        .titulo = "LISTA DE CLIENTES",
        .todos = "Exibindo todos os clientes",
        .campoNome = "Nome do cliente",
        .nomeVazio = "O nome do cliente é de preenchimento obrigatório!",
        .tituloNovo = "Cadastrar novo cliente",
        .modoAdicionar = "Adicionar cliente",
        .modoEditar = "Editar cliente",
        .tituloTxt = "Salvar lista de clientes em txt",
        .tituloHtml = "Salvar lista de clientes em html",
        .colunaTipo = "Tipo de cliente",
        .novo = "Novo cliente",
        .botaoEditar = "Editar cliente",
        .itemRemover = "Remover cliente",
        .itemFinanceiro = "Financeiro do cliente",
        .tituloDialogo = "Cadastrar Cliente",
        .rotuloNome = "Nome do cliente:",
        .rotuloTipo = "Tipo de cliente:",
        .itemMala = "Mala Direta / Etiquetas",
        .dicaMala = "",
        .tituloArquivo = "LISTA DE CLIENTES",
    };
    return c;
}

const Cadastro &fornecedores()
{
    // Unlike the client set, this one also names `atalhoSite`, `teclasJanela`, `assinatura` and
    // `idNaBarra`.
    static const Cadastro c{
        .tabela = "fornecedor",
        .titulo = "LISTA DE FORNECEDORES",
        .todos = "Exibindo todos os fornecedores",
        .campoNome = "Nome do fornecedor",
        .nomeVazio = "O nome do fornecedor é de preenchimento obrigatório!",
        .tituloNovo = "Cadastrar novo fornecedor",
        .modoAdicionar = "Adicionar fornecedor",
        .modoEditar = "Editar fornecedor",
        .tituloTxt = "Salvar lista de fornecedores em txt",
        .tituloHtml = "Salvar lista de fornecedores em html",
        .colunaTipo = "Tipo de fornecedor",
        .novo = "Novo fornecedor",
        .botaoEditar = "Editar",
        .itemRemover = "Remover fornecedor",
        .itemFinanceiro = "Financeiro do fornecedor",
        .tituloDialogo = "Cadastrar fornecedor",
        .rotuloNome = "Nome do fornecedor:",
        .rotuloTipo = "Tipo de fornecedor:",
        .itemMala = "Mala direta / Etiquetas",
        .dicaMala = "Imprime etiquetas para o envio de mala direta",
        .atalhoSite = false,
        .teclasJanela = false,
        .tituloArquivo = "LISTA DE FORNECEDOR",
        .assinatura = true,
        .idNaBarra = true,
    };
    return c;
}

// Every text field is trimmed except `local` and `adicionais`, which are written as given. `tipo`
// becomes "f" for a natural person and "j" otherwise.
data::Fields campos(const Contato &c)
{
    return {
        {"nome", c.nome.trimmed()},     {"cpf", c.cpf.trimmed()},           {"nascimento", c.nascimento.trimmed()},
        {"pais", c.pais.trimmed()},     {"estado", c.estado.trimmed()},     {"cidade", c.cidade.trimmed()},
        {"bairro", c.bairro.trimmed()}, {"endereco", c.endereco.trimmed()}, {"tel", c.tel.trimmed()},
        {"tel2", c.tel2.trimmed()},     {"cel", c.cel.trimmed()},           {"site", c.site.trimmed()},
        {"email", c.email.trimmed()},   {"insc", c.insc.trimmed()},         {"local", c.local},
        {"adicionais", c.adicionais},   {"tipo", c.fisica ? "f" : "j"},
    };
}

qint64 adicionar(data::Database &db, const Cadastro &cad, const Contato &c)
{
    data::Transaction t(db);
    // The new row's id is whatever `data::insert` returns; it is returned only after the commit.
    const qint64 id = data::insert(db, cad.tabela, campos(c));
    t.commit();
    return id;
}

namespace {

Contato contato(const data::Recordset &rs)
{
    Contato c;
    c.nome = rs.text("nome");
    c.cpf = rs.text("cpf");
    c.nascimento = rs.text("nascimento");
    c.pais = rs.text("pais");
    c.estado = rs.text("estado");
    c.cidade = rs.text("cidade");
    c.bairro = rs.text("bairro");
    c.endereco = rs.text("endereco");
    c.tel = rs.text("tel");
    c.tel2 = rs.text("tel2");
    c.cel = rs.text("cel");
    c.site = rs.text("site");
    c.email = rs.text("email");
    c.insc = rs.text("insc");
    c.local = rs.text("local");
    c.adicionais = rs.text("adicionais");
    // The comparison ignores case, so a stored "F" also reads as a natural person; any other value
    // reads as a company.
    c.fisica = rs.text("tipo").toLower() == "f";
    return c;
}

} // namespace

std::optional<Registro> ler(data::Database &db, const Cadastro &cad, qint64 codigo)
{
    // The table name comes from the `Cadastro`; the code is bound as a parameter.
    data::Recordset rs = db.query("SELECT * FROM " + cad.tabela + " WHERE [código] = ?", {codigo});
    rs.movefirst();
    if (rs.eof())
        return std::nullopt;
    // The row image is kept with the contact so that `alterar` can later update exactly that row.
    return Registro{contato(rs), data::rowImage(rs, cad.tabela, "código", codigo)};
}

// `lido.contato` is replaced only after the commit, so a failed update leaves `lido` as it was
// read.
void alterar(data::Database &db, Registro &lido, const Contato &c)
{
    data::Transaction t(db);
    data::updateRow(db, lido.imagem, campos(c));
    t.commit();
    lido.contato = c;
}

int remover(data::Database &db, const Cadastro &cad, qint64 codigo)
{
    data::Transaction t(db);
    // The count of deleted rows is returned; 0 means no row had that code.
    const int n = db.exec("DELETE FROM " + cad.tabela + " WHERE [código] = ?", {codigo});
    t.commit();
    return n;
}

QStringList sugestoes(data::Database &db, const Cadastro &cad, const QString &coluna)
{
    // The column name is pasted into the SQL, so only these four names are accepted; any other
    // throws before a query is run.
    static const QStringList permitidas{"estado", "cidade", "bairro", "pais"};
    if (!permitidas.contains(coluna))
        throw data::DbError("Coluna desconhecida: " + coluna);
    QStringList out;
    data::Recordset rs = db.query("SELECT DISTINCT " + coluna + " FROM " + cad.tabela);
    for (rs.movefirst(); !rs.eof(); rs.movenext())
        if (!rs.isNull(coluna))
            out << rs.text(coluna);
    return out;
}

namespace {

// An empty `ordem` or `busca` means that box text cannot sort or search, respectively; `exigir`
// then throws.
struct Mapa {
    const char *texto;
    const char *ordem;
    const char *busca;
};
// The boxes' texts in lower case to the columns they sort or search by.
const Mapa kMapa[] = {
    {"país", "pais", "pais"},
    {"estado", "estado", "estado"},
    {"cidade", "cidade", "cidade"},
    {"bairro", "bairro", "bairro"},
    {"cep", "tel", ""},
    {"cpf/cnpj", "cpf", ""},
    {"telefone", "tel2", ""},
    {"data de nascimento", "", "nascimento"},
};

QString coluna(const QString &texto, bool ordem)
{
    const QString t = texto.toLower();
    // Both registers' name captions map to "nome", for example "Nome do Fornecedor" lowered.
    if (t == clientes().campoNome.toLower() || t == "nome do fornecedor")
        return "nome";
    for (const Mapa &m : kMapa)
        if (t == QString::fromUtf8(m.texto))
            return QString::fromLatin1(ordem ? m.ordem : m.busca);
    return {};
}

// Turns an unknown box text into a `DbError` naming the text, instead of letting an empty column
// reach the SQL.
QString exigir(const QString &col, const QString &texto)
{
    if (col.isEmpty())
        throw data::DbError("Campo desconhecido: " + texto);
    return col;
}

} // namespace

QStringList itensOrdem(const Cadastro &cad)
{
    return {cad.campoNome, "País", "Estado", "Cidade", "Bairro", "CEP", "CPF/CNPJ", "Telefone"};
}

QStringList itensBusca(const Cadastro &cad)
{
    return {cad.campoNome, "País", "Estado", "Cidade", "Bairro", "Data de nascimento"};
}

QStringList itensDirecao()
{
    return {"Crescente", "Decrescente"};
}

QString colunaOrdem(const QString &texto)
{
    return coluna(texto, true);
}
QString colunaBusca(const QString &texto)
{
    return coluna(texto, false);
}

QString direcao(const QString &texto)
{
    // Anything other than "decrescente", in any case and including an empty text, sorts ascending.
    return texto.toLower() == "decrescente" ? "DESC" : "ASC";
}

QString sqlTudo(const Cadastro &cad, const QString &ordem, const QString &dir)
{
    // The name is always the second sort key, so rows with equal sort values are listed by name.
    return "SELECT * FROM [" + cad.tabela + "] ORDER BY [" + exigir(colunaOrdem(ordem), ordem) + "] " + direcao(dir) +
           ", [nome] ASC";
}

QString sqlFiltro(const Cadastro &cad, const QString &busca, const QString &ordem, const QString &dir)
{
    // The search value is bound and wrapped in '%' inside the SQL; for example, "São" becomes LIKE
    // '%São%', which matches anywhere in the column.
    return "SELECT * FROM [" + cad.tabela + "] WHERE (" + exigir(colunaBusca(busca), busca) +
           " LIKE '%' || ? || '%') ORDER BY [" + exigir(colunaOrdem(ordem), ordem) + "] " + direcao(dir) +
           ", [nome] ASC";
}

bool filtra(const QString &busca)
{
    return !busca.trimmed().isEmpty();
}

data::Recordset listar(data::Database &db, const Cadastro &cad, const QString &ordem, const QString &dir,
                       const QString &campoBusca, const QString &busca)
{
    // A blank or whitespace-only search lists every row; otherwise the trimmed text is bound.
    if (!filtra(busca))
        return db.query(sqlTudo(cad, ordem, dir));
    return db.query(sqlFiltro(cad, campoBusca, ordem, dir), {busca.trimmed()});
}

QString topoFiltro(const QString &campo, const QString &busca)
{
    return "Filtrando dados por " + campo + " - " + busca;
}

namespace {

QString texto(const data::RowStore &rows, int row, const char *coluna)
{
    // A column missing from the store yields an empty text rather than an error.
    const int c = rows.column(QString::fromUtf8(coluna));
    return c < 0 ? QString() : rows.text(row, c);
}

// Column i of a row, as the list shows it.
QString celula(const data::RowStore &rows, int row, int i)
{
    // Indexed by `i - 3` for columns 3 and 5 to 14. The entry for column 4 is empty because the
    // date case handles that column. For example, column 10 ("CEP") reads "tel", and column 11
    // ("Telefone") reads "tel2".
    static const char *const comBranco[] = {"cpf",      "",    "pais", "estado", "cidade", "bairro",
                                            "endereco", "tel", "tel2", "cel",    "email",  "site"};
    switch (i) {
    case 0:
        return texto(rows, row, "código");
    case 1:
        return texto(rows, row, "nome");
    case 2:
        // Only the exact stored text "f" shows as "Pessoa Física"; every other value shows as
        // "Pessoa Jurídica".
        return texto(rows, row, "tipo") == QLatin1String("f") ? QStringLiteral("Pessoa Física")
                                                              : QStringLiteral("Pessoa Jurídica");
    case 4:
        return fmt::storedToShown(texto(rows, row, "nascimento"));
    default:
        // Each of these cells gets one trailing space after its value.
        return texto(rows, row, comBranco[i - 3]) + QLatin1Char(' ');
    }
}

} // namespace

std::vector<ListModel::Column> colunas(const Cadastro &cad)
{
    const QStringList titulos{"ID",     "",         "",    "CPF/CNPJ", "Nascimento",     "País",   "Estado", "Cidade",
                              "Bairro", "Endereço", "CEP", "Telefone", "Celular/Nextel", "E-mail", "Site"};
    const int larguras[] = {439, 3340, 2040, 1440, 1440, 1040, 1840, 1840, 1840, 2140, 1440, 1440, 1640, 2040, 2140};
    std::vector<ListModel::Column> out;
    for (int i = 0; i < 15; ++i) {
        ListModel::Column c;
        // Columns 1 and 2 take their captions from the register; the rest use the fixed titles.
        c.header = i == 1 ? cad.campoNome : i == 2 ? cad.colunaTipo : titulos[i];
        c.widthTwips = larguras[i];
        if (i == 4)
            c.kind = ListModel::Kind::Date;
        // Each column captures its own index, so the list computes cells the same way as
        // `celulas`.
        c.text = [i](const data::RowStore &rows, int row) { return celula(rows, row, i); };
        out.push_back(std::move(c));
    }
    return out;
}

QStringList celulas(const data::RowStore &rows, int row)
{
    QStringList out;
    for (int i = 0; i < 15; ++i)
        out << celula(rows, row, i);
    return out;
}

QUrl email(const QString &celula)
{
    const QString a = celula.trimmed();
    // An empty cell opens nothing; a scheme or query inside the address would make it something else.
    if (a.isEmpty() || a.contains(':') || a.contains('?') || a.contains('/'))
        return {};
    QUrl u;
    u.setScheme("mailto");
    u.setPath(a);
    return u;
}

QUrl site(const QString &celula)
{
    QString a = celula.trimmed();
    if (a.isEmpty())
        return {};
    if (!a.contains("://"))
        a = "http://" + a;
    QUrl u(a, QUrl::StrictMode);
    // Only a strictly valid http or https address with a host is returned; anything else yields an
    // empty `QUrl`.
    if (!u.isValid() || (u.scheme().toLower() != "http" && u.scheme().toLower() != "https") || u.host().isEmpty())
        return {};
    return u;
}

} // namespace contatos
