#!/usr/bin/env python3
# The CSVs Dictionary_UnitStat, Kor_/Eng_Dictionary_Explain and Kor_/Eng_Dictionary_Name under
# assets/tables/ are generated from this file: edit here, run it, commit both.
#
#   python3 tools/tables/unit_explain_name_tables.py
#
# One source for both languages, so their numbers cannot drift apart. Every table starts with an
# "ID" column holding the row number: the reader skips a line whose first cell is empty, and the
# id keeps every row (placeholders included) non-empty and readable.

import os
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
OUT_DIR = os.path.join(ROOT, "assets", "tables")


class T:
    """A text cell in both languages."""

    def __init__(self, ko, en=None):
        self.ko = ko
        self.en = ko if en is None else en


PLACEHOLDER = T("-")
EMPTY = T("")


# ---------------------------------------------------------------------------------------------
# Enemy kinds (Dictionary_UnitStat). Row = enemy kind. Rows 0 to 10 are unused ids; 19 is only
# the enraged walk look and 20 the void zone, which reads nothing from this table.
#
# Codes: 1 bomber, 2 rusher, 3 enrage, 5 no death frames, 6 immune to the silent and Armageddon
# removals, 7 wounded form, 10 immune to knock-back and instant death, 11 special body.
# Kinds whose set-up picks no death-frame variant (15, 17, 18, 21, 22, 24, 26) either blow up
# or carry code 5, so no kind ever shows the empty variant 0.
# Bomber explosion ids must be one of 20, 21, 22, 23, 25, 55 (the ones with a hit box).
# The body's size ratio also scales HP and attack: the Terra (2.5x) ends up at about 2.5 times
# the values below, the growing kinds 22 and 24 at up to 2 and 1.5 times late in a run.
# Contact damage below 9 is raised to 9 by the player's intake; the first walkers hit above it, so
# a player who walks through the crowd instead of round it pays for every touch. Speed 1 is the slowest walk the speed formula gives (0 stands still);
# at 150 and more a walker steps every third frame, faster than the player runs.

UNIT_COLUMNS = ["마나량", "폭발ID", "공격력", "폭발력", "최대 체력", "상태이상 저항력", "이동속도",
                "유닛크기", "특수능력A", "특수능력B", "특수능력C", "특수능력D"]

# name (for this file only), mana, explosion id, attack, blast %, hp, resist, speed, size, codes
UNITS = {
    11: ("gnawling: swarm fodder at the slowest walk, one bolt", 1, 0, 12, 0, 14, 0, 1, 80, ()),
    12: ("ghoul: the common walker, at the slowest walk, one bolt at first", 1, 0, 18, 0, 24, 0, 1, 100, ()),
    13: ("ghoul guard: tougher, barely quicker", 2, 0, 24, 0, 60, 10, 2, 105, ()),
    14: ("brute: quicker than the walkers, slower than a running player, joins in the third minute, also the broodsack's spawn", 3, 0, 14, 0, 80, 20, 50, 110, ()),
    15: ("mire slime: greener, smaller and faster as it bleeds", 2, 0, 14, 0, 110, 10, 36, 100, (7, 5)),
    16: ("broodsack: slow, bursts into brutes", 5, 0, 24, 0, 360, 30, 18, 115, ()),
    17: ("dusk bat: frail, the fastest, a straight-line charger that hits hard", 1, 0, 30, 0, 20, 0, 150, 90, (2, 5)),
    18: ("cinder imp: runs in and blows up", 2, 22, 34, 0, 55, 0, 52, 95, (1,)),
    21: ("warlord: elite, enrages when struck", 20, 0, 20, 0, 700, 50, 40, 125, (3, 10, 5)),
    22: ("shade hound: charges out of the dark, grows over the run", 3, 0, 15, 0, 120, 20, 56, 100, (2, 5)),
    23: ("warden: trap-raising boss that comes in packs", 15, 0, 35, 0, 1400, 60, 12, 110, (11, 10)),
    24: ("frost wisp: cyan bomber with a wide blast", 4, 23, 30, 25, 240, 30, 40, 100, (1,)),
    25: ("atlas: giant, walks in small groups", 30, 0, 60, 0, 9000, 70, 30, 100, (11, 10)),
    26: ("terra: colossus, immune to the wipe", 50, 0, 40, 0, 16000, 85, 20, 100, (11, 10, 6, 5)),
}
UNIT_ROWS = 27


