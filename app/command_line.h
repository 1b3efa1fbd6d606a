// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringList>

#include <optional>

// The program's own options, read after Qt has taken its own (-platform, -style, ...) from
// the command line. --help and --version print to standard output and end the program with
// status 0, as QCommandLineParser::process does. Anything else that is not an option of
// the program is printed with the usage to standard error, and the status to end with is
// returned. Nothing is returned when the program is to start.
std::optional<int> ReadCommandLine(const QStringList& arguments);

// --help and --version only print, and the terminal they are typed in may have no display:
// for them Qt starts on its platform without one. Called before the application exists;
// Qt's own -platform still wins.
void NeedNoDisplayToPrint(int argc, char* argv[]);
