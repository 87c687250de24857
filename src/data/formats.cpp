#include "data/formats.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

int64_t roundDiv(int64_t v, int64_t d)
{
    // Division rounding half away from zero.
    const int64_t q = v / d;
    const int64_t r = v % d;
    if (2 * std::llabs(r) >= d)
        return q + (v < 0 ? -1 : 1);
    return q;
}

// Decimal digits of a text (integer part, fraction) to units of 1/10000,
// rounding the fifth decimal and beyond half away from zero. More digits than
// the type holds give the overflow marker.
Money unitsFromDigits(const QString &intPart, const QString &frac, bool negative)
{
    int64_t units = 0;
    auto push = [&units](int digit) {
        return !__builtin_mul_overflow(units, int64_t(10), &units) &&
               !__builtin_add_overflow(units, int64_t(digit), &units);
    };
    for (QChar c : intPart)
        if (!push(c.unicode() - '0'))
            return Money::overflow();
    QString f = frac;
    int roundDigit = 0;
    if (f.size() > 4) {
        roundDigit = f.at(4).unicode() - '0';
        f.truncate(4);
    }
    while (f.size() < 4)
        f += '0';
    for (QChar c : f)
        if (!push(c.unicode() - '0'))
            return Money::overflow();
    if (roundDigit >= 5 && __builtin_add_overflow(units, int64_t(1), &units))
        return Money::overflow();
    return Money::fromUnits(negative ? -units : units);
}

// Units of a decimal text as printf or to_chars write it ("-1234.5", "5e-05").
Money fromDecimalText(QString s)
{
    const bool neg = s.startsWith('-');
    if (neg)
        s.remove(0, 1);
    int exp = 0;
    const int e = int(s.indexOf(QLatin1Char('e'), 0, Qt::CaseInsensitive));
    if (e >= 0) {
        exp = s.mid(e + 1).toInt();
        s.truncate(e);
    }
    const int dot = int(s.indexOf('.'));
    QString digits = dot < 0 ? s : s.left(dot) + s.mid(dot + 1);
    int whole = (dot < 0 ? int(s.size()) : dot) + exp;
    if (whole > 19)
        return Money::overflow();
    if (whole < 0) {
        digits.prepend(QString(-whole, '0'));
        whole = 0;
    }
    while (digits.size() < whole)
        digits += '0';
    return unitsFromDigits(digits.left(whole), digits.mid(whole), neg);
}

} // namespace

Money Money::fromDouble(double d)
{
    if (!std::isfinite(d) || std::fabs(d) >= 9.2e14)
        return overflow();
    char buf[64];
    if (std::fabs(d) >= 1e10) {
        // Too big for d * 10000 to be exact: the shortest decimal text that
        // reads back as d is the amount that was stored.
        const auto r = std::to_chars(buf, buf + sizeof buf, d);
        return fromDecimalText(QString::fromLatin1(buf, r.ptr - buf));
    }
    const double x = d * 10000.0;
    // Far from a half: the binary value decides as the decimal text would.
    // "Far" grows with the amount: the text keeps 15 digits (up to 5e-15 of
    // x away from d * 10000) and x itself is off by a rounding or two, so a
    // million with a fifth decimal of 5 is not far from a half.
    const double near = 1e-6 + std::fabs(x) * 6e-15;
    if (std::fabs(std::fabs(x - std::trunc(x)) - 0.5) > near)
        return fromUnits(static_cast<int64_t>(std::round(x)));
    // Near a half: decide on the decimal text of the value, as it was typed.
    std::snprintf(buf, sizeof buf, "%.15g", d);
    return fromDecimalText(QString::fromLatin1(buf));
}

double Money::toDouble() const
{
    if (overflowed())
        return std::numeric_limits<double>::quiet_NaN();
    // Below 2^53 the units are exact as a double and the division rounds once.
    constexpr int64_t exact = int64_t(1) << 53;
    if (v_ > -exact && v_ < exact)
        return double(v_) / 10000.0;
    const uint64_t a = v_ < 0 ? uint64_t(0) - uint64_t(v_) : uint64_t(v_);
    char buf[48];
    std::snprintf(buf, sizeof buf, "%s%llu.%04llu", v_ < 0 ? "-" : "", static_cast<unsigned long long>(a / 10000),
                  static_cast<unsigned long long>(a % 10000));
    return std::strtod(buf, nullptr);
}

Money Money::roundedToCents() const
{
    return overflowed() ? *this : fromUnits(roundDiv(v_, 100) * 100);
}

bool Money::storable() const
{
    if (overflowed())
        return false;
    uint64_t a = v_ < 0 ? uint64_t(0) - uint64_t(v_) : uint64_t(v_);
    while (a != 0 && a % 10 == 0)
        a /= 10;
    return a < 1'000'000'000'000'000ULL; // at most 15 significant digits
}

Money Money::times(double factor) const
{
    return overflowed() ? *this : fromDouble(toDouble() * factor);
}

