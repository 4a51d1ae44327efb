/*
 * Counts frames and, when collecting, reuses one frame object throughout.
 */
#include "engine/render/HeadlessRenderer.h"

namespace eng {

void HeadlessRenderer::Render(Engine& engine) {
    ++frames_;
    if (collect_) CollectRenderFrame(engine, frame_);
}

}  // namespace eng
