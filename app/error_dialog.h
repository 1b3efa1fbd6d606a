// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QString;

// The report of an error that ended a handler: a modal dialog with the message and the
// choice to go on (OK, the default, also Esc and the close box) or to end the program at
// once with exit code 0 (Abort).
void ShowErrorDialog(const QString& message);
