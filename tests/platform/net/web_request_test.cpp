// The engine's web requests against a loopback server: whole 2xx answers
// arrive with their body; every other ending is an error with no body.
#include "loopback_server.h"
#include "platform/net/web_request.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

// Real transfers: a generous bound, never asserted as a duration.
bool waitFor(const WebRequest& r)
{
    // At most 3000 waits of 10 ms, about 30 s; the flag is read again afterwards, so running out
    // of time returns false.
    for (int i = 0; i < 3000 && !r.isDone(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return r.isDone();
}

class WebRequestTest : public ::testing::Test {
protected:
    // A fatal failure here makes the test framework skip the test body, so no test runs against a
    // server that is not up.
    void SetUp() override { ASSERT_TRUE(server.running()); }
    // The framework builds a new fixture for each test, so served files do not carry over.
    LoopbackServer server;
};

TEST_F(WebRequestTest, AWholeAnswerArrivesWithItsStatusAndBody)
{
    server.serve("tasks.xml", "<tasks><version>2</version></tasks>");
    const auto r = WebService::get(server.address("/files/tasks.xml"));
    ASSERT_TRUE(waitFor(*r));
    EXPECT_TRUE(r->succeeded()) << r->error();
    EXPECT_EQ(r->status(), 200);
    EXPECT_EQ(r->body(), "<tasks><version>2</version></tasks>");
    EXPECT_FLOAT_EQ(r->progress(), 1.0f);
}

TEST_F(WebRequestTest, EveryOtherEndingIsAnErrorWithoutABody)
{
    struct Case {
        const char* what;
        std::string address;
        int status;  // -1: any
    };
    // Each limit ends one case: 800 ms the silent server, 1000 bytes the /big/5000 body, 3
    // redirects the loop.
    WebRequestLimits limits;
    limits.timeoutMs = 800;
    limits.maxBodyBytes = 1000;
    limits.maxRedirects = 3;
    // An HTTP error keeps the server's status, while a request that never gets an HTTP answer
    // reports 0.
    const Case cases[] = {
        {"not found", server.address("/files/missing.xml"), 404},
        {"server error", server.address("/status/500"), 500},
        {"truncated body", server.address("/truncated"), -1},
        {"body over the cap", server.address("/big/5000"), -1},
        {"redirect loop", server.address("/loop"), -1},
        {"never answers", server.address("/hang"), -1},
        {"nobody listening", "http://127.0.0.1:1/x.xml", 0},
        {"not http", "file:///etc/hostname", 0},
        {"empty address", "", 0},
    };
    for (const Case& c : cases) {
        const auto r = WebService::get(c.address, limits);
        ASSERT_TRUE(waitFor(*r)) << c.what;
        EXPECT_FALSE(r->succeeded()) << c.what;
        EXPECT_FALSE(r->error().empty()) << c.what;
        EXPECT_TRUE(r->body().empty()) << c.what;
        // Cases marked -1 fix only the failure, the error text and the empty body.
        if (c.status >= 0) {
            EXPECT_EQ(r->status(), c.status) << c.what;
        }
    }
}

TEST_F(WebRequestTest, TransfersRunTogetherOffTheCallersThread)
{
    // The timeout must outlast the six transfers below, or the silent request would be done before
    // the last check.
    WebRequestLimits slow;
    slow.timeoutMs = 5000;
    const auto stuck = WebService::get(server.address("/hang"), slow);
    EXPECT_FALSE(stuck->isDone());  // the call returned while the server is silent
    std::vector<std::shared_ptr<const WebRequest>> all;
    for (int i = 0; i < 6; ++i) {
        // Each body carries its own number, so answers handed to the wrong request would show.
        server.serve("f" + std::to_string(i) + ".xml", "<d><v>" + std::to_string(i) + "</v></d>");
        all.push_back(WebService::get(server.address("/files/f" + std::to_string(i) + ".xml")));
    }
    // All six are already under way, so waiting in order does not make them run one by one.
    for (int i = 0; i < 6; ++i) {
        ASSERT_TRUE(waitFor(*all[static_cast<std::size_t>(i)]));
        EXPECT_EQ(all[static_cast<std::size_t>(i)]->body(), "<d><v>" + std::to_string(i) + "</v></d>");
    }
    // Had the others queued behind the silent request, they would have finished only after its 5 s
    // timeout, and it would be done by now.
    EXPECT_FALSE(stuck->isDone());  // the silent one did not hold the others back
}

TEST_F(WebRequestTest, ARequestNobodyHoldsIsDroppedAndOthersGoOn)
{
    { const auto abandoned = WebService::get(server.address("/hang")); }
    // The only handle the test had to the silent request went out of scope above, with the
    // transfer unfinished.
    server.serve("after.xml", "<a><v>1</v></a>");
    const auto r = WebService::get(server.address("/files/after.xml"));
    ASSERT_TRUE(waitFor(*r));
    EXPECT_TRUE(r->succeeded()) << r->error();
}

}  // namespace
