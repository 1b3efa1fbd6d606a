// SPDX-License-Identifier: GPL-3.0-or-later
#include "generator/random_source.h"
#include "generator/solution_code.h"
#include "tests/support/error_capture.h"
#include "tests/support/fresh_window.h"
#include "tests/support/seeds.h"
#include "tests/support/window_input.h"
#include "window/handler_guard.h"
#include "window/tform1.h"

#include <QColor>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>

#include <cstdint>
#include <memory>

// Whole runs driven through the window with the user's clicks and keys. The tick counter is
// pinned, so a run draws known equations; each test reads the shown equation's solution from
// window's run and answers it as a user would.

namespace {

// The equations the answer tests need, each the first equation of a run started on its seed.
enum class Pinned
{
    // The letter makes the upper and lower case hexadecimal answers differ.
    Ordinary, // a solution of 10 or more whose hexadecimal form has a letter
    NoSolution,
    Infinite,
    MinusThree,
};

// The lowest seed that gives each kind of equation; a few dozen tries find each.
std::uint32_t SeedFor(Pinned kind)
{
    // A kind that no seed gives yields 0, which initTestCase takes as a failure. A real seed of 0
    // would be refused too.
    const auto find = [](auto wanted) { return FirstSeedWhere(wanted).value_or(0); };
    // Asks for more than a letter somewhere: the last hexadecimal digit must be one. 26 is 1A and
    // passes, as 26 & 0xF is 10; 17 is 11 and fails. The code for infinitely many solutions,
    // 2147483647, ends in F and would pass, so it is excluded by name. The four searches run once,
    // on the first call, and their results are kept.
    static const std::uint32_t ordinary =
        find([](SolutionCode s) { return s >= 10 && s != INFINITE_SOLUTIONS && (s & 0xF) >= 10; });
    static const std::uint32_t noSolution = find([](SolutionCode s) { return s == NO_SOLUTION; });
    static const std::uint32_t infinite =
        find([](SolutionCode s) { return s == INFINITE_SOLUTIONS; });
    static const std::uint32_t minusThree = find([](SolutionCode s) { return s == -3; });
    switch (kind) {
    case Pinned::Ordinary:
        return ordinary;
    case Pinned::NoSolution:
        return noSolution;
    case Pinned::Infinite:
        return infinite;
    case Pinned::MinusThree:
        return minusThree;
    }
    // Reached only with a value outside the enumeration; 0 is the same mark as for a seed not
    // found.
    return 0;
}

// Any fixed seed does for whole runs; the tests read each solution as it is shown.
constexpr std::uint32_t RunSeed = 20240601;

// The background the palette gives a field, which changes when the count is locked.
QColor BaseColor(const QWidget* field)
{
    return field->palette().color(QPalette::Base);
}

} // namespace

// Lets a test table hold the kind as a column and QFETCH read it back. The macro has to stand
// outside any namespace.
Q_DECLARE_METATYPE(Pinned)

class TestRun : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs initTestCase once, and init and cleanup around each test function and each row
    // of its table, so no test sees another's window.
    void initTestCase();
    void init();
    void cleanup();

    void runOfThree();
    void successPercent_data();
    void successPercent();
    void restartTakesNewCount();
    void nextWithoutSolveSkips();
    void skippedLastEquationCannotBeJudged();
    void countFieldLockedDuringRun();
    void invalidCount_data();
    void invalidCount();

    void answerForms_data();
    void answerForms();
    void typingSelectsSolOne();
    void nextClearsTheOptions_data();
    void nextClearsTheOptions();

private:
    // Helpers stand outside the slots, or Qt Test would run them as tests.
    void Click(QAbstractButton* button);
    void FinishRunOfOne();

    std::unique_ptr<TForm1> form;
    // Read by the tick source at each call, so a test may still change it after init, as long as
    // it does so before clicking Start.
    std::uint32_t seed = RunSeed;
    // Counts how often the window asks for a tick, which shows when a run is seeded anew.
    int tickCalls = 0;
    // What was installed before the test, put back by cleanup.
    TickSource previousTicks;
    ErrorReport previousReport = nullptr;
};

