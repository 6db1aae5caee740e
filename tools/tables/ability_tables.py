#!/usr/bin/env python3
# The CSVs Kor_/Eng_Dictionary_Ability.csv and Kor_/Eng_Dictionary_ArtifactReinforce.csv in assets/tables/
# are generated from this script; edit the data here and run it, never the CSVs by hand.
#
# Both languages come from the same rows, so their numbers cannot drift apart. Effect variables are named
# here, and their effect ids and kinds are read from the game's own effect table in
# game/progression/AbilityEffectTable.cpp, so the tables can only name effects the game knows.
# Texts quote their numbers through placeholders: {1}..{8} is the value of effect slot 1..8 of the row,
# {s1}..{s8} its special value (the reinforced artifact's value, or a spell's over-threshold value).

import csv
import io
import pathlib
import re
import sys

ROOT = pathlib.Path(__file__).resolve().parents[2]
TABLES = ROOT / "assets" / "tables"
EFFECT_SOURCE = ROOT / "game" / "progression" / "AbilityEffectTable.cpp"


def load_effects():
    text = EFFECT_SOURCE.read_text(encoding="utf-8")
    effects = {}
    for m in re.finditer(r"EF_EFFECT\((\d+), (\w+), (\w+)\)", text):
        effects[m.group(3)] = (int(m.group(1)), m.group(2), 0, 0)
    for m in re.finditer(r"EF_LEVEL\((\d+), (\w+), (\d+), (\d+), (\w+)\)", text):
        effects[m.group(2)] = (int(m.group(1)), "SkillLevel", int(m.group(3)), int(m.group(4)))
    if len(effects) != 410:
        sys.exit(f"expected 410 effects in {EFFECT_SOURCE}, found {len(effects)}")
    return effects


EFFECTS = load_effects()
LEVEL_OF_SPELL = {spell: name for name, (_, kind, spell, _) in EFFECTS.items() if kind == "SkillLevel"}
THRESHOLD = {spell: EFFECTS[name][3] for spell, name in LEVEL_OF_SPELL.items()}


def effect_id(name):
    for full in (name, "AllyUnitVar_" + name, "AllyUnitGlobal_" + name):
        if full in EFFECTS:
            return EFFECTS[full][0]
    sys.exit(f"unknown stat variable {name}")


# Colours of description lines.
WHITE = "<color=#FFFFFF>"
GREEN = "<color=#9CFF8A>"
BLUE = "<color=#8AD8FF>"
GOLD = "<color=#FFD966>"
RED = "<color=#FF7D7D>"
GREY = "<color=#B4B4B4>"
VIOLET = "<color=#E3A6FF>"
NAME_C = "<color=#E3E3E3>"
NAME_B = "<color=#1BA9E3>"
NAME_A = "<color=#E3851B>"

SPELL_KIND = "마법"   # the code recognises a spell by this exact text, in both languages
ABILITY_KIND = "능력"
TRAIT_KIND = "특성"
CLASS_KIND = "학파"
ARTIFACT_KIND = "유물"
OTHER_KIND = "기타"

ABILITY_HEADERS = (
    ["ID", "기술 개수", "이름", "이름 색깔", "유형", "요구레벨", "최대레벨", "파생기술ID", "특성ID",
     "특성A레벨", "특성B레벨", "특성C레벨"]
    + [f"기술 습득{i:02d}" for i in range(1, 6)]
    + [f"효과ID_{i:02d}" for i in range(1, 9)]
    + [f"효과ID_{i:02d}값" for i in range(1, 9)]
    + [f"특수값{i:02d}" for i in range(1, 9)]
    + ["효과 설명줄 개수"]
    + [f"효과 설명줄{i:02d}" for i in range(1, 6)]
    + [f"설명줄{i:02d} 색깔" for i in range(1, 6)]
)
REINFORCE_HEADERS = (["ID"] + [f"효과 설명줄{i:02d}" for i in range(1, 6)]
                     + [f"설명줄{i:02d} 색깔" for i in range(1, 6)])

ROWS = {}


class Row:
    def __init__(self, rid, name, kind="", *, color="", req=0, maxlv=0, link=0, trait_color=0,
                 trait_a=0, trait_b=0, trait_c=0, learn=(), effects=(), special=None, lines=(),
                 line_count=0, count=0):
        if rid in ROWS:
            sys.exit(f"row {rid} defined twice")
        self.id = rid
        self.name = name          # (ko, en)
        self.kind = kind
        self.color = color
        self.req = req
        self.maxlv = maxlv
        self.link = link
        self.trait_color = trait_color
        self.trait_a, self.trait_b, self.trait_c = trait_a, trait_b, trait_c
        self.learn = list(learn)
        self.effects = [(effect_id(n), v) for n, v in effects]
        if len(self.effects) > 8 or len(self.learn) > 5 or len(lines) > 5:
            sys.exit(f"row {rid}: too many effects, starting abilities or lines")
        self.special = list(special or [])
        self.lines = [(c, self.fill(ko), self.fill(en)) for c, ko, en in lines]
        self.line_count = line_count
        self.count = count
        ROWS[rid] = self

    def fill(self, text):
        for i, (_, v) in enumerate(self.effects, 1):
            text = text.replace("{%d}" % i, str(abs(v)))
        for i, v in enumerate(self.special, 1):
            text = text.replace("{s%d}" % i, str(abs(v)))
        if re.search(r"\{s?\d\}", text):
            sys.exit(f"row {self.id}: placeholder without a value in {text!r}")
        return text

    def cells(self, lang):
        li = 1 if lang == "ko" else 2
        c = {h: 0 for h in ABILITY_HEADERS}
        c.update({"ID": self.id, "기술 개수": self.count, "이름": self.name[li - 1], "이름 색깔": self.color,
                  "유형": self.kind, "요구레벨": self.req, "최대레벨": self.maxlv, "파생기술ID": self.link,
                  "특성ID": self.trait_color, "특성A레벨": self.trait_a, "특성B레벨": self.trait_b,
                  "특성C레벨": self.trait_c, "효과 설명줄 개수": self.line_count})
        for i, v in enumerate(self.learn, 1):
            c[f"기술 습득{i:02d}"] = v
        for i, (e, v) in enumerate(self.effects, 1):
            c[f"효과ID_{i:02d}"] = e
            c[f"효과ID_{i:02d}값"] = v
        for i, v in enumerate(self.special, 1):
            c[f"특수값{i:02d}"] = v
        for i in range(1, 6):
            c[f"효과 설명줄{i:02d}"] = ""
            c[f"설명줄{i:02d} 색깔"] = WHITE
        for i, line in enumerate(self.lines, 1):
            c[f"설명줄{i:02d} 색깔"] = line[0]
            c[f"효과 설명줄{i:02d}"] = line[li]
        return c


def L(color, ko, en):
    return (color, ko, en)


# Spells 1 to 20. Slot 1 is the level step with value 1; the later slots are the gains of one more level;
# the first copy only learns the spell (except Spirit and Satellite, whose rows go on), and a copy above the
# threshold applies only slot 2 with the over-threshold value.
def spell(sid, name, maxlv, gains, over, learn_lines, level_line, over_line, *, trait_a=3, trait_b=6, req=0):
    level = LEVEL_OF_SPELL[sid]
    has_threshold = THRESHOLD[sid] > 0
    lines = list(learn_lines) + [level_line]
    if has_threshold:
        lines.append(over_line)
    Row(sid, name, SPELL_KIND, req=req, maxlv=maxlv, trait_a=trait_a, trait_b=trait_b,
        effects=[(level, 1)] + gains, special=[over] if has_threshold else [], lines=lines,
        count={4: 0, 8: 0}.get(sid, 0))


def per_level(ko, en):
    return L(GREEN, "레벨 업: " + ko, "Level up: " + en)


def over_level(ko, en):
    return L(GOLD, "한계 돌파: " + ko, "Beyond the limit: " + en)


spell(1, ("마력탄", "Magic Bolt"), 10,
      [("MagicBulletDamageRatioU", 12), ("MagicBulletASpeedRatioU", 6)], 6,
      [L(WHITE, "가장 가까운 적에게 마력탄을 쏩니다.", "Fires magic bolts at the nearest enemy."),
       L(WHITE, "모든 마법사가 처음부터 익히고 있습니다.", "Every mage knows it from the start."),
       L(GREY, "강화할수록 더 빠르고 강해집니다.", "Grows faster and stronger with each level.")],
      per_level("피해 +{2}% @ 공격 속도 +{3}%", "damage +{2}% @ attack speed +{3}%"),
      over_level("피해 +{s1}%", "damage +{s1}%"))
spell(2, ("얼음 파동", "Ice Nova"), 7,
      [("IceNovaDamageRatioU", 15), ("IceNovaAreaU", 8), ("IceNovaPSpeedRatioU", 5)], 8,
      [L(WHITE, "주기적으로 주위에 냉기를 터뜨립니다.", "Periodically bursts frost around you."),
       L(BLUE, "맞은 적은 잠시 얼어붙습니다.", "Enemies hit are frozen for a moment."),
       L(GREY, "포위당했을 때 숨 돌릴 틈을 줍니다.", "Buys room to breathe when surrounded.")],
      per_level("피해 +{2}% @ 범위 +{3}% · 재사용 -{4}%", "damage +{2}% @ area +{3}% · period -{4}%"),
      over_level("피해 +{s1}%", "damage +{s1}%"), trait_b=0)
spell(3, ("정령 소환", "Spirit Call"), 10,
      [("SpiritDamageRatioU", 10), ("SpiritNum", 1), ("SpiritASpeedRatioU", 4)], 6,
      [L(WHITE, "곁을 떠도는 정령을 부릅니다.", "Calls a spirit that floats beside you."),
       L(WHITE, "정령은 가까운 적에게 빛의 탄을 쏩니다.", "Spirits shoot bolts of light at nearby enemies."),
       L(GREY, "레벨마다 정령이 하나씩 늘어납니다.", "Each level adds one more spirit.")],
      per_level("정령 +{3} · 피해 +{2}% @ 공격 속도 +{4}%", "spirits +{3} · damage +{2}% @ attack speed +{4}%"),
      over_level("정령 피해 +{s1}%", "spirit damage +{s1}%"))
spell(4, ("위성 궤도", "Orbiting Stars"), 10,
      [("SatelliteDamageRatioU", 10), ("SatelliteNum", 1), ("SatelliteSpeedRatioU", 4)], 6,
      [L(WHITE, "몸 주위를 도는 위성을 만듭니다.", "Creates a star that orbits around you."),
       L(WHITE, "위성에 닿은 적은 피해를 입습니다.", "Enemies touching a star take damage."),
       L(GREY, "레벨마다 위성이 하나씩 늘어납니다.", "Each level adds one more star.")],
      per_level("위성 +{3} · 피해 +{2}% @ 회전 속도 +{4}%", "stars +{3} · damage +{2}% @ orbit speed +{4}%"),
      over_level("위성 피해 +{s1}%", "star damage +{s1}%"))
spell(5, ("낙뢰", "Thunder"), 10,
      [("ThunderDamageRatioU", 10), ("ThunderNum", 1), ("ThunderPSpeedRatioU", 3)], 6,
      [L(WHITE, "가까운 적에게 벼락을 내리꽂습니다.", "Calls lightning down on a nearby enemy."),
       L(WHITE, "벼락은 떨어진 자리 주변의 적도 때립니다.", "Each bolt also strikes the enemies around it."),
       L(GREY, "레벨마다 벼락이 하나씩 늘어납니다.", "Each level adds one more bolt.")],
      per_level("벼락 +{3} · 피해 +{2}% @ 재사용 -{4}%", "bolts +{3} · damage +{2}% @ period -{4}%"),
      over_level("피해 +{s1}%", "damage +{s1}%"))
