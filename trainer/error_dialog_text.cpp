// SPDX-License-Identifier: GPL-3.0-or-later
#include "trainer/error_dialog_text.h"

std::string ErrorDialogText(std::string_view message)
{
    std::string text(message);
    // "Failed" and "Failed." both give "Failed."; an empty message becomes a lone full stop.
    if (!text.ends_with('.'))
        text += '.';
    return text + "\n\nPress OK to ignore and risk data corruption.\n"
                  "Press Abort to kill the program.";
}
