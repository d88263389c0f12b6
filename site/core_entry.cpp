// The static site's drawing core: the answers of the web server's routes for the page's
// state and for every file, made in the browser by the same code as the server's (the
// query read with the same option reader, the files rendered by the same writers), so
// that a file made here is byte for byte the server's and `make`'s. site/zek-core.js is
// its JavaScript face; site/README.md says what it gives.
#include <algorithm>
#include <optional>
#include <string>
#include <string_view>

#include "kit/kit_files.h"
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

// The addresses of the kit's files, /kit/<path in the kit>.
constexpr std::string_view KitFilePrefix = "/kit/";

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

// One file of the brand kit at its path in the kit, as the server's /kit/<path> answers it:
// under its name in the kit, for the query's wording and radius. The core has no kit's code
// (site/kit_stand_in.cpp) and says so; the kit's module makes it.
Answer KitFileAnswer(std::string_view path, std::string_view query, std::optional<std::int64_t> epoch, int maxDpi) {
  const std::vector<std::string> paths = KitPaths();
  if (!paths.empty() && std::find(paths.begin(), paths.end(), path) == paths.end()) return Text(404, "Not Found\n");
  const Result<LogoQuery> read = ReadLogoQuery(query, maxDpi);
  if (!read) return Text(400, read.Message() + "\n");
  const LogoOptions options = LimitRequest(read->Logo).Options;
  LogoFiles& files = Files(epoch);
  const LogoFiles::Name name = files.NameOfKitFile(path, options);
  std::shared_ptr<const FinishedFile> file = files.Find(name);
  if (!file) {
    Result<std::shared_ptr<const FinishedFile>> made = files.MakeKitFile(path, options, name);
    if (!made) return Text(500, made.Message() + "\n");
    file = *made;
  }
  return {200, std::string(KitFileType(path)), std::string(path.substr(path.rfind('/') + 1)), {}, file->Bytes};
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
  if (path.starts_with(KitFilePrefix)) return KitFileAnswer(path.substr(KitFilePrefix.size()), query, epoch, maxDpi);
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
