// SPDX-License-Identifier: GPL-3.0-or-later
// MessageReport.h - the one way the program tells the user about a failure.
//
// Core code calls ReportMessage; whoever runs the core decides where the
// message goes: the GUI shows a modal message box, the command-line tool
// prints it to stderr, tests record it.
//
// The rule for failures: the function that detects one reports it, once,
// and returns false; its callers pass the false on without a message of
// their own, so the user sees each failure exactly once. A function that
// leaves the wording to its caller (a plain-words reason in an `error`
// string, as the photo writers do) reports nothing and says so.
#pragma once

#include <functional>
#include <string>

enum class MessageIcon { Stop, Exclamation };

using MessageSink = std::function<void(const std::string &caption, const std::string &text, MessageIcon icon)>;

void ReportMessage(const std::string &caption, const std::string &text, MessageIcon icon = MessageIcon::Stop);

// The most common report: caption "Error" with the stop icon.
void ReportError(const std::string &text);

// Replaces where messages go and returns the previous sink.
MessageSink SetMessageSink(MessageSink sink);
