/*
 * Runs the ability side of a battle: it rebuilds the unit's stat variables, turns mana into
 * level-up offers, handles skips and trait choices, and grants the starting abilities. Choices are
 * recorded in the learned list of Z_Database, and AbilityStatApply then replays that list with the
 * equipped artifacts. The same method closes the current choice and either opens the next one owed
 * or lets play go on. Scene_PresentAdd tells it which choice is closing, AbilityActiveNum marks an
 * open offer, and Ability_SelectON blocks presses while an offer appears or a press is being
 * handled.
 */
#include "game/progression/V_Ability_Manager.h"
#include "game/progression/ProgressionCalls.h"

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/state/BattleBoard.h"
#include "game/progression/AbilityEffectTable.h"
#include "game/progression/AbilityTable.h"
#include "game/progression/V_Artifact_Manager.h"
#include "game/state/Z_Database.h"
#include "game/unit/C_Battle_AllyUnit.h"
#include "game/state/PressFeedback.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

using DB = Z_Database;

// From this level on ManaGain ignores mana and the bar is drawn full with its own sprite.
constexpr int kMaxLevel = 100;
constexpr int kMaxCards = 4;
constexpr int kEquipSlots = 10;
// Once AbilityRetrunNum reaches this, an offer that has cards can no longer be skipped.
constexpr int kMaxSkipsInRow = 3;
// Ids kept out of the next draw after a skip: run abilities only.
constexpr int kLastExcludableId = 39;

void SetShown(engine::GameObject* o, bool on) {
    if (o) o->SetActive(on);
}

void SetInteractable(engine::GameObject* o, bool on) {
    if (!o) return;
    if (auto* b = o->GetComponent<engine::Button>()) b->setInteractable(on);
}

void SetText(engine::Text* t, std::string s) {
    if (t) t->setText(std::move(s));
}

const std::string& Label(const char* column, int row) { return TableRowAt(DB::Dictionary_Name, row).Text(column); }

void SetFill(engine::Image* bar) {
    // A zero cost would divide by zero, so the bar keeps its last fill until a cost is known.
    if (bar && DB::AllyUnitGlobal_ManaCost != 0.0f)
        bar->setFillAmount(DB::AllyUnitGlobal_ManaStock / DB::AllyUnitGlobal_ManaCost);
}

// One level step of a magic skill; returns the row's last slot after it.
int ApplyLevelStep(const AbilityEffect& effect, float v, int slot, int lastSlot, AbilityRowEffects& row) {
    float& level = *effect.Variable;
    // Ending the row at slot + 1 makes the caller's loop stop after this slot, so the first
    // learning gives the level without the row's later effects.
    if (v > 0.0f && level == 0.0f && effect.FirstLearningEndsRow) lastSlot = slot + 1;
    level = engine::Clamp(level + v, -100.0f, 100.0f);
    // Past the threshold the second slot takes overThresholdValue and the row ends after it. With
    // a threshold of 5, a step from 5 to 6 in slot 0 leaves only slot 1 to apply, with the
    // replaced value. This comes after the first-learning test, so it has the last word on where
    // the row ends.
    if (effect.LevelThreshold > 0 && level > static_cast<float>(effect.LevelThreshold)) {
        row.values[1] = row.overThresholdValue;
        lastSlot = 2;
    }
    return lastSlot;
}

}  // namespace

// ---------------------------------------------------------------- stat rebuild

void V_Ability_Manager::RebuildStatVariables() {
    // The replay works on a copy, so the artifacts appended here never enter the learned list.
    // Equip slots count from 1, and a slot beyond the list's end is replayed as id 0.
    std::vector<int> replay = DB::List_AllyAbilityLearn;
    for (int slot = 1; slot <= kEquipSlots; ++slot) {
        const auto i = static_cast<std::size_t>(slot);
        replay.push_back(i < DB::List_ArtifactEquip.size() ? DB::List_ArtifactEquip[i] : 0);
    }
    // Every rebuild starts from the reset values. Without this, each call would stack all effects
    // on top of the previous result.
    DB::ResetAllyUnitVars();
    for (int id : replay) {
        AbilityRowEffects row = ReadAbilityEffects(id);
        int lastSlot = kEffectSlots;
        // lastSlot can shrink while the loop runs, because a SkillLevel effect may end the row
        // early.
        for (int slot = 0; slot < lastSlot; ++slot) {
            const AbilityEffect* effect = FindAbilityEffect(row.ids[static_cast<std::size_t>(slot)]);
            if (!effect) continue;
            const float v = row.values[static_cast<std::size_t>(slot)];
            float& variable = *effect->Variable;
            // Effects apply in replay order, and the order changes the result. From 100, Add 20
            // then Grow 10 gives 132, while Grow 10 then Add 20 gives 130. Shrink 25 turns 8 into
            // 6.
            switch (effect->Kind) {
                case AbilityEffectKind::Add: variable = variable + v; break;
                case AbilityEffectKind::Shrink: variable = (100.0f - v) * 0.01f * variable; break;
                case AbilityEffectKind::Grow: variable = (100.0f + v) * 0.01f * variable; break;
                case AbilityEffectKind::SkillLevel: lastSlot = ApplyLevelStep(*effect, v, slot, lastSlot, row); break;
            }
        }
    }
}

