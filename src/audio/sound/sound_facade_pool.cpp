/*
 * Lends out a fixed set of elements and searches, stops and updates the ones in use.
 * GetFreeElement moves an index from the unused list to the used one or, when none is left, takes
 * over a playing element in place; ReturnToPool moves the index back. Searches and selective stops
 * share three private loops, which take one of the tests built by the helpers below. Stopping does
 * not return an element: it stays in use until its completion is handled in a later update.
 */
#include "audio/sound/sound_facade_pool.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/audio/audio_clip.h"
#include "engine/scene/scene_object.h"

namespace {

using Element = SoundFacadePool::Element;

// The tests hold only a view of the name, so they must not outlive the call that makes them. An
// element that has never been loaded has no group and matches no name.
auto InGroup(std::string_view name) {
    return [name](const Element& element) {
        return element._pSoundEffectInfo() && element._pSoundEffectInfo()->soundGroupName == name;
    };
}

auto Tagged(std::string_view tag) {
    return [tag](const Element& element) { return element._pTag() == tag; };
}

auto WithClip(std::string_view name) {
    return [name](const Element& element) {
        // The source can be without a clip, since a group with no clips yields none.
        const engine::Ref<engine::AudioClip> clip = element._pAudioSource()->Clip();
        return clip && clip->Name() == name;
    };
}

auto Following(engine::Ref<engine::Transform> target) {
    return [target](const Element& element) { return element._pTrackableTransform() == target; };
}

SoundHandle HandleOf(engine::Ref<Element> element) {
    return element ? element->Handle() : nullptr;
}

}  // namespace

SoundFacadePool::SoundFacadePool(int size, std::string_view nameIdentifier, engine::Transform& parent) {
    for (int i = 0; i < size; ++i) {
        auto& object = engine::SceneObject::Create(fmt::format("{}SFXPool{}", nameIdentifier, i), parent);
        auto& element = object.AddComponent<Element>();
        element._pAudioSource(object.AddComponent<engine::AudioSource>());
        _poolElements.emplace_back(element);
        // Indexes are taken from the back: a pool of 3 starts as 0, 1, 2 and hands out 2 first.
        _unusedElements.push_back(i);
    }
    _usedElements.reserve(_poolElements.size());
}

engine::Ref<Element> SoundFacadePool::GetFreeElement(int priority) {
    // A hijacked element is already on the used list and keeps its place there, so it must not be
    // pushed again.
    if (_unusedElements.empty()) return Hijack(priority);
    _usedElements.push_back(_unusedElements.back());
    _unusedElements.pop_back();
    return _poolElements[_usedElements.back()];
}

engine::Ref<Element> SoundFacadePool::Hijack(int priority) {
    engine::Ref<Element> victim;
    for (const int index : _usedElements) {
        // The bar drops to each victim's priority, and equals are passed over. Asked with 5 while
        // 3, 1 and 1 are playing, the loop picks the 3, then the first 1, and skips the second.
        // Asked with 1 it finds none, and the result is null.
        if (_poolElements[index]->_pPriority() >= priority) continue;
        victim = _poolElements[index];
        priority = victim->_pPriority();
    }
    if (victim) victim->OnHijack();
    return victim;
}

void SoundFacadePool::ReturnToPool(Element& element) {
    const auto entry = std::ranges::find_if(_usedElements, [&](int index) { return _poolElements[index] == &element; });
    // Makes a second return harmless; otherwise the index could land on the unused list twice and
    // one element be lent to two sounds.
    if (entry == _usedElements.end()) return;
    _unusedElements.push_back(*entry);
    // Erasing shifts the rest down instead of swapping, which keeps the order of taking that
    // searches and hijacks rely on.
    _usedElements.erase(entry);
    element.EndLease();
}

engine::Ref<Element> SoundFacadePool::GetExistingElementByGroupName(std::string_view soundGroupName) const {
    return FindFirst(InGroup(soundGroupName));
}

engine::Ref<Element> SoundFacadePool::FindActiveAudioElementByTransform(engine::Ref<engine::Transform> tf) const {
    // Without this check a null target would match the first element that follows nothing.
    return tf ? FindFirst(Following(tf)) : nullptr;
}

SoundHandle SoundFacadePool::FindActiveAudioSourceByTag(std::string_view tagName) const {
    return HandleOf(FindFirst(Tagged(tagName)));
}

SoundHandle SoundFacadePool::FindActiveAudioSource(std::string_view clipName) const {
    return HandleOf(FindFirst(WithClip(clipName)));
}

void SoundFacadePool::FindActiveAudioSourcesByTag(std::string_view tagName, std::vector<SoundHandle>& targetArray,
                                                  bool shouldFlush) const {
    if (shouldFlush) targetArray.clear();
    AppendAll(Tagged(tagName), targetArray);
}

void SoundFacadePool::FindActiveAudioSources(std::string_view clipName, std::vector<SoundHandle>& targetArray) const {
    AppendAll(WithClip(clipName), targetArray);
}

void SoundFacadePool::StopAll() {
    // Stop leaves the used list untouched, so looping over it directly is sound here and in
    // StopAllThat.
    for (const int index : _usedElements) _poolElements[index]->Stop();
}

void SoundFacadePool::StopAllByGroupName(std::string_view groupName) {
    StopAllThat(InGroup(groupName));
}

void SoundFacadePool::StopAllByTag(std::string_view tagName) {
    StopAllThat(Tagged(tagName));
}

void SoundFacadePool::StopAllByClipName(std::string_view clipName) {
    StopAllThat(WithClip(clipName));
}

void SoundFacadePool::StopAllByTransform(engine::Ref<engine::Transform> trackedTransform) {
    StopAllThat(Following(trackedTransform));
}

// With 4, 7 and 9 in use, 4 completing at i = 0 leaves 7 and 9, so i = 1 reaches 9. The size is
// read afresh each round, so an element taken by a completion action is still updated in this
// pass.
void SoundFacadePool::UpdateUsedElements() {
    // By index, because an element that completes leaves the list. The one that slides into its place waits a frame.
    for (std::size_t i = 0; i < _usedElements.size(); ++i) _poolElements[_usedElements[i]]->UpdateElement();
}

void SoundFacadePool::PostUpdateUsedElements() {
    for (const int index : _usedElements) _poolElements[index]->PostUpdateElement();
}

std::string SoundFacadePool::ReportPools() const {
    std::string report = "Unused Elements\n";
    for (const int index : _unusedElements) report += _poolElements[index]->Name() + '\n';
    report += "\n\nUsed Elements\n";
    for (const int index : _usedElements) report += _poolElements[index]->Name() + '\n';
    return report;
}

engine::Ref<Element> SoundFacadePool::FindFirst(const Test& test) const {
    for (const int index : _usedElements) {
        if (test(*_poolElements[index])) return _poolElements[index];
    }
    return nullptr;
}

void SoundFacadePool::AppendAll(const Test& test, std::vector<SoundHandle>& handles) const {
    for (const int index : _usedElements) {
        if (test(*_poolElements[index])) handles.push_back(_poolElements[index]->Handle());
    }
}

void SoundFacadePool::StopAllThat(const Test& test) {
    for (const int index : _usedElements) {
        if (test(*_poolElements[index])) _poolElements[index]->Stop();
    }
}
