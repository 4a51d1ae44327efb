/*
 * Adds page snapping on top of the engine's scroll view. Drags and SetPage both settle on a
 * currentPage and its normalised position scrollendpos, and Update moves the view there frame by
 * frame. The flags bDragging, bSendFinish and bUpdateEnd tell Update whether to wait, glide or
 * stay idle. SetPageGrid has to run first, as it supplies the page count and width the other steps
 * calculate with.
 */
#include "ui/ScrollRectBase.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Serialization.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"

ENG_REGISTER_COMPONENT(ScrollRectBase);

namespace {
// The glide ends when less than this many pixels of the content are left to go.
constexpr float kEndPixels = 2;
// The share of the remaining way the glide covers per second.
constexpr float kGlideRate = 5;
}  // namespace

void ScrollRectBase::SetUseDrag(bool on) {
    if (useDrag_ == on) return;
    // The drag is ended before the flag changes, because OnEndDrag returns at once when useDrag_
    // is false. Only the x position matters to paging, so y is left at 0.
    if (!on && dragging()) {
        eng::PointerEventData e;
        e.position = {lastPointerX_, 0};
        OnEndDrag(e);
    }
    useDrag_ = on;
}

void ScrollRectBase::SetPageGrid(eng::Transform* /*grid*/, int count) {
    UsePage = true;
    if (horizontal()) {
        const eng::RectTransform* view = gameObject()->rectTransform();
        Page_PerOne = view ? view->rect().width : 0;
    }
    Page_Count = count;
    // With a view 600 wide and 4 pages, AllWidth is 1800 and LengthDrag is 240.
    AllWidth = Page_PerOne * float(count - 1);
    LengthDrag = 0.4f * Page_PerOne;
}

float ScrollRectBase::PagePosition(int page) const {
    if (Page_Count <= 1) return 0;
    // Positions run from 0 to 1 over the gaps between pages: with 5 pages, page 2 lies at 2 / 4 =
    // 0.5. The check above avoids dividing by zero for a single page.
    return float(page) / float(Page_Count - 1);
}

void ScrollRectBase::SetPage(int page, bool animate, std::function<void()> onFinish) {
    // The inner max keeps the upper bound at 0 or more, so the clamp stays valid even with no
    // pages.
    page = std::clamp(page, 0, std::max(Page_Count - 1, 0));
    // On this early return onFinish is neither stored nor called, so a caller cannot count on it
    // when the page is unchanged.
    if (page == currentPage) return;
    mPageAniFinish = std::move(onFinish);
    currentPage = page;
    DragPage.Invoke(page);
    const float target = PagePosition(page);
    if (animate) {
        // Clearing both flags lets Update run again and stops an earlier arrival from counting for
        // this glide.
        bSendFinish = false;
        bUpdateEnd = false;
    } else if (horizontal()) {
        SetHorizontalNormalizedPosition(target);
    }
    scrollendpos = target;
    EndDragItem.Invoke(page);
}

eng::ListenerId ScrollRectBase::SetDragPageEvent(std::function<void(int)> action) {
    return DragPage.Add(std::move(action));
}

eng::ListenerId ScrollRectBase::SetDragEvent(std::function<void(eng::PointerEventData&)> action) {
    return Drag.Add(std::move(action));
}

eng::ListenerId ScrollRectBase::SetEndDragItem(std::function<void(int)> action) {
    return EndDragItem.Add(std::move(action));
}

void ScrollRectBase::OnBeginDrag(eng::PointerEventData& e) {
    if (!useDrag_) return;
    ScrollRect::OnBeginDrag(e);
    lastPointerX_ = e.position.x;
    if (!UsePage) return;
    bDragging = true;
    // Update idles once a glide has reported, so this wakes it for the glide that follows the
    // drag.
    bSendFinish = false;
    BeginDragPos = e.position.x;
}

void ScrollRectBase::OnDrag(eng::PointerEventData& e) {
    if (!useDrag_) return;
    ScrollRect::OnDrag(e);
    lastPointerX_ = e.position.x;
    if (UsePage) speed = e.delta.x;
    Drag.Invoke(e);
}

void ScrollRectBase::OnEndDrag(eng::PointerEventData& e) {
    if (!useDrag_) return;
    ScrollRect::OnEndDrag(e);
    if (UsePage) EndPagedDrag(e.position.x);
}

void ScrollRectBase::EndPagedDrag(float pointerX) {
    EndDragPos = pointerX;
    const float d = BeginDragPos - EndDragPos;
    // With LengthDrag 240, a slow drag from x = 300 to 550 gives d = -250, which is long enough
    // and steps back one page. At page 0 the clamp keeps it on page 0.
    if (std::fabs(speed) > SpeedCritical || std::fabs(d) > LengthDrag) {
        const int step = d < 0 ? -1 : 1;
        currentPage = std::clamp(currentPage + step, 0, std::max(Page_Count - 1, 0));
    }
    bUpdateEnd = false;
    bDragging = false;
    speed = 0;
    BeginDragPos = 0;
    EndDragPos = 0;
    scrollendpos = PagePosition(currentPage);
    // Told even when the page did not change, so listeners must not take it as a page turn.
    EndDragItem.Invoke(currentPage);
}

void ScrollRectBase::Update() {
    if (!UsePage || bDragging || bSendFinish) return;
    if (horizontal()) {
        float position = horizontalNormalizedPosition();
        // A frame of 0.02 s covers a tenth of the remaining way; from 0.2 s on, the share is
        // capped at 1 so a slow frame cannot overshoot the page.
        const float t = std::clamp(kGlideRate * eng::Time::deltaTime(), 0.0f, 1.0f);
        position += (scrollendpos - position) * t;
        const eng::RectTransform* c = content();
        const float width = c ? c->rect().width : 0;
        // The normalised distance is scaled to pixels: 0.0005 left on a content 3000 wide is 1.5,
        // so the view snaps. Without content the width is 0 and it snaps at once.
        if (std::fabs(position - scrollendpos) * width < kEndPixels) {
            position = scrollendpos;
            bUpdateEnd = true;
        }
        SetHorizontalNormalizedPosition(position);
    }
    if (bUpdateEnd) {
        bSendFinish = true;
        if (mPageAniFinish) mPageAniFinish();
    }
}

void ScrollRectBase::Deserialize(eng::FieldReader& f) {
    ScrollRect::Deserialize(f);
    f.Read("SpeedCritical", SpeedCritical);
}
