/*
 * Holds the eighteen command definitions and the plain functions that turn one into a statement,
 * list cells, sums and label texts. A Definicao gives the statement's opening and closing around a
 * bound :periodo pattern built from the captured time. The ledger's global sort-clause variable
 * and the stored Ordem setting complete the statement. Cells are closures that find their store
 * columns by name through a per-thread cache, so painting one result looks names up only when the
 * column set changes. somar fills Totais once; estatisticas, subtitulo and geral only format those
 * sums and the captured time.
 */
#include "reports/period/periodo.h"
#include "platform/ui.h"

#include "data/colunasvistas.h"
#include "data/settings.h"
#include "output/celulas.h"

#include <optional>

namespace porperiodo {
namespace {

using ui::u;

constexpr const char *kEspera = "";
constexpr const char *kPagar = "Carregando contas a pagar";
constexpr const char *kReceber = "Carregando contas a receber";
constexpr const char *kBancario = "Carregando movimento bancario";
constexpr const char *kHoje = "Não há dados cadastrados com a data de hoje!";

using L = Livro;
using P = Periodo;
using F = Forma;

// Every command, by ledger, period and form.
const Definicao kTabela[] = {
    // Views of payables and receivables: busy window always, every cell with a blank.
    {L::Pagar, P::Dia, F::Visao, "SELECT * FROM pagar where (data like ", ")", "Movimento do dia de contas a pagar", "",
     true, true, kPagar, 1, ""},
    {L::Pagar, P::Mes, F::Visao, "SELECT * FROM pagar where(Data like ", ")", "Movimento do mês de contas a pagar", "",
     true, true, kPagar, 1, ""},
    {L::Pagar, P::Ano, F::Visao, "SELECT * FROM pagar where(data like ", ")", "Movimento do ano de contas a pagar", "",
     true, true, kPagar, 1, ""},
    {L::Receber, P::Dia, F::Visao, "SELECT * FROM receber where (data like ", ")",
     "Movimento do dia de contas a receber", "", true, true, kReceber, 1, ""},
    {L::Receber, P::Mes, F::Visao, "SELECT * FROM receber where(Data like ", ")",
     "Movimento do mês de contas a receber", "", true, true, kReceber, 1, ""},
    {L::Receber, P::Ano, F::Visao, "SELECT * FROM receber where(data like ", ")",
     "Movimento do ano de contas a receber", "", true, true, kReceber, 1, ""},
    // Bank views: the year view has neither the busy window nor the blanks.
    {L::Bancario, P::Dia, F::Visao, "SELECT * FROM bancario where (data like ", ")",
     "Movimento do dia de movimento bancario", "", true, true, kBancario, 1, ""},
    {L::Bancario, P::Mes, F::Visao, "SELECT * FROM bancario where(data like ", ")", "Movimento do mês - bancario", "",
     true, true, kBancario, 1, ""},
    {L::Bancario, P::Ano, F::Visao, "SELECT * FROM bancario where(data like ", ")", "Movimento anual - bancário", "",
     false, false, kEspera, 1, ""},
    // Reports: only the year reports show the busy window, with its own texts.
    {L::Pagar, P::Dia, F::Relatorio, "SELECT * FROM pagar where data like ", "",
     "Relatório de movimento do dia (despesas)", "CONTAS A PAGAR", false, false, kEspera, 0, kHoje},
    {L::Pagar, P::Mes, F::Relatorio, "SELECT * FROM pagar where (Data like ", ")",
     "Relatório de movimento mensal (despesas)", "CONTAS A PAGAR", false, false, kEspera, 0,
     "Não há dados cadastrados neste mês!"},
    {L::Pagar, P::Ano, F::Relatorio, "SELECT * FROM pagar where(data like ", ")",
     "Relatório de movimento anual (despesas)", "CONTAS A PAGAR", false, true, kEspera, 0,
     "Não há dados cadastrados este ano!"},
    {L::Receber, P::Dia, F::Relatorio, "SELECT * FROM receber where data like ", "",
     "Relatório de movimento do dia (lucros)", "CONTAS A RECEBER", false, false, kEspera, 0, kHoje},
    {L::Receber, P::Mes, F::Relatorio, "SELECT * FROM receber where (Data like ", ")",
     "Relatório de movimento mensal (lucros)", "CONTAS A RECEBER", false, false, kEspera, 0,
     "Não há dados cadastrados neste mês!"},
    {L::Receber, P::Ano, F::Relatorio, "SELECT * FROM receber where(data like ", ")",
     "Relatório de movimento anual (lucros)", "CONTAS A RECEBER", false, true, kEspera, 0,
     "Não há dados cadastrados este ano!"},
    {L::Bancario, P::Dia, F::Relatorio, "SELECT * FROM bancario where data like ", "",
     "Relatório de movimento do dia (bancário)", "MOVIMENTO BANCARIO", false, false, kEspera, 0, kHoje},
    {L::Bancario, P::Mes, F::Relatorio, "SELECT * FROM bancario where (Data like ", ")",
     "Relatório de movimento mensal (bancário)", "MOVIMENTO BANCARIO", false, false, kEspera, 0,
     "Não há dados cadastrados este mês!"},
    {L::Bancario, P::Ano, F::Relatorio, "SELECT * FROM bancario where(data like ", ")",
     "Relatório de movimento anual (bancário)", "MOVIMENTO BANCARIO", false, true, kEspera, 0,
     "nenhum dado cadastrado com a data de hoje"},
};

// Returns the ledger's sort-clause variable by reference so clausula can reset it in place;
// Bancario leaves the switch and gets the bank variable.
QString &variavel(Livro l)
{
    switch (l) {
    case Livro::Pagar:
        return modcontas::orderbypagar;
    case Livro::Receber:
        return modcontas::orderbyreceber;
    case Livro::Bancario:
        break;
    }
    return modcontas::orderbybancario;
}

// The store columns the cells read, found by name once per set of column names.
struct Colunas {
    // The column names these indices were found for; mesmas tells whether a store has the same
    // set.
    data::ColunasVistas nomes;
    int data = -1, descricao = -1, documento = -1, fornecedor = -1, cliente = -1, vencimento = -1, moeda = -1,
        valor = -1, estatus = -1, origem = -1, informacoes = -1, movimento = -1, destino = -1;
};

const Colunas &colunas(const data::RowStore &s)
{
    // The list paints from one result at a time: one cache is enough.
    thread_local Colunas c;
    // Indices are looked up again only when the store's columns differ from the cached set, while
    // every cell closure calls this for each cell painted.
    if (!c.nomes.mesmas(s)) {
        c.data = s.column("data");
        c.descricao = s.column("descricao");
        c.documento = s.column("documento");
        c.fornecedor = s.column("fornecedor");
        c.cliente = s.column("cliente");
        c.vencimento = s.column("vencimento");
        c.moeda = s.column("moeda");
        c.valor = s.column("valor");
        c.estatus = s.column("estatus");
        c.origem = s.column("origem");
        c.informacoes = s.column("informacoes");
        c.movimento = s.column("movimento");
        c.destino = s.column("destino");
    }
    return c;
}

using celulas::texto;
using celulas::valor;
using celulas::valortexto;

QString mes(const QDate &d)
{
    return fmt::monthName(d.month());
}

QString ano(const QDate &d)
{
    // Years are padded to four digits, so year 987 gives "0987" in patterns and labels.
    return QString::number(d.year()).rightJustified(4, '0');
}

} // namespace

const Definicao &definicao(Livro l, Periodo p, Forma f)
{
    // A linear search over the eighteen entries; each (ledger, period, form) key appears exactly
    // once in the table.
    for (const Definicao &d : kTabela)
        if (d.livro == l && d.periodo == p && d.forma == f)
            return d;
    return kTabela[0]; // unreachable: the table covers every key
}

QString direcao(const QString &ordem)
{
    // The text is compared whole: "desc" or "Desc" give DESC, but " DESC" with a leading blank, or
    // "descending", give ASC.
    return ordem.compare(u("DESC"), Qt::CaseInsensitive) == 0 ? u("DESC") : u("ASC");
}

const QStringList &clausulasBancario()
{
    static const QStringList c = {u(" Order by Data"),    u(" Order by movimento"), u(" Order by origem"),
                                  u(" Order by destino"), u(" Order by valor"),     u(" Order by estatus")};
    return c;
}

QString &clausula(Livro l)
{
    QString &v = variavel(l);
    // Bank lists accept any of their six fixed clauses. Payables and receivables accept only "
    // order by Data", compared case-sensitively, so " Order by Data" with a capital O is reset as
    // well.
    const bool fixa = l == Livro::Bancario ? clausulasBancario().contains(v) : v == u(" order by Data");
    // The reset writes through to the modcontas variable, so later commands start from " order by
    // Data" too.
    if (!fixa)
        v = u(" order by Data");
    return v;
}

QString padrao(Periodo p, const QDate &agora)
{
    switch (p) {
    case Periodo::Dia:
        return fmt::storedDate(agora);
    case Periodo::Mes:
        // Month 3 gives "/03/"; the % at both ends lets the year and month sit anywhere in the
        // stored date text.
        return u("%") + ano(agora) + u("/") + QString::number(agora.month()).rightJustified(2, '0') + u("/%");
    case Periodo::Ano:
        break;
    }
    // Only the four year digits must appear somewhere in the column's text.
    return u("%") + ano(agora) + u("%");
}

modcontas::Sql montarsql(const Definicao &d, const QDateTime &agora)
{
    // The stored Ordem setting (default ASC) is copied into modcontas::ordem before the statement
    // is built; direcao then keeps only ASC or DESC of it.
    modcontas::ordem = settings::get(settings::key::Ordem, u("ASC"));
    const QString &ordem = clausula(d.livro);
    // Only the period pattern is bound; the sort clause and direction are spliced in as text,
    // already narrowed by clausula and direcao to their listed values. A month report of payables
    // gives "SELECT * FROM pagar where (Data like :periodo) order by Data ASC".
    return {u(d.abertura) + u(":periodo") + u(d.fechamento) + ordem + u(" ") + direcao(modcontas::ordem),
            {padrao(d.periodo, agora.date())}};
}

data::Recordset consultar(data::Database &db, const Definicao &d, const QDateTime &agora)
{
    const modcontas::Sql sql = montarsql(d, agora);
    return db.query(sql.text, sql.params);
}

std::vector<ListModel::CellText> celulas(const Definicao &d)
{
    using Campo = int Colunas::*;
    // With espaco, each cell ends with one blank: every view except the bank year view has it, and
    // no report does.
    const QString fim = d.espaco ? u(" ") : QString();
    const auto campo = [fim](Campo f, bool ehdata = false) -> ListModel::CellText {
        // The closure keeps a member pointer rather than an index and reads the index from the
        // cache on each call, so it follows whatever store it is painted from.
        return [fim, f, ehdata](const data::RowStore &s, int r) {
            const QString t = texto(s, r, colunas(s).*f);
            // Date columns are converted from the stored form to the shown form before the blank
            // is added.
            return (ehdata ? fmt::storedToShown(t) : t) + fim;
        };
    };
    if (d.livro == Livro::Bancario) {
        const ListModel::CellText valorcel = [fim](const data::RowStore &s, int r) {
            // Bank values always show "R$ "; the other ledgers use the row's own moeda text.
            return u("R$ ") + valortexto(s, r, colunas(s).valor) + fim;
        };
        std::vector<ListModel::CellText> c = {campo(&Colunas::data, true),
                                              campo(&Colunas::movimento),
                                              campo(&Colunas::origem),
                                              campo(&Colunas::destino),
                                              valorcel,
                                              campo(&Colunas::estatus)};
        // Only a view adds the informacoes column, giving 7 bank cells against the report's 6.
        if (d.forma == Forma::Visao)
            c.push_back(campo(&Colunas::informacoes));
        return c;
    }
    const ListModel::CellText valorcel = [fim](const data::RowStore &s, int r) {
        const Colunas &k = colunas(s);
        return texto(s, r, k.moeda) + u(" ") + valortexto(s, r, k.valor) + fim;
    };
    // Payables show the supplier and receivables the customer, in the fourth column.
    const Campo parte = d.livro == Livro::Pagar ? &Colunas::fornecedor : &Colunas::cliente;
    return {campo(&Colunas::data, true),       campo(&Colunas::descricao),
            campo(&Colunas::documento),        campo(parte),
            campo(&Colunas::vencimento, true), valorcel,
            campo(&Colunas::estatus),          campo(&Colunas::origem),
            campo(&Colunas::informacoes)};
}

Totais somar(const data::RowStore &s, const std::function<void(int)> &avancar)
{
    Totais t;
    t.linhas = s.rows();
    // Here the columns are looked up by name once per call, not through the cell cache.
    const int v = s.column("valor"), e = s.column("estatus");
    const QString pendente = u("Pendente");
    for (int r = 0; r < s.rows(); ++r) {
        // A value that celulas::valor cannot read as an amount is left out of every sum but still
        // counted in linhas.
        if (const std::optional<Money> m = valor(s, r, v)) {
            // Rounding each value first makes the sums match the shown cents: two values of 1.004
            // add to 2.00, not the 2.01 that rounding their sum would give.
            const Money centavos = m->roundedToCents();
            // Each readable value goes into total and into exactly one of pendente and concluido,
            // so total equals their sum. A status of "pendente" in lower case counts as concluded.
            t.total += centavos;
            (texto(s, r, e) == pendente ? t.pendente : t.concluido) += centavos;
        }
        if (avancar)
            avancar(r + 1);
    }
    return t;
}

QString estatisticas(const Definicao &d, const Totais &t, const QDateTime &agora)
{
    // With no rows, each ledger gets a fixed one-line text with no date and no CR LF.
    if (t.linhas == 0) {
        switch (d.livro) {
        case Livro::Pagar:
            return u("0 cadastros  -  Total de despesas: 0  -  Total pago: 0  -  Total pendente: 0");
        case Livro::Receber:
            return u("0 cadastrados  -  Total de lucros: 0  -  Total recebido: 0  -  Total pendente: 0");
        case Livro::Bancario:
            break;
        }
        return u("0 cadastros  -  Total de movimento: 0  -  Total Conluido: 0  -  Total pendente: 0");
    }
    const QDate hoje = agora.date();
    QString linha;
    switch (d.periodo) {
    case Periodo::Dia:
        linha = u("Total de cadastros hoje (") + fmt::shownDate(hoje);
        break;
    case Periodo::Mes:
        linha = u("Total de cadastros neste mês (") + mes(hoje);
        break;
    case Periodo::Ano:
        linha = u("Total de cadastros neste ano (") + ano(hoje);
        break;
    }
    // For example, 3 rows in a day view give "Total de cadastros hoje (<date>) 3 cadastros ", then
    // CR LF before the sums.
    linha += u(") ") + QString::number(t.linhas) + u(" cadastros \r\n");
    switch (d.livro) {
    case Livro::Pagar:
        linha += u("Total de despesas: R$ ") + fmt::money(t.total) + u("  -  Total pago: R$ ");
        break;
    case Livro::Receber:
        linha += u("Total de receitas: R$ ") + fmt::money(t.total) + u("  -  Total recebido: R$ ");
        break;
    case Livro::Bancario:
        // Only the bank year view spells bancário with an accent.
        linha += (d.periodo == Periodo::Ano ? u("Total de movimento bancário: R$ ")
                                            : u("Total de movimento bancario: R$ ")) +
                 fmt::money(t.total) + u("  -  Total concluído: R$ ");
        break;
    }
    return linha + fmt::money(t.concluido) + u("  -  Total pendente: R$ ") + fmt::money(t.pendente);
}

QString subtitulo(const Definicao &d, const QDateTime &agora)
{
    const QDate hoje = agora.date();
    const bool visao = d.forma == Forma::Visao;
    switch (d.periodo) {
    case Periodo::Dia:
        // The day line runs from today's long date up to the captured time, not to the end of the
        // day.
        return u("Dados cadastrados: ") + fmt::longDate(hoje) + u(" até ") + fmt::longTime(agora.time());
    case Periodo::Mes:
        return (visao ? u("Dados cadastrados neste mês: ") : u("Dados cadastrados no mês de: ")) + mes(hoje) +
               u(" de ") + ano(hoje) + u(" até hoje: ") + fmt::shownDate(hoje);
    case Periodo::Ano:
        break;
    }
    // Year lines end with both today's shown date and the captured time; month lines give the date
    // only.
    return (visao ? u("Dados cadastrados neste ano: ") : u("Dados cadastrados no ano de: ")) + ano(hoje) +
           u(" até hoje: ") + fmt::shownDate(hoje) + u(" às ") + fmt::longTime(agora.time());
}

QString geral(const Definicao &d, const Totais &t, const QDateTime &agora)
{
    const QDate hoje = agora.date();
    QString linha;
    switch (d.periodo) {
    case Periodo::Dia:
        linha = u("Total de cadastros (") + fmt::shownDate(hoje) + u("): ");
        break;
    case Periodo::Mes:
        linha = u("Total de cadastros no mês de (") + mes(hoje) + u(" de ") + ano(hoje) + u("): ");
        break;
    case Periodo::Ano:
        // Only the bank year report says "neste ano"; the other year reports say "no ano de".
        linha =
            (d.livro == Livro::Bancario ? u("Total de cadastros neste ano (") : u("Total de cadastros no ano de (")) +
            ano(hoje) + u("): ");
        break;
    }
    linha += QString::number(t.linhas) + u("\r\n");
    // This equals t.total from somar, because somar adds each value to both.
    const Money total = t.pendente + t.concluido;
    switch (d.livro) {
    case Livro::Pagar:
        linha += u("Total de despesas: R$ ") + fmt::money(total) + u(" - Total pago: R$ ");
        break;
    case Livro::Receber:
        linha += u("Total de receitas: R$ ") + fmt::money(total) + u(" - Total recebido: R$ ");
        break;
    case Livro::Bancario:
        linha += u("Valor total: R$ ") + fmt::money(total) + u(" - Total concluido: R$ ");
        break;
    }
    return linha + fmt::money(t.concluido) + u(" - Total pendente: R$ ") + fmt::money(t.pendente);
}

} // namespace porperiodo
