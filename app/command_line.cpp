// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/command_line.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <cstdio>
#include <cstdlib>

#ifdef _WIN32
#include <windows.h>
#endif

namespace {

// Standard error, or on Windows, where a program started from Explorer or a shortcut has no
// console to show it, a message box, as Qt's parser shows --help there.
void ShowError(const QString& message)
{
#ifdef _WIN32
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    GetStartupInfoW(&startup);
    if (!GetConsoleWindow() && !(startup.dwFlags & STARTF_USESTDHANDLES)) {
        MessageBoxW(nullptr, reinterpret_cast<const wchar_t*>(message.utf16()),
                    reinterpret_cast<const wchar_t*>(QCoreApplication::applicationName().utf16()),
                    MB_OK | MB_ICONERROR | MB_TOPMOST | MB_SETFOREGROUND);
        return;
    }
#endif
    std::fputs(qPrintable(message), stderr);
}

} // namespace

std::optional<int> ReadCommandLine(const QStringList& arguments, bool withoutDisplay)
{
    QCoreApplication::setApplicationVersion(QStringLiteral(SOLVENDO_VERSION));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(SOLVENDO_DESCRIPTION "."));
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();

    QString error;
    if (!parser.parse(arguments))
        error = parser.errorText();
    else if (!parser.positionalArguments().isEmpty())
        error =
            QStringLiteral("Unexpected argument '%1'.").arg(parser.positionalArguments().first());
    else if (parser.isSet(version))
        parser.showVersion();
    else if (parser.isSet(help))
        parser.showHelp();
    else if (parser.isSet(QStringLiteral("help-all")))
        parser.process(arguments); // Qt prints its own options only from here

    const QString name = QCoreApplication::applicationName();
    if (!error.isEmpty()) {
        // Qt's own report of a bad option leaves out the usage, which says what would do.
        ShowError(name + QStringLiteral(": ") + error + QStringLiteral("\n\n") + parser.helpText());
        return EXIT_FAILURE;
    }
    if (withoutDisplay) {
        ShowError(name + QStringLiteral(": No display to show the window on: neither DISPLAY "
                                        "nor WAYLAND_DISPLAY is set.\n"));
        return EXIT_FAILURE;
    }
    return std::nullopt;
}
