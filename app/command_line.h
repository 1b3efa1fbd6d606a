// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringList>

#include <optional>

// Called before the application object exists. Qt's window system platforms need a display,
// and without one Qt aborts before the program could answer --help or refuse an option. So
// when there is none, and the user chose no platform, Qt starts on its platform without one;
// ReadCommandLine then answers the command line, or says that no window can open. Returns
// whether that is so. Windows always has its desktop to start on.
bool StartWithoutDisplayIfNone(int argc, char* argv[]);

// The program's own options, read once, after Qt has taken its own (-platform, -style, ...)
// from the command line. --help, --help-all and --version print and end the program with
// status 0, as QCommandLineParser::process does. Anything else that is not an option of the
// program is shown with the usage as an error, and so is a start without a display; the status
// to end with is returned. Nothing is returned when the program is to start.
std::optional<int> ReadCommandLine(const QStringList& arguments, bool withoutDisplay);
