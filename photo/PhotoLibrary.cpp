#include "PhotoLibrary.h"

#include <IL/il.h>
#include <IL/ilu.h>

void InitPhotoLibrary() {
    static bool initialised = false;
    if (initialised) return;
    ilInit();
    iluInit();
    ilHint(IL_MEM_SPEED_HINT, IL_FASTEST);
    initialised = true;
}

std::string TakeLibraryErrors() {
    // DevIL's queue is short; the bound only guards against a library that
    // keeps answering with errors.
    std::string text;
    for (int drained = 0; drained < 64; ++drained) {
        ILenum error = ilGetError();
        if (error == IL_NO_ERROR) break;
        const char *words = iluErrorString(error);
        text += (text.empty() ? "" : "\n") + std::string(words ? words : "unknown error");
    }
    return text;
}
