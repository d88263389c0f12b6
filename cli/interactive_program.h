#pragma once
#include <vector>

#include "logofiles/logo_files.h"
#include "base/result.h"
#include "console/services.h"

namespace zek {

// What the command line runs of the interactive program. The program's main() hands it
// over, so that the command line and the interactive program include nothing of each
// other.
struct InteractiveProgram {
  // The program until it ends, "Y" making the files of `files`: its exit status, or the
  // failure that ended it.
  Result<int> (*Run)(Services& services, const FileChoice& files);
  // The graphics screen as a generation run of `options` that saved `saved` leaves it at
  // its last key wait: the page, the logo and the report.
  void (*ShowFinishedRun)(Services& services, const LogoOptions& options, const std::vector<FileFormat>& saved);
};

}  // namespace zek
