// The headless session: a fresh application for its lifetime and a fresh one after it, and
// keys queued as a host delivers them.
#include "vcl/platform/headlesssession.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace vcl;

TEST(HeadlessSession, RunsAFreshApplicationOnItsHostAndLeavesAFreshOneBehind) {
    // The application owns this form, and starting the session destroys it together with that
    // application, so the pointer dangles from then on and must not be used again.
    auto* stale = new TForm(Application);
    stale->Show();
    {
        THeadlessSession session(300, 200);
        EXPECT_EQ(Screen->FormCount(), 0) << "the form of the application before is gone";
        EXPECT_EQ(&Backend(), &session.Host());
        EXPECT_EQ(Screen->Width(), 300);
        auto* form = new TForm(Application);
        // Without a border the client area fills the bounds, so columns run from 0 to 99 and x =
        // 100 below is the first one outside.
        form->SetBorderStyle(bsNone);
        form->SetBounds(0, 0, 100, 50);
        form->SetColor(clRed);
        form->Show();
        EXPECT_EQ(session.Pixel(form, 10, 10), ColorToRGB(clRed));
        EXPECT_EQ(session.Pixel(form, 100, 10), CLR_INVALID);
        auto* inner = new TCustomControl(form);
        inner->SetParent(form);
        // Pixel reads from a form only; a control inside one raises instead.
        EXPECT_THROW(session.Pixel(inner, 0, 0), EInvalidOperation);
    }
    EXPECT_EQ(Screen->FormCount(), 0) << "the session's forms went with it";
    EXPECT_EQ(Backend().DesktopWidth(), 640) << "the default back end is back";
}

// Each event the host queues for a keystroke, as "down K", "char C", "up K".
std::vector<std::string> Queued(THeadlessBackend& host) {
    std::vector<std::string> events;
    // Polling takes events off the queue until it is empty, so the next keystroke starts with none
    // left over.
    while (std::optional<TInputEvent> e = host.PollInput()) {
        if (e->Kind == ikChar)
            events.push_back("char " + std::to_string(int(Byte(e->Char))));
        else
            events.push_back((e->Kind == ikKeyDown ? "down " : "up ") + std::to_string(e->Key));
    }
    return events;
}

TEST(HeadlessSession, AKeystrokeTypesWhatAHostTypesWithIt) {
    using TEvents = std::vector<std::string>;
    // Typed is the character the caller supplies, 0 for none. With none, Tab, Return, Escape and
    // Backspace still bring their own character, and Ctrl with a letter gives its place in the
    // alphabet: C is 67, and 67 - 64 = 3. Ctrl with Alt gives none.
    const struct {
        Word Key;
        TShiftState Shift;
        char Typed;
        TEvents Events;
    } cases[] = {
        {VK_TAB, ssShift, 0, {"down 9", "char 9", "up 9"}},
        {VK_RETURN, 0, 0, {"down 13", "char 13", "up 13"}},
        {VK_ESCAPE, 0, 0, {"down 27", "char 27", "up 27"}},
        {VK_BACK, 0, 0, {"down 8", "char 8", "up 8"}},
        {'C', ssCtrl, 0, {"down 67", "char 3", "up 67"}},
        {'C', ssCtrl | ssAlt, 0, {"down 67", "up 67"}},
        {'C', 0, 0, {"down 67", "up 67"}},
        {'C', ssShift, 'C', {"down 67", "char 67", "up 67"}},
        {VK_LEFT, 0, 0, {"down 37", "up 37"}},
    };
    THeadlessBackend host;
    for (const auto& c : cases) {
        host.Keystroke(c.Key, c.Shift, c.Typed);
        EXPECT_EQ(Queued(host), c.Events) << c.Key << " with " << c.Shift;
    }
    host.Text("ok");
    EXPECT_EQ(Queued(host), (TEvents{"char 111", "char 107"}));
}

} // namespace
