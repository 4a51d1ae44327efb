/*
 * Animates canvases purely on batch vertices, as they appear and after they stop being drawn. Each
 * frame starts with BeginFrame, which turns last frame's recordings of vanished canvases into
 * ghosts. AfterCanvas then follows each canvas's drawing, recording its vertices if an exit is set
 * and applying any entrance. AddGhosts, called with sorting orders as drawing proceeds, appends
 * the ghosts at their old depth.
 */
#include "engine/window/CanvasTransitions.h"

#include <algorithm>
#include <climits>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"

namespace eng {

namespace {

// The nearest canvas at or above `c` that carries a transition, or null.
const Canvas* TransitionOwner(const Canvas* c, double now, bool& appearing) {
    for (const Transform* t = c->transform(); t; t = t->parent()) {
        const Canvas* k = t == c->transform() ? c : t->gameObject()->GetComponent<Canvas>();
        if (!k) continue;
        const Canvas::Transition& tr = k->transition();
        // A negative appearStart means no entrance. With a start of 10 and 0.5 seconds, the canvas
        // is appearing until just before 10.5. A canvas with neither a running entrance nor an
        // exit is passed over and the search goes on upwards.
        appearing = tr.appearStart >= 0 && now < tr.appearStart + tr.appearSeconds;
        if (appearing || tr.exitSeconds > 0) return k;
    }
    appearing = false;
    return nullptr;
}

// Runs from 0 to 1 but overshoots on the way: at t = 0.5 it gives about 1.09, so an entrance
// briefly grows past full size.
float EaseOutBack(float t) {
    const float c1 = 1.70158f, c3 = c1 + 1;
    const float u = t - 1;
    return 1 + c3 * u * u * u + c1 * u * u;
}

}  // namespace

void ScaleAndFade(std::vector<BatchVertex>& v, size_t first, size_t end, Vec2 centre, float scale,
                  float alpha, Vec2 screenSize) {
    const float a = std::clamp(alpha, 0.0f, 1.0f);
    auto fade = [a](uint8_t& c) { c = uint8_t(float(c) * a + 0.5f); };
    // Vertices are taken as separate triangles, three at a time from `first`; n guards a shorter
    // tail.
    for (size_t i = first; i < end; i += 3) {
        const size_t n = std::min<size_t>(3, end - i);
        float x0 = v[i].x, x1 = v[i].x, y0 = v[i].y, y1 = v[i].y;
        for (size_t k = 1; k < n; ++k) {
            x0 = std::min(x0, v[i + k].x), x1 = std::max(x1, v[i + k].x);
            y0 = std::min(y0, v[i + k].y), y1 = std::max(y1, v[i + k].y);
        }
        // Judged by the triangle's bounding box, so each half of a full-screen quad counts. On a
        // 1000 x 500 screen the box must be at least 950 x 475.
        const bool backdrop = x1 - x0 >= screenSize.x * 0.95f && y1 - y0 >= screenSize.y * 0.95f;
        for (size_t k = 0; k < n; ++k) {
            BatchVertex& p = v[i + k];
            if (!backdrop) {
                p.x = centre.x + (p.x - centre.x) * scale;
                p.y = centre.y + (p.y - centre.y) * scale;
            }
            fade(p.r), fade(p.g), fade(p.b), fade(p.a);
        }
    }
}

void CanvasTransitions::BeginFrame(const std::vector<EventSystem::CanvasDrawList>& lists,
                                   double now) {
    std::erase_if(ghosts_, [now](const Shot& g) { return now >= g.start + g.seconds; });
    for (Shot& g : ghosts_) g.drawn = false;
    // Last frame's shots move to prev_ and shots_ starts empty for this frame, so this must run
    // before the first AfterCanvas.
    prev_.swap(shots_);
    shots_.clear();
    for (Shot& s : prev_) {
        // Null once the canvas is destroyed, which makes it a ghost just like one that is merely
        // no longer listed.
        const Canvas* live = s.canvas.get();
        const bool still = live && std::any_of(lists.begin(), lists.end(),
                                               [&](const auto& l) { return l.canvas == live; });
        if (still) continue;
        s.start = now;
        ghosts_.push_back(std::move(s));
    }
    prev_.clear();
}

void CanvasTransitions::AfterCanvas(const EventSystem::CanvasDrawList& list, size_t firstVertex,
                                    DrawBatch& batch, double now, Vec2 screenSize) {
    if (!list.canvas || firstVertex >= batch.vertices.size()) return;
    bool appearing = false;
    const Canvas* owner = TransitionOwner(list.canvas, now, appearing);
    if (!owner) return;
    const Canvas::Transition& tr = owner->transition();
    if (tr.exitSeconds > 0) {
        // Recorded before the entrance below alters the vertices, so a ghost starts from the
        // canvas at full size and opacity.
        Shot s;
        s.canvas = list.canvas;
        s.key = list.canvas;
        s.order = list.sortingOrder;
        s.seconds = tr.exitSeconds;
        s.toScale = tr.toScale;
        s.vertices.assign(batch.vertices.begin() + std::ptrdiff_t(firstVertex),
                          batch.vertices.end());
        for (const BatchCommand& c : batch.commands) {
            // A command may have begun before this canvas's vertices, so it is clipped and
            // rebased. With firstVertex 100, a command at 90 with count 30 is stored as first 0,
            // count 20.
            const size_t b = std::max(c.first, firstVertex), e = c.first + c.count;
            if (e <= b) continue;
            s.commands.push_back({c.state, b - firstVertex, e - b});
        }
        shots_.push_back(std::move(s));
    }
    if (appearing) {
        const float p = std::clamp(float((now - tr.appearStart) / tr.appearSeconds), 0.0f, 1.0f);
        const float scale = tr.fromScale + (1 - tr.fromScale) * EaseOutBack(p);
        const float alpha = 1 - (1 - p) * (1 - p);
        ScaleAndFade(batch.vertices, firstVertex, batch.vertices.size(), screenSize * 0.5f, scale,
                     alpha, screenSize);
    }
}

void CanvasTransitions::AddGhosts(int beforeOrder, DrawBatch& batch, int matrix, double now,
                                  Vec2 screenSize) {
    for (Shot& g : ghosts_) {
        // Ghosts at the given order wait for a later call: order 5 is skipped for 5 and drawn for
        // 6. The drawn flag keeps repeated calls in a frame from adding one twice.
        if (g.drawn || (beforeOrder != INT_MAX && g.order >= beforeOrder)) continue;
        g.drawn = true;
        const float p = std::clamp(float((now - g.start) / g.seconds), 0.0f, 1.0f);
        const size_t base = batch.vertices.size();
        for (const BatchCommand& c : g.commands) {
            BatchState st = c.state;
            st.matrix = matrix;
            batch.SetState(st);
            for (size_t i = 0; i < c.count; ++i) batch.Add(g.vertices[c.first + i]);
        }
        // Linear in time: with toScale 0.8, halfway through gives scale 0.9 and alpha 0.5. The
        // stored vertices stay unscaled, so each frame computes from the same originals.
        ScaleAndFade(batch.vertices, base, batch.vertices.size(), screenSize * 0.5f,
                     1 + (g.toScale - 1) * p, 1 - p, screenSize);
    }
}

}  // namespace eng
