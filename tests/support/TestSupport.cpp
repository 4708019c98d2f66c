// SPDX-License-Identifier: GPL-3.0-or-later
#include "TestSupport.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "HelperDecoder.h"

// POSIX leaves it to the program to declare this; RunCli hands it on so that the child gets the
// same environment.
extern char **environ;

MessageRecorder::MessageRecorder() {
    // The sink holds `this`, so the recorder must stay at its address until the destructor has
    // taken the sink out again.
    previous_ = SetMessageSink([this](const std::string &caption, const std::string &text, MessageIcon icon) {
        messages_.push_back({caption, text, icon});
    });
}

// Putting the earlier sink back lets recorders nest, as long as they go in the reverse order of
// their creation.
MessageRecorder::~MessageRecorder() { SetMessageSink(previous_); }

std::vector<std::string> MessageRecorder::Texts() const {
    std::vector<std::string> texts;
    for (const Message &message : messages_) texts.push_back(message.text);
    return texts;
}

TempFolder::TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "velmora-test-XXXXXX").string();
    // mkdtemp writes the name it chose over the six X characters, so it needs a writable array
    // that ends in a null byte.
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    // If the folder can't be made, the path stays empty, and the destructor then has nothing to
    // remove.
    if (mkdtemp(name.data())) path_ = name.data();
}

TempFolder::~TempFolder() {
    std::error_code ignored;
    // The form with an error code is used because an exception leaving a destructor would end the
    // program.
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
}

// The stride rounds the row up to a multiple of 4: width 5 gives (15 + 3) / 4 * 4 = 16, width 4
// stays at 12. Members are initialized in the order of their declaration, so `stride` must stay
// declared before `bytes`, whose size needs it.
PixelBuffer::PixelBuffer(int32_t w, int32_t h)
    : width(w), height(h), stride((w * 3 + 3) / 4 * 4), bytes(static_cast<size_t>(stride) * h, 0) {}

void PixelBuffer::FillRandom(std::mt19937 &generator) {
    // Takes one draw per byte, stride times height in all, so the size of the picture decides what
    // the generator gives next.
    for (uint8_t &byte : bytes) byte = static_cast<uint8_t>(generator());
}

void PixelBuffer::FillUniform(uint8_t blue, uint8_t green, uint8_t red, uint8_t padding) {
    // Fills everything with the padding value first; the loop then overwrites the pixels, which
    // leaves it in the padding alone.
    std::fill(bytes.begin(), bytes.end(), padding);
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x) {
            uint8_t *pixel = At(x, y);
            pixel[0] = blue;
            pixel[1] = green;
            pixel[2] = red;
        }
}

Image MakeRandomImage(uint32_t width, uint32_t height, uint32_t generatorStart) {
    // Each call has a generator of its own, so the same size and start value give the same picture
    // again.
    std::mt19937 generator(generatorStart);
    Image picture;
    picture.Create(width, height);
    for (uint32_t y = 0; y < height; ++y)
        for (uint32_t x = 0; x < width; ++x)
            picture.PutPixel(x, y, static_cast<uint8_t>(generator()), static_cast<uint8_t>(generator()),
                             static_cast<uint8_t>(generator()));
    return picture;
}

namespace {

// A 3-byte picture whose pixel (x, y) has the red, green and blue that
// colourAt(x, y) gives.
template <typename ColourAt>
Image PictureOf(uint32_t width, uint32_t height, const ColourAt &colourAt) {
    Image picture;
    picture.Create(width, height);
    for (uint32_t y = 0; y < height; ++y)
        for (uint32_t x = 0; x < width; ++x) {
            const std::array<uint32_t, 3> colour = colourAt(x, y);
            // The casts keep the low 8 bits, so the callers' functions may return values above
            // 255.
            picture.PutPixel(x, y, static_cast<uint8_t>(colour[0]), static_cast<uint8_t>(colour[1]),
                             static_cast<uint8_t>(colour[2]));
        }
    return picture;
}

}  // namespace

Image MakePositionPicture(uint32_t width, uint32_t height) {
    return PictureOf(width, height, [](uint32_t x, uint32_t y) {
        // Pixel (300, 700) gets red 44, green 188 and blue 1 | (2 << 4) = 33, from which both
        // coordinates can be worked out again.
        return std::array<uint32_t, 3>{x, y, (x >> 8) | ((y >> 8) << 4)};
    });
}

Image MakeNumberedPicture(uint32_t width, uint32_t height) {
    // Pixel (3, 2) gets red 23. Red is unique only while the width is at most 10 and no value
    // passes 255.
    return PictureOf(width, height, [](uint32_t x, uint32_t y) { return std::array<uint32_t, 3>{x + 10 * y, y, x}; });
}