def unit_rows():
    rows = []
    for kind in range(UNIT_ROWS):
        row = {"ID": kind}
        if kind in UNITS:
            _, mana, blast_id, attack, blast, hp, resist, speed, size, codes = UNITS[kind]
            values = [mana, blast_id, attack, blast, hp, resist, speed, size]
            codes = list(codes) + [0] * (4 - len(codes))
            values += codes
        else:
            values = [0] * len(UNIT_COLUMNS)
        row.update(zip(UNIT_COLUMNS, values))
        rows.append(row)
    return rows


# ---------------------------------------------------------------------------------------------
# Areas, journals, result texts and research prices (Dictionary_Explain). The row groups overlap:
# area id = row 1..8, result text = row 0..10, research price = row level + 1 (1..30), journals
# group A = rows 1..N_A, group B = rows 41..40 + N_B. Rows 0 and 1 also carry the journal counts.

AREAS = {
    1: dict(name=T("잿빛 들판", "Ashen Fields"),
            lines=[T("싸움이 처음 시작된 들판.", "The fields where the fighting began."),
                   T("해가 지며 들판이 천천히 어두워진다.", "As the sun sets the fields slowly darken."),
                   T("지형은 전투마다 달라진다.", "The ground changes with every battle.")],
            effect=T("시간이 지날수록 밤이 내려앉습니다", "Night falls as the battle goes on"),
            rate=0, results=(120, 300, 600, 1800)),
    2: dict(name=T("울부짖는 평원", "Howling Plains"),
            lines=[T("바람이 멎으면 무리가 몰려온다.", "When the wind drops the horde comes."),
                   T("돌진하는 파도는 점점 잦아진다.", "The rushing waves come ever more often."),
                   T("박쥐 떼를 조심하라.", "Beware the swarms of bats.")],
            effect=T("주기적으로 적의 돌격 물결이 몰려옵니다", "Enemies rush in waves from time to time"),
            rate=10, results=(120, 300, 600, 1800)),
    3: dict(name=T("그늘 골짜기", "Gloom Hollow"),
            lines=[T("빛이 닿지 않는 골짜기.", "A hollow the light never reaches."),
                   T("어둠 속에서 그림자 사냥개가 달려든다.", "Shade hounds charge out of the dark."),
                   T("시야가 좁아진다.", "Your sight is narrowed.")],
            effect=T("시야가 좁아지고 그림자 사냥개가 나타납니다", "Narrow sight; shade hounds prowl"),
            rate=120, results=(120, 300, 600, 1800)),
    4: dict(name=T("폭풍 해안", "Storm Coast"),
            lines=[T("비가 그치지 않는 해안.", "A coast where the rain never stops."),
                   T("번개가 어둠을 가른다.", "Lightning splits the dark."),
                   T("무리는 처음부터 거세다.", "The horde is fierce from the start.")],
            effect=T("비와 번개가 몰아칩니다", "Rain and lightning lash the field"),
            rate=30, results=(180, 420, 900, 1800)),
    5: dict(name=T("가라앉은 늪", "Drowned Marsh"),
            lines=[T("가라앉은 성채의 늪.", "The marsh over a sunken keep."),
                   T("파수꾼 무리가 덫을 세운다.", "Packs of wardens raise traps around you."),
                   T("덫을 밟지 않게 움직여라.", "Keep moving and stay off the traps.")],
            effect=T("덫을 세우는 파수꾼이 무리 지어 나타납니다", "Trap-raising wardens come in packs"),
            rate=40, results=(180, 420, 900, 1800)),
    6: dict(name=T("호박 성소", "Amber Sanctum"),
            lines=[T("입장할 때마다 대가를 치르는 성소.", "A sanctum that takes a toll at every visit."),
                   T("대신 처음부터 많은 힘을 고를 수 있다.", "In return it grants many powers at once."),
                   T("적은 처음부터 다양하다.", "Every kind of foe is there from the start.")],
            effect=T("입장료 1000 포인트. 시작할 때 능력을 10개 더 고릅니다",
                     "Costs 1000 points. Pick 10 more abilities at the start"),
            rate=100, results=(120, 300, 600, 1800)),
    7: dict(name=T("서리 첨탑", "Frost Spire"),
            lines=[T("얼어붙은 첨탑의 기슭.", "The frozen foot of the spire."),
                   T("서리 도깨비불이 다가와 터진다.", "Frost wisps drift close and burst."),
                   T("군주들이 일찍 나타난다.", "Warlords appear early.")],
            effect=T("다가와 터지는 서리 도깨비불이 나타납니다", "Frost wisps drift in and explode"),
            rate=60, results=(240, 600, 1200, 1800)),
    8: dict(name=T("번식의 둥지", "Brood Nest"),
            lines=[T("모든 무리가 태어나는 둥지.", "The nest where every horde is born."),
                   T("땅 위의 알주머니가 다가오는 자를 찌른다.", "Egg sacs on the ground sting whoever comes near."),
                   T("마지막 싸움이 기다린다.", "The last battle waits here.")],
            effect=T("땅 위의 알주머니가 닿으면 피해를 줍니다", "Egg sacs on the ground hurt on touch"),
            rate=80, results=(240, 600, 1200, 1800)),
}

