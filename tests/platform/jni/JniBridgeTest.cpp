#include <gtest/gtest.h>

#include <cstring>
#include <mutex>
#include <thread>

#include "../ChannelFixture.h"
#include "Jvm.h"
#include "platform/GameProxy.h"
#include "platform/SystemLog.h"
#include "platform/j_getDeviceId.h"
#include "platform/jni/JniChannelSdk.h"
#include "platform/jni/JniDeviceId.h"
#include "platform/jni/JniEnvironment.h"

namespace {

constexpr const char* STUB = "com/ostravel/game/proxy/GameProxyNativeStub";
constexpr const char* NOTIFY = "http://127.0.0.1:8080/QuorvUserServer/htdocs/paymentCallBack.php";

// A null text stays a null Java reference, which is how the tests hand null strings to the bridge.
// The result is a local reference.
jstring javaText(JNIEnv* env, const char* text) {
    return text ? env->NewStringUTF(text) : nullptr;
}

// Calls a static void method of the stub class. The arguments pass through C varargs, which
// nothing checks against the signature, so both must be kept in step by hand.
void callStub(const char* method, const char* signature, ...) {
    JNIEnv* env = jvmEnv();
    platform::JniLocalFrame frame(env);
    jclass stub = javaClass(STUB);
    jmethodID m = env->GetStaticMethodID(stub, method, signature);
    // A failed check returns from here before va_start, so no argument list is left open.
    ASSERT_NE(m, nullptr) << method;
    va_list args;
    va_start(args, signature);
    env->CallStaticVoidMethodV(stub, m, args);
    va_end(args);
    // A pending exception has to be cleared before the next JNI calls, most of which are not
    // allowed while one is waiting.
    throwIfPending(env);
}

// What the stand-in proxy was asked since the last look.
std::vector<std::string> takeCalls() {
    JNIEnv* env = jvmEnv();
    platform::JniLocalFrame frame(env);
    jclass stub = javaClass(STUB);
    jmethodID m = env->GetStaticMethodID(stub, "takeCalls", "()[Ljava/lang/String;");
    auto calls = static_cast<jobjectArray>(env->CallStaticObjectMethod(stub, m));
    // If the Java call threw, the exception is reported and cleared here, and the null check in
    // the loop then makes the result an empty list.
    throwIfPending(env);
    std::vector<std::string> out;
    for (jsize i = 0; calls && i < env->GetArrayLength(calls); ++i) {
        auto s = static_cast<jstring>(env->GetObjectArrayElement(calls, i));
        const char* chars = env->GetStringUTFChars(s, nullptr);
        // The text is copied into the vector before the release below, which ends the life of
        // chars.
        out.emplace_back(chars);
        env->ReleaseStringUTFChars(s, chars);
        // Dropping each element's reference keeps the number of live local references constant,
        // however many calls were recorded.
        env->DeleteLocalRef(s);
    }
    return out;
}

// The values of one Java OVUser in the order its constructor takes them. All seven are strings, so
// a swapped pair would compile and only show up in the request body. Any of them may be null.
struct JavaUser {
    const char* userId;
    const char* channelUserId;
    const char* channelId;
    const char* channelLabel;
    const char* username;
    const char* token;
    const char* productCode;
};

// The stand-in SDK reports a channel login from a Java thread of its own and waits for it to end.
void sdkReportsLogin(const JavaUser& u, const char* extra) {
    JNIEnv* env = jvmEnv();
    platform::JniLocalFrame frame(env);
    jclass userClass = javaClass("com/ostravel/game/proxy/OVUser");
    jmethodID init =
        env->GetMethodID(userClass, "<init>",
                         "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;"
                         "Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V");
    // The seven arguments must follow the constructor signature above, one reference for each
    // String.
    jobject user =
        env->NewObject(userClass, init, javaText(env, u.userId), javaText(env, u.channelUserId),
                       javaText(env, u.channelId), javaText(env, u.channelLabel), javaText(env, u.username),
                       javaText(env, u.token), javaText(env, u.productCode));
    throwIfPending(env);
    callStub("reportLogin", "(Lcom/ostravel/game/proxy/OVUser;Ljava/lang/String;)V", user,
             javaText(env, extra));
}

void setManifestLabel(const char* label) {
    platform::JniLocalFrame frame(jvmEnv());
    callStub("setManifestLabel", "(Ljava/lang/String;)V", javaText(jvmEnv(), label));
}

class JniBridgeTest : public ChannelTest {
protected:
    void SetUp() override {
        JNIEnv* env = jvmEnv();
        ASSERT_NE(env, nullptr);
        // The platform layer hands its environment over before anything else.
        jclass holder = javaClass("com/ostravel/game/proxy/NativeCallBackHolder");
        env->CallStaticVoidMethod(holder, env->GetStaticMethodID(holder, "prepared", "()V"));
        throwIfPending(env);
        // The Java side keeps its state for the whole process, so reachability and the manifest
        // label are put back here. Otherwise a test that made the proxy unreachable would affect
        // the next one.
        callStub("setReachable", "(Z)V", JNI_TRUE);
        setManifestLabel(nullptr);

        ChannelTest::SetUp();
        // This must come after the base SetUp and before the new SDK object, because that object
        // registers its listener with whichever channel is installed when it is made.
        platform::ChannelSdk::install(std::make_unique<platform::JniChannelSdk>());
        // The base fixture's channel is no longer the installed one, so its pointer is cleared and
        // these tests look at takeCalls() instead.
        channel = nullptr;
        sdk = engine::adopt(new CZPSDK_Alllistener());  // registers its listener with the JNI channel
        // Throws away the setUserListener record from the line above, so each test starts with an
        // empty list.
        takeCalls();

        const std::thread::id mainThread = std::this_thread::get_id();
        auto& send = CZPSDK_Alllistener::gameHooks().sendRequest;
        // Wraps the fixture's sender. The init capture copies the old function before the
        // assignment replaces it, so inner still reaches the fixture's request list.
        send = [this, mainThread, inner = send](const std::string& script, const std::string& body,
                                                platform::ChannelGameHooks::Receiver receiver) {
            // The comparison adds 1 for a request sent from another thread and 0 otherwise.
            offMainThread += std::this_thread::get_id() != mainThread;
            inner(script, body, std::move(receiver));
        };
        platform::SystemLog::setSink([this](const std::string& tag, const std::string& text) {
            // Log lines can come from a Java thread, so the list is guarded here and wherever a
            // test reads it.
            std::lock_guard lock(logMutex);
            log.push_back(tag + ": " + text);
        });
    }
    void TearDown() override {
        // The sink holds a pointer to this fixture, so it is taken out before the fixture goes
        // away.
        platform::SystemLog::setSink(nullptr);
        ChannelTest::TearDown();
    }

