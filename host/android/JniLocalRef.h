#pragma once

#include <jni.h>

#include <utility>

namespace jni {

// Owns one JNI local reference and deletes it at the end of the scope. Local references live
// until the native frame returns to Java, which for the engine's own thread is never, so every
// reference the bridge makes goes through one of these.
template <typename Ref>
class LocalRef {
  public:
    LocalRef() = default;
    LocalRef(JNIEnv* env, Ref ref) : env_(env), ref_(ref) {}
    LocalRef(LocalRef&& other) noexcept
        : env_(other.env_), ref_(std::exchange(other.ref_, nullptr)) {}
    LocalRef& operator=(LocalRef&& other) noexcept {
        if (this != &other) {
            reset();
            env_ = other.env_;
            ref_ = std::exchange(other.ref_, nullptr);
        }
        return *this;
    }
    LocalRef(const LocalRef&) = delete;
    LocalRef& operator=(const LocalRef&) = delete;
    ~LocalRef() { reset(); }

    [[nodiscard]] Ref get() const { return ref_; }
    explicit operator bool() const { return ref_ != nullptr; }

  private:
    void reset() {
        if (ref_) env_->DeleteLocalRef(ref_);
        ref_ = nullptr;
    }

    JNIEnv* env_ = nullptr;
    Ref ref_ = nullptr;
};

}  // namespace jni
