#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Variant.h"

class DataEntry;
class QuizDatabase;
class QuestionLayer;
class QuestionLayerDelegate;

// One generated question: the entries shown (each with a parameter the sequential-choice view
// uses to remember its progress per entry), the field asked, the field offered as answers, the
// right entry, the number shown and the kind of view that presents it. A question in progress is
// saved with its mode so that the player finds it again after a restart.
class Question : public eng::Object {
  public:
    // The kinds of question; quiz/QuestionKinds.cpp describes each. Any int converts (a
    // catalogue row of no kind finds no description).
    enum Type : int {
        None = 0,
        MultipleChoice = 1,
        LettersEasy = 2,
        LettersHard = 3,
        Flashcard = 4,
        SequentialChoice = 5,
        Table = 6,
    };

    static Question* create(const std::string& answerField, const std::string& questionField,
                            Type type);
    // A question read back from its saved dictionary; entries no longer in `database` are dropped.
    static Question* createFromSavedData(const eng::VariantMap& map, const QuizDatabase* database);

    bool initWithFieldsAndType(const std::string& answerField, const std::string& questionField,
                               Type type);

    void addDataEntries(const std::vector<DataEntry*>& entries);
    void addDataEntry(DataEntry* entry, int parameter);

    // Null (or −1 for a parameter) when `i` is out of range; out-of-range writes are ignored.
    [[nodiscard]] DataEntry* dataWithIndex(int i) const;
    [[nodiscard]] int getDataParameterWithIndex(int i) const;
    void setDataParameterWithIndex(int i, int value);
    // The parameter of the first pair holding the entry, or −1.
    [[nodiscard]] int getDataParameterWithDataEntry(const DataEntry* entry) const;
    // Sets the parameter of every pair holding the entry.
    void setDataParameterWithDataEntry(const DataEntry* entry, int value);

    // The view that presents this question, told its results through `delegate`; null for the
    // kinds without a view.
    QuestionLayer* createQuestionLayer(QuestionLayerDelegate* delegate);

    void saveData(eng::VariantMap& map) const;
    void loadData(const eng::VariantMap& map, const QuizDatabase* database);

    // The saved number of a type (its row in quiz/QuestionKinds.cpp) and back; unknown values:
    // None.
    static int typeToSavedNumber(int type);
    static Type typeFromSavedNumber(int number);

    [[nodiscard]] std::size_t size() const { return entries_.size(); }
    [[nodiscard]] const std::vector<std::pair<DataEntry*, int>>& getEntries() const {
        return entries_;
    }
    [[nodiscard]] const std::string& getAnswerField() const { return answerField_; }
    [[nodiscard]] const std::string& getQuestionField() const { return questionField_; }
    [[nodiscard]] int getSelectedIndex() const { return selectedIndex_; }
    void setSelectedIndex(int index) { selectedIndex_ = index; }
    // The right entry, or null when `selectedIndex` is out of range.
    [[nodiscard]] DataEntry* getSelectedEntry() const { return dataWithIndex(selectedIndex_); }
    [[nodiscard]] int getQuestionIndex() const { return questionIndex_; }
    void setQuestionIndex(int index) { questionIndex_ = index; }
    [[nodiscard]] Type getType() const { return type_; }
    [[nodiscard]] int getFlags() const { return flags_; }
    void setFlags(int flags) { flags_ = flags; }

  private:
    [[nodiscard]] bool inRange(int i) const {
        return i >= 0 && static_cast<std::size_t>(i) < entries_.size();
    }

    std::vector<std::pair<DataEntry*, int>> entries_;
    std::string answerField_;
    std::string questionField_;
    int selectedIndex_ = 0;
    int questionIndex_ = 0;
    Type type_ = None;
    int flags_ = 0;
};
