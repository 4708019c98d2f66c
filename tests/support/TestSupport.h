// SPDX-License-Identifier: GPL-3.0-or-later
// TestSupport.h - small helpers shared by the tests.
#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "Image.h"
#include "MessageReport.h"
#include "PhotoFile.h"

// Records every message reported while it lives.
class MessageRecorder {
public:
    struct Message {
        std::string caption, text;
        MessageIcon icon;
    };
    MessageRecorder();
    ~MessageRecorder();
    const std::vector<Message> &Messages() const { return messages_; }
    std::vector<std::string> Texts() const;
    void Clear() { messages_.clear(); }

private:
    std::vector<Message> messages_;
    MessageSink previous_;
};

// A fresh empty folder, removed with everything in it when it goes.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder &) = delete;
    TempFolder &operator=(const TempFolder &) = delete;
    const std::string &Path() const { return path_; }
    std::string File(const std::string &name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

// A bare pixel buffer in the plug-in layout (3 bytes per pixel, bottom-up
// rows padded to a multiple of 4), for calling routines and plug-ins.
struct PixelBuffer {
    PixelBuffer(int32_t width, int32_t height);
    int32_t width, height, stride;
    std::vector<uint8_t> bytes;
    uint8_t *data() { return bytes.data(); }
    uint8_t *At(uint32_t x, uint32_t y) { return bytes.data() + x * 3 + static_cast<size_t>(height - 1 - y) * stride; }
    // Every byte, padding included, from a generator.
    void FillRandom(std::mt19937 &generator);
    // Every pixel the same colour (blue, green, red); padding set to `padding`.
    void FillUniform(uint8_t blue, uint8_t green, uint8_t red, uint8_t padding = 0xA5);
};

// A picture of random colours.
Image MakeRandomImage(uint32_t width, uint32_t height, uint32_t generatorStart);
// A picture whose every pixel tells where it is: red and green the low
// bytes of x and y, blue their high nibbles (exact up to 4096 x 4096).
Image MakePositionPicture(uint32_t width, uint32_t height);
// For small pictures whose tests read a position as one number: red is
// x + 10 y (modulo 256), green y and blue x.
Image MakeNumberedPicture(uint32_t width, uint32_t height);
// A 3- or 4-byte picture whose every byte, row padding included, comes
// from the generator.
Image MakeRandomBytesImage(uint32_t width, uint32_t height, uint8_t bytesPerPixel, std::mt19937 &generator);
// A byte-for-byte copy: padding, fourth channel and name included.
Image ExactCopyOf(const Image &picture);

// The picture as packed red, green, blue rows, top row first: the layout
// the photo library and most file formats use.
std::vector<uint8_t> PackedRgbRows(const Image &picture);

// Saves through SavePhoto; on failure the test fails with the reason.
bool SaveTestPhoto(const Image &picture, const std::string &path);

// Paths of the build and of the test data.
std::string TestDataPath(const std::string &name);
std::string ProgramFolderPath(const std::string &relative);
std::string TestPluginPath(const std::string &name);

// Runs velmora-cli with the arguments (each passed as one argument, never
// through a shell) and returns its exit status; stderr goes to *errors.
int RunCli(const std::vector<std::string> &arguments, std::string *errors = nullptr);

bool FileExists(const std::string &path);
std::vector<uint8_t> ReadFileBytes(const std::string &path);
void CopyFile(const std::string &from, const std::string &to);
