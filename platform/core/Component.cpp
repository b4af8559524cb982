/*
 * Keeps each component's owned components in FComponents, with the named ones also in FNameIndex,
 * and keeps two-way free-notification links between components. Destruction follows a fixed order.
 * Free-notify partners are told first, while the object is whole. Then owned components are
 * deleted newest first. Last, the component leaves its own owner, which notifies its remaining
 * components and then itself.
 */
#include "core/Component.h"

#include "core/ClassInfo.h"

#include <algorithm>
#include <iterator>
#include <stdexcept>

namespace platform {

const TClassInfo& TComponent::StaticClass()
{
    static const TClassInfo info = TClassBuilder<TComponent, TPersistent>("TComponent")
        .String("Name", &TComponent::Name, &TComponent::SetName)
        .Integer("Tag", &TComponent::Tag, &TComponent::SetTag, 0)
        .Build();
    return info;
}

TComponent::TComponent(TComponent* owner)
{
    if (owner)
        owner->InsertComponent(this);
}

TComponent::~TComponent()
{
    FComponentState |= csDestroying;
    // Those holding references across owners hear first, while this object is still whole.
    while (!FFreeNotifies.empty()) {
        // Popped before calling out, so the loop always ends even if Notification changes nothing,
        // and a callback that removes this link again finds nothing left to erase here.
        TComponent* other = FFreeNotifies.back();
        FFreeNotifies.pop_back();
        other->UnlinkFreeNotify(this);
        other->Notification(this);
    }
    // Children go before this leaves its owner; each child's destructor calls RemoveComponent on
    // this object, which is still a full TComponent here.
    DestroyComponents();
    if (FOwner)
        FOwner->RemoveComponent(this);
}

void TComponent::DestroyComponents()
{
    // Newest first, so that later components (which may refer to earlier ones) go first.
    while (!FComponents.empty())
        delete FComponents.back();  // its destructor removes it from FComponents
}

void TComponent::SetName(const std::string& name)
{
    if (name == FName)
        return;
    // Checked before unindexing, so a throw leaves the name and the index as they were; empty
    // names are never rejected, since any number of components may be unnamed.
    if (!name.empty() && FOwner && FOwner->FindComponent(name))
        throw std::invalid_argument("a component named " + name + " already exists");
    if (FOwner)
        FOwner->UnindexName(this);
    FName = name;
    if (FOwner)
        FOwner->IndexName(this);
}

TComponent* TComponent::FindComponent(std::string_view name) const
{
    if (name.empty())
        return nullptr;
    const auto it = FNameIndex.find(name);
    return it == FNameIndex.end() ? nullptr : it->second;
}

void TComponent::IndexName(TComponent* component)
{
    // Unnamed components stay out of the index.
    if (!component->FName.empty())
        FNameIndex.emplace(component->FName, component);
}

void TComponent::UnindexName(const TComponent* component)
{
    // Only the entry that leads to this component: never another's of the same name.
    const auto it = FNameIndex.find(component->FName);
    if (it != FNameIndex.end() && it->second == component)
        FNameIndex.erase(it);
}

void TComponent::SetLoading(bool on)
{
    FComponentState = on ? (FComponentState | csLoading) : (FComponentState & ~csLoading);
}

void TComponent::SetDesigning(bool on)
{
    FComponentState = on ? (FComponentState | csDesigning) : (FComponentState & ~csDesigning);
    // Recurses, so the flag reaches every component owned at any depth.
    for (TComponent* c : FComponents)
        c->SetDesigning(on);
}

void TComponent::Loaded() { SetLoading(false); }

void TComponent::SetParentComponent(TComponent*) {}

void TComponent::Notification(TComponent*) {}

void TComponent::FreeNotification(TComponent* component)
{
    // Ignoring null and self means a component never notifies itself; the two duplicate checks
    // keep one entry each way however often this is called.
    if (!component || component == this)
        return;
    if (std::find(FFreeNotifies.begin(), FFreeNotifies.end(), component) == FFreeNotifies.end())
        FFreeNotifies.push_back(component);
    if (std::find(component->FFreeNotifies.begin(), component->FFreeNotifies.end(), this) ==
        component->FFreeNotifies.end())
        component->FFreeNotifies.push_back(this);
}

void TComponent::RemoveFreeNotification(TComponent* component)
{
    if (!component)
        return;
    UnlinkFreeNotify(component);
    component->UnlinkFreeNotify(this);
}

void TComponent::UnlinkFreeNotify(TComponent* component)
{
    // Erase-remove drops every occurrence, not just the first.
    FFreeNotifies.erase(std::remove(FFreeNotifies.begin(), FFreeNotifies.end(), component), FFreeNotifies.end());
}

void TComponent::InsertComponent(TComponent* component)
{
    component->FOwner = this;
    FComponents.push_back(component);
    IndexName(component);
}

void TComponent::RemoveComponent(TComponent* component)
{
    // Components mostly go newest first (DestroyComponents), so look from the end.
    const auto it = std::find(FComponents.rbegin(), FComponents.rend(), component);
    if (it != FComponents.rend())
        FComponents.erase(std::next(it).base());
    UnindexName(component);
    component->FOwner = nullptr;
    // The departing component is already out of FComponents, so only its former siblings and the
    // owner hear of it.
    for (TComponent* c : FComponents)
        c->Notification(component);
    Notification(component);
}

}  // namespace platform
