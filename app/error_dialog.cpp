// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/error_dialog.h"

#include "trainer/error_dialog_text.h"
#include "window/tform1.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <QString>

#include <algorithm>
#include <cstdlib>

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

// Return and Enter press a button of the dialog when they are let go, as Space does, not when
// they go down. A dialog that closed on the press left the release to a window that was gone;
// under Wine with a window manager that release can be lost, and Qt then takes the next Return
// in the main window for a key still held, which the window ignores.
class ClickOnRelease : public QObject
{
public:
    explicit ClickOnRelease(QMessageBox& box) : QObject(&box), box_(box)
    {
        box.installEventFilter(this);
        for (QAbstractButton* button : box.buttons())
            button->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
            return false;
        // The focused button, or the default one for keys that reach the dialog itself.
        QAbstractButton* button = qobject_cast<QAbstractButton*>(watched);
        if (!button)
            button = box_.defaultButton();
        if (!button)
            return false;
        // A held key repeats as releases and presses, which are no new press.
        if (!key->isAutoRepeat()) {
            if (event->type() == QEvent::KeyPress) {
                pressed_ = button;
            } else if (pressed_ == button) {
                // Only a key that went down here: the one that opened the dialog goes up here.
                pressed_ = nullptr;
                button->click();
            }
        }
        return true;
    }

private:
    QMessageBox& box_;
    QAbstractButton* pressed_ = nullptr;
};

// The dialog for the window whose handler failed, with its buttons and keys.
void SetUp(QMessageBox& box, const QString& message, const QWidget* window)
{
    const QScreen* screen = window ? window->screen() : QGuiApplication::primaryScreen();
    const QString text = QString::fromStdString(ErrorDialogText(message.toStdString()));
    box.setText(ShownText(text, box.fontMetrics(), screen->availableGeometry().width() / 2));
    // Screen readers read the whole message.
    if (auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label")))
        label->setAccessibleName(text);
    box.setDefaultButton(QMessageBox::Ok);
    box.setEscapeButton(QMessageBox::Ok);
    new ClickOnRelease(box);
}

} // namespace

void ShowErrorDialog(const QString& message)
{
    // The title is the program file's name: the program never sets an application name.
    // The dialog belongs to the main window, so it opens centred over it and stays above it.
    QWidget* window = MainWindow();
    QMessageBox box(QMessageBox::Critical, QCoreApplication::applicationName(), QString(),
                    QMessageBox::Ok | QMessageBox::Abort, window);
    SetUp(box, message, window);
    if (box.exec() == QMessageBox::Abort)
        std::_Exit(EXIT_SUCCESS);
}
