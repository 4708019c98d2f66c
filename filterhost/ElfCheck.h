// ElfCheck.h - telling a complete shared library from a cut or foreign one
// before it is handed to dlopen.
//
// dlopen maps a library's segments straight from the file; a segment that
// reaches past the end of a cut-off file kills the process with SIGBUS on
// first touch. So a plug-in file is first read and checked: an ELF shared
// object of this machine's kind whose headers and every segment's file
// range lie inside the file.
#pragma once

#include <string>

// True when the file at `path` passes; otherwise false with `reason` in
// plain words.
bool IsCompleteSharedObject(const std::string &path, std::string &reason);
