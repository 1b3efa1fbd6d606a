// Return and Enter press the button the learner would press next; focused buttons take
// Return and Space themselves.

#include "generator/random_source.h"
#include "tests/support/fresh_window.h"
#include "trainer/run_state.h"
#include "window/tform1.h"

#include <QSignalSpy>
#include <QTest>

class TestKeyboard : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void returnDrivesAWholeRun_data();
    void returnDrivesAWholeRun();
    void focusedButtonTakesReturnAndSpace_data();
    void focusedButtonTakesReturnAndSpace();
    void heldReturnPressesOnce();
    void defaultButtonFollowsSolve();

private:
    std::unique_ptr<TForm1> form;
};

void TestKeyboard::init()
{
    SetTickSource([] { return 42u; });
    form = OpenFreshWindow();
    QVERIFY(form);
}

void TestKeyboard::cleanup()
{
    form.reset();
    SetTickSource({});
}

void TestKeyboard::returnDrivesAWholeRun_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::newRow("Return") << int(Qt::Key_Return) << Qt::KeyboardModifiers();
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter)
                                  << Qt::KeyboardModifiers(Qt::KeypadModifier);
}

void TestKeyboard::returnDrivesAWholeRun()
{
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    const auto press = [&](QWidget* target) { QTest::keyClick(target, Qt::Key(key), modifiers); };

    form->EquTotal->setFocus();
    QTest::keyClicks(form->EquTotal, "2");
    press(form->EquTotal);
    QCOMPARE(form->ButtonStart->text(), QStringLiteral("Next"));
    QCOMPARE(form->EquNumber->text(), QStringLiteral("Equation 1 / 2"));
    QCOMPARE(QApplication::focusWidget(), form->SolSolution);

    // The value field has the focus: Return judges.
    QTest::keyClicks(form->SolSolution, QString::number(Run.equationSolution));
    press(form->SolSolution);
    QVERIFY(!form->ButtonSolve->isEnabled());
    QCOMPARE(form->SolCheck->text(), QStringLiteral("Your solution is correct"));

    // Solve is done, so Return shows the next equation, even from an option.
    form->SolNone->click();
    press(form->SolNone);
    QCOMPARE(form->EquNumber->text(), QStringLiteral("Equation 2 / 2"));

    press(form->SolSolution);
    QCOMPARE(form->ButtonStart->text(), QStringLiteral("Evaluation"));
    press(form->SolSolution);
    QCOMPARE(form->ButtonStart->text(), QStringLiteral("Restart"));
    QCOMPARE(form->SolCheck->text(), QStringLiteral("Correct answers = 1; Success = 50%"));
}

void TestKeyboard::focusedButtonTakesReturnAndSpace_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("Return") << int(Qt::Key_Return);
    QTest::newRow("Space") << int(Qt::Key_Space);
}

void TestKeyboard::focusedButtonTakesReturnAndSpace()
{
    QFETCH(int, key);
    QSignalSpy startClicks(form->ButtonStart, &QPushButton::clicked);
    QSignalSpy closeClicks(form->ButtonClose, &QPushButton::clicked);

    form->ButtonClose->setFocus();
    QTest::keyClick(form->ButtonClose, Qt::Key(key));
    QCOMPARE(closeClicks.size(), 1);
    QCOMPARE(startClicks.size(), 0);
    QVERIFY(!form->isVisible());
}

void TestKeyboard::heldReturnPressesOnce()
{
    form->EquTotal->setFocus();
    QTest::keyClick(form->EquTotal, Qt::Key_Return);
    QCOMPARE(form->EquNumber->text(), QStringLiteral("Equation 1 / 10"));

    QTest::keyClick(form->SolSolution, Qt::Key_Return);
    QVERIFY(!form->ButtonSolve->isEnabled());
    QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QString(), true);
    QApplication::sendEvent(form->SolSolution, &repeat);
    QCOMPARE(form->EquNumber->text(), QStringLiteral("Equation 1 / 10"));
}

void TestKeyboard::defaultButtonFollowsSolve()
{
    QVERIFY(form->ButtonStart->isDefault());
    QVERIFY(!form->ButtonSolve->isDefault());
    QTest::mouseClick(form->ButtonStart, Qt::LeftButton);
    QVERIFY(form->ButtonSolve->isDefault());
    QVERIFY(!form->ButtonStart->isDefault());
    QTest::mouseClick(form->ButtonSolve, Qt::LeftButton);
    QVERIFY(form->ButtonStart->isDefault());
}

QTEST_MAIN(TestKeyboard)
#include "tst_keyboard.moc"
