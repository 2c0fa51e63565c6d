#pragma once
// Text sizes without any font: an average DejaVu advance per letter. The layout of a program
// that has no font (or no window library at all, like the batch tool) still gets plausible sizes.
#include "platform/services/Services.h"

namespace engine {

class EstimatedTextMeasurer final : public ITextMeasurer {
 public:
  // Several lines (split at '\n'): the widest line by the height of all lines.
  Vec2 Measure(const std::string& utf8, int fontSize) override;
};

}  // namespace engine
