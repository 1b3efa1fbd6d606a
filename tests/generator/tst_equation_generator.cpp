// SPDX-License-Identifier: GPL-3.0-or-later
#include "candidate_space.h"
#include "generator/equation_generator.h"
#include "generator/random_source.h"
#include "tests/support/equation_reading.h"

#include <QTest>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <set>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

// Tests the equation generator by replaying seeded runs, by tables of worked equations and by
// walking every candidate set of coefficients. The seeded tests share one random source, so each
// reseeds it and then draws in the generator's own order. The walk holds IsAccepted against
// ContractBreach, a second statement of the rules, and passes accepted equations on to checks of
// text, rereading and solution. Helpers return a message or nullptr, because QFAIL only returns
// from the function it stands in. toString stays outside the unnamed namespace so that QCOMPARE
// finds it by argument-dependent lookup.
char* toString(const Equation& eq)
{
    return QTest::toString(QStringLiteral("{a %1, b %2, c %3, d %4, e %5}")
                               .arg(eq.a)
                               .arg(eq.b)
                               .arg(eq.c)
                               .arg(eq.d)
                               .arg(eq.e));
}

namespace {

// Its magnitude, 2147483648, is one more than the largest std::int32_t, so text code that simply
// negates a 32-bit value would overflow on it.
constexpr std::int32_t Lowest = std::numeric_limits<std::int32_t>::min();

// One attempt's coefficients, drawn in the generator's order b, c, d, e.
Equation DrawAttempt(std::int32_t a)
{
    Equation eq{a};
    // A draw of 0..20 is shifted to -10..10, so 8 becomes -2. Reordering these four statements
    // would give the coefficients each other's draws.
    eq.b = DrawRandom(21) - 10;
    eq.c = DrawRandom(21) - 10;
    eq.d = DrawRandom(21) - 10;
    eq.e = DrawRandom(21) - 10;
    return eq;
}

// Serves as a fingerprint of where the random source stands: two runs that used up the same draws
// give the same eight values. Taking it advances the source, so a test has to reseed before
// replaying.
std::vector<std::int32_t> NextDraws()
{
    std::vector<std::int32_t> draws;
    for (int i = 0; i < 8; ++i)
        draws.push_back(DrawRandom(21));
    return draws;
}

// Compares with the ASCII digits directly, which keeps it free of the locale and valid for
// negative char values, unlike std::isdigit.
bool IsDigit(char ch)
{
    return ch >= '0' && ch <= '9';
}

// What is wrong with the look of a text, or nullptr.
const char* TextFault(const std::string& text)
{
    // The bounds are those of "x = 0" and "-4(-10x - 10) = -10x - 10".
    if (text.size() < 5 || text.size() > 25)
        return "length outside 5..25";
    if (!std::all_of(text.begin(), text.end(), [](char ch) {
            return IsDigit(ch) || std::string_view("x ()-+=").find(ch) != std::string_view::npos;
        }))
        return "character outside digits, x, blank, parentheses and signs";
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Only the first digit of a run is judged, so the 0 in 10 is not taken for a number of its
        // own.
        const bool numberStarts = IsDigit(text[i]) && (i == 0 || !IsDigit(text[i - 1]));
        if (!numberStarts)
            continue;
        // Without this, the 1 that opens 10x would need telling apart from a forbidden 1x by other
        // means.
        const bool singleDigit = i + 1 == text.size() || !IsDigit(text[i + 1]);
        if (singleDigit && i + 1 < text.size() && text[i + 1] == 'x' &&
            (text[i] == '0' || text[i] == '1'))
            return "coefficient written as 0x, 1x or -1x";
        if (text[i] == '0' && !singleDigit)
            return "number with a leading zero";
        // Catches "x + 0" but lets "x = 0" pass, since there the character before the blank is an
        // equals sign. The test of i keeps both look-backs inside the text.
        if (text[i] == '0' && i >= 2 && text[i - 1] == ' ' &&
            (text[i - 2] == '+' || text[i - 2] == '-'))
            return "constant written as a sign followed by 0";
        if (text[i] == '0' && i >= 1 && text[i - 1] == '-')
            return "zero written as -0";
    }
    if (text.find("+ -") != std::string::npos)
        return "plus sign followed by a minus sign";
    return nullptr;
}

