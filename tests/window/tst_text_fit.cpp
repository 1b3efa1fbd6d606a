// SPDX-License-Identifier: GPL-3.0-or-later
// Every text the program writes for counts up to 100, every number of up to three characters
// a learner types, and every caption and label shows whole: its width against the room the
// style draws it in. CTest runs this once per font hinting (slight, medium and full), which
// moves widths by pixels, and for Windows also on the windows platform, whose style draws
// push buttons with wider margins than the offscreen platform's Fusion.

#include "generator/random_source.h"
#include "tests/support/fresh_window.h"
#include "tests/support/longest_texts.h"
#include "tests/support/text_fit.h"
#include "tests/support/window_input.h"
#include "trainer/integer_parse.h"
#include "window/tform1.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <memory>

namespace {

// The widest text of up to three characters from alphabet that the integer parse reads.
QString WidestNumber(const QLineEdit& field, const QString& alphabet)
{
    QString widest;
    const auto consider = [&](const QString& text) {
        std::int32_t value = 0;
        if (ParseInteger(text.toStdString(), value) == 0 &&
            TextWidth(field, text) > TextWidth(field, widest))
            widest = text;
    };
    for (const QChar a : alphabet) {
        consider(QString(a));
        for (const QChar b : alphabet) {
            consider(QString(a) + b);
            for (const QChar c : alphabet)
                consider(QString(a) + b + c);
        }
    }
    return widest;
}

void TypeOver(QLineEdit* field, const QString& text)
{
    ClickCentre(field);
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(field, text);
}

} // namespace

class TestTextFit : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void writtenTextsFit_data();
    void writtenTextsFit();
    void typedNumbersFit_data();
    void typedNumbersFit();
    void aRunOfAHundredShowsEveryTextWhole();
    void captionsFit_data();
    void captionsFit();

private:
    QLineEdit* Field(const QString& name) const { return form->findChild<QLineEdit*>(name); }

    std::unique_ptr<TForm1> form;
};

void TestTextFit::initTestCase()
{
    // The style the platform chose, so that a missing style plugin cannot pass for it.
    const QString style = qEnvironmentVariable("SOLVENDO_EXPECTED_STYLE");
    if (!style.isEmpty())
        QCOMPARE(QApplication::style()->name(), style);
}

void TestTextFit::init()
{
    SetTickSource([] { return 7u; });
    form = OpenFreshWindow();
    QVERIFY(form);
}

void TestTextFit::cleanup()
{
    form.reset();
    SetTickSource({});
}

void TestTextFit::writtenTextsFit_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");

    for (const WrittenText& written : LongestWrittenTexts())
        QTest::newRow(written.row) << written.field << written.text;
}

void TestTextFit::writtenTextsFit()
{
    QFETCH(QString, field);
    QFETCH(QString, text);

    QLineEdit* edit = Field(field);
    QVERIFY(edit);
    edit->setText(text);
    const QString fault = FitFault(*edit, edit->text());
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
}

void TestTextFit::typedNumbersFit_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("alphabet");

    // The count takes digits only; the value any notation the parse reads, blanks included.
    QTest::newRow("count") << "EquTotal"
                           << "0123456789";
    QTest::newRow("value") << "SolSolution"
                           << "0123456789abcdefABCDEF+-$xX%& ";
}

void TestTextFit::typedNumbersFit()
{
    QFETCH(QString, field);
    QFETCH(QString, alphabet);

    QLineEdit* edit = Field(field);
    QVERIFY(edit);
    const QString widest = WidestNumber(*edit, alphabet);
    QCOMPARE(widest.size(), 3);
    TypeOver(edit, widest);
    QCOMPARE(edit->text(), widest);
    const QString fault = FitFault(*edit, edit->text());
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
}

void TestTextFit::aRunOfAHundredShowsEveryTextWhole()
{
    TypeOver(form->EquTotal, QStringLiteral("100"));
    QString fault = FitFault(*form->EquTotal, form->EquTotal->text());
    QVERIFY2(fault.isEmpty(), qPrintable(fault));

    ClickCentre(form->ButtonStart);
    for (int number = 1; number <= 100; ++number) {
        QCOMPARE(form->EquNumber->text(), QStringLiteral("Equation %1 / 100").arg(number));
        for (QLineEdit* shown : {form->EquNumber, form->EquEquation}) {
            fault = FitFault(*shown, shown->text());
            QVERIFY2(fault.isEmpty(), qPrintable(fault));
        }

        // Every answer right, so that the run ends with the longest evaluation; a typed value
        // stays after Solve.
        AnswerShown(*form);
        QCOMPARE(form->SolCheck->text(), QStringLiteral("Your solution is correct"));
        fault = FitFault(*form->SolSolution, form->SolSolution->text());
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
        ClickCentre(form->ButtonStart);
    }

    QCOMPARE(form->SolCheck->text(), QStringLiteral("Correct answers = 100; Success = 100%"));
    fault = FitFault(*form->SolCheck, form->SolCheck->text());
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
}

void TestTextFit::captionsFit_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("caption");

    // The push buttons in each caption a run gives them.
    QTest::newRow("Start") << "ButtonStart"
                           << "Start";
    QTest::newRow("Next") << "ButtonStart"
                          << "Next";
    QTest::newRow("Evaluation") << "ButtonStart"
                                << "Evaluation";
    QTest::newRow("Restart") << "ButtonStart"
                             << "Restart";
    QTest::newRow("Solve") << "ButtonSolve"
                           << "Solve";
    QTest::newRow("Quit") << "ButtonClose"
                          << "Quit";
    QTest::newRow("one solution") << "SolOne"
                                  << "One solution:  x =";
    QTest::newRow("no solution") << "SolNone"
                                 << "No solution";
    QTest::newRow("infinitely many") << "SolInfinity"
                                     << "Infinty of solutions";
    QTest::newRow("heading") << "Label1"
                             << "Linear equations in one variable.";
    QTest::newRow("options' heading") << "Label2"
                                      << "Your solution to this equation ?";
    QTest::newRow("count's caption") << "Label3"
                                     << "Number of equations";
}

void TestTextFit::captionsFit()
{
    QFETCH(QString, control);
    QFETCH(QString, caption);

    auto* widget = form->findChild<QWidget*>(control);
    QVERIFY(widget);
    // Written the way the handlers write the caption.
    if (auto* button = qobject_cast<QPushButton*>(widget))
        button->setText(caption);
    QCOMPARE(widget->property("text").toString(), caption);
    const QString fault = FitFault(*widget, caption);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
    // Whole also means inside the window, with no other control over it.
    QVERIFY(form->rect().contains(widget->geometry()));
    for (const QWidget* other : form->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        QVERIFY2(other == widget || !other->geometry().intersects(widget->geometry()),
                 qPrintable(other->objectName()));
}

QTEST_MAIN(TestTextFit)
#include "tst_text_fit.moc"
