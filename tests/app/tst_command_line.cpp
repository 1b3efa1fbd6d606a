// SPDX-License-Identifier: GPL-3.0-or-later
// The command line of the installed program: its own options, Qt's options, and what it
// does with anything else, with and without a display. Each case runs the real program;
// tst_window_start starts its window.

#include "tests/support/without_display.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

namespace {

// What one run left behind. The status stays -1 unless the program ended by itself and normally,
// so a comparison with 0 or 1 also fails after a crash or a timeout.
struct Outcome
{
    bool finished = false;
    int status = -1;
    QString out;
    QString err;
};

// Runs the program to its end and blocks for up to waitMs. A program that cannot be started comes
// back like one that ran out of time: finished is false and the status is -1.
Outcome
RunProgram(const QStringList& arguments, int waitMs = 10000,
           const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment())
{
    QProcess program;
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(SOLVENDO_BINARY), arguments);
    Outcome outcome;
    outcome.finished = program.waitForFinished(waitMs);
    if (!outcome.finished) {
        program.kill();
        // Lets the kill take effect, so that the output read below is complete and the QProcess is
        // not destroyed while its program still runs.
        program.waitForFinished();
    } else if (program.exitStatus() == QProcess::NormalExit) {
        // An exit code means something only after a normal exit; a crash keeps the -1.
        outcome.status = program.exitCode();
    }
    outcome.out = QString::fromLocal8Bit(program.readAllStandardOutput());
    outcome.err = QString::fromLocal8Bit(program.readAllStandardError());
#ifdef _WIN32
    // The C runtime writes text streams with CR LF line ends on Windows.
    outcome.out.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // The refusal messages are compared with their "\n\n", which "\r\n\r\n" would not match.
    outcome.err.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
#endif
    return outcome;
}

const QString kUsage = QStringLiteral("Usage: ");
// The literals join at compile time: version 1.2.3 would give "solvendo 1.2.3\n". printsAndEnds
// also uses this value to tell an exact comparison from a search.
const QString kVersionLine = QStringLiteral("solvendo " SOLVENDO_EXPECTED_VERSION "\n");

// With a display and, where there can be none (not on Windows), without one.
QList<bool> Displays()
{
#ifdef _WIN32
    return {true};
#else
    // True means the environment the test itself was started in, false the one from
    // WithoutADisplay().
    return {true, false};
#endif
}

} // namespace

// Qt Test runs each slot that has a _data partner once per row of that partner's table.
class TestCommandLine : public QObject
{
    Q_OBJECT

private slots:
    void printsAndEnds_data();
    void printsAndEnds();
    void refusesWhatIsNotAnOption_data();
    void refusesWhatIsNotAnOption();
    void saysWhenThereIsNoDisplay_data();
    void saysWhenThereIsNoDisplay();
    void manualPageNamesEveryOption();
};

// The expected column has two meanings: kVersionLine is the whole output, any other text a
// fragment that the help must contain.
void TestCommandLine::printsAndEnds_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("expected");

    QTest::newRow("--version") << QStringList{"--version"} << kVersionLine;
    QTest::newRow("-v") << QStringList{"-v"} << kVersionLine;
    // Qt's parser reads -hv and -vh as both options, and the version wins.
    QTest::newRow("-hv") << QStringList{"-hv"} << kVersionLine;
    QTest::newRow("-vh") << QStringList{"-vh"} << kVersionLine;
    // Qt's option has to be taken off together with its value, or "offscreen" would be left over
    // as an argument, like the file name that is refused below.
    QTest::newRow("Qt's -platform before --version")
        << QStringList{"-platform", "offscreen", "--version"} << kVersionLine;
    QTest::newRow("Qt's -style after -v") << QStringList{"-v", "-style", "Fusion"} << kVersionLine;
    QTest::newRow("--help") << QStringList{"--help"} << "--version";
    QTest::newRow("--help says what the program is")
        << QStringList{"--help"} << "\nDrill for linear equations in one variable.\n\n";
    QTest::newRow("-h") << QStringList{"-h"} << "--help-all";
#ifdef _WIN32
    QTest::newRow("-?") << QStringList{"-?"} << "--help-all";
#endif
    QTest::newRow("--help-all lists Qt's options") << QStringList{"--help-all"} << "--platform";
}

void TestCommandLine::printsAndEnds()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, expected);

    // A failed check returns from the slot, so a failure with a display leaves the run without one
    // untried.
    for (const bool display : Displays()) {
        const Outcome outcome =
            display ? RunProgram(arguments) : RunProgram(arguments, 10000, WithoutADisplay());
        const QString where = display ? "with a display: " : "without a display: ";
        QVERIFY2(outcome.finished, qPrintable(where));
        QVERIFY2(outcome.status == 0, qPrintable(where + outcome.err));
        if (expected == kVersionLine) {
            QCOMPARE(outcome.out, expected);
        } else {
            QVERIFY2(outcome.out.startsWith(kUsage), qPrintable(where + outcome.out));
            QVERIFY2(outcome.out.contains(expected), qPrintable(where + outcome.out));
        }
        // Help that was asked for belongs on standard output; the usage goes to standard error
        // only with a refusal.
        QVERIFY2(!outcome.err.contains(kUsage), qPrintable(where + outcome.err));
    }
}

