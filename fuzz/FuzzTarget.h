#pragma once
// The two entry points of a fuzz target, as libFuzzer calls them. The same target is linked either
// with libFuzzer (clang, SETTINGS_FUZZ) to search for crashes, or with ReplayMain.cpp to run the
// committed corpus through it in the ordinary test suite.

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv);
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

// Optional: the replay program calls it after the last input, so that a target that keeps a
// window system for its inputs can take it down before the leak check at exit. (libFuzzer has no
// such hook; scripts/fuzz.sh leaves the process's end unchecked and relies on libFuzzer's check
// after each input.)
extern "C" void SettingsFuzzFinish() __attribute__((weak));