// Type 1 is the start of a run and type 2 follows a finished choice. Any other value only rebuilds
// the variables.
void V_Ability_Manager::AbilityStatApply(int ApplyType) {
    RebuildStatVariables();
    if (ApplyType == 1) {
        // With an auto-save loaded the unit is shown in the current scene, with no fade and no
        // starting choices set up.
        if (DB::Game_IsLoadAutoSave) {
            SetShown(Obj_AllyUnit, true);
            SetFill(Img_ManaBar_Front);
            return;
        }
        // The starting choices are copied out of the freshly rebuilt variables. The type 2 path
        // counts these copies down, so later rebuilds do not hand the choices out again.
        DB::ApplyStartAbilityNum = DB::AllyUnitGlobal_StartAbilityNum;
        DB::ApplyStartArtifactLevel = DB::AllyUnitVar_StartArtifactLevel;
        StartRoutine("Fade_OUT", Fade_OUT("C_BattleField", ""));
        return;
    }
    if (ApplyType != 2) return;

    // The unit reads its information again after the rebuild and before the mana cost is worked
    // out from its level.
    UnitRefresh();
    DB::AllyUnitGlobal_ManaCost = ManaCostOfLevel(DB::AllyUnitGlobal_Level);
    DB::AllyUnitGlobal_ManaObtainLimit = DB::AllyUnitGlobal_ManaCost * DB::AllyUnitGlobal_ManaObtainLimitRatio;
    SetFill(Img_ManaBar_Front);
    ShowManaBarForLevel();

    // Closing this view ends the call here, so an offer that is open at the same time is neither
    // closed nor counted down.
    if (IsShown(Obj_FieldArifactShow)) {
        SetShown(Obj_FieldArifactShow, false);
        return;
    }
    // One starting offer is used up per close. With ApplyStartAbilityNum at 2, the first close
    // leaves 1 and opens another offer, and the second leaves 0 and moves on. The clamp keeps an
    // ordinary level-up, where the count is already 0, from going negative.
    if (DB::Scene_PresentAdd == "Ability") {
        CloseOffer();
        DB::ApplyStartAbilityNum = engine::Clamp(DB::ApplyStartAbilityNum - 1.0f, 0.0f, engine::kNoLimit);
        // Counted after the close's count-down, so the close cannot cancel the offer a skip owes.
        if (skipOwesOffer_) {
            skipOwesOffer_ = false;
            DB::ApplyStartAbilityNum += 1.0f;
        }
        if (DB::ApplyStartAbilityNum > 0.0f) {
            // Create_Ability returns early while this mark is set, so it has to be cleared before
            // the next offer.
            DB::AbilityActiveNum = 0;
            DB::IsAbilityLevelUp = true;
            Create_Ability();
            return;
        }
        if (DB::ApplyStartArtifactLevel != 0.0f) {
            const float level = DB::ApplyStartArtifactLevel;
            DB::AbilityActiveNum = 0;
            // The level is cleared before the artifact choice opens, so the choice is given once.
            // Level 1 draws with ArtifactType 10 and level 2 with 11.
            DB::ApplyStartArtifactLevel = 0.0f;
            if (level == 1.0f || level == 2.0f) {
                DB::ArtifactType = level == 1.0f ? 10 : 11;
                V_Artifact_Manager* artifacts = Obj_MainCamera ? Obj_MainCamera->GetComponent<V_Artifact_Manager>() : nullptr;
                if (artifacts) artifacts->Create_Artifact();
            }
            // A level that opens no choice, or a draw that opened none, must not leave play frozen.
            if (!IsShown(Obj_CanvasArtifact)) ResumePlay();
            return;
        }
        // The open mark goes in both cases: a pick made over the artifact choice closed its offer.
        DB::AbilityActiveNum = 0;
        if (!IsShown(Obj_CanvasArtifact)) ResumePlay();
        return;
    }
    // When an ability offer is still open underneath, the route goes back to "Ability" and time
    // stays stopped, so that the offer's own close takes the right branch later.
    if (DB::Scene_PresentAdd == "Artifact") {
        SetShown(Obj_CanvasArtifact, false);
        DB::Scene_PresentAdd = "";
        if (!IsShown(Obj_CanvasAbility))
            ResumePlay();
        else
            DB::Scene_PresentAdd = "Ability";
    }
}

