/*
 * Checks the fmt formatting and parsing helpers and the Money fixed-point type against
 * Brazilian-style text: comma decimals, dot grouping, "R$" prefixes and dd/MM/yyyy dates. Money
 * holds a signed 64-bit count of units of one ten-thousandth, so parsing "1.234,56" gives 12345600
 * units, and display rounds those units to cents. Most checks are data-driven Qt Test pairs: a
 * slot ending in _data declares columns and rows, and its partner slot fetches each row with
 * QFETCH and runs once per row. Other slots cover overflow, where a marker value absorbs any
 * further arithmetic, and a seeded random sweep of double-to-Money rounding.
 */
#include "data/formats.h"
#include "testenv.h"

#include <cmath>
#include <limits>

// Qt Test runs each private slot in declaration order, and calls a slot ending in _data first to
// supply the rows for the slot of the same name without that suffix.
class FormatsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void money_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("zero") << 0.0 << "0,00";
        QTest::newRow("cents") << 0.5 << "0,50";
        QTest::newRow("thousands") << 1234.56 << "1.234,56";
        QTest::newRow("millions") << 1234567.8 << "1.234.567,80";
        QTest::newRow("third decimal up") << 1234.567 << "1.234,57";
        // Rows expect rounding half away from zero at the cent: 1234.565 goes up to ,57 and -2.345
        // goes to -2,35 rather than toward zero.
        QTest::newRow("half away from zero") << 1234.565 << "1.234,57";
        QTest::newRow("half of a cent") << 0.005 << "0,01";
        // 0.0049 is 49 units, under the 50 needed to round up to a cent, so it shows 0,00.
        QTest::newRow("below half") << 0.0049 << "0,00";
        QTest::newRow("negative half") << -2.345 << "-2,35";
        QTest::newRow("negative") << -1500.0 << "-1.500,00";
        QTest::newRow("exact hundred thousand") << 100000.0 << "100.000,00";
    }
    void money()
    {
        QFETCH(double, value);
        QFETCH(QString, text);
        QCOMPARE(fmt::money(value), text);
    }

    void parseMoney_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<qlonglong>("units");
        // Expected units are the amount times 10000: 1.234,56 becomes 12345600 and "10" becomes
        // 100000.
        QTest::newRow("brazilian") << "1.234,56" << true << 12345600LL;
        QTest::newRow("no grouping") << "1234,5" << true << 12345000LL;
        QTest::newRow("whole") << "10" << true << 100000LL;
        QTest::newRow("currency") << "R$ 1.000,00" << true << 10000000LL;
        QTest::newRow("negative") << "-5,25" << true << -52500LL;
        // Parentheses around an amount make it negative, the same as a leading minus.
        QTest::newRow("parentheses") << "(5,00)" << true << -50000LL;
        // A dot is always read as grouping, so "1234.56" is the whole number 123456, which is
        // 1234560000 units.
        QTest::newRow("dot is grouping") << "1234.56" << true << 1234560000LL;
        // A fifth decimal is rounded into the fourth, so 0,00005 becomes one unit.
        QTest::newRow("fifth decimal rounds") << "0,00005" << true << 1LL;
        QTest::newRow("only comma part") << ",5" << true << 5000LL;
        QTest::newRow("zero text") << "00,00" << true << 0LL;
        QTest::newRow("empty") << "" << false << 0LL;
        QTest::newRow("letters") << "abc" << false << 0LL;
        QTest::newRow("two commas") << "1,2,3" << false << 0LL;
        QTest::newRow("digits and letters") << "12a" << false << 0LL;
    }
    void parseMoney()
    {
        QFETCH(QString, text);
        QFETCH(bool, ok);
        QFETCH(qlonglong, units);
        const auto m = fmt::parseMoney(text);
        QCOMPARE(m.has_value(), ok);
        // Units are compared only when parsing succeeded, because the optional is empty otherwise.
        if (ok)
            QCOMPARE(qlonglong(m->units()), units);
    }

    void moneyRoundTrip()
    {
        // Each text goes through toMoney and back through money unchanged, and "-0,10" keeps its
        // sign.
        for (const char *t : {"0,01", "1.234,57", "999.999.999,99", "-0,10"})
            QCOMPARE(fmt::money(fmt::toMoney(QString::fromUtf8(t))), QString::fromUtf8(t));
        // Cents summed exactly: a float sum would drift.
        Money sum;
        // Each 0.1 is 1000 units, so 1000 additions give exactly 1000000 units, shown as 100,00.
        for (int i = 0; i < 1000; ++i)
            sum += Money::fromDouble(0.1);
        QCOMPARE(fmt::money(sum), QString("100,00"));
    }

    // Sums never wrap: past the type's range they stay at the overflow
    // marker, which is shown as such and read back as itself.
    void moneyOverflow()
    {
        // Starting 5 units below the int64 maximum, adding 10 passes the maximum and subtracting
        // 10 from the negation passes the minimum, while plain subtraction of 10 stays in range.
        const Money big = Money::fromUnits(std::numeric_limits<int64_t>::max() - 5);
        QVERIFY((big + Money::fromUnits(10)).overflowed());
        QVERIFY((-big - Money::fromUnits(10)).overflowed());
        QVERIFY(!(big - Money::fromUnits(10)).overflowed());
        Money total;
        // 99999999999999.99 is about 1e18 units, so ten of them exceed the int64 range of about
        // 9.22e18 units.
        for (int i = 0; i < 10; ++i)
            total += Money::fromDouble(99999999999999.99);
        QVERIFY(total.overflowed());
        // Taking away 5e18 units would bring an exact sum of 1e19 back into range, yet the marker
        // remains, so later steps cannot hide an overflow.
        total -= Money::fromDouble(5e14);
        QVERIFY(total.overflowed()); // it stays there
        QCOMPARE(fmt::money(total), QString("(valor fora do limite)"));
        // parseMoney accepts the marker's own text, with or without the R$ prefix.
        QVERIFY(fmt::parseMoney("R$ (valor fora do limite)")->overflowed());
        QVERIFY(fmt::parseMoney("99999999999999999999")->overflowed());
        // Conversions from out-of-range numbers: a cost of 1e20 units of 2,50.
        QVERIFY(Money::fromDouble(1e20).overflowed());
        // NaN has no amount, so it maps to the marker as well.
        QVERIFY(Money::fromDouble(std::nan("")).overflowed());
        QVERIFY(Money::fromDouble(2.5).times(1e20).overflowed());
        // Turning cents into units multiplies by 100, which takes this cent count past the int64
        // range.
        QVERIFY(Money::fromCents(std::numeric_limits<int64_t>::max() / 10).overflowed());
        // 9.1e14 is 9.1e18 units, still inside the range, and it is shown in full.
        QCOMPARE(fmt::money(Money::fromDouble(9.1e14)), QString("910.000.000.000.000,00"));
    }

    // What a money box accepts is what the column gives back exactly.
    void typedAmounts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown"); // empty: refused
        // The largest accepted typed amount has 13 integer digits; 14 digits are refused even
        // though Money could hold them.
        QTest::newRow("largest") << "9.999.999.999.999,99"
                                 << "9.999.999.999.999,99";
        QTest::newRow("largest negative") << "-9999999999999,99"
                                          << "-9.999.999.999.999,99";
        QTest::newRow("fourteen digits") << "10.000.000.000.000,00"
                                         << "";
        QTest::newRow("the cent that came back wrong") << "99.999.999.999.999,99"
                                                       << "";
        // Extra decimals are rounded to cents, not refused.
        QTest::newRow("rounded to cents") << "1.234,567"
                                          << "1.234,57";
        QTest::newRow("no amount") << "abc"
                                   << "";
    }
    void typedAmounts()
    {
        QFETCH(QString, text);
        QFETCH(QString, shown);
        const auto m = fmt::valorDigitado(text);
        QCOMPARE(m.has_value(), !shown.isEmpty());
        if (m) {
            QCOMPARE(fmt::money(*m), shown);
            // An accepted value must also pass storable().
            QVERIFY(m->storable());
        } else {
            // A refusal message names the field label passed in, here "Valor".
            QVERIFY(fmt::valorRecusado("Valor", text).startsWith("O campo Valor "));
        }
    }

    void quantitiesAndDates()
    {
        // quantidade stops at the comma as leadingNumber does, so "2,5" reads as 2; 12 digits are
        // accepted, while 20 digits and -1e13 are refused.
        QCOMPARE(fmt::quantidade("2,5"), std::optional<double>(2));
        QCOMPARE(fmt::quantidade("999999999999"), std::optional<double>(999999999999.0));
        QVERIFY(!fmt::quantidade("99999999999999999999"));
        QVERIFY(!fmt::quantidade("-1e13"));
        // Valid dates span years 1 through 9999; for a year outside that, storedDate gives an
        // empty string, so no five-digit year is written.
        QVERIFY(fmt::dataValida(QDate(9999, 12, 31)) && fmt::dataValida(QDate(1, 1, 1)));
        QVERIFY(!fmt::dataValida(QDate(10000, 1, 1)) && !fmt::dataValida(QDate(-1, 12, 31)));
        QCOMPARE(fmt::storedDate(QDate(10000, 1, 1)), QString()); // never "10000/01/01"
    }

    void leadingNumber_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("value");
        QTest::newRow("whole") << "2" << 2.0;
        QTest::newRow("comma stops") << "2,5" << 2.0;
        QTest::newRow("point decimal") << "2.5" << 2.5;
        // Blanks are skipped anywhere in the number, so " 1 2" reads as 12; reading stops at the
        // first other character, and text with nothing readable gives 0.
        QTest::newRow("blanks skipped") << " 1 2" << 12.0;
        QTest::newRow("trailing text") << "3 unidades" << 3.0;
        QTest::newRow("negative") << "-4" << -4.0;
        QTest::newRow("empty") << "" << 0.0;
        QTest::newRow("letters") << "abc" << 0.0;
        QTest::newRow("exponent") << "1e3" << 1000.0;
        // An exponent marker with no digits after it is dropped, leaving 7.
        QTest::newRow("dangling exponent") << "7e" << 7.0;
    }
    void leadingNumber()
    {
        QFETCH(QString, text);
        QFETCH(double, value);
        QCOMPARE(fmt::leadingNumber(text), value);
    }

    void number()
    {
        // number uses a comma for decimals and no grouping, and whole values show no decimals.
        QCOMPARE(fmt::number(2), QString("2"));
        QCOMPARE(fmt::number(2.5), QString("2,5"));
        QCOMPARE(fmt::number(-0.125), QString("-0,125"));
        QCOMPARE(fmt::number(1234567), QString("1234567"));
    }

    // Every unit of a large amount is kept.
    void largeAmounts()
    {
        // 899999999999999.0 keeps every digit as 8999999999999990000 units, while
        // 922337203685477.0 is refused even though its exact count, 9223372036854770000, lies
        // below the int64 maximum, so the limit fromDouble applies sits short of the type's edge.
        QCOMPARE(Money::fromDouble(899999999999999.0).units(), 8999999999999990000LL);
        QCOMPARE(Money::fromDouble(-123456789012345.6).units(), -1234567890123456000LL);
        QVERIFY(Money::fromDouble(922337203685477.0).overflowed());
        // All four decimals are kept: 123456789012.3456 becomes 1234567890123456 units.
        QCOMPARE(Money::fromDouble(123456789012.3456).units(), 1234567890123456LL);
    }

    // A value read as a double rounds to four decimals as its decimal text
    // (15 digits) reads, also where a fifth decimal of 5 lies further from the
    // binary value than a small amount's would: millions with a half of a
    // unit, and the cents shown from them.
    void doublesRoundAsTheirText_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<qint64>("units");
        QTest::addColumn<QString>("shown");
        // Traced: 2500000.03495 reads as its text, whose fifth decimal 5 rounds up to 0.0350,
        // giving 25000000350 units; display then rounds 350 units half away to 4 cents, so ,04
        // appears.
        QTest::newRow("millions, half of a cent after rounding") << 2500000.03495 << 25000000350LL << "2.500.000,04";
        QTest::newRow("millions, negative") << -2500000.82495 << -25000008250LL << "-2.500.000,83";
        // 18177999.10135 gives .1014, shown as ,10 because 14 units are under half a cent.
        QTest::newRow("tens of millions") << 18177999.10135 << 181779991014LL << "18.177.999,10";
        QTest::newRow("hundreds of millions") << 760906393.19545 << 7609063931955LL << "760.906.393,20";
        QTest::newRow("small, already exact") << 1234.56785 << 12345679LL << "1.234,57";
        QTest::newRow("stored amount") << 2500000.03 << 25000000300LL << "2.500.000,03";
    }
    void doublesRoundAsTheirText()
    {
        QFETCH(double, value);
        QFETCH(qint64, units);
        QFETCH(QString, shown);
        QCOMPARE(Money::fromDouble(value).units(), units);
        QCOMPARE(fmt::money(Money::fromDouble(value)), shown);
    }
    void doublesRoundAsTheirTextSweep()
    {
        // Every amount of five decimals ending in 5, below 10^10, against its text.
        int differ = 0;
        quint64 seed = 12345;
        for (int i = 0; i < 50000; ++i) {
            // A 64-bit linear congruential step from a fixed seed, so the same 50000 amounts are
            // drawn on every run.
            seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
            // Separate bit ranges of the state give a digit count of 1 to 9, a whole part below 10
            // to that power and four decimals; a final 5 is then appended.
            const int digits = 1 + int((seed >> 33) % 9);
            const qint64 whole = qint64((seed >> 20) % quint64(std::pow(10, digits)));
            const int frac = int((seed >> 7) % 10000);
            const QString typed = QString::number(whole) + ',' + QString::number(frac).rightJustified(4, '0') + '5';
            const double d = QString(typed).replace(',', '.').toDouble();
            // The double is reprinted with 15 significant digits and its dot turned into a comma,
            // because parseMoney treats a dot as grouping; the parsed text is the reference that
            // fromDouble must match.
            const auto text = fmt::parseMoney(QString::number(d, 'g', 15).replace('.', ','));
            QVERIFY(text);
            // Only the first three mismatches are logged, but every one is counted, and any count
            // above zero fails.
            if (Money::fromDouble(d) != *text && ++differ <= 3)
                qWarning() << typed << Money::fromDouble(d).units() << text->units();
        }
        QCOMPARE(differ, 0);
    }

    void plainMoney()
    {
        // plainMoney has no grouping, drops trailing zeros and keeps up to four decimals: 1060/3
        // gives 353,3333, and -5 units give -0,0005.
        QCOMPARE(fmt::plainMoney(Money::fromDouble(1134.5)), QString("1134,5"));
        QCOMPARE(fmt::plainMoney(Money::fromDouble(-250)), QString("-250"));
        QCOMPARE(fmt::plainMoney(Money()), QString("0"));
        QCOMPARE(fmt::plainMoney(Money::fromDouble(1060.0 / 3)), QString("353,3333"));
        QCOMPARE(fmt::plainMoney(Money::fromUnits(-5)), QString("-0,0005"));
        // The lowest unit count is the overflow marker, never a number.
        QCOMPARE(fmt::plainMoney(Money::overflow()), QString("(valor fora do limite)"));
        // One unit above the marker is still a number, the most negative one that can be shown.
        QCOMPARE(fmt::plainMoney(Money::fromUnits(std::numeric_limits<int64_t>::min() + 1)),
                 QString("-922337203685477,5807"));
    }

    void moneyRS()
    {
        QCOMPARE(fmt::moneyRS(Money::fromDouble(1234.5)), QString("R$ 1.234,50"));
        // A negative sign goes before the R$ prefix.
        QCOMPARE(fmt::moneyRS(Money::fromDouble(-12.5)), QString("-R$ 12,50"));
        QCOMPARE(fmt::moneyRS(Money::fromUnits(-49)), QString("R$ 0,00")); // rounds to no cents: no sign
        QCOMPARE(fmt::moneyRS(Money::overflow()), QString("R$ (valor fora do limite)"));
    }

    void withoutAccents()
    {
        // semAcento also lowercases, so DEPÓSITO becomes deposito.
        QCOMPARE(fmt::semAcento(QString::fromUtf8("DEPÓSITO")), QString("deposito"));
        QCOMPARE(fmt::semAcento(QString::fromUtf8("Transferência")), QString("transferencia"));
        QCOMPARE(fmt::semAcento(QString::fromUtf8("Ação")), QString("acao"));
    }

    void dates()
    {
        // Stored dates use yyyy/MM/dd and shown ones dd/MM/yyyy; shownToStored accepts a one-digit
        // day and month and pads them.
        QCOMPARE(fmt::storedToShown("2026/01/05"), QString("05/01/2026"));
        QCOMPARE(fmt::shownToStored("05/01/2026"), QString("2026/01/05"));
        QCOMPARE(fmt::shownToStored("5/1/2026"), QString("2026/01/05"));
        // storedToShown gives back unchanged any text that is not a valid date, as the non-leap 29
        // February and dash-separated rows below also show.
        QCOMPARE(fmt::storedToShown("not a date"), QString("not a date"));
        QCOMPARE(fmt::storedDate(QDate(2024, 2, 29)), QString("2024/02/29"));
        QVERIFY(!fmt::fromStored("2023/02/29").isValid());
        // The range's ends, short stored forms, blanks and near-dates keep their old readings.
        const char *const cases[][2] = {{"0001/01/01", "01/01/0001"}, {"9999/12/31", "31/12/9999"},
                                        {"2024/02/29", "29/02/2024"}, {"2023/02/29", "2023/02/29"},
                                        {"2024/1/5", "05/01/2024"},   {" 2024/01/05 ", "05/01/2024"},
                                        {"2024/13/01", "2024/13/01"}, {"2024-01-05", "2024-01-05"},
                                        {"20a4/01/05", "20a4/01/05"}, {"", ""}};
        // Each pair's stored form is fed to storedToShown; blanks around it are trimmed, and
        // one-digit months and days are accepted.
        for (const auto &c : cases)
            QCOMPARE(fmt::storedToShown(QString::fromLatin1(c[0])), QString::fromLatin1(c[1]));
        // longDate writes the Portuguese weekday, the day without a leading zero, the month name
        // and the year; longTime pads each field to two digits.
        QCOMPARE(fmt::longDate(QDate(2026, 12, 13)), QString::fromUtf8("domingo, 13 de dezembro de 2026"));
        QCOMPARE(fmt::longDate(QDate(2026, 3, 3)), QString::fromUtf8("terça-feira, 3 de março de 2026"));
        QCOMPARE(fmt::longTime(QTime(9, 5, 7)), QString("09:05:07"));
    }
};

FENVORA_TEST_MAIN(FormatsTest)
#include "formats_test.moc"
