#include "fonts/glyph_outlines.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace zek::test {
namespace {

// Threads that ask for the glyphs of their own texts at once, each glyph read the first
// time one of them needs it, all see the glyphs that the whole font has afterwards.
TEST(GlyphOutlines, GlyphsReadOnDemandOnManyThreadsAreTheFonts) {
  constexpr int kThreads = 8;
  struct Seen {
    size_t elements = 0;
    double advance = 0;
  };
  std::vector<std::vector<Seen>> seen(kThreads);
  std::vector<std::string> texts(kThreads);
  for (int t = 0; t < kThreads; ++t)
    for (int code = 32 + t; code < 256; code += 3) texts[t] += static_cast<char>(code);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([t, &texts, &seen] {
      const FontGlyphs& glyphs = GlyphsFor(Font::HelveticaBoldOblique, texts[t]);
      for (const char c : texts[t]) {
        const FontGlyphs::Glyph& glyph = glyphs.glyphs[static_cast<unsigned char>(c)];
        seen[t].push_back({glyph.outline.size(), glyph.advance});
      }
    });
  for (std::thread& thread : threads) thread.join();
  const FontGlyphs& whole = GlyphsOf(Font::HelveticaBoldOblique);
  EXPECT_GT(whole.glyphs[static_cast<unsigned char>('Z')].outline.size(), 3u);
  for (int t = 0; t < kThreads; ++t)
    for (size_t i = 0; i < texts[t].size(); ++i) {
      const FontGlyphs::Glyph& glyph = whole.glyphs[static_cast<unsigned char>(texts[t][i])];
      EXPECT_EQ(seen[t][i].elements, glyph.outline.size()) << texts[t][i];
      EXPECT_EQ(seen[t][i].advance, glyph.advance) << texts[t][i];
    }
}

}  // namespace
}  // namespace zek::test
