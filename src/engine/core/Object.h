#pragma once
// Base of everything the scene owns (objects and components) and the handle that outlives them.
#include <cstddef>
#include <memory>
#include <type_traits>

namespace eng {

class Object;

namespace detail {
struct Life {
    Object* object;
};
}  // namespace detail

class Object {
public:
    Object() = default;
    virtual ~Object() {
        if (life_) life_->object = nullptr;
    }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // False once the scene has destroyed this object (it may still be in memory until the frame ends).
    bool alive() const { return !destroyed_; }

protected:
    void MarkDestroyed() {
        destroyed_ = true;
        if (life_) life_->object = nullptr;
    }

private:
    // Made when the first handle to this object is: most objects of a big field never get one.
    // Handles are made on the scene's thread.
    const std::shared_ptr<detail::Life>& life() const {
        if (!life_)
            life_ = std::make_shared<detail::Life>(
                detail::Life{destroyed_ ? nullptr : const_cast<Object*>(this)});
        return life_;
    }

    mutable std::shared_ptr<detail::Life> life_;
    bool destroyed_ = false;
    template <class T>
    friend class Ref;
};

// A handle to an object or component that reads as empty once its target is destroyed. It converts
// to a handle of a base class implicitly; to anything else only through RefCast, which checks.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) {
        if (target) life_ = static_cast<const Object*>(target)->life();
    }
    template <class U, std::enable_if_t<std::is_convertible_v<U*, T*>, int> = 0>
    Ref(const Ref<U>& other) : Ref(other.get()) {}

    T* get() const { return life_ && life_->object ? static_cast<T*>(life_->object) : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }
    void reset() { life_.reset(); }

private:
    std::shared_ptr<detail::Life> life_;
};

// The same target as a T when it is one; empty when it is not (or is gone).
template <class T, class U>
Ref<T> RefCast(const Ref<U>& from) {
    return Ref<T>(dynamic_cast<T*>(from.get()));
}

}  // namespace eng