spell(6, ("마력 방패", "Mana Shield"), 5,
      [("ShieldMaxNum", 1), ("ShieldPSpeedRatioU", 8)], 0,
      [L(WHITE, "피해를 한 번씩 막아 주는 방패를 두릅니다.", "Wraps you in a shield that blocks hits one at a time."),
       L(BLUE, "방패는 2회 충전되며 시간이 지나면 다시 찹니다.", "It holds 2 charges and recharges over time."),
       L(GREY, "충전이 깨지면 잠시 무적이 됩니다.", "A broken charge leaves you briefly invulnerable.")],
      per_level("충전 +{2} @ 재충전 시간 -{3}%", "charges +{2} @ recharge time -{3}%"), None, trait_b=0)
spell(7, ("화염구", "Fireball"), 10,
      [("FireballDamageRatioU", 12), ("FireballAreaU", 6), ("FireballPSpeedRatioU", 3)], 6,
      [L(WHITE, "적에게 날아가 폭발하는 화염구를 던집니다.", "Hurls a fireball that explodes on the enemy."),
       L(WHITE, "폭발은 주변의 적에게도 피해를 줍니다.", "The blast also burns enemies nearby."),
       L(GREY, "무리를 지은 적에게 강합니다.", "Strong against packed crowds.")],
      per_level("피해 +{2}% @ 폭발 범위 +{3}% · 재사용 -{4}%", "damage +{2}% @ blast area +{3}% · period -{4}%"),
      over_level("피해 +{s1}%", "damage +{s1}%"))
spell(8, ("전격 지대", "Electric Zone"), 7,
      [("ElectricZoneDamageRatioU", 15), ("ElectricZoneAreaU", 10)], 8,
      [L(WHITE, "몸 주위에 전기가 흐르는 영역을 펼칩니다.", "Spreads a crackling field around you."),
       L(WHITE, "영역 안의 적은 짧은 간격으로 감전됩니다.", "Enemies inside are shocked in quick pulses."),
       L(GREY, "적이 다가올수록 빛을 발합니다.", "Shines when enemies close in.")],
      per_level("피해 +{2}% @ 범위 +{3}%", "damage +{2}% @ area +{3}%"),
      over_level("피해 +{s1}%", "damage +{s1}%"), trait_b=0)
spell(9, ("해일", "Tsunami"), 10,
      [("TsunamiDamageRatioU", 12), ("TsunamiSizeRatioU", 6), ("TsunamiPSpeedRatioU", 4)], 6,
      [L(WHITE, "적을 휩쓰는 파도를 일으킵니다.", "Raises waves that sweep through the enemy."),
       L(WHITE, "파도는 지나가는 모든 적을 때립니다.", "A wave strikes everything in its path."),
       L(GREY, "넓은 전장을 정리하는 데 좋습니다.", "Good for clearing wide ground.")],
      per_level("피해 +{2}% @ 크기 +{3}% · 재사용 -{4}%", "damage +{2}% @ size +{3}% · period -{4}%"),
      over_level("피해 +{s1}%", "damage +{s1}%"))
spell(10, ("유성", "Meteor"), 10,
      [("MeteorDamageRatioU", 12), ("MeteorAreaU", 5), ("MeteorPSpeedRatioU", 4)], 6,
      [L(WHITE, "하늘에서 유성을 떨어뜨립니다.", "Drops a meteor from the sky."),
       L(WHITE, "충돌 지점에 큰 폭발을 일으킵니다.", "It lands with a huge explosion."),
       L(GREY, "느리지만 한 방이 무겁습니다.", "Slow, but every hit is heavy.")],
      per_level("피해 +{2}% @ 범위 +{3}% · 재사용 -{4}%", "damage +{2}% @ area +{3}% · period -{4}%"),
      over_level("피해 +{s1}%", "damage +{s1}%"))
spell(11, ("유령화", "Ghost Form"), 5,
      [("GhostTimeNum", 50), ("GhostPSpeedRatioU", 8)], 0,
      [L(WHITE, "주기적으로 유령이 되어 적을 통과합니다.", "Periodically turns you into a ghost that passes through enemies."),
       L(BLUE, "유령일 때는 피해를 받지 않고 빨라집니다.", "As a ghost you take no damage and move faster."),
       L(GREY, "위기를 빠져나가는 마법입니다.", "A spell for slipping out of danger.")],
      per_level("지속 +0.{2}초 @ 재사용 -{3}%", "duration +0.{2} s @ period -{3}%"), None, trait_b=0)
spell(12, ("회오리", "Tornado"), 10,
      [("TornadoDamageRatioU", 12), ("TornadoTimeNum", 15), ("TornadoPSpeedRatioU", 3)], 6,
      [L(WHITE, "적을 향해 나아가는 회오리를 만듭니다.", "Summons a tornado that moves toward the enemy."),
       L(WHITE, "회오리는 닿는 적을 계속 베어냅니다.", "It keeps cutting every enemy it touches."),
       L(GREY, "시간이 지날수록 커집니다.", "It grows as it travels.")],
      per_level("피해 +{2}% @ 지속 +0.{3}초 · 재사용 -{4}%", "damage +{2}% @ duration +0.{3} s · period -{4}%"),
      over_level("피해 +{s1}%", "damage +{s1}%"))
spell(13, ("번개 사슬", "Lightning"), 10,
      [("ElectricDamageRatioU", 12), ("ElectricNumMax", 1), ("ElectricPSpeedRatioU", 3)], 6,
      [L(WHITE, "여러 적을 향해 번개를 뿜어냅니다.", "Unleashes bolts at several enemies at once."),
       L(WHITE, "번개는 적을 꿰뚫고 지나갑니다.", "The bolts pierce through enemies."),
       L(GREY, "많은 적을 한꺼번에 상대합니다.", "Handles many foes at once.")],
      per_level("피해 +{2}% @ 최대 대상 +{3} · 재사용 -{4}%", "damage +{2}% @ max targets +{3} · period -{4}%"),
      over_level("피해 +{s1}%", "damage +{s1}%"))
spell(14, ("아마겟돈", "Armageddon"), 5,
      [("ArmageddonPSpeedRatioU", 10), ("ArmageddonHpRatioNum", 2)], 0,
      [L(WHITE, "하늘의 불로 주변의 적을 모두 쓸어버립니다.", "Sweeps every enemy nearby away with fire from the sky."),
       L(GOLD, "캐릭터 레벨 20부터 등장합니다.", "Offered from character level 20."),
       L(GREY, "재사용 대기시간이 매우 깁니다.", "Its cooldown is very long.")],
      per_level("재사용 -{2}% @ 발동 시 체력 {3}% 회복", "period -{2}% @ heals {3}% HP per strike"), None,
      trait_b=0, req=20)
spell(15, ("소각", "Incinerate"), 10,
      [("IncinerateDamageRatioU", 12), ("IncinerateFireNum", 2), ("IncinerateSizeU", 5)], 6,
      [L(WHITE, "앞으로 불꽃을 뿜어 적을 태웁니다.", "Breathes a stream of flame at the enemy."),
       L(WHITE, "불꽃은 적을 꿰뚫고 지나갑니다.", "The flames pass through enemies."),
       L(GREY, "가까운 적에게 특히 강합니다.", "Deadly at close range.")],
      per_level("피해 +{2}% @ 불꽃 +{3} · 크기 +{4}%", "damage +{2}% @ flames +{3} · size +{4}%"),
      over_level("피해 +{s1}%", "damage +{s1}%"))
spell(16, ("에너지탄", "Energy Orb"), 10,
      [("EnergyBulletDamageRatioU", 12), ("EnergyBulletFireNum", 1), ("EnergyBulletPSpeedRatioU", 3)], 6,
      [L(WHITE, "에너지 구체를 연달아 발사합니다.", "Fires a rapid string of energy orbs."),
       L(WHITE, "구체는 적에게 닿으면 터집니다.", "Each orb bursts on contact."),
       L(GREY, "꾸준한 화력을 냅니다.", "Steady firepower.")],
      per_level("피해 +{2}% @ 발사 수 +{3} · 재사용 -{4}%", "damage +{2}% @ shots +{3} · period -{4}%"),
      over_level("피해 +{s1}%", "damage +{s1}%"))
spell(17, ("눈보라", "Blizzard"), 10,
      [("BlizzardDamageRatioU", 12), ("BlizzardNum", 2), ("BlizzardAreaU", 5)], 6,
      [L(WHITE, "주변에 얼음 조각을 쏟아붓습니다.", "Pours shards of ice down around you."),
       L(BLUE, "조각에 맞은 적은 얼어붙습니다.", "Enemies struck are frozen."),
       L(GREY, "넓은 범위를 뒤덮습니다.", "Covers a wide area.")],
      per_level("피해 +{2}% @ 조각 +{3} · 범위 +{4}%", "damage +{2}% @ shards +{3} · area +{4}%"),
      over_level("피해 +{s1}%", "damage +{s1}%"))
spell(18, ("비전 광선", "Arcane Ray"), 10,
      [("ArcaneRayDamageRatioU", 12), ("ArcaneRayTimeRatioU", 6), ("ArcaneRayPSpeedRatioU", 3)], 6,
      [L(WHITE, "적을 향해 꿰뚫는 광선을 발사합니다.", "Fires a piercing ray at the enemy."),
       L(WHITE, "광선은 잠시 동안 이어집니다.", "The ray lingers for a moment."),
       L(GREY, "일직선의 적을 한 번에 벱니다.", "Cuts through a whole line of foes.")],
      per_level("피해 +{2}% @ 지속 +{3}% · 재사용 -{4}%", "damage +{2}% @ duration +{3}% · period -{4}%"),
      over_level("피해 +{s1}%", "damage +{s1}%"))
spell(19, ("마법진", "Magic Circle"), 5,
      [("MagicCircleEffectNum", 5), ("MagicCirclePSpeedRatioU", 8), ("MagicCircleTimeNum", 40)], 0,
      [L(WHITE, "발밑에 마법진을 그립니다.", "Draws a magic circle beneath you."),
       L(BLUE, "마법진이 빛나는 동안 다른 마법의 재사용이 빨라집니다.", "While it shines your other spells come back faster."),
       L(GREY, "모든 마법과 잘 어울립니다.", "Works with every other spell.")],
      per_level("효과 +{2}% @ 재사용 -{3}% · 지속 +0.{4}초", "effect +{2}% @ period -{3}% · duration +0.{4} s"), None,
      trait_b=0)
spell(20, ("용암 지대", "Lava Field"), 7,
      [("LavaFieldDamageRatioU", 15), ("LavaFieldSizeU", 8), ("LavaFieldPSpeedRatioU", 5)], 8,
      [L(WHITE, "주변 땅을 용암으로 바꿉니다.", "Turns the ground around you to lava."),
       L(WHITE, "용암 위의 적은 계속 불탑니다.", "Enemies on the lava keep burning."),
       L(GREY, "적이 지나는 길목에 좋습니다.", "Good on the paths enemies take.")],
      per_level("피해 +{2}% @ 크기 +{3}% · 재사용 -{4}%", "damage +{2}% @ size +{3}% · period -{4}%"),
      over_level("피해 +{s1}%", "damage +{s1}%"), trait_b=0)


# Counted abilities 21 to 27: every copy is one more level. Further run abilities 28 to 34: taken once.
def ability(aid, name, maxlv, effects, lines):
    Row(aid, name, ABILITY_KIND, maxlv=maxlv, effects=effects, lines=lines)


ability(21, ("생명력", "Vitality"), 5, [("HpMaxRatioU", 12)],
        [L(GREEN, "최대 체력 +{1}%", "Max HP +{1}%"),
         L(WHITE, "얻는 즉시 최대 체력의 {1}%를 회복합니다.", "Heals {1}% of max HP at once."),
         L(GREY, "여러 번 배울 수 있습니다.", "Can be taken several times.")])
ability(22, ("마력 증폭", "Arcane Power"), 5, [("MagicDamageRatioU", 8)],
        [L(GREEN, "모든 마법 피해 +{1}%", "All spell damage +{1}%"),
         L(GREY, "여러 번 배울 수 있습니다.", "Can be taken several times."), L(WHITE, "", "")])
