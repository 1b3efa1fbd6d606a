// SPDX-License-Identifier: GPL-3.0-or-later
// Every text the program writes for counts up to 100, and every number of up to three
// characters a learner types, shows whole: its width against the field's inner width. CTest
// runs this once per font hinting (slight, medium and full), which moves widths by pixels.

#include "generator/random_source.h"
#include "tests/support/fresh_window.h"
#include "tests/support/longest_texts.h"
#include "tests/support/window_input.h"
#include "trainer/integer_parse.h"
#include "trainer/run_state.h"
#include "window/tform1.h"

#include <QFontMetrics>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTest>

#include <memory>

namespace {

// The width a field has for its text, inside its frame and its own margins.
int InnerWidth(const QLineEdit& field)
{
    QStyleOptionFrame option;
    option.initFrom(&field);
    option.rect = field.rect();
    option.lineWidth = field.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &field);
    const QRect contents =
        field.style()->subElementRect(QStyle::SE_LineEditContents, &option, &field);
    // QLineEdit keeps 2 pixels between its contents rectangle and the text on each side.
    const QMargins margins = field.textMargins();
    return contents.width() - 2 * 2 - margins.left() - margins.right();
}

int TextWidth(const QLineEdit& field, const QString& text)
{
    return QFontMetrics(field.font()).horizontalAdvance(text);
}

QString Fits(const QLineEdit& field, const QString& text)
{
    const int width = TextWidth(field, text);
    const int inner = InnerWidth(field);
    if (width <= inner)
        return {};
    // One pass, so that a "%" in the text is no placeholder.
    return QStringLiteral("%1: \"%2\" is %3 pixels wide, the field has %4")
        .arg(field.objectName(), text, QString::number(width), QString::number(inner));
}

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
    void init();
    void cleanup();

    void writtenTextsFit_data();
    void writtenTextsFit();
    void typedNumbersFit_data();
    void typedNumbersFit();
    void aRunOfAHundredShowsEveryTextWhole();

private:
    QLineEdit* Field(const QString& name) const { return form->findChild<QLineEdit*>(name); }

    std::unique_ptr<TForm1> form;
};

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
    const QString fault = Fits(*edit, edit->text());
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
    const QString fault = Fits(*edit, edit->text());
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
}

void TestTextFit::aRunOfAHundredShowsEveryTextWhole()
{
    TypeOver(form->EquTotal, QStringLiteral("100"));
    QString fault = Fits(*form->EquTotal, form->EquTotal->text());
    QVERIFY2(fault.isEmpty(), qPrintable(fault));

    ClickCentre(form->ButtonStart);
    for (int number = 1; number <= 100; ++number) {
        QCOMPARE(form->EquNumber->text(), QStringLiteral("Equation %1 / 100").arg(number));
        for (QLineEdit* shown : {form->EquNumber, form->EquEquation}) {
            fault = Fits(*shown, shown->text());
            QVERIFY2(fault.isEmpty(), qPrintable(fault));
        }

        // Every answer right, so that the run ends with the longest evaluation.
        if (Run.equationSolution == NO_SOLUTION) {
            ClickCentre(form->SolNone);
        } else if (Run.equationSolution == INFINITE_SOLUTIONS) {
            ClickCentre(form->SolInfinity);
        } else {
            QTest::keyClicks(form->SolSolution, QString::number(Run.equationSolution));
            fault = Fits(*form->SolSolution, form->SolSolution->text());
            QVERIFY2(fault.isEmpty(), qPrintable(fault));
        }
        ClickCentre(form->ButtonSolve);
        QCOMPARE(form->SolCheck->text(), QStringLiteral("Your solution is correct"));
        ClickCentre(form->ButtonStart);
    }

    QCOMPARE(form->SolCheck->text(), QStringLiteral("Correct answers = 100; Success = 100%"));
    fault = Fits(*form->SolCheck, form->SolCheck->text());
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
}

QTEST_MAIN(TestTextFit)
#include "tst_text_fit.moc"
