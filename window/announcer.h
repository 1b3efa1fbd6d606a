// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Tells screen readers what an action changed, so that a learner who cannot see the window
// hears each verdict, evaluation and new equation without going to look for it.

#include <QHash>
#include <QObject>
#include <QString>

class QWidget;

class Announcer : public QObject
{
public:
    explicit Announcer(QWidget& window);

    // Gives the focus to the control that is to have it after the action (null: it stays
    // where it is) and has text announced, in the order that lets a screen reader speak both.
    // An empty text announces nothing.
    void FocusAndAnnounce(QWidget* focus, const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Describe(QWidget& control, const QString& text);

    QWidget& window_;
    // Where Qt cannot announce: the controls whose description holds a text until they lose
    // the focus, with the descriptions they had before.
    QHash<QObject*, QString> descriptions_;
};
