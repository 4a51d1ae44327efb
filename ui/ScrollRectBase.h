// ScrollRectBase: a scroll view that snaps to whole pages (the food shop's grid). It is the
// engine's scroll view with paging added; SetPageGrid turns paging on.
//
// A drag moves the content like any scroll view. When it ends, the page turns by one (to the
// previous page when the finger moved right, else to the next, clamped to the pages) if the last
// drag event moved faster than SpeedCritical or the whole drag was longer than LengthDrag (0.4 of
// a page width; both strict); otherwise it stays. Then, every frame, the view glides towards the
// page (a fraction 5 x dt of the remaining way) until less than 2 pixels are left, jumps the rest
// and reports once through mPageAniFinish. The glide runs on game time.
//
// Listeners: DragPage gets the new page when SetPage changes it; Drag gets every drag event;
// EndDragItem gets the page after every drag and after every SetPage that changes the page. The
// Set* operations add a listener and return its id for Remove.
//
// Data fields (besides those of ScrollRect): "SpeedCritical" (20 by default).
#pragma once

#include <functional>

#include "engine/input/Signal.h"
#include "engine/ui/ScrollRect.h"

class ScrollRectBase : public eng::ScrollRect {
  public:
    eng::Signal<int> DragPage{"ScrollRectBase.DragPage"};
    eng::Signal<eng::PointerEventData&> Drag{"ScrollRectBase.Drag"};
    eng::Signal<int> EndDragItem{"ScrollRectBase.EndDragItem"};

    // Paging on; set by SetPageGrid.
    bool UsePage = false;
    // The speed (pixels a drag event moved) above which a drag turns the page.
    float SpeedCritical = 20;
    // The drag distance above which a drag turns the page.
    float LengthDrag = 0;
    // Width of one page, number of pages, and the width of all pages but the first.
    float Page_PerOne = 0;
    int Page_Count = 0;
    float AllWidth = 0;
    // A drag is in progress; the page animation has finished and reported; it reached its page.
    bool bDragging = false;
    bool bSendFinish = false;
    bool bUpdateEnd = false;
    // The horizontal movement of the last drag event.
    float speed = 0;
    // The page shown or being moved to, and its horizontal normalised position.
    int currentPage = 0;
    float scrollendpos = 0;
    // Called when the page animation finishes (once per animation).
    std::function<void()> mPageAniFinish;
    // Horizontal screen positions where the drag began and ended.
    float BeginDragPos = 0;
    float EndDragPos = 0;

    // Drags are handled at all (true at first). Switching it off ends a running drag there, as
    // if the finger had been lifted where it last was.
    bool UseDrag() const { return useDrag_; }
    void SetUseDrag(bool on);

    // Paging on with `count` pages of the view's own width. `grid` is the content the pages are
    // laid out in.
    void SetPageGrid(eng::Transform* grid, int count);
    // Moves to `page` (clamped to the pages): nothing at all when it is the page already shown.
    // Otherwise `onFinish` becomes the finish action, DragPage is told, and the view glides there
    // (`animate`) or jumps at once; then EndDragItem is told.
    void SetPage(int page, bool animate, std::function<void()> onFinish);
    eng::ListenerId SetDragPageEvent(std::function<void(int)> action);
    eng::ListenerId SetDragEvent(std::function<void(eng::PointerEventData&)> action);
    eng::ListenerId SetEndDragItem(std::function<void(int)> action);

    // The normalised horizontal position of `page` (0 for a view of one page).
    float PagePosition(int page) const;

    void OnBeginDrag(eng::PointerEventData& e) override;
    void OnDrag(eng::PointerEventData& e) override;
    void OnEndDrag(eng::PointerEventData& e) override;

    void Deserialize(eng::FieldReader& f) override;

  protected:
    void Update() override;

  private:
    void EndPagedDrag(float pointerX);
    bool useDrag_ = true;
    float lastPointerX_ = 0;
};
