// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/command_line.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string_view>

std::optional<int> ReadCommandLine(const QStringList& arguments)
{
    QCoreApplication::setApplicationVersion(QStringLiteral(SOLVENDO_VERSION));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Drill for linear equations in one variable."));
    parser.addHelpOption();
    parser.addVersionOption();

    QString error;
    if (!parser.parse(arguments))
        error = parser.errorText();
    else if (!parser.positionalArguments().isEmpty())
        error =
            QStringLiteral("Unexpected argument '%1'.").arg(parser.positionalArguments().first());
    if (!error.isEmpty()) {
        // Qt's own report of a bad option leaves out the usage, which says what would do.
        const QString report = QCoreApplication::applicationName() + QStringLiteral(": ") + error +
                               QStringLiteral("\n\n") + parser.helpText();
        std::fputs(qPrintable(report), stderr);
        return EXIT_FAILURE;
    }

    // Ends the program for --help, --help-all and --version.
    parser.process(arguments);
    return std::nullopt;
}

void NeedNoDisplayToPrint(int argc, char* argv[])
{
#ifdef _WIN32
    // Windows always has its desktop to start on.
    static_cast<void>(argc);
    static_cast<void>(argv);
#else
    static constexpr std::string_view kPrinting[] = {"-h", "--help", "--help-all", "-v",
                                                     "--version"};
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "--")
            return;
        if (std::ranges::find(kPrinting, argument) != std::end(kPrinting)) {
            qputenv("QT_QPA_PLATFORM", "minimal");
            return;
        }
    }
#endif
}
