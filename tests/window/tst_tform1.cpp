// SPDX-License-Identifier: GPL-3.0-or-later
// The window as the user meets it: the layout at start, what Tab reaches, what the fields take,
// what entering a field selects, and the answer options.

#include "controls_data.h"
#include "tests/support/fresh_window.h"
#include "tests/support/longest_texts.h"
#include "tests/support/text_fit.h"
#include "tests/support/window_input.h"
#include "window/tform1.h"

#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <memory>
#include <utility>
#include <vector>

// Opens a real TForm1 and drives it with simulated clicks, keys, drops and input method commits,
// then reads back geometry, text, palette, focus and selection. Rows name controls by string, and
// Member turns a name into a pointer through the table in Members, so names in the data slots must
// match that table. A fresh window is made before a row and destroyed after it, so a row has to
// bring the window into the state it needs by itself. Expected sizes and colours come partly from
// fixed numbers and partly from the running style's hints and palettes.
enum class FieldColour
{
    None, // not an edit field: it paints no background of its own
    Form, // the window's background, for locked and read-only fields
    // Compared with the base colour of a newly built QLineEdit, so the expectation follows the
    // running style and not a fixed value.
    Default,
};
// The test columns and QFETCH carry the enum through Qt's metatype system. The macro specialises a
// Qt template, so it must stay at global scope, outside the namespace below.
Q_DECLARE_METATYPE(FieldColour)

namespace {

// The controls by member, so that a row names the member and not only an object name.
std::vector<std::pair<QString, QWidget*>> Members(TForm1& form)
{
    // The list has to hold the window's whole set of child widgets: windowSettings compares its
    // length with the number Qt finds. The pointers are borrowed from the form and are valid just
    // as long as it lives.
    return {
        {"Label1", form.Label1},           {"Label2", form.Label2},
        {"Label3", form.Label3},           {"EquTotal", form.EquTotal},
        {"EquNumber", form.EquNumber},     {"EquEquation", form.EquEquation},
        {"SolOne", form.SolOne},           {"SolNone", form.SolNone},
        {"SolInfinity", form.SolInfinity}, {"SolSolution", form.SolSolution},
        {"SolCheck", form.SolCheck},       {"ButtonStart", form.ButtonStart},
        {"ButtonSolve", form.ButtonSolve}, {"ButtonClose", form.ButtonClose},
    };
}

// Builds the table anew and searches it on each call, matching the name exactly, case included. An
// unknown name gives null, which initialControls and the edit field tests catch with QVERIFY
// before they use the pointer.
QWidget* Member(TForm1& form, const QString& name)
{
    for (const auto& [member, control] : Members(form))
        if (member == name)
            return control;
    return nullptr;
}

// Goes through the property system so that labels, edit fields and buttons can be read in one way
// without a cast. A widget without a text property would give an empty string.
QString Text(const QWidget& control)
{
    return control.property("text").toString();
}

// Empties the field with key events instead of clear(), so the field's own key handling takes
// part. The click comes first because it gives the field the focus; Ctrl+A then makes Delete
// remove the whole text, wherever the click put the cursor.
void ClearByKeys(QLineEdit* field)
{
    ClickCentre(field);
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(field, Qt::Key_Delete);
}

} // namespace

// QTest finds the private slots through the meta-object, calls init before and cleanup after each
// row, and takes a slot ending in _data as the row source of the slot named without the suffix. A
// new test needs just its slot declared here and defined below.
class TestTForm1 : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void initialControls_data();
    void initialControls();
    void windowSettings();
    void pageCopiesThePalette();
    void keepsTheLayoutSize();
    void countSelectedAtStart();
    void captionsFitAndNothingOverlaps();
    void displayedTextsShowTheirStart_data();
    void displayedTextsShowTheirStart();
    void layoutFont();

    void tabCycle_data();
    void tabCycle();
    void readOnlyFieldsTakeClicksNotTab_data();
    void readOnlyFieldsTakeClicksNotTab();

    void fieldInput_data();
    void fieldInput();

    void entrySelection_data();
    void entrySelection();

    void optionsFormOneGroup();

