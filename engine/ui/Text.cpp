#include "engine/ui/Text.h"

#include "engine/render/RenderPrefetch.h"

namespace engine {

// Texts do not take taps unless asked: a label over a button leaves the tap to the button's image.
Text::Text() : Graphic(false), serial_(nextSerial_++) { Touch(); }

Text::Text(std::string text, int fontSize) : Graphic(false), text_(std::move(text)), fontSize_(fontSize), serial_(nextSerial_++) {
    Touch();
}

// A text asked for ahead and gone before the renderer got to it is not handed out.
Text::~Text() { RenderPrefetch::ForgetText(this); }

void Text::setText(std::string t) {
    if (t == text_) return;
    text_ = std::move(t);
    Touch();
}

void Text::setFontSize(int s) {
    if (s == fontSize_) return;
    fontSize_ = s;
    Touch();
}

void Text::setLineSpacing(float s) {
    if (s == lineSpacing_) return;
    lineSpacing_ = s;
    Touch();
}

void Text::setAlignment(TextAnchor a) {
    if (a == alignment_) return;
    alignment_ = a;
    Touch();
}

void Text::setHorizontalOverflow(HorizontalWrap w) {
    if (w == horizontal_) return;
    horizontal_ = w;
    Touch();
}

void Text::setVerticalOverflow(VerticalWrap w) {
    if (w == vertical_) return;
    vertical_ = w;
    Touch();
}

}  // namespace engine
