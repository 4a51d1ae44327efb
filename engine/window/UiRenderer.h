// UiRenderer: turns the UI canvases' draw lists (EventSystem::CollectDrawLists) into batched
// triangles: images (sprites, 9-slices, tiles, fills), texts (rich-text runs laid out with
// TextLayout and drawn from glyph pictures), their Shadow and Outline effects, mask clipping.
//
// Sprites and glyphs are rasterised on first use into the texture atlas, at the resolution they
// are shown at: procedural sprites at a few density steps (so a button drawn twice as large is
// drawn again, sharp), glyphs at their pixel size. Laid-out texts are kept per Text until its
// text, style or size changes. Everything cached is forgotten when the atlas starts over.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Sprite.h"
#include "engine/ui/EventSystem.h"
#include "engine/window/SpriteRaster.h"
#include "engine/window/TextLayout.h"
#include "engine/window/TextureAtlas.h"
#include "engine/window/UiGeometry.h"

namespace eng {

class DrawBatch;
class GlyphSource;
class Image;
class Text;
class RawImage;
class Graphic;
struct BatchState;

class UiRenderer {
  public:
    UiRenderer(TextureAtlas& atlas, GlyphSource* glyphs, std::filesystem::path contentDir);
    ~UiRenderer();

    // Start of a frame: starts the atlas over when it filled up, forgets unused layouts.
    void BeginFrame(uint64_t frame);

    struct CanvasContext {
        bool screenSpace = true;  // world units are screen pixels; masks clip with scissors
        int matrix = 0;           // the batch matrix that takes world points to clip space
        Mat4 worldToClip;
        int screenWidth = 1, screenHeight = 1;
    };
    void AddCanvas(const EventSystem::CanvasDrawList& list, const CanvasContext& ctx,
                   DrawBatch& batch);
    // The button held down this frame (null: none): everything on it is drawn pressed in.
    void SetPressed(const GameObject* button) { pressed_ = button; }

    // Where RawImages find their textures by name (a camera's target); 0 when there is none.
    void SetTextureLookup(std::function<unsigned(const std::string&)> lookup) {
        textureLookup_ = std::move(lookup);
    }

    // A toast message over everything (Android's long toast), `alpha` 0..1 while it fades: the
    // text on the toast's sprite, sliced as a pill (no sprite: the text alone).
    void AddToast(const std::string& message, float alpha, int screenWidth, int screenHeight,
                  DrawBatch& batch);
    void SetToastSprite(SpritePtr sprite) { toastSprite_ = std::move(sprite); }

    // What a shown banner looks like: a card sprite filling the strip, a line of text in its
    // middle and a small label in its top right corner, each in its colour. Nothing of it is
    // drawn until the front end gives one.
    struct BannerLook {
        SpritePtr card;
        std::string text, corner;
        Color textColor = Color::Black(), cornerColor = Color::Black();
    };
    void SetBannerLook(BannerLook look) { bannerLook_ = std::move(look); }

    // The banner strip below the screen (`width` x `height` pixels, drawn with its own origin):
    // the banner's look while `shown`, an empty strip otherwise.
    void AddBanner(bool shown, int width, int height, DrawBatch& batch);

    size_t spriteTextures() const { return sprites_.size(); }
    size_t glyphTextures() const { return glyphs_.size(); }

  private:
    const GameObject* pressed_ = nullptr;
    struct SpriteTexture {
        std::weak_ptr<const Sprite> sprite;
        AtlasEntry entry;
        Vec4 autoBorder;  // sprite pixels; zero when the sprite does not slice by itself
    };
    struct GlyphTexture {
        AtlasEntry entry;
        int left = 0, top = 0;
        bool empty = true;  // nothing to draw (a space, a missing character)
    };
    struct CachedLayout {
        std::vector<TextRun> runs;
        TextLayoutParams params;
        TextLayoutResult result;
        uint64_t usedFrame = 0;
    };

    const SpriteTexture* SpriteFor(const SpritePtr& sprite, float density);
    const GlyphTexture* GlyphFor(uint32_t cp, int px, bool bold, bool italic, int outline);
    void AddImage(const Image& image, const Mat4& m, Color color, BatchState state,
                  const CanvasContext& ctx, DrawBatch& batch);
    void AddRawImage(const RawImage& image, const Mat4& m, BatchState state, DrawBatch& batch);
    void AddText(const Text& text, const Mat4& m, BatchState state, const CanvasContext& ctx,
                 DrawBatch& batch);
    // Where a text's glyphs go: its local-to-world matrix (and back), its rectangle, local units
    // a pixel, and whether glyphs snap to whole screen pixels.
    struct GlyphPlacement {
        Mat4 m, toLocal;
        Rect rect;
        float inv = 1;
        bool snap = false;
    };
    void EmitGlyph(const LaidGlyph& glyph, const GlyphPlacement& place, Vec2 offset, int outline,
                   Color color, BatchState& state, DrawBatch& batch);
    void Emit(const UiMesh& mesh, const Mat4& m, Vec2 offset, Color color, DrawBatch& batch);
    // Screen pixels per local unit along the element's x and y axes.
    Vec2 PixelScale(const Mat4& m, Vec2 at, const CanvasContext& ctx) const;

    // The sprite atlas pictures that descriptions draw from, decoded on first use and kept.
    class AtlasPictures : public PictureSource {
      public:
        explicit AtlasPictures(std::filesystem::path dir) : dir_(std::move(dir)) {}
        const Bitmap* Picture(const std::string& file) override;

      private:
        std::filesystem::path dir_;
        std::unordered_map<std::string, Bitmap> loaded_;  // empty: could not be read
    };

    TextureAtlas& atlas_;
    GlyphSource* glyphSource_;
    std::filesystem::path contentDir_;
    AtlasPictures pictures_;
    uint32_t generation_ = 0;
    uint64_t frame_ = 0;
    std::unordered_map<uint64_t, SpriteTexture> sprites_;  // sprite address ^ density step
    std::unordered_map<uint64_t, GlyphTexture> glyphs_;
    std::unordered_map<uint64_t, CachedLayout> layouts_;  // by Text instance id
    std::set<std::string> reported_;                      // sprites whose problems were logged
    UiMesh mesh_;                                         // reused
    std::function<unsigned(const std::string&)> textureLookup_;
    SpritePtr toastSprite_;
    BannerLook bannerLook_;
};

}  // namespace eng
