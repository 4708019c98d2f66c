// PixelVectorChoice.h - whether the per-pixel fast forms (tone, blend,
// noise and the plug-in routines built on them) may use AVX2 where the
// processor has it. They do unless told otherwise; turning it off runs
// their SSE2 forms, so that both can be checked on one machine.
#pragma once

void AllowPixelAvx2(bool allowed);
bool UsePixelAvx2();
