// SPDX-License-Identifier: GPL-3.0-or-later
#include "CliSupport.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "MessageReport.h"

namespace {
// Gathers what the core reports while a command runs and folds it into the single line printed on
// failure, next to strict number parsers for arguments. BeginCollectingMessages starts the list
// afresh; the sink it installs appends to it, and Fail reads it through FailureLine.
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

std::string FailureLine(const std::string &message) {
    std::string line = message;
    std::string details = CollectedMessages();
    // A report equal to the message is not repeated: "cannot read a.png" with "bad header"
    // collected gives "cannot read a.png: bad header".
    if (!details.empty() && details != message) line += (line.empty() ? "" : ": ") + details;
    for (char &c : line)
        if (c == '\n' || c == '\r') c = ' ';
    return line;
}

int Fail(const std::string &message, int status) {
    std::fprintf(stderr, "velmora-cli: %s\n", FailureLine(message).c_str());
    return status;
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
    // strtoull takes a minus sign and wraps, so "-18446744073709551615" would otherwise come out
    // as 1.
    if (text.empty() || text[0] == '-' || text[0] == '+') return std::nullopt;
    char *end = nullptr;
    errno = 0;
    unsigned long long value = std::strtoull(text.c_str(), &end, 10);
    if (errno != 0 || *end != '\0' || value > UINT32_MAX) return std::nullopt;
    return static_cast<uint32_t>(value);
}

std::optional<float> ParseFactor(const std::string &text) {
    if (text.empty()) return std::nullopt;
    char *end = nullptr;
    errno = 0;
    const float factor = std::strtof(text.c_str(), &end);
    // "inf" and "nan" parse without setting errno, so they need the separate finite test.
    if (errno != 0 || *end != '\0' || !std::isfinite(factor)) return std::nullopt;
    return factor;
}
