// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/error_dialog.h"

#include "window/tform1.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <QString>

#include <algorithm>
#include <cstdlib>

QString ErrorDialogText(const QString& message)
{
    QString text = message;
    if (!text.endsWith(QLatin1Char('.')))
        text += QLatin1Char('.');
    return text + QStringLiteral("\n\nPress OK to ignore and risk data corruption.\n"
                                 "Press Abort to kill the program.");
}

namespace {

// The window whose handler failed: the program has only the one.
QWidget* MainWindow()
{
    const QWidgetList windows = QApplication::topLevelWidgets();
    const auto main = std::find_if(windows.begin(), windows.end(), [](const QWidget* window) {
        return qobject_cast<const TForm1*>(window) && window->isVisible();
    });
    return main != windows.end() ? *main : nullptr;
}

// A count of thousands of digits would make the dialog wider than the screen, and Qt does not
// break a word that long; a line wider than width is shortened in its middle instead.
QString ShownText(const QString& text, const QFontMetrics& metrics, int width)
{
    QStringList lines = text.split(QLatin1Char('\n'));
    for (QString& line : lines)
        line = metrics.elidedText(line, Qt::ElideMiddle, width);
    return lines.join(QLatin1Char('\n'));
}

} // namespace

void ShowErrorDialog(const QString& message)
{
    // The title is the program file's name: the program never sets an application name.
    // The dialog belongs to the main window, so it opens centred over it and stays above it.
    QWidget* window = MainWindow();
    QMessageBox box(QMessageBox::Critical, QCoreApplication::applicationName(), QString(),
                    QMessageBox::Ok | QMessageBox::Abort, window);
    const QScreen* screen = window ? window->screen() : QGuiApplication::primaryScreen();
    const QString text = ErrorDialogText(message);
    box.setText(ShownText(text, box.fontMetrics(), screen->availableGeometry().width() / 2));
    // Screen readers read the whole message.
    if (auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label")))
        label->setAccessibleName(text);
    box.setDefaultButton(QMessageBox::Ok);
    box.setEscapeButton(QMessageBox::Ok);
    if (box.exec() == QMessageBox::Abort)
        std::_Exit(EXIT_SUCCESS);
}
