// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringList>

#include <optional>

// The program's own options, read once, after Qt has taken its own (-platform, -style, ...)
// from the command line. --help, --help-all and --version print and end the program with
// status 0, as QCommandLineParser::process does. Anything else that is not an option of the
// program is shown with the usage as an error, and a start without a display (see
// ChoosePlatform) is refused; the status to end with is returned. Nothing is returned when the
// program is to start.
std::optional<int> ReadCommandLine(const QStringList& arguments, bool withoutDisplay);
