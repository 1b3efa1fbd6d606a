// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up and shutdown: the error dialog for an error that ends a handler, and the ways the
// program ends. Endings that stop the process are run in a child copy of this test program.

#include "app/application.h"
#include "tests/support/dialog_answer.h"
#include "tests/support/fresh_window.h"
#include "tests/support/window_input.h"
#include "window/tform1.h"

#include <QAccessible>
#include <QClipboard>
#include <QFileInfo>
#include <QIcon>
#include <QLabel>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <cstdio>
#include <cstdlib>
#include <functional>

namespace {

// Set in a child's environment to the ending it is to play through.
constexpr char kChildVariable[] = "SOLVENDO_TEST_CHILD";

// The fixed end of the dialog's text. Both dialog tests build the text they expect from a message
// plus this tail, so a change of wording in the dialog has to be made here too.
const QString kDialogTail = QStringLiteral(
    "\n\nPress OK to ignore and risk data corruption.\nPress Abort to kill the program.");

// What the child prints, so that the parent knows how far it got.
void Say(const char* line)
{
    std::puts(line);
    // Abort ends the process without flushing the standard streams.
    std::fflush(stdout);
}

// Null when nothing modal is open, and also when the modal widget is not a message box, since
// qobject_cast passes null through and rejects other types.
QMessageBox* OpenDialog()
{
    return qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
}

// Gives up on a child that neither ended nor went on, and says whether a dialog held it.
void StartWatchdog()
{
    // The timer fires in whichever event loop is running, a dialog's own loop included, so an open
    // dialog cannot hold it back. Ten seconds is well under the 30 that the parent waits, so the
    // child can name its trouble before the parent kills it. _Exit leaves without running
    // destructors or closing the window, either of which might hang again.
    QTimer::singleShot(10000, [] {
        Say(OpenDialog() ? "stuck in a dialog" : "stuck");
        std::_Exit(5);
    });
}

// Plays one ending inside the child and returns its exit code. 6 means the window was never
// exposed, 3 that the program went on after Abort, and 5 comes from the watchdog; otherwise it is
// the result of the event loop. The parent accepts only 0, so each new way to fail needs a code
// other than that.
int RunChild(const QByteArray& ending)
{
    TForm1 form;
    form.show();
    if (!QTest::qWaitForWindowExposed(&form))
        return 6;
    StartWatchdog();

    if (ending == "abort") {
        // An empty count cannot be converted, so the click on Start below ends in the error
        // dialog.
        EnterCount(form, QString());
        // Set up before the click, because the click does not return while the dialog is open.
        const DialogAnswer abort([](QMessageBox& box) {
            Say("dialog open");
            QTest::mouseClick(box.button(QMessageBox::Abort), Qt::LeftButton);
        });
        QTest::mouseClick(form.ButtonStart, Qt::LeftButton);
        // Reached only if Abort did not end the process; the parent searches the output for these
        // words.
        Say("went on after the dialog");
        return 3;
    }

    // The ending is read in two independent parts, a prefix and a suffix: "quit-during-run" sets
    // both flags, "quit" only the second, "close-during-run" only the first, and "close" neither.
    const bool duringRun = ending.endsWith("-during-run");
    const bool quit = ending.startsWith("quit");
    // The zero timer puts the closing off until exec below is running its loop. Done before exec,
    // a quit would have no loop to end, and exec would then wait until the watchdog fired. Holding
    // the form by reference works because it lives in this function until exec has returned.
    QTimer::singleShot(0, [&form, duringRun, quit] {
        if (duringRun) {
            QTest::mouseClick(form.ButtonStart, Qt::LeftButton);
            Say(form.ButtonStart->text() == QStringLiteral("Next") ? "run started"
                                                                   : "run did not start");
        }
        if (quit)
            QTest::mouseClick(form.ButtonClose, Qt::LeftButton);
        else
            form.windowHandle()->close(); // the way the window system's close box goes
    });
    const int result = QApplication::exec();
    // Tells an ordinary return from a process cut short, which the exit code alone cannot do: the
    // Abort ending exits with 0 as well.
    Say("loop returned");
    return result;
}

struct ChildResult
{
    // Stays -1 for a child that did not start, ran out of time or crashed, so a comparison with 0
    // fails in each of these cases.
    int exitCode = -1;
    QString output;
};

// Starts this same executable again with the ending in its environment, where main finds it and
// calls RunChild instead of the tests. Blocks until the child is done.
ChildResult RunChildProcess(const QString& ending)
{
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(kChildVariable), ending);
    // Set for the child whatever platform the parent runs on, so that its window needs no display.
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    child.setProcessEnvironment(environment);
    // The child's error stream goes straight to the parent's, which leaves standard output as the
    // record of the lines from Say.
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(), {});
    ChildResult result;
    if (!child.waitForFinished(30000)) {
        child.kill();
        // Waits for the kill to take effect, so that the QProcess is not destroyed with its child
        // still running. The result goes back with no output and exit code -1.
        child.waitForFinished();
        return result;
    }
    // After a crash the exit code has no meaning, so the -1 is kept.
    if (child.exitStatus() == QProcess::NormalExit)
        result.exitCode = child.exitCode();
    result.output = QString::fromLocal8Bit(child.readAllStandardOutput());
    return result;
}