# Result texts by row: 0 died before the first mark, 1 first mark, 2-3 second, 4-6 third, 7-10 fourth.
RESULTS = [
    (T("패배", "Defeat"), [T("들판은 아직 당신을 받아들이지 않았다.", "The field did not accept you yet."), EMPTY,
                          T("연구와 실험체로 더 강해져서 돌아오라.", "Come back stronger through research and experiments.")]),
    (T("생존", "Survivor"), [T("첫 물결을 견뎌 냈다.", "You weathered the first waves."), EMPTY,
                            T("다음에는 더 오래 버텨 보자.", "Next time, hold out longer.")]),
    (T("분투", "Valiant"), [T("무리에 맞서 끝까지 싸웠다.", "You fought the horde to the end."), EMPTY,
                           T("마법이 손에 익기 시작한다.", "Your magic is finding its rhythm.")]),
    (T("항전", "Defiant"), [T("쓰러질 때까지 한 걸음도 물러서지 않았다.", "You gave no ground until you fell."), EMPTY,
                           T("무리가 당신을 기억할 것이다.", "The horde will remember you.")]),
    (T("용맹", "Brave"), [T("많은 이가 무너진 곳에서 오래 버텼다.", "You held where many have broken."), EMPTY,
                         T("이 구역의 일지가 가까워졌다.", "This area's journal is within reach.")]),
    (T("불굴", "Unbroken"), [T("끝없는 물결 속에서도 꺾이지 않았다.", "Wave after wave could not break you."), EMPTY,
                            T("이 구역의 일지가 가까워졌다.", "This area's journal is within reach.")]),
    (T("강인", "Steadfast"), [T("들판이 당신의 이름을 새긴다.", "The field carves your name."), EMPTY,
                             T("최종 일지를 향해 나아가라.", "Press on toward the final journal.")]),
    (T("전설", "Legend"), [T("당신의 싸움은 전설이 되었다.", "Your fight has become a legend."), EMPTY,
                          T("이 구역의 끝을 보았다.", "You have seen the end of this area.")]),
    (T("영웅", "Hero"), [T("무리는 당신 앞에서 멈춰 섰다.", "The horde halted before you."), EMPTY,
                        T("이 구역의 끝을 보았다.", "You have seen the end of this area.")]),
    (T("정복", "Conqueror"), [T("이 들판은 이제 당신의 것이다.", "This field is yours now."), EMPTY,
                             T("이 구역의 끝을 보았다.", "You have seen the end of this area.")]),
    (T("불멸", "Immortal"), [T("시간조차 당신을 쓰러뜨리지 못했다.", "Not even time could bring you down."), EMPTY,
                            T("이 구역의 끝을 보았다.", "You have seen the end of this area.")]),
]


def research_price(level):
    """Price of research level `level` (1..30): cheap first levels, a long tail."""
    raw = 80.0 * (1.12 ** (level - 1))
    return int(round(raw / 10.0)) * 10


RESEARCH_LEVELS = 30


def journal(area, kind, a, b, name, lines, reward_area, reward_points):
    return dict(area=area, kind=kind, a=a, b=b, name=name, lines=lines,
                reward_area=reward_area, reward_points=reward_points)


SURVIVE = "생존횟수"
KILLS = "적 처치횟수"


def survive_lines(area_name, minutes, story_ko, story_en):
    cond = T("조건: %s에서 %d분 동안 살아남기" % (area_name.ko, minutes),
             "Goal: survive %d minutes in %s" % (minutes, area_name.en))
    return [T(story_ko[0], story_en[0]), T(story_ko[1], story_en[1]), T(""), cond]


def kill_lines(area_name, count, story_ko, story_en):
    cond = T("조건: %s에서 적 %d마리 처치 (여러 전투 합산)" % (area_name.ko, count),
             "Goal: defeat %d enemies in %s over any number of battles" % (count, area_name.en))
    return [T(story_ko[0], story_en[0]), T(story_ko[1], story_en[1]), T(""), cond]


