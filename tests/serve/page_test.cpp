// The page as the server writes it, without a browser: what it keeps and tells of a
// request's options, in which language, and what the script is given after a change.

#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>

#include "base/markup_text.h"
#include "logo/option_table.h"
#include "logo/option_table.h"
#include "serve/page.h"

namespace zek {
namespace {

// Builds the logo page from a query string, an Accept-Language text and the server's highest dots
// per inch, and checks the text that comes out. ReadPageState turns the three into a state, which
// PageHtml writes as the page and PageStateJson as the data for the script. Has is a plain
// substring search, so the expected fragments fix attribute order, spacing and escaping as well as
// wording. The tests share no state; where one has a table of queries, a fresh page state is read
// for each.
bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// The page's form is the query's options of the option table (logo/option_table.h): each
// field is named as the query names it, every option with a label has its field, and a
// refused value is told by the table's label.
TEST(Page, TheFormHoldsTheTablesOptions) {
  const std::string page = PageHtml(ReadPageState("", "", 600));
  // The options' form alone: the member's form beside it takes their lines.
  const size_t form = page.find("<form id=\"options\"");
  // Were the form's tag not found, form would be npos and substr would throw, so the test cannot
  // pass on an empty text.
  const std::string html = page.substr(form, page.find("</form>", form) - form);
  std::set<std::string> fields, labelled;
  // Group 2 is the name, whether the field carries it as name or as data-name. The radio buttons
  // of one option share a name and fall together in the set.
  const std::regex named("<input[^>]* (data-)?name=\"([a-z-]+)\"");
  for (std::sregex_iterator i(html.begin(), html.end(), named), end; i != end; ++i) fields.insert((*i)[2]);
  fields.erase("lang");  // the page's own language, no option of the logo
  for (const OptionDescription& entry : AllOptions()) {
    if ((entry.Uses & UsedByQuery) == 0 || entry.Label.empty()) continue;
    const std::string name(entry.Name);
    labelled.insert(name);
    // The value "bad!" suits none of these options, so each has to show a note that begins with
    // its own label.
    const std::string refused = PageHtml(ReadPageState(name + "=bad!", "", 600));
    EXPECT_TRUE(Has(refused, "id=\"" + name + "-note\">" + std::string(entry.Label) + ": ")) << name;
  }
  // Equality of the sets checks both ways: a labelled option without a field fails, and so does a
  // field that the table does not label.
  EXPECT_EQ(fields, labelled);
}

TEST(Page, ARefusedValueKeepsEveryOtherChoiceAndIsToldBesideItsField) {
  // Only the radius is at fault here. The other four values must come back in their fields as they
  // were given.
  const PageState state = ReadPageState("language=2&colours=bw&radius=abc&x=3&dpi=150", "", 600);
  ASSERT_TRUE(state.Refused());
  const std::string html = PageHtml(state);
  EXPECT_TRUE(Has(html, "id=\"language-2\" name=\"language\" value=\"2\" checked"));
  EXPECT_TRUE(Has(html, "id=\"colours-bw\" name=\"colours\" value=\"bw\" checked"));
  EXPECT_TRUE(Has(html, "id=\"x\" name=\"x\" data-name=\"x\" type=\"text\" inputmode=\"decimal\" autocomplete=\"off\" "
                        "spellcheck=\"false\" value=\"3\""));
  EXPECT_TRUE(Has(html, "value=\"150\""));
  EXPECT_TRUE(Has(html, "value=\"abc\" aria-describedby=\"radius-range radius-note\" aria-invalid=\"true\""));
  EXPECT_TRUE(Has(html, "<p class=\"note fault\" id=\"radius-note\">Radius: \u201cabc\u201d is not a number of cm</p>"));
  // The downloads are no links while the value is refused, and say why.
  EXPECT_FALSE(Has(html, "href=\"/logo.png"));
  EXPECT_TRUE(Has(html, "<p id=\"downloads-wait\" class=\"fault\">"));
}

TEST(Page, TellsLimitsAndRangesInTheFieldsWordsWithThisServersLimits) {
  // Limits follow from the page and the radius. With the default radius of 5 cm, x=0 is moved to
  // 5; on A4, 29.7 cm high, y=29 is moved to 29.7 - 5 = 24.7. A value that can be limited is told
  // with the one used instead, while one that cannot be read is told as a fault.
  const struct {
    const char* query;
    const char* told;
  } cases[] = {
      {"x=0", "Centre from the left edge: 0 cm is outside the page; 5 cm is used"},
      {"radius=25", "Radius: 25 cm is more than 10 cm; 10 cm is used"},
      {"radius=0,05", "Radius: 0.05 cm is less than 0.1 cm; 0.1 cm is used"},
      {"radius=1,000", "Radius: \u201c1,000\u201d could be 1000 or 1.000; write it without the comma, or with a point"},
      {"radius=", "Radius: give a number of cm"},
      {"dpi=200", "PNG resolution: 200 is more than this server's 150 dots per inch"},
      {"dpi=5", "PNG resolution: \u201c5\u201d is not a whole number from 10 to 150"},
      {"colours=grey", "Version: \u201cgrey\u201d is none of the choices"},
      {"pixels=20&dpi=100", "PNG size in pixels: give the size in pixels or the resolution, not both"},
      {"bleed=2,500", "Bleed: \u201c2,500\u201d could be 2500 or 2.500; write it without the comma, or with a point"},
      {"colours=white&background=white", "Background: the white version does not show on that background"},
      {"paper=a4&y=29", "Centre from the top edge: 29 cm is outside the page; 24.7 cm is used"},
      {"radius=2&colour=bw", "The address is refused: unknown parameter \"colour\"; did you mean colours?"},
  };
  for (const auto& c : cases) {
    const std::string html = PageHtml(ReadPageState(c.query, "", 150));
    // The page escapes its notes, so the expected text must be escaped too before the search.
    EXPECT_TRUE(Has(html, MarkupEscaped(c.told))) << c.query;
  }
  const std::string html = PageHtml(ReadPageState("radius=2", "", 150));
  EXPECT_TRUE(Has(html, "cm, 0.1 to 10, default 5"));
  // The centre keeps one radius from both edges: with 2 cm on a page 21 cm wide, that is 2 to 21 -
  // 2 = 19.
  EXPECT_TRUE(Has(html, "cm, 2 to 19, default 10.5"));
  // The default falls to the server's limit of 150, where a limit of 600 leaves it at 300.
  EXPECT_TRUE(Has(html, "dots per inch, 10 to 150, default 150"));
  EXPECT_TRUE(Has(html, "alt=\"ZEK logo, English wording, in colours, radius 2 cm\""));
}

TEST(Page, SpeaksTheLanguageOfAcceptLanguageOrOfLang) {
  // The highest q among the languages the page has decides: in "de, en;q=0.5, no;q=0.7" German is
  // passed over and "no" at 0.7 beats "en" at 0.5. Both "no" and "nn" lead to Bokmål, nothing
  // usable leads to English, and lang in the query beats the header.
  const struct {
    const char* query;
    const char* accept;
    PageLanguage language;
  } cases[] = {
      {"", "", PageLanguage::English},
      {"", "nb", PageLanguage::Bokmal},
      {"", "nb-NO,nb;q=0.9,en;q=0.8", PageLanguage::Bokmal},
      {"", "de, en;q=0.5, no;q=0.7", PageLanguage::Bokmal},
      {"", "nn", PageLanguage::Bokmal},
      {"", "sv, en-GB;q=0.9, nb;q=0.8", PageLanguage::English},
      {"", "*", PageLanguage::English},
      {"lang=en", "nb", PageLanguage::English},
      {"radius=3&lang=nb", "en", PageLanguage::Bokmal},
  };
  for (const auto& c : cases) EXPECT_EQ(ReadPageState(c.query, c.accept, 600).Language, c.language) << c.accept;

  const std::string bokmal = PageHtml(ReadPageState("language=2&x=0", "nb", 600));
  EXPECT_TRUE(Has(bokmal, "<html lang=\"nb\">"));
  EXPECT_TRUE(Has(bokmal, "Midtpunkt fra venstre kant: 0 cm er utenfor siden; 5 cm brukes"));
  EXPECT_TRUE(Has(bokmal, "hreflang=\"en\">This page in English</a>"));
  // The link to the other language keeps the query as it was given, the limited x=0 included, and
  // adds lang at its end.
  EXPECT_TRUE(Has(bokmal, "href=\"/?language=2&amp;x=0&amp;lang=en\""));
  // The logo's wording is the one chosen, whatever the page's language.
  EXPECT_TRUE(Has(bokmal, "KORVALD UNIVERSITY OF FELLAND SCIENCES"));
  EXPECT_TRUE(Has(PageHtml(ReadPageState("lang=de", "", 600)),
                  MarkupEscaped("The page's language is en or nb, not \u201cde\u201d")));
}

TEST(Page, TheBokmalPageWritesAndReadsNumbersWithADecimalCommaAndTakesItsOwnWords) {
  // The page reads and writes numbers in its own manner, but the links it makes use the query's
  // forms: HVIT becomes background=white and the default x stays 10.5, not 10,5.
  const struct {
    const char* query;
    const char* told;  // in the Bokmål page's HTML, escaped
  } cases[] = {
      {"radius=2", "cm, 2 til 19, standard 10,5"},
      {"radius=2", "value=\"10,5\" aria-describedby=\"x-range x-note\""},
      {"radius=3.5", "radius 3,5 cm"},
      {"radius=0,05", "Radius: 0,05 cm er mindre enn 0,1 cm; 0,1 cm brukes"},
      // A comma is the decimal mark here, so "1,000" is one centimetre, not a question.
      {"radius=1,000", "radius 1 cm"},
      {"background=hvit", "value=\"hvit\""},
      {"background=HVIT&radius=2", "href=\"/logo.png?language=1&amp;colours=colour&amp;radius=2&amp;x=10.5&amp;y=14.5"
                                   "&amp;dpi=300&amp;background=white\""},
      {"", "transparent, hvit eller #RRGGBB"},
      {"background=svart", "Bakgrunn: \u00absvart\u00bb er ikke transparent, hvit eller #RRGGBB"},
  };
  for (const auto& c : cases) {
    const std::string html = PageHtml(ReadPageState(c.query, "nb", 600));
    EXPECT_TRUE(Has(html, c.told)) << c.query << ": " << c.told;
  }
  // The files' names and the query keep the point; the English page keeps its own words.
  const std::string json = PageStateJson(ReadPageState("radius=3,5&lang=nb", "", 600));
  EXPECT_TRUE(Has(json, "\"query\":\"language=1\\u0026colours=colour\\u0026radius=3.5\\u0026"));
  EXPECT_TRUE(Has(json, "\"/logo.png\":\"ZEK-LOGO-EN-COLOUR-R3.5-300DPI.PNG\""));
  EXPECT_TRUE(Has(json, "radius 3,5 cm"));
  // The word "hvit" belongs to the Bokmål page; on the English one the same query is refused.
  EXPECT_TRUE(ReadPageState("background=hvit", "", 600).Refused());
  EXPECT_TRUE(Has(PageHtml(ReadPageState("radius=3.5", "", 600)), "cm, 3.5 to 17.5, default 10.5"));
}

TEST(Page, EveryTextOfThePageHasItsBokmalTranslation) {
  // The queries are picked to bring out many different notes: limited, unreadable, ambiguous,
  // empty, repeated and unknown values, and a malformed escape. A new kind of note needs a query
  // here to be covered.
  for (const char* query : {"", "x=0&y=0&radius=0", "radius=25", "radius=abc&x=1,000&y=&dpi=9000&colours=x&language=3",
                            "dpi=5", "radius=1&radius=2", "bad=1", "lang=xx", "radius=%zz", "colours=bw&language=2"}) {
    const PageState state = ReadPageState(query, "nb", 600);
    // Every slot of the page's template is filled.
    EXPECT_FALSE(Has(PageHtml(state), "{{")) << query;
    // The JSON itself is not looked at. The call is made for the texts it uses, so it must come
    // before the check of Missing() below.
    PageStateJson(state);
  }
  EXPECT_EQ(PageWords::Of(PageLanguage::Bokmal).Missing(), std::vector<std::string>{});
}

TEST(Page, HasAFieldForEveryOptionOfTheQueryLabelledAsTheOptionTableSays) {
  const std::string html = PageHtml(ReadPageState("", "", 600));
  for (const OptionDescription& option : AllOptions()) {
    // Inline is an option of the query that gets no field on the page.
    if (!(option.Uses & UsedByQuery) || option.Id == OptionId::Inline) continue;
    const std::string name(option.Name);
    EXPECT_TRUE(Has(html, "name=\"" + name + "\"") || Has(html, "data-name=\"" + name + "\"")) << name;
    EXPECT_TRUE(Has(html, "id=\"" + name + "-note\"")) << name;
    // An option without a label would be skipped by TheFormHoldsTheTablesOptions, so this check
    // keeps that test from passing over one.
    EXPECT_FALSE(option.Label.empty()) << name;
  }
  EXPECT_TRUE(Has(html, "<label for=\"radius\">Radius</label>"));
}

TEST(Page, TheScriptIsGivenTheSameNotesAndTheLinksNames) {
  // A radius of 25 is limited, not refused: the note tells of it, refused stays false, and the
  // alternative text and file names carry the 10 cm that is used.
  const std::string json = PageStateJson(ReadPageState("radius=25&colours=bw&dpi=100", "", 600));
  EXPECT_TRUE(Has(json, "\"refused\":false"));
  EXPECT_TRUE(Has(json, "\"radius\":{\"text\":\"Radius: 25 cm is more than 10 cm; 10 cm is used\",\"refused\":false}"));
  EXPECT_TRUE(Has(json, "\"alternative\":\"ZEK logo, English wording, in black and white, radius 10 cm\""));
  EXPECT_TRUE(Has(json, "\"/logo.png\":\"ZEK-LOGO-EN-BW-R10-100DPI.PNG\""));
  // The PostScript file's name tells the place on the page and no resolution, the PNG's the
  // resolution and no place.
  EXPECT_TRUE(Has(json, "\"/logo.ps\":\"ZEK-LOGO-EN-BW-R10-X10.5-Y14.5.PS\""));
  // The query's %3C is a less-than sign, which the note quotes back; in the JSON it has to appear
  // as an escape.
  EXPECT_TRUE(Has(PageStateJson(ReadPageState("x=%3C", "", 600)), "\\u003c"));
}

}  // namespace
}  // namespace zek
