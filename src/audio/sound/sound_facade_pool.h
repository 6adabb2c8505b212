#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "audio/sound/sound_facade_pooled_element.h"

/// A fixed number of audio sources for sound effects. Searches and stops go through the elements in use, in the order
/// in which they were taken.
class SoundFacadePool {
public:
    using Element = SoundFacadePooledElement;

    /// Makes the elements as children of `parent`.
    SoundFacadePool(int size, std::string_view nameIdentifier, engine::Transform& parent);

    /// The element returned last; failing that, the earliest of the lowest priority below `priority` is hijacked.
    engine::Ref<Element> GetFreeElement(int priority);
    /// An element that is not in use is ignored.
    void ReturnToPool(Element& element);

    engine::Ref<Element> GetExistingElementByGroupName(std::string_view soundGroupName) const;
    engine::Ref<Element> FindActiveAudioElementByTransform(engine::Ref<engine::Transform> tf) const;
    SoundHandle FindActiveAudioSourceByTag(std::string_view tagName) const;
    SoundHandle FindActiveAudioSource(std::string_view clipName) const;
    // These two append.
    void FindActiveAudioSourcesByTag(std::string_view tagName, std::vector<SoundHandle>& targetArray,
                                     bool shouldFlush) const;
    void FindActiveAudioSources(std::string_view clipName, std::vector<SoundHandle>& targetArray) const;

    void StopAll();
    void StopAllByGroupName(std::string_view groupName);
    void StopAllByTag(std::string_view tagName);
    void StopAllByClipName(std::string_view clipName);
    void StopAllByTransform(engine::Ref<engine::Transform> trackedTransform);

    void UpdateUsedElements();
    void PostUpdateUsedElements();
    /// The names of the free elements, then of those in use.
    std::string ReportPools() const;

private:
    using Test = std::function<bool(const Element&)>;

    engine::Ref<Element> Hijack(int priority);
    engine::Ref<Element> FindFirst(const Test& test) const;
    void AppendAll(const Test& test, std::vector<SoundHandle>& handles) const;
    void StopAllThat(const Test& test);

    std::vector<engine::Ref<Element>> _poolElements;
    // Indexes into `_poolElements`; each is on exactly one of these two stacks.
    std::vector<int> _unusedElements;
    std::vector<int> _usedElements;
};
