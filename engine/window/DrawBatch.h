// DrawBatch: textured, coloured triangles gathered on the CPU and drawn with few draw calls (the
// UI canvases and the particles). A new command starts only when the texture page, the matrix,
// the clipping rectangle, the depth test or the blending changes.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace eng {

struct BatchVertex {
    float x, y, z;
    float u, v;
    uint8_t r, g, b, a;  // premultiplied
};

struct BatchState {
    int page = 0;
    unsigned texture = 0;  // a texture of its own (a camera's target) instead of the atlas page
    int matrix = 0;
    bool scissor = false;
    int sx = 0, sy = 0, sw = 0, sh = 0;  // pixels, origin at the bottom-left corner
    bool depthTest = false;
    bool additive = false;
    bool operator==(const BatchState&) const = default;
};

struct BatchCommand {
    BatchState state;
    size_t first = 0, count = 0;  // vertices
};

class DrawBatch {
  public:
    void Clear() {
        vertices.clear();
        commands.clear();
        matrices.clear();
    }
    int AddMatrix(const Mat4& m) {
        matrices.push_back(m);
        return int(matrices.size()) - 1;
    }
    // Vertices added from now on draw with `s`.
    void SetState(const BatchState& s) {
        if (!commands.empty() && commands.back().state == s) return;
        if (!commands.empty() && commands.back().count == 0) {
            commands.back().state = s;
            return;
        }
        commands.push_back({s, vertices.size(), 0});
    }
    void Add(const BatchVertex& v) {
        if (commands.empty()) commands.push_back({BatchState{}, 0, 0});
        vertices.push_back(v);
        ++commands.back().count;
    }
    bool empty() const { return vertices.empty(); }

    std::vector<BatchVertex> vertices;
    std::vector<BatchCommand> commands;
    std::vector<Mat4> matrices;
};

// A colour as premultiplied bytes.
inline void PackColor(Color c, BatchVertex& v) {
    const float a = c.a < 0 ? 0 : c.a > 1 ? 1 : c.a;
    auto q = [](float x) { return uint8_t(x <= 0 ? 0 : x >= 1 ? 255 : int(x * 255 + 0.5f)); };
    v.r = q(c.r * a);
    v.g = q(c.g * a);
    v.b = q(c.b * a);
    v.a = q(a);
}

}  // namespace eng
