// CanvasTransitions: the renderer's side of Canvas::PlayAppear and Canvas::SetExit. Entrances
// scale and fade the vertices a canvas just added to the batch; exits keep a copy of the last
// vertices of each canvas with an exit and, once the canvas is no longer drawn, draw that copy
// ("ghost") shrinking and fading at the canvas's old place in the sorting order.
//
// Everything is keyed by what was drawn: nothing here touches the hierarchy, layout or input.
// A frame where no canvas has a transition does no work beyond one check per canvas.
#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/EventSystem.h"
#include "engine/window/DrawBatch.h"

namespace eng {

class CanvasTransitions {
  public:
    // Start of a frame's drawing, with the frame's draw lists: canvases with an exit that were
    // drawn last frame and are not among `lists` become ghosts; finished ghosts are dropped.
    void BeginFrame(const std::vector<EventSystem::CanvasDrawList>& lists, double now);
    // After `list` added the vertices from `firstVertex` on to `batch`: applies an entrance in
    // progress and records the vertices when the canvas has an exit.
    void AfterCanvas(const EventSystem::CanvasDrawList& list, size_t firstVertex, DrawBatch& batch,
                     double now, Vec2 screenSize);
    // Appends the ghosts not yet drawn this frame whose sorting order is below `beforeOrder`
    // (all of them with INT_MAX), drawn with the batch matrix `matrix`.
    void AddGhosts(int beforeOrder, DrawBatch& batch, int matrix, double now, Vec2 screenSize);
    bool idle() const { return ghosts_.empty() && shots_.empty() && prev_.empty(); }

  private:
    struct Shot {
        Ref<Canvas> canvas;
        const Canvas* key = nullptr;
        int order = 0;
        float seconds = 0, toScale = 1;
        std::vector<BatchVertex> vertices;
        std::vector<BatchCommand> commands;  // first/count relative to `vertices`
        double start = 0;                    // ghosts: when the canvas stopped being drawn
        bool drawn = false;                  // ghosts: already added this frame
    };
    std::vector<Shot> shots_, prev_, ghosts_;
};

// Scales the vertices [first, end) about `centre` and multiplies their colours by `alpha`;
// triangles covering (nearly) the whole screen only fade, so full-screen backdrops stay put.
void ScaleAndFade(std::vector<BatchVertex>& v, size_t first, size_t end, Vec2 centre, float scale,
                  float alpha, Vec2 screenSize);

}  // namespace eng
