/*
 * Drives the payment flow of CZPSDK_Alllistener from pay() to the credited gold, with the test
 * playing both the server and the payment channel. A payment asks getOrderId.php for an order id,
 * opens the channel's window with it, and after a success report asks syncPayment.php how much
 * gold to credit. The tests follow that order: reply() answers a waiting request, and frame() runs
 * the queue that carries the channel's reports. They read the outcome from the fixture's requests,
 * credited and messages lists and from isPaymentInProgress().
 */
#include <gtest/gtest.h>

#include "ChannelFixture.h"
#include "platform/GameProxy.h"

namespace {

// The ASSERT checks in the helper end only the helper, not the test that called it, so after a
// failed step the test's later checks fail as well.
class PaymentTest : public ChannelTest {
protected:
    // pay(), the order id answer and the channel's success report: the sync request is waiting.
    void payUntilSync(int amount, const std::string& order = "A1",
                      const std::string& syncBody = "order_id=A1") {
        sdk->pay(amount);
        // An answered request leaves the list, so a size of one means that exactly one is waiting:
        // first the order id request, later the sync request.
        ASSERT_EQ(requests.size(), 1u);
        EXPECT_EQ(requests[0].body, "user_id=7");
        reply("getOrderId.php", {{"order_id", order}});
        frame();  // the desktop channel reports success through the queue
        ASSERT_EQ(requests.size(), 1u);
        ASSERT_EQ(requests[0].script, "syncPayment.php");
        EXPECT_EQ(requests[0].body, syncBody);
    }
    // Answers sync requests with these answers, one after the other.
    void answerSyncs(const std::vector<std::map<std::string, std::string>>& answers) {
        // An answer that credits nothing makes the SDK send the next sync request at once, so the
        // following reply finds it waiting without a frame() in between.
        for (const auto& a : answers) reply("syncPayment.php", a);
    }
};

TEST_F(PaymentTest, FixedAndOpenAmountChannelsGetTheirOwnCall) {
    const char* url = "http://127.0.0.1:8080/QuorvUserServer/htdocs/paymentCallBack.php";
    payUntilSync(30, "ord-1", "order_id=ord-1");
    answerSyncs({{{"get_gold", "300"}}});
    // This switch decides the channel call: with true the SDK uses the fixed-amount call with
    // price and count both 30, with false the open-amount call with count 1 and price 45.
    sdk->setIsQuotaPayment(false);
    // The space shows where encoding happens: the request body carries ord%202, while the channel
    // and getOrderId() get the plain "ord 2".
    payUntilSync(45, "ord 2", "order_id=ord%202");
    answerSyncs({{{"get_gold", "450"}}});

    ASSERT_EQ(channel->payments().size(), 2u);
    const auto& pay = channel->payments()[0];
    EXPECT_TRUE(pay.quota);
    EXPECT_EQ(pay.price, 30);
    EXPECT_EQ(pay.itemName, "<ID_T_ZI_ZUAN>");
    EXPECT_EQ(pay.count, 30);
    EXPECT_EQ(pay.orderId, "ord-1");
    EXPECT_EQ(pay.notifyUrl, url);
    const auto& charge = channel->payments()[1];
    EXPECT_FALSE(charge.quota);
    EXPECT_EQ(charge.itemName, "<ID_T_ZI_ZUAN>");
    EXPECT_EQ(charge.count, 1);  // the "one" argument
    EXPECT_EQ(charge.price, 45);
    EXPECT_EQ(charge.orderId, "ord 2");
    EXPECT_EQ(credited, (std::vector<int32_t>{300, 450}));
    EXPECT_TRUE(messages.empty());
    // The order id can still be read after its payment has ended.
    EXPECT_EQ(sdk->getOrderId(), "ord 2");
}

TEST_F(PaymentTest, SyncAnswersThatCreditNothingAreAskedAgainFiveTimesThenReportedAsAFailure) {
    struct Case {
        const char* name;
        std::vector<std::map<std::string, std::string>> answers;  // all of them, the last one decides
        std::vector<int32_t> credited;
        std::vector<std::string> messages;
        int retries;
    };
    // Zero, negative and unreadable gold count the same as a refusal: none of them credits
    // anything and each uses up one retry.
    const std::map<std::string, std::string> zero{{"get_gold", "0"}}, refused{{"error_msg", "not yet"}},
        negative{{"get_gold", "-3"}}, junk{{"get_gold", "abc"}}, gold{{"get_gold", "60"}};
    // Six answers are the first request plus five retries. In the last case two refusals cost two
    // retries and the third answer credits 60, so retries ends at 2.
    const Case cases[] = {
        {"zero gold six times", {zero, zero, zero, zero, zero, zero}, {}, {"<ID_MSG_NET_ERR>"}, 5},
        {"refused six times",
         {refused, refused, refused, refused, refused, refused},
         {},
         {"<ID_MSG_NET_ERR>"},
         5},
        {"mixed, sharing one bound",
         {refused, zero, negative, junk, refused, zero},
         {},
         {"<ID_MSG_NET_ERR>"},
         5},
        {"gold on the last retry", {zero, zero, zero, zero, zero, gold}, {60}, {}, 5},
        {"gold after refusals", {refused, refused, gold}, {60}, {}, 2},
    };
    for (const auto& c : cases) {
        // All cases run on one fixture, so what the case before left in these lists has to go. The
        // SDK itself is not reset and must be ready for a new payment.
        credited.clear();
        messages.clear();
        payUntilSync(6);
        answerSyncs(c.answers);
        EXPECT_TRUE(requests.empty()) << c.name << ": a request beyond the bound";
        EXPECT_EQ(credited, c.credited) << c.name;
        EXPECT_EQ(messages, c.messages) << c.name;
        EXPECT_EQ(sdk->getSyncRetries(), c.retries) << c.name;
        EXPECT_FALSE(sdk->isPaymentInProgress()) << c.name;
    }
}

TEST_F(PaymentTest, EachPaymentGetsItsOwnRetries) {
    payUntilSync(6);
    answerSyncs({{{"get_gold", "0"}},
                 {{"get_gold", "0"}},
                 {{"get_gold", "0"}},
                 {{"get_gold", "0"}},
                 {{"get_gold", "0"}},
                 {{"get_gold", "0"}}});
    // The six zeros above used up all five retries of the first payment. If the count carried
    // over, the next zero would end this payment instead of being asked again.
    payUntilSync(6, "A2", "order_id=A2");
    EXPECT_EQ(sdk->getSyncRetries(), 0);
    reply("syncPayment.php", {{"get_gold", "0"}});
    ASSERT_EQ(requests.size(), 1u);  // retried, not given up
    reply("syncPayment.php", {{"get_gold", "12"}});
    EXPECT_EQ(credited, (std::vector<int32_t>{12}));
}

TEST_F(PaymentTest, NoSyncAnswerIsANetworkError) {
    payUntilSync(6);
    // A missing answer is treated differently from one without gold: the payment ends at once with
    // the error message and no retry is sent.
    reply("syncPayment.php", nullptr);
    EXPECT_TRUE(requests.empty());
    EXPECT_EQ(messages, (std::vector<std::string>{"<ID_MSG_NET_ERR>"}));
    EXPECT_TRUE(credited.empty());
    EXPECT_FALSE(sdk->isPaymentInProgress());
}

TEST_F(PaymentTest, NoOrderIdEndsThePaymentBeforeTheChannelIsAsked) {
    // This answer holds an order id as well as an error message; the error wins and the id is not
    // used.
    const engine::PlistValue refused = answer({{"error_msg", "busy"}, {"order_id", "X"}});
    // The cast gives both list elements the same pointer type; a bare nullptr next to &refused
    // would not compile here.
    for (const engine::PlistValue* a : {static_cast<const engine::PlistValue*>(nullptr), &refused}) {
        messages.clear();
        sdk->pay(6);
        reply("getOrderId.php", a);
        frame();
        EXPECT_EQ(messages, (std::vector<std::string>{"<get orderID failed!>"}));
        EXPECT_TRUE(channel->payments().empty());
        EXPECT_TRUE(requests.empty());
        EXPECT_FALSE(sdk->isPaymentInProgress());
    }
}

TEST_F(PaymentTest, ASecondPaymentIsRefusedWhileOneIsInProgress) {
    sdk->pay(6);
    sdk->pay(60);
    // The refused call leaves no trace: no second request is sent, and the first payment keeps its
    // amount of 6 to the end.
    ASSERT_EQ(requests.size(), 1u);
    reply("getOrderId.php", {{"order_id", "A1"}});
    sdk->pay(60);  // the channel's window is open
    frame();
    sdk->pay(60);  // the sync is running
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].script, "syncPayment.php");
    ASSERT_EQ(channel->payments().size(), 1u);
    EXPECT_EQ(channel->payments()[0].price, 6);
}

