// SPDX-License-Identifier: GPL-3.0-or-later
// LatencyTrace.h - how long the window takes from an input event to the
// end of the repaint that shows its result, printed to standard error as
// "latency: <what> <ms> ms" when the environment variable
// VELMORA_LATENCY_TRACE is set (bench/velmora_idle_and_start.sh reads it).
// An input that leads to no repaint prints nothing.
#pragma once

namespace LatencyTrace {

// An input event arrived (a press, a release, a key, a wheel step); the
// next repaint's end is measured from now. A later input before that
// repaint takes its place.
void StartInput(const char *what);
// The end of a repaint: prints the pending input's latency, if any.
void FinishRepaint();

// The live canvas showed a setting: prints "live canvas: <ms> ms, effect
// <ms> ms", the time from the setting being asked for to the end of the
// repaint that shows it, and the effect's own part of that.
void ReportLiveCanvas(double milliseconds, double effectMilliseconds);

}  // namespace LatencyTrace
