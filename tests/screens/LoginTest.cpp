/*
 * Plays the login from the start screen to the main menu and checks what is shown, what identity
 * DataPool holds and what stays on the device. There are two stages: an account step, by device
 * id, window or channel, yields userId and password, and the game login then uses them to get
 * curToken, after which the collection is fetched and the menu opens. Some tests make a server
 * unreachable to stop the chain at a chosen stage, and StandInLoginTest gives written answers so
 * that exact values can be compared. DataPool and UserDefault are singletons, so what one step
 * stores is seen by the next.
 */
#include "LoginFixture.h"
#include "app/AppDelegate.h"
#include "engine/TextField.h"
#include "net/LoginStorage.h"
#include "platform/CZPSDK_Alllistener.h"
#include "screens/LoginInputLayer.h"
#include "screens/PublicTopLayer.h"
#include "screens/RegisterInputLayer.h"
#include "server/Answers.h"

namespace {

// Adds up quantities rather than counting different items. An empty collection gives 0, so a
// result above 0 tells that the collection has arrived and been read.
int ownedPieces() {
    int n = 0;
    for (const auto& item : DataPool::instance().gameProgress->GetCollection()->items) n += item->quantity;
    return n;
}

// ---- device login ----------------------------------------------------------------------------

TEST_F(LoginTest, DeviceLoginKeepsTheDeviceIdFromTheFirstStartAndEndsOnTheMainMenu) {
    ASSERT_NE(showStartScreenWithoutIdentity(), nullptr);
    std::string error;
    // One tap runs the whole chain of device login, game login and collection fetch. Waiting for
    // the main menu therefore covers all of them, and the values checked below are final.
    ASSERT_TRUE(play("tap Button_Start", &error)) << error;
    ASSERT_TRUE(waitForScene(en_MainMenuScene));
    DataPool& pool = DataPool::instance();
    const int32_t first = pool.userId;
    EXPECT_GT(first, 0);
    // The count of platform reads is compared again after the second start, where it must still be
    // 1.
    EXPECT_EQ(deviceId->reads, 1);
    EXPECT_EQ(engine::UserDefault::instance().getStringForKey("dev_id"), deviceId->id);
    EXPECT_EQ(pool.password.size(), 32u);  // the server's one-time password for the game login
    // The local game server's new player: 2000 gold, 100 diamonds, full stamina of 100, 300 s a point.
    EXPECT_EQ(pool.golds, 2000);
    EXPECT_EQ(pool.money, 100);
    EXPECT_EQ(pool.maxStamina, 100);
    EXPECT_EQ(pool.staminaRestoreTime, 300);
    EXPECT_EQ(pool.loginDay, 1);
    // The token comes from the game login, not from the account step, so a filled one shows that
    // the second stage went through.
    EXPECT_FALSE(pool.curToken.empty());
    EXPECT_TRUE(pool.staminaTimerOn);
    EXPECT_GT(ownedPieces(), 0);  // the starter collection arrived
    EXPECT_NE(analyticsLog().find("login " + std::to_string(first)), std::string::npos);
    EXPECT_TRUE(messages().empty());

    // The second start uses the kept id without asking the platform, and finds the same account.
    deviceId->id = "a-different-id-the-platform-would-give-now";
    // Without this reset the final comparison with the first id would pass on the old value even
    // if no second login took place.
    pool.userId = -1;
    ASSERT_NE(showStartScreenWithoutIdentity(), nullptr);
    ASSERT_TRUE(play("tap Button_Start", &error)) << error;
    ASSERT_TRUE(waitForScene(en_MainMenuScene));
    EXPECT_EQ(deviceId->reads, 1);
    EXPECT_EQ(pool.userId, first);
}

TEST_F(LoginTest, FailedDeviceLoginShowsWhyAndKeepsNoIdentity) {
    // Each row breaks one thing in arrange, then names the one message expected and what dev_id
    // must hold afterwards. An empty keptDevId means that nothing was stored.
    struct Case {
        const char* what;
        std::function<void()> arrange;
        std::string shown;
        std::string keptDevId;
    };
    // The control character makes the account server refuse the id as malformed. Because the id is
    // put into the store beforehand, the row also shows that a refusal leaves a kept id in place.
    const std::string control = std::string("dev") + '\x01' + "id";
    // The first row copies deviceId->id while the table is built, before any arrange has run. The
    // row that empties the id has to stay last, because the loop does not give the id back.
    const Case cases[] = {
        {"no answer", [this] { accountServerGone(); }, text("ID_MSG_NET_ERR"), deviceId->id},
        {"refused", [&] { engine::UserDefault::instance().setStringForKey("dev_id", control); },
         server::Answers::kMalformed, control},
        // Devices without an id would all share the account of the empty name.
        {"no device id", [this] { deviceId->id = ""; }, text("ID_MSG_NET_ERR"), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Undoes what the row before left behind: the account server can be reached again and no
        // id is stored. It has to come before arrange, which may change either of the two.
        ServerSettings::instance().setAccountUrl(servers->accountBaseUrl());
        engine::UserDefault::instance().deleteValueForKey("dev_id");
        c.arrange();
        ASSERT_NE(showStartScreenWithoutIdentity(), nullptr);
        ASSERT_TRUE(play("tap Button_Start"));
        ASSERT_TRUE(waitForAnswers());
        // Gives the screens two more frames after the answers, so that a message window they bring
        // is up before it is looked for.
        step(2);
        // Comparing with a list of one text also rules out a second window for the same failure.
        EXPECT_EQ(messages(), std::vector<std::string>{c.shown});
        EXPECT_EQ(DataPool::instance().userId, -1);
        EXPECT_EQ(engine::UserDefault::instance().getStringForKey("dev_id"), c.keptDevId);
        EXPECT_EQ(SceneManager::getInstance()->getCurrentSceneId(), en_StartGameScene);
    }
}

// ---- login and registration windows ------------------------------------------------------------

TEST_F(LoginTest, RegistrationKeepsTheIdentityAndTheStartButtonThenLogsIntoTheGame) {
    ASSERT_NE(showStartScreen(), nullptr);
    // The start button stays hidden here until an account step succeeds. The script below relies
    // on that when it waits for Button_Start as the sign that the registration has gone through.
    EXPECT_EQ(engine::InputScriptRunner::findVisibleWidget(running(), "Button_Start"), nullptr);
    std::string error;
    // Button_Register is tapped twice: in the login window it opens the registration window, and
    // there it sends the form. The password contains & and =, which have a meaning of their own in
    // form-encoded data, so it also exercises the escaping.
    ASSERT_TRUE(
        play("tap Button_Login\nwait 20\ntap Button_Register\nwait 20\n"
             "type TextField_AccountInput wanderer\n"
             "type TextField_PasswordInput pass&word=1\n"
             "type TextField_PasswordTwiceInput pass&word=1\n"
             "tap Button_Register\n"
             "wait widget Button_Start\nwait 20\n",
             &error))
        << error;
    DataPool& pool = DataPool::instance();
    EXPECT_GT(pool.userId, 0);
    EXPECT_EQ(pool.password, "pass&word=1");
    EXPECT_TRUE(pool.loggedIn);
    // The window closed, and the main menu waits for the start button.
    EXPECT_TRUE(layersOf<RegisterInputLayer>(running()).empty());
    EXPECT_TRUE(layersOf<LoginInputLayer>(running()).empty());
    EXPECT_EQ(SceneManager::getInstance()->getCurrentSceneId(), en_StartGameScene);
    // Registration fills userId and password but must not start the game login by itself, so there
    // is no token until the start button is tapped.
    EXPECT_TRUE(pool.curToken.empty());
    // The name in the plain store, the password only in protected storage.
    engine::UserDefault& prefs = engine::UserDefault::instance();
    EXPECT_EQ(prefs.getStringForKey("account"), "wanderer");
    EXPECT_FALSE(prefs.hasKey("password"));
    std::string kept;
    // The read has to report Done as well as give the text; the text alone would not tell a
    // missing entry from a failed read.
    EXPECT_EQ(secrets->read("password", kept), platform::SecretResult::Done);
    EXPECT_EQ(kept, "pass&word=1");
    EXPECT_NE(analyticsLog().find("login " + std::to_string(pool.userId)), std::string::npos);

    ASSERT_TRUE(play("tap Button_Start", &error)) << error;
    ASSERT_TRUE(waitForScene(en_MainMenuScene));
    EXPECT_FALSE(pool.curToken.empty());

    // The next login window starts with the kept login, the password masked.
    ASSERT_NE(showStartScreen(), nullptr);
    LoginInputLayer* window = openWindow<LoginInputLayer>();
    EXPECT_EQ(window->getAccountField()->getString(), "wanderer");
    EXPECT_EQ(window->getPasswordField()->getString(), "pass&word=1");
    // One star for each of the 11 characters. getString still returns the real text, so the mask
    // affects the display only and the kept password can be sent again.
    EXPECT_EQ(window->getPasswordField()->getDisplayedText(), "***********");
}

TEST_F(LoginTest, WindowLoginOutcomes) {
    // The account must exist before the loop, so that the same name is refused with one password
    // and accepted with the other.
    ASSERT_TRUE(knownAccount("ann", "right"));
    struct Case {
        const char* what;
        const char* account;
        const char* password;
        bool serverGone;
        std::string shown;  // empty: success
    };
    // The success row comes last because it stores the account name, while the failure rows expect
    // that key to be absent.
    const Case cases[] = {
        {"empty password", "ann", "", false, text("ID_MSG_NO_NAME_OR_PASS")},
        {"empty name", "", "right", false, text("ID_MSG_NO_NAME_OR_PASS")},
        {"no answer", "ann", "right", true, text("ID_MSG_NET_ERR")},
        {"refused", "ann", "wrong", false, "The account name is taken or the password is wrong."},
        {"success", "ann", "right", false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(submitInWindow<LoginInputLayer>(c.account, c.password, c.serverGone, "Button_Login"));
        // An empty expected text marks the success row, which must show no message at all and
        // close the window.
        if (c.shown.empty()) {
            EXPECT_GT(DataPool::instance().userId, 0);
            EXPECT_TRUE(messages().empty());
            EXPECT_TRUE(layersOf<LoginInputLayer>(running()).empty());
            EXPECT_EQ(engine::UserDefault::instance().getStringForKey("account"), "ann");
            // A window login stops at the start screen, as registration does; the game login waits
            // for the start button.
            EXPECT_EQ(SceneManager::getInstance()->getCurrentSceneId(), en_StartGameScene);
        } else {
            EXPECT_EQ(messages(), std::vector<std::string>{c.shown});
            EXPECT_EQ(DataPool::instance().userId, -1);
            // The window stays open under its message, and nothing was kept.
            EXPECT_EQ(layersOf<LoginInputLayer>(running()).size(), 1u);
            EXPECT_FALSE(engine::UserDefault::instance().hasKey("account"));
            EXPECT_EQ(secrets->size(), 0u);
        }
    }
}

TEST_F(LoginTest, RegistrationFailuresShowWhyAndKeepTheWindow) {
    // This password differs from the one sent below, so the taken name cannot be matched by its
    // own password.
    ASSERT_TRUE(knownAccount("taken", "theirs"));
    struct Case {
        const char* what;
        const char* account;
        const char* password;
        bool serverGone;
        std::string shown;
    };
    const Case cases[] = {
        {"empty name", "", "mine", false, text("ID_MSG_NO_NAME_OR_PASS")},
        {"no answer", "newcomer", "mine", true, text("ID_MSG_NET_ERR")},
        {"name taken", "taken", "mine", false, "The account name is taken or the password is wrong."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(
            submitInWindow<RegisterInputLayer>(c.account, c.password, c.serverGone, "Button_Register"));
        EXPECT_EQ(messages(), std::vector<std::string>{c.shown});
        EXPECT_EQ(DataPool::instance().userId, -1);
        // No login took place, so the flag that reports a changed login state must stay down along
        // with the userId of -1.
        EXPECT_FALSE(DataPool::instance().loginStateChanged);
        EXPECT_EQ(layersOf<RegisterInputLayer>(running()).size(), 1u);
        EXPECT_FALSE(engine::UserDefault::instance().hasKey("account"));
    }
}

// ---- the channel ---------------------------------------------------------------------------------

TEST_F(LoginTest, ChannelLoginIsVerifiedThroughTheRequestChannelAndItsRefusalShown) {
    // The frame's hooks join the screens' ones, whichever comes first.
    AppDelegate app;
    app.applicationDidFinishLaunching();
    // Set after the launch call, so that the texts are English whatever language the launch may
    // have picked.
    Singleton<KV_TextFactory>::instance().SetLanguage(KV_TextFactory::LANGUAGE_EN);
    ASSERT_NE(showStartScreen(), nullptr);
    auto& channel = Singleton<CZPSDK_Alllistener>::instance();
    // Calls the listener directly, as the platform would after a channel login. The third argument
    // is the token, the only value that differs in the refused call further down.
    channel.onChannelLogin(OVUser("u-81", "Ann", "tok-1", "channel-7", "kv", "c-81", "label"));
    ASSERT_TRUE(waitForAnswers());
    step(2);
    DataPool& pool = DataPool::instance();
    EXPECT_GT(pool.userId, 0);
    EXPECT_FALSE(pool.password.empty());  // the account server's password for the game login
    // As after a window login, success brings up the start button and the player still has to tap
    // it.
    EXPECT_NE(engine::InputScriptRunner::findVisibleWidget(running(), "Button_Start"), nullptr);
    std::string error;
    ASSERT_TRUE(play("tap Button_Start", &error)) << error;
    ASSERT_TRUE(waitForScene(en_MainMenuScene));

    // An empty token is refused by the account server; its text reaches the message window.
    ASSERT_NE(showStartScreen(), nullptr);
    channel.onChannelLogin(OVUser("u-81", "Ann", "", "channel-7", "kv", "c-81", "label"));
    ASSERT_TRUE(waitForAnswers());
    step(2);
    // The text is the account server's own, passed on unchanged, unlike the local ID_MSG_NET_ERR
    // text used when no answer comes.
    EXPECT_EQ(messages(), std::vector<std::string>{server::Answers::kMalformed});
}

// ---- the password kept on the device -------------------------------------------------------------

TEST_F(LoginTest, PlainPasswordMovesToProtectedStorageOnlyWhenItIsKeptThere) {
    engine::UserDefault& prefs = engine::UserDefault::instance();
    prefs.setStringForKey("account", "wanderer");
    // A password in the plain store is the starting state that the login window has to deal with
    // when it opens.
    prefs.setStringForKey("password", "old-secret");

    // No protected storage: the plain value stays where it is, and the window shows no password.
    secrets->setAvailable(false);
    LoginInputLayer* window = openWindow<LoginInputLayer>();
    EXPECT_EQ(window->getAccountField()->getString(), "wanderer");
    EXPECT_EQ(window->getPasswordField()->getString(), "");
    EXPECT_EQ(prefs.getStringForKey("password"), "old-secret");

    secrets->setAvailable(true);
    // The move happens while a window opens, so a new one is needed: the window opened before has
    // already filled its field with an empty text.
    window = openWindow<LoginInputLayer>();
    EXPECT_EQ(window->getPasswordField()->getString(), "old-secret");
    // Together with the first half this fixes the rule that the plain copy goes only when the
    // protected one can be written. Deleting it regardless would lose the password on a device
    // without protected storage.
    EXPECT_FALSE(prefs.hasKey("password"));
    std::string kept;
    EXPECT_EQ(secrets->read("password", kept), platform::SecretResult::Done);
    EXPECT_EQ(kept, "old-secret");
}

TEST_F(LoginTest, WithoutProtectedStorageALoginKeepsNoPasswordAnywhere) {
    secrets->setAvailable(false);
    RegisterInputLayer* window = openWindow<RegisterInputLayer>();
    // Lets the window finish opening before its button is tapped, like the "wait 20" in the
    // scripts.
    step(20);
    window->getAccountField()->setString("wanderer");
    window->getPasswordField()->setString("secret");
    ASSERT_TRUE(play("tap Button_Register"));
    ASSERT_TRUE(waitForAnswers());
    // Missing storage must not make the registration fail; the password is simply not kept.
    EXPECT_GT(DataPool::instance().userId, 0);
    EXPECT_EQ(engine::UserDefault::instance().getStringForKey("account"), "wanderer");
    EXPECT_FALSE(engine::UserDefault::instance().hasKey("password"));
    // Switched on again before looking, so that an empty result means that nothing was written and
    // not that the storage could not be read.
    secrets->setAvailable(true);
    EXPECT_EQ(secrets->size(), 0u);
    // A window created now has working storage and still finds no password, neither there nor in
    // the plain store.
    EXPECT_EQ(LoginInputLayer::create()->getPasswordField()->getString(), "");
}

// ---- game login and collection -------------------------------------------------------------------

TEST_F(LoginTest, FailedGameLoginKeepsTheIdentitySoStartRepeatsOnlyTheGameLogin) {
    ASSERT_NE(showStartScreen(), nullptr);
    std::string error;
    ASSERT_TRUE(
        play("tap Button_Login\nwait 20\ntap Button_Register\nwait 20\n"
             "type TextField_AccountInput wanderer\ntype TextField_PasswordInput secret\n"
             "tap Button_Register\nwait widget Button_Start\nwait 20\n",
             &error))
        << error;
    const int32_t userId = DataPool::instance().userId;
    // The game server goes away only after the registration, so the account step has already
    // produced a real userId when the game login fails.
    gameServerGone();
    ASSERT_TRUE(play("tap Button_Start", &error)) << error;
    ASSERT_TRUE(waitForAnswers());
    step(2);
    EXPECT_EQ(messages(), std::vector<std::string>{text("ID_MSG_NET_ERR")});
    // The identity has to survive the failure, since the next tap on the start button builds on
    // it.
    EXPECT_EQ(DataPool::instance().userId, userId);
    EXPECT_EQ(SceneManager::getInstance()->getCurrentSceneId(), en_StartGameScene);

    // With the account server gone, only the game login can bring the player in.
    accountServerGone();
    ServerSettings::instance().setGameUrl(servers->gameBaseUrl());
    // The message of the failed login is still open, so Panel_Node is tapped before the start
    // button.
    ASSERT_TRUE(play("tap Panel_Node\nwait 20\ntap Button_Start", &error)) << error;
    ASSERT_TRUE(waitForScene(en_MainMenuScene));
    EXPECT_EQ(DataPool::instance().userId, userId);
    EXPECT_FALSE(DataPool::instance().curToken.empty());
}

TEST_F(LoginTest, GameLoginRefusedByTheServerShowsItsText) {
    ASSERT_NE(showStartScreen(), nullptr);
    DataPool::instance().userId = 777;  // an identity the game server does not know
    DataPool::instance().password = "whatever";
    // Starts the game login with the userId and password just set, with no account step before it.
    ListenerController::getInstance()->loginSuccess();
    ASSERT_TRUE(waitForAnswers());
    step(2);
    EXPECT_EQ(messages(), std::vector<std::string>{"The account or its password is not known."});
    // A refusal keeps the identity, too; the missing token and the stopped stamina timer are what
    // tell that the player is not in the game.
    EXPECT_EQ(DataPool::instance().userId, 777);
    EXPECT_TRUE(DataPool::instance().curToken.empty());
    EXPECT_FALSE(DataPool::instance().staminaTimerOn);
}

// Gives the game login and the collection fixed answers, so that exact gold, stamina and item
// values can be checked. The identity is set by hand, so its tests begin at loginSuccess.
class StandInLoginTest : public LoginTest {
protected:
    void SetUp() override {
        LoginTest::SetUp();
        startServer();
        DataPool::instance().userId = 7;
        DataPool::instance().password = "pw&1";
    }
    // Sets the answer for the following game logins and must be called before loginSuccess. Only
    // the three stamina values vary; name, gold, money, login day and token are fixed and are
    // compared literally by the tests.
    void gameLogin(int maxStamina, int secondsToFull, int restore) {
        answer("login.php",
               plist("<key>nick_name</key><string>Ann</string><key>golds</key><integer>300</integer>"
                     "<key>money</key><integer>12</integer><key>max_stamina</key><integer>" +
                     std::to_string(maxStamina) + "</integer><key>second_of_full_stamina</key><integer>" +
                     std::to_string(secondsToFull) + "</integer><key>stamina_restore_time</key><integer>" +
                     std::to_string(restore) +
                     "</integer><key>loginDay</key><integer>4</integer>"
                     "<key>cur_token</key><string>t0k</string>"));
    }
};

TEST_F(StandInLoginTest, CollectionAnswerOutcomes) {
    ASSERT_NE(showStartScreen(), nullptr);
    gameLogin(100, 0, 300);
    struct Case {
        const char* what;
        std::string document;
        std::string shown;
    };
    // The refused text holds XML entities that must be decoded before they are shown. In the
    // success row 7 is the quantity and 1001 the item id. That row is last because it leaves the
    // start screen.
    const Case cases[] = {
        {"not a property list", "the bag is lost", text("ID_MSG_NET_ERR")},
        {"refused", plist("<key>error_msg</key><string>No bag &amp; no &lt;coat&gt;.</string>"),
         "No bag & no <coat>."},
        {"success", plist("<key>itemFavorites</key><string>1[C]7[M]1001</string>"), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        answer("getItemFavorites.php", c.document);
        // Removes the message of the row before; otherwise messages() would list it together with
        // the new one.
        for (auto* window : layersOf<GeneralPopWindowLayer>(running())) window->removeFromParent();
        ListenerController::getInstance()->loginSuccess();
        ASSERT_TRUE(waitForAnswers());
        step(2);
        // The collection request carries the token of the login just made.
        EXPECT_EQ(seenField("user_id"), "7");
        EXPECT_EQ(seenField("cur_token"), "t0k");
        if (c.shown.empty()) {
            ASSERT_TRUE(waitForScene(en_MainMenuScene));
            EXPECT_EQ(DataPool::instance().gameProgress->GetCollection()->GetItem(1001)->quantity, 7);
        } else {
            EXPECT_EQ(messages(), std::vector<std::string>{c.shown});
            EXPECT_EQ(SceneManager::getInstance()->getCurrentSceneId(), en_StartGameScene);
        }
    }
}

TEST_F(StandInLoginTest, StaminaShownAfterTheGameLoginAndItsCountdown) {
    ASSERT_NE(showStartScreen(), nullptr);
    // Refusing the collection keeps the game on the start screen, while the values of the game
    // login are already in the pool.
    answer("getItemFavorites.php", plist("<key>error_msg</key><string>stay here</string>"));
    gameLogin(100, 250, 60);
    ListenerController::getInstance()->loginSuccess();
    ASSERT_TRUE(waitForAnswers());
    EXPECT_EQ(seenField("cur_token"), "t0k");
    DataPool& pool = DataPool::instance();
    EXPECT_EQ(pool.nickName, "Ann");
    EXPECT_EQ(pool.golds, 300);
    EXPECT_EQ(pool.money, 12);
    EXPECT_EQ(pool.loginDay, 4);
    // 100 - 250 / 60 in whole points.
    EXPECT_EQ(pool.currentStamina(), 96);
    PublicTopLayer* bar = PublicTopLayer::create(running());
    running()->addChild(bar);
    auto* physical = dynamic_cast<engine::Text*>(bar->getWidgetByName("Label_Physical"));
    ASSERT_NE(physical, nullptr);
    EXPECT_EQ(physical->getString(), "96");

    // One tick a second: 60 frames take one second off.
    pool.secondsToFullStamina = 121;
    // The timer may be anywhere within its second here, so this steps up to its next tick, at most
    // 60 frames. From that tick on, frames can be counted exactly: 59 change nothing and the 60th
    // takes a second off.
    for (int i = 0; i < 60 && pool.secondsToFullStamina == 121; ++i) step();
    EXPECT_EQ(pool.secondsToFullStamina, 120);
    step(59);
    EXPECT_EQ(pool.secondsToFullStamina, 120);
    step(1);
    EXPECT_EQ(pool.secondsToFullStamina, 119);
    // The point restored at 120 shows at once.
    EXPECT_EQ(physical->getString(), "98");

    // A restore time of 0 counts as full: no division, the countdown ends.
    gameLogin(100, 250, 0);
    ListenerController::getInstance()->loginSuccess();
    ASSERT_TRUE(waitForAnswers());
    // The 250 seconds still outstanding are ignored when the restore time is 0, and the maximum is
    // returned.
    EXPECT_EQ(pool.currentStamina(), 100);
    // One frame more than a second, so that a tick surely falls within it. That single tick stops
    // the timer and clears all the remaining seconds at once.
    step(61);
    EXPECT_FALSE(pool.staminaTimerOn);
    EXPECT_EQ(pool.secondsToFullStamina, 0);
    step(2);
    EXPECT_EQ(physical->getString(), "100");
}

}  // namespace