void TestRun::initTestCase()
{
    // Stops before any test if a kind was not found; otherwise its rows would run on seed 0 and
    // fail with misleading verdicts.
    for (const Pinned kind :
         {Pinned::Ordinary, Pinned::NoSolution, Pinned::Infinite, Pinned::MinusThree})
        QVERIFY(SeedFor(kind) != 0);
}

void TestRun::init()
{
    // The test object is shared by all the tests, and answerForms changes the seed, so both values
    // are set again.
    seed = RunSeed;
    tickCalls = 0;
    // Installed before the window opens, so a tick taken while opening would be counted as well.
    // The function holds a pointer to this object and must not outlive it.
    previousTicks = SetTickSource([this] {
        ++tickCalls;
        return seed;
    });
    CapturedErrors().clear();
    // Errors from the window's handlers are collected in a list, where the tests can compare their
    // words.
    previousReport = SetErrorReport(&CaptureError);

    form = OpenFreshWindow();
    QVERIFY(form);
}

void TestRun::cleanup()
{
    // The window is destroyed while its tick source and error report are still in place.
    form.reset();
    // Both are put back before the check below, because a failing QVERIFY2 returns at once and
    // would leave them installed.
    SetTickSource(std::move(previousTicks));
    SetErrorReport(previousReport);
    // A test that expects an error takes it out of the list.
    QVERIFY2(CapturedErrors().isEmpty(), qPrintable(CapturedErrors().join(QLatin1Char('\n'))));
}

void TestRun::Click(QAbstractButton* button)
{
    // Sends a real press and release to the middle of the button instead of calling its click(),
    // so the window reacts as it does to a user.
    QTest::mouseClick(button, Qt::LeftButton);
}

// A run of one equation, answered right and evaluated.
void TestRun::FinishRunOfOne()
{
    EnterCount(*form, QStringLiteral("1"));
    Click(form->ButtonStart);
    AnswerShown(*form, true);
    // The same button now reads Evaluation; this click leaves it at Restart, with the count open
    // for input.
    Click(form->ButtonStart);
}

void TestRun::runOfThree()
{
    EnterCount(*form, QStringLiteral("3"));
    // Two right answers around a wrong one show that a mistake neither ends the run nor loses the
    // earlier answer.
    const bool answers[] = {true, false, true};
    for (int n = 1; n <= 3; ++n) {
        // The first click is Start and the later two are Next, all on the same button.
        Click(form->ButtonStart);
        // Only a start reseeds; Next goes on with the same sequence.
        QCOMPARE(tickCalls, 1);
        // Holds for the last equation too: the caption turns to Evaluation only when that equation
        // is judged.
        QCOMPARE(form->ButtonStart->text(), QStringLiteral("Next"));
        QCOMPARE(form->EquNumber->text(), QStringLiteral("Equation %1 / 3").arg(n));
        // Without this, two empty texts would pass the comparison that follows.
        QVERIFY(!form->Run().EquationText().empty());
        QCOMPARE(form->EquEquation->text(), QString::fromStdString(form->Run().EquationText()));
        // The verdict on the previous equation must be gone before the next one is answered.
        QCOMPARE(form->SolCheck->text(), QString());
        QVERIFY(form->ButtonSolve->isEnabled());
        QVERIFY(IsTabStop(*form->SolSolution));
        QVERIFY(form->SolSolution->hasFocus());

        AnswerShown(*form, answers[n - 1]);
        if (answers[n - 1]) {
            QCOMPARE(form->SolCheck->text(), QStringLiteral("Your solution is correct"));
            QCOMPARE(TextColor(*form->SolCheck), Lime);
        } else {
            QVERIFY(form->SolCheck->text().startsWith(QStringLiteral("Correct solution is: ")));
            QCOMPARE(TextColor(*form->SolCheck), Red);
        }
        // An equation is judged once: after the verdict Solve is disabled and the value leaves the
        // tab order until the next equation.
        QVERIFY(!form->ButtonSolve->isEnabled());
        QVERIFY(!IsTabStop(*form->SolSolution));
        QCOMPARE(form->ButtonStart->text(),
                 n < 3 ? QStringLiteral("Next") : QStringLiteral("Evaluation"));
    }

    Click(form->ButtonStart);
    // Two of three is 66.67 percent, and the fraction is cut off, not rounded up to 67.
    QCOMPARE(form->SolCheck->text(), QStringLiteral("Correct answers = 2; Success = 66%"));
    QCOMPARE(TextColor(*form->SolCheck), Lime);
    QCOMPARE(form->ButtonStart->text(), QStringLiteral("Restart"));
    // The evaluation ends the display of the run: progress goes back to zero and the equation is
    // cleared.
    QCOMPARE(form->EquNumber->text(), QStringLiteral("Equation 0 / 0"));
    QCOMPARE(form->EquEquation->text(), QString());
}

