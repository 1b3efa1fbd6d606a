// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "window/tform1.h"

#include <QTest>

#include <memory>

// The window as the program starts it, with a run of its own: shown and active.
// Null when the window never became active.
inline std::unique_ptr<TForm1> OpenFreshWindow()
{
    auto form = std::make_unique<TForm1>();
    form->show();
    form->activateWindow();
    if (!QTest::qWaitForWindowActive(form.get()))
        return nullptr;
    return form;
}
