#include "engine/ui/UiEvent.h"

#include <algorithm>

namespace engine {

int UiEvent::AddListener(Listener listener) {
    int id = nextId++;
    listeners.push_back({id, std::move(listener)});
    return id;
}

void UiEvent::RemoveListener(int id) {
    std::erase_if(listeners, [id](const Entry& e) { return e.id == id; });
}

void UiEvent::RemoveAllListeners() { listeners.clear(); }

void UiEvent::Invoke() {
    // A copy: a listener may clear the list (a typewriter's skip button removes its own listener).
    std::vector<Entry> run = listeners;
    for (Entry& e : run) {
        if (e.fn) e.fn();
    }
}

}  // namespace engine
