// SPDX-License-Identifier: GPL-3.0-or-later
// A long seeded random sequence of user actions on the real window: clicks on every control,
// the disabled ones too; typing and pasting digits, signs, letters and other characters into
// both fields; editing keys, Tab and Shift+Tab, Return and Space; the error dialog answered
// with OK or Esc; and now and then Quit and a new start. After every action the window and
// its run must still agree with each other and with what the action did.
//
// SOLVENDO_SOAK_SEED replays a sequence, SOLVENDO_SOAK_ACTIONS sets its length. A failure
// names the seed, the action's index and the actions before it.

#include "app/error_dialog.h"
#include "generator/equation_generator.h"
#include "generator/random_source.h"
#include "tests/support/answers.h"
#include "tests/support/dialog_answer.h"
#include "tests/support/equation_reading.h"
#include "tests/support/fresh_window.h"
#include "tests/support/reference_parse.h"
#include "tests/support/window_input.h"
#include "trainer/error_dialog_text.h"
#include "window/handler_guard.h"
#include "window/tform1.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QMessageBox>
#include <QRegularExpression>
#include <QTest>

#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <random>

namespace {

// This seed applies unless SOLVENDO_SOAK_SEED holds a number, so a plain run draws the same random
// numbers each time.
constexpr std::uint64_t DefaultSeed = 20261222;

// The captions of the button that moves the run on.
const QString CaptionStart = QStringLiteral("Start");
const QString CaptionNext = QStringLiteral("Next");
const QString CaptionEvaluation = QStringLiteral("Evaluation");
const QString CaptionRestart = QStringLiteral("Restart");
constexpr int DefaultActions = 100'000;

// An unset variable reads as an empty string, which fails the conversion just as other text does,
// and both give the fallback. A plain 0 converts, so it is taken as the value 0.
std::uint64_t EnvNumber(const char* name, std::uint64_t fallback)
{
    bool ok = false;
    const std::uint64_t value = qEnvironmentVariable(name).toULongLong(&ok);
    return ok ? value : fallback;
}

// Errors that end a handler: most go to a list, some through the real dialog, which a timer
// answers from inside its own event loop.
struct ErrorCapture
{
    // Both reporters append here. A failed count must leave exactly one entry, so a second report
    // for the same click fails the action.
    QStringList messages;
    bool escape = false; // how the next dialog is answered
    QString dialogText;  // of the dialog answered last
    // Set when a dialog was answered, which lets Check tell dialog errors from captured ones.
    bool answered = false;
    QString dialogFailure; // why the dialog could not be answered
};

// The reporters and the dialog callback are free functions without access to the test object, so
// they share this state with it. randomUserActions resets it before an action, except for
// dialogText, which is read only when answered is set.
ErrorCapture errors;

// The handler that stood before DropSizeHintWarnings. Messages are passed on to it, and
// cleanupTestCase puts it back.
QtMessageHandler testMessages = nullptr;

// The offscreen platform cannot size a dialog's window to its contents and says so for every
// dialog; that says nothing about the program.
void DropSizeHintWarnings(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    // Both the type and the text must match, so other warnings still reach the test's own handler.
    if (type == QtWarningMsg && message.contains(QStringLiteral("propagateSizeHints")))
        return;
    testMessages(type, context, message);
}

// Records the message and returns at once, so the click that caused it ends without a dialog.
void CaptureError(const QString& message)
{
    errors.messages << message;
}

// Runs while ShowErrorDialog is still waiting. The text has to be read before the key or click
// below closes the box.
void AnswerDialog(QMessageBox& box)
{
    // The message as screen readers get it; what is shown may be shortened to fit the screen.
    auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    errors.dialogText =
        label ? QAccessible::queryAccessibleInterface(label)->text(QAccessible::Name) : box.text();
    errors.answered = true;
    if (errors.escape)
        QTest::keyClick(&box, Qt::Key_Escape);
    else
        QTest::mouseClick(box.button(QMessageBox::Ok), Qt::LeftButton);
}

// ShowErrorDialog blocks until the box is closed, so the answer has to be arranged before it and
// its failure can only be read after it.
void ShowAndAnswerDialog(const QString& message)
{
    // Recorded here as well as in CaptureError, so CheckStartClick can test the message the same
    // way for both reporters, and Check can compare it with what the dialog said.
    errors.messages << message;
    errors.answered = false;
    const DialogAnswer answer(&AnswerDialog);
    ShowErrorDialog(message);
    errors.dialogFailure = answer.Failure();
}

// Keeps a history entry short and on one line. The cut to 40 characters comes before the escapes,
// so the result can be longer than 40; a count of 300 zeros shows 40 of them and then "...".
QString Quoted(const QString& text)
{
    QString shown = text.left(40);
    shown.replace(QLatin1Char('\t'), QStringLiteral("\\t"));
    shown.replace(QLatin1Char('\n'), QStringLiteral("\\n"));
    return QLatin1Char('"') + shown + (text.size() > 40 ? QStringLiteral("...\"") : "\"");
}

// Both bounds belong to the range.
bool InRange(int v, int low, int high)
{
    return v >= low && v <= high;
}

// The equations the generator hands out, by their description rather than its code: small
// coefficients, x on the left, two terms inside any parentheses, an integer solution where
// there is exactly one, and none of the form bx = cx.
bool Drawable(const Equation& eq)
{
    // The equation a(bx + d) = cx + e comes down to slope * x = gap. With a=2, b=3, c=1, d=1, e=12
    // the slope is 6 - 1 = 5 and the gap 12 - 2 = 10, so x = 2. The products are taken in 64 bits
    // because the coefficients are not known to be small until the range checks below.
    const std::int64_t slope = std::int64_t{eq.a} * eq.b - eq.c;
    const std::int64_t gap = std::int64_t{eq.e} - std::int64_t{eq.a} * eq.d;
    // The test for slope == 0 must come before the remainder, which would otherwise divide by
    // zero. A factor other than 1 needs d != 0, or the parentheses would hold a single term. The
    // last condition rules out bx = cx but still allows bx = 0, where c is 0.
    return InRange(eq.a, -5, 5) && eq.a != 0 && InRange(eq.b, -10, 10) && eq.b != 0 &&
           InRange(eq.c, -10, 10) && InRange(eq.d, -10, 10) && InRange(eq.e, -10, 10) &&
           (eq.a == 1 || eq.d != 0) && (slope == 0 || gap % slope == 0) &&
           !(eq.d == 0 && eq.e == 0 && eq.c != 0);
}

// What the window and its run show before an action.
struct Snapshot
{
    QString caption;
    QString progress;
    QString equation;
    QString verdict;
    QString count;
    QString value;
    bool solveEnabled = false;
    bool one = false;
    bool none = false;
    bool infinity = false;
    // Only compared with the Quit button, to recognise a Quit that was pressed by key.
    QWidget* focused = nullptr;
    // Held by value, so the numbers from before the action survive while the window's own run
    // moves on.
    TrainingRun run;
};

// Clicks on disabled controls and pastes are counted as they are sent, the other events once Check
// has looked at their outcome. The closing checks of randomUserActions use most of these counts to
// show that the soak reached the cases that matter.
struct Tally
{
    int starts = 0;
    int nexts = 0;
    int evaluations = 0;
    int passes = 0; // evaluations of 50 % or more
    int right = 0;
    int wrong = 0;
    int capturedErrors = 0;
    int dialogsOk = 0;
    int dialogsEsc = 0;
    int quits = 0;
    int pastes = 0;
    int disabledClicks = 0;
};

} // namespace