void TestRun::successPercent_data()
{
    QTest::addColumn<QString>("count"); // as typed
    QTest::addColumn<int>("correct");
    QTest::addColumn<QString>("evaluation");
    QTest::addColumn<QColor>("color");

    // The arithmetic and its rounding are tst_run_texts'; here the typed count, the
    // answers given and the evaluation as the window shows it, in either colour.
    QTest::newRow("count of one, answered right")
        << "1" << 1 << "Correct answers = 1; Success = 100%" << Lime;
    QTest::newRow("count of one, answered wrong")
        << "1" << 0 << "Correct answers = 0; Success = 0%" << Red;
    // The zeros must not change the count: seven equations are asked, and the progress shows 7,
    // not 007.
    QTest::newRow("count with leading zeros")
        << "007" << 7 << "Correct answers = 7; Success = 100%" << Lime;
}

void TestRun::successPercent()
{
    QFETCH(QString, count);
    QFETCH(int, correct);
    QFETCH(QString, evaluation);
    QFETCH(QColor, color);

    EnterCount(*form, count);
    // Reads "007" as 7, in base ten, for the loop and for the expected progress.
    const int total = count.toInt();
    for (int n = 1; n <= total; ++n) {
        Click(form->ButtonStart);
        QCOMPARE(form->EquNumber->text(), QStringLiteral("Equation %1 / %2").arg(n).arg(total));
        QCOMPARE(form->ButtonStart->text(), QStringLiteral("Next"));
        // Judging the last equation ends the run, whatever the verdict.
        AnswerShown(*form, n <= correct);
    }
    // Appears only after the last verdict, and after a wrong one as well as a right one.
    QCOMPARE(form->ButtonStart->text(), QStringLiteral("Evaluation"));
    Click(form->ButtonStart);
    QCOMPARE(form->SolCheck->text(), evaluation);
    QCOMPARE(TextColor(*form->SolCheck), color);
    QCOMPARE(form->ButtonStart->text(), QStringLiteral("Restart"));
}

void TestRun::restartTakesNewCount()
{
    EnterCount(*form, QStringLiteral("2"));
    // Both answers are right, so a count of correct answers that survived the restart would show
    // in the next evaluation.
    for (int n = 0; n < 2; ++n) {
        Click(form->ButtonStart);
        AnswerShown(*form, true);
    }
    Click(form->ButtonStart);
    QCOMPARE(form->ButtonStart->text(), QStringLiteral("Restart"));

    // The evaluation selects the old count, so typing replaces it.
    QTest::keyClicks(form->EquTotal, QStringLiteral("3"));
    // Without the selection the old 2 would still be in the field beside the 3.
    QCOMPARE(form->EquTotal->text(), QStringLiteral("3"));
    Click(form->ButtonStart);
    // One tick for the first run and one for the restart; the Next between them took none.
    QCOMPARE(tickCalls, 2);
    QCOMPARE(form->EquNumber->text(), QStringLiteral("Equation 1 / 3"));
    QCOMPARE(form->ButtonStart->text(), QStringLiteral("Next"));
    QCOMPARE(form->SolCheck->text(), QString());

    // The last run's two correct answers do not carry over.
    AnswerShown(*form, false);
    for (int n = 2; n <= 3; ++n) {
        Click(form->ButtonStart);
        QCOMPARE(form->EquNumber->text(), QStringLiteral("Equation %1 / 3").arg(n));
        AnswerShown(*form, false);
    }
    Click(form->ButtonStart);
    // Had the two earlier answers been kept, this would read 2 correct and 66%.
    QCOMPARE(form->SolCheck->text(), QStringLiteral("Correct answers = 0; Success = 0%"));
}