void V_Ability_Manager::End_Ability() { AbilityStatApply(2); }

void V_Ability_Manager::UnitRefresh() {
    if (!Obj_AllyUnit) return;
    if (auto* unit = Obj_AllyUnit->GetComponent<C_Battle_AllyUnit>()) unit->StartInformation_A();
}

// A TimeSpeedRatio of 20 gives a time scale of 1.2. Unit_AbilityDivine is called even when a pause
// keeps the time scale unchanged.
void V_Ability_Manager::ResumePlay() {
    // A pause taken during the choice holds play until the player closes it; its close resumes.
    if (!BattleBoard::IsStopGame) engine::Time::setTimeScale(1.0f + DB::AllyUnitVar_TimeSpeedRatio * 0.01f);
    if (!Obj_AllyUnit) return;
    if (auto* unit = Obj_AllyUnit->GetComponent<C_Battle_AllyUnit>()) unit->Unit_AbilityDivine();
}

bool V_Ability_Manager::IsShown(const engine::GameObject* o) const { return o && o->activeSelf(); }

// Has to run after SetFill, since at the top level it replaces the computed fill with a full bar.
// Below that level only the sprite is set and the fill stays as it was.
void V_Ability_Manager::ShowManaBarForLevel() {
    if (!Img_ManaBar_Front) return;
    if (DB::AllyUnitGlobal_Level >= kMaxLevel) {
        Img_ManaBar_Front->setSprite(Sprite_ManaBar_Max);
        Img_ManaBar_Front->setFillAmount(1.0f);
    } else {
        Img_ManaBar_Front->setSprite(Sprite_ManaBar_Normal);
    }
}

// ---------------------------------------------------------------- mana and levels

float V_Ability_Manager::ManaCostOfLevel(int level) {
    // The power of the decimal 1.12 is taken first and only then narrowed to float; narrowing the
    // base first drifts from level 10 on.
    const float power = static_cast<float>(std::pow(1.12, static_cast<double>(level - 1)));
    // Level 1 costs 120, level 2 costs 134.4 + 50 = 184.4, and level 3 costs about 150.53 + 100 =
    // 250.53.
    float cost = 120.0f * power;
    if (level >= 2) cost += static_cast<float>(50 * level - 50);
    return cost;
}

// Adds mana and opens at most one offer per call. Mana gained while the unit is dead or at the top
// level is dropped, not stored.
void V_Ability_Manager::ManaGain(float ManaNum) {
    if (!C_Battle_AllyUnit::Unit_IsLive) return;
    if (DB::AllyUnitGlobal_Level >= kMaxLevel) return;
    DB::AllyUnitGlobal_ManaStock += ManaNum;
    // No level fills while an offer or the artifact choice is open: the stock keeps the mana and
    // the first gain after the close fills the level.
    if (DB::AllyUnitGlobal_ManaStock >= DB::AllyUnitGlobal_ManaCost && !IsShown(Obj_CanvasArtifact) &&
        DB::AbilityActiveNum == 0) {
        // Only one cost is taken, so a stock of 300 against a cost of 120 keeps 180 for a later
        // gain. AbilityStatApply works the cost out again once the choice is closed.
        DB::AllyUnitGlobal_ManaStock -= DB::AllyUnitGlobal_ManaCost;
        DB::AllyUnitGlobal_ManaCost = ManaCostOfLevel(DB::AllyUnitGlobal_Level);
        DB::AllyUnitGlobal_ManaObtainLimit = DB::AllyUnitGlobal_ManaCost * DB::AllyUnitGlobal_ManaObtainLimitRatio;
        // LevelHpNum is a percentage of maximum health. With 250 maximum and 5 percent the result
        // is 12.5, which rounds to the even 12, and the clamp stops the heal at the maximum.
        const float heal = engine::RoundHalfEven(C_Battle_AllyUnit::UnitApply_HpMax * DB::AllyUnitVar_LevelHpNum * 0.01f);
        C_Battle_AllyUnit::Unit_Hp =
            engine::Clamp(C_Battle_AllyUnit::Unit_Hp + heal, 0.0f, C_Battle_AllyUnit::UnitApply_HpMax);
        if (Obj_AllyUnit) {
            if (auto* unit = Obj_AllyUnit->GetComponent<C_Battle_AllyUnit>()) unit->Unit_StatBar();
        }
        DB::IsAbilityLevelUp = true;
        Create_Ability();
    }
    SetFill(Img_ManaBar_Front);
}