// Every action goes through the same cycle in randomUserActions: Take records the window, Act
// sends input and describes it in action, and Check compares the new state with the snapshot. The
// buttons' clicked signals, not the kind of action, tell Check what to expect, because a key can
// press a button too.
class TestSoak : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void randomUserActions();

private:
    void OpenWindow();
    QWidget* FocusTarget() const;
    void Click(QWidget* control);
    void TypeText(const QString& text);
    QString RandomText(int maxLength);
    QString RandomCount();
    QString PasteText();
    void Act();
    Snapshot Take() const;
    // This and the three checks below return an empty string when everything agrees, otherwise the
    // text for the failure message.
    QString Check(const Snapshot& before);
    QString CheckInvariants() const;
    QString CheckStartClick(const Snapshot& before) const;
    QString CheckSolveClick(const Snapshot& before) const;
    template <typename T> T Pick(std::initializer_list<T> items);

    std::uint64_t seed = DefaultSeed;
    // Makes the choices of actions, texts and error reporters. An extra or missing draw shifts
    // everything after it, so changing the order of draws changes what a given seed replays.
    std::mt19937_64 random;
    // A separate engine for the tick counts, so that reading the ticks does not disturb the choice
    // of actions.
    std::mt19937 ticks;
    std::unique_ptr<TForm1> form;
    // Holds at most 25 entries, the newest last.
    std::deque<QString> history; // the last actions, for the failure message
    QString action;              // what the current action does
    // Counted from the clicked signals, so a press by Space counts like one by mouse, and a click
    // on a disabled button does not count.
    int startClicks = 0;
    int solveClicks = 0;
    Tally tally;
    TickSource previousTicks;
    ErrorReport previousReport = nullptr;
};

// The tick source, the reporter and the message handler are in place before the first window
// opens, so that this window already runs under the same conditions as the later ones.
void TestSoak::initTestCase()
{
    seed = EnvNumber("SOLVENDO_SOAK_SEED", DefaultSeed);
    random.seed(seed);
    // Only the low 32 bits of the seed reach the ticks. Two seeds that differ just in the upper
    // half share their ticks but not their actions.
    ticks.seed(static_cast<std::uint32_t>(seed));
    // The source captures this object, so cleanupTestCase has to replace it before the object goes
    // away.
    previousTicks = SetTickSource([this] { return static_cast<std::uint32_t>(ticks()); });
    previousReport = SetErrorReport(&CaptureError);
    testMessages = qInstallMessageHandler(&DropSizeHintWarnings);
    // Quit hides the window; the soak then starts a new one instead of ending.
    QApplication::setQuitOnLastWindowClosed(false);
    OpenWindow();
}

