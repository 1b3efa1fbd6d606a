// SPDX-License-Identifier: GPL-3.0-or-later
// The answer check's decisions without a window: which answer code the chosen option and the
// typed text give, and the verdict on it. The window tests click the same cases through.

#include "generator/solution_code.h"
#include "trainer/answer_check.h"

#include <QTest>

// Table-driven checks of two calls made in turn on an answer: AnswerCode turns an option and typed
// text into a solution code, and JudgeAnswer compares such a code with the equation's solution.
// QtTest pairs each test slot with the slot of the same name ending in _data and runs it once per
// row, so a failure names its row. The two enums are declared as metatypes because rows carry them
// through QtTest's type-erased columns.
Q_DECLARE_METATYPE(AnswerOption)
Q_DECLARE_METATYPE(Outcome)

class TestAnswerCheck : public QObject
{
    Q_OBJECT

private slots:
    void answerCode_data();
    void answerCode();
    void verdict_data();
    void verdict();
};

namespace {} // namespace

void TestAnswerCheck::answerCode_data()
{
    // Rows stream their values in this column order, and QFETCH finds a column by its name and
    // type, so a change here must be made in answerCode() too.
    QTest::addColumn<AnswerOption>("option");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<SolutionCode>("code");

    const auto One = AnswerOption::One;
    // clang-format off
    QTest::newRow("value")                   << One << "12"          << 12;
    QTest::newRow("negative value")          << One << "-3"          << -3;
    // A hexadecimal prefix is read: 1 * 16 + 15 = 31.
    QTest::newRow("hexadecimal")             << One << "x1F"         << 31;
    QTest::newRow("leading blank")           << One << " 7"          << 7;
    QTest::newRow("nothing typed")           << One << ""            << NO_ANSWER;
    // Blanks are accepted before the number but not after it.
    QTest::newRow("trailing blank")          << One << "7 "          << NO_ANSWER;
    QTest::newRow("letter after the digits") << One << "4a"          << NO_ANSWER;
    // This is 2^32 + 2, which would pass for 2 if the value were cut to 32 bits.
    QTest::newRow("beyond 32 bits")          << One << "4294967298"  << NO_ANSWER;
    // A typed number equal to a reserved code is a number that is no answer, never an option.
    QTest::newRow("typed INFINITE_SOLUTIONS")   << One << "2147483647"  << NO_ANSWER;
    QTest::newRow("INFINITE_SOLUTIONS in hex")  << One << "$7FFFFFFF"   << NO_ANSWER;
    // 31 binary ones make 2^31 - 1 = 2147483647, so the reserved value is refused in every base
    // tried here.
    QTest::newRow("INFINITE_SOLUTIONS in binary") << One << "%" + QString(31, QLatin1Char('1')) << NO_ANSWER;
    QTest::newRow("typed NO_SOLUTION")          << One << "-2147483647" << NO_ANSWER;
    QTest::newRow("NO_SOLUTION in hex")         << One << "-x7fffffff"  << NO_ANSWER;
    QTest::newRow("typed NO_ANSWER")            << One << "1073741823"  << NO_ANSWER;
    QTest::newRow("beside INFINITE_SOLUTIONS")  << One << "2147483646"  << 2147483646;
    // Written as a subtraction because 2147483648 does not fit an int: its negation would have a
    // wider type than the column takes.
    QTest::newRow("beside NO_SOLUTION")         << One << "-2147483648" << -2147483647 - 1;
    QTest::newRow("beside NO_ANSWER")           << One << "1073741824"  << 1073741824;
    // The option decides before the text: a valid 12 counts only under One.
    QTest::newRow("None ignores the value")     << AnswerOption::None     << "12" << NO_SOLUTION;
    QTest::newRow("Infinity ignores the value") << AnswerOption::Infinity << "12" << INFINITE_SOLUTIONS;
    QTest::newRow("no option chosen")           << AnswerOption::Nothing  << "12" << NO_ANSWER;
    // clang-format on
}

void TestAnswerCheck::answerCode()
{
    QFETCH(AnswerOption, option);
    QFETCH(QString, typed);
    QFETCH(SolutionCode, code);

    QCOMPARE(AnswerCode(option, typed.toStdString()), code);
}

void TestAnswerCheck::verdict_data()
{
    QTest::addColumn<SolutionCode>("answer");
    QTest::addColumn<SolutionCode>("solution");
    QTest::addColumn<Outcome>("outcome");
    QTest::addColumn<QString>("text");

    const auto Pass = Outcome::Pass;
    const auto Fail = Outcome::Fail;
    // clang-format off
    QTest::newRow("right value")          << 4                  << 4                  << Pass << "Your solution is correct";
    QTest::newRow("right negative value") << -3                 << -3                 << Pass << "Your solution is correct";
    QTest::newRow("right: no solution")   << NO_SOLUTION        << NO_SOLUTION        << Pass << "Your solution is correct";
    QTest::newRow("right: infinitely many") << INFINITE_SOLUTIONS << INFINITE_SOLUTIONS << Pass << "Your solution is correct";
    QTest::newRow("wrong value")          << 5                  << 4                  << Fail << "Correct solution is: x = 4";
    QTest::newRow("wrong, negative")      << 3                  << -3                 << Fail << "Correct solution is: x = -3";
    QTest::newRow("wrong, zero")          << 1                  << 0                  << Fail << "Correct solution is: x = 0";
    // An unanswered equation fails like a wrong value, and the verdict still gives the solution.
    QTest::newRow("no answer")            << NO_ANSWER          << 4                  << Fail << "Correct solution is: x = 4";
    QTest::newRow("wrong: no solution")   << 4                  << NO_SOLUTION        << Fail << "Correct solution is: No solution";
    QTest::newRow("wrong: infinitely many") << NO_SOLUTION      << INFINITE_SOLUTIONS << Fail << "Correct solution is: Infinity of solutions";
    QTest::newRow("no answer: infinitely many") << NO_ANSWER    << INFINITE_SOLUTIONS << Fail << "Correct solution is: Infinity of solutions";
    // clang-format on
}

void TestAnswerCheck::verdict()
{
    QFETCH(SolutionCode, answer);
    QFETCH(SolutionCode, solution);
    QFETCH(Outcome, outcome);
    QFETCH(QString, text);

    // Both arguments have the same type, so a swap would compile; the wrong value row would catch
    // it by giving x = 5 instead of x = 4.
    const Verdict verdict = JudgeAnswer(answer, solution);
    QCOMPARE(verdict.outcome, outcome);
    QCOMPARE(QString::fromStdString(verdict.text), text);
}

// The moc output is included below because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(TestAnswerCheck)
#include "tst_answer_check.moc"
