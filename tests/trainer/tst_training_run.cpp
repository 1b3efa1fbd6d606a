// SPDX-License-Identifier: GPL-3.0-or-later
// The run's rules without a window: each row takes a fresh run through a few actions and
// states what the run then holds for the window to show. The tick counter is pinned, so the
// run draws known equations; an answer that is to be right or wrong is given from the
// solution of the equation shown.

#include "generator/equation_generator.h"
#include "generator/random_source.h"
#include "generator/solution_code.h"
#include "tests/support/answers.h"
#include "trainer/training_run.h"

#include <QTest>

#include <cstdint>
#include <string>
#include <vector>

namespace {

// The outcome the view holds: none until the first verdict or evaluation sets one.
enum class Shown
{
    Unset,
    Pass,
    Fail,
};

Shown OutcomeShown(const RunView& view)
{
    if (!view.outcome)
        return Shown::Unset;
    return *view.outcome == Outcome::Pass ? Shown::Pass : Shown::Fail;
}

// Stand for the verdict on a right or a wrong answer to the equation the run last showed.
const QString Wrong = QStringLiteral("<wrong>");
const QString Right = QStringLiteral("<right>");

constexpr std::uint32_t Seed = 20261226;

// One action, as the window would pass it on:
//   "start N"  the one button with N in the count field (Start, Restart)
//   "next"     the one button later in a run; the count field holds junk, which is not read
//   "right", "wrong"   Solve with an answer that is right or wrong for the equation shown
//   "nothing"  Solve with no option chosen
RunStep Act(TrainingRun& run, const QString& action)
{
    if (action.startsWith(QStringLiteral("start")))
        return run.Advance(action.mid(6).toStdString());
    if (action == QStringLiteral("next"))
        return run.Advance("junk");
    if (action == QStringLiteral("nothing"))
        return run.Answer(AnswerOption::Nothing, "5");

    return AnswerShown(run, action == QStringLiteral("right"));
}

} // namespace

Q_DECLARE_METATYPE(RunPhase)
Q_DECLARE_METATYPE(RunFocus)
Q_DECLARE_METATYPE(Shown)

class TestTrainingRun : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void actions_data();
    void actions();
    void invalidCountChangesNothing_data();
    void invalidCountChangesNothing();
    void solveOutsideAnEquationChangesNothing_data();
    void solveOutsideAnEquationChangesNothing();
    void drawsFromTheSeedOfItsStart();
    void announcesWhatChanged_data();
    void announcesWhatChanged();

private:
    int ticks = 0;
    std::uint32_t seed = Seed;
    TickSource previousTicks;
};

void TestTrainingRun::init()
{
    ticks = 0;
    seed = Seed;
    previousTicks = SetTickSource([this] {
        ++ticks;
        return seed;
    });
}

void TestTrainingRun::cleanup()
{
    SetTickSource(std::move(previousTicks));
}