Image MakeRandomBytesImage(uint32_t width, uint32_t height, uint8_t bytesPerPixel, std::mt19937 &generator) {
    Image picture;
    // Anything but 4 gives a 3-byte picture; other values are not rejected.
    if (bytesPerPixel == 4)
        picture.CreateWithAlpha(width, height);
    else
        picture.Create(width, height);
    for (size_t i = 0; i < picture.ByteCount(); ++i) picture.Pixels()[i] = static_cast<uint8_t>(generator());
    return picture;
}

Image ExactCopyOf(const Image &picture) {
    Image copy;
    if (picture.BytesPerPixel() == 4)
        copy.CreateWithAlpha(picture.Width(), picture.Height());
    else
        copy.Create(picture.Width(), picture.Height());
    // The copy was created with the same size and pixel format, so one block copy covers the rows
    // with their padding.
    std::memcpy(copy.Pixels(), picture.Pixels(), picture.ByteCount());
    return copy;
}

// Goes through ReadPixel, so neither the stored row order nor the padding shows: a row 5 wide
// takes exactly 15 bytes.
std::vector<uint8_t> PackedRgbRows(const Image &picture) {
    std::vector<uint8_t> rgb;
    rgb.reserve(static_cast<size_t>(picture.Width()) * picture.Height() * 3);
    for (uint32_t y = 0; y < picture.Height(); ++y)
        for (uint32_t x = 0; x < picture.Width(); ++x) {
            const Colour colour = picture.ReadPixel(static_cast<int32_t>(x), static_cast<int32_t>(y));
            rgb.insert(rgb.end(), {colour.red, colour.green, colour.blue});
        }
    return rgb;
}

// Test programs live outside the program folder, where the DevIL helper is.
[[maybe_unused]] static const bool kDevilHelperFound =
    (SetDevilHelperPath(std::string(VELMORA_PROGRAM_DIR) + "/velmora-devil-helper"), true);

std::string TestDataPath(const std::string &name) { return std::string(VELMORA_TEST_DATA_DIR) + "/" + name; }

std::string ProgramFolderPath(const std::string &relative) { return std::string(VELMORA_PROGRAM_DIR) + "/" + relative; }

// Adds the extension itself, so the name is passed without one.
std::string TestPluginPath(const std::string &name) {
    return std::string(VELMORA_TEST_PLUGIN_DIR) + "/" + name + ".DLL";
}

int RunCli(const std::vector<std::string> &arguments, std::string *errors) {
    // The folder goes when the function returns, so the error file has to be read before that.
    TempFolder folder;
    const std::string errorFile = folder.File("stderr.txt");
    std::vector<std::string> all{VELMORA_CLI};
    all.insert(all.end(), arguments.begin(), arguments.end());
    std::vector<char *> argv;
    // The pointers lead into the strings of `all`, so that vector must be complete before this
    // loop and stay unchanged until the spawn.
    for (std::string &argument : all) argv.push_back(argument.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // These actions take effect in the child alone: its stderr goes to the file and its stdout is
    // dropped, while the test's own streams stay as they are.
    posix_spawn_file_actions_addopen(&actions, 2, errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    int status = -1;
    // Waiting for the child to end makes sure that its whole error output is in the file before it
    // is read. If the spawn fails, the status stays -1.
    if (posix_spawn(&child, VELMORA_CLI, &actions, nullptr, argv.data(), environ) == 0) waitpid(child, &status, 0);
    posix_spawn_file_actions_destroy(&actions);
    if (errors) {
        std::vector<uint8_t> text = ReadFileBytes(errorFile);
        errors->assign(text.begin(), text.end());
    }
    // A child ended by a signal, or never started, gives -1, which can't be mistaken for an exit
    // status of 0 to 255.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Also true for a folder, and false for a link whose target is gone, since stat follows links.
bool FileExists(const std::string &path) {
    struct stat info;
    return stat(path.c_str(), &info) == 0;
}

// A file that can't be opened gives an empty vector, just like an empty file; use FileExists to
// tell them apart.
std::vector<uint8_t> ReadFileBytes(const std::string &path) {
    std::ifstream file(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// Replaces an existing target. Failure, such as a missing source, throws, which fails the running
// test.
void CopyFile(const std::string &from, const std::string &to) {
    std::filesystem::copy_file(from, to, std::filesystem::copy_options::overwrite_existing);
}

bool SaveTestPhoto(const Image &picture, const std::string &path) {
    std::string error;
    if (SavePhoto(picture, path, error)) return true;
    // Marks the test as failed but doesn't stop it; callers that need the file wrap the call in
    // ASSERT_TRUE.
    ADD_FAILURE() << "saving " << path << ": " << error;
    return false;
}
