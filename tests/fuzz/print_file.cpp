// A file given to print: menu choice 2 driven by keys as a person would answer it (port 1,
// then the file's name), with the fuzzer's bytes as the file and a file standing in for
// the serial port (ZEK_LOGO_COM1), in a private folder. What must hold: the port receives
// the file's lines unchanged, each line (ended by CR LF, LF or CR alone, the last one also
// without an end) followed by a carriage return alone, nothing else; the run returns to
// the menu whatever the file holds.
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
  const std::string_view file = fuzz::Bytes(data, size);
  std::ofstream(folder / "FUZZ.PS", std::ios::binary | std::ios::trunc) << file;
  std::ofstream(folder / "COM1", std::ios::trunc).flush();
  HeadlessBackend backend(false, ParseKeyScript("1<Enter>FUZZ.PS<Enter>x").Value());
  Services services(backend);
  try {
    PrintFileToSerialPort(services);
  } catch (const ProgramEnd&) {
    fuzz::Broken("the run returns to the menu", __FILE__, __LINE__, "it waited for a key after printing");
  }
  std::ifstream port(folder / "COM1", std::ios::binary);
  const std::string got{std::istreambuf_iterator<char>(port), std::istreambuf_iterator<char>()};
  ZEK_FUZZ_CHECK(got == Sent(file), "the port got " + std::to_string(got.size()) + " bytes, not the file's lines");
  ZEK_FUZZ_CHECK(backend.ScriptUsedUp() == false, "the run asked for more than the port and the name");
  return 0;
}