// Whether a side of the text is an x term alone, such as x, -x or 7x.
bool OnlyX(std::string_view side)
{
    // After one minus is removed, -10x leaves "10" before the x and passes; a bare x leaves an
    // empty range, for which all_of is true. Testing ends_with first also keeps end() - 1 valid
    // when the side is empty.
    if (side.starts_with('-'))
        side.remove_prefix(1);
    return side.ends_with('x') &&
           std::all_of(side.begin(), side.end() - 1, [](char ch) { return IsDigit(ch); });
}

// What the equation breaks of the contract for the equations the learner gets, or nullptr.
// Stated over the text the learner sees and by putting values in, not in IsAccepted's terms:
// x on the left, two terms inside any parentheses, not an x term alone on each side, and an
// integer solution where there is exactly one.
const char* ContractBreach(const Equation& eq)
{
    const std::string text = EquationText(eq);
    // The text must contain " = ", as the three characters skipped below are counted from it. Both
    // views point into text and are valid only while it lives.
    const std::size_t equals = text.find(" = ");
    const std::string_view left = std::string_view(text).substr(0, equals);
    const std::string_view right = std::string_view(text).substr(equals + 3);
    if (left.find('x') == std::string_view::npos)
        return "no x on the left";
    if (const std::size_t open = left.find('('); open != std::string_view::npos) {
        // Drops everything up to the opening parenthesis and the closing one at the end: "3(2x)"
        // has size 5 and open 1, which leaves 2 characters, "2x". The blanks in the searches keep
        // the sign of a leading -10x from counting as a second term.
        const std::string_view inside = left.substr(open + 1, left.size() - open - 2);
        if (inside.find(" + ") == std::string_view::npos &&
            inside.find(" - ") == std::string_view::npos)
            return "one term inside parentheses";
    }
    if (OnlyX(left) && OnlyX(right))
        return "an x term alone on each side";
    // The sides differ alike at every x, or are equal at one x only: an integer there lies
    // within |difference at 0| of 0, since the difference changes by at least 1 at each step.
    const std::int64_t atZero = SideDifference(eq, 0);
    // Equal differences at 0 and 1 mean parallel or identical sides, which need no integer
    // solution to be allowed.
    if (atZero == SideDifference(eq, 1))
        return nullptr;
    // The bound can be reached exactly: 5(x + 10) = 4x - 10 differs by 60 at 0 and is solved by
    // -60. For 2x = 1 the reach is 1, and -1, 0 and 1 all fail, so it is a breach.
    const std::int64_t reach = atZero < 0 ? -atZero : atZero;
    for (std::int64_t x = -reach; x <= reach; ++x)
        if (SideDifference(eq, x) == 0)
            return nullptr;
    return "no integer solution";
}

QString Described(const Equation& eq, const std::string& text)
{
    return QString::fromLatin1(toString(eq)) + QStringLiteral(" as \"") +
           QString::fromStdString(text) + QLatin1Char('"');
}

} // namespace

class EquationGeneratorTest : public QObject
{
    Q_OBJECT

private slots:
    // QTest calls a slot's _data partner first, then runs the slot once for each row it added.
    void workedSequence_data();
    void workedSequence();
    void workedDrawsAfterSeedOne();
    void workedDrawsAfterSeedTen();

    void termText_data();
    void termText();
    void acceptedEquation_data();
    void acceptedEquation();
    void rejectedEquation_data();
    void rejectedEquation();

    void widestText();
    void wholeSpace();
};

void EquationGeneratorTest::workedSequence_data()
{
    QTest::addColumn<std::uint32_t>("seed");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QList<int>>("solutions");

    // The u suffix matters: QTest compares the type of each value with its column at run time, and
    // the seed column is unsigned.
    QTest::newRow("seed 1") << 1u
                            << QStringList{"-2x + 4 = -3x - 2", "6x + 5 = 6x + 10",
                                           "8x + 7 = 8x - 9"}
                            << QList<int>{-6, NO_SOLUTION, NO_SOLUTION};
    QTest::newRow("seed 10") << 10u << QStringList{"5x = 7x + 2"} << QList<int>{-1};
}

