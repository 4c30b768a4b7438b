// The arena and friend screens played end to end by the scripts of tools/play, against the real
// local servers over HTTP, with two players taking turns on one game: A and B register, A invites
// B, B accepts, A fights B's army, both see each other, A deletes B; and a lone player's arena.
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "LoginFixture.h"
#include "battle/BattleGlobal.h"
#include "definitions/ModelEquipement.h"
#include "engine/ListView.h"
#include "engine/TextAtlas.h"
#include "engine/sdl/OffscreenView.h"
#include "model/MetaCollection.h"
#include "model/MetaEquipement.h"
#include "net/ServerApi.h"
#include "platform/CZPSDK_Alllistener.h"
#include "platform/ChannelSdk.h"
#include "platform/DesktopChannelSdk.h"
#include "figures/FigureSheets.h"
#include "figures/KVUtilsArmature.h"
#include "screens/ActiveRankLayer.h"
#include "screens/ActiveScene.h"
#include "screens/CompetitiveScene.h"
#include "screens/DogfallLayer.h"
#include "screens/EmailScene.h"
#include "screens/FriendList.h"
#include "screens/FriendScene.h"
#include "screens/GeneralInputLayer.h"
#include "screens/GiftPackageScene.h"
#include "screens/LineupLayer.h"
#include "screens/LoseLayer.h"
#include "screens/PackageInfoLayer.h"
#include "screens/RechargeLayer.h"
#include "screens/ShopScene.h"
#include "screens/WinLayer.h"

