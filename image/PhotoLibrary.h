// PhotoLibrary.h - set-up and error reporting of DevIL, the photo library
// behind Image::Load, Save and Resize.
#pragma once

// Initialises DevIL once; later calls do nothing.
void InitPhotoLibrary();

// Drains DevIL's error queue, reporting each error if `show` is set.
// Returns whether there was any error.
bool ReportLibraryErrors(bool show);
