// SPDX-License-Identifier: GPL-3.0-or-later
// The least a Qt page with a window of text costs, for scripts/bench-web.sh to set Solvendo's
// page beside: a plain QApplication with the same fonts, and a window of Solvendo's size, title
// and place that holds one label, the heading's text and place in Liberation Sans 13 px bold.

#include "app/browser.h"

#include <QApplication>
#include <QFont>
#include <QLabel>
#include <QWidget>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    PrepareForPage();
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(13);
    QApplication::setFont(font);

    QWidget window;
    window.setWindowTitle(QStringLiteral("Solvendo"));
    window.setFixedSize(296, 333);
    QLabel heading(QStringLiteral("Linear equations in one variable."), &window);
    font.setBold(true);
    heading.setFont(font);
    heading.move(47, 22);
    ShowOnPage(window);
    return QApplication::exec();
}
