#pragma once
// A node that shows one image (or one frame of an animation). Anchor at its centre.
#include <string>

#include "eng/Node.h"
#include "eng/Texture.h"

namespace eng {

class Sprite : public Node {
public:
    // A file that cannot be loaded still gives a sprite: no texture, size zero.
    static RefPtr<Sprite> create(const std::string& imageName);
    static RefPtr<Sprite> createWithTexture(RefPtr<Texture> texture);
    bool initWithTexture(RefPtr<Texture> texture);

    // Changes the picture shown; the content size becomes the picture's size.
    void setTexture(RefPtr<Texture> texture);
    void setDisplayFrame(RefPtr<Texture> frame) { setTexture(std::move(frame)); }
    Texture* getTexture() const { return texture_.get(); }

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) const override;

protected:
    Sprite();

private:
    RefPtr<Texture> texture_;
};

}  // namespace eng
