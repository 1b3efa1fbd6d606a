// SPDX-License-Identifier: GPL-3.0-or-later
// What the editable fields keep of long texts: the count no more than the parse can read, and
// the undo history of either field no more than its budget, however often a learner pastes.

#include "generator/random_source.h"
#include "tests/support/fresh_window.h"
#include "tests/support/window_input.h"
#include "trainer/integer_parse.h"
#include "window/tform1.h"

#include <QClipboard>
#include <QTest>

#include <memory>

namespace {

// The most characters of history a field keeps for undo.
constexpr qsizetype kHistoryAtMost = 4096;

// Over the whole text, as Ctrl+A and Ctrl+V do; the loop runs between pastes as it would.
void PasteOver(QLineEdit* field, const QString& text)
{
    QGuiApplication::clipboard()->setText(text);
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
    QCoreApplication::processEvents();
}

// How many presses of Ctrl+Z change the text before the history runs out.
int UndoSteps(QLineEdit* field, int most)
{
    int steps = 0;
    while (steps <= most) {
        const QString before = field->text();
        QTest::keyClick(field, Qt::Key_Z, Qt::ControlModifier);
        if (field->text() == before)
            break;
        ++steps;
    }
    return steps;
}

} // namespace

class TestEditMemory : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void countKeepsWhatTheParseReads();
    void undoHistoryStaysWithinItsBudget_data();
    void undoHistoryStaysWithinItsBudget();
    void typingKeepsItsUndo();
    void forgettingKeepsTheCursor();

private:
    std::unique_ptr<TForm1> form;
};

void TestEditMemory::init()
{
    SetTickSource([] { return 5u; });
    form = OpenFreshWindow();
    QVERIFY(form);
}

void TestEditMemory::cleanup()
{
    form.reset();
    SetTickSource({});
}

void TestEditMemory::countKeepsWhatTheParseReads()
{
    PasteOver(form->EquTotal, QString(32'767, QLatin1Char('7')));
    QCOMPARE(form->EquTotal->text(), QString(kLongestIntegerText, QLatin1Char('7')));

    // The paste is cut before the parse reads it: 256 zeros are kept as 255, a count of 0,
    // which goes straight to the evaluation.
    PasteOver(form->EquTotal, QString(kLongestIntegerText + 1, QLatin1Char('0')));
    ClickCentre(form->ButtonStart);
    QCOMPARE(form->Run().EquationCount(), 0);
    QCOMPARE(form->ButtonStart->text(), QStringLiteral("Restart"));

    // The longest count the parse reads still starts its run.
    const QString padded =
        QString(kLongestIntegerText - 2, QLatin1Char('0')) + QStringLiteral("10");
    PasteOver(form->EquTotal, padded);
    QCOMPARE(form->EquTotal->text(), padded);
    ClickCentre(form->ButtonStart);
    QCOMPARE(form->EquNumber->text(), QStringLiteral("Equation 1 / 10"));
}

void TestEditMemory::undoHistoryStaysWithinItsBudget_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("length");

    QTest::newRow("count, longest readable") << "EquTotal" << kLongestIntegerText;
    QTest::newRow("value, a hundred digits") << "SolSolution" << 100;
    QTest::newRow("value, a long paste") << "SolSolution" << 32'767;
}

void TestEditMemory::undoHistoryStaysWithinItsBudget()
{
    QFETCH(QString, field);
    QFETCH(int, length);

    if (field == QStringLiteral("SolSolution"))
        ClickCentre(form->ButtonStart);
    auto* edit = form->findChild<QLineEdit*>(field);
    QVERIFY(edit);
    ClickCentre(edit);

    // A different text each time, so that every paste is a step to undo.
    const int pastes = 60;
    for (int paste = 1; paste <= pastes; ++paste)
        PasteOver(edit, QString(length, QLatin1Char('0' + paste % 10)));
    QCOMPARE(edit->text().size(), length);

    const int steps = UndoSteps(edit, pastes);
    QVERIFY2(qint64(steps) * length <= kHistoryAtMost,
             qPrintable(
                 QStringLiteral("%1 pastes of %2 characters kept to undo").arg(steps).arg(length)));
}

void TestEditMemory::typingKeepsItsUndo()
{
    ClickCentre(form->ButtonStart);
    QTest::keyClicks(form->SolSolution, QStringLiteral("-12"));
    QCoreApplication::processEvents();
    QTest::keyClick(form->SolSolution, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(form->SolSolution->text(), QString());
    QTest::keyClick(form->SolSolution, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(form->SolSolution->text(), QStringLiteral("-12"));
}

void TestEditMemory::forgettingKeepsTheCursor()
{
    ClickCentre(form->ButtonStart);
    const QString digits(kHistoryAtMost, QLatin1Char('4'));
    PasteOver(form->SolSolution, digits);

    // A key typed at the start of a text this long spends the rest of the budget.
    QTest::keyClick(form->SolSolution, Qt::Key_Home);
    QTest::keyClick(form->SolSolution, Qt::Key_Minus);
    QCoreApplication::processEvents();
    QTest::keyClick(form->SolSolution, Qt::Key_Minus);
    QCOMPARE(form->SolSolution->text(), QStringLiteral("--") + digits);
    QCOMPARE(form->SolSolution->cursorPosition(), 2);
    QVERIFY(form->SolOne->isChecked());
}

QTEST_MAIN(TestEditMemory)
#include "tst_edit_memory.moc"