namespace {

std::string readScript(const std::string& name) {
    std::ifstream in(std::string(KV_SOURCE_DIR) + "/tools/play/" + name);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace

class SocialPlayTest : public LoginTest {
protected:
    // The battles started here leave the shared figure cache filled, as a game would.
    static void TearDownTestSuite() { KVUtils::Armature_Uninstall(); }
    void SetUp() override {
        LoginTest::SetUp();
        KVUtils::LoadFigureSheets();  // what the loading screen does before the first battle
    }

    // Plays a script line by line, letting every request it starts be answered before the next
    // line: frames run faster than a server answers.
    void playLines(const std::string& text) {
        std::istringstream lines(text);
        std::string line;
        int number = 0;
        while (std::getline(lines, line)) {
            ++number;
            engine::InputScript script;
            std::string error;
            ASSERT_TRUE(script.parse(line, &error)) << number << ": " << error;
            engine::InputScriptRunner runner(script);
            runner.setSceneIdSource(
                [] { return static_cast<int>(SceneManager::getInstance()->getCurrentSceneId()); });
            runner.setShotTaker(
                [this](const std::string& file, std::string& fault) { return shot(file, fault); });
            ASSERT_TRUE(runner.run(&error)) << "line " << number << " (" << line << "): " << error;
            ASSERT_TRUE(waitForAnswers());
            step(2);
        }
    }
    void playFile(const std::string& name) {
        SCOPED_TRACE(name);
        playLines(readScript(name));
    }
    bool shot(const std::string& file, std::string& fault) {
        if (!view) view = std::make_unique<engine::OffscreenView>();
        view->draw(*running());
        return view->savePng(file, &fault);
    }
    // Writes the screen as it stands; kept in $KV_SHOT_DIR when set, for a person to look at.
    void look(const std::string& name) {
        const char* keep = std::getenv("KV_SHOT_DIR");
        const std::string file = (keep ? std::string(keep) : folder.path()) + "/" + name + ".png";
        std::string fault;
        EXPECT_TRUE(shot(file, fault)) << fault;
    }

    // Registers an account through the login windows and enters the main menu; a new player names
    // himself in the menu's nick-name window.
    void enterGame(const std::string& account, const std::string& nick) {
        DataPool& pool = DataPool::instance();
        pool.userId = -1;
        pool.loggedIn = false;
        pool.loginStateChanged = false;
        ASSERT_TRUE(showStartScreen());
        playLines(
            "tap Button_Login\nwait 20\ntap Button_Register\nwait 20\ntype TextField_AccountInput " +
            account +
            "\ntype TextField_PasswordInput secret-word\ntype TextField_PasswordTwiceInput secret-word\n"
            "tap Button_Register\nwait widget Button_Start\nwait 20\ntap Button_Start\nwait scene 4\nwait "
            "60\n");
        if (pool.nickName.empty())
            playLines("wait widget TextField_Input\ntype TextField_Input " + nick +
                      "\ntap Button_Sure\nwait 30\n");
        ASSERT_EQ(pool.nickName, nick) << ::testing::PrintToString(messages());
    }
    // From the main menu through its button to a screen.
    template <class T>
    T* open(const char* menuButton, EnumSceneType id) {
        playLines(std::string("tap ") + menuButton + "\nwait scene " + std::to_string(id) + "\nwait 10\n");
        EXPECT_TRUE(waitForAnswers());
        step(2);
        for (engine::Node* child : running()->getChildren())
            if (auto* screen = dynamic_cast<T*>(child)) return screen;
        return nullptr;
    }
    template <class T>
    T* show(EnumSceneType id) {
        SceneManager::getInstance()->changeScene(id);
        step(2);
        EXPECT_TRUE(waitForAnswers());
        step(2);
        for (engine::Node* child : running()->getChildren())
            if (auto* screen = dynamic_cast<T*>(child)) return screen;
        return nullptr;
    }
    // The names of the friend lines shown.
    std::vector<std::string> friendNames(FriendScene* screen) {
        std::vector<std::string> names;
        for (engine::Widget* line : screen->getFriendList()->getListView()->getItems())
            if (auto* label = dynamic_cast<engine::Text*>(line->findWidget("Label_Name")))
                names.push_back(label->getString());
        return names;
    }
    static int resultShown(engine::Node* node) {
        if (dynamic_cast<WinLayer*>(node)) return ServerApi::FIGHT_VICTORY;
        if (dynamic_cast<LoseLayer*>(node)) return ServerApi::FIGHT_DEFEAT;
        if (dynamic_cast<DogfallLayer*>(node)) return ServerApi::FIGHT_DRAW;
        for (engine::Node* child : node->getChildren())
            if (int r = resultShown(child)) return r;
        return 0;
    }
    // Declares war, lets the battle be decided, and closes the result screen, which reported the
    // result. Which result it was: 1 victory, 2 defeat, 3 draw.
    int fightToTheEnd() {
        playLines("tap Button_MakeWar\nwait widget Button_Close 300\nwait 40\n");
        const int result = resultShown(running());
        EXPECT_EQ(messages(), std::vector<std::string>{}) << "the result was refused";
        playLines("tap Button_Close\nwait 10\n");
        return result;
    }
    // The quantities of the player's collection, by definition id.
    static std::map<int, int> collection() {
        std::map<int, int> out;
        for (const auto& item : DataPool::instance().gameProgress->GetCollection()->items)
            if (item->quantity > 0) out[item->definition->id] += item->quantity;
        return out;
    }
    template <class T>
    static T* find(engine::Node* node) {
        if (auto* t = dynamic_cast<T*>(node)) return t;
        for (engine::Node* child : node->getChildren())
            if (T* t = find<T>(child)) return t;
        return nullptr;
    }
    static std::string atlasText(engine::Widget* root, const char* name) {
        auto* a = dynamic_cast<engine::TextAtlas*>(root->findWidget(name));
        return a ? a->getString() : "<none>";
    }

    std::unique_ptr<engine::OffscreenView> view;
};

TEST_F(SocialPlayTest, TwoPlayersBefriendFightAndPartThroughTheFriendScreen) {
    enterGame("alda", "Alda");
    const int alda = DataPool::instance().userId;
    enterGame("brom", "Brom");
    const int brom = DataPool::instance().userId;

    enterGame("alda", "Alda");
    FriendScene* screen = open<FriendScene>("Button_Friend", en_FriendScene);
    ASSERT_NE(screen, nullptr);
    const std::string invitation = readScript("friends_invite.txt");
    const std::size_t sure = invitation.find("tap Button_Sure");
    ASSERT_NE(sure, std::string::npos);
    playLines(invitation.substr(0, sure));
    look("friends_invite");
    playLines(invitation.substr(sure));
    EXPECT_EQ(messages(), std::vector<std::string>{});
    EXPECT_EQ(friendNames(screen), std::vector<std::string>{});

    enterGame("brom", "Brom");
    screen = open<FriendScene>("Button_Friend", en_FriendScene);
    ASSERT_NE(screen, nullptr);
    playFile("friends_accept.txt");
    look("friends_brom");
    EXPECT_EQ(friendNames(screen), std::vector<std::string>{"Alda"});

    enterGame("alda", "Alda");
    screen = open<FriendScene>("Button_Friend", en_FriendScene);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(friendNames(screen), std::vector<std::string>{"Brom"});
    look("friends_alda");
    // The line-up opens and closes without a fight.
    playLines("tap Button_Fight\nwait 40\n");
    ASSERT_NE(find<LineupLayer>(running()), nullptr);
    look("lineup");
    playLines("tap Button_Cancel\nwait 40\n");
    EXPECT_EQ(find<LineupLayer>(running()), nullptr);
    playFile("friends_fight.txt");
    BattleGlobal& global = BattleGlobal::instance();
    EXPECT_EQ(global.fightMode, BattleGlobal::FIGHT_FRIEND);
    EXPECT_EQ(global.enemyPlayerId, brom);
    EXPECT_EQ(global.myArmyNumber, 2);
    EXPECT_EQ(global.otherArmyNumber, 1);
    EXPECT_EQ(DataPool::instance().gameProgress->currentSelectedArmy, 2);
    EXPECT_NE(fightToTheEnd(), 0);
    // Closing the result goes back to the friend list, where the fight was chosen.
    EXPECT_EQ(SceneManager::getInstance()->getCurrentSceneId(), en_FriendScene);

    SceneManager::getInstance()->changeScene(en_MainMenuScene);
    step(2);
    screen = open<FriendScene>("Button_Friend", en_FriendScene);
    ASSERT_NE(screen, nullptr);
    const std::string deletion = readScript("friends_delete.txt");
    const std::size_t confirm = deletion.find("tap Button_Confirm");
    ASSERT_NE(confirm, std::string::npos);
    playLines(deletion.substr(0, confirm));
    look("friends_delete_question");
    playLines(deletion.substr(confirm));
    EXPECT_EQ(friendNames(screen), std::vector<std::string>{});
    enterGame("brom", "Brom");
    screen = open<FriendScene>("Button_Friend", en_FriendScene);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(friendNames(screen), std::vector<std::string>{});
    EXPECT_NE(alda, brom);

    enterGame("alda", "Alda");
    EmailScene* mail = open<EmailScene>("Button_Email", en_EmailScene);
    ASSERT_NE(mail, nullptr);
    // The welcome mail, and Brom's acceptance.
    EXPECT_EQ(mail->getListView()->getItems().size(), 2u);
    look("mail_alda");
}

TEST_F(SocialPlayTest, ALonePlayersThreeArenaMatchesAgreeWithTheRecordShown) {
    enterGame("solo", "Solo");
    int counts[4] = {0, 0, 0, 0};
    for (int fight = 0; fight < 3; ++fight) {
        SceneManager::getInstance()->changeScene(en_MainMenuScene);
        step(2);
        CompetitiveScene* arena = open<CompetitiveScene>("Button_Competitive", en_CompetitiveScene);
        ASSERT_NE(arena, nullptr);
        playFile("arena_match.txt");
        EXPECT_EQ(BattleGlobal::instance().fightMode, BattleGlobal::FIGHT_ARENA);
        EXPECT_GT(BattleGlobal::instance().enemyPlayerId, 0);
        const int result = fightToTheEnd();
        ASSERT_GE(result, 1);
        ++counts[result];
        // Closing the result goes back to the arena.
        EXPECT_EQ(SceneManager::getInstance()->getCurrentSceneId(), en_CompetitiveScene);
    }
    SceneManager::getInstance()->changeScene(en_MainMenuScene);
    step(2);
    CompetitiveScene* arena = open<CompetitiveScene>("Button_Competitive", en_CompetitiveScene);
    ASSERT_NE(arena, nullptr);
    engine::Widget* root = arena->getRoot();
    EXPECT_EQ(atlasText(root, "AtlasLabel_WinCount"), std::to_string(counts[1]));
    EXPECT_EQ(atlasText(root, "AtlasLabel_LoseCount"), std::to_string(counts[2]));
    EXPECT_EQ(atlasText(root, "AtlasLabel_DogfallCount"), std::to_string(counts[3]));
    EXPECT_EQ(atlasText(root, "AtlasLabel_Middle"), "1");  // a level takes a full bar of ten
    look("arena_record");
    playLines("tap Button_MatchOrFight\nwait widget Label_RightName\nwait 30\n");
    look("arena_matched");
}

TEST_F(SocialPlayTest, APackBoughtWithTheStarterGoldJoinsTheCollectionAndTheNextOneIsRefused) {
    enterGame("trader", "Trader");
    DataPool& pool = DataPool::instance();
    ASSERT_EQ(pool.golds, 2000);
    const std::map<int, int> before = collection();
    ShopScene* shop = open<ShopScene>("Button_Shop", en_ShopScene);
    ASSERT_NE(shop, nullptr);
    look("shop");

    // The first pack, up to its result window.
    const std::string script = readScript("shop_buy_pack.txt");
    const std::size_t rest = script.find("tap Button_Sure");
    ASSERT_NE(rest, std::string::npos);
    playLines(script.substr(0, rest));
    PackageInfoLayer* result = find<PackageInfoLayer>(running());
    ASSERT_NE(result, nullptr);
    look("shop_result");
    std::map<int, int> received;
    int pieces = 0;
    for (engine::Widget* line : result->getListView()->getItems())
        for (engine::Node* child : line->getChildren())
            if (auto* slot = dynamic_cast<engine::Widget*>(child); slot && slot->isVisible()) {
                const int count = std::atoi(atlasText(slot, "AtlasLabel_quantity").c_str());
                received[slot->getTag()] += count;
                pieces += count;
            }
    EXPECT_EQ(pieces, 5);  // four common pieces and one uncommon
    std::map<int, int> expected = before;
    for (const auto& [id, count] : received) expected[id] += count;
    EXPECT_EQ(collection(), expected);
    EXPECT_EQ(pool.golds, 1000);

    // The rest of the script: the second pack costs more than is left.
    playLines(script.substr(rest));
    EXPECT_EQ(messages(), std::vector<std::string>{"Not enough gold."});
    look("shop_refused");
    EXPECT_EQ(pool.golds, 1000);
    EXPECT_EQ(collection(), expected);

    // A fresh login reads the same back from the server.
    enterGame("trader", "Trader");
    EXPECT_EQ(pool.golds, 1000);
    EXPECT_EQ(collection(), expected);
}

TEST_F(SocialPlayTest, TheOtherWindowsOpenFromTheirButtons) {
    enterGame("tourist", "Tourist");
    // The recharge window, and one offer through the channel's payment.
    ShopScene* shop = open<ShopScene>("Button_Shop", en_ShopScene);
    ASSERT_NE(shop, nullptr);
    auto* channel = dynamic_cast<platform::DesktopChannelSdk*>(&platform::ChannelSdk::instance());
    ASSERT_NE(channel, nullptr);
    const std::size_t paymentsBefore = channel->payments().size();
    // What the game's start-up gives the channel: who is logged in, and the texts.
    platform::ChannelGameHooks& hooks = CZPSDK_Alllistener::gameHooks();
    hooks.userId = [] { return DataPool::instance().userId; };
    hooks.getMsg = [](const std::string& id) { return KV_TextFactory::GetMsg(id); };
    playLines("tap Button_Recharge\nwait 30\n");
    RechargeLayer* recharge = find<RechargeLayer>(running());
    ASSERT_NE(recharge, nullptr);
    EXPECT_EQ(recharge->getListView()->getItems().size(), 2u);
    look("recharge");
    playLines("tap 308 345\nwait 30\n");  // the first offer
    ASSERT_EQ(channel->payments().size(), paymentsBefore + 1) << ::testing::PrintToString(messages());
    EXPECT_EQ(channel->payments().back().price, RechargeLayer::OFFER_DIAMONDS[0]);
    // The channel's notice of the payment never comes here, so the sync gives up and says so.
    playLines("wait 60\n");
    EXPECT_EQ(messages(), std::vector<std::string>{text("ID_MSG_NET_ERR")});
    playLines("tap 568 600\nwait 30\ntap Button_Close\nwait 40\n");
    EXPECT_EQ(find<RechargeLayer>(running()), nullptr);

    // The events and their windows.
    SceneManager::getInstance()->changeScene(en_MainMenuScene);
    step(2);
    ActiveScene* events = open<ActiveScene>("Button_Active", en_ActiveScene);
    ASSERT_NE(events, nullptr);
    look("events_none");
    playLines("tap 190 420\nwait 10\n");  // the first event
    look("events_one");
    playLines("tap Button_PaiHangBang\nwait 30\n");
    ASSERT_NE(find<ActiveRankLayer>(running()), nullptr);
    look("events_ranking");
    playLines("tap 40 600\nwait 30\ntap Button_ChaKanDiQing\nwait 30\n");
    look("events_enemy");
    playLines("tap 40 600\nwait 30\n");
    events->onClickActive(events->getButton(2));
    step(5);
    look("events_three");
    events->onClickActive(events->getButton(3));
    step(5);
    look("events_four");

    // The gift screen, reached by its scene id only.
    SceneManager::getInstance()->changeScene(en_GiftPackageScene);
    step(30);
    ASSERT_NE(find<GiftPackageScene>(running()), nullptr);
    look("gifts");
}
