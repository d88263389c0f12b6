#include "printfile/pdfx_file.h"

#include <cmath>
#include <ctime>
#include <exception>
#include <memory>
#include <qpdf/Buffer.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>
#include <vector>

#include "base/failure.h"
#include "vector/pdf_date.h"
#include "printfile/profile_stream.h"

namespace zek {

namespace {

using Object = QPDFObjectHandle;

Object Box(double llx, double lly, double urx, double ury) {
  std::vector<Object> numbers;
  for (const double v : {llx, lly, urx, ury}) numbers.push_back(Object::newReal(v, 4, true));
  return Object::newArray(numbers);
}

Object Dictionary(std::initializer_list<std::pair<const char*, Object>> entries) {
  Object dictionary = Object::newDictionary();
  for (const auto& [key, value] : entries) dictionary.replaceKey(key, value);
  return dictionary;
}

Object Separation(const SpotColour& spot) {
  const Cmyk& a = spot.Alternate;
  std::vector<Object> full;
  for (const double v : {a.C, a.M, a.Y, a.K}) full.push_back(Object::newReal(v, 4, true));
  const Object tint = Dictionary({{"/FunctionType", Object::newInteger(2)},
                                  {"/Domain", Object::parse("[0 1]")},
                                  {"/C0", Object::parse("[0 0 0 0]")},
                                  {"/C1", Object::newArray(full)},
                                  {"/N", Object::newInteger(1)}});
  return Object::newArray(
      {Object::newName("/Separation"), Object::newName("/" + spot.Name), Object::newName("/DeviceCMYK"), tint});
}

std::string Written(const PrintDrawing& drawing, const OutputProfile& profile, const PdfxSettings& settings) {
  QPDF pdf;
  pdf.emptyPDF();
  const CanvasBox& box = settings.Box;
  const double bleed = settings.BleedMm * 72 / 25.4;
  const double llx = box.llx, lly = box.lly, urx = box.urx, ury = box.ury;

  Object resources = Object::newDictionary();
  if (!drawing.Spots().empty()) {
    Object spaces = Object::newDictionary();
    for (size_t i = 0; i < drawing.Spots().size(); ++i)
      spaces.replaceKey("/Spot" + std::to_string(i), Separation(drawing.Spots()[i]));
    resources.replaceKey("/ColorSpace", spaces);
  }
  if (drawing.Overprints()) {
    const auto state = [](bool overprint) {
      return Dictionary({{"/Type", Object::newName("/ExtGState")},
                         {"/OP", Object::newBool(overprint)},
                         {"/op", Object::newBool(overprint)},
                         {"/OPM", Object::newInteger(1)}});
    };
    resources.replaceKey("/ExtGState", Dictionary({{"/Overprint", state(true)}, {"/Knockout", state(false)}}));
  }
  Object page = pdf.makeIndirectObject(Dictionary({
      {"/Type", Object::newName("/Page")},
      {"/MediaBox", Box(llx - bleed, lly - bleed, urx + bleed, ury + bleed)},
      {"/TrimBox", Box(llx, lly, urx, ury)},
      {"/Resources", resources},
      {"/Contents", Object::newStream(&pdf, drawing.Content())},
  }));
  if (settings.BleedMm > 0) page.replaceKey("/BleedBox", page.getKey("/MediaBox"));
  QPDFPageDocumentHelper(pdf).addPage(page, false);

  // The profile's stream compressed once, not by the writer on every file.
  Object iccProfile = Object::newStream(&pdf);
  iccProfile.replaceStreamData(*DeflatedProfile(profile.Bytes()), Object::newName("/FlateDecode"), Object::newNull());
  iccProfile.getDict().replaceKey("/N", Object::newInteger(4));
  const std::string condition = profile.Description().empty() ? "CMYK press" : profile.Description();
  const Object intent = Dictionary({
      {"/Type", Object::newName("/OutputIntent")},
      {"/S", Object::newName("/GTS_PDFX")},
      {"/OutputConditionIdentifier", Object::newString("Custom")},
      {"/OutputCondition", Object::newString(condition)},
      {"/Info", Object::newString(condition)},
      {"/RegistryName", Object::newString("http://www.color.org")},
      {"/DestOutputProfile", iccProfile},
  });
  pdf.getRoot().replaceKey("/OutputIntents", Object::newArray({intent}));

  const std::string date = PdfDate(settings.Date);
  pdf.getTrailer().replaceKey("/Info", pdf.makeIndirectObject(Dictionary({
                                           {"/Title", Object::newString(settings.Title)},
                                           {"/Creator", Object::newString("zek-logo")},
                                           {"/Producer", Object::newString("zek-logo")},
                                           {"/CreationDate", Object::newString(date)},
                                           {"/ModDate", Object::newString(date)},
                                           {"/Trapped", Object::newName("/False")},
                                           {"/GTS_PDFXVersion", Object::newString("PDF/X-1:2001")},
                                           {"/GTS_PDFXConformance", Object::newString("PDF/X-1a:2001")},
                                       })));

  QPDFWriter writer(pdf);
  writer.setOutputMemory();
  writer.forcePDFVersion("1.3");
  writer.setObjectStreamMode(qpdf_o_disable);
  writer.setCompressStreams(true);
  writer.setDeterministicID(true);
  writer.write();
  const std::shared_ptr<Buffer> bytes = writer.getBufferSharedPointer();
  return {reinterpret_cast<const char*>(bytes->getBuffer()), bytes->getSize()};
}

}  // namespace

std::string PdfxFile(const PrintDrawing& drawing, const OutputProfile& profile, const PdfxSettings& settings) {
  try {
    return Written(drawing, profile, settings);
  } catch (const std::bad_alloc&) {
    throw;
  } catch (const std::exception& e) {
    throw FatalError(std::string("the PDF library failed: ") + e.what());
  }
}

}  // namespace zek
