// SPDX-License-Identifier: GPL-3.0-or-later
// PixelVectorChoice.h - whether the per-pixel fast forms (tone, blend,
// noise and the plug-in routines built on them) may use AVX2 where the
// processor has it. They do unless told otherwise; turning it off runs
// their SSE2 forms, so that both can be checked on one machine.
#pragma once

void AllowPixelAvx2(bool allowed);
bool UsePixelAvx2();

// The same for the forms that use AVX-512 byte permutes (see CpuSupport.h);
// turned off, those routines run their AVX2 forms.
void AllowPixelAvx512(bool allowed);
bool UsePixelAvx512Vbmi();
