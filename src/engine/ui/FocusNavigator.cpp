#include "engine/ui/FocusNavigator.h"

#include "engine/ui/Button.h"

namespace engine {

// Stand-ins until step 2 of the menu.
Button* FocusNavigator::focused() const { return current.Get(); }
void FocusNavigator::Focus(Button& button) { current = button; }
void FocusNavigator::ClearFocus() { current.Reset(); }
bool FocusNavigator::RingShown() const { return false; }
void FocusNavigator::Update() {}
void FocusNavigator::LateUpdate() {}
std::vector<Button*> FocusNavigator::Reachable() { return {}; }
Button* FocusNavigator::Nearest(const std::vector<Button*>&, const Button&, Direction) { return nullptr; }
void FocusNavigator::Move(Direction) {}
void FocusNavigator::Press() {}
void FocusNavigator::PlaceRing() {}

}  // namespace engine
