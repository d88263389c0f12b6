/*
 * Turns the calls of a drawing into a list of operations that the file writers replay. The colour
 * is state that each fill, dot or text copies when it is recorded, so it must be set first.
 * BeginPath and LineTo gather one path, which FillPath moves into an operation, while Dot and Text
 * drop it unfilled. CanvasOperations hands out the list with an opaque ground put in front.
 */
#include <utility>

#include "vector/recorded_drawing.h"
#include "fonts/font_face.h"
#include "fonts/font_files.h"
#include "vector/recorded_operation.h"

namespace zek {

// The page's drawing operations, kept in the box's points, for the files to render.

RecordedDrawing::RecordedDrawing(CanvasBox canvas, Description description, LogoGround ground)
    : box_(canvas), description_(std::move(description)), ground_(ground) {}
RecordedDrawing::~RecordedDrawing() = default;

// The page counts up from its lower edge and the box down from its top, hence the subtraction from
// ury. With llx 10 and ury 100, dots (100, 300) are 24 and 72 points, which gives (14, 28).
std::pair<double, double> RecordedDrawing::BoxPoint(long long dotsX, long long dotsY) const {
  return {static_cast<double>(dotsX) * PointsPerDot - box_.llx, box_.ury - static_cast<double>(dotsY) * PointsPerDot};
}

std::pair<double, double> RecordedDrawing::BoxPoint(PagePoint p) const {
  const DotPoint dots = PageToDots(p);
  return BoxPoint(dots.x, dots.y);
}

void RecordedDrawing::SetGrey(float level) { colour_ = {level, level, level}; }

void RecordedDrawing::SetRgbColour(float red, float green, float blue) {
  // The parts come in on a scale of 0 to 63 and are kept as 0 to 1, the scale that SetGrey takes
  // directly.
  colour_ = {red / 63, green / 63, blue / 63};
}

void RecordedDrawing::BeginPath(PagePoint start) { path_.assign(1, BoxPoint(start)); }

// The width and cap are not kept: a line shows only as an edge of the outline that FillPath
// closes.
void RecordedDrawing::LineTo(PagePoint to, float, LineCap) { path_.push_back(BoxPoint(to)); }

void RecordedDrawing::FillPath(const PathFill&) {
  Operation fill;
  fill.kind = Operation::Kind::Fill;
  fill.colour = colour_;
  fill.points = std::move(path_);
  // A moved-from vector has no promised content, so it is emptied here; a second FillPath without
  // a new path then records nothing.
  path_.clear();
  if (!fill.points.empty()) operations_.push_back(std::move(fill));
}

void RecordedDrawing::FillPathGrey(float level, const PathFill& fill) {
  SetGrey(level);
  FillPath(fill);
}

void RecordedDrawing::Dot(PagePoint centre, float size, float) {
  path_.clear();
  const DotStroke stroke = DotStrokeOf(centre, size);
  Operation dot;
  dot.kind = Operation::Kind::Stroke;
  dot.colour = colour_;
  dot.points = {BoxPoint(stroke.from.x, stroke.from.y), BoxPoint(stroke.to.x, stroke.to.y)};
  dot.width = static_cast<double>(stroke.width) * PointsPerDot;
  operations_.push_back(std::move(dot));
}

void RecordedDrawing::Text(std::string_view text, PagePoint baselineStart, PagePoint, float angle, float size,
                        Font font) {
  path_.clear();
  if (text.empty()) return;
  FontFileBytes(font);  // a missing font fails here, while the page is drawn
  Operation words;
  words.kind = Operation::Kind::Text;
  words.colour = colour_;
  words.points = {BoxPoint(baselineStart)};
  words.angle = TextAngle(angle);
  words.size = static_cast<double>(TextScaleInDots(size)) * PointsPerDot;
  words.font = font;
  words.utf8 = TextUtf8(text);
  operations_.push_back(std::move(words));
}

double RecordedDrawing::Width() const { return box_.Width(); }
double RecordedDrawing::Height() const { return box_.Height(); }

std::vector<RecordedDrawing::Operation> RecordedDrawing::CanvasOperations() const {
  if (!ground_.Opaque) return operations_;
  std::vector<Operation> operations;
  operations.reserve(operations_.size() + 1);
  Operation ground;
  ground.kind = Operation::Kind::Fill;
  ground.colour = {ground_.Red / 255.0, ground_.Green / 255.0, ground_.Blue / 255.0};
  // These corners are already in the box's points, so they skip BoxPoint. The ground goes first
  // because later operations paint over earlier ones.
  ground.points = {{0, 0}, {Width(), 0}, {Width(), Height()}, {0, Height()}};
  operations.push_back(std::move(ground));
  operations.insert(operations.end(), operations_.begin(), operations_.end());
  return operations;
}

}  // namespace zek
