/*
 * Builds the line in two lookups per drop row: the row gives a chapter id, and the chapter gives
 * its type and the id of its name text. partOf() then marks the name by that type.
 */
#include "GameScene/CenterLayer/DropChapterLine.h"

#include "GameData/BattleConfig.h"
#include "GameData/ItemConfig.h"
#include "GameData/StringConfig.h"

namespace {
constexpr int kStoryChapter = 1;
constexpr int kChallengeChapter = 2;
constexpr int kEventChapter = 3;
}  // namespace

std::string DropChapterLine::partOf(int chapterType, const std::string& name) {
    switch (chapterType) {
        case kStoryChapter: return "(剧情)" + name;
        case kChallengeChapter: return "(挑战)" + name;
        case kEventChapter: return "(活动)" + name;
        default: return name;
    }
}

std::string DropChapterLine::of(int dropType) {
    std::string line;
    lumen::Array* drops = ItemConfig::shareConfig()->query_drop_chapter_for_drop_chapter_type(dropType);
    // A null array skips the loop, so the result is the empty line.
    for (size_t i = 0; drops != nullptr && i < drops->count(); ++i) {
        auto* drop = dynamic_cast<drop_chapterObject*>(drops->at(i));
        if (drop == nullptr) continue;
        battle_copyObject* chapter = BattleConfig::shareConfig()->loadChaterForId(drop->getdrop_chapter_chapter());
        if (chapter == nullptr) continue;
        const std::string part = partOf(chapter->getbattle_copy_type(),
                                        StringConfig::shareConfig()->getString(chapter->getbattle_copy_name()));
        // The comma is added only once the line has text: "(剧情)A" followed by "(活动)B" gives
        // "(剧情)A,(活动)B", with none at either end.
        line = line.empty() ? part : line + "," + part;
    }
    return line;
}
