#include "data/listas.h"
#include "platform/ui.h"

#include "data/conexao.h"
#include "data/settings.h"
#include "platform/clock.h"

#include <sqlite3.h>

#include <QHash>
#include <algorithm>
#include <cmath>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>
#include <unordered_map>

namespace modcontas {

namespace {

// How each ledger differs; the statements are otherwise the same.
struct Ledger {
    const char *table;
    const char *partyColumn; // fornecedor / cliente
    const char *countWord, *totalWord, *doneWord, *qtyWord;
};

const Ledger &ledger(Livro l)
{
    static const Ledger pagar{"pagar",        "fornecedor",
                              " cadastros",   "Total de despesas: ",
                              "Total pago: ", " - Quantidade de produtos (entrada): "};
    static const Ledger receber{"receber",           "cliente",          " cadastrados",
                                "Total de lucros: ", "Total recebido: ", " - Quantidade de produtos (vendas): "};
    return l == Livro::Pagar ? pagar : receber;
}

using ui::u;

// Hashes stored bytes and looks them up without making a string of them.
struct BytesHash {
    using is_transparent = void;
    size_t operator()(std::string_view v) const { return std::hash<std::string_view>{}(v); }
};

} // namespace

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

FiltrosLista FiltrosLista::padrao(Livro livro)
{
    return {QStringLiteral("Data Cadastro"),
            QStringLiteral("Pendentes e Concluídos"),
            todosbancos(),
            todoscentros(livro),
            todaspessoas(livro),
            QStringLiteral("Todos os dados")};
}

FiltrosLista FiltrosLista::guardados(Livro livro)
{
    namespace k = settings::key;
    const bool p = livro == Livro::Pagar;
    return {padrao(livro).baseado,
            settings::get(p ? k::MostrarP : k::MostrarR),
            settings::get(p ? k::OrigemP : k::OrigemR),
            settings::get(p ? k::CentroDeCusto : k::CentroDeLucro),
            settings::get(p ? k::Fornecedor : k::Cliente),
            settings::get(p ? k::FiltroP : k::FiltroR)};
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

Totais somar(const data::RowStore &s)
{
    Totais t;
    t.cadastros = s.rows();
    const int valor = s.column(QStringLiteral("valor"));
    const int estatus = s.column(QStringLiteral("estatus"));
    const int qtde = s.column(QStringLiteral("qtde"));
    for (int r = 0; r < s.rows(); ++r) {
        if (qtde >= 0)
            t.quantidade += leadingQuantity(s, r, qtde);
        // Counted as shown: whole cents.
        const Money m = valor >= 0 ? s.money(r, valor).roundedToCents() : Money();
        t.total += m;
        if (estatus >= 0 && s.utf8(r, estatus) == QByteArrayView("Pendente"))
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

namespace {

// The distinct names of one column as rows come, each with the place in the
// table of the last row that used it. Texts are looked up by their bytes as
// stored, without a QString of each.
class Vistos {
public:
    void add(const data::RowStore &s, int r, int c, qint64 ordem)
    {
        switch (s.type(r, c)) {
        case data::RowStore::Null:
            return;
        case data::RowStore::Text: {
            const QByteArrayView t = s.utf8(r, c);
            const std::string_view v(t.data(), size_t(t.size()));
            // Rows in a run often repeat a name: the text met last is compared first.
            if (!ultimo_ || ultimo_->first != v) {
                auto it = texts_.find(v);
                if (it == texts_.end())
                    it = texts_.emplace(std::string(v), ordem).first;
                ultimo_ = &*it;
            }
            if (ordem > ultimo_->second)
                ultimo_->second = ordem;
            return;
        }
        default: {
            QString t = s.text(r, c);
            const auto it = others_.find(t);
            if (it == others_.end())
                others_.insert(std::move(t), ordem);
            else if (ordem > *it)
                *it = ordem;
        }
        }
    }

    // In name order. Among names that compare equal (letter case apart) the
    // engine's DISTINCT keeps the spelling of the last row in the table that
    // has one of them: so does this.
    QStringList names() const
    {
        std::vector<std::pair<qint64, QString>> met;
        met.reserve(texts_.size() + size_t(others_.size()));
        for (const auto &[t, ordem] : texts_)
            met.emplace_back(ordem, QString::fromUtf8(t.data(), qsizetype(t.size())));
        for (auto it = others_.cbegin(); it != others_.cend(); ++it)
            met.emplace_back(it.value(), it.key());
        std::sort(met.begin(), met.end(), [](const auto &a, const auto &b) {
            const int c = data::collate(a.second, b.second);
            return c != 0 ? c < 0 : a.first < b.first;
        });
        QStringList kept;
        for (auto &m : met) {
            if (!kept.isEmpty() && data::collate(kept.last(), m.second) == 0)
                kept.last() = std::move(m.second);
            else
                kept << std::move(m.second);
        }
        return kept;
    }

private:
    std::unordered_map<std::string, qint64, BytesHash, std::equal_to<>> texts_;
    std::pair<const std::string, qint64> *ultimo_ = nullptr; // in texts_, whose entries stay in place
    QHash<QString, qint64> others_;
};

} // namespace

std::vector<QStringList> nomesusados(const QString &table, const QStringList &columns)
{
    QStringList cols;
    for (const QString &c : columns)
        cols << "[" + c + "]";
    std::vector<Vistos> seen(size_t(columns.size()));
    qint64 ordem = 0;
    data::conexao().eachRow("SELECT " + cols.join(", ") + " FROM [" + table + "]",
                            [&seen, &ordem](const data::RowStore &s) {
                                for (int c = 0; c < s.columns(); ++c)
                                    seen[size_t(c)].add(s, 0, c, ordem);
                                ++ordem;
                            });
    std::vector<QStringList> out;
    for (const Vistos &v : seen)
        out.push_back(v.names());
    return out;
}

std::vector<QStringList> nomesusados(const data::RowStore &rows, const std::vector<int> &order,
                                     const QStringList &columns)
{
    std::vector<int> cols;
    for (const QString &c : columns)
        cols.push_back(rows.column(c));
    // The key numbers the rows in the order the table keeps them.
    const int key = rows.column(QStringLiteral("código"));
    // Each column on a thread of its own: a big list opens its window sooner.
    std::vector<QStringList> out(cols.size());
    std::vector<std::exception_ptr> falhas(cols.size());
    const auto coluna = [&](size_t c) {
        try {
            if (cols[c] < 0)
                return;
            Vistos seen;
            for (const int r : order)
                seen.add(rows, r, cols[c], key >= 0 ? rows.integer(r, key) : r);
            out[c] = seen.names();
        } catch (...) {
            falhas[c] = std::current_exception();
        }
    };
    std::vector<std::thread> threads;
    if (order.size() >= 10000) {
        try {
            for (size_t c = 1; c < cols.size(); ++c)
                threads.emplace_back(coluna, c);
        } catch (const std::system_error &) {
            // The columns no thread took are done here.
        }
    }
    if (!cols.empty())
        coluna(0);
    for (size_t c = threads.size() + 1; c < cols.size(); ++c)
        coluna(c);
    for (std::thread &t : threads)
        t.join();
    for (const std::exception_ptr &f : falhas)
        if (f)
            std::rethrow_exception(f);
    return out;
}

bool listatudo(Livro livro, const FiltrosLista &f)
{
    return f.periodo.toLower() == QStringLiteral("todos os dados") &&
           f.tipo.toLower() == QStringLiteral("pendentes e concluídos") &&
           f.banco.toLower() == todosbancos().toLower() && f.centro.toLower() == todoscentros(livro).toLower() &&
           f.pessoa.toLower() == todaspessoas(livro).toLower();
}

Marca marca()
{
    data::Database &db = data::conexao();
    const qint64 versao = db.scalar(QStringLiteral("PRAGMA data_version")).toLongLong();
    return {db.serie(), sqlite3_total_changes(db.handle()), versao};
}

QString sqlcontar(Livro livro)
{
    return QStringLiteral("SELECT count(*) FROM ") + u(ledger(livro).table);
}

int contar(Livro livro)
{
    return data::conexao().scalar(sqlcontar(livro)).toInt();
}

namespace {

// The list's order: by the date column, the rows of one date in the table's
// order, so a list read in parts is merged into the same order. The "+" keeps
// the engine from walking the date index for it: reading the table in its own
// order and sorting is several times faster on a big encrypted file, with the
// same rows in the same order.
QString ordemlista(const FiltrosLista &f)
{
    return " order by +" + colunadata(f) + ", rowid";
}

data::Database::Leitura ordenada(const Sql &s, const FiltrosLista &f)
{
    return {(s.text + ordemlista(f)).trimmed(), s.params, {}};
}

} // namespace

data::Recordset consultar(Livro livro, const FiltrosLista &f, Marca *antes)
{
    Sql &stored = livro == Livro::Pagar ? sqlpagar : sqlreceber;
    stored = montarsql(livro, f, appclock::today());
    data::abrirconexao();
    if (antes)
        *antes = marca();
    const data::Database::Leitura l = ordenada(stored, f);
    return data::conexao().query(l.sql, l.params, l.keep);
}

namespace {
// Below this many keys a list reads quicker whole than its second connection opens.
constexpr qint64 kCorte = 10000;
} // namespace

data::Database::Leitura leitura(Livro livro, const FiltrosLista &f)
{
    const Sql s = montarsql(livro, f, appclock::today());
    data::Database::Leitura l = ordenada(s, f);
    // A big table's list is read in two halves at once, the table cut in the
    // middle of its keys, each half sorted as the whole statement sorts; the
    // halves are merged by the date column (a text column: its cells are
    // texts or nulls), the first half first among equal dates, as the order
    // by key puts them.
    const QString table = u(ledger(livro).table);
    l.coluna = colunadata(f);
    l.partes = [s, table, por = ordemlista(f)](data::Database &db) -> std::vector<data::Database::Parte> {
        const data::Recordset r =
            db.query("SELECT (SELECT min(rowid) FROM " + table + "), (SELECT max(rowid) FROM " + table + ")");
        const data::RowStore &k = r.store();
        if (k.rows() != 1 || k.isNull(0, 0) || k.isNull(0, 1) || k.integer(0, 1) - k.integer(0, 0) < kCorte)
            return {};
        const qint64 meio = k.integer(0, 0) + (k.integer(0, 1) - k.integer(0, 0)) / 2;
        return {{s.text + " and rowid <= ?" + por, s.params + data::Params{meio}},
                {s.text + " and rowid > ?" + por, s.params + data::Params{meio}}};
    };
    return l;
}

} // namespace modcontas
