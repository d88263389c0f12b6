#pragma once
#include <string>
#include <string_view>

#include "app/program_state.h"
#include "platform/services.h"

namespace zek {

// Menu choice "1": asks for the options and runs the generation. Returns when the
// program is to start afresh: after the run, or at once when Esc is typed at a question
// or at the last choice, with no file touched.
void RunOptionsDialog(ProgramState& state, Services& services);

// The run once the answers are in, on a cleared screen: the blank corner block saved (on
// the graphics screen), ZEK-LOGO.PS begun when the files are wanted, the drawing, and
// the page completion with its key wait. Returns when the program is
// to start afresh.
void RunGeneration(ProgramState& state, Services& services, bool makeFiles);

// Asks whether only to preview the logo or also to make the two files, on a cleared
// screen that it clears again. Gives "Y" (also for "y"), Enter or Esc; other keys are
// ignored.
std::string AskPreviewOrMake(Services& services);

// The dialog's answers as it keeps them, shared with the command line's `make`, which
// makes the same logo from the same answers. Out-of-range numbers are never refused,
// only limited.

// Sets Language, the two wording lines and WordingSizeFactor for the answer "1" or "2";
// any other answer is refused (false) and leaves the options as they were.
bool SetLanguage(LogoOptions& options, std::string_view answer);

// The colour scheme answer rounded down; anything but 1 or 2 then becomes 1.
LogoColours LimitColourScheme(float answer);

// A closed range of answers in cm. LimitToRange raises an answer to `low`, then lowers
// it to `high` (so `high` wins should the range be empty).
struct AnswerRange {
  float low = 0, high = 0;
};
float LimitToRange(float answer, AnswerRange range);

// The radius answer limited to 0.1 to 10 cm.
float LimitRadius(float answer);

// The ranges of the centre answers for a logo of `radius`, which keep its circle on the
// page: x from the left page edge, y from the top edge.
AnswerRange CentreXRange(float radius);
AnswerRange CentreYRange(float radius, float pageHeight);

// The centre's height above the bottom edge, which the options keep, from its limited
// distance below the top edge, which the user gives.
float CentreYFromTop(float fromTop, float pageHeight);

}  // namespace zek
