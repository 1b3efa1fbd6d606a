// SPDX-License-Identifier: GPL-3.0-or-later
// Renders the window in the middle of a run: three equations answered, the third one's
// verdict showing. The tick source is pinned, so every render shows the same equations.
// Usage: solvendo_screenshot <output.png>

#include "app/application.h"
#include "generator/random_source.h"
#include "window/tform1.h"

#include <QTest>

#include <cstdint>
#include <cstdio>

namespace {

// Answers the equation on screen rightly, by the clicks and keys a user would give.
void AnswerRightly(TForm1& form)
{
    if (form.Run().EquationSolution() == NO_SOLUTION)
        QTest::mouseClick(form.SolNone, Qt::LeftButton);
    else if (form.Run().EquationSolution() == INFINITE_SOLUTIONS)
        QTest::mouseClick(form.SolInfinity, Qt::LeftButton);
    else
        QTest::keyClicks(form.SolSolution, QString::number(form.Run().EquationSolution()));
    QTest::mouseClick(form.ButtonSolve, Qt::LeftButton);
}

} // namespace

int main(int argc, char* argv[])
{
    Application application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() != 2) {
        std::fprintf(stderr, "usage: solvendo_screenshot <output.png>\n");
        return 2;
    }

    SetTickSource([] { return std::uint32_t{20261222}; });
    TForm1 Form1;
    Form1.show();
    if (!QTest::qWaitForWindowExposed(&Form1)) {
        std::fprintf(stderr, "solvendo_screenshot: the window was not shown\n");
        return 1;
    }

    for (int equation = 1; equation <= 3; ++equation) {
        QTest::mouseClick(Form1.ButtonStart, Qt::LeftButton);
        AnswerRightly(Form1);
    }

    const QString output = arguments.at(1);
    if (!Form1.grab().save(output)) {
        std::fprintf(stderr, "solvendo_screenshot: cannot write %s\n", qPrintable(output));
        return 1;
    }
    return 0;
}