void TestTrainingRun::actions_data()
{
    QTest::addColumn<QStringList>("actions");
    // What the run shows after the last action.
    QTest::addColumn<RunPhase>("phase");
    QTest::addColumn<QString>("progress");
    QTest::addColumn<bool>("equationShown");
    QTest::addColumn<QString>("check");
    QTest::addColumn<Shown>("outcome");
    QTest::addColumn<bool>("countLocked");
    QTest::addColumn<bool>("solveEnabled");
    // What the last action itself did.
    QTest::addColumn<bool>("clearsAnswer");
    QTest::addColumn<RunFocus>("focus");
    // The run's numbers.
    QTest::addColumn<int>("count");
    QTest::addColumn<qint64>("number");
    QTest::addColumn<qint64>("correct");
    QTest::addColumn<int>("reseeds");

    using L = QStringList;
    const auto NotStarted = RunPhase::NotStarted;
    const auto Running = RunPhase::Running;
    const auto LastJudged = RunPhase::LastJudged;
    const auto Evaluated = RunPhase::Evaluated;
    const auto Unset = Shown::Unset;
    const auto Pass = Shown::Pass;
    const auto Fail = Shown::Fail;
    const auto Stay = RunFocus::Unchanged;
    const auto Count = RunFocus::Count;
    const auto Value = RunFocus::Value;
    const QString none;
    const QString outside = QStringLiteral("Equation 0 / 0");

    // clang-format off
    QTest::newRow("nothing done yet")             << L{}                                 << NotStarted << outside          << false << none   << Unset << false << false << false << Stay  << 0 << qint64{0} << qint64{0} << 0;
    QTest::newRow("Start with a count")           << L{"start 3"}                        << Running    << "Equation 1 / 3" << true  << none   << Unset << true  << true  << true  << Value << 3 << qint64{1} << qint64{0} << 1;
    QTest::newRow("Start, count with zeros")      << L{"start 007"}                      << Running    << "Equation 1 / 7" << true  << none   << Unset << true  << true  << true  << Value << 7 << qint64{1} << qint64{0} << 1;
    QTest::newRow("Solve, right")                 << L{"start 3", "right"}               << Running    << "Equation 1 / 3" << true  << Right  << Pass  << true  << false << false << Stay  << 3 << qint64{1} << qint64{1} << 1;
    QTest::newRow("Solve, wrong")                 << L{"start 3", "wrong"}               << Running    << "Equation 1 / 3" << true  << Wrong  << Fail  << true  << false << false << Stay  << 3 << qint64{1} << qint64{0} << 1;
    QTest::newRow("Solve, no option chosen")      << L{"start 3", "nothing"}             << Running    << "Equation 1 / 3" << true  << Wrong  << Fail  << true  << false << false << Stay  << 3 << qint64{1} << qint64{0} << 1;
    // The outcome outlasts the verdict's text, which Next clears, until the next verdict.
    QTest::newRow("Next after a verdict")         << L{"start 3", "right", "next"}       << Running    << "Equation 2 / 3" << true  << none   << Pass  << true  << true  << true  << Value << 3 << qint64{2} << qint64{1} << 1;
    QTest::newRow("Next skips an open equation")  << L{"start 3", "next"}                << Running    << "Equation 2 / 3" << true  << none   << Unset << true  << true  << true  << Value << 3 << qint64{2} << qint64{0} << 1;
    QTest::newRow("last one judged, wrong")       << L{"start 1", "wrong"}               << LastJudged << "Equation 1 / 1" << true  << Wrong  << Fail  << true  << false << false << Stay  << 1 << qint64{1} << qint64{0} << 1;
    QTest::newRow("last one judged, right")       << L{"start 2", "wrong", "next", "right"} << LastJudged << "Equation 2 / 2" << true << Right << Pass << true << false << false << Stay << 2 << qint64{2} << qint64{1} << 1;
    QTest::newRow("Evaluation")                   << L{"start 1", "right", "next"}       << Evaluated  << outside          << false << "Correct answers = 1; Success = 100%" << Pass << false << false << true << Count << 1 << qint64{2} << qint64{1} << 1;
    QTest::newRow("Evaluation, 2 of 3")           << L{"start 3", "right", "next", "wrong", "next", "right", "next"} << Evaluated << outside << false << "Correct answers = 2; Success = 66%" << Pass << false << false << true << Count << 3 << qint64{4} << qint64{2} << 1;
    QTest::newRow("Evaluation, 1 of 3")           << L{"start 3", "wrong", "next", "right", "next", "wrong", "next"} << Evaluated << outside << false << "Correct answers = 1; Success = 33%" << Fail  << false << false << true << Count << 3 << qint64{4} << qint64{1} << 1;
    QTest::newRow("Evaluation, one skipped")      << L{"start 3", "right", "next", "next", "right", "next"} << Evaluated << outside << false << "Correct answers = 2; Success = 66%" << Pass << false << false << true << Count << 3 << qint64{4} << qint64{2} << 1;
    // Solve stays disabled, so the skipped equation cannot be judged after the evaluation.
    QTest::newRow("last one skipped")             << L{"start 1", "next"}                << Evaluated  << outside          << false << "Correct answers = 0; Success = 0%" << Fail  << false << false << true << Count << 1 << qint64{2} << qint64{0} << 1;
    QTest::newRow("count of 0")                   << L{"start 0"}                        << Evaluated  << outside          << false << "Correct answers = 0; Success = 0%" << Fail  << false << false << true << Count << 0 << qint64{1} << qint64{0} << 1;
    // A count of 0 starts no run: the last run's correct answers stay, rated 0 %.
    QTest::newRow("count of 0 after a run")       << L{"start 1", "right", "next", "start 0"} << Evaluated << outside      << false << "Correct answers = 1; Success = 0%" << Fail  << false << false << true << Count << 0 << qint64{3} << qint64{1} << 2;
    QTest::newRow("negative count")               << L{"start -2"}                       << Evaluated  << outside          << false << "Correct answers = 0; Success = 0%" << Fail  << false << false << true << Count << -2 << qint64{1} << qint64{0} << 1;
    QTest::newRow("Restart takes the new count")  << L{"start 1", "right", "next", "start 2"} << Running << "Equation 1 / 2" << true  << none   << Pass  << true  << true  << true  << Value << 2 << qint64{1} << qint64{0} << 2;
    QTest::newRow("Restart after a count of 0")   << L{"start 0", "start 1"}             << Running    << "Equation 1 / 1" << true  << none   << Fail  << true  << true  << true  << Value << 1 << qint64{1} << qint64{0} << 2;
    QTest::newRow("the largest count")            << L{"start 2147483647", "right"}      << Running    << "Equation 1 / 2147483647" << true << Right << Pass << true << false << false << Stay << 2147483647 << qint64{1} << qint64{1} << 1;
    // clang-format on
}