// What the dialog showed while it was open.
struct DialogSeen
{
    // The defaults differ from what the test expects, so a dialog that never opened cannot pass
    // for a correct one.
    bool modal = false;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QString title;
    QString text;
    QMessageBox::StandardButtons buttons;
    qsizetype buttonCount = 0;
    bool okIsDefault = false;
    bool okIsEscape = false;
};

} // namespace

// Qt Test calls init and cleanup around each test function, and around each row of those with a
// _data function, so every row starts with a new window and no run under way.
class TestApplication : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void iconAndDesktopEntry();

    void errorShowsDialogAndGoesOn_data();
    void errorShowsDialogAndGoesOn();
    void dialogTakesReturnAsItGoesUp();
    void dialogBelongsToTheWindow_data();
    void dialogBelongsToTheWindow();
    void abortEndsAtOnce();

    void closingEndsTheProgram_data();
    void closingEndsTheProgram();

private:
    std::unique_ptr<TForm1> form;
};

void TestApplication::init()
{
    form = OpenFreshWindow();
    // A failure here makes Qt Test skip the test function, so the tests can use form without
    // checking it for null.
    QVERIFY(form);
}

void TestApplication::cleanup()
{
    form.reset();
}

// Checked once the window is up, so that an icon set after the first frame counts as well.
void TestApplication::iconAndDesktopEntry()
{
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    for (const int size : {16, 32, 48, 64, 128, 256}) {
        const QSize wanted(size, size);
        // Tried repeatedly while events are processed, because the icon may arrive only after the
        // window is up.
        QTRY_VERIFY2(form->windowIcon().availableSizes().contains(wanted),
                     qPrintable(QStringLiteral("no %1 px icon").arg(size)));
        // QIcon may hand back a smaller pixmap than the one asked for, so the exact size is
        // compared, for the window's icon and for the application's.
        QCOMPARE(form->windowIcon().pixmap(wanted).size(), wanted);
        QCOMPARE(QApplication::windowIcon().pixmap(wanted).size(), wanted);
    }
    QTRY_COMPARE(QGuiApplication::desktopFileName(), QStringLiteral("org.solvendo.Solvendo"));
}

void TestApplication::errorShowsDialogAndGoesOn_data()
{
    // How the user leaves the dialog; each one goes back to the window.
    QTest::addColumn<QString>("dismissal");
    // The words in this column select the branch in the test. One it does not know falls through
    // to the close box, so a new way of leaving needs its own branch there.
    QTest::newRow("OK button") << "ok";
    QTest::newRow("Return, for the default button") << "return";
    QTest::newRow("Esc") << "escape";
    QTest::newRow("close box") << "close";
}

