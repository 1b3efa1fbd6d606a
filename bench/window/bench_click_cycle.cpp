// SPDX-License-Identifier: GPL-3.0-or-later
#include "generator/solution_code.h"
#include "tests/support/window_input.h"
#include "window/tform1.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdint>
#include <limits>

// One click cycle on the shown window, as the learner goes through it: a click on Start (or
// Next), the answer typed key by key, a click on Solve. Each benchmark runs whole cycles and
// times one step of it, so every step meets the window in the state the previous steps left.
// The events each step leaves (painting above all) are processed after it, untimed, as the
// loop does before the next action; only the whole cycle includes them. A step's time is the
// click or the keys as Qt delivers them; handler_us is the part spent inside the handlers.

namespace {

using Clock = std::chrono::steady_clock;

enum class Step
{
    Start,      // ButtonStartClick
    Typing,     // SolSolutionChange, once per key
    Solve,      // ButtonSolveClick
    Evaluation, // ButtonStartClick, showing the result of a run
    Cycle,      // all of one cycle, painting included
};

void Click(QPushButton* button)
{
    QTest::mouseClick(button, Qt::LeftButton);
}

bool HasOneSolution(const TForm1& form)
{
    const SolutionCode solution = form.Run().EquationSolution();
    return solution != NO_SOLUTION && solution != INFINITE_SOLUTIONS;
}

// The right value for an equation with one solution, any value for the others.
QString Answer(const TForm1& form)
{
    return QString::number(HasOneSolution(form) ? form.Run().EquationSolution() : 0);
}

// Brackets the handler inside each click: a button emits released just before clicked, and a
// slot connected after the window's own runs when the handler has returned.
class HandlerClock
{
public:
    void Watch(QPushButton* button)
    {
        QObject::connect(button, &QPushButton::released, button, [this] { begin_ = Clock::now(); });
        QObject::connect(button, &QPushButton::clicked, button,
                         [this] { total_ += Clock::now() - begin_; });
    }

    Clock::duration Total() const { return total_; }

private:
    Clock::time_point begin_;
    Clock::duration total_{};
};

double Seconds(Clock::duration d)
{
    return std::chrono::duration<double>(d).count();
}

// Runs of one equation: every cycle starts a run (Restart), so the click reseeds, converts
// the count and locks the field, and ends with the evaluation click.
// Otherwise one run that never ends: every cycle's click is a Next.
void ClickCycle(benchmark::State& state, Step step, bool runOfOne)
{
    TForm1 form;
    form.show();
    if (!QTest::qWaitForWindowActive(&form)) {
        state.SkipWithError("the window did not become active");
        return;
    }
    if (runOfOne) {
        EnterCount(form, QStringLiteral("1"));
    } else {
        EnterCount(form, QString::number(std::numeric_limits<std::int32_t>::max()));
        Click(form.ButtonStart);
    }

    HandlerClock handlers;
    handlers.Watch(form.ButtonStart);
    handlers.Watch(form.ButtonSolve);

    std::int64_t keys = 0;
    std::int64_t right = 0;
    Clock::duration inHandler{};
    Clock::duration typing{};
    for (auto _ : state) {
        Clock::duration spent[static_cast<int>(Step::Cycle) + 1] = {};
        const auto cycleStart = Clock::now();
        const auto timed = [&](Step part, auto&& action) {
            const auto handlersBefore = handlers.Total();
            const auto t0 = Clock::now();
            action();
            spent[static_cast<int>(part)] += Clock::now() - t0;
            if (part == step || step == Step::Cycle)
                inHandler += handlers.Total() - handlersBefore;
            // The loop repaints before the learner's next action.
            QCoreApplication::processEvents();
        };

        timed(Step::Start, [&] { Click(form.ButtonStart); });
        const QString answer = Answer(form);
        right += HasOneSolution(form) ? 1 : 0;
        for (const QChar key : answer)
            timed(Step::Typing, [&] { QTest::keyClick(form.SolSolution, key.toLatin1()); });
        keys += answer.size();
        timed(Step::Solve, [&] { Click(form.ButtonSolve); });
        if (runOfOne)
            timed(Step::Evaluation, [&] { Click(form.ButtonStart); });
        spent[static_cast<int>(Step::Cycle)] = Clock::now() - cycleStart;

        typing += spent[static_cast<int>(Step::Typing)];
        state.SetIterationTime(Seconds(spent[static_cast<int>(step)]));
    }

    // Each run of one ends with the evaluation, which resets nothing but shows its count.
    const bool asIntended = runOfOne
                                ? form.Run().EquationNumber() == 2 && form.Run().CorrectCount() <= 1
                                : form.Run().CorrectCount() == right;
    if (!asIntended)
        state.SkipWithError("the cycle did not run as intended");
    // Of the time above, the part spent in the click handlers; the rest is Qt delivering the
    // press and release and moving the focus.
    if (step == Step::Typing && keys > 0)
        state.counters["us_per_key"] = Seconds(typing) * 1e6 / static_cast<double>(keys);
    if (step != Step::Typing)
        state.counters["handler_us"] =
            benchmark::Counter(Seconds(inHandler) * 1e6, benchmark::Counter::kAvgIterations);
    state.counters["keys"] =
        benchmark::Counter(static_cast<double>(keys), benchmark::Counter::kAvgIterations);
}

void Register(const char* name, Step step, bool runOfOne)
{
    benchmark::RegisterBenchmark(name, ClickCycle, step, runOfOne)
        ->UseManualTime()
        ->Unit(benchmark::kMicrosecond);
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    Register("Next/ButtonStartClick", Step::Start, false);
    Register("Next/Typing_SolSolutionChange", Step::Typing, false);
    Register("Next/ButtonSolveClick", Step::Solve, false);
    Register("Next/WholeCycle_withPainting", Step::Cycle, false);
    Register("RunOfOne/ButtonStartClick_Restart", Step::Start, true);
    Register("RunOfOne/ButtonStartClick_Evaluation", Step::Evaluation, true);
    Register("RunOfOne/WholeCycle_withPainting", Step::Cycle, true);

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
