// SPDX-License-Identifier: GPL-3.0-or-later
#include "candidate_space.h"
#include "generator/equation_generator.h"
#include "generator/random_source.h"
#include "tests/support/equation_reading.h"

#include <QTest>

#include <cmath>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>

namespace {

constexpr int SampleSize = 1'000'000;
// A share may stray this many binomial standard errors from its exact value.
constexpr double Tolerance = 5.0;

// The outcomes whose shares are compared: 0..9 stand for the factors -5..-1 and 1..5.
enum Outcome : int
{
    NoSolution = 10,
    InfiniteSolutions,
    SolutionZero,
    OutcomeCount
};

int FactorOutcome(std::int32_t a)
{
    return a < 0 ? a + 5 : a + 4;
}

} // namespace

// Samples many equations from one seed and compares the shares of the outcomes with their exact
// probabilities, worked out over the whole space from the drawing process: the factor starts as
// 1 with probability 13/22 and as each other value with 1/22, every attempt draws b, c, d, e
// uniformly, a zero b or d drops the factor to 1 for good, and the loop ends at the first attempt
// that IsAccepted lets through.
class EquationStatisticsTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void exactSharesAgreeWithTheDocumentedFigures_data();
    void exactSharesAgreeWithTheDocumentedFigures();
    void everyTextIsOneOfTheSpace();
    void shares_data();
    void shares();

private:
    std::unordered_map<std::string, Equation> m_space;
    double m_exact[OutcomeCount] = {};
    long m_counts[OutcomeCount] = {};
    long m_strangers = 0;
    long m_wrongSolutions = 0;
    std::string m_firstStranger;
};

void EquationStatisticsTest::initTestCase()
{
    constexpr double Tuples = 21.0 * 21.0 * 21.0 * 21.0;
    constexpr double DropTuples = Tuples - 20.0 * 20.0 * 21.0 * 21.0; // b = 0 or d = 0

    // Accepted tuples per factor, those that keep a factor other than 1 (b and d not 0), and
    // those the factor 1 accepts after a drop.
    std::map<std::int32_t, double> accepted;
    double acceptedAfterDrop = 0;
    Equation eq = FirstCandidate();
    do {
        if (!IsAccepted(eq))
            continue;
        m_space.emplace(EquationText(eq), eq);
        const bool drops = eq.b == 0 || eq.d == 0;
        if (eq.a == 1 || !drops)
            accepted[eq.a] += 1;
        if (eq.a == 1 && drops)
            acceptedAfterDrop += 1;
    } while (NextCandidate(eq));
    QCOMPARE(m_space.size(), std::size_t{290600});

    // Starting from a factor k other than 1, an attempt ends the loop on one of the accepted[k]
    // tuples, or drops the factor on one of the DropTuples, else it repeats. So each of those
    // outcomes has the probability 1/(accepted[k] + DropTuples), and a drop that is not itself
    // accepted leads on to the factor 1, which takes each of its accepted tuples alike.
    std::map<std::int32_t, double> startShare;
    for (std::int32_t k = -5; k <= 5; ++k)
        if (k != 0)
            startShare[k] = k == 1 ? 13.0 / 22.0 : 1.0 / 22.0;
    double viaFactorOne = startShare[1];
    std::map<std::int32_t, double> perTuple;
    double perDropTuple = 0;
    for (const auto& [k, share] : startShare) {
        if (k == 1)
            continue;
        perTuple[k] = share / (accepted[k] + DropTuples);
        perDropTuple += perTuple[k];
        viaFactorOne += perTuple[k] * (DropTuples - acceptedAfterDrop);
    }
    const double perFactorOneTuple = viaFactorOne / accepted[1];

    double total = 0;
    for (const auto& [text, equation] : m_space) {
        double p = 0;
        if (equation.a != 1)
            p = perTuple[equation.a];
        else
            p = perFactorOneTuple + (equation.b == 0 || equation.d == 0 ? perDropTuple : 0.0);
        total += p;
        m_exact[FactorOutcome(equation.a)] += p;
        const SolutionCode solution = EquationSolution(equation);
        if (solution == NO_SOLUTION)
            m_exact[NoSolution] += p;
        else if (solution == INFINITE_SOLUTIONS)
            m_exact[InfiniteSolutions] += p;
        else if (solution == 0)
            m_exact[SolutionZero] += p;
    }
    QVERIFY2(std::abs(total - 1.0) < 1e-9, "the exact probabilities do not add up to 1");

    ReseedRandomSource(20240611);
    std::string text;
    SolutionCode solution = NO_ANSWER;
    for (int i = 0; i < SampleSize; ++i) {
        GenerateEquation(text, solution);
        const auto found = m_space.find(text);
        if (found == m_space.end()) {
            if (m_strangers++ == 0)
                m_firstStranger = text;
            continue;
        }
        // The code against the text itself, read and solved apart from the generator's code.
        const std::optional<Equation> read = ReadEquation(text);
        if (!read || !Solves(*read, solution))
            ++m_wrongSolutions;
        const Equation& equation = found->second;
        ++m_counts[FactorOutcome(equation.a)];
        if (solution == NO_SOLUTION)
            ++m_counts[NoSolution];
        else if (solution == INFINITE_SOLUTIONS)
            ++m_counts[InfiniteSolutions];
        else if (solution == 0)
            ++m_counts[SolutionZero];
    }
}