// ---------------------------------------------------------------- level-up offer

const V_Ability_Manager::OfferLayout& V_Ability_Manager::LayoutForCards(int cards) {
    // Each entry holds the field's height, the y of up to four cards and the y of the skip button.
    // Trailing zeros fill places that have no card.
    static const OfferLayout kLayouts[kMaxCards] = {
        {0.0f, {50.0f, 0.0f, 0.0f, 0.0f}, -117.5f},
        {0.0f, {61.25f, -161.25f, 0.0f, 0.0f}, -328.75f},
        {0.0f, {182.5f, -40.0f, -262.5f, 0.0f}, -430.0f},
        {100.0f, {182.5f, -40.0f, -262.5f, -485.0f}, -642.0f},
    };
    // An offer with no cards uses the one-card layout, which still places the skip button.
    return kLayouts[engine::Clamp(cards, 1, kMaxCards) - 1];
}

// Opens an offer: it stops time, builds a weighted pool of distinct ids, settles the number of
// cards and the skip button, then draws and shows the cards. It does nothing more than the
// Armageddon step below if an offer is open or the unit is dead.
void V_Ability_Manager::Create_Ability() {
    AbilityNum = 0;
    const TableRow& armageddon = AbilityRow(kArmageddonId);
    // Armageddon joins the pool once, when the required level is reached, with one copy for each
    // level still unlearned. A maximum of 5 with 2 learned adds 3 copies. Armageddon_LevelON keeps
    // later offers from adding them again.
    if (DB::AllyUnitGlobal_Level >= armageddon.Int("요구레벨") && Armageddon_LevelON == 0) {
        Armageddon_LevelON = 1;
        const int copies = DB::AbilityMaxLevel(armageddon) - LearnedCount(kArmageddonId);
        for (int k = 0; k < copies; ++k) DB::List_AllyAbilityPossible.push_back(kArmageddonId);
    }
    if (DB::AbilityActiveNum != 0 || !C_Battle_AllyUnit::Unit_IsLive) return;
    // A scene without the offer panel could never close an offer: play goes on instead of freezing.
    if (!Obj_CanvasAbility) return;

    List_ObjAbility.clear();
    List_ApplyAbilityPossible.clear();
    DB::List_AbilitySelect.clear();
    SetShown(Obj_CanvasAbility, true);
    StartRoutine("Play_LimitGround", Play_LimitGround());
    engine::Time::setTimeScale(0.0f);

    // The refund share falls with the skips already made: full, then half, then a fifth. From the
    // third skip on the last ratio stays in place.
    if (AbilityRetrunNum == 0)
        AbilityRetrunRatio = 1.0f;
    else if (AbilityRetrunNum == 1)
        AbilityRetrunRatio = 0.5f;
    else if (AbilityRetrunNum == 2)
        AbilityRetrunRatio = 0.2f;
    DB::Scene_PresentAdd = "Ability";

    SetText(Text_AbilityTitle, "<color=#5EFFE4>" + Label("전투 정보", 5) + "</color>");
    SetText(Text_CharacterLevel, Label("전투 인터페이스", 1) + " : " + std::to_string(DB::AllyUnitGlobal_Level));

    // The possible list holds several copies of an id. Keeping one of each stops the number of
    // copies from weighting the draw.
    for (int id : DB::List_AllyAbilityPossible) {
        if (std::find(List_ApplyAbilityPossible.begin(), List_ApplyAbilityPossible.end(), id) == List_ApplyAbilityPossible.end())
            List_ApplyAbilityPossible.push_back(id);
    }
    const int distinct = static_cast<int>(List_ApplyAbilityPossible.size());
    // With ApplyAbilityNum 3 and AbilitySelectNum 1.5 the sum is 3 + 1 = 4 cards, limited by the
    // distinct ids available and by kMaxCards.
    int cards = engine::Clamp(
        engine::Clamp(DB::ApplyAbilityNum + static_cast<int>(std::floor(DB::AllyUnitVar_AbilitySelectNum)), 0, distinct), 0,
        kMaxCards);

    // Skipped ids are held back only when there are more ids than card places. Each remembered id
    // is cleared as it is used, so it misses one draw. In a smaller pool the ids stay remembered
    // for a later offer.
    if (distinct > kMaxCards) {
        for (int* excluded : {&AbilityReturn_ID1, &AbilityReturn_ID2, &AbilityReturn_ID3, &AbilityReturn_ID4}) {
            if (*excluded > 0) {
                RemoveOneCopy(List_ApplyAbilityPossible, *excluded);
                *excluded = 0;
            }
        }
        // One copy of id 1 is taken out of this local list, so id 1 gains extra weight only if it
        // was learned more than once.
        std::vector<int> learned = DB::List_AllyAbilityLearn;
        RemoveOneCopy(learned, 1);
        // The loop walks a copy because it inserts into the pool itself, which would invalidate
        // the iteration.
        const std::vector<int> candidates = List_ApplyAbilityPossible;
        for (int id : candidates) {
            if (std::find(learned.begin(), learned.end(), id) == learned.end()) continue;
            if (AbilityRow(id).Text("유형") != "마법") continue;
            // A learned spell below its threshold, or one without a threshold, gets three more
            // entries. Among ten ids with one such spell, the first draw picks it with 4 chances
            // in 13.
            const int threshold = SpellLevelThreshold(id);
            if (threshold == 0 || SpellLevel(id) < static_cast<float>(threshold))
                List_ApplyAbilityPossible.insert(List_ApplyAbilityPossible.end(), 3, id);
        }
    }
    // Exclusions may have shrunk the pool, so the distinct ids are counted again. Five ids with
    // four held back leave a single card, and without this the draw below would run out of ids.
    std::vector<int> left = List_ApplyAbilityPossible;
    std::sort(left.begin(), left.end());
    const int leftDistinct = static_cast<int>(std::unique(left.begin(), left.end()) - left.begin());
    cards = std::min(cards, leftDistinct);
    // Cards are reused sheets from BattleBoard, one per card, so the offer cannot hold more cards
    // than there are sheets.
    cards = std::min(cards, static_cast<int>(BattleBoard::List_AbilitySheet_Empty.size()));

    // An offer without cards can always be closed, whatever the skips before it.
    const bool canSkip = AbilityRetrunNum < kMaxSkipsInRow || cards == 0;
    SetInteractable(Obj_ButtonAbilityExit, canSkip);
    if (canSkip) {
        if (Img_ButtonAbilityExit) Img_ButtonAbilityExit->setColor({1.0f, 1.0f, 1.0f, 1.0f});
        // A ManaRepayNum of 50 at ratio 0.5 shows 25%. Only the label is rounded down, as
        // Button_AbilityExit refunds the exact share.
        const int percent = static_cast<int>(std::floor(DB::AllyUnitVar_ManaRepayNum * AbilityRetrunRatio));
        SetText(Text_AbilityExit, Label("전투 정보", 6) + " " + std::to_string(percent) + "% " + Label("전투 정보", 7));
    } else {
        if (Img_ButtonAbilityExit) {
            engine::Color c = Img_ButtonAbilityExit->color();
            c.a = 0.5f;
            Img_ButtonAbilityExit->setColor(c);
        }
        SetText(Text_AbilityExit, "<color=#C84B1E>" + Label("전투 정보", 8) + "</color>");
    }

    // From here until AbilityStatApply clears it, this mark keeps ManaGain from filling a level
    // and Create_Ability from opening a second offer.
    DB::AbilityActiveNum = 1;
    DB::IsAbilityLevelUp = false;
    SetShown(Obj_ButtonAbilityExit, true);
    SetShown(Obj_AbilityTitle, true);
    SetShown(Obj_AbilityCharacterLevel, true);

    const OfferLayout& layout = LayoutForCards(cards);
    if (Obj_FieldAbility) Obj_FieldAbility->transform().setLocalPosition({0.0f, layout.fieldY, 0.0f});
    if (Obj_ButtonAbilityExit) Obj_ButtonAbilityExit->transform().setLocalPosition({0.0f, layout.exitY, 0.0f});
    AbilityNum = cards;
    for (int i = 0; i < cards; ++i) {
        const int at = engine::Random::Range(0, static_cast<int>(List_ApplyAbilityPossible.size()) - 1);
        const int id = List_ApplyAbilityPossible[static_cast<std::size_t>(at)];
        DB::List_AbilitySelect.push_back(id);
        // Erasing every entry of the drawn id also removes its extra weight, so no two cards of an
        // offer show the same ability.
        std::erase(List_ApplyAbilityPossible, id);

        engine::GameObject* card = BattleBoard::List_AbilitySheet_Empty[static_cast<std::size_t>(i)];
        Ability_VectorX = 0.0f;
        Ability_VectorY = layout.cardY[static_cast<std::size_t>(i)];
        Ability_VectorZ = 0.0f;
        Ability_RotationZ = 0.0f;
        if (Obj_FieldAbility) card->transform().SetParent(&Obj_FieldAbility->transform(), false);
        card->transform().setLocalPosition({Ability_VectorX, Ability_VectorY, Ability_VectorZ});
        card->transform().setLocalEulerZ(Ability_RotationZ);
        // The name is the card's index, which matches its place in List_AbilitySelect. The id is
        // already in that list when the card is activated.
        card->setName(std::to_string(i));
        List_ObjAbility.push_back(card);
        // Off first, so a card left on by anything else still fills itself anew.
        card->SetActive(false);
        card->SetActive(true);
    }
}

