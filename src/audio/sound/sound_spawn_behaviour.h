#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace engine {
class AudioSource;
}

/// Decides what playing a group does while a sound of that group is already playing. This one always adds another.
class SoundSpawnBehaviourBase {
public:
    enum class CREATION_BEHAVIOUR { CREATE_NEW, MODIFY_THEN_CREATE_IF_NONE_EXIST, ALWAYS_MODIFY };

    static constexpr std::string_view NAME = "SoundSpawnBehaviourBase";

    static void Register() { Add(std::make_shared<SoundSpawnBehaviourBase>()); }
    /// The registered behaviour of that name, or null.
    static std::shared_ptr<SoundSpawnBehaviourBase> Find(std::string_view name);

    virtual ~SoundSpawnBehaviourBase() = default;

    virtual std::string_view _pBehaviourName() const { return NAME; }
    virtual CREATION_BEHAVIOUR _pCreationBehaviour() const { return CREATION_BEHAVIOUR::CREATE_NEW; }
    /// Whether a modified sound starts over.
    virtual bool _pRetrigger() const { return true; }
    virtual void OnSoundPlay(engine::AudioSource& /*source*/) {}
    /// For a sound that was modified without starting over.
    virtual void OnSoundContinue(engine::AudioSource& /*source*/) {}

protected:
    /// Replaces an earlier behaviour of the same name.
    static void Add(std::shared_ptr<SoundSpawnBehaviourBase> behaviour);

private:
    static inline std::map<std::string, std::shared_ptr<SoundSpawnBehaviourBase>, std::less<>> _allBehaviours;
};

/// Starts the group's sound over.
class SoundSpawnBehaviourRetrigger : public SoundSpawnBehaviourBase {
public:
    static constexpr std::string_view NAME = "SoundSpawnBehaviourRetrigger";

    static void Register() { Add(std::make_shared<SoundSpawnBehaviourRetrigger>()); }

    std::string_view _pBehaviourName() const override { return NAME; }
    CREATION_BEHAVIOUR _pCreationBehaviour() const override {
        return CREATION_BEHAVIOUR::MODIFY_THEN_CREATE_IF_NONE_EXIST;
    }
};

/// Makes the group's sound louder as it plays on.
class SoundSpawnBehaviourIncreaseExistingVolume : public SoundSpawnBehaviourBase {
public:
    static constexpr std::string_view NAME = "SoundSpawnBehaviourIncreaseExistingVolume";

    static void Register() { Add(std::make_shared<SoundSpawnBehaviourIncreaseExistingVolume>()); }

    std::string_view _pBehaviourName() const override { return NAME; }
    CREATION_BEHAVIOUR _pCreationBehaviour() const override {
        return CREATION_BEHAVIOUR::MODIFY_THEN_CREATE_IF_NONE_EXIST;
    }
    bool _pRetrigger() const override { return false; }
    void OnSoundContinue(engine::AudioSource& source) override;
};

/// Makes the group's sound higher as it plays on.
class SoundSpawnBehaviourIncreasePitch : public SoundSpawnBehaviourBase {
public:
    static constexpr std::string_view NAME = "SoundSpawnBehaviourIncreasePitch";

    static void Register() { Add(std::make_shared<SoundSpawnBehaviourIncreasePitch>()); }

    std::string_view _pBehaviourName() const override { return NAME; }
    CREATION_BEHAVIOUR _pCreationBehaviour() const override {
        return CREATION_BEHAVIOUR::MODIFY_THEN_CREATE_IF_NONE_EXIST;
    }
    bool _pRetrigger() const override { return false; }
    void OnSoundContinue(engine::AudioSource& source) override;
};

/// Registers all the behaviours above. Doing so again is harmless.
class SoundSpawnBehaviourRegistrar {
public:
    static void Register();
};
