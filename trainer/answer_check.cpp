#include "trainer/answer_check.h"

#include "trainer/integer_parse.h"

#include <cstdint>

namespace {

QString CorrectSolutionText(SolutionCode solution)
{
    QString text = QStringLiteral("Correct solution is:");
    if (solution == NO_SOLUTION)
        text += QStringLiteral(" No solution");
    else if (solution == INFINITE_SOLUTIONS)
        text += QStringLiteral(" Infinity of solutions");
    else
        text += QStringLiteral(" x = ") + QString::number(solution);
    return text;
}

} // namespace

SolutionCode AnswerCode(AnswerOption option, const QString& typed, int& parseResult)
{
    switch (option) {
    case AnswerOption::One: {
        std::int32_t value = 0;
        parseResult = ParseInteger(typed.toStdString(), value);
        return parseResult == 0 ? value : NO_ANSWER;
    }
    case AnswerOption::None:
        return NO_SOLUTION;
    case AnswerOption::Infinity:
        return INFINITE_SOLUTIONS;
    case AnswerOption::Nothing:
        break;
    }
    return NO_ANSWER;
}

Verdict JudgeAnswer(SolutionCode answer, SolutionCode solution)
{
    if (answer == solution)
        return {true, QStringLiteral("Your solution is correct"), VerdictColor::Lime};
    return {false, CorrectSolutionText(solution), VerdictColor::Red};
}
