#include "postscript/postscript_file.h"

#include <string>

#include "platform/file_replacement.h"

namespace zek {

std::unique_ptr<PostScriptWriter> BeginPostScriptFile() {
  // ZEK-LOGO.EPS is made last; what would stop either file is found before one is touched.
  const char* const names[] = {PostScriptFileName, EpsFileName};
  CheckReplaceable(names);
  auto writer = std::make_unique<PostScriptWriter>(TextFileWriter::Create(PostScriptFileName));
  writer->WriteProlog();
  return writer;
}

}  // namespace zek
