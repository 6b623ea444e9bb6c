/*
 * Builds a small world for card widgets: real layouts and packaged images, with tables, card
 * pictures and frames made up on the spot. SetUp() writes the assets first and then loads the one
 * sheet that holds the frames. The tables are tied together by derived ids and file names, so a
 * card's entry leads to its name in the string table and to a picture of its own. The two readers
 * at the end return what a named member of a layout shows.
 */
#include "support/CardWidgetsTest.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"

namespace {

struct CardType {
    int id, quality, star, profession;
};
// The qualities must stay within 1 to 9, the range SetUp() makes frames for, and the ids must stay
// clear of kUnknownType, which tests use as a type no table holds.
const CardType kCardTypes[] = {{101, 4, 3, 1}, {102, 6, 2, 2}, {103, 7, 1, 3}, {104, 8, 5, 4},
                               {105, 9, 4, 1}, {106, 5, 2, 2}, {107, 1, 1, 3}};

// Opened as binary so that images and layouts come through byte for byte. A file that cannot be
// opened gives an empty string, not an error.
std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

}  // namespace

void CardWidgetsTest::SetUp() {
    EngineTest::SetUp();
    const std::filesystem::path packaged(GAME_RESOURCES_DIR);
    usePackagedLayouts({"TeamCard", "ViewCard", "TeamSelectCell", "NewTeamSelectCell"});
    // Only the folder itself is listed, not its subfolders, and each image is stored under its
    // bare file name.
    for (const auto& item : std::filesystem::directory_iterator(packaged / "ccbResources")) {
        if (item.path().extension() == ".png") writeAsset(item.path().filename().string(), readFile(item.path()));
    }

    std::string cards = "[";
    std::string names = "[";
    for (const CardType& type : kCardTypes) {
        const std::string id = std::to_string(type.id);
        // The text starts as "[", so a size above 1 means a card is already in it and a comma is
        // due. Type 101 becomes an entry with quality 4, star 3, profession 1, image_file
        // "card_101" and card_name 9101.
        cards += (cards.size() > 1 ? ", " : "") + std::string("{\"id\": ") + id +
                 ", \"quality\": " + std::to_string(type.quality) + ", \"star\": " + std::to_string(type.star) +
                 ", \"profession\": " + std::to_string(type.profession) + ", \"image_file\": \"card_" + id +
                 "\", \"card_name\": " + std::to_string(type.id + 9000) + ", \"req_command\": 5}";
        // The other end of card_name: entry 9101 holds "card name 101", the same text
        // cardName(101) gives a test to compare with.
        names += (names.size() > 1 ? ", " : "") + std::string("{\"id\": ") + std::to_string(type.id + 9000) +
                 ", \"desc\": \"" + cardName(type.id) + "\"}";
        writePng("card_" + id + ".png", 90, 130);
    }
    writeTable("card_type.json", cards + "]");
    writeTable("string.json", names + "]");
    // Id 101 is also a player card type, but here its quality, stars, profession and image all
    // differ, so a test can tell which table a widget read.
    writeTable("npc_card_type.json", R"([
        {"id": 501, "quality": 5, "star": 2, "profession": 3, "image_file": "monster_501"},
        {"id": 101, "quality": 2, "star": 1, "profession": 2, "image_file": "monster_101"}])");
    writePng("monster_501.png", 90, 130);
    writePng("monster_101.png", 90, 130);

    std::vector<FrameSpec> frames;
    for (const char* name :
         {"ui_duiwu_up1.png", "ui_duiwu_up2.png", "ui_duiwu_up3.png", "ui_duiwu_gong.png", "ui_duiwu_min.png",
          "ui_duiwu_fang.png", "ui_duiwu_yishangzhen.png", "ui_duiwu_shouhuteam.png"}) {
        frames.push_back({name, 20, 20});
    }
    // Three frames for each quality, 27 in all, join the eight fixed ones above.
    for (int quality = 1; quality <= 9; ++quality) {
        const std::string q = std::to_string(quality);
        for (const std::string& name : {"ui_duiwu_" + q + ".png", "ui_dizuo_" + q + ".png", "ui_kapai_lv" + q + ".png"})
            frames.push_back({name, 20, 20});
    }
    writeSheet("card_widgets.plist", "card_widgets.png", frames);
    // The sheet can be loaded only once it has been written. If loading fails, the test body does
    // not run.
    ASSERT_TRUE(engine().frames().loadSheet("card_widgets.plist"));
}

void CardWidgetsTest::usePackagedLayouts(std::initializer_list<const char*> layouts) {
    const std::filesystem::path packaged(GAME_RESOURCES_DIR);
    for (const char* layout : layouts) {
        writeLayout(layout, readFile(packaged / "ccbi" / (std::string(layout) + ".ccbi")));
    }
}

// A missing member, or one that is not a sprite, gives a text with the member's name in it. A
// comparison then fails with a readable message instead of a crash.
std::string CardWidgetsTest::imageOf(lumen::Node* root, const std::string& member) {
    auto* sprite = dynamic_cast<lumen::Sprite*>(findMember(root, member));
    return sprite != nullptr ? sprite->imageName() : "<no sprite " + member + ">";
}

std::string CardWidgetsTest::textOf(lumen::Node* root, const std::string& member) {
    auto* label = dynamic_cast<lumen::Label*>(findMember(root, member));
    return label != nullptr ? label->getString() : "<no label " + member + ">";
}
