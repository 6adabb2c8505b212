/*
 * Compares the lease noted in the handle with the element's present one, so a single EndLease cuts
 * off all older handles.
 */
#include "audio/sound/sound_handle.h"

#include "audio/sound/sound_facade_pooled_element.h"

engine::Ref<engine::AudioSource> SoundHandle::Source() const {
    return _element && _element->Lease() == _lease ? _element->_pAudioSource() : nullptr;
}

bool SoundHandle::IsPlaying() const {
    const engine::Ref<engine::AudioSource> source = Source();
    return source && source->IsPlaying();
}
