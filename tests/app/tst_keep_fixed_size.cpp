// SPDX-License-Identifier: GPL-3.0-or-later
// When a fixed-size window that a window system maximised is put back, and to what: on each
// platform's way of reporting it, with what each Qt version reports there.
#include "app/window_system.h"

#include <QTest>

Q_DECLARE_METATYPE(MaximiseReport)

namespace {

const QSize kFixed(296, 333);

// The states as numbers, so that a failure prints them.
QList<int> Numbers(const std::vector<Qt::WindowStates>& states)
{
    QList<int> numbers;
    for (const Qt::WindowStates state : states)
        numbers.append(state.toInt());
    return numbers;
}

constexpr int kNormal = Qt::WindowNoState;
constexpr int kMaximised = Qt::WindowMaximized;
constexpr int kActive = Qt::WindowActive;

} // namespace

class TestKeepFixedSize : public QObject
{
    Q_OBJECT

private slots:
    void putBackStates_data();
    void putBackStates();
};

void TestKeepFixedSize::putBackStates_data()
{
    QTest::addColumn<MaximiseReport>("report");
    QTest::addColumn<QEvent::Type>("type");
    QTest::addColumn<bool>("isWindow");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QSize>("maximumSize");
    QTest::addColumn<int>("state");
    QTest::addColumn<QList<int>>("expected");

    const auto x11 = MaximiseReport::Geometry;
    const auto wayland = MaximiseReport::State;
    const QSize large(1024, 576);
    const QList<int> announced{kMaximised, kNormal};

    // Qt 6.4 on X11: the window manager resized the window it was asked to maximise.
    QTest::newRow("X11, maximised and resized")
        << x11 << QEvent::Resize << true << large << kFixed << kMaximised << announced;
    // Weston's X window manager on a double click: resized, its state unset.
    QTest::newRow("X11, resized unasked")
        << x11 << QEvent::Resize << true << large << kFixed << kNormal << announced;
    // Qt 6.8 on X11: the window manager kept the size hints and only moved the window.
    QTest::newRow("X11, maximised and moved")
        << x11 << QEvent::Move << true << kFixed << kFixed << kMaximised << announced;
    QTest::newRow("X11, other states kept")
        << x11 << QEvent::Move << true << kFixed << kFixed << (kMaximised | kActive)
        << QList<int>{kMaximised | kActive, kActive};
    // Asked to maximise, the window manager has not answered yet: nothing to put back to.
    QTest::newRow("X11, maximised, not yet placed")
        << x11 << QEvent::WindowStateChange << true << kFixed << kFixed << kMaximised
        << QList<int>{};
    QTest::newRow("X11, moved by the user")
        << x11 << QEvent::Move << true << kFixed << kFixed << kNormal << QList<int>{};
    QTest::newRow("X11, resized to its size")
        << x11 << QEvent::Resize << true << kFixed << kFixed << kNormal << QList<int>{};
    QTest::newRow("X11, a window that may grow") << x11 << QEvent::Resize << true << large
                                                 << QSize(2000, 2000) << kMaximised << QList<int>{};
    QTest::newRow("X11, a widget in a window")
        << x11 << QEvent::Resize << false << large << kFixed << kMaximised << QList<int>{};

    // Qt's wayland platform: the compositor keeps the size and reports the state.
    QTest::newRow("Wayland, maximised") << wayland << QEvent::WindowStateChange << true << kFixed
                                        << kFixed << kMaximised << QList<int>{kNormal};
    QTest::newRow("Wayland, other states kept")
        << wayland << QEvent::WindowStateChange << true << kFixed << kFixed
        << (kMaximised | kActive) << QList<int>{kActive};
    QTest::newRow("Wayland, back to normal") << wayland << QEvent::WindowStateChange << true
                                             << kFixed << kFixed << kNormal << QList<int>{};
    // The state is answered where it is reported, not again on a move.
    QTest::newRow("Wayland, moved while maximised")
        << wayland << QEvent::Move << true << kFixed << kFixed << kMaximised << QList<int>{};
    QTest::newRow("Wayland, resized away")
        << wayland << QEvent::Resize << true << large << kFixed << kNormal << announced;
    QTest::newRow("Wayland, a window that may grow")
        << wayland << QEvent::WindowStateChange << true << kFixed << QSize(2000, 2000) << kMaximised
        << QList<int>{};
    QTest::newRow("Wayland, a widget in a window")
        << wayland << QEvent::WindowStateChange << false << kFixed << kFixed << kMaximised
        << QList<int>{};
}

void TestKeepFixedSize::putBackStates()
{
    QFETCH(MaximiseReport, report);
    QFETCH(QEvent::Type, type);
    QFETCH(bool, isWindow);
    QFETCH(QSize, size);
    QFETCH(QSize, maximumSize);
    QFETCH(int, state);
    QFETCH(QList<int>, expected);

    const FixedSizeEvent event{
        report, type, isWindow, size, kFixed, maximumSize, Qt::WindowStates::fromInt(state)};
    QCOMPARE(Numbers(PutBackStates(event)), expected);
}

QTEST_APPLESS_MAIN(TestKeepFixedSize)
#include "tst_keep_fixed_size.moc"
