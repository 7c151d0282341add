// Forms, the desktop they stand on (Screen), and the application object with its message
// loop and hint machinery (Application).
#pragma once

#include "vcl/ui/controls.h"

#include <functional>
#include <string>
#include <vector>

namespace vcl {

class TFiler;

using TModalResult = Integer;
inline constexpr TModalResult mrNone = 0;
inline constexpr TModalResult mrOk = 1;
inline constexpr TModalResult mrCancel = 2;
inline constexpr TModalResult mrAbort = 3;
inline constexpr TModalResult mrRetry = 4;
inline constexpr TModalResult mrIgnore = 5;
inline constexpr TModalResult mrYes = 6;
inline constexpr TModalResult mrNo = 7;
inline constexpr TModalResult mrAll = 8;

enum TFormBorderStyle { bsNone, bsSingle, bsSizeable, bsDialog };
enum TPosition { poDesigned, poDefault, poDefaultPosOnly, poDefaultSizeOnly, poScreenCenter };
enum TCloseAction { caNone, caHide, caFree, caMinimize };

using TCloseEvent = TMethodPtr<TObject* /*Sender*/, TCloseAction& /*Action*/>;
using TCloseQueryEvent = TMethodPtr<TObject* /*Sender*/, bool& /*CanClose*/>;

/// A top-level window: a frame and caption bar around a client area, its own surface, the focus
/// among its controls, and its description read when it is made.
class TCustomForm : public TWinControl {
    VCL_DECLARE_CLASS(TCustomForm, TWinControl)
public:
    /// A form without a description; CreateForm<T> reads one.
    explicit TCustomForm(TComponent* AOwner);
    ~TCustomForm() override;

    /// Reads the description stored as the resource named after the class in capitals
    /// ("TFORM1") with the form as root and owner, raises OnCreate after every component's
    /// Loaded, and shows the form when the description made it visible. A class derived
    /// from TForm must have a description (EResNotFound otherwise); TForm needs none.
    void InitializeForm();
    /// The same with the description read by the caller's reader, as a previewer reads a
    /// form from a file, naming places in its text and leaving unknown handlers unbound.
    void InitializeForm(TReader& reader);

    /// The frame: none, single, sizeable (the default) or a dialog's.
    TFormBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TFormBorderStyle value);
    /// The frame around the client area and the caption bar above it, in pixels.
    static int FrameWidth(TFormBorderStyle style);
    /// The height of the caption bar for the style, in pixels.
    static int CaptionHeight(TFormBorderStyle style);
    /// Inside the frame and below the caption bar.
    TRect ClientRect() const override;
    TPoint ClientOrigin() const override;

    /// Where the form goes, and how big, when it is first shown: as designed, where the desktop
    /// puts it, or in the desktop's centre.
    /// Applied when the form is first shown.
    TPosition Position() const { return FPosition; }
    void SetPosition(TPosition value) { FPosition = value; }
    /// The resolution the form was designed at, as its description stores it.
    Integer PixelsPerInch() const { return FPixelsPerInch; }
    void SetPixelsPerInch(Integer value) { FPixelsPerInch = value; }
    /// The height of a line of the font the form was designed with, as its description stores
    /// it.
    Integer TextHeight() const { return FTextHeight; }
    void SetTextHeight(Integer value) { FTextHeight = value; }

    /// The control that has the focus while the form is active, or gets it when it becomes
    /// active; null when the form keeps the focus itself.
    TWinControl* ActiveControl() const { return FActiveControl; }
    void SetActiveControl(TWinControl* control);
    /// The form is the active window of the desktop.
    bool Active() const;
    /// The canvas that Paint and OnPaint draw on.
    TCanvas* Canvas() const { return FCanvas; }

    /// Makes the form visible, brings it to the front and activates it.
    void Show();
    /// Hides the form; OnHide is raised.
    void Hide() { SetVisible(false); }
    /// Asks OnCloseQuery and OnClose; hides (or frees) the form. Closing the main form ends
    /// the application's loop.
    void Close();
    /// Asks OnCloseQuery whether the form may close.
    bool CloseQuery();
    /// Frees the form once the messages already queued for it are handled.
    void Release();
    /// Shows or hides the form on the desktop; a form being read is shown once its description
    /// is in.
    void SetVisible(bool value) override;
    bool Showing() const override { return Visible() && FOnDesktop; }
    void SetFocus() override;
    /// Gives the focus to a control of the form, activating the form when needed.
    void FocusControl(TWinControl* control);

