// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The error dialog's message, written once for every view that reports an error: the desktop's
// dialog (app/error_dialog.cpp) and the page's.

#include <string>
#include <string_view>

// The message as a sentence, then what OK and Abort do.
std::string ErrorDialogText(std::string_view message);
