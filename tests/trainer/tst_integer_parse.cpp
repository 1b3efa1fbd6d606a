// SPDX-License-Identifier: GPL-3.0-or-later
#include "trainer/integer_parse.h"

#include <QTest>

#include <cstdint>
#include <limits>
#include <string>

// The parse takes the same texts the count field and the typed answer hold, so every row is a
// text a user could type.
class TestIntegerParse : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test pairs a test slot with the slot of the same name plus _data and runs the test once
    // for each row that slot adds. Renaming one of the two without the other cuts the test off
    // from its rows.
    void validNumbers_data();
    void validNumbers();
    void invalidNumbers_data();
    void invalidNumbers();
    void conversionMessage_data();
    void conversionMessage();
};

namespace {

// Most invalid texts only need to be rejected; where the code itself matters, the row says it.
constexpr int AnyCode = -1;

// A value no row expects, to see that a failed parse leaves the caller's value alone.
constexpr std::int32_t Untouched = 424242;

} // namespace

// The rows pin the accepted form: blanks or tabs, then an optional sign, then an optional prefix
// ($, x, X, 0x or 0X for hexadecimal, % for binary, & for octal), then at least one digit and
// nothing after it. The length limit and both ends of the 32-bit range are tried at their last
// accepted values.
void TestIntegerParse::validNumbers_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<std::int32_t>("value");

    QTest::newRow("zero") << QByteArray("0") << 0;
    QTest::newRow("decimal") << QByteArray("10") << 10;
    QTest::newRow("plus sign") << QByteArray("+5") << 5;
    QTest::newRow("minus sign") << QByteArray("-5") << -5;
    QTest::newRow("minus zero") << QByteArray("-0") << 0;
    QTest::newRow("leading blanks") << QByteArray("   12") << 12;
    QTest::newRow("leading tabs") << QByteArray("\t\t12") << 12;
    QTest::newRow("blanks and tabs before sign") << QByteArray(" \t -3") << -3;
    QTest::newRow("leading zeros") << QByteArray("007") << 7;
    QTest::newRow("leading zeros negative") << QByteArray("-0042") << -42;
    QTest::newRow("dollar hex") << QByteArray("$1F") << 31;
    QTest::newRow("x hex") << QByteArray("x10") << 16;
    QTest::newRow("X hex") << QByteArray("X10") << 16;
    QTest::newRow("0x hex") << QByteArray("0x10") << 16;
    QTest::newRow("0X hex") << QByteArray("0X10") << 16;
    QTest::newRow("mixed-case hex") << QByteArray("$aBcD") << 0xABCD;
    QTest::newRow("hex leading zeros") << QByteArray("$0010") << 16;
    QTest::newRow("binary") << QByteArray("%101") << 5;
    // In base 8 this is 1 * 8 + 7 = 15, so a parse that ignored the prefix would give 17 instead.
    QTest::newRow("octal") << QByteArray("&17") << 15;
    // The sign stands before the prefix and applies to the whole number: -(1 * 16 + 15) = -31.
    QTest::newRow("signed hex") << QByteArray("-x1f") << -31;
    QTest::newRow("signed binary") << QByteArray("+%11") << 3;
    QTest::newRow("blanks, sign and prefix") << QByteArray("  -0x0A") << -10;
    // 254 zeros and one digit make 255 characters, the longest text accepted. Leading zeros count
    // towards the length although they add nothing to the value.
    QTest::newRow("255 characters") << QByteArray(254, '0') + "7" << 7;
    // Blanks count towards the length too: 250 of them and the five characters of -0012 make 255.
    QTest::newRow("255 characters with blanks") << QByteArray(250, ' ') + "-0012" << -12;
    QTest::newRow("int32 max") << QByteArray("2147483647")
                               << std::numeric_limits<std::int32_t>::max();
    QTest::newRow("int32 min") << QByteArray("-2147483648")
                               << std::numeric_limits<std::int32_t>::min();
    QTest::newRow("int32 max with leading zeros")
        << QByteArray("00000000002147483647") << std::numeric_limits<std::int32_t>::max();
    QTest::newRow("hex int32 max")
        << QByteArray("$7FFFFFFF") << std::numeric_limits<std::int32_t>::max();
    // The magnitude 2147483648 fits only together with the minus sign. The same digits without it
    // are among the rejected rows.
    QTest::newRow("hex int32 min")
        << QByteArray("-$80000000") << std::numeric_limits<std::int32_t>::min();
    // A 1 followed by ten 7s is 2^30 + (2^30 - 1) = 2147483647.
    QTest::newRow("octal int32 max")
        << QByteArray("&17777777777") << std::numeric_limits<std::int32_t>::max();
    QTest::newRow("binary int32 max")
        << QByteArray("%" + QByteArray(31, '1')) << std::numeric_limits<std::int32_t>::max();
}

