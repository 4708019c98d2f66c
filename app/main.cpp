// SPDX-License-Identifier: GPL-3.0-or-later
// Velmora: the photo-effects program.
#include "StartUp.h"

int main(int argc, char **argv) { return RunVelmora(argc, argv); }