// The window goes first, while the test's tick source, reporter and message handler are still
// installed.
void TestSoak::cleanupTestCase()
{
    form.reset();
    SetTickSource(std::move(previousTicks));
    SetErrorReport(previousReport);
    qInstallMessageHandler(testMessages);
}

// A new start of the program: a fresh window with a run of its own.
void TestSoak::OpenWindow()
{
    // Destroys the old window before the new one is built. Assigning directly would build the new
    // one first, and for a moment both would exist.
    form.reset();
    form = OpenFreshWindow();
    // A failure here leaves only this function, so a caller has to ask whether the test has failed
    // before it uses the form.
    QVERIFY(form);
    // The connections end with the window's buttons, so each new window needs its own.
    connect(form->ButtonStart, &QPushButton::clicked, this, [this] { ++startClicks; });
    connect(form->ButtonSolve, &QPushButton::clicked, this, [this] { ++solveClicks; });
}

// Each position in the list is equally likely, so an item listed twice comes up twice as often.
// The list must not be empty, because size() - 1 would wrap around.
template <typename T> T TestSoak::Pick(std::initializer_list<T> items)
{
    std::uniform_int_distribution<std::size_t> index(0, items.size() - 1);
    return items.begin()[index(random)];
}

// Keys go where the user's keys go: to the focused control, or to the window.
QWidget* TestSoak::FocusTarget() const
{
    // There may be no focused widget, or it may belong to another window; the form itself then
    // takes the keys.
    QWidget* focused = QApplication::focusWidget();
    return focused && focused->window() == form.get() ? focused : form.get();
}

void TestSoak::Click(QWidget* control)
{
    // Check looks for the name ButtonClose in this text to accept a closed window, so the object
    // name has to stay in it.
    action += QStringLiteral("click ") + control->objectName();
    if (!control->isEnabled())
        ++tally.disabledClicks;
    QTest::mouseClick(control, Qt::LeftButton, {}, control->rect().center());
}