void EquationGeneratorTest::workedSequence()
{
    QFETCH(std::uint32_t, seed);
    QFETCH(QStringList, texts);
    QFETCH(QList<int>, solutions);

    // Seeded once, outside the loop, so each equation starts from the draws left by the one before
    // it. A wrong number of draws therefore shows up in the later texts.
    ReseedRandomSource(seed);
    for (qsizetype i = 0; i < texts.size(); ++i) {
        // Both outputs start with values that fit no expected result, so a call that leaves them
        // alone or appends to the text fails.
        std::string text = "text of the equation before";
        SolutionCode solution = NO_ANSWER;
        GenerateEquation(text, solution);
        QCOMPARE(QString::fromStdString(text), texts[i]);
        QCOMPARE(solution, solutions[i]);
    }
}

void EquationGeneratorTest::workedDrawsAfterSeedOne()
{
    ReseedRandomSource(1);

    // -2x + 4 = -3x - 2: the coin gives 0, so one draw makes the factor 1.
    QCOMPARE(DrawRandom(2), 0);
    // Three refused attempts are used up here, which makes the next one the fourth. Each call
    // advances the source even though its equation is thrown away.
    for (int i = 0; i < 3; ++i)
        QVERIFY(!IsAccepted(DrawAttempt(1)));
    QCOMPARE(DrawAttempt(1), (Equation{1, -2, -3, 4, -2}));

    // 6x + 5 = 6x + 10: the factor draw gives 0, which becomes 1.
    QCOMPARE(DrawRandom(2), 1);
    // The factor is the draw minus 5, with 0 turned into 1.
    QCOMPARE(DrawRandom(11), 5);
    Equation second;
    // The limit turns a sequence without an accepted equation into a failed comparison below
    // instead of an endless loop.
    for (int i = 0; i < 1000; ++i) {
        second = DrawAttempt(1);
        if (IsAccepted(second))
            break;
    }
    QCOMPARE(second, (Equation{1, 6, 6, 5, 10}));

    // 8x + 7 = 8x - 9: the factor -2 is dropped by the first attempt's d = 0 and stays 1.
    QCOMPARE(DrawRandom(2), 1);
    QCOMPARE(DrawRandom(11), 3);
    const Equation firstAttempt = DrawAttempt(1);
    // Refused even with the factor 1: -9x = 4x + 8 gives -13x = 8, which has no integer solution.
    QCOMPARE(firstAttempt, (Equation{1, -9, 4, 0, 8}));
    QVERIFY(!IsAccepted(firstAttempt));
    const Equation secondAttempt = DrawAttempt(1);
    QCOMPARE(secondAttempt, (Equation{1, 8, 8, 7, -9}));
    QVERIFY(IsAccepted(secondAttempt));
    // Shows that the drop decides the outcome: with -2 kept, -16x - 14 = 8x - 9 gives -24x = 5,
    // and the attempt would be refused.
    QVERIFY(!IsAccepted(Equation{-2, 8, 8, 7, -9}));

    // The generator takes exactly these draws for its three equations.
    const std::vector<std::int32_t> after = NextDraws();
    ReseedRandomSource(1);
    std::string text;
    SolutionCode solution = NO_ANSWER;
    for (int i = 0; i < 3; ++i)
        GenerateEquation(text, solution);
    QCOMPARE(text, std::string("8x + 7 = 8x - 9"));
    QCOMPARE(NextDraws(), after);
}

void EquationGeneratorTest::workedDrawsAfterSeedTen()
{
    ReseedRandomSource(10);

    QCOMPARE(DrawRandom(2), 1);
    QCOMPARE(DrawRandom(11), 3);
    const Equation firstAttempt = DrawAttempt(-2);
    // Here b and d are both nonzero, so the factor stays -2 for the second attempt. The refusal
    // comes from 20x - 6 = -1, whose solution is 1/4.
    QCOMPARE(firstAttempt, (Equation{-2, -10, 0, 3, -1}));
    QVERIFY(!IsAccepted(firstAttempt));
    // Its d = 0 drops the factor to 1, which alone lets the attempt through.
    const Equation secondAttempt = DrawAttempt(-2);
    QCOMPARE(secondAttempt, (Equation{-2, 5, 7, 0, 2}));
    QVERIFY(!IsAccepted(secondAttempt));
    QVERIFY(IsAccepted(Equation{1, 5, 7, 0, 2}));

    const std::vector<std::int32_t> after = NextDraws();
    ReseedRandomSource(10);
    const Equation drawn = DrawEquation();
    QCOMPARE(drawn, (Equation{1, 5, 7, 0, 2}));
    QCOMPARE(NextDraws(), after);
}

