// A file given to print: menu choice 2 driven by keys as a person would answer it, with
// the fuzzer's bytes after the first as the file and a file standing in for the serial port
// (ZEK_LOGO_COM1), in a private folder. The first byte chooses the answers: a port answer
// that is no number first (bit 0), a name that is no .PS file first (bit 1), the name in
// small letters (bit 2), the port being the very file to print (bit 3), no name at all
// (bit 4). What must hold: the port receives the file's lines unchanged, each line (ended
// by CR LF, LF or CR alone, the last one also without an end) followed by a carriage
// return alone, and nothing else; nothing when no name is given; the file is refused, and
// left as it was, when it is the port; the run returns to the menu whatever the file holds.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "base/failure.h"
#include "console/headless_backend.h"
#include "console/key_script.h"
#include "console/services.h"
#include "interactive/serial_printing.h"
#include "tests/fuzz/fuzz_check.h"

namespace {

std::filesystem::path folder;

std::string Sent(std::string_view file) {
  std::string sent;
  size_t i = 0;
  while (i < file.size()) {
    const size_t end = file.find_first_of("\r\n", i);
    if (end == std::string_view::npos) {
      sent.append(file.substr(i)).push_back('\r');
      break;
    }
    sent.append(file.substr(i, end - i)).push_back('\r');
    i = end + (file.compare(end, 2, "\r\n") == 0 ? 2 : 1);
  }
  return sent;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  char name[] = "/tmp/zek-fuzz-print-XXXXXX";
  if (!mkdtemp(name)) std::abort();
  folder = name;
  std::ofstream(folder / "COM1").flush();
  // No print server: a name that no server listens on, so the run never asks the machine's own.
  setenv("CUPS_SERVER", (folder / "no-print-server").c_str(), 1);
  setenv("ZEK_LOGO_COM1", (folder / "COM1").c_str(), 1);
  if (chdir(name) != 0) std::abort();
  std::atexit([] { std::filesystem::remove_all(folder); });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
  using namespace zek;
  if (size == 0) return 0;
  const bool badPort = data[0] & 1, badName = data[0] & 2, small = data[0] & 4, portIsFile = data[0] & 8,
             noName = data[0] & 16;
  const std::string_view file = fuzz::Bytes(data + 1, size - 1);
  const std::filesystem::path toPrint = folder / "FUZZ.PS", port = portIsFile ? toPrint : folder / "COM1";
  std::ofstream(toPrint, std::ios::binary | std::ios::trunc) << file;
  std::ofstream(folder / "COM1", std::ios::trunc).flush();
  setenv("ZEK_LOGO_COM1", port.c_str(), 1);
  std::string keys = badPort ? "x<Enter>1<Enter>" : "1<Enter>";
  if (badName) keys += "FUZZ.TXT<Enter>";
  keys += noName ? "<Enter>" : small ? "fuzz.ps<Enter>" : "FUZZ.PS<Enter>";
  HeadlessBackend backend(false, ParseKeyScript(keys + "x").Value());
  Services services(backend);
  try {
    PrintFileToSerialPort(services);
  } catch (const ProgramEnd&) {
    fuzz::Broken("the run returns to the menu", __FILE__, __LINE__, "it asked for more keys than the answers");
  }
  std::ifstream sent(port, std::ios::binary);
  const std::string got{std::istreambuf_iterator<char>(sent), std::istreambuf_iterator<char>()};
  // A refusal is shown until a key is hit; a file sent, or no name, returns at once.
  if (noName) {
    ZEK_FUZZ_CHECK(got.empty() || portIsFile, "the port got bytes though no file was named");
    ZEK_FUZZ_CHECK(!backend.ScriptUsedUp(), "no name, yet a message waited for a key");
  } else if (portIsFile) {
    ZEK_FUZZ_CHECK(got == file, "the file to print, which is the port, was changed");
    ZEK_FUZZ_CHECK(backend.ScriptUsedUp(), "printing a file to itself was not refused");
  } else {
    ZEK_FUZZ_CHECK(got == Sent(file), "the port got " + std::to_string(got.size()) + " bytes, not the file's lines");
    ZEK_FUZZ_CHECK(!backend.ScriptUsedUp(), "the file was sent, yet a message waited for a key");
  }
  return 0;
}
