#include "SdlRenderer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "Blend.h"
#include "Fonts.h"
#include "SdlSubsystems.h"
#include "eng/Log.h"

namespace eng::sdl {

namespace {

// A line of text not drawn for this many frames is dropped (a score that changed).
constexpr std::uint64_t kTextKeepFrames = 120;
constexpr float kTextSizeStepsPerOctave = 6;
constexpr int kLargeTextPixels = 256;
constexpr float kLargestText = 2048;  // pixels; larger text is drawn stretched

// Two triangles of a quad whose corners run counter-clockwise from the bottom left.
constexpr int kQuadIndices[6] = {0, 1, 2, 0, 2, 3};
// The same quad cut along the other diagonal, from the top left to the bottom
// right: the only cut that SDL's software renderer recognises as a rectangle.
constexpr int kRectangleIndices[6] = {0, 1, 3, 1, 2, 3};

std::uint8_t toByte(float unit) { return std::uint8_t(std::lround(std::clamp(unit, 0.0f, 1.0f) * 255.0f)); }

// Largest side of a textured tile on the target, in pixels.
constexpr float kMaxTilePixels = 256;

// Corners of a rectangle counter-clockwise from the bottom left, with texture
// coordinates from u0 to u1 across and from vBottom to vTop upwards (an
// image's rows run from the top, so the whole image is 0..1 and 1..0).
struct Corner {
    float x, y, u, v;
};
std::array<Corner, 4> corners(Rect r, float u0 = 0, float u1 = 1, float vBottom = 1, float vTop = 0) {
    return {{{r.getMinX(), r.getMinY(), u0, vBottom},
             {r.getMaxX(), r.getMinY(), u1, vBottom},
             {r.getMaxX(), r.getMaxY(), u1, vTop},
             {r.getMinX(), r.getMaxY(), u0, vTop}}};
}

// The corners on the target form an upright rectangle, with the picture's
// left on the left and its top at the top.
bool isUpright(const std::array<SDL_Vertex, 4>& v) {
    const SDL_FPoint &bl = v[0].position, &br = v[1].position, &tr = v[2].position, &tl = v[3].position;
    return bl.y == br.y && br.x == tr.x && tr.y == tl.y && tl.x == bl.x && br.x > bl.x && tl.y < bl.y;
}

bool hasAlpha(SDL_Texture* texture) {
    Uint32 format = 0;
    return SDL_QueryTexture(texture, &format, nullptr, nullptr, nullptr) != 0 || SDL_ISPIXELFORMAT_ALPHA(format);
}

SDL_Texture* textureFromSurface(SDL_Renderer* target, SDL_Surface* surface) {
    if (!surface) return nullptr;
    SDL_Texture* texture = SDL_CreateTextureFromSurface(target, surface);
    SDL_FreeSurface(surface);
    return texture;
}

// Sets the exact blend mode where the renderer has it, else the nearest built-in one.
void applyBlend(SDL_Renderer* target, SDL_Texture* texture, BlendFunc blend) {
    auto set = [&](SDL_BlendMode mode) {
        return texture ? SDL_SetTextureBlendMode(texture, mode) : SDL_SetRenderDrawBlendMode(target, mode);
    };
    if (set(customBlendMode(blend)) != 0) set(nearestBuiltInBlendMode(blend));
}

bool isSoftware(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    return SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* target, SDL_Surface* offscreen)
    : target_(target), offscreen_(offscreen), software_(isSoftware(target)), presenting_(!offscreen) {
    ensureImageLoader();
    // Pictures drawn larger or smaller than their files are filtered, not blocky.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
}

SdlRenderer::~SdlRenderer() { dropAll(); }

Vec2 SdlRenderer::toTarget(const AffineTransform& nodeToWorld, Vec2 p) const {
    Vec2 world = nodeToWorld.apply(p);
    return {world.x, height_ - world.y};
}

void SdlRenderer::findCanvas() {
    canvas_ = offscreen_;
    if (!canvas_ && software_) canvas_ = SDL_GetWindowSurface(SDL_RenderGetWindow(target_));
    if (!canvas_) return;
    // A letterboxed window: SDL scales the target's pixels and moves them to
    // the viewport; the canvas does the same.
    SDL_Rect viewport;
    SDL_RenderGetViewport(target_, &viewport);
    SDL_RenderGetScale(target_, &canvasScale_.x, &canvasScale_.y);
    canvasOrigin_ = {float(viewport.x) * canvasScale_.x, float(viewport.y) * canvasScale_.y};
    canvasClip_ = {int(std::lround(canvasOrigin_.x)), int(std::lround(canvasOrigin_.y)),
                   int(std::lround(float(viewport.w) * canvasScale_.x)),
                   int(std::lround(float(viewport.h) * canvasScale_.y))};
    SDL_Rect whole{0, 0, canvas_->w, canvas_->h};
    SDL_IntersectRect(&canvasClip_, &whole, &canvasClip_);
    // A new size or format of canvas: every stretched copy is of the last one.
    const std::tuple<int, int, Uint32> canvasKind{canvas_->w, canvas_->h, canvas_->format->format};
    if (canvasKind != stretchedFor_) dropStretched(true);
    stretchedFor_ = canvasKind;
}

void SdlRenderer::beginFrame(Size windowSize) {
    ++frame_;
    height_ = windowSize.height;
    findCanvas();
    // On a canvas the clear waits for the first picture: an opaque one that
    // covers the whole canvas makes it needless.
    clearPending_ = true;
    if (!canvas_) clearIfPending();
}

void SdlRenderer::clearIfPending() {
    if (!clearPending_) return;
    clearPending_ = false;
    SDL_SetRenderDrawColor(target_, 0, 0, 0, 255);
    SDL_RenderClear(target_);
}

bool SdlRenderer::coversCanvas(const std::array<SDL_Vertex, 4>& upright) const {
    const Vec2 bottomRight = onCanvas({upright[1].position.x, upright[1].position.y});
    const Vec2 topLeft = onCanvas({upright[3].position.x, upright[3].position.y});
    return topLeft.x <= 0 && topLeft.y <= 0 && bottomRight.x >= float(canvas_->w) && bottomRight.y >= float(canvas_->h);
}

std::array<SDL_Vertex, 4> SdlRenderer::quad(const AffineTransform& nodeToWorld, Rect rect, SDL_Color colour, float u0,
                                            float u1, float vBottom, float vTop) const {
    std::array<SDL_Vertex, 4> vertices;
    auto c = corners(rect, u0, u1, vBottom, vTop);
    for (std::size_t i = 0; i < 4; ++i) {
        Vec2 p = toTarget(nodeToWorld, {c[i].x, c[i].y});
        vertices[i] = {{p.x, p.y}, colour, {c[i].u, c[i].v}};
    }
    return vertices;
}

void SdlRenderer::drawQuad(SDL_Texture* texture, const AffineTransform& nodeToWorld, Rect rect, SDL_Color colour) {
    // A picture without an alpha channel, fully opaque, hides what is behind
    // it: a plain copy gives the same pixels without the cost of blending.
    SDL_SetTextureBlendMode(texture, colour.a == 255 && !hasAlpha(texture) ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    auto whole = quad(nodeToWorld, rect, colour);
    if (isUpright(whole)) {
        // Neither turned nor mirrored: one pair of triangles, which the
        // software renderer draws as a fast plain copy.
        SDL_RenderGeometry(target_, texture, whole.data(), 4, kRectangleIndices, 6);
        return;
    }
    // Turned or mirrored pictures go one triangle per call: the software
    // renderer would take an upright pair for a plain copy and lose the turn.
    // Its rasteriser also overflows (and crashes) on large textured
    // triangles, so big pictures go in tiles; the mapping is affine, so the
    // tiles meet exactly.
    auto pieces = [&](Vec2 along) {
        Vec2 d = toTarget(nodeToWorld, along) - toTarget(nodeToWorld, rect.origin);
        return std::max(1, int(std::ceil(std::hypot(d.x, d.y) / kMaxTilePixels)));
    };
    const int columns = pieces({rect.getMaxX(), rect.getMinY()}), rows = pieces({rect.getMinX(), rect.getMaxY()});
    const float w = rect.size.width, h = rect.size.height;
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            float u0 = float(column) / float(columns), u1 = float(column + 1) / float(columns);
            float t0 = float(row) / float(rows), t1 = float(row + 1) / float(rows);
            Rect tile(rect.getMinX() + w * u0, rect.getMinY() + h * t0, w * (u1 - u0), h * (t1 - t0));
            auto vertices = quad(nodeToWorld, tile, colour, u0, u1, 1 - t0, 1 - t1);
            SDL_RenderGeometry(target_, texture, vertices.data(), 4, kQuadIndices, 3);
            SDL_RenderGeometry(target_, texture, vertices.data(), 4, kQuadIndices + 3, 3);
        }
    }
}

SDL_Texture* SdlRenderer::picture(const std::string& path) {
    auto found = pictures_.find(path);
    if (found != pictures_.end()) return found->second;
    SDL_Texture* texture = textureFromSurface(target_, IMG_Load(path.c_str()));
    if (!texture) logUnreadableAsset(path, SDL_GetError());
    pictures_.emplace(path, texture);
    return texture;
}

void SdlRenderer::drawTexture(const Texture& texture, const AffineTransform& nodeToWorld, Size size,
                              std::uint8_t opacity) {
    const Rect rect(0, 0, size.width, size.height);
    const auto corners = quad(nodeToWorld, rect, {});
    const bool upright = isUpright(corners);
    if (canvas_ && (opacity < 255 || !upright)) {
        // SDL turns and fades pictures slowly; on a canvas they are drawn
        // here, from the picture's pixels kept for the canvas.
        const CanvasPicture* image = canvasPicture(texture.path());
        if (!image) return;
        clearIfPending();
        SDL_RenderFlush(target_);  // what SDL has queued lies underneath
        auto at = [&](float x, float y) { return onCanvas(toTarget(nodeToWorld, {x, y})); };
        if (drawPictureOnCanvas(canvas_, canvasClip_, *image, at(0, rect.getMaxY()), at(rect.getMaxX(), rect.getMaxY()),
                                at(0, 0), opacity))
            return;
    }
    SDL_Texture* t = picture(texture.path());
    if (!t) return;
    const bool opaque = opacity == 255 && !hasAlpha(t) && upright;
    if (clearPending_ && !(opaque && coversCanvas(corners))) clearIfPending();
    clearPending_ = false;
    const bool scaled = canvasScale_.x != 1 || canvasScale_.y != 1;
    if (canvas_ && opaque && scaled && blitStretched(texture.path(), quad(nodeToWorld, rect, {255, 255, 255, 255})))
        return;
    drawQuad(t, nodeToWorld, rect, {255, 255, 255, opacity});
}

bool SdlRenderer::blitStretched(const std::string& path, const std::array<SDL_Vertex, 4>& upright) {
    const StretchKey key{path, upright[3].position.x, upright[3].position.y, upright[1].position.x,
                         upright[1].position.y};
    auto [found, first] = stretched_.try_emplace(key);
    StretchedCopy& copy = found->second;
    const bool stoodStill = !first && copy.lastFrame + 1 == frame_;
    copy.lastFrame = frame_;
    if (!copy.made) {
        // A moving picture is left to SDL: a copy would be made for each place.
        if (!stoodStill) return false;
        copy.made = true;
        copy.pixels = stretchOnce(path, upright, copy.at);
    }
    if (!copy.pixels) return false;
    SDL_RenderFlush(target_);  // what SDL has queued lies underneath
    SDL_Rect at = copy.at;
    return SDL_BlitSurface(copy.pixels, nullptr, canvas_, &at) == 0;
}

SDL_Surface* SdlRenderer::stretchOnce(const std::string& path, const std::array<SDL_Vertex, 4>& upright,
                                      SDL_Rect& at) const {
    SDL_Surface* image = IMG_Load(path.c_str());
    if (!image) return nullptr;
    int logicalWidth = 0, logicalHeight = 0;
    SDL_RenderGetLogicalSize(target_, &logicalWidth, &logicalHeight);
    // The picture drawn by SDL, as on the canvas, over black and over white:
    // the pixels it covers are those alike in both.
    std::array<SDL_Surface*, 2> drawn{};
    for (std::size_t i = 0; i < drawn.size(); ++i) {
        drawn[i] = SDL_CreateRGBSurfaceWithFormat(0, canvas_->w, canvas_->h, 32, canvas_->format->format);
        SDL_Renderer* renderer = drawn[i] ? SDL_CreateSoftwareRenderer(drawn[i]) : nullptr;
        if (!renderer) continue;
        SDL_FillRect(drawn[i], nullptr, i == 0 ? 0 : 0xFFFFFFFF);
        SDL_RenderSetLogicalSize(renderer, logicalWidth, logicalHeight);
        SDL_RenderSetIntegerScale(renderer, SDL_RenderGetIntegerScale(target_));
        if (SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, image)) {
            SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
            SDL_RenderGeometry(renderer, texture, upright.data(), 4, kRectangleIndices, 6);
            SDL_RenderFlush(renderer);
            SDL_DestroyTexture(texture);
        }
        SDL_DestroyRenderer(renderer);
    }
    SDL_FreeSurface(image);
    SDL_Surface* copy = nullptr;
    if (drawn[0] && drawn[1]) {
        auto pixel = [&](const SDL_Surface* s, int x, int y) {
            return static_cast<const Uint32*>(s->pixels)[std::ptrdiff_t(y) * s->pitch / 4 + x];
        };
        auto alike = [&](int x, int y) { return pixel(drawn[0], x, y) == pixel(drawn[1], x, y); };
        int left = canvas_->w, right = -1, top = canvas_->h, bottom = -1;
        // The whole canvas: SDL keeps to its own viewport, as on the window.
        for (int y = 0; y < canvas_->h; ++y)
            for (int x = 0; x < canvas_->w; ++x)
                if (alike(x, y)) {
                    left = std::min(left, x), right = std::max(right, x);
                    top = std::min(top, y), bottom = std::max(bottom, y);
                }
        bool rectangle = right >= left;
        for (int y = top; rectangle && y <= bottom; ++y)
            for (int x = left; rectangle && x <= right; ++x) rectangle = alike(x, y);
        // Anything but one whole rectangle (a picture off the canvas) is left to SDL.
        if (rectangle) {
            at = {left, top, right - left + 1, bottom - top + 1};
            copy = SDL_CreateRGBSurfaceWithFormat(0, at.w, at.h, 32, canvas_->format->format);
            SDL_Rect from = at;
            if (copy && (SDL_SetSurfaceBlendMode(drawn[0], SDL_BLENDMODE_NONE) != 0 ||
                         SDL_BlitSurface(drawn[0], &from, copy, nullptr) != 0)) {
                SDL_FreeSurface(copy);
                copy = nullptr;
            }
            if (copy) SDL_SetSurfaceBlendMode(copy, SDL_BLENDMODE_NONE);
        }
    }
    for (SDL_Surface* s : drawn) SDL_FreeSurface(s);
    return copy;
}

