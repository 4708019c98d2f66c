// velmora-cli jgi encode [--q N] INPUT OUTPUT.jgi
// velmora-cli jgi decode INPUT.jgi OUTPUT
#include "Commands.h"
#include "JgiReader.h"
#include "JgiWriter.h"

namespace {

int RunEncode(Arguments arguments) {
    std::string error;
    const auto levelText = TakeOption(arguments, "--q", error);
    if (!error.empty()) return Fail(error, kExitUsage);
    if (arguments.size() != 2) return Fail("jgi encode needs INPUT OUTPUT.jgi", kExitUsage);
    std::optional<uint32_t> level = 0;
    if (levelText && !(level = ParseUInt32(*levelText)))
        return Fail("--q needs an unsigned 32-bit integer", kExitUsage);

    Image picture;
    if (!LoadInput(picture, arguments[0])) return Fail("cannot read " + arguments[0]);
    if (!WriteJGIFile(picture, arguments[1], *level)) return Fail("cannot write " + arguments[1]);
    return kExitSuccess;
}

int RunDecode(Arguments arguments) {
    if (arguments.size() != 2) return Fail("jgi decode needs INPUT.jgi OUTPUT", kExitUsage);
    Image picture;
    ReadJGI(picture, arguments[0]);
    if (!picture.IsValid()) return Fail("cannot read " + arguments[0]);
    if (!SaveOutput(picture, arguments[1])) return Fail("cannot write " + arguments[1]);
    return kExitSuccess;
}

}  // namespace

int RunJgi(Arguments arguments) {
    if (arguments.empty()) return Fail("jgi needs encode or decode", kExitUsage);
    const std::string action = arguments.front();
    arguments.erase(arguments.begin());
    if (action == "encode") return RunEncode(std::move(arguments));
    if (action == "decode") return RunDecode(std::move(arguments));
    return Fail("jgi needs encode or decode, not " + action, kExitUsage);
}
