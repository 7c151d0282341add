// Persistent objects, components with owners and names, the pointer list, string lists
// and the class registry.
#pragma once

#include "vcl/core/events.h"
#include "vcl/core/system.h"
#include "vcl/core/typinfo.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vcl {

class TFiler;
class TReader;
class TWriter;

// ---- TList --------------------------------------------------------------------------------

class TList : public TObject {
    VCL_DECLARE_CLASS(TList, TObject)
public:
    TList() = default;
    ~TList() override;

    int Add(void* item);
    void Insert(int index, void* item);
    virtual void Delete(int index);
    int Remove(void* item);
    int IndexOf(void* item) const;
    virtual void Clear();
    void Pack();
    void Exchange(int a, int b);
    void* First() const { return Get(0); }
    void* Last() const { return Get(FCount - 1); }

    int Count() const { return FCount; }
    void SetCount(int n);
    int Capacity() const { return FCapacity; }
    void SetCapacity(int n);
    void* Get(int index) const;
    void Put(int index, void* item);
    void* operator[](int index) const { return Get(index); }
    // Direct view of the items, for iteration only.
    void* const* List() const { return FList; }

protected:
    virtual void Grow();
    [[noreturn]] static void Error();

private:
    void** FList = nullptr;
    int FCount = 0;
    int FCapacity = 0;
};

// ---- TPersistent ------------------------------------------------------------------------

class TPersistent : public TObject {
    VCL_DECLARE_CLASS(TPersistent, TObject)
public:
    virtual void Assign(TPersistent* source);
    // Called by the filer so a class can stream pseudo-properties of its own.
    virtual void DefineProperties(TFiler& filer);
    // The name under which the object appears in messages ("Form1.Button1" style).
    virtual std::string GetNamePath() const;

protected:
    virtual void AssignTo(TPersistent* dest);

private:
    [[noreturn]] void AssignError(TPersistent* source);
};

// ---- TComponent -------------------------------------------------------------------------

enum TComponentStateFlag : Word {
    csLoading = 1 << 0,
    csReading = 1 << 1,
    csWriting = 1 << 2,
    csDestroying = 1 << 3,
    csDesigning = 1 << 4,
    csFixups = 1 << 5,
};
using TComponentState = Word;

enum TOperation { opInsert, opRemove };

class TComponent : public TPersistent {
    VCL_DECLARE_CLASS(TComponent, TPersistent)
public:
    explicit TComponent(TComponent* AOwner);
    ~TComponent() override;

    TComponent* Owner() const { return FOwner; }
    int ComponentCount() const { return FRelations ? int(FRelations->Components.size()) : 0; }
    TComponent* Components(int index) const;
    int ComponentIndex() const;

    const std::string& Name() const { return FName ? *FName : NoName(); }
    virtual void SetName(const std::string& newName);
    std::string GetName() const { return Name(); }
    LongInt Tag() const { return FTag; }
    void SetTag(LongInt v) { FTag = v; }

    TComponentState ComponentState() const { return FComponentState; }
    bool HasState(TComponentStateFlag f) const { return (FComponentState & f) != 0; }
    // For the form reader and the designer; ordinary code does not change the state.
    void SetComponentState(TComponentState s) { FComponentState = s; }
    void Include(TComponentStateFlag f) { FComponentState |= f; }
    void Exclude(TComponentStateFlag f) { FComponentState &= ~f; }
    void SetDesigning(bool value); // also for every owned component

    TComponent* FindComponent(const std::string& name) const;
    void InsertComponent(TComponent* c);
    void RemoveComponent(TComponent* c);
    void DestroyComponents();
    void Destroying();

    // Asks this component to send c Notification(opRemove) when it is destroyed, and c to
    // do the same for this one, unless their common owner tells both anyway.
    void FreeNotification(TComponent* c);
    // Ends what FreeNotification began, on both sides.
    void RemoveFreeNotification(TComponent* c);

    virtual void Loaded();
    // Tells this component of each component its owner gains or loses, and of the removal of
    // those it watches through FreeNotification. A control hears its owner only when its
    // class, declared with VCL_DECLARE_CLASS, overrides this, or when it owns a component
    // that hears.
    virtual void Notification(TComponent* AComponent, TOperation Operation);

    // The streaming system's view of the parent/child relation of controls.
    virtual bool HasParent() const { return false; }
    virtual TComponent* GetParentComponent() const { return nullptr; }
    virtual void SetParentComponent(TComponent*) {}
    // The components the writer writes as children of this one, in order.
    virtual void GetChildren(const std::function<void(TComponent*)>& proc, TComponent* root);

    std::string GetNamePath() const override { return Name(); }