void TestIntegerParse::validNumbers()
{
    QFETCH(QByteArray, text);
    QFETCH(std::int32_t, value);

    // Starting from a value no row expects also shows that a successful parse stores its result.
    // Starting from 0 would let the "zero" rows pass with nothing written.
    std::int32_t parsed = Untouched;
    QCOMPARE(ParseInteger(text.toStdString(), parsed), 0);
    QCOMPARE(parsed, value);
    // The same text goes through ConvertInteger, which hands back value and error together; an
    // empty error string stands for success there, as the code 0 does for ParseInteger.
    const Conversion conversion = ConvertInteger(text.toStdString());
    QCOMPARE(conversion.error, std::string());
    QCOMPARE(conversion.value, value);
}

// Where a code is given, it is 2 for "5 " and 3 for "12a", the one-based place of the first
// character that does not belong. The empty text and the two out-of-range rows with a code give 1,
// and texts over the length limit give 256.
void TestIntegerParse::invalidNumbers_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("code");

    QTest::newRow("empty") << QByteArray("") << 1;
    QTest::newRow("blanks only") << QByteArray("   ") << AnyCode;
    QTest::newRow("tabs only") << QByteArray("\t\t") << AnyCode;
    QTest::newRow("plus alone") << QByteArray("+") << AnyCode;
    QTest::newRow("minus alone") << QByteArray("-") << AnyCode;
    QTest::newRow("blanks and sign alone") << QByteArray("  -") << AnyCode;
    QTest::newRow("dollar alone") << QByteArray("$") << AnyCode;
    QTest::newRow("x alone") << QByteArray("x") << AnyCode;
    QTest::newRow("X alone") << QByteArray("X") << AnyCode;
    QTest::newRow("0x alone") << QByteArray("0x") << AnyCode;
    QTest::newRow("0X alone") << QByteArray("0X") << AnyCode;
    QTest::newRow("percent alone") << QByteArray("%") << AnyCode;
    QTest::newRow("ampersand alone") << QByteArray("&") << AnyCode;
    QTest::newRow("sign and prefix alone") << QByteArray("-$") << AnyCode;
    QTest::newRow("double minus") << QByteArray("--4") << AnyCode;
    QTest::newRow("plus minus") << QByteArray("+-4") << AnyCode;
    QTest::newRow("two prefixes") << QByteArray("$x1") << AnyCode;
    QTest::newRow("sign after prefix") << QByteArray("$-1") << AnyCode;
    QTest::newRow("trailing blank") << QByteArray("5 ") << 2;
    QTest::newRow("trailing tab") << QByteArray("5\t") << AnyCode;
    QTest::newRow("blank after sign") << QByteArray("- 5") << AnyCode;
    QTest::newRow("blank after prefix") << QByteArray("$ 5") << AnyCode;
    QTest::newRow("blank inside") << QByteArray("1 2") << AnyCode;
    QTest::newRow("leading newline") << QByteArray("\n5") << AnyCode;
    QTest::newRow("decimal point") << QByteArray("1.5") << AnyCode;
    QTest::newRow("decimal comma") << QByteArray("1,5") << AnyCode;
    QTest::newRow("fraction") << QByteArray("1/2") << AnyCode;
    QTest::newRow("exponent") << QByteArray("1e3") << AnyCode;
    QTest::newRow("trailing letter") << QByteArray("12a") << 3;
    QTest::newRow("leading letter") << QByteArray("a12") << AnyCode;
    QTest::newRow("hex digit without prefix") << QByteArray("1F") << AnyCode;
    QTest::newRow("hex letter beyond F") << QByteArray("$1G") << AnyCode;
    QTest::newRow("binary digit 2") << QByteArray("%102") << AnyCode;
    QTest::newRow("octal digit 8") << QByteArray("&18") << AnyCode;
    QTest::newRow("0b is no prefix") << QByteArray("0b101") << AnyCode;
    QTest::newRow("non-ASCII digit") << QByteArray("\xd9\xa3") << AnyCode; // ARABIC-INDIC THREE
    // One character over the limit. The value would be 7, so the length alone is the reason for
    // the rejection.
    QTest::newRow("256 characters") << QByteArray(255, '0') + "7" << 256;
    QTest::newRow("256 blanks") << QByteArray(256, ' ') << 256;
    // The code stays 256 for 300 characters: it does not grow with the length of the text.
    QTest::newRow("300 characters") << QByteArray(299, '0') + "1" << 256;
    QTest::newRow("int32 max + 1") << QByteArray("2147483648") << 1;
    QTest::newRow("int32 min - 1") << QByteArray("-2147483649") << AnyCode;
    QTest::newRow("hex int32 max + 1") << QByteArray("$80000000") << AnyCode;
    QTest::newRow("hex int32 min - 1") << QByteArray("-$80000001") << AnyCode;
    // Hexadecimal digits give a magnitude, not a bit pattern, so this is 4294967295 and out of
    // range rather than -1.
    QTest::newRow("hex all ones") << QByteArray("$FFFFFFFF") << AnyCode;
    // Its low 32 bits are 2: keeping them would read it as a small number.
    QTest::newRow("2^32 + 2") << QByteArray("4294967298") << 1;
    QTest::newRow("int64 max") << QByteArray("9223372036854775807") << AnyCode;
    QTest::newRow("int64 min") << QByteArray("-9223372036854775808") << AnyCode;
    QTest::newRow("uint64 max") << QByteArray("18446744073709551615") << AnyCode;
    // This is 2^64, which wraps to 0 in an unsigned 64-bit sum. A range check made only after such
    // a wrap would take it for a valid number.
    QTest::newRow("uint64 max + 1") << QByteArray("18446744073709551616") << AnyCode;
    QTest::newRow("hex uint64 max") << QByteArray("$FFFFFFFFFFFFFFFF") << AnyCode;
    QTest::newRow("hex uint64 max + 1") << QByteArray("$10000000000000000") << AnyCode;
}