// Blocks selection while the flash fades, about 0.25 seconds in 11 steps. The waits use real time
// because the offer has set the time scale to 0, where a scaled wait would not end.
engine::Routine V_Ability_Manager::Play_LimitGround() {
    Ability_SelectON = false;
    if (Img_LimitGround) Img_LimitGround->setColor({1.0f, 1.0f, 1.0f, 0.05f});
    SetShown(Obj_LimitGround, true);
    for (int i = 0; i <= 10; ++i) {
        if (Img_LimitGround) Img_LimitGround->setColor({1.0f, 1.0f, 1.0f, 0.05f - 0.005f * static_cast<float>(i)});
        co_await engine::WaitRealtime(0.0225f);
    }
    SetShown(Obj_LimitGround, false);
    Ability_SelectON = true;
}

void V_Ability_Manager::Button_AbilityExit() {
    if (!Ability_SelectON) return;
    // An offer without cards passes this test even after the last allowed skip, matching the
    // button state set by Create_Ability.
    if (AbilityRetrunNum >= kMaxSkipsInRow && AbilityNum > 0) return;
    // Cleared first, so a second press cannot refund twice.
    Ability_SelectON = false;
    AbilityRetrunNum = std::min(AbilityRetrunNum + 1, kMaxSkipsInRow);
    // The ratio was fixed when the offer opened, so raising the skip count just before does not
    // reduce this refund. A cost of 200 with ManaRepayNum 50 and ratio 0.5 gives back 50 mana.
    DB::AllyUnitGlobal_ManaStock +=
        DB::AllyUnitGlobal_ManaCost * (DB::AllyUnitVar_ManaRepayNum * AbilityRetrunRatio * 0.01f);
    // If the refund fills a level, its cost is paid now and the offer is only noted, because the
    // current one is still open. AbilityStatApply adds it after the close.
    if (DB::AllyUnitGlobal_ManaStock >= DB::AllyUnitGlobal_ManaCost) {
        DB::AllyUnitGlobal_ManaStock -= DB::AllyUnitGlobal_ManaCost;
        skipOwesOffer_ = true;
    }
    // Must happen before AbilityStatApply, whose close clears List_AbilitySelect. An offer of 7,
    // 12 and 45 is remembered as 7, 12, 0, 0, where 0 means nothing is held back.
    int* remembered[kMaxCards] = {&AbilityReturn_ID1, &AbilityReturn_ID2, &AbilityReturn_ID3, &AbilityReturn_ID4};
    for (int i = 0; i < kMaxCards; ++i) {
        const auto k = static_cast<std::size_t>(i);
        const int id = k < DB::List_AbilitySelect.size() ? DB::List_AbilitySelect[k] : 0;
        *remembered[i] = id <= kLastExcludableId ? id : 0;
    }
    SetFill(Img_ManaBar_Front);
    if (Obj_ButtonAbilityExit) StartRoutine("ButtonClickEffect", ButtonClickEffect(&Obj_ButtonAbilityExit->transform()));
    // Makes AbilityStatApply take the branch that closes the ability offer.
    DB::Scene_PresentAdd = "Ability";
    AbilityStatApply(2);
}