ability(23, ("가속 영창", "Quick Casting"), 5, [("MagicPSpeedRatioU", 5)],
        [L(GREEN, "모든 마법의 재사용 대기시간 -{1}%", "Cooldown of every spell -{1}%"),
         L(GREY, "여러 번 배울 수 있습니다.", "Can be taken several times."), L(WHITE, "", "")])
ability(24, ("바람 걸음", "Wind Step"), 5, [("MoveSpeedRatioU", 8)],
        [L(GREEN, "이동 속도 +{1}%", "Move speed +{1}%"),
         L(GREY, "여러 번 배울 수 있습니다.", "Can be taken several times."), L(WHITE, "", "")])
ability(25, ("자력", "Magnetism"), 5, [("ItemObtainAreaU", 3), ("ManaObtainRatioU", 5)],
        [L(GREEN, "아이템 획득 범위 증가", "Wider item pick-up range"),
         L(GREEN, "마나 획득 +{2}%", "Mana gain +{2}%"),
         L(GREY, "여러 번 배울 수 있습니다.", "Can be taken several times.")])
ability(26, ("예리함", "Keen Eye"), 5, [("CriRan", 4), ("CriMultiplierRatio", 10)],
        [L(GREEN, "치명타 확률 +{1}%", "Critical chance +{1}%"),
         L(GREEN, "치명타 피해 +{2}%", "Critical damage +{2}%"),
         L(GREY, "여러 번 배울 수 있습니다.", "Can be taken several times.")])
ability(27, ("확장", "Expansion"), 5, [("MagicAreaRatioU", 8), ("MagicDurationRatioU", 6)],
        [L(GREEN, "모든 마법 범위 +{1}%", "Area of every spell +{1}%"),
         L(GREEN, "모든 마법 지속시간 +{2}%", "Duration of every spell +{2}%"),
         L(GREY, "여러 번 배울 수 있습니다.", "Can be taken several times.")])
ability(28, ("불사조의 숨결", "Phoenix Breath"), 1, [("AriseRatio", 1)],
        [L(GOLD, "쓰러지면 한 번 체력 50%로 되살아납니다.", "When you fall you rise once more at 50% HP."),
         L(WHITE, "전투마다 한 번만 발동합니다.", "Works once per battle."), L(WHITE, "", "")])
ability(29, ("재생", "Regeneration"), 1, [("HpRegenRateNum", 15), ("StopHpRegenRateNum", 20)],
        [L(GREEN, "매초 최대 체력의 0.{1}% 회복", "Heals 0.{1}% of max HP every second"),
         L(GREEN, "멈춰 있으면 매초 0.{2}% 더 회복", "Heals 0.{2}% more per second while standing still"),
         L(WHITE, "", "")])
ability(30, ("진화", "Evolution"), 1, [("EvolutionValueNum", 1)],
        [L(GREEN, "60초마다 최대 체력이 늘어납니다.", "Max HP grows every 60 seconds."),
         L(WHITE, "최대 20번까지 성장합니다.", "Grows up to 20 times."), L(WHITE, "", "")])
ability(31, ("죽음의 문턱", "Death's Door"), 1, [("DeathdoorDamageRatio", 40)],
        [L(RED, "체력이 20% 이하일 때 피해 +{1}%", "Damage +{1}% while HP is 20% or less"),
         L(WHITE, "", ""), L(WHITE, "", "")])
ability(32, ("절약", "Thrift"), 1, [("ManaRepayNum", 15), ("ManaBallObtainRatio", 20)],
        [L(GREEN, "선택을 건너뛸 때 돌려받는 마나 +{1}%p", "Mana refunded on a skip +{1} points"),
         L(GREEN, "마나 구슬 획득량 +{2}%", "Mana from mana balls +{2}%"), L(WHITE, "", "")])
ability(33, ("통찰", "Insight"), 1, [("AbilitySelectNum", 1)],
        [L(GREEN, "레벨 업 때 고를 수 있는 카드 +{1}장", "One more card to choose from at every level up"),
         L(WHITE, "", ""), L(WHITE, "", "")])
ability(34, ("폭발적 성장", "Surge"), 1, [("LvUpExplosionRatio", 10)],
        [L(GOLD, "레벨이 오를 때마다 주위에 폭발을 일으킵니다.", "Every level up sets off a blast around you."),
         L(WHITE, "레벨이 높을수록 폭발이 강해집니다.", "The blast grows with your level."), L(WHITE, "", "")])
RUN_ABILITY_COUNT = 34


def pct(v):
    return f"{v:+d}%"


def secs(v):
    s = f"{v / 100:.2f}".rstrip("0").rstrip(".")
    return s


SPELL_NAME = {sid: ROWS[sid].name for sid in range(1, 21)}

# How one effect reads on a card, for the rows whose lines are written from their effects.
DESCRIBE = {
    "HpMaxRatioU": ("최대 체력 {p}", "Max HP {p}"),
    "HpMaxRatioD": ("최대 체력 -{v}%", "Max HP -{v}%"),
    "MagicDamageRatioU": ("마법 피해 {p}", "Spell damage {p}"),
    "MagicDamageRatioD": ("마법 피해 -{v}%", "Spell damage -{v}%"),
    "MagicDamagePowerRatio": ("마법 위력 {p}", "Spell power {p}"),
    "MagicPSpeedRatioU": ("마법 재사용 대기시간 -{v}%", "Spell cooldowns -{v}%"),
    "MagicPSpeedRatioD": ("마법 재사용 대기시간 +{v}%", "Spell cooldowns +{v}%"),
    "MagicAreaRatioU": ("마법 범위 {p}", "Spell area {p}"),
    "MagicDurationRatioU": ("마법 지속시간 {p}", "Spell duration {p}"),
    "MoveSpeedRatioU": ("이동 속도 {p}", "Move speed {p}"),
    "MoveSpeedRatioD": ("이동 속도 -{v}%", "Move speed -{v}%"),
    "CriRan": ("치명타 확률 {p}", "Critical chance {p}"),
    "CriMultiplierRatio": ("치명타 피해 {p}", "Critical damage {p}"),
    "ItemObtainAreaU": ("아이템 획득 범위 +{v}", "Pick-up range +{v}"),
    "ManaObtainRatioU": ("마나 획득 {p}", "Mana gain {p}"),
    "HpRecoveryRatioU": ("체력 구슬 회복량 +{v}%p", "HP ball healing +{v} points"),
    "HpRegenRateNum": ("매초 최대 체력의 {c}% 회복", "Heals {c}% of max HP every second"),
    "HitDamageRatioD": ("받는 피해 -{v}%", "Damage taken -{v}%"),
    "HitDamageRatioU": ("받는 피해 +{v}%", "Damage taken +{v}%"),
    "EvasionChanceRatio": ("회피 확률 {p}", "Evasion chance {p}"),
    "PointBonusRatio": ("획득 포인트 {p}", "Points earned {p}"),
    "ManaRepayNum": ("건너뛰기 마나 환급 +{v}%p", "Skip refund +{v} points"),
    "StartAbilityNum": ("전투 시작 시 능력 선택 +{v}회", "Extra ability picks at battle start +{v}"),
    "StartArtifactLevel": ("전투 시작 시 유물 하나를 얻습니다", "Draws an artifact at battle start"),
    "ArtifactReinforceRanNum": ("강화 유물이 나올 확률 +{v}%", "Chance of reinforced artifacts +{v}%"),
    "LevelHpNum": ("레벨 업마다 체력 {v}% 회복", "Heals {v}% HP at every level up"),
    "DivineTimeRatio": ("무적 시간 {p}", "Invulnerability time {p}"),
    "TrapDamageRatio": ("함정 피해 {p}", "Trap damage {p}"),
    "SuicideBombDamageRatio": ("자폭하는 적의 피해 {p}", "Damage of self-destructing enemies {p}"),
    "MpRegenRateNum": ("매초 마나 회복", "Regains mana every second"),
    "FreezeTimeRatioU": ("빙결 시간 {p}", "Freeze time {p}"),
    "StunTimeRatioU": ("기절 시간 {p}", "Stun time {p}"),
    "HpBallCreateRanRatio": ("체력 구슬이 더 자주 나옵니다 ({p})", "HP balls drop more often ({p})"),
    "DeathBellCooldown": ("{s}초마다 종이 울려 주위의 적을 처치합니다", "Every {s} s a bell slays enemies around you"),
    "SpringCooldown": ("{s}초마다 주위의 적을 기절시킵니다", "Every {s} s stuns the enemies around you"),
    "HpPotionCooldown": ("체력 25% 이하에서 물약이 체력을 회복합니다 (대기 {s}초)",
                         "At 25% HP a potion heals you (cooldown {s} s)"),
    "PhantomCooldown": ("피격 시 유령화합니다 (대기 {s}초)", "Turns you into a ghost when hit (cooldown {s} s)"),
    "GravityOrbCooldown": ("{s}초마다 중력 구체 4개를 던집니다", "Every {s} s throws 4 gravity orbs"),
    "CriTriggerHitNum": ("같은 적을 {v}번 때리면 다음 공격은 치명타", "After {v} hits on one enemy the next is critical"),
    "DeathdoorEnemyKillHpRatio": ("체력 {v}% 미만이 된 적은 즉사합니다", "Enemies left below {v}% HP die at once"),
    "HpAlmostDamageUpRatio": ("체력 90% 이상인 적에게 피해 {p}", "Damage to enemies above 90% HP {p}"),
    "DamageDivineTimeNum": ("피격 후 {s}초 무적 (45초마다)", "Invulnerable {s} s after a hit (once per 45 s)"),
    "SatanCondition": ("화염구 {v}번마다 화염구 20발을 난사합니다", "Every {v}th fireball cast looses 20 fireballs"),
    "AbilitySelectNum": ("레벨 업 카드 +{v}장", "+{v} card at every level up"),
    "DeathsScytheCooldown": ("{s}초마다 가까운 적 4마리를 즉사시킵니다", "Every {s} s reaps the 4 nearest enemies"),
    "PandoraCooldown": ("{s}초마다 회오리·유성·해일 중 하나가 터집니다",
                        "Every {s} s releases tornadoes, meteors or waves"),
    "EnchantressCooldown": ("{s}초마다 번개·에너지탄·얼음 파동·용암 중 하나를 시전합니다",
                            "Every {s} s casts lightning, energy orbs, ice nova or lava"),
    "FairyWandCooldown": ("{s}초마다 무작위 마법을 한 발 쏩니다", "Every {s} s fires one random spell"),
    "GaebolgCooldown": ("{s}초마다 걷는 방향으로 창을 던집니다", "Every {s} s throws a spear where you walk"),
    "AriseRatio": ("쓰러지면 한 번 체력 50%로 부활합니다", "Rise once at 50% HP when you fall"),
    "ManaBallHpNum": ("마나 구슬을 주울 때 체력 회복", "Mana balls also heal you"),
    "TimeSpeedRatio": ("게임 속도 {p}", "Game speed {p}"),
    "DeathdoorDamageRatio": ("체력 20% 이하일 때 피해 {p}", "Damage {p} while at 20% HP or less"),
    "EnemyHpRatio": ("적 체력 {p}", "Enemy HP {p}"),
    "EnemyMoveSpeedRatio": ("적 이동 속도 {p}", "Enemy speed {p}"),
    "SpiritNum": ("정령 +{v}", "Spirits +{v}"),
    "SatelliteNum": ("위성 +{v}", "Stars +{v}"),
    "TimeRecovery": ("300초마다 체력과 마나 {v}% 회복", "Every 300 s restores {v}% HP and mana"),
    "EnemyManaObtainRatio": ("적 처치 마나 {p}", "Mana from kills {p}"),
    "ArtifactBoxCostRatio": ("유물 상자 비용 {p}", "Artifact box cost {p}"),
    "ManaBallObtainRatio": ("마나 구슬 획득량 {p}", "Mana from mana balls {p}"),
    "HpballExcessRatio": ("넘치는 체력 구슬 회복의 {v}%는 추가 체력", "{v}% of excess HP-ball healing becomes extra HP"),
    "HpBallDivineTime": ("체력 구슬을 주우면 {s}초 무적", "HP balls give {s} s of invulnerability"),
}
for sid, (ko, en) in SPELL_NAME.items():
    base = ["MagicBullet", "IceNova", "Spirit", "Satellite", "Thunder", "Shield", "Fireball", "ElectricZone",
            "Tsunami", "Meteor", "Ghost", "Tornado", "Electric", "Armageddon", "Incinerate", "EnergyBullet",
            "Blizzard", "ArcaneRay", "MagicCircle", "LavaField"][sid - 1]
    DESCRIBE[base + "DamageRatioU"] = (f"{ko} 피해 {{p}}", f"{en} damage {{p}}")
    DESCRIBE[base + "_P"] = (f"{ko} 레벨 +{{v}}", f"{en} level +{{v}}")