// A value typed but not solved is no answer: Next clears it unjudged.
void TestRun::nextWithoutSolveSkips()
{
    EnterCount(*form, QStringLiteral("3"));
    Click(form->ButtonStart);
    // Types the equation's own solution, so that a Next that judged the value would raise the
    // count of correct answers where x has a single value.
    QTest::keyClicks(form->SolSolution, QString::number(form->Run().EquationSolution()));
    Click(form->ButtonStart);
    QCOMPARE(form->EquNumber->text(), QStringLiteral("Equation 2 / 3"));
    QCOMPARE(form->SolCheck->text(), QString());
    QCOMPARE(form->SolSolution->text(), QString());
    QVERIFY(form->SolSolution->hasFocus());
    QCOMPARE(form->Run().CorrectCount(), 0);
}

// The evaluation disables Solve and takes the value out of the tab order, so a last equation
// skipped with Next cannot be answered after it, by keys or by clicks.
void TestRun::skippedLastEquationCannotBeJudged()
{
    EnterCount(*form, QStringLiteral("1"));
    Click(form->ButtonStart);
    // The second click is Next on the only equation, still unanswered, and leads straight to the
    // evaluation.
    Click(form->ButtonStart);
    QCOMPARE(form->ButtonStart->text(), QStringLiteral("Restart"));
    // Kept so that the attempts below can be shown to leave the evaluation as it is.
    const QString evaluation = form->SolCheck->text();
    QVERIFY(!form->ButtonSolve->isEnabled());
    QVERIFY(!IsTabStop(*form->SolSolution));

    // Tab does not lead to the answer field.
    QVERIFY(form->EquTotal->hasFocus());
    // One Tab goes to the next control in order, which must not be the locked value.
    QTest::keyClick(form->EquTotal, Qt::Key_Tab);
    QVERIFY(!form->SolSolution->hasFocus());

    // Clicking into it, answering the skipped equation rightly and clicking Solve changes
    // nothing.
    QTest::mouseClick(form->SolSolution, Qt::LeftButton);
    AnswerShown(*form, true);
    QCOMPARE(form->SolCheck->text(), evaluation);
    // The answer was right, so a judgement that still got through would make this 1.
    QCOMPARE(form->Run().CorrectCount(), 0);
    QCOMPARE(form->ButtonStart->text(), QStringLiteral("Restart"));
}

void TestRun::countFieldLockedDuringRun()
{
    const QColor windowColor = form->palette().color(QPalette::Window);
    const QColor defaultBase = BaseColor(form->EquTotal);
    // The lock is shown by the window's colour. If the two colours were equal, the comparisons
    // below could not tell a locked field from an open one.
    QVERIFY(windowColor != defaultBase);

    EnterCount(*form, QStringLiteral("2"));
    Click(form->ButtonStart);
    QVERIFY(form->EquTotal->isReadOnly());
    QVERIFY(!IsTabStop(*form->EquTotal));
    QCOMPARE(BaseColor(form->EquTotal), windowColor);
    // Keys sent straight to the field, past the tab order, must not change it either.
    QTest::keyClicks(form->EquTotal, QStringLiteral("5"));
    QCOMPARE(form->EquTotal->text(), QStringLiteral("2"));

    AnswerShown(*form, true);
    Click(form->ButtonStart);
    AnswerShown(*form, false);
    // The last verdict does not unlock the count; only the evaluation does.
    QVERIFY(form->EquTotal->isReadOnly());
    Click(form->ButtonStart);

    QCOMPARE(form->ButtonStart->text(), QStringLiteral("Restart"));
    QVERIFY(!form->ButtonSolve->isEnabled());
    QVERIFY(!IsTabStop(*form->SolSolution));
    QVERIFY(!form->EquTotal->isReadOnly());
    QVERIFY(IsTabStop(*form->EquTotal));
    QVERIFY(form->EquTotal->hasFocus());
    // The whole count is selected, so that typing a new one replaces it.
    QCOMPARE(form->EquTotal->selectedText(), QStringLiteral("2"));
    // The colour returns to the one read before the run, not merely to something other than the
    // window's.
    QCOMPARE(BaseColor(form->EquTotal), defaultBase);
}

