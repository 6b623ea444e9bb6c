#pragma once
// The keys of the records the server keeps and sends, as the client reads
// them: short keys "0", "1", ... in a fixed order per kind of record, the
// member names the records come under in replies, the members of a change
// set, and the server's own values of a role.
namespace gameserver::keys {

// Every record of a list carries its own id under this key.
inline constexpr const char* kRecordId = "0";

// "game_role": the player's role.
namespace role {
inline constexpr const char* kId = kRecordId;
inline constexpr const char* kAccount = "1";
inline constexpr const char* kName = "2";
inline constexpr const char* kLevel = "3";
inline constexpr const char* kExp = "4";
inline constexpr const char* kStamina = "5";
inline constexpr const char* kMaxStamina = "6";
inline constexpr const char* kActivity = "7";
inline constexpr const char* kMaxActivity = "8";
inline constexpr const char* kGold = "9";
inline constexpr const char* kStone = "10";
inline constexpr const char* kDiamonds = "11";
inline constexpr const char* kPrestige = "12";
inline constexpr const char* kTitle = "13";
inline constexpr const char* kVipLevel = "14";
inline constexpr const char* kUnion = "15";
// The command the battle team uses.
inline constexpr const char* kTeamCommand = "16";
// The pooled card experience that card level-ups spend.
inline constexpr const char* kCardExp = "17";
inline constexpr const char* kFightCapacity = "18";
inline constexpr const char* kRelationPoints = "19";
inline constexpr const char* kAll[] = {kId,      kAccount,     kName,     kLevel,         kExp,
                                       kStamina, kMaxStamina,  kActivity, kMaxActivity,   kGold,
                                       kStone,   kDiamonds,    kPrestige, kTitle,         kVipLevel,
                                       kUnion,   kTeamCommand, kCardExp,  kFightCapacity, kRelationPoints};
}  // namespace role

// "game_role_detail": the role's limits, counters and timers.
namespace detail {
inline constexpr const char* kId = kRecordId;
inline constexpr const char* kAccount = "1";
// The role skill in use (a role_skill row).
inline constexpr const char* kRoleSkill = "2";
inline constexpr const char* kLastCheckStamina = "3";
inline constexpr const char* kLastCheckActivity = "4";
inline constexpr const char* kMaxCards = "5";
inline constexpr const char* kMaxItems = "6";
inline constexpr const char* kMaxFriends = "7";
inline constexpr const char* kCardTakeRound = "8";
inline constexpr const char* kLastAddStamina = "9";
inline constexpr const char* kLastAddStaminaCount = "10";
inline constexpr const char* kLastAddActivity = "11";
inline constexpr const char* kLastAddActivityCount = "12";
inline constexpr const char* kLastFreeDiamondTake = "13";
inline constexpr const char* kAll[] = {kId,
                                       kAccount,
                                       kRoleSkill,
                                       kLastCheckStamina,
                                       kLastCheckActivity,
                                       kMaxCards,
                                       kMaxItems,
                                       kMaxFriends,
                                       kCardTakeRound,
                                       kLastAddStamina,
                                       kLastAddStaminaCount,
                                       kLastAddActivity,
                                       kLastAddActivityCount,
                                       kLastFreeDiamondTake};
}  // namespace detail

// "game_card": one owned card.
namespace card {
inline constexpr const char* kId = kRecordId;
inline constexpr const char* kAccount = "1";
inline constexpr const char* kType = "2";
inline constexpr const char* kExp = "3";
inline constexpr const char* kLevel = "4";
inline constexpr const char* kSkillChance = "5";
// Its place in the card team, a TeamMark.
inline constexpr const char* kInTeam = "6";
enum TeamMark : int { kNotInTeam = 0, kMember = 1, kCaptain = 2, kGuard = 3 };
inline constexpr const char* kHp = "7";
inline constexpr const char* kHpTotal = "8";
inline constexpr const char* kAttack = "9";
inline constexpr const char* kAttackTotal = "10";
inline constexpr const char* kDefense = "11";
inline constexpr const char* kDefenseTotal = "12";
inline constexpr const char* kCrit = "13";
inline constexpr const char* kCritTotal = "14";
inline constexpr const char* kAvoid = "15";
inline constexpr const char* kAvoidTotal = "16";
inline constexpr const char* kSpeed = "17";
inline constexpr const char* kSpeedTotal = "18";
// The levels of the six natures.
inline constexpr const char* kGenLevel = "19";
inline constexpr const char* kUnrulyLevel = "20";
inline constexpr const char* kFirmLevel = "21";
inline constexpr const char* kPrudentLevel = "22";
inline constexpr const char* kGoodnessLevel = "23";
inline constexpr const char* kSprightlyLevel = "24";
inline constexpr const char* kFightCapacity = "25";
// The six attributes in the order cards carry them, their totals, and the
// level keys of nature types 1 to 6, which raise them.
inline constexpr const char* kStats[] = {kHp, kAttack, kDefense, kCrit, kAvoid, kSpeed};
inline constexpr const char* kTotals[] = {kHpTotal, kAttackTotal, kDefenseTotal, kCritTotal, kAvoidTotal, kSpeedTotal};
inline constexpr const char* kNatureLevels[] = {kGenLevel,     kUnrulyLevel,   kFirmLevel,
                                                kPrudentLevel, kGoodnessLevel, kSprightlyLevel};
inline constexpr const char* kAll[] = {kId,           kAccount,    kType,         kExp,           kLevel,
                                       kSkillChance,  kInTeam,     kHp,           kHpTotal,       kAttack,
                                       kAttackTotal,  kDefense,    kDefenseTotal, kCrit,          kCritTotal,
                                       kAvoid,        kAvoidTotal, kSpeed,        kSpeedTotal,    kGenLevel,
                                       kUnrulyLevel,  kFirmLevel,  kPrudentLevel, kGoodnessLevel, kSprightlyLevel,
                                       kFightCapacity};
}  // namespace card

// "game_role_card_team": one slot of the card team.
namespace team {
inline constexpr const char* kId = kRecordId;
inline constexpr const char* kAccount = "1";
inline constexpr const char* kCard = "2";
inline constexpr const char* kCardType = "3";
inline constexpr const char* kPosition = "4";
inline constexpr const char* kIsLeader = "5";
}  // namespace team

// "game_item" and "game_item_chip": one stack of items or of chips.
namespace stack {
inline constexpr const char* kId = kRecordId;
inline constexpr const char* kAccount = "1";
inline constexpr const char* kType = "2";
inline constexpr const char* kCount = "3";
}  // namespace stack

// "game_equip": one owned piece of equipment.
namespace equip {
inline constexpr const char* kId = kRecordId;
inline constexpr const char* kAccount = "1";
// The card that wears it; 0 in the bag.
inline constexpr const char* kWearer = "2";
inline constexpr const char* kType = "3";
inline constexpr const char* kStrengthenLevel = "4";
inline constexpr const char* kHp = "5";
inline constexpr const char* kAttack = "6";
inline constexpr const char* kDefense = "7";
inline constexpr const char* kCrit = "8";
inline constexpr const char* kAvoid = "9";
inline constexpr const char* kSpeed = "10";
// Its slot 1 to 6 on the card that wears it; 0 in the bag.
inline constexpr const char* kPosition = "11";
inline constexpr const char* kStats[] = {kHp, kAttack, kDefense, kCrit, kAvoid, kSpeed};
inline constexpr const char* kAll[] = {kId,     kAccount, kWearer, kType,  kStrengthenLevel, kHp,
                                       kAttack, kDefense, kCrit,   kAvoid, kSpeed,           kPosition};
}  // namespace equip

// "game_card_skill": one skill of an owned card (no account key).
namespace cardSkill {
inline constexpr const char* kId = kRecordId;
inline constexpr const char* kCard = "1";
inline constexpr const char* kSlot = "2";
inline constexpr const char* kType = "3";
inline constexpr const char* kLevel = "4";
}  // namespace cardSkill

// "game_role_skill": a role skill the role owns.
namespace roleSkill {
inline constexpr const char* kId = kRecordId;
inline constexpr const char* kAccount = "1";
inline constexpr const char* kType = "2";
inline constexpr const char* kLevel = "3";
}  // namespace roleSkill

// "game_card_exhibit": the handbook state of one card type.
namespace exhibit {
inline constexpr const char* kId = kRecordId;
inline constexpr const char* kAccount = "1";
inline constexpr const char* kCardType = "2";
inline constexpr const char* kState = "3";
}  // namespace exhibit

// "game_role_card_union": a card union the role has unlocked.
namespace cardUnion {
inline constexpr const char* kId = kRecordId;
inline constexpr const char* kAccount = "1";
inline constexpr const char* kUnionType = "2";
}  // namespace cardUnion

// "game_boss_battle": one world-boss event.
namespace worldBoss {
inline constexpr const char* kId = kRecordId;
inline constexpr const char* kBossType = "1";
inline constexpr const char* kStart = "2";
inline constexpr const char* kEnd = "3";
inline constexpr const char* kStatus = "4";
inline constexpr const char* kLaunchIndex = "5";
inline constexpr const char* kLife = "6";
inline constexpr const char* kAttackCount = "7";
inline constexpr const char* kLastKilled = "8";
inline constexpr const char* kFirstKillName = "f_h_r_n";
inline constexpr const char* kLastKillName = "l_h_r_n";
}  // namespace worldBoss

// A battle the role launched (no member name: the client never reads it
// as a record). "2" is its BattleType, "3" what it is fought against (an
// instance node, ...), "4" the seed of its simulation, "5" the number of
// its stages, "6" the stage to start next (from 1), "7" its BattleResult.
namespace battle {
enum BattleType : int { kSnatch = 1, kInstance = 2, kTower = 3, kWorldBoss = 4, kArena = 5, kRoadToVictory = 6 };
inline constexpr const char* kId = kRecordId;
inline constexpr const char* kAccount = "1";
inline constexpr const char* kType = "2";
inline constexpr const char* kTarget = "3";
inline constexpr const char* kSeed = "4";
inline constexpr const char* kStages = "5";
inline constexpr const char* kNextStage = "6";
inline constexpr const char* kResult = "7";
enum BattleResult : int { kRunning = 0, kWon = 1, kLost = 2 };
// The stage being streamed (the next stage, once started): its decided
// actions [{"a": action, "s": seconds}], how many were sent, the anger it
// started with, the union skills taken (actions sent before each), the push
// that ends it ({"k": kind, "d": data}), and the player's anger as last sent.
inline constexpr const char* kStarted = "8";
inline constexpr const char* kSteps = "9";
inline constexpr const char* kSent = "10";
inline constexpr const char* kStageAnger = "11";
inline constexpr const char* kUnions = "12";
inline constexpr const char* kStageEnd = "13";
inline constexpr const char* kAnger = "14";
}  // namespace battle

// "game_battle_copy_node_log": the wins of one instance node on the local
// day of its last win, "4" the time of that win.
namespace nodeLog {
inline constexpr const char* kId = kRecordId;
inline constexpr const char* kAccount = "1";
inline constexpr const char* kSection = "2";
inline constexpr const char* kNode = "3";
inline constexpr const char* kLastDate = "4";
inline constexpr const char* kDayCount = "5";
}  // namespace nodeLog

// "game_battle_copy_section_log": the highest node difficulty won in one
// instance section.
namespace sectionLog {
inline constexpr const char* kId = kRecordId;
inline constexpr const char* kAccount = "1";
inline constexpr const char* kChapter = "2";
inline constexpr const char* kSection = "3";
inline constexpr const char* kPassedDifficulty = "4";
}  // namespace sectionLog

// Tasks, login days and the online award.
// "game_task_log": the progress of one task chain (task.json): "2" its
// task type, "3" the count reached, "4" the task last awarded, "5" the
// chain's current task (0 once the chain is finished).
namespace task {
inline constexpr const char* kId = kRecordId;
inline constexpr const char* kAccount = "1";
inline constexpr const char* kType = "2";
inline constexpr const char* kCount = "3";
inline constexpr const char* kAwarded = "4";
inline constexpr const char* kCurrent = "5";
}  // namespace task
// The online award waiting: its online_award row (0 when none is left
// today) and the seconds until it can be taken.
namespace onlineAward {
inline constexpr const char* kId = "0";
inline constexpr const char* kSecondsLeft = "1";
}  // namespace onlineAward
namespace member {
inline constexpr const char* kOnlineAward = "game_online_award_log";
}  // namespace member
namespace reply {
// The online award just taken.
inline constexpr const char* kAwardId = "award_id";
}  // namespace reply
namespace meta {
// The local day of the last login counted (GameWorld::localDay).
inline constexpr const char* kLoginDay = "login_day";
// The online award waiting, the time its wait counts from and the local
// day its chain was started on.
inline constexpr const char* kOnlineAward = "online_award";
inline constexpr const char* kOnlineSince = "online_since";
inline constexpr const char* kOnlineDay = "online_day";
}  // namespace meta

// ---- The pass-level tower.

// "battle_pass_level_log": the role's state in the tower, answered whole by
// the log query; kept in the role's meta (meta::kTower*), so a role that
// never entered the tower reads as all 0.
namespace towerLog {
inline constexpr const char* kId = kRecordId;
inline constexpr const char* kAccount = "1";
inline constexpr const char* kLastPassed = "2";
inline constexpr const char* kLastPassDate = "3";
inline constexpr const char* kLastResetDate = "4";
inline constexpr const char* kDayResets = "5";
inline constexpr const char* kMaxPassed = "6";
inline constexpr const char* kStatus = "7";
inline constexpr const char* kSweepEnd = "8";
inline constexpr const char* kSweepLevel = "9";
}  // namespace towerLog
// "game_battle_pass_level_rank": one row of the tower ranking.
namespace towerRank {
inline constexpr const char* kId = kRecordId;
inline constexpr const char* kAccount = "1";
inline constexpr const char* kRank = "2";
inline constexpr const char* kMaxLevel = "3";
inline constexpr const char* kName = "4";
inline constexpr const char* kCardTypes[] = {"5", "6", "7", "8", "9"};
}  // namespace towerRank
namespace member {
inline constexpr const char* kTowerRank = "game_battle_pass_level_rank";
}  // namespace member
namespace meta {
// The tower log's values ("tower_" and the log key) and the time its
// highest floor was first reached.
inline constexpr const char* kTowerPrefix = "tower_";
inline constexpr const char* kTowerMaxSince = "tower_max_since";
}  // namespace meta

// ---- The road to victory.

// The road-to-victory run ("game_road_to_victory"): one a role, kept in its
// meta under meta::kRoadPrefix and these keys. "2" is when the run was last
// reset and "3" the resets that local day; the opponent is drawn from the
// other roles with the types and levels of its first five team cards.
namespace roadRun {
inline constexpr const char* kId = kRecordId;
inline constexpr const char* kAccount = "1";
inline constexpr const char* kLastResetDate = "2";
inline constexpr const char* kDayResets = "3";
inline constexpr const char* kTop = "4";
inline constexpr const char* kAwarded = "5";
inline constexpr const char* kRivalName = "6";
inline constexpr const char* kRivalAccount = "7";
inline constexpr const char* kRivalLevel = "8";
inline constexpr const char* kCardTypes[] = {"9", "11", "13", "15", "17"};
inline constexpr const char* kCardLevels[] = {"10", "12", "14", "16", "18"};
inline constexpr const char* kLife = "19";
}  // namespace roadRun
namespace member {
inline constexpr const char* kRoadRun = "game_road_to_victory";
}  // namespace member
namespace meta {
// The run's values ("road_" and the run key); "road_started" is 1 once the
// role's first run began.
inline constexpr const char* kRoadPrefix = "road_";
inline constexpr const char* kRoadStarted = "road_started";
}  // namespace meta

// ---- The arena.

// "game_arena_role": the role's arena standing as the arena query answers
// it; the rank and the time its award was last taken are kept in the
// role's meta (meta::kArena*), a role that never opened the arena has none.
namespace arenaRole {
inline constexpr const char* kId = kRecordId;
inline constexpr const char* kAccount = "1";
inline constexpr const char* kLastDayRank = "2";
inline constexpr const char* kAwardTaken = "3";
inline constexpr const char* kRank = "4";
inline constexpr const char* kName = "5";
inline constexpr const char* kLevel = "6";
inline constexpr const char* kRefreshed = "7";
}  // namespace arenaRole
// Another role in the arena lists (member::kOtherRole): its rank.
namespace otherRole {
inline constexpr const char* kRankValue = "5";
}  // namespace otherRole
namespace member {
inline constexpr const char* kArenaRole = "game_arena_role";
inline constexpr const char* kArenaRivals = "query_role_list";
}  // namespace member
namespace reply {
// The rivals query's one payload member, holding the standing and the rivals.
inline constexpr const char* kArena = "arena";
}  // namespace reply
namespace meta {
inline constexpr const char* kArenaRank = "arena_rank";
inline constexpr const char* kArenaAwardAt = "arena_award_at";
}  // namespace meta

// ---- Friends and mail.

// "game_relation_friend": one friend of the role, kept on both sides; the
// times are when the friend last gave the role its daily gift ("3"), when
// the role last gave the friend one ("4") and when it last collected the
// friend's ("5"), 0 for never. The friend's name, level and fighting
// capacity are read from the friend's role for each answer, not kept.
namespace friendship {
inline constexpr const char* kId = kRecordId;
inline constexpr const char* kAccount = "1";
inline constexpr const char* kFriend = "2";
inline constexpr const char* kLastGiveFrom = "3";
inline constexpr const char* kLastGiveTo = "4";
inline constexpr const char* kLastGet = "5";
inline constexpr const char* kName = "6";
inline constexpr const char* kLevel = "7";
inline constexpr const char* kFightCapacity = "8";
}  // namespace friendship

// "game_relation_friend_request": a friend request, kept on the role asked;
// the asking role's name, level and fighting capacity are read for each
// answer, not kept.
namespace friendRequest {
inline constexpr const char* kId = kRecordId;
inline constexpr const char* kAccount = "1";
inline constexpr const char* kFrom = "2";
inline constexpr const char* kName = "3";
inline constexpr const char* kLevel = "4";
inline constexpr const char* kFightCapacity = "5";
inline constexpr const char* kDate = "6";
}  // namespace friendRequest

// Another role, as the recommendation and search lists show it (under
// member::kOtherRole).
namespace otherRole {
inline constexpr const char* kId = kRecordId;
inline constexpr const char* kName = "1";
inline constexpr const char* kLevel = "2";
inline constexpr const char* kFightValue = "3";
}  // namespace otherRole

// One mail, kept on its receiver under its list id ("0") and sent with the
// letter keys the client reads: its id, sender, receiver, their names, the
// time sent, its MailType, its text template (kPlainText: the text shows as
// it stands), title and text.
namespace mail {
inline constexpr const char* kId = "i";
inline constexpr const char* kSender = "si";
inline constexpr const char* kReceiver = "2";
inline constexpr const char* kSenderName = "sn";
inline constexpr const char* kReceiverName = "4";
inline constexpr const char* kDate = "s_d";
inline constexpr const char* kType = "mtp";
inline constexpr const char* kTemplate = "mtl";
inline constexpr const char* kTitle = "t";
inline constexpr const char* kText = "ct";
// The mail list asks for one type or, with kAnyType, for all.
enum MailType : int { kAnyType = 0, kRob = 1, kFriend = 2, kSystem = 3 };
inline constexpr int kPlainText = 0;
// What a mail list entry carries.
inline constexpr const char* kEntry[] = {kId, kSenderName, kDate, kTitle, kType};
}  // namespace mail

// The members records come under, in query replies and change sets.
namespace member {
inline constexpr const char* kRole = "game_role";
inline constexpr const char* kDetail = "game_role_detail";
inline constexpr const char* kCard = "game_card";
inline constexpr const char* kTeam = "game_role_card_team";
inline constexpr const char* kItem = "game_item";
inline constexpr const char* kChip = "game_item_chip";
inline constexpr const char* kEquip = "game_equip";
inline constexpr const char* kCardSkill = "game_card_skill";
inline constexpr const char* kRoleSkill = "game_role_skill";
inline constexpr const char* kTask = "game_task_log";
inline constexpr const char* kBuff = "game_role_buff";
inline constexpr const char* kExhibit = "game_card_exhibit";
inline constexpr const char* kCardUnion = "game_role_card_union";
inline constexpr const char* kWorldBoss = "game_boss_battle";
inline constexpr const char* kNodeLog = "game_battle_copy_node_log";
inline constexpr const char* kSectionLog = "game_battle_copy_section_log";
inline constexpr const char* kFriend = "game_relation_friend";
inline constexpr const char* kFriendRequest = "game_relation_friend_request";
inline constexpr const char* kOtherRole = "role";
}  // namespace member

// The payload members of query and action replies beside the records.
namespace reply {
// A list of records, each under its member name, or of record ids.
inline constexpr const char* kList = "list";
inline constexpr const char* kBattleId = "battle_id";
inline constexpr const char* kGuideValue = "new_guide_value";
inline constexpr const char* kCompletedTasks = "completed_task_count";
// The friend requests waiting; one page of mails ("mail_list", a list of
// mail entries) with its number and the number of pages; one whole mail.
inline constexpr const char* kRequestCount = "count";
inline constexpr const char* kMailList = "mail_list";
inline constexpr const char* kPage = "pg";
inline constexpr const char* kPages = "tpg";
inline constexpr const char* kMailInfo = "mail_info";
}  // namespace reply

// The change set of an action reply: the role's and the detail's changed
// keys under member::kRole and member::kDetail, and a list change object
// per list.
namespace changes {
inline constexpr const char* kCards = "list_card";
inline constexpr const char* kItems = "list_item";
inline constexpr const char* kEquipment = "list_equip";
// The client reads chip changes under the empty name.
inline constexpr const char* kChips = "";
// A list change object: the ids added, removed and modified; "_chgs"
// comes with "_mod", which the client reads only when it is present.
inline constexpr const char* kAdded = "_add";
inline constexpr const char* kRemoved = "_del";
inline constexpr const char* kModified = "_mod";
inline constexpr const char* kModifiedMark = "_chgs";
}  // namespace changes

// The server's own values of a role, which the client never sees.
namespace meta {
// The newbie-guide checkpoint.
inline constexpr const char* kGuide = "guide";
// The battle running; 0 none.
inline constexpr const char* kBattle = "battle";
// The next record id of a list is kept under this prefix and the list's
// stored name.
inline constexpr const char* kNextIdPrefix = "next_";
// The state of the role's random source of one purpose is kept under this
// prefix and the purpose's name.
inline constexpr const char* kRandomPrefix = "random_";
}  // namespace meta

// The names the store keeps a role's records under.
namespace stored {
inline constexpr const char* kRole = "role";
inline constexpr const char* kDetail = "detail";
inline constexpr const char* kMeta = "meta";
inline constexpr const char* kCards = "card";
inline constexpr const char* kTeam = "team";
inline constexpr const char* kItems = "item";
inline constexpr const char* kChips = "chip";
inline constexpr const char* kEquipment = "equip";
inline constexpr const char* kCardSkills = "card_skill";
inline constexpr const char* kRoleSkills = "role_skill";
inline constexpr const char* kTasks = "task";
inline constexpr const char* kBuffs = "buff";
inline constexpr const char* kExhibits = "exhibit";
inline constexpr const char* kBattles = "battle";
inline constexpr const char* kNodeLogs = "node_log";
inline constexpr const char* kSectionLogs = "section_log";
inline constexpr const char* kFriends = "friend";
inline constexpr const char* kFriendRequests = "friend_request";
inline constexpr const char* kMails = "mail";
}  // namespace stored

// ---- Instances.

// "game_battle_copy_chapter_log": the role's progress in one instance
// chapter: the stars of its sections (each section's highest difficulty
// won), passed (1) once its last section is won, its star chest taken (1).
namespace chapterLog {
inline constexpr const char* kId = kRecordId;
inline constexpr const char* kAccount = "1";
inline constexpr const char* kChapter = "2";
inline constexpr const char* kStars = "3";
inline constexpr const char* kPassed = "4";
inline constexpr const char* kChestTaken = "5";
}  // namespace chapterLog
namespace member {
inline constexpr const char* kChapterLog = "game_battle_copy_chapter_log";
}  // namespace member
namespace stored {
inline constexpr const char* kChapterLogs = "chapter_log";
}  // namespace stored
namespace battle {
// The friend whose captain card fights on the player's side of an
// instance battle; 0 when none.
inline constexpr const char* kInvited = "15";
}  // namespace battle
namespace reply {
// The drop_object rows a star chest or a sweep gave.
inline constexpr const char* kDrops = "drops";
}  // namespace reply

// ---- Treasure snatching and the battles against other roles.

// "game_relation_enemy" (kept only, never sent as a record): a role that
// won a snatch against this one, "3" the time of its last such win. The
// enemy list shows the newest first.
namespace enemy {
inline constexpr const char* kId = kRecordId;
inline constexpr const char* kAccount = "1";
inline constexpr const char* kEnemy = "2";
inline constexpr const char* kDate = "3";
}  // namespace enemy
namespace stored {
inline constexpr const char* kEnemies = "enemy";
}  // namespace stored
// Another role in the snatch, enemy and arena lists: its battle-team cards
// ([{"card": {...}}]) and the rob type it is listed under.
namespace otherRole {
inline constexpr const char* kCards = "4";
inline constexpr const char* kRobType = "7";
}  // namespace otherRole
namespace battle {
// The rob type of a snatch: the chip it is fought for (kChipOfRobType + it).
inline constexpr const char* kRobType = "16";
inline constexpr int kChipOfRobType = 600;
// A road-to-victory battle: the opponent's cards it is fought against (card
// ids, drawn at the launch) and the run's life when it was launched.
inline constexpr const char* kRivalCards = "17";
inline constexpr const char* kLifeBefore = "18";
}  // namespace battle
// ---- The world boss.

// "game_role_buff": a timed buff on the role, from "3" to "4"; the world
// boss's attack cool-down is the buff of type kBossCooldown.
namespace roleBuff {
inline constexpr const char* kId = kRecordId;
inline constexpr const char* kAccount = "1";
inline constexpr const char* kType = "2";
inline constexpr const char* kBegin = "3";
inline constexpr const char* kEnd = "4";
inline constexpr const char* kValue = "5";
inline constexpr int kBossCooldown = 3;
}  // namespace roleBuff
// "game_boss_battle_member": a role's part in one world-boss fight, as the
// damage ranking shows it ("0" is the role's account).
namespace bossMember {
inline constexpr const char* kId = kRecordId;
inline constexpr const char* kBossType = "1";
inline constexpr const char* kAccount = "2";
inline constexpr const char* kName = "3";
inline constexpr const char* kFirstHit = "4";
inline constexpr const char* kLastHit = "5";
inline constexpr const char* kDamage = "6";
inline constexpr const char* kRank = "7";
inline constexpr const char* kHits = "8";
inline constexpr const char* kRankFlag = "9";
}  // namespace bossMember
namespace member {
inline constexpr const char* kBossMember = "game_boss_battle_member";
}  // namespace member
namespace reply {
// The ranking's ten best; the roles on the world-boss page ("member_count"
// in its payload member); the award ids of a role's last fight
// ("awd_lst" in "boss_battle_award"), answered and pushed alike.
inline constexpr const char* kTopTen = "top_10_list";
inline constexpr const char* kBossPage = "world_boss";
inline constexpr const char* kMemberCount = "member_count";
inline constexpr const char* kBossAward = "boss_battle_award";
inline constexpr const char* kAwardIds = "awd_lst";
// An attack's answer beside its change set and "drops": the cool-down
// buff, the hit's damage, the life left, the role's rank and total.
inline constexpr const char* kBuffList = "list_role_buff";
inline constexpr const char* kHitDamage = "damage";
inline constexpr const char* kLifeLeft = "b_l_l";
inline constexpr const char* kOwnRank = "my_rank";
inline constexpr const char* kOwnDamage = "my_total_damage";
// A hit pushed to the others on the page: the attacker's name beside
// kHitDamage and kLifeLeft.
inline constexpr const char* kAttackerName = "a_n";
}  // namespace reply
namespace meta {
// A role's part in the fights of one boss: "boss" + the boss's id + "_" +
// the value's name (BossFight).
inline constexpr const char* kBossPrefix = "boss";
}  // namespace meta

// ---- The blessing, the mini games and gift codes.

// "game_blessing_log": the role's blessings, answered whole by the log
// query and kept in its meta (meta::kBless*): "2" the time of the last
// blessing, "3" the blessings on that local day.
namespace blessingLog {
inline constexpr const char* kId = kRecordId;
inline constexpr const char* kAccount = "1";
inline constexpr const char* kLastDate = "2";
inline constexpr const char* kDayCount = "3";
}  // namespace blessingLog
// "game_small_game_log": the awards of one mini game, kept in the role's
// meta (meta::kSmallGamePrefix): "2" the game, "3" the time of its last
// award, "4" the awards on that local day.
namespace smallGameLog {
inline constexpr const char* kId = kRecordId;
inline constexpr const char* kAccount = "1";
inline constexpr const char* kGame = "2";
inline constexpr const char* kLastDate = "3";
inline constexpr const char* kDayCount = "4";
}  // namespace smallGameLog
namespace member {
inline constexpr const char* kBlessingLog = "game_blessing_log";
inline constexpr const char* kSmallGameLog = "game_small_game_log";
}  // namespace member
namespace reply {
// The gold a blessing gave.
inline constexpr const char* kAddGold = "add_gold";
}  // namespace reply
namespace meta {
inline constexpr const char* kBlessDate = "bless_date";
inline constexpr const char* kBlessCount = "bless_count";
// A mini game's last award time and day count: this prefix, the game and
// one of these suffixes.
inline constexpr const char* kSmallGamePrefix = "small_game_";
inline constexpr const char* kSmallGameDate = "_date";
inline constexpr const char* kSmallGameCount = "_count";
// The gift codes the role redeemed: {code: time}.
inline constexpr const char* kGiftCodes = "gift_codes";
}  // namespace meta

// ---- Card draws.

namespace reply {
// The card_take_object rows a draw gave, in draw order.
inline constexpr const char* kDrawnRows = "id_array";
}  // namespace reply

}  // namespace gameserver::keys
