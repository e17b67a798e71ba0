#pragma once

#include <string>
#include <utility>
#include <variant>

namespace ordalis {

// Why an operation failed, in words the user can act on: which file, which
// server or folder, what the other side said.
struct Failure {
    std::string reason;
};

// The outcome of an operation our own code calls: its value, or the reason it
// failed. Used instead of a status code with a separate "last error" getter,
// so the reason cannot be lost or read stale.
template <typename T>
class [[nodiscard]] Result {
public:
    Result(T value) : state_(std::in_place_index<0>, std::move(value)) {}
    Result(Failure failure) : state_(std::in_place_index<1>, std::move(failure)) {}

    bool ok() const { return state_.index() == 0; }
    explicit operator bool() const { return ok(); }

    // Only when ok().
    const T& value() const { return std::get<0>(state_); }
    T& value() { return std::get<0>(state_); }
    const T& operator*() const { return value(); }
    T& operator*() { return value(); }
    const T* operator->() const { return &value(); }

    // Empty when ok().
    const std::string& reason() const {
        static const std::string none;
        return ok() ? none : std::get<1>(state_).reason;
    }

private:
    std::variant<T, Failure> state_;
};

// An outcome without a value: success, or the reason of the failure.
template <>
class [[nodiscard]] Result<void> {
public:
    Result() = default;
    Result(Failure failure) : failure_(std::move(failure)), ok_(false) {}

    bool ok() const { return ok_; }
    explicit operator bool() const { return ok_; }
    const std::string& reason() const { return failure_.reason; }

private:
    Failure failure_;
    bool ok_ = true;
};

using Status = Result<void>;

}    // namespace ordalis
