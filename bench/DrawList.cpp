/*
 * Writes each picture, label and particle batch it is asked to draw to a stream as plain text, in
 * call order, so draws that overlap keep their order. Only the blend is turned into a word;
 * numbers go out with the stream's own formatting.
 */
#include "DrawList.h"

namespace {

const char* blendName(eng::BlendFunc blend) {
    // Any pair matching neither test is written as "alpha", so a new blend needs its own test
    // here.
    if (blend == eng::kBlendAdditive) return "add";
    if (blend == eng::BlendFunc{eng::BlendFactor::One, eng::BlendFactor::OneMinusSrcAlpha}) return "premultiplied";
    return "alpha";
}

}  // namespace

void DrawList::transform(const eng::AffineTransform& t) {
    out_ << t.a << ' ' << t.b << ' ' << t.c << ' ' << t.d << ' ' << t.tx << ' ' << t.ty;
}

void DrawList::drawTexture(const eng::Texture& texture, const eng::AffineTransform& nodeToWorld, eng::Size size,
                           std::uint8_t opacity) {
    out_ << "picture ";
    transform(nodeToWorld);
    // The cast matters: a std::uint8_t is streamed as a character, so opacity 65 would come out as
    // "A" instead of 65.
    out_ << ' ' << size.width << ' ' << size.height << ' ' << int(opacity) << ' ' << texture.path() << '\n';
}

void DrawList::drawText(const std::string& text, const std::string&, float, eng::Color3B, const eng::AffineTransform&,
                        eng::Size, std::uint8_t) {
    out_ << "text " << text << '\n';
}

void DrawList::drawParticles(const eng::Texture* texture, const std::vector<eng::ParticleQuad>& quads,
                             const eng::AffineTransform& nodeToWorld, eng::BlendFunc blend) {
    out_ << "particles " << blendName(blend) << ' ';
    transform(nodeToWorld);
    out_ << ' ' << quads.size() << ' ' << (texture ? texture->path() : "-") << '\n';
    for (const eng::ParticleQuad& q : quads)
        out_ << q.position.x << ' ' << q.position.y << ' ' << q.size << ' ' << q.rotation << ' ' << q.color.r << ' '
             << q.color.g << ' ' << q.color.b << ' ' << q.color.a << '\n';
}
