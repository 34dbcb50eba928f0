#pragma once
// UiEvent: a list of parameterless listeners that an interface element invokes (a button's click,
// press and release). Listeners may add or remove listeners while it is being invoked.
#include <functional>
#include <vector>

namespace engine {

class UiEvent {
public:
    using Listener = std::function<void()>;

    // Returns an id for RemoveListener.
    int AddListener(Listener listener);
    void RemoveListener(int id);
    void RemoveAllListeners();
    int ListenerCount() const { return static_cast<int>(listeners.size()); }
    // Calls the listeners present when the call starts, in the order they were added.
    void Invoke();

private:
    struct Entry {
        int id;
        Listener fn;
    };
    std::vector<Entry> listeners;
    int nextId = 1;
};

}  // namespace engine
