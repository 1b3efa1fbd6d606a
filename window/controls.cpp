// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/controls.h"

#include "controls_data.h"

#include <QColor>
#include <QLineEdit>
#include <QPalette>
#include <QWidget>

// Changes the tab order and colours of controls while the window runs; both colour setters edit a
// copy of the field's palette and set it back, so each keeps the role the other wrote.
void SetTabStop(QWidget& control, bool tabStop)
{
    control.setFocusPolicy(tabStop ? Qt::StrongFocus : Qt::ClickFocus);
}

void SetFieldColor(QLineEdit& field, FieldColor color)
{
    // Taken from the parent's palette each time, so that the theme's colours apply.
    const QPalette theme = field.parentWidget() ? field.parentWidget()->palette() : QPalette();
    // A line edit paints its background from Base, so Form puts the parent's Window colour into
    // that role.
    const QPalette::ColorRole source =
        color == FieldColor::Form ? QPalette::Window : QPalette::Base;
    QPalette palette = field.palette();
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        palette.setColor(group, QPalette::Base, theme.color(group, source));
    field.setPalette(palette);
}

void SetFontColor(QLineEdit& field, const QColor& color)
{
    QPalette palette = field.palette();
    // Given no group, setColor writes the colour for active, inactive and disabled alike.
    palette.setColor(QPalette::Text, color);
    field.setPalette(palette);
}

QColor ColorOf(Outcome outcome)
{
    return QColor(QLatin1StringView(outcome == Outcome::Pass ? kPassColour : kFailColour));
}
