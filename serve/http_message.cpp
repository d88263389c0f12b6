/*
 * Finds a request's header fields by a linear scan that ignores letter case, and fills a response
 * with text.
 */
#include "serve/http_message.h"

#include <algorithm>

#include "base/ignoring_case.h"

namespace zek {

std::string_view HttpRequest::Field(std::string_view name) const {
  // Of repeated fields the first wins; an absent field and an empty one look alike here, unlike in
  // HasField.
  for (const auto& [fieldName, value] : Fields)
    if (EqualIgnoringCase(fieldName, name)) return value;
  return {};
}

bool HttpRequest::HasField(std::string_view name) const {
  return std::any_of(Fields.begin(), Fields.end(),
                     [&](const auto& field) { return EqualIgnoringCase(field.first, name); });
}

void HttpResponse::SetText(int status, std::string text, std::string type) {
  Status = status;
  Body = std::make_shared<const std::string>(std::move(text));
  ContentType = std::move(type);
}

}  // namespace zek
