/*
 * Fills the ability detail panel and its trait view, and handles their opening and closing.
 * Display_AbilityDetail is the entry: it blanks the stat rows, writes them from base values in the
 * menu or applied values in battle, lets learned traits change or add rows, then sets name, level,
 * description, portrait and trait buttons. Along the way it rebuilds two parallel lists on the
 * unit, the trait ids and their learned flags. Button_AbilityChDetail and
 * Button_AbilityChDetailExit index into those lists, so they depend on a display having run first.
 * Widgets and lists both live on C_Battle_AllyUnit; this component itself keeps little more than
 * the unit pointer and the seconds suffix.
 */
#include "game/progression/V_AbilityDetail.h"

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/progression/AbilityTable.h"
#include "game/state/V_SoundManager.h"
#include "game/state/Z_Database.h"
#include "game/unit/C_Battle_AllyUnit.h"

#include <algorithm>

namespace {

using DB = Z_Database;
using engine::Color;

constexpr Color kLabelColour{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Color kTraitNameColour{0.6f, 1.0f, 0.3f, 1.0f};
constexpr Color kValueColour{1.0f, 0.885f, 0.33f, 1.0f};
constexpr Color kTraitRowColour{0.85f, 1.0f, 0.7f, 1.0f};
// Has to agree with the number of rows BuildAbilityDetailPanel creates. Skill 16 with trait 502
// uses all seven: five of its own and two from the trait.
constexpr int kRows = 7;

// Stat name slots of the label table's "마법 능력치" column.
enum StatName { Damage = 1, AttackDelay = 2, AttackSpeed = 3, Area = 5, Size = 6, Duration = 7, Count = 8, Period = 9,
                // The values are direct indexes into the label array, so they cannot be renumbered
                // freely. Gaps such as 4 and 12 to 14 are slots that no row here uses.
                Effect = 10, Rotation = 11, TraitDamage = 15, TraitExplosion = 16 };

std::string Plain(double v) { return GeneralNumber(v, 7); }
std::string Two(double v) { return GeneralNumber(v, 2); }
std::string Three(double v) { return GeneralNumber(v, 3); }

// A null text is skipped, so a panel that lacks a widget still fills the others.
void SetText(engine::Text* t, std::string s) {
    if (t) t->setText(std::move(s));
}

// Emptying the text matters as much as the style: a skill that fills two rows would otherwise show
// the previous skill's remaining ones. It also undoes the trait tint and the smaller font skill 19
// may have set.
void SetStyle(engine::Text* t, Color c, int size) {
    if (!t) return;
    t->setText("");
    t->setColor(c);
    t->setFontSize(size);
}

// Plays the click sound, then shrinks the button to 95 percent for 0.2 seconds. The wait runs on
// real time, so the effect finishes even while game time is stopped. The button is touched again
// after the wait and has to survive until then.
engine::Routine DetailButtonClick(engine::Transform* button, V_SoundManager* sound) {
    if (sound) sound->PlaySound("UI", 1);
    if (!button) co_return;
    button->setLocalScale({0.95f, 0.95f, 1.0f});
    co_await engine::WaitRealtime(0.2f);
    button->setLocalScale({1.0f, 1.0f, 1.0f});
}

// These spells offer three traits instead of six. The answer sets how many ids
// Display_AbilityDetail lists, and through that count which button layout it uses.
bool HasThreeTraits(int spell) {
    return spell == 2 || spell == 6 || spell == 8 || spell == 11 || spell == 14 || spell == 19 || spell == 20;
}

}  // namespace

// Looks the unit up on the same object the first time and caches it. The result can be null, so
// the public entry points test it before going on.
C_Battle_AllyUnit* V_AbilityDetail::Unit() {
    if (!Script_AllyUnit) Script_AllyUnit = gameObject()->GetComponent<C_Battle_AllyUnit>();
    return Script_AllyUnit;
}

// Writes the name and value of row k, 1 to 7, and leaves the trait name between them alone. The
// unit is not checked here: Display_AbilityDetail has done that before any row is filled. Calling
// it again for the same row replaces the earlier text.
void V_AbilityDetail::SetRow(int k, int statName, const std::string& value) {
    C_Battle_AllyUnit* u = Unit();
    SetText(u->Array_TextLanguage_AbilityStatus[static_cast<std::size_t>(k)],
            DB::Array_TextLanguage_AbilityStatus[static_cast<std::size_t>(statName)]);
    SetText(u->Array_AbilityStatus_Value[static_cast<std::size_t>(k)], value);
}

// Puts the source trait in brackets in the row's middle column, so that the player can tell which
// trait a row comes from.
void V_AbilityDetail::SetTraitName(int k, int traitId) {
    SetText(Unit()->Array_TextLanguage_AbilityStatus_P[static_cast<std::size_t>(k)],
            "(" + AbilityRow(traitId).Text("이름") + ")");
}

// Tints name and value to mark a row as coming from a trait. Setting text does not touch the
// colour, so this may be called before or after SetRow; the tint lasts until the next display
// resets the style.
void V_AbilityDetail::SetTraitColours(int k) {
    C_Battle_AllyUnit* u = Unit();
    if (auto* t = u->Array_TextLanguage_AbilityStatus[static_cast<std::size_t>(k)]) t->setColor(kTraitRowColour);
    if (auto* t = u->Array_AbilityStatus_Value[static_cast<std::size_t>(k)]) t->setColor(kTraitRowColour);
}

// The rows of one magic skill; the menu reads the defaults, a battle the applied values.
void V_AbilityDetail::FillSkillRows(C_Battle_AllyUnit& u, int id, bool menu) {
    // The ids are split at 10 into two switches. An id neither one knows falls into its default
    // case and leaves the rows blank.
    if (id <= 10)
        FillSkillRows_MagicBulletToMeteor(u, id, menu);
    else
        FillSkillRows_GhostToLavaField(u, id, menu);
}

// Builds the field name from the stat: EF_V(IceNovaDamage) reads UnitBase_IceNovaDamage in the
// menu and UnitApply_IceNovaDamage in battle. A unit u and a flag menu must be in scope, and both
// fields must exist under the same stat name.
#define EF_V(stat) (menu ? static_cast<double>(u.UnitBase_##stat) : static_cast<double>(u.UnitApply_##stat))
// Base scales are stored as percentages and applied ones as plain factors, so only the base value
// is multiplied by 0.01. A base of 150 and an applied 1.5 both come out as 1.5.
#define EF_SCALE(stat) (menu ? static_cast<double>(u.UnitBase_##stat * 0.01f) : static_cast<double>(u.UnitApply_##stat))

void V_AbilityDetail::FillSkillRows_MagicBulletToMeteor(C_Battle_AllyUnit& u, int id, bool menu) {
    const std::string& s = secondsSuffix_;
    auto x = [](const std::string& v) { return "x " + v; };
    switch (id) {
        case 1:
            SetRow(1, Damage, Plain(EF_V(MagicBulletDamage)));
            SetRow(2, AttackSpeed, Two(EF_V(MagicBulletASpeed)) + s);
            break;
        case 2:
            SetRow(1, Damage, Plain(EF_V(IceNovaDamage)));
            SetRow(2, Area, x(Two(EF_SCALE(IceNovaArea))));
            SetRow(3, Duration, Two(EF_V(IceNovaTime)) + s);
            SetRow(4, Period, Two(EF_V(IceNovaPSpeed)) + s);
            break;
        case 3:
            SetRow(1, Damage, Plain(EF_V(SpiritDamage)));
            SetRow(2, AttackSpeed, Two(EF_V(SpiritASpeed)) + s);
            // The menu prints a fixed count of 1 instead of reading a base field; the battle
            // prints the count currently applied.
            SetRow(3, Count, menu ? "1" : Plain(u.UnitApply_SpiritNum));
            break;
        case 4:
            SetRow(1, Damage, Plain(EF_V(SatelliteDamage)));
            // The stored value is a rate and the row shows its reciprocal, so 0.5 is shown as 2.
            // The rate has to be nonzero for that.
            SetRow(2, menu ? Rotation : AttackSpeed, Two(1.0f / static_cast<float>(EF_V(SatelliteSpeed))));
            SetRow(3, AttackSpeed, x(Two(EF_SCALE(SatelliteSize))));
            SetRow(4, Count, menu ? "1" : Plain(u.UnitApply_SatelliteNum));
            break;
        case 5:
            SetRow(1, Damage, Plain(EF_V(ThunderDamage)));
            SetRow(2, Area, x(Two(EF_SCALE(ThunderArea))));
            SetRow(3, Count, Plain(EF_V(ThunderNum)));
            SetRow(4, Period, Two(EF_V(ThunderPSpeed)) + s);
            break;
        case 6: SetRow(1, Period, Two(EF_V(ShieldPSpeed)) + s); break;
        case 7:
            SetRow(1, Damage, Plain(EF_V(FireballDamage)));
            SetRow(2, Area, x(Two(EF_SCALE(FireballArea))));
            SetRow(3, Period, Two(EF_V(FireballPSpeed)) + s);
            break;
        case 8:
            SetRow(1, Damage, Plain(EF_V(ElectricZoneDamage)));
            SetRow(2, AttackDelay, Two(EF_V(ElectricZoneADelay)) + s);
            // The menu shows the bare factor, while the battle puts an x before it to mark it as a
            // multiplier.
            SetRow(3, Size, menu ? Two(EF_SCALE(ElectricZoneArea)) : x(Two(EF_SCALE(ElectricZoneArea))));
            break;
        case 9:
            SetRow(1, Damage, Plain(EF_V(TsunamiDamage)));
            SetRow(2, Size, menu ? Two(EF_SCALE(TsunamiSize)) : x(Two(EF_SCALE(TsunamiSize))));
            SetRow(3, Count, Plain(EF_V(TsunamiNum)));
            SetRow(4, Period, Two(EF_V(TsunamiPSpeed)) + s);
            break;
        case 10:
            SetRow(1, Damage, Plain(EF_V(MeteorDamage)));
            SetRow(2, Area, x(Two(EF_SCALE(MeteorArea))));
            SetRow(3, Count, Plain(EF_V(MeteorNum)));
            SetRow(4, Period, Two(EF_V(MeteorPSpeed)) + s);
            break;
        default: break;
    }
}

void V_AbilityDetail::FillSkillRows_GhostToLavaField(C_Battle_AllyUnit& u, int id, bool menu) {
    const std::string& s = secondsSuffix_;
    auto x = [](const std::string& v) { return "x " + v; };
    switch (id) {
        case 11:
            SetRow(1, Duration, Two(EF_V(GhostTime)) + s);
            SetRow(2, Period, Two(EF_V(GhostPSpeed)) + s);
            break;
        case 12:
            SetRow(1, Damage, Plain(EF_V(TornadoDamage)));
            SetRow(2, AttackDelay, Two(EF_V(TornadoADelay)) + s);
            SetRow(3, Size, x(Two(EF_SCALE(TornadoSize))));
            SetRow(4, Duration, Two(EF_V(TornadoTime)) + s);
            SetRow(5, Period, Two(EF_V(TornadoPSpeed)) + s);
            break;
        case 13:
            SetRow(1, Damage, Plain(EF_V(ElectricDamage)));
            SetRow(2, Size, x(Two(EF_SCALE(ElectricSize))));
            // This count is a range, shown as the lowest and highest number with a tilde between
            // them.
            SetRow(3, Count, Plain(EF_V(ElectricNumMin)) + " ~ " + Plain(EF_V(ElectricNumMax)));
            SetRow(4, Period, Two(EF_V(ElectricPSpeed)) + s);
            break;
        case 14: SetRow(1, Period, Three(EF_V(ArmageddonPSpeed)) + s); break;
        case 15:
            SetRow(1, Damage, Plain(EF_V(IncinerateDamage)));
            SetRow(2, Size, x(Two(EF_SCALE(IncinerateSize))));
            SetRow(3, Count, Plain(EF_V(IncinerateFireNum)));
            SetRow(4, Period, Two(EF_V(IncineratePSpeed)) + s);
            break;
        case 16:
            SetRow(1, Damage, Plain(EF_V(EnergyBulletDamage)));
            SetRow(2, Size, x(Two(EF_SCALE(EnergyBulletSize))));
            // The stored time is not in seconds and is scaled by 0.03 for display: 100 becomes 3
            // before the suffix is added.
            SetRow(3, Duration, Two(static_cast<float>(EF_V(EnergyBulletTime)) * 0.03f) + s);
            SetRow(4, Count, Plain(EF_V(EnergyBulletFireNum)));
            SetRow(5, Period, Two(EF_V(EnergyBulletPSpeed)) + s);
            break;
        case 17:
            SetRow(1, Damage, Plain(EF_V(BlizzardDamage)));
            SetRow(2, Area, x(Two(EF_SCALE(BlizzardArea))));
            SetRow(3, Count, Plain(EF_V(BlizzardNum)));
            SetRow(4, Period, Two(EF_V(BlizzardPSpeed)) + s);
            break;
        case 18:
            SetRow(1, Damage, Plain(EF_V(ArcaneRayDamage)));
            SetRow(2, Size, x(Two(EF_SCALE(ArcaneRaySize))));
            // The two sources use different units here. The base time is shown as stored, while
            // the applied one is multiplied by 25, so an applied 0.08 is shown as 2.
            SetRow(3, Duration, Two(menu ? EF_V(ArcaneRayTime) : static_cast<double>(u.UnitApply_ArcaneRayTime * 25.0f)) + s);
            SetRow(4, Count, Plain(EF_V(ArcaneRayNum)));
            SetRow(5, Period, Two(EF_V(ArcaneRayPSpeed)) + s);
            break;
        case 19:
            SetRow(1, Effect, Plain(EF_V(MagicCircleEffectNum)) + "%");
            // In language 2 this row's name is drawn at size 15 instead of 17. The change is
            // undone by SetStyle on the next display.
            if (DB::Game_SystemLanguage == 2) {
                if (auto* t = u.Array_TextLanguage_AbilityStatus[1]) t->setFontSize(15);
            }
            SetRow(2, Duration, Two(EF_V(MagicCircleTime)) + s);
            SetRow(3, Period, Two(EF_V(MagicCirclePSpeed)) + s);
            break;
        case 20:
            SetRow(1, Damage, Plain(EF_V(LavaFieldDamage)));
            // The attack delay of this skill is a fixed text and is not read from the unit, so a
            // change to the real delay has to be repeated here.
            SetRow(2, AttackDelay, "0.50" + s);
            SetRow(3, Size, x(Two(EF_SCALE(LavaFieldSize))));
            SetRow(4, Duration, Two(EF_V(LavaFieldTime)));
            SetRow(5, Count, Plain(EF_V(LavaFieldNum)));
            SetRow(6, Period, Two(EF_V(LavaFieldPSpeed)) + s);
            break;
        default: break;
    }
}
#undef EF_V
#undef EF_SCALE

// Runs after FillSkillRows and depends on its row numbers: a trait either overwrites a row the
// skill has filled or adds one directly below the last. Skill 10 fills four rows, for example, so
// its trait rows are 5 and 6. A skill that gains a base row needs its trait rows moved down as
// well.
void V_AbilityDetail::AddBattleRows(C_Battle_AllyUnit& u, int id) {
    const std::string& s = secondsSuffix_;
    // Replaces just the value, keeping the stat name already in the row.
    auto value = [&](int k, const std::string& v) { SetText(u.Array_AbilityStatus_Value[static_cast<std::size_t>(k)], v); };
    switch (id) {
        case 1:
            if (IsLearned(363)) {
                SetTraitName(3, 363);
                SetRow(3, Area, "x " + Two(u.UnitApply_MagicBulletArea));
                SetTraitColours(3);
            }
            break;
        case 3:
            // With this trait the skill's speed comes from a different field, so the value in row
            // 2 is swapped and no row is added.
            if (IsLearned(383)) value(2, Two(u.UnitApply_SpiritDSpeed) + s);
            break;
        case 4:
            // The test is on the applied explosion area, not on a learned trait, so the row
            // appears once that area is above zero. Trait 391 is used just for the name in
            // brackets.
            if (C_Battle_AllyUnit::UnitApply_SatelliteExplosionArea > 0.0f) {
                SetTraitName(5, 391);
                SetRow(5, TraitExplosion, "x 1");
                SetTraitColours(5);
            }
            if (IsLearned(394)) {
                SetTraitName(3, 394);
                // The size grows with the number of satellites: size 1 with four of them gives 1 ×
                // 4 × 1.225 = 4.9.
                SetRow(3, Size, "x " + Two(u.UnitApply_SatelliteSize * (static_cast<float>(u.UnitApply_SatelliteNum) * 1.225f)));
            }
            break;
        case 6:
            if (IsLearned(409)) {
                SetTraitName(2, 409);
                SetTraitName(3, 409);
                SetRow(2, Damage, Plain(u.UnitApply_DestroyFieldDamage));
                SetRow(3, Area, "x " + Two(u.UnitApply_DestroyFieldArea));
                SetTraitColours(2);
                SetTraitColours(3);
            }
            break;
        case 7:
            if (IsLearned(421)) {
                SetTraitName(4, 421);
                // Like the time of skill 16, this one is stored in units other than seconds. Here
                // the factor is 0.035, so 100 is shown as 3.5.
                SetRow(4, Duration, Two(static_cast<float>(C_Battle_AllyUnit::ConstellationTime) * 0.035f) + s);
                SetTraitColours(4);
            }
            break;
        case 8:
            if (IsLearned(427)) {
                // The trait turns fixed values into ranges: damage runs up to six times its
                // applied value and area up to one and a half times. Damage 10 is shown as 10 to
                // 60, and area 1 as 1 to 1.5.
                value(1, Plain(u.UnitApply_ElectricZoneDamage) + " ~ " + Plain(u.UnitApply_ElectricZoneDamage * 6.0f));
                value(3, "x " + Two(u.UnitApply_ElectricZoneArea) + " ~ " + Two(u.UnitApply_ElectricZoneArea * 1.5f));
            }
            break;
        case 10:
            if (IsLearned(446)) {
                SetTraitName(5, 446);
                SetTraitName(6, 446);
                // The added damage is derived from the meteor's own applied damage, so 100 gives
                // 33 and upgrades to the meteor carry over.
                SetRow(5, Damage, Plain(u.UnitApply_MeteorDamage * 0.33f));
                SetRow(6, Duration, Two(C_Battle_AllyUnit::VolcanoTime) + s);
                SetTraitColours(5);
                SetTraitColours(6);
            }
            break;
        case 11:
            // As with skill 4, the applied area decides whether the rows appear, and the trait id
            // supplies just the bracketed name.
            if (u.UnitApply_GhostExplosionArea > 0.0f) {
                SetTraitName(3, 453);
                SetTraitName(4, 453);
                SetRow(3, Damage, Plain(u.UnitApply_GhostExplosionDamage));
                SetRow(4, Area, "x " + Two(u.UnitApply_GhostExplosionArea));
                SetTraitColours(3);
                SetTraitColours(4);
            }
            break;
        case 15:
            if (IsLearned(491)) {
                // Damage is shown as a range up to four times the applied value, for example 10 to
                // 40.
                value(1, Plain(u.UnitApply_IncinerateDamage) + " ~ " + Plain(u.UnitApply_IncinerateDamage * 4.0f));
                value(2, Two(u.UnitApply_IncinerateSize) + " ~ " + Two(u.UnitApply_IncinerateSize * 1.5f));
            }
            break;
        case 16:
            if (IsLearned(502)) {
                SetTraitName(6, 502);
                SetTraitName(7, 502);
                // Shown as twice the bullet's applied damage, in addition to the direct damage
                // already in row 1.
                SetRow(6, TraitDamage, Plain(u.UnitApply_EnergyBulletDamage * 2.0f));
                SetRow(7, Area, "x " + Two(u.UnitApply_EnergyBulletExplosionArea));
                SetTraitColours(6);
                SetTraitColours(7);
            }
            break;
        default: break;
    }
}

// Redraws the whole panel for one ability and then shows it. The id may be a spell, another
// ability or a mastered class; spells alone get stat rows and trait buttons, and without a unit
// nothing happens.
void V_AbilityDetail::Display_AbilityDetail(int PAbilityID) {
    C_Battle_AllyUnit* u = Unit();
    if (!u) return;
    const int id = PAbilityID;
    // Both lists are cleared together because they are read by the same index. For an ability that
    // is not a spell they stay empty, which hides the trait buttons further down.
    u->List_ApplyAbilityChDetailID.clear();
    u->List_ApplyAbilityStatusChON.clear();
    for (int k = 1; k <= kRows; ++k) {
        const auto i = static_cast<std::size_t>(k);
        SetStyle(u->Array_TextLanguage_AbilityStatus[i], kLabelColour, 17);
        SetStyle(u->Array_TextLanguage_AbilityStatus_P[i], kTraitNameColour, 17);
        SetStyle(u->Array_AbilityStatus_Value[i], kValueColour, 17);
    }
    // Has to be set before the rows are filled, since they append it to their times. Reading it
    // again on each display keeps it in step with the loaded text table.
    secondsSuffix_ = " " + TableRowAt(DB::Dictionary_Name, 23).Text("전투 정보");
    const bool menu = DB::Scene_Present == "MainMenu";
    // Stays zero in the menu, where no run is in progress, so the level is then drawn as hollow
    // dots.
    float level = 0.0f;
    if (IsSpellId(id)) {
        FillSkillRows(*u, id, menu);
        if (!menu) {
            AddBattleRows(*u, id);
            level = SpellLevel(id);
        }
        // Trait ids are laid out in steps of nine per spell, of which the first six or three are
        // used. The first trait of spell 3 therefore lies 18 above that of spell 1.
        const int first = kFirstTraitId + 1 + 9 * (id - 1);
        const int count = HasThreeTraits(id) ? 3 : 6;
        for (int t = 0; t < count; ++t) u->List_ApplyAbilityChDetailID.push_back(first + t);
    } else if (!menu) {
        level = HeldLevel(id);
    }

    const TableRow& row = AbilityRow(id);
    SetText(u->Text_AbilityDetailName, row.Text("이름"));
    const int maxLevel = Z_Database::AbilityMaxLevel(row);
    std::string dots;
    // One dot per possible level, filled up to the current one: level 2 of 5 gives two filled and
    // three hollow dots. Spaces go between dots but not after the last, which keeps the text even.
    for (int k = 1; k <= maxLevel; ++k) {
        dots += level >= static_cast<float>(k) ? "●" : "○";
        if (k < maxLevel) dots += " ";
    }
    if (u->Text_AbilityDetailLevel) {
        u->Text_AbilityDetailLevel->setText(dots);
        u->Text_AbilityDetailLevel->setColor(level < static_cast<float>(maxLevel) ? Color{0.9f, 1.0f, 0.2f, 1.0f}
                                                                                   : Color{0.0f, 1.0f, 0.0f, 1.0f});
    }

    const bool magic = row.Text("유형") == "마법";
    // A spell shows just its first description line, because the stat rows take up the space
    // below. Other abilities have no stat rows and get five lines, where an empty one still leaves
    // its line break.
    if (magic) {
        SetText(u->Text_AbilityDetailExplain, ColoredLine(row, 1));
    } else {
        std::string text;
        for (int n = 1; n <= 5; ++n) text += ColoredLine(row, n) + (n < 5 ? "\n" : "");
        SetText(u->Text_AbilityDetailExplain, text);
    }
    // The offset belongs with the smaller background set just below. The portrait's top edge moves
    // from 415 to 310, which is inside the short background's upper edge at 345.
    if (u->Obj_FieldAbilityDetail_P) u->Obj_FieldAbilityDetail_P->transform().setLocalPosition({0.0f, magic ? 0.0f : -105.0f, 0.0f});
    if (u->Rect_FieldAbilityDetail_BackGroundB) {
        u->Rect_FieldAbilityDetail_BackGroundB->gameObject()->transform().setLocalPosition({0.0f, 0.0f, 0.0f});
        u->Rect_FieldAbilityDetail_BackGroundB->setSize({680.0f, magic ? 900.0f : 690.0f});
    }

    // A mastered class has no portrait of its own: the offset is subtracted to reach the base
    // class's picture, which is then tinted reddish. The badge has to be switched off explicitly
    // for other abilities, because the panel is reused.
    const bool mastered = IsMasteredClassId(id);
    if (mastered) {
        if (u->Text_AbilityDetail_ClassLevel) {
            u->Text_AbilityDetail_ClassLevel->setText(TableRowAt(DB::Dictionary_Name, 5).Text("학파선택"));
            u->Text_AbilityDetail_ClassLevel->setColor({1.0f, 0.686f, 0.686f, 1.0f});
        }
        if (u->Obj_AbilityDetail_ClassLevel) u->Obj_AbilityDetail_ClassLevel->SetActive(true);
    } else if (u->Obj_AbilityDetail_ClassLevel) {
        u->Obj_AbilityDetail_ClassLevel->SetActive(false);
    }
    if (u->Img_AbilityDetailPortrait) {
        u->Img_AbilityDetailPortrait->setSprite(AbilityPortrait(mastered ? id - kMasteredClassOffset : id));
        u->Img_AbilityDetailPortrait->setColor(mastered ? Color{0.902f, 0.745f, 0.745f, 1.0f} : Color{1.0f, 1.0f, 1.0f, 1.0f});
    }

    const int traits = static_cast<int>(u->List_ApplyAbilityChDetailID.size());
    static constexpr float kThreeX[3] = {-65.0f, 0.0f, 65.0f};
    // The middle gap is 80 while the others are 65, which sets the six traits apart as two groups
    // of three. Button_AbilityChDetail splits them the same way when it picks the required level.
    static constexpr float kSixX[6] = {-170.0f, -105.0f, -40.0f, 40.0f, 105.0f, 170.0f};
    // Visits all six buttons, not just the needed ones, so that those left over from a spell with
    // more traits are hidden. The buttons share the ability's portrait and differ in colour, which
    // is set in the next loop.
    for (int b = 0; b < 6; ++b) {
        engine::GameObject* button = u->Array_Button_AbilityChDetail[static_cast<std::size_t>(b)];
        if (!button) continue;
        if (auto* image = button->GetComponent<engine::Image>()) image->setSprite(AbilityPortrait(id));
        const bool shown = b < traits;
        button->SetActive(shown);
        if (shown) button->transform().setLocalPosition({traits == 3 ? kThreeX[b] : kSixX[b], -358.0f, 0.0f});
    }
    for (int i = 0; i < traits; ++i) {
        const int trait = u->List_ApplyAbilityChDetailID[static_cast<std::size_t>(i)];
        // In the menu traits count as learned, so they appear at full strength there; in battle
        // those not yet learned are dimmed. The flag is stored so that closing the trait view can
        // restore the same look.
        const int learned = menu || IsLearned(trait) ? 1 : 0;
        u->List_ApplyAbilityStatusChON.push_back(learned);
        AbilityCh_ButtonColor(i, AbilityRow(trait).Int("특성ID"), learned);
    }
    // Activated last, once the contents are complete, so the panel does not come up with the
    // previous ability's texts.
    if (u->Obj_FieldAbilityDetail) u->Obj_FieldAbilityDetail->SetActive(true);
}

void V_AbilityDetail::Button_AbilityDetailExit() {
    C_Battle_AllyUnit* u = Unit();
    if (!u) return;
    if (u->Obj_FieldAbilityDetail) u->Obj_FieldAbilityDetail->SetActive(false);
    engine::Transform* button = u->Obj_ButtonAbilityDetailExit ? &u->Obj_ButtonAbilityDetailExit->transform() : nullptr;
    // The routine is started on this component, which sits on the unit's object, and not on the
    // panel that has just been hidden. A missing button is passed as null, in which case the sound
    // still plays.
    StartRoutine("ButtonClickEffect", DetailButtonClick(button, u->Script_SoundManager));
}

// Closes one layer per call, the topmost first: with both open, the first call closes the trait
// view and the second the detail panel. The result tells the caller whether anything was closed.
bool V_AbilityDetail::CloseOpenDetail() {
    C_Battle_AllyUnit* u = Unit();
    if (!u) return false;
    if (u->Obj_FieldAbilityChDetail && u->Obj_FieldAbilityChDetail->activeSelf()) {
        Button_AbilityChDetailExit();
        return true;
    }
    if (u->Obj_FieldAbilityDetail && u->Obj_FieldAbilityDetail->activeSelf()) {
        Button_AbilityDetailExit();
        return true;
    }
    return false;
}

void V_AbilityDetail::UI_AbilityDetail() {
    if (C_Battle_AllyUnit* u = Unit()) u->UI_AbilityDetail();
}

// Takes a button position from 0 to 5, the trait's kind and its learned flag. The kind picks the
// colour and the flag its opacity: 1 is drawn fully, anything else at a quarter. An unknown kind
// leaves the button unchanged.
void V_AbilityDetail::AbilityCh_ButtonColor(int PAbilityChID, int PAbilityCh_ColorID, int PAbilityChON) {
    C_Battle_AllyUnit* u = Unit();
    if (!u || PAbilityChID < 0 || PAbilityChID > 5) return;
    engine::GameObject* button = u->Array_Button_AbilityChDetail[static_cast<std::size_t>(PAbilityChID)];
    auto colour = TraitKindColor(PAbilityCh_ColorID);
    if (!button || !colour) return;
    colour->a = PAbilityChON == 1 ? 1.0f : 0.25f;
    if (auto* image = button->GetComponent<engine::Image>()) image->setColor(*colour);
}

void V_AbilityDetail::Button_AbilityChDetail(int PAbilityChDetail_ID) {
    C_Battle_AllyUnit* u = Unit();
    if (!u) return;
    const auto& ids = u->List_ApplyAbilityChDetailID;
    // The tag of a shown button is always a valid index; anything else opens nothing.
    if (PAbilityChDetail_ID < 0 || static_cast<std::size_t>(PAbilityChDetail_ID) >= ids.size()) return;
    // Remembered so that Button_AbilityChDetailExit knows which button to recolour.
    u->ApplyAbilityChDetail_ID = PAbilityChDetail_ID;
    const int trait = ids[static_cast<std::size_t>(PAbilityChDetail_ID)];
    // Positions 0 to 2 need the parent skill's first trait level and 3 to 5 its second. A spell
    // with three traits thus always uses the first.
    const int k = static_cast<int>(std::find(ids.begin(), ids.end(), trait) - ids.begin());
    const TableRow& skill = AbilityRow(AbilityRow(trait).Int("파생기술ID"));
    const TableRow& row = AbilityRow(trait);
    SetText(u->Text_AbilityChDetailName, row.Text("이름"));
    SetText(u->Text_AbilityChDetailLevel, TableRowAt(DB::Dictionary_Name, 24).Text("전투 정보") + " : " +
                                              std::to_string(k <= 2 ? skill.Int("특성A레벨") : skill.Int("특성B레벨")));
    auto line = [&](int n) { return row.Text(LineTextColumn(n)); };
    std::string text = ColoredLine(row, 1);
    text += line(2).empty() ? "\n" : "\n" + ColoredLine(row, 2);
    text += line(3).empty() ? "\n" : "\n" + ColoredLine(row, 3);
    if (!line(4).empty())
        text += "\n" + ColoredLine(row, 4);
    else if (!line(3).empty())
        text += "\n";
    if (!line(5).empty()) text += "\n" + ColoredLine(row, 5);
    SetText(u->Text_AbilityChDetailExplain, text);
    if (u->Obj_FieldAbilityChDetail) u->Obj_FieldAbilityChDetail->SetActive(true);
}

void V_AbilityDetail::Button_AbilityChDetailExit() {
    C_Battle_AllyUnit* u = Unit();
    if (!u) return;
    const int i = u->ApplyAbilityChDetail_ID;
    // A negative position turns into a huge unsigned number here, so the range test that follows
    // rejects it along with positions too large for either list. The view is closed in any case.
    const auto k = static_cast<std::size_t>(i);
    if (k < u->List_ApplyAbilityChDetailID.size() && k < u->List_ApplyAbilityStatusChON.size())
        AbilityCh_ButtonColor(i, AbilityRow(u->List_ApplyAbilityChDetailID[k]).Int("특성ID"), u->List_ApplyAbilityStatusChON[k]);
    if (u->Obj_FieldAbilityChDetail) u->Obj_FieldAbilityChDetail->SetActive(false);
    if (u->Script_SoundManager) u->Script_SoundManager->PlaySound("UI", 1);
}