void EquationStatisticsTest::exactSharesAgreeWithTheDocumentedFigures_data()
{
    QTest::addColumn<int>("outcome");
    QTest::addColumn<double>("share");
    QTest::addColumn<double>("rounding");

    QTest::newRow("factor 1, about 77 %") << FactorOutcome(1) << 0.77 << 0.005;
    QTest::newRow("no solution, about 14 %") << int{NoSolution} << 0.14 << 0.005;
    QTest::newRow("infinitely many, about 0.6 %") << int{InfiniteSolutions} << 0.006 << 0.0005;
    QTest::newRow("solution 0, about 13 %") << int{SolutionZero} << 0.13 << 0.005;
}

void EquationStatisticsTest::exactSharesAgreeWithTheDocumentedFigures()
{
    QFETCH(int, outcome);
    QFETCH(double, share);
    QFETCH(double, rounding);

    QVERIFY2(std::abs(m_exact[outcome] - share) <= rounding,
             qPrintable(QString::number(m_exact[outcome], 'g', 8)));
}

void EquationStatisticsTest::everyTextIsOneOfTheSpace()
{
    QVERIFY2(m_strangers == 0, m_firstStranger.c_str());
    QCOMPARE(m_wrongSolutions, 0L);
}

void EquationStatisticsTest::shares_data()
{
    QTest::addColumn<int>("outcome");

    for (std::int32_t a = -5; a <= 5; ++a)
        if (a != 0)
            QTest::addRow("factor %d", a) << FactorOutcome(a);
    QTest::newRow("no solution") << int{NoSolution};
    QTest::newRow("infinitely many solutions") << int{InfiniteSolutions};
    QTest::newRow("solution 0") << int{SolutionZero};
}

void EquationStatisticsTest::shares()
{
    QFETCH(int, outcome);

    const double exact = m_exact[outcome];
    const double observed = static_cast<double>(m_counts[outcome]) / SampleSize;
    const double standardError = std::sqrt(exact * (1.0 - exact) / SampleSize);
    QVERIFY2(std::abs(observed - exact) <= Tolerance * standardError,
             qPrintable(QStringLiteral("observed %1, exact %2, standard error %3")
                            .arg(observed, 0, 'g', 8)
                            .arg(exact, 0, 'g', 8)
                            .arg(standardError, 0, 'g', 3)));
}

QTEST_GUILESS_MAIN(EquationStatisticsTest)
#include "tst_equation_statistics.moc"
