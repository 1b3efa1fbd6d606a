// SPDX-License-Identifier: GPL-3.0-or-later
// The run's texts without a window: the progress line, the success rate, the evaluation and
// its outcome, the error dialog's message, and the words screen readers are given. The window tests
// run the same cases through whole runs.

#include "trainer/error_dialog_text.h"
#include "trainer/run_texts.h"

#include <QTest>

#include <cstdint>
#include <limits>

// Checks the functions that word and rate a run, in four pairs of slots: Qt Test runs each _data
// slot to fill a table, then calls the slot of the same name once per row, which fetches its cells
// by column name. The expected texts are written out in full, so a changed word, space or mark
// fails a row. The tables hold QString and the functions work on std::string, so the slots convert
// in UTF-8. No row depends on another. Outcome is declared to Qt's meta-type system because one
// table has it as a column.
Q_DECLARE_METATYPE(Outcome)

class TestRunTexts : public QObject
{
    Q_OBJECT

private slots:
    void progressText_data();
    void progressText();
    void evaluation_data();
    void evaluation();
    void dialogText_data();
    void dialogText();
    void spokenText_data();
    void spokenText();
};

void TestRunTexts::progressText_data()
{
    QTest::addColumn<qint64>("number");
    QTest::addColumn<std::int32_t>("count");
    QTest::addColumn<QString>("text");

    // Qt Test checks each cell's type against its column, so the number is written qint64{1}: a
    // plain 1 would be an int. A string literal becomes a QString.
    QTest::newRow("first of ten") << qint64{1} << 10 << "Equation 1 / 10";
    // A run holds this text before its first start and again after its evaluation.
    QTest::newRow("outside a run") << qint64{0} << 0 << "Equation 0 / 0";
    QTest::newRow("largest count")
        << qint64{std::numeric_limits<std::int32_t>::max()}
        << std::numeric_limits<std::int32_t>::max() << "Equation 2147483647 / 2147483647";
}

void TestRunTexts::progressText()
{
    QFETCH(qint64, number);
    QFETCH(std::int32_t, count);
    QFETCH(QString, text);
    QCOMPARE(QString::fromStdString(ProgressText(number, count)), text);
}

void TestRunTexts::evaluation_data()
{
    QTest::addColumn<qint64>("correct");
    QTest::addColumn<std::int32_t>("count");
    QTest::addColumn<std::int32_t>("percent");
    QTest::addColumn<QString>("text");
    QTest::addColumn<Outcome>("outcome");

    const auto Pass = Outcome::Pass;
    const auto Fail = Outcome::Fail;
    constexpr std::int32_t max = std::numeric_limits<std::int32_t>::max();
    // clang-format off
    QTest::newRow("1 of 3, rounded down")   << qint64{1}   << 3   << 33  << "Correct answers = 1; Success = 33%"   << Fail;
    // 200 / 3 is 66.67, and rounding to the nearest would give 67. The row above cannot tell the
    // two apart, since 33.33 becomes 33 either way.
    QTest::newRow("2 of 3, not rounded up") << qint64{2}   << 3   << 66  << "Correct answers = 2; Success = 66%"   << Pass;
    // This row and the next pin the pass mark: 50 passes and 49 fails, so a limit moved by one
    // percent either way breaks one of them.
    QTest::newRow("1 of 2, exactly 50")     << qint64{1}   << 2   << 50  << "Correct answers = 1; Success = 50%"   << Pass;
    QTest::newRow("49 of 100")              << qint64{49}  << 100 << 49  << "Correct answers = 49; Success = 49%"  << Fail;
    QTest::newRow("0 of 10")                << qint64{0}   << 10  << 0   << "Correct answers = 0; Success = 0%"    << Fail;
    QTest::newRow("10 of 10")               << qint64{10}  << 10  << 100 << "Correct answers = 10; Success = 100%" << Pass;
    QTest::newRow("7 of 10")                << qint64{7}   << 10  << 70  << "Correct answers = 7; Success = 70%"   << Pass;
    // A count of 0 started no run: the last run's correct answers stay, rated 0 %.
    QTest::newRow("count of 0 after a run") << qint64{1}   << 0   << 0   << "Correct answers = 1; Success = 0%"    << Fail;
    // correct * 100 would overflow 32 bits.
    QTest::newRow("all of the largest count") << qint64{max} << max << 100 << "Correct answers = 2147483647; Success = 100%" << Pass;
    // clang-format on
}

void TestRunTexts::evaluation()
{
    QFETCH(qint64, correct);
    QFETCH(std::int32_t, count);
    QFETCH(std::int32_t, percent);
    QFETCH(QString, text);
    QFETCH(Outcome, outcome);

    // QCOMPARE leaves the slot on a mismatch, so below this line the table's percent equals the
    // computed one and can be passed on in its place.
    QCOMPARE(SuccessPercent(correct, count), percent);
    QCOMPARE(QString::fromStdString(EvaluationText(correct, percent)), text);
    QCOMPARE(EvaluationOutcome(percent), outcome);
}

void TestRunTexts::dialogText_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("expected");

    // In the rows below, + binds tighter than <<, so the message and this tail reach the table as
    // one cell.
    const QString tail = QStringLiteral(
        "\n\nPress OK to ignore and risk data corruption.\nPress Abort to kill the program.");
    QTest::newRow("full stop appended") << "\"\" is an invalid integer"
                                        << "\"\" is an invalid integer." + tail;
    QTest::newRow("full stop kept") << "Disk full."
                                    << "Disk full." + tail;
    // Only a full stop counts as an ending; a question mark still gets one after it.
    QTest::newRow("other mark gets one") << "Why?"
                                         << "Why?." + tail;
    // The last character decides, not whether the message has a full stop somewhere.
    QTest::newRow("only inner full stops") << "a.b"
                                           << "a.b." + tail;
    QTest::newRow("beyond ASCII") << "\"zwölf ½\" is an invalid integer"
                                  << "\"zwölf ½\" is an invalid integer." + tail;
}

void TestRunTexts::dialogText()
{
    QFETCH(QString, message);
    QFETCH(QString, expected);
    QCOMPARE(QString::fromStdString(ErrorDialogText(message.toStdString())), expected);
}

void TestRunTexts::spokenText_data()
{
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("spoken");

    QTest::newRow("equation") << "-3(2x - 5) = -x - 1"
                              << "\u22123(2x \u2212 5) = \u2212x \u2212 1";
    QTest::newRow("negative solution") << "Correct solution is: x = -12"
                                       << "Correct solution is: x = \u221212";
    QTest::newRow("progress") << "Equation 1 / 10"
                              << "Equation 1 of 10";
    // With no hyphen-minus and no slash, the text comes back unchanged.
    QTest::newRow("neither") << "Correct answers = 7; Success = 70%"
                             << "Correct answers = 7; Success = 70%";
}

// A screen reader reads a hyphen-minus as a dash, or not at all: a learner would hear
// "3 x dash 1" or "3 x 1" where the window shows 3x - 1; and "1 slash 10" for the progress.
void TestRunTexts::spokenText()
{
    QFETCH(QString, shown);
    QFETCH(QString, spoken);
    QCOMPARE(QString::fromStdString(SpokenText(shown.toStdString())), spoken);
}

QTEST_MAIN(TestRunTexts)
#include "tst_run_texts.moc"
