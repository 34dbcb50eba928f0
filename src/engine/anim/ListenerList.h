#pragma once
// ListenerList: callbacks subscribed to one kind of animation notification (start, complete, event…).
// A listener may add or remove listeners, or clear the list, while it is being called: the ones removed
// are not called any more, the ones added are called from the next notification on.
#include <functional>
#include <utility>
#include <vector>

namespace engine {

template <typename... Args>
class ListenerList {
public:
    using Callback = std::function<void(Args...)>;

    // Returns an id for Remove.
    int Add(Callback callback) {
        entries.push_back({++lastId, std::move(callback)});
        return lastId;
    }
    void Remove(int id) {
        for (Entry& e : entries) {
            if (e.id == id) e.callback = nullptr;
        }
        if (depth == 0) Compact();
    }
    void Clear() {
        for (Entry& e : entries) e.callback = nullptr;
        if (depth == 0) entries.clear();
    }
    bool Empty() const {
        for (const Entry& e : entries) {
            if (e.callback) return false;
        }
        return true;
    }
    void Invoke(Args... args) {
        if (entries.empty()) return;
        ++depth;
        const size_t count = entries.size();  // listeners added meanwhile wait for the next call
        for (size_t i = 0; i < count && i < entries.size(); ++i) {
            if (!entries[i].callback) continue;
            Callback copy = entries[i].callback;  // the listener may remove itself
            copy(args...);
        }
        if (--depth == 0) Compact();
    }

private:
    struct Entry {
        int id;
        Callback callback;
    };
    void Compact() {
        std::erase_if(entries, [](const Entry& e) { return !e.callback; });
    }

    std::vector<Entry> entries;
    int lastId = 0;
    int depth = 0;
};

}  // namespace engine
