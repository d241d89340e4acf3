#pragma once
// Safe references to objects and components.
//
// A Ref<T> reads as empty once its target has been destroyed (at the end of the
// frame in which it was destroyed); it never dangles. Keep Ref<> in fields that
// outlive a frame; raw pointers are fine within one frame, because nothing is
// freed before the end of the frame.
#include <cstddef>
#include <memory>
#include <type_traits>

namespace engine {

// Shared between a live object or component and every Ref to it. Cleared when
// the target is freed.
struct LifeToken {
    bool alive = true;
};

template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : ptr_(target) {
        if (target) token_ = target->token_;
    }
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other)
        : ptr_(other.ptr_), token_(other.token_) {}

    T* get() const { return token_ && token_->alive ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    // True when it was set to something that has been destroyed since.
    bool expired() const { return token_ && !token_->alive; }
    void reset() {
        ptr_ = nullptr;
        token_.reset();
    }

    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }

  private:
    template <class U>
    friend class Ref;
    T* ptr_ = nullptr;
    std::shared_ptr<const LifeToken> token_;
};

}  // namespace engine
