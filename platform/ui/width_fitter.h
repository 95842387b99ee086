#pragma once
// WidthFitter: keeps a widget laid out for a parent `referenceWidth` canvas units wide in
// proportion inside a narrower parent. A canvas matched on height is narrower than the reference on
// a phone taller than the reference shape (864 units at 1080 x 2400): the widget's scale and its
// offset from its anchor shrink by parent width / `referenceWidth`, and never grow on a wider
// parent. Each widget of a row carries its own fitter, so the row keeps its gaps and each widget
// keeps to its anchor (left-anchored ones to the left edge, centred ones to the middle): a row that
// fits the reference width fits every narrower screen.
//
// The fitter owns the object's local scale (x and y) and its anchored position: it remembers the
// position the widget had when it first ran as the position at the reference width.
//
// Template form: { "type": "WidthFitter", "referenceWidth": 1080 }

#include "platform/core/vector.h"
#include "platform/scene/component.h"

namespace platform {

class WidthFitter : public Component {
 public:
  float referenceWidth = 1080.0f;

  // The factor for a parent that many canvas units wide: 1 at or above the reference width (and
  // for a width not known yet, 0 or less), else width / reference.
  float FactorFor(float parentWidth) const;
  // The factor applied at the last update.
  float Factor() const { return factor_; }

  // Follows the width the last layout gave the parent; the layout before drawing then uses it.
  void Update() override;

 private:
  bool remembered_ = false;
  Vector2 referencePosition_{};
  float factor_ = 1.0f;
};

}  // namespace platform
