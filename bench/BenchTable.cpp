// SPDX-License-Identifier: GPL-3.0-or-later
#include "BenchTable.h"

#include <cstdio>
#include <map>
#include <vector>

namespace {

// Collects rows, medians and notes in lists that live as long as the program, and PrintTable joins
// them by benchmark name at the end. Rows and medians may arrive in either order, but their names
// must match exactly. A row whose benchmark was not timed, for example because of a filter, is
// left out of the table.
std::vector<TableRow> &Rows() {
    static std::vector<TableRow> rows;
    return rows;
}
std::map<std::string, double> &Medians() {
    static std::map<std::string, double> medians;
    return medians;
}
std::vector<std::string> &Notes() {
    static std::vector<std::string> notes;
    return notes;
}

// Null means the name was never timed, which a plain 0 could not tell apart from a very short
// time.
const double *MedianOf(const std::string &name) {
    auto found = Medians().find(name);
    return found == Medians().end() ? nullptr : &found->second;
}

// The plain form's time of a row, or 0 when it was not timed.
double PlainTimeOf(const TableRow &row) {
    if (row.plainSteps.empty()) {
        // The plain form may be timed on one of several identical steps: 40 ms with plainRepeats 3
        // counts as 120 ms.
        const double *plain = row.hasPlain ? MedianOf(row.name + kPlainSuffix) : nullptr;
        return plain ? *plain * row.plainRepeats : 0;
    }
    double sum = 0;
    for (const PlainStep &step : row.plainSteps) {
        const double *plain = MedianOf(step.routine + kPlainSuffix);
        // One untimed step makes the whole sum unknown; a partial sum would understate the
        // speed-up.
        if (!plain) return 0;
        sum += *plain * step.count;
    }
    return sum;
}

// The format must contain exactly one conversion for a double; text beyond 63 characters is cut
// off.
std::string Format(const char *format, double value) {
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

}  // namespace

void AddTableRow(const TableRow &row) { Rows().push_back(row); }
void AddPlainTableRow(const std::string &name) {
    TableRow row;
    row.name = name;
    Rows().push_back(row);
}
// A second median under the same name replaces the first.
void RecordMedian(const std::string &name, double milliseconds) { Medians()[name] = milliseconds; }
void AddTableNote(const std::string &note) { Notes().push_back(note); }

void PrintTable() {
    const double *pass = MedianOf(kMemoryPassName);
    std::printf("\n%-40s %11s %9s %10s  %-28s %s\n", "operation", "median ms", "passes", "speed-up", "goal", "missed");
    for (const TableRow &row : Rows()) {
        const double *median = MedianOf(row.name);
        if (!median) continue;
        // Without a timed memory pass this is 0, so a goal in passes cannot be marked as missed.
        const double passes = pass && *pass > 0 ? *median / *pass : 0;
        std::string speedUp = "-";
        double speedUpValue = 0;
        if (const double plain = PlainTimeOf(row); plain > 0) {
            // A plain time of 300 ms against a median of 20 ms gives 15x, which misses a goal of
            // 20.
            speedUpValue = plain / *median;
            speedUp = Format("%.0fx", speedUpValue);
        }
        std::string goal;
        bool missed = false;
        if (row.minSpeedUp > 0) {
            goal += Format(">=%.0fx plain", row.minSpeedUp);
            // A speed-up of 0 means the plain form was not timed, and that does not count as a
            // miss.
            if (speedUpValue > 0 && speedUpValue < row.minSpeedUp) missed = true;
        }
        if (row.maxPasses > 0) {
            if (!goal.empty()) goal += ", ";
            goal += Format("<=%.1f passes", row.maxPasses);
            if (passes > row.maxPasses) missed = true;
        }
        if (!row.reference.empty()) {
            // A reference without a ratio goal is shown for comparison only.
            if (!goal.empty()) goal += ", ";
            // The reference's name and wanted ratio are shown even when the reference itself was
            // not timed; only the measured ratio is then absent.
            goal += (row.maxRatio > 0 ? Format("<=%.1fx ", row.maxRatio) : std::string("no goal; vs ")) + row.reference;
            const double *reference = MedianOf(row.reference);
            if (reference) {
                // Above 1 means slower than the reference: 30 ms against 20 ms gives 1.50x, a miss
                // if maxRatio is 1.2.
                const double ratio = *median / *reference;
                goal += Format(" (%.2fx)", ratio);
                if (row.maxRatio > 0 && ratio > row.maxRatio) missed = true;
            }
        }
        std::printf("%-40s %11.2f %9.1f %10s  %-28s %s\n", row.name.c_str(), *median, passes, speedUp.c_str(),
                    goal.c_str(), missed ? "MISSED" : "");
    }
    for (const std::string &note : Notes()) std::printf("%s\n", note.c_str());
}
