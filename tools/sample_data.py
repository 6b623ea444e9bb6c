#!/usr/bin/env python3
"""Writes the game's sample table files into Resources/Json/: a small but
complete set of rules (cards, skills, natures, unions, equipment, items and
chips, instances, NPCs, drops, tasks, the tower, the world boss, role levels,
draws, mini games), the string table with every text those tables and the
client name, the random-name and tip files, the starter cards and the server
list of the bundled game server.

Run by hand from anywhere; the output is deterministic (rows sorted, keys
sorted, one row per line) and is committed with this script.

Conventions (the consistency test in tests/Classes/GameData/SampleDataTest.cpp
checks that every id below resolves):

  card classes     1001 fire (attack), 1002 wind (agility), 1003 stone
                   (defence), 1004 demon (NPC-only kinds, is_npc_card 1)
  card kinds       class * 10 + quality: qualities 3..6 for the three player
                   classes (10013 .. 10036), 5 and 6 for the demon class; the
                   next quality of a kind is the kind id + 1
  card skills      class digit * 10 + slot: 11..14, 21..24, 31..34, NPC
                   skills 41..44; levels 1..5
  NPC card kinds   50001 .. 50014
  skill effects    1..3 common attacks, 100 + skill id for card skills
                   (skill_type = skill id), 200 + role skill id for role skills
  chapters         story 1..3 (type 1), activity 11 (type 2), challenge 21
                   (type 3, chapter_index 1, opened by story chapter 1)
  sections         chapter * 100 + index (ids of one chapter are consecutive)
  nodes            section * 10 + difficulty (1 normal, 2 elite, 3 hero);
                   the node's battle NPC has the node's id; node 1, of no
                   section and no NPC, is the scene of the battles against
                   another role or the world boss
  NPC stages       npc * 10 + stage index; template 2 stages put their boss
                   on the template's boss position
  tower            floors 1..30, NPCs 5001..5030; world bosses NPCs 9001, 9002
  items            31..37 usable (usage_target 1), 39..42 materials
  chips            601..606; a recipe's id is the card kind it yields
  equipment        position * 100 + quality (positions 1..6, qualities 1..4);
                   the quality-4 pieces form suit 1
  drops            an NPC's drop id is its own id; 70000 + chapter star
                   chests, 71001.. online awards, 72001.. mini games, 73001..
                   arena bands, 74000 + boss type * 100 + n world-boss awards
                   (+ 50 the gold and stone of each hit on the boss),
                   75000 + floor tower floors, 999999 the newbie guide's gift;
                   every drop's start_prob/end_prob split 0..10000
  tasks            chain type * 100 + step (type 101: 10101 ..)
  string ids       100001..100030 server error codes, 200001..200082 client
                   texts, 644601..644607 item usage kinds; table texts in
                   blocks of 100000 from 1100000 (block + row id or class id)
"""
import json
import os

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "Resources", "Json")

# The keys of every row class, "T:" marking a text key.
KEYS = {
    "arena_award": "end_rank id drop_id award_gold start_rank award_prestige",
    "battle_copy": "award_req_star chapter_index award_drop_id req_chapter_id T:battle_scene_image_name name id "
                   "req_role_level type T:battle_scene_ccbi_name",
    "battle_copy_node": "T:battle_scene req_node_id difficulty_type challenge_count id npc_id section_id",
    "battle_copy_section": "name type public_weekday cost_stamina T:node_icon_image_name public_hour section_index id "
                           "req_section_id capter_id is_last",
    "battle_npc": "award_role_exp id award_card_exp drop_id",
    "battle_npc_stage": "card_type_4 npc_id state_index card_type_5 template_type award_gold card_type_6 award_stone "
                        "card_type_1 card_type_2 id card_type_3",
    "battle_pass_level": "award_itemtype2 drop_id starter_level item2_count npc_id award_card_exp award_itemtype3 "
                         "award_gold award_stone item3_count award_diamond award_itemtype1 id item1_count",
    "boss_battle": "begin_minute req_level duration_seconds repeat_type npc_id week_day id begin_hour boss_type "
                   "total_life",
    "boss_battle_award": "award_type id drop_id boss_type rank",
    "card_level": "cost_exp_all level cost_gold cost_gold_all id cost_exp quality",
    "card_nature": "req_stone level all_stone add_value cost_item_type req_card_level id cost_gold nature_type "
                   "cost_item_count",
    "card_skill_buff_type": "id sustained_round",
    "card_skill_type": "add_avoid effect_type add_speed base_value upgrade_value_factor id T:skill_icon is_passive "
                       "buff_type name desc add_hp level req_card_level add_att attack_number cost_gold add_def "
                       "cost_stone target_type add_crit target_count",
    "card_take": "id cost",
    "card_take_object": "count start_prob end_prob take_target id object_type take_type",
    "card_type": "common_attack_effect class_id skill_type1 hp_upgrade_factor card_name speed_base skill_type1_level "
                 "profession att_base init_level speed_upgrade_factor skill_type2 req_command att_upgrade_factor "
                 "cost_card_type4 card_union_types1 skill_type2_level quality def_base star card_union_types2 "
                 "skill_type3 cost_item_type1 def_upgrade_factor cost_item_count1 card_union_types3 "
                 "skill_type3_level cost_item_type2 crit_base T:image_file skill_type4 cost_item_count2 "
                 "crit_upgrade_factor cost_gold skill_type4_level max_level avoid_base cost_card_type1 desc "
                 "avoid_upgrade_factor cost_card_type2 cost_card_type3 skill_probability_base id "
                 "skill_probability_factor is_npc_card hp_base",
    "card_union": "add_speed add_att name add_def desc add_crit id add_avoid add_hp",
    # This table names its id key with a trailing blank.
    "card_union_by_class_id": ["union_id_2", "id ", "union_id_3", "union_id_1", "union_id_4"],
    "card_union_card": "id card_union_type class_id",
    "create_role_card": "id card_type desc",
    "drop_chapter": "id type chapter",
    "drop_object": "object_count start_prob end_prob drop_type id object_type drop_id",
    "equip": "name add_attack strengthen_defense desc add_defense base_crit T:equip_image strengthen_crit id add_crit "
             "class_id base_avoid quality add_avoid strengthen_avoid position base_hp base_speed add_speed "
             "strengthen_hp strengthen_cost_gold strengthen_speed base_attack strengthen_attack sell_price add_hp "
             "base_defense",
    "equip_suit": "id name",
    "equip_suit_add": "crit component_count avoid hp speed attack id defense equip_suit_id",
    "equip_suit_component": "id equip_suit_id equip_id",
    "equip_with_suit": "id equip_id suit_id",
    "item_chip": "sell_price id drop_chapter T:image_file name desc",
    "item_chip_compound": "item_chip_type id need_chip_count classify",
    "item_type": "T:image_file usage_target desc usage_type drop_chapter usage_value id sell_price name",
    "npc_card_type": "att card_name common_attack_effect profession def quality T:image_file star crit "
                     "skill_probability avoid skill_type skill_level speed id hp",
    "online_award": "name id online_time next_id drop_id",
    "role_exp": "add_max_item_count max_card_in_formation add_max_card_count max_stamina add_activity "
                "add_max_friend_count max_activity id command upgrade_exp add_stamina",
    "role_skill": "effect_type id skill_effect_type name desc",
    "role_skill_level": "cost_stone level cost_gold req_role_level add_value req_role_title id cost_prestige "
                        "skill_type",
    "role_title": "add_def add_max_stamina add_crit add_max_activity name add_avoid add_hp id add_att "
                  "upgrade_prestige add_speed",
    "skill_effect_type": "T:fly_act_name song_act_type fly_act_time T:song_act_name hit_act_action_time "
                         "T:hit_act_name song_act_time id fly_act_type skill_type hit_act_time",
    "small_game_type": "number id drop_id type",
    "string": "id T:desc",
    "task": "next_task_id task_category desc task_type T:task_icon req_object_id id prev_task_id name",
    "task_award": "award_type id object_type task_id object_count",
    "template_type": "position_type id boss_position position_x template_type position_y",
    "union_skill_qte": "id skill_type qte",
}


def key_list(table):
    keys = KEYS[table]
    return keys if isinstance(keys, list) else keys.split()


TABLES = {name: [] for name in KEYS}
STRINGS = {}


def text(sid, desc):
    """Registers a text of the string table and returns its id."""
    if sid in STRINGS and STRINGS[sid] != desc:
        raise ValueError("string id %d used for two texts: %r, %r" % (sid, STRINGS[sid], desc))
    STRINGS[sid] = desc
    return sid


