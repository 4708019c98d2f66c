#include "PhotoLibrary.h"

#include <IL/il.h>
#include <IL/ilu.h>

#include "MessageReport.h"

void InitPhotoLibrary() {
    static bool initialised = false;
    if (initialised) return;
    ilInit();
    iluInit();
    ilHint(IL_MEM_SPEED_HINT, IL_FASTEST);
    initialised = true;
}

bool ReportLibraryErrors(bool show) {
    // DevIL's queue is short; the bound only guards against a library that
    // keeps answering with errors.
    bool any = false;
    for (int drained = 0; drained < 64; ++drained) {
        ILenum error = ilGetError();
        if (error == IL_NO_ERROR) break;
        any = true;
        if (show) ReportError(iluErrorString(error));
    }
    return any;
}
