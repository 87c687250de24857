#pragma once
// Brazilian formats for money, numbers and dates, the same whatever the
// machine's locale.
#include <QDate>
#include <QMetaType>
#include <QString>
#include <QTime>
#include <cstdint>
#include <limits>
#include <optional>

// Fixed-point money with four decimal places.
//
// Arithmetic never wraps. A result beyond the type's range (about
// ±922.337.203.685.477) is the marker Money::overflow(), which every later
// operation keeps: fmt::money shows it as "(valor fora do limite)", the
// database refuses to store it and a total that reached it stays there. So
// money is summed only as Money, never as double or raw units:
//
//   Money total;
//   for (...) total += rs.money("valor").roundedToCents();
//   label->setText("R$ " + fmt::money(total)); // names an overflow, never a wrong sign
//   if (total.overflowed()) ...               // when a window must do more than show it
class Money {
public:
    constexpr Money() = default;
    // Units of 1/10000; the lowest int64 value is the overflow marker.
    static constexpr Money fromUnits(int64_t units)
    {
        Money m;
        m.v_ = units;
        return m;
    }
    // Rounds to four decimals, half away from zero; exact for every amount of
    // up to 15 significant digits. Out of range or not finite: overflow().
    static Money fromDouble(double d);
    static constexpr Money fromCents(int64_t cents)
    {
        int64_t u = 0;
        return __builtin_mul_overflow(cents, int64_t(100), &u) || u == kOverflow ? overflow() : fromUnits(u);
    }
    static constexpr Money overflow() { return fromUnits(kOverflow); }

    constexpr int64_t units() const { return v_; }
    constexpr bool overflowed() const { return v_ == kOverflow; }
    // The nearest double (NaN for the overflow marker).
    double toDouble() const;
    // Rounded to whole cents, half away from zero.
    Money roundedToCents() const;

    // Whether a money column stores the amount and reads it back exactly: at
    // most 15 significant digits, so every amount in cents up to
    // 9.999.999.999.999,99 (maxStored()) and smaller ones with four decimals.
    bool storable() const;
    static constexpr Money maxStored() { return fromUnits(99'999'999'999'999'900); }

    constexpr Money operator+(Money o) const
    {
        int64_t r = 0;
        if (overflowed() || o.overflowed() || __builtin_add_overflow(v_, o.v_, &r) || r == kOverflow)
            return overflow();
        return fromUnits(r);
    }
    constexpr Money operator-(Money o) const { return *this + -o; }
    constexpr Money operator-() const { return overflowed() ? *this : fromUnits(-v_); }
    constexpr Money &operator+=(Money o) { return *this = *this + o; }
    constexpr Money &operator-=(Money o) { return *this = *this - o; }
    // Multiplies by a quantity, rounding to four decimals.
    Money times(double factor) const;
    // The overflow marker orders below every amount.
    constexpr auto operator<=>(const Money &) const = default;
    constexpr bool isZero() const { return v_ == 0; }

private:
    static constexpr int64_t kOverflow = std::numeric_limits<int64_t>::min();
    int64_t v_ = 0;
};
Q_DECLARE_METATYPE(Money)

namespace fmt {

// "##,##0.00": thousands with ".", two decimals after ",", half away from zero.
// Negative amounts get a leading "-"; the overflow marker reads
// "(valor fora do limite)", which parseMoney reads back as the marker.
QString money(Money m);
QString money(double d);
// The R$ form, "R$ ##,##0.00": "R$ 1.234,50", "-R$ 12,50" (the minus first),
// "R$ (valor fora do limite)".
QString moneyRS(Money m);

// Reads Brazilian money text ("1.234,56", "R$ 10", "-5,5"); dots are group
// separators wherever they stand. Empty or unreadable text gives nullopt; an
// amount beyond the type's range gives Money::overflow().
std::optional<Money> parseMoney(const QString &text);
// As parseMoney, with 0 for unreadable text.
Money toMoney(const QString &text);
// The amount of a money box: its text read as an amount and rounded to
// cents, as "##,##0.00" writes it. nullopt when the text is no amount or the
// amount is beyond what a money column stores exactly (Money::maxStored()).
std::optional<Money> valorDigitado(const QString &text);
// Why valorDigitado refused a money box's text: "O campo Valor não contém um
// valor: ..." or "O campo Valor passa do limite de 9.999.999.999.999,99: ...".
QString valorRecusado(const QString &campo, const QString &text);

// The number at the start of a text: blanks are skipped, a point is the only
// decimal sign, reading stops at the first character that cannot continue the
// number ("2,5" gives 2; "abc" gives 0).
double leadingNumber(const QString &text);

// The largest quantity a quantity box or column takes (in either sign): a
// stock moved by more is refused.
constexpr double kMaxQuantidade = 999'999'999'999.0;
// The leading number of a quantity text, or nullopt when it is beyond
// kMaxQuantidade (or not finite).
std::optional<double> quantidade(const QString &text);
bool quantidadeValida(double q);

// A number in the general Brazilian form: no grouping, decimal comma, whole
// numbers without decimals ("2", "2,5", "-0,125").
QString number(double d);
// An amount in the general form: no grouping, decimal comma, up to four
// decimals without trailing zeros ("1134,5", "-250", "0", "353,3333"); the
// overflow marker reads "(valor fora do limite)".
QString plainMoney(Money m);

// Lower case without accents: "DEPÓSITO" and "deposito" give the same text.
QString semAcento(const QString &s);

// Dates: stored "yyyy/mm/dd", shown "dd/mm/yyyy". Only the years 0001 to 9999
// have those forms: dataValida() tells whether a date does.
bool dataValida(const QDate &d);
QDate dataMinima(); // 01/01/0001
QDate dataMaxima(); // 31/12/9999
QString storedDate(const QDate &d);
QString shownDate(const QDate &d);
QDate fromStored(const QString &s);
QDate fromShown(const QString &s);
// "yyyy/mm/dd" -> "dd/mm/yyyy"; a text that is not a stored date comes back unchanged.
QString storedToShown(const QString &s);
// "dd/mm/yyyy" -> "yyyy/mm/dd"; unchanged when not a shown date.
QString shownToStored(const QString &s);

// "domingo, 13 de dezembro de 2026"
QString longDate(const QDate &d);
// "14:05:09"
QString longTime(const QTime &t);
QString monthName(int month);       // "janeiro" .. "dezembro"
QString weekdayName(int dayOfWeek); // 1 = "segunda-feira" .. 7 = "domingo"

} // namespace fmt
