// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The browser's build only (WebAssembly): what the page needs that a desktop gives for free.

class QWidget;

// Before the first font is used: the layout's Liberation Sans, regular and bold, from the
// program's resources, since a page has no system fonts to find it in; and the program's name
// for the dialog's title, which the page's loader does not pass as argv[0].
void PrepareForPage();

// Shows the window at its own size, with its title bar, centred on the page, and centres it
// again when the page changes size. show() would make it fill the page, as the wasm platform
// shows every main window full screen.
void ShowOnPage(QWidget& window);

// Ends the program and its runtime, so that nothing of it runs any more, and tells the page,
// which then says that Solvendo has ended. The desktop's std::_Exit would leave the runtime
// going under a page that no longer answers.
[[noreturn]] void EndOnPage(int status);
