// The arena and friend screens played end to end by the scripts of tools/play, against the real
// local servers over HTTP, with two players taking turns on one game: A and B register, A invites
// B, B accepts, A fights B's army, both see each other, A deletes B; and a lone player's arena.
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "LoginFixture.h"
#include "battle/BattleGlobal.h"
#include "engine/ListView.h"
#include "engine/TextAtlas.h"
#include "engine/sdl/OffscreenView.h"
#include "net/ServerApi.h"
#include "presentation/KVUtilsArmature.h"
#include "screens/CompetitiveScene.h"
#include "screens/EmailScene.h"
#include "screens/FriendList.h"
#include "screens/FriendScene.h"
#include "screens/GeneralInputLayer.h"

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

    // Registers an account through the login windows, enters the main menu and takes a nick name.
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
        GeneralInputLayer* name = GeneralInputLayer::create(GeneralInputLayer::INPUT_NICK_NAME);
        running()->addChild(name, GeneralInputLayer::WINDOW_Z_ORDER);
        playLines("wait 20\ntype TextField_Input " + nick + "\ntap Button_Sure\nwait 20\n");
        ASSERT_EQ(pool.nickName, nick) << ::testing::PrintToString(messages());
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
    // What the result screen sends for the battle just shown, then the way back to a screen.
    void reportResult(int result, int fightType) {
        BattleGlobal& global = BattleGlobal::instance();
        DataPool& pool = DataPool::instance();
        httplib::Client client("127.0.0.1", servers->gamePort());
        auto res = client.Post("/quorvgameserver/htdocs/reportPvpResult.php",
                               "user_id=" + std::to_string(pool.userId) + "&cur_token=" + pool.curToken +
                                   "&enemy_id=" + std::to_string(global.enemyPlayerId) + "&fight_result=" +
                                   std::to_string(result) + "&fight_type=" + std::to_string(fightType),
                               "application/x-www-form-urlencoded");
        ASSERT_TRUE(res);
        EXPECT_EQ(res->body.find("error_msg"), std::string::npos) << res->body;
        global.AfterEndGame();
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

    enterGame("alda", "Alda");
    FriendScene* screen = show<FriendScene>(en_FriendScene);
    ASSERT_NE(screen, nullptr);
    playFile("friends_invite.txt");
    EXPECT_EQ(messages(), std::vector<std::string>{});
    EXPECT_EQ(friendNames(screen), std::vector<std::string>{});

    enterGame("brom", "Brom");
    screen = show<FriendScene>(en_FriendScene);
    playFile("friends_accept.txt");
    look("friends_brom");
    EXPECT_EQ(friendNames(screen), std::vector<std::string>{"Alda"});

    enterGame("alda", "Alda");
    screen = show<FriendScene>(en_FriendScene);
    EXPECT_EQ(friendNames(screen), std::vector<std::string>{"Brom"});
    look("friends_alda");
    playFile("friends_fight.txt");
    EXPECT_EQ(BattleGlobal::instance().fightMode, BattleGlobal::FIGHT_FRIEND);
    EXPECT_NE(BattleGlobal::instance().enemyPlayerId, alda);
    EXPECT_EQ(BattleGlobal::instance().myArmyNumber, 2);
    EXPECT_EQ(BattleGlobal::instance().otherArmyNumber, 1);
    EXPECT_EQ(DataPool::instance().gameProgress->currentSelectedArmy, 2);
    reportResult(ServerApi::FIGHT_VICTORY, ServerApi::FIGHT_TYPE_FRIEND);

    screen = show<FriendScene>(en_FriendScene);
    playFile("friends_delete.txt");
    EXPECT_EQ(friendNames(screen), std::vector<std::string>{});
    enterGame("brom", "Brom");
    screen = show<FriendScene>(en_FriendScene);
    EXPECT_EQ(friendNames(screen), std::vector<std::string>{});

    // Brom heard of the friendship by mail.
    EmailScene* mail = show<EmailScene>(en_EmailScene);
    ASSERT_NE(mail, nullptr);
    EXPECT_GE(mail->getListView()->getItems().size(), 1u);
    look("mail_brom");
}

TEST_F(SocialPlayTest, ALonePlayersThreeArenaMatchesAgreeWithTheRecordShown) {
    enterGame("solo", "Solo");
    const int results[] = {ServerApi::FIGHT_VICTORY, ServerApi::FIGHT_DEFEAT, ServerApi::FIGHT_VICTORY};
    for (int result : results) {
        CompetitiveScene* arena = show<CompetitiveScene>(en_CompetitiveScene);
        ASSERT_NE(arena, nullptr);
        playFile("arena_match.txt");
        EXPECT_EQ(BattleGlobal::instance().fightMode, BattleGlobal::FIGHT_ARENA);
        EXPECT_GT(BattleGlobal::instance().enemyPlayerId, 0);
        reportResult(result, ServerApi::FIGHT_TYPE_ARENA);
    }
    CompetitiveScene* arena = show<CompetitiveScene>(en_CompetitiveScene);
    ASSERT_NE(arena, nullptr);
    engine::Widget* root = arena->getRoot();
    EXPECT_EQ(atlasText(root, "AtlasLabel_WinCount"), "2");
    EXPECT_EQ(atlasText(root, "AtlasLabel_LoseCount"), "1");
    EXPECT_EQ(atlasText(root, "AtlasLabel_DogfallCount"), "0");
    EXPECT_EQ(atlasText(root, "AtlasLabel_Middle"), "1");
    look("arena_record");
    playLines("tap Button_MatchOrFight\nwait widget Label_RightName\nwait 30\n");
    look("arena_matched");
}