void SdlRenderer::dropStretched(bool all) {
    for (auto it = stretched_.begin(); it != stretched_.end();) {
        if (all || it->second.lastFrame + 1 < frame_) {
            SDL_FreeSurface(it->second.pixels);
            it = stretched_.erase(it);
        } else {
            ++it;
        }
    }
}

SdlRenderer::TextImage& SdlRenderer::textImage(const std::string& text, const std::string& font, int pixelSize) {
    TextKey key{font, pixelSize, text};
    auto found = texts_.find(key);
    if (found == texts_.end()) {
        TextImage image;
        SDL_Surface* surface = renderLabelText(text, font, pixelSize);
        if (surface) {
            image.width = surface->w;
            image.height = surface->h;
        }
        image.texture = textureFromSurface(target_, surface);
        found = texts_.emplace(std::move(key), image).first;
    }
    found->second.lastFrame = frame_;
    return found->second;
}

// Text is drawn at the size it is shown (a growing or shrinking label as
// well), rounded up to steps of a sixth of an octave, so it is never
// stretched and only shrunk a little: sharp at every scale.
int SdlRenderer::shownTextSize(float fontSize, const AffineTransform& nodeToWorld) const {
    float renderScale = 1;
    SDL_RenderGetScale(target_, &renderScale, nullptr);
    const float shown = fontSize * std::hypot(nodeToWorld.a, nodeToWorld.b) * renderScale;
    if (!(shown > 0)) return fontPixelSize(fontSize);
    const float steps = std::ceil(std::log2(std::max(shown, 1.0f) / fontSize) * kTextSizeStepsPerOctave);
    return fontPixelSize(std::min(fontSize * std::exp2(steps / kTextSizeStepsPerOctave), kLargestText));
}

