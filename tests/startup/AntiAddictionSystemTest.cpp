// The compliance overlay against a loopback server: the status file, the form and its request,
// the API's answers, the server date and the holiday list, the play window of minors, and the
// OK button's retries.
#include <gtest/gtest.h>

#include <string>

#include "engine/input/Gestures.h"
#include "engine/input/Input.h"
#include "tests/startup/OverlayFixture.h"

namespace compliance_test {
namespace {

// Each test sets the loopback server's canned answers, launches the overlay with Start and drives
// it with Submit, PressOk and Frames. It then compares what is on screen with the retry code, the
// stored preferences and the server's request counts. A launch goes from the status file to the
// form, the identity API, the server date and the holiday list, and a stored verification enters
// that chain at the date. The retry code says what OK will do: 0 just closes the alert, 1 fetches
// the status file again, 2 repeats the date check, 3 fetches the holiday list again and 4 quits.
// Preferences and request counts carry over from one Start to the next within a test, so loops
// clear the former and compare the latter relatively.
constexpr const char* kNetwork = AntiAddictionSystem::kNetworkAlert;

// With status 0 the chain ends at the status file: the overlay still counts as shown but has
// nothing visible on it, and the date server is not asked. The app code is kept in memory for the
// API, but must not reach the log.
TEST_F(OverlayTest, StatusZeroWithAGoodAppCodeShowsAndStoresNothing) {
    server.Set(ComplianceServer::kStatusPath, {200, StatusBody(0)});
    Start();
    EXPECT_TRUE(Shown());
    EXPECT_TRUE(NothingShown());
    EXPECT_EQ(overlay->retry, 0);
    EXPECT_EQ(overlay->appcode, kAppCode);
    EXPECT_FALSE(prefs().HasKey(AntiAddictionSystem::kVerifiedKey));
    EXPECT_FALSE(prefs().HasKey(AntiAddictionSystem::kIdKey));
    EXPECT_EQ(server.Count(ComplianceServer::kStatusPath), 1u);
    EXPECT_EQ(server.Count(ComplianceServer::kDatePath), 0u);
    EXPECT_FALSE(log.Contains(kAppCode));
}

TEST_F(OverlayTest, StatusOneShowsTheForm) {
    Start();
    EXPECT_TRUE(FormShown());
    EXPECT_FALSE(overlay->alertmask->activeInHierarchy());
}

// The app code is checked as well as the status, so an empty one fails even with status 0, which
// would otherwise let the player through. The 404 and the huge case carry a valid status 0 body,
// which proves that the HTTP status and the size alone are enough to reject an answer.
TEST_F(OverlayTest, UnusableStatusFilesShowTheNetworkAlertAndOkFetchesAgain) {
    struct Case {
        const char* what;
        Answer answer;
    };
    const Case cases[] = {
        {"empty app code, status 1", {200, StatusBody(1, "")}},
        {"empty app code, status 0", {200, StatusBody(0, "")}},
        {"app code not Base64", {200, StatusBody(0, "%%%")}},
        {"app code of another key", {200, StatusBody(0, "AAAAAAAAAAAAAAAAAAAAAA==")}},
        {"empty body", {200, ""}},
        {"not JSON", {200, "<html>busy</html>"}},
        {"null", {200, "null"}},
        {"a list", {200, "[1, 2]"}},
        {"status as text", {200, R"({"status": "1", "appcode": "x"})"}},
        {"app code as number", {200, R"({"status": 1, "appcode": 12})"}},
        {"HTTP error", {404, StatusBody(0)}},
        {"huge", {200, std::string(2 << 20, ' ') + StatusBody(0)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        server.Set(ComplianceServer::kStatusPath, c.answer);
        Start();
        EXPECT_EQ(AlertText(), kNetwork);
        EXPECT_EQ(overlay->retry, 1);
        EXPECT_FALSE(FormShown());

        // The good answer has to be in place before OK is pressed, because the press itself sends
        // the new request. The count is taken after the failed launch, so the check for one more
        // request holds in every round of the loop.
        server.Set(ComplianceServer::kStatusPath, {200, StatusBody(1)});
        size_t before = server.Count(ComplianceServer::kStatusPath);
        PressOk();
        EXPECT_EQ(server.Count(ComplianceServer::kStatusPath), before + 1);
        EXPECT_EQ(overlay->retry, 0);
        EXPECT_TRUE(FormShown());
        EXPECT_FALSE(overlay->alertmask->activeInHierarchy());
    }
}

TEST_F(OverlayTest, NoStatusServerAtAllIsTheSameAlert) {
    // Relies on nothing listening on port 9 of the local machine, so the connection itself fails
    // instead of returning a bad answer.
    overrides["compliance.status_url"] = "http://127.0.0.1:9/qvrt_state_7723_1.0.0.json";
    Start();
    EXPECT_EQ(AlertText(), kNetwork);
    EXPECT_EQ(overlay->retry, 1);
    EXPECT_TRUE(log.Contains("Error While Sending: "));
}

TEST_F(OverlayTest, TheFormIsCheckedBeforeAnyRequest) {
    Start();
    struct Case {
        const char* name;
        const char* code;
        const char* alert;
    };
    // Each row breaks a single rule, so its alert can only come from that rule. The last number
    // ends in 7, the correct check character for its other digits (weighted sum 181, 181 mod 11 =
    // 5, which maps to 7), so only the region 10 is wrong. In the row above it the sum is 190,
    // remainder 3, which calls for 9 and not 0.
    const Case cases[] = {
        {"", kAdultId, "用户名不能为空～"},
        {"张三", "", "身份证号不能为空～"},
        {"张三", "1101051990030712", "身份证号格式错误～"},    // 16 characters
        {"张三", "110105199003071230", "身份证号格式错误～"},  // wrong check character
        {"张三", "100105199003071237", "身份证号格式错误～"},  // unknown region
    };
    for (const Case& c : cases) {
        Submit(c.name, c.code);
        EXPECT_EQ(AlertText(), c.alert) << c.code;
        PressOk();
        EXPECT_FALSE(overlay->alertmask->activeInHierarchy());
        EXPECT_TRUE(FormShown());
    }
    // Counted over all the rows: a form that fails the local checks sends nothing to the identity
    // API and stores nothing.
    EXPECT_EQ(server.Count(ComplianceServer::kApiPath), 0u);
    EXPECT_FALSE(prefs().HasKey(AntiAddictionSystem::kIdKey));
}

TEST_F(OverlayTest, TheRequestIsAnEncodedFormWithTheAppCode) {
    Start();
    // The name holds a space, an ampersand and an equals sign on purpose. Sent unencoded, it would
    // add a second idCardNo field to the body; encoded, the space becomes +, & becomes %26 and =
    // becomes %3D.
    const std::string name = "张 三&idCardNo=1";
    Submit(name, kAdultId);
    auto sent = server.Requests(ComplianceServer::kApiPath);
    ASSERT_EQ(sent.size(), 1u);
    const Recorded& r = sent[0];
    EXPECT_EQ(r.method, "POST");
    EXPECT_EQ(r.body, "idCardNo=110105199003071239&name=%E5%BC%A0+%E4%B8%89%26idCardNo%3D1");
    EXPECT_EQ(r.headers.at("Authorization"), std::string("APPCODE ") + kAppCode);
    EXPECT_EQ(r.headers.at("Content-Type"), "application/x-www-form-urlencoded; charset=UTF-8");
    // The nonce has the text shape of a UUID: 36 characters in groups of 8-4-4-4-12, which puts
    // the hyphens at 8, 13, 18 and 23. Its value differs between requests, so only the shape can
    // be checked.
    const std::string& nonce = r.headers.at("X-Ca-Nonce");
    ASSERT_EQ(nonce.size(), 36u);
    for (size_t i : {8, 13, 18, 23}) EXPECT_EQ(nonce[i], '-');

    // The log names the request but none of the secrets or the personal data.
    EXPECT_TRUE(log.Contains("SendToAli: POST"));
    EXPECT_TRUE(log.Contains("Authorization: ***"));
    for (const std::string& secret :
         {std::string(kAppCode), std::string(kAdultId), name, std::string("APPCODE ")})
        EXPECT_FALSE(log.Contains(secret)) << secret;
}

TEST_F(OverlayTest, RefusalsAndBadAnswersKeepTheForm) {
    // Shortened so that the last case, whose answer is held back by 1500, runs into the time limit
    // without slowing the test much. It has to be set before Start launches the overlay.
    overrides["compliance.api_timeout_s"] = 0.3;
    Start();
    struct Case {
        const char* what;
        Answer answer;
        std::string alert;
    };
    // An answer with HTTP 200 and a readable code gives the message followed by " Code:" and the
    // code, so an empty object leaves just " Code:". An HTTP error is reported by its status name,
    // or by the number when there is no name, as for 599. The 403 row carries the success code
    // FP00000 and must still be refused, since the HTTP status outranks the body.
    const Case cases[] = {
        {"refused",
         {200, R"({"code": "FP00001", "message": "姓名与身份证号不一致", "reqNo": "R2"})"},
         "姓名与身份证号不一致 Code:FP00001"},
        {"refused without a message", {200, "{}"}, " Code:"},
        {"forbidden", {403, R"({"code": "FP00000"})"}, "请求错误～Code:Forbidden"},
        {"server error", {500, ""}, "请求错误～Code:InternalServerError"},
        {"status without a name", {599, ""}, "请求错误～Code:599"},
        {"empty answer", {200, ""}, "返回数据错误～"},
        {"not JSON", {200, "FP00000"}, "未知错误～"},
        {"code as number", {200, R"({"code": 0})"}, "未知错误～"},
        {"huge", {200, std::string(2 << 20, 'x')}, kNetwork},
        {"no answer in time", {200, R"({"code": "FP00000"})", {}, 1500}, kNetwork},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        server.Set(ComplianceServer::kApiPath, c.answer);
        Submit("张三", kAdultId);
        EXPECT_EQ(AlertText(), c.alert);
        EXPECT_TRUE(FormShown());
        // Even the network alert leaves the retry code at 0 here: OK only closes it, and the
        // player sends the request again from the form, which is still open.
        EXPECT_EQ(overlay->retry, 0);
        EXPECT_FALSE(prefs().HasKey(AntiAddictionSystem::kVerifiedKey));
        PressOk();
        EXPECT_FALSE(overlay->alertmask->activeInHierarchy());
        EXPECT_TRUE(FormShown());
    }
    // The date is asked for only after a verification, so no refusal may lead to a request there.
    EXPECT_EQ(server.Count(ComplianceServer::kDatePath), 0u);
}

TEST_F(OverlayTest, AVerifiedAdultIsLetGoAndOnlyTheBirthDateIsKept) {
    Start();
    Submit("张三", kAdultId);
    EXPECT_EQ(prefs().GetInt(AntiAddictionSystem::kVerifiedKey), 1);
    // The date is digits 7 to 14 of the identity number: 19900307 becomes 1990-03-07. The number
    // itself is not kept.
    EXPECT_EQ(prefs().GetString(AntiAddictionSystem::kIdKey), "1990-03-07");
    EXPECT_EQ(server.Count(ComplianceServer::kDatePath), 1u);
    EXPECT_EQ(server.Count(ComplianceServer::kFestivalPath), 1u);
    ASSERT_TRUE(overlay->fes);
    EXPECT_EQ(overlay->fesDateTimes.size(), 1u);
    EXPECT_FALSE(Shown());  // hidden for the rest of the run

    // A later launch skips the status file and the form and goes straight to the date.
    Start();
    // The server counts both launches together: the status file stays at the one request of the
    // first launch, while the date goes from 1 to 2.
    EXPECT_EQ(server.Count(ComplianceServer::kStatusPath), 1u);
    EXPECT_EQ(server.Count(ComplianceServer::kDatePath), 2u);
    EXPECT_FALSE(Shown());
}

// A minor is admitted from 20:00 up to but not including 21:00, on Friday, Saturday, Sunday and
// listed holidays. The server dates are in GMT, eight hours behind the device's local time, so
// 12:30 GMT pairs with 20:30. In the last row the device says 1 October, a holiday, but the server
// says 2 October, and the server's date decides.
TEST_F(OverlayTest, PlayWindowOfMinors) {
    struct Case {
        const char* what;
        const char* clock;       // device local time
        const char* serverDate;  // the date server's header
        const char* holidays;
        bool admitted;
    };
    const Case cases[] = {
        {"Wednesday 20:30", "2024-11-06T20:30:00", "Wed, 06 Nov 2024 12:30:00 GMT", "[]", false},
        {"Friday 20:30", "2024-11-08T20:30:00", "Fri, 08 Nov 2024 12:30:00 GMT", "[]", true},
        {"Friday 20:00", "2024-11-08T20:00:00", "Fri, 08 Nov 2024 12:00:00 GMT", "[]", true},
        {"Friday 19:59", "2024-11-08T19:59:00", "Fri, 08 Nov 2024 11:59:00 GMT", "[]", false},
        {"Friday 21:00", "2024-11-08T21:00:00", "Fri, 08 Nov 2024 13:00:00 GMT", "[]", false},
        {"Saturday 20:59", "2024-11-09T20:59:00", "Sat, 09 Nov 2024 12:59:00 GMT", "[]", true},
        {"Sunday 20:10", "2024-11-10T20:10:00", "Sun, 10 Nov 2024 12:10:00 GMT", "[]", true},
        {"Tuesday holiday 20:10", "2024-10-01T20:10:00", "Tue, 01 Oct 2024 12:10:00 GMT",
         R"(["2024-09-30", "2024-10-01"])", true},
        {"Tuesday holiday 21:10", "2024-10-01T21:10:00", "Tue, 01 Oct 2024 13:10:00 GMT",
         R"(["2024-10-01"])", false},
        {"Tuesday, not a holiday", "2024-10-01T20:10:00", "Tue, 01 Oct 2024 12:10:00 GMT",
         R"(["2024-10-02"])", false},
        {"holiday by the device, not by the server", "2024-10-01T20:10:00",
         "Wed, 02 Oct 2024 12:10:00 GMT", R"(["2024-10-01"])", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The engine does not exist until the first Start. From the second row on, the
        // verification stored by the row before must go, or the launch would skip the form that
        // Submit fills in.
        if (engine) prefs().DeleteKey(AntiAddictionSystem::kVerifiedKey);
        server.SetDate(c.serverDate);
        server.Set(ComplianceServer::kFestivalPath,
                   {200, std::string(R"({"festivals": )") + c.holidays + "}"});
        Start(c.clock);
        Submit("李四", kMinorId);
        EXPECT_TRUE(Shown());
        EXPECT_FALSE(FormShown());
        EXPECT_TRUE(NoticeShown());
        // Admitted or not, a minor sees a notice, so the retry code is what tells the two apart.
        // OK is pressed only for an admitted minor, since on the block it would quit the game.
        EXPECT_EQ(overlay->retry, c.admitted ? 0 : 4);
        if (c.admitted) {
            PressOk();
            EXPECT_FALSE(overlay->alertmask->activeInHierarchy());
            EXPECT_FALSE(engine->quitRequested());
        }
    }
}

TEST_F(OverlayTest, NoGestureReachesTheGameWhileTheOverlayBlocks) {
    int taps = 0;
    // Sends one tap through the real input queue: down, one frame, up, then 30 frames (half a
    // second) for the gesture to be reported. It returns the running total, not the taps of this
    // call, which is why the expected values go 0, 0, 1, 1.
    auto tapAndCount = [&] {
        eng::Input& in = engine->input();
        in.QueuePointer(0, eng::PointerPhase::Down, {360, 640});
        Frames(1);
        in.QueuePointer(0, eng::PointerPhase::Up, {360, 640});
        Frames(30);
        return taps;
    };
    Start("2024-11-08T20:59:40");
    // Subscribed after Start, because the gesture source belongs to the engine that Start creates.
    engine->gestures().OnSimpleTap.Add([&](const eng::Gesture&) { ++taps; });
    ASSERT_TRUE(FormShown());
    EXPECT_EQ(tapAndCount(), 0) << "the form";
    Submit("李四", kMinorId);
    ASSERT_TRUE(NoticeShown());
    EXPECT_EQ(tapAndCount(), 0) << "the notice of an admitted minor";
    PressOk();
    EXPECT_EQ(tapAndCount(), 1) << "play inside the window";
    // 1800 frames are 30 seconds, and the launch was at 20:59:40, so the clock ends beyond
    // 21:00:10 and the block is up.
    Frames(30 * 60);  // past 21:00: the block
    ASSERT_EQ(overlay->retry, 4);
    EXPECT_EQ(tapAndCount(), 1) << "the block";
}

TEST_F(OverlayTest, TheBlockOfAMinorQuitsOnOk) {
    Start("2024-11-06T20:30:00");
    Submit("李四", kMinorId);
    ASSERT_EQ(overlay->retry, 4);
    overlay->btnOk->Press();
    // The quit is requested by the press itself; the test runs no frame in between.
    EXPECT_TRUE(engine->quitRequested());
}

// The window is watched during play, not only at launch. Ten seconds remain at the start: after 5
// the game is still free, and after 10 more, at about 21:00:05, the block appears without a new
// launch or any input.
TEST_F(OverlayTest, AnAdmittedMinorIsBlockedWhenTheWindowCloses) {
    Start("2024-11-08T20:59:50");
    Submit("李四", kMinorId);
    ASSERT_EQ(overlay->retry, 0);
    PressOk();
    Frames(5 * 60);  // 20:59:55: still inside
    EXPECT_FALSE(overlay->alertmask->activeInHierarchy());
    Frames(10 * 60);  // past 21:00
    EXPECT_TRUE(NoticeShown());
    EXPECT_EQ(overlay->retry, 4);
}

TEST_F(OverlayTest, OkRepeatsTheServerDateCheck) {
    struct Case {
        const char* what;
        const char* date;  // empty: no Date header
        int status;
    };
    // The 503 row carries a perfectly good Date header, which must still be ignored because of its
    // status.
    const Case cases[] = {
        {"no Date header", "", 200},
        {"a Date that is not a date", "yesterday", 200},
        {"an HTTP error", "Fri, 08 Nov 2024 12:30:00 GMT", 503},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (engine) prefs().DeleteKey(AntiAddictionSystem::kVerifiedKey);
        Answer bad;
        bad.status = c.status;
        if (*c.date) bad.headers = {{"Date", c.date}};
        server.Set(ComplianceServer::kDatePath, bad);
        Start();
        Submit("张三", kAdultId);
        EXPECT_EQ(AlertText(), kNetwork);
        EXPECT_EQ(overlay->retry, 2);
        // The verification is stored before the date is checked, so a failing date server does not
        // make the player enter the identity number again.
        EXPECT_EQ(prefs().GetInt(AntiAddictionSystem::kVerifiedKey), 1);

        // SetDate replaces the bad answer. One more holiday request proves that OK did not just
        // close the alert: the repeated check passed and the chain moved on to its next step.
        server.SetDate("Fri, 08 Nov 2024 12:30:00 GMT");
        size_t festivals = server.Count(ComplianceServer::kFestivalPath);
        PressOk();
        EXPECT_EQ(server.Count(ComplianceServer::kFestivalPath), festivals + 1);
        EXPECT_FALSE(Shown());
    }
    // A stored verification with no date server at all: the same alert at start.
    overrides["compliance.date_url"] = "http://127.0.0.1:9/";
    // The last round of the loop left the verification in the store, so this launch goes straight
    // to the date and leaves the status count at one per row, 3.
    Start();
    EXPECT_EQ(AlertText(), kNetwork);
    EXPECT_EQ(overlay->retry, 2);
    EXPECT_EQ(server.Count(ComplianceServer::kStatusPath), 3u);  // not fetched once verified
}

TEST_F(OverlayTest, OkFetchesTheHolidayListAgain) {
    struct Case {
        const char* what;
        Answer answer;
        const char* logged;
    };
    const Case cases[] = {
        {"no record", {200, "null"}, "  错误！"},
        {"no festivals", {200, R"({"holidays": []})"}, "  错误！"},
        {"festivals not a list", {200, R"({"festivals": "2024-10-01"})"}, "发生异常!"},
        {"not JSON", {200, "{"}, "发生异常!"},
        {"HTTP error", {500, "{}"}, "Error While Sending: "},
    };
    Start();  // opens the store
    // Presets a verified adult, so that each following launch passes the date check and arrives at
    // the holiday list without the form.
    prefs().SetInt(AntiAddictionSystem::kVerifiedKey, 1);
    prefs().SetString(AntiAddictionSystem::kIdKey, "1990-03-07");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Several rows expect the same log text, so a message left by the row before would satisfy
        // the check. The log matters here because the alert is the same for each kind of failure.
        log.Clear();
        server.Set(ComplianceServer::kFestivalPath, c.answer);
        Start();
        EXPECT_EQ(AlertText(), kNetwork);
        EXPECT_EQ(overlay->retry, 3);
        EXPECT_TRUE(log.Contains(c.logged));
        EXPECT_FALSE(overlay->fes);

        // An empty list is a valid answer, unlike a missing one: it means there are no holidays.
        server.Set(ComplianceServer::kFestivalPath, {200, R"({"festivals": []})"});
        PressOk();
        EXPECT_FALSE(Shown());  // an adult: let go
    }
}

// The stored value is rewritten at launch, before the age is judged: the whole number is replaced
// by the birth date in it, and birthDay() returns the same text. In November 2024 that makes the
// player 12.
TEST_F(OverlayTest, AWholeNumberKeptByAnOlderBuildIsReducedToTheBirthDate) {
    Start();  // opens the store
    prefs().SetInt(AntiAddictionSystem::kVerifiedKey, 1);
    prefs().SetString(AntiAddictionSystem::kIdKey, kMinorId);
    Start("2024-11-06T20:30:00");
    EXPECT_EQ(prefs().GetString(AntiAddictionSystem::kIdKey), "2012-05-05");
    EXPECT_EQ(overlay->birthDay(), "2012-05-05");
    EXPECT_EQ(overlay->retry, 4);  // a minor on a Wednesday evening
}

// StatusName needs no overlay, so there is no fixture. A code without a name comes back as its
// digits, which is what the alert for 599 shows.
TEST(OverlayNamesTest, StatusNames) {
    EXPECT_EQ(AntiAddictionSystem::StatusName(404), "NotFound");
    EXPECT_EQ(AntiAddictionSystem::StatusName(429), "TooManyRequests");
    EXPECT_EQ(AntiAddictionSystem::StatusName(502), "BadGateway");
    EXPECT_EQ(AntiAddictionSystem::StatusName(299), "299");
}

}  // namespace
}  // namespace compliance_test
