// SPDX-License-Identifier: GPL-3.0-or-later
// Renders the window in the middle of a run: three equations answered, the third one's
// verdict showing. The tick source is pinned, so every render shows the same equations.
// Usage: solvendo_screenshot <output.png>

#include "app/application.h"
#include "generator/random_source.h"
#include "tests/support/window_input.h"
#include "window/tform1.h"

#include <QTest>

#include <cstdint>
#include <cstdio>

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
        AnswerShown(Form1);
    }

    const QString output = arguments.at(1);
    if (!Form1.grab().save(output)) {
        std::fprintf(stderr, "solvendo_screenshot: cannot write %s\n", qPrintable(output));
        return 1;
    }
    return 0;
}
