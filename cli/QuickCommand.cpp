// velmora-cli quick enhance|age|brighten|darken INPUT OUTPUT
#include <cstring>

#include "Commands.h"
#include "QuickEffects.h"
#include "WholeRegion.h"

namespace {

struct NamedEffect {
    const char *name;
    QuickEffect run;
};

constexpr NamedEffect kQuickEffects[] = {
    {"enhance", EnhanceRegion},
    {"age", AgeRegion},
    {"brighten", BrightenRegion},
    {"darken", DarkenRegion},
};

QuickEffect FindQuickEffect(const std::string &name) {
    for (const NamedEffect &effect : kQuickEffects)
        if (name == effect.name) return effect.run;
    return nullptr;
}

}  // namespace

int RunQuick(Arguments arguments) {
    if (arguments.size() != 3) return Fail("quick needs EFFECT INPUT OUTPUT", kExitUsage);
    const QuickEffect effect = FindQuickEffect(arguments[0]);
    if (!effect) return Fail("unknown quick effect " + arguments[0] + " (enhance, age, brighten or darken)", kExitUsage);
    Image picture;
    if (!LoadInput(picture, arguments[1])) return Fail("cannot read " + arguments[1]);
    effect(WholeRegionOf(picture));
    if (!SaveOutput(picture, arguments[2])) return Fail("cannot write " + arguments[2]);
    return kExitSuccess;
}
