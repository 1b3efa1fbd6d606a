// SPDX-License-Identifier: GPL-3.0-or-later
// Return and Enter press the button the learner would press next; focused buttons take
// Return and Space themselves; Alt+O, Alt+N and Alt+I choose the answer options.

#include "generator/random_source.h"
#include "tests/support/fresh_window.h"
#include "tests/support/seeds.h"
#include "window/tform1.h"

#include <QAccessible>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>

// Sends keys to the window's widgets and checks what they do to the focus, the buttons, the
// options and the texts. Before a test row, init pins the tick and opens a new window, so a row
// can rely on the opening state: focus on the count, a count of 10 and Start as the default
// button. Slots ending in _data supply the rows of the test they are named after. Most tests first
// start a run with Return, which moves the focus to the value field, and then go on from there.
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
    void optionKeys_data();
    void optionKeys();
    void altOReturnsToTheTypedValue();
    void keyboardAloneAnswersEveryKind_data();
    void keyboardAloneAnswersEveryKind();

private:
    std::unique_ptr<TForm1> form;
};

void TestKeyboard::init()
{
    // The source is set before the window opens, so the equations drawn are the same on each test
    // run.
    SetTickSource([] { return 42u; });
    form = OpenFreshWindow();
    QVERIFY(form);
}

void TestKeyboard::cleanup()
{
    // The window goes first, so that it is gone before the tick source it draws from changes.
    form.reset();
    SetTickSource({});
}

void TestKeyboard::returnDrivesAWholeRun_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::newRow("Return") << int(Qt::Key_Return) << Qt::KeyboardModifiers();
    // Qt marks the keypad's Enter with KeypadModifier, so a handler that takes Enter without
    // modifiers alone would fail this row.
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter)
                                  << Qt::KeyboardModifiers(Qt::KeypadModifier);
}

void TestKeyboard::returnDrivesAWholeRun()
{
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    // The key goes straight to the widget given, whether or not that widget has the focus.
    const auto press = [&](QWidget* target) { QTest::keyClick(target, Qt::Key(key), modifiers); };

    form->EquTotal->setFocus();
    // The 2 must replace the opening count of 10, not join it: the total checked below is 2, where
    // joined digits would give 102 or 210.
    QTest::keyClicks(form->EquTotal, "2");
    press(form->EquTotal);
    QCOMPARE(form->ButtonStart->text(), QStringLiteral("Next"));
    QCOMPARE(form->EquNumber->text(), QStringLiteral("Equation 1 / 2"));
    QCOMPARE(QApplication::focusWidget(), form->SolSolution);

    // The value field has the focus: Return judges.
    QTest::keyClicks(form->SolSolution, QString::number(form->Run().EquationSolution()));
    press(form->SolSolution);
    // With Solve disabled there is nothing left to judge, which is what turns the next Return over
    // to ButtonStart.
    QVERIFY(!form->ButtonSolve->isEnabled());
    QCOMPARE(form->SolCheck->text(), QStringLiteral("Your solution is correct"));

    // Solve is done, so Return shows the next equation, even from an option.
    form->SolNone->click();
    press(form->SolNone);
    QCOMPARE(form->EquNumber->text(), QStringLiteral("Equation 2 / 2"));

    // Nothing is typed or chosen for the second equation, so this Return judges an empty answer as
    // wrong. One right answer out of two gives the 50% below.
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
    // ButtonStart is the default button in a new window. Its spy shows that the key is not passed
    // on to it once the focused button has taken it.
    QSignalSpy startClicks(form->ButtonStart, &QPushButton::clicked);
    QSignalSpy closeClicks(form->ButtonClose, &QPushButton::clicked);

    form->ButtonClose->setFocus();
    QTest::keyClick(form->ButtonClose, Qt::Key(key));
    QCOMPARE(closeClicks.size(), 1);
    QCOMPARE(startClicks.size(), 0);
    // The click has its real effect too: the window closes.
    QVERIFY(!form->isVisible());
}

