// velmora-cli fade --factor T WORKING BACKUP OUTPUT
#include <cerrno>
#include <cmath>
#include <cstdlib>

#include "Commands.h"
#include "Fade.h"

namespace {

// The factor as the program holds it: the text rounded once to single precision.
std::optional<float> ParseFactor(const std::string &text) {
    if (text.empty()) return std::nullopt;
    char *end = nullptr;
    errno = 0;
    const float factor = std::strtof(text.c_str(), &end);
    if (errno != 0 || *end != '\0' || !std::isfinite(factor)) return std::nullopt;
    return factor;
}

}  // namespace

int RunFade(Arguments arguments) {
    std::string error;
    const auto factorText = TakeOption(arguments, "--factor", error);
    if (!error.empty()) return Fail(error, kExitUsage);
    if (!factorText) return Fail("fade needs --factor T", kExitUsage);
    if (arguments.size() != 3) return Fail("fade needs WORKING BACKUP OUTPUT", kExitUsage);
    const std::optional<float> factor = ParseFactor(*factorText);
    if (!factor) return Fail("--factor needs a number such as 0.3", kExitUsage);

    Image working, backup;
    if (!LoadInput(working, arguments[0])) return Fail("cannot read " + arguments[0]);
    if (!LoadInput(backup, arguments[1])) return Fail("cannot read " + arguments[1]);
    FadeImage(working, backup, *factor);
    // FadeImage has already reported the size mismatch and changed nothing.
    if (working.Width() != backup.Width() || working.Height() != backup.Height()) return Fail("FadeImage() failed!");
    if (!SaveOutput(working, arguments[2])) return Fail("cannot write " + arguments[2]);
    return kExitSuccess;
}
