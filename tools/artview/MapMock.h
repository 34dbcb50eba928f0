#pragma once
// MapMock: the progress map as a player sees it in the menu: the top bar, the strip of level cards
// scrolled to the current car's card, the open and closed roads through the checkpoints, the marker
// and its glow on the current checkpoint, locked cars under their sheets, and the garage button.
namespace artview {

class MockScreen;

class MapMock {
public:
    // `checkpoint`: the current checkpoint index (3 × (level − 1) + section − 1); `finished`: the whole
    // game is done (every checkpoint open); `unlocking`: a card whose car is half way through its unlock.
    static void Draw(MockScreen& s, int checkpoint, bool finished, int unlocking);
};

}  // namespace artview