// Hides the offer and empties its lists, but leaves AbilityActiveNum set. AbilityStatApply clears
// that mark afterwards, on each way out of its ability branch.
void V_Ability_Manager::CloseOffer() {
    SetShown(Obj_CanvasAbility, false);
    SetShown(Obj_CanvasAbilityCh, false);
    SetShown(Obj_ButtonAbilityExit, false);
    DB::List_AbilitySelect.clear();
    const auto& sheets = BattleBoard::List_AbilitySheet_Empty;
    // List_ObjAbility has one entry per card placed, so only the sheets this offer used are
    // hidden.
    for (std::size_t i = 0; i < List_ObjAbility.size() && i < sheets.size(); ++i) SetShown(sheets[i], false);
    DB::Scene_PresentAdd = "";
    List_ObjAbility.clear();
}

engine::Routine V_Ability_Manager::ButtonClickEffect(engine::Transform* Transform_Button) {
    return PressFeedback(Script_SoundManager, Transform_Button);
}

// ---------------------------------------------------------------- traits

int V_Ability_Manager::TraitOptionId(int option) const {
    switch (option) {
        case 1: return AbilityChID_01;
        case 2: return AbilityChID_02;
        case 3: return AbilityChID_03;
        default: return 0;
    }
}

void V_Ability_Manager::SetDecisionInteractable(bool on) { SetInteractable(Obj_ButtonAbilityCh_Decision, on); }