    void GetChildren(const std::function<void(TComponent*)>& proc, TComponent* root) override;
    void DefineProperties(TFiler& filer) override;

    /// The form's description is read and every component's Loaded has run.
    TNotifyEvent OnCreate;
    /// The form is about to be destroyed.
    TNotifyEvent OnDestroy;
    /// The form is being shown.
    TNotifyEvent OnShow;
    /// The form is being hidden.
    TNotifyEvent OnHide;
    /// The form became the active window.
    TNotifyEvent OnActivate;
    /// The form stopped being the active window.
    TNotifyEvent OnDeactivate;
    /// The form's face is being painted; draw on Canvas.
    TNotifyEvent OnPaint;
    /// The form is closing; the handler may choose what happens (Action: hide, free, nothing).
    TCloseEvent OnClose;
    /// The form is asked whether it may close; the handler may refuse (CanClose).
    TCloseQueryEvent OnCloseQuery;

protected:
    /// Raises OnCreate.
    virtual void DoCreate();
    /// Raises OnDestroy.
    virtual void DoDestroy();
    /// Raises OnShow.
    virtual void DoShow();
    /// Raises OnHide.
    virtual void DoHide();
    /// Raises OnActivate.
    virtual void Activate();
    /// Raises OnDeactivate.
    virtual void Deactivate();
    /// Paints the face and raises OnPaint.
    virtual void Paint();
    void PaintWindow() override { Paint(); }

    void Dispatch(TMessage& Message) override;
    /// Activation: raises OnActivate or OnDeactivate.
    virtual void WMActivate(TMessage& Message);
    /// A request to close, as from the window's close box: Close.
    virtual void WMClose(TMessage& Message);
    /// Frees the form, posted by Release.
    virtual void CMRelease(TMessage& Message);
    /// The caption changed: the window's title follows.
    void CMTextChanged(TMessage& Message) override;

    void BeforeDestruction() override;

private:
    friend class TScreen;
    friend class TWinControl;
    /// Raises OnCreate and shows the form when its description made it visible.
    void Created();
    void PlaceOnDesktop();
    void AppearOnDesktop();
    /// The focus came to one of the form's controls.
    void SetFocusedControl(TWinControl* control);

    TFormBorderStyle FBorderStyle = bsSizeable;
    TPosition FPosition = poDesigned;
    Integer FPixelsPerInch = 96;
    Integer FTextHeight = 0;
    TWinControl* FActiveControl = nullptr;
    TControlCanvas* FCanvas;
    bool FPlaced = false;
    bool FOnDesktop = false;
    bool FDestroyRaised = false;
};

/// A form, with the properties and events a form description sets published; the class a
/// program's forms derive from.
class TForm : public TCustomForm {
    VCL_DECLARE_CLASS(TForm, TCustomForm)
public:
    /// A form owned by AOwner, without a description unless a derived class's InitializeForm
    /// reads one.
    explicit TForm(TComponent* AOwner) : TCustomForm(AOwner) {}
    static std::span<const TPropInfo> PublishedProperties();
};

/// The form a control stands on; null when it is on none.
TCustomForm* GetParentForm(const TControl* control);

/// Creates a form of class T from its stored description, as TForm1.Create(Owner) does on
/// the platform: T's constructor runs, then InitializeForm. On failure the form is freed.
template <class T> T* CreateForm(TComponent* AOwner) {
    T* form = new T(AOwner);
    try {
        form->InitializeForm();
    } catch (...) {
        form->Free();
        throw;
    }
    return form;
}

// ---- Hints ------------------------------------------------------------------------------

/// What the application's hint event gets to change before a hint shows.
struct THintInfo {
    /// The control the hint is for.
    TControl* HintControl = nullptr;
    /// Screen position of the hint window's top-left corner.
    TPoint HintPos;
    /// The widest the hint window may be; 0 for no limit.
    Integer HintMaxWidth = 0;
    /// The hint window's colour.
    TColor HintColor = 0;
    /// In HintControl's client coordinates: while the mouse stays inside, the hint stays.
    TRect CursorRect;
    /// The mouse, in HintControl's client coordinates.
    TPoint CursorPos;
};

