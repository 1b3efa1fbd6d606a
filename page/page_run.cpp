// SPDX-License-Identifier: GPL-3.0-or-later
// The run for the page: a TrainingRun behind plain C functions that the page's script
// (page/run.js) calls, so that the page needs no generated glue and no eval. The view and a
// step cross as flat structs of 32-bit words, which the script reads field by field in the
// order declared here; texts cross as UTF-8 bytes with their size: the script writes its text
// into the buffer that solvendo_buffer gives, and reads each text back as a PageText.

#include "trainer/error_dialog_text.h"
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

// run.js reads each field at its place in these words.
static_assert(sizeof(void*) == 4 && sizeof(PageText) == 8);
static_assert(sizeof(PageView) == 12 * 4 && offsetof(PageView, caption) == 4 * 4);
static_assert(sizeof(PageStep) == 6 * 4 && offsetof(PageStep, clearsAnswer) == 2 * 4 &&
              offsetof(PageStep, announcement) == 4 * 4);

TrainingRun run;
std::string input;
// What the script reads, valid until the next call.
RunStep step;
PageStep pageStep;
PageView pageView;
std::string dialogText;
PageText shown;

PageText Text(const std::string& text)
{
    return {text.data(), static_cast<std::uint32_t>(text.size())};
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
