/*
 * Keeps what the player has shown of each country's flag: counts of answers, confusions and a
 * memory state, all loaded from one file and written back to it. An answer updates its country's
 * record, goes into the review log and moves the memory state on with the current model. Once
 * enough answers have gathered, the log is used to fit the model's weights, either at once or on a
 * thread that works on its own copy of the histories. A threaded fit changes nothing until it is
 * collected; its weights then replace the model's and the logged histories are replayed. Recording
 * an answer only marks the data as changed and requests a save; the writing is a separate step.
 */
#include "quiz/FlagStatistics.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <iterator>
#include <limits>
#include <optional>

#include "engine/storage/CorruptCopy.h"
#include "engine/storage/Files.h"
#include "engine/storage/SaveRequests.h"
#include "engine/storage/SavedShape.h"
#include "quiz/MemoryFit.h"

namespace {

FlagStatistics* g_statistics = nullptr;

// Held inside a function so that it exists at first use, whatever the order in which other globals
// are built. Empty means the system clock.
std::function<double()>& clockFunction() {
    static std::function<double()> clock;
    return clock;
}

// The day of `seconds` (since the epoch) on the player's calendar, counted from the epoch: the
// memory model counts the time between reviews in whole days, so that a second review on the same
// day follows its short-term rule.
long long calendarDay(double seconds) {
    // Times come from the file too: beyond about year 10,000 they are all one day.
    constexpr double kLatest = 2.5e11;
    // Negative times count as the epoch, and the fraction of a second is dropped.
    const auto whole = static_cast<std::time_t>(std::floor(std::clamp(seconds, 0.0, kLatest)));
    std::tm local{};
    // When the local time cannot be had, the day is counted in UTC instead.
    if (!localtime_r(&whole, &local))
        return static_cast<long long>(whole /
                                      static_cast<std::time_t>(FlagStatistics::kSecondsPerDay));
    // Days from the civil date (the proleptic Gregorian calendar), as std::chrono counts them.
    const std::chrono::year_month_day date{
        std::chrono::year(local.tm_year + 1900),
        std::chrono::month(static_cast<unsigned>(local.tm_mon + 1)),
        std::chrono::day(static_cast<unsigned>(local.tm_mday))};
    // Only the date counts: reviews at 23:59 and 00:01 are one day apart after two minutes, while
    // 00:01 and 23:59 of one date are zero days apart. 2 January 1970 gives 1.
    return std::chrono::sys_days(date).time_since_epoch().count();
}

// The key as an id, or 0 when it is not usable: "42" gives 42, while "-5", "4a" and "" give 0.
// Nine digits at most keep `stoi` within an int (999,999,999 is below 2,147,483,647), so it cannot
// throw.
int positiveId(const std::string& key) {
    if (key.empty() || key.size() > 9 || !std::all_of(key.begin(), key.end(), ::isdigit)) return 0;
    return std::stoi(key);
}

// One more, without overflowing a counter read from the file.
void increment(int& counter) {
    if (counter < std::numeric_limits<int>::max()) ++counter;
}

// Keeps the `limit` most frequent confusions, dropping the rarest (the oldest id among equals)
// but never `keptId`.
void capConfusions(std::map<int, int>& confusions, std::size_t limit, int keptId = 0) {
    // The limit must be at least 1 when `keptId` is held, or no entry would be left to erase.
    while (confusions.size() > limit) {
        auto rarest = confusions.end();
        for (auto it = confusions.begin(); it != confusions.end(); ++it) {
            if (it->first == keptId) continue;
            // The map runs by ascending id and the comparison is strict, so the lowest id goes
            // among equal counts: {3: 1, 7: 1, 9: 4} with a limit of 2 loses 3, or 7 when 3 is the
            // kept id.
            if (rarest == confusions.end() || it->second < rarest->second) rarest = it;
        }
        confusions.erase(rarest);
    }
}

// The keys the file holds at its top, those of a record and their types.
constexpr const char* kTopKeys[] = {"version",        "flags",        "reviews",
                                    "memory-weights", "fitted-items", "answers-since-fit"};

// Notes the values whose kind differs from what this code writes. The keys and kinds here must
// stay in step with `toMap`, `recordToMap` and `recordFromMap`: a key added only there would go
// unchecked.
eng::SavedShape shapeOf(const eng::VariantMap& map) {
    using Kind = eng::SavedShape::Kind;
    eng::SavedShape shape;
    shape.check(map, {{"version", Kind::Number},
                      {"flags", Kind::Dictionary},
                      {"reviews", Kind::List},
                      {"memory-weights", Kind::List},
                      {"fitted-items", Kind::Number},
                      {"answers-since-fit", Kind::Number}});
    const eng::Variant& flags = eng::valueForKey(map, "flags");
    // Without a dictionary there are no records to walk; the wrong kind itself is left to the
    // check above.
    if (flags.getType() != eng::Variant::Type::Map) return shape;
    for (const auto& [id, record] : flags.asVariantMap()) {
        const std::string path = "flags/" + id;
        // A record of the wrong kind has no fields to look into, and neither has a null one.
        if (!shape.expect(record, Kind::Dictionary, path) || record.isNull()) continue;
        shape.check(record.asVariantMap(),
                    {{"asked", Kind::Number},
                     {"right", Kind::Number},
                     {"last-asked", Kind::Number},
                     {"confusions", Kind::Dictionary},
                     {"stability", Kind::Number},
                     {"difficulty", Kind::Number},
                     {"last-review", Kind::Number},
                     {"last-right", Kind::Flag},
                     {"right-days", Kind::Number},
                     {"last-right-day", Kind::Number}},
                    path);
    }
    return shape;
}

// Dictionary keys are text, so the ids are written as decimal digits, the form `positiveId` reads
// back.
eng::VariantMap recordToMap(const FlagStatistics::Record& record) {
    eng::VariantMap confusions;
    for (const auto& [id, count] : record.confusions) confusions[std::to_string(id)] = count;
    return {{"asked", record.asked},
            {"right", record.right},
            {"last-asked", record.lastAsked},
            {"confusions", confusions},
            {"stability", record.memory.stability},
            {"difficulty", record.memory.difficulty},
            {"last-review", record.lastReview},
            {"last-right", record.lastRight},
            {"right-days", record.rightDays},
            {"last-right-day", record.lastRightDay}};
}

// Loaded values are clamped, never trusted: the file is outside input. Times after `now` (a
// clock once set ahead) count as now.
FlagStatistics::Record recordFromMap(const eng::VariantMap& map, double now) {
    FlagStatistics::Record record;
    record.asked = std::max(0, eng::valueForKey(map, "asked").asInt());
    // `asked` has to be read first because it is the upper limit here: 5 asked and 9 right loads
    // as 5 right.
    record.right = std::clamp(eng::valueForKey(map, "right").asInt(), 0, record.asked);
    record.lastAsked = std::clamp(eng::valueForKey(map, "last-asked").asDouble(), 0.0, now);
    for (const auto& [key, count] : eng::valueForKey(map, "confusions").asVariantMap()) {
        const int id = positiveId(key);
        if (id > 0 && count.asInt() > 0) record.confusions[id] = count.asInt();
    }
    // No id is protected here, since the file does not tell which confusion was the newest.
    capConfusions(record.confusions, FlagStatistics::kMaxConfusions);
    const double stability = eng::valueForKey(map, "stability").asDouble();
    const double difficulty = eng::valueForKey(map, "difficulty").asDouble();
    // The two numbers are only taken together; if either is out of range, the record keeps the
    // memory state it was constructed with. A NaN fails these comparisons too.
    if (stability > 0 && difficulty >= 1) {
        record.memory = {std::min(stability, MemoryModel::kMaxStability),
                         std::min(difficulty, 10.0)};
    }
    record.lastReview = std::clamp(eng::valueForKey(map, "last-review").asDouble(), 0.0, now);
    record.lastRight = eng::valueForKey(map, "last-right").asBool();
    // Files from before the count: a flag answered right has at least one such day.
    const eng::Variant& rightDays = eng::valueForKey(map, "right-days");
    // Each counted day needs a right answer, so the count cannot pass `right`: 3 right and 8 days
    // loads as 3 days. Without the key, 7 right gives 1 day and 0 right gives 0.
    record.rightDays = rightDays.isNull() ? std::min(record.right, 1)
                                          : std::clamp(rightDays.asInt(), 0, record.right);
    record.lastRightDay = std::max(0, eng::valueForKey(map, "last-right-day").asInt());
    return record;
}

// Fitted parameters from the file, or none when they are not all valid.
std::optional<MemoryModel::Weights> weightsFrom(const eng::Variant& list) {
    const eng::VariantVector& values = list.asVariantVector();
    MemoryModel::Weights weights{};
    // The weights are taken as a complete set: another length, or a single value out of bounds,
    // rejects the whole list.
    if (values.size() != weights.size()) return std::nullopt;
    for (std::size_t i = 0; i < weights.size(); ++i) {
        weights[i] = values[i].asDouble();
        const auto [low, high] = MemoryFit::bounds()[i];
        // Written as a negated range test so that a NaN, for which both comparisons are false, is
        // rejected as well.
        if (!(weights[i] >= low && weights[i] <= high)) return std::nullopt;
    }
    return weights;
}

}  // namespace

