/*
 * Keeps seven day slots in memory and mirrors them in the user store. instance() loads them on
 * first use; noteTime() and stageEnded() change the slot that today() returns and then save, while
 * lastDays() only reads. A day number modulo kDays picks the slot, so a new day takes over the one
 * used seven days before. The calendar day comes from eng::Clock, but elapsed play is measured in
 * the director's game time from notedUpTo_.
 */
#include "corner/PlayRecord.h"

#include <algorithm>
#include <cmath>
#include <ctime>

#include "eng/Clock.h"
#include "eng/Director.h"
#include "eng/UserDefault.h"

namespace {

bool gReloadAtNextUse = false;

std::string key(const char* what, int slot) { return std::string("play") + what + std::to_string(slot); }

// Days from 1970-01-01 to a date of the proleptic Gregorian calendar.
int daysFromCivil(int year, int month, int day) {
    year -= month <= 2;
    // Integer division truncates toward zero, so negative years are shifted by 399 to round down:
    // year -1 gives era -1 and yearOfEra 399.
    const int era = (year >= 0 ? year : year - 399) / 400;
    const int yearOfEra = year - era * 400;
    // The year is counted from March so that the leap day falls last: 1 March gives 0 and 1
    // January gives (153 * 10 + 2) / 5 = 306.
    const int dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const int dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    // The constant makes 1970-01-01 day 0: era 4 gives 584388, dayOfEra is 135080, and their sum
    // is 719468.
    return era * 146097 + dayOfEra - 719468;
}

// The second modulo keeps days before 1970 in range: -1 % 7 is -1, which becomes slot 6.
int slotOf(int dayNumber) { return ((dayNumber % PlayRecord::kDays) + PlayRecord::kDays) % PlayRecord::kDays; }

double gameTime() { return eng::Director::instance().gameTime(); }

}  // namespace

PlayRecord& PlayRecord::instance() {
    static PlayRecord* record = [] {
        auto* r = new PlayRecord();
        r->load();
        return r;
    }();
    // The reload assigns into the same object, so references handed out earlier stay valid and see
    // the reloaded values.
    if (gReloadAtNextUse) {
        gReloadAtNextUse = false;
        *record = PlayRecord();
        record->load();
    }
    return *record;
}

void PlayRecord::reloadAtNextUse() { gReloadAtNextUse = true; }

const eng::UserDefault::KnownKeys& PlayRecord::storedKeys() {
    using Rule = eng::UserDefault::KeyRule;
    static const eng::UserDefault::KnownKeys keys = [] {
        eng::UserDefault::KnownKeys k;
        for (int slot = 0; slot < kDays; ++slot) {
            k[key("Day", slot)] = Rule::count();
            k[key("Seconds", slot)] = Rule::range(0, 86400);
            k[key("Stages", slot)] = Rule::count();
            k[key("Won", slot)] = Rule::count();
        }
        return k;
    }();
    return keys;
}

int PlayRecord::localDayNumber(double unixSeconds) {
    const auto t = static_cast<std::time_t>(std::floor(unixSeconds));
    std::tm local{};
    // If the local time can't be worked out, the day is counted in UTC instead.
    if (!localtime_r(&t, &local)) return int(std::floor(unixSeconds / 86400));
    return daysFromCivil(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
}

void PlayRecord::load() {
    auto& store = eng::UserDefault::instance();
    for (int slot = 0; slot < kDays; ++slot) {
        Day& day = slots_[slot];
        day.number = store.getIntegerForKey(key("Day", slot), -1);
        // A damaged slot (its day not its own, a count below zero) counts nothing.
        if (day.number < 0 || slotOf(day.number) != slot) {
            slots_[slot] = Day{-1};
            continue;
        }
        day.seconds = std::max(0, store.getIntegerForKey(key("Seconds", slot)));
        day.played = std::max(0, store.getIntegerForKey(key("Stages", slot)));
        // std::clamp needs its upper bound not below the lower one, which holds because played was
        // raised to at least 0 just above.
        day.won = std::clamp(store.getIntegerForKey(key("Won", slot)), 0, day.played);
    }
    notedUpTo_ = gameTime();
}

void PlayRecord::save() const {
    auto& store = eng::UserDefault::instance();
    for (int slot = 0; slot < kDays; ++slot) {
        const Day& day = slots_[slot];
        // A skipped slot keeps its older values in the store; their day number tells them apart
        // from the current week.
        if (day.number < 0 || (day.seconds == 0 && day.played == 0)) continue;  // nothing to keep
        store.setIntegerForKey(key("Day", slot), day.number);
        store.setIntegerForKey(key("Seconds", slot), day.seconds);
        store.setIntegerForKey(key("Stages", slot), day.played);
        store.setIntegerForKey(key("Won", slot), day.won);
    }
    store.flush();
}

PlayRecord::Day& PlayRecord::today() {
    const int number = localDayNumber(eng::Clock::instance().now());
    Day& day = slots_[slotOf(number)];
    // The slot still holds an earlier day, so its counts are dropped before today's begin.
    if (day.number != number) day = Day{number};
    return day;
}

void PlayRecord::noteTime() {
    const double now = gameTime();
    // A game time behind the last note is a new director: count from its start.
    if (now < notedUpTo_) notedUpTo_ = 0;
    // Whole seconds only; the rest is counted at the next note.
    const double passed = std::floor(now - notedUpTo_);
    // From 10.0 to 12.7, passed is 2 and notedUpTo_ becomes 12.0, leaving 0.7 uncounted.
    notedUpTo_ += passed;
    Day& day = today();
    // The cap is applied while the sum is still a double, so the conversion to int can't overflow,
    // and it matches the range in storedKeys().
    day.seconds = int(std::min<double>(day.seconds + passed, 86400));
    save();
}

void PlayRecord::stageEnded(bool won) {
    Day& day = today();
    ++day.played;
    if (won) ++day.won;
    // This also saves the new counts, so no separate save() is needed.
    noteTime();
}

std::vector<PlayRecord::Day> PlayRecord::lastDays() const {
    const int todayNumber = localDayNumber(eng::Clock::instance().now());
    std::vector<Day> days;
    for (int back = 0; back < kDays; ++back) {
        const int number = todayNumber - back;
        const Day& slot = slots_[slotOf(number)];
        days.push_back(slot.number == number ? slot : Day{number});
    }
    return days;
}

void PlayRecord::clear() {
    for (Day& day : slots_) day = Day{-1};
    auto& store = eng::UserDefault::instance();
    // Zeros are written directly because save() skips empty slots and would leave the old values
    // stored. On loading, day 0 belongs to slot 0 only, so the other slots are emptied.
    for (int slot = 0; slot < kDays; ++slot)
        for (const char* what : {"Day", "Seconds", "Stages", "Won"}) store.setIntegerForKey(key(what, slot), 0);
    notedUpTo_ = gameTime();
    save();
}
