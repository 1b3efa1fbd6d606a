/*
 * Plays the equation trainer through its real window: a test types a count, clicks ButtonStart,
 * answers, clicks ButtonSolve and compares captions, colors, focus and the shared Run state with
 * what a user should see. ButtonStart carries the whole run, as it starts, moves on, evaluates and
 * restarts in turn. Before the tests, a search finds seeds whose first equation is of a known
 * kind, and a replaced tick source feeds the chosen seed to the window when a run starts. A test
 * that needs a certain equation must therefore set the seed before that click. Reported errors are
 * collected in a list that has to be empty when a test ends.
 */
#include "generator/equation_generator.h"
#include "generator/random_source.h"
#include "generator/solution_code.h"
#include "tests/support/fresh_window.h"
#include "trainer/run_state.h"
#include "window/controls.h"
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
#include <optional>
#include <string>

// Whole runs driven through the window with the user's clicks and keys. The tick counter is
// pinned, so a run draws known equations; each test reads the shown equation's solution from
// the run state and answers it as a user would.

namespace {

// The equations the answer tests need, each the first equation of a run started on its seed.
enum class Pinned
{
    // The letter matters because the hexadecimal rows type the solution in lower and upper case,
    // which would be the same text if it had digits only.
    Ordinary, // a solution of 10 or more whose hexadecimal form has a letter
    NoSolution,
    Infinite,
    MinusThree,
};

// A seed stays empty until the search meets an equation of its kind, so a kind that was not found
// can be told from one that was.
struct PinnedSeeds
{
    std::optional<std::uint32_t> ordinary;
    std::optional<std::uint32_t> noSolution;
    std::optional<std::uint32_t> infinite;
    std::optional<std::uint32_t> minusThree;
    // Kept beside its seed because the answer rows build their typed texts from the number itself.
    SolutionCode ordinarySolution = 0;
};

// Reseeds the shared random source and generates one equation, as the window does at the start of
// a run. The text is dropped, since the search only sorts equations by their solution. The random
// source is left wherever this one equation took it.
SolutionCode FirstSolution(std::uint32_t seed)
{
    ReseedRandomSource(seed);
    std::string text;
    SolutionCode solution = 0;
    GenerateEquation(text, solution);
    return solution;
}

// The lowest seeds that give each kind of equation; a few dozen tries find them all.
const PinnedSeeds& Seeds()
{
    // The lambda runs once, on the first call, and later calls get the same stored result, so the
    // search is paid for a single time.
    static const PinnedSeeds seeds = [] {
        PinnedSeeds found;
        // Counting starts at 1, which leaves 0 free to stand for "not found" in SeedFor. The upper
        // bound ends the search even if some kind never turns up.
        for (std::uint32_t seed = 1; seed < 1'000'000; ++seed) {
            const SolutionCode s = FirstSolution(seed);
            if (s == NO_SOLUTION) {
                // value_or keeps a seed that is already there, so the lowest one wins: with 4
                // stored, a later 9 gives 4 again. The two markers share their type with real
                // solutions and are sorted out first, so neither can be taken for an ordinary
                // number.
                found.noSolution = found.noSolution.value_or(seed);
            } else if (s == INFINITE_SOLUTIONS) {
                found.infinite = found.infinite.value_or(seed);
            } else if (s == -3) {
                found.minusThree = found.minusThree.value_or(seed);
            } else if (s >= 10 && (s & 0xF) >= 10 && !found.ordinary) {
                // The low four bits are the last hexadecimal digit, and 10 or more there is a
                // letter. A solution of 26 qualifies, as 26 & 15 is 10 and its form is 1a; 16 does
                // not, as its form is 10.
                found.ordinary = seed;
                found.ordinarySolution = s;
            }
            if (found.ordinary && found.noSolution && found.infinite && found.minusThree)
                break;
        }
        return found;
    }();
    return seeds;
}

// Gives 0 for a kind the search did not find. initTestCase fails in that case, and Qt Test then
// runs none of the tests that would use it.
std::uint32_t SeedFor(Pinned kind)
{
    const PinnedSeeds& seeds = Seeds();
    switch (kind) {
    case Pinned::Ordinary:
        return seeds.ordinary.value_or(0);
    case Pinned::NoSolution:
        return seeds.noSolution.value_or(0);
    case Pinned::Infinite:
        return seeds.infinite.value_or(0);
    case Pinned::MinusThree:
        return seeds.minusThree.value_or(0);
    }
    // Reached only for a value outside the four enumerators, as each of them returns inside the
    // switch.
    return 0;
}

// Any fixed seed does for whole runs; the tests read each solution as it is shown.
constexpr std::uint32_t RunSeed = 20240601;

// Stands outside the test class because Capture is a free function and has no object to store the
// messages in.
QStringList reported;

void Capture(const QString& message)
{
    reported << message;
}

QColor TextColor(const QLineEdit* field)
{
    return field->palette().color(QPalette::Text);
}

QColor BaseColor(const QWidget* field)
{
    return field->palette().color(QPalette::Base);
}

// The focus policy is a set of bits, so the Tab bit is tested by itself: Qt::StrongFocus contains
// it and counts, while Qt::ClickFocus does not.
bool IsTabStop(const QWidget* control)
{
    return (control->focusPolicy() & Qt::TabFocus) != 0;
}

} // namespace