double FlagStatistics::now() {
    if (clockFunction()) return clockFunction()();
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

// An empty function brings back the system clock.
void FlagStatistics::setClock(std::function<double()> clock) { clockFunction() = std::move(clock); }

FlagStatistics* FlagStatistics::getInstance() {
    if (!g_statistics) g_statistics = new FlagStatistics();
    return g_statistics;
}

// Nothing is saved here, so changes since the last `save` are lost. The next `getInstance` builds
// a new object, which reads the file again.
void FlagStatistics::destroyInstance() {
    delete g_statistics;
    g_statistics = nullptr;
}

FlagStatistics::FlagStatistics() { load(); }

std::string FlagStatistics::path() { return eng::Files::instance().getWritablePath() + kFileName; }

void FlagStatistics::load() {
    const std::string file = path();
    std::string reason;
    bool missing = false;
    eng::Variant root = eng::Files::readPlistAt(file, reason, &missing);
    // No file is the normal first start: the statistics stay empty and there is nothing to keep a
    // copy of.
    if (missing) return;
    if (root.getType() != eng::Variant::Type::Map) {
        // The next save would replace what the file may still hold: keep a copy first.
        unreadableFile_.fileIsUnreadable(file,
                                         reason.empty() ? "it does not hold a dictionary" : reason);
        return;
    }
    const eng::VariantMap& map = root.asVariantMap();
    // What can be read is used even when the checks below find fault with the file; they only
    // decide whether it is set aside. A newer version is reported first, and its shape is then not
    // examined.
    loadFromMap(map);
    // A file this version would not write the same way is kept aside before the next save.
    const int version = eng::valueForKey(map, "version").asInt();
    if (version > kFileVersion) {
        unreadableFile_.fileIsNewer(file, version);
    } else if (const eng::SavedShape shape = shapeOf(map); shape.isWrong()) {
        unreadableFile_.fileHasWrongParts(file, shape.describe());
    }
}

// Replaces all the statistics instead of merging into them. `dirty_` is left as it was.
void FlagStatistics::loadFromMap(const eng::VariantMap& map) {
    // A fit of what was there before has nothing to give what is loaded now.
    stopFit();
    records_.clear();
    // Taken once, so that every record is clamped against the same moment.
    const double loadedAt = now();
    for (const auto& [key, value] : eng::valueForKey(map, "flags").asVariantMap()) {
        const int id = positiveId(key);
        if (id > 0) records_[id] = recordFromMap(value.asVariantMap(), loadedAt);
    }
    // Top-level keys not known here are carried along for `toMap` to write back, so a load
    // followed by a save does not drop them.
    unknownKeys_.clear();
    for (const auto& [key, value] : map) {
        if (std::find(std::begin(kTopKeys), std::end(kTopKeys), key) == std::end(kTopKeys))
            unknownKeys_[key] = value;
    }
    log_ = ReviewLog::fromVariant(eng::valueForKey(map, "reviews"));
    const std::optional<MemoryModel::Weights> fitted =
        weightsFrom(eng::valueForKey(map, "memory-weights"));
    // With missing or rejected weights the default model is used and `fittedItems_` becomes 0,
    // which `startFit` and `toMap` read as "no fit yet".
    model_ = MemoryModel(fitted.value_or(MemoryModel::defaultWeights()));
    fittedItems_ =
        fitted
            ? static_cast<std::size_t>(std::max(0, eng::valueForKey(map, "fitted-items").asInt()))
            : 0;
    answersSinceFit_ = std::max(0, eng::valueForKey(map, "answers-since-fit").asInt());
}

eng::VariantMap FlagStatistics::toMap() const {
    eng::VariantMap flags;
    for (const auto& [id, record] : records_) flags[std::to_string(id)] = recordToMap(record);
    // The unknown keys go in first, so the values set below win.
    eng::VariantMap map = unknownKeys_;
    map["version"] = kFileVersion;
    map["flags"] = std::move(flags);
    map["reviews"] = log_.toVariant();
    // Default weights are not written. The answer count can be left out with them, because
    // `startFit` looks at it only after a first fit.
    if (fittedItems_ > 0) {
        map["memory-weights"] =
            eng::VariantVector(model_.weights().begin(), model_.weights().end());
        map["fitted-items"] = static_cast<int>(fittedItems_);
        map["answers-since-fit"] = answersSinceFit_;
    }
    return map;
}

bool FlagStatistics::save() {
    const std::string file = path();
    if (!unreadableFile_.mayReplace(file)) return false;
    if (!file_.write(toMap(), file)) {
        std::fprintf(stderr, "FlagStatistics: could not write %s\n", file.c_str());
        return false;
    }
    // Cleared only after a successful write: when the file may not be replaced or the write fails,
    // the changes still count as unsaved.
    dirty_ = false;
    return true;
}

// Moves the memory state on by one review. The order matters: the elapsed days need the old
// `lastReview`, and the log must note whether the flag was new before the model changes its state.
// A clock set back gives 0 elapsed days, not a negative number.
void FlagStatistics::review(int countryId, Record& record, Recall recall, double now) {
    const long long today = calendarDay(now);
    const double elapsedDays =
        record.lastReview > 0
            ? static_cast<double>(std::max(0LL, today - calendarDay(record.lastReview)))
            : 0;
    log_.add({countryId, static_cast<int>(today), recall, record.memory.isNew()});
    ++answersSinceFit_;
    record.memory = model_.next(record.memory, elapsedDays, recall);
    record.lastReview = now;
    // Counts days, not answers: three right answers on one date add 1, and another the next day
    // makes 2. With no day counted yet, `lastRightDay` means nothing and is not compared.
    if (recall != Recall::Again && (record.rightDays == 0 || today != record.lastRightDay)) {
        increment(record.rightDays);
        record.lastRightDay = static_cast<int>(today);
    }
}

FlagStatistics::FitStart FlagStatistics::startFit() {
    if (fit_) return FitStart::NotDue;
    std::vector<ReviewHistory> list;
    for (auto& [id, history] : log_.histories()) list.push_back(std::move(history));
    const std::size_t items = MemoryFit::itemCount(list);
    // A first fit needs only `kMinFitItems` items. A later one also waits for new answers, a tenth
    // of the items or `kMinFitItems` if that is more: 50,000 items ask for 5,000 answers, provided
    // the minimum is no higher.
    const std::size_t wanted = std::max(kMinFitItems, items / 10);
    if (items < kMinFitItems ||
        (fittedItems_ > 0 && static_cast<std::size_t>(answersSinceFit_) < wanted))
        return FitStart::NotDue;
    // From the last fit when there is one; a few small steps when the log has grown little
    // since (by a tenth, once it is long), the whole fit while it is still short.
    const bool fitted = fittedItems_ > 0;
    const bool grownLittle = fitted && items <= fittedItems_ + fittedItems_ / kSmallGrowth;
    const MemoryFit::Options options =
        grownLittle ? MemoryFit::refitOptions() : MemoryFit::Options{};
    const MemoryModel::Weights start = fitted ? model_.weights() : MemoryModel::defaultWeights();
    // Items times iterations estimates the work. A small fit runs right here and is applied before
    // returning; a larger one goes to a thread and has to be fetched with `collectFit`.
    if (items * static_cast<std::size_t>(options.iterations) <= kInlineFitWork) {
        applyFit(MemoryFit::fit(list, start, options), items, answersSinceFit_);
        return FitStart::Done;
    }
    fit_ = std::make_unique<RunningFit>();
    fit_->items = items;
    // Remembered because answers may still be recorded while the thread runs; `applyFit` takes off
    // only these.
    fit_->answersAtStart = answersSinceFit_;
    MemoryFit::Options stoppable = options;
    stoppable.stop = &fit_->stop;
    // The job owns its histories; `stop` lives in fit_, which waits for the thread before it goes.
    fit_->result = std::async(std::launch::async, [list = std::move(list), start, stoppable] {
        return MemoryFit::fit(list, start, stoppable);
    });
    return FitStart::Running;
}

// Without `wait` this returns at once, so it can be called repeatedly; false means that no new
// weights were applied.
bool FlagStatistics::collectFit(bool wait) {
    if (!fit_) return false;
    if (!wait && fit_->result.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
        return false;
    // Moved out before `get`, which rethrows an exception from the job: `fit_` is then empty
    // either way and a new fit can start.
    const std::unique_ptr<RunningFit> done = std::move(fit_);
    applyFit(done->result.get(), done->items, done->answersAtStart);
    return true;
}

// Blocks until the fit is applied. A fit that is already running counts as not due, so the answer
// is then false and that fit goes on.
bool FlagStatistics::fitModel() {
    switch (startFit()) {
        case FitStart::Done:
            return true;
        case FitStart::Running:
            return collectFit(true);
        case FitStart::NotDue:
            break;
    }
    return false;
}

void FlagStatistics::stopFit() {
    if (!fit_) return;
    // The flag has to be set before the reset: destroying the future of `std::async` waits for the
    // job, which would otherwise run its full length. The result is discarded.
    fit_->stop = true;
    fit_.reset();  // waits for the thread
}

FlagStatistics::~FlagStatistics() { stopFit(); }

void FlagStatistics::applyFit(const MemoryModel::Weights& weights, std::size_t items,
                              int answersAtStart) {
    model_ = MemoryModel(weights);
    fittedItems_ = items;
    // With 120 answers at the start and 125 now, the 5 that came during the fit count towards the
    // next one.
    answersSinceFit_ = std::max(0, answersSinceFit_ - answersAtStart);
    // The states follow the new model where the whole history is known; the others keep theirs.
    for (const auto& [id, history] : log_.histories()) {
        const auto found = records_.find(id);
        if (found == records_.end()) continue;
        MemoryState state;
        for (const LoggedReview& review : history)
            state = model_.next(state, review.elapsedDays, review.recall);
        found->second.memory = state;
    }
    dirty_ = true;
}

void FlagStatistics::addConfusion(Record& record, int chosenId) {
    // A new id starts at 0 and becomes 1, often the lowest count. Unless it were protected below,
    // a full list could drop it at once and a new confusion would never gain a second count.
    increment(record.confusions[chosenId]);
    // The newest confusion stays.
    capConfusions(record.confusions, kMaxConfusions, chosenId);
}

void FlagStatistics::recordAnswer(int countryId, Outcome outcome, int chosenId, double now) {
    // Ids below 1 are not recorded; `positiveId` would not read them back from the file either.
    if (countryId <= 0) return;
    Record& record = records_[countryId];
    increment(record.asked);
    record.lastAsked = now;
    if (outcome != Outcome::Wrong) increment(record.right);
    record.lastRight = outcome != Outcome::Wrong;
    // A `chosenId` of 0 means that no particular wrong flag is known, as with `recordRating`.
    if (outcome == Outcome::Wrong && chosenId > 0 && chosenId != countryId)
        addConfusion(record, chosenId);
    // Help still counts as right in the counters above, but the memory model gets the weaker
    // `Hard`.
    const Recall recall = outcome == Outcome::Right           ? Recall::Good
                          : outcome == Outcome::RightWithHelp ? Recall::Hard
                                                              : Recall::Again;
    review(countryId, record, recall, now);
    dirty_ = true;
    eng::SaveRequests::instance().request();
}

void FlagStatistics::recordRating(int countryId, bool known, double now) {
    recordAnswer(countryId, known ? Outcome::Right : Outcome::Wrong, 0, now);
}

// Looks up without creating a record. The pointer must not be kept across `loadFromMap`, which
// clears the records.
const FlagStatistics::Record* FlagStatistics::recordOf(int countryId) const {
    const auto found = records_.find(countryId);
    return found == records_.end() ? nullptr : &found->second;
}

double FlagStatistics::recallChance(int countryId, double now) const {
    const Record* record = recordOf(countryId);
    if (!record || record->memory.isNew()) return 0;
    // Time is measured here in fractions of a day, not in calendar days as in `review`: 36 hours
    // after the last review is 1.5.
    return model_.retrievability(record->memory, (now - record->lastReview) / kSecondsPerDay);
}

// The chance is taken one day ahead, so a known flag should still be recalled tomorrow. A last
// answer that was wrong, or too few separate right days, rules it out however high the chance is.
bool FlagStatistics::isKnown(int countryId, double now, double target) const {
    const Record* record = recordOf(countryId);
    return record && record->lastRight && record->rightDays >= kKnownRightDays &&
           recallChance(countryId, now + kSecondsPerDay) >= target;
}

std::vector<int> FlagStatistics::confusionsOf(int countryId) const {
    std::vector<int> ids;
    const Record* record = recordOf(countryId);
    if (!record) return ids;
    std::vector<std::pair<int, int>> counted(record->confusions.begin(), record->confusions.end());
    // The pairs arrive by ascending id and the sort is stable, so equal counts stay in that order:
    // {4: 2, 9: 5, 12: 2} gives 9, 4, 12.
    std::stable_sort(counted.begin(), counted.end(),
                     [](const auto& a, const auto& b) { return a.second > b.second; });
    for (const auto& entry : counted) ids.push_back(entry.first);
    return ids;
}
