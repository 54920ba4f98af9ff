/*
 * Tallies the stages played by stage and variant, along with totals for the whole run, and prints
 * them as a table followed by summary lines. Stages outside 1 to 8 would enter the totals but get
 * no table row.
 */
#include "Stats.h"

#include <algorithm>
#include <cstdio>

namespace {

const char* const kStageNames[8] = {"Scene1Layer (hand washing)", "Scene2Layer (tissue)",      "Scene3Layer (spraying)",
                                    "Scene4Layer (doors)",        "Scene5Layer (cockroaches)", "Scene6Layer (drying)",
                                    "Scene7Layer (plunger)",      "Scene8Layer (sorting)"};

}  // namespace

void Stats::stageEnded(int stage, bool harder, bool won, double seconds) {
    // The harder flag is dropped for a stage without a harder variant, so its plays all land in
    // the one row that print looks up.
    Row& row = rows_[{stage, harder && hasHarderVariant(stage)}];
    ++row.played;
    row.won += won;
    row.seconds += seconds;
    (won ? won_ : lost_) += 1;
}

void Stats::scoreSeen(int score) { best_ = std::max(best_, score); }

void Stats::print(std::ostream& out) const {
    char line[160];
    // The column widths match those of the row format below; change both together.
    std::snprintf(line, sizeof line, "%-28s %-9s %7s %7s %7s %8s\n", "stage", "variant", "played", "won", "lost",
                  "mean s");
    out << line;
    for (int stage = 1; stage <= 8; ++stage) {
        for (bool harder : {false, true}) {
            if (harder && !hasHarderVariant(stage)) continue;
            auto found = rows_.find({stage, harder});
            // A stage never played still gets a row of zeros; find leaves the map unchanged, as
            // this const method requires.
            Row row = found == rows_.end() ? Row{} : found->second;
            const char* variant = !hasHarderVariant(stage) ? "only" : harder ? "harder" : "ordinary";
            // The dash stays when nothing was played, which also avoids dividing by zero. Three
            // plays of 45 seconds in total print 15.00.
            char mean[16] = "-";
            if (row.played > 0) std::snprintf(mean, sizeof mean, "%.2f", row.seconds / double(row.played));
            std::snprintf(line, sizeof line, "%-28s %-9s %7ld %7ld %7ld %8s\n", kStageNames[stage - 1], variant,
                          row.played, row.won, row.played - row.won, mean);
            out << line;
        }
    }
    out << "games played " << games_ << "\n";
    out << "best score " << best_ << "\n";
    out << "grown-ups' gates met " << gates_ << "\n";
    out << "gear pressed " << gearPresses_ << ", its gate left by Back " << gearGatesLeft_ << "\n";
    out << "stages " << played() << " won " << won_ << " lost " << lost_ << " games " << games_ << " best " << best_
        << "\n";
}
