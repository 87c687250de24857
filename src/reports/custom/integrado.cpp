/*
 * Turns one ledger's Filtros into its statement, its summary text and its total line, and keeps
 * the appended result sections as one list. listas gives each ledger its name lists in a fixed
 * order, and both resumo and montarsql walk that order, so summary lines and statement conditions
 * follow the same sequence. Linhas holds each section's RowStore with its first list row and its
 * column indexes in a shared Estado. The column text functions from colunas read cells from that
 * Estado by list row. indice only counts rows at the moment it is called, so it must be taken
 * after the last acrescentar.
 */
#include "reports/custom/integrado.h"
#include "platform/ui.h"

#include <algorithm>

namespace integrado {
namespace {

using ui::u;

// CR LF, the break between summary lines and after the payables and receivables total lines.
const QString kQuebra = QStringLiteral("\r\n");

// What tells the lists of the summary and the statement apart.
struct Lista {
    const char *coluna; // the column compared
    bool parenteses;    // "like (?)" or "like ?" for the further names
    bool primeiroPar;   // the first name inside parentheses
    const char *todas;  // the line when the list does not filter
    const char *inicio; // the lead of the line that names the list's names
};

const Lista kFornecedor{"fornecedor", true, true, "Fornecedores Incluídos: Todos, não filtrado.",
                        "Fornecedores Incluídos: "};
const Lista kCliente{"cliente", true, true, "clientes Incluídos: Todos, não filtrado.", "Clientes Incluídos: "};
const Lista kOrigem{"origem", true, true, "Conta origem incluídas: Todas, não filtrada.", "Conta origem incluídas: "};
const Lista kCusto{"descricao", true, true, "Centro de custos incluídos: Todos, não filtrado.",
                   "Centro de custos incluídos: "};
const Lista kLucro{"descricao", true, true, "Centro de lucros incluídos: Todos, não filtrado.",
                   "Centro de lucros incluídos: "};
// No parentheses at all, so two bank origins give "([origem] like ? OR [origem] like ?)".
const Lista kOrigemBanco{"origem", false, false, "Conta origem incluídas: Todas, não filtrada.",
                         "Conta origem incluídas: "};
// Parentheses only around the further names: "([destino] like ? OR [destino] like (?))".
const Lista kDestino{"destino", true, false, "Conta destino incluídas: Todas, não filtrado.",
                     "Contas destino incluídas: "};

// The lists of a ledger with their filters, in the order of the statement.
std::vector<std::pair<const Lista *, const Nomes *>> listas(Livro livro, const Filtros &f)
{
    // Custo and Lucro both compare the descricao column. The bank ledger has no person list, so
    // f.pessoa is ignored for it.
    switch (livro) {
    case Livro::Pagar:
        return {{&kFornecedor, &f.pessoa}, {&kOrigem, &f.conta}, {&kCusto, &f.terceira}};
    case Livro::Receber:
        return {{&kCliente, &f.pessoa}, {&kOrigem, &f.conta}, {&kLucro, &f.terceira}};
    case Livro::Bancario:
        break;
    }
    // Bancario and any other value get the two bank lists.
    return {{&kOrigemBanco, &f.conta}, {&kDestino, &f.terceira}};
}

// The list's condition inside its parentheses; its names are added to `params`.
QString condicao(const Lista &l, const Nomes &n, data::Params &params)
{
    // An inactive list binds nothing and compares with the literal '%%', which takes every
    // non-null value; rows whose column is NULL are still dropped.
    if (!n.ativa())
        return l.primeiroPar ? u("('%%')") : u("'%%'");
    // ativa() guarantees at least one name, so first() has a value. Example: kCusto with names A
    // and B gives "(?) OR [descricao] like (?)" and pushes A and B, each through
    // data::likeLiteral, in that order.
    QString out = l.primeiroPar ? u("(?)") : u("?");
    params << data::likeLiteral(n.nomes.first());
    for (qsizetype i = 1; i < n.nomes.size(); ++i) {
        out += u(" OR [") + u(l.coluna) + (l.parenteses ? u("] like (?)") : u("] like ?"));
        params << data::likeLiteral(n.nomes[i]);
    }
    return out;
}

QString valorEstatus(Estatus e)
{
    switch (e) {
    case Estatus::Todos:
        return u("%%");
    case Estatus::Pendentes:
        return u("Pendente");
    case Estatus::Concluidos:
        break;
    }
    return u("Concluído");
}

QString linhaEstatus(Estatus e)
{
    switch (e) {
    case Estatus::Todos:
        return u("Estatus: Pendentes e Conluídos");
    case Estatus::Pendentes:
        return u("Estatus: Apenas pendentes");
    case Estatus::Concluidos:
        break;
    }
    return u("Estatus: Apenas conluídos");
}

} // namespace

QString resumo(Livro livro, const Filtros &f)
{
    QString out = f.datas ? u("Datas incluídas: ") + f.textoDe + u(" à ") + f.textoAte
                          : u("Datas incluídas: Todas, não filtrada.");
    out += kQuebra;
    for (const auto &[lista, nomes] : listas(livro, f))
        out += (nomes->ativa() ? u(lista->inicio) + nomes->nomes.join(u(", ")) : u(lista->todas)) + kQuebra;
    return out + linhaEstatus(f.estatus);
}

modcontas::Sql montarsql(Livro livro, const Filtros &f)
{
    modcontas::Sql sql;
    const bool banco = livro == Livro::Bancario;
    // The due date is used only for payables and receivables; the bank ledger always filters on
    // [data].
    const QString coluna = !banco && f.vencimento ? u("[vencimento]") : u("[data]");
    QString datas;
    if (f.datas) {
        datas = data::between(coluna, u(":de"), u(":ate"));
        // The two dates are pushed before any name, as the date condition comes before the list
        // conditions in the text.
        sql.params << fmt::storedDate(f.de) << fmt::storedDate(f.ate);
    } else {
        datas = coluna + (banco ? u(" like '%%'") : u(" like ('%%')"));
    }

    // Indexed by int(livro), so the order Pagar, Receber, Bancario of the enum must match these
    // entries.
    static const char *const kTabela[] = {"SELECT * FROM [pagar]", "SELECT * FROM [receber]",
                                          "SELECT * FROM [bancario]"};
    sql.text = u(kTabela[int(livro)]) + u(" WHERE ") + datas + (banco ? u("  AND") : u(" AND"));
    bool primeira = true;
    for (const auto &[lista, nomes] : listas(livro, f)) {
        // Each list adds one parenthesised group. With nothing active, the bank statement reads
        // "... WHERE [data] like '%%'  AND ([origem] like '%%') AND ([destino] like '%%') AND
        // [estatus] like ?".
        sql.text += (primeira ? u(" ([") : u(" AND ([")) + u(lista->coluna) + u("] like ") +
                    condicao(*lista, *nomes, sql.params) + u(")");
        primeira = false;
    }
    sql.text += banco ? u(" AND [estatus] like ?") : u(" AND [estatus] like (?)");
    // The status comes last, after every name, matching its last place in the text.
    sql.params << valorEstatus(f.estatus);
    return sql;
}

data::Recordset consultar(data::Database &db, Livro livro, const Filtros &f)
{
    const modcontas::Sql sql = montarsql(livro, f);
    // The columns the list shows and the total adds up; the others are not kept.
    static const QStringList kUsadas{u("data"),    u("descricao"), u("documento"), u("fornecedor"),
                                     u("cliente"), u("valor"),     u("moeda"),     u("vencimento"),
                                     u("estatus"), u("origem"),    u("destino"),   u("movimento")};
    return db.query(sql.text, sql.params, kUsadas);
}

// A store without a valor column totals zero, but avanco is still called once per row with the
// count so far (1, 2, 3 for three rows).
Money somar(const data::RowStore &s, const std::function<void(int)> &avanco)
{
    Money total;
    const int v = s.column(u("valor"));
    for (int r = 0; r < s.rows(); ++r) {
        if (v >= 0 && !s.isNull(r, v))
            total += s.money(r, v);
        if (avanco)
            avanco(r + 1);
    }
    return total;
}

QString linhatotal(Livro livro, Money total)
{
    switch (livro) {
    case Livro::Pagar:
        return u("Total de despesa: R$ ") + fmt::money(total) + kQuebra;
    case Livro::Receber:
        return u("Total de receitas: R$ ") + fmt::money(total) + kQuebra;
    case Livro::Bancario:
        break;
    }
    return u("Total bancário: R$ ") + fmt::money(total);
}

QString naoincluido(Livro livro)
{
    switch (livro) {
    case Livro::Pagar:
        return u("Contas a pagar - débitos, não incluído no relatório!");
    case Livro::Receber:
        return u("Contas a receber - créditos, não incluído no relatório!");
    case Livro::Bancario:
        break;
    }
    return u("Movimento bancário, não incluído no relatório!");
}

// ---------------------------------------------------------------- the list

struct Linhas::Estado {
    struct Secao {
        Livro livro;
        std::shared_ptr<const data::RowStore> rows;
        int primeira; // its first row in the list
        // Column indexes looked up once per section; a missing column is a negative index that
        // celula and dinheiro show as an empty cell.
        int data, descricao, documento, pessoa, valor, moeda, vencimento, estatus, origem, destino, movimento;
    };
    std::vector<Secao> secoes;
    // The sum of the sections' rows, which is also the first list row of the next section.
    int total = 0;
    // The section of the last cell asked: a list is read row by row.
    mutable size_t ultima = 0;