def add(table, **values):
    """Appends a row with every key of the table (missing integer keys 0,
    missing text keys "")."""
    row = {}
    for key in key_list(table):
        name = key[2:] if key.startswith("T:") else key
        row[name] = "" if key.startswith("T:") else 0
    if table == "card_union_by_class_id" and "id" in values:
        values["id "] = values.pop("id")
    for key, value in values.items():
        if key not in row:
            raise KeyError("%s has no key %r" % (table, key))
        if isinstance(row[key], str) != isinstance(value, str) or isinstance(value, bool):
            raise TypeError("%s.%s: %r" % (table, key, value))
        if not isinstance(value, str) and not -2 ** 31 <= value < 2 ** 31:
            raise ValueError("%s.%s out of range: %r" % (table, key, value))
        row[key] = value
    TABLES[table].append(row)
    return row


# Blocks of table texts: string id = block base + the row's id (or class id).
def block(n):
    return 1000000 + n * 100000


S_CARD_NAME, S_CARD_DESC, S_NPC_NAME, S_SKILL_NAME, S_SKILL_DESC = (block(n) for n in range(1, 6))
S_UNION_NAME, S_UNION_DESC, S_ITEM_NAME, S_ITEM_DESC, S_CHIP_NAME = (block(n) for n in range(6, 11))
S_CHIP_DESC, S_EQUIP_NAME, S_EQUIP_DESC, S_SUIT_NAME, S_CHAPTER_NAME = (block(n) for n in range(11, 16))
S_SECTION_NAME, S_TASK_NAME, S_TASK_DESC, S_ONLINE_NAME, S_TITLE_NAME = (block(n) for n in range(16, 21))
S_ROLE_SKILL_NAME, S_ROLE_SKILL_DESC, S_STARTER_DESC = block(21), block(22), block(23)

CN_NUMBERS = "一二三四五六七八九十"

# ---------------------------------------------------------------- client texts

CLIENT_TEXTS = {
    200001: "全部",
    200002: "掠夺",
    200003: "好友",
    200004: "系统",
    200005: "网络提示",
    200006: "连接服务器失败,错误码:",
    200007: "与服务器的连接已断开,错误码:",
    200009: "金币",
    200010: "钻石",
    200011: "灵石",
    200012: "声望",
    200013: "友情点",
    200014: "角色经验",
    200015: "卡牌经验",
    200016: "生命",
    200017: "攻击",
    200018: "防御",
    200019: "暴击",
    200020: "闪避",
    200021: "速度",
    200022: "连续登录第",
    200023: "天奖励",
    200024: "%s 装备中",
    200025: "%d件套",
    200026: "强化等级",
    200027: "消耗金币",
    # The newbie guide's dialogue, one text per step that shows one.
    200028: "前方有妖兽来袭,跟我一起迎战吧!",
    200029: "怒气已满,点击这里释放组合技!",
    200030: "敌人太强大了……先回城整顿一下吧。",
    200031: "欢迎来到主城,这里是你冒险的起点。",
    200032: "这是送给你的见面礼,点击确定收下吧。",
    200033: "打开背包看看吧。",
    200034: "这里存放着你获得的道具。",
    200035: "点击确定,使用体力药水。",
    200036: "使用成功,点击确定。",
    200037: "去学习组合技吧。",
    200038: "选择这个组合技,在战斗中使用它。",
    200039: "点击队伍,调整你的阵容。",
    200040: "点击空位,让新伙伴上阵。",
    200041: "选择这张卡牌上阵。",
    200042: "阵容调整好了,回到主城吧。",
    200043: "点击卡牌,培养你的伙伴。",
    200044: "点击升级按钮。",
    200045: "使用一键升级,快速提升等级。",
    200046: "升级完成,关闭界面。",
    200047: "点击查看卡牌详情。",
    200048: "点击生命天赋。",
    200049: "点击提升天赋。",
    200050: "天赋提升了,关闭界面。",
    200051: "点击进阶,提升卡牌品质。",
    200052: "进阶成功,关闭界面。",
    200053: "去商城召唤新的伙伴吧。",
    200054: "点击这里召唤一次。",
    200055: "获得了新伙伴!现在去副本冒险吧。",
    200056: "选择第一章。",
    200057: "点击第一个关卡。",
    200058: "选择普通难度,开始战斗!",
    200059: "恭喜你完成了新手引导,开始你的冒险吧!",
    200060: "点击卡牌,继续培养伙伴。",
    200061: "选择要培养的伙伴。",
    200062: "点击卡牌,为伙伴进阶。",
    200063: "选择要进阶的伙伴。",
    200064: "点击装备栏,为伙伴穿上装备。",
    200065: "选择这件装备。",
    200066: "点击卡牌,继续为伙伴强化装备。",
    200067: "选择要强化装备的伙伴。",
    200068: "点击装备栏。",
    200069: "点击强化。",
    200070: "点击强化按钮,提升装备属性。",
    200071: "强化成功,返回。",
    200072: "点击天赋,提升伙伴的能力。",
    200073: "点击卡牌,继续培养伙伴。",
    200074: "造成了",
    200075: "点伤害",
    200076: "明天",
    200077: "第%d天",
    200078: "每天登录即可领取奖励,中断后从第一天重新开始。",
    200079: "累计登录%d天即可领取",
    200080: "%s 抢夺了你 %d 金币",
    200081: "你成功抵挡了 %s 的抢夺,获得 %d 金币",
    200082: "没有可用的服务器",
    # Item usage kinds (item_type.usage_type 1..7).
    644601: "金币",
    644602: "钻石",
    644603: "灵石",
    644604: "体力",
    644605: "活力",
    644606: "角色经验",
    644607: "卡牌经验",
}

# Error codes of the game server's replies ("ret").
SERVER_ERRORS = [
    "金币不足", "钻石不足", "体力不足", "等级不足", "对象不存在", "名字已被使用", "名字不能为空", "背包已满",
    "今日次数已用完", "数量不正确", "卡牌不存在", "道具不存在", "装备不存在", "碎片不足", "活力不足", "已在队伍中",
    "队伍已满", "不能出售队长", "材料不足", "已达最高等级", "账号不存在", "参数错误", "正在战斗中", "未到开放时间",
    "好友已满", "奖励已领取", "条件不足", "服务器维护中", "请求过于频繁", "未知错误",
]

# ---------------------------------------------------------------- items, chips

USAGE_GOLD, USAGE_DIAMOND, USAGE_STONE, USAGE_STAMINA, USAGE_ACTIVITY, USAGE_ROLE_EXP, USAGE_CARD_EXP = range(1, 8)

# id: (name, desc, usage_type, usage_target, usage_value, sell_price)
ITEMS = {
    31: ("体力药水", "使用后恢复30点体力。", USAGE_STAMINA, 1, 30, 50),
    32: ("金币袋", "打开后获得10000金币。", USAGE_GOLD, 1, 10000, 100),
    33: ("钻石匣", "打开后获得50钻石。", USAGE_DIAMOND, 1, 50, 200),
    34: ("灵石袋", "打开后获得100灵石。", USAGE_STONE, 1, 100, 100),
    35: ("活力药水", "使用后恢复20点活力。", USAGE_ACTIVITY, 1, 20, 50),
    36: ("历练丹", "使用后获得500角色经验。", USAGE_ROLE_EXP, 1, 500, 80),
    37: ("灵魄书", "使用后获得2000卡牌经验。", USAGE_CARD_EXP, 1, 2000, 80),
    39: ("初级进阶石", "卡牌进阶所需的材料。", 0, 2, 0, 300),
    40: ("中级进阶石", "卡牌进阶所需的材料。", 0, 2, 0, 800),
    41: ("高级进阶石", "卡牌进阶所需的材料。", 0, 2, 0, 2000),
    42: ("天赋石", "提升卡牌天赋所需的材料。", 0, 2, 0, 500),
}

# ---------------------------------------------------------------- cards

# class: (name, desc, profession, common attack effect)
CLASSES = {
    1001: ("赤霄", "执掌烈焰之剑的战灵,出手迅猛。", 1, 1),
    1002: ("青鸾", "乘风而行的灵鸟,身法灵动。", 2, 2),
    1003: ("玄武", "背负山岳的守护灵,坚不可摧。", 3, 3),
    1004: ("夜叉", "魔军中的先锋猛将,只在敌阵中出现。", 1, 1),
}
PLAYER_CLASSES = [1001, 1002, 1003]
PLAYER_QUALITIES = [3, 4, 5, 6]
NPC_CLASS_QUALITIES = [5, 6]
MAX_CARD_LEVEL = 60
MAX_LEVEL_BY_QUALITY = {3: 30, 4: 40, 5: 50, 6: 60}
STARS_BY_QUALITY = {3: 1, 4: 2, 5: 3, 6: 4}

