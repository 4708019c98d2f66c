// SPDX-License-Identifier: GPL-3.0-or-later
// BenchTable.h - the one summary table the suite prints after the runs:
// each operation's median time, that time in memory passes, its speed-up
// over the plain form and its goal, marked where it is missed.
#pragma once

#include <string>
#include <vector>

// A step of an operation's plain form that is timed as a row of its own:
// the plain form costs `count` times that row's plain median.
struct PlainStep {
    std::string routine;
    double count;
};

// One line of the table. `name` is the benchmark's own name; the plain
// form, when timed, runs as `name` + kPlainSuffix.
struct TableRow {
    std::string name;
    bool hasPlain = false;
    // Goals; 0 (or empty) means none.
    double maxPasses = 0;   // at most this many memory passes
    std::string reference;  // at most maxRatio times this benchmark
    double maxRatio = 0;
    double minSpeedUp = 0;    // at least this many times faster than plain
    double plainRepeats = 1;  // the plain form timed on one of this many identical steps
    // Instead of a plain form of its own: the sum of these steps' plain forms.
    std::vector<PlainStep> plainSteps;
};

inline const std::string kPlainSuffix = " (plain)";
inline const std::string kMemoryPassName = "memory pass";

void AddTableRow(const TableRow &row);
// A line with no goal of its own (a unit or a reference).
void AddPlainTableRow(const std::string &name);
void RecordMedian(const std::string &name, double milliseconds);
// An extra line below the table (the peak-memory measurement).
void AddTableNote(const std::string &note);
void PrintTable();