// Lets the test tables hold a Pinned in a column, as addColumn and QFETCH need a type known to
// Qt's meta-type system. The macro has to stand at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(Pinned)

class TestRun : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    // Qt Test calls init and cleanup around each data row, not just around each test function, so
    // one row's window and counters do not reach the next.
    void init();
    void cleanup();

    void runOfThree();
    void successPercent_data();
    void successPercent();
    void countOfOne_data();
    void countOfOne();
    void countWithLeadingZeros();
    void restartTakesNewCount();
    void nextWithoutSolveSkips();
    void skippedLastEquationCannotBeJudged();
    void countFieldLockedDuringRun();
    void countOfZero_data();
    void countOfZero();
    void invalidCount_data();
    void invalidCount();

    void answerForms_data();
    void answerForms();
    void verdictTexts_data();
    void verdictTexts();
    void typingSelectsSolOne();
    void nextClearsTheOptions_data();
    void nextClearsTheOptions();

private:
    void Click(QAbstractButton* button);
    void SetCount(const QString& count);
    void Answer(bool right);
    void FinishRunOfOne();

    std::unique_ptr<TForm1> form;
    // Read by the tick source at the moment of the call, so a test may still change it after init,
    // up to the click that starts the run.
    std::uint32_t seed = RunSeed;
    // Counts how often the window asked for the ticks, which shows when a run was seeded.
    int tickCalls = 0;
    // The source that was installed before the test; cleanup puts it back.
    TickSource previousTicks;
    ErrorReport previousReport = nullptr;
};

// Runs before the other tests and fills the cached seeds. A failure here stops the whole class
// with a clear cause, instead of letting tests run on the seed 0.
void TestRun::initTestCase()
{
    const PinnedSeeds& seeds = Seeds();
    QVERIFY(seeds.ordinary);
    QVERIFY(seeds.noSolution);
    QVERIFY(seeds.infinite);
    QVERIFY(seeds.minusThree);
}

void TestRun::init()
{
    seed = RunSeed;
    tickCalls = 0;
    // The lambda captures this and not the seed's value, so it returns whatever seed holds when
    // the window asks.
    previousTicks = SetTickSource([this] {
        ++tickCalls;
        return seed;
    });
    reported.clear();
    previousReport = SetErrorReport(&Capture);

    // Opened last, so that the pinned ticks and the error list are already in place for anything
    // the window does while it opens.
    form = OpenFreshWindow();
    QVERIFY(form);
}

void TestRun::cleanup()
{
    // The window goes first, while the test's own tick source and error report are still
    // installed.
    form.reset();
    // The installed lambda points to this test object, so it must not stay in use after the object
    // is gone. Both hooks are restored before the check below, because a failing QVERIFY2 returns
    // at once and would skip them.
    SetTickSource(std::move(previousTicks));
    SetErrorReport(previousReport);
    // A test that expects an error takes it out of the list.
    QVERIFY2(reported.isEmpty(), qPrintable(reported.join(QLatin1Char('\n'))));
}

// Sends a mouse press and release to the widget, so a disabled button ignores it just as it would
// ignore the user.
void TestRun::Click(QAbstractButton* button)
{
    QTest::mouseClick(button, Qt::LeftButton);
}

// As a user does it: select the old count, delete it and type the new one.
void TestRun::SetCount(const QString& count)
{
    QTest::keyClick(form->EquTotal, Qt::Key_A, Qt::ControlModifier);
    // A separate step because an empty count types nothing afterwards; without it, the rows that
    // want an empty field would keep the old text.
    QTest::keyClick(form->EquTotal, Qt::Key_Delete);
    QTest::keyClicks(form->EquTotal, count);
}

// Answers the equation shown, right or wrong, and clicks Solve.
void TestRun::Answer(bool right)
{
    // The solution comes from the run state, so this must be called while the equation is still
    // the current one. The answer field must be empty too, as keys add to what it holds.
    const SolutionCode s = Run.equationSolution;
    // The markers are not numbers to be missed by one. A wrong answer is s + 1 for an ordinary
    // solution, such as 13 for 12, and a plain 0 for the other two kinds, where any number is
    // wrong because typing selects SolOne.
    const bool ordinary = s != NO_SOLUTION && s != INFINITE_SOLUTIONS;
    if (right && s == NO_SOLUTION)
        Click(form->SolNone);
    else if (right && s == INFINITE_SOLUTIONS)
        Click(form->SolInfinity);
    else if (right)
        QTest::keyClicks(form->SolSolution, QString::number(s));
    else
        QTest::keyClicks(form->SolSolution, QString::number(ordinary ? s + 1 : 0));
    Click(form->ButtonSolve);
}

