#include "data/listarbancario.h"
#include "platform/ui.h"

#include "data/conexao.h"
#include "data/formats.h"
#include "data/modcontas.h"
#include "platform/clock.h"

#include <QHash>

namespace modcontas {
namespace {

const char *const kDeposito = "Depósito";
const char *const kRetirada = "Retirada";
const char *const kTransferencia = "Transferência entre contas";

using ui::u;

// A LIKE value that matches the kind whatever its accents (the engine's LIKE
// already ignores case): every vowel, "c" and "n" become the set of their
// accented forms.
QString tipoLike(const QString &kind)
{
    static const QHash<QChar, QString> sets = {{'a', u("[aàáâãäå]")}, {'e', u("[eèéêë]")}, {'i', u("[iìíîï]")},
                                               {'o', u("[oòóôõö]")},  {'u', u("[uùúûü]")}, {'c', u("[cç]")},
                                               {'n', u("[nñ]")}};
    QString out;
    for (QChar c : fmt::semAcento(kind)) {
        const auto it = sets.constFind(c);
        out += it == sets.cend() ? QString(c) : *it;
    }
    return out;
}

// The kind box's value as the statement's kind, or empty for "Todos os dados"
// and texts outside the box's list (compared exactly).
QString kindOf(const QString &tipo)
{
    if (tipo == QLatin1String("Retiradas"))
        return u(kRetirada);
    if (tipo == u("Depósitos"))
        return u(kDeposito);
    if (tipo == u("Transferências"))
        return u(kTransferencia);
    return {};
}

QString orderOf(const QString &organizar)
{
    const QString o = organizar.toLower();
    if (o == QLatin1String("data de cadastro"))
        return QStringLiteral("data");
    if (o == QLatin1String("tipo de movimento"))
        return QStringLiteral("movimento");
    if (o == QLatin1String("valor"))
        return QStringLiteral("valor");
    if (o == QLatin1String("estatus"))
        return QStringLiteral("estatus");
    if (o == QLatin1String("conta origem"))
        return QStringLiteral("origem");
    if (o == QLatin1String("conta destino"))
        return QStringLiteral("destino");
    return {};
}

// The statement of the filters. A period (or, for every date, a kind) that
// the boxes do not offer selects no row.
Sql montar(const FiltroBancario &f)
{
    const QString kind = kindOf(f.tipo);
    // A column outside the box's list orders nothing: the rows come in the
    // table's order. Rows that sort the same come by key in the same
    // direction, so the descending list is the ascending one reversed, as
    // the date index walked either way gave it. The "+" keeps the engine from
    // walking that index for the order: reading the table in its own order
    // and sorting it is several times faster on a big encrypted file.
    const QString column = orderOf(f.organizar);
    const QString direction = f.crescente ? QStringLiteral(" ASC") : QStringLiteral(" DESC");
    const QString order = column.isEmpty() ? QString() : " ORDER BY +" + column + direction + ", rowid" + direction;
    const QString kindPiece = kind.isEmpty() ? QString() : QStringLiteral(" AND (movimento LIKE :tipo)");
    const QDate today = appclock::today();
    const QString periodo = f.periodo.toLower();

    const Sql nenhum{QStringLiteral("SELECT * FROM bancario WHERE 0 = 1"), {}};
    Sql s;
    if (periodo == QLatin1String("todos os dados")) {
        if (!kind.isEmpty())
            s.text = "SELECT * FROM bancario WHERE (movimento LIKE :tipo)";
        else if (f.tipo == QLatin1String("Todos os dados"))
            s.text = "SELECT * FROM bancario";
        else
            return nenhum;
    } else if (periodo == QLatin1String("apenas do dia")) {
        s.text = "SELECT * FROM bancario WHERE (data LIKE :dia)" + kindPiece;
        s.params << fmt::storedDate(today);
    } else if (periodo == QLatin1String("ultimos 7 dias") || periodo == QLatin1String("ultimos 15 dias")) {
        const int days = periodo == QLatin1String("ultimos 7 dias") ? 7 : 15;
        s.text = "SELECT * FROM bancario WHERE data BETWEEN :de AND :ate" + kindPiece;
        s.params << fmt::storedDate(today.addDays(-days)) << fmt::storedDate(today);
    } else if (periodo == u("apenas deste mês")) {
        s.text = "SELECT * FROM bancario WHERE (data LIKE :mes AND data LIKE :ano)" + kindPiece;
        s.params << QStringLiteral("%/%1/%").arg(today.month(), 2, 10, QChar('0'))
                 << QStringLiteral("%%1/%").arg(today.year(), 4, 10, QChar('0'));
    } else if (periodo == QLatin1String("apenas deste ano")) {
        s.text = "SELECT * FROM bancario WHERE (data LIKE :ano)" + kindPiece;
        s.params << QStringLiteral("%%1/%").arg(today.year(), 4, 10, QChar('0'));
    } else {
        return nenhum;
    }
    if (!kind.isEmpty())
        s.params << tipoLike(kind);
    s.text += order;
    return s;
}

} // namespace

TipoMovimento tipomovimento(const QString &movimento)
{
    static const QString deposito = fmt::semAcento(u(kDeposito));
    static const QString retirada = fmt::semAcento(u(kRetirada));
    const QString k = fmt::semAcento(movimento);
    if (k == deposito)
        return TipoMovimento::Deposito;
    if (k == retirada)
        return TipoMovimento::Retirada;
    return TipoMovimento::Transferencia;
}

QString totaisbancarioZero()
{
    return u("Depósitos: R$ 0,00 (0 cad.) - Retiradas: R$ 0,00 (0 cad.) - Transferência: R$ 0,00 (0 cad.)");
}

namespace {

// The sums and counts of the three classes while the rows are walked.
class Totais {
public:
    explicit Totais(const data::RowStore &rows)
        : rows_(rows), mov_(rows.column(QStringLiteral("movimento"))), val_(rows.column(QStringLiteral("valor")))
    {
    }
    void add(int r)
    {
        // Few distinct kinds: classify each text once, by its stored bytes.
        const QByteArrayView m = rows_.utf8(r, mov_);
        auto it = kinds_.constFind(m);
        if (it == kinds_.cend())
            it = kinds_.insert(m, tipomovimento(rows_.text(r, mov_)));
        const int k = int(*it);
        sums_[k] += rows_.money(r, val_).roundedToCents();
        ++counts_[k];
    }
    QString line() const
    {
        return u("Depósitos: R$ ") + fmt::money(sums_[0]) + " (" + QString::number(counts_[0]) +
               " cad.) - Retiradas: R$ " + fmt::money(sums_[1]) + " (" + QString::number(counts_[1]) +
               u(" cad.) - Transferência: R$ ") + fmt::money(sums_[2]) + " (" + QString::number(counts_[2]) + " cad.)";
    }

private:
    const data::RowStore &rows_;
    int mov_, val_;
    QHash<QByteArrayView, TipoMovimento> kinds_; // views into the rows, alive as long as they are
    Money sums_[3];
    qint64 counts_[3] = {0, 0, 0};
};

} // namespace

QString totaisbancario(const data::RowStore &rows)
{
    Totais t(rows);
    for (int r = 0; r < rows.rows(); ++r)
        t.add(r);
    return t.line();
}

data::Recordset consultarbancario(const FiltroBancario &filtro)
{
    sqlbancario = montar(filtro);
    data::abrirconexao();
    return data::conexao().query(sqlbancario.text, sqlbancario.params);
}

} // namespace modcontas
