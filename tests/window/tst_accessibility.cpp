// SPDX-License-Identifier: GPL-3.0-or-later
// What a screen reader is told about each control.

#include "generator/random_source.h"
#include "tests/support/fresh_window.h"
#include "window/tform1.h"

#include <QAccessible>
#include <QTest>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

#include <private/qguiapplication_p.h>

namespace {

// Text changes seen by the accessibility layer, by the object they happened on.
QList<QObject*> textUpdates;

// Qt takes a plain function pointer as its update handler, so the events go into a list at file
// scope rather than a member of the test class.
void RecordUpdate(QAccessibleEvent* event)
{
    // Both types count, because text put into an empty field can be reported as an insertion
    // instead of a replacement. A pure removal is not recorded.
    if (event->type() == QAccessible::TextUpdated || event->type() == QAccessible::TextInserted)
        textUpdates.append(event->object());
}

} // namespace

// Reads names, roles, descriptions and states through Qt's accessibility interfaces while driving
// a real window. The update handler is installed once for the whole class, whereas the window and
// the event list start afresh for each test and each data row.
class TestAccessibility : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void namesAndRoles_data();
    void namesAndRoles();
    void buttonNamesFollowTheirCaptions();
    void states();
    void verdictIsAnnouncedAsTextChange();

private:
    // Never returns null, so callers use the result unchecked.
    QAccessibleInterface* Interface(QWidget* widget) const;

    std::unique_ptr<TForm1> form;
};

void TestAccessibility::initTestCase()
{
    // As when a screen reader is running: Qt reports text changes only then.
    QPlatformAccessibility* platform =
        QGuiApplicationPrivate::platformIntegration()->accessibility();
    // A failure in initTestCase keeps the tests from running at all, so none of them runs with
    // accessibility inactive.
    QVERIFY(platform);
    platform->setActive(true);
    QAccessible::installUpdateHandler(&RecordUpdate);
}

void TestAccessibility::init()
{
    // A constant tick count gives every start the same seed, so the equations do not vary between
    // runs of the test.
    SetTickSource([] { return 7u; });
    form = OpenFreshWindow();
    QVERIFY(form);
    // Opening the window may already have reported text changes, so the list is emptied after
    // that.
    textUpdates.clear();
}

void TestAccessibility::cleanup()
{
    // The window goes first, so nothing in it can still use the tick source when that is replaced.
    form.reset();
    SetTickSource({});
}

QAccessibleInterface* TestAccessibility::Interface(QWidget* widget) const
{
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(widget);
    // QVERIFY returns without a value and cannot be used in a function that returns a pointer, so
    // a missing interface ends the program instead. Qt owns the interface; callers must not delete
    // it.
    if (!iface)
        qFatal("no accessible interface for %s", qPrintable(widget->objectName()));
    return iface;
}

void TestAccessibility::namesAndRoles_data()
{
    QTest::addColumn<QString>("member");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("described");
    // Roles travel as int, which is why the enum values are converted before they are streamed
    // into the rows.
    QTest::addColumn<int>("role");

    const int edit = QAccessible::EditableText;
    QTest::newRow("count named by its label") << "EquTotal"
                                              << "Number of equations" << false << edit;
    QTest::newRow("progress") << "EquNumber"
                              << "Progress" << true << edit;
    QTest::newRow("equation") << "EquEquation"
                              << "Equation" << true << edit;
    QTest::newRow("value of x") << "SolSolution"
                                << "Value of x" << true << edit;
    QTest::newRow("verdict") << "SolCheck"
                             << "Verdict" << true << edit;
    QTest::newRow("option one") << "SolOne"
                                << "One solution:  x =" << false << int(QAccessible::RadioButton);
    QTest::newRow("option none") << "SolNone"
                                 << "No solution" << false << int(QAccessible::RadioButton);
    QTest::newRow("option infinity")
        << "SolInfinity"
        << "Infinty of solutions" << false << int(QAccessible::RadioButton);
    QTest::newRow("heading") << "Label1"
                             << "Linear equations in one variable." << false
                             << int(QAccessible::StaticText);
    QTest::newRow("quit") << "ButtonClose"
                          << "Quit" << false << int(QAccessible::Button);
}

void TestAccessibility::namesAndRoles()
{
    QFETCH(QString, member);
    QFETCH(QString, name);
    QFETCH(bool, described);
    QFETCH(int, role);

    // The lookup goes by object name, so each row's member text must equal the objectName of the
    // widget it means.
    auto* widget = form->findChild<QWidget*>(member);
    QVERIFY(widget);
    QAccessibleInterface* iface = Interface(widget);
    QCOMPARE(iface->text(QAccessible::Name), name);
    QCOMPARE(int(iface->role()), role);
    // Only whether a description exists is compared, not its wording.
    QCOMPARE(!iface->text(QAccessible::Description).isEmpty(), described);
}

void TestAccessibility::buttonNamesFollowTheirCaptions()
{
    // The interface is fetched once and asked again after the click, so the same object must
    // report the new caption and not a name stored earlier.
    QAccessibleInterface* start = Interface(form->ButtonStart);
    QCOMPARE(start->text(QAccessible::Name), QStringLiteral("Start"));
    QTest::mouseClick(form->ButtonStart, Qt::LeftButton);
    QCOMPARE(start->text(QAccessible::Name), QStringLiteral("Next"));
}

void TestAccessibility::states()
{
    QVERIFY(Interface(form->EquNumber)->state().readOnly);
    QVERIFY(!Interface(form->EquTotal)->state().readOnly);
    QVERIFY(Interface(form->ButtonSolve)->state().disabled);
    QVERIFY(!Interface(form->SolOne)->state().checked);

    // Starting a run reverses two of the states checked above: the count becomes read-only and
    // Solve becomes enabled.
    QTest::mouseClick(form->ButtonStart, Qt::LeftButton);
    QVERIFY(Interface(form->EquTotal)->state().readOnly);
    QVERIFY(!Interface(form->ButtonSolve)->state().disabled);
    QVERIFY(Interface(form->ButtonSolve)->state().defaultButton);

    // Nothing clicks the option here: typing a value alone has to select SolOne, and the
    // accessible state has to show it.
    QTest::keyClicks(form->SolSolution, "4");
    QVERIFY(Interface(form->SolOne)->state().checked);
}

void TestAccessibility::verdictIsAnnouncedAsTextChange()
{
    QTest::mouseClick(form->ButtonStart, Qt::LeftButton);
    // The click on Start may change texts too. Clearing the list here means that a SolCheck entry
    // found below comes from Solve.
    textUpdates.clear();
    // No option is chosen, which still yields a verdict. Whether it is right or wrong does not
    // matter here, only that the field is filled and the change reported.
    QTest::mouseClick(form->ButtonSolve, Qt::LeftButton);
    QVERIFY(!form->SolCheck->text().isEmpty());
    QVERIFY(textUpdates.contains(form->SolCheck));
}

QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
