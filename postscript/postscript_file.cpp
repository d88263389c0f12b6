#include "postscript/postscript_file.h"

#include <string>

#include "platform/failure.h"
#include "platform/file_replacement.h"

namespace zek {

std::unique_ptr<PostScriptWriter> BeginPostScriptFile() {
  // ZEK-LOGO.EPS is made last; what would stop either file is found before one is touched.
  for (const char* name : {PostScriptFileName, EpsFileName}) {
    const std::string fault = ReplacementFault(name);
    if (!fault.empty()) throw FatalError(std::string("Cannot create ") + name + ": " + fault);
  }
  // One file under both names would end up holding the EPS file alone.
  if (WriteOneFile(EpsFileName, PostScriptFileName))
    throw FatalError(std::string("Cannot create ") + EpsFileName + ": it is the same file as " + PostScriptFileName);
  auto writer = std::make_unique<PostScriptWriter>(TextFileWriter::Create(PostScriptFileName));
  writer->WriteProlog();
  return writer;
}

}  // namespace zek
