// The remote records of the compliance module read from JSON: exact field names, defaults for
// what is absent, an error for what has the wrong type.
#include <gtest/gtest.h>

#include <stdexcept>

#include <nlohmann/json.hpp>

#include "startup/AliUserInfo.h"
#include "startup/QVRTFestival.h"
#include "startup/QVRTStatus.h"

namespace {

using nlohmann::json;

// The unknown field "x" must be ignored, so the remote file can gain fields without breaking the
// reader.
TEST(RecordsTest, StatusFile) {
    QVRTStatus s = QVRTStatus::FromJson(
        json::parse(R"({"status": 1, "appcode": "abc", "status2": 3, "x": []})"));
    EXPECT_EQ(s.status, 1);
    EXPECT_EQ(s.appcode, "abc");
    EXPECT_EQ(s.status2, 3);
    // A null string counts as absent and gives the default instead of an error.
    QVRTStatus d = QVRTStatus::FromJson(json::parse(R"({"Status": 1, "appcode": null})"));
    EXPECT_EQ(d.status, 0);  // names are case-sensitive
    EXPECT_EQ(d.appcode, "");
    // Nothing is converted: "1" is not parsed, 1.5 is not cut to 1, true is not taken as 1, and
    // 9999999999 is refused because it does not fit a 32-bit int.
    for (const char* bad :
         {"[]", "null", "1", R"({"status": "1"})", R"({"status": 1.5})",
          R"({"status": 9999999999})", R"({"appcode": 5})", R"({"status2": true})"})
        EXPECT_THROW(QVRTStatus::FromJson(json::parse(bad)), std::runtime_error) << bad;
}

TEST(RecordsTest, HolidayList) {
    // A null document means no list here, while the other two records throw on it.
    EXPECT_FALSE(QVRTFestival::FromJson(json(nullptr)));
    auto none = QVRTFestival::FromJson(json::parse(R"({"dates": ["2024-10-01"]})"));
    ASSERT_TRUE(none);
    EXPECT_FALSE(none->festivals);  // "dates" is built locally, never read
    EXPECT_TRUE(none->dates().empty());

    auto f = QVRTFestival::FromJson(json::parse(
        R"({"festivals": ["2024-10-01", "2024/10/02", "", null, 7, "soon", "2024-02-30"]})"));
    ASSERT_TRUE(f && f->festivals);
    // The raw list keeps all seven entries, but dates() drops five without an error: the empty
    // string, null, 7, "soon" and 30 February. The two left keep their order, so index 1 is 2
    // October.
    EXPECT_EQ(f->festivals->size(), 7u);
    ASSERT_EQ(f->dates().size(), 2u);
    EXPECT_EQ(f->dates()[1].day, 2);

    // Leniency ends at the entries: a root that is not an object, or a "festivals" that is not an
    // array, throws.
    for (const char* bad :
         {"[]", "\"x\"", R"({"festivals": "2024-10-01"})", R"({"festivals": {}})"})
        EXPECT_THROW(QVRTFestival::FromJson(json::parse(bad)), std::runtime_error) << bad;
}

TEST(RecordsTest, ApiAnswer) {
    AliUserInfo a = AliUserInfo::FromJson(
        json::parse(R"({"code": "FP00000", "message": "一致", "reqNo": "r1", "data": {}})"));
    EXPECT_EQ(a.code, AliUserInfo::kSuccessCode);
    EXPECT_EQ(a.message, "一致");
    EXPECT_EQ(a.reqNo, "r1");
    // A missing code becomes "", which differs from kSuccessCode, so an empty answer cannot pass
    // for success.
    EXPECT_EQ(AliUserInfo::FromJson(json::object()).code, "");
    for (const char* bad : {"[]", "null", R"({"code": 0})", R"({"message": ["x"]})"})
        EXPECT_THROW(AliUserInfo::FromJson(json::parse(bad)), std::runtime_error) << bad;
}

}  // namespace
