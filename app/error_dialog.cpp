#include "app/error_dialog.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QString>

#include <cstdlib>

QString ErrorDialogText(const QString& message)
{
    QString text = message;
    if (!text.endsWith(QLatin1Char('.')))
        text += QLatin1Char('.');
    return text + QStringLiteral("\n\nPress OK to ignore and risk data corruption.\n"
                                 "Press Abort to kill the program.");
}

void ShowErrorDialog(const QString& message)
{
    // The title is the program file's name: the program never sets an application name.
    QMessageBox box(QMessageBox::Critical, QCoreApplication::applicationName(),
                    ErrorDialogText(message), QMessageBox::Ok | QMessageBox::Abort);
    box.setDefaultButton(QMessageBox::Ok);
    box.setEscapeButton(QMessageBox::Ok);
    if (box.exec() == QMessageBox::Abort)
        std::_Exit(EXIT_SUCCESS);
}
