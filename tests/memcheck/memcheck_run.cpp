// SPDX-License-Identifier: GPL-3.0-or-later
// One short session of the whole program, for valgrind's memcheck: the application object and
// the window as at start-up, then a scripted run of two equations through the message loop,
// the error dialog for an empty count, and Quit, which ends the loop. Exits with 1 when the
// window did not do what the script expects.

#include "app/application.h"
#include "generator/random_source.h"
#include "tests/support/dialog_answer.h"
#include "tests/support/window_input.h"
#include "window/tform1.h"

#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <cstdio>

namespace {

int failures = 0;

void Expect(bool holds, const char* what)
{
    if (!holds) {
        std::fprintf(stderr, "memcheck run: expected %s\n", what);
        ++failures;
    }
}

// valgrind runs the program many times slower: the dialog gets longer to open and close.
constexpr int kDialogWaitUnderValgrindMs = 30'000;

// Answers the dialog with OK as soon as its own event loop runs.
void AnswerDialog(QMessageBox& box)
{
    Expect(box.text().startsWith(QStringLiteral("\"\" is an invalid integer")),
           "the dialog to name the empty count");
    QTest::mouseClick(box.button(QMessageBox::Ok), Qt::LeftButton);
}

void Script(TForm1& form)
{
    EnterCount(form, QStringLiteral("2"));
    QTest::mouseClick(form.ButtonStart, Qt::LeftButton);
    Expect(form.EquNumber->text() == QStringLiteral("Equation 1 / 2"), "the first equation");

    // The first answer right (by its value, for these ticks), the second by an option.
    AnswerShown(form);
    Expect(form.SolCheck->text() == QStringLiteral("Your solution is correct"),
           "the first answer to be right");
    QTest::mouseClick(form.ButtonStart, Qt::LeftButton);
    QTest::mouseClick(form.SolNone, Qt::LeftButton);
    QTest::mouseClick(form.ButtonSolve, Qt::LeftButton);
    Expect(form.ButtonStart->text() == QStringLiteral("Evaluation"), "the caption Evaluation");
    QTest::mouseClick(form.ButtonStart, Qt::LeftButton);
    Expect(form.SolCheck->text().startsWith(QStringLiteral("Correct answers = ")),
           "the evaluation");

    EnterCount(form, QString());
    {
        const DialogAnswer answer(&AnswerDialog, kDialogWaitUnderValgrindMs);
        QTest::mouseClick(form.ButtonStart, Qt::LeftButton);
        const QString failure = answer.Failure();
        Expect(failure.isEmpty(),
               qPrintable(QStringLiteral("the error dialog to be answered, not: ") + failure));
    }
    Expect(form.ButtonStart->text() == QStringLiteral("Restart"),
           "Restart to stay after the error");

    QTest::mouseClick(form.ButtonClose, Qt::LeftButton);
}

} // namespace

int main(int argc, char* argv[])
{
    Application application(argc, argv);
    SetTickSource([] { return 7u; });
    TForm1 Form1;
    Form1.show();
    QTimer::singleShot(0, &Form1, [&Form1] { Script(Form1); });
    const int exitCode = application.exec();
    Expect(exitCode == 0, "the loop to end with 0");
    Expect(!Form1.isVisible(), "Quit to close the window");
    SetTickSource({});
    return failures == 0 ? 0 : 1;
}
