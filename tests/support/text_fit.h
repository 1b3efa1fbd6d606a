// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Whether a control shows a text whole: the text's width in the control's font against the
// room the control's style draws text in, worked out from the style's own sub-element
// rectangles. Hinting and the style move both by pixels, so the tests ask it under each.

#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionFrame>

#include <algorithm>

// Where a field draws its text: inside its frame and its own margins.
inline QRect TextArea(const QLineEdit& field)
{
    QStyleOptionFrame option;
    option.initFrom(&field);
    option.rect = field.rect();
    option.lineWidth = field.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &field);
    const QRect contents =
        field.style()->subElementRect(QStyle::SE_LineEditContents, &option, &field);
    // QLineEdit keeps 2 pixels between its contents rectangle and the text on each side.
    return contents.marginsRemoved(field.textMargins()).adjusted(2, 0, -2, 0);
}

// The narrowest room a push button's style gives its caption, in each look the button takes:
// at rest, under the mouse, pressed and disabled, each also as the default button. A theme may
// give each look margins of its own.
inline int TextRoom(const QPushButton& button)
{
    int room = button.width();
    for (const auto features : {QStyleOptionButton::None, QStyleOptionButton::DefaultButton}) {
        for (const QStyle::State look :
             {QStyle::State_Enabled | QStyle::State_Raised,
              QStyle::State_Enabled | QStyle::State_MouseOver,
              QStyle::State_Enabled | QStyle::State_Sunken, QStyle::State(QStyle::State_Raised)}) {
            QStyleOptionButton option;
            option.initFrom(&button);
            option.rect = button.rect();
            option.text = button.text();
            option.features = features;
            option.state = (option.state & ~QStyle::State_Enabled) | look;
            const QRect contents =
                button.style()->subElementRect(QStyle::SE_PushButtonContents, &option, &button);
            room = std::min(room, contents.width());
        }
    }
    return room;
}

// The room the style gives an option's caption beside its indicator.
inline int TextRoom(const QRadioButton& option)
{
    QStyleOptionButton style;
    style.initFrom(&option);
    style.rect = option.rect();
    style.text = option.text();
    return option.style()->subElementRect(QStyle::SE_RadioButtonContents, &style, &option).width();
}

inline int TextRoom(const QLabel& label)
{
    return label.contentsRect().width() - 2 * label.margin() - std::max(label.indent(), 0);
}

inline int TextRoom(const QWidget& control)
{
    if (const auto* field = qobject_cast<const QLineEdit*>(&control))
        return TextArea(*field).width();
    if (const auto* button = qobject_cast<const QPushButton*>(&control))
        return TextRoom(*button);
    if (const auto* option = qobject_cast<const QRadioButton*>(&control))
        return TextRoom(*option);
    return TextRoom(*qobject_cast<const QLabel*>(&control));
}

inline int TextWidth(const QWidget& control, const QString& text)
{
    return QFontMetrics(control.font()).horizontalAdvance(text);
}

// Empty when the control shows text whole; else what does not fit, and where.
inline QString FitFault(const QWidget& control, const QString& text)
{
    const int width = TextWidth(control, text);
    const int room = TextRoom(control);
    if (width <= room)
        return {};
    // One pass, so that a "%" in the text is no placeholder.
    return QStringLiteral("%1 on %2: \"%3\" is %4 pixels wide, the room for it %5")
        .arg(control.objectName(), control.style()->name(), text, QString::number(width),
             QString::number(room));
}