void TestTrainingRun::actions()
{
    QFETCH(QStringList, actions);
    QFETCH(RunPhase, phase);
    QFETCH(QString, progress);
    QFETCH(bool, equationShown);
    QFETCH(QString, check);
    QFETCH(Shown, outcome);
    QFETCH(bool, countLocked);
    QFETCH(bool, solveEnabled);
    QFETCH(bool, clearsAnswer);
    QFETCH(RunFocus, focus);
    QFETCH(int, count);
    QFETCH(qint64, number);
    QFETCH(qint64, correct);
    QFETCH(int, reseeds);

    TrainingRun run;
    RunStep last;
    for (const QString& action : actions) {
        last = Act(run, action);
        QVERIFY2(last.error.empty(),
                 qPrintable(action + QStringLiteral(": ") + QString::fromStdString(last.error)));
    }

    const RunView& view = run.View();
    QCOMPARE(view.phase, phase);
    QCOMPARE(QString::fromStdString(view.progress), progress);
    if (equationShown) {
        QVERIFY(!run.EquationText().empty());
        QCOMPARE(view.equation, run.EquationText());
    } else {
        QCOMPARE(view.equation, std::string());
    }
    const QString verdict =
        check == Right || check == Wrong
            ? QString::fromStdString(ExpectedVerdict(run.EquationSolution(), check == Right))
            : check;
    QCOMPARE(QString::fromStdString(view.check), verdict);
    QCOMPARE(OutcomeShown(view), outcome);
    QCOMPARE(view.countLocked, countLocked);
    QCOMPARE(view.solveEnabled, solveEnabled);
    QCOMPARE(last.clearsAnswer, clearsAnswer);
    QCOMPARE(last.focus, focus);
    QCOMPARE(run.EquationCount(), count);
    QCOMPARE(run.EquationNumber(), number);
    QCOMPARE(run.CorrectCount(), correct);
    // Only Start and Restart reseed.
    QCOMPARE(ticks, reseeds);
}

void TestTrainingRun::invalidCountChangesNothing_data()
{
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QString>("count");

    using L = QStringList;
    QTest::newRow("empty, at Start") << L{} << "";
    QTest::newRow("empty, at Restart") << L{"start 2", "right", "next", "wrong", "next"} << "";
    QTest::newRow("letters") << L{} << "12a";
    QTest::newRow("blanks around") << L{"start 1", "next"} << "  5 ";
    // Its low 32 bits are 2: keeping them would start a run of two.
    QTest::newRow("2^32 + 2") << L{"start 1", "right", "next"} << "4294967298";
    QTest::newRow("int32 max + 1") << L{} << "2147483648";
    QTest::newRow("above 32 bits") << L{"start 1", "right", "next"} << "99999999999";
    // The message carries the count back as it came, in UTF-8.
    QTest::newRow("letters beyond ASCII") << L{"start 1", "right", "next"} << "zwölf ½";
}

// The click reseeds and reports the count; the run and what it shows stay as they were.
void TestTrainingRun::invalidCountChangesNothing()
{
    QFETCH(QStringList, before);
    QFETCH(QString, count);

    TrainingRun run;
    for (const QString& action : before)
        Act(run, action);
    const TrainingRun unchanged = run;
    const int ticksBefore = ticks;

    const RunStep step = run.Advance(count.toStdString());
    QCOMPARE(QString::fromStdString(step.error),
             QLatin1Char('"') + count + QStringLiteral("\" is an invalid integer"));
    QCOMPARE(ticks, ticksBefore + 1);
    QVERIFY(!step.clearsAnswer);
    QCOMPARE(step.focus, RunFocus::Unchanged);
    QVERIFY(run.View() == unchanged.View());
    QCOMPARE(run.EquationCount(), unchanged.EquationCount());
    QCOMPARE(run.EquationNumber(), unchanged.EquationNumber());
    QCOMPARE(run.CorrectCount(), unchanged.CorrectCount());

    // Corrected, the count starts a run.
    QVERIFY(run.Advance("2").error.empty());
    QCOMPARE(run.View().phase, RunPhase::Running);
    QCOMPARE(run.View().progress, "Equation 1 / 2");
}

void TestTrainingRun::solveOutsideAnEquationChangesNothing_data()
{
    QTest::addColumn<QStringList>("before");

    using L = QStringList;
    QTest::newRow("at Start") << L{};
    QTest::newRow("after its verdict") << L{"start 3", "wrong"};
    QTest::newRow("at Evaluation") << L{"start 1", "wrong"};
    QTest::newRow("at Restart") << L{"start 1", "right", "next"};
    QTest::newRow("last one skipped") << L{"start 1", "next"};
}