void V_Ability_Manager::ClearTraitTexts() {
    SetShown(Obj_FieldAbilityChEffect, false);
    SetText(Text_AbilityCh_Name, "");
    SetText(Text_AbilityCh_Effect, "");
}

void V_Ability_Manager::Start_AbilityCh() {
    // AbilityChID and AbilityChLevel must be set before the call. The choice made in an earlier
    // trait view is dropped here.
    AbilityChSelectID = 0;
    AbilityCh_ApplyID = 0;
    const auto& links = DB::List_UnitAbilityCh;
    const auto first = std::find(links.begin(), links.end(), AbilityChID);
    if (first == links.end() || (AbilityChLevel != 1 && AbilityChLevel != 2)) {
        // No trait rows for this level: the card learns its ability as a plain level instead of
        // leaving an offer that nothing can close.
        DB::List_AllyAbilityLearn.push_back(AbilityChID);
        AbilityChID = 0;
        AbilityChLevel = 0;
        DB::Scene_PresentAdd = "Ability";
        AbilityStatApply(2);
        return;
    }
    // The position of the ability's first link gives its first trait row, with level 2 rows
    // starting three further on. For k = 6 the options are kFirstTraitId + 6 to + 8 at level 1,
    // and + 9 to + 11 at level 2.
    const int k = static_cast<int>(first - links.begin());
    const int base = kFirstTraitId + k + (AbilityChLevel == 2 ? 3 : 0);
    AbilityChID_01 = base;
    AbilityChID_02 = base + 1;
    AbilityChID_03 = base + 2;
    for (int option = 1; option <= 3; ++option) {
        engine::GameObject* button = Array_ButtonAbilityCh[static_cast<std::size_t>(option)];
        if (!button) continue;
        // All three buttons show the portrait of the same ability, and the colour set next tells
        // the kinds of trait apart.
        if (auto* image = button->GetComponent<engine::Image>()) image->setSprite(AbilityPortrait(AbilityChID));
        AbilityCh_ButtonColor(option, AbilityRow(TraitOptionId(option)).Int("특성ID"));
    }
    SetText(Text_AbilityCh_TitleName, AbilityRow(AbilityChID).Text("이름"));
    SetDecisionInteractable(false);
    ClearTraitTexts();
    SetShown(Obj_CanvasAbilityCh, true);
    // Button_AbilityCh_Decision refuses to act while this is false, so selection is opened again
    // for the trait view.
    Ability_SelectON = true;
}

void V_Ability_Manager::AbilityCh_ButtonColor(int PAbilityChID, int PAbilityCh_ColorID) {
    if (PAbilityChID < 1 || PAbilityChID > 3) return;
    engine::GameObject* button = Array_ButtonAbilityCh[static_cast<std::size_t>(PAbilityChID)];
    if (!button) return;
    // A kind without a colour leaves the button as it is.
    const auto color = TraitKindColor(PAbilityCh_ColorID);
    if (!color) return;
    if (auto* image = button->GetComponent<engine::Image>()) image->setColor(*color);
}

void V_Ability_Manager::Button_AbilityCh(int PAbilityID) {
    if (PAbilityID < 1 || PAbilityID > 3) return;
    // Pressing the chosen option again takes the choice back. AbilityCh_ApplyID keeps its value,
    // but the decision also needs a nonzero AbilityChSelectID, so nothing can be learned from it.
    if (PAbilityID == AbilityChSelectID) {
        SetDecisionInteractable(false);
        AbilityCh_ButtonColor(PAbilityID, AbilityRow(TraitOptionId(PAbilityID)).Int("특성ID"));
        AbilityChSelectID = 0;
        ClearTraitTexts();
        return;
    }
    AbilityChSelectID = PAbilityID;
    AbilityCh_ApplyID = TraitOptionId(PAbilityID);
    // The chosen button turns white and the others go back to their kind colours, which also
    // undoes an earlier choice.
    for (int option = 1; option <= 3; ++option) {
        if (option == PAbilityID) {
            engine::GameObject* button = Array_ButtonAbilityCh[static_cast<std::size_t>(option)];
            if (auto* image = button ? button->GetComponent<engine::Image>() : nullptr)
                image->setColor({1.0f, 1.0f, 1.0f, 1.0f});
        } else {
            AbilityCh_ButtonColor(option, AbilityRow(TraitOptionId(option)).Int("특성ID"));
        }
    }
    const TableRow& trait = AbilityRow(AbilityCh_ApplyID);
    SetText(Text_AbilityCh_Name, trait.Text("이름"));
    std::string effect;
    // Joins the five effect lines with line breaks between them and none after the last.
    for (int n = 1; n <= 5; ++n) effect += ColoredLine(trait, n) + (n < 5 ? "\n" : "");
    SetText(Text_AbilityCh_Effect, effect);
    SetShown(Obj_FieldAbilityChEffect, true);
    SetDecisionInteractable(true);
}

