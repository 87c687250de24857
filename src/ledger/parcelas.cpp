/*
 * Builds instalment series and writes them to a ledger. Each due date comes from stepping the
 * previous one with passo, by a month or by a fixed number of days, so vencimentos,
 * ultimoVencimento and the insert loop in salvar all produce the same dates. salvar refuses a bad
 * start date, a bad value or a final due date out of range before it opens its transaction. It
 * then inserts one row per instalment.
 */
#include "ledger/parcelas.h"

#include "data/formats.h"

#include <algorithm>
#include <cmath>

namespace parcelas {

QDate passo(const QDate &d, bool mensal, qint64 dias)
{
    // addMonths takes the month's last day when the day is missing; the next
    // month starts from that clamped date.
    return mensal ? d.addMonths(1) : d.addDays(dias);
}

QList<QDate> vencimentos(const QDate &inicio, qint64 count, bool mensal, qint64 dias)
{
    QList<QDate> out;
    QDate d = inicio;
    // An invalid date is appended once and then ends the loop, so the list can be shorter than
    // count and end with that invalid date.
    for (qint64 i = 1; i <= count && d.isValid(); ++i)
        out << (d = passo(d, mensal, dias));
    return out;
}

QDate ultimoVencimento(const QDate &inicio, qint64 count, bool mensal, qint64 dias)
{
    // This is one multiplication: 12 instalments 30 days apart end 360 days after inicio. salvar
    // passes count and dias of at most 1e9 each, so the product fits in qint64.
    if (!mensal)
        return inicio.addDays(count * dias);
    // Monthly steps from a day that some month lacks clamp once and keep the
    // clamped day; stepping one by one is exact and stops past the last year.
    QDate d = inicio;
    // The loop stops at the first date that fmt::dataValida refuses and returns it, so a series
    // that runs too far fails the caller's check without walking all count steps.
    for (qint64 i = 0; i < count && fmt::dataValida(d); ++i)
        d = passo(d, true, dias);
    return d;
}

qint64 quantas(double n)
{
    if (!std::isfinite(n) || n < 1)
        return 0;
    // NaN, infinity and anything below 1 give 0 instalments. The cap keeps the cast within qint64,
    // and 2.5 gives 2.
    return qint64(std::min(std::floor(n), 1e9));
}

QString informacoes(const QString &info, qint64 i, double n)
{
    return info.trimmed() + ' ' + QStringLiteral(" - Parcela ") + fmt::number(double(i)) + QStringLiteral(" de ") +
           fmt::number(n);
}

QString validar(double n, double dias)
{
    // The test is written as !(n >= 1) so that a NaN from unreadable text is refused too.
    if (!(n >= 1))
        return QStringLiteral("O número de parcelas não pode ser menor que 1!");
    if (!(dias >= 1))
        return QStringLiteral("Os dias entre as parcelas não pode ser menor que 1!");
    return {};
}

QString textoMaxParcelas()
{
    return QStringLiteral("O número de parcelas não pode ser maior que %1!").arg(kMaxParcelas);
}

QStringList emBranco(const Entrada &e)
{
    QStringList out;
    if (e.descricao.trimmed().isEmpty())
        out << QStringLiteral("Descrição");
    if (e.nome.trimmed().isEmpty())
        out << QStringLiteral("Forcenedor/cliente");
    if (e.valor.trimmed().isEmpty())
        out << QStringLiteral("Valor");
    if (!e.data.isValid())
        out << QStringLiteral("Data");
    return out;
}

void salvar(data::Database &db, lancamento::Livro l, const Entrada &e, const std::function<void(qint64)> &progresso)
{
    const double n = fmt::leadingNumber(e.nparcelas);
    const double d = fmt::leadingNumber(e.dias);
    if (!fmt::dataValida(e.data))
        throw data::DbError(QStringLiteral("A data inicial não é uma data válida."));
    const auto valor = fmt::valorDigitado(e.valor);
    if (!valor)
        throw data::DbError(fmt::valorRecusado(QStringLiteral("Valor"), e.valor));
    const qint64 count = quantas(n);
    // This follows the same rule as the count, but 0 is allowed: "-5" and a non-number both give
    // 0, and a day step of 0 repeats the start date on every row.
    const qint64 dias = std::isfinite(d) ? qint64(std::clamp(std::floor(d), 0.0, 1e9)) : 0;
    // The whole series stays within the dates the ledgers hold, or none of it is written.
    const QDate ultima = ultimoVencimento(e.data, count, e.mensal, dias);
    if (!fmt::dataValida(ultima))
        throw data::DbError(
            QStringLiteral("O vencimento da última parcela passaria de %1.").arg(fmt::shownDate(fmt::dataMaxima())));
    const QString tabela = lancamento::tabela(l);
    const QString documento = e.documento.trimmed() + ' ';

    // The commit is reached only after every insert, so a throw from insert or from progresso
    // leaves the transaction uncommitted.
    data::Transaction t(db);
    QDate due = e.data;
    for (qint64 i = 1; i <= count; ++i) {
        // The date is stepped before the insert, so instalment 1 falls one step after e.data,
        // while every row keeps e.data as its entry date.
        due = passo(due, e.mensal, dias);
        if (progresso)
            progresso(i);
        data::insert(db, tabela,
                     {{"estatus", e.estatus},
                      {"origem", e.origem},
                      {lancamento::colunaNome(l), e.nome},
                      {"data", fmt::storedDate(e.data)},
                      {"descricao", e.descricao},
                      {"documento", documento},
                      {"informacoes", informacoes(e.informacoes, i, n)},
                      {"valor", QVariant::fromValue(*valor)},
                      {"vencimento", fmt::storedDate(due)},
                      {"moeda", e.moeda}});
    }
    t.commit();
}

} // namespace parcelas
