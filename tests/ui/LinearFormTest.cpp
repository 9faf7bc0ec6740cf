/*
 * Tests LinearForm, a sum of named variables with coefficients plus a constant, the form in which
 * layout constraints state their equations. The tests rely on terms being sorted by name and
 * unique, so whole name lists can be compared. They go from merging and arithmetic to copying and
 * finally to writing a form out as a row of numbers.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "ui/LinearForm.h"

namespace {

// Keeps the stored order, so comparing the result checks sorting and uniqueness as well as the
// names.
std::vector<std::string> namesOf(const LinearForm& form) {
    std::vector<std::string> names;
    for (const Monomial& term : form.terms) names.push_back(term.name);
    return names;
}

TEST(LinearForm, CancellingTermsStayWithZeroCoefficient) {
    LinearForm first = LinearForm("a", 2) + 1;
    LinearForm second = LinearForm("a", -2) + 3;
    LinearForm sum = first + second;
    // A term whose coefficient sums to zero is kept, so the presence of a term does not prove that
    // the variable matters.
    ASSERT_EQ(sum.terms.size(), 1u);
    EXPECT_EQ(sum.terms[0].name, "a");
    EXPECT_EQ(sum.terms[0].coefficient, 0.0f);
    EXPECT_EQ(sum.constant, 4.0f);
}

TEST(LinearForm, MergeKeepsNamesSortedAndUnique) {
    LinearForm sum = LinearForm("b", 1) + LinearForm("a", 1);
    EXPECT_EQ(namesOf(sum), (std::vector<std::string>{"a", "b"}));

    // Byte-wise order: upper case before lower case, "x_ 10" before "x_ 2".
    LinearForm mixed = LinearForm("x_ 2", 1) + LinearForm("b", 1) + LinearForm("B", 1) +
                       LinearForm("x_ 10", 1) + LinearForm("b", 2);
    EXPECT_EQ(namesOf(mixed), (std::vector<std::string>{"B", "b", "x_ 10", "x_ 2"}));
    EXPECT_EQ(mixed.coefficientOf("b"), 3.0f);
}

TEST(LinearForm, ArithmeticOnCoefficientsAndConstant) {
    // (2x - y + 4) * 0.5 gives x - 0.5y + 2. These values are exact in binary, so plain equality
    // is enough.
    LinearForm form = (LinearForm("x", 2) - LinearForm("y", 1) + 4) * 0.5f;
    EXPECT_EQ(form.coefficientOf("x"), 1.0f);
    EXPECT_EQ(form.coefficientOf("y"), -0.5f);
    EXPECT_EQ(form.constant, 2.0f);

    LinearForm negated = -form;
    EXPECT_EQ(negated.coefficientOf("x"), -1.0f);
    EXPECT_EQ(negated.constant, -2.0f);

    LinearForm difference = form - form;
    EXPECT_EQ(namesOf(difference), (std::vector<std::string>{"x", "y"}));
    EXPECT_EQ(difference.coefficientOf("x"), 0.0f);
    EXPECT_EQ(difference.constant, 0.0f);

    form -= 1.5f;
    EXPECT_EQ(form.constant, 0.5f);
    // Both sides are the same object, so the addition must cope with reading the terms it is
    // changing: x goes from 1 to 2 and the constant from 0.5 to 1.
    form += form;
    EXPECT_EQ(form.coefficientOf("x"), 2.0f);
    EXPECT_EQ(form.constant, 1.0f);
}

TEST(LinearForm, ZeroFormHasNoTermsAndCopiesAreIndependent) {
    EXPECT_TRUE(LinearForm::zeroForm.isConstant());
    EXPECT_EQ(LinearForm::zeroForm.constant, 0.0f);
    // zeroForm is shared, so changing a copy must leave it without terms for other users.
    LinearForm copy = LinearForm::zeroForm;
    copy += LinearForm("x", 1);
    EXPECT_TRUE(LinearForm::zeroForm.isConstant());
    const LinearForm& same = copy;
    copy = same;  // assigning a form to itself keeps its terms
    EXPECT_EQ(copy.terms.size(), 1u);
}

TEST(LinearForm, ConvertToRawVectorPlacesCoefficientsByIndex) {
    std::map<std::string, int> index{{"a", 1}, {"b", 0}};
    // Filled with nines to show that columns without a term are overwritten with 0. The row has
    // one column per variable and the constant in the last.
    float row[3] = {9, 9, 9};
    LinearForm constantForm;
    constantForm.constant = 5;
    constantForm.convertToRawVector(row, 3, index);
    EXPECT_EQ(row[0], 0.0f);
    EXPECT_EQ(row[1], 0.0f);
    EXPECT_EQ(row[2], 5.0f);

    (LinearForm("a", 3) - LinearForm("b", 2) - 7).convertToRawVector(row, 3, index);
    // The map decides the column, not the order of the terms: "b" goes to column 0 and "a" to
    // column 1.
    EXPECT_EQ(row[0], -2.0f);
    EXPECT_EQ(row[1], 3.0f);
    EXPECT_EQ(row[2], -7.0f);

    // A variable without a column throws, so it cannot be lost silently from the system.
    EXPECT_THROW(LinearForm("missing", 1).convertToRawVector(row, 3, index), std::out_of_range);
}

}  // namespace
