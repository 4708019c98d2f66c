// SPDX-License-Identifier: GPL-3.0-or-later
// The leak checker's defaults for the unit tests (sanitizer builds only read
// them). It leaves thread-local storage alone here: these tests load and
// unload the plug-ins hundreds of times, and after that the checker read a
// stale dynamic-TLS entry of an unloaded plug-in and crashed at exit, failing
// a test that had passed. The Qt tests keep the full check, because the
// libraries they use hold memory in thread-local storage.
extern "C" const char *__lsan_default_options() { return "use_tls=0"; }
