// SPDX-License-Identifier: GPL-3.0-or-later
// Maximises the window and the error dialog on Weston's X server, where weston_run.sh starts
// this. Weston's headless compositor has no seat to click its title bar with, so the request
// comes from the program, as Qt's own title bar sends it on Wayland. Both keep their size and
// place on the X server. The program's own application object, so that its answer to a
// maximised window is the one under test.
#include "app/application.h"
#include "trainer/run_state.h"
#include "window/tform1.h"

#include <QMessageBox>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>

#include <memory>

namespace {

// Long enough for the window manager to answer and the program to answer back.
constexpr int kSettleMs = 1000;

// Where the X server has the window, which Qt does not always learn under a reparenting
// window manager.
QRect ServerGeometry(const QWidget& window)
{
    QProcess xwininfo;
    xwininfo.start(QStringLiteral("xwininfo"),
                   {QStringLiteral("-id"), QString::number(window.winId())});
    if (!xwininfo.waitForFinished() || xwininfo.exitCode() != 0)
        return {};
    const QString out = QString::fromLocal8Bit(xwininfo.readAllStandardOutput());
    const auto field = [&out](const char* name) {
        const QRegularExpression pattern(
            QStringLiteral("%1:\\s+(-?\\d+)").arg(QLatin1String(name)));
        return pattern.match(out).captured(1).toInt();
    };
    return {field("Absolute upper-left X"), field("Absolute upper-left Y"), field("Width"),
            field("Height")};
}

// Weston places a window once it is on screen; the window has its place when that stays put.
bool WaitUntilPlaced(const QWidget& window)
{
    QRect last;
    int steady = 0;
    return QTest::qWaitFor(
        [&] {
            const QRect now = ServerGeometry(window);
            steady = now.isValid() && now == last ? steady + 1 : 0;
            last = now;
            return steady == 5;
        },
        5000);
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
    if (!WaitUntilPlaced(window))
        return seen;
    seen.before = ServerGeometry(window);
    window.showMaximized();
    QTest::qWait(kSettleMs);
    seen.after = ServerGeometry(window);
    seen.maximised = window.isMaximized();
    return seen;
}

// A compositor without a seat activates no window, so the window is only waited for on screen.
std::unique_ptr<TForm1> ShownWindow()
{
    Run = RunState{};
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
        QCOMPARE(seen.after.size(), fixed);
        QVERIFY(!seen.maximised);
    }

    void errorDialogKeepsSizeAndPlace()
    {
        const std::unique_ptr<TForm1> form = ShownWindow();
        QVERIFY(form);
        Seen seen;
        bool opened = false;
        QTimer::singleShot(0, form.get(), [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box)
                return;
            opened = QTest::qWaitForWindowExposed(box);
            seen = Maximise(*box);
            box->done(QMessageBox::Ok);
        });
        // An empty count fails the start, and the program reports it in its error dialog.
        form->EquTotal->clear();
        form->ButtonStart->click();

        QVERIFY(opened);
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