void V_Ability_Manager::Button_AbilityCh_Decision() {
    if (!Ability_SelectON || AbilityChSelectID == 0 || AbilityCh_ApplyID == 0) return;
    // Blocks a second press, which would otherwise add the trait to the learned list twice.
    Ability_SelectON = false;
    DB::List_AllyAbilityLearn.push_back(AbilityCh_ApplyID);
    AbilityChID = 0;
    AbilityChLevel = 0;
    if (Obj_ButtonAbilityCh_Decision)
        StartRoutine("ButtonClickEffect", ButtonClickEffect(&Obj_ButtonAbilityCh_Decision->transform()));
    DB::Scene_PresentAdd = "Ability";
    AbilityStatApply(2);
}

// ---------------------------------------------------------------- run start

void V_Ability_Manager::Start_Ability() {
    auto& learned = DB::List_AllyAbilityLearn;
    auto& pool = DB::List_AllyAbilityPossible;
    // Starting abilities are granted only on a fresh run. With an auto-save loaded, both lists are
    // used as they stand.
    if (!DB::Game_IsLoadAutoSave) {
        const int experiment = kExperimentBase + DB::Game_ApplyExperimentID;
        learned.push_back(experiment);
        // A node adds the row for its present level only: level 2 adds the level 2 row without the
        // level 1 row, and any other level adds nothing.
        for (int node = 1; node <= kResearchNodeCount; ++node) {
            const int level = DB::Array_Research_Level[static_cast<std::size_t>(node)];
            if (level == 1) learned.push_back(kResearchLevel1Base + node);
            if (level == 2) learned.push_back(kResearchLevel2Base + node);
        }
        // Learns the abilities named in a row's five columns, skipping values of 0 or less. One
        // copy leaves the pool for each, so the pool keeps only the levels still to be had.
        auto learnStarting = [&](int rowId) {
            const TableRow& row = AbilityRow(rowId);
            for (int n = 1; n <= 5; ++n) {
                char column[32];
                std::snprintf(column, sizeof column, "기술 습득%02d", n);
                const int v = row.Int(column);
                if (v <= 0) continue;
                learned.push_back(v);
                RemoveOneCopy(pool, v);
            }
        };
        // The front entry is taken as the class row, so the class id has to be in the list before
        // this method appends to it.
        const int classId = learned.empty() ? 0 : learned.front();
        learnStarting(classId);
        learnStarting(experiment);
        // The marker in the first column stands for a whole set: sixteen spells are learned, each
        // taking one copy out of the pool.
        if (AbilityRow(classId).Int("기술 습득01") == kAllSpellsMarker) {
            for (int spell : {2, 5, 6, 7, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20}) {
                learned.push_back(spell);
                RemoveOneCopy(pool, spell);
            }
        }
    }
    // Runs on both paths, as a loaded run also needs its variables rebuilt from the lists.
    AbilityStatApply(1);
}

void V_Ability_Manager::SceneMove_BattleField() { StartRoutine("Fade_OUT", Fade_OUT("C_BattleField", "")); }

// The names are taken by value because the routine is suspended between steps and must own them
// until the scene change at the end.
engine::Routine V_Ability_Manager::Fade_OUT(std::string Scene_PresentName, std::string Scene_PresentAddName) {
    // The battle's objects land on heap made ready while the screen fades.
    if (Scene_PresentName == "C_BattleField" && ProgressionCalls::OnBattleFieldFade) ProgressionCalls::OnBattleFieldFade();
    SetShown(Obj_Fade, true);
    // Goes from clear to black in 21 steps of 0.02 seconds, and the scene changes only after the
    // last wait.
    for (int i = 0; i <= 20; ++i) {
        if (Img_Fade) Img_Fade->setColor({0.0f, 0.0f, 0.0f, static_cast<float>(i) / 20.0f});
        co_await engine::Wait(0.02f);
    }
    DB::Scene_Moving(Scene_PresentName, Scene_PresentAddName);
}

// Runs the same steps backwards from black and switches the overlay off once it is fully clear.
engine::Routine V_Ability_Manager::Fade_IN() {
    for (int i = 0; i <= 20; ++i) {
        if (Img_Fade) Img_Fade->setColor({0.0f, 0.0f, 0.0f, 1.0f - static_cast<float>(i) / 20.0f});
        co_await engine::Wait(0.02f);
    }
    SetShown(Obj_Fade, false);
}
