/*
 * Draws one texture over the node's content size. The create functions and initWithTexture all end
 * in setTexture, which takes the size from the texture.
 */
#include "eng/Sprite.h"

#include "eng/Renderer.h"
#include "eng/TextureCache.h"

namespace eng {

Sprite::Sprite() { setAnchorPoint({0.5f, 0.5f}); }

RefPtr<Sprite> Sprite::create(const std::string& imageName) {
    return createWithTexture(TextureCache::instance().addImage(imageName));
}

// A null texture still gives a sprite, which draws nothing until setTexture supplies a picture.
RefPtr<Sprite> Sprite::createWithTexture(RefPtr<Texture> texture) {
    RefPtr<Sprite> sprite(new Sprite());
    sprite->initWithTexture(std::move(texture));
    return sprite;
}

bool Sprite::initWithTexture(RefPtr<Texture> texture) {
    setTexture(std::move(texture));
    return true;
}

void Sprite::setTexture(RefPtr<Texture> texture) {
    texture_ = std::move(texture);
    setContentSize(texture_ ? texture_->size() : Size());
}

void Sprite::draw(Renderer& renderer, const AffineTransform& nodeToWorld) const {
    if (texture_ && getOpacity() > 0) renderer.drawTexture(*texture_, nodeToWorld, getContentSize(), getOpacity());
}

}  // namespace eng