void EquationGeneratorTest::termText_data()
{
    // The rows cover the cases where a part is left out or its sign moves: a zero k or m, a
    // coefficient of 1 or -1, and a negative m after an x term, whose minus becomes the operator.
    QTest::addColumn<std::int32_t>("k");
    QTest::addColumn<std::int32_t>("m");
    QTest::addColumn<QString>("text");

    QTest::newRow("zero") << 0 << 0 << "0";
    QTest::newRow("negative constant alone") << 0 << -9 << "-9";
    QTest::newRow("positive constant alone") << 0 << 10 << "10";
    QTest::newRow("x alone") << 1 << 0 << "x";
    QTest::newRow("minus x alone") << -1 << 0 << "-x";
    QTest::newRow("coefficient alone") << 6 << 0 << "6x";
    QTest::newRow("x minus constant") << 1 << -5 << "x - 5";
    QTest::newRow("minus x minus ten") << -1 << -10 << "-x - 10";
    QTest::newRow("negative coefficient plus constant") << -10 << 7 << "-10x + 7";
    QTest::newRow("ten x plus ten") << 10 << 10 << "10x + 10";
    QTest::newRow("lowest 32-bit values") << Lowest << Lowest << "-2147483648x - 2147483648";
}

void EquationGeneratorTest::termText()
{
    QFETCH(std::int32_t, k);
    QFETCH(std::int32_t, m);
    QFETCH(QString, text);

    QCOMPARE(QString::fromStdString(TermText(k, m)), text);
}

void EquationGeneratorTest::acceptedEquation_data()
{
    QTest::addColumn<Equation>("equation");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("solution");

    QTest::newRow("factor -1 as a bare minus, bare right side")
        << Equation{-1, 10, 0, 9, -9} << "-(10x + 9) = -9" << 0;
    QTest::newRow("shortest, solution 0") << Equation{1, 1, 0, 0, 0} << "x = 0" << 0;
    QTest::newRow("shortest, solution 9") << Equation{1, 1, 0, 0, 9} << "x = 9" << 9;
    QTest::newRow("longest") << Equation{-4, -10, -10, -10, -10} << "-4(-10x - 10) = -10x - 10"
                             << -1;
    QTest::newRow("factor 3, negative coefficient inside")
        << Equation{3, -10, -3, 7, -6} << "3(-10x + 7) = -3x - 6" << 1;
    QTest::newRow("minus x on the right")
        << Equation{3, 2, -1, -5, -1} << "3(2x - 5) = -x - 1" << 2;
    // The extremes come from the smallest nonzero difference of x coefficients and the widest gap
    // of constants: 5x + 50 = 4x - 10 gives x = -60, and the next row mirrors it to 60.
    QTest::newRow("lowest solution") << Equation{5, 1, 4, 10, -10} << "5(x + 10) = 4x - 10" << -60;
    QTest::newRow("highest solution")
        << Equation{-5, 1, -4, -10, -10} << "-5(x - 10) = -4x - 10" << 60;
    QTest::newRow("identical sides")
        << Equation{1, 1, 1, 8, 8} << "x + 8 = x + 8" << INFINITE_SOLUTIONS;
    // Sides that look different but agree once multiplied out, so comparing b with c and d with e
    // directly would miss them.
    QTest::newRow("identical once multiplied out, factor -1")
        << Equation{-1, 1, -1, 1, -1} << "-(x + 1) = -x - 1" << INFINITE_SOLUTIONS;
    QTest::newRow("identical once multiplied out, factor -4")
        << Equation{-4, 1, -4, -2, 8} << "-4(x - 2) = -4x + 8" << INFINITE_SOLUTIONS;
    QTest::newRow("parallel, constant only on the right")
        << Equation{1, 1, 1, 0, 3} << "x = x + 3" << NO_SOLUTION;
    QTest::newRow("parallel, constant only on the left")
        << Equation{1, 1, 1, 8, 0} << "x + 8 = x" << NO_SOLUTION;
    QTest::newRow("parallel, factor 1 from the seed 1")
        << Equation{1, 6, 6, 5, 10} << "6x + 5 = 6x + 10" << NO_SOLUTION;
    QTest::newRow("minus x against zero") << Equation{1, -1, 0, 0, 0} << "-x = 0" << 0;
    QTest::newRow("coefficient against zero") << Equation{1, 2, 0, 0, 0} << "2x = 0" << 0;
    QTest::newRow("right side zero") << Equation{1, 1, 0, -5, 0} << "x - 5 = 0" << 5;
    QTest::newRow("right side zero, factor 3") << Equation{3, 1, 0, -9, 0} << "3(x - 9) = 0" << 9;
    QTest::newRow("x on both sides, constant on the right")
        << Equation{1, 5, 7, 0, 2} << "5x = 7x + 2" << -1;
    QTest::newRow("x and constant on both sides")
        << Equation{1, -2, -3, 4, -2} << "-2x + 4 = -3x - 2" << -6;
}