void TestIntegerParse::invalidNumbers()
{
    QFETCH(QByteArray, text);
    QFETCH(int, code);

    std::int32_t parsed = Untouched;
    const int result = ParseInteger(text.toStdString(), parsed);
    // Failure codes are positive, so AnyCode, being -1, cannot clash with a code that a row asks
    // for.
    QVERIFY2(result > 0, qPrintable(QString::number(result)));
    if (code != AnyCode)
        QCOMPARE(result, code);
    // A failed parse must not leave a partial result behind, such as the 12 read from "12a" before
    // the letter stops it.
    QCOMPARE(parsed, Untouched);
    QVERIFY(!ConvertInteger(text.toStdString()).error.empty());
}

// The message quotes the text exactly as given, blanks included, and has the same wording for a
// malformed text and for a number out of range.
void TestIntegerParse::conversionMessage_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("message");

    QTest::newRow("empty") << QByteArray("") << QStringLiteral("\"\" is an invalid integer");
    QTest::newRow("letter") << QByteArray("12a") << QStringLiteral("\"12a\" is an invalid integer");
    QTest::newRow("blanks kept") << QByteArray("  5 ")
                                 << QStringLiteral("\"  5 \" is an invalid integer");
    QTest::newRow("out of range") << QByteArray("99999999999")
                                  << QStringLiteral("\"99999999999\" is an invalid integer");
}

void TestIntegerParse::conversionMessage()
{
    QFETCH(QByteArray, text);
    QFETCH(QString, message);

    QCOMPARE(QString::fromStdString(ConvertInteger(text.toStdString()).error), message);
}

// The guiless main sets up a QCoreApplication, so these tests need no display.
QTEST_GUILESS_MAIN(TestIntegerParse)
#include "tst_integer_parse.moc"
