/*
 * Loads the main window's four lists. The payables and receivables columns carry cell functions
 * that find named columns in the stored "SELECT *" rows once, then format plain text, dates and
 * amounts. listar and listarbancario run a query, empty the list and hand any non-empty result to
 * preencher, which shows the busy window, computes the totals line and shares the rows with the
 * model. listarbancos fills the accounts list as text rows by one of three paths chosen by the
 * AtualizarSaldo setting. resumocaixa builds the cash summary back from that list's text.
 */
#include "shell/listasprincipais.h"
#include "platform/ui.h"

#include "data/colunasvistas.h"
#include "data/conexao.h"
#include "data/formats.h"
#include "data/settings.h"
#include "platform/dialogs.h"
#include "platform/frmcarregando.h"

#include <QApplication>
#include <memory>

namespace modcontas {

namespace {

using ui::u;

// ---------------------------------------------------------------- cells

// A list's stores all come from its one table's "SELECT *": a column's place
// is found once.
using Col = data::ColunaPorNome;

// A negative position means the column was not found in the store, and the cell is then empty
// rather than read.
QString cell(const data::RowStore &s, int r, int c)
{
    return c < 0 ? QString() : s.text(r, c);
}

ListModel::CellText plain(const char *name, const char *suffix = "")
{
    // The finder lives in a shared_ptr, so every copy of the returned function shares the one
    // place found for the column.
    auto col = std::make_shared<Col>(QString::fromUtf8(name));
    const QString tail = u(suffix);
    // The suffix is added even to a missing column's empty text; "documento" and "informacoes"
    // pass " ".
    return [col, tail](const data::RowStore &s, int r) { return cell(s, r, (*col)(s)) + tail; };
}

ListModel::CellText date(const char *name)
{
    auto col = std::make_shared<Col>(QString::fromUtf8(name));
    return [col](const data::RowStore &s, int r) { return fmt::storedToShown(cell(s, r, (*col)(s))); };
}

// A currency symbol (the row's own `moeda`, or `simbolo` when given), a blank
// and the amount as "##,##0.00"; only the symbol and the blank when the amount
// has no value.
ListModel::CellText amount(const char *name, const char *simbolo = nullptr)
{
    auto moeda = std::make_shared<Col>(QStringLiteral("moeda"));
    auto col = std::make_shared<Col>(QString::fromUtf8(name));
    const QString fixo = simbolo ? u(simbolo) : QString();
    return [moeda, col, fixo](const data::RowStore &s, int r) {
        const int c = (*col)(s);
        // A null fixo means no symbol was given, so the row's own moeda column is used.
        // colunasbancario passes "R$", so every movement shows "R$" as its symbol.
        QString out = (fixo.isNull() ? cell(s, r, (*moeda)(s)) : fixo) + ' ';
        if (c >= 0 && !s.isNull(r, c))
            out += fmt::money(s.money(r, c));
        return out;
    };
}

ListModel::Column column(const char *header, int width, const char *tag, ListModel::CellText text)
{
    ListModel::Column c;
    c.header = u(header);
    c.widthTwips = width;
    c.tag = u(tag);
    c.text = std::move(text);
    return c;
}

// ---------------------------------------------------------------- loading

// Shows the busy window over a non-empty result, counts it, puts its rows in
// the list and gives the totals line.
template <class Somar>
QString preencher(const data::Recordset &rs, ListModel &lista, const QString &titulo, int minimo, Somar somar)
{
    const data::RowStore &s = rs.store();
    // minimo goes straight to busy::start, and the totals are summed while the window is up.
    frmcarregando *w = busy::start(titulo, s.rows(), minimo);
    const QString linha = somar(s);
    // The bar ends full, as advanced once per row.
    w->progressobarra->setCurrent(s.rows());
    // The model takes the recordset's shared store rather than copies of its rows.
    lista.setRows(rs.shared());
    // Events other than user input run here, so the busy window and the list can paint, while
    // clicks and keys wait until the load is done.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    busy::finish();
    return linha;
}

QString listar(Livro livro, const FiltrosLista &f, ListModel &lista, Marca *antes)
{
    data::Recordset rs;
    try {
        // consultar fills antes. On failure the stamp is reset below, so a caller never keeps the
        // stamp of a load that did not happen.
        rs = consultar(livro, f, antes);
    } catch (const data::DbError &e) {
        if (antes)
            *antes = {};
        lista.clear();
        avisarfalha(e);
        return linhatotais(livro, Totais{});
    }
    // Both the failure path and this one empty the list before returning, so old rows never stay
    // under a new totals line.
    lista.clear();
    if (rs.recordCount() == 0)
        return linhatotais(livro, Totais{});
    const bool pagar = livro == Livro::Pagar;
    return preencher(rs, lista, pagar ? u("Carregando contas a pagar") : u("Carregando contas a receber"),
                     pagar ? 0 : 1, [livro](const data::RowStore &s) { return linhatotais(livro, somar(s)); });
}

std::vector<QStringList> linhas(const std::vector<Conta> &contas)
{
    std::vector<QStringList> rows;
    rows.reserve(contas.size());
    for (const Conta &c : contas)
        rows.push_back({c.banco, "R$ " + fmt::money(c.atual), c.informacoes, "R$ " + fmt::money(c.saldo)});
    return rows;
}

// True when the setting reads as the number zero ("0", "00", "0,0"); a text
// that is no number does not.
bool leZero(const QString &v)
{
    // parseMoney gives no value for text that is not a number, and that case counts as not zero.
    const auto n = fmt::parseMoney(v);
    return n && n->isZero();
}

// This line break is used for every line of resumocaixa.
const QString kCrLf = QStringLiteral("\r\n");

} // namespace

void avisarfalha(const data::DbError &e)
{
    // A closed connection was already reported when it failed to open, so nothing is shown.
    if (e.closedConnection())
        return;
    dlg::msgbox(data::textoErroLeitura() + e.message(), dlg::Critical, QStringLiteral("Erro"));
}

std::vector<ListModel::Column> colunas(Livro livro)
{
    // Tag "2" sorts as dates, "3" as money amounts.
    if (livro == Livro::Pagar)
        return {column("ID", 0, "", plain("código")),
                column("Data", 1320, "2", date("data")),
                column("Descrição / Centro de custo", 4190, "", plain("descricao")),
                column("Documento", 1840, "", plain("documento", " ")),
                column("Fornecedor", 2340, "", plain("fornecedor")),
                column("Venc.", 1320, "2", date("vencimento")),
                column("Valor", 1239, "3", amount("valor")),
                column("Produto", 3440, "", plain("produto")),
                column("Qtde", 1040, "", plain("qtde")),
                column("Estatus", 1320, "", plain("estatus")),
                column("Conta Origem", 2140, "", plain("origem")),
                column("Informações adicionais", 3240, "", plain("informacoes", " "))};
    return {column("ID", 0, "", plain("código")),
            column("Data", 1320, "2", date("data")),
            column("Plano de conta / Descrição", 4190, "", plain("descricao")),
            column("Documento", 1840, "", plain("documento", " ")),
            column("Cliente", 2340, "", plain("cliente")),
            column("Venc.", 1320, "2", date("vencimento")),
            column("Valor de venda", 1239, "3", amount("valor")),
            column("Valor de custo", 1440, "3", amount("custo")),
            column("Produto", 2440, "", plain("produto")),
            column("qtde", 1040, "", plain("qtde")),
            column("Estatus", 1320, "", plain("estatus")),
            column("Conta Origem", 2140, "", plain("origem")),
            column("Informações adicionais", 3240, "", plain("informacoes", " "))};
}

std::vector<ListModel::Column> colunasbancario()
{
    return {column("ID", 0, "", plain("código")),
            column("Data", 1340, "2", date("data")),
            column("Tipo de movimento", 2940, "", plain("movimento")),
            column("Conta origem", 2140, "", plain("origem")),
            column("Conta destino", 2140, "", plain("destino")),
            column("Valor", 1340, "3", amount("valor", "R$")),
            column("Estatus", 1340, "", plain("estatus")),
            column("Informações", 2840, "", plain("informacoes"))};
}

std::vector<ListModel::Column> colunascaixabanco()
{
    // These columns have no cell function, because listarbancos fills the list with text rows. The
    // two balance columns are only marked as amounts.
    std::vector<ListModel::Column> out = {column("Banco/Caixa", 1840, "", {}), column("Saldo(atual)", 1440, "", {}),
                                          column("Informações", 1940, "", {}), column("Saldo(Inicial)", 1540, "", {})};
    out[1].kind = out[3].kind = ListModel::Kind::Amount;
    return out;
}

QString listarpagar(const FiltrosLista &f, ListModel &lista, Marca *antes)
{
    return listar(Livro::Pagar, f, lista, antes);
}

QString listarreceber(const FiltrosLista &f, ListModel &lista, Marca *antes)
{
    return listar(Livro::Receber, f, lista, antes);
}

namespace {
QStringList colunasnomes(Livro livro)
{
    // Order matters: descricao, then the supplier or customer column, then origem, matching the
    // three name lists that nomesdalista returns.
    return {QStringLiteral("descricao"),
            livro == Livro::Pagar ? QStringLiteral("fornecedor") : QStringLiteral("cliente"), QStringLiteral("origem")};
}
} // namespace

bool listacompleta(Livro livro, const FiltrosLista &carga, const Marca &lida, const Marca &agora,
                   const ListModel &lista)
{
    // The table count is read only when the first two checks pass, since && stops at the first
    // false.
    return listatudo(livro, carga) && lida == agora && contar(livro) == lista.rowCount();
}

std::vector<QStringList> nomesdalista(Livro livro, const ListModel *lista)
{
    // A list that holds the whole table is read in its current order instead of querying the table
    // again.
    if (lista)
        return nomesusados(lista->store(), lista->order(), colunasnomes(livro));
    return nomesusados(livro == Livro::Pagar ? QStringLiteral("pagar") : QStringLiteral("receber"),
                       colunasnomes(livro));
}

QString listarbancario(const FiltroBancario &filtro, ListModel &lista)
{
    lista.clear();
    data::Recordset rs;
    try {
        rs = consultarbancario(filtro);
    } catch (const data::DbError &e) {
        avisarfalha(e);
        return totaisbancarioZero();
    }
    if (rs.recordCount() == 0)
        return totaisbancarioZero();
    return preencher(rs, lista, u("Carregando movimento bancário"), 1,
                     [](const data::RowStore &s) { return totaisbancario(s); });
}

bool listarbancos(ListModel &lista)
{
    // The setting is read once and picks one of three paths. For example, "1" or "sim" compute
    // balances, "0" shows the opening balances, and "00" keeps the list as it is.
    const QString atualizar = settings::get(settings::key::AtualizarSaldo);
    // The connection is opened before any of the three paths runs.
    data::abrirconexao();
    if (!leZero(atualizar)) {
        lista.clear();
        std::vector<Conta> contas;
        try {
            contas = lercontas(data::conexao());
        } catch (const data::DbError &e) {
            avisarfalha(e);
            return false;
        }
        // With no accounts, the computing path returns false before the busy window opens, and the
        // list stays empty.
        if (contas.empty())
            return false;
        // The bar's length is the number of accounts read. It is set full after the balances,
        // whether or not they were computed.
        auto *w = busy::start(QString(), int(contas.size()));
        w->lbltitulo->setText(u("Carregando caixas e banco ...\nAtualizando saldo bancario ..."));
        w->lbltexto->setText(u("Aguarde enquanto o software carrega os bancos e caixas cadastros e atualiza o saldo "
                               "disponível em cada banco, este processo pode demorar dependendo do tamanho do banco "
                               "de dados."));
        try {
            contas = calcularsaldos(data::conexao());
        } catch (const data::DbError &e) {
            // The accounts were read a moment ago; they keep their opening balances.
            avisarfalha(e);
        }
        w->progressobarra->setCurrent(int(contas.size()));
        lista.setTextRows(linhas(contas));
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        busy::finish();
        return true;
    }
    // Reached only when the setting reads as zero; only the exact text "0" goes on to reload the
    // opening balances.
    if (atualizar != QLatin1String("0"))
        return true; // the list stays as it is; the summary is made again from it
    lista.clear();
    try {
        lista.setTextRows(linhas(lercontas(data::conexao())));
    } catch (const data::DbError &e) {
        // The list stays empty and the summary shows zero totals.
        avisarfalha(e);
    }
    return true;
}

QString resumocaixa(const ListModel &lista)
{
    Money atual, inicio, movimento;
    QString t;
    for (int r = 0; r < lista.rowCount(); ++r) {
        // Columns 1 and 3 are the current and opening balances as listed text. For example,
        // current 1500 and opening 1000 give a movement of 500 in the row's lines, and add 1500,
        // 1000 and 500 to the three totals.
        const Money c = fmt::toMoney(lista.text(r, 1));
        const Money o = fmt::toMoney(lista.text(r, 3));
        const Money m = c - o;
        t += "Caixa/Banco: " + lista.text(r, 0) + "(" + lista.text(r, 2) + ")" + kCrLf;
        t +=
            "O saldo neste banco inicio com R$ " + (o.overflowed() ? fmt::money(o) : fmt::number(o.toDouble())) + kCrLf;
        t += u("O saldo atual é R$ ") + fmt::money(c) + kCrLf;
        t += u("Movimentação de R$ ") + fmt::money(m) + kCrLf;
        t += "." + kCrLf;
        atual += c;
        inicio += o;
        movimento += m;
    }
    t += u(" > REFERÊNCIAS RÁPIDAS") + kCrLf + "." + kCrLf;
    t += "Valor total em caixa/banco" + kCrLf + "R$ " + fmt::money(atual) + kCrLf + kCrLf;
    t += "Valor total de inicio em caixa/banco" + kCrLf + "R$ " + fmt::money(inicio) + kCrLf + kCrLf;
    // The last total gets no CR LF, so the text ends without a break.
    t += u("Saldo total de movimentação ") + kCrLf + "R$ " + fmt::money(movimento);
    return t;
}

QString montarresumocaixa(ListView &lista)
{
    const int n = lista.listModel()->rowCount();
    // Only a list with at least one row gets a selection. An empty list keeps its selection and
    // gives a summary with zero totals.
    if (n > 0)
        lista.selectRow(n - 1);
    return resumocaixa(*lista.listModel());
}

} // namespace modcontas
