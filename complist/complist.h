// The component list: references to components of one form, all instances of a base class
// that the owner configures, stored in the owner's form description by name and turned back
// into references after loading.
#pragma once

#include "complist/itemcounts.h"

#include "vcl/core/classes.h"
#include "vcl/core/filer.h"
#include "vcl/ui/forms.h"

#include <string>

namespace complist {

using vcl::Exception;
using vcl::Integer;
using vcl::TClass;
using vcl::TComponent;
using vcl::TObject;

/// Raised for every violation of a list's class constraint.
VCL_EXCEPTION(EBaseClass, Exception);

/// Sender, Item, Index, var Accept.
using TItemInsertEvent = vcl::TMethodPtr<TObject*, TComponent*, Integer, bool&>;
/// Sender, Index.
using TItemDeleteEvent = vcl::TMethodPtr<TObject*, Integer>;
/// Sender, ModalResult.
using TDesignEvent = vcl::TMethodPtr<TObject*, vcl::TModalResult>;

/// References to components of one form, all instances of a base class, stored in the form
/// description by name and resolved after loading. The list neither creates nor frees the
/// components it refers to: whoever frees one removes it first (owners do so from
/// Notification). An owner must call Loaded from its own Loaded, or the list refuses to work
/// once the owner has finished loading.
class TKinComponentList : public vcl::TPersistent {
    VCL_DECLARE_CLASS(TKinComponentList, vcl::TPersistent)
public:
    /// A null root class means TComponent.
    TKinComponentList(TComponent* AOwner, TClass ARootClass);

    /// Asked before a component is added; the handler may refuse it (Accept).
    TItemInsertEvent OnInsert;
    /// An item is about to be deleted.
    TItemDeleteEvent OnDelete;
    /// The list changed.
    vcl::TNotifyEvent OnChange;
    /// A design dialog on the list closed with that result.
    TDesignEvent OnDesign;

    // Counts and indexes are 32-bit: a list holds as many items as memory allows, and a
    // drop of a few thousand targets makes tens of thousands of ray pieces.
    /// How many components the list holds.
    Integer Count() const;
    /// The component at Index; EListError out of the list.
    TComponent* Items(Integer Index) const;
    /// The class of the component at Index.
    TClass ItemClass(Integer Index) const;
    /// The index of the component, or -1.
    Integer IndexOf(TComponent* AComponent) const;
    /// The new index, or -1 when the OnInsert handler refused the component.
    Integer Add(TComponent* AComponent);
    /// Removes the item at Index.
    void Delete(Integer Index);
    /// Removes the component wherever it stands; nothing when it is not in the list.
    void Remove(TComponent* AComponent);
    /// Removes every item.
    void Clear();

    /// The class every item is an instance of (Targets.Base); a stored name is resolved first
    /// when the last resolution failed.
    TClass BaseClass();
    /// Sets the base class; EBaseClass when it does not derive from RootClass or an item is not
    /// an instance of it.
    void SetBaseClass(TClass C);
    /// The class every base class must derive from.
    TClass RootClass() const { return FRootClass; }

    /// Resolves the names read from a form stream and the stored base class.
    void Loaded();

    void DefineProperties(vcl::TFiler& Filer) override;

    static std::span<const vcl::TPropInfo> PublishedProperties();

    /// Raises OnInsert.
    virtual void DoInsert(TComponent* Item, Integer Index, bool& Accept);
    /// Raises OnDelete.
    virtual void DoDelete(Integer Index);
    /// Raises OnChange.
    virtual void DoChange();
    /// Raises OnDesign.
    virtual void DoDesign(vcl::TModalResult ModalResult);

    /// Fails with the silent EAbort once the owner has finished loading without calling
    /// Loaded of the list.
    void CheckUsage() const;
    /// The ancestor of the first item's class that bears the stored base class name, if any.
    TClass BaseClassFromItems() const;

private:
    bool OwnerIn(vcl::TComponentStateFlag flag) const;
    void ReAddReadItems();
    void ResolveStoredBaseClass();
    void ReadBase(vcl::TReader& Reader);
    void WriteBase(vcl::TWriter& Writer);
    void ReadKinComponents(vcl::TReader& Reader);
    void WriteKinComponents(vcl::TWriter& Writer);

    vcl::TList FItems;
    /// Every change of FItems goes through Add, Delete, Clear and the load fix-up, which
    /// keep this in step.
    TItemCounts FCounts;
    vcl::TStringList FNames;
    TComponent* FReadRoot = nullptr;
    TClass FRootClass;
    TClass FBaseClass;
    std::string FBaseClassName;
    TComponent* FOwner;
    bool FFixingUp = false;
    bool FLoadPending = false;
    bool FLoading = false;
    bool FBaseClassValid = true;
};

} // namespace complist
