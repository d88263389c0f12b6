#pragma once
#include <initializer_list>
#include <vector>

#include "drawing/destination.h"

namespace zek {

// Hands every operation on to each of its destinations in turn, in the order given, so
// that one drawing reaches the preview screen and every file at once. A destination
// that is null is left out, so "no file" is simply no file destination.
class DestinationFanOut final : public DrawingDestination {
 public:
  DestinationFanOut(std::initializer_list<DrawingDestination*> destinations) {
    for (DrawingDestination* d : destinations) Add(d);
  }
  void Add(DrawingDestination* destination) {
    if (destination) destinations_.push_back(destination);
  }
  bool Empty() const { return destinations_.empty(); }

  void SetGrey(float level) override {
    for (DrawingDestination* d : destinations_) d->SetGrey(level);
  }
  void SetRgbColour(float red, float green, float blue) override {
    for (DrawingDestination* d : destinations_) d->SetRgbColour(red, green, blue);
  }
  void BeginPath(PagePoint start) override {
    for (DrawingDestination* d : destinations_) d->BeginPath(start);
  }
  void LineTo(PagePoint to, float width, LineCap cap) override {
    for (DrawingDestination* d : destinations_) d->LineTo(to, width, cap);
  }
  void FillPath(const PathFill& fill) override {
    for (DrawingDestination* d : destinations_) d->FillPath(fill);
  }
  void FillPathGrey(float level, const PathFill& fill) override {
    for (DrawingDestination* d : destinations_) d->FillPathGrey(level, fill);
  }
  void Dot(PagePoint centre, float size, float previewRadius) override {
    for (DrawingDestination* d : destinations_) d->Dot(centre, size, previewRadius);
  }
  void Text(std::string_view text, PagePoint baselineStart, PagePoint bandCentre, float angle, float size,
            Font font) override {
    for (DrawingDestination* d : destinations_) d->Text(text, baselineStart, bandCentre, angle, size, font);
  }

 private:
  std::vector<DrawingDestination*> destinations_;
};

}  // namespace zek