void EquationGeneratorTest::acceptedEquation()
{
    QFETCH(Equation, equation);
    QFETCH(QString, text);
    QFETCH(int, solution);

    QVERIFY(IsAccepted(equation));
    QCOMPARE(QString::fromStdString(EquationText(equation)), text);
    QCOMPARE(EquationSolution(equation), solution);
}

void EquationGeneratorTest::rejectedEquation_data()
{
    QTest::addColumn<Equation>("equation");

    // Refused although every x solves it: the ban on an x term alone on both sides comes before
    // the question of solutions.
    QTest::newRow("x = x") << Equation{1, 1, 1, 0, 0};
    QTest::newRow("2x = 3x") << Equation{1, 2, 3, 0, 0};
    QTest::newRow("2x = 2x") << Equation{1, 2, 2, 0, 0};
    // Its solution would be the integer 2, so only the missing x on the left refuses it. Likewise
    // -(x) = 0 below is solved by 0 and fails on its parentheses alone.
    QTest::newRow("no x on the left: 5 = x + 3") << Equation{1, 0, 1, 5, 3};
    QTest::newRow("no x at all: 3 = 3") << Equation{1, 0, 0, 3, 3};
    QTest::newRow("one term in parentheses: 3(2x) = 6") << Equation{3, 2, 0, 0, 6};
    QTest::newRow("one term in parentheses: -(x) = 0") << Equation{-1, 1, 0, 0, 0};
    QTest::newRow("fraction: 2x = 1") << Equation{1, 2, 0, 0, 1};
    QTest::newRow("negative fraction: 5x = 2x - 1") << Equation{1, 5, 2, 0, -1};
    QTest::newRow("fraction with a factor: -2(-10x + 3) = -1") << Equation{-2, -10, 0, 3, -1};
}

void EquationGeneratorTest::rejectedEquation()
{
    QFETCH(Equation, equation);

    QVERIFY(!IsAccepted(equation));
}

// Coefficients far outside the generator's ranges still give their whole text.
void EquationGeneratorTest::widestText()
{
    // The result has 66 characters, against at most 25 within the generator's ranges, so a length
    // limit fitted to those ranges would cut it short.
    const Equation widest{Lowest, Lowest, Lowest, Lowest, Lowest};
    QCOMPARE(QString::fromStdString(EquationText(widest)),
             "-2147483648(-2147483648x - 2147483648) = -2147483648x - 2147483648");
}