    const Secao &secao(int row) const;
    QString texto(int row, int column) const;
};

namespace {

QString celula(const data::RowStore &s, int r, int c)
{
    return c < 0 ? QString() : s.text(r, c);
}

QString dinheiro(const data::RowStore &s, int r, int c)
{
    return c < 0 || s.isNull(r, c) ? QString() : fmt::money(s.money(r, c));
}

} // namespace

// First tries the cached section. Otherwise it searches by first row, which strictly increases
// because acrescentar skips empty sections. Example: sections of 5 and 3 rows start at 0 and 5;
// row 6 finds no section starting after it, so the step back picks index 1 and local row 1.
const Linhas::Estado::Secao &Linhas::Estado::secao(int row) const
{
    const Secao *s = &secoes[ultima];
    if (row >= s->primeira && row < s->primeira + s->rows->rows())
        return *s;
    auto it = std::upper_bound(secoes.begin(), secoes.end(), row, [](int r, const Secao &s) { return r < s.primeira; });
    ultima = size_t(it - 1 - secoes.begin());
    return secoes[ultima];
}

QString Linhas::Estado::texto(int row, int column) const
{
    // Out-of-range rows return empty before secao, which needs at least one section.
    if (row < 0 || row >= total)
        return {};
    static const QString kTraco = u("-"), kBranco = u(" "), kBarra = u(" / "),
                         kTransferencia = u("transferência entre contas"), kDebito = u("DÉBITO"),
                         kCredito = u("CRÉDITO"), kBancario = u("Movimento Bancário");
    const Secao &sec = secao(row);
    const data::RowStore &s = *sec.rows;
    const int r = row - sec.primeira;
    const bool banco = sec.livro == Livro::Bancario;
    switch (column) {
    case 0:
        return fmt::storedToShown(celula(s, r, sec.data));
    case 1:
        // Bank rows show their movement in the description column.
        return celula(s, r, banco ? sec.movimento : sec.descricao);
    case 2:
        return banco ? kTraco : celula(s, r, sec.documento);
    case 3:
        return banco ? kTraco : celula(s, r, sec.pessoa);
    case 4:
        // Payables and receivables show the currency before the amount; bank amounts have no
        // currency.
        return banco ? dinheiro(s, r, sec.valor) : celula(s, r, sec.moeda) + kBranco + dinheiro(s, r, sec.valor);
    case 5:
        return banco ? kTraco : fmt::storedToShown(celula(s, r, sec.vencimento));
    case 6:
        return celula(s, r, sec.estatus);
    case 7: {
        const QString origem = celula(s, r, sec.origem);
        // Only a transfer between accounts shows both ends, as "origem / destino".
        if (banco && celula(s, r, sec.movimento).compare(kTransferencia, Qt::CaseInsensitive) == 0)
            return origem + kBarra + celula(s, r, sec.destino);
        return origem;
    }
    case 8:
        return sec.livro == Livro::Pagar ? kDebito : sec.livro == Livro::Receber ? kCredito : kBancario;
    default:
        return {};
    }
}

// Copies of Linhas share one Estado through d_.
Linhas::Linhas() : d_(std::make_shared<Estado>()) {}

void Linhas::acrescentar(Livro livro, std::shared_ptr<const data::RowStore> rows)
{
    // Empty or missing sections are skipped, so each section has at least one row.
    if (!rows || rows->rows() == 0)
        return;
    const data::RowStore &s = *rows;
    const auto c = [&s](const char *name) { return s.column(u(name)); };
    // The person column is cliente for receivables and fornecedor otherwise.
    d_->secoes.push_back({livro, rows, d_->total, c("data"), c("descricao"), c("documento"),
                          c(livro == Livro::Receber ? "cliente" : "fornecedor"), c("valor"), c("moeda"),
                          c("vencimento"), c("estatus"), c("origem"), c("destino"), c("movimento")});
    d_->total += s.rows();
}

int Linhas::total() const
{
    return d_->total;
}

std::vector<ListModel::Column> Linhas::colunas() const
{
    static const std::pair<const char *, int> kColunas[] = {
        {"Data", 1240},         {"Descrição", 4990}, {"Documento", 1540}, {"Fornecedor/Cliente", 2040},
        {"Valor", 1240},        {"Venc.", 1440},     {"Estatus", 1340},   {"Conta Origem/Destino", 3840},
        {"Tipo de conta", 2940}};
    std::vector<ListModel::Column> out;
    // The text functions hold their own reference to the state. They outlive this Linhas and see
    // sections appended later. They ignore the RowStore they get and use only the row number.
    std::shared_ptr<const Estado> d = d_;
    for (int i = 0; i < 9; ++i) {
        ListModel::Column c;
        c.header = u(kColunas[i].first);
        c.widthTwips = kColunas[i].second;
        c.text = [d, i](const data::RowStore &, int r) { return d->texto(r, i); };
        // Data and Venc. sort as dates, Valor as an amount, the rest as text.
        c.kind = i == 0 || i == 5 ? ListModel::Kind::Date : i == 4 ? ListModel::Kind::Amount : ListModel::Kind::Text;
        out.push_back(std::move(c));
    }
    return out;
}

std::shared_ptr<const data::RowStore> Linhas::indice() const
{
    // Rows without columns: the columns' texts come from the sections.
    auto s = std::make_shared<data::RowStore>();
    s->reserve(d_->total);
    for (int r = 0; r < d_->total; ++r)
        s->appendTexts({});
    return s;
}

QString Linhas::texto(int row, int column) const
{
    return d_->texto(row, column);
}

} // namespace integrado
