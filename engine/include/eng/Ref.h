#pragma once
// Intrusive reference counting: every engine object derives from Ref and is
// held through RefPtr. A new object starts with no references; the first
// RefPtr takes ownership and the last one to go deletes it.
#include <cstddef>
#include <utility>

namespace eng {

class Ref {
public:
    Ref();
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref();

    void retain();
    void release();

    // Objects alive right now, over the whole process (leak checks in tests).
    static std::size_t liveObjects();

private:
    unsigned refs_ = 0;
};

template <class T>
class RefPtr {
public:
    RefPtr() = default;
    RefPtr(std::nullptr_t) {}
    RefPtr(T* p) : p_(p) {
        if (p_) p_->retain();
    }
    RefPtr(const RefPtr& o) : RefPtr(o.p_) {}
    RefPtr(RefPtr&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
    template <class U>
    RefPtr(const RefPtr<U>& o) : RefPtr(o.get()) {}
    template <class U>
    RefPtr(RefPtr<U>&& o) noexcept : p_(o.detach()) {}
    ~RefPtr() {
        if (p_) p_->release();
    }

    RefPtr& operator=(RefPtr o) noexcept {
        std::swap(p_, o.p_);
        return *this;
    }

    T* get() const { return p_; }
    T* operator->() const { return p_; }
    T& operator*() const { return *p_; }
    explicit operator bool() const { return p_ != nullptr; }
    T* detach() { return std::exchange(p_, nullptr); }
    void reset() { RefPtr().swap(*this); }
    void swap(RefPtr& o) noexcept { std::swap(p_, o.p_); }

    friend bool operator==(const RefPtr& a, const RefPtr& b) { return a.p_ == b.p_; }
    friend bool operator==(const RefPtr& a, std::nullptr_t) { return a.p_ == nullptr; }

private:
    T* p_ = nullptr;
};

template <class T, class... Args>
RefPtr<T> makeRef(Args&&... args) {
    return RefPtr<T>(new T(std::forward<Args>(args)...));
}

// Builds T, runs init(args...) and returns it, or null when init fails (the
// half-built object is destroyed). This is what every create() does.
template <class T, class... Args>
RefPtr<T> createWithInit(Args&&... args) {
    RefPtr<T> obj(new T());
    if (!obj->init(std::forward<Args>(args)...)) return nullptr;
    return obj;
}

// Keeps an object alive for a scope, e.g. while its own callback runs.
class Pin {
public:
    explicit Pin(Ref* r) : r_(r) {
        if (r_) r_->retain();
    }
    ~Pin() {
        if (r_) r_->release();
    }
    Pin(const Pin&) = delete;
    Pin& operator=(const Pin&) = delete;
private:
    Ref* r_;
};

}  // namespace eng