private:
    // Owns the window for one row. The controls are its children and are deleted with it, so no
    // pointer from Member may be kept past cleanup.
    std::unique_ptr<TForm1> form;
};

// A failed check here makes QTest skip the test body, so the tests can use form without checking
// it for null.
void TestTForm1::init()
{
    form = OpenFreshWindow();
    QVERIFY(form);
}

// Runs after a failed row as well. Destroying the window here, before init opens the next one,
// keeps an old window from holding the focus that the next row checks.
void TestTForm1::cleanup()
{
    form.reset();
}

// The row tag doubles as the control's name: initialControls reads it back and passes it to
// Member, then compares it with the object name. Renaming a tag therefore changes which control is
// tested.
void TestTForm1::initialControls_data()
{
    QTest::addColumn<QPoint>("position");
    // Only buttons keep the stored size; -1 stands for a side that is fitted to text or font.
    QTest::addColumn<QSize>("storedSize");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<bool>("readOnly");
    QTest::addColumn<FieldColour>("colour");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("checked");
    QTest::addColumn<bool>("tabStop");

    const auto N = FieldColour::None;
    const auto F = FieldColour::Form;
    const auto D = FieldColour::Default;
    // clang-format off
    QTest::newRow("Label1")      << QPoint(47, 22)   << QSize(-1, -1)  << "Linear equations in one variable." << true  << false << N << true  << false << false;
    QTest::newRow("Label2")      << QPoint(8, 144)   << QSize(-1, -1)  << "Your solution to this equation ?"  << true  << false << N << true  << false << false;
    QTest::newRow("Label3")      << QPoint(8, 60)    << QSize(-1, -1)  << "Number of equations"               << false << false << N << true  << false << false;
    QTest::newRow("EquTotal")    << QPoint(138, 56)  << QSize(30, -1)  << "10"                                << false << false << D << true  << false << true;
    QTest::newRow("EquNumber")   << QPoint(8, 104)   << QSize(116, -1) << "Equation 0 / 0"                    << false << true  << F << true  << false << false;
    QTest::newRow("EquEquation") << QPoint(128, 104) << QSize(156, -1) << ""                                  << false << true  << F << true  << false << false;
    // An option that is not selected is no tab stop, so the three options have false in the last
    // column at start.
    QTest::newRow("SolOne")      << QPoint(16, 170)  << QSize(-1, -1)  << "One solution:  x ="                << false << false << N << true  << false << false;
    QTest::newRow("SolNone")     << QPoint(16, 195)  << QSize(-1, -1)  << "No solution"                       << false << false << N << true  << false << false;
    QTest::newRow("SolInfinity") << QPoint(16, 220)  << QSize(-1, -1)  << "Infinty of solutions"              << false << false << N << true  << false << false;
    QTest::newRow("SolSolution") << QPoint(144, 171) << QSize(34, -1)  << ""                                  << false << false << D << true  << false << false;
    QTest::newRow("SolCheck")    << QPoint(8, 252)   << QSize(248, -1) << ""                                  << false << true  << F << true  << false << false;
    QTest::newRow("ButtonStart") << QPoint(87, 296)  << QSize(71, 25)  << "Start"                             << false << false << N << true  << false << true;
    // Disabled at start and yet a tab stop: Tab passes over a disabled button, so it joins the
    // cycle once a run has enabled it. The rows "at start" and "run under way" of tabCycle show
    // both cases.
    QTest::newRow("ButtonSolve") << QPoint(8, 296)   << QSize(65, 25)  << "Solve"                             << false << false << N << false << false << true;
    QTest::newRow("ButtonClose") << QPoint(219, 296) << QSize(65, 25)  << "Quit"                              << false << false << N << true  << false << true;
    // clang-format on
}

