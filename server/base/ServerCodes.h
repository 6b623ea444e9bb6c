#pragma once
#include <cstdint>

#include "ServiceBaseLib/WireProtocol.h"

namespace gameserver {

// Frame types, as handlers are registered under them.
constexpr uint32_t kQuery = wire::kFrameQuery;
constexpr uint32_t kPush = wire::kFramePush;
constexpr uint32_t kAction = wire::kFrameAction;

// "ret" codes of reply data. Failures are string-table ids the client shows.
constexpr int kRetOk = 0;
constexpr int kRetNoRole = 1;               // login: the account has no role yet
constexpr int kRetGoldShort = 100001;       // 金币不足
constexpr int kRetDiamondShort = 100002;    // 钻石不足
constexpr int kRetStaminaShort = 100003;    // 体力不足
constexpr int kRetLevelShort = 100004;      // 等级不足
constexpr int kRetNoSuchObject = 100005;    // 对象不存在
constexpr int kRetNameTaken = 100006;       // 名字已被使用
constexpr int kRetNameEmpty = 100007;       // 名字不能为空
constexpr int kRetBagFull = 100008;         // 背包已满
constexpr int kRetDailyLimit = 100009;      // 今日次数已用完
constexpr int kRetBadCount = 100010;        // 数量不正确
constexpr int kRetNoSuchCard = 100011;      // 卡牌不存在
constexpr int kRetNoSuchItem = 100012;      // 道具不存在
constexpr int kRetNoSuchEquip = 100013;     // 装备不存在
constexpr int kRetChipsShort = 100014;      // 碎片不足
constexpr int kRetActivityShort = 100015;   // 活力不足
constexpr int kRetInTeam = 100016;          // 已在队伍中
constexpr int kRetTeamFull = 100017;        // 队伍已满
constexpr int kRetCaptain = 100018;         // 不能出售队长
constexpr int kRetMaterialsShort = 100019;  // 材料不足
constexpr int kRetMaxLevel = 100020;        // 已达最高等级
constexpr int kRetNoAccount = 100021;       // 账号不存在 (no role on this connection)
constexpr int kRetParamError = 100022;      // 参数错误 (parameter error)
constexpr int kRetInBattle = 100023;        // 正在战斗中
constexpr int kRetNotYet = 100024;          // 未到开放时间 (an award waiting for its time)
constexpr int kRetFriendsFull = 100025;     // 好友已满
constexpr int kRetAwardTaken = 100026;      // 奖励已领取 (an award given once, or none left)
constexpr int kRetConditions = 100027;      // 条件不足 (stone, prestige, title and the like)
constexpr int kRetUnknown = 100030;         // 未知错误 (the store failed)

}  // namespace gameserver
