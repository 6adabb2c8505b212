#pragma once

namespace engine::paint {

class DrawList;

/// Draws a finished list into the current target. Changes the blend function.
void SubmitDrawList(const DrawList& list);

}  // namespace engine::paint
