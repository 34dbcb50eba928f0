#pragma once
// MenuMock: mock-ups of the menu scene composed from the menu and map art with the game's texts in one
// language: the garage, the garage with the upgrade window open, each small window over the garage,
// the picture after the tutorial, and the progress map at a given checkpoint. Only to judge the art
// (sizes, colours, how labels sit); the real layout is the menu scene's.
#include <string>

#include "engine/render/SpriteLibrary.h"

namespace artview {

class MockScreen;

class MenuMock {
public:
    struct Options {
        std::string screen = "garage";  // garage, tutorial-garage, upgrade, settings, quit, reset,
                                        // finished, rate, tutorial, map
        int language = 2;               // index of the text store's language list
        int width = 1920, height = 1080;
        int checkpoint = 7;             // map: the current checkpoint (level 3, section 2)
        bool gameFinished = false;      // map: every checkpoint open
        int unlocking = -1;             // map: the car of this card plays its unlock (half faded)
    };

    explicit MenuMock(engine::SpriteLibrary& library) : library(library) {}
    // False when a sprite is missing or a label does not fit (the picture is still written).
    bool Render(const Options& options, const std::string& outPath);

    static const char* Screens();

private:
    void Garage(MockScreen& s, bool buttons, int selected);
    void Item(MockScreen& s, int kind, float x, float y, float k, bool selected);
    void UpgradeWindow(MockScreen& s, int kind);
    void Window(MockScreen& s, const std::string& name);

    engine::SpriteLibrary& library;
};

}  // namespace artview
