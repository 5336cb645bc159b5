// The menu bar built from a template: its popups and items as the template
// lists them, a chosen item as the frame's command, and each item's state
// set by the update handlers just before its popup opens.
#include "tests/support/menu_item.h"
#include "toolkit/cmd_ui.h"
#include "toolkit/frame_wnd.h"
#include "toolkit/menu_template.h"
#include "toolkit/win_app.h"

#include <QMenu>
#include <QMenuBar>
#include <gtest/gtest.h>
#include <string>

namespace {

// Loads a frame whose menu has two popups and checks the Qt actions made from the template.
// Choosing an item is done by triggering its action, and the handlers of the frame and the
// application append letters to a shared string that shows which ran. Opening a popup runs the
// updates that enable, disable or check its items, so what a test finds depends on whether it
// opened the popup first.
constexpr UINT kTestFrameResource = 702;

constexpr UINT kCmdPlain = 300;       // a command handler and no update handler
constexpr UINT kCmdUpdated = 301;     // disabled and unchecked by its update handler
constexpr UINT kCmdUnhandled = 302;   // no handler at all
constexpr UINT kCmdApplication = 303; // the application's command
constexpr UINT kCmdChecked = 304;     // checked in the template, no update handler

std::string trace;

class TestApp : public CWinApp {
  public:
    afx_msg void OnApplication() { trace += "a"; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(TestApp, CWinApp)
ON_COMMAND(kCmdApplication, OnApplication)
END_MESSAGE_MAP()

TestApp testApp;

// The updated item starts out checked and its handler unchecks it, so the state from the template
// and the state after an update can be told apart.
constexpr MenuItemTemplate kFileItems[] = {
    {MF_STRING, kCmdPlain, "&Plain"},
    {MF_SEPARATOR, 0, nullptr},
    {MF_STRING | MF_CHECKED, kCmdUpdated, "Updated"},
    {MF_STRING, kCmdUnhandled, "Un&handled"},
    {MF_STRING | MF_CHECKED, kCmdChecked, "Checked"},
};
constexpr MenuItemTemplate kHelpItems[] = {{MF_STRING, kCmdApplication, "&Application"}};
constexpr MenuPopupTemplate kPopups[] = {{"&File", kFileItems}, {"&Help", kHelpItems}};
// LoadFrame finds this menu by its number alone; no code here passes the object on.
const MenuResource kTestMenu(kTestFrameResource, kPopups);

class TestFrame : public CFrameWnd {
  public:
    afx_msg void OnPlain() { trace += "p"; }
    afx_msg void OnUpdated() { trace += "u"; }
    afx_msg void OnChecked() { trace += "c"; }
    // Changes both the enabled and the checked state from what the template gave, so a missed
    // update shows in either.
    afx_msg void OnUpdateUpdated(CCmdUI* pCmdUI) {
        pCmdUI->Enable(FALSE);
        pCmdUI->SetCheck(0);
    }

  protected:
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(TestFrame, CFrameWnd)
ON_COMMAND(kCmdPlain, OnPlain)
ON_COMMAND(kCmdUpdated, OnUpdated)
ON_COMMAND(kCmdChecked, OnChecked)
ON_UPDATE_COMMAND_UI(kCmdUpdated, OnUpdateUpdated)
END_MESSAGE_MAP()

struct MenuTest : testing::Test {
    void SetUp() override {
        trace.clear();
        frame = new TestFrame;
        ASSERT_TRUE(frame->LoadFrame(kTestFrameResource, WS_OVERLAPPED | WS_CAPTION));
        frame->GetWidget()->show();
        menuBar = frame->GetWidget()->findChild<QMenuBar*>();
        ASSERT_NE(menuBar, nullptr);
    }
    // Destroying the window also deletes the frame, which is why no delete matches the new in
    // SetUp.
    void TearDown() override { frame->DestroyWindow(); }

    // Counts popups from zero in template order: 0 is File and 1 is Help. An index past the end is
    // not checked for here.
    QMenu* Popup(int index) const { return menuBar->actions().at(index)->menu(); }
    QAction* Item(UINT id) const { return MenuItem(frame, id); }
    // Opens the popup as the player would, then closes it again.
    void Open(int index) const {
        // popup() shows the menu and returns at once, where exec() would wait for a choice, so the
        // menu can be hidden straight away. Showing it is what sets off the updates.
        Popup(index)->popup(QPoint(0, 0));
        Popup(index)->hide();
    }

    TestFrame* frame = nullptr;
    QMenuBar* menuBar = nullptr;
};

TEST_F(MenuTest, PopupsAndItemsFollowTheTemplate) {
    ASSERT_EQ(menuBar->actions().size(), 2);
    EXPECT_EQ(menuBar->actions().at(0)->text(), "&File");
    EXPECT_EQ(menuBar->actions().at(1)->text(), "&Help");

    struct Expected {
        const char* text; // null for a separator
        UINT id;
        bool checked;
    } expected[] = {{"&Plain", kCmdPlain, false},
                    {nullptr, 0, false},
                    {"Updated", kCmdUpdated, true},
                    {"Un&handled", kCmdUnhandled, false},
                    {"Checked", kCmdChecked, true}};
    const QList<QAction*> items = Popup(0)->actions();
    // Stops the test on a wrong count, since the loop below indexes the actions by the positions
    // of the expected list.
    ASSERT_EQ(items.size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        const QAction* item = items.at(static_cast<int>(i));
        if (!expected[i].text) {
            EXPECT_TRUE(item->isSeparator()) << i;
            continue;
        }
        EXPECT_EQ(item->text(), expected[i].text) << i;
        EXPECT_EQ(item->data().toUInt(), expected[i].id) << i;
        // No popup has been opened yet, so this is the template's own state: the updated item is
        // still checked although its handler would uncheck it.
        EXPECT_EQ(item->isChecked(), expected[i].checked) << i;
        EXPECT_TRUE(item->shortcut().isEmpty()) << i;
    }
}

TEST_F(MenuTest, ChoosingAnItemSendsItsCommandThroughTheFramesRouting) {
    // The popups stay closed, so no update has disabled an item; a disabled action would ignore
    // trigger(). The middle command has no handler in the frame and reaches the application, hence
    // the a between p and c.
    for (UINT id : {kCmdPlain, kCmdApplication, kCmdChecked})
        Item(id)->trigger();
    EXPECT_EQ(trace, "pac");
}

// Without an update handler, an item is enabled exactly when some command handler exists for it,
// and its check mark is left as it was. So the plain and checked items are enabled, the unhandled
// one is not, and the checked one keeps its mark.
TEST_F(MenuTest, OpeningAPopupUpdatesEveryItemOfIt) {
    Open(0);
    struct Expected {
        UINT id;
        bool enabled, checked;
    } expected[] = {{kCmdPlain, true, false},
                    {kCmdUpdated, false, false},
                    {kCmdUnhandled, false, false},
                    {kCmdChecked, true, true}};
    for (const Expected& e : expected) {
        EXPECT_EQ(Item(e.id)->isEnabled(), e.enabled) << e.id;
        EXPECT_EQ(Item(e.id)->isChecked(), e.checked) << e.id;
    }
    Open(1);
    // Its handler is in the application and not in the frame, so this shows that the search for a
    // handler goes as far as a command would.
    EXPECT_TRUE(Item(kCmdApplication)->isEnabled());
}

TEST_F(MenuTest, ItemsAreUpdatedAgainAtEveryOpening) {
    Open(0);
    // Set by hand against the first update, so that the second opening has something to put back.
    // Without this the item would still be disabled from the first time, and the check would pass
    // even if no update ran.
    Item(kCmdUnhandled)->setEnabled(true);
    Open(0);
    EXPECT_FALSE(Item(kCmdUnhandled)->isEnabled());
}

} // namespace
