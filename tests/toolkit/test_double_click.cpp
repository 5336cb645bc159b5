// Which presses are the second press of a double click: only the same
// button on the same window, soon enough and within two pixels each way of
// the press before; and a double click is a pair, never three.
#include "toolkit/qt/double_click.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Feeds made-up presses to a DoubleClickTracker and compares the kinds it returns with the
// expected ones. In the table test each kind becomes a letter, and the whole string is compared at
// the end. Classify judges a press against what the tracker kept from earlier calls, so the order
// of presses within a row is part of the case. The last test calls Forget between presses, which a
// table row cannot express.
constexpr unsigned long kInterval = 500;
// Made-up addresses with no widget behind them: they only tell windows apart, and must never be
// dereferenced.
const QWidget* const kBoard = reinterpret_cast<const QWidget*>(0x1000);
const QWidget* const kPicker = reinterpret_cast<const QWidget*>(0x2000);
constexpr unsigned kLeft = 1, kRight = 2;

// The name becomes the suffix of the generated test's name, so it must be unique and made of
// letters and digits alone.
struct Sequence {
    const char* name;
    std::vector<MousePress> presses;
    std::string kinds; // one letter a press: d button-down, D double click, r repeat
};

char Letter(PressKind kind) {
    switch (kind) {
    case PressKind::ButtonDown:
        return 'd';
    case PressKind::DoubleClick:
        return 'D';
    case PressKind::Repeat:
        return 'r';
    }
    // Reached only by a value outside the enumerators; no expected string holds this letter, so
    // such a press fails its row.
    return '?';
}

MousePress At(unsigned long time, int x, int y, const QWidget* window = kBoard,
              unsigned button = kLeft) {
    return {window, button, time, QPoint(x, y)};
}

class DoubleClickRule : public testing::TestWithParam<Sequence> {};

TEST_P(DoubleClickRule, ClassifiesEveryPress) {
    // A new tracker for each row, so that no press of one row can pair with a press of another.
    DoubleClickTracker tracker(kInterval);
    std::string kinds;
    for (const MousePress& press : GetParam().presses)
        kinds += Letter(tracker.Classify(press));
    EXPECT_EQ(kinds, GetParam().kinds);
}

// The limit itself is already too late: after a press at 1000, one at 1499 pairs and one at 1500
// does not. A completed pair is used up, so presses at 1000, 1100 and 1200 give d, D, d.
INSTANTIATE_TEST_SUITE_P(
    Presses, DoubleClickRule,
    testing::Values(
        Sequence{"SameSpot", {At(1000, 50, 50), At(1100, 50, 50)}, "dD"},
        Sequence{"TwoPixelsEachWay", {At(1000, 50, 50), At(1100, 52, 48)}, "dD"},
        Sequence{"ThreePixelsRight", {At(1000, 50, 50), At(1100, 53, 50)}, "dd"},
        Sequence{"ThreePixelsDown", {At(1000, 50, 50), At(1100, 50, 53)}, "dd"},
        Sequence{"NextCell", {At(1000, 60, 60), At(1050, 103, 60)}, "dd"},
        Sequence{"OtherWindowSameSpot", {At(1000, 50, 50, kPicker), At(1100, 50, 50)}, "dd"},
        Sequence{"OtherButton", {At(1000, 50, 50), At(1100, 50, 50, kBoard, kRight)}, "dd"},
        Sequence{"RightTwice",
                 {At(1000, 50, 50, kBoard, kRight), At(1100, 50, 50, kBoard, kRight)},
                 "dD"},
        Sequence{"JustInTime", {At(1000, 50, 50), At(1000 + kInterval - 1, 50, 50)}, "dD"},
        Sequence{"TooLate", {At(1000, 50, 50), At(1000 + kInterval, 50, 50)}, "dd"},
        Sequence{"ClockGoneBack", {At(1000, 50, 50), At(900, 50, 50)}, "dd"},
        Sequence{"ThreeQuick", {At(1000, 50, 50), At(1100, 50, 50), At(1200, 50, 50)}, "dDd"},
        Sequence{"FourQuick",
                 {At(1000, 50, 50), At(1100, 50, 50), At(1200, 50, 50), At(1300, 50, 50)},
                 "dDdD"},
        Sequence{"ReportedTwice", {At(1000, 50, 50), At(1000, 50, 50)}, "dr"},
        Sequence{
            "DoubleReportedTwice", {At(1000, 50, 50), At(1100, 50, 50), At(1100, 50, 50)}, "dDr"},
        Sequence{"PickThenBoardAtTheSameSpot",
                 {At(1000, 60, 60), At(1200, 70, 70, kPicker), At(1300, 70, 70)},
                 "ddd"}),
    [](const testing::TestParamInfo<Sequence>& info) { return std::string(info.param.name); });

// Forgetting the other window leaves the pending press alone, so 1100 still pairs with 1000. The
// press at 2000 starts afresh, and 2100 would pair with it had the board not been forgotten in
// between.
TEST(DoubleClickTracker, AForgottenWindowTakesNoSecondPress) {
    DoubleClickTracker tracker(kInterval);
    EXPECT_EQ(tracker.Classify(At(1000, 50, 50)), PressKind::ButtonDown);
    tracker.Forget(kPicker);
    EXPECT_EQ(tracker.Classify(At(1100, 50, 50)), PressKind::DoubleClick);
    EXPECT_EQ(tracker.Classify(At(2000, 50, 50)), PressKind::ButtonDown);
    tracker.Forget(kBoard);
    EXPECT_EQ(tracker.Classify(At(2100, 50, 50)), PressKind::ButtonDown);
}

} // namespace
