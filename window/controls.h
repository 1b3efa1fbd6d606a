// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Control settings that the handlers change during a run, in the terms the layout uses.

#include "trainer/answer_check.h"

class QColor;
class QLineEdit;
class QWidget;

// A field that Tab skips can still be clicked into.
void SetTabStop(QWidget& control, bool tabStop);

// Locked and read-only fields take the window's background; editable ones the edit's own.
enum class FieldColor
{
    Form,
    Default,
};
void SetFieldColor(QLineEdit& field, FieldColor color);

void SetFontColor(QLineEdit& field, const QColor& color);

// The colour SolCheck shows a verdict or an evaluation in: lime for a pass, red for a fail, as
// window/controls.json has them for both views.
QColor ColorOf(Outcome outcome);
