// The static site's drawing core: the answers of the web server's routes for the page's
// state and for every file, made in the browser by the same code as the server's (the
// query read with the same option reader, the files rendered by the same writers), so
// that a file made here is byte for byte the server's and `make`'s. site/zek-core.js is
// its JavaScript face; site/README.md says what it gives.
#include <optional>
#include <string>
#include <string_view>

#include "logo/option_rules.h"
#include "serve/logo_files.h"
#include "serve/page.h"
#include "serve/query.h"
#include "serve/server.h"

namespace zek {
namespace {

// The last answer, which the page reads through the functions below before it asks again
// (the page's one thread asks one question at a time).
struct Answer {
  int Status = 200;
  std::string Type;
  std::string Name;     // the download's name, for a file
  std::string Notices;  // the values limited, as the server's Zek-Limited field says them
  std::string Body;
};

Answer& LastAnswer() {
  static Answer answer;
  return answer;
}

// The files, with a cache of the last few, as the server keeps them.
LogoFiles& Files(std::optional<std::int64_t> epoch) {
  static std::optional<std::int64_t> filesEpoch;
  static std::optional<LogoFiles> files;
  if (!files || filesEpoch != epoch) {
    files.reset();
    files.emplace(epoch, 16u << 20);
    filesEpoch = epoch;
  }
  return *files;
}

Answer Text(int status, std::string text) { return {status, "text/plain; charset=utf-8", {}, {}, std::move(text)}; }

Answer FileAnswer(const ServedFormatInfo& info, std::string_view query, std::optional<std::int64_t> epoch, int maxDpi) {
  const Result<LogoQuery> read = ReadLogoQuery(query, maxDpi);
  if (!read) return Text(400, read.Message() + "\n");
  const LimitedOptions limited = LimitRequest(read->Logo);
  FileChoices choices(read->Dpi);
  choices.Pixels = read->Pixels;
  choices.BleedMm = read->BleedMm;
  choices.SpotColours = read->Spot;
  Result<std::shared_ptr<const FinishedFile>> made = Files(epoch).Make(info.Format, limited.Options, choices);
  if (!made) return Text(500, made.Message() + "\n");
  Answer answer{200, std::string(info.MediaType), DownloadName(info, *read), {}, (*made)->Bytes};
  for (const std::string& notice : limited.Notices) answer.Notices += (answer.Notices.empty() ? "" : ", ") + notice;
  return answer;
}

Answer AnswerOf(std::string_view address, std::string_view acceptLanguage, std::optional<std::int64_t> epoch) {
  const size_t mark = address.find('?');
  const std::string_view path = address.substr(0, mark);
  const std::string_view query = mark == std::string_view::npos ? std::string_view() : address.substr(mark + 1);
  const int maxDpi = ServerSettings{}.MaxDpi;
  if (path == PageStatePath) {
    return {200, "application/json", {}, {}, PageStateJson(ReadPageState(query, acceptLanguage, maxDpi))};
  }
  for (const ServedFormatInfo& info : ServedFormats)
    if (path == info.Path) return FileAnswer(info, query, epoch, maxDpi);
  return Text(404, "Not Found\n");
}

}  // namespace
}  // namespace zek

extern "C" {

// Answers `address` (a path of the server's with its query, "/logo.svg?radius=4"), the page's
// languages as an Accept-Language header gives them, and the files' date: SOURCE_DATE_EPOCH's
// seconds when `hasEpoch`, else today. Gives the answer's status; the functions below give the
// rest of it until the next question.
int zek_answer(const char* address, const char* acceptLanguage, double epoch, int hasEpoch) {
  std::optional<std::int64_t> date;
  if (hasEpoch) date = static_cast<std::int64_t>(epoch);
  zek::LastAnswer() = zek::AnswerOf(address, acceptLanguage, date);
  return zek::LastAnswer().Status;
}

int zek_answer_status() { return zek::LastAnswer().Status; }
const char* zek_answer_type() { return zek::LastAnswer().Type.c_str(); }
const char* zek_answer_name() { return zek::LastAnswer().Name.c_str(); }
const char* zek_answer_notices() { return zek::LastAnswer().Notices.c_str(); }
const char* zek_answer_body() { return zek::LastAnswer().Body.data(); }
int zek_answer_size() { return static_cast<int>(zek::LastAnswer().Body.size()); }
}