void TestCommandLine::refusesWhatIsNotAnOption_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("message");

    QTest::newRow("unknown long option")
        << QStringList{"--bogus"} << "solvendo: Unknown option 'bogus'.\n\n";
    QTest::newRow("unknown short option")
        << QStringList{"-x"} << "solvendo: Unknown option 'x'.\n\n";
#ifndef _WIN32
    // Qt's parser takes -? for help on Windows alone.
    QTest::newRow("-?") << QStringList{"-?"} << "solvendo: Unknown option '?'.\n\n";
#endif
    // The unknown option must win over the valid --version after it: no version is printed and the
    // status is 1.
    QTest::newRow("unknown option after a known one")
        << QStringList{"-platform", "offscreen", "--bogus", "--version"}
        << "solvendo: Unknown option 'bogus'.\n\n";
    QTest::newRow("value for --version")
        << QStringList{"--version=2"} << "solvendo: Unexpected value after '--version'.\n\n";
    QTest::newRow("file name") << QStringList{"equations.txt"}
                               << "solvendo: Unexpected argument 'equations.txt'.\n\n";
}

void TestCommandLine::refusesWhatIsNotAnOption()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, message);

    for (const bool display : Displays()) {
        const Outcome outcome =
            display ? RunProgram(arguments) : RunProgram(arguments, 10000, WithoutADisplay());
        const QString where = display ? "with a display: " : "without a display: ";
        QVERIFY2(outcome.finished,
                 qPrintable(where + "the program started instead of refusing its command line"));
        QVERIFY2(outcome.status == 1, qPrintable(where + outcome.err));
        QCOMPARE(outcome.out, QString());
        // Other text may come before the message, but the usage must follow it directly. For -x
        // the message has 31 characters, so if it starts at 0, "Usage: " must start at 31.
        const qsizetype at = outcome.err.indexOf(message);
        QVERIFY2(at >= 0, qPrintable(where + outcome.err));
        QVERIFY2(outcome.err.mid(at + message.size()).startsWith(kUsage),
                 qPrintable(where + outcome.err));
    }
}

void TestCommandLine::saysWhenThereIsNoDisplay_data()
{
    QTest::addColumn<QStringList>("arguments");

    QTest::newRow("no arguments") << QStringList{};
    QTest::newRow("Qt's -style") << QStringList{"-style", "Fusion"};
}

void TestCommandLine::saysWhenThereIsNoDisplay()
{
#ifdef _WIN32
    QSKIP("Windows always has its desktop to start on");
#else
    QFETCH(QStringList, arguments);

    // Where Qt itself would abort.
    const Outcome outcome = RunProgram(arguments, 10000, WithoutADisplay());
    QVERIFY(outcome.finished);
    // An abort is no normal exit and would leave -1 here.
    QVERIFY2(outcome.status == 1, qPrintable(outcome.err));
    QVERIFY2(outcome.err.contains(QStringLiteral("solvendo: No display to show the window on")),
             qPrintable(outcome.err));
#endif
}

// Takes the options from the program's own help, so an option added there fails this test until
// the manual page names it too.
void TestCommandLine::manualPageNamesEveryOption()
{
    QFile page(QStringLiteral(SOLVENDO_MANUAL_PAGE));
    QVERIFY2(page.open(QIODevice::ReadOnly), qPrintable(page.fileName()));
    const QString manual = QString::fromUtf8(page.readAll());

    const Outcome help = RunProgram({QStringLiteral("--help")});
    QCOMPARE(help.status, 0);
    const QString options = help.out.mid(help.out.indexOf(QStringLiteral("Options:")));
    QStringList named;
    // The lookbehind keeps hyphens inside words out: "built-in" does not yield "-in". A letter
    // must follow the hyphens, so -? is not collected.
    static const QRegularExpression option(QStringLiteral("(?<![\\w-])--?[a-z][a-z-]*"));
    for (const QRegularExpressionMatch& match : option.globalMatch(options)) {
        // troff writes each hyphen of an option as \-.
        QString written = match.captured();
        written.replace(QLatin1Char('-'), QStringLiteral("\\-"));
        // The lookahead demands the whole option: "\-\-help" is not satisfied by "\-\-help\-all",
        // nor "\-v" by "\-\-version".
        const QRegularExpression inManual(QRegularExpression::escape(written) +
                                          QStringLiteral("(?![a-z]|\\\\-)"));
        QVERIFY2(manual.contains(inManual), qPrintable(match.captured()));
        named << match.captured();
    }
    // The search found the options at all.
    for (const char* known : {"-h", "--help", "--help-all", "-v", "--version"})
        QVERIFY2(named.contains(QLatin1String(known)), known);
}

// Creates a QCoreApplication, so the test itself needs no display.
QTEST_GUILESS_MAIN(TestCommandLine)

#include "tst_command_line.moc"
