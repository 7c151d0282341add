// Sent and posted messages, the order the loop delivers them in, and windows that go away.
#include "fixture.h"

namespace vcltest {
namespace {

// Journals WM_USER + n as "n"; its handler of 1 posts 3 to itself, 9 throws.
class TPoster : public TWinControl {
    VCL_DECLARE_CLASS(TPoster, TWinControl)
public:
    explicit TPoster(TComponent* AOwner) : TWinControl(AOwner) {}
    TJournal* Journal = nullptr;

protected:
    // Only WM_USER to WM_USER + 100 are noted; everything else must go to the base class, or the
    // control would no longer handle its ordinary messages.
    void Dispatch(TMessage& Message) override {
        if (Message.Msg < WM_USER || Message.Msg > WM_USER + 100)
            return TWinControl::Dispatch(Message);
        int n = int(Message.Msg - WM_USER);
        Journal->push_back(std::to_string(n));
        // Posted from inside a handler, so it joins the end of the queue instead of running now.
        if (n == 1) PostMessage(Handle(), WM_USER + 3, 0, 0);
        // A different result for each message, so a returned value shows which one was handled: 2
        // gives 42.
        Message.Result = 40 + n;
    }
};
VCL_IMPLEMENT_CLASS(TPoster);

using Posting = VclFixture;

TEST_F(Posting, PerformDeliversAtOnceAndReturnsTheResult) {
    auto* w = Make<TPoster>("W", Form, 0, 0, 10, 10);
    EXPECT_EQ(w->Perform(WM_USER + 2, 0, 0), 42);
    // Sending by handle takes the same direct way as Perform; no loop runs in this test.
    EXPECT_EQ(SendMessage(w->Handle(), WM_USER + 5, 0, 0), 45);
    EXPECT_EQ(Journal, (TJournal{"2", "5"}));
}

TEST_F(Posting, PostedMessagesComeInOrderAfterTheMessageUnderWayAndBeforeNewInput) {
    auto* w = Make<TPoster>("W", Form, 10, 10, 50, 50);
    auto* probe = Make<TProbe>("P", w, 0, 0, 10, 10);
    EXPECT_TRUE(PostMessage(w->Handle(), WM_USER + 1, 0, 0));
    EXPECT_TRUE(PostMessage(w->Handle(), WM_USER + 2, 0, 0));
    Host().MouseDown(At(probe, 1, 1));
    EXPECT_EQ(Journal, TJournal{}) << "nothing is delivered before the loop runs";
    Process();
    // 3 is posted while 1 is handled, so it comes after 2, which was already waiting. The press
    // was queued before 3 existed and still comes last, because posted messages go ahead of input.
    EXPECT_EQ(Journal, (TJournal{"1", "2", "3", "P:down 1,1"}));
}

TEST_F(Posting, MessagesToAWindowThatIsGoneAreDropped) {
    auto* w = Make<TPoster>("W", Form, 0, 0, 10, 10);
    HWND handle = w->Handle();
    // Accepted, as the window still exists; the message is lost only when the loop finds the
    // window gone.
    EXPECT_TRUE(PostMessage(handle, WM_USER + 1, 0, 0));
    w->Free();
    Process();
    // For a dead handle posting reports failure and sending returns 0, so a caller that kept a
    // handle too long gets no crash.
    EXPECT_FALSE(PostMessage(handle, WM_USER + 1, 0, 0));
    EXPECT_EQ(SendMessage(handle, WM_USER + 1, 0, 0), 0);
    EXPECT_EQ(FindControl(handle), nullptr);
    EXPECT_EQ(Journal, TJournal{});
}

TEST_F(Posting, ReleaseFreesTheFormAfterTheMessagesAlreadyQueued) {
    auto* box = MakeForm<TProbeForm>("Box", 10, 10, 50, 50);
    bool destroyed = false;
    struct TSpy : TObject {
        bool* Flag;
        void Destroyed(TObject*) { *Flag = true; }
    } spy;
    // The spy notes the destruction outside the form, since the form cannot be asked once it is
    // freed.
    spy.Flag = &destroyed;
    box->OnDestroy = MakeEvent<&TSpy::Destroyed>(&spy);
    HWND handle = box->Handle();
    PostMessage(handle, WM_USER, 0, 0);
    // Only queues the freeing, so a form may call it from its own handler. The window still exists
    // on the next line, and posting to it still succeeds.
    box->Release();
    EXPECT_TRUE(PostMessage(handle, WM_USER, 0, 0));
    EXPECT_FALSE(destroyed);
    Process();
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(FindControl(handle), nullptr);
    // The message posted after Release found the box gone and was dropped.
    EXPECT_EQ(Journal, (TJournal{"Box:user"}));
}

TEST_F(Posting, AnExceptionThatEscapesAHandlerIsShownAndTheLoopGoesOn) {
    class TThrower : public TWinControl {
    public:
        explicit TThrower(TComponent* AOwner) : TWinControl(AOwner) {}
        TJournal* Journal = nullptr;

    protected:
        void Dispatch(TMessage& Message) override {
            if (Message.Msg == WM_USER) throw Exception("Something broke");
            // Abort throws the silent exception: it ends the handler like any other, but no
            // message is shown, so only the first text is in Messages.
            if (Message.Msg == WM_USER + 1) Abort();
            // Arrives only if the loop survived both exceptions before it.
            if (Message.Msg == WM_USER + 2) return Journal->push_back("after");
            TWinControl::Dispatch(Message);
        }
    };
    auto* w = Make<TThrower>("W", Form, 0, 0, 10, 10);
    PostMessage(w->Handle(), WM_USER, 0, 0);
    PostMessage(w->Handle(), WM_USER + 1, 0, 0);
    PostMessage(w->Handle(), WM_USER + 2, 0, 0);
    Process();
    EXPECT_EQ(Messages, (std::vector<std::string>{"Something broke"}));
    EXPECT_EQ(Journal, (TJournal{"after"}));
}

TEST_F(Posting, WithoutAHookTheBoxIsShownByTheBackEnd) {
    // An empty hook removes the fixture's own, which otherwise collects the texts in Messages.
    SetShowMessageHook({});
    ShowMessage("Owner must be TForm");
    EXPECT_EQ(Host().MessageBoxes(), (std::vector<std::string>{"Owner must be TForm"}));
    EXPECT_TRUE(Messages.empty());
}

} // namespace
} // namespace vcltest
