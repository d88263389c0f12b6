#include "serve/http_message.h"

#include <algorithm>

namespace zek {

namespace {

bool SameName(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
           return lower(x) == lower(y);
         });
}

}  // namespace

std::string_view HttpRequest::Field(std::string_view name) const {
  for (const auto& [fieldName, value] : Fields)
    if (SameName(fieldName, name)) return value;
  return {};
}

bool HttpRequest::HasField(std::string_view name) const {
  return std::any_of(Fields.begin(), Fields.end(), [&](const auto& field) { return SameName(field.first, name); });
}

void HttpResponse::SetText(int status, std::string text, std::string type) {
  Status = status;
  Body = std::make_shared<const std::string>(std::move(text));
  ContentType = std::move(type);
}

}  // namespace zek
