/*
 * Turns a cairo status into a thrown FatalError and gives surfaces and contexts owners that
 * release them.
 */
#pragma once
#include <cairo.h>

#include <memory>

#include "base/failure.h"

namespace zek {

// cairo's failures as FatalError, and its objects owned.

[[noreturn]] inline void Fail(cairo_status_t status) { throw FatalError(cairo_status_to_string(status)); }

// A context keeps its first error and ignores later drawing, so one check after many calls is
// enough.
inline void Check(cairo_t* cr) {
  if (const cairo_status_t status = cairo_status(cr); status != CAIRO_STATUS_SUCCESS) Fail(status);
}

using SurfacePtr = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;
using ContextPtr = std::unique_ptr<cairo_t, decltype(&cairo_destroy)>;

}  // namespace zek