void TestKeyboard::heldReturnPressesOnce()
{
    form->EquTotal->setFocus();
    QTest::keyClick(form->EquTotal, Qt::Key_Return);
    QCOMPARE(form->EquNumber->text(), QStringLiteral("Equation 1 / 10"));

    QTest::keyClick(form->SolSolution, Qt::Key_Return);
    QVERIFY(!form->ButtonSolve->isEnabled());
    // The last argument marks the event as an auto-repeat. QTest::keyClick sends a fresh press and
    // a release, so a held key has to be built by hand.
    QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QString(), true);
    QApplication::sendEvent(form->SolSolution, &repeat);
    // Solve is disabled by now, so a fresh Return would move on to 2 / 10. The repeated one must
    // leave the equation, and with it the verdict, in place.
    QCOMPARE(form->EquNumber->text(), QStringLiteral("Equation 1 / 10"));
}

void TestKeyboard::defaultButtonFollowsSolve()
{
    QVERIFY(form->ButtonStart->isDefault());
    QVERIFY(!form->ButtonSolve->isDefault());
    QTest::mouseClick(form->ButtonStart, Qt::LeftButton);
    QVERIFY(form->ButtonSolve->isDefault());
    QVERIFY(!form->ButtonStart->isDefault());
    // No answer is given here; a wrong verdict ends the judging just as a right one does, and the
    // default goes back to ButtonStart.
    QTest::mouseClick(form->ButtonSolve, Qt::LeftButton);
    QVERIFY(form->ButtonStart->isDefault());
}

void TestKeyboard::optionKeys_data()
{
    // The option and focus columns hold object names: the first is looked up with findChild, the
    // second compared with the name of the widget that has the focus.
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("option");
    QTest::addColumn<QString>("focus");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("announced");

    // One solution needs a value: its key goes on into the value field.
    QTest::newRow("Alt+O") << int(Qt::Key_O) << "SolOne"
                           << "SolSolution"
                           << "One solution:  x ="
                           << "Alt+O";
    // This option needs no value, so the focus stays on the option itself.
    QTest::newRow("Alt+N") << int(Qt::Key_N) << "SolNone"
                           << "SolNone"
                           << "No solution"
                           << "Alt+N";
    QTest::newRow("Alt+I") << int(Qt::Key_I) << "SolInfinity"
                           << "SolInfinity"
                           << "Infinty of solutions"
                           << "Alt+I";
}

void TestKeyboard::optionKeys()
{
    QFETCH(int, key);
    QFETCH(QString, option);
    QFETCH(QString, focus);
    QFETCH(QString, caption);
    QFETCH(QString, announced);

    auto* chosen = form->findChild<QRadioButton*>(option);
    QVERIFY(chosen);
    QTest::keyClick(form->EquTotal, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), form->SolSolution);

    // From the count's row of buttons, away from the value field.
    form->ButtonClose->setFocus();
    QTest::keyClick(form->ButtonClose, Qt::Key(key), Qt::AltModifier);
    // The check runs the event loop and tries again until it holds or times out, so the option may
    // be chosen a little after the key event.
    QTRY_VERIFY(chosen->isChecked());
    for (auto* other : {form->SolOne, form->SolNone, form->SolInfinity})
        QCOMPARE(other->isChecked(), other == chosen);
    QCOMPARE(QApplication::focusWidget()->objectName(), focus);
    // Digits typed next go into the value only where the option needs one.
    QTest::keyClicks(QApplication::focusWidget(), "7");
    // On the other two options the 7 is sent to a radio button, which has no use for it, so the
    // value stays empty.
    QCOMPARE(form->SolSolution->text(), chosen == form->SolOne ? "7" : "");
    QVERIFY(chosen->isChecked());

    // The caption and the name stay; the key is told as the option's key binding.
    QCOMPARE(chosen->text(), caption);
    // Qt keeps this interface in a cache of its own, so the test must not delete it.
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(chosen);
    QCOMPARE(iface->text(QAccessible::Name), caption);
    QAccessibleActionInterface* actions = iface->actionInterface();
    QVERIFY(actions);
    QCOMPARE(actions->keyBindingsForAction(QAccessibleActionInterface::pressAction()),
             QStringList{announced});
}

