#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "serve/http_message.h"
#include "serve/logo_files.h"
#include "serve/metrics.h"
#include "serve/server_settings.h"
#include "serve/site_icons.h"

namespace zek {

// What the server answers, whatever engine carries the requests: the page, its style sheet
// and script, the files, /healthz and /metrics, as one table of paths, and the checks that
// come before any route (the Host, the method, a body).
class LogoRoutes {
 public:
  LogoRoutes(const ServerSettings& settings, Metrics& metrics);

  // The answer to a request that the engine has read whole.
  RouteAnswer Answer(const HttpRequest& request);

  // The answer to a request that could not be read (400, 413, 414, 431) or that finds the
  // server full (503): its status and reason.
  static HttpResponse Refusal(int status);

  // The fields that every answer carries, as the header writes them ("Name: value\r\n"...).
  static std::string_view CommonFields();

  LogoFiles& Files() { return files_; }

 private:
  using Handler = std::function<RouteAnswer(LogoRoutes&, const HttpRequest&)>;
  struct Route {
    std::string Path;
    Handler Answer;
    bool Post = false;  // answers POST alone, not GET and HEAD
  };

  RouteAnswer Page(const HttpRequest& request, bool json) const;
  RouteAnswer Icon(const SiteIcons::Icon& icon);
  RouteAnswer File(const ServedFormatInfo& info, const HttpRequest& request);
  RouteAnswer KitFile(const std::string& path, const HttpRequest& request);
  RouteAnswer Member(const HttpRequest& request);
  // The render that makes a file with `make` and answers it with `response`, timed.
  using FileMaker = std::function<Result<std::shared_ptr<const FinishedFile>>()>;
  std::function<HttpResponse()> Drawing(HttpResponse response, FileMaker make);
  // The files' Cache-Control: until they change.
  std::string MaxAge() const;

  const ServerSettings& settings_;
  Metrics& metrics_;
  LogoFiles files_;
  SiteIcons icons_;
  std::vector<Route> table_;
};

}  // namespace zek
