#pragma once
// The instance page's tests: the page swapped in on the in-game root as the
// bottom bar does, its chapter logs answered by scripted replies, and its
// rows read as the table shows them.
#include <string>
#include <vector>

#include <json/value.h>

#include "GameData/CoreData.h"
#include "GameLayer.h"
#include "GameScene/CenterLayer/NewInstanceCell.h"
#include "GameScene/CenterLayer/NewInstanceLayer.h"
#include "PoCpp/role_pObject.h"
#include "engine/ui/TableView.h"
#include "server/rules/KindNumbers.h"
#include "support/ScriptedScreenTest.h"

class ChapterListTest : public ScriptedScreenTest {
protected:
    // A role of level 1.
    void SetUp() override {
        ScriptedScreenTest::SetUp();
        CoreData::shareCoreData()->set_my_role_info(role_pObject::createFromJson(R"({"0": 1, "3": 1})"));
    }

    static constexpr int kChapterLogs = gameserver::kinds::query("battle_copy_chater_log_list");
    static constexpr int kSectionLogs = gameserver::kinds::query("battle_copy_section_log_list");
    static constexpr int kStarAward = gameserver::kinds::action("battle_copy_get_star_award");
    // The packaged chapters: story 1 (12 stars for its chest), 2 and 3,
    // activity 11 (role level 15) and challenge 21 (paired with chapter 1).
    static constexpr int kActivityChapter = 11;
    static constexpr int kChallengeChapter = 21;
    static constexpr int kActivityLevel = 15;
    static constexpr int kChapterOneStars = 12;

    // One chapter log of the chapter-log reply.
    struct Log {
        int chapter;
        int stars = 0;
        bool passed = false;
        bool taken = false;
    };
    static Json::Value logsReply(const std::vector<Log>& logs) {
        Json::Value reply;
        reply["ret"] = 0;
        reply["list"] = Json::Value(Json::arrayValue);
        int id = 1;
        for (const Log& l : logs) {
            Json::Value log;
            log["0"] = id++;
            log["1"] = 7;
            log["2"] = l.chapter;
            log["3"] = l.stars;
            log["4"] = l.passed ? 1 : 0;
            log["5"] = l.taken ? 1 : 0;
            Json::Value element;
            element["game_battle_copy_chapter_log"] = log;
            reply["list"].append(element);
        }
        return reply;
    }
    // One section log of the section-log reply: (chapter, section, passed difficulty).
    static Json::Value sectionsReply(int chapter, int section, int passed) {
        Json::Value log;
        log["0"] = 1;
        log["1"] = 7;
        log["2"] = chapter;
        log["3"] = section;
        log["4"] = passed;
        Json::Value element;
        element["game_battle_copy_section_log"] = log;
        Json::Value reply;
        reply["ret"] = 0;
        reply["list"].append(element);
        return reply;
    }

    // The page swapped in with these chapter logs answered, every reply
    // handled and its timeline played.
    NewInstanceLayer* open(const std::vector<Log>& logs) {
        script(gameserver::kQuery, kChapterLogs, logsReply(logs));
        page_ = NewInstanceLayer::createCCBNodeAndAnmitionmanage(NewInstanceLayer::kFile, NewInstanceLayer::kFile);
        EXPECT_NE(page_, nullptr);
        if (page_ == nullptr) return nullptr;
        GameLayer::shareScene()->replayerLayer(page_, NewInstanceLayer::kHomeZ);
        advance(GameLayer::kSwapSeconds);
        EXPECT_TRUE(settle());
        finishTimelines(page_);
        return page_;
    }
    // Presses a tab (or any button of the page) and handles what it sent.
    void pressOnPage(const std::string& handler) {
        EXPECT_TRUE(press(page_, handler));
        EXPECT_TRUE(settle());
    }
    // The row of cell `index`, scrolled into full view.
    NewInstanceCell* rowAt(size_t index) {
        lumen::TableView* table = page_->tableView();
        if (index >= table->cellCount()) return nullptr;
        scrollTo(table, table->clampOffset(lumen::Point(0, -table->cellOrigin(index).y)));
        return dynamic_cast<NewInstanceCell*>(cellRow(table, index));
    }
    // The chapter of every row, cell 0 first.
    std::vector<int> rowChapters() {
        std::vector<int> chapters;
        for (size_t i = 0; i < page_->tableView()->cellCount(); ++i) {
            NewInstanceCell* row = rowAt(i);
            battle_copy_chapter_log_pObject* log = row != nullptr ? row->get_battle_copy_chapter_object() : nullptr;
            chapters.push_back(log != nullptr ? log->get_chapter_id() : -1);
        }
        return chapters;
    }
    static void setRoleLevel(int level) { CoreData::shareCoreData()->get_my_role_info()->set_level(level); }
    template <class T>
    static std::vector<T*> onGame() {
        std::vector<T*> found;
        for (lumen::Node* child : GameLayer::shareScene()->children())
            if (auto* hit = dynamic_cast<T*>(child)) found.push_back(hit);
        return found;
    }

    NewInstanceLayer* page_ = nullptr;
};
