#include "ledger/calculos.h"

#include "ledger/parcelas.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace calculos {
namespace {

// A number as an amount, when the money type can hold it.
std::optional<Money> dinheiro(double d)
{
    const Money m = Money::fromDouble(d);
    return m.overflowed() ? std::nullopt : std::optional<Money>(m);
}

// The product of two amounts, rounded to four decimals half away from zero.
std::optional<Money> vezes(Money a, Money b)
{
    const __int128 p = static_cast<__int128>(a.units()) * b.units();
    __int128 q = p / 10000;
    const __int128 r = p % 10000;
    if (2 * (r < 0 ? -r : r) >= 10000)
        q += p < 0 ? -1 : 1;
    if (q > std::numeric_limits<int64_t>::max() || q <= std::numeric_limits<int64_t>::min())
        return std::nullopt;
    return Money::fromUnits(static_cast<int64_t>(q));
}

std::optional<Money> soma(Money a, Money b, bool subtrai)
{
    const Money out = subtrai ? a - b : a + b;
    return out.overflowed() ? std::nullopt : std::optional<Money>(out);
}

QString reais(Money m)
{
    return QStringLiteral("R$ ") + fmt::money(m);
}

// The calendar's range: the first and the last day a date can name.
const QDate kPrimeiroDia(100, 1, 1);
const QDate kUltimoDia(9999, 12, 31);

} // namespace

std::optional<JurosDesconto> jurosdesconto(const QString &total, const QString &porcentagem, bool juros)
{
    const auto v = dinheiro(fmt::leadingNumber(total));
    const auto p = dinheiro(fmt::leadingNumber(porcentagem));
    if (!v || !p)
        return std::nullopt;
    const auto produto = vezes(*v, *p);
    if (!produto)
        return std::nullopt;
    const auto a = dinheiro(produto->toDouble() / 100.0);
    if (!a)
        return std::nullopt;
    const auto novo = soma(*v, *a, !juros);
    if (!novo)
        return std::nullopt;
    return JurosDesconto{reais(*a), reais(*novo)};
}

QString vencimento(const QDate &dia, const QTime &hora)
{
    const QString texto = fmt::shownDate(dia);
    if (hora == QTime(0, 0))
        return texto;
    return texto + ' ' + hora.toString(QStringLiteral("HH:mm:ss"));
}

ResultadoSimulacao simular(const QString &valor, const QString &parcelas, const QString &dias, const QString &juros,
                           bool aomes, const QDate &inicio)
{
    ResultadoSimulacao out;
    const double n = fmt::leadingNumber(parcelas);
    const double v = fmt::leadingNumber(valor);
    const double d = fmt::leadingNumber(dias);
    const double r = fmt::leadingNumber(juros);
    const auto falhar = [](Falha f) {
        ResultadoSimulacao falhou;
        falhou.falha = f;
        return falhou;
    };
    // Before anything else: the schedule has a row per instalment.
    if (!(n <= double(::parcelas::kMaxParcelas)))
        return falhar(Falha::Parcelas);
    if (!inicio.isValid())
        return falhar(Falha::Data);

    const double jurosfixo = v * r / 100.0;
    const double jurosmes = v * (r * n) / 100.0;
    const double total = v + (aomes ? jurosmes : jurosfixo);
    const double jurostotal = aomes ? jurosmes : jurosfixo;

    std::optional<QString> parcela; // the same for every row
    Simulacao &s = out.simulacao;
    for (double i = 1; i <= n; ++i) {
        const double deslocamento = i * d;
        // Beyond some four million days no due date is in the calendar.
        if (!std::isfinite(deslocamento) || std::fabs(deslocamento) > 4.0e6)
            return falhar(Falha::Data);
        // Days and seconds counted apart: a due date is a calendar day and
        // a time of day, whatever the clock changes of the local zone.
        const long long segundos = std::llround(deslocamento * 86400.0);
        long long diasinteiros = segundos / 86400;
        long long resto = segundos % 86400;
        if (resto < 0) {
            resto += 86400;
            --diasinteiros;
        }
        const QDate dia = inicio.addDays(diasinteiros);
        if (!dia.isValid() || dia < kPrimeiroDia || dia > kUltimoDia)
            return falhar(Falha::Data);
        if (!parcela) {
            const auto m = dinheiro(total / n);
            if (!m)
                return falhar(Falha::Valor);
            parcela = QStringLiteral("R$ ") + fmt::plainMoney(*m);
        }
        s.linhas.push_back({QString::number(qint64(i)) + QStringLiteral("ª"),
                            vencimento(dia, QTime(0, 0).addSecs(int(resto))), *parcela});
    }

    const auto t = dinheiro(total);
    const auto j = dinheiro(jurostotal);
    if (!t || !j)
        return falhar(Falha::Valor);
    s.total = fmt::plainMoney(*t);
    s.juros = fmt::plainMoney(*j);
    return out;
}

} // namespace calculos