    static std::span<const TPropInfo> PublishedProperties();

protected:
    void BeforeDestruction() override;
    // Whether the last rites of BeforeDestruction have run. A destructor reached without Free
    // (a plain delete, an object on the stack, a constructor that threw) runs its own class's
    // BeforeDestruction when they have not, so each class tears down along one path.
    bool DestructionBegun() const { return FRemovalNotified; }
    // For a component that learns all it needs through FreeNotification, called from its
    // constructor: its owner stops telling it of every insertion and removal among the
    // owner's components. On a form holding thousands of components, that broadcast is
    // most of what adding or removing one costs. A descendant that declares Notification
    // hears again, and so does a component once it owns one that hears.
    void IgnoreOwnerNotifications();
    virtual void ValidateRename(TComponent* AComponent, const std::string& curName,
                                const std::string& newName);
    virtual void ValidateInsert(TComponent*) {}

private:
    // A walk of Notification over the owned components: the next index it visits and the
    // end of the components that were there when it began. Remove keeps both on the
    // components that are still there. Innermost first.
    struct TNotifyWalk {
        std::size_t Next;
        std::size_t End;
        TNotifyWalk* Outer;
    };

    // Most components own nothing and watch nothing, so what a component keeps of either is
    // made with its first owned or watched component.
    struct TRelations {
        std::vector<TComponent*> Components;
        // The components Notification is passed on to: those that hear their owner, in the
        // order of Components.
        std::vector<TComponent*> Listeners;
        TNotifyWalk* Walks = nullptr;
        // The components that tell this one of their destruction, and that this one tells of
        // its own: FreeNotification keeps the relation on both sides.
        std::vector<TComponent*> FreeNotifies;

        // For a listener joining (by 1) or leaving (by -1) at index at.
        void ShiftWalks(std::size_t at, std::ptrdiff_t by);
    };

    static const std::string& NoName();
    TRelations& Relations();
    const std::vector<TComponent*>& FreeNotifies() const;
    void Insert(TComponent* c);
    void Remove(TComponent* c);
    void NotifyRemoval();
    // Whether the owner this one shares with c tells c of its insertion and removal.
    bool OwnerTells(const TComponent* c) const;
    bool Watches(const TComponent* c) const;
    void Unlisten(TComponent* c);
    void HearOwner();
    friend void HearOwnerNotifications(TObject* self);

    TComponent* FOwner = nullptr;
    std::unique_ptr<TRelations> FRelations;
    // Made with the first name: most components made at run time, such as the thousands of
    // pieces a drop of rays makes, never get one.
    std::unique_ptr<std::string> FName;
    LongInt FTag = 0;
    TComponentState FComponentState = 0;
    bool FRemovalNotified = false;
    bool FHearsOwner = true;
};

bool IsValidIdent(const std::string& s);

// ---- TStrings ---------------------------------------------------------------------------

class TStrings : public TPersistent {
    VCL_DECLARE_CLASS(TStrings, TPersistent)
public:
    virtual int Count() const = 0;
    virtual std::string Get(int index) const = 0;
    virtual void Put(int index, const std::string& s);
    virtual TObject* GetObject(int index) const;
    virtual void PutObject(int index, TObject* obj);
    virtual void Insert(int index, const std::string& s) = 0;
    virtual void Delete(int index) = 0;
    virtual void Clear() = 0;
    virtual int Add(const std::string& s);
    int AddObject(const std::string& s, TObject* obj);
    void AddStrings(const TStrings& other);
    virtual int IndexOf(const std::string& s) const;
    int IndexOfObject(TObject* obj) const;
    std::string operator[](int index) const { return Get(index); }

    // Lines joined with CR LF, as the platform does.
    std::string Text() const;
    void SetText(const std::string& text);
    std::string CommaText() const;

    void BeginUpdate();
    void EndUpdate();
    bool Updating() const { return FUpdateCount > 0; }

    void Assign(TPersistent* source) override;
    void DefineProperties(TFiler& filer) override;

protected:
    virtual void SetUpdateState(bool) {}

private:
    void ReadData(TReader& reader);
    void WriteData(TWriter& writer);
    int FUpdateCount = 0;
};

class TStringList : public TStrings {
    VCL_DECLARE_CLASS(TStringList, TStrings)
public:
    TNotifyEvent OnChange;
    TNotifyEvent OnChanging;

    int Count() const override { return int(FItems.size()); }
    std::string Get(int index) const override;
    void Put(int index, const std::string& s) override;
    TObject* GetObject(int index) const override;
    void PutObject(int index, TObject* obj) override;
    void Insert(int index, const std::string& s) override;
    void Delete(int index) override;
    void Clear() override;
    int IndexOf(const std::string& s) const override;

    bool Sorted() const { return FSorted; }
    void SetSorted(bool v);
    void Sort();
    bool Find(const std::string& s, int& index) const;
    int Add(const std::string& s) override;

protected:
    virtual void Changed();
    virtual void Changing();
    void SetUpdateState(bool updating) override;

private:
    struct Item {
        std::string Str;
        TObject* Obj = nullptr;
    };
    void CheckIndex(int index, bool allowEnd = false) const;
    std::vector<Item> FItems;
    bool FSorted = false;
};

// ---- Class registry ---------------------------------------------------------------------

void RegisterClass(TClass cls);
void RegisterClasses(std::initializer_list<TClass> classes);
void UnRegisterClass(TClass cls);
TClass GetClass(const std::string& name);  // null for an unknown name
TClass FindClass(const std::string& name); // EClassNotFound for an unknown name
// Creates a component of the named registered class with the given owner.
TComponent* CreateComponent(const std::string& className, TComponent* owner);

} // namespace vcl
