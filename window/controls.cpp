// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/controls.h"

#include <QColor>
#include <QLineEdit>
#include <QPalette>
#include <QWidget>

void SetTabStop(QWidget& control, bool tabStop)
{
    control.setFocusPolicy(tabStop ? Qt::StrongFocus : Qt::ClickFocus);
}

void SetFieldColor(QLineEdit& field, FieldColor color)
{
    // Taken from the parent's palette each time, so that the theme's colours apply.
    const QPalette theme = field.parentWidget() ? field.parentWidget()->palette() : QPalette();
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
    palette.setColor(QPalette::Text, color);
    field.setPalette(palette);
}

QColor ColorOf(Outcome outcome)
{
    // make_page.py reads these two colours for the page.
    return outcome == Outcome::Pass ? QColor(0x00, 0xFF, 0x00) : QColor(0xFF, 0x00, 0x00);
}
