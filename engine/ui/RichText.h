#pragma once

#include "engine/core/Math.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A stretch of text in one colour. hasColor false: the text's own colour.
struct RichSpan {
    std::string text;
    bool hasColor = false;
    Color color;
};

// Splits rich text at its colour tags. "<color=#RRGGBB>" and "<color=#RRGGBBAA>" open a colour,
// "</color>" returns to the enclosing one; tags nest. Anything that is not a well-formed colour
// tag (a stray '<', an unknown tag, a bad hex digit) stays in the text as written, and an unclosed
// tag colours to the end. Adjacent spans of one colour are merged; empty spans are dropped.
std::vector<RichSpan> ParseRichText(std::string_view text);

}  // namespace engine
