/*
 * Hands the process's arguments to zek::Main and returns its status.
 */
#include "app/command_line.h"

int main(int argc, char** argv) { return zek::Main(argc, argv); }
