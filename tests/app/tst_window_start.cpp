// SPDX-License-Identifier: GPL-3.0-or-later
// The installed program, given no options of its own, starts its window on a virtual X server
// and answers the keyboard there. It needs Xvfb, xdotool and dbus-daemon, and fails without
// them: the build registers it only where the tests that need extra tools were asked for.

#include "tests/support/without_display.h"

#include <QProcess>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTest>

#include <utility>

class TestWindowStart : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void startsTheWindow_data();
    void startsTheWindow();
};

void TestWindowStart::initTestCase()
{
    QStringList missing;
    for (const auto& [tool, package] : {std::pair{"Xvfb", "xvfb"}, std::pair{"xdotool", "xdotool"},
                                        std::pair{"dbus-daemon", "dbus-daemon"}}) {
        if (QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty())
            missing << QStringLiteral("%1 not found (Debian package %2)")
                           .arg(QLatin1String(tool), QLatin1String(package));
    }
    QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QStringLiteral("; "))));
}

void TestWindowStart::startsTheWindow_data()
{
    QTest::addColumn<QStringList>("arguments");

    QTest::newRow("no arguments") << QStringList{};
    QTest::newRow("Qt's -platform") << QStringList{"-platform", "xcb"};
    QTest::newRow("Qt's -style") << QStringList{"-style", "Fusion"};
}

void TestWindowStart::startsTheWindow()
{
    QFETCH(QStringList, arguments);

    // A virtual X server of its own, driven by xdotool; the server writes the free display
    // number it took.
    QProcess server;
    server.start(QStringLiteral("Xvfb"), {"-displayfd", "1", "-nolisten", "tcp"});
    QVERIFY2(server.waitForStarted(), "Xvfb did not start");
    auto stopServer = qScopeGuard([&server] {
        server.kill();
        server.waitForFinished();
    });
    QTRY_VERIFY_WITH_TIMEOUT(server.canReadLine(), 10000);
    QProcessEnvironment environment = WithoutADisplay();
    // A session bus of its own, not the user's: without one, libdbus would start one, and Qt's
    // xcb platform would ask the desktop portal on no bus and never be answered, which the
    // sanitizers report as leaked.
    QProcess bus;
    bus.start(QStringLiteral("dbus-daemon"),
              {QStringLiteral("--config-file=" SOLVENDO_SESSION_BUS_CONFIG),
               QStringLiteral("--nofork"), QStringLiteral("--nopidfile"),
               QStringLiteral("--print-address=1")});
    QVERIFY2(bus.waitForStarted(), "dbus-daemon did not start (Debian package dbus-daemon)");
    auto stopBus = qScopeGuard([&bus] {
        bus.kill();
        bus.waitForFinished();
    });
    QTRY_VERIFY_WITH_TIMEOUT(bus.canReadLine(), 10000);
    environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"),
                       QString::fromLatin1(bus.readLine()).trimmed());
    environment.insert(QStringLiteral("DISPLAY"),
                       ':' + QString::fromLatin1(server.readLine()).trimmed());

    QProcess program;
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(SOLVENDO_BINARY), arguments);
    QVERIFY(program.waitForStarted());
    auto stopProgram = qScopeGuard([&program] {
        program.kill();
        program.waitForFinished();
    });

    // The window is shown and answers the keyboard: Tab twice from the count reaches Quit,
    // and Space presses it, which ends the program with 0.
    QProcess xdotool;
    xdotool.setProcessEnvironment(environment);
    xdotool.start(QStringLiteral("xdotool"),
                  {"search", "--sync", "--onlyvisible", "--pid",
                   QString::number(program.processId()), "--name", "^Solvendo$", "windowfocus",
                   "--sync", "key", "Tab", "Tab", "space"});
    QVERIFY2(xdotool.waitForFinished(20000), "the program showed no window");
    QVERIFY2(xdotool.exitCode() == 0, xdotool.readAllStandardError().constData());
    QVERIFY2(program.waitForFinished(10000), "Quit did not end the program");
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 0);
    QCOMPARE(program.readAllStandardOutput(), QByteArray());
}

QTEST_GUILESS_MAIN(TestWindowStart)

#include "tst_window_start.moc"