def describe(name, v):
    short = name.replace("AllyUnitVar_", "").replace("AllyUnitGlobal_", "")
    if short not in DESCRIBE:
        sys.exit(f"no description for {name}")
    ko, en = DESCRIBE[short]
    subst = {"{v}": str(abs(v)), "{p}": pct(v), "{s}": secs(v), "{c}": secs(v)}
    for k, s in subst.items():
        ko, en = ko.replace(k, s), en.replace(k, s)
    return ko, en


def effect_lines(effects, color=GREEN, first=()):
    lines = list(first)
    for name, v in effects:
        ko, en = describe(name, v)
        lines.append(L(RED if is_drawback(name, v) else color, ko, en))
    return lines


def is_drawback(name, v):
    bad_up = {"HpMaxRatioD", "MagicDamageRatioD", "MagicPSpeedRatioD", "MoveSpeedRatioD", "HitDamageRatioU",
              "EnemyHpRatio", "EnemyMoveSpeedRatio"}
    return name in bad_up and v > 0


# Classes 41 to 64 and their mastered forms 71 to 94 (class + 30). A mastered form keeps the starting
# spells, strengthens the bonuses and adds a level of its spell; level steps stand in the last slot, since
# a first learning ends the row there.
def class_lines(learn, effects):
    if learn == [-99]:
        first = L(GOLD, "시작 마법: 정령·위성·전격 지대를 뺀 모든 마법",
                  "Starts with every spell but Spirit Call, Orbiting Stars and Electric Zone")
    elif learn:
        ko = "·".join(SPELL_NAME[s][0] for s in learn)
        en = ", ".join(SPELL_NAME[s][1] for s in learn)
        first = L(GOLD, f"시작 마법: {ko}", f"Starts with {en}")
    else:
        first = None
    parts = [(describe(n, v), is_drawback(n, v)) for n, v in effects]
    good = [p for p, bad in parts if not bad]
    bad = [p for p, bad in parts if bad]
    lines = [first] if first else []
    if good:
        lines.append(L(GREEN, " · ".join(k for k, _ in good), " · ".join(e for _, e in good)))
    if bad:
        lines.append(L(RED, " · ".join(k for k, _ in bad), " · ".join(e for _, e in bad)))
    if not lines:
        lines.append(L(WHITE, "특별한 장점도 약점도 없습니다.", "No strengths and no weaknesses."))
    return lines[:3]


def school(cid, name, master_name, learn, effects, master_effects):
    spells = [s for s in learn if s > 0]
    Row(cid, name, CLASS_KIND, learn=learn, effects=effects, lines=class_lines(learn, effects),
        line_count=len(class_lines(learn, effects)))
    if len(spells) == 1:
        master_effects = master_effects + [(LEVEL_OF_SPELL[spells[0]], 1)]
    Row(cid + 30, master_name, CLASS_KIND, learn=learn, effects=master_effects,
        lines=class_lines(learn, master_effects), line_count=len(class_lines(learn, master_effects)))


school(41, ("견습 마법사", "Apprentice"), ("숙련 마법사", "Adept"), [],
       [], [("MagicDamageRatioU", 10), ("StartAbilityNum", 1)])
school(42, ("화염술사", "Pyromancer"), ("대화염술사", "Archpyromancer"), [7],
       [("FireballDamageRatioU", 15)], [("FireballDamageRatioU", 30)])
school(43, ("빙결술사", "Cryomancer"), ("대빙결술사", "Archcryomancer"), [2],
       [("FreezeTimeRatioU", 20)], [("FreezeTimeRatioU", 35), ("IceNovaDamageRatioU", 20)])
school(44, ("뇌운술사", "Stormcaller"), ("대뇌운술사", "Storm Lord"), [5],
       [("ThunderDamageRatioU", 15)], [("ThunderDamageRatioU", 30)])
school(45, ("정령술사", "Spiritualist"), ("대정령술사", "Spirit Lord"), [3],
       [("SpiritNum", 1)], [("SpiritNum", 1), ("SpiritDamageRatioU", 20)])
school(46, ("천문술사", "Astronomer"), ("대천문술사", "Star Lord"), [4],
       [("SatelliteNum", 1)], [("SatelliteNum", 1), ("SatelliteDamageRatioU", 20)])
school(47, ("수호술사", "Warden"), ("대수호술사", "High Warden"), [6],
       [("HpMaxRatioU", 10)], [("HpMaxRatioU", 20), ("HitDamageRatioD", 5)])
school(48, ("파도술사", "Tidecaller"), ("대파도술사", "Tide Lord"), [9],
       [("TsunamiDamageRatioU", 15)], [("TsunamiDamageRatioU", 30)])
school(49, ("성운술사", "Starcaller"), ("대성운술사", "Comet Lord"), [10],
       [("MeteorDamageRatioU", 15)], [("MeteorDamageRatioU", 30)])
school(50, ("환영술사", "Phantasmist"), ("대환영술사", "Phantom Lord"), [11],
       [("EvasionChanceRatio", 5)], [("EvasionChanceRatio", 10), ("MoveSpeedRatioU", 5)])
school(51, ("풍술사", "Windcaller"), ("대풍술사", "Wind Lord"), [12],
       [("TornadoDamageRatioU", 15)], [("TornadoDamageRatioU", 30)])
school(52, ("전격술사", "Arc Mage"), ("대전격술사", "Arc Lord"), [13],
       [("ElectricDamageRatioU", 15)], [("ElectricDamageRatioU", 30)])
school(53, ("소각술사", "Flamewarden"), ("대소각술사", "Ash Lord"), [15],
       [("IncinerateDamageRatioU", 15)], [("IncinerateDamageRatioU", 30)])
school(54, ("에너지술사", "Energist"), ("대에너지술사", "Energy Lord"), [16],
       [("EnergyBulletDamageRatioU", 15)], [("EnergyBulletDamageRatioU", 30)])
school(55, ("설원술사", "Frostcaller"), ("대설원술사", "Winter Lord"), [17],
       [("BlizzardDamageRatioU", 15)], [("BlizzardDamageRatioU", 30)])
school(56, ("광선술사", "Ray Mage"), ("대광선술사", "Ray Lord"), [18],
       [("ArcaneRayDamageRatioU", 15)], [("ArcaneRayDamageRatioU", 30)])
school(57, ("의식술사", "Ritualist"), ("대의식술사", "High Ritualist"), [19],
       [("MagicDurationRatioU", 10)], [("MagicDurationRatioU", 20), ("MagicPSpeedRatioU", 5)])
school(58, ("화산술사", "Volcanist"), ("대화산술사", "Magma Lord"), [20],
       [("LavaFieldDamageRatioU", 15)], [("LavaFieldDamageRatioU", 30)])
school(59, ("결계술사", "Zone Keeper"), ("대결계술사", "Zone Lord"), [8],
       [("ElectricZoneDamageRatioU", 15)], [("ElectricZoneDamageRatioU", 30)])
school(60, ("광전사", "Berserker"), ("대광전사", "Warlord"), [],
       [("MagicDamagePowerRatio", 25), ("DeathdoorDamageRatio", 30), ("HitDamageRatioU", 15)],
       [("MagicDamagePowerRatio", 40), ("DeathdoorDamageRatio", 50), ("HitDamageRatioU", 10)])
school(61, ("시간술사", "Chronomancer"), ("대시간술사", "Time Lord"), [],
       [("MagicPSpeedRatioU", 8), ("MoveSpeedRatioD", 5)],
       [("MagicPSpeedRatioU", 14), ("MoveSpeedRatioD", 3)])
school(62, ("연금술사", "Alchemist"), ("대연금술사", "Grand Alchemist"), [],
       [("StartArtifactLevel", 1), ("ArtifactReinforceRanNum", 5)],
       [("StartArtifactLevel", 1), ("ArtifactReinforceRanNum", 10), ("PointBonusRatio", 10)])
school(63, ("현자", "Sage"), ("대현자", "Archsage"), [],
       [("StartAbilityNum", 2), ("ManaObtainRatioU", 10)],
       [("StartAbilityNum", 3), ("ManaObtainRatioU", 15)])
school(64, ("대마도사", "Grand Magister"), ("초월 마도사", "Transcendent Magister"), [-99],
       [("HpMaxRatioD", 40), ("MagicDamageRatioD", 50), ("MagicPSpeedRatioD", 30)],
       [("HpMaxRatioD", 25), ("MagicDamageRatioD", 35), ("MagicPSpeedRatioD", 20)])


# Artifacts 101 and up; "요구레벨" is the grade (1 C, 2 B, 3 A). Each effect is (variable, plain value,
# reinforced value). The reinforced texts go to Dictionary_ArtifactReinforce at row id - 100.
REINFORCE = {}


def artifact(aid, grade, name, effects, flavour):
    color = {1: NAME_C, 2: NAME_B, 3: NAME_A}[grade]
    plain = [(n, v) for n, v, _ in effects]
    strong = [(n, r) for n, _, r in effects]
    for n, _, _ in effects[:-1]:
        if n.endswith("_P"):
            sys.exit(f"artifact {aid}: a level step must stand last")
    flav = L(GREY, *flavour)
    Row(aid, name, ARTIFACT_KIND, color=color, req=grade, effects=plain, special=[r for _, r in strong],
        lines=effect_lines(plain) + [flav])
    REINFORCE[aid - 100] = effect_lines(strong, color=VIOLET) + [flav]


C, B, A = 1, 2, 3
artifact(101, C, ("루비 반지", "Ruby Ring"), [("MagicDamageRatioU", 8, 14)],
         ("붉은 빛이 마력을 달굽니다.", "Its red glow warms your magic."))
artifact(102, C, ("철 부적", "Iron Amulet"), [("HpMaxRatioU", 10, 18)],
         ("무겁지만 든든합니다.", "Heavy, but reassuring."))
artifact(103, C, ("날랜 장화", "Swift Boots"), [("MoveSpeedRatioU", 8, 14)],
         ("발걸음이 가벼워집니다.", "Your steps grow light."))
artifact(104, C, ("구리 렌즈", "Copper Lens"), [("CriRan", 3, 6)],
         ("약점이 또렷이 보입니다.", "Weak spots stand out."))
artifact(105, C, ("마나 주머니", "Mana Pouch"), [("ManaObtainRatioU", 8, 14)],
         ("흩어진 마나를 모아 둡니다.", "Gathers stray mana."))
artifact(106, C, ("자석 돌", "Lodestone"), [("ItemObtainAreaU", 4, 8)],
         ("작은 것들이 저절로 끌려옵니다.", "Small things drift toward you."))
artifact(107, C, ("참나무 부적", "Oak Charm"), [("HpRegenRateNum", 10, 20)],
         ("숲의 생명력이 깃들어 있습니다.", "The forest's life dwells in it."))
artifact(108, C, ("모래시계 조각", "Hourglass Shard"), [("MagicPSpeedRatioU", 4, 7)],
         ("흐르는 모래가 조금 빨라집니다.", "The sand runs a little faster."))