void TestApplication::errorShowsDialogAndGoesOn()
{
    QFETCH(QString, dismissal);

    EnterCount(*form, QString());
    QCOMPARE(form->EquTotal->text(), QString());

    // Filled in while the dialog is open and checked after it has closed. A failed QVERIFY inside
    // the lambda would return only from the lambda and leave the dialog standing.
    DialogSeen seen;
    const DialogAnswer answer([&seen, dismissal](QMessageBox& box) {
        seen.modal = box.isModal();
        seen.icon = box.icon();
        seen.title = box.windowTitle();
        seen.text = box.text();
        seen.buttons = box.standardButtons();
        seen.buttonCount = box.buttons().size();
        seen.okIsDefault = box.defaultButton() == box.button(QMessageBox::Ok);
        seen.okIsEscape = box.escapeButton() == box.button(QMessageBox::Ok);
        // Abort would end this test program with exit code 0, which reads as a pass.
        QObject::connect(&box, &QMessageBox::finished, [](int result) {
            if (result == QMessageBox::Abort) {
                std::fputs("FAIL: the dismissal chose Abort\n", stderr);
                std::_Exit(1);
            }
        });
        if (dismissal == QStringLiteral("ok"))
            QTest::mouseClick(box.button(QMessageBox::Ok), Qt::LeftButton);
        else if (dismissal == QStringLiteral("return"))
            QTest::keyClick(&box, Qt::Key_Return);
        else if (dismissal == QStringLiteral("escape"))
            QTest::keyClick(&box, Qt::Key_Escape);
        else
            box.windowHandle()->close();
    });
    // Opens the dialog and returns only after the lambda above has dismissed it, so the checks
    // that follow see the finished state.
    QTest::mouseClick(form->ButtonStart, Qt::LeftButton);

    // Checked first, so that trouble in answering the dialog is reported in its own words and not
    // as a wrong value in seen.
    QVERIFY2(answer.Failure().isEmpty(), qPrintable(answer.Failure()));
    QVERIFY(!OpenDialog());
    QVERIFY(seen.modal);
    QCOMPARE(seen.icon, QMessageBox::Critical);
    QCOMPARE(seen.title, QCoreApplication::applicationName());
    QCOMPARE(seen.title, QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName());
    // The message quotes the count as entered; an empty one leaves just the two quotation marks.
    QCOMPARE(seen.text, "\"\" is an invalid integer." + kDialogTail);
    QCOMPARE(seen.buttons, QMessageBox::Ok | QMessageBox::Abort);
    QCOMPARE(seen.buttonCount, 2);
    QVERIFY(seen.okIsDefault);
    QVERIFY(seen.okIsEscape);

    // Back in the window: the click ended at the conversion, and the program goes on.
    QVERIFY(form->isVisible());
    QCOMPARE(form->ButtonStart->text(), QStringLiteral("Start"));
    QVERIFY(!form->EquTotal->isReadOnly());
    // The field is still empty, so typing 3 makes the whole count 3, and the run starts at
    // "Equation 1 / 3".
    QTest::keyClicks(form->EquTotal, QStringLiteral("3"));
    QTest::mouseClick(form->ButtonStart, Qt::LeftButton);
    QCOMPARE(form->ButtonStart->text(), QStringLiteral("Next"));
    QCOMPARE(form->EquNumber->text(), QStringLiteral("Equation 1 / 3"));
}

void TestApplication::dialogTakesReturnAsItGoesUp()
{
    // The Return that opens the dialog goes down in the window and up in the dialog, on the
    // default button, which has the focus.
    EnterCount(*form, QString());
    bool focusOnOk = false;
    bool openAfterStrayRelease = false;
    bool openWhileDown = false;
    // Not the value of any button, so a dialog that never finished fails the last comparison.
    int result = -1;
    const DialogAnswer answer([&](QMessageBox& box) {
        QObject::connect(&box, &QMessageBox::finished, [&result](int code) { result = code; });
        QWidget* focused = box.focusWidget();
        focusOnOk = focused == box.button(QMessageBox::Ok);
        // This release has no matching press in the dialog. The button must ignore it, or the
        // dialog would vanish before anyone could read it. The press and release that follow are a
        // full keystroke, and only its release may close the dialog.
        QTest::keyRelease(focused, Qt::Key_Return);
        openAfterStrayRelease = OpenDialog() == &box;
        QTest::keyPress(focused, Qt::Key_Return);
        openWhileDown = OpenDialog() == &box;
        QTest::keyRelease(focused, Qt::Key_Return);
    });
    // Only the press is sent here; its release is the first key event the lambda gives the dialog.
    QTest::keyPress(form->EquTotal, Qt::Key_Return);

    QVERIFY2(answer.Failure().isEmpty(), qPrintable(answer.Failure()));
    QVERIFY(focusOnOk);
    QVERIFY2(openAfterStrayRelease, "the release of the Return that opened it closed the dialog");
    QVERIFY2(openWhileDown, "the dialog closed as Return went down");
    QCOMPARE(result, int(QMessageBox::Ok));
}

