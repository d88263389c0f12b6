#pragma once
#include "cli/interactive_program.h"

namespace zek {

// The whole program behind main(): reads the command line, picks the back end, runs
// `program` or a command.
int Main(int argc, char** argv, const InteractiveProgram& program);

}  // namespace zek