void TestRun::invalidCount_data()
{
    QTest::addColumn<bool>("afterRun");
    QTest::addColumn<QString>("count");
    QTest::addColumn<QString>("message");

    // Which counts are invalid, and that the run stays as it was, are tst_training_run's; here
    // the report and the controls, at start and after a run.
    QTest::newRow("empty at program start") << false << ""
                                            << "\"\" is an invalid integer";
    // After a run the button reads Restart and an evaluation is on show; both must survive the
    // error.
    QTest::newRow("empty after a run") << true << ""
                                       << "\"\" is an invalid integer";
}

void TestRun::invalidCount()
{
    QFETCH(bool, afterRun);
    QFETCH(QString, count);
    QFETCH(QString, message);

    if (afterRun)
        FinishRunOfOne();
    // The controls are noted before the attempt instead of being written out, so the same checks
    // serve both rows.
    const QString caption = form->ButtonStart->text();
    const QString progress = form->EquNumber->text();
    const QString equation = form->EquEquation->text();
    const QString verdict = form->SolCheck->text();
    const bool solveEnabled = form->ButtonSolve->isEnabled();

    EnterCount(*form, count);
    Click(form->ButtonStart);

    QCOMPARE(CapturedErrors(), QStringList{message});
    // Taken out once compared; cleanup fails the test on any error left in the list.
    CapturedErrors().clear();
    QCOMPARE(form->ButtonStart->text(), caption);
    QCOMPARE(form->EquNumber->text(), progress);
    QCOMPARE(form->EquEquation->text(), equation);
    QCOMPARE(form->SolCheck->text(), verdict);
    QCOMPARE(form->ButtonSolve->isEnabled(), solveEnabled);
    // The count must stay open, or the user could not correct it.
    QVERIFY(!form->EquTotal->isReadOnly());

    // Corrected, the count starts a run.
    EnterCount(*form, QStringLiteral("2"));
    // Works from Start and from Restart alike, so a failed attempt leaves nothing that blocks the
    // next one.
    Click(form->ButtonStart);
    QVERIFY(CapturedErrors().isEmpty());
    QCOMPARE(form->ButtonStart->text(), QStringLiteral("Next"));
    QCOMPARE(form->EquNumber->text(), QStringLiteral("Equation 1 / 2"));
}

