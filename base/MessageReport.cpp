// SPDX-License-Identifier: GPL-3.0-or-later
#include "MessageReport.h"

#include <cstdio>
#include <utility>

namespace {

// Sends messages through one replaceable function, which starts as this stderr printer and ignores
// the icon. ReportError fills in the caption and icon, and ReportMessage calls whatever sink is
// current at that moment.
void PrintToStandardError(const std::string &caption, const std::string &text, MessageIcon) {
    std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
}

MessageSink &CurrentSink() {
    static MessageSink sink = PrintToStandardError;
    return sink;
}

}  // namespace

void ReportMessage(const std::string &caption, const std::string &text, MessageIcon icon) {
    CurrentSink()(caption, text, icon);
}

void ReportError(const std::string &text) { ReportMessage("Error", text, MessageIcon::Stop); }

// An empty sink would make the next ReportMessage throw std::bad_function_call.
MessageSink SetMessageSink(MessageSink sink) { return std::exchange(CurrentSink(), std::move(sink)); }
