// SPDX-License-Identifier: GPL-3.0-or-later
// The bad inputs a user can give the window, typed or pasted, each with its outcome: counts
// that fail the conversion, pastes into the count, which Start judges as they are, and answers
// that are judged wrong however close they come to the right value. (An empty count, a count of 0,
// pastes into an empty count and a trailing blank after the answer are tested with the run and the
// window.)

#include "generator/random_source.h"
#include "tests/support/error_capture.h"
#include "tests/support/fresh_window.h"
#include "tests/support/seeds.h"
#include "tests/support/window_input.h"
#include "trainer/answer_check.h"
#include "trainer/integer_parse.h"
#include "window/handler_guard.h"
#include "window/tform1.h"

#include <QApplication>
#include <QClipboard>
#include <QTest>

#include <algorithm>
#include <memory>

namespace {

// The decimal digits of value in the script whose zero is given.
QString InDigits(const QString& value, char16_t zero)
{
    QString text;
    for (const QChar c : value)
        text += QChar(static_cast<char16_t>(zero + (c.unicode() - u'0')));
    return text;
}

} // namespace

class TestBadInput : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void countFailsConversion_data();
    void countFailsConversion();
    void pasteIntoCount_data();
    void pasteIntoCount();
    void answerJudged_data();
    void answerJudged();

private:
    void Enter(QLineEdit* field, const QString& text, bool paste);

    std::unique_ptr<TForm1> form;
    std::uint32_t seed = 0;
    TickSource previousTicks;
    ErrorReport previousReport = nullptr;
};

void TestBadInput::initTestCase()
{
    // A solution above 0, so that a doubled minus or a plus sign in front of it would still
    // mean the right value.
    const auto found =
        FirstSeedWhere([](SolutionCode s) { return s > 0 && s != INFINITE_SOLUTIONS; });
    QVERIFY(found);
    seed = *found;
}

void TestBadInput::init()
{
    previousTicks = SetTickSource([this] { return seed; });
    CapturedErrors().clear();
    previousReport = SetErrorReport(&CaptureError);
    form = OpenFreshWindow();
    QVERIFY(form);
}

void TestBadInput::cleanup()
{
    form.reset();
    SetTickSource(std::move(previousTicks));
    SetErrorReport(previousReport);
    QVERIFY2(CapturedErrors().isEmpty(), qPrintable(CapturedErrors().join(QLatin1Char('\n'))));
}