artifact(109, C, ("유리 프리즘", "Glass Prism"), [("MagicAreaRatioU", 8, 14)],
         ("빛을 넓게 퍼뜨립니다.", "Spreads the light wide."))
artifact(110, C, ("인내의 양초", "Candle of Patience"), [("MagicDurationRatioU", 8, 14)],
         ("쉽게 꺼지지 않는 불꽃입니다.", "A flame slow to die."))
artifact(111, C, ("가죽 장갑", "Leather Gloves"), [("HitDamageRatioD", 5, 9)],
         ("손끝을 지켜 줍니다.", "Keeps your fingers safe."))
artifact(112, C, ("깃털 망토", "Feather Cloak"), [("EvasionChanceRatio", 4, 7)],
         ("바람처럼 몸을 비킵니다.", "Lets you slip aside like the wind."))
artifact(113, C, ("치유 약초", "Healing Herb"), [("HpRecoveryRatioU", 30, 60), ("HpBallCreateRanRatio", 10, 20)],
         ("씹으면 쓰지만 효과는 좋습니다.", "Bitter to chew, but it works."))
artifact(114, C, ("행운의 동전", "Lucky Coin"), [("PointBonusRatio", 8, 15)],
         ("앞면이 나올 때가 더 많습니다.", "It lands heads more often than not."))
artifact(115, C, ("서리 조약돌", "Frost Pebble"), [("FreezeTimeRatioU", 15, 30), ("StunTimeRatioU", 15, 30)],
         ("만지면 손이 시립니다.", "Cold to the touch."))
artifact(116, B, ("사파이어 왕관", "Sapphire Crown"), [("MagicDamageRatioU", 15, 25)],
         ("푸른 보석이 마력을 키웁니다.", "The blue jewel swells your magic."))
artifact(117, B, ("트롤의 심장", "Troll Heart"), [("HpMaxRatioU", 20, 32), ("HpRegenRateNum", 10, 20)],
         ("아직도 뛰고 있습니다.", "It is still beating."))
artifact(118, B, ("시간의 톱니", "Chrono Gear"), [("MagicPSpeedRatioU", 8, 13)],
         ("시간을 한 칸 앞당깁니다.", "Moves time one notch ahead."))
artifact(119, B, ("종말의 종", "Bell of Doom"), [("DeathBellCooldown", 1500, 1000)],
         ("종소리가 울리면 적이 쓰러집니다.", "When it tolls the enemy falls."))
artifact(120, B, ("용수철 장치", "Spring Coil"), [("SpringCooldown", 1200, 800)],
         ("튀어 오르는 충격파가 적을 멈춥니다.", "A springing shock stops the enemy."))
artifact(121, B, ("치유의 물약", "Healing Flask"), [("HpPotionCooldown", 6000, 3500)],
         ("위기의 순간에 저절로 열립니다.", "Uncorks itself in a pinch."))
artifact(122, B, ("환영의 베일", "Phantom Veil"), [("PhantomCooldown", 3000, 1800)],
         ("맞는 순간 몸이 흐려집니다.", "You blur the moment you are struck."))
artifact(123, B, ("중력 구슬", "Gravity Orb"), [("GravityOrbCooldown", 1000, 650)],
         ("주위의 모든 것을 끌어당깁니다.", "Pulls in everything around it."))
artifact(124, B, ("암살자의 칼날", "Assassin's Edge"), [("CriTriggerHitNum", 6, 4)],
         ("같은 곳을 노리면 반드시 꿰뚫습니다.", "Strike the same spot and it always pierces."))
artifact(125, B, ("사신의 표식", "Reaper's Mark"), [("DeathdoorEnemyKillHpRatio", 8, 14)],
         ("죽어 가는 자를 놓치지 않습니다.", "Lets no dying foe escape."))
artifact(126, B, ("거인 사냥꾼", "Giant's Bane"), [("HpAlmostDamageUpRatio", 40, 80)],
         ("첫 일격이 가장 무겁습니다.", "The first blow is the heaviest."))
artifact(127, B, ("가시 갑옷", "Thorn Mail"), [("DamageDivineTimeNum", 100, 150), ("HitDamageRatioD", 5, 8)],
         ("찔린 만큼 돌려줍니다.", "Gives back what it takes."))
artifact(128, B, ("불씨의 서", "Ember Tome"), [("SatanCondition", 6, 4), ("Fireball_P", 1, 1)],
         ("책장마다 불씨가 숨어 있습니다.", "Embers hide between its pages."))
artifact(129, B, ("마나 수정", "Mana Crystal"), [("MpRegenRateNum", 20, 40)],
         ("조용히 마나를 뿜어냅니다.", "Quietly breathes out mana."))
artifact(130, B, ("학자의 깃펜", "Scholar's Quill"), [("AbilitySelectNum", 1, 1), ("ManaObtainRatioU", 5, 10)],
         ("한 줄 더 적을 여유가 생깁니다.", "Room for one more line."))
artifact(131, A, ("용의 심장", "Dragon Heart"), [("MagicDamagePowerRatio", 25, 40)],
         ("고대 용의 분노가 깃들어 있습니다.", "An ancient dragon's wrath dwells inside."))
artifact(132, A, ("대마법사의 지팡이", "Archmage Staff"), [("MagicDamageRatioU", 25, 40), ("MagicAreaRatioU", 10, 18)],
         ("모든 주문이 더 멀리 울립니다.", "Every spell rings out farther."))
artifact(133, A, ("시간의 왕관", "Crown of Time"), [("MagicPSpeedRatioU", 12, 18)],
         ("쓰는 자의 시간이 빨라집니다.", "Its bearer's time runs faster."))
artifact(134, A, ("사신의 낫", "Death's Scythe"), [("DeathsScytheCooldown", 800, 500)],
         ("가까이 온 자부터 거둡니다.", "Reaps the nearest first."))
artifact(135, A, ("판도라의 상자", "Pandora's Box"), [("PandoraCooldown", 1200, 800)],
         ("열 때마다 다른 재앙이 쏟아집니다.", "A different disaster pours out each time."))
artifact(136, A, ("마녀의 거울", "Enchantress Mirror"), [("EnchantressCooldown", 600, 400)],
         ("거울 속 마녀가 대신 주문을 욉니다.", "The witch in the glass casts for you."))
artifact(137, A, ("요정의 지팡이", "Fairy Wand"), [("FairyWandCooldown", 300, 180)],
         ("무엇이 나갈지는 요정만 압니다.", "Only the fairy knows what comes out."))
artifact(138, A, ("게이볼그", "Gae Bolg"), [("GaebolgCooldown", 700, 450)],
         ("던지면 반드시 꿰뚫는 창입니다.", "A spear that never fails to pierce."))
artifact(139, A, ("불사조 깃털", "Phoenix Feather"), [("HpMaxRatioU", 10, 20), ("AriseRatio", 1, 1)],
         ("재 속에서 다시 타오릅니다.", "It burns again from the ashes."))
artifact(140, A, ("여명의 방패", "Aegis of Dawn"), [("HitDamageRatioD", 10, 15), ("DivineTimeRatio", 40, 70)],
         ("새벽빛이 상처를 막아 줍니다.", "The light of dawn wards off wounds."))
artifact(141, A, ("흡혈의 성배", "Vampire Chalice"), [("LevelHpNum", 10, 20), ("ManaBallHpNum", 20, 40)],
         ("마실수록 갈증이 납니다.", "The more you drink, the thirstier you are."))
artifact(142, A, ("행운의 왕관", "Crown of Fortune"), [("ArtifactReinforceRanNum", 10, 20), ("PointBonusRatio", 15, 25)],
         ("행운은 행운을 부릅니다.", "Luck calls to luck."))
artifact(143, A, ("폭풍의 핵", "Storm Core"), [("MagicAreaRatioU", 20, 30), ("MagicDurationRatioU", 20, 30)],
         ("멈추지 않는 폭풍을 품고 있습니다.", "Holds a storm that never stops."))
artifact(144, A, ("거인의 허리띠", "Titan Belt"), [("HpMaxRatioU", 35, 55)],
         ("거인의 힘이 몸을 감쌉니다.", "A titan's strength wraps around you."))
artifact(145, A, ("처형자의 인장", "Executioner Sigil"), [("CriRan", 10, 15), ("CriMultiplierRatio", 50, 100)],
         ("자비는 없습니다.", "There is no mercy."))
ARTIFACT_COUNT = 45


# Research nodes 1 to 24: the perk of level 1 is row 220 + node, of level 2 row 260 + node (which replaces
# level 1, so it carries the whole bonus).
def research(node, name, level1, level2):
    for rid, effects in ((220 + node, level1), (260 + node, level2)):
        lines = effect_lines(effects)[:2]
        Row(rid, name, OTHER_KIND, effects=effects, lines=lines, line_count=len(lines))


research(1, ("강인함", "Toughness"), [("HpMaxRatioU", 5)], [("HpMaxRatioU", 10)])
research(2, ("마력 수련", "Arcane Study"), [("MagicDamageRatioU", 4)], [("MagicDamageRatioU", 8)])
research(3, ("빠른 영창", "Swift Incantation"), [("MagicPSpeedRatioU", 2)], [("MagicPSpeedRatioU", 4)])
research(4, ("발놀림", "Footwork"), [("MoveSpeedRatioU", 4)], [("MoveSpeedRatioU", 8)])
research(5, ("통찰력", "Perception"), [("CriRan", 2)], [("CriRan", 4)])
research(6, ("손길", "Long Reach"), [("ItemObtainAreaU", 2)], [("ItemObtainAreaU", 4)])
research(7, ("마나 흐름", "Mana Flow"), [("ManaObtainRatioU", 4)], [("ManaObtainRatioU", 8)])
research(8, ("치유술", "Herbalism"), [("HpRecoveryRatioU", 10)], [("HpRecoveryRatioU", 20)])
research(9, ("회복력", "Resilience"), [("HpRegenRateNum", 5)], [("HpRegenRateNum", 10)])
research(10, ("수호", "Warding"), [("HitDamageRatioD", 3)], [("HitDamageRatioD", 6)])
research(11, ("민첩", "Agility"), [("EvasionChanceRatio", 2)], [("EvasionChanceRatio", 4)])
research(12, ("증폭", "Amplify"), [("MagicAreaRatioU", 4)], [("MagicAreaRatioU", 8)])
research(13, ("지속", "Persistence"), [("MagicDurationRatioU", 4)], [("MagicDurationRatioU", 8)])
research(14, ("보물 사냥", "Treasure Hunting"), [("PointBonusRatio", 5)], [("PointBonusRatio", 10)])
research(15, ("절약 정신", "Frugality"), [("ManaRepayNum", 5)], [("ManaRepayNum", 10)])
research(16, ("맹렬함", "Ferocity"), [("CriMultiplierRatio", 10)], [("CriMultiplierRatio", 20)])
research(17, ("준비", "Preparation"), [("StartAbilityNum", 1)], [("StartAbilityNum", 2)])
research(18, ("유물 기억", "Relic Memory"), [("StartArtifactLevel", 1)],
         [("StartArtifactLevel", 1), ("ArtifactReinforceRanNum", 5)])
research(19, ("성장의 기쁨", "Joy of Growth"), [("LevelHpNum", 3)], [("LevelHpNum", 6)])
research(20, ("축복", "Blessing"), [("DivineTimeRatio", 10)], [("DivineTimeRatio", 20)])
research(21, ("함정 감지", "Trap Sense"), [("TrapDamageRatio", -15)], [("TrapDamageRatio", -30)])
research(22, ("폭발 대비", "Blast Guard"), [("SuicideBombDamageRatio", -15)], [("SuicideBombDamageRatio", -30)])
research(23, ("마나 샘", "Mana Spring"), [("MpRegenRateNum", 5)], [("MpRegenRateNum", 10)])
research(24, ("얼음 손길", "Frozen Touch"), [("FreezeTimeRatioU", 8), ("StunTimeRatioU", 8)],
         [("FreezeTimeRatioU", 15), ("StunTimeRatioU", 15)])