BUFF_STUN, BUFF_BURN, BUFF_SHIELD, BUFF_ARMOUR_BREAK = 1, 2, 3, 4
BUFF_ROUNDS = {BUFF_STUN: 1, BUFF_BURN: 2, BUFF_SHIELD: 2, BUFF_ARMOUR_BREAK: 3}

EFFECT_HEAL, EFFECT_DAMAGE, EFFECT_CONTROL, EFFECT_PASSIVE = 1, 2, 3, 0
TARGET_SELF, TARGET_ENEMY, TARGET_ENEMY_ROW, TARGET_ENEMIES, TARGET_ALLY, TARGET_ALLIES = range(6)

# skill id: (name, desc, effect, target type, target count, attacks, buff, passive bonus key)
SKILLS = {
    11: ("烈焰斩", "挥剑劈出烈焰,对单个敌人造成大量伤害。", EFFECT_DAMAGE, TARGET_ENEMY, 1, 1, 0, None),
    12: ("焚天", "召唤火雨,对敌方全体造成伤害。", EFFECT_DAMAGE, TARGET_ENEMIES, 5, 1, 0, None),
    13: ("剑心", "被动:提升自身攻击。", EFFECT_PASSIVE, TARGET_SELF, 1, 0, 0, "add_att"),
    14: ("赤炎爆", "对敌方一排造成伤害,并使其灼烧。", EFFECT_DAMAGE, TARGET_ENEMY_ROW, 3, 1, BUFF_BURN, None),
    21: ("疾风箭", "连射三箭,对单个敌人造成伤害。", EFFECT_DAMAGE, TARGET_ENEMY, 1, 3, 0, None),
    22: ("风卷残云", "卷起狂风,对敌方全体造成伤害。", EFFECT_DAMAGE, TARGET_ENEMIES, 5, 1, 0, None),
    23: ("轻灵", "被动:提升自身闪避与速度。", EFFECT_PASSIVE, TARGET_SELF, 1, 0, 0, "add_avoid"),
    24: ("鸾鸣", "清啸震慑敌人,使单个敌人眩晕。", EFFECT_CONTROL, TARGET_ENEMY, 1, 1, BUFF_STUN, None),
    31: ("磐石击", "以巨岩撞击单个敌人。", EFFECT_DAMAGE, TARGET_ENEMY, 1, 1, 0, None),
    32: ("回春", "为生命最低的队友恢复生命。", EFFECT_HEAL, TARGET_ALLY, 1, 1, 0, None),
    33: ("坚甲", "被动:提升自身防御与生命。", EFFECT_PASSIVE, TARGET_SELF, 1, 0, 0, "add_def"),
    34: ("镇岳", "为我方全体加上护盾。", EFFECT_CONTROL, TARGET_ALLIES, 5, 1, BUFF_SHIELD, None),
    41: ("魔刃", "以魔刃斩击单个敌人。", EFFECT_DAMAGE, TARGET_ENEMY, 1, 1, 0, None),
    42: ("噬魂", "吞噬敌方一排的魂魄,并使其破甲。", EFFECT_DAMAGE, TARGET_ENEMY_ROW, 3, 1, BUFF_ARMOUR_BREAK, None),
    43: ("妖火", "喷吐妖火,对敌方全体造成伤害。", EFFECT_DAMAGE, TARGET_ENEMIES, 5, 1, 0, None),
    44: ("龙息", "吐出龙息,对敌方全体造成巨大伤害。", EFFECT_DAMAGE, TARGET_ENEMIES, 5, 2, BUFF_BURN, None),
}
SKILL_LEVELS = 5
CLASS_SKILLS = {1001: [11, 12, 13, 14], 1002: [21, 22, 23, 24], 1003: [31, 32, 33, 34], 1004: [41, 42]}

# union: (name, desc, classes, bonus)
UNIONS = {
    1: ("剑盾同心", "赤霄与玄武同时上阵时,攻击与防御提升。", [1001, 1003], {"add_att": 80, "add_def": 80}),
    2: ("疾风烈火", "赤霄与青鸾同时上阵时,攻击与速度提升。", [1001, 1002], {"add_att": 60, "add_speed": 20}),
    3: ("风固山岳", "青鸾与玄武同时上阵时,生命与闪避提升。", [1002, 1003], {"add_hp": 500, "add_avoid": 30}),
    4: ("魔军压境", "夜叉率领魔军时,全体属性提升。", [1004], {"add_hp": 800, "add_att": 100, "add_crit": 30}),
}

NATURE_TYPES = 6
NATURE_MAX_LEVEL = 10
NATURE_ITEM = 42

# npc card id: (name, quality, star, profession, skill, skill level, common attack effect)
NPC_CARDS = {
    50001: ("山贼", 2, 1, 1, 41, 1, 1),
    50002: ("山贼头目", 3, 2, 1, 41, 2, 1),
    50003: ("灰狼", 2, 1, 2, 41, 1, 1),
    50004: ("狐妖", 3, 2, 2, 42, 1, 2),
    50005: ("九尾狐王", 5, 3, 2, 43, 2, 2),
    50006: ("树精", 3, 2, 3, 41, 1, 3),
    50007: ("雾妖", 4, 2, 2, 42, 2, 2),
    50008: ("古树妖王", 5, 3, 3, 43, 3, 3),
    50009: ("火灵", 4, 2, 1, 42, 2, 1),
    50010: ("熔岩巨人", 5, 3, 3, 41, 3, 3),
    50011: ("炎魔", 6, 4, 1, 44, 3, 1),
    50012: ("守塔傀儡", 4, 2, 3, 41, 2, 3),
    50013: ("魔龙", 7, 4, 1, 44, 4, 1),
    50014: ("混沌巨兽", 8, 4, 3, 43, 5, 3),
}

# ---------------------------------------------------------------- equipment

POSITIONS = {1: "长剑", 2: "战盔", 3: "铠甲", 4: "护腕", 5: "战靴", 6: "指环"}
EQUIP_QUALITIES = {1: "青铜", 2: "精钢", 3: "玄铁", 4: "龙魂"}
SUIT_ID = 1
SUIT_QUALITY = 4

# ---------------------------------------------------------------- instances

# chapter: (name, type, chapter_index, req_chapter, req_role_level, sections, scene)
CHAPTERS = {
    1: ("青丘山", 1, 1, 0, 1, ["山脚村落", "林间小径", "狐仙祠", "青丘之巅"], "map_01"),
    2: ("迷雾林", 1, 2, 1, 10, ["雾林入口", "迷踪阵", "古树之心"], "map_02"),
    3: ("熔岩谷", 1, 3, 2, 20, ["熔岩洞口", "火焰回廊", "炎魔王座"], "map_03"),
    11: ("灵石宝库", 2, 1, 0, 15, ["宝库守卫"], "map_02"),
    21: ("青丘试炼", 3, 1, 0, 1, ["试炼之巅"], "map_01"),
}
# chapter: (monsters, boss) of its NPC stages
CHAPTER_CARDS = {
    1: ([50001, 50002, 50003, 50004], 50005),
    2: ([50003, 50006, 50007], 50008),
    3: ([50009, 50010, 50007], 50011),
    11: ([50012, 50006], 50010),
    21: ([50004, 50007, 50009], 50008),
}
DIFFICULTIES = (1, 2, 3)
TEMPLATE_BOSS_POSITION = 1  # position index (0..4) of the boss in template 2

TOWER_FLOORS = 30
TOWER_NPC_BASE = 5000
# boss battle: (boss_type, npc, card, total life, req level, week day, hour, minute, seconds, repeat type)
BOSSES = {
    1: (1, 9001, 50013, 10000000, 15, 0, 12, 30, 1800, 1),
    2: (2, 9002, 50014, 30000000, 30, 6, 20, 0, 3600, 2),
}

# ---------------------------------------------------------------- helpers


def split_probabilities(weights):
    """Cumulative [start, end) ranges of 0..10000 for weights summing to 10000."""
    if sum(weights) != 10000:
        raise ValueError("weights %r do not sum to 10000" % (weights,))
    ranges, start = [], 0
    for w in weights:
        ranges.append((start, start + w))
        start += w
    return ranges


DROPS = {}  # drop_id -> [(drop_type, object_type, count, weight)]

