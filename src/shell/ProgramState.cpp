/*
 * Holds the one ProgramState, built on first call, shared program-wide.
 */
#include "shell/ProgramState.h"

namespace torven {

ProgramState& state()
{
    static ProgramState s;
    return s;
}

}  // namespace torven
