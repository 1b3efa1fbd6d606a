// SPDX-License-Identifier: GPL-3.0-or-later
// The run for the page: a TrainingRun behind plain C functions that the page's script
// (page/run.js) calls, so that the page needs no generated glue and no eval. The view and a
// step cross as flat structs of 32-bit words, which the script reads field by field in the
// order declared here; texts cross as UTF-8 bytes with their size: the script writes its text
// into the buffer that solvendo_buffer gives, and reads each text back as a PageText.

#include "generator/solution_code.h"
#include "trainer/error_dialog_text.h"
#include "trainer/run_texts.h"
#include "trainer/training_run.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#define PAGE_EXPORT(name) extern "C" __attribute__((export_name(#name)))

// The script names the enums' values by their numbers: each name's place in its list there.
// run.js's PHASES:
static_assert(static_cast<int>(RunPhase::NotStarted) == 0);
static_assert(static_cast<int>(RunPhase::Running) == 1);
static_assert(static_cast<int>(RunPhase::LastJudged) == 2);
static_assert(static_cast<int>(RunPhase::Evaluated) == 3);
// FOCUSES:
static_assert(static_cast<int>(RunFocus::Unchanged) == 0);
static_assert(static_cast<int>(RunFocus::Count) == 1);
static_assert(static_cast<int>(RunFocus::Value) == 2);
// OPTIONS:
static_assert(static_cast<int>(AnswerOption::Nothing) == 0);
static_assert(static_cast<int>(AnswerOption::One) == 1);
static_assert(static_cast<int>(AnswerOption::None) == 2);
static_assert(static_cast<int>(AnswerOption::Infinity) == 3);
// OUTCOMES, after the null of no verdict yet:
static_assert(static_cast<int>(Outcome::Pass) == 0);
static_assert(static_cast<int>(Outcome::Fail) == 1);

namespace {

// A text the script reads: where it starts in the module's memory and how many bytes it has.
struct PageText
{
    const char* data;
    std::uint32_t size;
};

// RunView as run.js reads it: a word for each flag and number, two for each text.
struct PageView
{
    std::uint32_t phase;   // RunPhase
    std::uint32_t outcome; // 0 none yet, else 1 + Outcome
    std::uint32_t countLocked;
    std::uint32_t solveEnabled;
    PageText caption;
    PageText progress;
    PageText equation;
    PageText check;
};

// RunStep as run.js reads it.
struct PageStep
{
    PageText error;
    std::uint32_t clearsAnswer;
    std::uint32_t focus; // RunFocus
    PageText announcement;
};

// What a learning platform records, as run.js reads it.
struct PageReport
{
    std::int32_t percent;
    PageText answer;
    PageText solution;
};

// run.js reads each field at its place in these words.
static_assert(sizeof(void*) == 4 && sizeof(PageText) == 8);
static_assert(sizeof(PageView) == 12 * 4 && offsetof(PageView, caption) == 4 * 4);
static_assert(sizeof(PageStep) == 6 * 4 && offsetof(PageStep, clearsAnswer) == 2 * 4 &&
              offsetof(PageStep, announcement) == 4 * 4);
static_assert(sizeof(PageReport) == 5 * 4 && offsetof(PageReport, answer) == 4);

TrainingRun run;
std::string input;
// What the script reads, valid until the next call.
RunStep step;
PageStep pageStep;
PageView pageView;
std::string dialogText;
PageText shown;
// The answer the run judged last, as the run read it, for a learning platform's record.
SolutionCode judged = NO_ANSWER;
std::string judgedText;
std::string solutionText;
PageReport pageReport;

PageText Text(const std::string& text)
{
    return {text.data(), static_cast<std::uint32_t>(text.size())};
}

std::string ReportText(SolutionCode code)
{
    if (code == NO_SOLUTION)
        return "none";
    if (code == INFINITE_SOLUTIONS)
        return "infinity";
    if (code == NO_ANSWER)
        return {};
    return std::to_string(code);
}

const PageStep* Show(RunStep next)
{
    step = std::move(next);
    pageStep = {Text(step.error), step.clearsAnswer, static_cast<std::uint32_t>(step.focus),
                Text(step.announcement)};
    return &pageStep;
}

} // namespace

// Room for a text of size bytes, which the next call reads.
PAGE_EXPORT(solvendo_buffer) char* solvendo_buffer(std::uint32_t size)
{
    input.resize(size);
    return input.data();
}

PAGE_EXPORT(solvendo_advance)
const PageStep* solvendo_advance(const char* count, std::uint32_t size)
{
    return Show(run.Advance(std::string_view(count, size)));
}

// option: an AnswerOption.
PAGE_EXPORT(solvendo_answer)
const PageStep* solvendo_answer(std::uint32_t option, const char* typed, std::uint32_t size)
{
    const auto chosen = option <= static_cast<std::uint32_t>(AnswerOption::Infinity)
                            ? static_cast<AnswerOption>(option)
                            : AnswerOption::Nothing;
    if (run.View().solveEnabled)
        judged = AnswerCode(chosen, std::string_view(typed, size));
    return Show(run.Answer(chosen, std::string_view(typed, size)));
}

PAGE_EXPORT(solvendo_view) const PageView* solvendo_view()
{
    const RunView& view = run.View();
    pageView = {static_cast<std::uint32_t>(view.phase),
                view.outcome ? 1 + static_cast<std::uint32_t>(*view.outcome) : 0,
                view.countLocked,
                view.solveEnabled,
                Text(view.caption),
                Text(view.progress),
                Text(view.equation),
                Text(view.check)};
    return &pageView;
}

PAGE_EXPORT(solvendo_dialog_text)
const PageText* solvendo_dialog_text(const char* message, std::uint32_t size)
{
    dialogText = ErrorDialogText(std::string_view(message, size));
    shown = Text(dialogText);
    return &shown;
}

// What a learning platform records of a run (page/platform.js): the success rate, as the
// evaluation shows it; the answer judged last, as the run read it; and the shown equation's
// solution. An answer or solution is a value of x, "none", "infinity", or "" for no usable
// answer.
PAGE_EXPORT(solvendo_report) const PageReport* solvendo_report()
{
    judgedText = ReportText(judged);
    solutionText = ReportText(run.EquationSolution());
    pageReport = {SuccessPercent(run.CorrectCount(), run.EquationCount()), Text(judgedText),
                  Text(solutionText)};
    return &pageReport;
}

// The lowest success rate that the evaluation counts as a pass, which a platform's package
// states as its mastery score.
PAGE_EXPORT(solvendo_pass_percent) std::int32_t solvendo_pass_percent()
{
    std::int32_t percent = 0;
    while (percent < 100 && EvaluationOutcome(percent) != Outcome::Pass)
        ++percent;
    return percent;
}
