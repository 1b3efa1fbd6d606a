// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The error dialog runs an event loop of its own, inside the handler that opened it, until it
// is answered: a test answers it from a timer, as a user would. DialogAnswer looks for it
// until it opens, however late, and bounds every wait, so that a test whose dialog never
// opens, or stays open after its answer, fails within seconds instead of waiting in exec()
// for ctest's time limit.

#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPointer>
#include <QString>
#include <QTimer>

#include <functional>
#include <utility>

// Longer than any dialog takes to open or to close, even under valgrind, and far shorter than
// ctest's limit.
inline constexpr int kDialogWaitMs = 5000;

// Answers the first message box that opens while it exists, from inside the box's own event
// loop: answer runs once the box is the active modal window and shown. With no box after
// waitMs, or with the box still open waitMs after its answer, every dialog still open or
// opening later is closed with OK, which goes back to the window.
class DialogAnswer
{
public:
    explicit DialogAnswer(std::function<void(QMessageBox&)> answer, int waitMs = kDialogWaitMs)
        : answer_(std::move(answer)), waitMs_(waitMs)
    {
        clock_.start();
        QObject::connect(&timer_, &QTimer::timeout, [this] { Look(); });
        // The first look as soon as an event loop runs, as a user's first glance.
        timer_.start(0);
    }

    DialogAnswer(const DialogAnswer&) = delete;
    DialogAnswer& operator=(const DialogAnswer&) = delete;

    // Empty when the dialog opened, took its answer and closed; else what went wrong.
    QString Failure() const
    {
        if (!found_)
            return QStringLiteral("no dialog within %1 ms").arg(waitMs_);
        if (stuck_)
            return QStringLiteral("the dialog stayed open %1 ms after its answer").arg(waitMs_);
        return {};
    }

private:
    enum class State
    {
        Waiting,   // for the box to open
        Answering, // the answer runs, and may spin event loops of its own
        Answered,  // for the box to close
        Closing,   // gave up: every dialog is closed
    };

    void Look()
    {
        timer_.setInterval(10);
        QWidget* modal = QApplication::activeModalWidget();
        switch (state_) {
        case State::Waiting:
            if (auto* box = qobject_cast<QMessageBox*>(modal); box && box->isVisible()) {
                found_ = true;
                answered_ = box;
                state_ = State::Answering;
                answer_(*box);
                state_ = State::Answered;
                clock_.restart();
            } else if (clock_.hasExpired(waitMs_)) {
                state_ = State::Closing;
            }
            break;
        case State::Answering:
            break;
        case State::Answered:
            if (!answered_ || !answered_->isVisible()) {
                timer_.stop();
            } else if (clock_.hasExpired(waitMs_)) {
                stuck_ = true;
                state_ = State::Closing;
            }
            break;
        case State::Closing:
            if (auto* dialog = qobject_cast<QDialog*>(modal))
                dialog->done(QMessageBox::Ok);
            else if (modal)
                modal->close();
            break;
        }
    }

    std::function<void(QMessageBox&)> answer_;
    int waitMs_;
    State state_ = State::Waiting;
    QElapsedTimer clock_;
    QTimer timer_;
    bool found_ = false;
    QPointer<QMessageBox> answered_;
    bool stuck_ = false;
};
