#pragma once
// What a drawing backend implements. Nodes call it while the director draws a
// frame; transforms map a node's own space to window pixels (y up).
#include <string>
#include <vector>

#include "eng/Geometry.h"
#include "eng/Label.h"
#include "eng/ParticleSystem.h"
#include "eng/Texture.h"

namespace eng {

class Renderer {
public:
    virtual ~Renderer() = default;
    virtual void beginFrame(Size windowSize) = 0;
    // The texture fills the rectangle (0, 0, size) of the node's space.
    virtual void drawTexture(const Texture& texture, const AffineTransform& nodeToWorld, Size size,
                             std::uint8_t opacity) = 0;
    virtual void drawText(const std::string& text, const std::string& font, float fontSize, Color3B color,
                          const AffineTransform& nodeToWorld, Size size, std::uint8_t opacity) = 0;
    // One batched draw of a particle system's quads, given in the node's space.
    virtual void drawParticles(const Texture* texture, const std::vector<ParticleQuad>& quads,
                               const AffineTransform& nodeToWorld, BlendFunc blend) = 0;
    virtual void endFrame() = 0;
    // The graphics context was lost and made again: drop and reload what it held.
    virtual void restoreDeviceObjects() {}
};

}  // namespace eng
