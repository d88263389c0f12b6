/*
 * Reads a count of seconds from text or the environment, and formats such counts, or the clock's
 * time, as dates. Each formatter has gmtime_r or localtime_r fill its own tm, so calls share no
 * static buffer.
 */
#include "base/source_date.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace zek {

namespace {

// 9999-12-31 23:59:59 UTC.
constexpr std::int64_t kLastSecond = 253402300799;

std::string DateText(const std::tm& time) {
  char text[40];
  // tm_mon counts from 0 and tm_year from 1900, so second 0 in UTC gives 01-01-1970.
  std::snprintf(text, sizeof text, "%02d-%02d-%04d", time.tm_mon + 1, time.tm_mday, time.tm_year + 1900);
  return text;
}

}  // namespace

bool ParseSourceDateEpoch(std::string_view text, std::int64_t& seconds) {
  if (text.empty()) return false;
  std::int64_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
    // Checked after each digit, so value stays below about 2.6e12 and cannot overflow, however
    // long the text is.
    if (value > kLastSecond) return false;
  }
  seconds = value;
  return true;
}

SourceDate ReadSourceDateEpoch(std::int64_t& seconds) {
  const char* value = std::getenv(SourceDateEpochName);
  if (!value) return SourceDate::Unset;
  return ParseSourceDateEpoch(value, seconds) ? SourceDate::Valid : SourceDate::Malformed;
}

std::string UtcDate(std::int64_t seconds) {
  const std::time_t time = static_cast<std::time_t>(seconds);
  std::tm utc{};
  gmtime_r(&time, &utc);
  return DateText(utc);
}

std::string LocalDate() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return DateText(local);
}

std::string IsoDate(std::int64_t seconds) {
  const auto time = static_cast<std::time_t>(seconds);
  std::tm utc{};
  gmtime_r(&time, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
  return text;
}

}  // namespace zek