# Group A, rows 1..8: survive the area's mark once; journal n (n <= 7) opens area n + 1.
SURVIVE_MINUTES = {1: 10, 2: 10, 3: 10, 4: 15, 5: 15, 6: 10, 7: 20, 8: 20}
SURVIVE_POINTS = {1: 100, 2: 150, 3: 200, 4: 250, 5: 300, 6: 400, 7: 500, 8: 600}
SURVIVE_STORY = {
    1: (("첫 번째 일지.", "들판의 끝에서 또 다른 길이 보였다."),
        ("The first entry.", "At the edge of the fields another road appeared.")),
    2: (("바람이 전하는 소식.", "평원 너머에 어둠이 고여 있다."),
        ("News on the wind.", "Beyond the plains the dark lies pooled.")),
    3: (("어둠 속의 등불.", "골짜기 끝에서 바다 냄새가 났다."),
        ("A lamp in the dark.", "At the end of the hollow the sea could be smelled.")),
    4: (("폭풍의 기록.", "번개 아래로 늪이 펼쳐져 있다."),
        ("A record of the storm.", "Beneath the lightning a marsh spread out.")),
    5: (("늪의 비밀.", "가라앉은 성채 아래 호박빛 문이 있다."),
        ("The marsh's secret.", "Under the sunken keep lies an amber gate.")),
    6: (("성소의 대가.", "성소의 빛이 북쪽의 첨탑을 비춘다."),
        ("The sanctum's toll.", "The sanctum's light falls on a northern spire.")),
    7: (("서리의 노래.", "첨탑 꼭대기에서 둥지가 내려다보였다."),
        ("The song of frost.", "From the top of the spire the nest could be seen.")),
    8: (("둥지의 심장.", "무리는 여기서 태어난다. 그리고 여기서 끝난다."),
        ("The heart of the nest.", "The horde is born here. And here it ends.")),
}

# Group A, rows 9..16: defeat enemies over many battles in each area.
KILL_TARGETS = {1: 3000, 2: 4000, 3: 4000, 4: 5000, 5: 5000, 6: 6000, 7: 7000, 8: 8000}
KILL_POINTS = {1: 150, 2: 200, 3: 200, 4: 250, 5: 250, 6: 300, 7: 350, 8: 400}
KILL_STORY = (("사냥꾼의 장부.", "쓰러뜨린 적의 수가 장부를 채워 간다."),
              ("The hunter's ledger.", "The tally of the fallen fills the ledger."))

# Group B, rows 41..48: the final journal of each area, survive 30 minutes once.
FINAL_MINUTES = 30
FINAL_POINTS = {1: 800, 2: 900, 3: 1000, 4: 1100, 5: 1200, 6: 1300, 7: 1500, 8: 2000}
FINAL_STORY = (("최종 일지.", "이 구역의 무리가 더는 당신을 막지 못한다."),
               ("The final entry.", "This area's horde can hold you back no longer."))


def journals():
    group_a = {}
    for area in range(1, 9):
        name = AREAS[area]["name"]
        ko, en = SURVIVE_STORY[area]
        group_a[area] = journal(area, SURVIVE, 1, SURVIVE_MINUTES[area],
                                T("%s - %d분" % (name.ko, SURVIVE_MINUTES[area]),
                                  "%s - %d min" % (name.en, SURVIVE_MINUTES[area])),
                                survive_lines(name, SURVIVE_MINUTES[area], ko, en),
                                area if area <= 7 else 0, SURVIVE_POINTS[area])
    for area in range(1, 9):
        name = AREAS[area]["name"]
        ko, en = KILL_STORY
        group_a[8 + area] = journal(area, KILLS, KILL_TARGETS[area], 0,
                                    T("%s - 사냥" % name.ko, "%s - Hunt" % name.en),
                                    kill_lines(name, KILL_TARGETS[area], ko, en),
                                    0, KILL_POINTS[area])
    group_b = {}
    for area in range(1, 9):
        name = AREAS[area]["name"]
        ko, en = FINAL_STORY
        group_b[40 + area] = journal(area, SURVIVE, 1, FINAL_MINUTES,
                                     T("%s - 최종" % name.ko, "%s - Final" % name.en),
                                     survive_lines(name, FINAL_MINUTES, ko, en),
                                     0, FINAL_POINTS[area])
    return group_a, group_b