// A run of one equation, answered right and evaluated.
void TestRun::FinishRunOfOne()
{
    SetCount(QStringLiteral("1"));
    Click(form->ButtonStart);
    Answer(true);
    // The second click evaluates the run. It leaves the caption at "Restart" and one correct
    // answer in Run, which the "after a run" rows build on.
    Click(form->ButtonStart);
}

// Follows one run from start to evaluation, with the answers right, wrong, right, and checks the
// window both after an equation appears and after it is judged.
void TestRun::runOfThree()
{
    SetCount(QStringLiteral("3"));
    const bool answers[] = {true, false, true};
    for (int n = 1; n <= 3; ++n) {
        // The first pass starts the run; on the second and third the same button moves on to the
        // next equation.
        Click(form->ButtonStart);
        // Only a start reseeds; Next goes on with the same sequence.
        QCOMPARE(tickCalls, 1);
        QCOMPARE(form->ButtonStart->text(), QStringLiteral("Next"));
        QCOMPARE(form->EquNumber->text(), QStringLiteral("Equation %1 / 3").arg(n));
        QVERIFY(!Run.equationText.empty());
        QCOMPARE(form->EquEquation->text(), QString::fromStdString(Run.equationText));
        QCOMPARE(form->SolCheck->text(), QString());
        QVERIFY(form->ButtonSolve->isEnabled());
        QVERIFY(IsTabStop(form->SolSolution));
        QVERIFY(form->SolSolution->hasFocus());

        Answer(answers[n - 1]);
        if (answers[n - 1]) {
            QCOMPARE(form->SolCheck->text(), QStringLiteral("Your solution is correct"));
            QCOMPARE(TextColor(form->SolCheck), LimeColor());
        } else {
            QVERIFY(form->SolCheck->text().startsWith(QStringLiteral("Correct solution is: ")));
            QCOMPARE(TextColor(form->SolCheck), RedColor());
        }
        // Once judged, an equation must not be judged again, or repeated clicks on Solve could
        // raise the count of correct answers.
        QVERIFY(!form->ButtonSolve->isEnabled());
        QVERIFY(!IsTabStop(form->SolSolution));
        // The caption turns to "Evaluation" only when the last equation has been judged; until
        // then it stays "Next".
        QCOMPARE(form->ButtonStart->text(),
                 n < 3 ? QStringLiteral("Next") : QStringLiteral("Evaluation"));
    }

    Click(form->ButtonStart);
    // 2 of 3 is 66.67 percent, and the fraction is dropped.
    QCOMPARE(form->SolCheck->text(), QStringLiteral("Correct answers = 2; Success = 66%"));
    QCOMPARE(TextColor(form->SolCheck), LimeColor());
    QCOMPARE(form->ButtonStart->text(), QStringLiteral("Restart"));
    QCOMPARE(form->EquNumber->text(), QStringLiteral("Equation 0 / 0"));
    QCOMPARE(form->EquEquation->text(), QString());
}

// The rows fix the rounding and the color limit. 100 / 3 gives 33 and 200 / 3 gives 66, both cut
// rather than rounded, and exactly 50 percent already counts as a success and is shown in lime.
void TestRun::successPercent_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("correct");
    QTest::addColumn<QString>("evaluation");
    QTest::addColumn<QColor>("color");

    // Qt Test stores a string literal streamed into a row as a QString, which fits the column's
    // type.
    QTest::newRow("1 of 3, rounded down")
        << 3 << 1 << "Correct answers = 1; Success = 33%" << RedColor();
    QTest::newRow("2 of 3, not rounded up")
        << 3 << 2 << "Correct answers = 2; Success = 66%" << LimeColor();
    QTest::newRow("1 of 2, exactly 50")
        << 2 << 1 << "Correct answers = 1; Success = 50%" << LimeColor();
    QTest::newRow("0 of 10") << 10 << 0 << "Correct answers = 0; Success = 0%" << RedColor();
    QTest::newRow("10 of 10") << 10 << 10 << "Correct answers = 10; Success = 100%" << LimeColor();
}

void TestRun::successPercent()
{
    QFETCH(int, count);
    QFETCH(int, correct);
    QFETCH(QString, evaluation);
    QFETCH(QColor, color);

    SetCount(QString::number(count));
    for (int n = 0; n < count; ++n) {
        Click(form->ButtonStart);
        // The right answers come first: for 1 of 3, n = 0 is answered right and n = 1 and 2 wrong.
        Answer(n < correct);
    }
    QCOMPARE(form->ButtonStart->text(), QStringLiteral("Evaluation"));
    Click(form->ButtonStart);
    QCOMPARE(form->SolCheck->text(), evaluation);
    QCOMPARE(TextColor(form->SolCheck), color);
}