    int offMainThread = 0;
    std::mutex logMutex;
    std::vector<std::string> log;
};

TEST_F(JniBridgeTest, TheGamesCallsReachTheSdkProxyWithTheirSignatures) {
    // SetUp discarded the first registration record, so a second object is made to get
    // setUserListener into the expected list.
    sdk = engine::adopt(new CZPSDK_Alllistener());
    sdk->login();
    sdk->logout();
    GameProxy::SetExtRoleData(R"({"roleName":"骑士"})");
    sdk->exit();
    GameProxy::Pay(6, "钻石", 6, "A1", NOTIFY, nullptr);
    GameProxy::Charge("钻石", 1, 45, "B 2", NOTIFY, nullptr);
    GameProxy::releaseResource();
    // The two payment calls order their values differently: pay sends price, name and count, while
    // charge sends name, count and price, here 1 and then 45.
    const std::vector<std::string> expected = {
        "setUserListener com.ostravel.game.proxy.OVUserListenerNativeImpl",
        "login ",
        "logout ",
        R"(setExtData {"roleName":"骑士"})",
        "exit com.ostravel.game.proxy.OVExitCallBackNativeImpl",
        std::string("pay 6|钻石|6|A1|") + NOTIFY + "|com.ostravel.game.proxy.PayCallBackNativeImpl",
        std::string("charge 钻石|1|45|B 2|") + NOTIFY + "|com.ostravel.game.proxy.PayCallBackNativeImpl",
        "releaseResource",
    };
    EXPECT_EQ(takeCalls(), expected);
}

TEST_F(JniBridgeTest, TheChannelLabelIsTheManifestValueOrTheTestLabel) {
    setManifestLabel("store_7");
    EXPECT_EQ(GameProxy::GetChannelLabel(), "store_7");
    setManifestLabel(nullptr);
    EXPECT_EQ(GameProxy::GetChannelLabel(), "zp_test");
    // Two records for two lookups show that the label is asked for each time and not cached, which
    // is why the changed manifest value is seen at once.
    EXPECT_EQ(takeCalls(), (std::vector<std::string>{"getAndroidManifestMeta CHANNEL_LABEL",
                                                     "getAndroidManifestMeta CHANNEL_LABEL"}));
}

TEST_F(JniBridgeTest, ALoginFromTheSdksThreadReachesTheGameOnTheMainThreadAndLogsOnlyTheLabel) {
    setManifestLabel("store_7");
    // Only four of the seven user fields go to the server: userId, channelId, token and
    // productCode. The token "tok&1" is sent as tok%261, since a bare & would start a new field.
    sdkReportsLogin({"u100", "cu55", "c1", "lab", "Aldric", "tok&1", "prod9"}, "extra");
    EXPECT_TRUE(requests.empty());  // not before the main-thread queue runs
    frame();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].script, "verifyLogin.php");
    EXPECT_EQ(requests[0].body, "userId=u100&channel=c1&token=tok%261&productCode=prod9");
    EXPECT_EQ(offMainThread, 0);
    {
        std::lock_guard lock(logMutex);
        // The log must hold the channel label and nothing of the user, such as the id or the
        // token, so the whole list is compared.
        EXPECT_EQ(log, (std::vector<std::string>{"JniSDK: store_7"}));
    }
    const auto calls = takeCalls();
    ASSERT_EQ(calls.size(), 4u);  // the label, then three role texts
    for (std::size_t i = 1; i < calls.size(); ++i)
        EXPECT_EQ(calls[i].rfind("setExtData {", 0), 0u) << calls[i];

    reply("verifyLogin.php", {{"user_id", "42"}, {"pass_word", "pw"}});
    EXPECT_EQ(verified, (std::vector<std::string>{"42/pw"}));
}

