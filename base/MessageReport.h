// MessageReport.h - the one way the program tells the user about a failure.
//
// Core code calls ReportMessage; whoever runs the core decides where the
// message goes: the GUI shows a modal message box, the command-line tool
// prints it to stderr, tests record it.
//
// The one error rule: whoever detects a failure reports it, once, and
// returns false (or an empty result); callers pass the failure on without
// a message of their own. A function whose header says it fails "without
// a message" leaves the report to its caller, which then owes it.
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