// With a count of one, the first equation is also the last, so a single verdict must end the run.
void TestRun::countOfOne_data()
{
    QTest::addColumn<bool>("right");
    QTest::addColumn<QString>("evaluation");
    QTest::addColumn<QColor>("color");

    QTest::newRow("answered right") << true << "Correct answers = 1; Success = 100%" << LimeColor();
    QTest::newRow("answered wrong") << false << "Correct answers = 0; Success = 0%" << RedColor();
}

void TestRun::countOfOne()
{
    QFETCH(bool, right);
    QFETCH(QString, evaluation);
    QFETCH(QColor, color);

    SetCount(QStringLiteral("1"));
    Click(form->ButtonStart);
    QCOMPARE(form->EquNumber->text(), QStringLiteral("Equation 1 / 1"));
    // No equation follows, yet the caption is "Next": it depends on the verdict and not on the
    // equation's number.
    QCOMPARE(form->ButtonStart->text(), QStringLiteral("Next"));

    // Judging the last equation ends the run, whatever the verdict.
    Answer(right);
    QCOMPARE(form->ButtonStart->text(), QStringLiteral("Evaluation"));

    Click(form->ButtonStart);
    QCOMPARE(form->SolCheck->text(), evaluation);
    QCOMPARE(TextColor(form->SolCheck), color);
    QCOMPARE(form->ButtonStart->text(), QStringLiteral("Restart"));
}

// The progress text shows the parsed number, 7, and not the zeros that were typed. Playing the run
// to its end shows that the total used for the evaluation is 7 as well.
void TestRun::countWithLeadingZeros()
{
    SetCount(QStringLiteral("007"));
    for (int n = 1; n <= 7; ++n) {
        Click(form->ButtonStart);
        QCOMPARE(form->EquNumber->text(), QStringLiteral("Equation %1 / 7").arg(n));
        Answer(true);
    }
    QCOMPARE(form->ButtonStart->text(), QStringLiteral("Evaluation"));
    Click(form->ButtonStart);
    QCOMPARE(form->SolCheck->text(), QStringLiteral("Correct answers = 7; Success = 100%"));
}

void TestRun::restartTakesNewCount()
{
    SetCount(QStringLiteral("2"));
    for (int n = 0; n < 2; ++n) {
        Click(form->ButtonStart);
        Answer(true);
    }
    // The third click on ButtonStart evaluates the finished run of two.
    Click(form->ButtonStart);
    QCOMPARE(form->ButtonStart->text(), QStringLiteral("Restart"));

    // The evaluation selects the old count, so typing replaces it.
    QTest::keyClicks(form->EquTotal, QStringLiteral("3"));
    QCOMPARE(form->EquTotal->text(), QStringLiteral("3"));
    Click(form->ButtonStart);
    // One tick read for each of the two starts; the clicks in between did not seed again.
    QCOMPARE(tickCalls, 2);
    QCOMPARE(form->EquNumber->text(), QStringLiteral("Equation 1 / 3"));
    QCOMPARE(form->ButtonStart->text(), QStringLiteral("Next"));
    QCOMPARE(form->SolCheck->text(), QString());

    // The last run's two correct answers do not carry over.
    Answer(false);
    for (int n = 2; n <= 3; ++n) {
        Click(form->ButtonStart);
        QCOMPARE(form->EquNumber->text(), QStringLiteral("Equation %1 / 3").arg(n));
        Answer(false);
    }
    // Three wrong answers must give 0. Had the two from the first run been kept, this would read 2
    // correct and 66%.
    Click(form->ButtonStart);
    QCOMPARE(form->SolCheck->text(), QStringLiteral("Correct answers = 0; Success = 0%"));
}

// Plays right, skipped, right. The skipped equation earns nothing but still counts in the total,
// so the result is 2 of 3 and not 2 of 2.
void TestRun::nextWithoutSolveSkips()
{
    SetCount(QStringLiteral("3"));
    Click(form->ButtonStart);
    Answer(true);

    Click(form->ButtonStart);
    QCOMPARE(form->EquNumber->text(), QStringLiteral("Equation 2 / 3"));
    // Answered but not solved: Next passes over it unjudged.
    QTest::keyClicks(form->SolSolution, QString::number(Run.equationSolution));
    Click(form->ButtonStart);
    QCOMPARE(form->EquNumber->text(), QStringLiteral("Equation 3 / 3"));
    QCOMPARE(form->SolCheck->text(), QString());
    QCOMPARE(form->SolSolution->text(), QString());
    // Still the one point from the first equation, although the right value stood in the field
    // when Next was clicked.
    QCOMPARE(Run.correctCount, 1);

    Answer(true);
    QCOMPARE(form->ButtonStart->text(), QStringLiteral("Evaluation"));
    Click(form->ButtonStart);
    QCOMPARE(form->SolCheck->text(), QStringLiteral("Correct answers = 2; Success = 66%"));
}

