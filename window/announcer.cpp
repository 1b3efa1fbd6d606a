// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/announcer.h"

#include <QAccessible>
#include <QFocusEvent>
#include <QWidget>

Announcer::Announcer(QWidget& window) : QObject(&window), window_(window) {}

void Announcer::FocusAndAnnounce(QWidget* focus, const QString& text)
{
    QWidget* const target = focus ? focus : window_.focusWidget();
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    // After the focus has moved: screen readers break off what they are saying when the focus
    // moves. Polite, so that the name of the newly focused control is heard first.
    if (focus)
        focus->setFocus();
    if (text.isEmpty())
        return;
    QAccessibleAnnouncementEvent announcement(target ? target : &window_, text);
    announcement.setPoliteness(QAccessible::AnnouncementPoliteness::Polite);
    QAccessible::updateAccessibility(&announcement);
#else
    // Qt 6.4 cannot announce. The nearest it has is a control's description: screen readers
    // read it with the control as the focus reaches it, and hear when the focused control's
    // description changes (on Linux without the new text, which Qt 6.4's bridge leaves out).
    // So the text becomes the description of the control that is to have the focus, before it
    // has it, to be read once with it.
    if (target && !text.isEmpty())
        Describe(*target, text);
    if (focus)
        focus->setFocus();
#endif
}

void Announcer::Describe(QWidget& control, const QString& text)
{
    if (!descriptions_.contains(&control)) {
        descriptions_.insert(&control, control.accessibleDescription());
        control.installEventFilter(this);
    }
    // An unchanged description raises no event: the same evaluation twice in a row would
    // go unheard. Screen readers say nothing for an empty one.
    if (control.accessibleDescription() == text)
        control.setAccessibleDescription(QString());
    control.setAccessibleDescription(text);
}

bool Announcer::eventFilter(QObject* watched, QEvent* event)
{
    // A control that the focus leaves within the window says again what it is, out of the
    // screen reader's hearing. The text stays while the learner is away from the window, to be
    // heard again on return.
    if (event->type() == QEvent::FocusOut && descriptions_.contains(watched)) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
            watched->removeEventFilter(this);
            static_cast<QWidget*>(watched)->setAccessibleDescription(descriptions_.take(watched));
        }
    }
    return QObject::eventFilter(watched, event);
}