namespace fmt {

namespace {
const QString kForaDoLimite = QStringLiteral("(valor fora do limite)");
} // namespace

QString money(Money m)
{
    if (m.overflowed())
        return kForaDoLimite;
    const int64_t cents = roundDiv(m.units(), 100);
    const bool neg = cents < 0;
    uint64_t a = neg ? uint64_t(-cents) : uint64_t(cents);
    // Written backwards into one buffer: lists and report files show an
    // amount in every row.
    char16_t buf[40];
    char16_t *p = buf + 40;
    *--p = char16_t(u'0' + a % 10);
    a /= 10;
    *--p = char16_t(u'0' + a % 10);
    a /= 10;
    *--p = u',';
    int digits = 0;
    do {
        if (digits > 0 && digits % 3 == 0)
            *--p = u'.';
        *--p = char16_t(u'0' + a % 10);
        a /= 10;
        ++digits;
    } while (a > 0);
    if (neg)
        *--p = u'-';
    return QString(reinterpret_cast<const QChar *>(p), buf + 40 - p);
}

QString money(double d)
{
    return money(Money::fromDouble(d));
}

QString moneyRS(Money m)
{
    const QString s = money(m);
    return s.startsWith('-') ? QStringLiteral("-R$ ") + s.mid(1) : QStringLiteral("R$ ") + s;
}

std::optional<Money> parseMoney(const QString &text)
{
    QString s = text.trimmed();
    if (s.endsWith(kForaDoLimite))
        return Money::overflow();
    bool neg = false;
    if (s.startsWith('(') && s.endsWith(')')) {
        neg = true;
        s = s.mid(1, s.size() - 2).trimmed();
    }
    for (const char *sym : {"R$", "$", "€", "¥", "£"})
        s.remove(QString::fromUtf8(sym));
    s = s.trimmed();
    if (s.startsWith('-')) {
        neg = !neg;
        s = s.mid(1).trimmed();
    } else if (s.startsWith('+')) {
        s = s.mid(1).trimmed();
    } else if (s.endsWith('-')) {
        neg = !neg;
        s.chop(1);
        s = s.trimmed();
    }
    s.remove('.');
    s.remove(' ');
    if (s.isEmpty())
        return std::nullopt;
    const int comma = s.indexOf(',');
    if (comma >= 0 && s.indexOf(',', comma + 1) >= 0)
        return std::nullopt;
    const QString intPart = comma < 0 ? s : s.left(comma);
    const QString frac = comma < 0 ? QString() : s.mid(comma + 1);
    if (intPart.isEmpty() && frac.isEmpty())
        return std::nullopt;
    for (QChar c : intPart + frac)
        if (!c.isDigit() || c.unicode() > '9')
            return std::nullopt;
    return unitsFromDigits(intPart, frac, neg);
}

Money toMoney(const QString &text)
{
    return parseMoney(text).value_or(Money());
}

std::optional<Money> valorDigitado(const QString &text)
{
    const auto m = parseMoney(text);
    if (!m || m->overflowed())
        return std::nullopt;
    // Up to the largest amount in cents that a column gives back exactly.
    const Money c = m->roundedToCents();
    return c <= Money::maxStored() && c >= -Money::maxStored() ? std::optional<Money>(c) : std::nullopt;
}

QString valorRecusado(const QString &campo, const QString &text)
{
    if (parseMoney(text))
        return QStringLiteral("O campo %1 passa do limite de %2: \"%3\".").arg(campo, money(Money::maxStored()), text);
    return QStringLiteral("O campo %1 não contém um valor: \"%2\".").arg(campo, text);
}

bool quantidadeValida(double q)
{
    return std::isfinite(q) && std::fabs(q) <= kMaxQuantidade;
}

std::optional<double> quantidade(const QString &text)
{
    const double q = leadingNumber(text);
    return quantidadeValida(q) ? std::optional<double>(q) : std::nullopt;
}

double leadingNumber(const QString &text)
{
    // Blanks are skipped wherever they stand, as the classic Val did.
    std::string s;
    s.reserve(text.size());
    for (QChar c : text) {
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r')
            continue;
        if (c.unicode() > 127)
            break;
        s += char(c.unicode());
    }
    size_t i = 0;
    std::string num;
    if (i < s.size() && (s[i] == '-' || s[i] == '+'))
        num += s[i++];
    bool digits = false;
    while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) {
        num += s[i++];
        digits = true;
    }
    if (i < s.size() && s[i] == '.') {
        num += s[i++];
        while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) {
            num += s[i++];
            digits = true;
        }
    }
    if (!digits)
        return 0.0;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E' || s[i] == 'd' || s[i] == 'D')) {
        size_t j = i + 1;
        std::string e = "e";
        if (j < s.size() && (s[j] == '-' || s[j] == '+'))
            e += s[j++];
        bool ed = false;
        while (j < s.size() && std::isdigit(static_cast<unsigned char>(s[j]))) {
            e += s[j++];
            ed = true;
        }
        if (ed)
            num += e;
    }
    return std::strtod(num.c_str(), nullptr);
}

