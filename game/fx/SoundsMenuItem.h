/*
 * Declares a two-picture menu item that holds its own copy of the sound and music settings.
 */
#pragma once
// An on/off switch for the sound effects or the music.
#include <string>

#include "eng/Engine.h"

// Passed as a plain int through create() and kept in type_.
enum SoundsMenuType { kSoundsMenuTypeSound = 0, kSoundsMenuTypeMusic = 1 };

class SoundsMenuItem : public eng::MenuItemImage {
public:
    static eng::RefPtr<SoundsMenuItem> create(const std::string& normalImage, const std::string& selectedImage,
                                              int type);
    bool initWithNormalImage(const std::string& normalImage, const std::string& selectedImage,
                             const std::string& disabledImage, eng::Node* target, eng::MenuCallback callback, int type);
    // Shows the copied state again without reading GameConf.
    void initAccordingToState();
    void selfCallback(eng::Node* sender);

private:
    // Private, so that other code obtains items through create(), which also initializes them.
    SoundsMenuItem() = default;
    bool soundOn_ = false;
    bool musicOn_ = false;
    int type_ = 0;
};
