#include "host/walk/DemoWalk.h"

#include <algorithm>
#include <string>

#include "host/walk/AdventureWalk.h"
#include "host/walk/CompetitionWalk.h"
#include "host/walk/EventsWalk.h"
#include "host/walk/SocialWalk.h"

namespace {

constexpr const char* kHome = "HomePageLayer";
constexpr const char* kTopBar = "RoleInfoBoardLayer";
constexpr const char* kBottomBar = "NavigationButtonLayer";
constexpr const char* kRoleDetail = "RoleDetailLayer";
// The role detail's count-downs of the next stamina point and of full stamina.
const std::vector<std::string> kStaminaCountDown = {"hp_next_time_ttf", "hp_next_all_time_ttf"};

WalkStep building(const std::string& page, const char* handler) {
    return WalkStep::press("open " + page + " from the home page", handler).within(kHome);
}
WalkStep bottomButton(const std::string& page, const char* handler) {
    return WalkStep::press("open " + page + " from the bottom bar", handler).within(kBottomBar);
}
WalkStep topButton(const std::string& popup, const char* handler) {
    return WalkStep::press("open " + popup + " from the top bar", handler).within(kTopBar);
}
WalkStep homeButton() { return WalkStep::press("back home", "on_home_page_click").within(kBottomBar); }
WalkStep home() { return WalkStep::shows("the home page", kHome); }
WalkStep close(const std::string& popup, const char* kind) {
    return WalkStep::press("close " + popup, "on_back_click").within(kind);
}
// The purchase popups close on their cancel button.
WalkStep cancel(const std::string& popup, const char* kind) {
    return WalkStep::press("cancel " + popup, "on_two_button_click").within(kind);
}
WalkStep closed(const std::string& popup, const char* kind) { return WalkStep::expectGone(popup + " is closed", kind); }

// The card list, its rows and popups.
constexpr const char* kCardList = "CardSelectLayer";
constexpr const char* kRow = "TeamSelectCell";
constexpr const char* kCaptainMark = "captain_sprite";
constexpr const char* kLevel = "m_pLevel";
constexpr const char* kLevelUp = "CardUpgradeLayer";
constexpr const char* kHub = "CardEquipLayer";
constexpr const char* kQuality = "CardQualityLayer";
// The card's other tabs, and the popup of one nature on its nature page.
constexpr const char* kSkills = "CardSkillLayer";
constexpr const char* kNatures = "CardNatureLayer";
constexpr const char* kNaturePopup = "UpgradeNatureLayer";
constexpr const char* kUnions = "CardUnionLayer";
// The effect a level-up or quality step plays over its popup; a touch closes it.
constexpr const char* kEffect = "UIEffect";
// The inheritance page, and the label of its receiver's level.
constexpr const char* kInherit = "CardInheritLayer";
constexpr const char* kInheritedLevel = "curr_lvl_ttf";
// The inheritance's picker of the card that inherits, and a drag up its
// list, beside the rows' buttons.
constexpr const char* kInheritPicker = "CardInheritSelectLayer";
const lumen::Point kListBottom(0.25f, 0.35f);
const lumen::Point kListTop(0.25f, 0.75f);
// The handbook, its page label, and the card type's viewer it opens.
constexpr const char* kHandBook = "HandBookLayer";
constexpr const char* kHandBookPage = "page_count_ttf";
constexpr const char* kViewer = "CardViewInfoLayer";
// The union-skill page, its rows and the names of the first two skills.
constexpr const char* kUnionSkills = "UnionSkillLayer";
constexpr const char* kUnionSkillRow = "UnionSkillCell";
constexpr const char* kSkillName = "name_ttf";
constexpr const char* kSkill1 = "天雷破";
constexpr const char* kSkill2 = "回春术";
// The team screen: its formation panel, the card panel of the current
// page, the team picker with its rows, the formation editor with the
// frames of places 0 and 1, and the equipment switch list with its rows.
constexpr const char* kTeam = "TeamLayer";
constexpr const char* kFormation = "TeamRoleNode";
constexpr const char* kCardPanel = "TeamShowCardLayer";
constexpr const char* kTeamPicker = "TeamSelectLayer";
constexpr const char* kEditor = "EditTeamLayer";
constexpr const char* kPortrait = "TeamCard";
constexpr const char* kFirstPlace = "card_sprite_0";
constexpr const char* kSecondPlace = "card_sprite_1";
constexpr const char* kSwitchList = "EquipSwitchLayer";
constexpr const char* kSwitchRow = "EquipSwitchCell";
// The team page's command and fight power, the formation's remove button
// of its first slot (shown on a filled slot only), and the card panel's
// level and attack bonus.
constexpr const char* kCommand = "m_pCommandLabel";
constexpr const char* kFightPower = "m_pFightPower";
constexpr const char* kFirstSlotRemove = "m_pRemoveBtn1";
constexpr const char* kCardLevel = "lvl_ttf";
constexpr const char* kAttackBonus = "att_add_ttf";
// The seeded card the walk adds to the team, told apart by its name in the
// picker's rows, and its level (the captain, levelled up on the first run,
// is higher).
constexpr const char* kCardName = "name_ttf";
constexpr const char* kAddedName = "青鸾";
constexpr const char* kAddedLevel = "1";
// The seeded weapon's attack, which the card wearing it gains.
constexpr const char* kWeaponBonus = "+ 50";
// A swipe from right to left across two thirds of the pager, at the height
// of the command and fight labels, where no button takes the touch.
constexpr float kSwipeHeight = 390.f / 480.f;

// The step that creates the role: the server gives the cards the card steps
// use to new roles only.
constexpr const char* kCreateRole = "create the role";

// A page's bare visit in the hub's walk: its opener, the page shown, back
// home and the home page.
constexpr size_t kVisitSteps = 4;

// Puts `road` in the place of the bare visit that the step `opener` begins.
void replaceVisit(std::vector<WalkStep>& steps, const std::string& opener, const std::vector<WalkStep>& road) {
    auto visit =
        std::find_if(steps.begin(), steps.end(), [&opener](const WalkStep& step) { return step.name() == opener; });
    if (visit == steps.end()) return;
    visit = steps.erase(visit, visit + kVisitSteps);
    steps.insert(visit, road.begin(), road.end());
}

// The walk's last checks, on the home page.
constexpr int kLastChecks = 3;

WalkStep created(WalkStep step) {
    step.onlyAfter(kCreateRole);
    return step;
}
WalkStep tapEffect(const std::string& popup, const char* kind) {
    return WalkStep::tap("tap the effect of " + popup + " away", kEffect).within(kind);
}
// The select button of the row of a level-1 card (in sale mode only the
// cards in no team are listed).
WalkStep chooseLevelOne(const std::string& name) {
    return WalkStep::press(name, "on_select_click").within(kRow).where(kLevel, "1");
}

// The battle page.
constexpr const char* kBattlePage = "BattlefieldSceneLayer";
// The alert a request's outcome shows, and its button.
constexpr const char* kAlert = "AlertOneButtonNode";
constexpr const char* kAlertButton = "on_one_button_click";

// The bag's pages: the items, the chips, the compositions and the
// equipment, with their rows and popups.
constexpr const char* kItemPage = "ItemListLayer";
constexpr const char* kItemRow = "ItemUseCell";
constexpr const char* kUsePicker = "ItemUseLayer";
constexpr const char* kChipPage = "ItemChipLayer";
constexpr const char* kChipRow = "ItemPieceCell";
constexpr const char* kChipSale = "ItemChipSellLayer";
constexpr const char* kComposePage = "ItemChipComposeLayer";
constexpr const char* kRecipeRow = "ItemPieceComposeCell";
constexpr const char* kComposed = "ItemChipCompose";
constexpr const char* kEquipPage = "EquipInventoryLayer";
constexpr const char* kPieceRow = "EquipSwitchCell";
constexpr const char* kPieceDetail = "EquipInformationLayer";
constexpr const char* kStrengthen = "EquipStrengthenLayer";
// The rows' and popups' labels the walk reads or picks a row by.
constexpr const char* kItemName = "item_name_ttf";
constexpr const char* kChipCount = "m_pPieceCount";
constexpr const char* kPieceName = "name_ttf";
constexpr const char* kPieceLevel = "_label_level";
// The seeded coins the walk uses, one a run, and the seeded bag piece it
// views and strengthens a level a run (the weapon's attack, read on the
// team page, stays as it was).
constexpr const char* kCoins = "金币袋";
constexpr const char* kBagPiece = "青铜战盔";

WalkStep pieceRow(const std::string& name, const char* handler) {
    return WalkStep::press(name, handler).within(kPieceRow).where(kPieceName, kBagPiece);
}

// The bag, from the home page back to it: an item used, a chip sold, a card
// composed of chips, a piece viewed and strengthened.
std::vector<WalkStep> bagWalk() {
    return {
        building("the bag's items", "on_beibao_click"),
        WalkStep::shows("the bag's items", kItemPage),
        // The coins used, one (the picker's count at first): the picker
        // closes on the reply, and the message of what they gave shows.
        WalkStep::press("use the coins", "on_use_click").within(kItemRow).where(kItemName, kCoins),
        WalkStep::waitFor("the use picker shows", {kUsePicker}),
        WalkStep::press("use one", "on_done_click").within(kUsePicker),
        WalkStep::gone("the use picker is closed", kUsePicker),
        WalkStep::press("close the message of the use", kAlertButton).within(kAlert),
        WalkStep::gone("the message of the use is closed", kAlert),
        // One chip sold from its row's sale popup, which closes on the reply.
        WalkStep::press("open the chips", "on_piece_click").within(kItemPage),
        WalkStep::shows("the chips", kChipPage),
        WalkStep::read("the chips held", {kChipCount}).within(kChipRow),
        WalkStep::press("sell a chip", "on_sell_item_click").within(kChipRow),
        WalkStep::waitFor("the chip sale shows", {kChipSale}),
        WalkStep::press("sell one", "on_done_click").within(kChipSale),
        WalkStep::gone("the chip sale is closed", kChipSale),
        WalkStep::read("the chips held after the sale", {kChipCount}).within(kChipRow),
        // The first page's card composed of its chips; its result popup.
        WalkStep::press("open the compositions", "on_compose_click").within(kChipPage),
        WalkStep::shows("the compositions", kComposePage),
        WalkStep::press("the first page of compositions", "on_select_1_click").within(kComposePage),
        WalkStep::read("the chips a composition takes", {kChipCount}).within(kRecipeRow),
        WalkStep::press("compose the card", "on_compose_click").within(kRecipeRow),
        WalkStep::waitFor("the composed card shows", {kComposed}),
        WalkStep::press("close the composed card", "on_done_click").within(kComposed),
        WalkStep::gone("the composed card is closed", kComposed),
        // The bag piece's detail, then a strengthen level.
        WalkStep::press("open the equipment", "on_equip_click").within(kComposePage),
        WalkStep::shows("the equipment", kEquipPage),
        pieceRow("view the bag piece", "on_equip_click"),
        WalkStep::shows("the piece's detail", kPieceDetail),
        WalkStep::read("the piece's name and level", {"_label_equip_name", kPieceLevel}).within(kPieceDetail),
        close("the piece's detail", kPieceDetail),
        closed("the piece's detail", kPieceDetail),
        pieceRow("open the piece's strengthening", "on_strengthen_click"),
        WalkStep::shows("the strengthening", kStrengthen),
        WalkStep::read("the piece's level before", {kPieceLevel}).within(kStrengthen),
        WalkStep::press("strengthen the piece", "on_strengthen_click").within(kStrengthen),
        WalkStep::read("the piece's level after", {kPieceLevel}).within(kStrengthen),
        close("the strengthening", kStrengthen),
        closed("the strengthening", kStrengthen),
        WalkStep::read("the bag piece's level", {kPieceLevel}).within(kPieceRow).where(kPieceName, kBagPiece),
        close("the equipment", kEquipPage),
        WalkStep::shows("the home page after the bag", kHome),
    };
}

}  // namespace

