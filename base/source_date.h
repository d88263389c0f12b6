#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace zek {

// SOURCE_DATE_EPOCH fixes the date that files are stamped with, so that runs on different
// days (or in different time zones) make identical files. Its value is a decimal count of
// seconds since 1970-01-01 00:00 UTC, digits only, up to the last second of the year 9999
// (the date keeps four digits for the year).
inline constexpr const char* SourceDateEpochName = "SOURCE_DATE_EPOCH";

// Reads such a value; false for anything else (empty, a sign, blanks, a fraction, too large).
bool ParseSourceDateEpoch(std::string_view text, std::int64_t& seconds);

enum class SourceDate { Unset, Valid, Malformed };
// The variable in this process's environment; `seconds` is set only when it is valid.
SourceDate ReadSourceDateEpoch(std::int64_t& seconds);

// A moment as the date "mm-dd-yyyy": UtcDate for a count of seconds since 1970 in UTC,
// LocalDate for the system clock now, in the local time zone.
std::string UtcDate(std::int64_t seconds);
std::string LocalDate();

// A count of seconds since 1970 as the moment in ISO 8601, UTC: "1970-01-01T00:00:00Z".
std::string IsoDate(std::int64_t seconds);

}  // namespace zek
