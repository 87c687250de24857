#include "data/listas.h"

#include "data/conexao.h"
#include "data/frmcarregando.h"
#include "platform/clock.h"

#include <QApplication>
#include <QSet>
#include <algorithm>
#include <cmath>
#include <memory>

namespace modcontas {

namespace {

// How each ledger differs; the statements are otherwise the same.
struct Ledger {
    const char *table;
    const char *partyColumn; // fornecedor / cliente
    const char *busyTitle;
    int busyMin;
    const char *countWord, *totalWord, *doneWord, *qtyWord;
};

const Ledger &ledger(Livro l)
{
    static const Ledger pagar{"pagar",
                              "fornecedor",
                              "Carregando contas a pagar",
                              0,
                              " cadastros",
                              "Total de despesas: ",
                              "Total pago: ",
                              " - Quantidade de produtos (entrada): "};
    static const Ledger receber{
        "receber",           "cliente",          "Carregando contas a receber",         1, " cadastrados",
        "Total de lucros: ", "Total recebido: ", " - Quantidade de produtos (vendas): "};
    return l == Livro::Pagar ? pagar : receber;
}

QString u(const char *s)
{
    return QString::fromUtf8(s);
}

// A store column found by name, remembered for the next cell of the same store.
class Col {
public:
    explicit Col(const char *name) : name_(QString::fromUtf8(name)) {}
    int operator()(const data::RowStore &s) const
    {
        if (idx_ < 0 || idx_ >= s.columns() || s.names()[idx_] != name_)
            idx_ = s.column(name_);
        return idx_;
    }

private:
    QString name_;
    mutable int idx_ = -1;
};

QString cell(const data::RowStore &s, int r, int c)
{
    return c < 0 ? QString() : s.text(r, c);
}

ListModel::CellText plain(const char *name, const char *suffix = "")
{
    auto col = std::make_shared<Col>(name);
    const QString tail = u(suffix);
    return [col, tail](const data::RowStore &s, int r) { return cell(s, r, (*col)(s)) + tail; };
}

ListModel::CellText date(const char *name)
{
    auto col = std::make_shared<Col>(name);
    return [col](const data::RowStore &s, int r) { return fmt::storedToShown(cell(s, r, (*col)(s))); };
}

// The row's currency symbol, a blank and the amount as "##,##0.00"; only the
// symbol and the blank when the amount has no value.
ListModel::CellText amount(const char *name)
{
    auto moeda = std::make_shared<Col>("moeda");
    auto col = std::make_shared<Col>(name);
    return [moeda, col](const data::RowStore &s, int r) {
        const int c = (*col)(s);
        QString out = cell(s, r, (*moeda)(s)) + ' ';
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

// The number at the start of a quantity as the list shows it. Whole numbers
// are themselves; other values go through their text ("2,5" counts 2).
double leadingQuantity(const data::RowStore &s, int r, int c)
{
    switch (s.type(r, c)) {
    case data::RowStore::Null:
        return 0;
    case data::RowStore::Integer:
        return double(s.integer(r, c));
    default:
        return fmt::leadingNumber(s.text(r, c));
    }
}

} // namespace

FiltrosLista FiltrosLista::padrao(Livro livro)
{
    return {QStringLiteral("Data Cadastro"),
            QStringLiteral("Pendentes e Concluídos"),
            todosbancos(),
            todoscentros(livro),
            todaspessoas(livro),
            QStringLiteral("Todos os dados")};
}

QStringList periodos()
{
    return {QStringLiteral("Todos os dados"),  QStringLiteral("Apenas do dia"),    QStringLiteral("Ultimos 7 dias"),
            QStringLiteral("Ultimos 15 dias"), QStringLiteral("Apenas deste mês"), QStringLiteral("Apenas deste ano"),
            QStringLiteral("Mês anterior"),    QStringLiteral("Próximo mês")};
}

QStringList tiposestatus()
{
    return {QStringLiteral("Pendentes e Concluídos"), QStringLiteral("Pendentes"), QStringLiteral("Concluídos")};
}

QStringList baseados()
{
    return {QStringLiteral("Data Cadastro"), QStringLiteral("Vencimento")};
}

QString todosbancos()
{
    return QStringLiteral("Todos os bancos");
}

QString todoscentros(Livro livro)
{
    return livro == Livro::Pagar ? QStringLiteral("Todos os centros de custos")
                                 : QStringLiteral("Todos os centros de lucros");
}

QString todaspessoas(Livro livro)
{
    return livro == Livro::Pagar ? QStringLiteral("Todos os fornecedores") : QStringLiteral("Todos os clientes");
}

QString colunadata(const FiltrosLista &f)
{
    return f.baseado.toLower() == QStringLiteral("data cadastro") ? QStringLiteral("data")
                                                                  : QStringLiteral("vencimento");
}

Sql montarsql(Livro livro, const FiltrosLista &f, const QDate &hoje)
{
    const Ledger &lg = ledger(livro);
    const QString table = u(lg.table);
    const QString C = colunadata(f);
    const QString tipo = f.tipo.toLower();

    // The filter pieces, always in this order: status, centre, party, account.
    QString S;
    if (tipo == QStringLiteral("pendentes e concluídos"))
        S.clear();
    else if (tipo == QStringLiteral("pendentes"))
        S = QStringLiteral(" and (estatus like 'Pendente') ");
    else
        S = QStringLiteral(" and (estatus like 'Concluído') ");
    QString KFA;
    data::Params names;
    if (f.centro.toLower() != todoscentros(livro).toLower()) {
        KFA += QStringLiteral(" and (descricao like ?) ");
        names << data::likeLiteral(f.centro);
    }
    if (f.pessoa.toLower() != todaspessoas(livro).toLower()) {
        KFA += QStringLiteral(" and (") + u(lg.partyColumn) + QStringLiteral(" like ?) ");
        names << data::likeLiteral(f.pessoa);
    }
    if (f.banco.toLower() != todosbancos().toLower()) {
        KFA += QStringLiteral(" and (origem like ?) ");
        names << data::likeLiteral(f.banco);
    }

    const QString Y = QString::number(hoje.year()).rightJustified(4, '0');
    const QString M = QString::number(hoje.month()).rightJustified(2, '0');
    const QString T = fmt::storedDate(hoje);
    const QString head = QStringLiteral("SELECT * FROM ") + table;
    auto range = [&](const QDate &b1, const QDate &b2) {
        return Sql{head + QStringLiteral(" WHERE ") + data::between(C, ":b1", ":b2") + QStringLiteral(" ") + S + KFA,
                   data::Params{fmt::storedDate(b1), fmt::storedDate(b2)} + names};
    };

    const QString periodo = f.periodo.toLower();
    if (periodo == QStringLiteral("todos os dados")) {
        // The status is the head here, not a piece.
        QString text;
        if (tipo == QStringLiteral("pendentes e concluídos"))
            text = head + QStringLiteral(" where (estatus like '%%')");
        else if (tipo == QStringLiteral("pendentes"))
            text = head + QStringLiteral(" where (estatus like 'Pendente') ");
        else
            text = head + QStringLiteral(" where (estatus like 'Concluído') ");
        return {text + KFA, names};
    }
    if (periodo == QStringLiteral("apenas deste ano"))
        return {head + " where(" + C + " like ?) " + S + KFA, data::Params{"%" + Y + "/%"} + names};
    if (periodo == QStringLiteral("apenas deste mês"))
        return {head + " where(" + C + " like ? AND " + C + " like ?) " + S + KFA,
                data::Params{"%/" + M + "/%", "%" + Y + "/%"} + names};
    if (periodo == QStringLiteral("apenas do dia"))
        return {head + " where(" + C + " like ?) " + S + KFA, data::Params{T} + names};
    if (periodo == QStringLiteral("ultimos 7 dias"))
        return range(hoje.addDays(-7), hoje);
    if (periodo == QStringLiteral("ultimos 15 dias"))
        return range(hoje.addDays(-15), hoje);
    if (periodo == QStringLiteral("mês anterior")) {
        const QDate first(hoje.addMonths(-1).year(), hoje.addMonths(-1).month(), 1);
        return range(first.addMonths(1).addDays(-1), first); // the later bound first
    }
    if (periodo == QStringLiteral("próximo mês")) {
        const QDate first(hoje.addMonths(1).year(), hoje.addMonths(1).month(), 1);
        return range(first.addMonths(1).addDays(-1), first);
    }
    // A period the list does not know selects nothing, so the list and the
    // statement other windows reuse never show a stale selection.
    return {head + QStringLiteral(" where (1 = 0)"), {}};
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

Totais somar(const data::RowStore &s, ProgressBar *barra)
{
    Totais t;
    t.cadastros = s.rows();
    const int valor = s.column(QStringLiteral("valor"));
    const int estatus = s.column(QStringLiteral("estatus"));
    const int qtde = s.column(QStringLiteral("qtde"));
    for (int r = 0; r < s.rows(); ++r) {
        if (barra)
            barra->step();
        if (qtde >= 0)
            t.quantidade += leadingQuantity(s, r, qtde);
        // Counted as shown: whole cents.
        const Money m = valor >= 0 ? s.money(r, valor).roundedToCents() : Money();
        t.total += m;
        if (estatus >= 0 && s.text(r, estatus) == QLatin1String("Pendente"))
            t.pendente += m;
        else
            t.pago += m;
    }
    return t;
}

QString linhatotais(Livro livro, const Totais &t)
{
    const Ledger &lg = ledger(livro);
    if (t.cadastros == 0)
        return QStringLiteral("0") + u(lg.countWord) + "  -  " + u(lg.totalWord) + "0" + "  -  " + u(lg.doneWord) +
               "0" + "  -  Total pendente: " + "0";
    return fmt::number(t.cadastros) + u(lg.countWord) + "  -  " + u(lg.totalWord) + "R$ " + fmt::money(t.total) +
           "  -  " + u(lg.doneWord) + "R$ " + fmt::money(t.pago) + "  -  Total pendente: R$ " + fmt::money(t.pendente) +
           u(lg.qtyWord) + fmt::number(t.quantidade);
}

std::vector<QStringList> nomesusados(const QString &table, const QStringList &columns)
{
    std::vector<QStringList> out(size_t(columns.size()));
    QStringList cols;
    for (const QString &c : columns)
        cols << "[" + c + "]";
    const data::Recordset rs = data::conexao().query("SELECT " + cols.join(", ") + " FROM [" + table + "]");
    const data::RowStore &s = rs.store();
    for (int c = 0; c < columns.size(); ++c) {
        // Distinct texts in the order first met, then in name order; among
        // names that compare equal the last met stays, as the engine's
        // DISTINCT keeps it.
        QSet<QString> seen;
        QStringList names;
        for (int r = 0; r < s.rows(); ++r) {
            if (s.isNull(r, c))
                continue;
            QString t = s.text(r, c);
            if (!seen.contains(t)) {
                seen.insert(t);
                names << std::move(t);
            }
        }
        std::stable_sort(names.begin(), names.end(),
                         [](const QString &a, const QString &b) { return data::collate(a, b) < 0; });
        QStringList &kept = out[size_t(c)];
        for (const QString &n : names) {
            if (!kept.isEmpty() && data::collate(kept.last(), n) == 0)
                kept.last() = n;
            else
                kept << n;
        }
    }
    return out;
}

namespace {

QString listar(Livro livro, const FiltrosLista &f, ListModel &lista)
{
    const Ledger &lg = ledger(livro);
    Sql &stored = livro == Livro::Pagar ? sqlpagar : sqlreceber;
    stored = montarsql(livro, f, appclock::today());

    data::abrirconexao();
    // Ordered by the date column; the "+" keeps the engine from walking the
    // date index for it: reading the table in its own order and sorting is
    // several times faster on a big encrypted file, with the same rows in the
    // same order.
    data::Recordset rs;
    try {
        rs = data::conexao().query((stored.text + " order by +" + colunadata(f)).trimmed(), stored.params);
    } catch (const data::DbError &) {
        rs = data::Recordset(); // no result: shown as an empty list
    }
    lista.clear();
    const data::RowStore &s = rs.store();
    if (s.rows() == 0)
        return linhatotais(livro, Totais{});

    frmcarregando *w = busy::start(u(lg.busyTitle), s.rows(), lg.busyMin);
    const Totais t = somar(s, w->progressobarra);
    lista.setRows(rs.shared());
    QApplication::processEvents();
    busy::finish();
    return linhatotais(livro, t);
}

} // namespace

QString listarpagar(const FiltrosLista &f, ListModel &lista)
{
    return listar(Livro::Pagar, f, lista);
}
QString listarreceber(const FiltrosLista &f, ListModel &lista)
{
    return listar(Livro::Receber, f, lista);
}

} // namespace modcontas
