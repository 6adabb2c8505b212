#pragma once

#include "debug/diagnostics/debug_floating_text.h"
#include "debug/diagnostics/debug_render_prefab_pool.h"

class DebugFloatingTextPool;
using DebugFloatingTextPoolBase = VeltoEngine::DebugRenderPrefabPool<DebugFloatingTextPool, DebugFloatingText>;

/// The pool of floating debug texts, made on first use of `_pInstance`.
class DebugFloatingTextPool : public DebugFloatingTextPoolBase {
public:
    static constexpr const char* LOG_TAG = "[DebugFloatingTextPool] ";
    static constexpr const char* PREFAB_NAME = "DebugFloatingText";

protected:
    /// From the resources; none when it is missing.
    engine::Ref<engine::SceneObject> _pPrefab() const override;

    BOOST_DESCRIBE_CLASS(DebugFloatingTextPool, (DebugFloatingTextPoolBase), (), (), ())
};
