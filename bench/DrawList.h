#pragma once
// A renderer that writes what a frame draws, one draw a line, so that the
// LOVE peer (bench/peer) can draw the very same frame:
//   picture A B C D TX TY W H OPACITY PATH     the picture fills (0, 0, W, H) of a node
//                                              whose transform to the window (y up) is
//                                              x' = A x + C y + TX, y' = B x + D y + TY
//   particles BLEND A B C D TX TY COUNT PATH   then COUNT lines: X Y SIZE TURN R G B A
//                                              (BLEND: alpha, premultiplied or add; PATH
//                                              "-" for plain coloured quads)
//   text TEXT                                  a label (the peer leaves it out)
#include <ostream>

#include "eng/Renderer.h"

class DrawList final : public eng::Renderer {
public:
    explicit DrawList(std::ostream& out) : out_(out) {}

    void beginFrame(eng::Size) override {}
    void drawTexture(const eng::Texture& texture, const eng::AffineTransform& nodeToWorld, eng::Size size,
                     std::uint8_t opacity) override;
    void drawText(const std::string& text, const std::string& font, float fontSize, eng::Color3B color,
                  const eng::AffineTransform& nodeToWorld, eng::Size size, std::uint8_t opacity) override;
    void drawParticles(const eng::Texture* texture, const std::vector<eng::ParticleQuad>& quads,
                       const eng::AffineTransform& nodeToWorld, eng::BlendFunc blend) override;
    void endFrame() override {}

private:
    void transform(const eng::AffineTransform& t);
    std::ostream& out_;
};