void EquationGeneratorTest::wholeSpace()
{
    std::unordered_set<std::string> texts;
    std::set<SolutionCode> ordinarySolutions;
    // Starting both extremes at 0 loses nothing, since x = 0 is itself an accepted equation
    // without parentheses.
    SolutionCode lowestWithoutParentheses = 0;
    SolutionCode highestWithoutParentheses = 0;
    std::set<std::string> shortest;
    std::size_t longest = 0;

    Equation eq = FirstCandidate();
    do {
        // IsAccepted lets through exactly the candidates that keep the contract.
        const char* breach = ContractBreach(eq);
        if (!IsAccepted(eq)) {
            if (!breach)
                QFAIL(qPrintable(Described(eq, EquationText(eq)) +
                                 QStringLiteral(" is refused, yet keeps the contract")));
            // In a do-while loop, continue jumps to the condition, so NextCandidate still runs and
            // the walk moves on.
            continue;
        }
        const std::string text = EquationText(eq);
        if (breach)
            QFAIL(qPrintable(Described(eq, text) + QStringLiteral(" is accepted, yet has ") +
                             QLatin1String(breach)));
        if (const char* fault = TextFault(text))
            QFAIL(qPrintable(Described(eq, text) + QStringLiteral(": ") + QLatin1String(fault)));
        // ReadEquation returns an optional, and an empty one also compares unequal to eq, so a
        // text that cannot be read fails here too.
        if (ReadEquation(text) != eq)
            QFAIL(qPrintable(Described(eq, text) + QStringLiteral(" reads as another equation")));
        if (!texts.insert(text).second)
            QFAIL(qPrintable(Described(eq, text) + QStringLiteral(" repeats a text")));
        if (text.size() == 5)
            shortest.insert(text);
        longest = std::max(longest, text.size());

        const SolutionCode solution = EquationSolution(eq);
        // Checked before the special codes are skipped, so claims of no solution or infinitely
        // many are tested as well.
        if (!Solves(eq, solution))
            QFAIL(qPrintable(Described(eq, text) +
                             QStringLiteral(": the code %1 is not its solution").arg(solution)));
        // These codes are not values of x and must stay out of the range and the extremes gathered
        // below.
        if (solution == NO_SOLUTION || solution == INFINITE_SOLUTIONS)
            continue;
        if (solution < -60 || solution > 60)
            QFAIL(qPrintable(Described(eq, text) + QStringLiteral(": solution outside -60..60")));
        ordinarySolutions.insert(solution);
        if (eq.a == 1) {
            lowestWithoutParentheses = std::min(lowestWithoutParentheses, solution);
            highestWithoutParentheses = std::max(highestWithoutParentheses, solution);
        }
    } while (NextCandidate(eq));

    // Counts distinct texts, which equals the number of accepted candidates because a repeated
    // text has already failed. A change to the acceptance rules shifts this figure, here and in
    // the statistics test.
    QCOMPARE(texts.size(), std::size_t{290600});

    // There are 121 integers from -60 to 60, so with the range check above this proves that each
    // of them occurs as a solution.
    QCOMPARE(ordinarySolutions.size(), std::size_t{121});
    QCOMPARE(*ordinarySolutions.begin(), -60);
    QCOMPARE(*ordinarySolutions.rbegin(), 60);
    // With the factor 1 the constants differ by at most 20 and the x coefficients by at least 1,
    // so no solution can lie beyond 20 either way.
    QVERIFY(lowestWithoutParentheses >= -20);
    QVERIFY(highestWithoutParentheses <= 20);

    std::set<std::string> singleDigits;
    for (char digit = '0'; digit <= '9'; ++digit)
        singleDigits.insert(std::string("x = ") + digit);
    // Comparing whole sets catches both a missing digit and an unexpected five-character text.
    QCOMPARE(shortest, singleDigits);
    QCOMPARE(longest, std::size_t{25});

    for (const char* produced : {"x - 5 = 0", "3(x - 9) = 0", "-(10x + 9) = -9", "x = 0", "-x = 0",
                                 "2x = 0", "-4(-10x - 10) = -10x - 10"})
        QVERIFY2(texts.count(produced) == 1, produced);
    // Mixes equations the rules refuse with spellings TermText must avoid, such as 1x and + 0.
    for (const char* never : {"x = x", "2x = 3x", "2x = 2x", "3(2x) = 6", "-(x) = 0", "1x = 0",
                              "x + 0 = 0", "0x + 1 = x"})
        QVERIFY2(texts.count(never) == 0, never);
}

// Runs the slots under a QCoreApplication, so the test needs no display.
QTEST_GUILESS_MAIN(EquationGeneratorTest)
#include "tst_equation_generator.moc"
