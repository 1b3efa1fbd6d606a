// SPDX-License-Identifier: GPL-3.0-or-later
// Maximises the window and the error dialog on Weston's X server, where weston_run.sh starts
// this. Weston's headless compositor has no seat to click its title bar with, so the request
// comes from the program, as Qt's own title bar sends it on Wayland. Both keep their size and
// place on Weston's screen. The program's own application object, so that its answer to a
// maximised window is the one under test.
#include "app/application.h"
#include "tests/support/dialog_answer.h"
#include "window/tform1.h"

#include <QMessageBox>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

#include <memory>

namespace {

// Long enough for the window manager to answer and the program to answer back.
constexpr int kSettleMs = 1000;

// The window's place and size on the screen, its title bar included, as Weston has it: the X
// server learns a window's place from Weston only once Weston moves the window.
QRect ScreenGeometry(const QWidget& window)
{
    QProcess debug;
    debug.start(QStringLiteral("weston-debug"), {QStringLiteral("scene-graph")});
    if (!debug.waitForFinished(5000)) {
        debug.kill();
        debug.waitForFinished();
        return {};
    }
    const QString graph = QString::fromLocal8Bit(debug.readAllStandardOutput());
    const QRegularExpression view(
        QStringLiteral("top-level window '%1'.*\\n\\s*position: \\((-?\\d+), (-?\\d+)\\) -> "
                       "\\((-?\\d+), (-?\\d+)\\)")
            .arg(QRegularExpression::escape(window.windowTitle())));
    const QRegularExpressionMatch match = view.match(graph);
    if (!match.hasMatch())
        return {};
    const auto at = [&match](int i) { return match.captured(i).toInt(); };
    return {QPoint(at(1), at(2)), QPoint(at(3) - 1, at(4) - 1)};
}

struct Seen
{
    QRect before;
    QRect after;
    bool maximised = true;
};

Seen Maximise(QWidget& window)
{
    Seen seen;
    // On screen once Weston has the window's first frame.
    if (!QTest::qWaitFor([&] { return ScreenGeometry(window).isValid(); }, 5000))
        return seen;
    seen.before = ScreenGeometry(window);
    window.showMaximized();
    QTest::qWait(kSettleMs);
    seen.after = ScreenGeometry(window);
    seen.maximised = window.isMaximized();
    return seen;
}

// A compositor without a seat activates no window, so the window is only waited for on screen.
std::unique_ptr<TForm1> ShownWindow()
{
    auto form = std::make_unique<TForm1>();
    form->show();
    return QTest::qWaitForWindowExposed(form.get()) ? std::move(form) : nullptr;
}

} // namespace

class TestWestonMaximise : public QObject
{
    Q_OBJECT

private slots:
    void windowKeepsSizeAndPlace()
    {
        const std::unique_ptr<TForm1> form = ShownWindow();
        QVERIFY(form);
        const QSize fixed = form->size();

        const Seen seen = Maximise(*form);
        QVERIFY(seen.before.isValid());
        QCOMPARE(seen.after, seen.before);
        QCOMPARE(form->size(), fixed);
        QVERIFY(!seen.maximised);
    }

    void errorDialogKeepsSizeAndPlace()
    {
        const std::unique_ptr<TForm1> form = ShownWindow();
        QVERIFY(form);
        Seen seen;
        bool exposed = false;
        const DialogAnswer answer([&](QMessageBox& box) {
            exposed = QTest::qWaitForWindowExposed(&box);
            seen = Maximise(box);
            box.done(QMessageBox::Ok);
        });
        // An empty count fails the start, and the program reports it in its error dialog.
        form->EquTotal->clear();
        form->ButtonStart->click();

        QVERIFY2(answer.Failure().isEmpty(), qPrintable(answer.Failure()));
        QVERIFY(exposed);
        QVERIFY(seen.before.isValid());
        QCOMPARE(seen.after, seen.before);
        QVERIFY(!seen.maximised);
        QVERIFY(form->isVisible());
    }
};

int main(int argc, char* argv[])
{
    Application application(argc, argv);
    TestWestonMaximise test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_weston_maximise.moc"
