/*
 * Turns canvas draw lists, toasts and the banner strip into textured triangles in a DrawBatch.
 * BeginFrame has to run before a frame's drawing, since it empties a full atlas and drops the
 * cached places that pointed into it. After that each image or glyph is looked up by its size on
 * screen, rasterised into the shared atlas on a miss, shaped into the scratch mesh_ and passed
 * through Emit, which applies the matrix and appends vertices. Text additionally keeps its layout
 * from frame to frame. Whatever the atlas has no room for is skipped until a later frame.
 */
#include "engine/window/UiRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneFile.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Effects.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/window/DrawBatch.h"
#include "engine/window/Fonts.h"
#include "engine/window/PngFile.h"
#include "engine/window/SpriteRaster.h"

namespace eng {

namespace {

// Density steps sprites are rasterised at (bitmap pixels per sprite pixel).
constexpr float kDensitySteps[] = {0.25f, 0.375f, 0.5f, 0.75f, 1, 1.5f, 2, 3, 4};
constexpr int kDensityCount = int(std::size(kDensitySteps));

// Picks the first step at least as dense as asked, so bitmaps are normally shrunk rather than
// enlarged. The 2% tolerance stops a tiny excess from costing a bigger bitmap: 1.01 gives step 4
// (density 1), 1.1 gives step 5 (density 1.5).
int DensityStep(float density) {
    for (int i = 0; i < kDensityCount; ++i)
        if (density <= kDensitySteps[i] * 1.02f) return i;
    // Anything above 4.08 shares the densest step and is magnified when drawn.
    return kDensityCount - 1;
}

// How long one local x unit and one local y unit become under the matrix. Rotation does not change
// the result and mirroring is lost, as lengths are positive.
Vec2 AxisLength(const Mat4& m) {
    return {std::sqrt(m.m[0][0] * m.m[0][0] + m.m[0][1] * m.m[0][1] + m.m[0][2] * m.m[0][2]),
            std::sqrt(m.m[1][0] * m.m[1][0] + m.m[1][1] * m.m[1][1] + m.m[1][2] * m.m[1][2])};
}

// True when the matrix neither rotates in the plane nor mirrors. AddText rounds glyphs to whole
// pixels only then.
bool AxisAligned(const Mat4& m) {
    return std::fabs(m.m[0][1]) < 1e-4f && std::fabs(m.m[1][0]) < 1e-4f && m.m[0][0] > 0 &&
           m.m[1][1] > 0;
}

Color Tinted(Color c, Color tint, float groupAlpha) {
    return {c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a * groupAlpha};
}

// Applied to finished vertices at the end of AddCanvas: one 100 units from the button's centre
// ends up 93 from it.
constexpr float kPressedScale = 0.93f;

// A greyed control's colour: its brightness in a light grey.
Color Greyed(Color c) {
    const float l = 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
    // Squeezes brightness into 0.35 (black) to 0.9 (white), so no greyed control turns fully dark
    // or fully white.
    const float g = 0.35f + 0.55f * l;
    return {g, g, g, c.a};
}

// A greyed control's text: a darker grey than its greyed background, so a white price on a
// greyed pill still reads.
Color GreyedText(Color c) {
    const float l = 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
    // The range here is 0.2 to 0.48: white text becomes 0.48 over a white background greyed to
    // 0.9.
    const float g = 0.2f + 0.28f * l;
    return {g, g, g, c.a};
}

// The active, enabled effects on an object, shadows before outlines (both are drawn behind).
std::vector<const Shadow*> EffectsOf(const GameObject* go) {
    std::vector<const Shadow*> out;
    for (const Shadow* s : go->GetComponents<Shadow>())
        if (s->enabled()) out.push_back(s);
    return out;
}

// Separates the two kinds in an EffectsOf list, which are drawn differently: a shadow is one
// shifted copy, an outline surrounds the shape.
bool IsOutline(const Shadow* s) {
    return dynamic_cast<const Outline*>(s) != nullptr;
}

}  // namespace

// The atlas cannot be copied, so it is held by reference and must outlive the renderer. `glyphs`
// may be null, in which case text and toasts are skipped. pictures_ is built from the member
// contentDir_ because the parameter has been moved from by then, so contentDir_ must stay declared
// before pictures_.
UiRenderer::UiRenderer(TextureAtlas& atlas, GlyphSource* glyphs, std::filesystem::path contentDir)
    : atlas_(atlas),
      glyphSource_(glyphs),
      contentDir_(std::move(contentDir)),
      pictures_(contentDir_ / "sprites") {}

// Loads each picture at most once. A failure is remembered as an empty bitmap, so the error is
// logged once, the disk is not tried again, and callers get nullptr each time.
const Bitmap* UiRenderer::AtlasPictures::Picture(const std::string& file) {
    auto it = loaded_.find(file);
    if (it == loaded_.end()) {
        Bitmap bmp;
        std::string error;
        // Checked before the name is joined to dir_, because joining an absolute path with / would
        // replace the folder altogether.
        if (!scenefile::IsSafeRelativePath(file)) {
            Log::Error("sprite picture '", file, "' is not a file under the sprites folder");
        } else if (!ReadPng(dir_ / file, bmp, error)) {
            Log::Error(error);
            bmp = Bitmap();
        }
        it = loaded_.emplace(file, std::move(bmp)).first;
    }
    return it->second.empty() ? nullptr : &it->second;
}

UiRenderer::~UiRenderer() = default;

void UiRenderer::BeginFrame(uint64_t frame) {
    frame_ = frame;
    // Clearing waits for the start of a frame because vertices already batched hold texture
    // coordinates into the pages; clearing midway would leave them showing other pictures.
    if (atlas_.full()) atlas_.Clear();
    // Comparing generations also catches a Clear() made by someone else sharing the atlas. Both
    // caches must go together, as all their entries name places that no longer hold their
    // pictures.
    if (atlas_.generation() != generation_) {
        sprites_.clear();
        glyphs_.clear();
        generation_ = atlas_.generation();
    }
    // A sweep every 120 frames drops layouts unused for longer than that: one last used at frame
    // 100 survives the sweep at 120 and goes at 240.
    if (frame % 120 == 0)
        std::erase_if(layouts_, [&](const auto& kv) { return kv.second.usedFrame + 120 < frame; });
    // Only the cache entry of a destroyed sprite is freed here; its room in the atlas comes back
    // with the next Clear().
    if (frame % 600 == 0)
        std::erase_if(sprites_, [](const auto& kv) { return kv.second.sprite.expired(); });
}

// ------------------------------------------------------------------ sprites and glyphs

const UiRenderer::SpriteTexture* UiRenderer::SpriteFor(const SpritePtr& sprite, float density) {
    const bool picture = !sprite->texturePath.empty();
    // A picture file has one fixed resolution, so all densities share step 0 and it is uploaded
    // once.
    const int step = picture ? 0 : DensityStep(density);
    // The nine steps fit below 16, so address times 16 plus step is distinct for each sprite and
    // density.
    const uint64_t key = uint64_t(reinterpret_cast<uintptr_t>(sprite.get())) * 16 + uint64_t(step);
    if (auto it = sprites_.find(key); it != sprites_.end()) {
        // The key is only an address, which a new sprite can inherit from a destroyed one. The
        // weak reference settles it: lock() gives null for a dead sprite and so cannot equal the
        // one asked for.
        if (it->second.sprite.lock() == sprite)
            return it->second.entry.valid() ? &it->second : nullptr;
        sprites_.erase(it);  // the address belongs to another sprite now
    }
    SpriteTexture t;
    t.sprite = sprite;
    Bitmap bmp;
    std::string problems;
    if (picture) {
        if (!ReadPng(contentDir_ / sprite->texturePath, bmp, problems)) bmp = Bitmap();
    } else {
        // Big sprites are capped at 1024 pixels a side.
        float scale = kDensitySteps[step];
        const float side = std::max(sprite->size.x, sprite->size.y) * scale;
        // The scale shrinks but the key keeps its step. A 600 pixel sprite at density 2 would be
        // 1200 wide, so its scale becomes about 1.71 and its side 1024.
        if (side > 1024) scale *= 1024 / side;
        RasterizeSprite(sprite->definition, sprite->size, scale, glyphSource_, bmp, problems,
                        &pictures_);
        t.autoBorder = AutoSliceBorder(sprite->definition, sprite->size);
    }
    // Logged once per sprite name, even if the sprite is rasterised again at another density or
    // after the atlas was cleared.
    if (!problems.empty() && reported_.insert(sprite->name).second)
        Log::Error("sprite '", sprite->name, "': ", problems);
    if (!bmp.empty()) t.entry = atlas_.Add(bmp);
    // Failures are stored too, with an invalid entry, so a broken sprite is not rasterised again
    // at every draw. If the cause was a full atlas, the next BeginFrame empties the cache and the
    // sprite gets another try.
    auto [it, inserted] = sprites_.emplace(key, std::move(t));
    return it->second.entry.valid() ? &it->second : nullptr;
}

const UiRenderer::GlyphTexture* UiRenderer::GlyphFor(uint32_t cp, int px, bool bold, bool italic,
                                                     int outline) {
    outline = std::clamp(outline, 0, 31);
    // Packs the key by bits: code point in 0 to 20, size in 21 to 30 (512 needs ten bits), bold at
    // 31, italic at 32, outline from 33. The clamps keep a field from spilling into its neighbour.
    const uint64_t key = uint64_t(cp) | uint64_t(std::clamp(px, 1, 512)) << 21 |
                         uint64_t(bold) << 31 | uint64_t(italic) << 32 | uint64_t(outline) << 33;
    if (auto it = glyphs_.find(key); it != glyphs_.end()) return &it->second;
    GlyphTexture t;
    GlyphImage g;
    if (glyphSource_ && glyphSource_->Render(cp, px, bold, italic, g)) {
        if (outline > 0) {
            // Grow the glyph by `outline` pixels (a disc around every inked pixel).
            GlyphImage o;
            // The margin is `outline` on every side, and the origin moves with it so the grown
            // glyph stays centred on the plain one. With outline 2, a 10 x 12 glyph at left 1, top
            // 9 becomes 14 x 16 at left -1, top 11.
            o.width = g.width + 2 * outline;
            o.height = g.height + 2 * outline;
            o.left = g.left - outline;
            o.top = g.top + outline;
            o.coverage.assign(size_t(o.width) * size_t(o.height), 0);
            // Slightly more than the radius squared, which rounds out small discs: outline 1 gives
            // 2 and so includes the diagonal neighbours, outline 2 gives 6 and takes (2, 1) but
            // not (2, 2).
            const int r2 = outline * outline + outline;
            for (int y = 0; y < g.height; ++y)
                for (int x = 0; x < g.width; ++x) {
                    const uint8_t c = g.coverage[size_t(y) * size_t(g.width) + size_t(x)];
                    if (!c) continue;
                    for (int dy = -outline; dy <= outline; ++dy)
                        for (int dx = -outline; dx <= outline; ++dx) {
                            if (dx * dx + dy * dy > r2) continue;
                            uint8_t& d = o.coverage[size_t(y + outline + dy) * size_t(o.width) +
                                                    size_t(x + outline + dx)];
                            // The maximum, not the sum, keeps soft edges soft where discs overlap
                            // and cannot overflow a byte.
                            d = std::max(d, c);
                        }
                }
            g = std::move(o);
        }
        Bitmap bmp(g.width, g.height);
        for (size_t i = 0; i < g.coverage.size(); ++i)
            std::fill_n(&bmp.pixels[i * 4], 4, g.coverage[i]);  // white, premultiplied
        t.entry = atlas_.Add(bmp);
        t.left = g.left;
        t.top = g.top;
        t.empty = !t.entry.valid();
        // Leaves before the glyph is cached; otherwise it would be remembered as blank.
        if (!t.entry.valid()) return nullptr;  // the atlas is full: drawn next frame
    }
    return &glyphs_.emplace(key, t).first->second;
}

// ------------------------------------------------------------------ geometry out

void UiRenderer::Emit(const UiMesh& mesh, const Mat4& m, Vec2 offset, Color color,
                      DrawBatch& batch) {
    BatchVertex v{};
    PackColor(color, v);
    // A colour whose packed alpha is zero adds no vertices at all.
    if (v.a == 0) return;
    for (const UiVertex& p : mesh.vertices) {
        // The offset is added in local units before the matrix, so effects scale and turn with
        // their object.
        const Vec3 w = m.MultiplyPoint3x4({p.pos.x + offset.x, p.pos.y + offset.y, 0});
        v.x = w.x;
        v.y = w.y;
        v.z = w.z;
        v.u = p.uv.x;
        v.v = p.uv.y;
        batch.Add(v);
    }
}

// Pixels per local unit along x and y, which decides sprite density and font size. On screen-space
// canvases the matrix already leads to pixels, so its axis lengths are the answer.
Vec2 UiRenderer::PixelScale(const Mat4& m, Vec2 at, const CanvasContext& ctx) const {
    if (ctx.screenSpace) return AxisLength(m);
    // World-space canvases: how far one local unit moves on screen at `at`.
    auto toScreen = [&](Vec2 local) {
        const Vec3 w = m.MultiplyPoint3x4({local.x, local.y, 0});
        const Vec4 c = ctx.worldToClip.Multiply({w.x, w.y, w.z, 1});
        // A point in the camera's plane has no place on screen; the origin stands in and avoids a
        // division by zero.
        if (std::fabs(c.w) < 1e-6f) return Vec2{};
        // Clip coordinates span -1 to 1, hence the half: a step of 0.1 on a 1280 pixel wide screen
        // is 64 pixels. The screen centre is not added, as only differences are used.
        return Vec2{c.x / c.w * 0.5f * float(ctx.screenWidth),
                    c.y / c.w * 0.5f * float(ctx.screenHeight)};
    };
    const Vec2 o = toScreen(at), x = toScreen(at + Vec2{1, 0}), y = toScreen(at + Vec2{0, 1});
    // Bounds the scale near the camera or at grazing angles, where it could explode or vanish and
    // ask for absurd bitmap and font sizes.
    auto clampScale = [](float s) { return std::isfinite(s) ? std::clamp(s, 0.01f, 16.0f) : 1.0f; };
    return {clampScale((x - o).Length()), clampScale((y - o).Length())};
}

// ------------------------------------------------------------------ canvases

void UiRenderer::AddCanvas(const EventSystem::CanvasDrawList& list, const CanvasContext& ctx,
                           DrawBatch& batch) {
    // Items are batched in list order, so that order decides what covers what.
    for (const EventSystem::DrawItem& item : list.items) {
        Graphic* g = item.graphic;
        if (!g || !g->isActiveAndEnabled()) continue;
        RectTransform* rt = g->rectTransform();
        if (!rt) continue;
        const GameObject* go = g->gameObject();
        if (const Mask* mask = go->GetComponent<Mask>();
            mask && mask->enabled() && !mask->showMaskGraphic())
            continue;
        BatchState state;
        state.matrix = ctx.matrix;
        state.depthTest = !ctx.screenSpace;
        if (item.clipped && ctx.screenSpace) {
            state.scissor = true;
            // Rounded outwards so partly covered pixels stay visible: a clip from 10.4 to 20.2
            // gives sx 10 and sw 11.
            state.sx = int(std::floor(item.clipRect.x));
            state.sy = int(std::floor(item.clipRect.y));
            state.sw = std::max(0, int(std::ceil(item.clipRect.xMax())) - state.sx);
            state.sh = std::max(0, int(std::ceil(item.clipRect.yMax())) - state.sy);
            if (state.sw == 0 || state.sh == 0) continue;
        }
        const Mat4& m = rt->localToWorldMatrix();
        // Marks where this item's vertices begin, so the pressed shrink below touches no others.
        const size_t firstVertex = batch.vertices.size();
        // Found by climbing from the graphic to its ancestors, so a button's label and icon shrink
        // with it about the same centre instead of each about its own.
        const RectTransform* held = nullptr;
        if (pressed_)
            for (const Transform* t = rt; t; t = t->parent())
                if (t->gameObject() == pressed_) {
                    held = t->gameObject()->rectTransform();
                    break;
                }
        if (auto* image = dynamic_cast<const Image*>(g)) {
            const Color c = image->EffectiveColor();
            // An image has one colour and is greyed here; text is greyed glyph by glyph in
            // AddText, since its runs can differ in colour.
            AddImage(*image, m, image->greyed() ? Greyed(c) : c, state, ctx, batch);
        } else if (auto* text = dynamic_cast<const Text*>(g)) {
            AddText(*text, m, state, ctx, batch);
        } else if (auto* raw = dynamic_cast<const RawImage*>(g)) {
            AddRawImage(*raw, m, state, batch);
        }
        // Other graphics are the game's own hit areas: nothing to draw.
        if (held) {
            // Pressed in: a little smaller about the button's centre.
            const Vec2 c2 = held->rect().center();
            // Taken through the transform because the emitted vertices are already past the
            // object's matrix.
            const Vec3 c = held->TransformPoint({c2.x, c2.y, 0});
            for (size_t i = firstVertex; i < batch.vertices.size(); ++i) {
                BatchVertex& v = batch.vertices[i];
                v.x = c.x + (v.x - c.x) * kPressedScale;
                v.y = c.y + (v.y - c.y) * kPressedScale;
            }
        }
    }
}

void UiRenderer::AddImage(const Image& image, const Mat4& m, Color color, BatchState state,
                          const CanvasContext& ctx, DrawBatch& batch) {
    // About half a step of an 8-bit alpha. Returning here leaves out the image's effects as well.
    if (color.a <= 0.002f) return;
    const Rect r = image.DrawRect();
    if (r.width <= 0 || r.height <= 0) return;
    mesh_.Clear();
    const SpritePtr& sprite = image.sprite();
    UvRect uv = atlas_.white();
    // The cast needs Image's fill methods to be numbered in the same order as FillKind.
    const auto fill = [&](UvRect u) {
        AddFilled(mesh_, r, u, FillKind(int(image.fillMethod())), image.fillOrigin(),
                  image.fillAmount(), image.fillClockwise());
    };
    if (!sprite || sprite->size.x <= 0 || sprite->size.y <= 0) {
        if (!atlas_.EnsurePage()) return;
        // Every page has the white block: stay on the page in use.
        state.page = batch.commands.empty() ? 0 : batch.commands.back().state.page;
        if (image.type() == Image::Type::Filled)
            fill(uv);
        else
            AddQuad(mesh_, r, uv);
    } else {
        const Vec2 ps = PixelScale(m, r.center(), ctx);
        const Vec4 explicitBorder = sprite->border;
        const bool hasBorder = explicitBorder.x > 0 || explicitBorder.y > 0 ||
                               explicitBorder.z > 0 || explicitBorder.w > 0;
        const float aspect = sprite->size.x / sprite->size.y;
        const float drawnAspect = r.width / r.height;
        // More than 5% off the sprite's own proportions: a 100 x 50 sprite drawn at 200 x 50 has
        // aspect 4 against 2.
        const bool stretched = std::fabs(drawnAspect / aspect - 1) > 0.05f;
        // Sliced and tiled pictures are drawn one sprite pixel a UI unit; others are scaled.
        const float unitDensity = std::max(ps.x, ps.y);
        // The more demanding axis wins so neither is blurred: a 64 x 64 sprite over 128 x 96
        // pixels needs density 2.
        const float scaledDensity =
            std::max(r.width * ps.x / sprite->size.x, r.height * ps.y / sprite->size.y);
        const auto type = image.type();
        float density =
            type == Image::Type::Sliced || type == Image::Type::Tiled ? unitDensity : scaledDensity;
        const SpriteTexture* tex = SpriteFor(sprite, density);
        bool autoSlice = false;
        // A stretched simple image whose sprite offers automatic borders is drawn 9-sliced, which
        // keeps its corners from being distorted. Its corners then appear at one sprite pixel a
        // unit, so the texture is fetched again at that density.
        if (tex && type == Image::Type::Simple && !hasBorder && stretched) {
            const Vec4 b = tex->autoBorder;
            if (b.x > 0 || b.y > 0 || b.z > 0 || b.w > 0) {
                autoSlice = true;
                tex = SpriteFor(sprite, unitDensity);
            }
        }
        if (!tex) return;
        state.page = tex->entry.page;
        uv = tex->entry.uv;
        // The sprite's own border takes precedence; a sliced image without one falls back on the
        // automatic border, and with neither it is drawn as a plain quad.
        const Vec4 border = hasBorder ? explicitBorder : tex->autoBorder;
        // Left and right divide by the width, bottom and top by the height: 12 of 48 pixels is
        // 0.25.
        const Vec4 uvBorder{border.x / sprite->size.x, border.y / sprite->size.y,
                            border.z / sprite->size.x, border.w / sprite->size.y};
        const bool anyBorder = border.x > 0 || border.y > 0 || border.z > 0 || border.w > 0;
        if (autoSlice || (type == Image::Type::Sliced && anyBorder)) {
            AddSliced(mesh_, r, border, uv, uvBorder);
        } else if (type == Image::Type::Tiled) {
            AddTiled(mesh_, r, sprite->size, uv);
        } else if (type == Image::Type::Filled) {
            fill(uv);
        } else {
            AddQuad(mesh_, r, uv);
        }
    }
    batch.SetState(state);
    // Effects behind the picture.
    for (const Shadow* e : EffectsOf(image.gameObject())) {
        Color ec = e->effectColor();
        // An effect fades with the image's alpha if asked to, otherwise only with its canvas
        // group.
        ec.a *= e->useGraphicAlpha() ? color.a : CanvasGroup::Of(image.gameObject()).alpha;
        const Vec2 d = e->effectDistance();
        if (IsOutline(e)) {
            // An outline is four copies of the same mesh, one towards each diagonal.
            for (Vec2 o : {Vec2{d.x, d.y}, Vec2{-d.x, d.y}, Vec2{d.x, -d.y}, Vec2{-d.x, -d.y}})
                Emit(mesh_, m, o, ec, batch);
        } else {
            Emit(mesh_, m, d, ec, batch);
        }
    }
    Emit(mesh_, m, {}, color, batch);
}

void UiRenderer::AddRawImage(const RawImage& image, const Mat4& m, BatchState state,
                             DrawBatch& batch) {
    // Only textures drawn by cameras exist here; a RawImage naming anything else shows nothing.
    const unsigned texture = textureLookup_ ? textureLookup_(image.texture()) : 0;
    const Color color = image.EffectiveColor();
    const RectTransform* rt = image.rectTransform();
    // Texture 0 means the lookup found nothing, or that none was set.
    if (!texture || color.a <= 0.002f || !rt) return;
    const Rect uv = image.uvRect();
    mesh_.Clear();
    AddQuad(mesh_, rt->rect(), {uv.x, uv.y, uv.x + uv.width, uv.y + uv.height});
    state.texture = texture;
    batch.SetState(state);
    Emit(mesh_, m, {}, color, batch);
}

void UiRenderer::AddText(const Text& text, const Mat4& m, BatchState state,
                         const CanvasContext& ctx, DrawBatch& batch) {
    if (!glyphSource_) return;
    const std::vector<TextRun>& runs = text.Runs();
    if (runs.empty()) return;
    const RectTransform* rt = text.rectTransform();
    const Rect r = rt->rect();
    const float groupAlpha = CanvasGroup::Of(text.gameObject()).alpha;
    // Invisible text still goes on when it has effects, as one that ignores the graphic's alpha
    // can show by itself.
    if (groupAlpha * text.color().a * text.tint().a <= 0.002f &&
        EffectsOf(text.gameObject()).empty())
        return;
    const Vec2 ps2 = PixelScale(m, r.center(), ctx);
    // One scale serves both axes, so glyphs are never rasterised stretched; the floor keeps its
    // inverse finite.
    const float ps = std::max(0.01f, ps2.y);

    TextLayoutParams params;
    params.width = r.width * ps;
    params.height = r.height * ps;
    // Alignments count row by row from the top left: 5 gives horizontal 2 (right) and vertical 1
    // (middle).
    const int a = int(text.alignment());
    params.horizontal = a % 3;
    params.vertical = a / 3;
    params.wrap = text.horizontalOverflow() == Text::HorizontalOverflow::Wrap;
    params.truncate = text.verticalOverflow() == Text::VerticalOverflow::Truncate;
    params.lineSpacing = text.lineSpacing();
    params.pixelScale = ps;

    CachedLayout& cache = layouts_[text.GetInstanceID()];
    cache.usedFrame = frame_;
    const auto same = [](const TextLayoutParams& x, const TextLayoutParams& y) {
        return x.width == y.width && x.height == y.height && x.horizontal == y.horizontal &&
               x.vertical == y.vertical && x.wrap == y.wrap && x.truncate == y.truncate &&
               x.lineSpacing == y.lineSpacing && x.pixelScale == y.pixelScale;
    };
    // Zero lines marks a new entry. Otherwise the layout is reused until the runs or any parameter
    // change, including the scale, since glyph sizes are in whole pixels.
    if (cache.result.lineCount == 0 || cache.runs != runs || !same(cache.params, params)) {
        cache.runs = runs;
        cache.params = params;
        LayoutText(runs, params, *glyphSource_, cache.result);
    }
    const TextLayoutResult& layout = cache.result;
    const Color tint = text.tint();
    const bool snap = ctx.screenSpace && AxisAligned(m);
    const float inv = 1.0f / ps;
    const Mat4 toLocal = snap ? m.Inverse() : Mat4{};

    GlyphPlacement place{m, toLocal, r, inv, snap};
    batch.SetState(state);
    // Each effect goes over the whole text before any real glyph; done letter by letter, a shadow
    // could fall on the letter before it.
    for (const Shadow* e : EffectsOf(text.gameObject())) {
        const Vec2 d = e->effectDistance();
        // The larger offset in pixels, at least 1: a distance of (1, -1) at scale 1.5 gives 2.
        const int outline =
            IsOutline(e)
                ? std::max(1, int(std::lround(std::max(std::fabs(d.x), std::fabs(d.y)) * ps)))
                : 0;
        for (const LaidGlyph& lg : layout.glyphs) {
            Color ec = e->effectColor();
            ec.a *= e->useGraphicAlpha() ? Tinted(lg.color, tint, groupAlpha).a : groupAlpha;
            // An outline uses the grown glyph in place, a shadow the plain glyph moved by its
            // distance.
            EmitGlyph(lg, place, outline ? Vec2{} : d, outline, ec, state, batch);
        }
    }
    for (const LaidGlyph& lg : layout.glyphs) {
        const Color glyph = Tinted(lg.color, tint, groupAlpha);
        EmitGlyph(lg, place, {}, 0, text.greyed() ? GreyedText(glyph) : glyph, state, batch);
    }
}

void UiRenderer::EmitGlyph(const LaidGlyph& lg, const GlyphPlacement& p, Vec2 offset, int outline,
                           Color color, BatchState& state, DrawBatch& batch) {
    const GlyphTexture* gt = GlyphFor(lg.codepoint, lg.pixelSize, lg.bold, lg.italic, outline);
    if (!gt || gt->empty) return;
    // Glyphs of one text can lie on different pages. `state` is the caller's, so the switch
    // carries over to the next glyph.
    if (gt->entry.page != state.page) {
        state.page = gt->entry.page;
        batch.SetState(state);
    }
    const float w = float(gt->entry.width) * p.inv, h = float(gt->entry.height) * p.inv;
    // Layout runs down from the top edge while local y runs up. With yMax 100, baseline 20, top 14
    // and inv 0.5, the glyph's top lands at 97.
    Vec2 tl{p.rect.x + (lg.x + float(gt->left)) * p.inv + offset.x,
            p.rect.yMax() - (lg.baseline - float(gt->top)) * p.inv + offset.y};
    if (p.snap) {
        // Whole screen pixels keep small text crisp.
        Vec3 wtl = p.m.MultiplyPoint3x4({tl.x, tl.y, 0});
        // Rounding has to happen in screen pixels, after the matrix; the corner then goes back to
        // local units because Emit applies the matrix again.
        wtl.x = std::round(wtl.x);
        wtl.y = std::round(wtl.y);
        const Vec3 back = p.toLocal.MultiplyPoint3x4(wtl);
        tl = {back.x, back.y};
    }
    mesh_.Clear();
    AddQuad(mesh_, {tl.x, tl.y - h, w, h}, gt->entry.uv);
    Emit(mesh_, p.m, {}, color, batch);
}

void UiRenderer::AddToast(const std::string& message, float alpha, int screenWidth,
                          int screenHeight, DrawBatch& batch) {
    if (!glyphSource_ || message.empty() || alpha <= 0 || !atlas_.EnsurePage()) return;
    // Like a phone's long toast: a dark pill in the lower part of the screen, white text, at
    // most 80% of the screen wide.
    const float h = float(screenHeight), w = float(screenWidth);
    TextStyle style;
    style.color = Color::White().WithAlpha(alpha);
    // Sized from the width, but never wider than a 9:16 portrait screen of that height: 1080 x
    // 1920 gives 49, 1920 x 1080 gives 27.
    style.size = std::max(12, int(std::lround(std::min(w, h * 0.5625f) * 0.045f)));
    TextLayoutParams params;
    params.width = w * 0.8f - float(style.size) * 2;
    params.height = h;
    params.horizontal = 1;
    params.truncate = false;
    TextLayoutResult layout;
    LayoutText(ParseRichText(message, style), params, *glyphSource_, layout);
    if (layout.glyphs.empty()) return;
    const float padX = float(style.size) * 1.1f, padY = float(style.size) * 0.6f;
    const float boxW = layout.width + 2 * padX, boxH = layout.height + 2 * padY;
    const Rect box{(w - boxW) * 0.5f, h * 0.16f, boxW, boxH};

    BatchState state;
    // One unit is one pixel and y runs up, so the box below sits 16% above the bottom edge.
    state.matrix = batch.AddMatrix(Mat4::Ortho(0, w, 0, h, -1000, 1000));
    if (const SpriteTexture* tex = toastSprite_ ? SpriteFor(toastSprite_, 1) : nullptr) {
        state.page = tex->entry.page;
        batch.SetState(state);
        mesh_.Clear();
        const float r = std::min(boxH * 0.5f, 32.0f);
        // Borders of half the picture leave no middle: the corners take all of it and its centre
        // line is stretched between them. Boxes up to 64 pixels high get fully round ends.
        AddSliced(mesh_, box, {r, r, r, r}, tex->entry.uv, {0.5f, 0.5f, 0.5f, 0.5f});
        Emit(mesh_, Mat4{}, {}, Color::White().WithAlpha(alpha), batch);
    }
    const Rect textRect{box.x + padX, box.y + padY, layout.width, layout.height};
    // The layout was made for the wider box; move the lines into the text rectangle.
    const float shift = (params.width - layout.width) * 0.5f;
    GlyphPlacement place{
        Mat4{}, Mat4{}, {textRect.x - shift, textRect.y, params.width, textRect.height}, 1, true};
    // Needed again for when no pill was drawn, so the glyphs do not land in the previous command's
    // state.
    batch.SetState(state);
    for (const LaidGlyph& lg : layout.glyphs) EmitGlyph(lg, place, {}, 0, lg.color, state, batch);
}

// The strip is painted even when no banner is shown, so its area is never left undrawn; the card
// and texts come only with `shown`.
void UiRenderer::AddBanner(bool shown, int width, int height, DrawBatch& batch) {
    if (!atlas_.EnsurePage() || width <= 0 || height <= 0) return;
    const float w = float(width), h = float(height);
    BatchState state;
    state.matrix = batch.AddMatrix(Mat4::Ortho(0, w, 0, h, -1000, 1000));
    batch.SetState(state);
    // The strip itself: the dark edge a phone's banner view sits on.
    mesh_.Clear();
    AddQuad(mesh_, {0, 0, w, h}, atlas_.white());
    Emit(mesh_, Mat4{}, {}, Color::RGB255(38, 34, 40), batch);
    if (!shown) return;
    const BannerLook& look = bannerLook_;
    // 8 pixels for a strip of 100, and never under 2 on a small one.
    const float pad = std::max(2.0f, h * 0.08f);
    const Rect box{pad, pad, w - 2 * pad, h - 2 * pad};
    if (const SpriteTexture* tex = look.card ? SpriteFor(look.card, 1) : nullptr) {
        state.page = tex->entry.page;
        batch.SetState(state);
        mesh_.Clear();
        const float r = std::min(box.height * 0.3f, 14.0f);
        AddSliced(mesh_, box, {r, r, r, r}, tex->entry.uv, {0.25f, 0.25f, 0.25f, 0.25f});
        Emit(mesh_, Mat4{}, {}, Color::White(), batch);
    }
    if (!glyphSource_) return;
    // The label in a corner and the line in the middle.
    TextStyle style;
    style.size = std::max(10, int(std::lround(box.height * 0.32f)));
    style.color = look.textColor;
    style.bold = true;
    TextLayoutParams params;
    params.width = box.width;
    params.height = box.height;
    params.horizontal = 1;
    params.vertical = 1;
    // The text stays on one line even if it is wider than the card.
    params.wrap = false;
    TextLayoutResult layout;
    LayoutText(ParseRichText(look.text, style), params, *glyphSource_, layout);
    GlyphPlacement place{Mat4{}, Mat4{}, box, 1, true};
    for (const LaidGlyph& lg : layout.glyphs) EmitGlyph(lg, place, {}, 0, lg.color, state, batch);
    TextStyle small = style;
    // Half the main line's size but at least 8: for a strip of 100 the line is 27 and the label
    // 13.
    small.size = std::max(8, style.size / 2);
    small.color = look.cornerColor;
    // The label sits in the card's top right corner, clear of the card's rim and its rounded
    // corner (y runs up here, so the box's top is its yMax). Across, the margin is the strip's
    // and a quarter of the label's size; down, half the strip's, as the line's leading above
    // the capitals makes up the rest.
    const float insetX = pad + small.size * 0.25f, insetY = pad * 0.5f;
    const Rect cornerBox{box.x + insetX, box.y + insetY, box.width - 2 * insetX,
                         box.height - 2 * insetY};
    params.width = cornerBox.width;
    params.height = cornerBox.height;
    params.horizontal = 2;
    params.vertical = 0;
    // The layout object can be reused because the middle line's glyphs are already in the batch.
    LayoutText(ParseRichText(look.corner, small), params, *glyphSource_, layout);
    GlyphPlacement corner{Mat4{}, Mat4{}, cornerBox, 1, true};
    for (const LaidGlyph& lg : layout.glyphs) EmitGlyph(lg, corner, {}, 0, lg.color, state, batch);
}

}  // namespace eng
