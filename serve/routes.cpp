/*
 * Answers a parsed request by looking its exact path up in a table that the constructor fills with
 * the page, its assets, the served formats, the kit's files, the member form and the icons. Host
 * and method are checked before a handler is called. A handler either returns a finished response
 * or, where something must be drawn, a 503 with a Render function that yields the real response
 * later. Files are named from their options first, so a matching tag or a cached copy is answered
 * without drawing.
 */
#include "serve/routes.h"

#include <algorithm>
#include <chrono>
#include <ctime>

#include "logo/option_rules.h"
#include "base/ignoring_case.h"
#include "kit/kit_files.h"
#include "serve/client_address.h"
#include "serve/http_rules.h"
#include "serve/page.h"
#include "serve/page_words.h"
#include "serve/query.h"

namespace zek {

namespace {

// Both limits are in bytes: 64u << 20 is 67108864, or 64 MiB.
constexpr size_t kCacheBytes = 64u << 20;
// The heavy files outside the cache that slow readers may hold at once.
constexpr size_t kHeldBytes = 128u << 20;
constexpr const char* kTextType = "text/plain; charset=utf-8";
// The route of every file of the kit on its own, for the metrics.
constexpr std::string_view kKitFileRoute = "/kit/";

// A status not listed gives an empty text, so the callers that answer 415 or 500 bring their own
// words. The 4096 in the text for 413 is written out and has to follow RequestReader::BodyLimit.
const char* ReasonOf(int status) {
  switch (status) {
    case 400: return "bad request";
    case 404: return "not found";
    case 405: return "only GET and HEAD are answered";
    case 413: return "a request has no body here, but a POST one of a Content-Length of 4096 bytes at most";
    case 414: return "the request line is too long";
    case 421: return "this server does not answer for that host name";
    case 431: return "the request's headers are too long";
    case 503: return "busy: try again in a second";
    default: return "";
  }
}

// Seconds until the files change: those of SOURCE_DATE_EPOCH never do, the others at the
// next local midnight.
long SecondsOfTheDayLeft(bool fixedDate) {
  // A full day, since no midnight changes such a file.
  if (fixedDate) return 86400;
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  const long passed = local.tm_hour * 3600L + local.tm_min * 60L + local.tm_sec;
  // At 23:59:30, 86370 seconds have passed and 30 are left. A leap second, 23:59:60, would give 0,
  // which the lower bound turns into 1.
  return std::max(1L, 86400 - passed);
}

// Wraps a response that can be sent as it stands; a handler that has to draw starts from
// Refusal(503) and adds Render.
RouteAnswer Now(HttpResponse response, std::string_view route) {
  RouteAnswer answer;
  answer.Response = std::move(response);
  answer.Route = route;
  return answer;
}

// The style sheet, the script and files found in the cache are marked; pages, 304 answers and new
// drawings are not.
RouteAnswer Reused(RouteAnswer answer) {
  answer.Reusable = true;
  return answer;
}

HttpResponse Text(int status, std::string text, const char* type = kTextType) {
  HttpResponse response;
  response.SetText(status, std::move(text), type);
  return response;
}

// A browser may keep its copy for an hour without asking, so a changed style sheet or script can
// meet a newer page for that long.
HttpResponse Asset(std::string_view text, const char* type) {
  HttpResponse response = Text(200, std::string(text), type);
  response.AddField("Cache-Control", "public, max-age=3600");
  return response;
}

// For answers that are true only at the moment of asking, where a stored copy would mislead.
HttpResponse NoStore(std::string text, const char* type) {
  HttpResponse response = Text(200, std::move(text), type);
  response.AddField("Cache-Control", "no-store");
  return response;
}

}  // namespace

LogoRoutes::LogoRoutes(const ServerSettings& settings, Metrics& metrics)
    : settings_(settings), metrics_(metrics), files_(settings.SourceDateEpoch, kCacheBytes),
      icons_(settings.SourceDateEpoch) {
  // The handlers get the routes as an argument instead of capturing them. The table must not
  // change after construction, because Answer hands out views of its paths.
  table_ = {
      {"/", [](LogoRoutes& routes, const HttpRequest& request) { return routes.Page(request, false); }},
      {std::string(PageStatePath),
       [](LogoRoutes& routes, const HttpRequest& request) { return routes.Page(request, true); }},
      {std::string(PageStyleSheetPath),
       [](LogoRoutes&, const HttpRequest&) {
         return Reused(Now(Asset(PageStyleSheet(), "text/css; charset=utf-8"), PageStyleSheetPath));
       }},
      {std::string(PageScriptPath),
       [](LogoRoutes&, const HttpRequest&) {
         return Reused(Now(Asset(PageScript(), "text/javascript; charset=utf-8"), PageScriptPath));
       }},
      {"/healthz", [](LogoRoutes&, const HttpRequest&) { return Now(NoStore("ok\n", kTextType), "/healthz"); }},
      {"/metrics",
       [](LogoRoutes& routes, const HttpRequest&) {
         return Now(NoStore(routes.metrics_.Text(), "text/plain; version=0.0.4; charset=utf-8"), "/metrics");
       }},
  };
  // The handler keeps a reference to the format's entry, and so does the render made from it, so
  // the entries of ServedFormats must outlive both.
  for (const ServedFormatInfo& info : ServedFormats)
    table_.push_back({std::string(info.Path), [&info](LogoRoutes& routes, const HttpRequest& request) {
                        return routes.File(info, request);
                      }});
  // Each file of the kit at its path in the kit: /kit/slides/ZEK-SLIDES-DARK.PPTX.
  for (const std::string& path : KitPaths())
    table_.push_back({std::string(kKitFileRoute) + path, [path](LogoRoutes& routes, const HttpRequest& request) {
                        return routes.KitFile(path, request);
                      }});
  // The last value marks the route as one for POST, which Answer checks in place of GET and HEAD.
  table_.push_back({std::string(MemberPath),
                    [](LogoRoutes& routes, const HttpRequest& request) { return routes.Member(request); }, true});
  for (const SiteIcons::Icon& icon : SiteIcons::All())
    table_.push_back(
        {std::string(icon.Path), [&icon](LogoRoutes& routes, const HttpRequest&) { return routes.Icon(icon); }});
}

// The wait of one second in Retry-After agrees with the words for 503 in ReasonOf; change them
// together.
HttpResponse LogoRoutes::Refusal(int status) {
  HttpResponse response = Text(status, std::string(ReasonOf(status)) + "\n");
  if (status == 405) response.AddField("Allow", "GET, HEAD");
  if (status == 503) response.AddField("Retry-After", "1");
  return response;
}

// These are raw header lines, so each must end in its own CRLF. With default-src 'none', a kind of
// content without a directive here is blocked by the browser, and inline scripts and styles are
// blocked too, since only 'self' is allowed for them.
std::string_view LogoRoutes::CommonFields() {
  return "Content-Security-Policy: default-src 'none'; script-src 'self'; style-src 'self'; img-src 'self' data: "
         "blob:; connect-src 'self'; manifest-src 'self'; form-action 'self'; frame-ancestors 'none'; base-uri 'none'\r\n"
         "X-Content-Type-Options: nosniff\r\n"
         "Referrer-Policy: no-referrer\r\n";
}

RouteAnswer LogoRoutes::Answer(const HttpRequest& request) {
  const auto found = std::find_if(table_.begin(), table_.end(), [&](const Route& route) { return route.Path == request.Path; });
  // All unknown paths share the name "other", so that requests for made-up addresses do not each
  // add a route name.
  const std::string_view route = found == table_.end() ? std::string_view("other") : std::string_view(found->Path);
  // Refused before any route: a foreign Host, a method other than GET and HEAD. A refused
  // request's connection is closed after it.
  const auto refuse = [&](int status, std::string reason) {
    HttpResponse response = status == 405 ? Refusal(405) : Text(status, std::move(reason) + "\n");
    response.Close = true;
    return Now(std::move(response), route);
  };
  // Asked of HTTP/1.0 requests too. The host must be settled before any handler runs, because Page
  // builds the page's own address from it.
  if (!request.HasField("Host")) return refuse(400, "a request needs a Host header");
  if (!HostAllowed(request.Field("Host"), settings_)) return refuse(421, ReasonOf(421));
  if (found != table_.end() && found->Post) {
    if (request.Method != "POST") {
      RouteAnswer answer = refuse(405, "only POST is answered here");
      answer.Response.AddField("Allow", "POST");
      return answer;
    }
  } else if (request.Method != "GET" && request.Method != "HEAD") {
    return refuse(405, ReasonOf(405));
  }
  // Only GET and HEAD get this far with an unknown path; a POST to one has had its 405 above.
  // Unlike those refusals, a 404 does not ask for the connection to be closed.
  if (found == table_.end()) return Now(Refusal(404), route);
  return found->Answer(*this, request);
}

// The same state is written as HTML or as JSON. A refused value makes the HTML page a 400, while
// the JSON stays a 200 and carries the refusal in its content.
RouteAnswer LogoRoutes::Page(const HttpRequest& request, bool json) const {
  PageState state = ReadPageState(request.Query, request.Field("Accept-Language"), settings_.MaxDpi);
  // The address of the page for link previews, which want it whole: HTTPS where a trusted
  // proxy says that the request came that way.
  const bool https = FromTrustedProxy(request.Peer, settings_.TrustedProxies) &&
                     EqualIgnoringCase(request.Field("X-Forwarded-Proto"), "https");
  // X-Forwarded-Proto counts only from a trusted proxy, as any client can send that field. The
  // Host has already passed HostAllowed in Answer.
  state.Origin = std::string(https ? "https://" : "http://") + std::string(request.Field("Host"));
  // A refused value is the request's fault; the page that tells it is the answer.
  HttpResponse response = json ? Text(200, PageStateJson(state), "application/json")
                               : Text(state.Refused() ? 400 : 200, PageHtml(state), "text/html; charset=utf-8");
  // The page may be stored but must be checked with the server before it is used again. Vary keeps
  // a cache from giving one reader's language to another, as the language can come from
  // Accept-Language.
  response.AddField("Cache-Control", "no-cache");
  response.AddField("Vary", "Accept-Language");
  response.AddField("Content-Language", std::string(PageWords::Of(state.Language).Code()));
  return Now(std::move(response), json ? PageStatePath : std::string_view("/"));
}

RouteAnswer LogoRoutes::Icon(const SiteIcons::Icon& icon) {
  HttpResponse response;
  response.AddField("Cache-Control", "public, max-age=86400");
  response.ContentType = icon.MediaType;
  const auto answered = [&icon](HttpResponse& with, Result<std::shared_ptr<const std::string>> bytes) {
    // A fresh response, so that a failure does not carry the icon's Cache-Control and stay in
    // browsers for a day.
    if (!bytes) return Text(500, bytes.Message() + "\n");
    with.Body = *bytes;
    return std::move(with);
  };
  // Asking Made first keeps the drawing off the calling thread: Bytes is called here only once the
  // icons are there.
  if (icons_.Made()) return Now(answered(response, icons_.Bytes(icon)), icon.Path);
  // The first of them draws the kit, as a render.
  RouteAnswer answer = Now(Refusal(503), icon.Path);
  answer.Render = [this, &icon, answered, response = std::move(response)]() mutable {
    return answered(response, icons_.Bytes(icon));
  };
  return answer;
}

// The function returned can be run once only, as it moves the response out. It uses metrics_
// through this, so the routes must outlive it.
std::function<HttpResponse()> LogoRoutes::Drawing(HttpResponse response, FileMaker make) {
  return [this, response = std::move(response), make = std::move(make)]() mutable {
    metrics_.CountRenderStart();
    const auto start = std::chrono::steady_clock::now();
    Result<std::shared_ptr<const FinishedFile>> made = make();
    // Counted before the result is looked at, so failed drawings are in the figures too.
    metrics_.CountRender(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    if (!made) return Text(500, made.Message() + "\n");
    const std::shared_ptr<const FinishedFile>& file = *made;
    // This pointer shares ownership of the whole finished file but points at its bytes: nothing is
    // copied, and the file lives until the last response that uses it is gone.
    response.Body = std::shared_ptr<const std::string>(file, &file->Bytes);
    return std::move(response);
  };
}

RouteAnswer LogoRoutes::Member(const HttpRequest& request) {
  // The options and the page's language come in the address, the member's lines in the
  // body, which nothing keeps: not the log, nor a cache, nor the metrics.
  const PageState state = ReadPageState(request.Query, request.Field("Accept-Language"), settings_.MaxDpi);
  const PageWords& words = PageWords::Of(state.Language);
  const auto refused = [](int status, std::string_view reason) {
    HttpResponse response = Text(status, std::string(reason) + "\n");
    response.AddField("Cache-Control", "no-store");
    return Now(std::move(response), MemberPath);
  };
  // Relies on Refused() meaning that Faults or Notes has an entry, since front() of an empty
  // vector is undefined.
  if (state.Refused())
    return refused(400, state.Faults.empty() ? state.Notes.front().Text : state.Faults.front());
  const std::string_view type = request.Field("Content-Type");
  // Only the part before ";" is compared, so "application/x-www-form-urlencoded; charset=UTF-8"
  // passes; without a ";" the whole value is compared.
  if (!EqualIgnoringCase(type.substr(0, type.find(';')), "application/x-www-form-urlencoded"))
    return refused(415, words("The member's lines come as a form (application/x-www-form-urlencoded)"));
  // The body is encoded as a query is, so the same splitter serves, and a malformed %-escape is
  // refused here.
  const Result<QueryParameters> fields = SplitQuery(request.Body);
  if (!fields) return refused(400, words("The form is refused: {1}", {fields.Message()}));
  MemberLines member;
  // Repeated contact fields add up in the order given, while a repeated name or role keeps the
  // last value.
  for (const QueryParameter& field : *fields) {
    const std::string value = field.Value.value_or("");
    if (field.Name == "contact") {
      // A text area's lines, or a field each.
      for (size_t start = 0; start <= value.size();) {
        // For "a\r\n\nb" the rounds start at 0, 3 and 4: "a" loses its "\r", the empty line is
        // skipped, and "b" runs to the end. The next start, 6, is past the size of 5 and ends the
        // loop.
        size_t end = value.find('\n', start);
        if (end == std::string::npos) end = value.size();
        std::string line = value.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty()) member.Contact.push_back(std::move(line));
        start = end + 1;
      }
    } else if (field.Name == "name" || field.Name == "role") {
      (field.Name == "name" ? member.Name : member.Role) = value;
    } else {
      return refused(400, words("The form has no field {1}", {field.Name}));
    }
  }
  // The language of the complaints follows the page, not the logo, whose own language is passed
  // beside it.
  const LogoLanguage told = state.Language == PageLanguage::Bokmal ? LogoLanguage::Local : LogoLanguage::English;
  const LogoOptions options = LimitRequest(state.Query.Logo).Options;
  // Checked now, so that bad lines get their 400 at once and take no heavy job.
  if (Result<void> checked = CheckMemberLines(member, options.Language, told); !checked)
    return refused(400, checked.Message());
  HttpResponse response;
  response.AddField("Cache-Control", "no-store");
  response.AddField("Content-Disposition", "attachment; filename=\"" + std::string(MemberArchiveName) + "\"");
  response.ContentType = "application/zip";
  RouteAnswer answer = Now(Refusal(503), MemberPath);
  answer.Heavy = true;
  // Options and lines are captured by value, because the request's views point into the reader and
  // may be gone when the render runs. It does not go through Drawing, which expects a FinishedFile
  // and not a plain string.
  answer.Render = [this, options, member = std::move(member), response = std::move(response)]() mutable {
    metrics_.CountRenderStart();
    const auto start = std::chrono::steady_clock::now();
    Result<std::string> made = files_.MemberArchive(options, member);
    metrics_.CountRender(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    if (!made) return Text(500, made.Message() + "\n");
    response.Body = std::make_shared<const std::string>(std::move(made).Value());
    return std::move(response);
  };
  return answer;
}

// A stored copy thus lapses when the day changes, at which point the file may be a different one.
std::string LogoRoutes::MaxAge() const {
  return "public, max-age=" + std::to_string(SecondsOfTheDayLeft(settings_.SourceDateEpoch.has_value()));
}

RouteAnswer LogoRoutes::KitFile(const std::string& path, const HttpRequest& request) {
  const Result<LogoQuery> query = ReadLogoQuery(request.Query, settings_.MaxDpi);
  if (!query) return Now(Text(400, query.Message() + "\n"), kKitFileRoute);
  const LogoOptions options = LimitRequest(query->Logo).Options;
  // The name, and with it the tag, comes from the path and options alone, so it is known before
  // anything is drawn.
  LogoFiles::Name name = files_.NameOfKitFile(path, options);
  HttpResponse response;
  response.AddField("ETag", name.ETag);
  response.AddField("Cache-Control", MaxAge());
  // Tested after ETag and Cache-Control are set, so the 304 carries both and renews the stored
  // copy.
  if (TagMatches(request.Field("If-None-Match"), name.ETag)) {
    response.Status = 304;
    return Now(std::move(response), kKitFileRoute);
  }
  // The file keeps its name in the kit.
  response.AddField("Content-Disposition", "attachment; filename=\"" + path.substr(path.rfind('/') + 1) + "\"");
  response.ContentType = KitFileType(path);
  response.Ranges = true;
  if (std::shared_ptr<const FinishedFile> file = files_.Find(name)) {
    response.Body = std::shared_ptr<const std::string>(file, &file->Bytes);
    return Reused(Now(std::move(response), kKitFileRoute));
  }
  RouteAnswer answer = Now(Refusal(503), kKitFileRoute);
  answer.Heavy = true;
  // Beyond the bound the answer goes back without a Render, so the 503 is what the client gets.
  if (files_.HeldBytes() > kHeldBytes) return answer;
  answer.Render = Drawing(std::move(response), [this, path, options, name = std::move(name)] {
    return files_.MakeKitFile(path, options, name);
  });
  return answer;
}

RouteAnswer LogoRoutes::File(const ServedFormatInfo& info, const HttpRequest& request) {
  const Result<LogoQuery> query = ReadLogoQuery(request.Query, settings_.MaxDpi);
  if (!query) return Now(Text(400, query.Message() + "\n"), info.Path);
  const LimitedOptions limited = LimitRequest(query->Logo);
  FileChoices choices(query->Dpi);
  choices.Pixels = query->Pixels;
  choices.BleedMm = query->BleedMm;
  choices.SpotColours = query->Spot;
  LogoFiles::Name name = files_.NameOf(info.Format, limited.Options, choices);
  HttpResponse response;
  response.AddField("ETag", name.ETag);
  response.AddField("Cache-Control", MaxAge());
  // Set before the tag is compared, so that a 304 tells of limited values as well. Several notices
  // are joined with ", ".
  if (!limited.Notices.empty()) {
    std::string told;
    for (const std::string& notice : limited.Notices) told += (told.empty() ? "" : ", ") + notice;
    response.AddField("Zek-Limited", told);
  }
  if (TagMatches(request.Field("If-None-Match"), name.ETag)) {
    response.Status = 304;
    return Now(std::move(response), info.Path);
  }
  response.AddField("Content-Disposition", std::string(query->Inline ? "inline" : "attachment") + "; filename=\"" +
                                               DownloadName(info, *query) + "\"");
  // Set only past the 304, which has no body to describe.
  response.ContentType = info.MediaType;
  response.Ranges = true;
  if (std::shared_ptr<const FinishedFile> file = files_.Find(name)) {
    response.Body = std::shared_ptr<const std::string>(file, &file->Bytes);
    return Reused(Now(std::move(response), info.Path));
  }
  RouteAnswer answer = Now(Refusal(503), info.Path);
  // Depends on the choices as well as the format, so one format can be light at one size and heavy
  // at another.
  answer.Heavy = LogoFiles::IsHeavy(info.Format, choices);
  answer.Short = info.Format == ServedFormat::Svg || info.Format == ServedFormat::Eps || info.Format == ServedFormat::Ps;
  // Heavy files too large for the cache, each held by its slow readers, are bounded: beyond
  // the bound a new one waits for them.
  if (answer.Heavy && files_.HeldBytes() > kHeldBytes) return answer;
  // Everything but the format's entry is captured by value; name is moved last, after the tag and
  // the cache lookup have used it.
  answer.Render = Drawing(std::move(response), [this, &info, options = limited.Options, choices, name = std::move(name)] {
    return files_.Make(info.Format, options, choices, name);
  });
  return answer;
}

}  // namespace zek
