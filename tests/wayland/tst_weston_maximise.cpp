// SPDX-License-Identifier: GPL-3.0-or-later
// Maximises the window and the error dialog on the window system weston_run.sh starts this on,
// as the title bar's button, a double click on it or the desktop's shortcut would: both keep
// their size and place. The program's own application object, so its handling of a maximised
// window is the one under test.
#include "app/application.h"
#include "trainer/run_state.h"
#include "window/tform1.h"

#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <memory>

namespace {

// Long enough for the window manager to answer the request and the program to answer back.
constexpr int kSettleMs = 1000;

struct Seen
{
    QRect before;
    QRect after;
    bool maximised = true;
};

// A compositor without a seat activates no window, so the window is only waited for on screen.
std::unique_ptr<TForm1> ShownWindow()
{
    Run = RunState{};
    auto form = std::make_unique<TForm1>();
    form->show();
    return QTest::qWaitForWindowExposed(form.get()) ? std::move(form) : nullptr;
}

Seen Maximise(QWidget& window)
{
    Seen seen;
    seen.before = window.frameGeometry();
    window.showMaximized();
    QTest::qWait(kSettleMs);
    seen.after = window.frameGeometry();
    seen.maximised = window.isMaximized();
    return seen;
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
        QCOMPARE(seen.after, seen.before);
        QVERIFY(!seen.maximised);
        QCOMPARE(form->size(), fixed);
        QVERIFY(form->isVisible());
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
