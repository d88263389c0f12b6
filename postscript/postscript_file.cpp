#include "postscript/postscript_file.h"

namespace zek {

std::unique_ptr<PostScriptWriter> BeginPostScriptFile() {
  auto writer = std::make_unique<PostScriptWriter>(TextFileWriter::Create(PostScriptFileName));
  writer->WriteProlog();
  return writer;
}

}  // namespace zek
