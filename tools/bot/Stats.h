#pragma once
// What happened in a bot run: each stage class and variant played, won and
// lost with the mean time to its end, the games, the best score and the
// grown-ups' gates met, and how often the menu's gear opened its gate and
// that gate was left by Back.
#include <map>
#include <ostream>
#include <utility>

class Stats {
public:
    // One stage that has ended; `seconds` from its start to its result.
    void stageEnded(int stage, bool harder, bool won, double seconds);
    void gameStarted() { ++games_; }
    void scoreSeen(int score);
    void gateMet() { ++gates_; }
    void gearPressed() { ++gearPresses_; }
    void gearGateLeftByBack() { ++gearGatesLeft_; }

    long played() const { return won_ + lost_; }
    long won() const { return won_; }
    long lost() const { return lost_; }
    long games() const { return games_; }
    int best() const { return best_; }
    long gates() const { return gates_; }

    // The table, then the games, the best score, the gates and the summary line.
    void print(std::ostream& out) const;

    // Stage 3 plays the same every time; the others have a harder variant.
    static bool hasHarderVariant(int stage) { return stage != 3; }

private:
    struct Row {
        long played = 0, won = 0;
        double seconds = 0;
    };
    std::map<std::pair<int, bool>, Row> rows_;
    long won_ = 0, lost_ = 0, games_ = 0, gates_ = 0, gearPresses_ = 0, gearGatesLeft_ = 0;
    int best_ = 0;
};
