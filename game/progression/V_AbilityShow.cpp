/*
 * Builds the panel of learned abilities and opens or closes it. Both open buttons play their press
 * effect and end in Show_AbilityInformation, which takes the card keys from CardKeys, sizes the
 * scroll content for the rows, clears the old cards and places new ones. Z_Database::Scene_Present
 * is switched to "AbilityShow" on opening and back to "Battle" on closing, so the two calls belong
 * in pairs.
 */
#include "game/progression/V_AbilityShow.h"

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/ui/RectTransform.h"
#include "game/progression/X_Select_AbilityShow.h"
#include "game/state/Z_Database.h"
#include "game/state/PressFeedback.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kLastCardId = 99;

void Press(V_AbilityShow& panel, engine::GameObject* button) {
    if (button) panel.StartRoutine("ButtonClickEffect", panel.ButtonClickEffect(&button->transform()));
}

}  // namespace

std::vector<int> V_AbilityShow::CardKeys() {
    // Ids are noted as seen before the range test, and a key is a position in the learned list,
    // not an id. A list of 1, 5, 5, 140, 7 gives the keys 0, 1 and 4.
    const auto& learned = Z_Database::List_AllyAbilityLearn;
    std::vector<int> keys;
    std::vector<int> seen;
    for (std::size_t i = 0; i < learned.size(); ++i) {
        const int id = learned[i];
        if (std::find(seen.begin(), seen.end(), id) != seen.end()) continue;
        seen.push_back(id);
        if (id <= kLastCardId) keys.push_back(static_cast<int>(i));
    }
    return keys;
}

void V_AbilityShow::Button_AbilityShow_IN() {
    Press(*this, Obj_Button_AbilityShow_IN);
    Show_AbilityInformation();
}

void V_AbilityShow::Button_AbilityShow_IN_Result() {
    Press(*this, Obj_Button_AbilityShow_IN_Result);
    Show_AbilityInformation();
}

void V_AbilityShow::Show_AbilityInformation() {
    Z_Database::Scene_Present = "AbilityShow";
    const std::vector<int> keys = CardKeys();
    const int n = static_cast<int>(keys.size());
    const float rows = std::ceil(static_cast<float>(n) / 3.0f);
    // Ten cards need 4 rows, so height is 37 + 4 * 252.8 = 1048.2, the content becomes 1048 high
    // and overflow is 148. The content then moves down by 74 and the card field up by 74. Up to
    // nine cards stay within 900 and nothing shifts.
    const float height = 37.0f + rows * 252.8f;
    const int contentHeight = engine::RoundToInt(engine::Clamp(height, 900.0f, engine::kNoLimit));
    const int overflow = engine::RoundToInt(engine::Clamp(height - 900.0f, 0.0f, engine::kNoLimit));
    if (Obj_FieldAbilityContent) {
        if (auto* rect = Obj_FieldAbilityContent->GetComponent<engine::RectTransform>())
            rect->setSize({rect->size().x, static_cast<float>(contentHeight)});
        Obj_FieldAbilityContent->transform().setLocalPosition({0.0f, static_cast<float>(-(overflow / 2)), 0.0f});
    }
    if (Obj_FieldAbility) {
        Obj_FieldAbility->transform().setLocalPosition({0.0f, static_cast<float>(overflow / 2), 0.0f});
        // The cards of an earlier opening go: the new set replaces them.
        for (engine::Transform* old : Obj_FieldAbility->transform().children()) {
            old->gameObject()->SetActive(false);
            engine::Destroy(old->gameObject());
        }
    }
    for (int k = 0; k < n && Obj_AbilityShowSheet && Obj_FieldAbility; ++k) {
        const int row = k / 3;
        const int column = k % 3;
        // Columns sit at x -195, 0 and 195. Card k = 4 is row 1, column 1, so it lands at 0, 55.5.
        Apply_VectorX = -195.0f + 195.0f * static_cast<float>(column);
        Apply_VectorY = 335.5f - 280.0f * static_cast<float>(row);
        Apply_VectorZ = 0.0f;
        engine::GameObject* card = gameObject()->scene()->Instantiate(Obj_AbilityShowSheet, &Obj_FieldAbility->transform());
        card->transform().setLocalPosition({Apply_VectorX, Apply_VectorY, Apply_VectorZ});
        card->transform().setLocalEulerZ(0.0f);
        // The name carries the learned-list index as text, and is set before Start_AbilityShow
        // runs on the card.
        card->setName(std::to_string(keys[static_cast<std::size_t>(k)]));
        if (auto* x = card->GetComponent<X_Select_AbilityShow>()) x->Start_AbilityShow();
        card->SetActive(true);
    }
    if (Obj_FieldAbilityShow) Obj_FieldAbilityShow->SetActive(true);
}

void V_AbilityShow::Button_AbilityShow_OUT() {
    Z_Database::Scene_Present = "Battle";
    Press(*this, Obj_ButtonAbilityShow_OUT);
    if (Obj_FieldAbilityShow) Obj_FieldAbilityShow->SetActive(false);
}

engine::Routine V_AbilityShow::ButtonClickEffect(engine::Transform* Transform_Button) {
    return PressFeedback(Script_SoundManager, Transform_Button);
}