// As a user does it: click into the field, select what it holds, then type or paste over it.
// Characters beyond ASCII come as the text of a key event, as from an input method.
void TestBadInput::Enter(QLineEdit* field, const QString& text, bool paste)
{
    QTest::mouseClick(field, Qt::LeftButton);
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    if (paste) {
        QGuiApplication::clipboard()->setText(text);
        QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
        return;
    }
    if (text.isEmpty())
        QTest::keyClick(field, Qt::Key_Backspace);
    for (const QChar c : text) {
        if (c.unicode() < 0x80)
            QTest::keyClick(field, c.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

void TestBadInput::countFailsConversion_data()
{
    QTest::addColumn<QString>("count");
    QTest::addColumn<bool>("paste");

    // Its low 32 bits are 0 and 10: neither may slip through as a count.
    QTest::newRow("2^32") << "4294967296" << false;
    QTest::newRow("2^32 + 10") << "4294967306" << false;
    // The field keeps the 255 digits the parse could read, still too large.
    QTest::newRow("300 digits, pasted") << QString(300, QLatin1Char('9')) << true;
}

void TestBadInput::countFailsConversion()
{
    QFETCH(QString, count);
    QFETCH(bool, paste);

    Enter(form->EquTotal, count, paste);
    const QString kept = count.left(kLongestIntegerText);
    QCOMPARE(form->EquTotal->text(), kept);
    QTest::mouseClick(form->ButtonStart, Qt::LeftButton);

    QCOMPARE(CapturedErrors(), QStringList{QLatin1Char('"') + kept + "\" is an invalid integer"});
    CapturedErrors().clear();
    QCOMPARE(form->ButtonStart->text(), QStringLiteral("Start"));
    QCOMPARE(form->EquNumber->text(), QStringLiteral("Equation 0 / 0"));
    QCOMPARE(form->SolCheck->text(), QString());
    QVERIFY(!form->ButtonSolve->isEnabled());
    QVERIFY(!form->EquTotal->isReadOnly());
    QCOMPARE(form->Run().EquationCount(), 0);
    QCOMPARE(form->EquTotal->text(), kept);
}

void TestBadInput::pasteIntoCount_data()
{
    QTest::addColumn<QString>("pasted");
    // What Start then shows, or the error it reports with the count quoted as pasted.
    QTest::addColumn<QString>("progress");
    QTest::addColumn<QString>("check");
    QTest::addColumn<QString>("error");

    const QString outside = QStringLiteral("Equation 0 / 0");
    const QString none;
    const QString noRun = QStringLiteral("Correct answers = 0; Success = 0%");
    const QString invalid = QStringLiteral("\"%1\" is an invalid integer");
    // clang-format off
    QTest::newRow("plain digits")     << "12"    << "Equation 1 / 12" << none  << none;
    QTest::newRow("leading blank")    << " 12"   << "Equation 1 / 12" << none  << none;
    QTest::newRow("leading tab")      << "\t7"   << "Equation 1 / 7"  << none  << none;
    QTest::newRow("plus sign")        << "+5"    << "Equation 1 / 5"  << none  << none;
    QTest::newRow("hexadecimal, 0x")  << "0x10"  << "Equation 1 / 16" << none  << none;
    QTest::newRow("hexadecimal, x")   << "x1F"   << "Equation 1 / 31" << none  << none;
    QTest::newRow("binary")           << "%101"  << "Equation 1 / 5"  << none  << none;
    // A count of 0 or less starts no run and goes straight to the evaluation.
    QTest::newRow("minus zero")       << "-0"    << outside           << noRun << none;
    QTest::newRow("minus five")       << "-5"    << outside           << noRun << none;
    QTest::newRow("blanks around")    << "  12 " << outside           << none  << invalid.arg("  12 ");
    QTest::newRow("exponent")         << "1e3"   << outside           << none  << invalid.arg("1e3");
    QTest::newRow("decimal point")    << "12.0"  << outside           << none  << invalid.arg("12.0");
    QTest::newRow("fullwidth digits") << InDigits(QStringLiteral("12"), u'\uFF10') << outside << none
                                      << invalid.arg(InDigits(QStringLiteral("12"), u'\uFF10'));
    // clang-format on
}

// A pasted count goes in as it is, as the learner sees it, and Start judges it as any count;
// a field that kept its old count instead would start a run the learner did not ask for.
void TestBadInput::pasteIntoCount()
{
    QFETCH(QString, pasted);
    QFETCH(QString, progress);
    QFETCH(QString, check);
    QFETCH(QString, error);

    Enter(form->EquTotal, pasted, true);
    QVERIFY2(form->EquTotal->text() == pasted,
             qPrintable(QStringLiteral("the count refused the paste of \"%1\" without a word and "
                                       "kept \"%2\": Start would run that count, not the "
                                       "learner's")
                            .arg(pasted, form->EquTotal->text())));

    QTest::mouseClick(form->ButtonStart, Qt::LeftButton);
    QCOMPARE(CapturedErrors(), error.isEmpty() ? QStringList() : QStringList{error});
    CapturedErrors().clear();
    QCOMPARE(form->EquNumber->text(), progress);
    QCOMPARE(form->SolCheck->text(), check);
    QCOMPARE(form->EquTotal->text(), pasted);
}

void TestBadInput::answerJudged_data()
{
    // The answer is before, the right value in the digits that start at zero, and after; a
    // width above 0 fills it up to that many characters in front of the value.
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    QTest::addColumn<char16_t>("zero");
    QTest::addColumn<int>("width");
    QTest::addColumn<QChar>("fill");
    QTest::addColumn<bool>("paste");
    QTest::addColumn<bool>("right");

    const auto row = [](const char* name, const char* before, const char* after) -> QTestData& {
        return QTest::newRow(name) << QString::fromUtf8(before) << QString::fromUtf8(after);
    };
    const QChar none;
    // Over 255 characters a text is no number, even the right value behind zeros or blanks.
    row("255 characters, leading zeros", "", "") << u'0' << 255 << QChar('0') << true << true;
    row("256 characters, leading zeros", "", "") << u'0' << 256 << QChar('0') << true << false;
    row("300 characters, leading zeros", "", "") << u'0' << 300 << QChar('0') << true << false;
    row("300 characters, leading blanks", "", "") << u'0' << 300 << QChar(' ') << true << false;
    row("300 characters, letters first", "", "") << u'0' << 300 << QChar('a') << true << false;
    row("doubled minus", "--", "") << u'0' << 0 << none << false << false;
    row("plus and minus", "+-", "") << u'0' << 0 << none << false << false;
    // Text beyond ASCII, however much it looks like the value.
    row("fullwidth digits", "", "") << u'\uFF10' << 0 << none << false << false;
    row("Arabic-Indic digits", "", "") << u'\u0660' << 0 << none << false << false;
    row("fullwidth plus", "\uFF0B", "") << u'0' << 0 << none << false << false;
    row("no-break space before", "\u00A0", "") << u'0' << 0 << none << false << false;
    row("keycap", "", "\uFE0F\u20E3") << u'0' << 0 << none << false << false;
    row("accented letter after", "", "\u00E9") << u'0' << 0 << none << false << false;
}

void TestBadInput::answerJudged()
{
    QFETCH(QString, before);
    QFETCH(QString, after);
    QFETCH(char16_t, zero);
    QFETCH(int, width);
    QFETCH(QChar, fill);
    QFETCH(bool, paste);
    QFETCH(bool, right);

    EnterCount(*form, QStringLiteral("1"));
    QTest::mouseClick(form->ButtonStart, Qt::LeftButton);
    const SolutionCode s = form->Run().EquationSolution();
    QVERIFY(s > 0 && s != INFINITE_SOLUTIONS);

    const QString digits = InDigits(QString::number(s), zero);
    const qsizetype padding =
        std::max<qsizetype>(0, width - before.size() - digits.size() - after.size());
    const QString answer = before + QString(padding, fill) + digits + after;
    if (width > 0)
        QCOMPARE(answer.size(), width);

    Enter(form->SolSolution, answer, paste);
    QCOMPARE(form->SolSolution->text(), answer);
    QVERIFY(form->SolOne->isChecked());
    QTest::mouseClick(form->ButtonSolve, Qt::LeftButton);

    const QString verdict = right ? QStringLiteral("Your solution is correct")
                                  : QStringLiteral("Correct solution is: x = %1").arg(s);
    QCOMPARE(form->SolCheck->text(), verdict);
    QCOMPARE(TextColor(*form->SolCheck), right ? Lime : Red);
    QCOMPARE(form->Run().CorrectCount(), right ? 1 : 0);
    QCOMPARE(AnswerCode(AnswerOption::One, answer.toStdString()), right ? s : NO_ANSWER);
    QCOMPARE(form->ButtonStart->text(), QStringLiteral("Evaluation"));
    // The answer stays as given, for the user to compare.
    QCOMPARE(form->SolSolution->text(), answer);
}

QTEST_MAIN(TestBadInput)
#include "tst_bad_input.moc"