JOURNAL_LINES = 13
EXPLAIN_COLUMNS = (["일지개수", "일지 구역ID", "일지 조건 유형", "일지 조건 값A", "일지 조건 값B", "일지 이름"]
                   + ["일지 설명줄%02d" % i for i in range(1, JOURNAL_LINES + 1)]
                   + ["일지 보상 구역", "일지 보상 포인트", "구역 이름", "구역 기록"]
                   + ["구역 설명줄%02d" % i for i in range(1, 4)]
                   + ["구역 효과", "구역 포인트 보상 배율", "결과01", "결과02", "결과03", "결과04", "사망 이름"]
                   + ["사망 설명줄%02d" % i for i in range(1, 6)]
                   + ["연구포인트 적용", "연구포인트 누적"])
EXPLAIN_INT_COLUMNS = {"일지개수", "일지 구역ID", "일지 조건 값A", "일지 조건 값B", "일지 보상 구역",
                       "일지 보상 포인트", "구역 포인트 보상 배율", "결과01", "결과02", "결과03", "결과04",
                       "연구포인트 적용", "연구포인트 누적"}


def explain_rows():
    group_a, group_b = journals()
    all_journals = dict(group_a)
    all_journals.update(group_b)
    last_row = max(all_journals)
    rows = []
    accumulated = 0
    for r in range(last_row + 1):
        row = {"ID": r}
        for col in EXPLAIN_COLUMNS:
            row[col] = 0 if col in EXPLAIN_INT_COLUMNS else PLACEHOLDER
        if r == 0:
            row["일지개수"] = len(group_a)
        elif r == 1:
            row["일지개수"] = len(group_b)
        j = all_journals.get(r)
        if j:
            row["일지 구역ID"] = j["area"]
            row["일지 조건 유형"] = T(j["kind"])
            row["일지 조건 값A"] = j["a"]
            row["일지 조건 값B"] = j["b"]
            row["일지 이름"] = j["name"]
            lines = j["lines"] + [EMPTY] * (JOURNAL_LINES - len(j["lines"]))
            for i, line in enumerate(lines, 1):
                row["일지 설명줄%02d" % i] = line
            row["일지 보상 구역"] = j["reward_area"]
            row["일지 보상 포인트"] = j["reward_points"]
        a = AREAS.get(r)
        if a:
            row["구역 이름"] = a["name"]
            # The best record kept per area is a survival time, so every area shows that.
            row["구역 기록"] = T("생존시간")
            for i, line in enumerate(a["lines"], 1):
                row["구역 설명줄%02d" % i] = line
            row["구역 효과"] = a["effect"]
            row["구역 포인트 보상 배율"] = a["rate"]
            for i, seconds in enumerate(a["results"], 1):
                row["결과%02d" % i] = seconds
        if r < len(RESULTS):
            title, lines = RESULTS[r]
            row["사망 이름"] = title
            lines = lines + [EMPTY] * (5 - len(lines))
            for i, line in enumerate(lines, 1):
                row["사망 설명줄%02d" % i] = line
        if 1 <= r <= RESEARCH_LEVELS:
            price = research_price(r)
            accumulated += price
            row["연구포인트 적용"] = price
            row["연구포인트 누적"] = accumulated
        rows.append(row)
    return rows


# ---------------------------------------------------------------------------------------------
# UI labels (Dictionary_Name). Row k = label slot k of the column's screen, rows 0..29. Slots the
# code reads by number are marked with "read:"; the others are the screen's own captions for the
# scene to wire. " @ " becomes a line break on the screens that convert it (the label arrays);
# cells read one by one are kept free of it.

NAME_ROWS = 30