QString number(double d)
{
    if (d == 0)
        return QStringLiteral("0");
    QString s = QString::number(d, 'g', 15);
    s.replace('.', ',');
    s.replace(QLatin1String("e+"), QLatin1String("E+"));
    s.replace(QLatin1String("e-"), QLatin1String("E-"));
    return s;
}

QString plainMoney(Money m)
{
    if (m.overflowed())
        return kForaDoLimite;
    const int64_t u = m.units();
    const uint64_t a = u < 0 ? uint64_t(0) - uint64_t(u) : uint64_t(u);
    QString s = QString::number(a / 10000);
    uint64_t frac = a % 10000;
    if (frac != 0) {
        QString f = QString::number(frac).rightJustified(4, '0');
        while (f.endsWith('0'))
            f.chop(1);
        s += ',' + f;
    }
    return (u < 0 ? QStringLiteral("-") : QString()) + s;
}

QString semAcento(const QString &s)
{
    const QString d = s.normalized(QString::NormalizationForm_D);
    QString out;
    out.reserve(d.size());
    for (QChar c : d)
        if (c.category() != QChar::Mark_NonSpacing)
            out += c;
    return out.toCaseFolded();
}

QDate dataMinima()
{
    return QDate(1, 1, 1);
}
QDate dataMaxima()
{
    return QDate(9999, 12, 31);
}
bool dataValida(const QDate &d)
{
    return d.isValid() && d >= dataMinima() && d <= dataMaxima();
}

// A date outside 0001-9999 has no such form: it reads as no date.
QString storedDate(const QDate &d)
{
    return dataValida(d) ? d.toString(QStringLiteral("yyyy/MM/dd")) : QString();
}
QString shownDate(const QDate &d)
{
    if (!dataValida(d))
        return {};
    // Written by hand: lists and report files show a date in every row, and
    // QDate::toString parses its format on every call.
    int y = 0, m = 0, day = 0;
    d.getDate(&y, &m, &day);
    QChar out[10] = {QChar(u'0' + day / 10),      QChar(u'0' + day % 10),     QChar(u'/'),
                     QChar(u'0' + m / 10),        QChar(u'0' + m % 10),       QChar(u'/'),
                     QChar(u'0' + y / 1000 % 10), QChar(u'0' + y / 100 % 10), QChar(u'0' + y / 10 % 10),
                     QChar(u'0' + y % 10)};
    return QString(out, 10);
}

QDate fromStored(const QString &s)
{
    // The stored form "yyyy/mm/dd" read directly; anything else goes through
    // QDate's own reader below.
    if (s.size() == 10 && s[4] == u'/' && s[7] == u'/') {
        int v[8];
        int k = 0;
        for (int i = 0; i < 10 && k < 8; ++i) {
            if (i == 4 || i == 7)
                continue;
            const char16_t c = s[i].unicode();
            if (c < u'0' || c > u'9')
                break;
            v[k++] = c - u'0';
        }
        if (k == 8) {
            const QDate fast(v[0] * 1000 + v[1] * 100 + v[2] * 10 + v[3], v[4] * 10 + v[5], v[6] * 10 + v[7]);
            if (fast.isValid())
                return fast;
        }
    }
    QDate d = QDate::fromString(s.trimmed(), QStringLiteral("yyyy/MM/dd"));
    if (!d.isValid())
        d = QDate::fromString(s.trimmed(), QStringLiteral("yyyy/M/d"));
    return d;
}

QDate fromShown(const QString &s)
{
    QDate d = QDate::fromString(s.trimmed(), QStringLiteral("dd/MM/yyyy"));
    if (!d.isValid())
        d = QDate::fromString(s.trimmed(), QStringLiteral("d/M/yyyy"));
    return d;
}

QString storedToShown(const QString &s)
{
    const QDate d = fromStored(s);
    return d.isValid() ? shownDate(d) : s;
}

QString shownToStored(const QString &s)
{
    const QDate d = fromShown(s);
    return d.isValid() ? storedDate(d) : s;
}

QString monthName(int month)
{
    static const char *const names[] = {"janeiro", "fevereiro", "março",    "abril",   "maio",     "junho",
                                        "julho",   "agosto",    "setembro", "outubro", "novembro", "dezembro"};
    return month >= 1 && month <= 12 ? QString::fromUtf8(names[month - 1]) : QString();
}

QString weekdayName(int dayOfWeek)
{
    static const char *const names[] = {"segunda-feira", "terça-feira", "quarta-feira", "quinta-feira",
                                        "sexta-feira",   "sábado",      "domingo"};
    return dayOfWeek >= 1 && dayOfWeek <= 7 ? QString::fromUtf8(names[dayOfWeek - 1]) : QString();
}

QString longDate(const QDate &d)
{
    if (!d.isValid())
        return {};
    return weekdayName(d.dayOfWeek()) + ", " + QString::number(d.day()) + " de " + monthName(d.month()) + " de " +
           QString::number(d.year());
}

QString longTime(const QTime &t)
{
    return t.toString(QStringLiteral("HH:mm:ss"));
}

} // namespace fmt