// Checks the window as it opens, before any input. QCOMPARE and QVERIFY return at the first
// mismatch, so later lines can rely on what earlier ones established, such as a control that is
// not null.
void TestTForm1::initialControls()
{
    QFETCH(QPoint, position);
    QFETCH(QSize, storedSize);
    QFETCH(QString, text);
    QFETCH(bool, bold);
    QFETCH(bool, readOnly);
    QFETCH(FieldColour, colour);
    QFETCH(bool, enabled);
    QFETCH(bool, checked);
    QFETCH(bool, tabStop);

    const QString name = QString::fromLatin1(QTest::currentDataTag());
    QWidget* control = Member(*form, name);
    QVERIFY(control);
    QCOMPARE(control->objectName(), name);
    QCOMPARE(control->parentWidget(), form.get());
    QVERIFY(control->isVisible());

    QCOMPARE(control->pos(), position);
    const QSize hint = control->sizeHint();
    // A stored side of 0 or more is taken as it is, and -1 falls back to the size hint, which
    // depends on style and font. For SolOne the hint is then capped at 144 - 16 = 128 pixels, the
    // distance between its left edge and that of SolSolution.
    int width = storedSize.width() >= 0 ? storedSize.width() : hint.width();
    // The first option's margin after its caption gives way to the value field beside it.
    if (control == form->SolOne)
        width = qMin(width, form->SolSolution->x() - form->SolOne->x());
    QCOMPARE(control->width(), width);
    QCOMPARE(control->height(), storedSize.height() >= 0 ? storedSize.height() : hint.height());

    QCOMPARE(Text(*control), text);
    QCOMPARE(control->font().bold(), bold);
    // The cast gives null for labels and buttons, and the && below turns that into false, so rows
    // for those controls must state readOnly as false. The checked column works the same way
    // through the cast to QRadioButton.
    const auto* edit = qobject_cast<QLineEdit*>(control);
    QCOMPARE(edit && edit->isReadOnly(), readOnly);
    if (colour != FieldColour::None) {
        QVERIFY(edit);
        // Both expected colours are looked up at run time. A field marked Form must blend with the
        // window whatever the palette is, and one marked Default must look like an untouched
        // field.
        const QColor expected = colour == FieldColour::Form
                                    ? form->palette().color(QPalette::Window)
                                    : QLineEdit().palette().color(QPalette::Base);
        QCOMPARE(edit->palette().color(QPalette::Base), expected);
    }
    QCOMPARE(control->isEnabled(), enabled);
    const auto* option = qobject_cast<QRadioButton*>(control);
    QCOMPARE(option && option->isChecked(), checked);
    QCOMPARE(IsTabStop(*control), tabStop);
}

void TestTForm1::windowSettings()
{
    QCOMPARE(form->windowTitle(), QStringLiteral("Solvendo"));
    // The position is the frame's corner; the client area sits inside the frame.
    QCOMPARE(form->pos(), QPoint(238, 156));
    QCOMPARE(form->frameGeometry().topLeft(), QPoint(238, 156));
    // Frame margins differ between platforms, so the expected client area is worked out from them.
    // With a frame of 1 pixel on the left and 30 on top, it would start at (239, 186), while pos()
    // stays at (238, 156).
    const QMargins frame = form->windowHandle()->frameMargins();
    QCOMPARE(form->geometry(),
             QRect(QPoint(238 + frame.left(), 156 + frame.top()), QSize(296, 333)));

    const Qt::WindowFlags flags = form->windowFlags();
    QVERIFY(flags & Qt::Window);
    QVERIFY(flags & Qt::WindowSystemMenuHint);
    QVERIFY(flags & Qt::WindowMinimizeButtonHint);
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
    QVERIFY(form->windowHandle());
    // The flags are kept on the widget and on the native window behind it; the window system acts
    // on the latter, so the missing maximise button is checked in both places.
    QVERIFY(!(form->windowHandle()->flags() & Qt::WindowMaximizeButtonHint));
    // The only controls are the fourteen members.
    QCOMPARE(form->findChildren<QWidget*>().size(), Members(*form).size());
}

