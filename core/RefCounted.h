#pragma once

#include <cstddef>

// Base of every engine object: shared by counting references.
// Whoever creates an object holds its first reference; containers keep plain
// pointers and take none.
class RefCounted {
public:
    RefCounted() = default;
    // A copy is a new object with its own single reference.
    RefCounted(const RefCounted&) {}
    // Assignment copies contents, never the count.
    RefCounted& operator=(const RefCounted&) { return *this; }
    virtual ~RefCounted() = default;

    // Adds one reference; returns the new count.
    int retain();
    // Drops one reference; destroys the object when none is left and returns 0,
    // otherwise returns the new count. The object must not be used after 0.
    int release();

    int referenceCount() const { return refCount; }

private:
    int refCount = 1;
};

// Holds one reference for the lifetime of a scope or owner and gives it back on
// destruction. Adopts the reference it is given (it does not retain); moves
// hand the reference on, so holders can live in containers.
template <typename T>
class Ref {
public:
    Ref() = default;
    explicit Ref(T* adopted) : object(adopted) {}
    ~Ref() { reset(); }
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    Ref(Ref&& other) noexcept : object(other.object) { other.object = nullptr; }
    Ref& operator=(Ref&& other) noexcept {
        if (this != &other) {
            reset(other.object);
            other.object = nullptr;
        }
        return *this;
    }

    // A holder of one more reference to shared (which may be null).
    static Ref shared(T* shared) {
        if (shared) {
            shared->retain();
        }
        return Ref(shared);
    }

    // Gives back the held reference (if any) and adopts another one.
    void reset(T* adopted = nullptr) {
        if (object) {
            object->release();
        }
        object = adopted;
    }
    T* get() const { return object; }
    T* operator->() const { return object; }
    T& operator*() const { return *object; }
    explicit operator bool() const { return object != nullptr; }
    friend bool operator==(const Ref& held, std::nullptr_t) { return held.object == nullptr; }
    friend bool operator!=(const Ref& held, std::nullptr_t) { return held.object != nullptr; }

private:
    T* object = nullptr;
};