# Encyclopedia item entries 301 to 311: the field items, kinds 1 to 11.
ITEMS = [
    (("작은 마나 구슬", "Small Mana Ball"), ("마나를 조금 채워 줍니다.", "Restores a little mana.")),
    (("마나 구슬", "Mana Ball"), ("마나를 채워 줍니다.", "Restores mana.")),
    (("큰 마나 구슬", "Large Mana Ball"), ("마나를 많이 채워 줍니다.", "Restores a lot of mana.")),
    (("체력 구슬", "HP Ball"), ("최대 체력의 15%를 회복합니다.", "Heals 15% of max HP.")),
    (("청동 유물 상자", "Bronze Chest"), ("유물 하나를 얻습니다. 주로 C·B 등급입니다.", "Holds one artifact, mostly grade C or B.")),
    (("은 유물 상자", "Silver Chest"), ("유물 하나를 얻습니다. B 등급 이상입니다.", "Holds one artifact of grade B or better.")),
    (("금 유물 상자", "Gold Chest"), ("A 등급 유물 하나를 얻습니다.", "Holds one grade A artifact.")),
    (("수호의 부적", "Ward Charm"), ("5초 동안 무적이 됩니다.", "Makes you invulnerable for 5 seconds.")),
    (("작은 결정", "Small Crystal"), ("전투가 끝나면 포인트가 됩니다.", "Turns into points when the battle ends.")),
    (("결정", "Crystal"), ("전투가 끝나면 더 많은 포인트가 됩니다.", "Turns into more points when the battle ends.")),
    (("큰 결정", "Large Crystal"), ("전투가 끝나면 많은 포인트가 됩니다.", "Turns into many points when the battle ends.")),
]
for k, (name, (ko, en)) in enumerate(ITEMS, 1):
    Row(300 + k, name, OTHER_KIND, lines=[L(WHITE, ko, en), L(GREY, "필드에서 주울 수 있습니다.", "Found on the field."),
                                          L(WHITE, "", "")])


# Experiments 1 to 5 (rows 331 to 335); "요구레벨" is the price in points. Line 01 and 02 describe the
# body, line 03 the effect, shown without colour tags.
def experiment(e, name, price, learn, effects, about):
    parts = [describe(n, v) for n, v in effects]
    if learn:
        parts = [(f"시작 마법: {SPELL_NAME[learn[0]][0]}", f"Starts with {SPELL_NAME[learn[0]][1]}")] + parts
    effect = (" · ".join(k for k, _ in parts), " · ".join(e_ for _, e_ in parts)) if parts else \
        ("특별한 효과가 없습니다.", "No special effect.")
    Row(330 + e, name, OTHER_KIND, req=price, learn=learn, effects=effects,
        lines=[L(WHITE, *about[0]), L(WHITE, *about[1]), L(GREEN, *effect)])


experiment(1, ("인간 그릇", "Human Vessel"), 0, [], [],
           [("평범한 인간의 몸입니다.", "An ordinary human body."),
            ("모든 마법사는 여기서 시작합니다.", "Every mage begins here.")])
experiment(2, ("바위 골렘", "Stone Golem"), 800, [], [("HpMaxRatioU", 30), ("MoveSpeedRatioD", 10)],
           [("바위로 빚은 튼튼한 몸입니다.", "A sturdy body shaped from rock."),
            ("느리지만 쉽게 쓰러지지 않습니다.", "Slow, but hard to bring down.")])
experiment(3, ("바람 요정", "Wind Sprite"), 1500, [],
           [("MoveSpeedRatioU", 15), ("EvasionChanceRatio", 5), ("HpMaxRatioD", 10)],
           [("바람으로 엮은 가벼운 몸입니다.", "A light body woven from wind."),
            ("빠르지만 약합니다.", "Quick, but fragile.")])
experiment(4, ("마나 호문쿨루스", "Mana Homunculus"), 2500, [],
           [("ManaObtainRatioU", 10), ("MpRegenRateNum", 10)],
           [("마나로 채운 인공 생명입니다.", "An artificial life filled with mana."),
            ("레벨이 빨리 오릅니다.", "It levels up quickly.")])
experiment(5, ("키메라", "Chimera"), 4000, [3], [("MagicDamagePowerRatio", 15), ("StartAbilityNum", 1)],
           [("여러 생명을 이어 붙인 몸입니다.", "A body stitched from many lives."),
            ("정령이 곁을 지킵니다.", "A spirit guards its side.")])


# Traits: the block of spell n starts at row 362 + 9 * (n - 1), three options for trait level A, then three
# for level B. A trait is learned in place of one level of its spell, so its row ends with that level step.
def traits(sid, options):
    first = 362 + 9 * (sid - 1)
    expected = 6 if ROWS[sid].trait_b else 3
    if len(options) != expected:
        sys.exit(f"spell {sid}: {len(options)} traits, expected {expected}")
    for k, (name, effects, lines) in enumerate(options):
        lines = [line for line in lines if line[1]]
        lines.append(L(GREY, f"{SPELL_NAME[sid][0]} 레벨 +1", f"{SPELL_NAME[sid][1]} level +1"))
        Row(first + k, name, TRAIT_KIND, link=sid, trait_color=(1, 2, 3, 5, 6, 4)[k],
            effects=list(effects) + [(LEVEL_OF_SPELL[sid], 1)], lines=lines)


def T(name, effects, *lines):
    return (name, effects, lines)


