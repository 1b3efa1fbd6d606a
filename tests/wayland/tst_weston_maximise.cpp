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

#include <algorithm>
#include <memory>

namespace {

// The longest wait for Weston's answer to a request; a compositor that has not answered by
// then fails the test.
constexpr int kAnswerMs = 10000;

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

// What the program is told at each move or resize of the window, the window manager's
// answers: the geometry, and whether the window is still maximised. The application's own
// filters, KeepFixedSize among them, have seen each event first.
struct Placement
{
    QRect geometry;
    bool maximised = false;
};

class Placements : public QObject
{
public:
    explicit Placements(QWidget& window) : window_(window) { window.installEventFilter(this); }
    ~Placements() override { window_.removeEventFilter(this); }
    const QList<Placement>& Seen() const { return seen_; }

    // Whether the program took the window out of the maximised state at one of them, and
    // whether the window manager has placed it since at its one size: another geometry than
    // the window had then. One answer can come as a resize and a move, the move still at the
    // maximised size.
    bool PutBack() const { return PutBackAt() != seen_.end(); }
    bool PutBackPlaced() const
    {
        const auto putBack = PutBackAt();
        return std::any_of(putBack, seen_.end(), [&](const Placement& seen) {
            return seen.geometry != putBack->geometry &&
                   seen.geometry.size() == window_.minimumSize();
        });
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == &window_ &&
            (event->type() == QEvent::Move || event->type() == QEvent::Resize))
            seen_.append({window_.geometry(), window_.isMaximized()});
        return QObject::eventFilter(watched, event);
    }

private:
    QList<Placement>::const_iterator PutBackAt() const
    {
        return std::find_if(seen_.begin(), seen_.end(),
                            [](const Placement& seen) { return !seen.maximised; });
    }

    QWidget& window_;
    QList<Placement> seen_;
};

struct Seen
{
    QRect before;
    QRect after;
    bool maximised = true;
    QString failure;
};

// Maximises the window and waits for each answer in turn: the window manager's placing of the
// maximised window, and where the program put it back, the window manager's placing of that.
// Weston's scene follows the X window a frame or more later, so the last waits are for Weston
// to show the window at the size it has, and then where it was. A wait that runs out leaves
// the comparison to fail; a window the program did not put back stays maximised, which fails
// too.
Seen Maximise(QWidget& window)
{
    Seen seen;
    // On screen once Weston has the window's first frame.
    if (!QTest::qWaitFor([&] { return ScreenGeometry(window).isValid(); }, kAnswerMs)) {
        seen.failure = QStringLiteral("Weston never showed the window");
        return seen;
    }
    seen.before = ScreenGeometry(window);
    const Placements placements(window);
    window.showMaximized();
    if (!QTest::qWaitFor([&] { return !placements.Seen().isEmpty(); }, kAnswerMs)) {
        seen.failure = QStringLiteral("Weston never placed the maximised window");
        return seen;
    }
    // The window manager may report the maximised state after the program took it back, and
    // the normal state after that.
    if (placements.PutBack())
        static_cast<void>(QTest::qWaitFor(
            [&] { return !window.isMaximized() && placements.PutBackPlaced(); }, kAnswerMs));
    const QSize frame = seen.before.size() - window.minimumSize();
    static_cast<void>(QTest::qWaitFor(
        [&] { return ScreenGeometry(window).size() == window.size() + frame; }, kAnswerMs));
    static_cast<void>(
        QTest::qWaitFor([&] { return ScreenGeometry(window) == seen.before; }, kAnswerMs));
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
        QVERIFY2(seen.failure.isEmpty(), qPrintable(seen.failure));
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
        QVERIFY2(seen.failure.isEmpty(), qPrintable(seen.failure));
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