// The page draws the window in the colours controls.json gives it, which must be Qt's.
void TestTForm1::pageCopiesThePalette()
{
    // The constants come from controls_data.h as colour names, which QColor parses. If the style's
    // palette and the stored colours drift apart, this fails until they agree again.
    const QPalette palette = form->palette();
    QCOMPARE(palette.color(QPalette::Window), QColor(QLatin1StringView(kFusionWindow)));
    QCOMPARE(palette.color(QPalette::Base), QColor(QLatin1StringView(kFusionBase)));
    QCOMPARE(palette.color(QPalette::Text), QColor(QLatin1StringView(kFusionText)));
}

void TestTForm1::keepsTheLayoutSize()
{
    // Nothing in the layout follows the window's size, so the window system is told that the
    // window has one size, which also keeps window managers from maximising it.
    const QSize layout(296, 333);
    QCOMPARE(form->minimumSize(), layout);
    QCOMPARE(form->maximumSize(), layout);
    // The native window holds its own copy of the limits, and that copy is what the window manager
    // is told.
    QCOMPARE(form->windowHandle()->minimumSize(), layout);
    QCOMPARE(form->windowHandle()->maximumSize(), layout);
    // Qt clamps a resize to the minimum and maximum. This request lies below the layout in both
    // directions and the next one above it, so each limit is put to the test.
    form->resize(120, 90);
    QCOMPARE(form->size(), layout);
    form->resize(800, 600);
    QCOMPARE(form->size(), layout);
}

void TestTForm1::countSelectedAtStart()
{
    // A plain comparison without waiting: the focus must already be in place when the window has
    // been opened.
    QCOMPARE(QApplication::focusWidget(), form->EquTotal);
    // The selection is what makes the next key replace the text. With the cursor merely standing
    // at the end, typing 3 would turn 10 into 103.
    QCOMPARE(form->EquTotal->selectedText(), QStringLiteral("10"));
    // So the first key typed replaces the default count.
    QTest::keyClicks(form->EquTotal, QStringLiteral("3"));
    QCOMPARE(form->EquTotal->text(), QStringLiteral("3"));
}

void TestTForm1::captionsFitAndNothingOverlaps()
{
    const auto members = Members(*form);
    for (const auto& [name, control] : members) {
        // FitFault answers with an empty string when the text fits and with a description when it
        // does not, so its result serves as the failure message too.
        const QString fault = FitFault(*control, Text(*control));
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
        // Height is checked by itself, from the font's full line height, so that letters reaching
        // above or below the line have room whatever the caption holds.
        QVERIFY2(QFontMetrics(control->font()).height() <= control->height(), qPrintable(name));
        QVERIFY2(form->rect().contains(control->geometry()), qPrintable(name));
    }
    // Starting j after i compares each pair once, 91 pairs for fourteen controls. Edges that
    // merely touch do not count as an overlap: SolOne at x 16 with a width of 128 covers pixels 16
    // to 143, and SolSolution begins at 144.
    for (std::size_t i = 0; i < members.size(); ++i)
        for (std::size_t j = i + 1; j < members.size(); ++j)
            QVERIFY2(
                !members[i].second->geometry().intersects(members[j].second->geometry()),
                qPrintable(members[i].first + QStringLiteral(" overlaps ") + members[j].first));
}

void TestTForm1::displayedTextsShowTheirStart_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");

    for (const WrittenText& written : LongestWrittenTexts())
        QTest::newRow(written.row) << written.field << written.text;
}

