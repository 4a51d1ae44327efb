// Network time: the date an answer gives (the last Date header, the smallest date without one,
// the device clock on failure) and the display that refreshes off the main thread.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/net/Web.h"
#include "engine/ui/Text.h"
#include "startup/NetTime.h"
#include "tests/startup/ComplianceServer.h"

namespace compliance_test {
namespace {

// The fallback date is far from both 1994 and year 1, so a case that fell back to the device clock
// cannot pass for one that read a header.
eng::LocalDateTime Device() {
    eng::LocalDateTime t;
    t.year = 2030;
    t.month = 1;
    t.day = 2;
    return t;
}

std::string Show(const eng::LocalDateTime& t) {
    return eng::Clock::FormatLocal(t);
}

// The expected texts go through ToLocal too, so the cases hold in whatever time zone the test
// runs.
TEST(NetTimeTest, DateOfAnAnswer) {
    const std::string device = Show(Device());
    const std::string first = Show(eng::Clock::ToLocal(784887151));  // 1994-11-15 08:12:31 UTC
    const std::string last = Show(eng::Clock::ToLocal(784976400));   // 1994-11-16 09:00:00 UTC
    struct Case {
        const char* what;
        eng::WebResponse r;
        std::string expected;
    };
    // Only Connection gets status 0; Protocol keeps 200, so the HTTP error case differs from a
    // good answer by its error field alone.
    auto answer = [](std::vector<eng::WebHeader> headers,
                     eng::WebError error = eng::WebError::None) {
        eng::WebResponse r;
        r.status = error == eng::WebError::Connection ? 0 : 200;
        r.headers = std::move(headers);
        r.error = error;
        return r;
    };
    // The lower-case "date" shows that header names match whatever their case. A missing header
    // gives year 1, while one that cannot be parsed gives the device date.
    const Case cases[] = {
        {"one header", answer({{"Date", "Tue, 15 Nov 1994 08:12:31 GMT"}}), first},
        {"the last one wins",
         answer({{"Date", "Tue, 15 Nov 1994 08:12:31 GMT"},
                 {"X", "y"},
                 {"date", "Wed, 16 Nov 1994 09:00:00 GMT"}}),
         last},
        {"no Date header", answer({{"Server", "x"}}), "0001-01-01 00:00:00"},
        {"not a date", answer({{"Date", "soon"}}), device},
        {"no network", answer({}, eng::WebError::Connection), device},
        {"HTTP error", answer({{"Date", "Tue, 15 Nov 1994 08:12:31 GMT"}}, eng::WebError::Protocol),
         device},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Show(NetTime::FromResponse(c.r, Device())), c.expected) << c.what;
}

class NetTimeDisplayTest : public ::testing::Test {
  protected:
    void Start(const std::string& url) {
        eng::EngineConfig cfg;
        cfg.clockStart = "2024-11-08T20:15:00";
        cfg.settings.Set("compliance.date_url", url);
        engine = std::make_unique<eng::Engine>(cfg);
        eng::GameObject* go = eng::GameObject::Create("NetTime", nullptr, true);
        text = go->AddComponent<eng::Text>();
        go->AddComponent<NetTime>()->textTime = text;
    }
    // At 60 ticks a second, 30 frames make up the half second between refreshes.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine->Tick(1.0 / 60);
    }
    // Declared before the engine, so it is destroyed after it and outlives the engine's requests.
    ComplianceServer server;
    std::unique_ptr<eng::Engine> engine;
    eng::Text* text = nullptr;
};

TEST_F(NetTimeDisplayTest, ShowsTheServerDateAndRefreshesEveryHalfSecond) {
    server.SetDate("Fri, 08 Nov 2024 12:00:00 GMT");
    Start(server.Url(ComplianceServer::kDatePath));
    Frames(29);
    EXPECT_EQ(text->text(), "");  // the first request goes out after half a second
    Frames(3);
    EXPECT_EQ(text->text(), Show(eng::Clock::ToLocal(1731067200)));
    EXPECT_EQ(server.Count(ComplianceServer::kDatePath), 1u);
    // These frames run from 32 to 92, about 1.53 s in all. Refreshes fall due near 0.5, 1.0 and
    // 1.5 s, hence three requests at most; the lower bound leaves one to spare.
    Frames(60);
    EXPECT_GE(server.Count(ComplianceServer::kDatePath), 2u);
    EXPECT_LE(server.Count(ComplianceServer::kDatePath), 3u);

    server.SetDate("");
    // Forty frames are two thirds of a second, longer than one refresh interval, so a new answer
    // has replaced the old date.
    Frames(40);
    EXPECT_EQ(text->text(), "0001-01-01 00:00:00");
}

TEST_F(NetTimeDisplayTest, WithoutNetworkTheDeviceClockIsShown) {
    Start("http://127.0.0.1:9/");
    Frames(32);
    // Cut after the minutes, so the seconds passed since the start do not matter.
    EXPECT_EQ(text->text().substr(0, 16), "2024-11-08 20:15");
    // No real hour is -1, so a callback that never ran fails the check below.
    int hour = -1;
    NetTime::GetNetDateTime([&](const eng::LocalDateTime& t) { hour = t.hour; });
    Frames(1);
    EXPECT_EQ(hour, 20);
}

}  // namespace
}  // namespace compliance_test