// A channel whose payment window the test closes.
class ManualPayChannel : public platform::ChannelSdk {
public:
    // It only counts the call and reports nothing, so the payment stays open until the test
    // reports a result itself.
    void pay(int, const std::string&, int, const std::string&, const std::string&) override { ++windows; }
    int windows = 0;
};

TEST_F(PaymentTest, AFailedChannelPaymentEndsSilentlyAndRepeatedReportsSyncOnce) {
    auto manual = std::make_unique<ManualPayChannel>();
    // The channel is moved into install(), so this plain pointer is kept to read the window count
    // afterwards.
    ManualPayChannel* pay = manual.get();
    platform::ChannelSdk::install(std::move(manual));

    sdk->pay(6);
    reply("getOrderId.php", {{"order_id", "A1"}});
    EXPECT_EQ(pay->windows, 1);
    GameProxy::reportPayFail("cancelled");
    frame();
    EXPECT_TRUE(requests.empty());
    EXPECT_TRUE(messages.empty());
    EXPECT_FALSE(sdk->isPaymentInProgress());

    sdk->pay(6);
    reply("getOrderId.php", {{"order_id", "A2"}});
    // Both reports are queued before one frame() runs them. The first starts the sync, and the
    // second finds no window open and is dropped.
    GameProxy::reportPaySuccess("ok");
    GameProxy::reportPaySuccess("ok");
    frame();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].body, "order_id=A2");
    // A success report without an open payment window starts nothing.
    reply("syncPayment.php", {{"get_gold", "5"}});
    GameProxy::reportPaySuccess("ok");
    frame();
    EXPECT_TRUE(requests.empty());
    EXPECT_EQ(credited, (std::vector<int32_t>{5}));
}

TEST_F(PaymentTest, WithoutAServerChannelEveryRequestCountsAsUnanswered) {
    // With no sender the failure arrives inside pay() itself, so the message is there without a
    // reply or a frame.
    CZPSDK_Alllistener::gameHooks().sendRequest = nullptr;
    sdk->pay(6);
    EXPECT_EQ(messages, (std::vector<std::string>{"<get orderID failed!>"}));
    EXPECT_FALSE(sdk->isPaymentInProgress());
}

}  // namespace