TEST_F(JniBridgeTest, NullTextsFromJavaReadAsEmptyTexts) {
    sdkReportsLogin({nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr}, nullptr);
    frame();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].body, "userId=&channel=&token=&productCode=");
    // A null channel id reads as an empty text, which leaves the SDK on fixed amounts.
    EXPECT_TRUE(sdk->isQuotaPayment());
    callStub("reportLogout", "(Ljava/lang/String;)V", nullptr);
    callStub("reportLoginFailed", "(Ljava/lang/String;Ljava/lang/String;)V", nullptr, nullptr);
    frame();
    // Of the two reports only the logout counts as one; the failed login with null texts does not
    // add to it.
    EXPECT_EQ(logouts, 1);
}

TEST_F(JniBridgeTest, PaymentsGoThroughTheSdkAndItsReportStartsTheSync) {
    sdk->pay(6);
    reply("getOrderId.php", {{"order_id", "A1"}});
    // The window opens directly from the order id answer, with no frame in between; only reports
    // coming back from Java wait for the queue.
    EXPECT_EQ(takeCalls(), (std::vector<std::string>{std::string("pay 6|<ID_T_ZI_ZUAN>|6|A1|") + NOTIFY +
                                                     "|com.ostravel.game.proxy.PayCallBackNativeImpl"}));
    callStub("reportPay", "(ZLjava/lang/String;)V", JNI_TRUE, javaText(jvmEnv(), "ok"));
    EXPECT_TRUE(requests.empty());
    frame();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].body, "order_id=A1");
    reply("syncPayment.php", {{"get_gold", "60"}});
    EXPECT_EQ(credited, (std::vector<int32_t>{60}));

    // An open-amount channel, and a payment its window refuses.
    sdkReportsLogin({"u1", "cu", "非定额支付渠道", "l", "n", "t", "p"}, "");
    frame();
    reply("verifyLogin.php", {{"user_id", "1"}});
    // The login itself sends role texts to the proxy; they are dropped so that only the charge
    // call is compared below.
    takeCalls();
    sdk->pay(45);
    reply("getOrderId.php", {{"order_id", "B2"}});
    EXPECT_EQ(takeCalls(), (std::vector<std::string>{std::string("charge <ID_T_ZI_ZUAN>|1|45|B2|") + NOTIFY +
                                                     "|com.ostravel.game.proxy.PayCallBackNativeImpl"}));
    callStub("reportPay", "(ZLjava/lang/String;)V", JNI_FALSE, nullptr);
    frame();
    EXPECT_TRUE(requests.empty());
    EXPECT_FALSE(sdk->isPaymentInProgress());
}

