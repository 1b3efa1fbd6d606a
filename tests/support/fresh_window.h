// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "trainer/run_state.h"
#include "window/tform1.h"

#include <QTest>

#include <memory>

// The window as the program starts it: a fresh run state and a new window, shown and active.
// Null when the window never became active.
inline std::unique_ptr<TForm1> OpenFreshWindow()
{
    Run = RunState{};
    auto form = std::make_unique<TForm1>();
    form->show();
    form->activateWindow();
    if (!QTest::qWaitForWindowActive(form.get()))
        return nullptr;
    return form;
}