const char* const DemoWalk::kResumedBattle = "a battle the last run left resumes";
const char* const DemoWalk::kEntered = "enter the game";

std::vector<WalkStep> DemoWalk::steps() {
    std::vector<WalkStep> steps = walk();
    // The awards, the friends, the mail and the tasks, in the place of
    // their pages' bare visits; the awards' nodes on the home page first.
    std::vector<WalkStep> social = SocialWalk::awards(kCreateRole);
    const std::vector<WalkStep> friends = SocialWalk::friends(kCreateRole);
    social.insert(social.end(), friends.begin(), friends.end());
    replaceVisit(steps, "open the friends from the home page", social);
    replaceVisit(steps, "open the mail from the home page", SocialWalk::mail(kCreateRole));
    replaceVisit(steps, "open the tasks from the bottom bar", SocialWalk::tasks(kCreateRole));
    replaceVisit(steps, "open the events from the home page", EventsWalk::events());
    replaceVisit(steps, "open the shop from the bottom bar", EventsWalk::shop(kCreateRole));
    // A new role redeems the sample gift code from the role detail, before
    // it is closed.
    const std::vector<WalkStep> gift = EventsWalk::giftCode(kCreateRole);
    auto detailClosed = std::find_if(steps.begin(), steps.end(),
                                     [](const WalkStep& step) { return step.name() == "close the role detail"; });
    steps.insert(detailClosed, gift.begin(), gift.end());
    // Right after entering the game, a battle still running shows in place
    // of the home page (the server answered its id): it is played out first.
    std::vector<WalkStep> resumed = {WalkStep::expect(kResumedBattle, kBattlePage).unlessShown(kHome)};
    for (WalkStep& step : AdventureWalk::playToThePanel("the resumed battle", kResumedBattle)) resumed.push_back(step);
    for (WalkStep& step : AdventureWalk::homeAfter("the resumed battle", kResumedBattle)) resumed.push_back(step);
    auto entered =
        std::find_if(steps.begin(), steps.end(), [](const WalkStep& step) { return step.name() == kEntered; });
    steps.insert(entered + 1, resumed.begin(), resumed.end());
    // At the end, before the last checks on the home page, the instances
    // (from the bottom bar) and the tower: after the role detail's
    // count-down, which the battles' stamina would change.
    std::vector<WalkStep> adventure = AdventureWalk::instances();
    const std::vector<WalkStep> tower = AdventureWalk::tower();
    adventure.insert(adventure.end(), tower.begin(), tower.end());
    // Then the arena, the snatch, the road to victory and the world boss.
    const std::vector<WalkStep> competition = CompetitionWalk::all();
    adventure.insert(adventure.end(), competition.begin(), competition.end());
    steps.insert(steps.end() - kLastChecks, adventure.begin(), adventure.end());
    // Then the bag's pages.
    const std::vector<WalkStep> bag = bagWalk();
    steps.insert(steps.end() - kLastChecks, bag.begin(), bag.end());
    return steps;
}