TEST_F(JniBridgeTest, OnlyAConfirmedExitReleasesTheSdkAndEndsTheGame) {
    sdk->exit();
    // Drops the record of the exit call, so the checks below see only what the two answers cause.
    takeCalls();
    callStub("reportExit", "(Z)V", JNI_TRUE);  // no dialog of the channel's own
    frame();
    EXPECT_EQ(ends, 0);
    EXPECT_TRUE(takeCalls().empty());
    // False is the confirmed exit: the game ends once and the SDK's resources are released. True,
    // above, does neither.
    callStub("reportExit", "(Z)V", JNI_FALSE);
    frame();
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(takeCalls(), (std::vector<std::string>{"releaseResource"}));
}

TEST_F(JniBridgeTest, ANativeThreadUsesItsOwnAttachedEnvironment) {
    std::thread worker([] { GameProxy::SetExtRoleData("from a native thread"); });
    // The join makes sure the call has reached Java before the records are read.
    worker.join();
    EXPECT_EQ(takeCalls(), (std::vector<std::string>{"setExtData from a native thread"}));
}

TEST_F(JniBridgeTest, WithoutAProxyObjectTheCallsHaveNoEffect) {
    // The proxy is made unreachable before the new channel is installed, and the SDK object is
    // made after that, so neither of them starts out with a proxy.
    callStub("setReachable", "(Z)V", JNI_FALSE);
    platform::ChannelSdk::install(std::make_unique<platform::JniChannelSdk>());
    sdk = engine::adopt(new CZPSDK_Alllistener());
    sdk->login();
    sdk->exit();
    sdk->pay(6);
    reply("getOrderId.php", {{"order_id", "A1"}});
    EXPECT_EQ(GameProxy::GetChannelLabel(), "zp_test");
    EXPECT_TRUE(takeCalls().empty());
    frame();
    // The order id was answered but no window opened, so no success report ever comes and no sync
    // request follows.
    EXPECT_TRUE(requests.empty());
}

TEST_F(JniBridgeTest, TheDeviceIdComesFromTheActivityAndIsCopiedWithinTheBuffer) {
    platform::DeviceId::install(std::make_unique<platform::JniDeviceId>());
    JNIEnv* env = jvmEnv();
    // This reference is made outside the frames of the loop below, so it outlives each of them and
    // can serve every case.
    jclass activity = javaClass("com/morvell/kv/Korvath");
    jmethodID set = env->GetStaticMethodID(activity, "setDeviceId", "(Ljava/lang/String;)V");
    // Forty digits are more than the 16 bytes allowed. The copy is cut to 15 characters, which
    // leaves the last byte for the terminator.
    const std::string longId(40, '7');
    struct Case {
        const char* id;
        std::size_t size;
        std::string expected;
    };
    const Case cases[] = {
        {longId.c_str(), 16, std::string(15, '7')}, {"dev-1", 16, "dev-1"}, {nullptr, 16, ""}};
    for (const auto& c : cases) {
        platform::JniLocalFrame frame(env);
        env->CallStaticVoidMethod(activity, set, javaText(env, c.id));
        throwIfPending(env);
        char buffer[64];
        // The buffer is larger than the size passed on and filled with a marker, so a write past
        // that size would show as a changed byte at buffer[c.size].
        std::memset(buffer, '#', sizeof buffer);
        j_getDeviceId(buffer, c.size);
        EXPECT_EQ(std::string(buffer), c.expected);
        EXPECT_EQ(buffer[c.size], '#');
    }
    std::lock_guard lock(logMutex);
    EXPECT_TRUE(log.empty());  // the id alone logs the device in
}

}  // namespace
