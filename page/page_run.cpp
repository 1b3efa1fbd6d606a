// SPDX-License-Identifier: GPL-3.0-or-later
// The run for the page: a TrainingRun behind plain C functions that the page's script
// (page/run.js) calls, so that the page needs no generated glue and no eval. Texts
// cross as UTF-8 bytes with their size: the script writes its text into the buffer that
// solvendo_buffer gives, and reads each text back as a PageText.

#include "generator/solution_code.h"
#include "trainer/error_dialog_text.h"
#include "trainer/run_texts.h"
#include "trainer/training_run.h"

#include <cstdint>
#include <string>
#include <string_view>

#define PAGE_EXPORT(name) extern "C" __attribute__((export_name(#name)))

// The script names the enums' values by their numbers, in the order declared.
static_assert(static_cast<int>(RunPhase::Evaluated) == 3 &&
              static_cast<int>(RunFocus::Value) == 2 &&
              static_cast<int>(AnswerOption::Infinity) == 3);

namespace {

// A text the script reads: where it starts in the module's memory and how many bytes it has.
// Valid until the next call.
struct PageText
{
    const char* data;
    std::uint32_t size;
};

TrainingRun run;
std::string input;
// The texts that the run itself does not hold.
std::string stepError;
std::string caption;
std::string dialogText;
PageText shown;
// The answer the run judged last, as the run read it, for a learning platform's record.
SolutionCode judged = NO_ANSWER;
std::string reportText;

const PageText* Show(const std::string& text)
{
    shown = {text.data(), static_cast<std::uint32_t>(text.size())};
    return &shown;
}

// Bits 0-1 the focus (RunFocus), bit 2 clearsAnswer. The error waits for solvendo_error.
std::uint32_t StepBits(const RunStep& step)
{
    stepError = step.error;
    return static_cast<std::uint32_t>(step.focus) | (step.clearsAnswer ? 4u : 0u);
}

} // namespace

// Room for a text of size bytes, which the next call reads.
PAGE_EXPORT(solvendo_buffer) char* solvendo_buffer(std::uint32_t size)
{
    input.resize(size);
    return input.data();
}

PAGE_EXPORT(solvendo_advance)
std::uint32_t solvendo_advance(const char* count, std::uint32_t size)
{
    return StepBits(run.Advance(std::string_view(count, size)));
}

// option: AnswerOption's order, 0 Nothing, 1 One, 2 None, 3 Infinity.
PAGE_EXPORT(solvendo_answer)
std::uint32_t solvendo_answer(std::uint32_t option, const char* typed, std::uint32_t size)
{
    const auto chosen = option <= 3 ? static_cast<AnswerOption>(option) : AnswerOption::Nothing;
    if (run.View().solveEnabled)
        judged = AnswerCode(chosen, std::string_view(typed, size));
    return StepBits(run.Answer(chosen, std::string_view(typed, size)));
}

// The last step's error, empty when there was none.
PAGE_EXPORT(solvendo_error) const PageText* solvendo_error()
{
    return Show(stepError);
}

// Bits 0-1 the phase (RunPhase), bits 2-3 the outcome (0 none yet, 1 pass, 2 fail), bit 4
// countLocked, bit 5 solveEnabled.
PAGE_EXPORT(solvendo_view) std::uint32_t solvendo_view()
{
    const RunView& view = run.View();
    std::uint32_t outcome = 0;
    if (view.outcome)
        outcome = *view.outcome == Outcome::Pass ? 1 : 2;
    return static_cast<std::uint32_t>(view.phase) | outcome << 2 | (view.countLocked ? 16u : 0u) |
           (view.solveEnabled ? 32u : 0u);
}

// field: 0 progress, 1 equation, 2 check, 3 the one button's caption.
PAGE_EXPORT(solvendo_view_text) const PageText* solvendo_view_text(std::uint32_t field)
{
    const RunView& view = run.View();
    switch (field) {
    case 0:
        return Show(view.progress);
    case 1:
        return Show(view.equation);
    case 2:
        return Show(view.check);
    default:
        caption = CaptionOf(view.phase);
        return Show(caption);
    }
}

PAGE_EXPORT(solvendo_dialog_text)
const PageText* solvendo_dialog_text(const char* message, std::uint32_t size)
{
    dialogText = ErrorDialogText(std::string_view(message, size));
    return Show(dialogText);
}

// What a learning platform records of a run (page/platform.js). The success rate, as the
// evaluation shows it.
PAGE_EXPORT(solvendo_report_percent) std::int32_t solvendo_report_percent()
{
    return SuccessPercent(run.CorrectCount(), run.EquationCount());
}

// field: 0 the answer judged last, 1 the shown equation's solution: a value of x, "none",
// "infinity", or "" for no usable answer.
PAGE_EXPORT(solvendo_report_text) const PageText* solvendo_report_text(std::uint32_t field)
{
    const SolutionCode code = field == 0 ? judged : run.EquationSolution();
    if (code == NO_SOLUTION)
        reportText = "none";
    else if (code == INFINITE_SOLUTIONS)
        reportText = "infinity";
    else if (code == NO_ANSWER)
        reportText.clear();
    else
        reportText = std::to_string(code);
    return Show(reportText);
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