void TestRun::answerForms_data()
{
    QTest::addColumn<Pinned>("pinned");
    QTest::addColumn<QString>("before"); // option clicked before typing
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("after"); // option clicked after typing
    QTest::addColumn<QString>("selected");
    QTest::addColumn<QString>("verdict");
    QTest::addColumn<QColor>("color");

    // The solution of the first equation drawn on this seed, the same one the test gets with a
    // count of one. The answers below are built from it.
    const SolutionCode s = FirstSolution(SeedFor(Pinned::Ordinary));
    const QString plain = QString::number(s);
    const QString hex = QString::number(s, 16);
    const QString binary = QString::number(s, 2);
    const QString octal = QString::number(s, 8);
    // Its low 32 bits are the solution.
    const QString beyond32Bits = QString::number(std::int64_t{s} + (std::int64_t{1} << 32));
    const QString right = QStringLiteral("Your solution is correct");
    const QString wrong = QStringLiteral("Correct solution is: x = ") + plain;
    const QString none = QStringLiteral("Correct solution is: No solution");
    const QString infinity = QStringLiteral("Correct solution is: Infinity of solutions");
    const QString minusThree = QStringLiteral("Correct solution is: x = -3");
    const auto O = Pinned::Ordinary;
    const auto N = Pinned::NoSolution;
    const auto I = Pinned::Infinite;
    const auto M = Pinned::MinusThree;

    // clang-format off
    QTest::newRow("empty value with SolOne")             << O << "SolOne"      << ""                 << ""            << "SolOne"      << wrong      << Red;
    // With no option chosen there is no answer, yet Solve still judges the equation and names the
    // solution.
    QTest::newRow("no option selected")                  << O << ""            << ""                 << ""            << ""            << wrong      << Red;
    // Typing alone chooses SolOne; the rows with an empty first option rely on that.
    QTest::newRow("plain value")                         << O << ""            << plain              << ""            << "SolOne"      << right      << Lime;
    QTest::newRow("plus sign")                           << O << ""            << "+" + plain        << ""            << "SolOne"      << right      << Lime;
    QTest::newRow("leading blank")                       << O << ""            << " " + plain        << ""            << "SolOne"      << right      << Lime;
    QTest::newRow("leading zero")                        << O << ""            << "0" + plain        << ""            << "SolOne"      << right      << Lime;
    // A blank is accepted in front of the number but not behind it.
    QTest::newRow("trailing blank")                      << O << ""            << plain + " "        << ""            << "SolOne"      << wrong      << Red;
    QTest::newRow("decimal point")                       << O << ""            << plain + ".0"       << ""            << "SolOne"      << wrong      << Red;
    QTest::newRow("negated")                             << O << ""            << "-" + plain        << ""            << "SolOne"      << wrong      << Red;
    QTest::newRow("x hex lower case")                    << O << ""            << "x" + hex          << ""            << "SolOne"      << right      << Lime;
    QTest::newRow("0X hex upper case")                   << O << ""            << "0X" + hex.toUpper() << ""          << "SolOne"      << right      << Lime;
    QTest::newRow("dollar hex")                          << O << ""            << "$" + hex          << ""            << "SolOne"      << right      << Lime;
    // The same digits mean a larger number in base 16: for a solution of 26, "x26" is 38. Since
    // the solution is at least 10, the two never agree.
    QTest::newRow("decimal digits as hex")               << O << ""            << "x" + plain        << ""            << "SolOne"      << wrong      << Red;
    QTest::newRow("binary")                              << O << ""            << "%" + binary       << ""            << "SolOne"      << right      << Lime;
    QTest::newRow("octal")                               << O << ""            << "&" + octal        << ""            << "SolOne"      << right      << Lime;
    // For a solution of 26 this types 4294967322, which would pass as 26 if the upper bits were
    // dropped.
    QTest::newRow("out of 32-bit range")                 << O << ""            << beyond32Bits       << ""            << "SolOne"      << wrong      << Red;
    QTest::newRow("SolNone, then typed")                 << O << "SolNone"     << plain              << ""            << "SolOne"      << right      << Lime;
    QTest::newRow("SolInfinity, then typed")             << O << "SolInfinity" << plain              << ""            << "SolOne"      << right      << Lime;
    // The option clicked last decides, so the right value still in the field does not count.
    QTest::newRow("typed, then SolNone")                 << O << ""            << plain              << "SolNone"     << "SolNone"     << wrong      << Red;
    QTest::newRow("typed, then SolInfinity")             << O << ""            << plain              << "SolInfinity" << "SolInfinity" << wrong      << Red;
    // The 5 is ignored once SolNone is chosen, and the answer is right.
    QTest::newRow("no solution: typed, then SolNone")    << N << ""            << "5"                << "SolNone"     << "SolNone"     << right      << Lime;
    // The other way round, typing takes the choice away from SolNone and the answer becomes wrong.
    QTest::newRow("no solution: SolNone, then typed")    << N << "SolNone"     << "5"                << ""            << "SolOne"      << none       << Red;
    QTest::newRow("no solution: nothing chosen")         << N << ""            << ""                 << ""            << ""            << none       << Red;
    QTest::newRow("infinite: typed, then SolInfinity")   << I << ""            << "5"                << "SolInfinity" << "SolInfinity" << right      << Lime;
    QTest::newRow("infinite: typed")                     << I << ""            << "5"                << ""            << "SolOne"      << infinity   << Red;
    QTest::newRow("infinite: nothing chosen")            << I << ""            << ""                 << ""            << ""            << infinity   << Red;
    // The reserved codes typed as numbers are wrong answers, not the options they stand for.
    QTest::newRow("infinite: its code typed")            << I << ""            << "2147483647"       << ""            << "SolOne"      << infinity   << Red;
    QTest::newRow("infinite: its code typed in hex")     << I << ""            << "$7FFFFFFF"        << ""            << "SolOne"      << infinity   << Red;
    // 31 binary ones are 2147483647, the same code as in the two rows above.
    QTest::newRow("infinite: its code typed in binary")  << I << ""            << "%" + QString(31, QLatin1Char('1')) << "" << "SolOne" << infinity << Red;
    QTest::newRow("no solution: its code typed")         << N << ""            << "-2147483647"      << ""            << "SolOne"      << none       << Red;
    QTest::newRow("no solution: its code typed in hex")  << N << ""            << "-$7FFFFFFF"       << ""            << "SolOne"      << none       << Red;
    // The minus goes in front of the hexadecimal prefix, and the value is again -2147483647.
    QTest::newRow("no solution: its code as -x")         << N << ""            << "-x7fffffff"       << ""            << "SolOne"      << none       << Red;
    QTest::newRow("negative solution: nothing chosen")   << M << ""            << ""                 << ""            << ""            << minusThree << Red;
    QTest::newRow("negative solution: typed with a minus") << M << ""          << "-3"               << ""            << "SolOne"      << right      << Lime;
    // clang-format on
}

