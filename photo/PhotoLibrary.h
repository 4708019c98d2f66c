// PhotoLibrary.h - set-up and error text of DevIL, the photo library
// behind the formats without a codec of their own and behind scaling.
#pragma once

#include <string>

// Initialises DevIL once; later calls do nothing.
void InitPhotoLibrary();

// Drains DevIL's error queue and returns its errors, one a line ("" when
// there were none).
std::string TakeLibraryErrors();