std::vector<WalkStep> DemoWalk::walk() {
    // The screens after the login of an account that has a role.
    const std::vector<std::string> loggedIn = {"LoadingNetMsgLayer", "GameLayer"};
    return {
        WalkStep::press("close the update popup", "onNextClick").within("check_version_test_node"),
        WalkStep::press("log in", "onLoginClick").within("LoginNode"),
        WalkStep::swipe("look at the next card", {0.2f, 0.15f}, {0.8f, 0.15f})
            .on("CreateArchivesLayer")
            .skipWhen(loggedIn),
        WalkStep::press("choose the card", "on_done_click").within("CreateSelectLayer").skipWhen(loggedIn),
        WalkStep::press("draw a random name", "on_rand_name_click").within("CreateNameLayer").skipWhen(loggedIn),
        WalkStep::press(kCreateRole, "on_done_click").within("CreateNameLayer").skipWhen(loggedIn),
        WalkStep::screen(kEntered, "GameLayer"),
        home(),
        // The buildings, the tower's aside (it comes with the instances).
        building("the cards", "on_jingling_click"),
        WalkStep::shows("the cards", kCardList),
        // The captain one key up, from its row's level-up popup.
        created(WalkStep::press("open the captain's level-up", "on_levelUp_click").within(kRow).where(kCaptainMark)),
        created(WalkStep::press("level the captain up with one key", "on_quickly_levelUp_click").within(kLevelUp)),
        created(tapEffect("the level-up", kLevelUp)),
        created(WalkStep::read("the captain's level", {"curr_lvl_ttf"}).within(kLevelUp)),
        created(close("the level-up", kLevelUp)),
        // The level-30 card's quality step, from its hub.
        created(WalkStep::press("open the level-30 card's hub", "on_card_click").within(kRow).where(kLevel, "30")),
        created(WalkStep::shows("the card's hub", kHub)),
        created(WalkStep::press("open the quality step", "on_quality_click").within(kHub)),
        created(WalkStep::press("take the quality step", "on_upgrade_quality_click").within(kQuality)),
        created(tapEffect("the quality step", kQuality)),
        created(WalkStep::read("the card's level", {"m_pCurLv"}).within(kQuality)),
        created(close("the quality step", kQuality)),
        // Its first skill and its first nature a level up, then its unions.
        created(WalkStep::press("open the card's skills", "on_skill_click").within(kHub)),
        created(WalkStep::shows("the card's skills", kSkills)),
        created(WalkStep::press("upgrade its first skill", "on_upgared_skill_click").within(kSkills)),
        created(tapEffect("the skill upgrade", kSkills)),
        created(WalkStep::read("the first skill's level", {"skill_1_lvl_ttf"}).within(kSkills)),
        created(WalkStep::press("open the card's natures", "on_nature_click").within(kSkills)),
        created(WalkStep::shows("the card's natures", kNatures)),
        created(WalkStep::press("open its first nature", "on_select_nature1_click").within(kNatures)),
        created(WalkStep::press("upgrade the first nature", "on_upgrade_click").within(kNaturePopup)),
        created(tapEffect("the nature upgrade", kNaturePopup)),
        created(WalkStep::read("the first nature's level", {"nature_level_ttf"}).within(kNaturePopup)),
        created(close("the nature popup", kNaturePopup)),
        created(WalkStep::read("the nature levels", {"nature1_ttf"}).within(kNatures)),
        created(WalkStep::press("open the card's unions", "on_union_click").within(kNatures)),
        created(WalkStep::shows("the card's unions", kUnions)),
        created(WalkStep::read("its first union", {"union_name_ttf"}).within("CardUnionCell")),
        created(WalkStep::press("back to the cards", "on_back_click").within(kUnions)),
        created(WalkStep::shows("the cards again", kCardList)),
        // Sale mode: a free level-1 card chosen, unchosen, chosen again and sold.
        created(WalkStep::press("sale mode", "on_sell_click").within(kCardList)),
        created(chooseLevelOne("choose a level-1 card to sell")),
        created(chooseLevelOne("unchoose it")),
        created(chooseLevelOne("choose it again")),
        created(WalkStep::press("sell it", "on_confirm_click").within(kCardList)),
        created(WalkStep::locked("the sale is done", "on_confirm_click").within(kCardList)),
        // The card list lies over the bottom bar and takes its touches: its
        // own back button leads home.
        close("the cards", kCardList),
        home(),
        building("the inheritance", "on_chuangcheng_click"),
        WalkStep::shows("the inheritance", kInherit),
        // The free level-5 card's experience goes to the captain.
        created(WalkStep::press("pick the card that inherits", "on_select_inherit_click").within(kInherit)),
        created(WalkStep::shows("the cards that can inherit", kInheritPicker)),
        // The list holds every card, more than its table shows: the captain's
        // row, the first, lies below the others until a drag up the list
        // (beside the rows' buttons) brings it into view.
        created(WalkStep::waitFor("the cards that can inherit are listed", {kRow}).within(kInheritPicker)),
        created(WalkStep::swipe("scroll down to the first card", kListBottom, kListTop).within(kInheritPicker)),
        created(WalkStep::press("pick the captain", "on_select_click").within(kRow).where(kCaptainMark)),
        created(WalkStep::press("pick the card that gives", "on_select_by_inherit_click").within(kInherit)),
        created(WalkStep::shows("the cards that can give", "CardByInheritSelectLayer")),
        created(WalkStep::press("pick the level-5 card", "on_select_click").within(kRow).where(kLevel, "5")),
        created(WalkStep::press("inherit", "on_inherit_click").within(kInherit)),
        created(WalkStep::read("the captain's level after the inheritance", {kInheritedLevel}).within(kInherit)),
        homeButton(),
        home(),
        building("the bag", "on_beibao_click"),
        WalkStep::shows("the bag", "ItemListLayer"),
        homeButton(),
        home(),
        building("the handbook", "on_tujian_click"),
        WalkStep::shows("the handbook", kHandBook),
        // Paged on and back (the packaged card types fit one page, which
        // both ends keep); a portrait of the page, once it has slid in,
        // opens its card type's viewer with its three tabs.
        WalkStep::press("the next handbook page", "on_next_click").within(kHandBook),
        WalkStep::read("the handbook page", {kHandBookPage}).within(kHandBook),
        WalkStep::press("the first handbook page again", "on_last_click").within(kHandBook),
        WalkStep::run("let the page slide in", 1),
        WalkStep::touch("touch a card's portrait", "TeamCard").within("HandBookBox"),
        WalkStep::shows("the card type's viewer", kViewer),
        WalkStep::press("the viewer's skills", "on_skill_click").within(kViewer),
        WalkStep::press("the viewer's unions", "on_union_click").within(kViewer),
        WalkStep::press("the viewer's natures", "on_nature_click").within(kViewer),
        close("the viewer", kViewer),
        closed("the viewer", kViewer),
        homeButton(),
        home(),
        building("the friends", "on_shejiao_click"),
        WalkStep::shows("the friends", "FriendsLayer"),
        homeButton(),
        home(),
        building("the union skills", "on_zuheji_click"),
        WalkStep::shows("the union skills", kUnionSkills),
        // A new role uses skill 1: it takes skill 2 into use, then raises
        // skill 1 a level (what a level-5 role may).
        created(
            WalkStep::press("use union skill 2", "on_select_click").within(kUnionSkillRow).where(kSkillName, kSkill2)),
        created(
            WalkStep::press("show union skill 1", "on_show_click").within(kUnionSkillRow).where(kSkillName, kSkill1)),
        created(WalkStep::press("upgrade union skill 1", "on_upgrade_skill").within(kUnionSkills)),
        created(tapEffect("the union skill upgrade", kUnionSkills)),
        created(WalkStep::read("union skill 1 upgraded", {"curr_skill_name_ttf"}).within(kUnionSkills)),
        homeButton(),
        home(),
        building("the events", "on_huodong_click"),
        WalkStep::shows("the events", "BlessingLayer"),
        homeButton(),
        home(),
        building("the mail", "on_shezhi_click"),
        WalkStep::shows("the mail", "MailLayer"),
        homeButton(),
        home(),
        // Every bottom button but the instances' (the adventure's); home on
        // the home page builds it again.
        bottomButton("the home page", "on_home_page_click"),
        home(),
        bottomButton("the tasks", "on_reward_click"),
        WalkStep::shows("the tasks", "TaskLayer"),
        homeButton(),
        home(),
        bottomButton("the shop", "on_shop_click"),
        WalkStep::shows("the shop", "ShopLayer"),
        homeButton(),
        home(),
        bottomButton("the team", "on_team_click"),
        WalkStep::shows("the team", kTeam),
        WalkStep::read("the team's command", {kCommand, kFightPower}).within(kTeam),
        // A new role's team is its captain alone: a seeded card goes
        // into the formation's first empty slot, from the team picker, which
        // closes when the switch goes through; the slot then holds it, its
        // remove button showing.
        created(WalkStep::press("open the picker of an empty slot", "on_select_team_1_click").within(kFormation)),
        created(WalkStep::press("add a seeded card", "on_select_click").within(kRow).where(kCardName, kAddedName)),
        created(WalkStep::gone("the picker is closed", kTeamPicker)),
        WalkStep::waitFor("the formation's first slot holds a card", {kPortrait})
            .within(kFormation)
            .where(kFirstSlotRemove),
        WalkStep::read("the team's command with the card", {kCommand}).within(kTeam),
        // The page after the captain's shows the added card.
        WalkStep::swipe("turn to the next page", {0.8f, kSwipeHeight}, {0.2f, kSwipeHeight}).within(kTeam),
        WalkStep::read("the card on the next page", {kCardLevel}).within(kCardPanel).where(kCardLevel, kAddedLevel),
        // The captain (place 1) and the added card (place 0) swap places in
        // the editor; the next run swaps them back. The editor closes when
        // the server takes the places.
        WalkStep::press("open the formation editor", "on_edit_team_click").within(kFormation),
        WalkStep::waitFor("the editor's portraits show", {kPortrait}).within(kEditor),
        WalkStep::drag("drag the portrait of place 1 onto place 0", kSecondPlace, kFirstPlace).within(kEditor),
        WalkStep::press("save the formation", "on_done_click").within(kEditor),
        WalkStep::gone("the editor is closed", kEditor),
        // The seeded weapon on the added card, from its weapon slot (the
        // panel's fourth) and the slot's switch list, which closes on the
        // reply; its attack shows as the card's bonus on every run after.
        created(WalkStep::press("open the weapon slot", "on_select_equip_4_click").within(kCardPanel)),
        created(WalkStep::press("wear the weapon", "on_select_click").within(kSwitchRow)),
        created(WalkStep::gone("the switch list is closed", kSwitchList)),
        WalkStep::read("the attack the weapon adds", {kAttackBonus})
            .within(kCardPanel)
            .where(kAttackBonus, kWeaponBonus),
        homeButton(),
        home(),
        // The top bar's popups; a minute counted down on the role detail.
        topButton("the role detail", "on_info_click"),
        WalkStep::shows("the role detail", kRoleDetail),
        WalkStep::read("the stamina count-down", kStaminaCountDown).within(kRoleDetail),
        WalkStep::run("a minute on the role detail", 60),
        WalkStep::read("the stamina count-down a minute later", kStaminaCountDown).within(kRoleDetail),
        close("the role detail", kRoleDetail),
        closed("the role detail", kRoleDetail),
        topButton("the activity purchase", "on_recharge_click"),
        WalkStep::shows("the activity purchase", "ShopAcitityLayer"),
        cancel("the activity purchase", "ShopAcitityLayer"),
        closed("the activity purchase", "ShopAcitityLayer"),
        topButton("the stamina purchase", "on_addStamina_click"),
        WalkStep::shows("the stamina purchase", "ShopStaminaLayer"),
        // A new role buys the stamina (the popup closes on the purchase);
        // a role of an earlier run cancels, keeping its diamonds.
        created(WalkStep::press(DemoWalk::kStaminaBought, "on_one_button_click").within("ShopStaminaLayer")),
        cancel("the stamina purchase", "ShopStaminaLayer").onlyIfShown("ShopStaminaLayer"),
        closed("the stamina purchase", "ShopStaminaLayer"),
        // The walk ends on the home page with both bars.
        home(),
        WalkStep::shows("the top bar", kTopBar),
        WalkStep::shows("the bottom bar", kBottomBar),
    };
}
