/*
 * Does the arithmetic that constraint equations are built with and writes the result as matrix
 * rows. The compound operators change a form in place, and the others copy it and work on the
 * copy. Subtraction goes through negation and the merging addition, so the order of the terms is
 * kept up in one place.
 */
#include "ui/LinearForm.h"

#include <utility>

const LinearForm LinearForm::zeroForm;

LinearForm::LinearForm(const std::string& name, float coefficient)
    : terms{Monomial{name, coefficient}} {}

LinearForm& LinearForm::operator+=(float value) {
    constant += value;
    return *this;
}

LinearForm& LinearForm::operator-=(float value) {
    constant -= value;
    return *this;
}

LinearForm& LinearForm::operator*=(float factor) {
    for (Monomial& term : terms) term.coefficient *= factor;
    constant *= factor;
    return *this;
}

// Merges two lists sorted by name: {a: 1, c: 2} plus {b: 3, c: −2} gives {a: 1, b: 3, c: 0}. Both
// lists must be sorted, or equal names could miss each other and end up as two terms. Names are
// moved from this form but copied from the other, which is const.
LinearForm& LinearForm::operator+=(const LinearForm& other) {
    if (&other == this) return *this *= 2.0f;  // the merge below moves out of our own terms
    std::vector<Monomial> merged;
    merged.reserve(terms.size() + other.terms.size());
    auto left = terms.begin();
    auto right = other.terms.begin();
    while (left != terms.end() && right != other.terms.end()) {
        if (left->name < right->name) {
            merged.push_back(std::move(*left++));
        } else if (right->name < left->name) {
            merged.push_back(*right++);
        } else {
            merged.push_back(
                Monomial{std::move(left->name), left->coefficient + right->coefficient});
            ++left;
            ++right;
        }
    }
    for (; left != terms.end(); ++left) merged.push_back(std::move(*left));
    for (; right != other.terms.end(); ++right) merged.push_back(*right);
    terms = std::move(merged);
    constant += other.constant;
    return *this;
}

// The negated copy is a separate object, so subtracting a form from itself is a normal merge that
// leaves zero coefficients.
LinearForm& LinearForm::operator-=(const LinearForm& other) { return *this += -other; }

LinearForm LinearForm::operator-() const {
    LinearForm negated(*this);
    negated *= -1.0f;
    return negated;
}

LinearForm LinearForm::operator+(float value) const {
    LinearForm sum(*this);
    return sum += value;
}

LinearForm LinearForm::operator-(float value) const {
    LinearForm difference(*this);
    return difference -= value;
}

LinearForm LinearForm::operator*(float factor) const {
    LinearForm product(*this);
    return product *= factor;
}

LinearForm LinearForm::operator+(const LinearForm& other) const {
    LinearForm sum(*this);
    return sum += other;
}

LinearForm LinearForm::operator-(const LinearForm& other) const {
    LinearForm difference(*this);
    return difference -= other;
}

void LinearForm::convertToRawVector(float* row, int size,
                                    const std::map<std::string, int>& variableIndex) const {
    if (size <= 0) return;
    for (int i = 0; i < size; ++i) row[i] = 0;
    row[size - 1] = constant;
    // Assigning is enough because a name occurs once. Indices must stay below size − 1, where the
    // constant sits.
    for (const Monomial& term : terms) row[variableIndex.at(term.name)] = term.coefficient;
}

float LinearForm::coefficientOf(const std::string& name) const {
    for (const Monomial& term : terms)
        if (term.name == name) return term.coefficient;
    return 0;
}