GOLD, DIAMOND, STONE, ROLE_EXP, CARD_EXP, CARD, ITEM, CHIP, EQUIP = 1, 2, 3, 4, 5, 20, 30, 40, 50


def drop(drop_id, *entries):
    if drop_id in DROPS:
        raise ValueError("drop %d defined twice" % drop_id)
    DROPS[drop_id] = list(entries)
    return drop_id


def card_kind(cls, quality):
    return cls * 10 + quality


# ---------------------------------------------------------------- tables


def strings_of_client():
    for sid, desc in CLIENT_TEXTS.items():
        text(sid, desc)
    for n, desc in enumerate(SERVER_ERRORS, start=100001):
        text(n, desc)


def item_tables():
    for iid, (name, desc, usage, target, value, price) in ITEMS.items():
        add("item_type", id=iid, name=text(S_ITEM_NAME + iid, name), desc=text(S_ITEM_DESC + iid, desc),
            usage_type=usage, usage_target=target, usage_value=value, sell_price=price,
            image_file="item_%d" % iid)
    # Chips of the quality-3 and quality-6 kinds of each player class; the
    # recipe's id is the card kind it yields, its page 1..3 the profession,
    # page 4 the quality-6 kinds.
    chip = 601
    for quality, page, need in ((3, None, 20), (6, 4, 80)):
        for cls in PLAYER_CLASSES:
            name, _, profession, _ = CLASSES[cls]
            label = name + ("真灵碎片" if quality == 6 else "碎片")
            add("item_chip", id=chip, name=text(S_CHIP_NAME + chip, label),
                desc=text(S_CHIP_DESC + chip, "集齐%d个可合成%s。" % (need, name)),
                sell_price=100 * quality, image_file="chip_%d" % chip)
            add("item_chip_compound", id=card_kind(cls, quality), item_chip_type=chip, need_chip_count=need,
                classify=page or profession)
            chip += 1


def card_tables():
    unions_of = {}
    n = 1
    for uid, (name, desc, classes, bonus) in UNIONS.items():
        add("card_union", id=uid, name=text(S_UNION_NAME + uid, name), desc=text(S_UNION_DESC + uid, desc), **bonus)
        for cls in classes:
            add("card_union_card", id=n, card_union_type=uid, class_id=cls)
            unions_of.setdefault(cls, []).append(uid)
            n += 1
    for cls, unions in unions_of.items():
        padded = unions + [0] * (4 - len(unions))
        add("card_union_by_class_id", id=cls, union_id_1=padded[0], union_id_2=padded[1], union_id_3=padded[2],
            union_id_4=padded[3])

    for bid, rounds in BUFF_ROUNDS.items():
        add("card_skill_buff_type", id=bid, sustained_round=rounds)

    for sid, (name, desc, effect, target, count, attacks, buff, passive) in SKILLS.items():
        text(S_SKILL_NAME + sid, name)
        text(S_SKILL_DESC + sid, desc)
        for level in range(1, SKILL_LEVELS + 1):
            top = level == SKILL_LEVELS
            bonus = {}
            if passive:
                bonus[passive] = 25 * level
                if passive == "add_avoid":
                    bonus["add_speed"] = 5 * level
                if passive == "add_def":
                    bonus["add_hp"] = 120 * level
            add("card_skill_type", id=sid, level=level, name=S_SKILL_NAME + sid, desc=S_SKILL_DESC + sid,
                effect_type=effect, target_type=target, target_count=count, attack_number=attacks,
                base_value=0 if passive else 100 + 20 * level, upgrade_value_factor=0 if passive else 20,
                buff_type=buff, is_passive=1 if passive else 0, skill_icon="skill_icon_%d" % sid,
                req_card_level=0 if top else 10 * level, cost_gold=0 if top else 2000 * level,
                cost_stone=0 if top else 20 * level, **bonus)

    def kind_row(cls, quality, npc):
        name, desc, profession, attack_effect = CLASSES[cls]
        step = quality - 2
        kid = card_kind(cls, quality)
        skills = CLASS_SKILLS[cls]
        # A kind knows one more skill per quality above 3; the older skills
        # come at higher levels.
        known = len(skills) if npc else min(len(skills), quality - 2)
        slots = {}
        for slot in range(4):
            if slot < known:
                slots["skill_type%d" % (slot + 1)] = skills[slot]
                slots["skill_type%d_level" % (slot + 1)] = min(SKILL_LEVELS, known - slot)
        costs = {}
        if not npc and quality < max(PLAYER_QUALITIES):
            lower = card_kind(cls, 3)
            materials = {3: [kid], 4: [lower, lower], 5: [kid - 1, kid - 1, lower]}[quality]
            for i, material in enumerate(materials):
                costs["cost_card_type%d" % (i + 1)] = material
            items = {3: [(39, 2)], 4: [(39, 5), (40, 2)], 5: [(40, 5), (41, 3)]}[quality]
            for i, (item, count) in enumerate(items):
                costs["cost_item_type%d" % (i + 1)] = item
                costs["cost_item_count%d" % (i + 1)] = count
            costs["cost_gold"] = {3: 5000, 4: 20000, 5: 80000}[quality]
        unions = [u for u, (_, _, classes, _) in UNIONS.items() if cls in classes][:3]
        for i, uid in enumerate(unions):
            costs["card_union_types%d" % (i + 1)] = uid
        weights = {1: (1.0, 1.4, 0.9), 2: (0.9, 1.1, 1.0), 3: (1.4, 0.8, 1.5)}[profession]
        add("card_type", id=kid, class_id=cls, quality=quality, profession=profession, star=STARS_BY_QUALITY[quality],
            card_name=S_CARD_NAME + cls, desc=S_CARD_DESC + cls, image_file="card_%d" % kid,
            common_attack_effect=attack_effect, init_level=1,
            max_level=MAX_LEVEL_BY_QUALITY[quality], req_command=quality, is_npc_card=1 if npc else 0,
            hp_base=int(600 * step * weights[0]), hp_upgrade_factor=int(40 * step * weights[0]),
            att_base=int(120 * step * weights[1]), att_upgrade_factor=int(9 * step * weights[1]),
            def_base=int(80 * step * weights[2]), def_upgrade_factor=int(6 * step * weights[2]),
            speed_base=80 + 10 * profession + step, speed_upgrade_factor=1,
            crit_base=5 * step, crit_upgrade_factor=1, avoid_base=4 * step + (6 if profession == 2 else 0),
            avoid_upgrade_factor=1, skill_probability_base=20 + 5 * step, skill_probability_factor=1,
            **slots, **costs)

    for cls in PLAYER_CLASSES + [1004]:
        name, desc, _, _ = CLASSES[cls]
        text(S_CARD_NAME + cls, name)
        text(S_CARD_DESC + cls, desc)
    for cls in PLAYER_CLASSES:
        for quality in PLAYER_QUALITIES:
            kind_row(cls, quality, False)
    for quality in NPC_CLASS_QUALITIES:
        kind_row(1004, quality, True)

    # Levels 1..60 of every quality, ordered by quality then level; a row's
    # cost is the step to the next level, its totals what reaching it took.
    qualities = sorted({q for q in PLAYER_QUALITIES + NPC_CLASS_QUALITIES})
    for quality in qualities:
        step = quality - 2
        exp_all = gold_all = 0
        for level in range(1, MAX_CARD_LEVEL + 1):
            top = level == MAX_CARD_LEVEL
            exp = 0 if top else step * (40 * level + 3 * level * level)
            gold = 0 if top else step * (100 * level + 5 * level * level)
            add("card_level", id=quality * 100 + level, quality=quality, level=level, cost_exp=exp,
                cost_exp_all=exp_all, cost_gold=gold, cost_gold_all=gold_all)
            exp_all += exp
            gold_all += gold

    # Six natures, levels 0..10; a row holds the cost of leaving its level.
    for nature in range(1, NATURE_TYPES + 1):
        all_stone = 0
        for level in range(0, NATURE_MAX_LEVEL + 1):
            top = level == NATURE_MAX_LEVEL
            stone = 0 if top else 10 * (level + 1)
            add("card_nature", id=nature * 100 + level, nature_type=nature, level=level,
                add_value=(150 if nature in (1, 3) else 120) * level, req_card_level=0 if top else 5 * (level + 1),
                cost_gold=0 if top else 1000 * (level + 1), req_stone=stone, all_stone=all_stone,
                cost_item_type=0 if top else NATURE_ITEM, cost_item_count=0 if top else level + 1)
            all_stone += stone

    # Weak enough that a new role's captain alone wins the first story node.
    for nid, (name, quality, star, profession, skill, skill_level, attack_effect) in NPC_CARDS.items():
        add("npc_card_type", id=nid, card_name=text(S_NPC_NAME + nid - 50000, name), quality=quality, star=star,
            profession=profession, skill_type=skill, skill_level=skill_level, common_attack_effect=attack_effect,
            image_file="monster_%d" % nid, hp=16 * quality * quality, att=10 * quality + 8, crit=4 * quality,
            avoid=3 * quality, speed=90 + 5 * quality, skill_probability=20 + 3 * quality,
            **{"def": 4 * quality})

    add("create_role_card", id=1, card_type=card_kind(1001, 3),
        desc=text(S_STARTER_DESC + 1, "赤霄:攻击出众的剑灵,擅长速战速决。"))
    add("create_role_card", id=2, card_type=card_kind(1002, 3),
        desc=text(S_STARTER_DESC + 2, "青鸾:身法轻灵的风灵,先手出击。"))
    add("create_role_card", id=3, card_type=card_kind(1003, 3),
        desc=text(S_STARTER_DESC + 3, "玄武:坚如磐石的守护灵,还能为队友疗伤。"))


