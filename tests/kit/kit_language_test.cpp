// The kit in the language of its wording: a Bokmål kit's README says nothing in English
// (every text of it is in the catalogue, those of a member's items too), and its lines
// keep to their width in characters, whatever bytes the letters take.
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <sstream>
#include <string>

#include "kit/kit_files.h"
#include "kit/member_items.h"
#include "logo/option_rules.h"
#include "logo/render.h"

namespace zek {
namespace {

std::string Readme(LogoLanguage language) {
  LogoRequest request;
  request.Language = language;
  const std::int64_t epoch = 1700000000;
  MemberLines member;
  member.Name = "Kari Nordmann";
  const Result<std::vector<KitFile>> files =
      MakeKitFiles(LimitRequest(request).Options, SettingsOfDate(&epoch), epoch, member);
  EXPECT_TRUE(files) << (files ? "" : files.Message());
  if (!files) return {};
  for (const KitFile& file : *files)
    if (file.Path == "README.TXT") return file.Bytes;
  ADD_FAILURE() << "no README.TXT";
  return {};
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

size_t Characters(const std::string& utf8) {
  size_t count = 0;
  for (const char c : utf8) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return count;
}

TEST(KitLanguage, BokmalReadmeSaysNothingInEnglish) {
  const std::vector<std::string> english = Lines(Readme(LogoLanguage::English));
  const std::vector<std::string> bokmal = Lines(Readme(LogoLanguage::Local));
  const std::set<std::string> said(english.begin(), english.end());
  ASSERT_FALSE(bokmal.empty());
  EXPECT_EQ(bokmal[2], "KORVALDS FELLANDSUNIVERSITET");
  for (const std::string& line : bokmal) {
    EXPECT_LE(Characters(line), 78u) << line;
    // The files' paths stand unindented, and are the same in every language.
    const bool path = !line.empty() && line[0] != ' ' && line.find_first_of("/*") != std::string::npos;
    if (line.empty() || path) continue;
    EXPECT_FALSE(said.contains(line)) << "in English: " << line;
  }
}

}  // namespace
}  // namespace zek
