// SPDX-License-Identifier: GPL-3.0-or-later
// MessageBoxSink.h - reports shown to the user.
#pragma once

// From now on every report is shown in a modal message box with an OK
// button over the active window: the stop icon for errors, the
// exclamation icon for warnings.
void InstallMessageBoxSink();
