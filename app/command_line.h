#pragma once

namespace zek {

// The whole program behind main(): reads the command line, picks the back end, runs.
int Main(int argc, char** argv);

}  // namespace zek
