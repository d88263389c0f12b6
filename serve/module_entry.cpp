/*
 * Passes the settings, which must not be null, to RunServer.
 */
#include "serve/server.h"

int zek_run_server(const zek::ServerSettings* settings) { return zek::RunServer(*settings); }