/// The application's hint event: HintStr, CanShow and HintInfo can all be changed.
using TShowHintEvent =
    TMethodPtr<std::string& /*HintStr*/, bool& /*CanShow*/, THintInfo& /*HintInfo*/>;

/// The small window that shows a hint; it stands on the desktop above every form, takes
/// no focus and lets the mouse through.
class THintWindow : public TCustomControl {
    VCL_DECLARE_CLASS(THintWindow, TCustomControl)
public:
    /// A hidden hint window owned by AOwner.
    explicit THintWindow(TComponent* AOwner);
    /// Shows the text in a window with its top-left corner at the screen point.
    void ActivateHint(TPoint pos, const std::string& text);
    /// Hides the hint window.
    void ReleaseHint();
    TPoint ClientOrigin() const override { return Point(Left(), Top()); }
    bool Showing() const override { return Visible(); }

protected:
    /// Paints the text on the hint colour with a frame.
    void Paint() override;
};

// ---- Screen -------------------------------------------------------------------------------

/// The desktop: its size, the top-level windows in z-order, the active form and the focus.
class TScreen : public TComponent {
    VCL_DECLARE_CLASS(TScreen, TComponent)
public:
    /// The desktop, owned by AOwner; the program has one, Screen.
    explicit TScreen(TComponent* AOwner) : TComponent(AOwner) {}

    /// The desktop's width, in pixels.
    Integer Width() const;
    /// The desktop's height, in pixels.
    Integer Height() const;
    /// The desktop's resolution: 96 pixels per inch.
    Integer PixelsPerInch() const { return 96; }

    /// Front to back.
    int FormCount() const;
    /// The form at index, front to back.
    TCustomForm* Forms(int index) const;
    /// The form that is the active window; null when none is.
    TCustomForm* ActiveForm() const { return FActiveForm; }
    /// The focused control of the active form; null when the program has no focus.
    TWinControl* ActiveControl() const;

    /// Top-level windows, visible or not, front to back.
    const std::vector<TWinControl*>& Windows() const { return FWindows; }
    /// The visible top-level window under a screen point that takes the mouse.
    TWinControl* WindowAt(TPoint screen) const;

private:
    friend class TWinControl;
    friend class TCustomForm;
    friend class TApplication;
    friend class TControl;
    friend class THintWindow;

    void AddWindow(TWinControl* window);
    void RemoveWindow(TWinControl* window);
    void BringWindowToFront(TWinControl* window);
    void SendWindowToBack(TWinControl* window);
    /// Makes the form the active window and gives the focus to its active control.
    /// The focus goes to focus when given, else to the form's active control.
    void ActivateForm(TCustomForm* form, Word how, TWinControl* focus);
    /// After the active form went away or was hidden: the frontmost visible form.
    void ActivateNext(TCustomForm* leaving);
    void DeactivateApp();

    std::vector<TWinControl*> FWindows;
    TCustomForm* FActiveForm = nullptr;
    int FDefaultPlaces = 0;
};

// ---- Application ---------------------------------------------------------------------------

struct TInputEvent;

/// The program: its forms, its message loop, its timers and its hints; the program has one,
/// Application.
class TApplication : public TComponent {
    VCL_DECLARE_CLASS(TApplication, TComponent)
public:
    /// The application, owned by AOwner.
    explicit TApplication(TComponent* AOwner);
    ~TApplication() override;

    /// Creates a form from its description, owned by the application; the first one made
    /// becomes the main form. reference is set before the form reads its description.
    template <class T> void CreateForm(T*& reference) {
        T* form = new T(this);
        reference = form;
        try {
            form->InitializeForm();
        } catch (...) {
            reference = nullptr;
            form->Free();
            throw;
        }
        if (FMainForm == nullptr) FMainForm = form;
    }
    /// The form whose closing ends the program.
    TCustomForm* MainForm() const { return FMainForm; }
    /// Another form becomes the main one, as in a program that replaces its main window with
    /// a new one; the old one can then go without ending the loop.
    void SetMainForm(TCustomForm* form) { FMainForm = form; }