void TestRun::answerForms()
{
    QFETCH(Pinned, pinned);
    QFETCH(QString, before);
    QFETCH(QString, typed);
    QFETCH(QString, after);
    QFETCH(QString, selected);
    QFETCH(QString, verdict);
    QFETCH(QColor, color);

    // Set after init has opened the window, which is early enough because the seed is asked for at
    // Start.
    seed = SeedFor(pinned);
    EnterCount(*form, QStringLiteral("1"));
    Click(form->ButtonStart);

    // An empty name means that no option is clicked at this point.
    if (!before.isEmpty())
        Click(form->findChild<QRadioButton*>(before));
    // An empty text sends no key, so it does not choose SolOne.
    QTest::keyClicks(form->SolSolution, typed);
    if (!after.isEmpty())
        Click(form->findChild<QRadioButton*>(after));

    // At most one option may be on. An empty expected name matches no option, so all three must
    // then be off.
    for (auto* option : {form->SolOne, form->SolNone, form->SolInfinity})
        QCOMPARE(option->isChecked(), option->objectName() == selected);

    Click(form->ButtonSolve);
    QCOMPARE(form->SolCheck->text(), verdict);
    QCOMPARE(TextColor(*form->SolCheck), color);
    // The expected colour also tells whether the answer counts: Lime for one correct answer, Red
    // for none.
    QCOMPARE(form->Run().CorrectCount(), color == Lime ? 1 : 0);
    // What was typed stays, whichever option decided.
    QCOMPARE(form->SolSolution->text(), typed);
}

