// SPDX-License-Identifier: GPL-3.0-or-later
#include "trainer/training_run.h"

#include "generator/equation_generator.h"
#include "generator/random_source.h"
#include "trainer/integer_parse.h"
#include "trainer/run_texts.h"

namespace {

std::string CaptionOf(RunPhase phase)
{
    switch (phase) {
    case RunPhase::NotStarted:
        break;
    case RunPhase::Running:
        return "Next";
    case RunPhase::LastJudged:
        return "Evaluation";
    case RunPhase::Evaluated:
        return "Restart";
    }
    return "Start";
}

} // namespace

void TrainingRun::Enter(RunPhase phase)
{
    view_.phase = phase;
    view_.caption = CaptionOf(phase);
}

RunStep TrainingRun::Advance(std::string_view count)
{
    if (view_.phase == RunPhase::NotStarted || view_.phase == RunPhase::Evaluated) {
        // Reseeded before the count is read, so also when it then proves invalid.
        ReseedRandomSourceFromTicks();
        const Conversion conversion = ConvertInteger(count);
        if (!conversion.error.empty())
            return {conversion.error, false, RunFocus::Unchanged, {}};
        equationCount_ = conversion.value;
        // A count of 0 or less starts no run, and the click goes on to the evaluation.
        if (equationCount_ > 0) {
            equationNumber_ = 0;
            correctCount_ = 0;
            view_.countLocked = true;
            Enter(RunPhase::Running);
        }
    }

    view_.check.clear();
    ++equationNumber_;
    return equationNumber_ > equationCount_ ? ShowEvaluation() : ShowNextEquation();
}

RunStep TrainingRun::ShowEvaluation()
{
    const std::int32_t percent = SuccessPercent(correctCount_, equationCount_);
    view_.outcome = EvaluationOutcome(percent);
    view_.check = EvaluationText(correctCount_, percent);
    // A last equation skipped with Next would otherwise stay open for an answer.
    view_.solveEnabled = false;
    view_.countLocked = false;
    view_.progress = ProgressText(0, 0);
    view_.equation.clear();
    Enter(RunPhase::Evaluated);
    return {{}, true, RunFocus::Count, SpokenText(view_.check)};
}

RunStep TrainingRun::ShowNextEquation()
{
    view_.progress = ProgressText(equationNumber_, equationCount_);
    GenerateEquation(equationText_, equationSolution_);
    view_.equation = equationText_;
    view_.solveEnabled = true;
    return {{}, true, RunFocus::Value, SpokenText(view_.progress + ": " + view_.equation)};
}

RunStep TrainingRun::Answer(AnswerOption option, std::string_view typed)
{
    // Each equation is judged once.
    if (!view_.solveEnabled)
        return {};
    const Verdict verdict = JudgeAnswer(AnswerCode(option, typed), equationSolution_);
    view_.outcome = verdict.outcome;
    view_.check = verdict.text;
    if (verdict.outcome == Outcome::Pass)
        ++correctCount_;
    view_.solveEnabled = false;
    // Judging the last equation leads to the evaluation.
    if (equationNumber_ == equationCount_)
        Enter(RunPhase::LastJudged);
    return {{}, false, RunFocus::Unchanged, SpokenText(view_.check)};
}
