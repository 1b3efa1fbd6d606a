// SPDX-License-Identifier: GPL-3.0-or-later
// What a screen reader is told about each control.

#include "generator/random_source.h"
#include "tests/support/fresh_window.h"
#include "window/tform1.h"

#include <QAccessible>
#include <QApplication>
#include <QTest>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

#include <private/qguiapplication_p.h>

namespace {

// Text changes seen by the accessibility layer, by the object they happened on.
QList<QObject*> textUpdates;

// What the window told screen readers to speak, by the object that told them: announcements
// where Qt has them, else the new descriptions.
struct Told
{
    QObject* object;
    QString text;
};
// Emptied before each action of eachChangeIsAnnounced and not in init, so entries left by another
// test mean nothing. The object pointers are only compared, never followed, because a widget may
// be gone by then.
QList<Told> told;

// Qt hands events to this handler instead of the platform while it is installed, so no screen
// reader is needed to run the tests.
void RecordUpdate(QAccessibleEvent* event)
{
    // New text may come as an insertion or as a replacement, so either counts. An event for
    // removed text alone is not recorded.
    if (event->type() == QAccessible::TextUpdated || event->type() == QAccessible::TextInserted)
        textUpdates.append(event->object());
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    if (event->type() == QAccessible::Announcement)
        told.append(
            {event->object(), static_cast<QAccessibleAnnouncementEvent*>(event)->message()});
#else
    // This event carries no words, so the description is read at once, before a later change can
    // replace it.
    if (event->type() == QAccessible::DescriptionChanged)
        told.append(
            {event->object(), event->accessibleInterface()->text(QAccessible::Description)});
#endif
}

// With the minus sign, which screen readers read as "minus", and "of" for the slash.
QString Spoken(QString text)
{
    // Works on its own copy of the text: "Equation 1 / 2" becomes "Equation 1 of 2". Every hyphen
    // is replaced, but a slash only with a blank on both sides.
    return text.replace(QLatin1Char('-'), QChar(0x2212))
        .replace(QStringLiteral(" / "), QStringLiteral(" of "));
}

} // namespace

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
    void eachChangeIsAnnounced();

private:
    // The interface belongs to Qt and lasts no longer than its widget, so callers neither delete
    // it nor keep it past cleanup.
    QAccessibleInterface* Interface(QWidget* widget) const;

    std::unique_ptr<TForm1> form;
};

void TestAccessibility::initTestCase()
{
    // As when a screen reader is running: Qt reports text changes only then.
    QPlatformAccessibility* platform =
        QGuiApplicationPrivate::platformIntegration()->accessibility();
    // A failure here keeps Qt Test from running any of the test functions.
    QVERIFY(platform);
    platform->setActive(true);
    QAccessible::installUpdateHandler(&RecordUpdate);
}

void TestAccessibility::init()
{
    // A constant tick gives each test the same equations.
    SetTickSource([] { return 7u; });
    form = OpenFreshWindow();
    QVERIFY(form);
    // Comes last, because opening the window can itself cause text events.
    textUpdates.clear();
}

void TestAccessibility::cleanup()
{
    // The window goes before its tick source is taken away.
    form.reset();
    SetTickSource({});
}

QAccessibleInterface* TestAccessibility::Interface(QWidget* widget) const
{
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(widget);
    // QVERIFY returns without a value and cannot be used in a function that returns one. qFatal
    // ends the program instead, so callers need no null check.
    if (!iface)
        qFatal("no accessible interface for %s", qPrintable(widget->objectName()));
    return iface;
}

void TestAccessibility::namesAndRoles_data()
{
    QTest::addColumn<QString>("member");
    QTest::addColumn<QString>("name");
    // Says only whether there must be a description, not its words; a false row fails if one
    // appears.
    QTest::addColumn<bool>("described");
    QTest::addColumn<int>("role");

    // Read-only fields have this role too; that they cannot be edited is a state, checked in
    // states().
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

    // Finds the control by its object name, so the names in the table must match those set in the
    // window.
    auto* widget = form->findChild<QWidget*>(member);
    QVERIFY(widget);
    QAccessibleInterface* iface = Interface(widget);
    QCOMPARE(iface->text(QAccessible::Name), name);
    QCOMPARE(int(iface->role()), role);
    QCOMPARE(!iface->text(QAccessible::Description).isEmpty(), described);
}

void TestAccessibility::buttonNamesFollowTheirCaptions()
{
    QAccessibleInterface* start = Interface(form->ButtonStart);
    QCOMPARE(start->text(QAccessible::Name), QStringLiteral("Start"));
    QTest::mouseClick(form->ButtonStart, Qt::LeftButton);
    // The interface fetched before the click is asked again, which shows that it reads the caption
    // afresh.
    QCOMPARE(start->text(QAccessible::Name), QStringLiteral("Next"));
}