void SdlRenderer::drawText(const std::string& text, const std::string& font, float fontSize, Color3B color,
                           const AffineTransform& nodeToWorld, Size size, std::uint8_t opacity) {
    clearIfPending();
    const int pixelSize = shownTextSize(fontSize, nodeToWorld);
    const TextImage& image = textImage(text, font, pixelSize);
    if (!image.texture) return;
    // The text keeps its own size and is centred on the label's box.
    const float toNode = fontSize / float(pixelSize);
    const float w = float(image.width) * toNode, h = float(image.height) * toNode;
    Rect rect((size.width - w) / 2, (size.height - h) / 2, w, h);
    drawQuad(image.texture, nodeToWorld, rect, {color.r, color.g, color.b, opacity});
}

const CanvasPicture* SdlRenderer::canvasPicture(const std::string& path) {
    auto found = canvasPictures_.find(path);
    if (found == canvasPictures_.end()) {
        std::optional<CanvasPicture> picture;
        if (auto image = readImage(path)) {
            picture.emplace(*image);
        } else {
            logUnreadableAsset(path, SDL_GetError());
        }
        found = canvasPictures_.emplace(path, std::move(picture)).first;
    }
    return found->second ? &*found->second : nullptr;
}

void SdlRenderer::drawParticles(const Texture* texture, const std::vector<ParticleQuad>& quads,
                                const AffineTransform& nodeToWorld, BlendFunc blend) {
    if (quads.empty()) return;
    clearIfPending();
    if (canvas_) {
        const CanvasPicture* image = texture ? canvasPicture(texture->path()) : nullptr;
        SDL_RenderFlush(target_);  // what SDL has queued lies underneath
        // World (y up) to the target's pixels (y down), then onto the canvas.
        const AffineTransform worldToCanvas{
            canvasScale_.x, 0, 0, -canvasScale_.y, canvasOrigin_.x, canvasOrigin_.y + height_ * canvasScale_.y};
        if (drawParticlesOnCanvas(canvas_, canvasClip_, image, quads, worldToCanvas.concat(nodeToWorld), blend)) return;
    }
    SDL_Texture* t = texture ? picture(texture->path()) : nullptr;
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    vertices.reserve(quads.size() * 4);
    indices.reserve(quads.size() * 6);
    for (const ParticleQuad& q : quads) {
        float half = q.size / 2;
        // Clockwise on screen is a negative angle with y up.
        double radians = -double(q.rotation) * std::numbers::pi / 180.0;
        float cs = float(std::cos(radians)), sn = float(std::sin(radians));
        SDL_Color colour{toByte(q.color.r), toByte(q.color.g), toByte(q.color.b), toByte(q.color.a)};
        int first = int(vertices.size());
        for (const Corner& c : corners(Rect(-half, -half, q.size, q.size))) {
            Vec2 local{q.position.x + c.x * cs - c.y * sn, q.position.y + c.x * sn + c.y * cs};
            Vec2 p = toTarget(nodeToWorld, local);
            vertices.push_back({{p.x, p.y}, colour, {c.u, c.v}});
        }
        for (int i : kQuadIndices) indices.push_back(first + i);
    }
    applyBlend(target_, t, blend);
    SDL_RenderGeometry(target_, t, vertices.data(), int(vertices.size()), indices.data(), int(indices.size()));
}

void SdlRenderer::endFrame() {
    clearIfPending();
    dropTexts(false);
    dropStretched(false);
    if (presenting_) SDL_RenderPresent(target_);
}

void SdlRenderer::dropTexts(bool all) {
    for (auto it = texts_.begin(); it != texts_.end();) {
        // Large ones (a label growing or shrinking passes through several sizes)
        // go as soon as a frame does not show them.
        const bool large = std::get<1>(it->first) > kLargeTextPixels;
        if (all || it->second.lastFrame + (large ? 1 : kTextKeepFrames) < frame_) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            it = texts_.erase(it);
        } else {
            ++it;
        }
    }
}

void SdlRenderer::restoreDeviceObjects() { dropAll(); }

void SdlRenderer::dropAll() {
    dropTexts(true);
    dropStretched(true);
    for (auto& [path, texture] : pictures_)
        if (texture) SDL_DestroyTexture(texture);
    pictures_.clear();
    canvasPictures_.clear();
}

}  // namespace eng::sdl
