/*
 * Drives the console's line input with scripted keys on a headless backend and checks the answer,
 * the echo and the cursor. A script is parsed into steps, the backend plays them, and Services
 * reads them as typing until Enter gives an acceptable answer. The screen is then read back cell
 * by cell.
 */
#include <gtest/gtest.h>

#include "base/failure.h"
#include "console/headless_backend.h"
#include "console/services.h"

namespace zek {
namespace {

struct Answer {
  float value;
  int redos;
};

// Refusals are counted from the screen afterwards, so a message that had scrolled off would be
// missed; keep the scripts short.
Answer AskNumber(const std::string& script) {
  HeadlessBackend backend(false, ParseKeyScript(script).Value());
  Services services(backend);
  services.SetTextMode();
  Answer answer{services.InputNumber("Radius"), 0};
  for (int row = 1; row <= TextScreen::Rows; ++row) {
    std::string line;
    // 15 columns are exactly the length of the message compared below.
    for (int c = 1; c <= 15; ++c) line += static_cast<char>(services.ReadCell(row, c).character);
    answer.redos += line == "Redo from start";
  }
  return answer;
}

TEST(LineInput, ReadsNumbersAndRefusesTheRest) {
  // A number too small for a float is taken as 0 (1e-60), but one too large (1e39) is refused. In
  // the last case "1 2" and "x" are each refused before 3 is taken, hence two redos.
  const struct {
    const char* keys;
    float value;
    int redos;
  } cases[] = {
      {"12.5<Enter>", 12.5f, 0},   {"<Enter>", 0, 0},          {"   <Enter>", 0, 0},
      {"-.5<Enter>", -0.5f, 0},    {"+7.<Enter>", 7, 0},       {"1E3<Enter>", 1000, 0},
      {" 42 <Enter>", 42, 0},      {"2.5e-1<Enter>", 0.25f, 0}, {"1e-60<Enter>", 0, 0},
      {"12<Backspace>3<Enter>", 13, 0},
      {"<Backspace><Backspace>5<Enter>", 5, 0},
      {"abc<Enter>7<Enter>", 7, 1}, {"nan<Enter>1<Enter>", 1, 1}, {"inf<Enter>1<Enter>", 1, 1},
      {"0x10<Enter>1<Enter>", 1, 1}, {"1e39<Enter>1<Enter>", 1, 1}, {"1.2.3<Enter>1<Enter>", 1, 1},
      {"--1<Enter>1<Enter>", 1, 1}, {"1e<Enter>1<Enter>", 1, 1},   {".<Enter>1<Enter>", 1, 1},
      {"1 2<Enter>x<Enter>3<Enter>", 3, 2},
  };
  for (const auto& c : cases) {
    const Answer a = AskNumber(c.keys);
    EXPECT_EQ(a.value, c.value) << c.keys;
    EXPECT_EQ(a.redos, c.redos) << c.keys;
  }
}

TEST(LineInput, EchoesPromptAndAnswerAndEndsTheLine) {
  HeadlessBackend backend(false, ParseKeyScript("ab<Backspace>c<F1><Enter>").Value());
  Services services(backend);
  services.SetTextMode();
  services.Locate(5, 3);
  EXPECT_EQ(services.InputText("Name"), "ac");
  std::string row;
  // Ten cells: the prompt with its "? " takes six, the answer two, and the two blanks show that F1
  // echoed nothing.
  for (int c = 3; c <= 12; ++c) row += static_cast<char>(services.ReadCell(5, c).character);
  EXPECT_EQ(row, "Name? ac  ");
  EXPECT_EQ(services.CursorRow(), 6);
  EXPECT_EQ(services.CursorColumn(), 1);
}

TEST(LineInput, EndsTheRunWhenTheScriptRunsOut) {
  HeadlessBackend backend(false, ParseKeyScript("12").Value());
  Services services(backend);
  services.SetTextMode();
  // The digits 12 without Enter are no answer: the run must end by exception, not return 12.
  try {
    services.InputNumber("");
    FAIL() << "the input should not end without Enter";
  } catch (const ProgramEnd& end) {
    EXPECT_EQ(end.status, HeadlessBackend::ScriptEndedStatus);
  }
}

}  // namespace
}  // namespace zek
