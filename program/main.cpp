/*
 * Exits with what zek::Main returns, given the arguments and two functions.
 */
#include "cli/command_line.h"
#include "interactive/completion_report.h"
#include "interactive/program.h"

int main(int argc, char** argv) {
  return zek::Main(argc, argv, {.Run = zek::RunProgram, .ShowFinishedRun = zek::ShowFinishedRun});
}