// Skipping the last equation leads straight to the evaluation. From then on there is no equation
// left to judge, and no way through the keyboard or the mouse may still earn the point.
void TestRun::skippedLastEquationCannotBeJudged()
{
    SetCount(QStringLiteral("1"));
    Click(form->ButtonStart);
    // Taken now, while the equation is shown, because the test types it after the run is over.
    const SolutionCode solution = Run.equationSolution;
    // Skipped with Next, the caption never turned to "Evaluation".
    Click(form->ButtonStart);
    QCOMPARE(form->SolCheck->text(), QStringLiteral("Correct answers = 0; Success = 0%"));
    QCOMPARE(form->ButtonStart->text(), QStringLiteral("Restart"));
    QVERIFY(!form->ButtonSolve->isEnabled());
    QVERIFY(!IsTabStop(form->SolSolution));

    // Tab does not lead to the answer field.
    QVERIFY(form->EquTotal->hasFocus());
    // The skip left the answer field out of the Tab order, so the focus must go elsewhere from the
    // count field.
    QTest::keyClick(form->EquTotal, Qt::Key_Tab);
    QVERIFY(!form->SolSolution->hasFocus());

    // Clicking into it, typing the answer and clicking Solve changes nothing.
    QTest::mouseClick(form->SolSolution, Qt::LeftButton);
    // Where the solution is a number, the right one is typed, so a Solve that still judged would
    // raise the count of correct answers to 1 and be caught below.
    QTest::keyClicks(form->SolSolution, QString::number(solution == NO_SOLUTION ? 0 : solution));
    Click(form->ButtonSolve);
    QCOMPARE(form->SolCheck->text(), QStringLiteral("Correct answers = 0; Success = 0%"));
    QCOMPARE(Run.correctCount, 0);
    QCOMPARE(form->ButtonStart->text(), QStringLiteral("Restart"));
}

// A count changed in the middle of a run would no longer match the equations being played, so the
// field is locked from the start up to the evaluation and then opened again.
void TestRun::countFieldLockedDuringRun()
{
    // A locked field takes the window's background color. Both colors are read before the run,
    // while the field is open.
    const QColor windowColor = form->palette().color(QPalette::Window);
    const QColor defaultBase = BaseColor(form->EquTotal);
    // If the two colors were equal, the color checks below would pass without proving anything.
    QVERIFY(windowColor != defaultBase);

    SetCount(QStringLiteral("2"));
    Click(form->ButtonStart);
    QVERIFY(form->EquTotal->isReadOnly());
    QVERIFY(!IsTabStop(form->EquTotal));
    QCOMPARE(BaseColor(form->EquTotal), windowColor);
    // The keys are sent straight to the field, whatever has the focus, so it is the read-only
    // state that keeps the text at 2.
    QTest::keyClicks(form->EquTotal, QStringLiteral("5"));
    QCOMPARE(form->EquTotal->text(), QStringLiteral("2"));

    Answer(true);
    Click(form->ButtonStart);
    Answer(false);
    // Judging the last equation does not open the field yet; the evaluation does.
    QVERIFY(form->EquTotal->isReadOnly());
    Click(form->ButtonStart);

    QCOMPARE(form->ButtonStart->text(), QStringLiteral("Restart"));
    QVERIFY(!form->ButtonSolve->isEnabled());
    QVERIFY(!IsTabStop(form->SolSolution));
    QVERIFY(!form->EquTotal->isReadOnly());
    QVERIFY(IsTabStop(form->EquTotal));
    QVERIFY(form->EquTotal->hasFocus());
    // The old count is selected, so the next digit typed replaces it.
    QCOMPARE(form->EquTotal->selectedText(), QStringLiteral("2"));
    QCOMPARE(BaseColor(form->EquTotal), defaultBase);
}

void TestRun::countOfZero_data()
{
    QTest::addColumn<bool>("afterRun");
    QTest::addColumn<QString>("evaluation");

    QTest::newRow("at program start") << false << "Correct answers = 0; Success = 0%";
    // The last run's count stays; only its rate is not worked out again.
    QTest::newRow("after a run") << true << "Correct answers = 1; Success = 0%";
}

