/*
 * Fills and builds a card that shows one artifact. The GameObject's name carries the whole input:
 * OnEnable parses it as a signed id, looks up the ability row and sets colour, portrait and mark.
 * To show another artifact, rename the card and then switch it on again, since nothing else
 * refreshes it.
 */
#include "game/scenes/MenuArtifactCard.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "game/progression/AbilityTable.h"
#include "game/state/Z_Database.h"

#include <cstdlib>

namespace {

// Grades C, B and A: bronze, silver, gold, as the artifact boxes are drawn.
constexpr engine::Color kGrade[4] = {{0.2f, 0.22f, 0.3f, 1.0f}, {0.55f, 0.36f, 0.22f, 1.0f}, {0.55f, 0.58f, 0.66f, 1.0f}, {0.8f, 0.62f, 0.18f, 1.0f}};

}  // namespace

void MenuArtifactCard::OnEnable() {
    engine::GameObject* card = gameObject();
    const int id = card->nameIsInt() ? card->nameInt() : 0;
    const int artifact = std::abs(id);
    // A reinforced artifact shares the row and portrait of its plain form, so lookups use the
    // absolute id; -105 reads row 105.
    const int grade = TableRowAt(Z_Database::Dictionary_Ability, artifact).Int("요구레벨");
    // Grades outside 1 to 3 take entry 0, which keeps the index inside the table.
    if (Img_Back) Img_Back->setColor(kGrade[grade >= 1 && grade <= 3 ? grade : 0]);
    if (Img_Portrait) Img_Portrait->setSprite(AbilityPortrait(artifact));
    if (Obj_ReinforceMark) Obj_ReinforceMark->SetActive(id < 0);
}

engine::GameObject* BuildMenuArtifactCard(engine::Transform* parent) {
    engine::Image* back = engine::CreateImage("Obj_ArtifactSheet", parent, {180.0f, 260.0f}, {}, nullptr, kGrade[0]);
    engine::GameObject* card = back->gameObject();
    auto* x = card->AddComponent<MenuArtifactCard>();
    x->Img_Back = back;
    x->Img_Portrait = engine::CreateImage("Img_ArtifactPortrait", &card->transform(), {160.0f, 160.0f}, {0.0f, 20.0f}, nullptr,
                                          {1.0f, 1.0f, 1.0f, 1.0f});
    x->Img_Portrait->setRaycastTarget(false);
    engine::Text* mark = engine::CreateText("Obj_ReinforceMark", &card->transform(), {180.0f, 60.0f}, {0.0f, -95.0f}, "+", 48,
                                            {1.0f, 0.4f, 0.3f, 1.0f});
    mark->setRaycastTarget(false);
    x->Obj_ReinforceMark = mark->gameObject();
    // Left off so the caller can name it before OnEnable reads the name.
    card->SetActive(false);
    return card;
}