// A text wider than its field scrolls so that the cursor stays in view, which can push its
// beginning out on the left. The test works out where the first character lies and requires it at
// or right of the text area's left edge.
void TestTForm1::displayedTextsShowTheirStart()
{
    QFETCH(QString, field);
    QFETCH(QString, text);

    auto* edit = qobject_cast<QLineEdit*>(Member(*form, field));
    QVERIFY(edit);
    // Written the way the handlers write these fields.
    edit->setText(text);
    QCOMPARE(edit->text(), text);
    // The field scrolls its text when it paints it.
    edit->repaint();

    // Where the text begins, from where the field draws its cursor: in the middle of the
    // rectangle it reports, whose width is even, so that QRect::center() would fall short.
    const QFontMetrics metrics(edit->font());
    // Example: a rectangle starting at 196 and 10 wide puts the cursor at 201. If the text before
    // the cursor is 210 wide, the text begins at 201 - 210 = -9, left of the field, and the check
    // fails. Measuring up to the cursor position keeps this right wherever the cursor stands.
    const QRect cursor = edit->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    const int textStart = cursor.left() + cursor.width() / 2 -
                          metrics.horizontalAdvance(text.left(edit->cursorPosition()));
    const int areaStart = TextArea(*edit).left();
    QVERIFY2(textStart >= areaStart,
             qPrintable(QStringLiteral("the text begins at %1, the field's text area at %2")
                            .arg(textStart)
                            .arg(areaStart)));
}

void TestTForm1::layoutFont()
{
    // The family can be compared just where the font is installed; elsewhere Qt substitutes
    // another one. Size and weight are checked in both cases.
    const bool liberationInstalled =
        QFontDatabase::families().contains(QStringLiteral("Liberation Sans"));
    for (const auto& [name, control] : Members(*form)) {
        // The same two labels are marked bold in initialControls_data, so a change of weight has
        // to be made in both places.
        const bool bold = name == QStringLiteral("Label1") || name == QStringLiteral("Label2");
        QCOMPARE(control->font().pixelSize(), 13);
        // font() gives what was asked for, QFontInfo what the system really supplied. Checking
        // both catches a substitute of another size or weight.
        const QFontInfo resolved(control->font());
        QCOMPARE(resolved.pixelSize(), 13);
        QCOMPARE(resolved.bold(), bold);
        if (liberationInstalled)
            QCOMPARE(resolved.family(), QStringLiteral("Liberation Sans"));
    }
    // QSKIP leaves the function at once, so it has to come after the loop; placed earlier it would
    // drop the size and weight checks as well.
    if (!liberationInstalled)
        QSKIP("Liberation Sans is not installed; the family was not checked");
}

void TestTForm1::tabCycle_data()
{
    // Controls clicked first, text typed then, and the cycle Tab runs through afterwards.
    QTest::addColumn<QStringList>("clicks");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("cycle");

    // These two end the cycle in each row, so a row spells out just the stops before them.
    const QStringList buttons{"ButtonStart", "ButtonClose"};
    QTest::newRow("at start") << QStringList{} << QString() << QStringList{"EquTotal"} + buttons;
    QTest::newRow("SolOne selected")
        << QStringList{"SolOne"} << QString() << QStringList{"EquTotal", "SolOne"} + buttons;
    QTest::newRow("SolNone selected")
        << QStringList{"SolNone"} << QString() << QStringList{"EquTotal", "SolNone"} + buttons;
    QTest::newRow("SolInfinity selected") << QStringList{"SolInfinity"} << QString()
                                          << QStringList{"EquTotal", "SolInfinity"} + buttons;
    // The second click moves the selection, and with it the single tab stop among the options,
    // from SolOne to SolNone.
    QTest::newRow("SolNone after SolOne") << QStringList{"SolOne", "SolNone"} << QString()
                                          << QStringList{"EquTotal", "SolNone"} + buttons;
    // Typing a value selects SolOne by itself: SolNone, clicked first, drops out of the cycle
    // again.
    QTest::newRow("SolOne by typing a value")
        << QStringList{"SolNone", "SolSolution"} << QStringLiteral("7")
        << QStringList{"EquTotal", "SolOne"} + buttons;
    // Starting a run exchanges stops: the count leaves the cycle, and the value field and the
    // Solve button enter it.
    QTest::newRow("run under way") << QStringList{"ButtonStart"} << QString()
                                   << QStringList{"SolSolution", "ButtonSolve"} + buttons;
    // The cycle equals that of a run just started, which shows that the second press of
    // ButtonStart has cleared SolNone; a selected option would appear as a further stop.
    QTest::newRow("option cleared by the next equation")
        << QStringList{"ButtonStart", "SolNone", "ButtonSolve", "ButtonStart"} << QString()
        << QStringList{"SolSolution", "ButtonSolve"} + buttons;
}