    /// Shows the main form and handles messages until the main form closes or Terminate.
    void Run();
    /// Handles everything pending: posted messages, input, painting, timers that are due.
    void ProcessMessages();
    /// Handles one pending message; false when nothing was pending.
    bool ProcessMessage();
    /// Ends the loop of Run once the message being handled is done.
    void Terminate() { FTerminated = true; }
    /// Whether Terminate was called, or no input can ever come.
    bool Terminated() const { return FTerminated; }
    /// The program has the host's focus.
    bool Active() const { return FActive; }

    /// The program's title.
    std::string Title() const { return FTitle; }
    void SetTitle(const std::string& value) { FTitle = value; }

    /// Shows an exception that escaped a handler: nothing for EAbort, a message box with
    /// its message for any other. Call it inside a catch block.
    void HandleException(TObject* Sender);

    /// Hints: shown HintPause milliseconds after the mouse came to rest on a control.
    bool ShowHint() const { return FShowHint; }
    void SetShowHint(bool value);
    /// How long the mouse rests on a control before its hint shows, in milliseconds.
    Cardinal HintPause = 500;
    /// The colour of hint windows.
    TColor HintColor = clInfoBk;
    /// Raised before a hint shows; the handler may change its text and place, or refuse it.
    TShowHintEvent OnShowHint;
    /// Hides the hint and forgets the control it was waiting for.
    void CancelHint();
    /// Shows the control's hint at once, as if the mouse had come to rest on the control at
    /// that screen point: the keyboard's way to a hint. The mouse moving onto another
    /// control takes it away.
    void ActivateHint(TControl* control, TPoint cursor);
    /// The hint window while a hint is shown; null otherwise.
    THintWindow* HintWindow() const;

    /// One timer on the back end's clock; the id of a running timer is never 0.
    int SetTimer(Cardinal interval, std::function<void()> onTimer);
    /// Stops a timer.
    void KillTimer(int id);

    /// Turns a back end's input into messages: activation, focus, capture, hit testing and
    /// hints first, then the message to the control.
    void HandleInput(const TInputEvent& event);

    /// A control that is being destroyed takes its hint with it.
    void ControlDestroying(TControl* control);

private:
    friend class TCustomForm;
    friend class TScreen;

    struct TTimer {
        int Id;
        Cardinal Due;
        Cardinal Interval;
        std::function<void()> OnTimer;
    };

    bool HandleOne();
    bool DispatchPosted();
    bool PaintWindows();
    bool FireTimer();
    void Idle();

    void MouseInput(const TInputEvent& event);
    void MousePress(const TInputEvent& event, TWinControl* window);
    void KeyInput(const TInputEvent& event);
    TControl* ControlAt(TPoint screen, bool allowDisabled, TWinControl** window) const;
    void SendMouse(TControl* control, Cardinal msg, TPoint screen, TShiftState shift);

    /// The mouse came to rest on control (null: none that may show a hint).
    void HintMouseMove(TControl* control);
    void StartHintTimer();
    /// The hint shown goes; the control is the one whose hint may come next.
    void TrackHintControl(TControl* control);
    void ShowHintNow(TPoint cursor);
    void HideHint();
    bool HasHint(const TControl* control) const;

    TCustomForm* FMainForm = nullptr;
    bool FTerminated = false;
    bool FActive = true;
    bool FShowHint = true;
    std::string FTitle;
    std::vector<TTimer> FTimers;
    int FNextTimerId = 1;

    TShiftState FButtons = 0;
    TPoint FMousePos;
    /// The last press, for telling double clicks.
    TControlRef<> FLastPressControl;
    Cardinal FLastPressTime = 0;
    TPoint FLastPressPos;

    TControlRef<> FHintControl;
    int FHintTimer = 0;
    bool FHintCancelled = false;
    TControlRef<THintWindow> FHintWindow;
};

extern TApplication* Application;
extern TScreen* Screen;

/// The program's Application and Screen: made at start-up; the fixture of the tests remakes
/// them. DoneApplication frees every form the application owns.
void InitApplication();
void DoneApplication();

} // namespace vcl