def effect_tables():
    # Common attacks, then one row per card skill, then the role skills.
    add("skill_effect_type", id=1, skill_type=0, song_act_name="null", fly_act_name="null",
        hit_act_name="hit_slash", hit_act_time=200, hit_act_action_time=300)
    add("skill_effect_type", id=2, skill_type=0, song_act_name="null", fly_act_name="fly_arrow", fly_act_type=1,
        fly_act_time=300, hit_act_name="hit_arrow", hit_act_time=100, hit_act_action_time=300)
    add("skill_effect_type", id=3, skill_type=0, song_act_name="null", fly_act_name="null",
        hit_act_name="hit_bash", hit_act_time=250, hit_act_action_time=350)
    for sid, (_, _, effect, target, _, _, _, passive) in SKILLS.items():
        flies = target in (TARGET_ENEMY, TARGET_ENEMY_ROW) and not passive
        add("skill_effect_type", id=100 + sid, skill_type=sid,
            song_act_name="song_skill_%d" % sid, song_act_type=1 if target in (TARGET_ENEMIES, TARGET_ALLIES) else 0,
            song_act_time=500,
            fly_act_name="fly_skill_%d" % sid if flies else "null", fly_act_type=1 if flies else 0,
            fly_act_time=400 if flies else 0,
            hit_act_name="hit_heal" if effect == EFFECT_HEAL else "hit_skill_%d" % sid,
            hit_act_time=300, hit_act_action_time=500)
    for rid in ROLE_SKILLS:
        add("skill_effect_type", id=200 + rid, skill_type=0, song_act_name="song_union_%d" % rid, song_act_type=1,
            song_act_time=800, fly_act_name="null", hit_act_name="hit_union_%d" % rid, hit_act_time=400,
            hit_act_action_time=600)
    # Formation templates: 1 the ordinary one, 2 with a boss in front.
    # Offsets from the centre, halved by the battle (front row 0..2, back row 3, 4).
    template1 = [(-181, 121), (0, 121), (181, 121), (-101, 321), (101, 321)]
    template2 = [(-201, 101), (0, 161), (201, 101), (-121, 301), (121, 301)]
    n = 1
    for tid, points in ((1, template1), (2, template2)):
        for pos, (x, y) in enumerate(points):
            add("template_type", id=n, template_type=tid, position_type=pos + 1, position_x=x, position_y=y,
                boss_position=1 if tid == 2 and pos == TEMPLATE_BOSS_POSITION else 0)
            n += 1


def stage_cards(monsters, boss, count, seed):
    """Card kinds for positions 1..6 of a stage: `count` monsters picked in turn,
    or the boss on the template's boss position with monsters around it."""
    cards = [monsters[(seed + i) % len(monsters)] for i in range(count)]
    if boss:
        cards = cards[:4]
        cards.insert(TEMPLATE_BOSS_POSITION, boss)
    cards += [0] * (6 - len(cards))
    return {"card_type_%d" % (i + 1): c for i, c in enumerate(cards)}


def npc(npc_id, role_exp, card_exp, drop_id, stages):
    add("battle_npc", id=npc_id, award_role_exp=role_exp, award_card_exp=card_exp, drop_id=drop_id)
    for index, (template, cards, gold, stone) in enumerate(stages, start=1):
        add("battle_npc_stage", id=npc_id * 10 + index, npc_id=npc_id, state_index=index, template_type=template,
            award_gold=gold, award_stone=stone, **cards)


def instance_tables():
    # The battles fought against another role or the world boss (the
    # snatch, the world boss, the arena, the road to victory) have no node
    # of their own: their scene takes the background and stars of node 1.
    add("battle_copy_node", id=1, section_id=0, difficulty_type=1, npc_id=0, req_node_id=0, challenge_count=0,
        battle_scene="map_01")
    prev_chapter_last_normal = 0
    for cid, (name, ctype, index, req_chapter, req_level, sections, scene) in CHAPTERS.items():
        tier = {1: 1, 2: 2, 3: 3, 11: 2, 21: 2}[cid]
        chest = 0
        if ctype == 1:
            chest = drop(70000 + cid, (GOLD, 0, 5000 * tier, 4000), (ITEM, 39 + tier - 1, 2, 3000),
                         (CARD, card_kind(PLAYER_CLASSES[tier - 1], 4), 1, 3000))
        add("battle_copy", id=cid, name=text(S_CHAPTER_NAME + cid, name), type=ctype, chapter_index=index,
            req_chapter_id=req_chapter, req_role_level=req_level,
            award_req_star=3 * len(sections) if ctype == 1 else 0, award_drop_id=chest,
            battle_scene_image_name="chapter_bg_%d" % cid, battle_scene_ccbi_name="BattleSceneChapter%d" % cid)
        monsters, boss = CHAPTER_CARDS[cid]
        prev_section = 0
        prev_normal = prev_chapter_last_normal if ctype == 1 else 0
        for sindex, sname in enumerate(sections, start=1):
            sid = cid * 100 + sindex
            last = sindex == len(sections)
            add("battle_copy_section", id=sid, capter_id=cid, section_index=sindex, type=ctype,
                name=text(S_SECTION_NAME + sid, sname), req_section_id=prev_section, is_last=1 if last else 0,
                cost_stamina=4 + tier, node_icon_image_name="node_icon_%d" % (1 + (sindex - 1) % 3),
                public_weekday=0, public_hour=12 if ctype == 2 else 0)
            prev_section = sid
            for difficulty in DIFFICULTIES:
                nid = sid * 10 + difficulty
                req = prev_normal if difficulty == 1 else nid - 1
                add("battle_copy_node", id=nid, section_id=sid, difficulty_type=difficulty, npc_id=nid,
                    req_node_id=req, challenge_count={1: 10, 2: 5, 3: 3}[difficulty] if ctype == 1 else 3,
                    battle_scene=scene)
                level = tier * 3 + difficulty
                gold = 100 * level
                stages = []
                for stage in range(1, difficulty + 1 if difficulty > 1 else 3):
                    final = stage == (difficulty if difficulty > 1 else 2)
                    with_boss = boss if (last and final) else 0
                    stages.append((2 if with_boss else 1,
                                   stage_cards(monsters, with_boss, 2 + min(3, difficulty + stage - 1),
                                               sindex + stage + difficulty),
                                   gold, 2 * difficulty))
                npc(nid, 10 * level, 30 * level, instance_drop(nid, cid, tier, difficulty, last), stages)
            prev_normal = sid * 10 + 1
        if ctype == 1:
            prev_chapter_last_normal = prev_normal