// Solve is disabled there; a run that got the answer anyway must not judge it.
void TestTrainingRun::solveOutsideAnEquationChangesNothing()
{
    QFETCH(QStringList, before);

    TrainingRun run;
    for (const QString& action : before)
        Act(run, action);
    const TrainingRun unchanged = run;
    for (const QString& answer : {QStringLiteral("right"), QStringLiteral("nothing")}) {
        const RunStep step = Act(run, answer);
        QVERIFY(step.error.empty());
        QVERIFY(!step.clearsAnswer);
        QCOMPARE(step.focus, RunFocus::Unchanged);
        QVERIFY(run.View() == unchanged.View());
        QCOMPARE(run.CorrectCount(), unchanged.CorrectCount());
    }
}

// A start reseeds from the tick counter and the run's equations are the generator's next
// draws, one equation after the other; two starts in the same tick show the same equations.
void TestTrainingRun::drawsFromTheSeedOfItsStart()
{
    ReseedRandomSource(Seed);
    std::vector<std::string> expected;
    for (int n = 0; n < 4; ++n) {
        std::string text;
        SolutionCode solution = 0;
        GenerateEquation(text, solution);
        expected.push_back(text);
    }

    TrainingRun run;
    for (int start = 0; start < 2; ++start) {
        std::vector<std::string> shown;
        shown.push_back((run.Advance("4"), run.View().equation));
        for (int n = 1; n < 4; ++n)
            shown.push_back((run.Advance({}), run.View().equation));
        QCOMPARE(shown, expected);
        run.Advance({}); // the evaluation
        QCOMPARE(run.View().phase, RunPhase::Evaluated);
    }
}

void TestTrainingRun::announcesWhatChanged_data()
{
    QTest::addColumn<QStringList>("actions");
    // What the last action announces; <equation> stands for the equation shown, <wrong> for
    // the verdict on a wrong answer to it, each with the minus sign that screen readers read
    // as "minus".
    QTest::addColumn<QString>("announced");

    using L = QStringList;
    QTest::newRow("Start") << L{"start 3"} << "Equation 1 of 3: <equation>";
    QTest::newRow("Solve, right") << L{"start 3", "right"} << "Your solution is correct";
    QTest::newRow("Solve, wrong") << L{"start 3", "wrong"} << "<wrong>";
    QTest::newRow("Next") << L{"start 3", "wrong", "next"} << "Equation 2 of 3: <equation>";
    QTest::newRow("Next skips an open equation")
        << L{"start 3", "next"} << "Equation 2 of 3: <equation>";
    QTest::newRow("Evaluation") << L{"start 1", "right", "next"}
                                << "Correct answers = 1; Success = 100%";
    QTest::newRow("count of 0") << L{"start 0"} << "Correct answers = 0; Success = 0%";
    QTest::newRow("Restart") << L{"start 1", "right", "next", "start 2"}
                             << "Equation 1 of 2: <equation>";
    // Nothing new is shown: an invalid count's dialog speaks for itself.
    QTest::newRow("invalid count") << L{"start 1e3"} << "";
    QTest::newRow("Solve again after its verdict") << L{"start 3", "wrong", "right"} << "";
}

void TestTrainingRun::announcesWhatChanged()
{
    QFETCH(QStringList, actions);
    QFETCH(QString, announced);

    // A run whose first equation and its solution hold a minus, so that the announcement
    // shows how it is spoken.
    for (seed = 1;; ++seed) {
        ReseedRandomSource(seed);
        std::string text;
        SolutionCode solution = 0;
        GenerateEquation(text, solution);
        if (text.find('-') != std::string::npos && solution < 0 && solution != NO_SOLUTION)
            break;
    }

    TrainingRun run;
    RunStep last;
    for (const QString& action : actions)
        last = Act(run, action);

    const auto spoken = [](const std::string& text) {
        return QString::fromStdString(text).replace(QLatin1Char('-'), QChar(0x2212));
    };
    const QString expected = QString(announced)
                                 .replace(QStringLiteral("<equation>"), spoken(run.EquationText()))
                                 .replace(QStringLiteral("<wrong>"),
                                          spoken(ExpectedVerdict(run.EquationSolution(), false)));
    const QString told = QString::fromStdString(last.announcement);
    QVERIFY2(told == expected,
             qPrintable(QStringLiteral("a screen reader is told \"%1\", and a learner who cannot "
                                       "see the window misses \"%2\"")
                            .arg(told, expected)));
    QVERIFY2(!QString::fromStdString(last.announcement).contains(QLatin1Char('-')),
             "a screen reader would read the hyphen-minus as a dash, or not at all");
    if (actions.size() == 1 && announced.contains(QStringLiteral("<equation>")))
        QVERIFY(run.EquationText().find('-') != std::string::npos);
}

QTEST_GUILESS_MAIN(TestTrainingRun)
#include "tst_training_run.moc"
