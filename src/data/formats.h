#pragma once
// Brazilian formats for money, numbers and dates, the same whatever the
// machine's locale.
#include <QDate>
#include <QMetaType>
#include <QString>
#include <QTime>
#include <cstdint>
#include <optional>

// Fixed-point money with four decimal places.
class Money {
public:
    constexpr Money() = default;
    static constexpr Money fromUnits(int64_t units) { Money m; m.v_ = units; return m; }
    // Rounds to four decimals, half away from zero.
    static Money fromDouble(double d);
    static constexpr Money fromCents(int64_t cents) { return fromUnits(cents * 100); }

    constexpr int64_t units() const { return v_; }
    double toDouble() const { return double(v_) / 10000.0; }
    // Rounded to whole cents, half away from zero.
    Money roundedToCents() const;

    constexpr Money operator+(Money o) const { return fromUnits(v_ + o.v_); }
    constexpr Money operator-(Money o) const { return fromUnits(v_ - o.v_); }
    constexpr Money operator-() const { return fromUnits(-v_); }
    Money &operator+=(Money o) { v_ += o.v_; return *this; }
    Money &operator-=(Money o) { v_ -= o.v_; return *this; }
    // Multiplies by a quantity, rounding to four decimals.
    Money times(double factor) const;
    constexpr auto operator<=>(const Money &) const = default;
    constexpr bool isZero() const { return v_ == 0; }

private:
    int64_t v_ = 0;
};
Q_DECLARE_METATYPE(Money)

namespace fmt {

// "##,##0.00": thousands with ".", two decimals after ",", half away from zero.
// Negative amounts get a leading "-".
QString money(Money m);
QString money(double d);

// Reads Brazilian money text ("1.234,56", "R$ 10", "-5,5"); dots are group
// separators wherever they stand. Empty or unreadable text gives nullopt.
std::optional<Money> parseMoney(const QString &text);
// As parseMoney, with 0 for unreadable text.
Money toMoney(const QString &text);

// The number at the start of a text: blanks are skipped, a point is the only
// decimal sign, reading stops at the first character that cannot continue the
// number ("2,5" gives 2; "abc" gives 0).
double leadingNumber(const QString &text);

// A number in the general Brazilian form: no grouping, decimal comma, whole
// numbers without decimals ("2", "2,5", "-0,125").
QString number(double d);
// An amount in the general form: no grouping, decimal comma, up to four
// decimals without trailing zeros ("1134,5", "-250", "0", "353,3333").
QString plainMoney(Money m);

// Lower case without accents: "DEPÓSITO" and "deposito" give the same text.
QString semAcento(const QString &s);

// Dates: stored "yyyy/mm/dd", shown "dd/mm/yyyy".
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
QString monthName(int month); // "janeiro" .. "dezembro"
QString weekdayName(int dayOfWeek); // 1 = "segunda-feira" .. 7 = "domingo"

} // namespace fmt