def instance_drop(npc_id, chapter, tier, difficulty, last):
    """Gold and card experience with things of the chapter: items, chips and
    equipment of the chapter's tier, on hero nodes rare cards."""
    cls = PLAYER_CLASSES[(npc_id // 10) % 3]
    entries = [(GOLD, 0, 200 * tier * difficulty, 3500), (CARD_EXP, 0, 100 * tier * difficulty, 1500)]
    if difficulty == 1:
        entries += [(ITEM, 31, 1, 2000), (EQUIP, 100 * (1 + npc_id % 6) + tier, 1, 1500),
                    (CHIP, 601 + PLAYER_CLASSES.index(cls), 1, 1500)]
    elif difficulty == 2:
        entries += [(STONE, 0, 10 * tier, 1500), (ITEM, 39 + tier - 1, 1, 2000),
                    (EQUIP, 100 * (1 + npc_id % 6) + min(3, tier + 1), 1, 1500)]
    else:
        rare = (CARD, card_kind(cls, 6), 1, 500) if last else (CARD, card_kind(cls, 4), 1, 500)
        entries += [(STONE, 0, 20 * tier, 1500), (ITEM, 42, 1, 1500), (CHIP, 604 + PLAYER_CLASSES.index(cls), 1, 1500),
                    rare]
    if chapter == 11:  # the treasury drops stone and gold bags only
        entries = [(GOLD, 0, 1000 * difficulty, 5000), (STONE, 0, 50 * difficulty, 3000), (ITEM, 34, 1, 2000)]
    return drop(npc_id, *entries)


def tower_tables():
    pools = [[50001, 50003, 50002], [50006, 50007, 50012], [50009, 50010, 50012]]
    rewards = {5: (31, 2), 10: (39, 3), 15: (37, 2), 20: (40, 3), 25: (42, 3), 30: (41, 3)}
    extras = {10: (32, 1), 20: (33, 1), 30: (33, 2)}
    for floor in range(1, TOWER_FLOORS + 1):
        band = (floor - 1) // 10
        npc_id = TOWER_NPC_BASE + floor
        boss = {10: 50005, 20: 50008, 30: 50011}.get(floor, 0)
        drop_id = drop(75000 + floor, (GOLD, 0, 300 + 50 * floor, 6000), (STONE, 0, 5 + floor, 3000),
                       (ITEM, 31, 1, 1000))
        npc(npc_id, 0, 50 * floor, drop_id,
            [(2 if boss else 1, stage_cards(pools[band], boss, 3 + min(2, floor % 3), floor), 0, 0)])
        item1, count1 = rewards.get(floor, (0, 0))
        item2, count2 = extras.get(floor, (0, 0))
        item3, count3 = (36, 2) if floor == 30 else (0, 0)
        add("battle_pass_level", id=floor, npc_id=npc_id, drop_id=drop_id, starter_level=band * 10 + 1,
            award_gold=500 + 100 * floor, award_stone=5 + floor, award_card_exp=100 + 30 * floor,
            award_diamond={10: 20, 20: 50, 30: 100}.get(floor, 0),
            award_itemtype1=item1, item1_count=count1, award_itemtype2=item2, item2_count=count2,
            award_itemtype3=item3, item3_count=count3)


def boss_tables():
    n = 1
    for bid, (boss_type, npc_id, card, life, level, weekday, hour, minute, seconds, repeat) in BOSSES.items():
        add("boss_battle", id=bid, boss_type=boss_type, npc_id=npc_id, total_life=life, req_level=level,
            week_day=weekday, begin_hour=hour, begin_minute=minute, duration_seconds=seconds, repeat_type=repeat)
        # Every hit on the boss pays the gold and stone of its NPC's drop.
        hit_drop = drop(74000 + boss_type * 100 + 50, (GOLD, 0, 500 * boss_type, 5000), (STONE, 0, 10 * boss_type, 5000))
        npc(npc_id, 0, 0, hit_drop, [(2, stage_cards([50010, 50009], card, 2, 0), 0, 0)])
        # 1 first kill, 2 last kill, 3 comfort, 4 by damage rank.
        awards = [(1, 0, [(DIAMOND, 0, 200, 10000)]),
                  (2, 0, [(GOLD, 0, 100000, 5000), (ITEM, 41, 2, 5000)]),
                  (3, 0, [(GOLD, 0, 10000, 10000)]),
                  (4, 1, [(DIAMOND, 0, 300, 5000), (CARD, card_kind(1001 + boss_type, 6), 1, 5000)]),
                  (4, 2, [(DIAMOND, 0, 200, 10000)]),
                  (4, 3, [(DIAMOND, 0, 100, 10000)]),
                  (4, 10, [(GOLD, 0, 50000, 6000), (ITEM, 40, 2, 4000)])]
        for k, (award_type, rank, entries) in enumerate(awards, start=1):
            drop_id = drop(74000 + boss_type * 100 + k, *entries)
            add("boss_battle_award", id=n, boss_type=boss_type, award_type=award_type, rank=rank, drop_id=drop_id)
            n += 1


def arena_tables():
    bands = [(1, 10, 50000, 1500), (11, 50, 30000, 1000), (51, 200, 20000, 800), (201, 500, 12000, 500),
             (501, 1000, 8000, 300), (1001, 5000, 5000, 150)]
    for n, (start, end, gold, prestige) in enumerate(bands, start=1):
        entries = [(DIAMOND, 0, 100 // n, 6000), (ITEM, 39 + min(n, 3) - 1, 1, 4000)]
        drop_id = drop(73000 + n, *entries)
        add("arena_award", id=n, start_rank=start, end_rank=end, award_gold=gold, award_prestige=prestige,
            drop_id=drop_id)


def reward_tables():
    # The newbie guide's gift: the stamina potion it teaches to use, the
    # weapon it teaches to wear, and some gold and experience.
    drop(999999, (GOLD, 0, 5000, 3000), (ITEM, 31, 1, 2500), (EQUIP, 101, 1, 2500), (ROLE_EXP, 0, 100, 1000),
         (CARD_EXP, 0, 1000, 1000))
    online = [(300, "在线5分钟奖励", [(GOLD, 0, 2000, 7000), (ITEM, 31, 1, 3000)]),
              (600, "在线10分钟奖励", [(GOLD, 0, 3000, 6000), (ROLE_EXP, 0, 200, 4000)]),
              (1200, "在线20分钟奖励", [(DIAMOND, 0, 10, 5000), (ITEM, 37, 1, 5000)]),
              (1800, "在线30分钟奖励", [(STONE, 0, 50, 6000), (ITEM, 39, 1, 4000)]),
              (3600, "在线60分钟奖励", [(DIAMOND, 0, 30, 5000), (CHIP, 601, 2, 5000)])]
    for n, (seconds, name, entries) in enumerate(online, start=1):
        drop_id = drop(71000 + n, *entries)
        add("online_award", id=n, online_time=seconds, next_id=n + 1 if n < len(online) else 0, drop_id=drop_id,
            name=text(S_ONLINE_NAME + n, name))
    # Mini game 1 (coins caught) and 2 (moles hit).
    games = [(1, [500, 1000, 2000, 3000, 5000]), (2, [5, 10, 20, 30, 40])]
    n = 1
    for game, numbers in games:
        for k, number in enumerate(numbers, start=1):
            entries = [(GOLD, 0, 1000 * k, 7000), (ITEM, 32 if k < 5 else 33, 1, 3000)]
            drop_id = drop(72000 + n, *entries)
            add("small_game_type", id=n, type=game, number=number, drop_id=drop_id)
            n += 1
    # Card draws: 1 friend points, 2 diamonds, 3 the lucky draw.
    for tid, cost in ((1, 10), (2, 300), (3, 100)):
        add("card_take", id=tid, cost=cost)
    q = {quality: [card_kind(c, quality) for c in PLAYER_CLASSES] for quality in PLAYER_QUALITIES}
    takes = {
        1: [(1, k, 1, 1000) for k in q[3]] + [(2, c, 2, 1000) for c in (601, 602, 603)]
           + [(3, 31, 1, 2000), (3, 37, 1, 2000)],
        2: [(1, k, 1, 800) for k in q[3]] + [(1, k, 1, 1200) for k in q[4]] + [(1, k, 1, 400) for k in q[5]]
           + [(2, c, 5, 500) for c in (604, 605, 606)] + [(3, 39, 3, 1300)],
        3: [(1, k, 1, 1000) for k in q[5]] + [(1, k, 1, 200) for k in q[6]]
           + [(2, c, 10, 1100) for c in (604, 605, 606)] + [(3, 41, 2, 3100)],
    }
    n = 1
    for take_type, entries in takes.items():
        for (target, object_type, count, _), (start, end) in zip(entries,
                                                                 split_probabilities([e[3] for e in entries])):
            add("card_take_object", id=n, take_type=take_type, take_target=target, object_type=object_type,
                count=count, start_prob=start, end_prob=end)
            n += 1


# task type: (title, category, icon, requirements, desc format, awards per step)
TASK_CHAINS = {
    1: ("副本征途", 1, "task_icon_1", [1, 5, 10, 20, 40], "累计通关副本%d次"),
    2: ("精心培养", 1, "task_icon_2", [5, 10, 20, 30], "将一张卡牌升到%d级"),
    3: ("召唤伙伴", 1, "task_icon_3", [1, 5, 10], "累计召唤%d次"),
    4: ("连续登录", 2, "task_icon_4", list(range(1, 8)), "连续登录%d天"),
    5: ("竞技之路", 1, "task_icon_5", [1, 5, 10, 20], "在竞技场挑战%d次"),
    6: ("神兵利器", 1, "task_icon_6", [1, 5, 10], "强化装备%d次"),
    101: ("累计登录", 2, "task_icon_101", list(range(1, 31)), "累计登录%d天"),
}
TASK_ITEM, TASK_CARD, TASK_PRESTIGE, TASK_FRIEND, TASK_DIAMOND, TASK_GOLD, TASK_STONE = range(1, 8)


def task_tables():
    n = 1
    for ttype, (title, category, icon, reqs, desc) in TASK_CHAINS.items():
        for step, req in enumerate(reqs, start=1):
            tid = ttype * 100 + step
            if ttype in (4, 101):
                name = "%s第%d天" % (title, req)
            else:
                name = "%s·%s" % (title, CN_NUMBERS[step - 1])
            add("task", id=tid, task_type=ttype, task_category=category, task_icon=icon, req_object_id=req,
                prev_task_id=tid - 1 if step > 1 else 0, next_task_id=tid + 1 if step < len(reqs) else 0,
                name=text(S_TASK_NAME + tid, name), desc=text(S_TASK_DESC + tid, desc % req))
            awards = [(TASK_GOLD, 0, 1000 * step)]
            if step % 2 == 0:
                awards.append((TASK_ITEM, [31, 37, 39, 42][step // 2 % 4], step // 2))
            if step % 3 == 0:
                awards.append((TASK_DIAMOND, 0, 10 * step))
            if ttype == 101 and req % 7 == 0:
                awards.append((TASK_CARD, card_kind(PLAYER_CLASSES[req // 7 % 3], 4), 1))
            if ttype in (5, 6) and step > 1:
                awards.append((TASK_PRESTIGE if ttype == 5 else TASK_STONE, 0, 50 * step))
            if ttype == 4 and step == 7:
                awards += [(TASK_CARD, card_kind(1001, 5), 1), (TASK_FRIEND, 0, 100)]
            for award_type, object_type, count in awards:
                add("task_award", id=n, task_id=tid, award_type=award_type, object_type=object_type,
                    object_count=count)
                n += 1


def equipment_tables():
    stat = {1: ("base_attack", "strengthen_attack", "add_attack"), 2: ("base_hp", "strengthen_hp", "add_hp"),
            3: ("base_defense", "strengthen_defense", "add_defense"), 4: ("base_crit", "strengthen_crit", "add_crit"),
            5: ("base_speed", "strengthen_speed", "add_speed"), 6: ("base_avoid", "strengthen_avoid", "add_avoid")}
    scale = {"base_attack": 40, "base_hp": 300, "base_defense": 30, "base_crit": 8, "base_speed": 6, "base_avoid": 8}
    for position, noun in POSITIONS.items():
        for quality, prefix in EQUIP_QUALITIES.items():
            eid = position * 100 + quality
            base, strengthen, added = stat[position]
            values = {base: scale[base] * quality, strengthen: max(1, scale[base] * quality // 10),
                      added: scale[base] * quality // 4}
            # Helmets and armour also give some life, boots some dodge.
            if position == 3:
                values["strengthen_hp"] = 30 * quality
            if position == 5:
                values["base_avoid"] = 2 * quality
            name = prefix + noun
            desc = "龙魂套装的部件,集齐后威力倍增。" if quality == SUIT_QUALITY else "%s品质的%s。" % (prefix, noun)
            add("equip", id=eid, position=position, quality=quality, class_id=position,
                name=text(S_EQUIP_NAME + eid, name), desc=text(S_EQUIP_DESC + eid, desc),
                equip_image="equip_%d" % eid, strengthen_cost_gold=500 * quality, sell_price=200 * quality * quality,
                **values)
    add("equip_suit", id=SUIT_ID, name=text(S_SUIT_NAME + SUIT_ID, "龙魂套装"))
    for position in POSITIONS:
        eid = position * 100 + SUIT_QUALITY
        add("equip_suit_component", id=position, equip_suit_id=SUIT_ID, equip_id=eid)
        add("equip_with_suit", id=position, equip_id=eid, suit_id=SUIT_ID)
    add("equip_suit_add", id=1, equip_suit_id=SUIT_ID, component_count=2, hp=500)
    add("equip_suit_add", id=2, equip_suit_id=SUIT_ID, component_count=4, attack=150, defense=100)
    add("equip_suit_add", id=3, equip_suit_id=SUIT_ID, component_count=6, hp=1500, attack=300, defense=200, crit=30,
        avoid=30, speed=20)


# role skill: (name, desc with one %s for the value, effect type)
ROLE_SKILLS = {
    1: ("天雷破", "召唤天雷,对敌方全体造成%s点伤害。", EFFECT_DAMAGE),
    2: ("回春术", "为我方全体恢复%s点生命。", EFFECT_HEAL),
    3: ("烈焰风暴", "对敌方一排造成%s点伤害。", EFFECT_DAMAGE),
    4: ("金刚阵", "我方全体防御提升%s点。", EFFECT_CONTROL),
}
ROLE_SKILL_LEVELS = 10
TITLES = [("新兵", 0), ("校尉", 500), ("都尉", 2000), ("将军", 6000), ("大将军", 15000), ("元帅", 40000)]


def role_tables():
    for level in range(1, 61):
        add("role_exp", id=level, upgrade_exp=100 + 40 * level + 12 * level * level,
            max_stamina=100 + 2 * (level - 1), add_stamina=0 if level == 1 else 20,
            max_activity=50 + level, add_activity=0 if level == 1 else 10, command=15 + 2 * level,
            add_max_card_count=50 + 2 * level, add_max_item_count=60 + level, add_max_friend_count=10 + level // 2,
            max_card_in_formation=min(5, 3 + level // 20))
    for n, (name, prestige) in enumerate(TITLES, start=1):
        add("role_title", id=n, name=text(S_TITLE_NAME + n, name), upgrade_prestige=prestige,
            add_hp=200 * (n - 1), add_att=20 * (n - 1), add_def=15 * (n - 1), add_crit=2 * (n - 1),
            add_avoid=2 * (n - 1), add_speed=n - 1, add_max_stamina=5 * (n - 1), add_max_activity=5 * (n - 1))
    for rid, (name, desc, effect) in ROLE_SKILLS.items():
        add("role_skill", id=rid, name=text(S_ROLE_SKILL_NAME + rid, name), desc=text(S_ROLE_SKILL_DESC + rid, desc),
            effect_type=effect, skill_effect_type=200 + rid)
        for level in range(1, ROLE_SKILL_LEVELS + 1):
            top = level == ROLE_SKILL_LEVELS
            add("role_skill_level", id=rid * 100 + level, skill_type=rid, level=level,
                add_value=(300 if effect != EFFECT_CONTROL else 40) * level,
                req_role_level=0 if top else 5 * level, req_role_title=0 if top else (level - 1) // 2,
                cost_gold=0 if top else 3000 * level, cost_stone=0 if top else 30 * level,
                cost_prestige=0 if top or level < 3 else 100 * level)
        for k, qte in enumerate((300, 600, 900), start=1):
            add("union_skill_qte", id=rid * 10 + k, skill_type=rid, qte=qte)


def drop_tables():
    """The drop rows, and the drop-chapter rows derived from them: an item or
    chip that the NPCs of some chapters drop names a drop-chapter type that
    lists exactly those chapters."""
    n = 1
    for drop_id in sorted(DROPS):
        entries = DROPS[drop_id]
        for (drop_type, object_type, count, _), (start, end) in zip(entries,
                                                                    split_probabilities([e[3] for e in entries])):
            add("drop_object", id=n, drop_id=drop_id, drop_type=drop_type, object_type=object_type,
                object_count=count, start_prob=start, end_prob=end)
            n += 1
    node_chapter = {}
    for node in TABLES["battle_copy_node"]:
        section = node["section_id"]
        if section == 0:
            continue  # node 1, of no chapter
        node_chapter[node["npc_id"]] = next(s["capter_id"] for s in TABLES["battle_copy_section"] if s["id"] == section)
    chapters_of = {}
    for npc_row in TABLES["battle_npc"]:
        chapter = node_chapter.get(npc_row["id"])
        if chapter is None:
            continue
        for drop_type, object_type, _, _ in DROPS.get(npc_row["drop_id"], []):
            if drop_type in (ITEM, CHIP):
                chapters_of.setdefault((drop_type, object_type), set()).add(chapter)
    types = {}
    for thing in sorted(chapters_of):
        chapters = tuple(sorted(chapters_of[thing]))
        types.setdefault(chapters, len(types) + 1)
    n = 1
    for chapters, type_id in sorted(types.items(), key=lambda entry: entry[1]):
        for chapter in chapters:
            add("drop_chapter", id=n, type=type_id, chapter=chapter)
            n += 1
    for row in TABLES["item_type"]:
        chapters = chapters_of.get((ITEM, row["id"]))
        row["drop_chapter"] = types[tuple(sorted(chapters))] if chapters else 0
    for row in TABLES["item_chip"]:
        chapters = chapters_of.get((CHIP, row["id"]))
        row["drop_chapter"] = types[tuple(sorted(chapters))] if chapters else 0


def table_strings():
    """Every integer name, desc and card_name of the tables has its text."""
    for table, rows in TABLES.items():
        if table == "string":
            continue
        for row in rows:
            for key in ("name", "desc", "card_name"):
                if key in row and not isinstance(row[key], str) and row[key] not in STRINGS:
                    raise KeyError("%s row %r: %s %d has no text" % (table, row.get("id"), key, row[key]))
    for sid in sorted(STRINGS):
        add("string", id=sid, desc=STRINGS[sid])


FAMILY_NAMES = ["李", "王", "张", "刘", "陈", "杨", "赵", "黄", "周", "吴", "徐", "孙", "林", "萧", "慕容", "欧阳",
                "上官", "司马"]
GIVEN_NAMES = ["逍遥", "无忌", "若雪", "凌云", "星河", "子墨", "清风", "明月", "长歌", "惊鸿", "青衣", "天行",
               "云霄", "紫烟", "昊天", "灵儿"]
TIPS = [
    "提升卡牌品质可以解锁更多技能。",
    "集齐同一套装的装备可以获得额外属性。",
    "每天登录都能领取连续登录奖励。",
    "体力不足时可以使用体力药水或用钻石购买。",
    "英雄难度的关卡有机会掉落稀有卡牌。",
    "同时上阵组合中的伙伴可以激活组合加成。",
    "强化装备需要消耗金币。",
    "天赋可以大幅提升卡牌的属性。",
    "在线时间越长,在线奖励越丰厚。",
    "竞技场排名越高,每日奖励越多。",
    "世界BOSS出现时,和其他玩家一起挑战吧。",
    "爬塔可以获得大量金币和灵石。",
    "碎片集齐后可以合成卡牌。",
    "组合技可以在怒气满时释放。",
]

# The game servers of the login screen's list, all on the bundled game
# server of this machine. A fresh install (no saved server id) lands on the
# last entry, so the list ends on the newest live zone; zone 2 is down for
# maintenance (live 0, the busy icon).
SERVERS = [
    {"id": 1, "name": "星火一区", "address": "127.0.0.1", "port": 18500, "live": 1, "status": 2},
    {"id": 2, "name": "流光二区", "address": "127.0.0.1", "port": 18501, "live": 0, "status": 3},
    {"id": 3, "name": "天启三区", "address": "127.0.0.1", "port": 18500, "live": 1, "status": 1},
]

# The tutorial battle the newbie guide shows: three of the new player's
# card kinds against a chapter-1 band too strong for them, on the first
# story node. The player's side fills its anger by the guide's union-skill
# lesson after 18 actions; the union skill is the 19th; then the enemy
# fells the last card and the battle is lost. One stage, so no stage result.
TUTORIAL_NODE = 1011
TUTORIAL_PLAYER = [(card_kind(1001, 5), 600), (card_kind(1002, 5), 600), (card_kind(1003, 5), 600)]
TUTORIAL_ENEMY = [(50005, 4000), (50002, 2500), (50004, 2500)]
TUTORIAL_LESSON = 18


def tutorial_card(i, kind, position, hp):
    return {"i": i, "tp": kind, "po": position, "hp": hp, "lv": 5, "sk_tp": 0, "tim": 0}


def tutorial_battle():
    body = {"i": 0, "toi": TUTORIAL_NODE, "tim": 0, "tp": 2,
            "ar": {"i": 0, "n": "", "sk_tp": 0, "sk_lv": 0, "tp": 1, "stage": 1, "curr_s": 1, "sg_i": 0,
                   "s_c": [[tutorial_card(i + 1, k, i, hp) for i, (k, hp) in enumerate(TUTORIAL_PLAYER)]]},
            "dr": {"i": TUTORIAL_NODE, "n": "", "sk_tp": 0, "sk_lv": 0, "tp": 2, "stage": 1, "curr_s": 1,
                   "sg_i": TUTORIAL_NODE * 10 + 1, "f_t": 0,
                   "s_c": [[tutorial_card(i + 11, k, i, hp) for i, (k, hp) in enumerate(TUTORIAL_ENEMY)]]}}
    hp = {1: [h for _, h in TUTORIAL_PLAYER], 2: [h for _, h in TUTORIAL_ENEMY]}
    pushes = []
    anger = 0

    def push(kind, side, position, targets):
        nonlocal anger
        if side == 1 and kind == 2:
            anger = min(100, anger + 12)
        if kind == 1:
            anger = 0
        tar = []
        for t_position, dam in targets:
            hp[3 - side][t_position] = max(0, hp[3 - side][t_position] - dam)
            tar.append({"sid": 3 - side, "po": t_position, "dam": dam, "hp": hp[3 - side][t_position],
                        "b_ty": 0, "b_rd": 0})
        pushes.append({"action_type": 1, "data": {
            "i": 0, "tp": kind, "sid": side, "po": position, "t_sid": 3 - side, "ang": anger, "op_ang": 0,
            "rd": len(pushes) // 6 + 1, "stage": 1, "ct": 0, "bstst": 1 if len(tar) > 1 else 0, "sk_tp": 0,
            "n_n": len(pushes) + 1, "tar_l": tar}})

    def first_standing(side):
        return next(p for p, h in enumerate(hp[side]) if h > 0)

    # Each round every standing card strikes once, the player's side first.
    while any(hp[1]):
        for side in (1, 2):
            for position in range(3):
                if hp[side][position] == 0 or not any(hp[1]):
                    continue
                if len(pushes) == TUTORIAL_LESSON:
                    push(1, 1, 0, [(p, 300) for p in range(3) if hp[2][p] > 0])
                elif side == 1:
                    push(2, 1, position, [(first_standing(2), 80 + 10 * position)])
                else:
                    push(2, 2, position, [(first_standing(1), 95 + 5 * position)])
    assert len(pushes) > TUTORIAL_LESSON + 1 and any(hp[2])
    pushes.append({"action_type": 2, "data": {"i": 0, "ty": 2, "rst": 0, "g": 0, "stn": 0, "d": 0, "p": 0,
                                             "r_ex": 0, "c_ex": 0, "d_o_l": [], "n_n": len(pushes) + 1}})
    return {"b_f_d": body}, pushes


def write_tutorial_battle():
    init, pushes = tutorial_battle()
    with open(os.path.join(OUT, "newbiegui_battle_init.json"), "w", encoding="utf-8", newline="\n") as out:
        out.write(json.dumps(init, ensure_ascii=False, sort_keys=True, indent=1) + "\n")
    write("newbiegui_battle_push.json", pushes)


def write(name, rows):
    path = os.path.join(OUT, name)
    lines = [json.dumps(row, ensure_ascii=False, sort_keys=True, separators=(", ", ": ")) for row in rows]
    with open(path, "w", encoding="utf-8", newline="\n") as out:
        out.write("[\n" + ",\n".join(lines) + "\n]\n")


def sort_key(table):
    if table == "card_union_by_class_id":
        return lambda row: row["id "]
    if table in ("card_skill_type",):
        return lambda row: (row["id"], row["level"])
    return lambda row: row["id"]


def main():
    strings_of_client()
    item_tables()
    card_tables()
    effect_tables()
    instance_tables()
    tower_tables()
    boss_tables()
    arena_tables()
    reward_tables()
    task_tables()
    equipment_tables()
    role_tables()
    drop_tables()
    table_strings()
    os.makedirs(OUT, exist_ok=True)
    for table, rows in TABLES.items():
        ids = [sort_key(table)(row) for row in rows]
        if len(set(ids)) != len(ids):
            raise ValueError("%s has repeated ids" % table)
        write(table + ".json", sorted(rows, key=sort_key(table)))
    write("frist_name.json", [{"str": s} for s in FAMILY_NAMES])
    write("second_name.json", [{"str": s} for s in GIVEN_NAMES])
    write("tip.json", [{"str": s} for s in TIPS])
    write("service_list.json", SERVERS)
    write_tutorial_battle()


if __name__ == "__main__":
    main()