traits(1, [
    T(("관통탄", "Piercing Bolt"), [("MagicBulletASpeedRatioD", 20)],
      L(VIOLET, "마력탄이 모든 적을 꿰뚫고 피해가 2.5배가 됩니다.", "Bolts pierce every enemy and deal 2.5x damage."),
      L(RED, "공격 속도 -{1}%", "Attack speed -{1}%")),
    T(("폭발탄", "Bursting Bolt"), [("MagicBulletDamageRatioU", 10)],
      L(VIOLET, "마력탄이 맞은 자리에서 폭발합니다.", "Bolts explode where they hit."),
      L(GREEN, "폭발 범위는 마법 범위를 따릅니다 · 피해 +{1}%", "The blast follows your spell area · damage +{1}%")),
    T(("별빛탄", "Star Bolt"), [("MagicBulletNum", 1)],
      L(VIOLET, "마력탄이 별빛 모양으로 바뀝니다.", "Bolts take the shape of starlight."),
      L(GREEN, "한 번에 쏘는 마력탄 +{1}", "+{1} bolt per shot")),
    T(("연속 사격", "Double Volley"), [("MagicBulletShotNum", 1)],
      L(GREEN, "공격마다 사격 +{1}회", "+{1} volley per attack"),
      L(WHITE, "", "")),
    T(("난사", "Wild Shot"), [("MagicBulletNum", 2)],
      L(VIOLET, "조준을 버리고 사방으로 마력탄을 난사합니다.", "Gives up aiming and sprays bolts in every direction."),
      L(GREEN, "한 번에 쏘는 마력탄 +{1}", "+{1} bolts per shot")),
    T(("분신술", "Doppelganger"), [],
      L(VIOLET, "분신 셋이 나타나 대신 마력탄을 쏩니다.", "Three doppelgangers appear and fire the bolts for you."),
      L(RED, "자신은 더 이상 마력탄을 쏘지 않습니다.", "You no longer fire bolts yourself.")),
])
traits(2, [
    T(("깊은 냉기", "Deep Freeze"), [("IceNovaFreezeTimeRatioU", 50), ("IceNovaFreezeSlowRatioNum", 30)],
      L(GREEN, "빙결 시간 +{1}%", "Freeze time +{1}%"),
      L(GREEN, "얼어붙은 적이 더 느려집니다.", "Frozen enemies are slowed further.")),
    T(("연쇄 파동", "Chain Nova"), [],
      L(VIOLET, "가까운 적의 자리에서 파동이 세 번 연달아 터집니다.", "Three novas burst in a row where the nearest enemies stand."),
      L(WHITE, "", "")),
    T(("산산조각", "Shatter"), [],
      L(VIOLET, "파동이 얼리는 대신 기절시키고 피해가 2.5배가 됩니다.", "The nova stuns instead of freezing and deals 2.5x damage."),
      L(WHITE, "", "")),
])
traits(3, [
    T(("정령의 맹약", "Spirit Pact"), [("SpiritNum", 1), ("SpiritDamageRatioU", 15)],
      L(GREEN, "정령 +{1}", "Spirits +{1}"), L(GREEN, "정령 피해 +{2}%", "Spirit damage +{2}%")),
    T(("재빠른 정령", "Nimble Spirits"), [("SpiritASpeedRatioU", 25), ("SpiritBulletMSpeedRatioU", 20)],
      L(GREEN, "정령의 공격 속도 +{1}%", "Spirit attack speed +{1}%"), L(GREEN, "탄속 +{2}%", "Bolt speed +{2}%")),
    T(("정령의 분노", "Spirit Fury"), [("SpiritAdditionalFireRan", 25), ("SpiritFirePowerUpRatio", 20)],
      L(GREEN, "{1}% 확률로 한 번 더 쏩니다.", "{1}% chance to fire once more."),
      L(GREEN, "정령의 탄이 {2}% 강해집니다.", "Spirit bolts grow {2}% stronger.")),
    T(("속사 정령", "Rapid Spirits"), [],
      L(VIOLET, "정령이 작은 탄을 쉬지 않고 연사합니다.", "Spirits fire small bolts in a ceaseless stream."),
      L(WHITE, "정령이 많을수록 연사가 빨라집니다.", "The more spirits, the faster the stream.")),
    T(("일격 정령", "Striking Spirits"), [],
      L(VIOLET, "정령의 탄이 적의 자리에 바로 내리꽂힙니다.", "Spirit bolts strike down right where the enemy stands."),
      L(GREEN, "피해 2.5배 · 사거리 증가", "2.5x damage · longer range")),
    T(("사역마", "Familiar"), [],
      L(VIOLET, "정령 대신 사역마가 곁에서 쉬지 않고 사방으로 쏩니다.", "A familiar replaces the spirits and fires all around without pause."),
      L(WHITE, "적이 없어도 공격합니다.", "It attacks even when no enemy is near.")),
])
traits(4, [
    T(("궤도 확장", "Wider Orbit"), [("SatelliteNum", 1), ("SatelliteDamageRatioU", 10)],
      L(GREEN, "위성 +{1}", "Stars +{1}"), L(GREEN, "위성 피해 +{2}%", "Star damage +{2}%")),
    T(("고속 궤도", "Fast Orbit"), [("SatelliteSpeedRatioU", 25)],
      L(GREEN, "위성 회전 속도 +{1}%", "Orbit speed +{1}%"), L(WHITE, "", "")),
    T(("폭발 위성", "Volatile Stars"), [("SatelliteExplosionAreaNum", 100)],
      L(VIOLET, "위성이 적에게 닿으면 폭발합니다.", "Stars explode when they touch an enemy."),
      L(WHITE, "", "")),
    T(("반중력", "Anti-Gravity"), [("SatelliteSizeU", 10)],
      L(VIOLET, "위성 궤도가 멀어졌다 가까워지며 출렁입니다.", "The orbit swings out and back in."),
      L(GREEN, "위성 크기 +{1}%", "Star size +{1}%")),
    T(("쌍둥이 궤도", "Twin Rings"), [],
      L(VIOLET, "안쪽과 바깥쪽 두 궤도가 서로 반대로 돕니다.", "An inner and an outer ring turn against each other."),
      L(WHITE, "각 궤도에 위성이 모두 돕니다.", "Each ring carries every star.")),
    T(("핵융합", "Nuclear Fusion"), [],
      L(VIOLET, "모든 위성이 하나의 거대한 별로 합쳐집니다.", "All stars fuse into one giant star."),
      L(WHITE, "위성이 많을수록 별이 커집니다.", "The more stars, the bigger it grows.")),
])
traits(5, [
    T(("정전기", "Static Charge"), [("ThunderDamageRatioU", 20), ("ThunderAreaU", 10)],
      L(GREEN, "벼락 피해 +{1}%", "Thunder damage +{1}%"), L(GREEN, "범위 +{2}%", "Area +{2}%")),
    T(("이중 낙뢰", "Double Strike"), [("ThunderDoubleCastNum", 2)],
      L(GREEN, "세 번째 시전마다 벼락이 두 배로 떨어집니다.", "Every third cast drops twice the bolts."), L(WHITE, "", "")),
    T(("폭풍 전선", "Storm Front"), [("ThunderNum", 2)],
      L(GREEN, "벼락 +{1}", "Bolts +{1}"), L(WHITE, "", "")),
    T(("연쇄 낙뢰", "Chain Thunder"), [],
      L(VIOLET, "벼락이 떨어진 자리에 0~2번 더 내리칩니다.", "Each bolt strikes again 0 to 2 more times."), L(WHITE, "", "")),
    T(("뇌우", "Thunderstorm"), [],
      L(VIOLET, "벼락이 조준 없이 주변 곳곳에 마구 떨어집니다.", "Bolts rain down all around you without aiming."), L(WHITE, "", "")),
    T(("심판", "Judgement"), [],
      L(VIOLET, "벼락 하나에 힘을 모읍니다: 피해 5배 · 재사용 2배", "All power in one bolt: 5x damage · twice the period"),
      L(GREEN, "벼락 수만큼 범위가 커집니다.", "Its area grows with your bolt count.")),
])
traits(6, [
    T(("철벽", "Bulwark"), [("ShieldMaxNum", 1), ("ShieldProductNum", 1)],
      L(GREEN, "충전 +{1}", "Charges +{1}"), L(GREEN, "재충전 때 충전 +{2}", "Recharges +{2} at a time")),
    T(("회복 장막", "Mending Barrier"), [("ShieldHpRegenRateNum", 20), ("ShieldChargeDTimeNum", 50)],
      L(GREEN, "방패가 있는 동안 매초 체력 0.{1}% 회복", "Heals 0.{1}% HP per second while shielded"),
      L(GREEN, "충전될 때 0.{2}초 무적", "0.{2} s invulnerable when a charge forms")),
    T(("파괴 장막", "Destroy Field"), [],
      L(VIOLET, "충전이 깨질 때 주위에 파괴의 폭발이 일어납니다.", "A breaking charge unleashes a destroying blast around you."),
      L(WHITE, "폭발 범위는 마법 범위를 따릅니다.", "The blast follows your spell area.")),
])
traits(7, [
    T(("업화", "Blaze"), [("FireballDamageRatioU", 20), ("FireballAreaU", 10)],
      L(GREEN, "화염구 피해 +{1}%", "Fireball damage +{1}%"), L(GREEN, "폭발 범위 +{2}%", "Blast area +{2}%")),
    T(("분열 화염", "Split Fire"), [("FireballSubNum", 2)],
      L(GREEN, "시전마다 화염구 +{1}발을 더 던집니다.", "+{1} extra fireballs per cast"), L(WHITE, "", "")),
    T(("관통 화염", "Piercing Flame"), [("FireballPierceNum", 2), ("FireballMSpeedRatioU", 20)],
      L(GREEN, "화염구가 적 {1}명을 더 뚫습니다.", "Fireballs pass through {1} more enemies."),
      L(GREEN, "탄속 +{2}%", "Speed +{2}%")),
    T(("화력 집중", "Focused Heat"), [("FireballCastPowerNum", 3), ("FireballDirectDamageRatio", 50)],
      L(GREEN, "네 번째 시전마다 강한 화염구를 던집니다.", "Every fourth cast is a stronger fireball."),
      L(GREEN, "직격 피해 +{2}%", "Direct hit damage +{2}%")),
    T(("거대 화염구", "Great Fireball"), [("FireballSubNum", 2)],
      L(VIOLET, "첫 화염구는 언제나 최대 위력으로 날아갑니다.", "The first fireball always flies at full power."),
      L(GREEN, "추가 화염구 +{1}발 (절반 위력)", "+{1} extra fireballs at half power")),
    T(("별자리", "Constellation"), [],
      L(VIOLET, "화염구 대신 주위에 불타는 별이 떨어집니다.", "Burning stars fall around you in place of fireballs."),
      L(WHITE, "조준하지 않고 계속 떨어집니다.", "They fall without aiming, again and again.")),
])
traits(8, [
    T(("과부하", "Overload"), [("ElectricZoneDamagePlusRatioNum", 5), ("ElectricZoneDamageRatioU", 10)],
      L(GREEN, "같은 적을 칠수록 피해가 {1}%씩 커집니다.", "Each pulse on the same enemy hits {1}% harder."),
      L(GREEN, "피해 +{2}%", "Damage +{2}%")),
    T(("비취 결계", "Jade Field"), [],
      L(VIOLET, "영역이 초록빛으로 바뀝니다.", "The field turns jade green."),
      L(GREEN, "같은 적을 다섯 번 칠 때마다 기절시킵니다.", "Every fifth pulse on an enemy stuns it.")),
    T(("화염 고리", "Fire Ring"), [],
      L(VIOLET, "영역이 더 넓은 불의 고리가 됩니다.", "The field becomes a wider ring of fire."),
      L(GREEN, "피해가 최대 6배까지 커집니다.", "Deals up to 6x damage.")),
])
traits(9, [
    T(("만조", "High Tide"), [("TsunamiDamageRatioU", 20), ("TsunamiSizeRatioU", 10)],
      L(GREEN, "해일 피해 +{1}%", "Tsunami damage +{1}%"), L(GREEN, "크기 +{2}%", "Size +{2}%")),
    T(("이안류", "Rip Current"), [("TsunamiFlowSpeedRatioU", 25), ("TsunamiNum", 3)],
      L(GREEN, "파도 속도 +{1}%", "Wave speed +{1}%"), L(GREEN, "파도 +{2}", "Waves +{2}")),
    T(("물보라", "Spray"), [("TsunamiSprayPowerNum", 3), ("TsunamiCastPowerNum", 3)],
      L(GREEN, "네 번째 시전마다 더 강한 파도가 칩니다.", "Every fourth cast is a stronger wave."), L(WHITE, "", "")),
    T(("소용돌이", "Maelstrom"), [],
      L(VIOLET, "파도가 적을 중심으로 일곱 방향에서 몰려듭니다.", "Waves rush in from seven directions around the enemy."), L(WHITE, "", "")),
    T(("격류", "Torrent"), [],
      L(VIOLET, "파도가 당신에게서 적을 향해 뻗어 나갑니다.", "Waves surge from you toward the enemy."), L(WHITE, "", "")),
    T(("대해일", "Great Wave"), [],
      L(VIOLET, "더 멀리 밀려가는 거대한 파도를 일으킵니다.", "Raises a giant wave that runs farther."),
      L(GREEN, "피해 2배", "2x damage")),
])
traits(10, [
    T(("무거운 충격", "Heavy Impact"), [("MeteorDamageRatioU", 20), ("MeteorAreaU", 10)],
      L(GREEN, "유성 피해 +{1}%", "Meteor damage +{1}%"), L(GREEN, "범위 +{2}%", "Area +{2}%")),
    T(("유성우", "Meteor Shower"), [("MeteorNum", 2)],
      L(GREEN, "유성 +{1}", "Meteors +{1}"), L(WHITE, "", "")),
    T(("불타는 대지", "Scorched Earth"), [("MeteorLandDamageRatioU", 30), ("MeteorLandTimeRatioU", 30)],
      L(GREEN, "유성이 남기는 불바닥 피해 +{1}%", "Burning ground damage +{1}%"),
      L(GREEN, "불바닥 지속시간 +{2}%", "Burning ground duration +{2}%")),
    T(("화산", "Volcano"), [],
      L(VIOLET, "떨어진 자리에 화산이 솟아 계속 분출합니다.", "A volcano rises where it lands and keeps erupting."),
      L(WHITE, "분출은 유성 피해의 33%입니다.", "Eruptions deal 33% of meteor damage.")),
    T(("충격파", "Shockwave"), [("MeteorAroundStunON", 1), ("MeteorAreaCenterON", 1)],
      L(GREEN, "충돌 주위의 적을 기절시킵니다.", "Stuns the enemies around each impact."),
      L(GREEN, "폭발이 충돌 지점을 중심으로 모입니다.", "The blast centres on the impact.")),
    T(("대격변", "Cataclysm"), [],
      L(VIOLET, "유성이 한곳에 모여 떨어집니다.", "Meteors fall close together."),
      L(GREEN, "피해 2배", "2x damage")),
])
traits(11, [
    T(("떠도는 혼", "Lingering Soul"), [("GhostTimeNum", 100), ("GhostSpeedNum", 20)],
      L(GREEN, "유령 지속 +1초", "Ghost form lasts 1 s longer"), L(GREEN, "유령일 때 더 빨라집니다.", "Faster while a ghost")),
    T(("영혼 폭발", "Spectral Burst"), [("GhostExplosionAreaNum", 150)],
      L(VIOLET, "유령이 될 때 주위에 폭발을 일으킵니다.", "Turning into a ghost sets off a blast around you."), L(WHITE, "", "")),
    T(("영혼 흡수", "Soul Drain"), [("GhostVampireRatioNum", 30), ("GhostManaRatio", 50)],
      L(GREEN, "유령일 때 생명력을 흡수합니다.", "As a ghost you leech life."),
      L(GREEN, "유령일 때 마나 획득 +{2}%", "Mana gain +{2}% as a ghost")),
])
traits(12, [
    T(("돌풍", "Gale"), [("TornadoDamageRatioU", 20), ("TornadoSizeU", 10)],
      L(GREEN, "회오리 피해 +{1}%", "Tornado damage +{1}%"), L(GREEN, "크기 +{2}%", "Size +{2}%")),
    T(("쌍둥이 회오리", "Twin Twister"), [("TornadoNum", 1)],
      L(GREEN, "회오리 +{1}", "Tornadoes +{1}"), L(WHITE, "", "")),
    T(("긴 폭풍", "Long Storm"), [("TornadoTimeNum", 60), ("TornadoRetainDamageRatioMax", 10)],
      L(GREEN, "지속 +0.{1}초", "Lasts 0.{1} s longer"), L(GREEN, "오래 살아남을수록 피해가 쌓입니다.", "Damage builds up over its life")),
    T(("태풍의 눈", "Eye of the Storm"), [("TornadoCastPowerNum", 3), ("TornadoAddCastRan", 20)],
      L(GREEN, "네 번째 시전마다 강한 회오리", "Every fourth cast is stronger"),
      L(GREEN, "{2}% 확률로 한 번 더 시전", "{2}% chance to cast once more")),
    T(("불꽃 폭풍", "Firestorm"), [],
      L(VIOLET, "회오리가 사방으로 흩어지며 휘몰아칩니다.", "Tornadoes scatter and rage in every direction."), L(WHITE, "", "")),
    T(("공허", "Void"), [],
      L(VIOLET, "회오리 대신 모든 것을 빨아들이는 공허가 열립니다.", "A void that swallows everything opens in place of tornadoes."),
      L(GREEN, "빠르게 커지지만 재사용이 2.5배 깁니다.", "It grows fast but its period is 2.5x longer.")),
])
traits(13, [
    T(("고전압", "High Voltage"), [("ElectricDamageRatioU", 20)],
      L(GREEN, "번개 피해 +{1}%", "Lightning damage +{1}%"), L(WHITE, "", "")),
    T(("연쇄 번개", "Chain Lightning"), [("ElectricNumMax", 2), ("ElectricNumMin", 1)],
      L(GREEN, "최대 대상 +{1}", "Max targets +{1}"), L(GREEN, "최소 대상 +{2}", "Min targets +{2}")),
    T(("마비", "Paralysis"), [("ElectricStunRan", 20)],
      L(GREEN, "{1}% 확률로 적을 기절시킵니다.", "{1}% chance to stun."), L(WHITE, "", "")),
    T(("갈래 번개", "Forked Lightning"), [],
      L(VIOLET, "번개가 더 앞에서 갈라져 뻗어 나갑니다.", "Bolts fork out from farther ahead."), L(WHITE, "", "")),
    T(("강화 번개", "Empowered Bolt"), [("ElectricEnforceRan", 25), ("ElectricAttackNum", 1)],
      L(GREEN, "{1}% 확률로 강화된 번개", "{1}% chance of an empowered bolt"),
      L(GREEN, "번개당 타격 +{2}", "Hits per bolt +{2}")),
    T(("초전도", "Superconductivity"), [],
      L(VIOLET, "번개를 좁게 모아 쏩니다: 피해 3배", "Bolts fire in a narrow beam: 3x damage"), L(WHITE, "", "")),
])
traits(14, [
    T(("종말의 시계", "Doomsday Clock"), [("ArmageddonPSpeedRatioU", 20)],
      L(GREEN, "재사용 대기시간 -{1}%", "Cooldown -{1}%"), L(WHITE, "", "")),
    T(("휴거", "Rapture"), [],
      L(VIOLET, "네 번째 아마겟돈마다 체력을 모두 회복합니다.", "Every fourth Armageddon restores all your HP."), L(WHITE, "", "")),
    T(("수확", "Harvest"), [("ArmageddonManaObtainNum", 50), ("ArmageddonHpRatioNum", 5)],
      L(GREEN, "아마겟돈으로 쓰러진 적이 더 많은 마나를 줍니다.", "Enemies it destroys give more mana."),
      L(GREEN, "발동 시 체력 {2}% 회복", "Heals {2}% HP per strike")),
])
traits(15, [
    T(("작열", "Searing Heat"), [("IncinerateDamageRatioU", 20)],
      L(GREEN, "소각 피해 +{1}%", "Incinerate damage +{1}%"), L(WHITE, "", "")),
    T(("넓은 불길", "Wide Flame"), [("IncinerateSizeU", 15), ("IncinerateRangeRatio", 20)],
      L(GREEN, "불꽃 크기 +{1}%", "Flame size +{1}%"), L(GREEN, "사거리 +{2}%", "Range +{2}%")),
    T(("연료", "Fuel"), [("IncinerateFireNum", 6)],
      L(GREEN, "불꽃 +{1}", "Flames +{1}"), L(WHITE, "", "")),
    T(("번지는 불", "Spreading Fire"), [],
      L(VIOLET, "불꽃이 뻗어 갈수록 커지고 강해집니다.", "Flames grow larger and stronger as they go."),
      L(GREEN, "피해 최대 4배", "Up to 4x damage")),
    T(("푸른 불꽃", "Blue Flame"), [],
      L(VIOLET, "불꽃이 푸르게 타오릅니다.", "The flames burn blue."), L(WHITE, "", "")),
    T(("삼지창 불길", "Trident Flame"), [],
      L(VIOLET, "불꽃이 세 갈래로 뿜어져 나옵니다.", "Flames pour out in three streams."), L(WHITE, "", "")),
])
traits(16, [
    T(("충전탄", "Charged Shot"), [("EnergyBulletDamageRatioU", 20)],
      L(GREEN, "에너지탄 피해 +{1}%", "Energy orb damage +{1}%"), L(WHITE, "", "")),
    T(("분열", "Split"), [("EnergyBulletSplitRan", 25)],
      L(GREEN, "{1}% 확률로 구체가 갈라집니다.", "{1}% chance that an orb splits."), L(WHITE, "", "")),
    T(("과충전", "Overcharge"), [("EnergyBulletPowerRan", 20)],
      L(GREEN, "{1}% 확률로 두 배 크기와 위력의 구체", "{1}% chance of an orb with twice the size and power"), L(WHITE, "", "")),
    T(("혼돈의 구체", "Chaos Orb"), [],
      L(VIOLET, "구체의 크기와 속도가 제멋대로 바뀝니다.", "Orbs come in wildly varying sizes and speeds."), L(WHITE, "", "")),
    T(("지속 구체", "Lasting Orb"), [],
      L(VIOLET, "구체가 2.5배 더 오래 남습니다.", "Orbs last 2.5x longer."), L(WHITE, "", "")),
    T(("섬광", "Flare"), [],
      L(VIOLET, "시전마다 사방으로 터지는 섬광을 뿌립니다.", "Each cast scatters flares that burst in every direction."),
      L(GREEN, "섬광 폭발은 에너지탄 피해의 2배", "Flare blasts deal 2x orb damage")),
])
traits(17, [
    T(("우박", "Hailstorm"), [("BlizzardDamageRatioU", 20), ("BlizzardNum", 4)],
      L(GREEN, "눈보라 피해 +{1}%", "Blizzard damage +{1}%"), L(GREEN, "조각 +{2}", "Shards +{2}")),
    T(("영원한 겨울", "Eternal Winter"), [],
      L(VIOLET, "시전 사이에도 얼음 조각이 계속 떨어집니다.", "Shards keep falling between casts."), L(WHITE, "", "")),
    T(("혹한", "Deep Winter"), [("BlizzardSlowRatioNum", 10)],
      L(GREEN, "눈보라가 모든 적을 점점 느리게 만듭니다.", "The blizzard slows every enemy more and more."), L(WHITE, "", "")),
    T(("동상", "Frostbite"), [("BlizzardAreaU", 15), ("FreezeTimeRatioU", 20)],
      L(GREEN, "범위 +{1}%", "Area +{1}%"), L(GREEN, "빙결 시간 +{2}%", "Freeze time +{2}%")),
    T(("얼음 유성", "Ice Comet"), [],
      L(VIOLET, "조각 대신 얼음 유성이 떨어집니다.", "Ice comets fall in place of shards."),
      L(GREEN, "피해 2배 · 떨어지는 간격 2.2배", "2x damage · 2.2x time between falls")),
    T(("불비", "Fire Rain"), [],
      L(VIOLET, "눈보라 대신 좁은 곳에 불비가 쏟아집니다.", "Fire rains on a tighter spot in place of ice."),
      L(RED, "적을 얼리지 않습니다.", "It does not freeze.")),
])
traits(18, [
    T(("집중 광선", "Focused Ray"), [("ArcaneRayDamageRatioU", 20), ("ArcaneRaySizeU", 10)],
      L(GREEN, "광선 피해 +{1}%", "Ray damage +{1}%"), L(GREEN, "굵기 +{2}%", "Width +{2}%")),
    T(("재충전", "Recharge"), [("ArcaneRayPSpeedResetRan", 20)],
      L(GREEN, "{1}% 확률로 바로 다시 발사합니다.", "{1}% chance to fire again at once."), L(WHITE, "", "")),
    T(("오버드라이브", "Overdrive"), [("ArcaneRayTimePowerRan", 25)],
      L(GREEN, "{1}% 확률로 광선이 훨씬 오래 이어집니다.", "{1}% chance that a ray lasts much longer."), L(WHITE, "", "")),
    T(("쌍광선", "Twin Ray"), [],
      L(VIOLET, "정반대 방향으로 광선 두 줄기를 쏩니다.", "Fires two rays in opposite directions."), L(WHITE, "", "")),
    T(("하이퍼 빔", "Hyper Beam"), [],
      L(VIOLET, "광선이 주위를 휩쓸며 회전합니다.", "The ray sweeps around you."),
      L(GREEN, "피해 2.2배", "2.2x damage")),
    T(("전자기포", "Railgun"), [],
      L(VIOLET, "광선이 전자기포로 바뀌어 4배 오래 이어집니다.", "The ray becomes a railgun that lasts 4x longer."), L(WHITE, "", "")),
])
traits(19, [
    T(("서리 마법진", "Frost Circle"), [("MagicCircleTimeNum", 100), ("MagicCircleTimeRatioU", 20)],
      L(VIOLET, "마법진이 푸르게 빛납니다.", "The circle glows blue."),
      L(GREEN, "지속 +1초 · 지속 +{2}%", "Lasts 1 s longer · duration +{2}%")),
    T(("밤의 마법진", "Night Circle"), [("MagicCircleManaBallCreateNum", 3)],
      L(VIOLET, "마법진이 어둡게 빛납니다.", "The circle glows dark."),
      L(GREEN, "마나 구슬 {1}개를 만들어 냅니다.", "Makes {1} mana balls.")),
    T(("화염 마법진", "Flame Circle"), [],
      L(VIOLET, "마법진이 붉게 타오르며 커집니다.", "The circle blazes red and grows larger."),
      L(GREEN, "효과 2배", "2x effect")),
])
traits(20, [
    T(("마그마 분출", "Magma Surge"), [("LavaFieldDamageRatioU", 20), ("LavaFieldNum", 1)],
      L(GREEN, "용암 피해 +{1}%", "Lava damage +{1}%"), L(GREEN, "용암 지대 +{2}", "Lava fields +{2}")),
    T(("번지는 용암", "Creeping Lava"), [("LavaFieldSizeExpandRatioNum", 20), ("LavaFieldHitDamageRatioNum", 20)],
      L(GREEN, "용암이 점점 넓어집니다.", "The lava spreads over time."),
      L(GREEN, "용암의 타격 피해 +{2}%", "Lava hit damage +{2}%")),
    T(("거대 용암", "Great Lava"), [],
      L(VIOLET, "용암 지대가 2배 커집니다.", "Lava fields grow twice as large."),
      L(RED, "재사용 대기시간 3배", "3x cooldown")),
])
TRAIT_ROWS_END = 535