void TestRun::typingSelectsSolOne()
{
    // Runs on the count the window opens with; no test of a particular length is needed here.
    Click(form->ButtonStart);
    for (auto* option : {form->SolOne, form->SolNone, form->SolInfinity})
        QVERIFY(!option->isChecked());

    // Clicking into the value is no change; typing is.
    Click(form->SolInfinity);
    QTest::mouseClick(form->SolSolution, Qt::LeftButton);
    // The click moves the focus but edits nothing, so SolInfinity keeps the choice.
    QVERIFY(!form->SolOne->isChecked());
    QTest::keyClicks(form->SolSolution, QStringLiteral("5"));
    QVERIFY(form->SolOne->isChecked());
    QVERIFY(!form->SolNone->isChecked());
    QVERIFY(!form->SolInfinity->isChecked());
    // Typing chooses the option and judges nothing.
    QCOMPARE(form->SolCheck->text(), QString());
    QVERIFY(form->ButtonSolve->isEnabled());

    // Deleting the value is a change too.
    Click(form->SolNone);
    QVERIFY(!form->SolOne->isChecked());
    QTest::mouseClick(form->SolSolution, Qt::LeftButton);
    // The click may have put the cursor anywhere in the text; End places it behind the 5, so that
    // Backspace has something to delete.
    QTest::keyClick(form->SolSolution, Qt::Key_End);
    QTest::keyClick(form->SolSolution, Qt::Key_Backspace);
    QCOMPARE(form->SolSolution->text(), QString());
    // An empty value still chooses SolOne, because the edit itself counts and not what is left in
    // the field.
    QVERIFY(form->SolOne->isChecked());
    QVERIFY(!form->SolNone->isChecked());

    // Next clears the value and the options. The program's clearing is no edit: it chooses
    // nothing, not even for a moment.
    QTest::keyClicks(form->SolSolution, QStringLiteral("7"));
    Click(form->SolInfinity);
    // Begun after SolInfinity has switched SolOne off. From here Next has no reason to toggle
    // SolOne, so even a brief on and off would show as two signals.
    QSignalSpy toggles(form->SolOne, &QRadioButton::toggled);
    Click(form->ButtonStart);
    QCOMPARE(form->SolSolution->text(), QString());
    QCOMPARE(toggles.count(), 0);
    for (auto* option : {form->SolOne, form->SolNone, form->SolInfinity})
        QVERIFY(!option->isChecked());
}

void TestRun::nextClearsTheOptions_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("option"); // clicked after typing
    // False leaves the equation unjudged, so the next click skips it; the options must be cleared
    // on that path as well.
    QTest::addColumn<bool>("solved");

    QTest::newRow("value typed") << "4"
                                 << "" << false;
    QTest::newRow("value typed and solved") << "4"
                                            << "" << true;
    QTest::newRow("SolNone") << ""
                             << "SolNone" << false;
    QTest::newRow("SolNone solved") << ""
                                    << "SolNone" << true;
    QTest::newRow("SolInfinity") << ""
                                 << "SolInfinity" << false;
    // SolNone is chosen while the 4 is still in the field, so clearing that value must not bring
    // SolOne back.
    QTest::newRow("value typed, then SolNone") << "4"
                                               << "SolNone" << true;
}

// Whatever was chosen for one equation, the next one starts with no option selected, and so
// does the evaluation.
void TestRun::nextClearsTheOptions()
{
    QFETCH(QString, typed);
    QFETCH(QString, option);
    QFETCH(bool, solved);

    EnterCount(*form, QStringLiteral("2"));
    Click(form->ButtonStart);
    // The click at the end of the first pass brings the second equation, and that of the second
    // pass brings the evaluation, whether the answers were solved or skipped.
    for (int n = 1; n <= 2; ++n) {
        QTest::keyClicks(form->SolSolution, typed);
        if (!option.isEmpty())
            Click(form->findChild<QRadioButton*>(option));
        if (solved)
            Click(form->ButtonSolve);
        Click(form->ButtonStart);
        for (auto* choice : {form->SolOne, form->SolNone, form->SolInfinity}) {
            // Names the option in the failure message, since the same check runs for three of
            // them.
            QVERIFY2(!choice->isChecked(), qPrintable(choice->objectName()));
            // With nothing selected, none of the options can be reached with Tab.
            QVERIFY(!IsTabStop(*choice));
        }
    }
    // Confirms that the second pass really ended in the evaluation and not on another equation.
    QCOMPARE(form->ButtonStart->text(), QStringLiteral("Restart"));
}

// Provides main with a QApplication, which the widgets need, and runs the slots of the class.
QTEST_MAIN(TestRun)
#include "tst_run.moc"
