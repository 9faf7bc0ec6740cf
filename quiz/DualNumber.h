#pragma once

#include <array>
#include <cmath>
#include <cstddef>

// A number that carries its derivatives with respect to N inputs along with its value (forward
// automatic differentiation): the memory model's formulas run on it unchanged, so fitting the
// model gets exact gradients of its loss in one pass instead of one pass per parameter.
template <std::size_t N>
struct DualNumber {
    double value = 0;
    std::array<double, N> slope{};

    DualNumber() = default;
    // A constant: its derivatives are zero.
    DualNumber(double v) : value(v) {}  // NOLINT(google-explicit-constructor): constants mix in
    // Input `index` of the N.
    static DualNumber input(double v, std::size_t index) {
        DualNumber x(v);
        x.slope[index] = 1;
        return x;
    }

    DualNumber& operator+=(const DualNumber& o) {
        value += o.value;
        for (std::size_t i = 0; i < N; ++i) slope[i] += o.slope[i];
        return *this;
    }
    DualNumber& operator-=(const DualNumber& o) {
        value -= o.value;
        for (std::size_t i = 0; i < N; ++i) slope[i] -= o.slope[i];
        return *this;
    }
    DualNumber& operator*=(const DualNumber& o) {
        for (std::size_t i = 0; i < N; ++i) slope[i] = slope[i] * o.value + value * o.slope[i];
        value *= o.value;
        return *this;
    }
    DualNumber& operator/=(const DualNumber& o) {
        const double inverse = 1 / o.value;
        for (std::size_t i = 0; i < N; ++i)
            slope[i] = (slope[i] - value * inverse * o.slope[i]) * inverse;
        value *= inverse;
        return *this;
    }
    // The number with its derivatives scaled by `factor`: f(x) when f'(x) = factor.
    [[nodiscard]] DualNumber chained(double newValue, double factor) const {
        DualNumber r(newValue);
        for (std::size_t i = 0; i < N; ++i) r.slope[i] = slope[i] * factor;
        return r;
    }

    friend DualNumber operator+(DualNumber a, const DualNumber& b) { return a += b; }
    friend DualNumber operator-(DualNumber a, const DualNumber& b) { return a -= b; }
    friend DualNumber operator*(DualNumber a, const DualNumber& b) { return a *= b; }
    friend DualNumber operator/(DualNumber a, const DualNumber& b) { return a /= b; }
    friend DualNumber operator-(const DualNumber& a) { return a.chained(-a.value, -1); }
    friend bool operator<(const DualNumber& a, const DualNumber& b) { return a.value < b.value; }
    friend bool operator>(const DualNumber& a, const DualNumber& b) { return a.value > b.value; }
};

template <std::size_t N>
DualNumber<N> exp(const DualNumber<N>& x) {
    const double e = std::exp(x.value);
    return x.chained(e, e);
}

template <std::size_t N>
DualNumber<N> log(const DualNumber<N>& x) {
    return x.chained(std::log(x.value), 1 / x.value);
}

// x^y for x > 0, both variable.
template <std::size_t N>
DualNumber<N> pow(const DualNumber<N>& x, const DualNumber<N>& y) {
    const double p = std::pow(x.value, y.value);
    DualNumber<N> r(p);
    const double byX = y.value * std::pow(x.value, y.value - 1);
    const double byY = x.value > 0 ? p * std::log(x.value) : 0;
    for (std::size_t i = 0; i < N; ++i) r.slope[i] = byX * x.slope[i] + byY * y.slope[i];
    return r;
}

inline double valueOf(double x) { return x; }
template <std::size_t N>
double valueOf(const DualNumber<N>& x) {
    return x.value;
}