void TestTForm1::tabCycle()
{
    QFETCH(QStringList, clicks);
    QFETCH(QString, typed);
    QFETCH(QStringList, cycle);

    for (const QString& name : clicks)
        ClickCentre(Member(*form, name));
    // The keys go to whatever holds the focus, so the last click of a row with typed text must be
    // on the field meant to receive it.
    if (!typed.isEmpty())
        QTest::keyClicks(QApplication::focusWidget(), typed);

    const int options = int(form->SolOne->isChecked()) + int(form->SolNone->isChecked()) +
                        int(form->SolInfinity->isChecked());
    QVERIFY(options <= 1);

    QWidget* first = Member(*form, cycle.first());
    // The cycle is walked from a known stop, since the clicks above may have left the focus
    // anywhere. The wait allows for a focus change that is not finished when setFocus returns.
    first->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), first);
    const auto size = cycle.size();
    // Running i up to size, with the remainder as index, includes the step from the last stop back
    // to the first. For a cycle of three the expected indices are 1, 2, 0.
    for (qsizetype i = 1; i <= size; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget()->objectName(), cycle[i % size]);
    }
    // The forward walk ended on the first stop, so going back meets the last one first: for three
    // stops the indices are 2, 1, 0, which ends on the first again.
    for (qsizetype i = size - 1; i >= 0; --i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget()->objectName(), cycle[i]);
    }
}

void TestTForm1::readOnlyFieldsTakeClicksNotTab_data()
{
    QTest::addColumn<QString>("field");
    QTest::newRow("EquNumber") << "EquNumber";
    QTest::newRow("EquEquation") << "EquEquation";
    QTest::newRow("SolCheck") << "SolCheck";
}

void TestTForm1::readOnlyFieldsTakeClicksNotTab()
{
    QFETCH(QString, field);
    auto* edit = qobject_cast<QLineEdit*>(Member(*form, field));
    QVERIFY(edit);
    QVERIFY(!IsTabStop(*edit));

    // Being no tab stop must not make the field refuse the focus: a click still has to give it.
    ClickCentre(edit);
    QVERIFY(edit->hasFocus());

    // Tab leaves it for a tab stop, never for another read-only field.
    QTest::keyClick(edit, Qt::Key_Tab);
    const QString next = QApplication::focusWidget()->objectName();
    // These are the stops of a window with no option selected and no run under way, the same three
    // as in the "at start" row of tabCycle_data. Which of them comes next depends on the field.
    QVERIFY2(QStringList({"EquTotal", "ButtonStart", "ButtonClose"}).contains(next),
             qPrintable(next));
}

