#include "CliSupport.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "MessageReport.h"
#include "PhotoFile.h"

namespace {
std::vector<std::string> collected;
}

void BeginCollectingMessages() {
    collected.clear();
    SetMessageSink([](const std::string &, const std::string &text, MessageIcon) { collected.push_back(text); });
}

std::string CollectedMessages() {
    std::string line;
    for (const std::string &text : collected) line += (line.empty() ? "" : "; ") + text;
    return line;
}

int Fail(const std::string &message, int status) {
    std::string line = message;
    std::string details = CollectedMessages();
    if (!details.empty() && details != message) line += (line.empty() ? "" : ": ") + details;
    for (char &c : line)
        if (c == '\n' || c == '\r') c = ' ';
    std::fprintf(stderr, "velmora-cli: %s\n", line.c_str());
    return status;
}

std::optional<std::string> TakeOption(Arguments &arguments, const std::string &name, std::string &error) {
    for (size_t i = 0; i < arguments.size(); ++i) {
        if (arguments[i] != name) continue;
        if (i + 1 >= arguments.size()) {
            error = name + " needs a value";
            arguments.erase(arguments.begin() + i);
            return std::nullopt;
        }
        std::string value = arguments[i + 1];
        arguments.erase(arguments.begin() + i, arguments.begin() + i + 2);
        return value;
    }
    return std::nullopt;
}

bool TakeFlag(Arguments &arguments, const std::string &name) {
    for (size_t i = 0; i < arguments.size(); ++i)
        if (arguments[i] == name) {
            arguments.erase(arguments.begin() + i);
            return true;
        }
    return false;
}

std::optional<int32_t> ParseInt32(const std::string &text) {
    if (text.empty()) return std::nullopt;
    char *end = nullptr;
    errno = 0;
    long long value = std::strtoll(text.c_str(), &end, 10);
    if (errno != 0 || *end != '\0' || value < INT32_MIN || value > INT32_MAX) return std::nullopt;
    return static_cast<int32_t>(value);
}

std::optional<uint32_t> ParseUInt32(const std::string &text) {
    if (text.empty() || text[0] == '-' || text[0] == '+') return std::nullopt;
    char *end = nullptr;
    errno = 0;
    unsigned long long value = std::strtoull(text.c_str(), &end, 10);
    if (errno != 0 || *end != '\0' || value > UINT32_MAX) return std::nullopt;
    return static_cast<uint32_t>(value);
}

bool LoadInput(Image &picture, const std::string &path) { return LoadPhoto(path, picture); }

bool SaveOutput(const Image &picture, const std::string &path) {
    std::string error;
    if (SavePhoto(picture, path, error)) return true;
    ReportError(error);
    return false;
}