# Row 0 counts the run abilities; rows 4 and 8 (two ordinary spells) also count the artifacts and traits.
Row(0, ("", ""), count=RUN_ABILITY_COUNT)
ROWS[4].count = ARTIFACT_COUNT
ROWS[8].count = TRAIT_ROWS_END - 360
# Row 361 opens the trait family and belongs to no spell, like the unused rows between the spell blocks.
LAST_ROW = TRAIT_ROWS_END
for rid in range(LAST_ROW + 1):
    if rid not in ROWS:
        Row(rid, ("", ""))


def write_csv(path, headers, rows):
    out = io.StringIO()
    writer = csv.writer(out, lineterminator="\n", quoting=csv.QUOTE_MINIMAL)
    writer.writerow(headers)
    for r in rows:
        writer.writerow([r[h] for h in headers])
    path.write_text(out.getvalue(), encoding="utf-8")


def check_text(rid, value):
    if isinstance(value, str) and ('"' in value or "\\" in value or "\n" in value):
        sys.exit(f"row {rid}: texts may hold no double quote, backslash or line break: {value!r}")
    if isinstance(value, str) and re.fullmatch(r"\s*[-+]?\d[\d,.eE+-]*\s*", value):
        sys.exit(f"row {rid}: text {value!r} would be read as a number")


def main():
    ordered = [ROWS[i] for i in range(LAST_ROW + 1)]
    for lang, prefix in (("ko", "Kor"), ("en", "Eng")):
        cells = [r.cells(lang) for r in ordered]
        for c in cells:
            for v in c.values():
                check_text(c["ID"], v)
        write_csv(TABLES / f"{prefix}_Dictionary_Ability.csv", ABILITY_HEADERS, cells)
        li = 1 if lang == "ko" else 2
        reinforce = []
        for k in range(ARTIFACT_COUNT + 1):
            c = {"ID": k}
            lines = REINFORCE.get(k, [])
            for i in range(1, 6):
                line = lines[i - 1] if i <= len(lines) else (WHITE, "", "")
                c[f"효과 설명줄{i:02d}"] = line[li]
                c[f"설명줄{i:02d} 색깔"] = line[0]
                check_text(k, line[li])
            reinforce.append(c)
        write_csv(TABLES / f"{prefix}_Dictionary_ArtifactReinforce.csv", REINFORCE_HEADERS, reinforce)


if __name__ == "__main__":
    main()
