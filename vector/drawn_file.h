#pragma once
#include <cerrno>
#include <cstring>
#include <new>
#include <system_error>

#include "base/failure.h"
#include "base/result.h"
#include "vector/vector_files.h"

namespace zek {

// What `make` gives of the drawing that `job` draws, or the reason why it cannot be made:
// what the writers throw from inside a drawing (no font, a failure of a library), a
// failed allocation and threads that cannot start end here, as the Fault that the
// modules give.
template <typename T, typename Make>
Result<T> DrawnFile(const DrawingFileJob& job, const Make& make) {
  try {
    RecordedDrawing drawing(job.Box, job.Description, job.Ground);
    job.Draw(drawing);
    return make(drawing);
  } catch (const FatalError& e) {
    return Fault{e.what()};
  } catch (const std::bad_alloc&) {
    return Fault{"out of memory"};
  } catch (const std::system_error& e) {
    // The PNG's threads could not be started (a limit on memory or processes).
    return Fault{e.code().value() == ENOMEM ? "out of memory" : std::strerror(e.code().value())};
  }
}

}  // namespace zek
