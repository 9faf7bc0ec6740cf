/*
 * Holds one quiz question as entry and parameter pairs plus the two field names, the index of the
 * right entry and the kind, and converts it to and from a saved dictionary. QuizData fills a new
 * question through the adders, or rebuilds one from storage through loadData. Saved kinds pass
 * through the table of question kinds, so stored numbers do not depend on the enum's values.
 */
#include "quiz/Question.h"

#include "quiz/DataEntry.h"
#include "quiz/DataEntryLists.h"
#include "quiz/QuestionKinds.h"
#include "quiz/QuizDatabase.h"

Question* Question::create(const std::string& answerField, const std::string& questionField,
                           Type type) {
    return eng::createAutoreleased(new Question(), [&](Question* question) {
        return question->initWithFieldsAndType(answerField, questionField, type);
    });
}

// Loading cannot fail here: absent keys get defaults and an unknown kind becomes None.
// QuizData::questionFitsMode decides afterwards whether the result is usable.
Question* Question::createFromSavedData(const eng::VariantMap& map, const QuizDatabase* database) {
    return eng::createAutoreleased(new Question(), [&](Question* question) {
        question->loadData(map, database);
        return true;
    });
}

bool Question::initWithFieldsAndType(const std::string& answerField,
                                     const std::string& questionField, Type type) {
    answerField_ = answerField;
    questionField_ = questionField;
    type_ = type;
    return true;
}

void Question::addDataEntries(const std::vector<DataEntry*>& entries) {
    for (DataEntry* entry : entries) addDataEntry(entry, 0);
}

void Question::addDataEntry(DataEntry* entry, int parameter) {
    entries_.emplace_back(entry, parameter);
}

DataEntry* Question::dataWithIndex(int i) const {
    return inRange(i) ? entries_[static_cast<std::size_t>(i)].first : nullptr;
}

int Question::getDataParameterWithIndex(int i) const {
    return inRange(i) ? entries_[static_cast<std::size_t>(i)].second : -1;
}

void Question::setDataParameterWithIndex(int i, int value) {
    if (inRange(i)) entries_[static_cast<std::size_t>(i)].second = value;
}

int Question::getDataParameterWithDataEntry(const DataEntry* entry) const {
    for (const auto& [held, parameter] : entries_) {
        if (held == entry) return parameter;
    }
    return -1;
}

void Question::setDataParameterWithDataEntry(const DataEntry* entry, int value) {
    for (auto& [held, parameter] : entries_) {
        if (held == entry) parameter = value;
    }
}

// Table, 6 in the enum, is saved as 100. An unknown type gives 0, which no row uses, so it reads
// back as None.
int Question::typeToSavedNumber(int type) {
    const QuestionKind* kind = findQuestionKind(type);
    return kind ? kind->savedNumber : None;
}

Question::Type Question::typeFromSavedNumber(int number) {
    const QuestionKind* kind = findQuestionKindBySavedNumber(number);
    return kind ? kind->type : None;
}

// The flags are not written; QuizData::loadData gives a restored question the current flags of its
// mode.
void Question::saveData(eng::VariantMap& map) const {
    map["answer-field"] = answerField_;
    map["question-field"] = questionField_;
    map["selected-index"] = selectedIndex_;
    map["question-index"] = questionIndex_;
    map["type"] = typeToSavedNumber(type_);
    std::vector<DataEntry*> entries;
    eng::VariantVector parameters;
    // Both lists are filled in one pass, so position i in each describes the same pair.
    for (const auto& [entry, parameter] : entries_) {
        entries.push_back(entry);
        parameters.emplace_back(parameter);
    }
    map["entries"] = idsToVariantVector(entries);
    map["parameters"] = std::move(parameters);
}

void Question::loadData(const eng::VariantMap& map, const QuizDatabase* database) {
    answerField_ = getStringFromValueMap(map, "answer-field", "");
    questionField_ = getStringFromValueMap(map, "question-field", "");
    selectedIndex_ = getIntFromValueMap(map, "selected-index", 0);
    questionIndex_ = getIntFromValueMap(map, "question-index", 0);
    // No kind is saved as -1, so a dictionary without a type loads as None.
    type_ = typeFromSavedNumber(getIntFromValueMap(map, "type", -1));

    std::vector<int> parameters;
    const eng::Variant& savedParameters = eng::valueForKey(map, "parameters");
    if (savedParameters.getType() == eng::Variant::Type::Vector) {
        for (const eng::Variant& value : savedParameters.asVariantVector()) {
            // An absent element still takes a place as 0, which keeps the later parameters at
            // their own positions.
            parameters.push_back(isAbsentValue(value) ? 0 : value.asInt());
        }
    }
    // Loading replaces the pairs already held instead of adding to them.
    entries_.clear();
    const std::vector<DataEntry*> entries =
        loadDataEntries(database, eng::valueForKey(map, "entries"));
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // Entries beyond the end of the parameter list start at 0.
        addDataEntry(entries[i], i < parameters.size() ? parameters[i] : 0);
    }
}