// A count of zero is valid but gives no equation to show, so the click on Start goes directly to
// the evaluation.
void TestRun::countOfZero()
{
    QFETCH(bool, afterRun);
    QFETCH(QString, evaluation);

    if (afterRun)
        FinishRunOfOne();
    SetCount(QStringLiteral("0"));
    Click(form->ButtonStart);

    QCOMPARE(form->SolCheck->text(), evaluation);
    // 0 percent lies below the limit of 50, so the text is red even when the last run's correct
    // answer is still shown.
    QCOMPARE(TextColor(form->SolCheck), RedColor());
    QCOMPARE(form->ButtonStart->text(), QStringLiteral("Restart"));
    QCOMPARE(form->EquNumber->text(), QStringLiteral("Equation 0 / 0"));
    QCOMPARE(form->EquEquation->text(), QString());
    QVERIFY(!form->ButtonSolve->isEnabled());
    QVERIFY(!form->EquTotal->isReadOnly());
    QCOMPARE(Run.equationCount, 0);
}

// The texts fail for two reasons, being empty or lying outside the 32-bit range. They are tried on
// a new window and after a finished run, where there is an old state that could be damaged.
void TestRun::invalidCount_data()
{
    QTest::addColumn<bool>("afterRun");
    QTest::addColumn<QString>("count");
    QTest::addColumn<QString>("message");

    QTest::newRow("empty at program start") << false << ""
                                            << "\"\" is an invalid integer";
    QTest::newRow("empty after a run") << true << ""
                                       << "\"\" is an invalid integer";
    QTest::newRow("above 32 bits") << true << "99999999999"
                                   << "\"99999999999\" is an invalid integer";
    QTest::newRow("int32 max + 1") << true << "2147483648"
                                   << "\"2147483648\" is an invalid integer";
}

// A refused count must leave the window and the run as they were. The test notes what is visible,
// makes the failing click, compares, and then shows that a valid count still works.
void TestRun::invalidCount()
{
    QFETCH(bool, afterRun);
    QFETCH(QString, count);
    QFETCH(QString, message);

    if (afterRun)
        FinishRunOfOne();
    const QString caption = form->ButtonStart->text();
    const QString progress = form->EquNumber->text();
    const QString equation = form->EquEquation->text();
    const QString verdict = form->SolCheck->text();
    const bool solveEnabled = form->ButtonSolve->isEnabled();
    // A copy, so that the values from before the click stay available when Run itself is compared.
    const RunState before = Run;
    const int ticksBefore = tickCalls;

    SetCount(count);
    Click(form->ButtonStart);

    // Comparing the whole list also shows that the click reported one error and not several.
    QCOMPARE(reported, QStringList{message});
    // Without this, cleanup would find the expected message and fail the test.
    reported.clear();
    // The ticks are read even though the count is refused, so a failed start still asks for a
    // seed.
    QCOMPARE(tickCalls, ticksBefore + 1);
    QCOMPARE(form->ButtonStart->text(), caption);
    QCOMPARE(form->EquNumber->text(), progress);
    QCOMPARE(form->EquEquation->text(), equation);
    QCOMPARE(form->SolCheck->text(), verdict);
    QCOMPARE(form->ButtonSolve->isEnabled(), solveEnabled);
    QVERIFY(!form->EquTotal->isReadOnly());
    QCOMPARE(Run.equationCount, before.equationCount);
    QCOMPARE(Run.equationNumber, before.equationNumber);
    QCOMPARE(Run.correctCount, before.correctCount);

    // Corrected, the count starts a run.
    SetCount(QStringLiteral("2"));
    Click(form->ButtonStart);
    QVERIFY(reported.isEmpty());
    QCOMPARE(form->ButtonStart->text(), QStringLiteral("Next"));
    QCOMPARE(form->EquNumber->text(), QStringLiteral("Equation 1 / 2"));
    QCOMPARE(Run.equationCount, 2);
}