void TestApplication::dialogBelongsToTheWindow_data()
{
    QTest::addColumn<QString>("count");
    QTest::addColumn<bool>("paste");

    QTest::newRow("empty count") << "" << false;
    // The field keeps 255 of the digits, a line far wider than any screen.
    QTest::newRow("count of thousands of digits") << QString(32'767, QLatin1Char('9')) << true;
    // Only a paste brings blanks into the count; the message keeps them.
    QTest::newRow("pasted count with blanks around") << "  12 " << true;
}

void TestApplication::dialogBelongsToTheWindow()
{
    QFETCH(QString, count);
    QFETCH(bool, paste);

    if (paste) {
        QGuiApplication::clipboard()->setText(count);
        QTest::mouseClick(form->EquTotal, Qt::LeftButton);
        // Selects the old count, so that the paste replaces it instead of joining it.
        QTest::keyClick(form->EquTotal, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(form->EquTotal, Qt::Key_V, Qt::ControlModifier);
    } else {
        EnterCount(*form, count);
    }
    // Built from what the field holds, not from the count column, because the field may have
    // shortened the text: of 32,767 nines it keeps 255, and the message quotes those.
    const QString message = QLatin1Char('"') + form->EquTotal->text() +
                            QStringLiteral("\" is an invalid integer.") + kDialogTail;

    QWidget* parent = nullptr;
    QWindow* transientParent = nullptr;
    QRect frame;
    QString accessibleText;
    // Stays false, with the accessible text empty, if the box has no label of that name, so a
    // missing label fails the test too.
    bool labelShowsItsText = false;
    const DialogAnswer answer([&](QMessageBox& box) {
        parent = box.parentWidget();
        transientParent = box.windowHandle()->transientParent();
        frame = box.frameGeometry();
        if (auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))) {
            accessibleText = QAccessible::queryAccessibleInterface(label)->text(QAccessible::Name);
            // Nothing is cut off when the label is at least as wide as its preferred width and as
            // tall as its text needs at the width it was given.
            labelShowsItsText = label->sizeHint().width() <= label->width() &&
                                label->heightForWidth(label->width()) <= label->height();
        }
        QTest::mouseClick(box.button(QMessageBox::Ok), Qt::LeftButton);
    });
    QTest::mouseClick(form->ButtonStart, Qt::LeftButton);

    QVERIFY2(answer.Failure().isEmpty(), qPrintable(answer.Failure()));
    QCOMPARE(parent, form.get());
    QCOMPARE(transientParent, form->windowHandle());
    const QRect screen = form->screen()->availableGeometry();
    QVERIFY2(screen.contains(frame), qPrintable(QStringLiteral("%1 x %2 at %3, %4")
                                                    .arg(frame.width())
                                                    .arg(frame.height())
                                                    .arg(frame.x())
                                                    .arg(frame.y())));
    // Centred over the window.
    QVERIFY(qAbs(frame.center().x() - form->frameGeometry().center().x()) <= 1);
    // One pixel of slack on either axis, because QRect rounds its centre to whole pixels: 100
    // pixels from 0 have their centre at 49, 101 pixels at 50.
    QVERIFY(qAbs(frame.center().y() - form->frameGeometry().center().y()) <= 1);
    QVERIFY(labelShowsItsText);
    QCOMPARE(accessibleText, message);
}

void TestApplication::abortEndsAtOnce()
{
    const ChildResult child = RunChildProcess(QStringLiteral("abort"));
    // Exit code 0 would also come from a child that ended before any dialog, so the output must
    // show that the dialog was reached.
    QVERIFY2(child.output.contains(QStringLiteral("dialog open")), qPrintable(child.output));
    QVERIFY2(!child.output.contains(QStringLiteral("went on")), qPrintable(child.output));
    QCOMPARE(child.exitCode, 0);
}

void TestApplication::closingEndsTheProgram_data()
{
    QTest::addColumn<QString>("ending");
    // The values double as the child's instructions: RunChild looks for "quit" at the start and
    // "-during-run" at the end, so a new row has to keep to that form.
    QTest::newRow("Quit") << "quit";
    QTest::newRow("Quit during a run") << "quit-during-run";
    QTest::newRow("close request") << "close";
    QTest::newRow("close request during a run") << "close-during-run";
}

void TestApplication::closingEndsTheProgram()
{
    QFETCH(QString, ending);
    const ChildResult child = RunChildProcess(ending);
    // A question on closing would hold the child in a dialog until its watchdog ends it.
    QVERIFY2(!child.output.contains(QStringLiteral("stuck")), qPrintable(child.output));
    // Without this check, a run that failed to start would make the row a mere repeat of closing
    // an idle window.
    if (ending.endsWith(QStringLiteral("-during-run")))
        QVERIFY2(child.output.contains(QStringLiteral("run started")), qPrintable(child.output));
    QVERIFY2(child.output.contains(QStringLiteral("loop returned")), qPrintable(child.output));
    QCOMPARE(child.exitCode, 0);
}

int main(int argc, char* argv[])
{
    // Created before the child branches off, so both the child and the tests go through the
    // program's own start-up.
    Application application(argc, argv);
    const QByteArray ending = qgetenv(kChildVariable);
    // Unset in an ordinary test run, which reads as empty. If the variable were set in the
    // caller's environment, this program would play that ending and run no tests.
    if (!ending.isEmpty())
        return RunChild(ending);
    TestApplication test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_application.moc"
