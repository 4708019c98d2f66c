// Commands.h - the velmora-cli commands. Each takes the arguments after its
// own name and returns the exit status.
#pragma once

#include "CliSupport.h"

struct CliCommand {
    const char *name;
    int (*run)(Arguments arguments);
    const char *usage;
};

int RunApply(Arguments arguments);
int RunQuick(Arguments arguments);
int RunTurn(Arguments arguments);
int RunFade(Arguments arguments);
int RunJgi(Arguments arguments);
int RunList(Arguments arguments);

// Finds the plug-in file that a PLUGIN argument names; "" (after saying
// why in `error`) when there is none.
std::string ResolvePluginArgument(const std::string &plugin, std::string &error);