void TestTForm1::fieldInput_data()
{
    QTest::addColumn<QString>("field");
    // "keys", "paste", "drop", or "input method" for what an on-screen keyboard or an input
    // method commits.
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("expected");

    // clang-format off
    QTest::newRow("count takes digits")                   << "EquTotal" << "keys" << "42" << "42";
    QTest::newRow("count refuses letters and signs")      << "EquTotal" << "keys" << "a-+. " << "";
    // Refused characters are dropped one at a time while the typing goes on: 4 stays, a and - are
    // ignored, 2 is added, which gives 42.
    QTest::newRow("count keeps the digits among others")  << "EquTotal" << "keys" << "4a-2" << "42";
    // A commit arrives as one string, and the field is expected to pick the digits out of it, not
    // to refuse it whole: 1a-2 leaves 12.
    QTest::newRow("count keeps the digits an input method commits") << "EquTotal" << "input method" << "1a-2" << "12";
    QTest::newRow("count refuses a committed blank")      << "EquTotal" << "input method" << " " << "";
    // Pasted or dropped text goes in as it is: Start judges it as any count.
    QTest::newRow("count takes a pasted exponent")        << "EquTotal" << "paste" << "1e3" << "1e3";
    QTest::newRow("count takes a pasted negative")        << "EquTotal" << "paste" << "-5" << "-5";
    QTest::newRow("count takes pasted blanks")            << "EquTotal" << "paste" << "  12 " << "  12 ";
    QTest::newRow("count takes pasted digits")            << "EquTotal" << "paste" << "25" << "25";
    QTest::newRow("count takes a dropped blank")          << "EquTotal" << "drop" << " 12" << " 12";
    // The value field shows the contrast to the count: a sign or a letter typed into it stays.
    QTest::newRow("value takes a minus sign")             << "SolSolution" << "keys" << "-3" << "-3";
    QTest::newRow("value takes letters")                  << "SolSolution" << "keys" << "x10" << "x10";
    QTest::newRow("value takes a committed minus")        << "SolSolution" << "input method" << "-3" << "-3";
    QTest::newRow("value takes a pasted negative")        << "SolSolution" << "paste" << "-5" << "-5";
    // clang-format on
}

void TestTForm1::fieldInput()
{
    QFETCH(QString, field);
    QFETCH(QString, entry);
    QFETCH(QString, input);
    QFETCH(QString, expected);

    auto* edit = qobject_cast<QLineEdit*>(Member(*form, field));
    QVERIFY(edit);
    // The count opens with 10 in it, so without clearing, the expected text would depend on where
    // the input lands in the old one.
    ClearByKeys(edit);
    QCOMPARE(edit->text(), QString());
    if (entry == QStringLiteral("paste")) {
        // The clipboard outlives the window and is shared by the rows, so each paste row fills it
        // right before use.
        QGuiApplication::clipboard()->setText(input);
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    } else if (entry == QStringLiteral("drop")) {
        // As the window system delivers a drag: it enters, moves, and drops.
        QMimeData data;
        // The three events below hold a pointer to this object, so it must live until the drop has
        // been delivered.
        data.setText(input);
        const QPoint at = edit->rect().center();
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(edit, &enter);
        QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(edit, &move);
        QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(edit, &drop);
    } else if (entry == QStringLiteral("input method")) {
        // A commit reaches the field as an event of its own and not as key presses, so a filter
        // acting on keys alone would let it through.
        QInputMethodEvent commit;
        commit.setCommitString(input);
        QApplication::sendEvent(edit, &commit);
    } else {
        // Also the branch for an entry word that matches none of the above, so a misspelt word in
        // a row would be typed as keys.
        QTest::keyClicks(edit, input);
    }
    QCOMPARE(edit->text(), expected);
}

