#pragma once

#include "engine/ui/Graphic.h"

#include <cstdint>
#include <string>

namespace engine {

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };
enum class HorizontalWrap { Wrap, Overflow };
enum class VerticalWrap { Truncate, Overflow };

// A text in its object's rectangle. Rich-text colour tags ("<color=#RRGGBB>", "#RRGGBBAA",
// "</color>") colour parts of it; '\n' breaks lines; long lines wrap at spaces (or inside a word
// too long for the width). The colour's alpha fades tagged parts too.
class Text : public Graphic {
public:
    Text();
    explicit Text(std::string text, int fontSize = 30);
    ~Text() override;

    const std::string& text() const { return text_; }
    void setText(std::string t);
    int fontSize() const { return fontSize_; }
    void setFontSize(int s);
    // Line height as a multiple of the font's own.
    float lineSpacing() const { return lineSpacing_; }
    void setLineSpacing(float s);
    TextAnchor alignment() const { return alignment_; }
    void setAlignment(TextAnchor a);
    HorizontalWrap horizontalOverflow() const { return horizontal_; }
    void setHorizontalOverflow(HorizontalWrap w);
    // Lines below the rectangle are dropped when truncating; the default lets them show.
    VerticalWrap verticalOverflow() const { return vertical_; }
    void setVerticalOverflow(VerticalWrap w);

    // Changes whenever something that shapes the rendered lines changes (not the colour), so a
    // renderer re-renders only then. Unique across texts for the run.
    std::uint64_t version() const { return version_; }
    // Never reused, so a renderer's cache entry can tell a new text at an old address.
    std::uint64_t serial() const { return serial_; }

private:
    void Touch() { version_ = nextVersion_++; }

    std::string text_;
    int fontSize_ = 30;
    float lineSpacing_ = 1.0f;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    HorizontalWrap horizontal_ = HorizontalWrap::Wrap;
    VerticalWrap vertical_ = VerticalWrap::Overflow;
    std::uint64_t version_ = 0;
    std::uint64_t serial_;
    static inline std::uint64_t nextVersion_ = 1;
    static inline std::uint64_t nextSerial_ = 1;
};

}  // namespace engine
