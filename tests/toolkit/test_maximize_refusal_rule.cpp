// When a maximized state is asked to be taken off: every maximizing that
// comes on its own, and twice in a row a manager that puts it back at once;
// after that the manager's will, until the window has been left unmaximized
// for a while.
#include "toolkit/x11/maximize_refusal_rule.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

struct Seen {
    bool maximized;
    std::uint32_t time;
};
constexpr Seen Max(std::uint32_t time) {
    return {true, time};
}
constexpr Seen Off(std::uint32_t time) {
    return {false, time};
}

struct Sequence {
    const char* name;
    std::vector<Seen> states;
    std::string answers; // one letter a state: R refused, - left alone
};

class MaximizeRefusal : public testing::TestWithParam<Sequence> {};

TEST_P(MaximizeRefusal, RefusesPolitely) {
    MaximizeRefusalRule rule;
    std::string answers;
    for (const Seen& seen : GetParam().states)
        answers += rule.Refuse(seen.maximized, seen.time) ? 'R' : '-';
    EXPECT_EQ(answers, GetParam().answers);
}

constexpr std::uint32_t kSoon = MaximizeRefusalRule::kInsistence - 1;
constexpr std::uint32_t kLater = MaximizeRefusalRule::kInsistence;

INSTANTIATE_TEST_SUITE_P(
    States, MaximizeRefusal,
    testing::Values(
        Sequence{"OnceIsRefused", {Off(0), Max(5000), Off(5010)}, "-R-"},
        Sequence{"MaximizedFromTheStart", {Max(0), Off(10)}, "R-"},
        Sequence{"SeenAgainIsJudgedOnce", {Off(0), Max(100), Max(101), Max(102)}, "-R--"},
        Sequence{"PutBackAtOnceTwiceThenAccepted",
                 {Off(0), Max(100), Off(110), Max(111), Off(120), Max(121), Off(130), Max(131)},
                 "-R-R----"},
        Sequence{"PutBackJustInTime",
                 {Max(0), Off(10), Max(10 + kSoon), Off(2000), Max(2000 + kSoon)},
                 "R-R--"},
        Sequence{"LeftAloneLongEnoughIsAfresh",
                 {Max(0), Off(10), Max(11), Off(20), Max(21), Off(30), Max(30 + kLater)},
                 "R-R---R"},
        Sequence{"UnmaximizedSeenOftenCountsFromTheFirst",
                 {Max(0), Off(10), Max(11), Off(20), Off(500), Off(20 + kSoon), Max(20 + kLater)},
                 "R-R---R"},
        Sequence{"AcrossTheClockWrap",
                 {Max(0xFFFFFF00u), Off(0xFFFFFFF0u), Max(0x10), Off(0x20), Max(0x20 + kLater)},
                 "R-R-R"}),
    [](const testing::TestParamInfo<Sequence>& info) { return std::string(info.param.name); });

} // namespace
