#include "trainer/run_state.h"

RunState Run;
