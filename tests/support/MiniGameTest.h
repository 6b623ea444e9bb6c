#pragma once
#include <cstdint>
#include <vector>

#include <json/value.h>

#include "GameLayer.h"
#include "server/rules/KindNumbers.h"
#include "support/ScriptedScreenTest.h"

// The tests of the mini games' pages and rounds: the day's log of a game
// scripted, an entry page swapped in as its tab does, a round opened on the
// in-game root as the entry page opens it, and the awards sent.
class MiniGameTest : public ScriptedScreenTest {
protected:
    static inline const int kGameLog = gameserver::kinds::query("query_small_game_log");
    static inline const int kAward = gameserver::kinds::action("get_small_game_award");

    // The day's log of a game: its type, the last award's time and that
    // day's count.
    static Json::Value gameLog(int type, int64_t lastAward, int count) {
        Json::Value reply;
        reply["ret"] = 0;
        Json::Value& log = reply["game_small_game_log"];
        log["0"] = type;
        log["2"] = type;
        log["3"] = static_cast<Json::Int64>(lastAward);
        log["4"] = count;
        return reply;
    }
    template <class Page>
    Page* openPage(const Json::Value& log) {
        script(gameserver::kQuery, kGameLog, log);
        Page* page = Page::createCCBNodeAndAnmitionmanage(Page::kFile, Page::kFile);
        EXPECT_NE(page, nullptr);
        if (page == nullptr) return nullptr;
        GameLayer::shareScene()->replayerLayer(page, 1);
        advance(GameLayer::kSwapSeconds);
        EXPECT_TRUE(settle());
        return page;
    }
    // A round with `count` plays left; later log queries are answered with
    // the other plays used today.
    template <class Game>
    Game* openGame(int count) {
        script(gameserver::kQuery, kGameLog, gameLog(Game::kGameType, kStartEpoch, 3 - count));
        Game* game = Game::openGame(count);
        EXPECT_NE(game, nullptr);
        return game;
    }
    // The "params" of the log queries and award requests sent so far.
    std::vector<Json::Value> logQueries() const { return paramsOf(gameserver::kQuery, kGameLog); }
    size_t awardsSent() { return paramsOf(gameserver::kAction, kAward).size(); }
    const Json::Value& lastAward() {
        awards_ = paramsOf(gameserver::kAction, kAward);
        return awards_.empty() ? null_ : awards_.back();
    }

private:
    std::vector<Json::Value> awards_;
    Json::Value null_;
};
