// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/tform1.h"

#include "window/announcer.h"
#include "window/controls.h"
#include "window/enter_presses_default.h"
#include "window/keys_type_digits.h"
#include "window/select_all_on_entry.h"
#include "window/undo_budget.h"

#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QShortcutEvent>

#include <algorithm>

namespace {

// Labels and options fit their text, edit fields their font's height; buttons keep their size.
void SizeToContents(TForm1& window)
{
    for (auto* label : window.findChildren<QLabel*>())
        label->resize(label->sizeHint());
    for (auto* option : window.findChildren<QRadioButton*>())
        option->resize(option->sizeHint());
    for (auto* field : window.findChildren<QLineEdit*>())
        field->resize(field->width(), field->sizeHint().height());
    // The value field follows the first option in its row. The style's margin after the caption
    // gives way to it, as full hinting widens the caption by a few pixels.
    QRadioButton& first = *window.SolOne;
    first.resize(std::min(first.width(), window.SolSolution->x() - first.x()), first.height());
}

// One solution needs a value, so its key chooses it and goes on into the value field, the text
// selected as Tab would select it. The key stays the option's shortcut, which screen readers
// announce.
class KeyEntersValue : public QObject
{
public:
    KeyEntersValue(QRadioButton& option, QLineEdit& value) : QObject(&option), value_(value)
    {
        option.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Shortcut &&
            !static_cast<QShortcutEvent*>(event)->isAmbiguous()) {
            static_cast<QRadioButton*>(watched)->click();
            value_.setFocus(Qt::ShortcutFocusReason);
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QLineEdit& value_;
};

} // namespace

QFont LayoutFont()
{
    // The layout's sizes fit Arial's metrics; Liberation Sans has the same ones. A list of
    // families costs a fallback query for each font; fontconfig substitutes a missing family by
    // its metric twins anyway. Windows does not, and for Arial alone Wine picks a serif face.
#ifdef _WIN32
    QFont font;
    font.setFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("Arial")});
#else
    QFont font(QStringLiteral("Liberation Sans"));
#endif
    font.setPixelSize(13);
    return font;
}

TForm1::TForm1(QWidget* parent) : QWidget(parent), announcer_(new Announcer(*this))
{
    // Set before the controls exist, so that none of them is laid out twice.
    setFont(LayoutFont());
    setupUi(this);
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    move(238, 156);
    SizeToContents(*this);
    // Nothing in the layout follows the window's size, so a smaller window would hide controls.
    setFixedSize(size());

    // A field whose keyboard the layout makes the digits' (the count's) takes digits alone from
    // the keys, and a paste as it is; its maxLength there is the longest count the run can read.
    for (auto* field : findChildren<QLineEdit*>())
        if (field->inputMethodHints().testFlag(Qt::ImhDigitsOnly))
            new KeysTypeDigits(*field);
    for (auto* field : {EquTotal, SolSolution})
        new UndoBudget(*field);

    // The count field is entered when the window opens, which Qt does not count as an entry.
    EquTotal->selectAll();
    auto* selectAllOnEntry = new SelectAllOnEntry(this);
    for (auto* field : findChildren<QLineEdit*>()) {
        field->installEventFilter(selectAllOnEntry);
        if (field->isReadOnly()) {
            SetFieldColor(*field, FieldColor::Form);
            // Qt puts the cursor at the end of a new text, so a text wider than its display
            // field would lose its start; show the start as the desktop's own fields do.
            connect(field, &QLineEdit::textChanged, field,
                    [field] { field->setCursorPosition(0); });
        }
    }

    // The options are one tab stop, at the selected option, and none while none is selected;
    // Qt would stop at each of them.
    for (auto* option : {SolOne, SolNone, SolInfinity})
        connect(option, &QRadioButton::toggled, option,
                [option](bool checked) { SetTabStop(*option, checked); });
    // Each option's shortcut in the layout lets the keyboard alone reach it; the captions carry
    // no "&", so nothing is underlined, and Qt tells screen readers each option's key.
    new KeyEntersValue(*SolOne, *SolSolution);

    new EnterPressesDefault(*this, *ButtonSolve, *ButtonStart);

    connect(ButtonStart, &QPushButton::clicked, this, &TForm1::ButtonStartClick);
    connect(ButtonSolve, &QPushButton::clicked, this, &TForm1::ButtonSolveClick);
    connect(ButtonClose, &QPushButton::clicked, this, &TForm1::ButtonCloseClick);
    // Only the learner's edits choose One solution, not the program clearing the value.
    connect(SolSolution, &QLineEdit::textEdited, this, &TForm1::SolSolutionChange);
}

void TForm1::ButtonCloseClick()
{
    close();
}