// The focus is looked up again for each character, because a key can move it or press a button.
void TestSoak::TypeText(const QString& text)
{
    action +=
        (action.isEmpty() ? QStringLiteral("type ") : QStringLiteral(" type ")) + Quoted(text);
    for (const QChar c : text) {
        QWidget* target = FocusTarget();
        // A character outside ASCII has no key code to click, so it is sent as an unknown key that
        // carries just the text.
        if (c.unicode() < 0x80)
            QTest::keyClick(target, c.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, target, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

// Mostly digits, with the signs, prefixes and other characters a user might type.
QString TestSoak::RandomText(int maxLength)
{
    // The digits are repeated to give them weight: 44 of the 74 characters are ASCII digits, about
    // 59 %. The four at the end lie outside ASCII, and two of them, the fullwidth 4 and the
    // Arabic-Indic 3, are digits to Unicode.
    static const QString pool = QStringLiteral("01234567890123456789012345678901234567890123"
                                               "-+-+   xX$%&aAbBfF.,e/*()=") +
                                QChar(0x00E9) + QChar(0xFF14) + QChar(0x0663) + QChar(0x20AC);
    std::uniform_int_distribution<int> length(1, maxLength);
    std::uniform_int_distribution<qsizetype> index(0, pool.size() - 1);
    QString text;
    for (int n = length(random); n > 0; --n)
        text += pool[index(random)];
    return text;
}

// Counts that end a run soon, and the ones that fail the conversion.
QString TestSoak::RandomCount()
{
    // The entries listed twice are twice as likely. 2147483648 is one above the largest 32-bit
    // signed integer, and 4294967296 is 2^32, which would become 0 if it were cut to 32 bits.
    return Pick<QString>({QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("2"),
                          QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"),
                          QStringLiteral("0"), QStringLiteral("007"), QString(), QString(),
                          QStringLiteral("4294967296"), QStringLiteral("2147483648"),
                          QStringLiteral("99999999999999999999"), QString(300, QLatin1Char('0')),
                          QStringLiteral("0000000002")});
}

QString TestSoak::PasteText()
{
    // About one paste in three is random text, the others come from the list of special cases.
    if (random() % 3 == 0)
        return RandomText(8);
    // Among these are the smallest 32-bit signed integer, line breaks and tabs that a one-line
    // field has to deal with, two texts of 300 characters, and 12 written in fullwidth digits.
    return Pick<QString>(
        {QStringLiteral("-5"), QStringLiteral("1e3"), QStringLiteral("12"), QStringLiteral("007"),
         QStringLiteral(" 4"), QStringLiteral("4 "), QStringLiteral("--4"), QStringLiteral("x1F"),
         QStringLiteral("%101"), QStringLiteral("&17"), QStringLiteral("4294967296"),
         QStringLiteral("-2147483648"), QStringLiteral("2\n3"), QStringLiteral("\t5"),
         QString(299, QLatin1Char('0')) + "7", QString(300, QLatin1Char(' ')), QString(),
         QString(QChar(0xFF11)) + QChar(0xFF12)});
}

// Sends one action, chosen by weight, and judges nothing itself. The window's state shifts the
// weights but rules nothing out, so actions that do not fit the moment are tried as well.
void TestSoak::Act()
{
    const QString caption = form->ButtonStart->text();
    const bool idle = caption == CaptionStart || caption == CaptionRestart;
    const bool asking = form->ButtonSolve->isEnabled();

    enum Kind
    {
        // The values index the weights below, so KindCount has to stay last.
        ClickAny,
        ClickStart,
        ClickSolve,
        ClickOption,
        ClickQuit,
        TypeFocused,
        TypeIntoField,
        SetCount,
        AnswerRight,
        Paste,
        Tab,
        BackTab,
        Return,
        Space,
        EditKey,
        KindCount
    };
    // The weights are relative and need not add up to 100. The array starts at zero, so a kind
    // without a line below would never be drawn.
    std::array<double, KindCount> weights{};
    weights[ClickAny] = 8;
    weights[ClickStart] = 14;
    weights[ClickSolve] = 8;
    weights[ClickOption] = 8;
    // The weights add up to between about 80 and 104, depending on the state, so this comes up
    // roughly once in 530 to 690 actions. A higher weight would cut more runs short before their
    // evaluation.
    weights[ClickQuit] = 0.15;
    weights[TypeFocused] = 8;
    weights[TypeIntoField] = 8;
    // Outside a run a new count is what leads on; during one the field is locked, and the small
    // weight tries it all the same.
    weights[SetCount] = idle ? 12 : 1;
    // Favoured while an answer is awaited, since random typing alone would seldom be right and
    // evaluations of 50 % or more would be rare.
    weights[AnswerRight] = asking ? 25 : 1;
    weights[Paste] = 5;
    weights[Tab] = 6;
    weights[BackTab] = 3;
    weights[Return] = 3;
    weights[Space] = 1.5;
    weights[EditKey] = 5;
    std::discrete_distribution<int> kind(weights.begin(), weights.end());

    // Labels and read-only fields are included, as clicks on them must not move the run either.
    const std::array<QWidget*, 14> controls{form->Label1,      form->Label2,     form->Label3,
                                            form->EquTotal,    form->EquNumber,  form->EquEquation,
                                            form->SolOne,      form->SolNone,    form->SolInfinity,
                                            form->SolSolution, form->SolCheck,   form->ButtonStart,
                                            form->ButtonSolve, form->ButtonClose};
    std::uniform_int_distribution<std::size_t> anyControl(0, controls.size() - 1);

    switch (kind(random)) {
    case ClickAny: {
        QWidget* control = controls[anyControl(random)];
        // Quit has its own, rarer action.
        Click(control == form->ButtonClose ? form->ButtonStart : control);
        break;
    }
    case ClickStart:
        Click(form->ButtonStart);
        break;
    case ClickSolve:
        Click(form->ButtonSolve);
        break;
    case ClickOption:
        Click(Pick<QWidget*>({form->SolOne, form->SolNone, form->SolInfinity}));
        break;
    case ClickQuit:
        Click(form->ButtonClose);
        break;
    case TypeFocused:
        // On a button only one key: Space presses it, and one action presses one button.
        TypeText(RandomText(qobject_cast<QLineEdit*>(FocusTarget()) ? 4 : 1));
        break;
    case TypeIntoField:
        // The click comes first to put the focus in the field; the keys then go wherever the focus
        // really is.
        Click(Pick<QWidget*>({form->EquTotal, form->SolSolution}));
        TypeText(RandomText(3));
        break;
    case SetCount:
        Click(form->EquTotal);
        action += QStringLiteral(" Ctrl+A Backspace");
        // Without clearing the field, the new digits would join the old ones: a 1 typed after a 2
        // would make 12.
        QTest::keyClick(FocusTarget(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(FocusTarget(), Qt::Key_Backspace);
        TypeText(RandomCount());
        break;
    // Only fills in the answer. It counts once a later action presses Solve, and other actions may
    // change it before then.
    case AnswerRight: {
        // The answer worked out from the equation's text alone.
        const auto eq = ReadEquation(form->EquEquation->text());
        // Outside a run no equation is shown, so there is nothing to work out.
        if (!eq) {
            Click(form->SolSolution);
            break;
        }
        const std::int64_t slope = std::int64_t{eq->a} * eq->b - eq->c;
        const std::int64_t gap = std::int64_t{eq->e} - std::int64_t{eq->a} * eq->d;
        // With a slope of 0 the equation says 0 = gap: true for every x when the gap is 0, and for
        // none otherwise.
        if (slope == 0) {
            Click(gap == 0 ? form->SolInfinity : form->SolNone);
            break;
        }
        Click(form->SolSolution);
        action += QStringLiteral(" Ctrl+A");
        QTest::keyClick(FocusTarget(), Qt::Key_A, Qt::ControlModifier);
        // The division leaves no remainder, because CheckInvariants accepts an equation only if
        // its single solution is an integer.
        TypeText(QString::number(gap / slope));
        break;
    }
    case Paste: {
        const QString text = PasteText();
        action += QStringLiteral("paste ") + Quoted(text);
        QGuiApplication::clipboard()->setText(text);
        QTest::keyClick(FocusTarget(), Qt::Key_V, Qt::ControlModifier);
        // Counts the attempt, whether or not the focused control takes the text.
        ++tally.pastes;
        break;
    }
    case Tab:
        action += QStringLiteral("Tab");
        QTest::keyClick(FocusTarget(), Qt::Key_Tab);
        break;
    case BackTab:
        action += QStringLiteral("Shift+Tab");
        // Qt names the key of Shift+Tab Backtab, so it is sent under that name together with the
        // modifier.
        QTest::keyClick(FocusTarget(), Qt::Key_Backtab, Qt::ShiftModifier);
        break;
    case Return:
        action += QStringLiteral("Return");
        QTest::keyClick(FocusTarget(), Qt::Key_Return);
        break;
    case Space:
        action += QStringLiteral("Space");
        QTest::keyClick(FocusTarget(), Qt::Key_Space);
        break;
    case EditKey: {
        struct Edit
        {
            const char* name;
            Qt::Key key;
            Qt::KeyboardModifiers modifiers;
        };
        // Home, End and Left move the cursor, and Ctrl+A selects, so that later typing also lands
        // in the middle of a text or replaces it.
        const Edit edit = Pick<Edit>({{"Backspace", Qt::Key_Backspace, Qt::NoModifier},
                                      {"Delete", Qt::Key_Delete, Qt::NoModifier},
                                      {"Home", Qt::Key_Home, Qt::NoModifier},
                                      {"End", Qt::Key_End, Qt::NoModifier},
                                      {"Left", Qt::Key_Left, Qt::NoModifier},
                                      {"Ctrl+A", Qt::Key_A, Qt::ControlModifier},
                                      {"Ctrl+X", Qt::Key_X, Qt::ControlModifier},
                                      {"Ctrl+Z", Qt::Key_Z, Qt::ControlModifier},
                                      {"Escape", Qt::Key_Escape, Qt::NoModifier}});
        action += QString::fromLatin1(edit.name);
        QTest::keyClick(FocusTarget(), edit.key, edit.modifiers);
        break;
    }
    default:
        break;
    }
}

// Reads the window without changing it. CheckStartClick takes a second snapshot to compare with
// the first.
Snapshot TestSoak::Take() const
{
    Snapshot s;
    s.caption = form->ButtonStart->text();
    s.progress = form->EquNumber->text();
    s.equation = form->EquEquation->text();
    s.verdict = form->SolCheck->text();
    s.count = form->EquTotal->text();
    s.value = form->SolSolution->text();
    s.solveEnabled = form->ButtonSolve->isEnabled();
    s.one = form->SolOne->isChecked();
    s.none = form->SolNone->isChecked();
    s.infinity = form->SolInfinity->isChecked();
    s.focused = QApplication::focusWidget();
    s.run = form->Run();
    return s;
}

// What holds after every action, whatever it was.
QString TestSoak::CheckInvariants() const
{
    const int selected = int(form->SolOne->isChecked()) + int(form->SolNone->isChecked()) +
                         int(form->SolInfinity->isChecked());
    // No selected option is fine, as after a click that brings up a new equation.
    if (selected > 1)
        return QStringLiteral("%1 options selected").arg(selected);

    const QString caption = form->ButtonStart->text();
    // The button's caption is the measure of whether a run is on. The checks below hold the count
    // field, the progress and the equation against it.
    const bool inRun = caption == CaptionNext || caption == CaptionEvaluation;
    if (!inRun && caption != CaptionStart && caption != CaptionRestart)
        return QStringLiteral("caption ") + Quoted(caption);
    if (form->EquTotal->isReadOnly() != inRun)
        return QStringLiteral("the count is %1 under the caption %2")
            .arg(form->EquTotal->isReadOnly() ? "locked" : "editable", caption);

    // An equation awaits its answer while Next stands and no verdict is shown yet.
    const QString verdict = form->SolCheck->text();
    const bool awaiting = caption == CaptionNext && verdict.isEmpty();
    if (form->ButtonSolve->isEnabled() != awaiting)
        return QStringLiteral("Solve is %1 under %2 with the verdict %3")
            .arg(form->ButtonSolve->isEnabled() ? "enabled" : "disabled", caption, Quoted(verdict));

    // Tab reaches the count while it is editable, the value while it is asked for, and an
    // option while it is selected.
    if (IsTabStop(*form->EquTotal) == form->EquTotal->isReadOnly() ||
        IsTabStop(*form->SolSolution) != awaiting)
        return QStringLiteral("the count or the value is wrongly in or out of the tab order");
    for (const QRadioButton* option : {form->SolOne, form->SolNone, form->SolInfinity})
        if (IsTabStop(*option) != option->isChecked())
            return option->objectName() + QStringLiteral(" is wrongly in or out of the tab order");

    if (form->Run().CorrectCount() < 0 || form->Run().CorrectCount() > form->Run().EquationNumber())
        return QStringLiteral("%1 correct answers by equation %2")
            .arg(form->Run().CorrectCount())
            .arg(form->Run().EquationNumber());
    // A count of 0 keeps the last run's correct answers, so only a real count bounds them.
    if (form->Run().EquationCount() > 0 && form->Run().CorrectCount() > form->Run().EquationCount())
        return QStringLiteral("%1 correct answers of %2")
            .arg(form->Run().CorrectCount())
            .arg(form->Run().EquationCount());

    const QString equation = form->EquEquation->text();
    // In a run, the number, the progress text and the equation must agree with the run object.
    // Outside one, the window has to show no equation and "Equation 0 / 0".
    if (inRun) {
        if (form->Run().EquationNumber() < 1 ||
            form->Run().EquationNumber() > form->Run().EquationCount())
            return QStringLiteral("equation %1 of %2 in a run")
                .arg(form->Run().EquationNumber())
                .arg(form->Run().EquationCount());
        const QString progress = QStringLiteral("Equation %1 / %2")
                                     .arg(form->Run().EquationNumber())
                                     .arg(form->Run().EquationCount());
        if (form->EquNumber->text() != progress)
            return QStringLiteral("progress ") + Quoted(form->EquNumber->text());
        const auto eq = ReadEquation(equation);
        if (!eq)
            return QStringLiteral("no equation's form: ") + Quoted(equation);
        // Writing the parsed equation out again must give the very same text, which catches one
        // that can be read but is spelled differently.
        if (!Drawable(*eq) || !IsAccepted(*eq) ||
            QString::fromStdString(EquationText(*eq)) != equation)
            return QStringLiteral("an equation the generator does not hand out: ") +
                   Quoted(equation);
        if (QString::fromStdString(form->Run().EquationText()) != equation)
            return QStringLiteral("shown ") + Quoted(equation) + " but the run holds " +
                   Quoted(QString::fromStdString(form->Run().EquationText()));
        // Tested against the equation read from the window, so a wrong solution in the run shows
        // up even when both texts agree.
        if (!Solves(*eq, form->Run().EquationSolution()))
            return QStringLiteral("the stored solution %1 does not solve ")
                       .arg(form->Run().EquationSolution()) +
                   Quoted(equation);
    } else if (!equation.isEmpty() || form->EquNumber->text() != QStringLiteral("Equation 0 / 0")) {
        return QStringLiteral("outside a run the window shows ") + Quoted(form->EquNumber->text()) +
               " and " + Quoted(equation);
    }

    // The verdict's colour goes with its kind of text.
    static const QRegularExpression evaluation(
        QStringLiteral("^Correct answers = (-?\\d+); Success = (-?\\d+)%$"));
    const QColor color = form->SolCheck->palette().color(QPalette::Text);
    if (verdict.isEmpty())
        return {};
    // Three kinds of verdict may appear: the praise, the evaluation and the correct solution. The
    // first always passes and the last never does; an evaluation passes from 50 %, so 1 right
    // answer of 2 is enough.
    bool pass = false;
    if (verdict == QStringLiteral("Your solution is correct")) {
        pass = true;
    } else if (const auto m = evaluation.match(verdict); m.hasMatch()) {
        pass = m.captured(2).toInt() >= 50;
    } else if (!verdict.startsWith(QStringLiteral("Correct solution is: "))) {
        return QStringLiteral("verdict ") + Quoted(verdict);
    }
    if (color != (pass ? Lime : Red))
        return QStringLiteral("the verdict ") + Quoted(verdict) + " is shown in " + color.name();
    return {};
}

// A click on Start, Next or Evaluation, whether by mouse or key.
QString TestSoak::CheckStartClick(const Snapshot& before) const
{
    // Only Start and Restart read the count. Next and Evaluation move on with the total the run
    // already has, whatever the field holds.
    const bool starting = before.caption == CaptionStart || before.caption == CaptionRestart;
    const std::optional<std::int32_t> count = ReferenceParse(before.count.toStdString());
    if (starting && !count) {
        const QString message = QLatin1Char('"') + before.count + "\" is an invalid integer";
        // Comparing whole lists catches a missing, a different and a repeated message alike.
        if (errors.messages != QStringList{message})
            return QStringLiteral("the count ") + Quoted(before.count) + " reported " +
                   Quoted(errors.messages.join(QLatin1Char('|')));
        // The failed conversion ends the click before it changes anything.
        const Snapshot after = Take();
        // The options, the typed value and the focus are not part of this comparison.
        if (after.caption != before.caption || after.progress != before.progress ||
            after.equation != before.equation || after.verdict != before.verdict ||
            after.solveEnabled != before.solveEnabled ||
            after.run.EquationCount() != before.run.EquationCount() ||
            after.run.EquationNumber() != before.run.EquationNumber() ||
            after.run.CorrectCount() != before.run.CorrectCount())
            return QStringLiteral("the failed count conversion changed the window or the run");
        return {};
    }
    if (!errors.messages.isEmpty())
        return QStringLiteral("unexpected error ") + Quoted(errors.messages.join('|'));

    // The expected numbers are worked out from the snapshot. A count of 0 or less replaces the
    // total but does not reset the others: after a run of 2 with 1 right answer the number is 3,
    // and Restart with 0 gives total 0, number 4 and still 1 correct. Adding in 64 bits keeps the
    // sum from overflowing.
    std::int64_t number = before.run.EquationNumber() + 1;
    std::int64_t correct = before.run.CorrectCount();
    std::int32_t total = before.run.EquationCount();
    if (starting) {
        total = *count;
        if (total > 0) {
            number = 1;
            correct = 0;
        }
    }
    if (form->Run().EquationCount() != total || form->Run().EquationNumber() != number ||
        form->Run().CorrectCount() != correct)
        return QStringLiteral("after the click: count %1, equation %2, correct %3")
            .arg(form->Run().EquationCount())
            .arg(form->Run().EquationNumber())
            .arg(form->Run().CorrectCount());
    if (form->SolSolution->text().size() != 0 || form->SolOne->isChecked() ||
        form->SolNone->isChecked() || form->SolInfinity->isChecked())
        return QStringLiteral("the click left the answer area filled");

    // Being past the total means evaluation. This happens after the last equation, and at once
    // when the count is 0 or less.
    if (number > total) {
        // The division drops the fraction, so 2 right answers of 3 give 66 %. A total of 0 or less
        // is given as 0 % and never divided by.
        const std::int64_t percent = total > 0 ? correct * 100 / total : 0;
        const QString expected =
            QStringLiteral("Correct answers = %1; Success = %2%").arg(correct).arg(percent);
        if (form->SolCheck->text() != expected || form->ButtonStart->text() != CaptionRestart)
            return QStringLiteral("evaluation ") + Quoted(form->SolCheck->text()) + " instead of " +
                   Quoted(expected);
    } else if (form->ButtonStart->text() != CaptionNext || !form->SolCheck->text().isEmpty()) {
        return QStringLiteral("the next equation did not come up");
    }
    return {};
}

QString TestSoak::CheckSolveClick(const Snapshot& before) const
{
    // The snapshot decides, because Solve is disabled again once it has taken an answer.
    if (!before.solveEnabled)
        return QStringLiteral("a disabled Solve took a click");
    // The answer code, read from the options and the value as they stood.
    SolutionCode answer = NO_ANSWER;
    // A typed value counts only together with the option for one solution. Without an option, or
    // with text that does not convert, the answer stays NO_ANSWER.
    if (before.one)
        answer = ReferenceParse(before.value.toStdString()).value_or(NO_ANSWER);
    else if (before.none)
        answer = NO_SOLUTION;
    else if (before.infinity)
        answer = INFINITE_SOLUTIONS;

    // Typed values and the two special answers share one number type, so a single comparison
    // judges them all.
    const bool right = answer == before.run.EquationSolution();
    const QString expected =
        QString::fromStdString(ExpectedVerdict(before.run.EquationSolution(), right));
    if (form->SolCheck->text() != expected)
        return QStringLiteral("the answer %1 got the verdict ").arg(answer) +
               Quoted(form->SolCheck->text()) + " instead of " + Quoted(expected);
    if (form->Run().CorrectCount() != before.run.CorrectCount() + (right ? 1 : 0))
        return QStringLiteral("the correct count went from %1 to %2")
            .arg(before.run.CorrectCount())
            .arg(form->Run().CorrectCount());
    // On the last equation, such as 2 of 2, Solve leaves only the evaluation to come; before that
    // it leaves Next.
    const QString caption = form->Run().EquationNumber() == form->Run().EquationCount()
                                ? CaptionEvaluation
                                : CaptionNext;
    if (form->ButtonStart->text() != caption)
        return QStringLiteral("after Solve the caption is ") + Quoted(form->ButtonStart->text());
    return {};
}

// Picks the check by the button that was really pressed. A closed window is dealt with first, as
// there is no run left to compare.
QString TestSoak::Check(const Snapshot& before)
{
    // A mouse click on Quit shows in the action's text; a key press shows by the focus that stood
    // on the button beforehand.
    if (!form->isVisible()) {
        // Only Quit closes the window.
        if (!action.contains(QStringLiteral("ButtonClose")) && before.focused != form->ButtonClose)
            return QStringLiteral("the window closed");
        ++tally.quits;
        return {};
    }
    // The checks compare with a single snapshot, so they cannot tell apart the effects of two
    // presses in one action.
    if (startClicks + solveClicks > 1)
        return QStringLiteral("one action pressed %1 buttons").arg(startClicks + solveClicks);
    if (startClicks == 1) {
        if (QString failure = CheckStartClick(before); !failure.isEmpty())
            return failure;
        // CheckStartClick has already passed, so an error at this point is the expected one for a
        // count that does not convert.
        if (!errors.messages.isEmpty()) {
            if (errors.answered) {
                if (!errors.dialogText.startsWith(errors.messages.front()) ||
                    errors.dialogText != QString::fromStdString(ErrorDialogText(
                                             errors.messages.front().toStdString())))
                    return QStringLiteral("the dialog said ") + Quoted(errors.dialogText);
                ++(errors.escape ? tally.dialogsEsc : tally.dialogsOk);
            } else {
                ++tally.capturedErrors;
            }
        } else if (form->Run().EquationNumber() > form->Run().EquationCount()) {
            ++tally.evaluations;
            // The colour alone is enough here, because CheckInvariants below fails the action if
            // it does not match the percentage.
            if (TextColor(*form->SolCheck) == Lime)
                ++tally.passes;
        } else {
            // Equation 1 comes up only through Start or Restart, a higher number through Next.
            ++(form->Run().EquationNumber() == 1 ? tally.starts : tally.nexts);
        }
    } else if (solveClicks == 1) {
        if (QString failure = CheckSolveClick(before); !failure.isEmpty())
            return failure;
        ++(form->Run().CorrectCount() > before.run.CorrectCount() ? tally.right : tally.wrong);
    } else {
        // Without a press the run has to stand still, whatever was typed, pasted or selected.
        if (!errors.messages.isEmpty())
            return QStringLiteral("an error without a click: ") + errors.messages.join('|');
        if (form->Run().EquationNumber() != before.run.EquationNumber() ||
            form->Run().CorrectCount() != before.run.CorrectCount() ||
            form->ButtonStart->text() != before.caption)
            return QStringLiteral("the run moved on without a click");
    }
    return CheckInvariants();
}

void TestSoak::randomUserActions()
{
    // The length does not affect which actions are drawn, so a replay needs just one more than the
    // failing index. A very short run that meets no failure can still fail the closing checks,
    // which need each kind of event at least once.
    const int actions = static_cast<int>(EnvNumber("SOLVENDO_SOAK_ACTIONS", DefaultActions));
    // Printed before the first action, so the seed is known even if the program crashes on the
    // way.
    qInfo("soak: seed %llu, %d actions", static_cast<unsigned long long>(seed), actions);
    // A window that is wrong from the start should not be blamed on the first action.
    QVERIFY2(CheckInvariants().isEmpty(), qPrintable(CheckInvariants()));

    std::uniform_real_distribution<double> chance(0.0, 1.0);
    for (int index = 0; index < actions; ++index) {
        // A share of the errors goes through the real dialog, answered with OK or Esc.
        const bool throughDialog = chance(random) < 0.15;
        // Drawn even when no dialog will open, so choosing the reporter uses the same number of
        // draws for each action.
        errors.escape = chance(random) < 0.5;
        errors.messages.clear();
        errors.answered = false;
        errors.dialogFailure.clear();
        SetErrorReport(throughDialog ? &ShowAndAnswerDialog : &CaptureError);
        startClicks = 0;
        solveClicks = 0;
        action.clear();

        // Taken after the resets and right before the input, so that whatever differs afterwards
        // belongs to this action.
        const Snapshot before = Take();
        Act();
        // A dialog that could not be answered fails the action, not only what it left behind.
        const QString failure =
            errors.dialogFailure.isEmpty() ? Check(before) : errors.dialogFailure;

        // Added before the failure is reported, so the failing action stands last in the list.
        history.push_back(QString::number(index) + QStringLiteral(": ") + action);
        if (history.size() > 25)
            history.pop_front();
        if (!failure.isEmpty()) {
            QStringList lines(history.begin(), history.end());
            // The three texts go in through one call to arg, which fills their places together. In
            // separate calls, a typed "%1" inside the action could be mistaken for a place to
            // fill.
            QFAIL(qPrintable(QStringLiteral("seed %1, action %2 (%3): %4\n"
                                            "replay with SOLVENDO_SOAK_SEED=%1; "
                                            "the last actions:\n  %5")
                                 .arg(seed)
                                 .arg(index)
                                 .arg(action, failure, lines.join(QStringLiteral("\n  ")))));
        }

        if (!form->isVisible()) {
            OpenWindow();
            // A failure inside OpenWindow returns only from there, and going on would use a window
            // that may not exist.
            if (QTest::currentTestFailed())
                return;
        } else if (!form->isActiveWindow()) {
            // After a dialog the desktop hands the activation back to the window.
            form->activateWindow();
            // Qt reports no focus widget while the application has no active window, and
            // FocusTarget would then send the keys to the form instead of the focused control.
            QVERIFY(QTest::qWaitForWindowActive(form.get()));
        }
        // Let posted events, painting among them, run now and then as the event loop would.
        if (index % 64 == 0)
            QCoreApplication::processEvents();
    }

    qInfo("soak: %d starts, %d next equations, %d evaluations (%d of 50 %% or more), "
          "%d right and %d wrong answers, %d errors captured, %d dialogs answered with OK and "
          "%d with Esc, %d quits, %d pastes, %d clicks on disabled controls",
          tally.starts, tally.nexts, tally.evaluations, tally.passes, tally.right, tally.wrong,
          tally.capturedErrors, tally.dialogsOk, tally.dialogsEsc, tally.quits, tally.pastes,
          tally.disabledClicks);
    // A soak that never reached these would prove little.
    QVERIFY(tally.evaluations > 0 && tally.passes > 0 && tally.passes < tally.evaluations);
    QVERIFY(tally.right > 0 && tally.wrong > 0);
    // Both ways of reporting and both ways of closing the dialog must have occurred.
    QVERIFY(tally.capturedErrors > 0 && tally.dialogsOk > 0 && tally.dialogsEsc > 0);
    QVERIFY(tally.quits > 0 && tally.disabledClicks > 0);
}

// The window, the dialog and the clipboard need the full application object that this macro
// creates, unlike tests that run without a GUI.
QTEST_MAIN(TestSoak)
#include "tst_soak.moc"