// A row names an option to click before typing, the text typed, an option to click after it, the
// option that should end up selected and whether the answer is right. The texts try the integer
// forms on a real answer, and the option columns show that the last action decides.
void TestRun::answerForms_data()
{
    QTest::addColumn<Pinned>("pinned");
    QTest::addColumn<QString>("before"); // option clicked before typing
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("after"); // option clicked after typing
    QTest::addColumn<QString>("selected");
    QTest::addColumn<bool>("right");

    // Taken from the stored search result because Qt Test calls data functions before init, when
    // no window is open and no run has started.
    const SolutionCode s = Seeds().ordinarySolution;
    const QString plain = QString::number(s);
    const QString hex = QString::number(s, 16);
    // Fills the first column and returns the row, so that the caller can go on streaming. The
    // return type must be written out, as the lambda would otherwise deduce a copy instead of a
    // reference.
    const auto row = [](const char* name) -> QTestData& {
        return QTest::newRow(name) << Pinned::Ordinary;
    };

    row("empty value with SolOne") << "SolOne"
                                   << ""
                                   << ""
                                   << "SolOne" << false;
    row("no option selected") << ""
                              << ""
                              << ""
                              << "" << false;
    row("plain value") << "" << plain << ""
                       << "SolOne" << true;
    row("plus sign") << ""
                     << "+" + plain << ""
                     << "SolOne" << true;
    row("leading blank") << ""
                         << " " + plain << ""
                         << "SolOne" << true;
    row("leading zero") << ""
                        << "0" + plain << ""
                        << "SolOne" << true;
    // Blanks are accepted in front of a number but not behind it, so the right digits still make a
    // wrong answer.
    row("trailing blank") << "" << plain + " "
                          << ""
                          << "SolOne" << false;
    row("decimal point") << "" << plain + ".0"
                         << ""
                         << "SolOne" << false;
    row("negated") << ""
                   << "-" + plain << ""
                   << "SolOne" << false;
    row("x hex lower case") << ""
                            << "x" + hex << ""
                            << "SolOne" << true;
    row("0X hex upper case") << ""
                             << "0X" + hex.toUpper() << ""
                             << "SolOne" << true;
    row("dollar hex") << ""
                      << "$" + hex << ""
                      << "SolOne" << true;
    // From 10 upwards, the same digits read as hexadecimal give a larger number: for 26, x26 is 2
    // * 16 + 6 = 38.
    row("decimal digits as hex") << ""
                                 << "x" + plain << ""
                                 << "SolOne" << false;
    row("binary") << ""
                  << "%" + QString::number(s, 2) << ""
                  << "SolOne" << true;
    row("octal") << ""
                 << "&" + QString::number(s, 8) << ""
                 << "SolOne" << true;
    // Its low 32 bits are the solution.
    row("out of 32-bit range") << "" << QString::number(std::int64_t{s} + (std::int64_t{1} << 32))
                               << ""
                               << "SolOne" << false;
    // Typing after an option click moves the choice back to SolOne, so the number is what gets
    // judged.
    row("SolNone, then typed") << "SolNone" << plain << ""
                               << "SolOne" << true;
    row("SolInfinity, then typed") << "SolInfinity" << plain << ""
                                   << "SolOne" << true;
    // The number is right, but the later click on SolNone replaces it as the answer.
    row("typed, then SolNone") << "" << plain << "SolNone"
                               << "SolNone" << false;
    row("typed, then SolInfinity") << "" << plain << "SolInfinity"
                                   << "SolInfinity" << false;
    QTest::newRow("no solution: typed, then SolNone") << Pinned::NoSolution << ""
                                                      << "5"
                                                      << "SolNone"
                                                      << "SolNone" << true;
    // The correct option was chosen first, and the typing that follows takes it away again.
    QTest::newRow("no solution: SolNone, then typed") << Pinned::NoSolution << "SolNone"
                                                      << "5"
                                                      << ""
                                                      << "SolOne" << false;
    QTest::newRow("infinite: typed, then SolInfinity") << Pinned::Infinite << ""
                                                       << "5"
                                                       << "SolInfinity"
                                                       << "SolInfinity" << true;
}

void TestRun::answerForms()
{
    QFETCH(Pinned, pinned);
    QFETCH(QString, before);
    QFETCH(QString, typed);
    QFETCH(QString, after);
    QFETCH(QString, selected);
    QFETCH(bool, right);

    // Has to come before the click on Start, which is when the window reads the seed.
    seed = SeedFor(pinned);
    SetCount(QStringLiteral("1"));
    Click(form->ButtonStart);
    const SolutionCode s = Run.equationSolution;
    // The typed texts were built from the search result, so the window must show that same
    // equation. If its way of seeding differed from FirstSolution, the mismatch would show here
    // and not as a puzzling verdict.
    if (pinned == Pinned::Ordinary)
        QCOMPARE(s, Seeds().ordinarySolution);

    // The table holds the object names of the radio buttons, and an empty name means no click.
    if (!before.isEmpty())
        Click(form->findChild<QRadioButton*>(before));
    QTest::keyClicks(form->SolSolution, typed);
    if (!after.isEmpty())
        Click(form->findChild<QRadioButton*>(after));

    // Compares each option, so a second one left checked would be noticed. An empty name in the
    // table matches none of the three.
    for (auto* option : {form->SolOne, form->SolNone, form->SolInfinity})
        QCOMPARE(option->isChecked(), option->objectName() == selected);

    Click(form->ButtonSolve);
    if (right) {
        QCOMPARE(form->SolCheck->text(), QStringLiteral("Your solution is correct"));
        QCOMPARE(TextColor(form->SolCheck), LimeColor());
    } else {
        // Two wordings are enough here, because the wrong rows use only ordinary equations and one
        // without a solution.
        const QString correction = pinned == Pinned::NoSolution ? QStringLiteral("No solution")
                                                                : QStringLiteral("x = %1").arg(s);
        QCOMPARE(form->SolCheck->text(), QStringLiteral("Correct solution is: ") + correction);
        QCOMPARE(TextColor(form->SolCheck), RedColor());
    }
    QCOMPARE(Run.correctCount, right ? 1 : 0);
    // What was typed stays, whichever option decided.
    QCOMPARE(form->SolSolution->text(), typed);
}

