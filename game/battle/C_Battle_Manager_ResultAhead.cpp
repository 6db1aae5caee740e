#include "game/battle/C_Battle_Manager.h"

#include "engine/core/GameObject.h"
#include "engine/render/RenderPrefetch.h"
#include "engine/ui/Text.h"

#include <vector>

namespace {

std::vector<engine::Text*> TextsOf(std::initializer_list<engine::GameObject*> panels) {
    std::vector<engine::Text*> texts;
    for (engine::GameObject* panel : panels)
        if (panel) panel->GetComponentsInChildren<engine::Text>(texts, true);
    return texts;
}

}  // namespace

// A size first met is drawn with a font switched to it and opened a frame later (milliseconds
// each): asked now, the sizes open over the frames of the fall, not in the result's first frames.
void C_Battle_Manager::ResultFontsAhead() {
    for (engine::Text* t :
         TextsOf({Obj_FieldResult, Obj_FieldResultStatus, Obj_FieldScienceClass, Obj_FieldPracticeClass, Obj_FieldRewardClass}))
        engine::RenderPrefetch::FontSize(t->fontSize());
}

// Called once the result's texts have their words and colours: the fade-in's first visible frame
// would otherwise lay out and rasterise all of them at once.
void C_Battle_Manager::ResultTextsAhead() {
    for (engine::Text* t : TextsOf({Obj_FieldResult})) engine::RenderPrefetch::TextAhead(t);
}
