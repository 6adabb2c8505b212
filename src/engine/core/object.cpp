#include "engine/core/object.h"

#include <utility>
#include <vector>

#include "engine/core/guarded.h"
#include "engine/core/lasting.h"
#include "engine/core/log.h"
#include "engine/reflection/type_info.h"
#include "engine/reflection/type_registry.h"

namespace engine {
namespace {

bool isReportingException = false;

/// Slot 0 is never handed out and never at generation 0, so the zero handle is dead without a test of its own.
constexpr std::uint32_t FIRST_GENERATION = 1;

class SlotTable {
public:
    detail::Handle Acquire() {
        if (_free.empty()) {
            _free.push_back(static_cast<std::uint32_t>(_generations.size()));
            _generations.push_back(FIRST_GENERATION);
            detail::generations = _generations.data();
        }
        const std::uint32_t slot = _free.back();
        _free.pop_back();
        return {slot, _generations[slot]};
    }

    void Release(detail::Handle handle) {
        ++_generations[handle.slot];
        _free.push_back(handle.slot);
    }

    int LiveCount() const { return static_cast<int>(_generations.size() - 1 - _free.size()); }

private:
    std::vector<std::uint32_t> _generations{FIRST_GENERATION};
    std::vector<std::uint32_t> _free;
};

std::int32_t lastId = 0;

}  // namespace

constinit const std::uint32_t* detail::generations = &FIRST_GENERATION;

Object::Object() : _handle(Lasting<SlotTable>().Acquire()), _id(++lastId) {}

Object::~Object() {
    Expire();
}

void Object::Expire() {
    if (IsAlive()) Lasting<SlotTable>().Release(_handle);
}

int LiveObjectCount() {
    return Lasting<SlotTable>().LiveCount();
}

const TypeInfo& Object::Type() const {
    // A call from a base class's constructor leaves the wrong row here, hence the second test.
    if (!_type || *_type->id != typeid(*this)) _type = &detail::TypeById(typeid(*this));
    return *_type;
}

std::string Object::ToString() const {
    return Type().name;
}

void detail::ThrowEmptyRef(const std::type_info& pointerType) {
    std::string name = TypeName(pointerType);
    name.pop_back();  // The '*'.
    throw EmptyRefError("used an empty reference to " + name);
}

bool IsReportingException() {
    return isReportingException;
}

void ReportException(const Object* culprit) {
    const std::string where = culprit ? " in " + culprit->ToString() : "";
    // A listener of this report may make one of its own; this one stays marked after it.
    const bool wasReporting = std::exchange(isReportingException, true);
    struct Restore {
        bool wasReporting;
        ~Restore() { isReportingException = wasReporting; }
    } restore{wasReporting};
    try {
        throw;
    } catch (const LoadStopped&) {
        // Not a failure: the game is quitting.
    } catch (const std::exception& error) {
        LogError("Exception{}: {}", where, error.what());
    } catch (...) {
        LogError("Exception{}", where);
    }
}

}  // namespace engine
