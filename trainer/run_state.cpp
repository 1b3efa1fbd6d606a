// SPDX-License-Identifier: GPL-3.0-or-later
#include "trainer/run_state.h"

RunState Run;
