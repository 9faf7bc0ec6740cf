/*
 * Turns named nodes and constraints into a matrix and writes its solution back into node
 * positions. layout() asks each constraint for equations, numbers the variables in object order,
 * fills one row per equation with the constant last, reduces the rows with solveGauss and
 * substitutes backwards. Solved values go through the proxies straight to the nodes, which
 * therefore serve both as the store for solved variables and as the source for free ones. Objects
 * must be registered before layout() runs, since constraints look them up by name then.
 */
#include "ui/Layout.h"

#include <cmath>

#include "ui/GaussSolver.h"
#include "ui/Settings.h"

Layout::Layout(eng::Node* container)
    : Layout(container, Settings::settings()->bannerTop, Settings::settings()->statusBarBottom) {}

Layout::Layout(eng::Node* container, float bannerTop, float statusBarBottom)
    : container_(container) {
    // The container needs its final content size by now: the borders become constants here, so a
    // later resize does not move them, while width() and height() would report the new size.
    createFixedObjects(bannerTop, statusBarBottom);
}

Layout::~Layout() = default;

void Layout::createFixedObjects(float bannerTop, float statusBarBottom) {
    const float w = width();
    const float h = height();
    const eng::Vec2 verticalLine(0, 0.5f);
    const eng::Vec2 horizontalLine(0.5f, 0);
    // The line has width 0 and anchor (0, 0.5), so left() and right() are both 0, bottom() is h/2
    // − 0.5·h = 0 and top() is h/2 + 0.5·h = h.
    addObject(new FixedObject({0, h / 2}, {0, h}, verticalLine), "left");
    addObject(new FixedObject({w, h / 2}, {0, h}, verticalLine), "right");
    addObject(new FixedObject({w / 2, h}, {w, 0}, horizontalLine), "top");
    addObject(new FixedObject({w / 2, 0}, {w, 0}, horizontalLine), "bottom");
    addObject(new FixedObject({w / 2, h / 2}, {0, 0}, {0, 0}), "center");
    addObject(new FixedObject({2 * w, h / 2}, {0, h}, verticalLine), "right2");
    addObject(new FixedObject({w / 2, bannerTop}, {w, 0}, horizontalLine), "banner-top");
    addObject(new FixedObject({w / 2, statusBarBottom}, {w, 0}, horizontalLine),
              "status-bar-bottom");
}

void Layout::addObject(BaseLayoutObject* object, const std::string& name) {
    // Owned before the check, so that a refused duplicate is deleted on return. The map's raw
    // pointers stay valid while objects_ grows, because only the unique_ptrs move.
    std::unique_ptr<BaseLayoutObject> owned(object);
    if (!owned || objectsByName_.count(name)) return;
    objectsByName_[name] = owned.get();
    objects_.push_back(std::move(owned));
}

void Layout::addNodeObject(eng::Node* node, const std::string& name, bool fixed) {
    if (!node) return;
    // The layout name also names an unnamed node, so that tests and scripts find it by it.
    if (node->getName().empty()) node->setName(name);
    // Size, anchor and, for a fixed node, position are captured here, so they must be set
    // beforehand.
    addObject(new LayoutNodeObject(node, name, fixed), name);
}

void Layout::addChild(eng::Node* node, const std::string& name) {
    if (!node) return;
    container_->addChild(node);
    addNodeObject(node, name, false);
}

void Layout::addChild(eng::Node* node, int zOrder, const std::string& name) {
    if (!node) return;
    container_->addChild(node, zOrder);
    addNodeObject(node, name, false);
}

void Layout::addFixed(eng::Node* node, const std::string& name) {
    if (!node) return;
    container_->addChild(node);
    addNodeObject(node, name, true);
}

void Layout::addFixed(eng::Node* node, int zOrder, const std::string& name) {
    if (!node) return;
    container_->addChild(node, zOrder);
    addNodeObject(node, name, true);
}

void Layout::addExt(eng::Node* node, const std::string& name) { addNodeObject(node, name, false); }

void Layout::addExtFixed(eng::Node* node, const std::string& name) {
    addNodeObject(node, name, true);
}

BaseLayoutObject* Layout::objectByName(const std::string& name) const {
    auto found = objectsByName_.find(name);
    return found == objectsByName_.end() ? nullptr : found->second;
}

void Layout::addConstraint(Constraint* constraint) {
    if (constraint) constraints_.emplace_back(constraint);
}

std::vector<LinearForm> Layout::collectEquations() const {
    std::vector<LinearForm> equations;
    for (const auto& constraint : constraints_) {
        std::vector<LinearForm> forms = constraint->generateConstraints(this);
        equations.insert(equations.end(), std::make_move_iterator(forms.begin()),
                         std::make_move_iterator(forms.end()));
    }
    return equations;
}

std::vector<ProxyVar*> Layout::collectVariables() const {
    std::vector<ProxyVar*> variables;
    // This order is the column order: a variable's index in the vector is also its matrix column,
    // which backSubstitute relies on.
    for (const auto& object : objects_) {
        std::vector<ProxyVar*> own = object->proxyVars();
        variables.insert(variables.end(), own.begin(), own.end());
    }
    return variables;
}

namespace {

// The pivot of an echelon row: its leftmost entry of real magnitude (normalised to 1).
int pivotColumn(const float* row, int variableCount) {
    // Smaller entries are passed over as if zero, so a row with nothing larger gives −1 and is
    // skipped by the caller.
    for (int k = 0; k < variableCount; ++k)
        if (std::fabs(row[k]) > kPivotThreshold) return k;
    return -1;
}

// Solves the pivot rows from the last up: every variable right of a pivot is either solved
// already in this pass or free, and free ones are read at their nodes' current positions.
void backSubstitute(float* const* rows, int rank, const std::vector<ProxyVar*>& variables) {
    const int n = static_cast<int>(variables.size());
    for (int r = rank - 1; r >= 0; --r) {
        const float* row = rows[r];
        int p = pivotColumn(row, n);
        if (p < 0) continue;
        // A row (1, −1 | 50) means a − b + 50 = 0: with b at 200, value starts at −50, becomes
        // 150, and a is set to 150.
        float value = -row[n];
        for (int k = p + 1; k < n; ++k)
            if (row[k] != 0) value -= row[k] * variables[k]->getValue();
        variables[p]->setValue(value / row[p]);
    }
}

}  // namespace

void Layout::layout() {
    if (constraints_.empty()) return;
    std::vector<LinearForm> equations = collectEquations();
    if (equations.empty()) return;
    std::vector<ProxyVar*> variables = collectVariables();

    std::map<std::string, int> variableIndex;
    for (std::size_t i = 0; i < variables.size(); ++i)
        variableIndex[variables[i]->name] = static_cast<int>(i);

    // One extra column holds the constants.
    const int columnCount = static_cast<int>(variables.size()) + 1;
    const int rowCount = static_cast<int>(equations.size());
    std::vector<float> storage(static_cast<std::size_t>(rowCount) * columnCount);
    std::vector<float*> rows(rowCount);
    for (int r = 0; r < rowCount; ++r) {
        rows[r] = storage.data() + static_cast<std::size_t>(r) * columnCount;
        equations[r].convertToRawVector(rows[r], columnCount, variableIndex);
    }

    int lastPivotColumn = -1;
    int rank = solveGauss(rows.data(), rowCount, columnCount, &lastPivotColumn);
    backSubstitute(rows.data(), rank, variables);
}