void TestAccessibility::states()
{
    QVERIFY(Interface(form->EquNumber)->state().readOnly);
    QVERIFY(!Interface(form->EquTotal)->state().readOnly);
    QVERIFY(Interface(form->ButtonSolve)->state().disabled);
    QVERIFY(!Interface(form->SolOne)->state().checked);

    // Start swaps the two: the count is locked and Solve becomes available, now as the default
    // button.
    QTest::mouseClick(form->ButtonStart, Qt::LeftButton);
    QVERIFY(Interface(form->EquTotal)->state().readOnly);
    QVERIFY(!Interface(form->ButtonSolve)->state().disabled);
    QVERIFY(Interface(form->ButtonSolve)->state().defaultButton);

    QTest::keyClicks(form->SolSolution, "4");
    QVERIFY(Interface(form->SolOne)->state().checked);
}

void TestAccessibility::verdictIsAnnouncedAsTextChange()
{
    QTest::mouseClick(form->ButtonStart, Qt::LeftButton);
    // Start changes texts as well, so its events are dropped and only those of Solve remain.
    textUpdates.clear();
    // No answer is given; Solve writes a verdict even then, and which one does not matter here.
    QTest::mouseClick(form->ButtonSolve, Qt::LeftButton);
    QVERIFY(!form->SolCheck->text().isEmpty());
    QVERIFY(textUpdates.contains(form->SolCheck));
}

// A run by keyboard, as a learner who cannot see the window makes it: after each action the
// control that has the focus tells the screen reader what changed, in the words the window
// shows, with each minus as the sign screen readers read as "minus".
void TestAccessibility::eachChangeIsAnnounced()
{
    // What a learner misses after the action, if anything.
    const auto step = [](auto act, auto shown) -> QString {
        told.clear();
        act();
        // Asked after the action, since the action may move the focus. The expected words are also
        // read only then, so they are the ones now shown.
        QWidget* focus = QApplication::focusWidget();
        if (!focus)
            return QStringLiteral("nothing has the focus");
        QStringList texts;
        for (const Told& t : std::as_const(told))
            if (t.object == focus)
                texts << t.text;
        const QString expected = Spoken(shown());
        // Only the last text from the focused control must match; earlier ones during the same
        // action may differ.
        if (texts.isEmpty() || texts.last() != expected)
            return QStringLiteral("a screen reader hears nothing of \"%1\" from %2, where the "
                                  "focus is; it was told: %3")
                .arg(expected, focus->objectName(), texts.join(QStringLiteral(" | ")));
#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
        // As the focus reaches the control, a screen reader reads its description.
        if (focus->accessibleDescription() != expected)
            return QStringLiteral("%1 is described as \"%2\"")
                .arg(focus->objectName(), focus->accessibleDescription());
#endif
        // An empty string means that nothing was missed.
        return {};
    };
    // The focus is looked up when the key is sent, not when press is called, so each key goes
    // wherever the last action left the focus.
    const auto press = [](Qt::Key key) {
        return [key] { QTest::keyClick(QApplication::focusWidget(), key); };
    };
    // Joins progress and equation, since both change at once; the spoken form then starts with,
    // say, "Equation 1 of 2: ".
    const auto equation = [this] {
        return form->EquNumber->text() + QStringLiteral(": ") + form->EquEquation->text();
    };
    const auto check = [this] { return form->SolCheck->text(); };

    // With two equations the run passes through Next once and then through Evaluation.
    QTest::keyClicks(form->EquTotal, "2");
    QString missed = step(press(Qt::Key_Return), equation);
    QVERIFY2(missed.isEmpty(), qPrintable("After Start " + missed));
    QCOMPARE(QApplication::focusWidget(), form->SolSolution);
    QTest::keyClicks(form->SolSolution, "-1");
    missed = step(press(Qt::Key_Return), check);
    QVERIFY2(missed.isEmpty(), qPrintable("After Solve " + missed));
    missed = step(press(Qt::Key_Return), equation);
    QVERIFY2(missed.isEmpty(), qPrintable("After Next " + missed));
    // The shortcut moves the focus to an option, so the next verdict has to come from that option
    // and not from the value field.
    QTest::keyClick(form->SolSolution, Qt::Key_N, Qt::AltModifier);
    QCOMPARE(QApplication::focusWidget(), form->SolNone);
    missed = step(press(Qt::Key_Return), check);
    QVERIFY2(missed.isEmpty(), qPrintable("After Solve on No solution " + missed));
    // The evaluation appears in the same field as the verdicts, so the same check serves.
    missed = step(press(Qt::Key_Return), check);
    QVERIFY2(missed.isEmpty(), qPrintable("After Evaluation " + missed));
    QCOMPARE(QApplication::focusWidget(), form->EquTotal);
    missed = step(press(Qt::Key_Return), equation);
    QVERIFY2(missed.isEmpty(), qPrintable("After Restart " + missed));

#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
    // Left, the value says again what it is.
    const QString own = QStringLiteral("Your value of x; typing it chooses One solution");
    // Before 6.8 the description carries the news, so after Restart it still holds the new
    // equation. Leaving the field must bring its own description back, or a learner returning to
    // it would hear old news.
    QCOMPARE_NE(form->SolSolution->accessibleDescription(), own);
    QTest::keyClick(form->SolSolution, Qt::Key_Tab);
    QCOMPARE(form->SolSolution->accessibleDescription(), own);
#endif
}

QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