NAME_LABELS = {
    "메인 메뉴": {
        1: T("전투", "Battle"), 2: T("연구", "Research"), 3: T("실험체", "Experiments"),
        4: T("엔드리스 필드", "Endless Field"), 5: T("설정", "Options"), 6: T("도감", "Codex"),
        7: T("일지", "Journal"), 8: T("순위", "Ranks"), 9: T("포인트", "Points"),
        10: T("순위표", "Leaderboards"), 11: T("로그인", "Sign in"), 12: T("로그아웃", "Sign out"),
        13: T("순위표 보기", "Show leaderboards"), 14: T("닫기", "Close"),
        # read: the leaderboard screen while signed out, and the name of a player with no account name
        15: T("로그인하면 순위표를 볼 수 있습니다.", "Sign in to see the leaderboards."),
        16: T("플레이어", "Player"),
        # read: the rank panel's line after a sign-in that failed, or found no internet
        17: T("로그인에 실패했습니다. 다시 시도해 주세요.", "Sign-in failed. Please try again."),
        18: T("인터넷에 연결되어 있지 않아 로그인할 수 없습니다.", "No internet connection: cannot sign in."),
    },
    "자동 저장": {
        1: T("자동 저장", "Autosave"),
        2: T("끝나지 않은 전투가 있습니다. @ 이어서 싸우시겠습니까?",
             "An unfinished battle was found. @ Continue the fight?"),
        3: T("이어하기", "Continue"), 4: T("버리기", "Discard"), 5: T("정산", "Settlement"),
        6: T("쓰러진 전투의 기록이 남아 있습니다. @ 그 전투의 포인트를 받습니다.",
             "Your last battle ended in defeat. @ Its points are paid out now."),
        # read: text right in front of the settlement points
        7: T("획득 포인트 : ", "Points earned : "),
        # read: the update notice's button
        8: T("확인", "OK"),
        9: T("받기", "Collect"),
    },
    "학파선택": {
        # read: name and effect texts while no school is chosen
        1: T("학파를 선택하세요", "Choose a school"),
        2: T("함께 싸울 마법 학파를 고르세요.", "Pick the school of magic you will fight with."),
        3: T("구역 선택", "Choose area"),
        # read: practice caption and the mastered badge
        4: T("수련도", "Practice"), 5: T("통달", "Mastered"),
        6: T("학파", "Schools"), 7: T("닫기", "Close"),
    },
    "구역선택": {
        1: T("구역 선택", "Areas"),
        # read: point bonus caption, the area-6 sheet's explanation and start button
        2: T("포인트 보너스", "Point bonus"),
        3: T("이 구역은 입장할 때마다 @ 1000 포인트가 필요합니다.", "Every battle in this area @ costs 1000 points."),
        4: T("입장", "Enter"),
        5: T("전투 시작", "Start"), 6: T("최고 기록", "Best"), 7: T("닫기", "Close"),
    },
    "연구": {
        # read: name and effect while no node is chosen, the purchase button, the maximum state
        1: T("연구", "Research"),
        2: T("연구 노드에 연구 포인트를 쓰면 새 전투마다 그 효과를 받습니다.",
             "Spend research points on nodes: every new battle starts with their effects."),
        3: T("연구 레벨 구매", "Buy research level"),
        4: T("모든 연구 완료", "All research done"),
        5: T("연구 포인트", "Research points"), 6: T("익히기", "Learn"), 7: T("되돌리기", "Refund"),
        8: T("다음 연구 레벨", "Next research level"), 9: T("닫기", "Close"),
    },
    "실험체": {
        1: T("실험체", "Experiments"),
        2: T("적용한 실험체는 전투에서 모습과 능력을 바꿉니다.", "The applied experiment changes your look and powers in battle."),
        # read: the apply caption and the applied mark
        3: T("적용하기", "Apply"), 4: T("적용 중", "Applied"),
        5: T("구매", "Buy"), 6: T("닫기", "Close"),
    },
    "설정": {
        1: T("설정", "Options"), 2: T("언어", "Language"), 3: T("한국어"), 4: T("English"),
        5: T("소리", "Sound"), 6: T("켜기", "On"), 7: T("끄기", "Off"), 8: T("조이스틱", "Joystick"),
        9: T("조이스틱 크기", "Stick size"), 10: T("조이스틱 방식", "Stick mode"),
        11: T("조이스틱 위치", "Stick position"),
        12: T("작게", "Small"), 13: T("보통", "Medium"), 14: T("크게", "Large"),
        15: T("고정", "Fixed"), 16: T("따라다님", "Floating"),
        17: T("왼쪽", "Left"), 18: T("가운데", "Centre"), 19: T("오른쪽", "Right"),
        20: T("클라우드 저장", "Cloud save"), 21: T("클라우드 불러오기", "Cloud load"), 22: T("닫기", "Close"),
        # read: the button that quits the game at once
        23: T("게임 종료", "Quit game"),
    },
    "구글 클라우드": {
        1: T("클라우드", "Cloud"), 2: T("클라우드 저장", "Cloud save"), 3: T("클라우드 불러오기", "Cloud load"),
        4: T("지금의 진행 상황을 클라우드에 저장합니다. @ 클라우드에 있던 데이터는 덮어씁니다.",
             "Your progress will be saved to the cloud. @ The data already there is replaced."),
        5: T("클라우드의 진행 상황을 불러옵니다. @ 이 기기의 데이터는 덮어씁니다.",
             "Progress will be loaded from the cloud. @ The data on this device is replaced."),
        6: T("저장", "Save"), 7: T("불러오기", "Load"), 8: T("취소", "Cancel"),
        9: T("잠시만 기다려 주세요...", "Please wait..."),
        # read: titles and bodies of the six cloud results
        10: T("연결 실패", "No connection"), 11: T("인터넷에 연결되어 있지 않습니다.", "You are not connected to the internet."),
        12: T("저장 완료", "Saved"), 13: T("진행 상황을 클라우드에 저장했습니다.", "Your progress is stored in the cloud."),
        14: T("저장 실패", "Save failed"),
        # Every failed save leaves the cloud's copy in place (a commit that loses its conflict
        # too), and the progress is saved on the device.
        15: T("로그인 또는 클라우드 저장에 실패했습니다. 클라우드에는 원래 있던 데이터가 남아 있고, 진행 상황은 이 기기에 저장되었습니다.",
              "Sign-in or the cloud save failed. The cloud keeps the copy it had; your progress is saved on this device."),
        16: T("불러오기 완료", "Loaded"),
        17: T("클라우드의 진행 상황을 불러왔습니다. 확인을 누르면 메뉴가 다시 열립니다.",
              "Progress loaded from the cloud. Tap OK to reopen the menu."),
        18: T("불러오기 실패", "Load failed"), 19: T("로그인 또는 클라우드 불러오기에 실패했습니다.", "Sign-in or the cloud load failed."),
        20: T("데이터 오류", "Unusable data"), 21: T("클라우드의 데이터를 쓸 수 없습니다.", "The cloud data cannot be used."),
        22: T("확인", "OK"),
    },
    "도감": {
        1: T("도감", "Codex"), 2: T("아이템", "Items"), 3: T("능력", "Abilities"), 4: T("마법", "Magic"),
        5: T("아티팩트", "Artifacts"), 6: T("아직 얻은 아티팩트가 없습니다.", "No artifact found yet."),
        7: T("닫기", "Close"),
    },
    "일지": {
        1: T("일지", "Journal"), 2: T("기록", "Records"), 3: T("최종 기록", "Final records"),
        # read: captions before the opened area and before the reward points
        4: T("구역 개방", "Area opened"), 5: T("보상 포인트", "Reward points"),
        6: T("잠김", "Locked"), 7: T("닫기", "Close"),
    },
    "게임종료": {
        1: T("게임을 종료하시겠습니까?", "Quit the game?"), 2: T("종료", "Quit"), 3: T("취소", "Cancel"),
        4: T("전투를 포기하시겠습니까?", "Give up this battle?"), 5: T("포기", "Give up"),
    },
    "전투 인터페이스": {
        # read: 1 level, 2 time, 3 kills, 7 character level, 8 points, 9 point cells,
        # 11 science points, 12 science level, 20 the status page title
        1: T("레벨", "Level"), 2: T("시간", "Time"), 3: T("처치", "Kills"), 4: T("일시 정지", "Paused"),
        5: T("계속하기", "Resume"), 6: T("포기하기", "Give up"), 7: T("캐릭터 레벨", "Character level"),
        8: T("포인트", "Points"), 9: T("포인트 셀", "Point cells"), 10: T("전투 결과", "Result"),
        11: T("과학 포인트", "Science points"), 12: T("과학 레벨", "Science level"),
        13: T("새 학파", "New school"), 14: T("능력", "Abilities"), 15: T("아티팩트", "Artifacts"),
        16: T("능력치", "Status"), 17: T("확인", "OK"), 18: T("다음", "Next"), 19: T("수련", "Practice"),
        20: T("전투 @ 능력치", "Battle @ Status"), 21: T("메뉴로", "To menu"),
    },
    "전투 정보": {
        # read: 4 close buttons, 5 offer title, 6 and 7 around the skip refund,
        # 8 no skip left, 11 slot hint, 14 reinforce, 19 trait card, 20 mastered, 22 evade,
        # 23 seconds suffix, 24 trait level, 26 a school's mark in the learned list
        1: T("익힌 능력", "Learned abilities"), 2: T("장착한 아티팩트", "Equipped artifacts"),
        3: T("아티팩트 획득", "Artifact found"), 4: T("닫기", "Close"),
        5: T("능력 선택", "Choose an ability"),
        6: T("건너뛰기 - 마나", "Skip - get back"), 7: T("반환", "of the mana"),
        8: T("더 이상 건너뛸 수 없습니다", "No skips left"),
        9: T("장착", "Equip"), 10: T("버리기", "Discard"),
        11: T("장착할 칸을 고르세요", "Pick a slot to equip it in"),
        12: T("교체", "Replace"), 13: T("새 아티팩트", "New artifact"),
        14: T("강화할 수 있습니다", "It can be reinforced"),
        15: T("강화됨", "Reinforced"), 16: T("등급", "Grade"), 17: T("효과", "Effect"),
        18: T("최대 레벨", "Max level"),
        19: T("새 특성을 고를 수 있습니다", "A new trait can be chosen"),
        20: T("통달 완료", "Mastered"), 21: T("수련도", "Practice"),
        22: T("회피", "Evade"), 23: T("초", "s"), 24: T("특성 레벨", "Trait level"),
        25: T("특성", "Trait"), 26: T("학파", "School"),
    },
    "전투 능력치": {
        1: T("체력", "HP"), 2: T("체력 재생", "HP regen"), 3: T("받는 피해", "Damage taken"),
        4: T("회피", "Evasion"), 5: T("이동 속도", "Move speed"), 6: T("치명타 확률", "Crit chance"),
        7: T("치명타 피해", "Crit damage"), 8: T("마법 피해 증가", "Magic damage up"),
        9: T("마법 피해 감소", "Magic damage down"), 10: T("피해 위력", "Damage power"),
        11: T("범위", "Area"), 12: T("지속 시간", "Duration"), 13: T("재사용 대기", "Cooldown"),
        14: T("마나 획득", "Mana gain"), 15: T("체력 회복량", "HP recovery"),
        16: T("획득 범위", "Pick-up range"),
    },
    "전투 기록": {
        1: T("최고 기록", "Best"), 2: T("생존 시간", "Survival time"), 3: T("처치 수", "Kills"),
        # read: 4 the caption of an area's best kill count in the menu
        4: T("최고 처치횟수", "Most kills"),
    },
    "마법 능력치": {
        # The ability detail reads 1, 2, 3, 5 to 11, 15 and 16.
        1: T("피해", "Damage"), 2: T("공격 간격", "Attack delay"), 3: T("공격 속도", "Attack speed"),
        5: T("범위", "Area"), 6: T("크기", "Size"), 7: T("지속 시간", "Duration"), 8: T("개수", "Count"),
        9: T("재사용 대기", "Cooldown"), 10: T("효과", "Effect"), 11: T("회전", "Rotation"),
        15: T("폭발 피해", "Blast damage"), 16: T("폭발 범위", "Blast area"),
    },
    "아티팩트 등급": {
        1: T("C 등급", "Grade C"), 2: T("B 등급", "Grade B"), 3: T("A 등급", "Grade A"),
    },
}