// An empty text leaves no option selected. Solve takes that as a wrong answer, which makes the
// window show the correction for each kind of solution.
void TestRun::verdictTexts_data()
{
    QTest::addColumn<Pinned>("pinned");
    QTest::addColumn<QString>("typed"); // nothing typed leaves no option selected
    QTest::addColumn<QString>("verdict");
    QTest::addColumn<QColor>("color");

    QTest::newRow("no solution") << Pinned::NoSolution << ""
                                 << "Correct solution is: No solution" << RedColor();
    QTest::newRow("infinity") << Pinned::Infinite << ""
                              << "Correct solution is: Infinity of solutions" << RedColor();
    QTest::newRow("negative solution") << Pinned::MinusThree << ""
                                       << "Correct solution is: x = -3" << RedColor();
    QTest::newRow("right, typed with a minus") << Pinned::MinusThree << "-3"
                                               << "Your solution is correct" << LimeColor();
}

// Does not set a count, so it plays the first equation with the count a fresh window holds.
void TestRun::verdictTexts()
{
    QFETCH(Pinned, pinned);
    QFETCH(QString, typed);
    QFETCH(QString, verdict);
    QFETCH(QColor, color);

    seed = SeedFor(pinned);
    Click(form->ButtonStart);
    QTest::keyClicks(form->SolSolution, typed);
    Click(form->ButtonSolve);
    QCOMPARE(form->SolCheck->text(), verdict);
    QCOMPARE(TextColor(form->SolCheck), color);
}

void TestRun::typingSelectsSolOne()
{
    Click(form->ButtonStart);
    for (auto* option : {form->SolOne, form->SolNone, form->SolInfinity})
        QVERIFY(!option->isChecked());

    QTest::keyClicks(form->SolSolution, QStringLiteral("5"));
    QVERIFY(form->SolOne->isChecked());
    // Typing chooses the option and judges nothing.
    QCOMPARE(form->SolCheck->text(), QString());
    // Solve is still available, so the typed value has not been judged.
    QVERIFY(form->ButtonSolve->isEnabled());

    Click(form->SolNone);
    QVERIFY(!form->SolOne->isChecked());
    // Deleting changes the text too, so the empty field that remains selects SolOne again.
    QTest::keyClick(form->SolSolution, Qt::Key_Backspace);
    QVERIFY(form->SolOne->isChecked());
    QVERIFY(!form->SolNone->isChecked());

    // Next clears the value, whose change selects SolOne once more, and only then the options.
    QTest::keyClicks(form->SolSolution, QStringLiteral("7"));
    Click(form->SolInfinity);
    // The spy starts while SolInfinity is selected and 7 is in the field, so SolOne is off and
    // clearing the field is a real change of text.
    QSignalSpy toggles(form->SolOne, &QRadioButton::toggled);
    Click(form->ButtonStart);
    QCOMPARE(form->SolSolution->text(), QString());
    QCOMPARE(toggles.count(), 2);
    // On and then off proves the order. With the options cleared first, emptying the field
    // afterwards would leave SolOne selected for the new equation.
    QCOMPARE(toggles.at(0).at(0).toBool(), true);
    QCOMPARE(toggles.at(1).at(0).toBool(), false);
    for (auto* option : {form->SolOne, form->SolNone, form->SolInfinity})
        QVERIFY(!option->isChecked());
}

// The rows combine a typed value, an option or both with and without Solve, since a judged and a
// skipped equation both have to leave the options clear.
void TestRun::nextClearsTheOptions_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("option"); // clicked after typing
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

    SetCount(QStringLiteral("2"));
    Click(form->ButtonStart);
    for (int n = 1; n <= 2; ++n) {
        QTest::keyClicks(form->SolSolution, typed);
        if (!option.isEmpty())
            Click(form->findChild<QRadioButton*>(option));
        if (solved)
            Click(form->ButtonSolve);
        // On the first pass this shows the second equation, on the second pass it evaluates the
        // run, also in the rows where nothing was solved.
        Click(form->ButtonStart);
        for (auto* choice : {form->SolOne, form->SolNone, form->SolInfinity}) {
            QVERIFY2(!choice->isChecked(), qPrintable(choice->objectName()));
            // With none selected, the options must not be Tab stops either.
            QVERIFY(!IsTabStop(choice));
        }
    }
    QCOMPARE(form->ButtonStart->text(), QStringLiteral("Restart"));
}

// Unlike the parser tests, these need a full QApplication, because they open widgets and send them
// mouse and key events.
QTEST_MAIN(TestRun)
#include "tst_run.moc"