void TestTForm1::entrySelection_data()
{
    // How the field is entered, after the focus was put on a read-only field elsewhere.
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<bool>("selectsAll");

    QTest::newRow("Tab into the count") << "EquTotal"
                                        << "10"
                                        << "tab" << true;
    QTest::newRow("Shift+Tab into the count") << "EquTotal"
                                              << "10"
                                              << "backtab" << true;
    QTest::newRow("program focus on the count") << "EquTotal"
                                                << "10"
                                                << "program" << true;
    QTest::newRow("program focus on the value") << "SolSolution"
                                                << "12"
                                                << "program" << true;
    // The text must be the one the field opens with, since a read-only field cannot be typed into;
    // entrySelection then skips its typing step.
    QTest::newRow("program focus on a read-only field") << "EquNumber"
                                                        << "Equation 0 / 0"
                                                        << "program" << true;
    QTest::newRow("click into the count") << "EquTotal"
                                          << "10"
                                          << "click" << false;
    QTest::newRow("click into the value") << "SolSolution"
                                          << "12"
                                          << "click" << false;
}

void TestTForm1::entrySelection()
{
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(QString, entry);
    QFETCH(bool, selectsAll);

    auto* edit = qobject_cast<QLineEdit*>(Member(*form, field));
    QVERIFY(edit);
    if (edit->text() != text) {
        ClearByKeys(edit);
        QTest::keyClicks(edit, text);
    }
    QCOMPARE(edit->text(), text);

    // Focus has to start on another field than the one tested, or the entry below would change
    // nothing. EquNumber serves for this unless it is itself under test.
    QWidget* elsewhere = field == QStringLiteral("EquNumber") ? form->SolCheck : form->EquNumber;
    ClickCentre(elsewhere);
    QVERIFY(elsewhere->hasFocus());
    // Makes sure that a selection found at the end comes from the entry and is not left over from
    // the typing or from the window's opening.
    QVERIFY(!edit->hasSelectedText());

    // Near the right edge and halfway down; for the count, 30 pixels wide, this is x = 24. The
    // same point later gives the expected cursor position.
    const QPoint clickPoint(edit->width() - 6, edit->height() / 2);
    if (entry == QStringLiteral("tab")) {
        // ButtonClose is the last stop of the cycle and ButtonStart, used below, the one after the
        // count while no option is selected. Tab from the one and Shift+Tab from the other both
        // lead to EquTotal, so these two entries suit rows for that field.
        form->ButtonClose->setFocus();
        QTest::keyClick(form->ButtonClose, Qt::Key_Tab);
    } else if (entry == QStringLiteral("backtab")) {
        form->ButtonStart->setFocus();
        QTest::keyClick(form->ButtonStart, Qt::Key_Tab, Qt::ShiftModifier);
    } else if (entry == QStringLiteral("program")) {
        edit->setFocus();
    } else {
        QTest::mouseClick(edit, Qt::LeftButton, Qt::NoModifier, clickPoint);
    }
    QTRY_VERIFY(edit->hasFocus());

    if (selectsAll) {
        QCOMPARE(edit->selectedText(), text);
    } else {
        QVERIFY(!edit->hasSelectedText());
        // The field itself says which position belongs to the clicked point, so the check holds
        // for whatever widths the font gives.
        QCOMPARE(edit->cursorPosition(), edit->cursorPositionAt(clickPoint));
    }
}

void TestTForm1::optionsFormOneGroup()
{
    const std::vector<QRadioButton*> options{form->SolOne, form->SolNone, form->SolInfinity};
    for (QRadioButton* option : options)
        QVERIFY(option->autoExclusive());

    // The order covers moves between different options, a return to the first, and a second click
    // on the option already selected, which must leave it selected instead of clearing it.
    for (QRadioButton* chosen :
         {form->SolOne, form->SolNone, form->SolInfinity, form->SolOne, form->SolOne}) {
        ClickCentre(chosen);
        for (QRadioButton* option : options) {
            QCOMPARE(option->isChecked(), option == chosen);
            // Tab reaches an option exactly while it is selected.
            QCOMPARE(IsTabStop(*option), option == chosen);
        }
    }
}

// Supplies a main that creates a QApplication before running the slots, which widgets need. The
// .moc include after it is required because the Q_OBJECT class is defined in a source file and not
// in a header.
QTEST_MAIN(TestTForm1)
#include "tst_tform1.moc"
