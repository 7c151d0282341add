// Persistent objects, components with owners and names, the pointer list, string lists
// and the class registry.
#pragma once

#include "vcl/core/events.h"
#include "vcl/core/system.h"
#include "vcl/core/typinfo.h"

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace vcl {

class TFiler;
class TReader;
class TWriter;

// ---- TList --------------------------------------------------------------------------------

/// A list of untyped pointers that grows as items are added.
class TList : public TObject {
    VCL_DECLARE_CLASS(TList, TObject)
public:
    TList() = default;
    ~TList() override;

    /// Appends the item and returns its index.
    int Add(void* item);
    /// Puts the item at index, moving the later ones up.
    void Insert(int index, void* item);
    /// Removes the item at index; EListError out of the list.
    virtual void Delete(int index);
    /// Removes the first occurrence of the item and returns where it was, or -1.
    int Remove(void* item);
    /// The index of the first occurrence of the item, or -1.
    int IndexOf(void* item) const;
    /// Removes every item and frees the storage.
    virtual void Clear();
    /// Removes the null items.
    void Pack();
    /// Swaps the items at a and b; EListError out of the list.
    void Exchange(int a, int b);
    /// The first item; EListError when the list is empty.
    void* First() const { return Get(0); }
    /// The last item; EListError when the list is empty.
    void* Last() const { return Get(FCount - 1); }

    /// How many items the list holds.
    int Count() const { return FCount; }
    void SetCount(int n);
    /// How many items fit before the storage grows.
    int Capacity() const { return FCapacity; }
    void SetCapacity(int n);
    /// The item at index; EListError out of the list.
    void* Get(int index) const;
    /// Replaces the item at index; EListError out of the list.
    void Put(int index, void* item);
    /// The item at index; EListError out of the list.
    void* operator[](int index) const { return Get(index); }
    /// Direct view of the items, for iteration only.
    void* const* List() const { return FList; }

protected:
    /// For a descendant that mostly holds a few items: up to Room.size() of them are kept in
    /// Room, storage of the descendant's own, and only more of them on the heap. Reading the
    /// items then reads no block of their own, one wait for memory less.
    explicit TList(std::span<void*> Room)
        : FList(Room.data()), FRoom(Room.data()), FRoomSize(int(Room.size())) {}
    /// Makes room for more items, in steps of 4, 8 or 16.
    virtual void Grow();
    /// Raises EListError for an index out of the list.
    [[noreturn]] static void Error();

private:
    bool OnHeap() const { return FList != FRoom; }

    void** FList = nullptr;
    int FCount = 0;
    int FCapacity = 0;
    void** FRoom = nullptr;
    int FRoomSize = 0;
};

// ---- TPersistent ------------------------------------------------------------------------

/// An object that can be assigned to another of its kind and streamed in a form description.
class TPersistent : public TObject {
    VCL_DECLARE_CLASS(TPersistent, TObject)
public:
    /// Copies source into this object; EConvertError when neither class knows how.
    virtual void Assign(TPersistent* source);
    /// Called by the filer so a class can stream pseudo-properties of its own.
    virtual void DefineProperties(TFiler& filer);
    /// The name under which the object appears in messages ("Form1.Button1" style).
    virtual std::string GetNamePath() const;

protected:
    /// Copies this object into dest, for classes dest does not know; the default refuses.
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

/// A persistent object with an owner that frees it, a name among its owner's components, and a
/// state while it is read, written or destroyed.
class TComponent : public TPersistent {
    VCL_DECLARE_CLASS(TComponent, TPersistent)
public:
    /// A component owned by AOwner (none when null), which frees it.
    explicit TComponent(TComponent* AOwner);
    ~TComponent() override;

    /// The component that frees this one; null for none.
    TComponent* Owner() const { return FOwner; }
    /// How many components this one owns.
    int ComponentCount() const { return FRelations ? int(FRelations->Components.size()) : 0; }
    /// The owned component at index, in the order they were inserted.
    TComponent* Components(int index) const;
    /// This component's index among its owner's components; -1 without an owner.
    int ComponentIndex() const;

    /// The name, unique among the owner's components; empty for none. SetName refuses a name
    /// that is taken or not an identifier (EComponentError).
    const std::string& Name() const { return FName ? *FName : NoName(); }
    virtual void SetName(const std::string& newName);
    /// The name, as a copy.
    std::string GetName() const { return Name(); }
    /// A number for the program's own use.
    LongInt Tag() const { return FTag; }
    void SetTag(LongInt v) { FTag = v; }

    /// What the component is going through: loading, reading, writing, destroying, designing.
    TComponentState ComponentState() const { return FComponentState; }
    /// Whether the state holds the flag.
    bool HasState(TComponentStateFlag f) const { return (FComponentState & f) != 0; }
    /// For the form reader and the designer; ordinary code does not change the state.
    void SetComponentState(TComponentState s) { FComponentState = s; }
    /// Adds the flag to the state.
    void Include(TComponentStateFlag f) { FComponentState |= f; }
    /// Takes the flag out of the state.
    void Exclude(TComponentStateFlag f) { FComponentState &= ~f; }
    void SetDesigning(bool value); ///< also for every owned component

    /// The owned component of that name (in any case); null for none.
    TComponent* FindComponent(const std::string& name) const;
    /// Makes this component the owner of c, taking it from its old owner.
    void InsertComponent(TComponent* c);
    /// Stops owning c, which is not freed.
    void RemoveComponent(TComponent* c);
    /// Frees every owned component, the last inserted first.
    void DestroyComponents();
    /// Marks this component and those it owns as being destroyed.
    void Destroying();

    /// Asks this component to send c Notification(opRemove) when it is destroyed, and c to
    /// do the same for this one, unless their common owner tells both anyway.
    void FreeNotification(TComponent* c);
    /// Ends what FreeNotification began, on both sides.
    void RemoveFreeNotification(TComponent* c);

    /// Runs once the form description holding the component is read and its references are
    /// resolved.
    virtual void Loaded();
    /// Tells this component of each component its owner gains or loses, and of the removal of
    /// those it watches through FreeNotification. A control hears its owner only when its
    /// class, declared with VCL_DECLARE_CLASS, overrides this, or when it owns a component
    /// that hears.
    virtual void Notification(TComponent* AComponent, TOperation Operation);

    /// The streaming system's view of the parent/child relation of controls.
    virtual bool HasParent() const { return false; }
    /// The component this one is a child of in the form description; null for none.
    virtual TComponent* GetParentComponent() const { return nullptr; }
    /// Makes the component the one this one is a child of, as the form reader does.
    virtual void SetParentComponent(TComponent*) {}
    /// The components the writer writes as children of this one, in order.
    virtual void GetChildren(const std::function<void(TComponent*)>& proc, TComponent* root);

    std::string GetNamePath() const override { return Name(); }

    static std::span<const TPropInfo> PublishedProperties();

protected:
    void BeforeDestruction() override;
    /// Whether the last rites of BeforeDestruction have run. A destructor reached without Free
    /// (a plain delete, an object on the stack, a constructor that threw) runs its own class's
    /// BeforeDestruction when they have not, so each class tears down along one path.
    bool DestructionBegun() const { return FRemovalNotified; }
    /// For a component that learns all it needs through FreeNotification, called from its
    /// constructor: its owner stops telling it of every insertion and removal among the
    /// owner's components. On a form holding thousands of components, that broadcast is
    /// most of what adding or removing one costs. A descendant that declares Notification
    /// hears again, and so does a component once it owns one that hears.
    void IgnoreOwnerNotifications();
    /// Refuses a new name for AComponent (EComponentError) when it is taken among the owned
    /// components or is not an identifier.
    virtual void ValidateRename(TComponent* AComponent, const std::string& curName,
                                const std::string& newName);
    /// Refuses to own the component, in a class that owns only some kinds.
    virtual void ValidateInsert(TComponent*) {}

private:
    /// A walk of Notification over the owned components: the next index it visits and the
    /// end of the components that were there when it began. Remove keeps both on the
    /// components that are still there. Innermost first.
    struct TNotifyWalk {
        std::size_t Next;
        std::size_t End;
        TNotifyWalk* Outer;
    };

    /// Most components own nothing and watch nothing, so what a component keeps of either is
    /// made with its first owned or watched component.
    struct TRelations {
        std::vector<TComponent*> Components;
        /// The components Notification is passed on to: those that hear their owner, in the
        /// order of Components.
        std::vector<TComponent*> Listeners;
        TNotifyWalk* Walks = nullptr;
        /// The components that tell this one of their destruction, and that this one tells of
        /// its own: FreeNotification keeps the relation on both sides.
        std::vector<TComponent*> FreeNotifies;

        /// For a listener joining (by 1) or leaving (by -1) at index at.
        void ShiftWalks(std::size_t at, std::ptrdiff_t by);
    };

    static const std::string& NoName();
    TRelations& Relations();
    const std::vector<TComponent*>& FreeNotifies() const;
    void Insert(TComponent* c);
    void Remove(TComponent* c);
    void NotifyRemoval();
    /// Whether the owner this one shares with c tells c of its insertion and removal.
    bool OwnerTells(const TComponent* c) const;
    bool Watches(const TComponent* c) const;
    void Unlisten(TComponent* c);
    void HearOwner();
    friend void HearOwnerNotifications(TObject* self);

    TComponent* FOwner = nullptr;
    std::unique_ptr<TRelations> FRelations;
    /// Made with the first name: most components made at run time, such as the thousands of
    /// pieces a drop of rays makes, never get one.
    std::unique_ptr<std::string> FName;
    LongInt FTag = 0;
    TComponentState FComponentState = 0;
    bool FRemovalNotified = false;
    bool FHearsOwner = true;
};

bool IsValidIdent(const std::string& s);

// ---- TStrings ---------------------------------------------------------------------------

/// A list of strings, each with an object beside it; what a memo's lines and other string
/// properties are.
class TStrings : public TPersistent {
    VCL_DECLARE_CLASS(TStrings, TPersistent)
public:
    /// How many strings the list holds.
    virtual int Count() const = 0;
    /// The string at index.
    virtual std::string Get(int index) const = 0;
    /// Replaces the string at index.
    virtual void Put(int index, const std::string& s);
    /// The object beside the string at index; null for none.
    virtual TObject* GetObject(int index) const;
    /// Sets the object beside the string at index.
    virtual void PutObject(int index, TObject* obj);
    /// Puts the string at index, moving the later ones up.
    virtual void Insert(int index, const std::string& s) = 0;
    /// Removes the string at index.
    virtual void Delete(int index) = 0;
    /// Removes every string.
    virtual void Clear() = 0;
    /// Appends the string and returns its index.
    virtual int Add(const std::string& s);
    /// Appends the string with an object beside it and returns its index.
    int AddObject(const std::string& s, TObject* obj);
    /// Appends every string of other with its object.
    void AddStrings(const TStrings& other);
    /// The index of the first string equal to s, or -1.
    virtual int IndexOf(const std::string& s) const;
    /// The index of the first string with that object beside it, or -1.
    int IndexOfObject(TObject* obj) const;
    /// The string at index.
    std::string operator[](int index) const { return Get(index); }

    /// Lines joined with CR LF, as the platform does.
    std::string Text() const;
    void SetText(const std::string& text);
    /// The strings separated by commas, those with spaces, commas or quotes in quotes.
    std::string CommaText() const;

    /// Holds back change notifications until the matching EndUpdate.
    void BeginUpdate();
    /// Ends a BeginUpdate; the last one lets notifications through again.
    void EndUpdate();
    /// Whether a BeginUpdate is still open.
    bool Updating() const { return FUpdateCount > 0; }

    /// Copies the strings and their objects of another string list.
    void Assign(TPersistent* source) override;
    void DefineProperties(TFiler& filer) override;

protected:
    /// Told when the first BeginUpdate begins (true) and the last EndUpdate ends (false).
    virtual void SetUpdateState(bool) {}

private:
    void ReadData(TReader& reader);
    void WriteData(TWriter& writer);
    int FUpdateCount = 0;
};

/// A string list that holds its strings, can keep them sorted and tells of its changes.
class TStringList : public TStrings {
    VCL_DECLARE_CLASS(TStringList, TStrings)
public:
    /// The list changed.
    TNotifyEvent OnChange;
    /// The list is about to change.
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

    /// Whether the strings are kept in sorted order; setting it sorts them.
    bool Sorted() const { return FSorted; }
    void SetSorted(bool v);
    /// Sorts the strings.
    void Sort();
    /// In a sorted list, whether s is there, and its index or where it would go.
    bool Find(const std::string& s, int& index) const;
    /// Appends the string, or puts it in its sorted place; returns its index.
    int Add(const std::string& s) override;

protected:
    /// Raises OnChange, unless an update is open.
    virtual void Changed();
    /// Raises OnChanging, unless an update is open.
    virtual void Changing();
    /// Raises OnChange when the last update ends.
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
TClass GetClass(const std::string& name);  ///< null for an unknown name
TClass FindClass(const std::string& name); ///< EClassNotFound for an unknown name
/// Creates a component of the named registered class with the given owner.
TComponent* CreateComponent(const std::string& className, TComponent* owner);

} // namespace vcl
