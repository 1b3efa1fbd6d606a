// SPDX-License-Identifier: GPL-3.0-or-later
#include "trainer/run_texts.h"

// Formats a run's counts for display and turns them into a percentage and a colour, with no state
// kept between calls.
QString ProgressText(std::int64_t number, std::int32_t count)
{
    return QStringLiteral("Equation ") + QString::number(number) + QStringLiteral(" / ") +
           QString::number(count);
}

std::int32_t SuccessPercent(std::int64_t correct, std::int32_t count)
{
    if (count <= 0)
        return 0;
    // The product is formed in 64 bits before the division: 2 right of 3 gives 200 / 3 = 66.
    return static_cast<std::int32_t>(correct * 100 / count);
}

QString EvaluationText(std::int64_t correct, std::int32_t percent)
{
    return QStringLiteral("Correct answers = ") + QString::number(correct) +
           QStringLiteral("; Success = ") + QString::number(percent) + QStringLiteral("%");
}

VerdictColor EvaluationColor(std::int32_t percent)
{
    return percent < 50 ? VerdictColor::Red : VerdictColor::Lime;
}
