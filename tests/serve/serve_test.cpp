// The server's parts that need no socket: the reading of a query with make's rules and
// wording, the Host check, the cache of finished files and the metrics' text. The routes
// themselves are checked over HTTP (tests/e2e/serve_*.sh).

#include <condition_variable>
#include <mutex>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <thread>

#include "serve/client_address.h"
#include "serve/http_rules.h"
#include "serve/logo_files.h"
#include "serve/metrics.h"
#include "serve/query.h"
#include "serve/render_pool.h"
#include "serve/server.h"
#include "tests/support/run_program.h"

namespace zek {
namespace {

// Checks the server's building blocks by calling them directly, mostly with tables of inputs and
// the exact answers or messages expected. The cache tests make real files and compare shared
// pointers, so they tell a kept file from one made again. The pool tests hold jobs on a condition
// variable until a flag is set, which makes the number of running jobs certain when it is checked.
// Their mutex, flag and counters are declared outside the block that holds the pool, so they
// outlive its jobs, and the flag must be set before that block ends.
TEST(LogoQuery, ReadsMakesNamesWordsAndNumbers) {
  // One query covers the lenient side of the reading: "colors" for colours, BW in capitals, plus
  // signs as blanks around the radius, a decimal comma, and %31%2e5 for "1.5". The empty parts
  // left by the two ampersands at the end are passed over.
  const Result<LogoQuery> query =
      ReadLogoQuery("language=2&colors=BW&radius=+2,5+&x=-3&y=%31%2e5&dpi=72&inline=1&&", 600);
  ASSERT_TRUE(query) << query.Message();
  EXPECT_EQ(query->Logo.Language, LogoLanguage::Local);
  EXPECT_EQ(query->Logo.Colours, LogoColours::BlackWhite);
  EXPECT_FLOAT_EQ(query->Logo.Radius, 2.5f);
  EXPECT_FLOAT_EQ(query->Logo.X, -3);  // limited later, as make limits it
  EXPECT_FLOAT_EQ(query->Logo.YFromTop, 1.5f);
  EXPECT_EQ(query->Dpi, 72);
  EXPECT_TRUE(query->Inline);

  const Result<LogoQuery> defaults = ReadLogoQuery("", 600);
  ASSERT_TRUE(defaults);
  // QueryOf writes all values out, defaults included, in a fixed order and under the table's own
  // spelling of the names.
  EXPECT_EQ(QueryOf(*defaults), "language=1&colours=colour&radius=5&x=10.5&y=14.5&dpi=300");
  // The default of 300 gives way to a lower server limit instead of being refused, unlike a dpi
  // that the query itself asks for.
  EXPECT_EQ(ReadLogoQuery("", 100)->Dpi, 100);
}

// A flag's value follows the command line's rule: alone it is on, and yes/no, true/false,
// on/off and 1/0 are taken in any letter case.
TEST(LogoQuery, FlagsTakeTheCommandLinesValues) {
  const struct {
    const char* query;
    bool on;
  } cases[] = {{"mark", true},      {"mark=1", true},  {"mark=TRUE", true}, {"mark=Yes", true}, {"mark=on", true},
               {"mark=0", false},   {"mark=false", false}, {"mark=NO", false}, {"mark=Off", false}};
  for (const auto& c : cases) {
    // Adding 4 to the pointer skips the word "mark", so the same ending is tried on three flags:
    // "mark=NO" becomes "mark=NO&spot=NO&inline=NO", and a bare "mark" becomes "mark&spot&inline".
    // Each entry of the table must therefore start with that four-letter name.
    const Result<LogoQuery> query = ReadLogoQuery(std::string(c.query) + "&spot" + (c.query + 4) + "&inline" + (c.query + 4), 600);
    ASSERT_TRUE(query) << c.query << ": " << query.Message();
    EXPECT_EQ(query->Logo.Mark, c.on) << c.query;
    EXPECT_EQ(query->Spot, c.on) << c.query;
    EXPECT_EQ(query->Inline, c.on) << c.query;
  }
  const Result<LogoQuery> named = ReadLogoQuery("language=NB&background=navy", 600);
  ASSERT_TRUE(named) << named.Message();
  EXPECT_EQ(named->Logo.Language, LogoLanguage::Local);
  // The colour name navy stands for red 0, green 0 and blue 0x80.
  EXPECT_EQ(named->Logo.Ground, (LogoGround{true, 0, 0, 0x80}));
}

// serve's help names every file that the server answers.
TEST(ServedFiles, TheHelpNamesEach) {
  const test::RunResult help = test::RunProgramWith({"serve", "--help"}, ".");
  ASSERT_EQ(help.status, 0);
  // The loop goes over the server's own table, so a format added there is checked against the help
  // without a change here.
  for (const ServedFormatInfo& info : ServedFormats)
    EXPECT_NE(help.output.find(std::string(info.Path)), std::string::npos) << info.Path;
}

// The query is split and read as make reads its words: what make would refuse (a value
// that holds another parameter, a name without a value, a blank one) is refused here with
// the same reason, never read as another value.
TEST(LogoQuery, RefusesWithMakesReasons) {
  // The query is split before it is decoded: in "radius=3%26radius=7" the escaped ampersand
  // belongs to the value and starts no second parameter. A name ends at its first equals sign,
  // hence the value "3=7". Names are matched in their exact letter case, unlike the words of a
  // value, and a message uses the table's spelling even when "colors" was written.
  const struct {
    const char* query;
    const char* reason;
  } cases[] = {
      {"radius=5cm", "radius takes a number of cm, not \"5cm\""},
      {"radius=3=7", "radius takes a number of cm, not \"3=7\""},
      {"radius=3%26radius=7", "radius takes a number of cm, not \"3&radius=7\""},
      {"radius=3;x=7", "radius takes a number of cm, not \"3;x=7\""},
      {"radius", "radius needs a value"},
      {"radius=", "radius needs a value"},
      {"colors=+", "colours needs a value"},
      {"?radius=4", "unknown parameter \"?radius\"; did you mean radius?"},
      {"radus=4", "unknown parameter \"radus\"; did you mean radius?"},
      {"radius=4&radius=4", "radius is given twice"},
      {"colors=bw&colours=bw", "colours is given twice"},
      {"radius=1,000", "radius takes a number of cm, and \"1,000\" could be 1000 or 1.000: write it without the "
                       "comma, or with a point"},
      {"x=inf", "x takes a number of cm, not \"inf\""},
      {"y=0x10", "y takes a number of cm, not \"0x10\""},
      {"language=english", "language takes 1 or en, 2 or nb, not \"english\""},
      {"colours=grey", "colours takes bw, colour, black, white or reversed, not \"grey\""},
      {"dpi=2401", "dpi takes a whole number from 10 to 2400, not \"2401\""},
      {"dpi=%2B300", "dpi takes a whole number from 10 to 2400, not \"+300\""},
      {"dpi=601", "dpi 601 is above this server's 600"},
      {"format=svg", "unknown parameter \"format\""},
      {"inline=shown", "inline takes yes or no (or 1 or 0, true or false, on or off), not \"shown\""},
      {"mark=", "mark needs a value"},
      {"radius=%zz", "the query has a malformed %-escape: \"%zz\""},
      {"radius=5%2", "the query has a malformed %-escape: \"%2\""},
      {"Radius=1", "unknown parameter \"Radius\"; did you mean radius?"},
  };
  for (const auto& c : cases) {
    const Result<LogoQuery> query = ReadLogoQuery(c.query, 600);
    // The test stops at a query that was accepted, since there would be no reason to compare.
    ASSERT_FALSE(query) << c.query;
    EXPECT_EQ(query.Message(), c.reason) << c.query;
  }
}

TEST(HttpRules, ARangeIsOneRunOfTheFileOrTheWholeFile) {
  // The file is taken to be 1000 bytes long. "bytes=-10" means its last ten, from 990;
  // "bytes=990-5000" is cut at the end and leaves 10 bytes. The runs 0-9, 10-19 and 5-12 join to
  // 0-19, a length of 20. A start at or past the end, or a suffix of no bytes, is unsatisfiable,
  // while a field that cannot be read gives no range at all.
  const struct {
    const char* field;
    std::optional<ByteRange> range;  // nothing: the whole file
  } cases[] = {
      {"bytes=0-99", ByteRange{0, 100}},
      {"bytes=900-", ByteRange{900, 100}},
      {"bytes=-10", ByteRange{990, 10}},
      {"bytes=-5000", ByteRange{0, 1000}},
      {"bytes=990-5000", ByteRange{990, 10}},
      {"bytes=0-9, 10-19,5-12", ByteRange{0, 20}},  // overlapping and touching runs merge
      {"bytes=0-9,20-29", std::nullopt},             // two runs
      {"bytes=0-,0-,0-,0-,0-,0-,0-,0-,0-,0-,0-,0-,0-,0-,0-,0-,0-", std::nullopt},  // more than 16
      {"bytes=1000-", ByteRange{0, 0, true}},
      {"bytes=-0", ByteRange{0, 0, true}},
      {"bytes=5-1", std::nullopt},
      {"bytes=a-b", std::nullopt},
      {"bytes=", std::nullopt},
      {"pages=1-2", std::nullopt},
      {"bytes=99999999999999999999-", std::nullopt},
  };
  for (const auto& c : cases) {
    const std::optional<ByteRange> range = RangeOf(c.field, 1000);
    // Once both are known to be set or unset together, one check of range is enough before either
    // is dereferenced.
    ASSERT_EQ(range.has_value(), c.range.has_value()) << c.field;
    if (!range) continue;
    EXPECT_EQ(range->Unsatisfiable, c.range->Unsatisfiable) << c.field;
    // An unsatisfiable range has no meaningful start or length, so neither is compared.
    if (range->Unsatisfiable) continue;
    EXPECT_EQ(range->First, c.range->First) << c.field;
    EXPECT_EQ(range->Length, c.range->Length) << c.field;
  }
}

TEST(HttpRules, HostFieldsAndPaths) {
  // These are checks of form alone. An empty field and a colon without a port are well formed,
  // though HostAllowed may still refuse them.
  for (const char* host : {"localhost", "localhost:8080", "127.0.0.1:1", "[::1]", "[::1]:65535", "logo.example.org", "",
                           "localhost:"})
    EXPECT_TRUE(HostFieldWellFormed(host)) << host;
  // A port must be a number no greater than 65535, an IPv6 address needs its closing bracket with
  // nothing but a port after it, and blanks, slashes and at signs have no place in a host.
  for (const char* host : {"localhost:abc", "localhost:99999", "localhost:123456", "[::1", "[::1]x", "[g::1]",
                           "a b", "a/b", "local\thost", "a@b", "a:1:2"})
    EXPECT_FALSE(HostFieldWellFormed(host)) << host;

  // With false as the second argument a plus sign stays a plus sign. The cut-off %2 is left as it
  // stands, and %00 becomes a real zero byte. The expected string needs its length, 9 + 1 + 3 =
  // 13, because a plain literal would end at that byte.
  EXPECT_EQ(UrlDecoded("/logo.svg%00+%2", false), std::string("/logo.svg\0+%2", 13));

  // The scheme is matched in any letter case, and a missing path becomes "/". A target with a user
  // name, without a host, with a query straight after the host or with another scheme is not
  // split, nor is one that is a path already.
  const struct {
    const char* target;
    std::optional<std::pair<std::string_view, std::string_view>> split;
  } targets[] = {
      {"http://logo.example.org/logo.svg?radius=4", {{"logo.example.org", "/logo.svg?radius=4"}}},
      {"HTTPS://[::1]:8080", {{"[::1]:8080", "/"}}},
      {"http://localhost:8080/", {{"localhost:8080", "/"}}},
      {"/logo.svg", std::nullopt},
      {"ftp://localhost/logo.svg", std::nullopt},
      {"http://user@localhost/", std::nullopt},
      {"http:///logo.svg", std::nullopt},
      {"http://localhost?radius=4", std::nullopt},
      {"*", std::nullopt},
  };
  for (const auto& c : targets) {
    const std::optional<AbsoluteTarget> absolute = AbsoluteFormOf(c.target);
    ASSERT_EQ(absolute.has_value(), c.split.has_value()) << c.target;
    if (!absolute) continue;
    EXPECT_EQ(absolute->Authority, c.split->first) << c.target;
    EXPECT_EQ(absolute->OriginForm, c.split->second) << c.target;
  }
}

TEST(HostCheck, TakesTheAddressLocalhostAndAllowedNamesOnly) {
  ServerSettings settings;
  settings.Host = "127.0.0.1";
  settings.AllowedHosts = {"Logo.Example.org"};
  // The port plays no part, letter case is ignored on both sides, and the final dot of a fully
  // written name is allowed.
  for (const char* host : {"127.0.0.1", "127.0.0.1:8080", "localhost", "LocalHost:1", "localhost.", "logo.example.org",
                           "LOGO.example.org:443"})
    EXPECT_TRUE(HostAllowed(host, settings)) << host;
  // Names are compared whole, so neither "localhost.evil.example" nor "logo.example.org.evil"
  // passes for the name it begins with. The empty field is refused here although it is well
  // formed.
  for (const char* host : {"", ":8080", "127.0.0.2", "[::1]", "evil.example", "localhost.evil.example",
                           "logo.example.org.evil", "[127.0.0.1"})
    EXPECT_FALSE(HostAllowed(host, settings)) << host;

  // The address "::" means that the server listens on all its addresses, so a Host field may then
  // hold any address literal.
  settings.Host = "::";
  settings.AllowedHosts.clear();
  for (const char* host : {"[::1]:8080", "192.0.2.7", "[2001:db8::1]", "localhost"})
    EXPECT_TRUE(HostAllowed(host, settings)) << host;
  // Even then a name has to be localhost or on the list, which was emptied above.
  EXPECT_FALSE(HostAllowed("rebound.example", settings));
}

// X-Forwarded-For is believed only from a trusted proxy, and only as far as the proxies
// wrote it: from its end, past the trusted proxies, to the first address that is none.
TEST(ClientAddress, BelievesOnlyWhatTrustedProxiesAdded) {
  const std::vector<std::string> trusted = {"127.0.0.1", "::1", "10.0.0.2"};
  const struct {
    const char* peer;
    std::vector<std::string> forwarded;
    const char* client;
  } cases[] = {
      {"127.0.0.1", {"203.0.113.7"}, "203.0.113.7"},
      {"::ffff:127.0.0.1", {"203.0.113.7"}, "203.0.113.7"},
      {"127.0.0.1", {"6.6.6.6, 203.0.113.7"}, "203.0.113.7"},  // the first one the client wrote
      {"127.0.0.1", {"6.6.6.6", "203.0.113.7, 10.0.0.2"}, "203.0.113.7"},
      {"::1", {"2001:db8::5"}, "2001:db8::5"},
      {"192.0.2.9", {"203.0.113.7"}, "192.0.2.9"},  // not a proxy of ours
      {"127.0.0.1", {}, "127.0.0.1"},
      {"127.0.0.1", {"evil\" 200 0"}, "127.0.0.1"},
      {"127.0.0.1", {"203.0.113.7, nonsense"}, "127.0.0.1"},
      {"127.0.0.1", {"10.0.0.2, ::1"}, "127.0.0.1"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ClientAddress(c.peer, c.forwarded, trusted), c.client) << c.peer << " " << ::testing::PrintToString(c.forwarded);
  // With no trusted proxies the header counts for nothing, even from the local machine.
  EXPECT_EQ(ClientAddress("127.0.0.1", {"203.0.113.7"}, {}), "127.0.0.1");
}

// Makes the options of a default request with another radius, passed through LimitRequest as the
// cache expects them. Different radii within the limits give different files, which is how the
// tests below fill the cache.
LogoOptions LimitedOptions(float radius) {
  LogoRequest request;
  request.Radius = radius;
  return LimitRequest(request).Options;
}

TEST(LogoFilesCache, KeepsWhatItMadeUnderItsETag) {
  LogoFiles files(1700000000, 1u << 20);
  const LogoOptions options = LimitedOptions(2);
  // Find makes nothing: until Make has run, the answer is a null pointer.
  EXPECT_EQ(files.Find(ServedFormat::Svg, options, 300), nullptr);
  const Result<std::shared_ptr<const FinishedFile>> made = files.Make(ServedFormat::Svg, options, 300);
  ASSERT_TRUE(made) << made.Message();
  EXPECT_EQ((*made)->ETag, files.ETagOf(ServedFormat::Svg, options, 300));
  // The pointers are compared, not the bytes, so this shows that the very file made before is
  // handed out.
  EXPECT_EQ(files.Find(ServedFormat::Svg, options, 300), *made);
  // The dpi matters only where there is a PNG.
  EXPECT_EQ(files.Find(ServedFormat::Svg, options, 72), *made);
  EXPECT_NE(files.ETagOf(ServedFormat::Png, options, 72), files.ETagOf(ServedFormat::Png, options, 300));
  EXPECT_NE(files.ETagOf(ServedFormat::Svg, LimitedOptions(3), 300), (*made)->ETag);
  // The constructor's first argument goes into the ETag, so the same options give another tag when
  // it differs.
  EXPECT_NE(LogoFiles(0, 1u << 20).ETagOf(ServedFormat::Svg, options, 300), (*made)->ETag);
}

TEST(LogoFilesCache, ForgetsTheLeastRecentlyUsedBeyondItsSize) {
  // Room for eight of the SVGs with their keys in the light files' three quarters, not
  // for twelve.
  size_t largest = 0;
  // This first cache serves to measure the largest of the twelve files, from which the size of the
  // tested cache is worked out.
  LogoFiles sizing(0, 1u << 20);
  for (int i = 1; i <= 12; ++i)
    largest = std::max(largest, (*sizing.Make(ServedFormat::Svg, LimitedOptions(i * 0.5f), 300))->Bytes.size());
  // The factor 4/3 makes the light files' three quarters come to eight entries. Were the largest
  // file 3072 bytes, an entry would be 4096, the whole cache 43690 bytes and the light part about
  // 32768, which is 8 times 4096.
  LogoFiles files(0, 8 * (largest + 1024) * 4 / 3);
  for (int i = 1; i <= 12; ++i) ASSERT_TRUE(files.Make(ServedFormat::Svg, LimitedOptions(i * 0.5f), 300));
  // The files were made from 0.5 cm up to 6 cm, so the smallest radius is the one longest unused
  // and the largest the newest.
  EXPECT_EQ(files.Find(ServedFormat::Svg, LimitedOptions(0.5f), 300), nullptr);
  EXPECT_NE(files.Find(ServedFormat::Svg, LimitedOptions(6), 300), nullptr);
  // Heavy files, more than the whole cache holds, push out none of the light ones.
  ASSERT_TRUE(LogoFiles::IsHeavy(ServedFormat::Png, 600));
  size_t heavy = 0;
  // Each step of 0.001 cm gives a new radius, so each PNG is a new entry. They go on until they
  // add up to ten entries' worth, far above the quarter that the light files leave.
  for (int i = 1; heavy < 10 * (largest + 1024); ++i)
    heavy += (*files.Make(ServedFormat::Png, LimitedOptions(0.1f + i * 0.001f), 600))->Bytes.size();
  EXPECT_NE(files.Find(ServedFormat::Svg, LimitedOptions(6), 300), nullptr);
  EXPECT_EQ(files.Find(ServedFormat::Png, LimitedOptions(0.101f), 600), nullptr);
}

TEST(LogoFilesCache, SharesAFileTooLargeForItWhileItIsHeld) {
  // A cache of 16 KiB is meant to be too small to keep this SVG, so whatever Find returns must
  // come from the copy that the test holds.
  LogoFiles files(0, 16 * 1024);
  const LogoOptions options = LimitedOptions(4);
  Result<std::shared_ptr<const FinishedFile>> made = files.Make(ServedFormat::Svg, options, 300);
  ASSERT_TRUE(made);
  // Bytes still in use by a caller count as held, even when the cache does not keep the file
  // itself.
  EXPECT_GE(files.HeldBytes(), (*made)->Bytes.size());
  EXPECT_EQ(files.Find(ServedFormat::Svg, options, 300), *made);
  // Assigning an empty pointer gives up the test's hold on the file. As nothing else holds it, the
  // file is gone, Find has nothing to return and the count of held bytes goes back to zero.
  made = Result<std::shared_ptr<const FinishedFile>>(std::shared_ptr<const FinishedFile>());
  EXPECT_EQ(files.Find(ServedFormat::Svg, options, 300), nullptr);
  EXPECT_EQ(files.HeldBytes(), 0u);
}

TEST(MetricsText, CountsRequestsAndACumulativeHistogram) {
  Metrics metrics;
  // Counted by two loops, told as one.
  metrics.CountRequest("/logo.svg", 200, 0);
  // The last argument tells the loop that counts, here 3 against 0 above. The text adds both up,
  // so the line for this route and status reads 2.
  metrics.RequestCounter("/logo.svg", 200, 3).Add();
  metrics.CountRequest("other", 404);
  metrics.CountRenderStart();
  metrics.CountRenderStart();
  // The buckets are cumulative: 0.002 s is counted from le="0.0025" on, 0.3 s joins it from
  // le="0.5", and 9 s lies above the 5 s bucket and shows up in +Inf alone. The sum is 0.002 + 0.3
  // + 9 = 9.302. Three ends against two starts must still read as 0 in progress, not as a negative
  // number.
  metrics.CountRender(0.002);
  metrics.CountRender(0.3);
  metrics.CountRender(9);
  const std::string text = metrics.Text();
  for (const char* line :
       {"zek_logo_requests_total{route=\"/logo.svg\",status=\"200\"} 2\n",
        "zek_logo_requests_total{route=\"other\",status=\"404\"} 1\n",
        "zek_logo_render_seconds_bucket{le=\"0.001\"} 0\n", "zek_logo_render_seconds_bucket{le=\"0.0025\"} 1\n",
        "zek_logo_render_seconds_bucket{le=\"0.5\"} 2\n", "zek_logo_render_seconds_bucket{le=\"5\"} 2\n",
        "zek_logo_render_seconds_bucket{le=\"+Inf\"} 3\n", "zek_logo_render_seconds_count 3\n",
        "zek_logo_render_seconds_sum 9.302000\n", "zek_logo_renders_in_progress 0\n"})
    EXPECT_NE(text.find(line), std::string::npos) << line << "\nin\n" << text;
  // What the process holds, which is never nothing.
  EXPECT_EQ(text.find("zek_logo_memory_resident_bytes 0\n"), std::string::npos);
  // The check above would also hold if the line were absent, so its presence is checked as well.
  EXPECT_NE(text.find("zek_logo_memory_resident_bytes "), std::string::npos);
  EXPECT_NE(text.find("zek_logo_memory_allocator_free_bytes "), std::string::npos);
}


TEST(RenderPool, HeavyJobsTakeTheirShareAndLightOnesTheRest) {
  std::mutex mutex;
  std::condition_variable changed;
  int heavyRunning = 0, heavyMost = 0, lightDone = 0;
  bool release = false;
  {
    // The second argument is how long a job may wait before it is given up; 30 seconds keeps that
    // from happening while the test holds the heavy lane.
    RenderPool pool(3, std::chrono::seconds(30));
    ASSERT_EQ(RenderPool::HeavyShare(3), 1);
    EXPECT_EQ(RenderPool::HeavyShare(15), 4);
    // These jobs name no client, so the share of a single client does not turn them away and all
    // six compete for the one heavy thread.
    for (int i = 0; i < 6; ++i)
      (void)pool.Submit(
          [&] {
            std::unique_lock lock(mutex);
            // The highest number running at once is noted under the mutex. The wait below lets go
            // of the mutex, so a second heavy job could get this far and would be seen.
            heavyMost = std::max(heavyMost, ++heavyRunning);
            changed.notify_all();
            changed.wait(lock, [&] { return release; });
            --heavyRunning;
          },
          [] {}, RenderPool::Lane::Heavy);
    for (int i = 0; i < 20; ++i)
      (void)pool.Submit([&] {
        const std::lock_guard lock(mutex);
        ++lightDone;
        changed.notify_all();
      }, [] {});
    // Light jobs go first, so the heavy lane's one may start only once they have all ended.
    std::unique_lock lock(mutex);
    // The time limit turns a pool that starves one of its lanes into a failed check instead of a
    // test that hangs.
    EXPECT_TRUE(changed.wait_for(lock, std::chrono::seconds(10),
                                 [&] { return lightDone == 20 && heavyRunning == 1; }));
    EXPECT_EQ(heavyMost, 1);
    // Without this the held job would wait for ever and the pool could not end. The lock, declared
    // after the pool, is destroyed before it, so the job can take the mutex again while the pool
    // shuts down.
    release = true;
    changed.notify_all();
  }
  // This is read without the mutex, which relies on no job still running once the pool has been
  // destroyed.
  EXPECT_EQ(heavyRunning, 0);
}

// Waits, for ten seconds at most, until `done` holds.
template <typename Done>
bool Eventually(Done done) {
  for (int i = 0; i < 10000 && !done(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  // The condition is asked once more for the answer, so it must be one that can be called again
  // after it has held.
  return done();
}

TEST(RenderPool, AClientBeyondItsShareOfHeavyJobsIsRefusedAndOthersStillRun) {
  // A client gets fewer than the heavy threads where there are enough of them, and never less than
  // one: 15 threads have 4 heavy ones, of which one client may use 3.
  for (const auto& [threads, perClient] : {std::pair{1, 1}, {2, 1}, {4, 1}, {8, 1}, {12, 2}, {15, 3}})
    EXPECT_EQ(RenderPool::HeavyPerClient(threads), perClient) << threads << " threads";
  std::mutex mutex;
  std::condition_variable changed;
  int running = 0;
  bool release = false, otherRan = false, otherExpired = false;
  // The body of the first client's jobs: each counts itself as running and then stays on its
  // thread until release is set.
  const auto held = [&] {
    std::unique_lock lock(mutex);
    ++running;
    changed.notify_all();
    changed.wait(lock, [&] { return release; });
    --running;
  };
  {
    RenderPool pool(12, std::chrono::seconds(30));  // three heavy threads, two for a client
    int taken = 0;
    // Submit answers at once whether the job is taken, and each true adds one. Of the six, two are
    // taken and four refused while the first two still run or wait.
    for (int i = 0; i < 6; ++i) taken += pool.Submit(held, [] {}, RenderPool::Lane::Heavy, "192.0.2.1");
    EXPECT_EQ(taken, 2);
    // Neither light jobs nor heavy ones of no client count for it.
    EXPECT_TRUE(pool.Submit([] {}, [] {}, RenderPool::Lane::Light, "192.0.2.1"));
    EXPECT_EQ(pool.HeavyClients(), 1u);
    // Another client's heavy job finds its thread while the first client's are held.
    EXPECT_TRUE(pool.Submit(
        [&] {
          const std::lock_guard lock(mutex);
          otherRan = true;
          changed.notify_all();
        },
        [&] { otherExpired = true; }, RenderPool::Lane::Heavy, "2001:db8::7"));
    {
      std::unique_lock lock(mutex);
      // Both parts must hold together: the other client's job has run while the first client's two
      // are still held, so it did not have to wait for them.
      EXPECT_TRUE(changed.wait_for(lock, std::chrono::seconds(10), [&] { return otherRan && running == 2; }));
      EXPECT_FALSE(otherExpired);
      // The braces end the lock here. The held jobs need the mutex to finish, and the polling
      // below would otherwise wait in vain.
      release = true;
      changed.notify_all();
    }
    // Once its jobs are done the client is forgotten, and may ask again.
    EXPECT_TRUE(Eventually([&] { return pool.HeavyClients() == 0; }));
    EXPECT_TRUE(pool.Submit([] {}, [] {}, RenderPool::Lane::Heavy, "192.0.2.1"));
  }
  EXPECT_EQ(running, 0);
}

TEST(RenderPool, AHeavyJobGivenUpFreesItsClientsShare) {
  std::mutex mutex;
  std::condition_variable changed;
  bool release = false;
  int expired = 0;
  {
    // A wait of one second is short enough for a queued job to be given up during the test.
    RenderPool pool(2, std::chrono::seconds(1));  // one heavy thread, one job a client
    // This job takes the single heavy thread and keeps it until release is set, so the other heavy
    // jobs can only queue.
    ASSERT_TRUE(pool.Submit(
        [&] {
          std::unique_lock lock(mutex);
          changed.wait(lock, [&] { return release; });
        },
        [] {}, RenderPool::Lane::Heavy, "192.0.2.1"));
    const auto waiter = [&] {
      // The second function is what the pool calls when it gives a job up; it runs outside the
      // test's own thread, hence the lock around the counter.
      return pool.Submit([] {}, [&] {
        const std::lock_guard lock(mutex);
        ++expired;
        changed.notify_all();
      }, RenderPool::Lane::Heavy, "192.0.2.2");
    };
    ASSERT_TRUE(waiter());
    // A job that waits in the queue counts towards its client's share just as a running one does,
    // so the second is refused.
    EXPECT_FALSE(waiter());
    {
      std::unique_lock lock(mutex);
      // The job is given up after about a second; ten seconds leave room for a slow machine.
      EXPECT_TRUE(changed.wait_for(lock, std::chrono::seconds(10), [&] { return expired == 1; }));
    }
    // Given up, its job no longer counts: the client's next is taken.
    EXPECT_TRUE(waiter());
    // The first client's job is still on its thread, so its share of one remains used.
    EXPECT_FALSE(pool.Submit([] {}, [] {}, RenderPool::Lane::Heavy, "192.0.2.1"));
    {
      const std::lock_guard lock(mutex);
      // The flag is set under the mutex so that the held job cannot miss it between its check and
      // its wait. It has to be set before the block ends, or the pool would have a job that never
      // finishes.
      release = true;
    }
    changed.notify_all();
  }
}

}  // namespace
}  // namespace zek
