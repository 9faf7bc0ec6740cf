#pragma once

#include <map>
#include <string>
#include <vector>

// One term of a linear form: coefficient × variable.
struct Monomial {
    std::string name;
    float coefficient = 0;
};

// A linear expression Σ coefficient·variable + constant over named variables, computed in single
// precision. Used as an equation it means "this form equals zero". The terms stay sorted by
// name (byte-wise) and hold each name at most once, so that adding two forms is one merge; terms
// whose coefficient cancels to zero are kept.
class LinearForm {
  public:
    // No terms, constant 0: as an equation it says nothing.
    static const LinearForm zeroForm;

    LinearForm() = default;
    LinearForm(const std::string& name, float coefficient);

    LinearForm& operator+=(float value);
    LinearForm& operator-=(float value);
    LinearForm& operator*=(float factor);
    LinearForm& operator+=(const LinearForm& other);
    LinearForm& operator-=(const LinearForm& other);

    [[nodiscard]] LinearForm operator-() const;
    [[nodiscard]] LinearForm operator+(float value) const;
    [[nodiscard]] LinearForm operator-(float value) const;
    [[nodiscard]] LinearForm operator*(float factor) const;
    [[nodiscard]] LinearForm operator+(const LinearForm& other) const;
    [[nodiscard]] LinearForm operator-(const LinearForm& other) const;

    // Writes the form as one matrix row of `size` entries: the coefficients in the columns the
    // index gives their variables, the constant (with its own sign) in the last entry, zero
    // elsewhere. A variable missing from the index throws std::out_of_range; the layout only
    // converts forms over its own variables.
    void convertToRawVector(float* row, int size,
                            const std::map<std::string, int>& variableIndex) const;

    [[nodiscard]] bool isConstant() const { return terms.empty(); }
    // The coefficient of `name`, 0 when the form has no such term.
    [[nodiscard]] float coefficientOf(const std::string& name) const;

    std::vector<Monomial> terms;
    float constant = 0;
};