def name_rows():
    columns = list(NAME_LABELS)
    rows = []
    for r in range(NAME_ROWS):
        row = {"ID": r}
        for col in columns:
            row[col] = NAME_LABELS[col].get(r, PLACEHOLDER)
        rows.append(row)
    return rows


# ---------------------------------------------------------------------------------------------
# Writing. The reader splits at commas outside double quotes, trims quotes off both ends and
# deletes backslashes; a text that looks like a number would be stored as one.

def cell_text(value, lang):
    if isinstance(value, int):
        return str(value)
    text = value.ko if lang == "ko" else value.en
    if '"' in text or "\\" in text or "\n" in text or "\r" in text:
        raise ValueError("text the reader cannot keep: %r" % text)
    if text.strip() and looks_numeric(text):
        raise ValueError("text the reader would store as a number: %r" % text)
    if "," in text:
        return '"' + text + '"'
    return text


def looks_numeric(text):
    s = text.strip().replace(",", "")
    try:
        float(s)
        return True
    except ValueError:
        return False


def write_table(filename, columns, rows, lang):
    lines = [",".join(columns)]
    for row in rows:
        lines.append(",".join(cell_text(row[c], lang) for c in columns))
    path = os.path.join(OUT_DIR, filename)
    with open(path, "w", encoding="utf-8", newline="") as f:
        f.write("\n".join(lines) + "\n")


def main():
    os.makedirs(OUT_DIR, exist_ok=True)
    write_table("Dictionary_UnitStat.csv", ["ID"] + UNIT_COLUMNS, unit_rows(), "ko")
    explain = explain_rows()
    names = name_rows()
    name_columns = ["ID"] + list(NAME_LABELS)
    for prefix, lang in (("Kor_", "ko"), ("Eng_", "en")):
        write_table(prefix + "Dictionary_Explain.csv", ["ID"] + EXPLAIN_COLUMNS, explain, lang)
        write_table(prefix + "Dictionary_Name.csv", name_columns, names, lang)
    return 0


if __name__ == "__main__":
    sys.exit(main())
