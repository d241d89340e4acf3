#pragma once
// A list of handlers bound to a widget's event (a button's click, a toggle's
// value change). Handlers run in the order they were added. Adding or removing
// handlers while the event runs is safe: the change applies from the next run.
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

template <class... Args>
class Signal {
  public:
    using Handler = std::function<void(Args...)>;
    using Id = std::uint64_t;

    // Returns an id for remove().
    Id add(Handler handler) {
        handlers_.push_back({++lastId_, std::move(handler)});
        return lastId_;
    }
    void remove(Id id) {
        std::erase_if(handlers_, [id](const Entry& e) { return e.id == id; });
    }
    void clear() { handlers_.clear(); }
    int count() const { return static_cast<int>(handlers_.size()); }

    void invoke(Args... args) const {
        const std::vector<Entry> snapshot = handlers_;
        for (const Entry& e : snapshot) {
            if (e.handler) e.handler(args...);
        }
    }

  private:
    struct Entry {
        Id id;
        Handler handler;
    };
    std::vector<Entry> handlers_;
    Id lastId_ = 0;
};

}  // namespace engine