void TestKeyboard::altOReturnsToTheTypedValue()
{
    // A value typed, then No solution chosen: Alt+O brings the value back, selected, so that
    // a new one is typed over it.
    QTest::keyClick(form->EquTotal, Qt::Key_Return);
    QTest::keyClicks(form->SolSolution, "12");
    QTest::keyClick(form->SolSolution, Qt::Key_N, Qt::AltModifier);
    QTRY_VERIFY(form->SolNone->isChecked());
    QTest::keyClick(form->SolNone, Qt::Key_O, Qt::AltModifier);
    QVERIFY(form->SolOne->isChecked());
    QCOMPARE(QApplication::focusWidget(), form->SolSolution);
    // The selection proves two things: the 12 outlived the change of option, and typing will
    // replace it. Unselected, a solution of 5 would end up as 125 or 512 and be judged wrong.
    QCOMPARE(form->SolSolution->selectedText(), QStringLiteral("12"));
    QTest::keyClicks(form->SolSolution, QString::number(form->Run().EquationSolution()));
    QTest::keyClick(form->SolSolution, Qt::Key_Return);
    QCOMPARE(form->SolCheck->text(), QStringLiteral("Your solution is correct"));
}

void TestKeyboard::keyboardAloneAnswersEveryKind_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("one solution") << "one";
    QTest::newRow("no solution") << "none";
    QTest::newRow("infinitely many") << "infinite";
}

void TestKeyboard::keyboardAloneAnswersEveryKind()
{
    QFETCH(QString, kind);
    const auto wanted = [kind](SolutionCode s) {
        if (kind == QStringLiteral("none"))
            return s == NO_SOLUTION;
        if (kind == QStringLiteral("infinite"))
            return s == INFINITE_SOLUTIONS;
        return s != NO_SOLUTION && s != INFINITE_SOLUTIONS;
    };
    const std::optional<std::uint32_t> seed = FirstSeedWhere(wanted);
    QVERIFY(seed);
    // Replacing the source after init has opened the window is early enough, because the tick is
    // read when a run starts.
    SetTickSource([seed] { return *seed; });

    // A run of one, from the count to the evaluation, with keys only.
    QCOMPARE(QApplication::focusWidget(), form->EquTotal);
    QTest::keyClick(form->EquTotal, Qt::Key_1);
    QTest::keyClick(form->EquTotal, Qt::Key_Return);
    QCOMPARE(form->EquNumber->text(), QStringLiteral("Equation 1 / 1"));
    // Starting the run has moved the focus to the value field, so the digits or the option key go
    // there.
    QWidget* focused = QApplication::focusWidget();
    if (kind == QStringLiteral("none"))
        QTest::keyClick(focused, Qt::Key_N, Qt::AltModifier);
    else if (kind == QStringLiteral("infinite"))
        QTest::keyClick(focused, Qt::Key_I, Qt::AltModifier);
    else
        QTest::keyClicks(focused, QString::number(form->Run().EquationSolution()));
    // Return must not be sent before an option is chosen, or it would judge an empty answer. For
    // the ordinary kind, typing the digits chooses SolOne.
    QTRY_VERIFY(form->SolOne->isChecked() || form->SolNone->isChecked() ||
                form->SolInfinity->isChecked());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(form->SolCheck->text(), QStringLiteral("Your solution is correct"));
    QCOMPARE(form->ButtonStart->text(), QStringLiteral("Evaluation"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(form->SolCheck->text(), QStringLiteral("Correct answers = 1; Success = 100%"));
}

// The macro supplies a main that creates the application and runs the test slots. The moc output
// is included after it because the Q_OBJECT class is defined in a source file.
QTEST_MAIN(TestKeyboard)
#include "tst_keyboard.moc"
